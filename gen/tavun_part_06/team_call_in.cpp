// The call-in check of the team step. A call-in request (bit 23 or 24 of the action_flags_498 of
// the member now fighting) is consumed whenever that member has an ActorRecord; with every member
// present and none knocked out, the member it names is asked into team state 7 and placed 1248
// units from the opponent, facing away from the member now fighting, or, when the record's
// call-in flags say so, into state 6 beside that member.
#include "gen/tavun_part_06/team_call_in.h"

#include "gen/tavun_part_06/team_members.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace team_members;

namespace {

constexpr u32 kCallInRequests = 0x01800000;  // ActorRecord.action_flags_498 bits 23 and 24
constexpr u32 kCallInFacing = 0x00800000;    // bit 23: kind 0, the position by the order
constexpr u32 kSignalTable = 0x8c1296bc;     // i16 per kind: signal of the incoming member
constexpr u32 kDistance = 1248;              // from the opponent's x

}  // namespace

// Frame below the pushed pr: +0 the switch code (u16), +4 the TeamStateRecord.
TAVUN_FUNCTION(fn_8c074ae8) {
    Fn f(ctx, mem, resume_pc, 0x8c074ae8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074ae8: goto entry;
    case 0x8c074b0a: goto coded;
    case 0x8c074b26: goto counted;
    case 0x8c074b48: goto called_in;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, task_data(f, r[4]));
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c074b5c, fn_8c074b5c, 0x8c074b0a);
coded:
    f.st16(r[15], r[0]);
    if (s32(f.ld16(r[15])) < 0) goto done;
    r[4] = f.ld8(f.ld32(r[15] + 4) + team_state::kSide);
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c074b26);
counted:
    r[1] = f.ld8(player_of(f, f.ld32(r[15] + 4)) + player::kSize) & 0xff;
    if (r[0] != r[1]) goto done;
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld16(r[15]);
    f.call(0x8c074d20, fn_8c074d20, 0x8c074b48);
called_in:
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// The switch-code frame of team_members.h.
TAVUN_FUNCTION(fn_8c074b5c) {
    Fn f(ctx, mem, resume_pc, 0x8c074b5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074b5c: goto entry;
    case 0x8c074bd2: goto kind_known;
    case 0x8c074be0: goto position_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kCodeFrame;
    if (!fighter_requests(f, kCallInRequests)) goto out;
    f.call(0x8c074c20, fn_8c074c20, 0x8c074bd2);
kind_known:
    f.st8(r[15] + kKindSlot, r[0]);
    r[4] = f.ld32(r[15] + kFighterSlot);
    f.call(0x8c074c4c, fn_8c074c4c, 0x8c074be0);
position_known:
    take_request(f, kCallInRequests);
out:
    r[0] = f.ld16(r[15] + kCodeSlot);
    r[15] += kCodeFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c074c20) {
    Fn f(ctx, mem, resume_pc, 0x8c074c20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074c20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + actor::kActionFlags498) & kCallInFacing) ? 0 : 16;
    return f.rts();
}

