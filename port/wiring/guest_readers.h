#pragma once

// Facts about the game read straight from its records in main RAM (guest 0x8c000000 at offset
// 0 of the 16 MiB buffer): the scene, the players' human flags, coins and credits, the teams and
// their names, and the auto-join helper that brings both players to the character selection at
// the start of a netplay match. Nothing here writes guest memory. Main thread only.

#include <cstddef>
#include <cstdint>

// The scene word; its low 16 bits are the scene number, 0x303 while a fight runs.
std::uint32_t tavun_scene_word(const std::uint8_t* ram);
// Bits 0-15 scene number, 16-19 and 20-23 the players' human values, 24-27 coins and 28-31
// credits (each capped at 15).
std::uint32_t tavun_match_signature(const std::uint8_t* ram);
inline constexpr std::uint32_t kTavunFightScene = 0x303;
// The character ids of player n's (0 or 1) three team slots, in slot order.
void tavun_team_ids(const std::uint8_t* ram, std::uint32_t player, std::uint32_t out[3]);
// The display name of character id 0-39; null above.
const char* tavun_char_name(std::uint32_t id);
// One auto-join step at start-up frame `frame`: presses receives the active-low words to feed
// players 1 and 2 (0xFFFF = nothing), message at most one log line. True when both players are
// in and ready at the character selection.
bool tavun_autojoin_step(const std::uint8_t* ram, std::uint64_t frame, std::uint16_t presses[2],
                         char* message, std::size_t message_size);
// Puts the auto-join timers back to their start (for tests; a process never needs it).
void tavun_autojoin_reset_for_tests();
