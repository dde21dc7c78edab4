// The sound library's error reporter, critical section and messages.
#include "gen/tavun_part_02/sound_errors.h"

#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/records/sound.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

// Records the pair and, when the open library has an error callback, jumps to it with r4 and
// r5 unchanged and r6 = 0 (the callback returns to the reporter's caller).
TAVUN_FUNCTION(fn_8c0336a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0336a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0336a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kLastErrorFunction, r[4]);
    f.st32(kLastErrorCode, r[5]);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] != 0) {
        r[1] = f.ld32(r[1] + kErrorCallback);
        if (r[1] != 0) {
            r[6] = 0;
            return f.jump_reg(0x8c0336cc, r[1]);
        }
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033c60) {
    Fn f(ctx, mem, resume_pc, 0x8c033c60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033c60: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    f.st32(kLockDepth, r[1]);
    return f.rts();
}

// Only the outermost entry saves the mask and raises it.
TAVUN_FUNCTION(fn_8c033c68) {
    Fn f(ctx, mem, resume_pc, 0x8c033c68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033c68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kLockDepth);
    if (r[1] == 0) {
        r[0] = kernel::imask(ctx);
        f.st32(kLockSavedMask, r[0]);
        kernel::set_imask(ctx, 15);
    }
    f.st32(kLockDepth, r[1] + 1);
    return f.rts();
}

// Only the leave that takes the depth from 1 to 0 restores the saved mask.
TAVUN_FUNCTION(fn_8c033c90) {
    Fn f(ctx, mem, resume_pc, 0x8c033c90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033c90: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kLockDepth);
    f.st32(kLockDepth, r[1] - 1);
    if (r[1] == 1) {
        r[0] = f.ld32(kLockSavedMask);
        kernel::set_imask(ctx, r[0] & 15);
    }
    return f.rts();
}

namespace {

// The body of both clears: 256 zero bytes, then no callback and no user word.
void clear_messages(Fn& f, u32 call_ret) {
    u32* r = f.r;
    f.push(f.c.pr);
    r[4] = kMessageBuffer;
    r[5] = 0;
    r[6] = kMessageBufferSize;
    f.call(0x8c0fc8a0, libc_memset, call_ret);
}

void clear_messages_tail(Fn& f) {
    f.r[1] = 0;
    f.st32(kMessageCallback, f.r[1]);
    f.st32(kMessageUser, f.r[1]);
    f.c.pr = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c034094) {
    Fn f(ctx, mem, resume_pc, 0x8c034094);
    switch (f.at()) {
    case 0x8c034094: goto entry;
    case 0x8c0340a2: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    clear_messages(f, 0x8c0340a2);
cleared:
    clear_messages_tail(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0340ae) {
    Fn f(ctx, mem, resume_pc, 0x8c0340ae);
    switch (f.at()) {
    case 0x8c0340ae: goto entry;
    case 0x8c0340bc: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    clear_messages(f, 0x8c0340bc);
cleared:
    clear_messages_tail(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0340c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0340c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0340c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kMessageCallback, r[4]);
    f.st32(kMessageUser, r[5]);
    return f.rts();
}

// The text is cut to 255 bytes (shorter texts padded with zeros); byte 255 keeps its value.
TAVUN_FUNCTION(fn_8c0340d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0340d2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0340d2: goto entry;
    case 0x8c0340e0: goto copied;
    case 0x8c0340f0: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = kMessageBuffer;
    r[6] = kMessageBufferSize - 1;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c0340e0);
copied:
    r[1] = f.ld32(kMessageCallback);
    if (r[1] != 0) {
        r[4] = f.ld32(kMessageUser);
        r[5] = kMessageBuffer;
        f.call_reg(r[1], 0x8c0340f0);
    }
sent:
    ctx.pr = f.pop();
    return f.rts();
}

// The first text cut to 255 bytes, then as much of the second as fits before byte 255, which
// ends up the terminating zero at the latest.
TAVUN_FUNCTION(fn_8c0340f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0340f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0340f8: goto entry;
    case 0x8c034108: goto copied;
    case 0x8c034110: goto measured;
    case 0x8c03411c: goto joined;
    case 0x8c03412a: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[5] = r[4];
    r[4] = kMessageBuffer;
    r[6] = kMessageBufferSize - 1;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c034108);
copied:
    r[4] = kMessageBuffer;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c034110);
measured:
    r[6] = kMessageBufferSize - 1 - r[0];
    r[5] = r[14];
    r[4] = kMessageBuffer;
    f.call(0x8c1076fc, fn_8c1076fc, 0x8c03411c);
joined:
    r[1] = f.ld32(kMessageCallback);
    if (r[1] != 0) {
        r[4] = f.ld32(kMessageUser);
        r[5] = kMessageBuffer;
        f.call_reg(r[1], 0x8c03412a);
    }
sent:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0336a8, fn_8c0336a8, 0x8c0336e0),
    TAVUN_ROW(0x8c033c60, fn_8c033c60, 0x8c033c68),
    TAVUN_ROW(0x8c033c68, fn_8c033c68, 0x8c033c90),
    TAVUN_ROW(0x8c033c90, fn_8c033c90, 0x8c033cc0),
    TAVUN_ROW(0x8c034094, fn_8c034094, 0x8c0340ae),
    TAVUN_ROW(0x8c0340ae, fn_8c0340ae, 0x8c0340c8),
    TAVUN_ROW(0x8c0340c8, fn_8c0340c8, 0x8c0340d2),
    TAVUN_ROW(0x8c0340d2, fn_8c0340d2, 0x8c0340f8),
    TAVUN_ROW(0x8c0340f8, fn_8c0340f8, 0x8c034132),
};

}  // namespace orvex::gen
