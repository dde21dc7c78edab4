#include "app/run_report.h"

#include <cstdarg>

namespace {

constexpr double kCyclesPerSecond = 200000000.0;

// Appends one formatted line of at most 511 characters.
void line(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    out += buffer;
}

}  // namespace

std::string report_text(const RunState& run, const char* stop_reason, double host_seconds) {
    const orvex::System& m = *run.machine;
    const double guest_seconds = static_cast<double>(m.ctx.cycles) / kCyclesPerSecond;
    std::string out;
    line(out, "stop: %s\nguest: %.3f s (%llu cycles), %llu frames, pc 0x%08x\n", stop_reason,
         guest_seconds, static_cast<unsigned long long>(m.ctx.cycles),
         static_cast<unsigned long long>(m.spg.frames()), m.ctx.pc);
    line(out, "host: %.2f s (%.1fx real time)\n", host_seconds,
         host_seconds > 0 ? guest_seconds / host_seconds : 0.0);
    line(out, "interrupts delivered: %llu (max nesting %u), traps: %llu\n",
         static_cast<unsigned long long>(m.interrupts_delivered), m.max_exception_depth,
         static_cast<unsigned long long>(m.traps));
    const auto& pvr = run.pvr->state;
    line(out, "PVR: %llu list inits, %llu renders (%llu done), %llu frame swaps\n",
         static_cast<unsigned long long>(pvr.list_inits), static_cast<unsigned long long>(pvr.renders),
         static_cast<unsigned long long>(pvr.renders_done),
         static_cast<unsigned long long>(pvr.frame_swaps));
    line(out, "untranslated call targets: %llu\n",
         static_cast<unsigned long long>(m.untranslated_targets.total));
    line(out, "unmapped memory accesses: %llu\n",
         static_cast<unsigned long long>(m.memory.faults.total));
    return out;
}
