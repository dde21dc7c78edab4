#include "app/run_hooks.h"

#include <cinttypes>
#include <memory>

#include "app/neighbour_services.h"
#include "app/session.h"
#include "app/verify_run.h"
#include "devices/console_flash.h"
#include "port/cheats/cheats.h"
#include "port/desktop/restart.h"

using namespace orvex;

namespace {

constexpr u64 kCyclesPerSecond = 200000000;
constexpr u64 kPressFrames = 8;

void print_registers(const sh4::Ctx& c) {
    for (unsigned i = 0; i < 16; i += 4)
        std::fprintf(stderr, "  r%-2u %08x  r%-2u %08x  r%-2u %08x  r%-2u %08x\n", i, c.r[i], i + 1,
                     c.r[i + 1], i + 2, c.r[i + 2], i + 3, c.r[i + 3]);
}

}  // namespace

void install_stop_on_first_ta(RunState& run) {
    run.pvr->on_first_ta = [&run] {
        run.ta_seen = true;
        throw StopRun{"first TA FIFO data"};
    };
}

std::function<void()> make_save_flash(RunState& run) {
    // The paths are copied: this callable outlives the run as the before-restart callable. It
    // reaches the machine through the run's shared slot, which the run empties when it releases
    // the machine; after that there is nothing left to save.
    const std::string dump = run.options.dump_flash;
    const std::string persist = run.options.flash_persist ? run.options.flash : std::string();
    std::shared_ptr<System*> machine = run.flash_machine;
    return [dump, persist, machine] {
        const std::string& path = !dump.empty() ? dump : persist;
        if (path.empty() || !*machine) return;
        const std::vector<u8>& backup = tavun_replay_flash_backup();
        const u8* data =
            backup.size() == hle::Flash::kSize ? backup.data() : (*machine)->memory.flash.get();
        if (hle::save_flash_file(path, data))
            std::fprintf(stderr, "tavun flash: guardada en %s\n", path.c_str());
    };
}

void install_soft_reset_restart(RunState& run) {
    run.sysblock->on_soft_reset = [&run] {
        std::fputs("tavun: el juego pidio un reinicio del sistema (SB_SFRES); reiniciando\n",
                   stderr);
        tavun::restart_game(run.machine->spg.frames());
        std::fputs("tavun: no se pudo reiniciar; el juego sigue en espera\n", stderr);
    };
}

void install_versus_capture_render(RunState& run) {
    run.pvr->on_render_start = [&run, earlier = run.pvr->on_render_start](std::span<const u32> words) {
        if (earlier) earlier(words);
        tavun_versus_capture(*run.machine, std::vector<u32>(words.begin(), words.end()),
                             run.pvr->state.regs);
    };
}

void install_base_vblank(RunState& run) {
    // A guest function that a per-frame step runs from here polls and can reach the next vertical
    // blank: that nested blank must not run the frame's steps again.
    run.machine->spg.on_vblank = [&run, busy = std::make_shared<bool>(false)] {
        if (*busy) return;
        *busy = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }  // also when the run is stopped from inside
        } reset{*busy};
        System& m = *run.machine;
        const u64 frames = m.spg.frames();
        if (!tavun_rollback_resimulating()) {
            tavun_host_sample_frame(frames);
            tavun_host_frame_time(frames, m.ctx.cycles);
        }
        tavun_state_hash_vblank(m);
        tavun_direct_entry_vblank(m);
        tavun::apply_cheats(m.memory, frames);
        step_verification();
        if (tavun_versus_active()) {
            if (run.controller && tavun_versus_tick(m, run.controller->state))
                throw StopRun{"versus scenario ended"};
        } else if (!run.presses.empty() && run.controller) {
            u16 mask = 0;
            for (const auto& [first, buttons] : run.presses)
                if (first <= frames && frames < first + kPressFrames) mask |= buttons;
            run.controller->state.buttons = static_cast<u16>(~mask);
        }
        run.bus->vblank();
    };
}

void install_sample_out(RunState& run) {
    run.aica->on_sample = [&run](s16 left, s16 right) {
        if (tavun_rollback_resimulating() || tavun_net_audio_muted()) return;
        if (run.options.aica_profile) ++run.arm_pc_histogram[run.aica->arm7.pc];
        if (run.audio_on) {
            const int gain =
                g_host_muted || tavun_replay_quiet() ? 0 : g_master_volume * g_master_volume;
            run.sink->push(static_cast<s16>(left * gain / 100),
                           static_cast<s16>(right * gain / 100));
        }
        if (!run.options.wav.empty() && run.recording.size() < 52920000) {
            run.recording.push_back(left);
            run.recording.push_back(right);
        }
    };
}

