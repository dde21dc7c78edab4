// Channel operations: each sets one motion channel of an actor (1: the x fields, 2: the y
// fields, anything else: nothing) and returns its operand byte count. Stores go in the order
// step, velocity, acceleration, anchor offset, velocity scale, mode, swing amplitude, swing
// offset; operands are read sign-extended.
#include "gen/tavun_part_07/channel_ops.h"

#include <cstdint>

#include "gen/records/actor.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kOperationTable = 0x8c12a7e0;
constexpr s64 kKeep = INT64_MIN;  // a field the operation does not write

struct Channel {
    s64 step = 0, velocity = 0, accel = 0, anchor_offset = 0, scale = 0;
    u32 mode = 1;
    s64 swing_amplitude = kKeep, swing_offset = kKeep;
};

// r1 = 1 for channel 1, 2 for channel 2, 0 for none.
u32 channel_of(u32 channel_byte) {
    const u32 ch = channel_byte & 0xff;
    return ch == 1 || ch == 2 ? ch : 0;
}

void store_channel(Fn& f, u32 actor_at, u32 ch, const Channel& c, u32 anchor_offset_at) {
    const u32 w = 4 * (ch - 1), h = 2 * (ch - 1), b = ch - 1;
    if (c.step != kKeep) f.st32(actor_at + actor::kStepX + w, u32(c.step));
    if (c.velocity != kKeep) f.st32(actor_at + actor::kVelocityX + w, u32(c.velocity));
    if (c.accel != kKeep) f.st32(actor_at + actor::kAccelX + w, u32(c.accel));
    if (c.anchor_offset != kKeep) f.st32(actor_at + anchor_offset_at, u32(c.anchor_offset));
    if (c.scale != kKeep) f.st32(actor_at + actor::kVelocityScaleX + w, u32(c.scale));
    f.st8(actor_at + actor::kMotionModeX + b, c.mode);
    if (c.swing_amplitude != kKeep) f.st16(actor_at + actor::kSwingAmplitudeX + h, u32(c.swing_amplitude));
    if (c.swing_offset != kKeep) f.st32(actor_at + actor::kSwingOffsetX + w, u32(c.swing_offset));
}

// The operation's stores on the channel r6 selects, then r0 = `length`.
void operate(Fn& f, const Channel& c, u32 length) {
    const u32 ch = channel_of(f.r[6]);
    if (ch != 0) store_channel(f, f.r[5], ch, c, actor::kAnchorOffsetX + 4 * (ch - 1));
    f.r[0] = length;
}

s32 operand(Fn& f, u32 n) { return s32(f.ld16(f.r[4] + 2 * n)); }
}  // namespace

TAVUN_FUNCTION(fn_8c083966) {
    Fn f(ctx, mem, resume_pc, 0x8c083966);
    switch (f.at()) {
    case 0x8c083966: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{}, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0839e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0839e8);
    switch (f.at()) {
    case 0x8c0839e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.step = operand(f, 0)}, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083a70) {
    Fn f(ctx, mem, resume_pc, 0x8c083a70);
    switch (f.at()) {
    case 0x8c083a70: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.velocity = s32(u32(operand(f, 0)) << 8)}, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083afc) {
    Fn f(ctx, mem, resume_pc, 0x8c083afc);
    switch (f.at()) {
    case 0x8c083afc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.velocity = s32(u32(operand(f, 0)) << 8), .accel = s32(u32(operand(f, 1)) << 4)}, 4);
    return f.rts();
}

