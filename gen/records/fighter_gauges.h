#pragma once

// The gauge fields of a fighter: the ActorRecord accumulators, regeneration timers and gauge
// state that the fighter gauge step reads, and the TeamSlot and PlayerRecord words it changes.
// Every gauge, accumulator, timer, period and amount is a signed 16-bit word unless noted.

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"

namespace orvex::gen::fighter_gauges {

// --- ActorRecord ---------------------------------------------------------------------------------
inline constexpr u32 kGaugeBase = 0x4a6;          // the routines address the block through it
inline constexpr u32 kHealthAccumulator = 0x4a8;  // change of health collected this frame
inline constexpr u32 kHealthRegenTimer = 0x4aa;   // standby health regeneration
inline constexpr u32 kHealthRegenPeriod = 0x4ac;
inline constexpr u32 kHealthRegenAmount = 0x4ae;
inline constexpr u32 kLimitAccumulator = 0x4b0;   // change of the health limit this frame
inline constexpr u32 kLimitDriftTimer = 0x4b2;    // health limit drift
inline constexpr u32 kLimitDriftPeriod = 0x4b4;
inline constexpr u32 kLimitDriftAmount = 0x4b6;
inline constexpr u32 kStunBlockTimer = 0x4ba;     // frames left that ignore stun damage
inline constexpr u32 kStunAccumulator = 0x4bc;
inline constexpr u32 kStunRegenTimer = 0x4be;
inline constexpr u32 kStunRegenPeriod = 0x4c0;
inline constexpr u32 kStunRegenAmount = 0x4c2;
inline constexpr u32 kGuardAccumulator = 0x4c4;
inline constexpr u32 kGuardRegenTimer = 0x4c6;
inline constexpr u32 kGuardRegenPeriod = 0x4c8;
inline constexpr u32 kGuardRegenAmount = 0x4ca;
inline constexpr u32 kTagFillTimer = 0x4ce;       // refill of the side's tag gauge
inline constexpr u32 kTagFillPeriod = 0x4d0;
inline constexpr u32 kTagFillAmount = 0x4d2;
inline constexpr u32 kAccumulator4da = 0x4da;     // a knock-out adds 112
inline constexpr u32 kNoKnockOut = 0x4eb;         // u8: non-zero, health stops at 0
inline constexpr u32 kHitBudget = 0x4ec;          // a knock-out subtracts 32
inline constexpr u32 kHitMax = 0x4ee;             // a knock-out raises it to at least 4
inline constexpr u32 kGaugeState = actor::kStatus4f0;  // u8
// Start values the fight gauge set-up gives; their readers are elsewhere.
inline constexpr u32 kSetupWord4a6Start = 300;   // u16 at kGaugeBase
inline constexpr u32 kSetupWord4b8 = 0x4b8;      // u16
inline constexpr u32 kSetupWord4b8Start = 5;
inline constexpr u32 kSetupWord4d4 = 0x4d4;      // u16, starts at 0
inline constexpr u32 kSetupWord4d8 = 0x4d8;      // u16
inline constexpr u32 kSetupWord4d8Start = 60;
inline constexpr u32 kCharParamBytes = 0x4e6;    // u8[4] from the character's parameters

// ActorRecord.gauge_state_4f0 bits.
inline constexpr u32 kKnockedOut = 0x80;
inline constexpr u32 kStunRanOut = 0x40;
inline constexpr u32 kGuardRanOut = 0x20;

// ActorRecord flag bits the intakes test.
inline constexpr u32 kGuardImmune494 = 0x200;    // ActorRecord.action_flags_494
inline constexpr u32 kStunBlocked49c = 0x200;    // ActorRecord.flags_49c
inline constexpr u32 kNoStandbyRegen49c = 0x10000;

// --- TeamSlot ------------------------------------------------------------------------------------
inline constexpr u32 kHealth = game_state::kSlotHealth;  // -1 once knocked out
inline constexpr u32 kHealthLimit = player::kSlotField0a;  // i16: health stops there
inline constexpr u32 kStun = game_state::kSlotStun;
inline constexpr u32 kGuard = game_state::kSlotGuard;
inline constexpr s32 kFull = 112;

// --- PlayerRecord --------------------------------------------------------------------------------
inline constexpr u32 kStunRanOutFlag0c = 0x40;  // in player::kFlags0c
inline constexpr u32 kStandbyTimer = player::kField34;  // u16
inline constexpr u32 kTagGauge = game_state::kTeamResource + 4;  // u32, full at 224
inline constexpr s32 kTagFull = 224;
inline constexpr u32 kStandbyTimerValue = 600;

// --- globals -------------------------------------------------------------------------------------
inline constexpr u32 kFightFlags = 0x8c35bf24;    // u32
inline constexpr u32 kFrozen = 0x10100;           // any bit: no gauge changes
inline constexpr u32 kTagRefill = 0x4;            // must be set for the tag gauge refill

}  // namespace orvex::gen::fighter_gauges
