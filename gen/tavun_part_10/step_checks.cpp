// Step checks. Leaf checks keep the actor in r4 and work in r0-r3; the checks that call push pr
// only. The partner is the actor's reaction_actor word (0: none); every partner check but the
// animation one sets bit 17 of the actor's seq_flags_530 before it reads the partner. Limits
// are signed halfwords read on each call.
#include "gen/tavun_part_10/step_checks.h"

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kGround = 672;
constexpr u32 kViewTop = 0x8c27ca80;  // i16
constexpr u32 kStageXMin = 0x8c21799c, kStageXMax = 0x8c21799e;  // i16, stage globals
constexpr u32 kTopMargin = 296;
constexpr u32 kChecked = 0x20000;    // seq_flags_530 bit 17
constexpr u32 kAnimationDone = 0x20;  // action_flags_498 bit 5
constexpr u32 kRisingHeld = 0x2000;   // state_flags_490 bit 13
constexpr u32 kGroundKind = 4;        // step kind, bits 16-19 of step_word_538
constexpr u32 kPartner = actor::kWord51c;
constexpr u32 kMotionX = actor::kVelocityX, kMotionY = actor::kVelocityY;

s32 sx(u32 v) { return static_cast<s32>(v); }
u32 step_kind(Fn& f, u32 a) { return (f.ld32(a + actor::kObjectFlags538) >> 16) & 0xf; }
void note_checked(Fn& f, u32 a) { f.st32(a + actor::kObjectFlags530, f.ld32(a + actor::kObjectFlags530) | kChecked); }

// +1 or -1: the direction of an x-limit check from the motion and the facing byte.
s32 direction(Fn& f, u32 a, bool zero_is_forward) {
    const s32 motion = sx(f.ld32(a + kMotionX));
    s32 d = (motion > 0 || (zero_is_forward && motion == 0)) ? 1 : -1;
    const u32 facing = f.ld8(a + actor::kFacing);
    if (facing & 2) d = -d;
    if ((facing & 0x80) && motion != 0) d = -d;
    return d;
}

// The actor's own x-limit check: reaching the limit clamps it there and stops it.
template <u32 Self, u32 Low, u32 High>
void clamp_check(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld16(r[4] + actor::kX);
    if (direction(f, r[4], false) > 0) {
        r[2] = f.ld16(Low);
        if (sx(r[1]) > sx(r[2])) return f.rts();
    } else {
        r[2] = f.ld16(High);
        if (sx(r[1]) < sx(r[2])) return f.rts();
    }
    f.st16(r[4] + actor::kX, r[2]);
    f.st32(r[4] + kMotionX, 0);
    r[0] = 1;
    return f.rts();
}

// The partner's x-limit check: nothing is clamped.
template <u32 Self, u32 Low, u32 High>
void partner_limit_check(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    note_checked(f, r[4]);
    r[0] = 1;
    r[3] = f.ld32(r[4] + kPartner);
    if (r[3] == 0) return f.rts();
    r[1] = f.ld16(r[3] + actor::kX);
    if (direction(f, r[3], true) > 0) {
        r[0] = sx(r[1]) <= sx(f.ld16(Low)) ? 1 : 0;
    } else {
        r[0] = sx(r[1]) >= sx(f.ld16(High)) ? 1 : 0;
    }
    return f.rts();
}

template <u32 Self, u32 Answer>
void constant_check(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = Answer;
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ae658) { constant_check<0x8c0ae658, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aec50) { constant_check<0x8c0aec50, 1>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aec6a) { constant_check<0x8c0aec6a, 1>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0ae66a) {
    constexpr u32 kTested = 0x8c0ae67c;
    Fn f(ctx, mem, resume_pc, 0x8c0ae66a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae66a: goto entry;
    case kTested: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] += actor::kAnimationState;
    f.call(0x8c083904, fn_8c083904, kTested);
tested:
    r[0] = u32(s32(s16(r[0])));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae68e) {
    constexpr u32 kTested = 0x8c0ae6b8;
    Fn f(ctx, mem, resume_pc, 0x8c0ae68e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae68e: goto entry;
    case kTested: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = 1;
    r[1] = f.ld32(r[4] + kPartner);
    if (r[1] == 0) goto done;
    r[4] = r[1] + actor::kAnimationState;
    f.call(0x8c083904, fn_8c083904, kTested);
tested:
    r[0] = u32(s32(s16(r[0])));
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae6d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae6d2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae6d2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + actor::kActionFlags498) & kAnimationDone) ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae700) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae700: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    note_checked(f, r[4]);
    r[0] = 1;
    r[1] = f.ld32(r[4] + kPartner);
    if (r[1] != 0) r[0] = (f.ld32(r[1] + actor::kActionFlags498) & kAnimationDone) ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae750) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae750: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld32(r[4] + kMotionY);
    if (step_kind(f, r[4]) == kGroundKind ? sx(r[1]) > 0 : sx(r[1]) >= 0) return f.rts();
    if (sx(f.ld16(r[4] + actor::kY)) < s32(kGround)) return f.rts();
    f.st16(r[4] + actor::kY, kGround);
    f.st32(r[4] + kMotionY, 0);
    r[0] = 1;
    return f.rts();
}

