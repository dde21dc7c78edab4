// Aux channels: two float values drifting by integer velocities, which drift by integer
// accelerations. Channel 1 uses the first field of each pair, channel 2 the second; any other
// channel byte stores nothing but reports the same operand bytes.
#include "gen/tavun_part_07/aux_channels.h"

#include "gen/fpu.h"
#include "gen/tavun_part_08/conversions.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kValue = 0, kVelocity = 8, kAcceleration = 16;
constexpr u32 kOne = 0x3f800000;

// r1 = the channel's offset (0 or 4); false for a channel byte other than 1 and 2.
bool channel(Fn& f, u32 channel_byte) {
    const u32 ch = channel_byte & 0xff;
    f.r[1] = ch == 2 ? 4 : 0;
    return ch == 1 || ch == 2;
}

// A placeholder operation: nothing stored, `length` operand bytes.
void placeholder(Fn& f, u32 length) { f.r[0] = length; }
}  // namespace

TAVUN_FUNCTION(fn_8c084c14) {
    Fn f(ctx, mem, resume_pc, 0x8c084c14);
    switch (f.at()) {
    case 0x8c084c14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    placeholder(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084c2e) {
    Fn f(ctx, mem, resume_pc, 0x8c084c2e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084c2e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (channel(f, r[6])) {
        f.st32(r[5] + r[1] + kValue, kOne);
        f.st32(r[5] + r[1] + kVelocity, 0);
        f.st32(r[5] + r[1] + kAcceleration, 0);
    }
    r[0] = 0;
    return f.rts();
}

// Frame: push pr, [+4] = the record, [+0] = the channel byte across the 8.8 conversion.
TAVUN_FUNCTION(fn_8c084c86) {
    Fn f(ctx, mem, resume_pc, 0x8c084c86);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084c86: goto entry;
    case 0x8c084ca2: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[6]);
    r[4] = f.ld16(r[4]);
    f.call(0x8c095110, fn_8c095110, 0x8c084ca2);
converted:
    r[5] = f.ld32(r[15] + 4);
    if (channel(f, f.ld32(r[15]))) {
        f.fst(0, r[5] + r[1] + kValue);
        f.st32(r[5] + r[1] + kVelocity, 0);
        f.st32(r[5] + r[1] + kAcceleration, 0);
    }
    r[0] = 2;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084d02) {
    Fn f(ctx, mem, resume_pc, 0x8c084d02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084d02: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld16(r[4]) << 2;
    r[3] = f.ld16(r[4] + 2) << 2;
    if (channel(f, r[6])) {
        f.st32(r[5] + r[1] + kVelocity, r[2]);
        f.st32(r[5] + r[1] + kAcceleration, r[3]);
    }
    r[0] = 4;
    return f.rts();
}

// Step: each value moves by its velocity before the acceleration is added. r8 = the record,
// r9 = the channel offset (0, then 4) across the conversion.
TAVUN_FUNCTION(fn_8c084d66) {
    Fn f(ctx, mem, resume_pc, 0x8c084d66);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084d66: goto entry;
    case 0x8c084d7a: goto converted;
    case 0x8c084d74: goto next_channel;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = 0;
next_channel:
    r[4] = f.ld32(r[8] + r[9] + kVelocity);
    f.call(0x8c095180, fn_8c095180, 0x8c084d7a);
converted:
    f.fld(1, r[8] + r[9] + kValue);
    fpu::fadd(ctx, 0, 1);
    f.fst(1, r[8] + r[9] + kValue);
    r[1] = f.ld32(r[8] + r[9] + kVelocity) + f.ld32(r[8] + r[9] + kAcceleration);
    f.st32(r[8] + r[9] + kVelocity, r[1]);
    r[9] += 4;
    if (r[9] == 4) {
        f.loop_head(0x8c084d74);
        goto next_channel;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084dc0) {
    Fn f(ctx, mem, resume_pc, 0x8c084dc0);
    switch (f.at()) {
    case 0x8c084dc0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    placeholder(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084dda) {
    Fn f(ctx, mem, resume_pc, 0x8c084dda);
    switch (f.at()) {
    case 0x8c084dda: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    placeholder(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084df4) {
    Fn f(ctx, mem, resume_pc, 0x8c084df4);
    switch (f.at()) {
    case 0x8c084df4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    placeholder(f, 2);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084e0e) {
    Fn f(ctx, mem, resume_pc, 0x8c084e0e);
    switch (f.at()) {
    case 0x8c084e0e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    placeholder(f, 4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c084c14, fn_8c084c14, 0x8c084c2e),
    TAVUN_ROW(0x8c084c2e, fn_8c084c2e, 0x8c084c86),
    TAVUN_ROW(0x8c084c86, fn_8c084c86, 0x8c084d02),
    TAVUN_ROW(0x8c084d02, fn_8c084d02, 0x8c084d66),
    TAVUN_ROW(0x8c084d66, fn_8c084d66, 0x8c084dc0),
    TAVUN_ROW(0x8c084dc0, fn_8c084dc0, 0x8c084dda),
    TAVUN_ROW(0x8c084dda, fn_8c084dda, 0x8c084df4),
    TAVUN_ROW(0x8c084df4, fn_8c084df4, 0x8c084e0e),
    TAVUN_ROW(0x8c084e0e, fn_8c084e0e, 0x8c084e28),
};

}  // namespace orvex::gen
