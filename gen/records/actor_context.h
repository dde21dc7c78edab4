#pragma once

// The actor descriptor word (ActorRecord +0xdc) and the PlayerRecord and TeamSlot words that the
// fight code's side, context and team look-ups read. PlayerRecord offsets are in game_state.h.

#include "gen/records/actor.h"
#include "gen/records/game_state.h"

namespace orvex::gen::actor_context {

// --- descriptor word -----------------------------------------------------------------------------
inline constexpr u32 kInputSideMask = 0x003;  // bits 0-1: side whose input drives the actor
inline constexpr u32 kSideShift = 2;          // bits 2-3: the side's PlayerRecord
inline constexpr u32 kSlotShift = 4;          // bits 4-5: team slot 0-2
inline constexpr u32 kHumanControl = 0x100;
inline constexpr u32 kComputerControl = 0x200;

constexpr u32 descriptor_side(u32 d) { return (d >> kSideShift) & 3; }
constexpr u32 descriptor_slot(u32 d) { return (d >> kSlotShift) & 3; }

// --- records -------------------------------------------------------------------------------------
inline constexpr u32 kPlayerCount = game_state::kPlayerCount;  // u8
inline constexpr u32 kTeamGroup = 0x04;                        // PlayerRecord u8, 0xff unset
inline constexpr u32 kTaskData = 0x10;                         // TaskRecord u32: its ActorRecord

constexpr u32 player_word(u32 side, u32 offset) {
    return game_state::player_record(side) + offset;
}
constexpr u32 team_slot(u32 side, u32 slot) {
    return game_state::player_record(side) + game_state::kTeamSlots +
           game_state::kTeamSlotSize * slot;
}

// --- ActorRecord fields the conditions and the damage pipeline read ------------------------------
inline constexpr u32 kWord1c = 0x1c;           // i32
inline constexpr u32 kFlags287 = 0x287;        // u8: bit 3
inline constexpr u32 kStateFlags48c = 0x48c;   // u32: 0x76000 forbids a switch
inline constexpr u32 kStateFlags490 = 0x490;   // u32: bit 13
inline constexpr u32 kActionFlags498 = 0x498;  // u32: bit 13
inline constexpr u32 kActionFlags49c = 0x49c;  // u32: per-condition refusal bits
inline constexpr u32 kWord4a0 = 0x4a0;         // u32: low five bits, pending switch requests
inline constexpr u32 kFlags4f0 = 0x4f0;        // u8: bit 7 the fighter is out
inline constexpr u32 kStatusBitsF8 = 0xf8;     // u32: status bits (damage factors, cancels)
inline constexpr u32 kParameterIndex36f = 0x36f;  // u8: attacker's record of the hit taken
inline constexpr u32 kActionFlags494 = 0x494;  // u32: bit 22 attack kind 1
inline constexpr u32 kHealthAccumulator = 0x4a8;  // u16
inline constexpr u32 kStunAccumulator = 0x4bc;    // u16
inline constexpr u32 kGuardAccumulator = 0x4c4;   // u16
inline constexpr u32 kAccumulator4dc = 0x4dc;     // u16: power-gauge gain
inline constexpr u32 kAccumulator4ec = 0x4ec;     // u16
inline constexpr u32 kHitClass4ee = 0x4ee;        // i16
inline constexpr u32 kSourceObject = 0x518;       // u32: the ActorRecord that hit this one

// --- team order and fight state ------------------------------------------------------------------
inline constexpr u32 kOrder1 = 0x29;             // PlayerRecord u8: slot in fighting order 1
inline constexpr u32 kOrder2 = 0x2a;             // PlayerRecord u8: slot in fighting order 2
inline constexpr u32 kFightFlags = 0x8c35bf24;   // u32
inline constexpr u32 kFightFlagsLocked = 0x10100;  // bits 8 and 16 forbid switches and commands
inline constexpr u32 kNoPartner = 255;
inline constexpr u32 kCount14 = 0x14;   // PlayerRecord u16, at most 99
inline constexpr u32 kTimer2c = 0x2c;   // PlayerRecord i16, run out at 0 or below
inline constexpr u32 kSlotCharId = 0x01;  // TeamSlot u8
inline constexpr u32 kCharGroupMasks = 0x8c12b4f8;  // u32 per character id: group bit, top flags

// --- view bounds ---------------------------------------------------------------------------------
inline constexpr u32 kViewTopY = 0x8c27cab4;     // i16
inline constexpr u32 kViewBottomY = 0x8c27cab6;  // i16
inline constexpr u32 kViewLeftX = 0x8c27cab8;    // i16
inline constexpr u32 kViewRightX = 0x8c27caba;   // i16
inline constexpr u32 kCandidateIndex = 0x8c3599c0;  // u8: the candidate a selector asks

}  // namespace orvex::gen::actor_context
