#pragma once

// Guest words of the scene choice after a fight and after the other scenes: the selector's and
// the scene table routine's globals, the two top-ten tables and the per-player places.

#include "gen/records/game_state.h"

namespace orvex::gen::scene_dispatch {

// --- game-state words ------------------------------------------------------------------------------
inline constexpr u32 kSceneHigh = 0x8c27cb65;      // u8: high byte of the scene number
inline constexpr u32 kSideBits = 0x8c27ca8a;       // u16: bit 0 score place, bit 1 record place
inline constexpr u32 kSceneTimerSec = 0x8c27ca92;  // i16
inline constexpr u32 kSceneTimerFrame = 0x8c27ca94;  // i16: reloaded with 59
inline constexpr u32 kValue14Limit = game_state::kStageLimit;  // i16 0x8c27ca96: -1 = no limit
inline constexpr u32 kRankMode = 0x8c27ca9d;       // u8
inline constexpr u32 kFightTime = 0x8c27cb80;      // i16: fight frame counter
inline constexpr u32 kPlayerTally = game_state::kPlayerCounterCb72;  // u8[4] 0x8c27cb72
inline constexpr u32 kTableMarks = 0x8c27d384;     // u8[4]: bit 0 score, bit 1 record

inline constexpr u32 kSceneAfterWins = 258;        // the scene the dispatcher only restores on
inline constexpr u32 kRankAfterSix = 13;           // rank that branch 6 writes

// --- top-ten tables (program data, read only) ------------------------------------------------------
inline constexpr u32 kScoreTable = 0x8c189140;     // 10 x 16 bytes, u32 threshold at +12
inline constexpr u32 kRecordTable = 0x8c1891e0;    // 10 x 12 bytes, u16 threshold at +10
inline constexpr u32 kPlaces = 10;                 // classifier result for no place

// --- places and entry records ----------------------------------------------------------------------
inline constexpr u32 kScorePlace = 0x8c36a464;     // u8[4]
inline constexpr u32 kRecordPlace = 0x8c36a468;    // u8[4]
inline constexpr u32 kLastScorePlace = 0x8c369de4;   // u8: place + 1
inline constexpr u32 kLastRecordPlace = 0x8c369de5;  // u8: place + 1
inline constexpr u32 kPlaceEntries = 0x8c36a348;   // 80 bytes per player; byte +0 cleared on a place
inline constexpr u32 kPlaceEntrySize = 80;
inline constexpr u32 kPlaceEntryW6c = 0x8c36a46c;  // u16[4]
inline constexpr u32 kPlaceEntryW74 = 0x8c36a474;  // u16[4]
inline constexpr u32 kPlaceEntryW7c = 0x8c36a47c;  // u16[4]

// --- outcome code ----------------------------------------------------------------------------------
inline constexpr u32 kOutcomeScale = 0x8c0cf048;   // f32 in the program image
inline constexpr u32 kThreeMinutes = 10800;        // frames

}  // namespace orvex::gen::scene_dispatch
