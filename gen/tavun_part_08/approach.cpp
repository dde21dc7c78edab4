// Approach motions. The speed S is twice `rotation` read as 16.16; the stored velocities are
// 16.16, relative to the actor's facing (bit 1 horizontal, bit 0 vertical). Values of one call
// live in a guest stack frame, r8 holds the actor.
#include "gen/tavun_part_08/approach.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/tavun_part_08/angles.h"
#include "gen/tavun_part_08/conversions.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kSignedSqrt = 0x8c013524;
constexpr u32 kCosine = 0x8c0134c0;
constexpr u32 kSineCosine = 0x8c013518;
constexpr u32 kDirectDivisor = 0x8c097144;
constexpr u32 kTurningDivisor = 0x8c097358;

// Frame slots (from r15 after the prologue).
constexpr u32 kSpeed = 0, kOffsetX = 4, kOffsetY = 8, kDistance = 12, kTarget = 16, kTurn = 20,
              kReference = 24, kQuadrant = 28, kPass = 32, kFrameSize = 36;

// fr1 = S from the actor r8's rotation word, with the divisor at `divisor`.
void speed(Fn& f, u32 divisor) {
    Ctx& c = f.c;
    u32* r = f.r;
    r[1] = f.ld32(r[8] + actor::kRotation) * 2;
    c.fpul = u32(s32(s16(r[1] >> 16)));
    fpu::float_(c, 1);
    c.fpul = r[1] & 0xffff;
    fpu::float_(c, 2);
    f.fld(3, divisor);
    fpu::fdiv(c, 3, 2);
    fpu::fadd(c, 2, 1);
    f.fst(1, r[15] + kSpeed);
}

// The offset to the target into the frame.
void target_offset(Fn& f) {
    Ctx& c = f.c;
    u32* r = f.r;
    c.fpul = f.ld16(r[8] + actor::kTargetX) - f.ld16(r[8] + actor::kX);
    fpu::float_(c, 2);
    f.fst(2, r[15] + kOffsetX);
    c.fpul = f.ld16(r[8] + actor::kTargetY) - f.ld16(r[8] + actor::kY);
    fpu::float_(c, 2);
    f.fst(2, r[15] + kOffsetY);
}

// fr4 = dx² + dy² of the frame's offset pair, the dx² term fused into the sum.
void squared_length(Fn& f) {
    Ctx& c = f.c;
    f.fld(1, f.r[15] + kOffsetY);
    fpu::fmul(c, 1, 1);
    f.fld(0, f.r[15] + kOffsetX);
    fpu::fmac(c, 0, 1);
    c.fr[4] = c.fr[1];
}

// fr4 negated unless the actor's facing has `facing_bit`.
void facing_argument(Fn& f, u32 facing_bit) {
    if ((f.ld8(f.r[8] + actor::kFacing) & facing_bit) == 0) fpu::fneg(f.c, 4);
}

void halve(Ctx& c, unsigned n) {
    c.fr[3] = 2.0f;
    fpu::fdiv(c, 3, n);
}

