// The motion bodies mirror their translated functions: the step saves r8 and pr (no further
// frame), the integrator r8, r9, r10 and pr, keeping the actor in r8, the direction bits in r9
// and the 16.16 position in r10 across the multiply. Neither touches the FPU registers, as
// their translated functions leave them. Their only guest calls are the integrator and the
// 16.16 multiply; any other target is an internal error.
#include "port/native/a029_bodies/motion.h"

#include <cstdlib>

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "port/native/a029_bodies/calling_body.h"

using namespace tavun::a029_bodies;
namespace actor = orvex::gen::actor;
namespace an = orvex::gen::animation;
using std::uint32_t;

namespace {

constexpr u32 kStepAddress = 0x8c0844fc, kIntegrator = 0x8c084142, kMultiply = 0x8c0840fa;
constexpr u32 kSwing = 0x10, kScale = 0x02, kAccelerate = 0x01;
constexpr u32 kLatchHoldX = 0x80, kLatchHoldY = 0x40;
constexpr u32 kMotionBits = 0x1f;

class MotionBody : public tavun::animation::RegisterBody<UniExtraFpuRegs> {
public:
    MotionBody(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory,
               u32 address)
        : RegisterBody(checked(regs, calls, memory, address), memory, address), calls_(calls),
          address_(address) {
        if (calls->poll) calls->poll(calls->user, address, regs);
    }

    void call(u32 target, u32 return_pc) {
        if (target != kIntegrator && target != kMultiply)
            body_fault(address_, "guest call outside the motion targets");
        charge(2);
        regs.pc = return_pc - 4;
        regs.pr = return_pc;
        calls_->call(calls_->user, target, &regs);
    }

private:
    static UniExtraFpuRegs& checked(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                    const UniMemoryCalls* memory, u32 address) {
        if (!regs) body_fault(address, "no register record");
        if (!calls || !calls->call) body_fault(address, "no calls table call");
        if (!memory || !memory->read || !memory->write) body_fault(address, "no memory table read and write");
        return *regs;
    }

    const UniExtraFpuCalls* calls_;
    u32 address_;
};

u32 field16(u32 x_field, u32 axis) { return x_field + 2 * axis; }
u32 field32(u32 x_field, u32 axis) { return x_field + 4 * axis; }

// The axis up to the velocity change: r10 = P. True when the velocity must be scaled (r4 = the
// velocity, r5 = the scale for the multiply).
bool move_axis(MotionBody& b, u32 axis) {
    u32* r = b.r;
    const u32 a = r[8];
    const bool forward = (r[9] & (axis == 0 ? 2 : 1)) != 0;
    const u32 mode = b.ld8(a + actor::kMotionModeX + axis) & 0xff;
    const u32 pos = field16(actor::kX, axis), fraction = field32(actor::kFractionX, axis);
    const u32 velocity = field32(actor::kVelocityX, axis), accel = field32(actor::kAccelX, axis);
    if (mode & kSwing) {
        r[10] = (b.ld16(a + pos) << 16) + b.ld32(a + fraction);
        const u32 amplitude_at = a + field16(actor::kSwingAmplitudeX, axis);
        const s32 amplitude = s32(b.ld16(amplitude_at));
        r[1] = b.ld32(a + velocity) * (amplitude >= 0 ? 1 : u32(-1));
        r[10] = forward ? r[10] + 2 * r[1] : r[10] - 2 * r[1];
        const u32 offset_at = a + field32(actor::kSwingOffsetX, axis);
        b.st32(offset_at, b.ld32(offset_at) + r[1]);
        const s32 w = s32(b.ld32(offset_at)) / 65536;
        if (float(std::abs(w)) > float(std::abs(amplitude))) b.st16(amplitude_at, u32(-amplitude));
        b.st32(a + velocity, b.ld32(a + velocity) + b.ld32(a + accel));
        return false;
    }
    const u32 step_at = a + field32(actor::kStepX, axis);
    const u32 step2 = 2 * b.ld32(step_at);
    b.st16(a + pos, forward ? b.ld16(a + pos) + step2 : b.ld16(a + pos) - step2);
    b.st32(step_at, 0);
    r[10] = (b.ld16(a + pos) << 16) + b.ld32(a + fraction);
    r[1] = 2 * b.ld32(a + velocity);
    r[10] = forward ? r[10] + r[1] : r[10] - r[1];
    if (mode & kScale) {
        r[4] = b.ld32(a + velocity);
        r[5] = b.ld32(a + field32(actor::kVelocityScaleX, axis));
        return true;
    }
    if (mode & kAccelerate) b.st32(a + velocity, b.ld32(a + velocity) + b.ld32(a + accel));
    return false;
}

// Pushback cleared, then P (r10) split into the whole part and the signed fraction.
void write_back(MotionBody& b, u32 axis) {
    u32* r = b.r;
    const u32 a = r[8];
    b.st32(a + field32(actor::kPushbackX, axis), 0);
    const s32 p = s32(r[10]);
    if (p >= 0) {
        b.st32(a + field32(actor::kFractionX, axis), u32(p) & 0xffff);
        b.st16(a + field16(actor::kX, axis), u32(p) >> 16);
    } else {
        b.st32(a + field32(actor::kFractionX, axis), u32(-s32((u32(-std::int64_t(p))) & 0xffff)));
        b.st16(a + field16(actor::kX, axis), u32(s32(u32(p) + 0xffff) >> 16));
    }
}

}  // namespace

