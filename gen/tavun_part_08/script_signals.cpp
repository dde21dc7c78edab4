// Action-script opcodes that set one field of the acting actor or raise one request. Each keeps
// its arguments in the handler frame (gen/script_handler.h) and returns the operand words it
// consumed, gated or not.
#include "gen/tavun_part_08/script_signals.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kSetSideByte = 0x8c0db530;  // r4 = side, r5 = value

}  // namespace

// Cycles 13 in all. r1 = w0, r2 = the actor, r3 = the cursor.
TAVUN_FUNCTION(fn_8c097e38) {
    Fn f(ctx, mem, resume_pc, 0x8c097e38, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097e38: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f, 0x8c097e3a, 0x8c097e3c, 0x8c097e3e);
    load_actor(f);
    read_operand(f, false);
    r[0] = kSignalF2;
    f.st16_at(0x8c097e48, r[2] + r[0], r[1]);
    r[0] = 1;
    close_frame(f);
    f.charge(13);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c097e5a) {
    Fn f(ctx, mem, resume_pc, 0x8c097e5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097e5a: goto entry;
    case 0x8c097e84: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (first_pass(f)) {
        read_operand(f, false);
        r[4] = r[1];
        r[5] = r[2] + kAnimationState;
        f.call(0x8c0825e4, fn_8c0825e4, 0x8c097e84);
    }
requested:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098024) {
    Fn f(ctx, mem, resume_pc, 0x8c098024);
    switch (f.at()) {
    case 0x8c098024: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09805a) {
    Fn f(ctx, mem, resume_pc, 0x8c09805a);
    switch (f.at()) {
    case 0x8c09805a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 1);
    return f.rts();
}

// Cycles 24 in all.
TAVUN_FUNCTION(fn_8c098094) {
    Fn f(ctx, mem, resume_pc, 0x8c098094, Cycles::exact);
    switch (f.at()) {
    case 0x8c098094: goto entry;
    default: return f.miss();
    }
entry:
    raise_request(f, 2);
    f.charge(24);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0980ce) {
    Fn f(ctx, mem, resume_pc, 0x8c0980ce);
    switch (f.at()) {
    case 0x8c0980ce: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 3);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098104) {
    Fn f(ctx, mem, resume_pc, 0x8c098104);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098104: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

// Cycles 40 in all, of which the side-byte setter takes 4 (see gen/README.md, Cycle splits):
// 30 up to the call, 6 after it.
TAVUN_FUNCTION(fn_8c09811a) {
    Fn f(ctx, mem, resume_pc, 0x8c09811a, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09811a: goto entry;
    case 0x8c098144: goto stored;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = (f.ld32(r[2] + kDescriptor) >> 2) & 3;
    read_operand(f, false);
    r[5] = r[1];
    f.charge(30);
    f.call(kSetSideByte, fn_8c0db530, 0x8c098144);
stored:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    f.charge(6);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098160) {
    Fn f(ctx, mem, resume_pc, 0x8c098160);
    switch (f.at()) {
    case 0x8c098160: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 4);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098510) {
    Fn f(ctx, mem, resume_pc, 0x8c098510);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c098510: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    f.st16(r[2] + kScriptFrames400, 0);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09879c) {
    Fn f(ctx, mem, resume_pc, 0x8c09879c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09879c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (first_pass(f)) f.st8(r[2] + kScriptFlags438, r[1] | kFlagPassMark);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

// Cycles 22 in all. The mask is stored as w0 first, then read back with the high nibble set.
TAVUN_FUNCTION(fn_8c0987cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0987cc, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0987cc: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    read_operand(f, false);
    f.st16(r[2] + kExitMask42e, r[1]);
    r[1] = f.ld16(r[2] + kExitMask42e) | kExitMaskHigh;
    f.st16(r[2] + kExitMask42e, r[1]);
    r[0] = 1;
    close_frame(f);
    f.charge(22);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c097e38, fn_8c097e38, 0x8c097e5a),
    TAVUN_ROW(0x8c097e5a, fn_8c097e5a, 0x8c097ea0),
    TAVUN_ROW(0x8c098024, fn_8c098024, 0x8c09805a),
    TAVUN_ROW(0x8c09805a, fn_8c09805a, 0x8c098094),
    TAVUN_ROW(0x8c098094, fn_8c098094, 0x8c0980ce),
    TAVUN_ROW(0x8c0980ce, fn_8c0980ce, 0x8c098104),
    TAVUN_ROW(0x8c098104, fn_8c098104, 0x8c09811a),
    TAVUN_ROW(0x8c09811a, fn_8c09811a, 0x8c098160),
    TAVUN_ROW(0x8c098160, fn_8c098160, 0x8c098196),
    TAVUN_ROW(0x8c098510, fn_8c098510, 0x8c098530),
    TAVUN_ROW(0x8c09879c, fn_8c09879c, 0x8c0987cc),
    TAVUN_ROW(0x8c0987cc, fn_8c0987cc, 0x8c098804),
};

}  // namespace orvex::gen
