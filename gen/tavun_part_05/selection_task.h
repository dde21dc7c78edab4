#pragma once

// The per-player character-selection task: cursor moves, random and preset-team roulettes,
// confirmation of characters with clash-free colours into the team slots, the finishing
// branches, and the drawing of the cursor frame and name plate of each offered character.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c067c98);  // selection task (r4 = TaskRecord); the host finds it by address

// CursorData, the 28-byte work record (player, cursor and chosen are read by the host).
namespace cursor_data {
inline constexpr u32 kPlayer = 0x00;       // u32
inline constexpr u32 kCursor = 0x04;       // u16: character id under the cursor
inline constexpr u32 kChosen = 0x06;       // u16: characters confirmed, 0-3
inline constexpr u32 kMoveDelay = 0x08;    // u16
inline constexpr u32 kPendingDirs = 0x0a;  // u16
inline constexpr u32 kMode = 0x0c;         // u8: 0 cursor, 1 random, 2 preset team
inline constexpr u32 kShown = 0x0d;        // u8[3]
inline constexpr u32 kShownKind = 0x10;    // u8[3]
inline constexpr u32 kFrame = 0x13;        // u8
inline constexpr u32 kX = 0x14;            // s16
inline constexpr u32 kY = 0x16;            // s16
inline constexpr u32 kDepth = 0x18;        // f32
inline constexpr u32 kWorkSize = 28;
inline constexpr u32 kHandler = 0x8c067c98;
inline constexpr u32 kTaskList = 12;
}  // namespace cursor_data

}  // namespace orvex::gen
