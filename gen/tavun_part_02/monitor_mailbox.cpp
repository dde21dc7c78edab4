// Requests to a resident debug monitor: lock the mailbox, fill it, flag the request, execute
// the debugger break (the monitor takes over there), wait for the flag to clear, read the
// replies, unlock. Without a monitor every request fails with -1 at once.
#include "gen/tavun_part_02/monitor_mailbox.h"

#include "gen/records/monitor_mailbox.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace mb = monitor_mailbox;

constexpr u32 kCore = 0x8c030b32;
constexpr u32 kConsoleBufferSize = 1024;

bool accepted_code(u32 code) {
    switch (code) {
    case 1: case 2: case 4: case 16: case 32: case 256: case 512: case 1024: case 2048:
    case 4096: case 8192: case 16384:
        return true;
    default:
        return false;
    }
}

// Where a wrapper's operand comes from: 0, or one of its argument registers.
enum Arg : int { kZero = 0, kR4 = 4, kR5 = 5, kR6 = 6 };

u32 arg(const u32* r, Arg a) { return a == kZero ? 0 : r[a]; }

// A request wrapper: its arguments placed as the code's operands, the core called.
template <u32 Self, u32 Code, Arg Op1, Arg Op2, Arg Op3>
void request(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    {
        const u32 op1 = arg(r, Op1), op2 = arg(r, Op2), op3 = arg(r, Op3);
        r[5] = op1;
        r[6] = op2;
        r[7] = op3;
        r[4] = Code;
    }
    f.call(kCore, fn_8c030b32, Self + 0x10);
done:
    f.c.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c030956) {
    Fn f(ctx, mem, resume_pc, 0x8c030956);
    request<0x8c030956, mb::kOpen, kZero, kR4, kR5>(f);
}

TAVUN_FUNCTION(fn_8c03097a) {
    Fn f(ctx, mem, resume_pc, 0x8c03097a);
    request<0x8c03097a, mb::kClose, kR4, kZero, kZero>(f);
}

TAVUN_FUNCTION(fn_8c03099c) {
    Fn f(ctx, mem, resume_pc, 0x8c03099c);
    request<0x8c03099c, 4, kR4, kR5, kR6>(f);
}

TAVUN_FUNCTION(fn_8c0309c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0309c2);
    request<0x8c0309c2, mb::kWrite, kR4, kR5, kR6>(f);
}

TAVUN_FUNCTION(fn_8c0309e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0309e8);
    request<0x8c0309e8, mb::kSeek, kR4, kR5, kR6>(f);
}

TAVUN_FUNCTION(fn_8c030a0e) {
    Fn f(ctx, mem, resume_pc, 0x8c030a0e);
    request<0x8c030a0e, 256, kZero, kR4, kR5>(f);
}

TAVUN_FUNCTION(fn_8c030a32) {
    Fn f(ctx, mem, resume_pc, 0x8c030a32);
    request<0x8c030a32, 512, kZero, kR4, kZero>(f);
}

TAVUN_FUNCTION(fn_8c030a58) {
    Fn f(ctx, mem, resume_pc, 0x8c030a58);
    request<0x8c030a58, 1024, kZero, kR4, kZero>(f);
}

TAVUN_FUNCTION(fn_8c030a7c) {
    Fn f(ctx, mem, resume_pc, 0x8c030a7c);
    request<0x8c030a7c, 2048, kZero, kR4, kZero>(f);
}

TAVUN_FUNCTION(fn_8c030a9e) {
    Fn f(ctx, mem, resume_pc, 0x8c030a9e);
    request<0x8c030a9e, 4096, kZero, kR4, kR5>(f);
}

TAVUN_FUNCTION(fn_8c030ac6) {
    Fn f(ctx, mem, resume_pc, 0x8c030ac6);
    request<0x8c030ac6, 8192, kR4, kZero, kR5>(f);
}

TAVUN_FUNCTION(fn_8c030aec) {
    Fn f(ctx, mem, resume_pc, 0x8c030aec);
    request<0x8c030aec, 16384, kR4, kZero, kZero>(f);
}

