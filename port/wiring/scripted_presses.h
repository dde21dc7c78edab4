#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavun {

// Buttons held down for 8 frames from given frame numbers, parsed from "B@F[,B@F...]".
class ButtonScript {
public:
    static constexpr std::uint64_t kHoldFrames = 8;

    // (frame, bits) in insertion order; bits use 1 for pressed.
    std::vector<std::pair<std::uint64_t, std::uint16_t>> presses;

    // The bit of a button name ("lp", "start", "light_kick", ...); 0 for an unknown name.
    static std::uint16_t bit_for(const std::string& name);
    // Appends the presses of a script text; unknown names and items without "@" are dropped.
    void parse(const std::string& text);
    // The active-low button word at a frame: 0xFFFF when no press is held then.
    std::uint16_t word_at(std::uint64_t frame) const;
    bool empty() const { return presses.empty(); }
};

}  // namespace tavun