// Acceleration only; on either channel the anchor offset it clears is anchor_offset_x.
TAVUN_FUNCTION(fn_8c083b9c) {
    Fn f(ctx, mem, resume_pc, 0x8c083b9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c083b9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = channel_of(r[6]);
    if (r[1] != 0)
        store_channel(f, r[5], r[1],
                      Channel{.velocity = kKeep, .accel = s32(u32(operand(f, 0)) << 4)},
                      actor::kAnchorOffsetX);
    r[0] = 2;
    return f.rts();
}

// Velocity a << 8 and scale 2b (b zero-extended), then the velocity times the scale through the
// 16.16 multiply; r8 and pr are saved around the call.
TAVUN_FUNCTION(fn_8c083c20) {
    Fn f(ctx, mem, resume_pc, 0x8c083c20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c083c20: goto entry;
    case 0x8c083c8e: goto multiplied;
    case 0x8c083cd6: goto multiplied;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = channel_of(r[6]);
    if (r[1] == 0) {
        r[0] = 4;
        return f.rts();
    }
    store_channel(f, r[5], r[1],
                  Channel{.velocity = s32(u32(operand(f, 0)) << 8), .accel = 0,
                          .scale = 2 * s64(f.ld16(r[4] + 2) & 0xffff), .mode = 2},
                  actor::kAnchorOffsetX + 4 * (r[1] - 1));
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[5] + actor::kVelocityX + 4 * (r[1] - 1);
    r[4] = f.ld32(r[8]);
    r[5] = f.ld32(r[8] + (actor::kVelocityScaleX - actor::kVelocityX));
    f.call(0x8c0840fa, fn_8c0840fa, r[1] == 1 ? 0x8c083c8e : 0x8c083cd6);
multiplied:
    f.st32(r[8], r[0]);
    ctx.pr = f.pop();
    r[8] = f.pop();
    r[0] = 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083cf2) {
    Fn f(ctx, mem, resume_pc, 0x8c083cf2);
    switch (f.at()) {
    case 0x8c083cf2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.anchor_offset = operand(f, 0), .mode = 4}, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083d80) {
    Fn f(ctx, mem, resume_pc, 0x8c083d80);
    switch (f.at()) {
    case 0x8c083d80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.anchor_offset = operand(f, 0), .mode = 8}, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083e0e) {
    Fn f(ctx, mem, resume_pc, 0x8c083e0e);
    switch (f.at()) {
    case 0x8c083e0e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, Channel{.step = operand(f, 0) >> 8}, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083ea4) {
    Fn f(ctx, mem, resume_pc, 0x8c083ea4);
    switch (f.at()) {
    case 0x8c083ea4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f,
            Channel{.velocity = s32(u32(operand(f, 0)) << 8), .mode = 16,
                    .swing_amplitude = operand(f, 1) >> 8, .swing_offset = 0},
            4);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c083f64) {
    Fn f(ctx, mem, resume_pc, 0x8c083f64);
    switch (f.at()) {
    case 0x8c083f64: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f,
            Channel{.velocity = s32(u32(operand(f, 0)) << 8), .accel = s32(u32(operand(f, 1)) << 4),
                    .mode = 16, .swing_amplitude = operand(f, 2) >> 8, .swing_offset = 0},
            6);
    return f.rts();
}

// Dispatch. Frame: push pr, 4 bytes: the operand record, u16 [+0] = r6, u16 [+2] = r7.
TAVUN_FUNCTION(fn_8c084038) {
    Fn f(ctx, mem, resume_pc, 0x8c084038);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084038: goto entry;
    case 0x8c084074: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st16(r[15], r[6]);
    f.st16(r[15] + 2, r[7]);
    r[1] = f.ld32(kOperationTable + 4 * (r[5] & 15));
    r[6] = u32(s32(s8(r[4])));
    r[5] = f.ld32(r[15] + 8);  // the first stack word, above the pushed pr
    r[4] = r[15];
    f.call_reg(r[1], 0x8c084074);
handled:
    r[0] = u32(-1);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c083966, fn_8c083966, 0x8c0839e8),
    TAVUN_ROW(0x8c0839e8, fn_8c0839e8, 0x8c083a70),
    TAVUN_ROW(0x8c083a70, fn_8c083a70, 0x8c083afc),
    TAVUN_ROW(0x8c083afc, fn_8c083afc, 0x8c083b9c),
    TAVUN_ROW(0x8c083b9c, fn_8c083b9c, 0x8c083c20),
    TAVUN_ROW(0x8c083c20, fn_8c083c20, 0x8c083cf2),
    TAVUN_ROW(0x8c083cf2, fn_8c083cf2, 0x8c083d80),
    TAVUN_ROW(0x8c083d80, fn_8c083d80, 0x8c083e0e),
    TAVUN_ROW(0x8c083e0e, fn_8c083e0e, 0x8c083ea4),
    TAVUN_ROW(0x8c083ea4, fn_8c083ea4, 0x8c083f64),
    TAVUN_ROW(0x8c083f64, fn_8c083f64, 0x8c084038),
    TAVUN_ROW(0x8c084038, fn_8c084038, 0x8c08408c),
};

}  // namespace orvex::gen
