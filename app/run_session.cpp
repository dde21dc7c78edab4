#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/interpret_functions.h"
#include "app/neighbour_services.h"
#include "app/run_hooks.h"
#include "app/run_teardown.h"
#include "app/run_window.h"
#include "app/session.h"
#include "app/ta_capture.h"
#include "app/verify_run.h"
#include "devices/console_flash.h"
#include "platform/env.h"
#include "port/desktop/restart.h"
#include "runtime/guest_calls.h"
#include "runtime/interpreter.h"
#include "runtime/mmio.h"

using namespace orvex;
using orvex::platform::env_get;

audio::Sink* g_live_sink = nullptr;

HooksRelease::~HooksRelease() { sh4::set_hooks(nullptr); }

RunState::~RunState() {
    if (flash_machine) *flash_machine = nullptr;
    if (replay_check) devinterp::set_replay(nullptr);
    if (g_live_sink == sink.get()) g_live_sink = nullptr;
}

namespace {

constexpr u32 kRamSize = 0x1000000;
constexpr u32 kBaselineStart = 0x8000;
constexpr u32 kBaselineEnd = 0x10000;
constexpr u32 kBiosCallsLo = 0x8C001000;
constexpr u32 kBiosCallsHi = 0x8C00100C;

// Set-up ends early with this status; the run's objects are released by the caller.
struct SetupFailed {
    int status;
};

[[noreturn]] void fail(const char* format, const std::string& a = {}) {
    std::fprintf(stderr, format, a.c_str());
    throw SetupFailed{2};
}

bool read_file(const std::string& path, std::vector<u8>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

u32 number32(const std::string& text) {
    return static_cast<u32>(std::strtoul(text.c_str(), nullptr, 0));
}

bool g_watchdog_tried = false;

void load_title(RunState& run) {
    std::string error;
    if (!translator::load_game_config(run.options.config, run.config, error)) fail("%s\n", error);
    if (run.config.disc_image) {
        run.disc = gdrom::open_disc(run.config.disc_image->string(), error);
        if (!run.disc) fail("disc: %s\n", error);
    }
    if (!read_file(run.config.binary.string(), run.image))
        fail("cannot read %s\n", run.config.binary.string());
}

void choose_console_flash(RunState& run) {
    RunOptions& o = run.options;
    if (const auto net = env_get("TAVUN_NET"); net && !net->empty()) {
        o.flash_persist = false;
        o.dump_flash.clear();
        if (const auto dir = env_get("TAVUN_SAVE_DIR"); dir && !dir->empty()) {
            const std::string candidate = *dir + "/console.bin";
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) o.flash = candidate;
        }
        const std::string shown = o.flash.empty() ? "(ninguna)" : o.flash;
        std::fprintf(stderr, "tavun red: flash de consola %s\n", shown.c_str());
        platform::env_set("TAVUN_NET_FLASH", shown);
    }
    if (o.flash.empty()) return;
    run.flash_file.assign(hle::Flash::kSize, 0);
    size_t got = 0;
    if (!hle::load_flash_file(o.flash, run.flash_file.data(), got)) {
        std::fprintf(stderr, "--flash %s: expected %u bytes, got %zu\n", o.flash.c_str(),
                     hle::Flash::kSize, got);
        throw SetupFailed{2};
    }
    std::memcpy(run.machine->memory.flash.get(), run.flash_file.data(), hle::Flash::kSize);
    std::printf("flash: loaded %s\n", o.flash.c_str());
    run.flash_path = o.flash;
}

void boot(RunState& run) {
    System& m = *run.machine;
    hle::Bios& bios = *run.bios;
    const hle::Region region = hle::region_from_name(run.config.region);
    bios.language = 1;
    bios.region = region;
    bios.broadcast = region == hle::Region::Europe ? 1 : 0;
    m.install();
    bios.setup_boot(run.config.entry);
    if (!run.flash_file.empty())
        std::memcpy(m.memory.flash.get(), run.flash_file.data(), hle::Flash::kSize);
    run.boot_baseline.assign(m.memory.ram.get() + kBaselineStart,
                             m.memory.ram.get() + kBaselineEnd);

    const u32 offset = run.config.load_address & 0xFFFFFF;
    if (run.image.size() > kRamSize - offset) {
        std::fprintf(stderr,
                     "%s does not fit in RAM: %zu bytes at 0x%08x run past the end of the 16 MiB\n",
                     run.config.binary.string().c_str(), run.image.size(), run.config.load_address);
        throw SetupFailed{2};
    }
    std::memcpy(m.memory.ram.get() + offset, run.image.data(), run.image.size());
}

void build_system_devices(RunState& run) {
    System& m = *run.machine;
    run.pvr = std::make_unique<pvr::Core>(m.scheduler, m.holly_intc, m.spg, m.memory);
    m.memory.map_mmio(pvr::Core::kRegBase, pvr::Core::kRegEnd, run.pvr.get());
    m.memory.map_mmio(pvr::Core::kFifoBase, pvr::Core::kFifoEnd, run.pvr.get());
    if (run.options.stop_on_ta) install_stop_on_first_ta(run);
    if (!run.options.dump_ta.empty() || run.options.dump_ta_at_frame != 0) {
        const TaCapture::Options capture{run.options.dump_ta, run.options.dump_ta_frame,
                                         run.options.dump_ta_at_frame,
                                         !run.options.dump_vram.empty()};
        run.pvr->on_render_start =
            TaCapture(capture, m.spg.state.frames, m.memory.vram.get(), run.pvr->state.regs);
    }

    run.dmac = std::make_unique<sh4::Dmac>(m.memory);
    run.sysblock = std::make_unique<holly::SysBlock>(*run.dmac, m.holly_intc, m.memory, *run.pvr);
    m.memory.map_p4(0xFFA00000, 0xFFA00044, run.dmac.get());
    m.memory.map_mmio(0x005F6800, 0x005F6900, run.sysblock.get());

    run.flash_machine = std::make_shared<System*>(run.machine.get());
    run.save_flash = make_save_flash(run);
    tavun::set_before_restart(run.save_flash);
    install_soft_reset_restart(run);

    run.g2dma = std::make_unique<holly::G2Dma>(m.scheduler, m.holly_intc, m.memory);
    tavun_register_devices(m);
}

void map_placeholders(RunState& run) {
    mem::DcMemory& memory = run.machine->memory;
    auto registers = [&](u32 base, u32 count) {
        run.placeholders.push_back(std::make_unique<mem::RegisterFile>(base, count));
        return run.placeholders.back().get();
    };
    memory.map_mmio(0x005F6940, 0x005F6960, registers(0x005F6940, 8));
    if (!env_get("ORVEX_NO_G1_STUB"))
        memory.map_mmio(0x005F7400, 0x005F7500, registers(0x005F7400, 64));
    memory.map_mmio(0x005F7800, 0x005F7900, run.g2dma.get());
    memory.map_mmio(0x005F7C00, 0x005F7D00, registers(0x005F7C00, 64));
    run.placeholders.push_back(std::make_unique<mem::NullRegion>());
    memory.map_p4(0xF0000000, 0xF8000000, run.placeholders.back().get());
    memory.map_p4(0xFF800000, 0xFF800050, registers(0xFF800000, 20));
    memory.map_p4(0xFF200000, 0xFF200024, registers(0xFF200000, 9));
    memory.map_p4(0xFFC00000, 0xFFC00010, registers(0xFFC00000, 4));
    memory.map_p4(0xFFC80000, 0xFFC80040, registers(0xFFC80000, 16));
    auto serial = std::make_unique<SerialCapture>();
    run.serial = serial.get();
    run.placeholders.push_back(std::move(serial));
    memory.map_p4(SerialCapture::kBase, SerialCapture::kEnd, run.serial);
}

void attach_memory_card(RunState& run) {
    const std::string& path = run.options.vmu;
    auto card = std::make_unique<maple::MemoryCard>();
    switch (card->load(path)) {
    case maple::MemoryCard::kLoaded:
        card->path = path;
        std::printf("memory card %s: %s\n", path.c_str(),
                    card->formatted() ? "formatted" : "present but not formatted");
        break;
    case maple::MemoryCard::kNoFile:
        if (run.options.no_create_vmu)
            fail("no memory card at %s (drop --no-create-vmu to make one)\n", path);
        card->format();
        if (!card->save_as(path)) fail("cannot create a memory card at %s\n", path);
        std::printf("memory card %s: created, formatted and empty\n", path.c_str());
        break;
    case maple::MemoryCard::kWrongSize:
        std::fprintf(
            stderr,
            "%s is not a memory card image: a card is exactly %zu bytes.\nRefusing to touch "
            "it. Point --vmu at a card, or at a path that does not exist yet and one will be "
            "made.\n",
            path.c_str(), static_cast<size_t>(maple::MemoryCard::kImageSize));
        throw SetupFailed{2};
    default:
        fail("cannot read the memory card image %s\n", path);
    }
    run.card = card.get();
    run.bus->attach_expansion(0, 0, std::move(card));
}

void build_maple(RunState& run) {
    System& m = *run.machine;
    run.bus = std::make_unique<maple::Bus>(m.scheduler, m.holly_intc, m.memory);
    auto controller = std::make_unique<maple::Controller>();
    controller->state = maple::ControllerState{};  // released, triggers 0, sticks centred
    run.controller = controller.get();
    if (!run.options.vmu.empty()) attach_memory_card(run);
    tavun_attach_input(m, *run.bus, std::move(controller));
    m.memory.map_mmio(0x005F6C00, 0x005F6D00, run.bus.get());
    run.presses = run.options.presses;
    if (tavun_versus_active()) install_versus_capture_render(run);
    install_base_vblank(run);
}

void build_sound(RunState& run) {
    System& m = *run.machine;
    const RunOptions& o = run.options;
    run.aica = std::make_unique<aica::Aica>(m.scheduler, m.holly_intc, m.memory);
    run.aica->profiling = env_get("ORVEX_HOST_PROFILE") ? 1 : 0;
    m.memory.map_mmio(0x00700000, 0x00708000, run.aica.get());
    run.audio_on = !o.no_audio && (o.audio || o.window);
    run.sink = std::make_unique<audio::Sink>();
    if (run.audio_on) {
        if (run.sink->open(44100)) {
            std::puts("audio: playing through the default device");
            run.sound_opened = true;
            g_live_sink = run.sink.get();
            // The sink's first field is its guard word.
            tavun_watch_start(&run.sink->guard, "guarda del audio");
        } else {
            std::fprintf(stderr, "audio: %s\n", run.sink->error.c_str());
            run.audio_on = false;
        }
    }
    if (o.aica_profile || run.audio_on || !o.wav.empty()) install_sample_out(run);
    run.rtc = std::make_unique<aica::Rtc>(m.scheduler, aica::Rtc::seed_seconds(o.rtc_seed));
    m.memory.map_mmio(aica::Rtc::kBase, aica::Rtc::kEnd, run.rtc.get());
}

OutputFile open_write_file(const std::string& path) {
    OutputFile file(std::fopen(path.c_str(), "w"));
    if (!file) fail("cannot write %s\n", path);
    return file;
}

void install_instruments(RunState& run) {
    System& m = *run.machine;
    const RunOptions& o = run.options;
    run.stop_on_unmapped = env_get("ORVEX_STOP_ON_UNMAPPED").has_value();
    if (run.stop_on_unmapped) install_unmapped_stop(run);
    if (!o.write_hash.empty()) {
        run.write_hash = open_write_file(o.write_hash);
        m.memory.hash_writes = true;
        m.memory.hash_mask_pointers = o.mask_segment;
        std::fputs("# frame cycles hash writes\n", run.write_hash.get());
    }
    if (!o.write_log.empty()) {
        run.write_log = open_write_file(o.write_log);
        m.memory.hash_writes = true;
        m.memory.hash_mask_pointers = o.mask_segment;
        m.memory.log_from = o.write_log_first;
        m.memory.log_to = o.write_log_first + o.write_log_count;
        install_write_log_line(run);
    }
    install_run_watchdog(run);
    if (o.sample_every > 0) install_cpu_sampler(run);

    if (const auto range = env_get("ORVEX_INTERP_RANGE")) {
        const size_t colon = range->find(':');
        if (colon != std::string::npos)
            sh4::set_interpret_range(number32(range->substr(0, colon)),
                                     number32(range->substr(colon + 1)));
    }
    if (const auto funcs = env_get("ORVEX_INTERP_FUNCS")) {
        const InterpretFunctions named = read_interpret_functions(*funcs);
        for (const std::string& line : named.refused) std::fprintf(stderr, "%s\n", line.c_str());
        sh4::set_interpret_functions(named.ranges);
        std::printf("interpreting %zu named functions\n", named.ranges.size());
    }
    if (const auto watch = env_get("ORVEX_WATCH_WRITE")) {
        const size_t colon = watch->find(':');
        const u32 length = colon == std::string::npos ? 4 : number32(watch->substr(colon + 1));
        m.memory.watch_lo = number32(watch->substr(0, colon)) & 0x1FFFFFFF;
        m.memory.watch_hi = m.memory.watch_lo + length;
        install_watch_write_line(run);
    }
    if (o.replay || o.replay_self_check || !o.replay_only.empty()) {
        run.replay_check = std::make_unique<devinterp::Replay>();
        devinterp::Replay& check = *run.replay_check;
        std::stringstream items(o.replay_only);
        std::string item;
        while (std::getline(items, item, ',')) {
            char* end = nullptr;
            const u32 address = static_cast<u32>(std::strtoul(item.c_str(), &end, 0));
            if (end == item.c_str()) break;
            check.wanted.push_back(address);
        }
        check.ctx = &m.ctx;
        check.memory = &m.memory;
        check.interrupts = &m.interrupts_delivered;
        check.self_check = o.replay_self_check;
        devinterp::set_replay(&check);
        std::printf(
            "replay: comparing %s against %s\n",
            check.wanted.empty() ? "every function" : "the named functions",
            check.self_check ? "the translated code again (self-check)" : "the interpreter");
    }
}

// Set-up of a run, in order; throws SetupFailed, or a fault, when the run cannot start.
void set_up(RunState& run, SessionKeep& keep) {
    load_title(run);
    run.machine = std::make_unique<System>();
    run.bios = std::make_unique<hle::Bios>(*run.machine);
    run.bios->disc = run.disc.get();
    choose_console_flash(run);
    boot(run);
    build_system_devices(run);
    map_placeholders(run);
    build_maple(run);
    if (run.options.window && !open_run_window(run, keep)) throw SetupFailed{2};
    if (!run.options.window) start_headless_verification();
    if (!run.options.diagnostic_scenario) std::puts("launch: original arcade game");
    build_sound(run);
    install_instruments(run);
    if (!sh4::find_function(run.config.entry, &run.machine->memory)) {
        std::fprintf(stderr, "no translated function at entry 0x%08x\n", run.config.entry);
        throw SetupFailed{2};
    }
    run.machine->memory.enable_fast_writes();
    tavun_host_sample_start();
    run.start = std::chrono::steady_clock::now();
}

void run_interpreted(RunState& run) {
    System& m = *run.machine;
    m.interpret_exceptions = true;
    m.ctx.pc = run.config.entry;
    devinterp::Options options;
    options.translated_lo = kBiosCallsLo;
    options.translated_hi = kBiosCallsHi;
    for (;;) {
        try {
            devinterp::run(m.ctx, m.memory, 0, options);
            return;
        } catch (const sh4::NonLocalReturn& nonlocal) {
            if (nonlocal.target() == 0) return;
            m.ctx.pc = nonlocal.target();
        }
    }
}

// Runs the guest until something ends it; answers the stop reason and whether it was a fault.
const char* run_guest(RunState& run, bool& fault) {
    fault = false;
    try {
        if (run.options.interpret)
            run_interpreted(run);
        else
            sh4::run_guest(run.machine->ctx, run.machine->memory, run.config.entry);
        return "returned from the entry function";
    } catch (const StopRun& stop) {
        return stop.reason;
    } catch (const tavun::RestartRequested&) {
        return "game restart requested";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fault: %s (hooks at fault: %p, system: %p)\n", e.what(),
                     static_cast<void*>(sh4::hooks()), static_cast<void*>(run.machine.get()));
        fault = true;
        return "fault";
    }
}

