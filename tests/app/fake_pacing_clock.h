#pragma once

#include <cstdint>
#include <vector>

#include "app/frame_pacing.h"

namespace orvex::test {

// A pacing clock that only moves when told to, or by the sleeps it records.
class FakeClock final : public PacingClock {
public:
    static constexpr std::int64_t kStart = 5'000'000'000;

    std::int64_t now_ns() override { return now; }
    void sleep_ns(std::int64_t ns) override {
        sleeps.push_back(ns);
        now += ns;
    }

    std::int64_t now = kStart;
    std::vector<std::int64_t> sleeps;
};

}  // namespace orvex::test