// Set-up: the probe's result; when it found a monitor, one announcement hand-over under the
// lock. r14 the probe's result.
TAVUN_FUNCTION(fn_8c0307f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0307f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0307f8: goto entry;
    case 0x8c030810: goto probed;
    case 0x8c03081a: goto locked;
    case 0x8c030826: goto announced;
    case 0x8c030832: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st32(mb::kPresentPtr, mb::kMonitorPresent);
    r[4] = 1;
    r[5] = 4;
    r[6] = mb::kPresentPtr;
    f.call_reg(mb::kProbe, 0x8c030810);
probed:
    r[14] = r[0];
    if (r[14] == 0) goto leave;
    f.call(0x8c030b0e, fn_8c030b0e, 0x8c03081a);
locked:
    f.st32(mb::kCommand, mb::kAnnounce);
    f.st32(mb::kStatus, 0);
    f.call_reg(mb::kBreak, 0x8c030826);
announced:
    f.st32(mb::kCommand, 0xffffffff);
    f.st32(mb::kStatus, 0);
    f.call(0x8c030b28, fn_8c030b28, 0x8c030832);
released:
leave:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Formatted text to the monitor's console: formatted into a 1024-byte buffer on the stack, at
// most 1023 characters and the zero byte (the guest's formatter has no bound and a longer text
// would overwrite the saved pr), then written to handle 1. Frame: pr, the buffer below it, the
// formatter's argument cursor pushed as its stack word; the format at sp + 1028 on entry to the
// body, the operands after it.
TAVUN_FUNCTION(fn_8c030874) {
    Fn f(ctx, mem, resume_pc, 0x8c030874);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030874: goto entry;
    case 0x8c030894: goto formatted;
    case 0x8c03089e: goto measured;
    case 0x8c0308aa: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kConsoleBufferSize;
    f.push(r[15] + kConsoleBufferSize + 8);
    bounded_string_args(r, r[15] + 4, kConsoleBufferSize, f.ld32(r[15] + kConsoleBufferSize + 8));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c030894);
formatted:
    r[15] += 4;
    r[4] = r[15];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03089e);
measured:
    r[6] = r[0];
    r[5] = r[15];
    r[4] = 1;
    f.call(0x8c0309c2, fn_8c0309c2, 0x8c0308aa);
written:
    r[15] += kConsoleBufferSize;
    ctx.pr = f.pop();
    return f.rts();
}