void install_unmapped_stop(RunState& run) {
    run.machine->memory.on_unmapped = [&run](u32 address, u32 size, bool write) {
        if (run.unmapped_seen) return;
        run.unmapped_seen = true;
        const sh4::Ctx& c = run.machine->ctx;
        std::fprintf(
            stderr, "unmapped %s%u of 0x%08x at frame %llu: pc 0x%08x pr 0x%08x r15 0x%08x\n",
            write ? "write" : "read", size * 8, address,
            static_cast<unsigned long long>(run.machine->spg.frames()), c.pc, c.pr, c.r[15]);
        print_registers(c);
        std::fputs("  guest call chain: not available on this platform\n", stderr);
        throw StopRun{"first unmapped memory access"};
    };
}

void install_write_log_line(RunState& run) {
    run.machine->memory.on_write_log = [&run](u64 index, u32 address, u64 value, u32 size) {
        const sh4::Ctx& c = run.machine->ctx;
        std::fprintf(run.write_log.get(), "%llu %08x %u %016llx pc %08x pr %08x\n",
                     static_cast<unsigned long long>(index), address, size,
                     static_cast<unsigned long long>(value), c.pc, c.pr);
    };
}

void install_watch_write_line(RunState& run) {
    run.machine->memory.on_watch = [&run](u32 address, u32 value, u32 size) {
        const sh4::Ctx& c = run.machine->ctx;
        std::fprintf(
            stderr, "watch: write%u 0x%08x = 0x%08x at pc 0x%08x pr 0x%08x r15 0x%08x frame %llu\n",
            size * 8, address, value, c.pc, c.pr, c.r[15],
            static_cast<unsigned long long>(run.machine->spg.frames()));
    };
}

void install_run_watchdog(RunState& run) {
    const u64 interval = run.machine->spg.state.line_cycles;
    auto last_hashed = std::make_shared<u64>(~u64{0});
    run.watchdog_event = run.machine->scheduler.add("watchdog", [&run, interval, last_hashed](
                                                                    u64 now, u64) {
        System& m = *run.machine;
        const u64 frames = m.spg.frames();
        if (run.write_hash && frames != *last_hashed) {
            *last_hashed = frames;
            std::fprintf(run.write_hash.get(), "%llu %llu %016llx %llu\n",
                         static_cast<unsigned long long>(frames),
                         static_cast<unsigned long long>(now),
                         static_cast<unsigned long long>(m.memory.write_hash),
                         static_cast<unsigned long long>(m.memory.write_count));
        }
        if (!run.unmapped_seen && m.memory.faults.total > 0) {
            run.unmapped_seen = true;
            const sh4::Ctx& c = m.ctx;
            std::fprintf(stderr,
                         "first unmapped access by frame %llu (%.3f guest s): pc 0x%08x pr 0x%08x "
                         "r15 0x%08x\n",
                         static_cast<unsigned long long>(frames),
                         static_cast<double>(now) / kCyclesPerSecond, c.pc, c.pr, c.r[15]);
            print_registers(c);
            const auto records = m.memory.faults.records();
            for (size_t i = 0; i < records.size() && i < 8; ++i)
                std::fprintf(stderr, "  %s%u 0x%08x x%llu\n", records[i].write ? "write" : "read",
                             records[i].size, records[i].address,
                             static_cast<unsigned long long>(records[i].count));
            if (run.stop_on_unmapped) throw StopRun{"first unmapped memory access"};
        }
        if (run.options.max_frames != 0 && frames >= run.options.max_frames)
            throw StopRun{"frame limit"};
        if (run.options.max_seconds != 0 && now >= run.options.max_seconds * kCyclesPerSecond)
            throw StopRun{"time limit"};
        m.scheduler.request(run.watchdog_event, interval);
    });
    run.machine->scheduler.request(run.watchdog_event, interval);
}

void install_cpu_sampler(RunState& run) {
    const u64 every = run.options.sample_every;
    run.sampler_event = run.machine->scheduler.add("sampler", [&run, every](u64 now, u64) {
        const sh4::Ctx& c = run.machine->ctx;
        run.samples.push_back({now, c.pc, c.r[15], c.r[10], c.architectural_sr(), c.pr});
        run.machine->scheduler.request(run.sampler_event, every);
    });
    run.machine->scheduler.request(run.sampler_event, every);
}
