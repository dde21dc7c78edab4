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

// The frame of the two switch-code routines below their pushed pr: +0 the code (u16), +2 the
// kind (u8), +4 the ActorRecord of the member now fighting.
inline constexpr u32 kCodeSlot = 0, kKindSlot = 2, kFighterSlot = 4, kCodeFrame = 8;
inline constexpr u32 kNoCode = 0xffff;

// The code set to none; true when the member now fighting of TeamStateRecord r4's side has a
// fighter task whose ActorRecord carries a bit of `requests`. Leaves r1 = the PlayerRecord and
// r4 = that ActorRecord (also in its slot).
inline bool fighter_requests(Fn& f, u32 requests) {
    u32* r = f.r;
    r[1] = player_of(f, r[4]);
    r[2] = f.ld8(r[1] + player::kPoint) & 0xff;
    r[3] = f.ld32(r[1] + player::kFighterContext + 4 * r[2]);
    f.st16(r[15] + kCodeSlot, kNoCode);
    if (r[3] == 0) return false;
    f.st32(r[15] + kFighterSlot, task_data(f, r[3]));
    r[4] = f.ld32(r[15] + kFighterSlot);
    if (r[4] == 0) return false;
    return (f.ld32(r[4] + actor::kActionFlags498) & requests) != 0;
}

// The code = the kind in its slot | the low byte of r0; then the request bits cleared.
inline void take_request(Fn& f, u32 requests) {
    u32* r = f.r;
    f.st16(r[15] + kCodeSlot, (f.ld8(r[15] + kKindSlot) & 0xff) | (r[0] & 0xff));
    r[4] = f.ld32(r[15] + kFighterSlot);
    f.st32(r[4] + actor::kActionFlags498, f.ld32(r[4] + actor::kActionFlags498) & ~requests);
}

}  // namespace orvex::gen::team_members
