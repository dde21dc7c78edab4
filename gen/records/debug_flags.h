#pragma once

// debug_flag_words: three u32 words of developer switches, set by the host's cheat service
// between frames and cleared when the game initialises; two more words after them are cleared
// with them. The bits the fight's debug displays and special objects test.

#include "gen/records/guest_main.h"

namespace orvex::gen::debug_flags {

inline constexpr u32 kWords = guest_main::kDebugFlagWords;
inline constexpr u32 kWordCount = 3;
inline constexpr u32 kWord0 = kWords;
inline constexpr u32 kWord1 = kWords + 4;
inline constexpr u32 kWord2 = kWords + 8;
inline constexpr u32 kExtraWords = kWords + 12;  // two u32 cleared with the flags
inline constexpr u32 kExtraWordCount = 2;
inline constexpr u32 kDisplayFlags = 0x8c35ab4c;  // u32 debug_display_flags
inline constexpr u32 kStatusTaskAlive = 0x1;      // debug_display_flags: status task exists

// Word 0.
inline constexpr u32 kDebugStage = 0x100000;      // the stage comes from debug_stage_choice
inline constexpr u32 kFighterStatus = 0x4000000;  // fighter status display
// Word 1.
inline constexpr u32 kSettingsScreen = 0x40;      // debug settings screen
inline constexpr u32 kActorReadout = 0x100;       // actor debug readout
inline constexpr u32 kFloorShadows = 0x1000000;   // floor-shadow objects drawn
// Word 2.
inline constexpr u32 kHitLog = 0x100;             // hit log display
inline constexpr u32 kInputHistory = 0x8000;      // input history display
inline constexpr u32 kCommandList = 0x10000;      // command list display

}  // namespace orvex::gen::debug_flags
