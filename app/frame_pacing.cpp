#include "app/frame_pacing.h"

#include <chrono>
#include <thread>

namespace {

// Guest cycles run at 200 MHz: one cycle is exactly 5 ns. Integer arithmetic keeps the result
// exact whatever rounding mode the guest has set for the host's floating point.
constexpr std::int64_t kNsPerCycle = 5;

class SteadyClock final : public PacingClock {
public:
    std::int64_t now_ns() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleep_ns(std::int64_t ns) override {
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    }
};

}  // namespace

PacingClock& steady_pacing_clock() {
    static SteadyClock clock;
    return clock;
}

std::int64_t FramePacer::target_ns(std::uint64_t cycles) const {
    return offset_ns + start_ns_ + static_cast<std::int64_t>(cycles) * kNsPerCycle;
}

std::int64_t FramePacer::pace(std::uint64_t cycles, bool fast_forward) {
    const std::int64_t target = target_ns(cycles);
    const std::int64_t now = clock_.now_ns();
    if (fast_forward || now > target + kMaxLateNs) {
        offset_ns += now - target;  // no catching up
    } else if (now < target) {
        if (target - now > kMaxAheadNs)
            offset_ns += now - target;  // a clock jump or a stall: start again from here
        else
            clock_.sleep_ns(target - now);
    }
    return now;
}

void FramePacer::replay_speed(std::uint32_t speed, std::uint64_t cycles,
                              std::uint64_t previous_cycles) {
    if (speed == 1 || previous_cycles == 0 || cycles <= previous_cycles) return;
    // At speed k only 1/k of the guest time is waited for; at speed 0 none of it.
    const std::int64_t elapsed = static_cast<std::int64_t>(cycles - previous_cycles) * kNsPerCycle;
    offset_ns -= speed == 0 ? elapsed : elapsed * (speed - 1) / speed;
}
