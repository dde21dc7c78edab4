#pragma once

#include <cstdint>

// Pacing a windowed run so that guest time follows host time. The clock and the sleep are the
// host's steady ones in the program; tests give their own so that no test has to wait.

class PacingClock {
public:
    virtual ~PacingClock() = default;
    virtual std::int64_t now_ns() = 0;
    virtual void sleep_ns(std::int64_t ns) = 0;
};

// The steady clock and a real sleep.
PacingClock& steady_pacing_clock();

// The pacing target of a guest cycle count: the host start time plus the guest time, moved by
// an offset that absorbs what the host cannot or should not catch up (a host more than 100 ms
// behind, a target a second or more ahead, time spent in a menu, a replay's speed).
class FramePacer {
public:
    static constexpr std::int64_t kMaxLateNs = 100'000'000;
    static constexpr std::int64_t kMaxAheadNs = 999'999'999;

    FramePacer(PacingClock& clock, std::int64_t start_ns) : clock_(clock), start_ns_(start_ns) {}

    std::int64_t target_ns(std::uint64_t cycles) const;
    // Sleeps until the target of `cycles`, or moves the offset instead when the host is more
    // than 100 ms late, the target is a second or more ahead, or `fast_forward` asks not to
    // wait. Answers the host time read before any sleep.
    std::int64_t pace(std::uint64_t cycles, bool fast_forward);
    // A replay at `speed` (0: as fast as possible, k: k times guest speed) moves the target back
    // by the part of the guest time since `previous_cycles` that is not to be waited for.
    void replay_speed(std::uint32_t speed, std::uint64_t cycles, std::uint64_t previous_cycles);

    std::int64_t offset_ns = 0;

private:
    PacingClock& clock_;
    std::int64_t start_ns_;
};
