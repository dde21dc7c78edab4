#pragma once

#include <cstdint>
#include <memory>

// The scripted versus harness as the board pads see it: whether it runs and the player-2 word it
// scripts. This build has no scenario player; a harness is installed only by code that drives one.

namespace tavun {

class VersusHarness {
public:
    virtual ~VersusHarness() = default;
    // The scripted player-2 button word, active-low.
    virtual std::uint16_t p2() = 0;
};

// Replaces the run's harness (null removes it).
void set_versus_harness(std::unique_ptr<VersusHarness> harness);

}  // namespace tavun

// Starts the harness when its variables ask for one; without a scenario player it does nothing.
void tavun_versus_init();
bool tavun_versus_active();
// 0xFFFF when the harness is off.
std::uint16_t tavun_versus_p2();
