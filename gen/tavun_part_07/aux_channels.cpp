// Aux channels: two float values drifting by integer velocities, which drift by integer
// accelerations. Channel 1 uses the first field of each pair, channel 2 the second; any other
// channel byte stores nothing but reports the same operand bytes.
#include "gen/tavun_part_07/aux_channels.h"

#include "gen/fpu.h"
#include "gen/tavun_part_07/operation_frame.h"
#include "gen/tavun_part_08/conversions.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace frame = operation_frame;
constexpr u32 kValue = 0, kVelocity = 8, kAcceleration = 16;
constexpr u32 kOne = 0x3f800000;

// A placeholder operation: nothing stored, `length` operand bytes.
void placeholder(Fn& f, u32 length) { f.r[0] = length; }
}  // namespace

// Operations on a channel open their frame (operation_frame.h) and read their operands first.
TAVUN_FUNCTION(fn_8c084c14) {
    Fn f(ctx, mem, resume_pc, 0x8c084c14);
    switch (f.at()) {
    case 0x8c084c14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    frame::open(f, 12);
    frame::close(f, 12, 0);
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
    frame::open(f, 12);
    if (const auto k = frame::select(f, 12)) {
        f.st32(r[2] + *k + kValue, kOne);
        f.st32(r[2] + *k + kVelocity, 0);
        f.st32(r[2] + *k + kAcceleration, 0);
    }
    frame::close(f, 12, 0);
    return f.rts();
}

// Pushes pr, then a 16-byte frame; the operand at +4, the converted value at +0.
TAVUN_FUNCTION(fn_8c084c86) {
    constexpr u32 kSize = 16;
    Fn f(ctx, mem, resume_pc, 0x8c084c86);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084c86: goto entry;
    case 0x8c084caa: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    frame::open(f, kSize);
    r[4] = frame::operand(f, kSize, 0);
    f.call(0x8c095110, fn_8c095110, 0x8c084caa);
converted:
    f.fst(0, r[15]);
    if (const auto k = frame::select(f, kSize)) {
        f.fst(0, r[2] + *k + kValue);
        f.st32(r[2] + *k + kVelocity, 0);
        f.st32(r[2] + *k + kAcceleration, 0);
    }
    frame::close(f, kSize, 2);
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
    frame::open(f, 20);
    {
        const u32 velocity = frame::operand(f, 20, 0) << 2;
        const u32 acceleration = frame::operand(f, 20, 1) << 2;
        if (const auto k = frame::select(f, 20)) {
            f.st32(r[2] + *k + kVelocity, velocity);
            f.st32(r[2] + *k + kAcceleration, acceleration);
        }
    }
    frame::close(f, 20, 4);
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
