#pragma once

// The actor descriptor word (ActorRecord +0xdc) and the PlayerRecord and TeamSlot words that the
// fight code's side, context and team look-ups read. PlayerRecord offsets are in game_state.h.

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

}  // namespace orvex::gen::actor_context
