// Screen outcodes: a set bit says the point lies beyond that edge (strictly, so an edge is
// inside); results are 16-bit values sign-extended. The owner look-up takes an object made by an
// object from its parent context entry and everything else from the fighter context.
#include "gen/tavun_part_08/outcodes.h"

#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kParentContext = 0x8c0d0c60;
constexpr u32 kFighterActor = 0x8c0a3806;

// r0 |= the four bits from `first` for the point r4 against the edges top - mv, bottom + mv,
// left - mh, right + mh (r1 = coordinate, r2 = edge).
void box_bits(Fn& f, u32 box, u32 first, u32 mv, u32 mh) {
    u32* r = f.r;
    r[1] = f.ld16(r[4] + 2);
    r[2] = f.ld16(box + objects::kTop) - mv;
    if (s32(r[1]) < s32(r[2])) r[0] |= first;
    r[2] = f.ld16(box + objects::kBottom) + mv;
    if (s32(r[1]) > s32(r[2])) r[0] |= first << 1;
    r[1] = f.ld16(r[4]);
    r[2] = f.ld16(box + objects::kLeft) - mh;
    if (s32(r[1]) < s32(r[2])) r[0] |= first << 2;
    r[2] = f.ld16(box + objects::kRight) + mh;
    if (s32(r[1]) > s32(r[2])) r[0] |= first << 3;
    r[0] = u32(s32(s16(r[0])));
}
}  // namespace

// r8 = the actor, r9 = the outcode so far.
TAVUN_FUNCTION(fn_8c0965a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0965a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0965a4: goto entry;
    case 0x8c0965b8: goto stage_done;
    case 0x8c0965c2: goto view_done;
    case 0x8c0965cc: goto far_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c0966b2, fn_8c0966b2, 0x8c0965b8);
stage_done:
    r[9] = r[0];
    r[4] = r[8];
    f.call(0x8c096722, fn_8c096722, 0x8c0965c2);
view_done:
    r[9] |= r[0];
    r[4] = r[8];
    f.call(0x8c09660a, fn_8c09660a, 0x8c0965cc);
far_done:
    r[9] = (r[9] | r[0]) & 0xffff;
    if ((r[9] & 0xf0) == 0) {
        r[1] = f.ld8(r[8] + actor::kScriptFlags438);
        f.st8(r[8] + actor::kScriptFlags438, r[1] | objects::kInsideStage);
    }
    if ((r[9] & 0x0f) == 0) {
        r[1] = f.ld8(r[8] + actor::kScriptFlags438);
        f.st8(r[8] + actor::kScriptFlags438, r[1] | objects::kInsideView);
    }
    r[0] = u32(s32(s16(r[9])));
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Far outside: the stage box widened by the stage's own size (margins zero-extended).
TAVUN_FUNCTION(fn_8c09660a) {
    Fn f(ctx, mem, resume_pc, 0x8c09660a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09660a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[5] = f.ld16(objects::kStageHeight) & 0xffff;
    r[6] = f.ld16(objects::kStageWidth) & 0xffff;
    box_bits(f, objects::kStageBox, 0x1000, r[5], r[6]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0966b2) {
    Fn f(ctx, mem, resume_pc, 0x8c0966b2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0966b2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    box_bits(f, objects::kStageBox, 0x10, 0, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c096722) {
    Fn f(ctx, mem, resume_pc, 0x8c096722);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096722: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    box_bits(f, objects::kViewBox, 0x1, 0, 0);
    return f.rts();
}

// Owner: 28 own cycles on the parent-context path and 22 on the fighter path; with the callees'
// 21, or 40 / 38, the totals are 49, 62 and 60 (gen/README.md, cycle splits).
TAVUN_FUNCTION(fn_8c096792) {
    Fn f(ctx, mem, resume_pc, 0x8c096792, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096792: goto entry;
    case 0x8c0967c0: goto parent_found;
    case 0x8c0967d8: goto fighter_found;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    r[1] = f.ld32(r[4] + actor::kDescriptor);
    if ((r[1] & actor::kParentContextClasses) != 0) {
        r[5] = f.ld8(r[4] + actor::kSel5f1) & 0xff;
        r[4] = r[1];
        f.charge(24);
        f.call(kParentContext, fn_8c0d0c60, 0x8c0967c0);
        goto parent_found;
    }
    r[4] = r[1];
    f.charge(20);
    f.call(kFighterActor, fn_8c0a3806, 0x8c0967d8);
    goto fighter_found;
parent_found:
    r[0] = f.ld32(r[0] + task::kData);
    f.charge(2);
fighter_found:
    ctx.pr = f.pop();
    f.charge(2);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0965a4, fn_8c0965a4, 0x8c09660a),
    TAVUN_ROW(0x8c09660a, fn_8c09660a, 0x8c0966b2),
    TAVUN_ROW(0x8c0966b2, fn_8c0966b2, 0x8c096722),
    TAVUN_ROW(0x8c096722, fn_8c096722, 0x8c096792),
    TAVUN_ROW(0x8c096792, fn_8c096792, 0x8c0967f0),
};

}  // namespace orvex::gen
