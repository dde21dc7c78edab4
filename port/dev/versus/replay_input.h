#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The arcade mode's input rows: read from a replay file, written to "inputs.csv" while recording.
namespace tavun::versus {

struct ReplayInput {
    std::uint16_t p1 = 0;         // active high
    std::uint8_t analog[6] = {};  // right trigger, left trigger, stick x, y, second stick x, y
    std::uint16_t p2 = 0;         // active high
};

// The first line of an input log.
inline constexpr const char* kInputLogHeader =
    "# frame,p1_buttons_active_high,rtrigger,ltrigger,joy_x,joy_y,joy2_x,joy2_y,p2_buttons_active_high";

// Parses a replay file's text: nine comma-separated numbers per row, frames 0, 1, 2, ... in order;
// blank lines and "#" lines are skipped. Throws std::runtime_error with the replay's messages.
std::vector<ReplayInput> parse_replay_inputs(const std::string& text);

}  // namespace tavun::versus
