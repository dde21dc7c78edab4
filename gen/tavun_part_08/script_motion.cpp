// Motion set-up. The starts act on the first pass only; the heading of an actor facing -x is
// an f32 of the program image beside each start handler, copied as it is. The heading opcode
// mirrors through the runtime's signed remainder, so 180 stays 180 and angles above 180 map
// into (180, 360].
#include "gen/tavun_part_08/script_motion.h"

#include "gen/fpu.h"
#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

enum class Speed { constant, growing, scaled };

// Writes the motion block of the saved actor on the first pass: kind, state, speed, the speed
// change of `speed` from w2, zeroed turning angles and anchor offset, then the heading (0.0 when
// facing +x, else the f32 at `heading_word`).
void start_motion(Fn& f, Speed speed, u32 heading_word) {
    u32* r = f.r;
    if (!first_pass(f)) return;
    operand_at(f, 0);
    f.st8(r[2] + kApproachAxes, r[1]);
    f.st8(r[2] + kMotionState65, 0);
    operand_at(f, 1);
    f.st32(r[2] + kRotation, (r[1] & 0xffff) << 8);
    if (speed == Speed::constant) {
        r[1] = 0;
    } else {
        operand_at(f, 2);
        r[1] &= 0xffff;
    }
    f.st32(r[2] + kRotationStep, speed == Speed::growing ? r[1] << 4 : 0);
    f.st32(r[2] + kRotationScale, speed == Speed::scaled ? r[1] * 2 : 0);
    f.st8(r[2] + kRotationMode, speed == Speed::scaled ? 1 : 0);
    f.c.fr[0] = 0.0f;
    f.fst(0, r[2] + kTurnStep);
    f.fst(0, r[2] + kTurnLimit);
    f.st16(r[2] + kTargetOffsetX, 0);
    f.st16(r[2] + kTargetOffsetY, 0);
    if (f.ld8(r[2] + kFacing) & 0x02) {
        f.fst(0, r[2] + kHeading);
    } else {
        f.st32(r[2] + kHeading, f.ld32(heading_word));
    }
}

// fr[n] = the unsigned 16-bit value in `v` as f32.
void unsigned_to_float(Fn& f, unsigned n, u32 v) {
    f.c.fpul = v & 0xffff;
    fpu::float_(f.c, n);
}

}  // namespace

TAVUN_FUNCTION(fn_8c09a14a) {
    Fn f(ctx, mem, resume_pc, 0x8c09a14a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a14a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    start_motion(f, Speed::constant, 0x8c09a20c);
    r[0] = 2;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a210) {
    Fn f(ctx, mem, resume_pc, 0x8c09a210);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a210: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    start_motion(f, Speed::growing, 0x8c09a2e4);
    r[0] = 3;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a2e8) {
    Fn f(ctx, mem, resume_pc, 0x8c09a2e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a2e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    start_motion(f, Speed::scaled, 0x8c09a3bc);
    r[0] = 3;
    close_frame(f);
    return f.rts();
}

// Facing -x: heading = (w0 > 180 ? 360 : 180) - w0 mod 180.
TAVUN_FUNCTION(fn_8c09a3c0) {
    Fn f(ctx, mem, resume_pc, 0x8c09a3c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a3c0: goto entry;
    case 0x8c09a3f2: goto remainder;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    operand_at(f, 0);
    if (f.ld8(r[2] + kFacing) & 0x02) {
        r[1] &= 0xffff;
        goto store;
    }
    r[1] &= 0xffff;
    r[0] = 180;
    f.call(0x8c0fc374, libc_smod, 0x8c09a3f2);
remainder:
    operand_at(f, 0);
    r[1] = ((r[1] & 0xffff) > 180 ? 360 : 180) - r[0];
store:
    load_actor(f);
    unsigned_to_float(f, 2, r[1]);
    f.fst(2, r[2] + kHeading);
    operand_at(f, 1);
    unsigned_to_float(f, 2, r[1]);
    f.fst(2, r[2] + kTurnStep);
    operand_at(f, 2);
    unsigned_to_float(f, 2, r[1]);
    f.fst(2, r[2] + kTurnLimit);
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a48c) {
    Fn f(ctx, mem, resume_pc, 0x8c09a48c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a48c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    operand_at(f, 0);
    f.st16(r[2] + kTargetOffsetX, r[1]);
    operand_at(f, 1);
    f.st16(r[2] + kTargetOffsetY, r[1]);
    r[0] = 2;
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09a14a, fn_8c09a14a, 0x8c09a210),
    TAVUN_ROW(0x8c09a210, fn_8c09a210, 0x8c09a2e8),
    TAVUN_ROW(0x8c09a2e8, fn_8c09a2e8, 0x8c09a3c0),
    TAVUN_ROW(0x8c09a3c0, fn_8c09a3c0, 0x8c09a48c),
    TAVUN_ROW(0x8c09a48c, fn_8c09a48c, 0x8c09a4c6),
};

}  // namespace orvex::gen
