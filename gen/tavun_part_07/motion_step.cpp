// Motion step and body. An axis position is the 16.16 value P = whole << 16 + fraction; the body
// moves it by twice the velocity (swing or linear form), then splits it back with the fraction
// carrying P's sign. Axis 0 is x (direction bit 1 of d), axis 1 is y (bit 0).
#include "gen/tavun_part_07/motion_step.h"

#include <cstdlib>

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kSwing = 0x10, kScale = 0x02, kAccelerate = 0x01;
constexpr u32 kLatchHoldX = 0x80, kLatchHoldY = 0x40;  // motion_bits
constexpr u32 kMotionBits = 0x1f;                      // AnimationState

// Field `x_field` of the axis: +2 per axis for 16-bit fields, +4 for 32-bit ones, +1 for bytes.
u32 field16(u32 x_field, u32 axis) { return x_field + 2 * axis; }
u32 field32(u32 x_field, u32 axis) { return x_field + 4 * axis; }

// The axis up to the velocity change: r10 = P. True when the velocity must be scaled (r4 = the
// velocity, r5 = the scale for the multiply).
bool move_axis(Fn& f, u32 axis) {
    u32* r = f.r;
    const u32 a = r[8];
    const bool forward = (r[9] & (axis == 0 ? 2 : 1)) != 0;
    const u32 mode = f.ld8(a + actor::kMotionModeX + axis) & 0xff;
    const u32 pos = field16(actor::kX, axis), fraction = field32(actor::kFractionX, axis);
    const u32 velocity = field32(actor::kVelocityX, axis), accel = field32(actor::kAccelX, axis);
    if (mode & kSwing) {
        r[10] = (f.ld16(a + pos) << 16) + f.ld32(a + fraction);
        const u32 amplitude_at = a + field16(actor::kSwingAmplitudeX, axis);
        const s32 amplitude = s32(f.ld16(amplitude_at));
        r[1] = f.ld32(a + velocity) * (amplitude >= 0 ? 1 : u32(-1));
        r[10] = forward ? r[10] + 2 * r[1] : r[10] - 2 * r[1];
        const u32 offset_at = a + field32(actor::kSwingOffsetX, axis);
        f.st32(offset_at, f.ld32(offset_at) + r[1]);
        const s32 w = s32(f.ld32(offset_at)) / 65536;
        if (float(std::abs(w)) > float(std::abs(amplitude))) f.st16(amplitude_at, u32(-amplitude));
        f.st32(a + velocity, f.ld32(a + velocity) + f.ld32(a + accel));
        return false;
    }
    const u32 step_at = a + field32(actor::kStepX, axis);
    const u32 step2 = 2 * f.ld32(step_at);
    f.st16(a + pos, forward ? f.ld16(a + pos) + step2 : f.ld16(a + pos) - step2);
    f.st32(step_at, 0);
    r[10] = (f.ld16(a + pos) << 16) + f.ld32(a + fraction);
    r[1] = 2 * f.ld32(a + velocity);
    r[10] = forward ? r[10] + r[1] : r[10] - r[1];
    if (mode & kScale) {
        r[4] = f.ld32(a + velocity);
        r[5] = f.ld32(a + field32(actor::kVelocityScaleX, axis));
        return true;
    }
    if (mode & kAccelerate) f.st32(a + velocity, f.ld32(a + velocity) + f.ld32(a + accel));
    return false;
}

// Pushback cleared, then P (r10) split into the whole part and the signed fraction.
void write_back(Fn& f, u32 axis) {
    u32* r = f.r;
    const u32 a = r[8];
    f.st32(a + field32(actor::kPushbackX, axis), 0);
    const s32 p = s32(r[10]);
    if (p >= 0) {
        f.st32(a + field32(actor::kFractionX, axis), u32(p) & 0xffff);
        f.st16(a + field16(actor::kX, axis), u32(p) >> 16);
    } else {
        f.st32(a + field32(actor::kFractionX, axis), u32(-s32((u32(-s64(p))) & 0xffff)));
        f.st16(a + field16(actor::kX, axis), u32(s32(u32(p) + 0xffff) >> 16));
    }
}
}  // namespace

// r8 = the actor, r9 = the direction bits d, r10 = P across the multiply.
TAVUN_FUNCTION(fn_8c084142) {
    Fn f(ctx, mem, resume_pc, 0x8c084142);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084142: goto entry;
    case 0x8c0841f0: goto x_scaled;
    case 0x8c0842f0: goto y_scaled;
    case 0x8c0844c0: goto rotated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = (r[6] & 3) ^ ((r[6] >> 6) & 3);
    if (!move_axis(f, 0)) goto x_done;
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c0841f0);
x_scaled:
    f.st32(r[8] + actor::kVelocityX, r[0]);
x_done:
    write_back(f, 0);
    if (!move_axis(f, 1)) goto y_done;
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c0842f0);
y_scaled:
    f.st32(r[8] + actor::kVelocityY, r[0]);
y_done:
    write_back(f, 1);
    if ((f.ld8(r[8] + actor::kRotationMode) & 0xff) == 0) {
        f.st32(r[8] + actor::kRotation, f.ld32(r[8] + actor::kRotation) + f.ld32(r[8] + actor::kRotationStep));
        goto done;
    }
    r[4] = f.ld32(r[8] + actor::kRotation);
    r[5] = f.ld32(r[8] + actor::kRotationScale);
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c0844c0);
rotated:
    f.st32(r[8] + actor::kRotation, r[0]);
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0844fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0844fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0844fc: goto entry;
    case 0x8c08452a: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.st16(r[8] + actor::kStartX, f.ld16(r[8] + actor::kX));
    f.st16(r[8] + actor::kStartY, f.ld16(r[8] + actor::kY));
    if ((f.ld32(r[5] + animation::kStateFlags) & animation::kMotionHold) != 0) goto moved;
    r[4] = r[8];
    f.call(0x8c084142, fn_8c084142, 0x8c08452a);
moved:
    f.st16(r[8] + actor::kMovedX, f.ld16(r[8] + actor::kX));
    f.st16(r[8] + actor::kMovedY, f.ld16(r[8] + actor::kY));
    if (f.ld8(r[8] + actor::kMotionModeX) & 3) f.st16(r[8] + actor::kAnchorX, f.ld16(r[8] + actor::kX));
    if (f.ld8(r[8] + actor::kMotionModeY) & 3) f.st16(r[8] + actor::kAnchorY, f.ld16(r[8] + actor::kY));
    r[1] = f.ld8(r[8] + actor::kAnimationState + kMotionBits);
    if ((r[1] & kLatchHoldX) == 0) f.st16(r[8] + actor::kLatchedX, f.ld16(r[8] + actor::kX));
    if ((r[1] & kLatchHoldY) == 0) f.st16(r[8] + actor::kLatchedY, f.ld16(r[8] + actor::kY));
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c084142, fn_8c084142, 0x8c0844fc),
    TAVUN_ROW(0x8c0844fc, fn_8c0844fc, 0x8c0845aa),
};

}  // namespace orvex::gen
