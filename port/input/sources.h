#pragma once

#include <cstdint>

// The button sources of the board pads and the board's coin flags, evaluated at every read.
namespace tavun {

// Port A: the substituted word while substituted inputs are on, else the player-1 pad state.
std::uint16_t port_a_buttons();
// Port B, first that applies: the substituted word, the versus harness, the live player-2 word
// (unless all released), the player-2 press script at `frame`.
std::uint16_t port_b_buttons(std::uint64_t frame);
// Bit 0: port A holds coin; bit 1: port B holds coin.
std::uint8_t board_coin_flags(std::uint64_t frame);

}  // namespace tavun
