#pragma once

// Steps shared by the collision module's routines: 16-bit and byte values as the guest
// compares them, the fighter TaskRecord word of a side and team slot, and a contact party filled
// from its actor.

#include "gen/guest.h"
#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"

namespace orvex::gen::collision {

inline s32 s16_of(u32 v) { return static_cast<s16>(v); }

// A byte sign-extended to a word, as levels are compared.
inline u32 sign_extended(u32 byte) {
    return static_cast<u32>(static_cast<s32>(static_cast<s8>(byte)));
}

// PlayerRecord.fighter_context of `player`, team slot `slot`.
inline u32 fighter_task_word(u32 player, u32 slot) {
    return game_state::player_record(player) + game_state::kFighterContext + 4 * slot;
}

// Boxes, origin, flip and scales of the party at `base` from the actor at `a`, in that order.
inline void fill_party(Fn& f, u32 base, u32 a) {
    f.st32(base + party::kBoxes, a + actor::kCollisionBoxes);
    f.st32(base + party::kOrigin, a);
    f.st8(base + party::kFlip, f.ld8(a + actor::kFacing));
    f.st32(base + party::kScaleX, f.ld32(a + actor::kScaleX));
    f.st32(base + party::kScaleY, f.ld32(a + actor::kScaleY));
}

}  // namespace orvex::gen::collision
