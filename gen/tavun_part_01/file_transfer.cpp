// Reads, poll, stop and seek of file objects. Every transfer is a request of the cart I/O
// queue; these routines queue it, watch the handle's state word and record the outcome in the
// file object's state. Failures of the synchronous read and the seek are reported to the
// file's error callback (always with -21) and then to the global one (with the result).
#include "gen/tavun_part_01/file_transfer.h"

#include "gen/records/file_api.h"
#include "gen/tavun_part_03/cart_handles.h"
#include "gen/tavun_part_03/cart_queue.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_api;

namespace {

bool is_open(Fn& f, u32 object) { return s32(f.ld32(object + kObjCartHandle)) >= 1; }

// The failure report for the file object r8 with the global code r9: state 5, then the
// file's callback, then the global one. `at` is 0 to start, or the return address of the
// file callback's call (`file_ret`) or the global one's (`global_ret`) to resume there.
void report(Fn& f, u32 at, u32 file_ret, u32 global_ret) {
    u32* r = f.r;
    if (at == file_ret) goto file_called;
    if (at == global_ret) return;
    f.st32(r[8] + kObjState, kFailed);
    r[1] = f.ld32(r[8] + kObjErrorCallback);
    if (r[1] != 0) {
        r[4] = f.ld32(r[8] + kObjErrorCallbackArg);
        r[5] = kErrTransfer;
        f.call_reg(r[1], file_ret);
    }
file_called:
    r[2] = f.ld32(kStatePtr);
    r[1] = f.ld32(r[2] + kStateErrorCallback);
    if (r[1] != 0) {
        r[4] = f.ld32(r[2] + kStateErrorCallbackArg);
        r[5] = r[9];
        f.call_reg(r[1], global_ret);
    }
}

}  // namespace

