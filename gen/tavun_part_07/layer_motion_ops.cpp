// The motion operations of the layer script. Each reads its s16 operands (a factor as u16) and,
// for axis 1 (x) or 2 (y) in r6's low byte, overwrites the axis's motion fields in the order step,
// velocity, acceleration, parameter, factor, mode (then the mode-0x10 halfword and word); any
// other axis writes nothing. r0 = the operand bytes whatever the axis.
#include "gen/tavun_part_07/layer_motion_ops.h"

#include "gen/records/layer_script.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace so = stage_object;

inline constexpr u32 kModeAccel = 0x01, kModeFactor = 0x02, kModeParam4 = 0x04;
inline constexpr u32 kModeParam8 = 0x08, kModeTimed = 0x10;

struct Axis {
    u32 step = 0, vel = 0, accel = 0, param = 0, factor = 0;
    u32 mode = kModeAccel;
    bool keep_vel = false;
    bool timed = false;  // mode 0x10: its halfword t >> 8 and its word cleared
    u32 param16 = 0;
};

// The operand at r4 + 2 k, sign-extended.
u32 operand(Fn& f, u32 k) { return f.ld16(f.r[4] + 2 * k); }

// The axis offsets of selector r6: words 4 apart, mode bytes 1, halfwords 2; false for no axis.
bool axis_offsets(Fn& f, u32& word, u32& byte, u32& half) {
    const u32 sel = f.r[6] & 0xff;
    if (sel != 1 && sel != 2) return false;
    word = sel == 1 ? 0 : 4;
    byte = sel == 1 ? 0 : 1;
    half = sel == 1 ? 0 : 2;
    return true;
}

void write_axis(Fn& f, const Axis& v) {
    u32 word, byte, half;
    if (!axis_offsets(f, word, byte, half)) return;
    const u32 o = f.r[5];
    f.st32(o + so::kStepX + word, v.step);
    if (!v.keep_vel) f.st32(o + so::kVelX + word, v.vel);
    f.st32(o + so::kAccelX + word, v.accel);
    f.st32(o + so::kMotionParamX + word, v.param);
    f.st32(o + so::kVelFactorX + word, v.factor);
    f.st8(o + so::kMotionModeX + byte, v.mode);
    if (!v.timed) return;
    f.st16(o + so::kMotionParam16X + half, v.param16);
    f.st32(o + so::kMotionWorkX + word, 0);
}

// An operation without calls: its fields, then r0 = its operand bytes.
template <u32 Self, u32 Bytes, Axis (*Fields)(Fn&)>
void leaf_operation(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    write_axis(f, Fields(f));
    f.r[0] = Bytes;
    f.rts();
}

Axis still(Fn&) { return {}; }
Axis step(Fn& f) { return {.step = operand(f, 0)}; }
Axis step_fraction(Fn& f) { return {.step = u32(s32(operand(f, 0)) >> 8)}; }
Axis velocity(Fn& f) { return {.vel = operand(f, 0) << 8}; }
Axis velocity_accel(Fn& f) { return {.vel = operand(f, 0) << 8, .accel = operand(f, 1) << 4}; }
Axis accel_only(Fn& f) { return {.accel = operand(f, 0) << 4, .keep_vel = true}; }
Axis param4(Fn& f) { return {.param = operand(f, 0), .mode = kModeParam4}; }
Axis param8(Fn& f) { return {.param = operand(f, 0), .mode = kModeParam8}; }
Axis timed(Fn& f) {
    return {.vel = operand(f, 0) << 8, .mode = kModeTimed, .timed = true,
            .param16 = u32(s32(operand(f, 1)) >> 8)};
}
Axis timed_accel(Fn& f) {
    return {.vel = operand(f, 0) << 8, .accel = operand(f, 1) << 4, .mode = kModeTimed,
            .timed = true, .param16 = u32(s32(operand(f, 2)) >> 8)};
}

}  // namespace

TAVUN_FUNCTION(fn_8c08a586) { leaf_operation<0x8c08a586, 0, still>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08a604) { leaf_operation<0x8c08a604, 2, step>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08a688) { leaf_operation<0x8c08a688, 2, velocity>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08a710) { leaf_operation<0x8c08a710, 4, velocity_accel>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08a7ac) { leaf_operation<0x8c08a7ac, 2, accel_only>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08a902) { leaf_operation<0x8c08a902, 2, param4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08aa16) { leaf_operation<0x8c08aa16, 2, step_fraction>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08aaa8) { leaf_operation<0x8c08aaa8, 4, timed>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08ab64) { leaf_operation<0x8c08ab64, 6, timed_accel>(ctx, mem, resume_pc); }

