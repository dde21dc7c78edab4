// Default hit description and hit description dispatch.
#include "gen/tavun_part_10/hit_descriptions.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace contact = collision::contact;

constexpr u32 kSpecialKindMarks = actor::kSpecialKindHit | actor::kKind30Hit;

}  // namespace

// The kind flag step runs for kinds 27 to 31; the reaction table lookup then decides unless the
// step (or an earlier hit) marked the actor. Frame: r14, r13, r12, pr pushed in that order;
// r14 = the actor, r13 = the description, r12 = the result so far.
TAVUN_FUNCTION(fn_8c0acd14) {
    Fn f(ctx, mem, resume_pc, 0x8c0acd14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0acd14: goto entry;
    case 0x8c0acd34: goto kind_flagged;
    case 0x8c0acd50: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0xffff;
    r[2] = f.ld8(r[13] + contact::kOwnType) & 0xff;
    if (r[2] < 27 || r[2] > 31) goto marks_tested;
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0ac8ea, fn_8c0ac8ea, 0x8c0acd34);
kind_flagged:
    r[12] = r[0];
marks_tested:
    if (f.ld32(r[14] + actor::kObjectFlags530) & kSpecialKindMarks) goto done;
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0ac9fc, fn_8c0ac9fc, 0x8c0acd50);
looked_up:
    r[12] = r[0];
done:
    r[0] = u32(s32(s16(r[12])));
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A level 0x35, kind 5 hit from the opponent's active actor, which also fills empty partner
// words. With no opponent the description names no actor (and the descriptor is read at guest
// 0xdc, as the guest does). Frame: r14 then pr; r14 = the actor.
TAVUN_FUNCTION(fn_8c0acd70) {
    Fn f(ctx, mem, resume_pc, 0x8c0acd70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0acd70: goto entry;
    case 0x8c0acd80: goto opponent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0acd80);
opponent_found:
    r[1] = r[14] + actor::kBytes520;
    f.st8(r[1] + contact::kValid, 1);
    f.st8(r[1] + contact::kOtherType, 0x35);
    f.st8(r[1] + contact::kOtherHitParam, 0);
    f.st32(r[1] + contact::kOtherActor, r[0]);
    r[2] = f.ld32(r[0] + actor::kDescriptor);
    f.st32(r[1] + contact::kOtherDescriptor, r[2]);
    f.st8(r[1] + contact::kOwnType, 5);
    if (f.ld32(r[14] + actor::kWord518) == 0) f.st32(r[14] + actor::kWord518, r[0]);
    if (f.ld32(r[14] + actor::kWord51c) == 0) f.st32(r[14] + actor::kWord51c, r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0acd14, fn_8c0acd14, 0x8c0acd70),
    TAVUN_ROW(0x8c0acd70, fn_8c0acd70, 0x8c0acdec),
};

}  // namespace orvex::gen
