#include "app/run_teardown.h"

#include <algorithm>
#include <cinttypes>

#include "app/config_suggest.h"
#include "app/neighbour_services.h"
#include "app/run_report.h"
#include "app/run_window.h"
#include "app/verify_run.h"
#include "port/dev/hooks.h"

using namespace orvex;

namespace {

constexpr size_t kVramBytes = 8 * 1024 * 1024;
constexpr size_t kAramBytes = 2 * 1024 * 1024;

using ull = unsigned long long;

void write_binary(const std::string& path, const void* data, size_t size,
                  const char* message = nullptr) {
    OutputFile file(std::fopen(path.c_str(), "wb"));
    if (!file) return;
    std::fwrite(data, 1, size, file.get());
    if (message) std::printf(message, path.c_str(), static_cast<unsigned>(size));
}

void write_le(std::FILE* f, u32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

void print_replay_check(RunState& run) {
    devinterp::Replay& c = *run.replay_check;
    devinterp::set_replay(nullptr);
    const u64 skipped =
        c.skipped_device + c.skipped_interrupt + c.skipped_nonlocal + c.skipped_too_long;
    std::printf(
        "replay: %llu calls compared, %llu skipped (device writes %llu, interrupts %llu, "
        "non-local returns %llu, too long %llu), %zu disagreements\n",
        ull(c.compared), ull(skipped), ull(c.skipped_device), ull(c.skipped_interrupt),
        ull(c.skipped_nonlocal), ull(c.skipped_too_long), c.divergences.size());
    std::printf(
        "replay: %llu calls entered in a floating-point mode the emitter did not compile "
        "for, in %zu functions\n",
        ull(c.mode_mismatches), c.mode_reported.size());
    for (u32 fn : c.mode_reported) std::printf("  fn_%08x\n", fn);
    for (const auto& d : c.divergences) std::printf("  fn_%08x: %s\n", d.function, d.text.c_str());
    run.replay_check.reset();
}

void print_arm_histogram(const RunState& run) {
    std::vector<std::pair<u32, u64>> entries(run.arm_pc_histogram.begin(),
                                             run.arm_pc_histogram.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    std::printf("ARM7 pc histogram (per sample tick):");
    for (size_t i = 0; i < entries.size() && i < 12; ++i)
        std::printf(" %08x:%llu", entries[i].first, ull(entries[i].second));
    std::printf("\n");
}

void write_wav(const RunState& run) {
    OutputFile file(std::fopen(run.options.wav.c_str(), "wb"));
    if (!file) return;
    std::FILE* f = file.get();
    const u32 data_bytes = static_cast<u32>(run.recording.size() * 2) & ~1u;
    std::fputs("RIFF", f);
    write_le(f, data_bytes + 36, 4);
    std::fputs("WAVEfmt ", f);
    write_le(f, 16, 4);
    write_le(f, 1, 2);
    write_le(f, 2, 2);
    write_le(f, 44100, 4);
    write_le(f, 176400, 4);
    write_le(f, 4, 2);
    write_le(f, 16, 2);
    std::fputs("data", f);
    write_le(f, data_bytes, 4);
    for (s16 sample : run.recording) write_le(f, static_cast<u16>(sample), 2);
    const size_t frames = data_bytes / 4;
    std::printf("wrote %s: %zu frames (%.1f s)\n", run.options.wav.c_str(), frames,
                frames / 44100.0);
}

// The sample position of the sink as a frame number at the guest's 59.94 frames per second.
ull frame_at(u64 sample) { return static_cast<ull>(static_cast<double>(sample) * 59.94 / 44100); }

void print_sound(RunState& run) {
    audio::Sink& s = *run.sink;
    s.flush();
    tavun_watch_report();
    if (s.guard_value != 0)
        std::printf(
            "audio guarda: ALTERADA (primera vez cerca del cuadro %llu, valor 0x%016llx; al "
            "final 0x%016llx)\n",
            frame_at(s.guard_frame), ull(s.guard_value), ull(s.guard));
    else if (s.guard != audio::kSinkGuard)
        std::printf("audio guarda: ALTERADA solo al final (valor 0x%016llx)\n", ull(s.guard));
    else
        std::printf("audio guarda: intacta\n");
    if (s.holds)
        std::printf("audio pausas por cambio de modo: %llu, %llu muestras descartadas\n",
                    ull(s.holds), ull(s.held_dropped));
    std::printf("audio: %llu samples played in %llu blocks, %llu dropped, %u still queued\n",
                ull(s.pushed), ull(s.blocks), ull(s.overfull_dropped), s.queued_samples());
    const double total = s.measured_blocks ? static_cast<double>(s.measured_blocks) : 1.0;
    const unsigned min_running = s.min_queued_running == 0xffffffffu ? 0 : s.min_queued_running;
    std::printf(
        "audio ajuste de ritmo: %.2f%% a %+.2f%% (con el sonido en marcha: minimo %.2f%%; mas "
        "de 0.1%%: %.1f%% del tiempo, mas de 0.5%%: %.1f%%); cola minima en marcha %u "
        "muestras\n",
        (s.ratio_min - 1) * 100, (s.ratio_max - 1) * 100, (s.ratio_min_running - 1) * 100,
        s.slow_blocks_01 * 100 / total, s.slow_blocks_05 * 100 / total, min_running);
    const unsigned min_queued = s.min_queued == 0xffffffffu ? 0 : s.min_queued;
    std::printf(
        "audio cortes: %llu veces sin muestras, cola minima %u muestras (%.1f ms), colchon %u "
        "muestras (%.1f ms)\n",
        ull(s.underruns), min_queued, min_queued * 1000.0 / 44100, s.prebuffer,
        s.prebuffer * 1000.0 / 44100);
    if (!s.underrun_frames.empty()) {
        std::printf("audio cortes en los cuadros:");
        for (u64 at : s.underrun_frames) std::printf(" %llu", frame_at(at));
        std::printf("\n");
    }
}

void print_dump(RunState& run) {
    u32 address = 0, length = 0;
    if (!parse_dump_range(run.options.dump_range, address, length)) return;
    for (u32 row = 0; row < length; row += 16) {
        std::printf("%08x:", address + row);
        for (u32 word = 0; word < 16 && row + word < length; word += 4)
            std::printf(" %08x", run.machine->memory.read32(address + row + word));
        std::printf("\n");
    }
}

void write_samples(const RunState& run) {
    const auto print = [](std::FILE* f, const CpuSample& s) {
        std::fprintf(f, "  %12llu pc %08x r15 %08x r10 %08x sr %08x pr %08x\n", ull(s.cycles), s.pc,
                     s.r15, s.r10, s.sr, s.pr);
    };
    if (!run.options.sample_file.empty()) {
        OutputFile file(std::fopen(run.options.sample_file.c_str(), "w"));
        if (!file) return;
        for (const CpuSample& s : run.samples)
            std::fprintf(file.get(), "%llu %08x %08x %08x %08x %08x\n", ull(s.cycles), s.pc, s.r15,
                         s.r10, s.sr, s.pr);
        return;
    }
    if (run.samples.empty()) return;
    std::printf("samples (first 40):\n");
    for (size_t i = 0; i < run.samples.size() && i < 40; ++i) print(stdout, run.samples[i]);
    const size_t last = std::min<size_t>(run.samples.size(), 24);
    std::printf("samples (last %zu):\n", last);
    for (size_t i = run.samples.size() - last; i < run.samples.size(); ++i)
        print(stdout, run.samples[i]);
}

}  // namespace

void tear_down(RunState& run, SessionKeep& keep, const char* stop_reason) {
    const RunOptions& o = run.options;
    System& m = *run.machine;
    end_verification();
    tavun_net_run_end();
    tavun_replay_shutdown(5000);
    const double host_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
    tavun_host_sample_stop();
    if (run.replay_check) print_replay_check(run);
    if (g_live_sink == run.sink.get()) g_live_sink = nullptr;
    if (run.sound_opened) print_sound(run);

    if (run.write_hash) {
        std::fprintf(run.write_hash.get(), "%llu %llu %016llx %llu\n", ull(m.spg.frames()),
                     ull(m.ctx.cycles), ull(m.memory.write_hash), ull(m.memory.write_count));
        run.write_hash.reset();
        std::printf("wrote %s: %llu writes hashed\n", o.write_hash.c_str(),
                    ull(m.memory.write_count));
    }
    if (run.write_log) {
        run.write_log.reset();
        std::printf("wrote %s\n", o.write_log.c_str());
    }
    close_run_window(run, keep, std::strcmp(stop_reason, "game restart requested") == 0);

    if (!o.dump_vram.empty()) {
        write_binary(o.dump_vram, m.memory.vram.get(), kVramBytes,
                     "wrote %s: %u bytes of video memory\n");
        write_binary(o.dump_vram + ".regs", run.pvr->state.regs, sizeof run.pvr->state.regs);
    }
    if (!o.dump_aram.empty()) write_binary(o.dump_aram, m.memory.aram.get(), kAramBytes);
    if (run.aica->profiling)
        std::printf("host AICA timing: samples=%llu arm_ms=%.3f mixer_ms=%.3f other_ms=%.3f\n",
                    ull(run.aica->profiled_ticks), run.aica->arm_ns / 1e6, run.aica->mixer_ns / 1e6,
                    run.aica->other_ns / 1e6);
    if (o.aica_profile) print_arm_histogram(run);
    if (!o.wav.empty()) write_wav(run);

    const std::string report = report_text(run, stop_reason, host_seconds);
    std::fputs(report.c_str(), stdout);
    const std::string relocations =
        suggest_relocations(m.memory.ram.get(), run.image, run.config.link_address,
                            run.config.load_address, run.boot_baseline, run.config.relocations);
    const std::string entries = suggest_entries(m.untranslated_targets, run.config.link_address,
                                                run.image.size(), run.config.extra);
    emit_config_suggestions(entries, relocations, o.suggest_config, run.program.c_str(),
                            stop_reason, stdout, stderr);
    run.save_flash();
    if (!o.dump_range.empty()) print_dump(run);
    std::fputs(serial_output_section(*run.serial).c_str(), stdout);
    write_samples(run);
    if (!o.report.empty()) {
        OutputFile file(std::fopen(o.report.c_str(), "w"));
        if (file) std::fputs(report.c_str(), file.get());
    }
    // Nothing of this run's developer tools may be reached by a later run in this process.
    tavun::hooks::end_run();
    std::fflush(stdout);
}
