#pragma once

#include <cstdint>

// The character-selection cursor: which characters a player may stop on and the first move of a
// shortest cursor path to a target, from the game's own cursor table.
namespace tavun::versus {

// The button of the first move (up 0x10, down 0x20, left 0x40, right 0x80) on a shortest path
// from character `from` to `target` for `player`; 0 when there is none.
std::uint16_t first_move(const std::uint8_t* ram, std::uint32_t player, std::uint32_t from, std::uint32_t target);

}  // namespace tavun::versus
