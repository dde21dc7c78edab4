#pragma once

// Steps the team's switch checks share: the side's records from its TeamStateRecord and the
// state a member enters the fight with. Each works on guest memory through the frame only.

#include "gen/guest.h"
#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/team_state.h"

namespace orvex::gen::team_members {

inline constexpr u32 kEntryY = 672;  // height every member enters at
inline constexpr u32 kOutOfPass3a4 = 0x80;  // ActorRecord.flags_3a4: kept out of the contact pass
inline constexpr u32 kContactReset3a4 = actor::kContactFlagsReset;

// The PlayerRecord of the side a TeamStateRecord belongs to.
inline u32 player_of(Fn& f, u32 record) {
    return player::record(f.ld8(record + team_state::kSide) & 0xff);
}

// The data word of TaskRecord `task`: a fighter's ActorRecord, a team's TeamStateRecord.
inline u32 task_data(Fn& f, u32 task) { return f.ld32(task + actor_context::kTaskData); }

// The contact bytes +0x35d, +0x35f, +0x36d and +0x36f cleared, in that order.
inline void clear_contact_bytes(Fn& f, u32 actor) {
    for (u32 offset : {actor::kContactMade35c + 1, actor::kContactMade35c + 3,
                       actor::kContactReceived36c + 1, actor::kContactReceived36c + 3})
        f.st8(actor + offset, 0);
}

// One read-modify-write of ActorRecord.flags_3a4: AND `keep`, then OR `add`.
inline void update_3a4(Fn& f, u32 actor, u32 keep, u32 add = 0) {
    f.st16(actor + actor::kContactFlags3a4, (f.ld16(actor + actor::kContactFlags3a4) & keep) | add);
}

// y = `y` and the two fraction words cleared, after the x of a placement.
inline void finish_placement(Fn& f, u32 actor, u32 y) {
    f.st16(actor + actor::kY, y);
    f.st32(actor + actor::kFractionX, 0);
    f.st32(actor + actor::kFractionY, 0);
}

}  // namespace orvex::gen::team_members
