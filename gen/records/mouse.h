#pragma once

// Guest records of the Maple mouse driver: per record the button, axis and function state, the
// no-device forms the look-ups hand out, the two callback tables and the game's port tables.

#include "runtime/memory.h"

namespace orvex::gen::mouse {

inline constexpr u32 kHandlerSlot = 0x8c10ba70;  // reply-handler slot, game data
inline constexpr u32 kPortOfRecord = 0x8c10ba74;  // 4 bytes, game data
inline constexpr u32 kRecordOfPort = 0x8c10ba78;  // a byte per port, game data
inline constexpr u32 kRecords = 4;

inline constexpr u32 kButtons = 0x8c147fcc;  // 4 x 24 bytes
inline constexpr u32 kButtonSize = 24;
inline constexpr u32 kAxes = 0x8c14802c;  // 4 x 18 bytes
inline constexpr u32 kAxisSize = 18;
inline constexpr u32 kFunctions = 0x8c148074;  // 4 x 3 bytes
inline constexpr u32 kFunctionSize = 3;
inline constexpr u32 kPollCallbacks = 0x8c148080;    // 16 words
inline constexpr u32 kUpdateCallbacks = 0x8c1480c0;  // 16 words
inline constexpr u32 kCallbacks = 16;
inline constexpr u32 kNoButtons = 0x8c148100;
inline constexpr u32 kNoAxes = 0x8c148118;
inline constexpr u32 kNoFunction = 0x8c14812a;

// mouse_button_state
inline constexpr u32 kHeld = 0;
inline constexpr u32 kNotHeld = 4;
inline constexpr u32 kPressed = 8;
inline constexpr u32 kReleased = 12;
inline constexpr u32 kPrevious = 16;
inline constexpr u32 kPresent = 20;
inline constexpr u32 kByte9 = 21;
inline constexpr u32 kAxis3Above = 0x10000;
inline constexpr u32 kAxis3Below = 0x20000;
inline constexpr u32 kNeutral = 512;

inline constexpr u32 kMouseFunction = 0x200;

}  // namespace orvex::gen::mouse
