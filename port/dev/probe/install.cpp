#include <cstdio>
#include <memory>
#include <stdexcept>

#include "port/dev/hooks.h"
#include "port/dev/probe/calls.h"
#include "port/dev/probe/log.h"
#include "port/dev/probe/probe.h"
#include "port/dev/probe/reads.h"
#include "port/dev/probe/sampler.h"
#include "port/dev/probe/writes.h"
#include "port/dev/probes.h"
#include "port/dev/versus.h"
#include "runtime/machine/system.h"

using namespace tavun;
using namespace tavun::probe;

namespace {

// The probe takes both call hooks for itself; the run's end puts back what it found there and
// lets go of the Probe, whose death clears every pointer that leads to it.
void take_call_hooks(const std::shared_ptr<Probe>& probe, orvex::System& machine, const Settings& settings) {
    auto& call = orvex::sh4::guest_call_hook;
    auto& ret = orvex::sh4::guest_call_return_hook;
    hooks::on_withdraw([previous_call = call, previous_return = ret] {
        orvex::sh4::guest_call_hook = previous_call;
        orvex::sh4::guest_call_return_hook = previous_return;
    });
    if (settings.call_targets.empty()) return;
    call = call_hook(probe, machine, settings.call_targets, settings.return_only);
    if (probe->return_snapshot_limit != 0) {
        ret = return_hook(probe, machine, settings.call_targets, settings.return_metadata_only);
    }
}

// The memory's observers and direct paths as the probe found them come back when the run ends.
void keep_memory_slots(orvex::mem::DcMemory& memory) {
    hooks::on_withdraw([&memory, read = memory.on_ram_read, write = memory.on_ram_write, read_base = memory.read_base,
                        write_base = memory.write_base] {
        memory.on_ram_read = read;
        memory.on_ram_write = write;
        memory.read_base = read_base;
        memory.write_base = write_base;
    });
}

// Normal mode: the sampler fires once per 200,000 guest cycles from now; the run's end disarms it.
void start_sampler(const std::shared_ptr<Probe>& probe, orvex::System& machine) {
    auto& scheduler = machine.scheduler;
    probe->sample_event = scheduler.add("tavun-uni-probe", sampler(probe, machine));
    scheduler.request(probe->sample_event, kSampleInterval);
    hooks::on_withdraw([&scheduler, event = probe->sample_event] {
        scheduler.request(event, orvex::sched::Scheduler::kNever);
    });
}

}  // namespace

void tavun_install_uni_probe(orvex::System& machine) {
    const Mode mode = mode_from_environment();
    if (mode == Mode::off) return;
    auto probe = std::make_shared<Probe>();
    const Settings settings = read_settings(mode, *probe, tavun_versus_active());
    if (mode == Mode::normal) read_window_and_sections(*probe);
    const char* log_name = mode == Mode::normal ? "/events.ndjson" : "/action-selector-trace.ndjson";
    probe->file = std::fopen((probe->out_dir + log_name).c_str(), "w");
    if (!probe->file) throw std::runtime_error("UNI probe: cannot open event log");

    take_call_hooks(probe, machine, settings);
    if (settings.calls_only) {
        write_calls_only_header(probe->file);
        std::fprintf(stderr, "UNI probe: calls only, all-session trace, no scheduler/read/write observers\n");
        return;
    }
    auto& memory = machine.memory;
    keep_memory_slots(memory);
    if (mode == Mode::selector && probe->read_range_end > probe->read_range_begin) {
        // Every main-RAM read must reach the observer.
        memory.read_base = nullptr;
        memory.on_ram_read = short_read_observer(probe, machine);
    }
    active_probe = probe.get();
    active_system = &machine;
    write_header(probe->file);
    attach_note_hooks(*probe, machine);
    // The notes write for the whole run, also where no hook holds the Probe.
    hooks::on_withdraw([probe] {});
    if (mode == Mode::normal) {
        start_sampler(probe, machine);
        if (settings.slow_reads) memory.read_base = nullptr;
        memory.on_ram_read = read_observer(probe, machine);
    }
    // The tracer sees every store: none may take the direct path past it.
    memory.write_base = nullptr;
    memory.on_ram_write = write_observer(probe, machine);
    if (mode == Mode::normal) {
        std::fprintf(stderr, "UNI probe: frames %llu..%llu, output %s/events.ndjson\n",
                     static_cast<unsigned long long>(probe->first_frame),
                     static_cast<unsigned long long>(probe->last_frame), probe->out_dir.c_str());
    }
}
