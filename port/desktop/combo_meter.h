#pragma once

#include <cstdint>

// The combo-damage meter: while a player's combo runs, how much health it has taken from the
// opponent's team, shown for a short while after the combo ends. Reads guest RAM only.

// One step per presented frame. ram is the host copy of the 16 MiB guest main RAM (guest
// 0x8c000000 at offset 0). Ignored for a null pointer or a frame number already stepped.
void tavun_combo_update(const std::uint8_t* ram, std::uint64_t frame);

// The damage to show for side 0 (player 1's meter) or 1, or -1 when nothing is shown.
int tavun_combo_damage(std::uint32_t side);

// Forgets everything, as at the start of the process.
void tavun_combo_reset();