extern "C" {

uint32_t uni_a029_084142_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    MotionBody b(regs, calls, memory, kIntegrator);
    u32* r = b.r;
    b.enter();
    b.push(r[8]);
    b.push(r[9]);
    b.push(r[10]);
    b.push(regs->pr);
    r[8] = r[4];
    r[9] = (r[6] & 3) ^ ((r[6] >> 6) & 3);
    const u32 scaled_at[2] = {0x8c0841f0, 0x8c0842f0};
    for (u32 axis = 0; axis < 2; ++axis) {
        if (move_axis(b, axis)) {
            b.call(kMultiply, scaled_at[axis]);
            b.st32(r[8] + field32(actor::kVelocityX, axis), r[0]);
        }
        write_back(b, axis);
    }
    if ((b.ld8(r[8] + actor::kRotationMode) & 0xff) == 0) {
        b.st32(r[8] + actor::kRotation, b.ld32(r[8] + actor::kRotation) + b.ld32(r[8] + actor::kRotationStep));
    } else {
        r[4] = b.ld32(r[8] + actor::kRotation);
        r[5] = b.ld32(r[8] + actor::kRotationScale);
        b.call(kMultiply, 0x8c0844c0);
        b.st32(r[8] + actor::kRotation, r[0]);
    }
    regs->pr = b.pop();
    r[10] = b.pop();
    r[9] = b.pop();
    r[8] = b.pop();
    return b.rts();
}

uint32_t uni_a029_0844fc_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    MotionBody b(regs, calls, memory, kStepAddress);
    u32* r = b.r;
    b.enter();
    b.push(r[8]);
    b.push(regs->pr);
    r[8] = r[4];
    b.st16(r[8] + actor::kStartX, b.ld16(r[8] + actor::kX));
    b.st16(r[8] + actor::kStartY, b.ld16(r[8] + actor::kY));
    if ((b.ld32(r[5] + an::kStateFlags) & an::kMotionHold) == 0) {
        r[4] = r[8];
        b.call(kIntegrator, 0x8c08452a);
    }
    b.st16(r[8] + actor::kMovedX, b.ld16(r[8] + actor::kX));
    b.st16(r[8] + actor::kMovedY, b.ld16(r[8] + actor::kY));
    if (b.ld8(r[8] + actor::kMotionModeX) & 3) b.st16(r[8] + actor::kAnchorX, b.ld16(r[8] + actor::kX));
    if (b.ld8(r[8] + actor::kMotionModeY) & 3) b.st16(r[8] + actor::kAnchorY, b.ld16(r[8] + actor::kY));
    r[1] = b.ld8(r[8] + actor::kAnimationState + kMotionBits);
    if ((r[1] & kLatchHoldX) == 0) b.st16(r[8] + actor::kLatchedX, b.ld16(r[8] + actor::kX));
    if ((r[1] & kLatchHoldY) == 0) b.st16(r[8] + actor::kLatchedY, b.ld16(r[8] + actor::kY));
    regs->pr = b.pop();
    r[8] = b.pop();
    return b.rts();
}

}  // extern "C"
