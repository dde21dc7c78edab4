// Cart I/O driver start-up: the G1 bus programmed, bank 0 selected, queue and handle table
// zeroed, the table header (block 0) checked and the data file's start (block 3) read, then
// the queue service installed last. Shutdown undoes the service and the bus setting.
#include "gen/tavun_part_03/cart_startup.h"

#include "gen/records/cart_io.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

namespace {

// The pcs of one block read's wait: the start tick, the loop head and the calls in the loop.
struct WaitPcs {
    u32 started, ticked, loop, polled, now, elapsed, scaled, stopped;
};
constexpr WaitPcs kHeaderWait = {0x8c03e4f0, 0x8c03e4f8, 0x8c03e4fc, 0x8c03e504, 0x8c03e50c,
                                 0x8c03e514, 0x8c03e51c, 0x8c03e528};
constexpr WaitPcs kDataWait = {0x8c03e58a, 0x8c03e592, 0x8c03e596, 0x8c03e59e, 0x8c03e5a6,
                               0x8c03e5ae, 0x8c03e5b6, 0x8c03e5c2};

// Starts block `block` into the work area (r9) and waits for it, r10 = the start tick; true
// when it arrived, false after a stop on the time limit. `at` resumes at one of the pcs.
bool read_block(Fn& f, u32 block, const WaitPcs& p, u32 at) {
    u32* r = f.r;
    if (at == p.started) goto started;
    if (at == p.ticked) goto ticked;
    if (at == p.loop) goto wait;
    if (at == p.polled) goto polled;
    if (at == p.now) goto have_now;
    if (at == p.elapsed) goto have_elapsed;
    if (at == p.scaled) goto scaled;
    if (at == p.stopped) return false;
    r[4] = r[9];
    r[5] = block;
    r[6] = 1;
    f.call(0x8c03f12a, cart_io_start_mpr_record_dma, p.started);
started:
    f.call(0x8c021dfe, timer_get_ticks, p.ticked);
ticked:
    r[10] = r[0];
wait:
    f.call(0x8c03f374, cart_io_dma_abort_if_idle, p.polled);
polled:
    if (r[0] != 0) return true;
    f.call(0x8c021dfe, timer_get_ticks, p.now);
have_now:
    r[4] = r[10];
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, p.elapsed);
have_elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, p.scaled);
scaled:
    if (r[0] > 6400) {
        f.call(0x8c03f364, cart_io_dma_abort, p.stopped);
        return false;
    }
    f.loop_head(p.loop);
    goto wait;
}

}  // namespace

// Start-up: r8 = handle count, r9 = work area, r10 = the start tick of a block read.
TAVUN_FUNCTION(fn_8c03e410) {
    Fn f(ctx, mem, resume_pc, 0x8c03e410);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e410: goto entry;
    case 0x8c03e47c: goto bank_selected;
    case 0x8c03e4a0: goto queue_cleared;
    case 0x8c03e4c8: goto table_cleared;
    case 0x8c03e4f0:
    case 0x8c03e4f8:
    case 0x8c03e4fc:
    case 0x8c03e504:
    case 0x8c03e50c:
    case 0x8c03e514:
    case 0x8c03e51c:
    case 0x8c03e528: goto header_wait;
    case 0x8c03e550: goto header_compared;
    case 0x8c03e58a:
    case 0x8c03e592:
    case 0x8c03e596:
    case 0x8c03e59e:
    case 0x8c03e5a6:
    case 0x8c03e5ae:
    case 0x8c03e5b6:
    case 0x8c03e5c2: goto data_wait;
    case 0x8c03e5e8: goto divided;
    case 0x8c03e60c: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kStarted) == kStartedMark) {
        r[0] = 0;
        return f.rts();
    }
    if (r[5] == 0) {
        r[0] = kBadArgument;
        return f.rts();
    }
    if ((r[5] & 31) != 0) {
        r[0] = kMisaligned;
        return f.rts();
    }
    f.st32(kGdapro, 0x8843007f);
    f.st32(kG1crc, 0x00000a32);
    f.st32(kG1cwc, 0x00000a32);
    f.st32(kG1gdrc, 0x0000600a);
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[4] = 0;
    f.call(0x8c03fbd4, cart_io_select_mpr_bank, 0x8c03e47c);
bank_selected:
    f.st32(kDmaBusy, 0);
    f.st32(kLock, 0);
    f.st32(kQueueCount, 0);
    r[4] = kQueue;
    r[5] = 0;
    r[6] = kQueueEntries * kRequestSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03e4a0);
queue_cleared:
    f.st32(kRecordCount, 0);
    f.st32(kHandleCount, r[8]);
    f.st32(kWorkArea, r[9]);
    f.st32(kHandleTable, r[9] + kWorkBuffer);
    r[4] = r[9] + kWorkBuffer;
    r[5] = 0;
    r[6] = kHandleSize * (r[8] + 1);
    f.call(0x8c0fc8a0, libc_memset, 0x8c03e4c8);
table_cleared:
    if (!read_block(f, 0, kHeaderWait, 0)) goto timed_out;
    goto header_read;
header_wait:
    if (!read_block(f, 0, kHeaderWait, f.resume_pc)) goto timed_out;
header_read:
    r[4] = r[9];
    r[5] = kHeaderText;
    r[6] = 16;
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03e550);
header_compared:
    if (r[0] != 0) {
        r[0] = kBadHeader;
        goto done;
    }
    f.st32(kRecordCount, f.ld32(r[9] + 16));
    f.st32(kRecordCountCopy, f.ld32(kRecordCount));
    if (!read_block(f, 3, kDataWait, 0)) goto timed_out;
    goto data_read;
data_wait:
    if (!read_block(f, 3, kDataWait, f.resume_pc)) goto timed_out;
data_read:
    f.st32(kDataBase, f.ld32(r[9] + 8));
    r[1] = f.ld32(kDataBase);
    r[0] = kBankSpan;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03e5e8);
divided:
    f.st32(kDataBaseBank, r[0]);
    r[4] = 0x900;
    r[5] = 0x8c03e69a;
    r[6] = 0x50;
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c03e60c);
installed:
    f.st32(kIrqId, r[0]);
    f.st32(kStarted, kStartedMark);
    r[0] = 0;
    goto done;
timed_out:
    r[0] = kTimeOut;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Shutdown: the channel stopped, the queue service removed, the G1 bus closed.
TAVUN_FUNCTION(fn_8c03e678) {
    Fn f(ctx, mem, resume_pc, 0x8c03e678);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e678: goto entry;
    case 0x8c03e680: goto stopped;
    case 0x8c03e68a: goto removed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c03f364, cart_io_dma_abort, 0x8c03e680);
stopped:
    r[4] = f.ld32(kIrqId);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c03e68a);
removed:
    f.st32(kGdapro, 0x88437f00);
    f.st32(kStarted, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03e410, fn_8c03e410, 0x8c03e678),
    TAVUN_ROW(0x8c03e678, fn_8c03e678, 0x8c03e69a),
};

}  // namespace orvex::gen
