#pragma once

// Words of the GameStateBlock (the 0xba4 bytes from 0x8c27ca5c) and the PlayerRecord fields that
// the task system's game-state services use. The scene word (kScene) and the boot tick stamp
// (kFrameTicks) are named in records/guest_main.h.

#include "gen/records/guest_main.h"

namespace orvex::gen::game_state {

inline constexpr u32 kBlock = 0x8c27ca5c;
inline constexpr u32 kBlockSize = 0xba4;

// --- scene and dispatch --------------------------------------------------------------------------
inline constexpr u32 kDispatchFlags = 0x8c27ca88;   // u8: bits 0-1
inline constexpr u32 kStartLocks = 0x8c27ca89;      // u8: bit p, start lock of player p
inline constexpr u32 kPlayerBitsCa8c = 0x8c27ca8c;  // u8: bits n and n + 2
inline constexpr u32 kStageLimit = 0x8c27ca96;      // u16
inline constexpr u32 kRank = 0x8c27ca9c;            // u8
inline constexpr u32 kSceneGate = 0x8c27caa4;       // u8: 0 after a scene change, 0xff once started
inline constexpr u32 kScene = guest_main::kScene;   // u16
inline constexpr u32 kScenePrevious = 0x8c27cb66;   // u16
inline constexpr u32 kBootTicks = guest_main::kFrameTicks;

// --- players -------------------------------------------------------------------------------------
inline constexpr u32 kModeWord = 0x8c27cb5c;
inline constexpr u32 kRecordResetBits = 0x8c27cb5c;  // u8
inline constexpr u32 kJoinBits = 0x8c27cb5d;         // u8
inline constexpr u32 kPlayersInGame = 0x8c27cb5e;    // u8
inline constexpr u32 kJoinByteCb61 = 0x8c27cb61;     // u8
inline constexpr u32 kPlayerStateCb68 = 0x8c27cb68;  // u8[4]: player_state as last reported
inline constexpr u32 kPlayerState = 0x8c27cb6c;      // u8[4]
inline constexpr u32 kPlayerCount = 0x8c27cb70;      // u8
inline constexpr u32 kPlayerCounterCb72 = 0x8c27cb72;  // u8[4]
inline constexpr u32 kRoundClock = 0x8c27cb78;       // u16

// --- tick measurement ----------------------------------------------------------------------------
inline constexpr u32 kMeasureStartTicks = 0x8c27d398;
inline constexpr u32 kMeasureEndTicks = 0x8c27d39c;

// --- settings bytes outside the block ------------------------------------------------------------
inline constexpr u32 kStageSelect = 0x8c369e13;  // u8
inline constexpr u32 kVariantByte = 0x8c369e14;  // u8: 0, 1 or 2; non-zero makes texts single-byte
inline constexpr u32 kGate = guest_main::kGate;  // u8
inline constexpr u32 kBoardRecordByte = 0x8c38c5b1;

// --- PlayerRecord --------------------------------------------------------------------------------
inline constexpr u32 kPlayerRecords = 0x8c27cba4;
inline constexpr u32 kPlayerRecordSize = 0x1f8;
constexpr u32 player_record(u32 n) { return kPlayerRecords + kPlayerRecordSize * n; }

inline constexpr u32 kB1 = 0x01;
inline constexpr u32 kPoint = 0x03;
inline constexpr u32 kSize = 0x05;
inline constexpr u32 kActivity = 0x06;
inline constexpr u32 kComboFlag = 0x07;
inline constexpr u32 kHuman = 0x0a;
inline constexpr u32 kFlags12 = 0x12;
inline constexpr u32 kP1c = 0x1c;  // u16[4]
inline constexpr u32 kP24 = 0x24;
inline constexpr u32 kP26 = 0x26;
inline constexpr u32 kOrder = 0x28;  // u8[3]
inline constexpr u32 kB2b = 0x2b;
inline constexpr u32 kTeamResource = 0x38;  // u32[2]
inline constexpr u32 kAccumulator44 = 0x44;
inline constexpr u32 kActiveContext = 0x54;
inline constexpr u32 kContext58 = 0x58;
inline constexpr u32 kFighterContext = 0x68;  // u32[3]
inline constexpr u32 kParentContext = 0x98;   // u32[6]
inline constexpr u32 kProjectileSlot = 0xb0;  // u32[8]
inline constexpr u32 kTeamSlots = 0xfc;       // 3 TeamSlot of 0x20 bytes
inline constexpr u32 kTeamSlotSize = 0x20;
inline constexpr u32 kActionStats = 0x15c;    // 11 entries of 6 bytes
inline constexpr u32 kActionStatCount = 11;
inline constexpr u32 kActionStatSize = 6;
inline constexpr u32 kJoinCount1a0 = 0x1a0;

// TeamSlot fields.
inline constexpr u32 kSlotHealth = 0x08;
inline constexpr u32 kSlotStun = 0x0c;
inline constexpr u32 kSlotGuard = 0x0e;
inline constexpr u32 kSlotFlags = 0x10;

// PlayerRecord: a TaskRecord per team slot, non-zero while the slot is in play.
inline constexpr u32 kSlotTask5c = 0x5c;  // u32[3]

// view_bounds: the horizontal limits positions are clamped to.
inline constexpr u32 kViewXMin = 0x8c27ca84;  // i16
inline constexpr u32 kViewXMax = 0x8c27ca86;  // i16

}  // namespace orvex::gen::game_state