// File size: open, seek to the end, close. r14 the name, then the handle; r13 the size.
TAVUN_FUNCTION(fn_8c0308d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0308d2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0308d2: goto entry;
    case 0x8c0308e6: goto opened;
    case 0x8c0308fa: goto sought;
    case 0x8c030904: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[5] = 0;
    f.call(0x8c030956, fn_8c030956, 0x8c0308e6);
opened:
    r[14] = r[0];
    r[13] = 0;
    if (r[14] == 0xffffffff) goto leave;
    r[4] = r[14];
    r[5] = 0;
    r[6] = 2;
    f.call(0x8c0309e8, fn_8c0309e8, 0x8c0308fa);
sought:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c03097a, fn_8c03097a, 0x8c030904);
closed:
leave:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// File exists: an open that succeeds is closed again. r14 the handle.
TAVUN_FUNCTION(fn_8c030920) {
    Fn f(ctx, mem, resume_pc, 0x8c030920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030920: goto entry;
    case 0x8c030930: goto opened;
    case 0x8c03093c: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[5] = 0;
    f.call(0x8c030956, fn_8c030956, 0x8c030930);
opened:
    r[14] = r[0];
    if (r[14] == 0xffffffff) {
        r[0] = 0;
        goto leave;
    }
    r[4] = r[14];
    f.call(0x8c03097a, fn_8c03097a, 0x8c03093c);
closed:
    r[0] = 1;
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c030b0e) {
    Fn f(ctx, mem, resume_pc, 0x8c030b0e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030b0e: goto entry;
    case 0x8c030b1a: goto locked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = mb::kLockWord;
    f.call_reg(mb::kTestAndSet, 0x8c030b1a);
locked:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c030b28) {
    Fn f(ctx, mem, resume_pc, 0x8c030b28);
    switch (f.at()) {
    case 0x8c030b28: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(mb::kLockWord, 0);
    return f.rts();
}

// Request core. r14 the code, then the status; r13, r12, r11 the operands.
TAVUN_FUNCTION(fn_8c030b32) {
    Fn f(ctx, mem, resume_pc, 0x8c030b32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030b32: goto entry;
    case 0x8c030b5a: goto locked;
    case 0x8c030b72: goto refused;
    case 0x8c030bb0: goto handed_over;
    case 0x8c030bb4: goto handed_over;
    case 0x8c030bd0: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    if (f.ld32(mb::kMonitorPresent) == 0) {
        r[0] = 0xffffffff;
        goto leave;
    }
    f.call(0x8c030b0e, fn_8c030b0e, 0x8c030b5a);
locked:
    if (!accepted_code(r[14])) {
        f.call(0x8c030b28, fn_8c030b28, 0x8c030b72);
    refused:
        r[0] = 0;
        goto leave;
    }
    f.st32(mb::kCommand, r[14]);
    f.st32(mb::kOperand1, r[13]);
    f.st32(mb::kOperand2, r[12]);
    f.st32(mb::kOperand3, r[11]);
    f.st32(mb::kStatus, 0);
    f.st32(mb::kAuxReply, 0);
    f.st32(mb::kLockWord, f.ld32(mb::kLockWord) | mb::kRequestPending);
    f.call_reg(mb::kBreak, 0x8c030bb0);
handed_over:
    if (f.ld32(mb::kLockWord) & mb::kRequestPending) {
        f.loop_head(0x8c030bb4);
        goto handed_over;
    }
    r[14] = f.ld32(mb::kStatus);
    f.st32(mb::kLastAuxReply, f.ld32(mb::kAuxReply));
    f.call(0x8c030b28, fn_8c030b28, 0x8c030bd0);
released:
    r[0] = r[14];
leave:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0307f8, fn_8c0307f8, 0x8c030844),
    TAVUN_ROW(0x8c030874, fn_8c030874, 0x8c0308d2),
    TAVUN_ROW(0x8c0308d2, fn_8c0308d2, 0x8c030918),
    TAVUN_ROW(0x8c030920, fn_8c030920, 0x8c03094e),
    TAVUN_ROW(0x8c030956, fn_8c030956, 0x8c030972),
    TAVUN_ROW(0x8c03097a, fn_8c03097a, 0x8c030994),
    TAVUN_ROW(0x8c03099c, fn_8c03099c, 0x8c0309ba),
    TAVUN_ROW(0x8c0309c2, fn_8c0309c2, 0x8c0309e0),
    TAVUN_ROW(0x8c0309e8, fn_8c0309e8, 0x8c030a06),
    TAVUN_ROW(0x8c030a0e, fn_8c030a0e, 0x8c030a2a),
    TAVUN_ROW(0x8c030a32, fn_8c030a32, 0x8c030a4c),
    TAVUN_ROW(0x8c030a58, fn_8c030a58, 0x8c030a72),
    TAVUN_ROW(0x8c030a7c, fn_8c030a7c, 0x8c030a96),
    TAVUN_ROW(0x8c030a9e, fn_8c030a9e, 0x8c030aba),
    TAVUN_ROW(0x8c030ac6, fn_8c030ac6, 0x8c030ae2),
    TAVUN_ROW(0x8c030aec, fn_8c030aec, 0x8c030b06),
    TAVUN_ROW(0x8c030b0e, fn_8c030b0e, 0x8c030b1e),
    TAVUN_ROW(0x8c030b28, fn_8c030b28, 0x8c030b32),
    TAVUN_ROW(0x8c030b32, fn_8c030b32, 0x8c030c3e),
};

}  // namespace orvex::gen
