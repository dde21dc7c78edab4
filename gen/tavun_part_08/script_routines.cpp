// Routine, flag and animation-condition opcodes. Signals go through the shared setter, so
// 0xffff requests the finish of the segment.
#include "gen/tavun_part_08/script_routines.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kSpecialObjectRequest = 0x8c0b6db0;

// Sets up fn_8c097d4c: r4 = the actor, r5 = w0 zero-extended.
void routine_arguments(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    read_operand(f, false);
    r[4] = r[2];
    r[5] = r[1] & 0xffff;
}

// A handler without operands and calls that rewrites one actor field.
void flag_word(Fn& f, u32 offset, u32 set, u32 keep, bool halfword) {
    u32* r = f.r;
    open_frame(f);
    load_actor(f);
    if (halfword) {
        r[1] = (f.ld16(r[2] + offset) & keep) | set;
        f.st16(r[2] + offset, r[1]);
    } else {
        r[1] = (f.ld32(r[2] + offset) & keep) | set;
        f.st32(r[2] + offset, r[1]);
    }
    r[0] = 0;
    close_frame(f);
}

}  // namespace

TAVUN_FUNCTION(fn_8c098804) {
    Fn f(ctx, mem, resume_pc, 0x8c098804);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098804: goto entry;
    case 0x8c098830: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (first_pass(f)) {
        routine_arguments(f);
        f.call(0x8c097d4c, fn_8c097d4c, 0x8c098830);
    }
called:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098846) {
    Fn f(ctx, mem, resume_pc, 0x8c098846);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098846: goto entry;
    case 0x8c098868: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    routine_arguments(f);
    f.call(0x8c097d4c, fn_8c097d4c, 0x8c098868);
called:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// The request's stack arguments: [sp] = w3 zero-extended, [sp + 4] = 0. The mark is set also
// when the side's slot has no special object.
TAVUN_FUNCTION(fn_8c09887a) {
    Fn f(ctx, mem, resume_pc, 0x8c09887a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09887a: goto entry;
    case 0x8c0988f0: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    read_operand(f, true);
    r[5] = r[1] & 0xffff;
    read_operand(f, true);
    r[6] = r[1] & 0xffff;
    read_operand(f, true);
    r[7] = r[1] & 0xffff;
    read_operand(f, false);
    r[4] = f.ld32(r[2] + kDescriptor);
    r[15] -= 8;
    f.st32(r[15], r[1] & 0xffff);
    f.st32(r[15] + 4, 0);
    f.call(kSpecialObjectRequest, fn_8c0b6db0, 0x8c0988f0);
requested:
    r[15] += 8;
    load_actor(f);
    r[1] = f.ld32(r[2] + kActionFlags498) | kSpecialRequest;
    f.st32(r[2] + kActionFlags498, r[1]);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098912) {
    Fn f(ctx, mem, resume_pc, 0x8c098912);
    switch (f.at()) {
    case 0x8c098912: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    flag_word(f, kActionFlags498, 0, ~kSpecialRequest, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09893c) {
    Fn f(ctx, mem, resume_pc, 0x8c09893c);
    switch (f.at()) {
    case 0x8c09893c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    flag_word(f, kBoxFlags3a4, kContactFlag3a4, 0xffffffff, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098960) {
    Fn f(ctx, mem, resume_pc, 0x8c098960);
    switch (f.at()) {
    case 0x8c098960: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    flag_word(f, kBoxFlags3a4, 0, ~kContactFlag3a4, true);
    return f.rts();
}

// n = 0 stores 0, else the low byte of 1 << ((n - 1) & 31): n = 9 to 32 store 0 too.
TAVUN_FUNCTION(fn_8c098988) {
    Fn f(ctx, mem, resume_pc, 0x8c098988);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098988: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    read_operand(f, false);
    r[1] = r[1] == 0 ? 0 : 1u << ((r[1] - 1) & 31);
    f.st8(r[2] + kFlags3e9, r[1]);
    r[0] = 1;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0989c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0989c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0989c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[0] = 1;
    close_frame(f);
    return f.rts();
}

// t = w1 - 1 (0 stays 0), compared unsigned with the count byte once the animation ran out.
TAVUN_FUNCTION(fn_8c0989de) {
    Fn f(ctx, mem, resume_pc, 0x8c0989de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0989de: goto entry;
    case 0x8c098a10: goto tested;
    case 0x8c098a40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2] + kAnimationState;
    f.call(0x8c083904, fn_8c083904, 0x8c098a10);
tested:
    if (r[0] == 0) goto done;
    read_operand(f, true);
    read_operand(f, false);
    r[1] &= 0xffff;
    if (r[1] != 0) r[1] = (r[1] - 1) & 0xffff;
    load_actor(f);
    r[3] = f.ld8(r[2] + kAnimCount27b) & 0xff;
    if (r[3] < r[1]) goto done;
    r[4] = r[2];
    r[3] = f.ld32(r[15] + kFrameCursor) - 2;
    r[5] = f.ld16(r[3]);
    f.call(0x8c097d08, fn_8c097d08, 0x8c098a40);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098a54) {
    Fn f(ctx, mem, resume_pc, 0x8c098a54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098a54: goto entry;
    case 0x8c098a98: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    read_operand(f, true);
    r[5] = r[1];
    read_operand(f, false);
    r[1] &= 0xffff;
    r[1] &= f.ld8(r[2] + kAnimFlags281) & 0xff;
    if (r[1] != 0) {
        r[4] = r[2];
        f.call(0x8c097d08, fn_8c097d08, 0x8c098a98);
    }
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c098804, fn_8c098804, 0x8c098846),
    TAVUN_ROW(0x8c098846, fn_8c098846, 0x8c09887a),
    TAVUN_ROW(0x8c09887a, fn_8c09887a, 0x8c098912),
    TAVUN_ROW(0x8c098912, fn_8c098912, 0x8c09893c),
    TAVUN_ROW(0x8c09893c, fn_8c09893c, 0x8c098960),
    TAVUN_ROW(0x8c098960, fn_8c098960, 0x8c098988),
    TAVUN_ROW(0x8c098988, fn_8c098988, 0x8c0989c8),
    TAVUN_ROW(0x8c0989c8, fn_8c0989c8, 0x8c0989de),
    TAVUN_ROW(0x8c0989de, fn_8c0989de, 0x8c098a54),
    TAVUN_ROW(0x8c098a54, fn_8c098a54, 0x8c098aae),
};

}  // namespace orvex::gen
