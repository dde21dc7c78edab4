// The stage object's motion step: per axis (x, then y) the one-frame step and the velocity, each
// doubled and added or subtracted by the axis's sense, carried in 16.16 with the signed
// remainder, then the velocity's own change (multiplier or acceleration). Nothing moves while
// the layer holds the object (layer_flags bit 10 or 13). r14 = the object, r13 = the senses,
// r12 = the 16.16 position across the multiply.
#include "gen/tavun_part_07/stage_object_motion.h"

#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace so = stage_object;

inline constexpr u32 kModeFactor = 0x02, kModeAccel = 0x01;

// The axis's fields: words 4 apart, the mode byte 1 apart, the position 2 apart.
struct Axis {
    u32 pos, word, mode, sense_bit;
};
constexpr Axis kAxisX{0, 0, 0, 2};
constexpr Axis kAxisY{2, 4, 1, 1};

// The step and the velocity applied; r12 = the 16.16 position.
void advance(Fn& f, const Axis& a) {
    u32* r = f.r;
    const bool add = r[13] & a.sense_bit;
    const u32 step2 = f.ld32(r[14] + so::kStepX + a.word) << 1;
    f.st16(r[14] + so::kPosX + a.pos, f.ld16(r[14] + so::kPosX + a.pos) + (add ? step2 : 0 - step2));
    f.st32(r[14] + so::kStepX + a.word, 0);
    r[12] = (f.ld16(r[14] + so::kPosX + a.pos) << 16) + f.ld32(r[14] + so::kFracX + a.word);
    const u32 vel2 = f.ld32(r[14] + so::kVelX + a.word) << 1;
    r[12] += add ? vel2 : 0 - vel2;
}

// The remainder and the whole position from r12, truncating toward zero.
void settle(Fn& f, const Axis& a) {
    u32* r = f.r;
    const s32 v = s32(r[12]);
    f.st32(r[14] + so::kFracX + a.word, v >= 0 ? u32(v) & 0xffff : 0 - ((0 - u32(v)) & 0xffff));
    f.st16(r[14] + so::kPosX + a.pos, u32((v >= 0 ? v : s32(u32(v) + 0xffff)) >> 16));
}

// Whether the axis's velocity is multiplied (r4, r5 set for the multiply); otherwise the
// acceleration is added when its mode says so.
bool velocity_change(Fn& f, const Axis& a) {
    u32* r = f.r;
    const u32 mode = f.ld8(r[14] + so::kMotionModeX + a.mode);
    if (mode & kModeFactor) {
        r[4] = f.ld32(r[14] + so::kVelX + a.word);
        r[5] = f.ld32(r[14] + so::kVelFactorX + a.word);
        return true;
    }
    if (mode & kModeAccel)
        f.st32(r[14] + so::kVelX + a.word, f.ld32(r[14] + so::kVelX + a.word) + f.ld32(r[14] + so::kAccelX + a.word));
    return false;
}

}  // namespace

TAVUN_FUNCTION(fn_8c08ad16) {
    Fn f(ctx, mem, resume_pc, 0x8c08ad16);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08ad16: goto entry;
    case 0x8c08ade0: goto x_multiplied;
    case 0x8c08aea0: goto y_multiplied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = (r[6] & 3) ^ ((r[6] >> 6) & 3);
    if (f.ld16(r[5] + layer_script_state::kLayerFlags) & object_script::kMotionHeld) goto leave;
    advance(f, kAxisX);
    if (!velocity_change(f, kAxisX)) goto x_settle;
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c08ade0);
x_multiplied:
    f.st32(r[14] + so::kVelX, r[0]);
x_settle:
    settle(f, kAxisX);
    advance(f, kAxisY);
    if (!velocity_change(f, kAxisY)) goto y_settle;
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c08aea0);
y_multiplied:
    f.st32(r[14] + so::kVelY, r[0]);
y_settle:
    settle(f, kAxisY);
leave:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08ad16, fn_8c08ad16, 0x8c08af10),
};

}  // namespace orvex::gen