// An actor at or above the view's top limit is put on the ground line (the constant, not the limit).
TAVUN_FUNCTION(fn_8c0ae994) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae994);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae994: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld32(r[4] + kMotionY);
    if (step_kind(f, r[4]) == kGroundKind ? sx(r[1]) < 0 : sx(r[1]) <= 0) return f.rts();
    if (sx(f.ld16(r[4] + actor::kY)) > sx(f.ld16(kViewTop))) return f.rts();
    f.st16(r[4] + actor::kY, kGround);
    f.st32(r[4] + kMotionY, 0);
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae7be) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae7be);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae7be: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    note_checked(f, r[4]);
    r[0] = 1;
    r[1] = f.ld32(r[4] + kPartner);
    if (r[1] == 0) return f.rts();
    r[0] = (sx(f.ld32(r[1] + kMotionY)) < 0 && (f.ld32(r[1] + actor::kStateFlags490) & kRisingHeld) == 0) ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0aea0a) {
    Fn f(ctx, mem, resume_pc, 0x8c0aea0a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aea0a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    note_checked(f, r[4]);
    r[0] = 1;
    r[1] = f.ld32(r[4] + kPartner);
    if (r[1] == 0) return f.rts();
    r[2] = f.ld16(kViewTop) + kTopMargin;
    r[0] = (sx(f.ld32(r[1] + kMotionY)) > 0 && sx(f.ld16(r[1] + actor::kY)) <= sx(r[2])) ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ae824) {
    clamp_check<0x8c0ae824, game_state::kViewXMin, game_state::kViewXMax>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0aea74) { clamp_check<0x8c0aea74, kStageXMin, kStageXMax>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ae8d6) {
    partner_limit_check<0x8c0ae8d6, game_state::kViewXMin, game_state::kViewXMax>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0aeb2a) {
    partner_limit_check<0x8c0aeb2a, kStageXMin, kStageXMax>(ctx, mem, resume_pc);
}

// The opponent context is not tested for 0 before its actor word is read.
TAVUN_FUNCTION(fn_8c0aebe8) {
    constexpr u32 kFound = 0x8c0aec04;
    Fn f(ctx, mem, resume_pc, 0x8c0aebe8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aebe8: goto entry;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    note_checked(f, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, kFound);
found:
    r[1] = f.ld32(r[0] + actor_context::kTaskData);
    r[0] = 1;
    if (r[1] != 0) r[0] = (f.ld32(r[1] + actor::kActionFlags494) & 1) ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ae658, fn_8c0ae658, 0x8c0ae66a),
    TAVUN_ROW(0x8c0ae66a, fn_8c0ae66a, 0x8c0ae68e),
    TAVUN_ROW(0x8c0ae68e, fn_8c0ae68e, 0x8c0ae6d2),
    TAVUN_ROW(0x8c0ae6d2, fn_8c0ae6d2, 0x8c0ae700),
    TAVUN_ROW(0x8c0ae700, fn_8c0ae700, 0x8c0ae750),
    TAVUN_ROW(0x8c0ae750, fn_8c0ae750, 0x8c0ae7be),
    TAVUN_ROW(0x8c0ae7be, fn_8c0ae7be, 0x8c0ae824),
    TAVUN_ROW(0x8c0ae824, fn_8c0ae824, 0x8c0ae8d6),
    TAVUN_ROW(0x8c0ae8d6, fn_8c0ae8d6, 0x8c0ae994),
    TAVUN_ROW(0x8c0ae994, fn_8c0ae994, 0x8c0aea0a),
    TAVUN_ROW(0x8c0aea0a, fn_8c0aea0a, 0x8c0aea74),
    TAVUN_ROW(0x8c0aea74, fn_8c0aea74, 0x8c0aeb2a),
    TAVUN_ROW(0x8c0aeb2a, fn_8c0aeb2a, 0x8c0aebe8),
    TAVUN_ROW(0x8c0aebe8, fn_8c0aebe8, 0x8c0aec50),
    TAVUN_ROW(0x8c0aec50, fn_8c0aec50, 0x8c0aec6a),
    TAVUN_ROW(0x8c0aec6a, fn_8c0aec6a, 0x8c0aec7c),
};

}  // namespace orvex::gen
