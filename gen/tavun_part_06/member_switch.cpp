// The member switch of the team step. The request is consumed whenever the member now fighting
// has an ActorRecord; with a member still in, both members get a requested team state by the
// switch kind, the incoming one is placed 820 units from the kind's reference point and becomes
// the side's fighter at once, and the fighting order swaps (kinds 0-2) or rotates (kind 3).
#include "gen/tavun_part_06/member_switch.h"

#include "gen/tavun_part_06/team_members.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace team_members;

namespace {

constexpr u32 kSwitchRequests = 0x007f8000;  // ActorRecord.action_flags_498 bits 15-22
constexpr u32 kSecondMember = 0x00150000;    // bits 16, 18, 20: team_request_10 = 2
constexpr u32 kRotation = 0x00600000;        // bits 21, 22: team_request_10 = 3
constexpr u32 kPair0 = 0x00018000, kPair1 = 0x00060000, kPair2 = 0x00180000;
constexpr u32 kFirstOfPair = 0x002a8000;     // bits 15, 17, 19, 21: position 1

constexpr u32 kSignalTable = 0x8c110d48;      // u16 per kind, copied bytewise
constexpr u32 kEnterStateTable = 0x8c110d50;  // u32 per kind, the low byte used
constexpr u32 kLeaveStateTable = 0x8c110d60;
constexpr u32 kViewLeftInner = 0x8c27ca84;    // u16: left view edge + 32
constexpr u32 kViewRightInner = 0x8c27ca86;   // u16: right view edge - 32
constexpr u32 kDistance = 820;
constexpr u32 kSwitchTimer = 600;
constexpr u32 kRotate = 3;                    // the kind that rotates the order

// The switch's frame below the pushed pr.
constexpr u32 kSignals = 0, kEnterStates = 8, kLeaveStates = 24, kRecordSlot = 40, kSwitchCode = 44,
              kSwitchKind = 48, kPositionSlot = 49, kOpponentSlot = 52, kSwitchFrame = 56;

}  // namespace

// Frame below the pushed pr: +0 the switch code (u16), +4 the TeamStateRecord. Both roads to
// the switch pass the same arguments.
TAVUN_FUNCTION(fn_8c075006) {
    Fn f(ctx, mem, resume_pc, 0x8c075006);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075006: goto entry;
    case 0x8c075028: goto coded;
    case 0x8c075044: goto counted;
    case 0x8c075066: goto switched;
    case 0x8c075076: goto forwarded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, task_data(f, r[4]));
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c075090, fn_8c075090, 0x8c075028);
coded:
    f.st16(r[15], r[0]);
    if (s32(f.ld16(r[15])) < 0) goto done;
    r[4] = f.ld8(f.ld32(r[15] + 4) + team_state::kSide);
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c075044);
counted:
    if (s32(r[0]) < 1) goto done;
    r[1] = f.ld8(player_of(f, f.ld32(r[15] + 4)) + player::kSize) & 0xff;
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld16(r[15]);
    if (r[0] != r[1]) goto forward;
    f.call(0x8c075262, fn_8c075262, 0x8c075066);
switched:
    goto done;
forward:
    f.call(0x8c075244, fn_8c075244, 0x8c075076);
forwarded:
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// The switch-code frame of team_members.h; r1 = the PlayerRecord while the request is taken.
TAVUN_FUNCTION(fn_8c075090) {
    Fn f(ctx, mem, resume_pc, 0x8c075090);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075090: goto entry;
    case 0x8c075174: goto kind_known;
    case 0x8c075182: goto choice_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kCodeFrame;
    if (!fighter_requests(f, kSwitchRequests)) goto out;
    f.st8(r[1] + player::kTeamRequest10, 1);
    if (f.ld32(r[4] + actor::kActionFlags498) & kSecondMember) f.st8(r[1] + player::kTeamRequest10, 2);
    if (f.ld32(r[4] + actor::kActionFlags498) & kRotation) f.st8(r[1] + player::kTeamRequest10, 3);
    f.call(0x8c0751b8, fn_8c0751b8, 0x8c075174);
kind_known:
    f.st8(r[15] + kKindSlot, r[0]);
    r[4] = f.ld32(r[15] + kFighterSlot);
    f.call(0x8c075216, fn_8c075216, 0x8c075182);
choice_known:
    take_request(f, kSwitchRequests);
out:
    r[0] = f.ld16(r[15] + kCodeSlot);
    r[15] += kCodeFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// The kind is that of the lowest pair with a bit set.
TAVUN_FUNCTION(fn_8c0751b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0751b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0751b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + actor::kActionFlags498);
    r[0] = (r[1] & kPair0) ? 0x00 : (r[1] & kPair1) ? 0x10 : (r[1] & kPair2) ? 0x20 : 0x30;
    return f.rts();
}

