#pragma once

// Globals of the scene flow: the game-state words the resets clear, the rank entries, the scene
// bytes the settings copy fills and the loading state words of the scene resets. Words of the
// GameStateBlock that the task system's services name already are in records/game_state.h.

#include "gen/records/game_state.h"

namespace orvex::gen::scene_flow {

// --- game state the resets clear ------------------------------------------------------------
inline constexpr u32 kDebugTaskFlags = 0x8c35ab4c;   // u32: bit 0 while the fight debug task runs
inline constexpr u32 kVersusCount = 0x8c27ca98;      // u32
inline constexpr u32 kFightIndex = 0x8c27ca9d;       // u8
inline constexpr u32 kStateByteCa9e = 0x8c27ca9e;    // u8
inline constexpr u32 kStateByteCa9f = 0x8c27ca9f;    // u8
inline constexpr u32 kStateByteCaa1 = 0x8c27caa1;    // u8
inline constexpr u32 kStateFlagsCaa2 = 0x8c27caa2;   // u8: bit 0 read by the fight scene entry
inline constexpr u32 kSceneWord369e1c = 0x8c369e1c;  // u16
inline constexpr u32 kStartRequestSource = 0x8c27cb62;  // u8
inline constexpr u32 kStartRequestByte = 0x8c27cb63;    // u8: the deferred start request

inline constexpr u32 kModeByte3 = 0x8c27cb5f;         // u8: 1 << player after a marking join
inline constexpr u32 kHandOverWord = 0x8c27cb98;      // u32: cleared before some hand-overs
inline constexpr u32 kDispatchPlayerBits = 0x8c27ca89;  // u8: bits 0-1 hold the start requests back

// --- rank tables -----------------------------------------------------------------------------
inline constexpr u32 kRankPositions1 = 0x8c36a464;  // u8[4]: 0-9, 0xff = none
inline constexpr u32 kRankPositions2 = 0x8c36a468;  // u8[4]
inline constexpr u32 kRankEntry1 = 0x8c369de4;      // u8: position + 1 of the latest entry, 0 = none
inline constexpr u32 kRankEntry2 = 0x8c369de5;      // u8

// --- scene bytes filled from the settings -----------------------------------------------------
inline constexpr u32 kSceneBytes = 0x8c369e10;  // u8[11]
inline constexpr u32 kSceneBytesCount = 11;
inline constexpr u32 kVsLimitSetting = 0x8c369e13;  // scene byte +3
static_assert(kVsLimitSetting == game_state::kStageSelect);
static_assert(kSceneBytes + 9 == game_state::kGate);
inline constexpr u32 kBoardRecordSize = 5;

// --- loading state of the scene resets --------------------------------------------------------
inline constexpr u32 kLoadByteB0ac = 0x8c12b0ac;      // u8
inline constexpr u32 kStreamLoadState = 0x8c12bf44;   // u8: 0 = idle
inline constexpr u32 kTextureLoadState = 0x8c12b0a4;  // u32: -1 = no load in progress
inline constexpr u32 kTileLoadPhase = 0x8c12b0a8;     // u32: -1 = idle

// --- rank display scene ------------------------------------------------------------------------
inline constexpr u32 kRankDisplayBlocks = 0x8c369e00;    // u32[2]: unpacked data blocks, 0 = none
inline constexpr u32 kRankDisplayDone = 0x8c369e08;      // u8
inline constexpr u32 kRankDisplayStep = 0x8c369e09;      // u8
inline constexpr u32 kRankDisplayTextures = 0x8c369de8;  // 2 texture entries of 12 bytes
inline constexpr u32 kTextureEntrySize = 12;
inline constexpr u32 kRankDisplayFiles = 0x8c131a64;     // u32[2]: names of the packed files
inline constexpr u32 kRankDisplayTextureSet = 0x8c131a5c;
inline constexpr u32 kRankDisplayDataSet = 0x8c131a6c;
inline constexpr u32 kRankTaskName = 0x8c112f48;
inline constexpr u32 kRankSceneName = 0x8c112f58;
inline constexpr u32 kRankElementsA = 0x8c112f68;  // u32[11], by rank_entry_1
inline constexpr u32 kRankElementsB = 0x8c112f94;  // u32[11], by rank_entry_2
inline constexpr u32 kRankElementCount = 11;
inline constexpr u32 kRankStepValue = 0x8c0d9778;  // float inside the loading program's code
inline constexpr u32 kRankDisplayScene = 259;
inline constexpr u32 kRankTaskList = 9;

// --- team flag bytes -----------------------------------------------------------------------------
inline constexpr u32 kTeamFlagBytes = 0x8c369e9c;  // u8[4], one per team

}  // namespace orvex::gen::scene_flow