// Mode 0x08 on a 12-byte frame, whose release is the tail row 0x8c08aa0e.
TAVUN_FUNCTION(fn_8c08a98c) {
    Fn f(ctx, mem, resume_pc, 0x8c08a98c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08a98c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    write_axis(f, param8(f));
    r[0] = 2;
    r[15] += 12;
    return f.rts();
}

// The tail of 0x8c08a98c: drops a 12-byte frame; r0 as it was.
TAVUN_FUNCTION(fn_8c08aa0e) {
    Fn f(ctx, mem, resume_pc, 0x8c08aa0e);
    switch (f.at()) {
    case 0x8c08aa0e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[15] += 12;
    return f.rts();
}

// The empty operation: r0 = 0, nothing written.
TAVUN_FUNCTION(fn_8c08a56c) {
    Fn f(ctx, mem, resume_pc, 0x8c08a56c);
    switch (f.at()) {
    case 0x8c08a56c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    return f.rts();
}

// Mode 0x02: the factor f x 2 (f read as u16) and the velocity v << 8 scaled once by it; r14 =
// the velocity field across the multiply.
TAVUN_FUNCTION(fn_8c08a82c) {
    Fn f(ctx, mem, resume_pc, 0x8c08a82c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08a82c: goto entry;
    case 0x8c08a8e0: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    {
        u32 word, byte, half;
        if (!axis_offsets(f, word, byte, half)) goto done;
        write_axis(f, {.vel = operand(f, 0) << 8, .factor = (operand(f, 1) & 0xffff) * 2, .mode = kModeFactor});
        r[14] = r[5] + so::kVelX + word;
        r[4] = f.ld32(r[14]);
        r[5] = f.ld32(r[5] + so::kVelFactorX + word);
    }
    f.call(0x8c0840fa, fn_8c0840fa, 0x8c08a8e0);
scaled:
    f.st32(r[14], r[0]);
done:
    r[0] = 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The gate: operands (r6, r7, r7) as halfwords on its frame, then motion_ops[r5 & 15] with r4 =
// them, r5 = the stacked record, r6 = r4's low byte sign-extended; r0 = -1.
TAVUN_FUNCTION(fn_8c08ac34) {
    Fn f(ctx, mem, resume_pc, 0x8c08ac34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08ac34: goto entry;
    case 0x8c08ac60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st16(r[15], r[6]);
    f.st16(r[15] + 2, r[7]);
    f.st16(r[15] + 4, r[7]);
    r[0] = f.ld32(layer_script::kMotionOps + 4 * (r[5] & 15));
    r[6] = u32(s32(s8(r[4] & 0xff)));
    r[5] = f.ld32(r[15] + 12);
    r[4] = r[15];
    f.call_reg(r[0], 0x8c08ac60);
done:
    r[0] = 0xffffffff;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = 1 when bit 7 of cmd_flags of layer r4 is set.
TAVUN_FUNCTION(fn_8c08a546) {
    Fn f(ctx, mem, resume_pc, 0x8c08a546);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08a546: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld16(r[4] + layer_script_state::kCmdFlags) & layer_script::kLastFrame) ? 1 : 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08a546, fn_8c08a546, 0x8c08a56c),
    TAVUN_ROW(0x8c08a56c, fn_8c08a56c, 0x8c08a586),
    TAVUN_ROW(0x8c08a586, fn_8c08a586, 0x8c08a604),
    TAVUN_ROW(0x8c08a604, fn_8c08a604, 0x8c08a688),
    TAVUN_ROW(0x8c08a688, fn_8c08a688, 0x8c08a710),
    TAVUN_ROW(0x8c08a710, fn_8c08a710, 0x8c08a7ac),
    TAVUN_ROW(0x8c08a7ac, fn_8c08a7ac, 0x8c08a82c),
    TAVUN_ROW(0x8c08a82c, fn_8c08a82c, 0x8c08a902),
    TAVUN_ROW(0x8c08a902, fn_8c08a902, 0x8c08a98c),
    TAVUN_ROW(0x8c08a98c, fn_8c08a98c, 0x8c08aa16),
    TAVUN_ROW(0x8c08aa0e, fn_8c08aa0e, 0x8c08aa16),
    TAVUN_ROW(0x8c08aa16, fn_8c08aa16, 0x8c08aaa8),
    TAVUN_ROW(0x8c08aaa8, fn_8c08aaa8, 0x8c08ab64),
    TAVUN_ROW(0x8c08ab64, fn_8c08ab64, 0x8c08ac34),
    TAVUN_ROW(0x8c08ac34, fn_8c08ac34, 0x8c08ac88),
};

}  // namespace orvex::gen