// Without bit 23, position 1. With it, the first member in fighting order whose fighter carries
// bit 23 decides: position 0 when it stands at position 1, else 1. r5 = the PlayerRecord, r2 =
// k, r3 = the member's fighter task.
TAVUN_FUNCTION(fn_8c074c4c) {
    Fn f(ctx, mem, resume_pc, 0x8c074c4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074c4c: goto entry;
    case 0x8c074c7a: goto next_member;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 1;
    if ((f.ld32(r[4] + actor::kActionFlags498) & kCallInFacing) == 0) return f.rts();
    r[5] = player::record((f.ld32(r[4] + actor::kDescriptor) >> 2) & 3);
    r[2] = 0;
next_member:
    if (s32(r[2]) < s32(f.ld8(r[5] + player::kSize) & 0xff)) {
        r[3] = f.ld8(r[5] + player::kOrder + r[2]) & 0xff;
        r[3] = f.ld32(r[5] + player::kFighterContext + 4 * r[3]);
        if (r[3] != 0 && (f.ld32(task_data(f, r[3]) + actor::kActionFlags498) & kCallInFacing)) {
            r[0] = r[2] == 1 ? 0 : 1;
            return f.rts();
        }
        r[2] += 1;
        f.loop_head(0x8c074c7a);
        goto next_member;
    }
    r[0] = 1;
    return f.rts();
}

// Frame below the pushed pr: +0 the TeamStateRecord, +4 the member now fighting, +8 the incoming
// member, +12 the incoming slot (u8), +13 the kind (u8).
TAVUN_FUNCTION(fn_8c074d20) {
    Fn f(ctx, mem, resume_pc, 0x8c074d20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074d20: goto entry;
    case 0x8c074e2a: goto opponent_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15], r[4]);
    f.st8(r[15] + 13, s32(s16(r[5])) >> 4);
    r[5] &= 15;
    r[1] = player_of(f, r[4]);
    r[2] = f.ld8(r[1] + player::kPoint) & 0xff;
    f.st8(r[15] + 12, f.ld8(r[1] + player::kOrder + r[5]));
    f.st32(r[15] + 4, task_data(f, f.ld32(r[1] + player::kFighterContext + 4 * r[2])));
    r[3] = f.ld8(r[15] + 12) & 0xff;
    if (f.ld32(r[1] + player::kSlotTask5c + 4 * r[3]) == 0) goto done;
    r[2] = f.ld32(r[1] + player::kFighterContext + 4 * r[3]);
    if (r[2] == 0) goto done;
    f.st32(r[15] + 8, task_data(f, r[2]));
    f.st8(r[4] + team_state::kRequestedState + r[3], team_state::kStateCalledIn);
    r[6] = f.ld32(r[15] + 8);
    f.st16(r[6] + actor::kSignalF2, f.ld16(kSignalTable + 2 * (f.ld8(r[15] + 13) & 0xff)));
    update_3a4(f, r[6], ~0u, kContactReset3a4);
    update_3a4(f, r[6], ~kContactReset3a4);
    update_3a4(f, r[6], ~kOutOfPass3a4);
    clear_contact_bytes(f, r[6]);
    r[4] = f.ld32(r[6] + actor::kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c074e2a);
opponent_known:
    r[1] = task_data(f, r[0]);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    r[6] = f.ld32(r[15] + 8);
    f.st8(r[4] + team_state::kFacingCopy, f.ld8(r[5] + actor::kFacing));
    f.st16(r[4] + team_state::kAnchorX, f.ld16(r[1] + actor::kX));
    r[2] = (f.ld8(r[4] + team_state::kFacingCopy) & 2) ? kDistance : -kDistance;
    f.st16(r[6] + actor::kX, f.ld16(r[4] + team_state::kAnchorX) + r[2]);
    finish_placement(f, r[6], kEntryY);
    f.st8(r[4] + team_state::kFacingCopy, f.ld8(r[4] + team_state::kFacingCopy) ^ 2);
    f.st8(r[6] + actor::kFacing, f.ld8(r[4] + team_state::kFacingCopy));
    if ((f.ld8(r[4] + team_state::kCallinFlags) & team_state::kCallinBeside) == 0) goto done;
    r[3] = f.ld8(r[15] + 12) & 0xff;
    f.st8(r[4] + team_state::kRequestedState + r[3], team_state::kStateCalledInBeside);
    f.st16(r[6] + actor::kSignalF2, f.ld16(r[4] + team_state::kCallinSignal));
    // The offsets are negated in place, once per call-in, for each clear facing bit.
    if ((f.ld8(r[5] + actor::kFacing) & 2) == 0)
        f.st16(r[4] + team_state::kCallinDx, -f.ld16(r[4] + team_state::kCallinDx));
    if ((f.ld8(r[5] + actor::kFacing) & 1) == 0)
        f.st16(r[4] + team_state::kCallinDy, -f.ld16(r[4] + team_state::kCallinDy));
    f.st16(r[6] + actor::kX, f.ld16(r[5] + actor::kX) + f.ld16(r[4] + team_state::kCallinDx));
    finish_placement(f, r[6], f.ld16(r[5] + actor::kY) + f.ld16(r[4] + team_state::kCallinDy));
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c074ae8, fn_8c074ae8, 0x8c074b5c),
    TAVUN_ROW(0x8c074b5c, fn_8c074b5c, 0x8c074c20),
    TAVUN_ROW(0x8c074c20, fn_8c074c20, 0x8c074c4c),
    TAVUN_ROW(0x8c074c4c, fn_8c074c4c, 0x8c074d20),
    TAVUN_ROW(0x8c074d20, fn_8c074d20, 0x8c075006),
};

}  // namespace orvex::gen