// Position 1 when the first bit of any pair is set.
TAVUN_FUNCTION(fn_8c075216) {
    Fn f(ctx, mem, resume_pc, 0x8c075216);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075216: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + actor::kActionFlags498) & kFirstOfPair) ? 0 : 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c075244) {
    Fn f(ctx, mem, resume_pc, 0x8c075244);
    switch (f.at()) {
    case 0x8c075244: goto entry;
    case 0x8c075252: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c075262, fn_8c075262, 0x8c075252);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

// Frame below the pushed pr: +0 the signal table, +8 the enter-state table, +24 the leave-state
// table, +40 the TeamStateRecord, +44 the code, +48 the kind (u8), +49 the position (u8), +52
// the opponent side's PlayerRecord. From the opponent look-up on: r4 = the record, r5 = its
// side's PlayerRecord, r2 / r3 = the incoming / current slot, r1 / r7 = the incoming / current
// member, r6 = the reference x.
TAVUN_FUNCTION(fn_8c075262) {
    Fn f(ctx, mem, resume_pc, 0x8c075262);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075262: goto entry;
    case 0x8c07527e: goto signals_copied;
    case 0x8c07528e: goto enter_states_copied;
    case 0x8c07529e: goto leave_states_copied;
    case 0x8c0752b4: goto opponent_known;
    case 0x8c0757b4: goto rotated;
    case 0x8c0757c4: goto swapped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kSwitchFrame;
    f.st32(r[15] + kRecordSlot, r[4]);
    f.st32(r[15] + kSwitchCode, r[5]);
    r[1] = r[15] + kSignals;
    r[2] = kSignalTable;
    r[0] = 8;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c07527e);
signals_copied:
    r[1] = r[15] + kEnterStates;
    r[2] = kEnterStateTable;
    r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c07528e);
enter_states_copied:
    r[1] = r[15] + kLeaveStates;
    r[2] = kLeaveStateTable;
    r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c07529e);
leave_states_copied:
    r[4] = f.ld8(f.ld32(r[15] + kRecordSlot) + team_state::kSide);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0752b4);
opponent_known:
    f.st32(r[15] + kOpponentSlot, player::record(r[0] & 0xff));
    r[4] = f.ld32(r[15] + kRecordSlot);
    r[5] = player_of(f, r[4]);
    r[0] = f.ld32(r[15] + kSwitchCode);
    f.st8(r[15] + kSwitchKind, s32(s16(r[0])) >> 4);
    f.st8(r[15] + kPositionSlot, (r[0] & 15) + 1);
    r[3] = f.ld8(r[5] + player::kPoint) & 0xff;
    r[2] = f.ld8(r[5] + player::kOrder + (f.ld8(r[15] + kPositionSlot) & 0xff)) & 0xff;
    // An order byte that names no team slot counts as a missing member.
    if (r[2] >= player::kSlotCount) goto done;
    if (f.ld32(r[5] + player::kSlotTask5c + 4 * r[3]) == 0) goto done;
    if (f.ld32(r[5] + player::kFighterContext + 4 * r[3]) == 0) goto done;
    if (f.ld32(r[5] + player::kSlotTask5c + 4 * r[2]) == 0) goto done;
    if (f.ld32(r[5] + player::kFighterContext + 4 * r[2]) == 0) goto done;
    r[7] = task_data(f, f.ld32(r[5] + player::kFighterContext + 4 * r[3]));
    r[1] = task_data(f, f.ld32(r[5] + player::kFighterContext + 4 * r[2]));
    r[0] = f.ld8(r[15] + kSwitchKind) & 0xff;
    f.st8(r[4] + team_state::kRequestedState + r[3], f.ld8(r[15] + kLeaveStates + 4 * r[0]));
    update_3a4(f, r[7], ~0u, kContactReset3a4);
    clear_contact_bytes(f, r[7]);
    f.st8(r[4] + team_state::kRequestedState + r[2], f.ld8(r[15] + kEnterStates + 4 * r[0]));
    f.st16(r[1] + actor::kSignalF2, f.ld16(r[15] + kSignals + 2 * r[0]));
    update_3a4(f, r[1], ~kContactReset3a4);
    update_3a4(f, r[1], ~kOutOfPass3a4);
    clear_contact_bytes(f, r[1]);
    f.st8(r[4] + team_state::kFacingCopy, f.ld8(r[7] + actor::kFacing));
    if (r[0] == kRotate) goto edge_of_view;
    r[6] = r[0] == 1 ? f.ld32(r[15] + kOpponentSlot) : r[5];
    f.st16(r[4] + team_state::kAnchorX, f.ld16(r[6] + player::kFighterX1f0));
    r[6] = (f.ld8(r[4] + team_state::kFacingCopy) & 2) ? -kDistance : kDistance;
    f.st16(r[1] + actor::kX, f.ld16(r[4] + team_state::kAnchorX) + r[6]);
    f.st8(r[1] + actor::kFacing, f.ld8(r[4] + team_state::kFacingCopy));
    goto placed;
