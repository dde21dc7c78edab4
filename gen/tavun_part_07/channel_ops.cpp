// Channel operations: each sets one motion channel of an actor (1: the x fields, 2: the y
// fields, anything else: nothing) and returns its operand byte count. Each opens its frame
// (operation_frame.h), reads its operand words, tests the selector, then stores in the order
// step, velocity, acceleration, anchor offset, velocity scale, mode, swing amplitude, swing
// offset; operands are read sign-extended.
#include "gen/tavun_part_07/channel_ops.h"

#include <cstdint>

#include "gen/records/actor.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/operation_frame.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace frame = operation_frame;
constexpr u32 kOperationTable = 0x8c12a7e0;
constexpr s64 kKeep = INT64_MIN;  // a field the operation does not write

struct Channel {
    s64 step = 0, velocity = 0, accel = 0, anchor_offset = 0, scale = 0;
    u32 mode = 1;
    s64 swing_amplitude = kKeep, swing_offset = kKeep;
    bool anchor_offset_x = false;  // the anchor offset cleared is anchor_offset_x on either channel
};

// The stores on the channel at offset k of the block in r2.
void store_channel(Fn& f, u32 k, const Channel& c) {
    const u32 block = f.r[2];
    if (c.step != kKeep) f.st32(block + actor::kStepX + k, u32(c.step));
    if (c.velocity != kKeep) f.st32(block + actor::kVelocityX + k, u32(c.velocity));
    if (c.accel != kKeep) f.st32(block + actor::kAccelX + k, u32(c.accel));
    f.st32(block + actor::kAnchorOffsetX + (c.anchor_offset_x ? 0 : k), u32(c.anchor_offset));
    if (c.scale != kKeep) f.st32(block + actor::kVelocityScaleX + k, u32(c.scale));
    f.st8(block + actor::kMotionModeX + k / 4, c.mode);
    if (c.swing_amplitude != kKeep) f.st16(block + actor::kSwingAmplitudeX + k / 2, u32(c.swing_amplitude));
    if (c.swing_offset != kKeep) f.st32(block + actor::kSwingOffsetX + k, u32(c.swing_offset));
}

// An operation of `size` frame bytes and `words` operands: `make` builds the channel's values
// from the operand words.
template <class Make>
void operate(Fn& f, u32 size, u32 words, u32 length, Make make) {
    frame::open(f, size);
    s32 op[3] = {};
    for (u32 i = 0; i < words; ++i) op[i] = s32(frame::operand(f, size, i));
    if (const auto k = frame::select(f, size)) store_channel(f, *k, make(op));
    frame::close(f, size, length);
}

s32 shl(s32 v, int n) { return s32(u32(v) << n); }
}  // namespace

TAVUN_FUNCTION(fn_8c083966) {
    Fn f(ctx, mem, resume_pc, 0x8c083966);
    switch (f.at()) {
    case 0x8c083966: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, 12, 0, 0, [](const s32*) { return Channel{}; });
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
    operate(f, 12, 1, 2, [](const s32* op) { return Channel{.step = op[0]}; });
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
    operate(f, 16, 1, 2, [](const s32* op) { return Channel{.velocity = shl(op[0], 8)}; });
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
    operate(f, 20, 2, 4, [](const s32* op) {
        return Channel{.velocity = shl(op[0], 8), .accel = shl(op[1], 4)};
    });
    return f.rts();
}

// Acceleration only; on either channel the anchor offset it clears is anchor_offset_x.
TAVUN_FUNCTION(fn_8c083b9c) {
    Fn f(ctx, mem, resume_pc, 0x8c083b9c);
    switch (f.at()) {
    case 0x8c083b9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operate(f, 16, 1, 2, [](const s32* op) {
        return Channel{.velocity = kKeep, .accel = shl(op[0], 4), .anchor_offset_x = true};
    });
    return f.rts();
}

// Velocity a << 8 and scale 2b (b zero-extended), then the velocity times the scale through the
// 16.16 multiply. Pushes r8 and pr, then a 16-byte frame; r8 = the velocity's address across the
// call.
TAVUN_FUNCTION(fn_8c083c20) {
    constexpr u32 kSize = 16;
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
    f.push(r[8]);
    f.push(ctx.pr);
    frame::open(f, kSize);
    {
        const s32 velocity = shl(s32(frame::operand(f, kSize, 0)), 8);
        const s32 scale = s32(2 * (frame::operand(f, kSize, 1) & 0xffff));
        const auto k = frame::select(f, kSize);
        if (!k) goto done;
        store_channel(f, *k, Channel{.velocity = velocity, .scale = scale, .mode = 2});
        r[8] = r[2] + actor::kVelocityX + *k;
    }
    r[4] = f.ld32(r[8]);
    r[5] = f.ld32(r[8] + (actor::kVelocityScaleX - actor::kVelocityX));
    f.call(0x8c0840fa, fn_8c0840fa, r[1] == 0 ? 0x8c083c8e : 0x8c083cd6);
multiplied:
    f.st32(r[8], r[0]);
done:
    frame::close(f, kSize, 4);
    ctx.pr = f.pop();
    r[8] = f.pop();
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
    operate(f, 12, 1, 2, [](const s32* op) { return Channel{.anchor_offset = op[0], .mode = 4}; });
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
    operate(f, 12, 1, 2, [](const s32* op) { return Channel{.anchor_offset = op[0], .mode = 8}; });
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
    operate(f, 12, 1, 2, [](const s32* op) { return Channel{.step = op[0] >> 8}; });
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
    operate(f, 20, 2, 4, [](const s32* op) {
        return Channel{.velocity = shl(op[0], 8), .mode = 16, .swing_amplitude = op[1] >> 8,
                       .swing_offset = 0};
    });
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
    operate(f, 24, 3, 6, [](const s32* op) {
        return Channel{.velocity = shl(op[0], 8), .accel = shl(op[1], 4), .mode = 16,
                       .swing_amplitude = op[2] >> 8, .swing_offset = 0};
    });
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