// Accelerations and modes cleared, then the axes the actor keeps.
void finish_motion(Fn& f) {
    u32* r = f.r;
    r[0] = 0;
    f.st32(r[8] + actor::kAccelX, r[0]);
    f.st32(r[8] + actor::kAccelY, r[0]);
    f.st8(r[8] + actor::kMotionModeX, r[0]);
    f.st8(r[8] + actor::kMotionModeY, r[0]);
    r[1] = f.ld8(r[8] + actor::kApproachAxes) & 0xff;
    if (r[1] == 1) f.st32(r[8] + actor::kVelocityY, r[0]);
    else if (r[1] == 2) f.st32(r[8] + actor::kVelocityX, r[0]);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0970c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0970c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0970c0: goto entry;
    case 0x8c097118: goto have_distance;
    case 0x8c097160: goto have_vx;
    case 0x8c097180: goto have_vy;
    case 0x8c0971a0: goto have_heading;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[8] = r[4];
    speed(f, kDirectDivisor);
    target_offset(f);
    f.fld(1, r[15] + kOffsetX);
    f.fld(2, r[15] + kOffsetY);
    if (ctx.fr[1] == 0.0f && ctx.fr[2] == 0.0f) {
        r[0] = 0;
        f.st32(r[8] + actor::kVelocityX, r[0]);
        f.st32(r[8] + actor::kVelocityY, r[0]);
        goto heading;
    }
    squared_length(f);
    f.call(kSignedSqrt, fn_8c013524, 0x8c097118);
have_distance:
    f.fst(0, r[15] + kDistance);
    f.fld(1, r[15] + kSpeed);
    if (!(ctx.fr[0] > ctx.fr[1])) f.fst(0, r[15] + kSpeed);
    f.fld(1, r[15] + kSpeed);
    fpu::fdiv(ctx, 0, 1);  // ratio = S / dist
    f.fst(1, r[15] + kTarget);
    f.fld(4, r[15] + kOffsetX);
    fpu::fmul(ctx, 1, 4);
    halve(ctx, 4);
    facing_argument(f, 0x2);
    f.call(0x8c095156, fn_8c095156, 0x8c097160);
have_vx:
    f.st32(r[8] + actor::kVelocityX, r[0]);
    f.fld(1, r[15] + kTarget);
    f.fld(4, r[15] + kOffsetY);
    fpu::fmul(ctx, 1, 4);
    halve(ctx, 4);
    facing_argument(f, 0x1);
    f.call(0x8c095156, fn_8c095156, 0x8c097180);
have_vy:
    f.st32(r[8] + actor::kVelocityY, r[0]);
heading:
    f.fld(4, r[15] + kOffsetX);
    f.fld(5, r[15] + kOffsetY);
    f.call(0x8c096dc2, fn_8c096dc2, 0x8c0971a0);
have_heading:
    f.fst(0, r[8] + actor::kHeading);
    finish_motion(f);
    r[0] = 0;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Turning approach: the increasing pass (frame word kPass = 0), then the decreasing pass (1);
// the turn step and the direct step are shared and go on by the pass word.
TAVUN_FUNCTION(fn_8c0972bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0972bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0972bc: goto entry;
    case 0x8c097300: goto have_target_angle;
    case 0x8c097380: goto have_up_limit;
    case 0x8c0973a0: goto have_up_turn;
    case 0x8c0973e0: goto down_pass;
    case 0x8c097400: goto have_down_limit;
    case 0x8c097420: goto have_down_turn;
    case 0x8c097480: goto have_reference;
    case 0x8c097490: goto have_quadrant;
    case 0x8c0974b0: goto have_cosine;
    case 0x8c0974d0: goto have_sine;
    case 0x8c097500: goto turn_have_vx;
    case 0x8c097520: goto turn_have_vy;
    case 0x8c097580: goto have_distance;
    case 0x8c0975c0: goto direct_have_vx;
    case 0x8c0975e0: goto direct_have_vy;
    case 0x8c097600: goto direct_have_heading;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[8] = r[4];
    speed(f, kTurningDivisor);
    target_offset(f);
    f.fld(4, r[15] + kOffsetX);
    f.fld(5, r[15] + kOffsetY);
    f.call(0x8c096dc2, fn_8c096dc2, 0x8c097300);
have_target_angle:
    f.fst(0, r[15] + kTarget);
    // Increasing pass.
    r[0] = 0;
    f.st32(r[15] + kPass, r[0]);
    f.fld(4, r[8] + actor::kHeading);
    f.fld(1, r[8] + actor::kTurnLimit);
    fpu::fadd(ctx, 1, 4);
    f.call(0x8c097050, fn_8c097050, 0x8c097380);
have_up_limit:
    f.fld(1, r[15] + kTarget);
    if (ctx.fr[1] > ctx.fr[0]) goto down_pass;
    f.fld(4, r[8] + actor::kHeading);
    f.fld(1, r[8] + actor::kTurnStep);
    fpu::fadd(ctx, 1, 4);
    f.call(0x8c097050, fn_8c097050, 0x8c0973a0);
have_up_turn:
    f.fst(0, r[15] + kTurn);
    f.fld(1, r[15] + kTarget);
    if (ctx.fr[1] > ctx.fr[0]) goto turn_step;
    goto direct_step;
down_pass:
    r[0] = 1;
    f.st32(r[15] + kPass, r[0]);
    f.fld(4, r[8] + actor::kHeading);
    f.fld(1, r[8] + actor::kTurnLimit);
    fpu::fsub(ctx, 1, 4);
    f.call(0x8c097050, fn_8c097050, 0x8c097400);
have_down_limit:
    f.fld(1, r[15] + kTarget);
    if (ctx.fr[0] > ctx.fr[1]) goto finish;
    f.fld(4, r[8] + actor::kHeading);
    f.fld(1, r[8] + actor::kTurnStep);
    fpu::fsub(ctx, 1, 4);
    f.call(0x8c097050, fn_8c097050, 0x8c097420);
have_down_turn:
    f.fst(0, r[15] + kTurn);
    f.fld(1, r[15] + kTarget);
    if (ctx.fr[0] > ctx.fr[1]) goto turn_step;
    goto direct_step;

turn_step:
    f.fld(4, r[15] + kTurn);
    f.call(0x8c096f44, fn_8c096f44, 0x8c097480);
have_reference:
    f.fst(0, r[15] + kReference);
    f.fld(4, r[15] + kTurn);
    f.call(0x8c096fd6, fn_8c096fd6, 0x8c097490);
have_quadrant:
    f.st32(r[15] + kQuadrant, r[0]);
    f.fld(1, r[15] + kReference);
    fpu::ftrc(ctx, 1);
    r[4] = ctx.fpul;
    f.call(kCosine, fn_8c0134c0, 0x8c0974b0);
have_cosine:
    f.fld(1, r[15] + kSpeed);
    fpu::fmul(ctx, 1, 0);
    f.fst(0, r[15] + kOffsetX);
    f.fld(1, r[15] + kReference);
    fpu::ftrc(ctx, 1);
    r[4] = ctx.fpul;
    f.call(kSineCosine, fn_8c013518, 0x8c0974d0);
have_sine:
    f.fld(1, r[15] + kSpeed);
    fpu::fmul(ctx, 1, 0);
    f.fst(0, r[15] + kOffsetY);
    r[1] = f.ld32(r[15] + kQuadrant);
    if (r[1] == 1 || r[1] == 2) {
        f.fld(0, r[15] + kOffsetX);
        fpu::fneg(ctx, 0);
        f.fst(0, r[15] + kOffsetX);
    }
    if (r[1] == 2 || r[1] == 3) {
        f.fld(0, r[15] + kOffsetY);
        fpu::fneg(ctx, 0);
        f.fst(0, r[15] + kOffsetY);
    }
    f.fld(4, r[15] + kOffsetX);
    facing_argument(f, 0x2);
    f.call(0x8c095156, fn_8c095156, 0x8c097500);
turn_have_vx:
    f.st32(r[8] + actor::kVelocityX, r[0]);
    f.fld(4, r[15] + kOffsetY);
    facing_argument(f, 0x1);
    f.call(0x8c095156, fn_8c095156, 0x8c097520);
turn_have_vy:
    f.st32(r[8] + actor::kVelocityY, r[0]);
    f.fld(0, r[15] + kTurn);
    f.fst(0, r[8] + actor::kHeading);
    goto step_done;

direct_step:
    squared_length(f);
    f.call(kSignedSqrt, fn_8c013524, 0x8c097580);
have_distance:
    f.fst(0, r[15] + kDistance);
    if (ctx.fr[0] == 0.0f) {
        r[0] = 0;
        f.st32(r[8] + actor::kVelocityX, r[0]);
        r[0] = 0x10000;
        f.st32(r[8] + actor::kVelocityY, r[0]);
        goto direct_heading;
    }
    f.fld(1, r[15] + kSpeed);
    if (!(ctx.fr[0] > ctx.fr[1])) f.fst(0, r[15] + kSpeed);
    f.fld(4, r[15] + kOffsetX);
    f.fld(1, r[15] + kDistance);
    fpu::fdiv(ctx, 1, 4);
    f.fld(1, r[15] + kSpeed);
    fpu::fmul(ctx, 1, 4);
    halve(ctx, 4);
    facing_argument(f, 0x2);
    f.call(0x8c095156, fn_8c095156, 0x8c0975c0);
direct_have_vx:
    f.st32(r[8] + actor::kVelocityX, r[0]);
    f.fld(4, r[15] + kOffsetY);
    f.fld(1, r[15] + kDistance);
    fpu::fdiv(ctx, 1, 4);
    f.fld(1, r[15] + kSpeed);
    fpu::fmul(ctx, 1, 4);
    halve(ctx, 4);
    facing_argument(f, 0x1);
    f.call(0x8c095156, fn_8c095156, 0x8c0975e0);
direct_have_vy:
    f.st32(r[8] + actor::kVelocityY, r[0]);
direct_heading:
    f.fld(4, r[15] + kOffsetX);
    f.fld(5, r[15] + kOffsetY);
    f.call(0x8c096dc2, fn_8c096dc2, 0x8c097600);
direct_have_heading:
    f.fst(0, r[8] + actor::kHeading);

step_done:
    if (f.ld32(r[15] + kPass) == 0) {
        f.loop_head(0x8c0973e0);
        goto down_pass;
    }
finish:
    finish_motion(f);
    r[0] = 0;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0970c0, fn_8c0970c0, 0x8c0972bc),
    TAVUN_ROW(0x8c0972bc, fn_8c0972bc, 0x8c097924),
};

}  // namespace orvex::gen