edge_of_view:
    f.st8(r[1] + actor::kFacing, f.ld8(r[4] + team_state::kFacingCopy) & 0xfd);
    r[6] = f.ld32(r[15] + kOpponentSlot);
    if (s32(f.ld16(r[7] + actor::kX)) < s32(f.ld16(r[6] + player::kFighterX1f0))) {
        f.st16(r[4] + team_state::kAnchorX, f.ld16(kViewLeftInner));
        f.st16(r[1] + actor::kX, f.ld16(r[4] + team_state::kAnchorX) - kDistance);
        f.st8(r[1] + actor::kFacing, f.ld8(r[1] + actor::kFacing) | 2);
    } else {
        f.st16(r[4] + team_state::kAnchorX, f.ld16(kViewRightInner));
        f.st16(r[1] + actor::kX, f.ld16(r[4] + team_state::kAnchorX) + kDistance);
    }
placed:
    finish_placement(f, r[1], kEntryY);
    f.st32(r[5] + player::kActiveContext, f.ld32(r[5] + player::kFighterContext + 4 * r[2]));
    f.st8(r[5] + player::kPoint, r[2]);
    f.st16(r[5] + player::kTimer34, kSwitchTimer);
    r[4] = f.ld8(r[4] + team_state::kSide);
    if ((f.ld8(r[15] + kSwitchKind) & 0xff) != kRotate) goto swap;
    f.call(0x8c07587a, fn_8c07587a, 0x8c0757b4);
rotated:
    goto done;
swap:
    r[5] = 0;
    r[6] = f.ld8(r[15] + kPositionSlot) & 0xff;
    f.call(0x8c0757d4, fn_8c0757d4, 0x8c0757c4);
swapped:
done:
    r[15] += kSwitchFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// r1 = the PlayerRecord, r2 = order[i], r3 = order[j].
TAVUN_FUNCTION(fn_8c0757d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0757d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0757d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = player::record(r[4] & 0xff);
    r[2] = f.ld8(r[1] + player::kOrder + r[5]) & 0xff;
    r[3] = f.ld8(r[1] + player::kOrder + r[6]) & 0xff;
    f.st8(r[1] + player::kOrder + r[5], r[3]);
    f.st8(r[1] + player::kOrder + r[6], r[2]);
    f.st8(player::team_slot(r[4] & 0xff, r[2]) + player::kSlotOrderPosition, r[6]);
    f.st8(player::team_slot(r[4] & 0xff, r[3]) + player::kSlotOrderPosition, r[5]);
    return f.rts();
}

// Both loops run over all three positions whatever the team size. r1 = the PlayerRecord, r3 =
// the first slot, r2 = k.
TAVUN_FUNCTION(fn_8c07587a) {
    Fn f(ctx, mem, resume_pc, 0x8c07587a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07587a: goto entry;
    case 0x8c07589a: goto shift;
    case 0x8c0758d4: goto number;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = player::record(r[4] & 0xff);
    r[3] = f.ld8(r[1] + player::kOrder) & 0xff;
    r[2] = 1;
shift:
    f.st8(r[1] + player::kOrder + r[2] - 1, f.ld8(r[1] + player::kOrder + r[2]));
    r[2] += 1;
    if (s32(r[2]) < 3) {
        f.loop_head(0x8c07589a);
        goto shift;
    }
    f.st8(r[1] + player::kOrder + 2, r[3]);
    r[2] = 0;
number:
    r[0] = f.ld8(r[1] + player::kOrder + r[2]) & 0xff;
    f.st8(r[1] + player::kTeam + player::kSlotSize * r[0] + player::kSlotOrderPosition, r[2]);
    r[2] += 1;
    if (s32(r[2]) < 3) {
        f.loop_head(0x8c0758d4);
        goto number;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c075006, fn_8c075006, 0x8c075090),
    TAVUN_ROW(0x8c075090, fn_8c075090, 0x8c0751b8),
    TAVUN_ROW(0x8c0751b8, fn_8c0751b8, 0x8c075216),
    TAVUN_ROW(0x8c075216, fn_8c075216, 0x8c075244),
    TAVUN_ROW(0x8c075244, fn_8c075244, 0x8c075262),
    TAVUN_ROW(0x8c075262, fn_8c075262, 0x8c0757d4),
    TAVUN_ROW(0x8c0757d4, fn_8c0757d4, 0x8c07587a),
    TAVUN_ROW(0x8c07587a, fn_8c07587a, 0x8c075952),
};

}  // namespace orvex::gen