// The crash filter and, once per process, the hang watchdog.
void start_reports() {
    if (env_get("ORVEX_CRASH_REPORT")) tavun_install_crash_filter();
    if (!g_watchdog_tried) {
        g_watchdog_tried = true;
        tavun_start_hang_watchdog();
    }
}

}  // namespace

int run_session(int argc, char** argv, SessionKeep& keep) {
    auto run = std::make_unique<RunState>();
    run->program = argc > 0 && argv[0] ? argv[0] : "tavun_boot";
    try {
        start_reports();
        switch (parse_run_options(argc, argv, run->options, stdout, stderr)) {
        case OptionsOutcome::usage:
            return 0;
        case OptionsOutcome::error:
            return 2;
        case OptionsOutcome::run:
            break;
        }
        if (!settle_run_options(run->options, run->settings, stderr)) return 2;
        set_up(*run, keep);
    } catch (const SetupFailed& failed) {
        return failed.status;
    } catch (const StopRun&) {
        return 0;  // the launch menu was left before the game started
    } catch (const tavun::RestartRequested&) {
        return 0;  // the restart loop starts the next run
    } catch (const std::exception& e) {
        // A thread that cannot start, a failed allocation, a refused override list: what was
        // built is released and the run ends like any other set-up failure.
        std::fprintf(stderr, "fault: %s (during set-up)\n", e.what());
        return 2;
    }

    bool fault = false;
    const char* reason = run_guest(*run, fault);
    // Read before the teardown withdraws the run's developer tools.
    const bool versus_failed = !tavun_versus_error().empty();
    tear_down(*run, keep, reason);

    const bool stop_on_ta_unmet = run->options.stop_on_ta && !run->ta_seen && !fault;
    int status = fault || stop_on_ta_unmet ? 1 : 0;
    if (versus_failed) status = 2;
    return status;
}