// Synchronous read: r8 = the file object, r9 = the failure code. Waits with no time limit,
// serving the queue itself between the state queries.
TAVUN_FUNCTION(fn_8c02071a) {
    Fn f(ctx, mem, resume_pc, 0x8c02071a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02071a: goto entry;
    case 0x8c020740: goto queued;
    case 0x8c020748: goto wait;
    case 0x8c020750: goto asked;
    case 0x8c020758: goto served;
    case 0x8c020760: goto finished;
    case 0x8c020790:
    case 0x8c0207a0: report(f, f.at(), 0x8c020790, 0x8c0207a0); goto failed;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    if (r[5] == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = f.ld32(r[8] + kObjCartHandle);
    r[1] = r[5];
    r[5] = r[6];
    r[6] = r[1] << kSectorShift;
    r[7] = r[8] + kObjTransferCount;
    f.call(cart::kRead, fn_8c03ea58, 0x8c020740);
queued:
    if (r[0] != 0 && r[0] != cart::kQueued) goto fail;
wait:
    r[4] = f.ld32(r[8] + kObjCartHandle);
    f.call(cart::kHandleState, fn_8c03e984, 0x8c020750);
asked:
    if (r[0] == cart::kQueued) {
        f.call(cart::kService, fn_8c03e69a, 0x8c020758);
    served:
        f.loop_head(0x8c020748);
        goto wait;
    }
    r[4] = f.ld32(r[8] + kObjCartHandle);
    f.call(cart::kHandleState, fn_8c03e984, 0x8c020760);
finished:
    if (r[0] != 0) goto fail;
    f.st32(r[8] + kObjState, kComplete);
    r[0] = 0;
    goto done;
fail:
    r[9] = kErrTransfer;
    report(f, 0, 0x8c020790, 0x8c0207a0);
failed:
    r[0] = kErrTransfer;
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Poll: the state, asking the handle only while a read is queued; 5 when not open.
TAVUN_FUNCTION(fn_8c02084c) {
    Fn f(ctx, mem, resume_pc, 0x8c02084c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02084c: goto entry;
    case 0x8c020868: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kFailed;
        return f.rts();
    }
    r[0] = f.ld32(r[4] + kObjState);
    if (r[0] != kReading) return f.rts();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = f.ld32(r[8] + kObjCartHandle);
    f.call(cart::kHandleState, fn_8c03e984, 0x8c020868);
asked:
    if (r[0] == 0)
        f.st32(r[8] + kObjState, kComplete);
    else if (r[0] != cart::kQueued)
        f.st32(r[8] + kObjState, kFailed);
    r[0] = f.ld32(r[8] + kObjState);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Seek: r8 = the file object, r9 = the result of a refusal (-17 beyond the end, else -16).
TAVUN_FUNCTION(fn_8c0208b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0208b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0208b8: goto entry;
    case 0x8c0208d0: goto sought;
    case 0x8c020900:
    case 0x8c020910: report(f, f.at(), 0x8c020900, 0x8c020910); goto refused;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = f.ld32(r[8] + kObjCartHandle);
    r[5] <<= kSectorShift;
    f.call(cart::kSeek, cart_io_handle_seek, 0x8c0208d0);
sought:
    if (r[0] == 0) {
        f.st32(r[8] + kObjState, kComplete);
        goto done;
    }
    r[9] = r[0] == cart::kSeekBeyondEnd ? kErrSeekRange : kErrSeekRefused;
    report(f, 0, 0x8c020900, 0x8c020910);
refused:
    r[0] = r[9];
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Asynchronous read: the sector count when queued (or when there is nothing to read), 0 when
// the cart I/O layer refused. r8 = the file object, r9 = the sector count.
TAVUN_FUNCTION(fn_8c0209a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0209a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0209a0: goto entry;
    case 0x8c0209c8: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    if ((r[6] & 31) != 0) {
        r[0] = kErrAlign;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[4] = f.ld32(r[8] + kObjCartHandle);
    r[5] = r[6];
    r[6] = r[9] << kSectorShift;
    r[7] = r[8] + kObjTransferCount;
    f.call(cart::kReadAsync, fn_8c03ec10, 0x8c0209c8);
queued:
    if (r[0] == cart::kQueued) {
        f.st32(r[8] + kObjState, kReading);
        r[0] = r[9];
    } else if (r[0] == 0) {
        f.st32(r[8] + kObjState, kReading);
        f.st32(r[8] + kObjState, kComplete);
        r[0] = r[9];
    } else {
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Stop: aborts a queued read and serves the queue with interrupts masked until the handle is
// no longer busy, for at most 1563 ticks. r8 = the file object, r9 = the start tick, r10 = the
// interrupt mask level to restore.
TAVUN_FUNCTION(fn_8c020a20) {
    Fn f(ctx, mem, resume_pc, 0x8c020a20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020a20: goto entry;
    case 0x8c020a40: goto aborted;
    case 0x8c020a54: goto started;
    case 0x8c020a58: goto wait;
    case 0x8c020a60: goto asked;
    case 0x8c020a6c: goto served;
    case 0x8c020a74: goto ticked;
    case 0x8c020a7c: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    if (f.ld32(r[8] + kObjState) == kReading) {
        r[4] = f.ld32(r[8] + kObjCartHandle);
        f.call(cart::kAbort, fn_8c03ed94, 0x8c020a40);
    }
aborted:
    r[10] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c020a54);
started:
    r[9] = r[0];
wait:
    r[4] = f.ld32(r[8] + kObjCartHandle);
    f.call(cart::kHandleState, fn_8c03e984, 0x8c020a60);
asked:
    if (r[0] != cart::kQueued) {
        kernel::set_imask(ctx, r[10]);
        f.st32(r[8] + kObjState, kComplete);
        r[0] = 0;
        goto done;
    }
    f.call(cart::kService, fn_8c03e69a, 0x8c020a6c);
served:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c020a74);
ticked:
    r[4] = r[9];
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c020a7c);
measured:
    if (r[0] > 1563) {
        kernel::set_imask(ctx, r[10]);
        r[0] = kErrTransfer;
        goto done;
    }
    f.loop_head(0x8c020a58);
    goto wait;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02071a, fn_8c02071a, 0x8c02084c),
    TAVUN_ROW(0x8c02084c, fn_8c02084c, 0x8c0208b8),
    TAVUN_ROW(0x8c0208b8, fn_8c0208b8, 0x8c0209a0),
    TAVUN_ROW(0x8c0209a0, fn_8c0209a0, 0x8c020a20),
    TAVUN_ROW(0x8c020a20, fn_8c020a20, 0x8c020b00),
};

}  // namespace orvex::gen
