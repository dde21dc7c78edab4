// The cartridge bus driver. Every transfer is a G1 DMA from the cartridge, started here and
// then polled: a transfer is over when SB_GDST bit 0 reads 0. `cart_io_dma_busy` keeps one
// transfer in flight, `cart_io_lock` keeps all out while the board owns the bus.
#include "gen/tavun_part_03/cart_bus.h"

#include "gen/records/cart_io.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_04/dcache_ranges.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

namespace {

// Destinations outside the uncached and control areas need the cache made safe first.
bool cached(u32 destination) {
    const u32 area = destination & 0xe0000000;
    return area != 0xa0000000 && area != 0xe0000000;
}

void start_channel(Fn& f, u32 destination, u32 length) {
    f.st32(kGdstar, destination & 0x1fffffe0);
    f.st32(kGdlen, length);
    f.st32(kGddir, 1);
    f.st32(kGden, 1);
    f.st32(kGdst, 1);
}

}  // namespace

// Bank select: EPR offset 0x7fffff, then the bank through the PIO data port.
TAVUN_FUNCTION(cart_io_select_mpr_bank) {
    Fn f(ctx, mem, resume_pc, 0x8c03fbd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03fbd4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(kEprLow, 0xffff);
    f.st16(kEprHigh, 0x007f);
    f.st16(kPioData, r[4]);
    f.st16(kCurrentBank, r[4]);
    return f.rts();
}

// Block DMA start: r8 = destination, r9 = first block, r10 = block count. Always bank 0.
TAVUN_FUNCTION(cart_io_start_mpr_record_dma) {
    Fn f(ctx, mem, resume_pc, 0x8c03f12a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f12a: goto entry;
    case 0x8c03f160: goto cache_safe;
    case 0x8c03f170: goto bank_selected;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kDmaBusy) != 0 || f.ld32(kLock) != 0) {
        r[0] = kBusy;
        return f.rts();
    }
    if (r[6] == 0) {
        r[0] = 0;
        return f.rts();
    }
    if ((r[4] & 31) != 0) {
        r[0] = kMisaligned;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    if (cached(r[8])) {
        r[4] = r[8];
        r[5] = r[10] << 6;
        f.call(kCacheBeforeDma, fn_8c04eb9a, 0x8c03f160);
    }
cache_safe:
    f.st32(kDmaBusy, 1);
    r[4] = 0;
    f.call(0x8c03fbd4, cart_io_select_mpr_bank, 0x8c03f170);
bank_selected:
    f.st16(kMprRecordIndex, r[9]);
    start_channel(f, r[8], r[10] << 6);
    r[0] = 0;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// File DMA start: r8 = destination, r9 = file, r10 = byte offset, r11 = length; the bank is
// the caller's stack word, read again after the pushes. The spacing delay counts in r2.
TAVUN_FUNCTION(fn_8c03f218) {
    Fn f(ctx, mem, resume_pc, 0x8c03f218);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f218: goto entry;
    case 0x8c03f250: goto cache_safe;
    case 0x8c03f262: goto spacing;
    case 0x8c03f28a: goto bank_selected;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kDmaBusy) != 0 || f.ld32(kLock) != 0) {
        r[0] = kBusy;
        return f.rts();
    }
    if ((r[4] & 31) != 0 || (r[7] & 31) != 0) {
        r[0] = kMisaligned;
        return f.rts();
    }
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    if (cached(r[8])) {
        r[4] = r[8];
        r[5] = r[11];
        f.call(kCacheBeforeDma, fn_8c04eb9a, 0x8c03f250);
    }
cache_safe:
    r[1] = f.ld32(kLastFileDmaLength);
    if (s32(r[1]) < 421) {
        r[2] = (421 - r[1]) * 36;
    spacing:
        f.spin(0x8c03f262, r[2], rule::kLoopHead);
    }
    f.st32(kLastFileDmaLength, r[11]);
    f.st32(kDmaBusy, 1);
    r[4] = f.stack_word(20) & 0xffff;
    if (r[4] != (f.ld16(kCurrentBank) & 0xffff)) f.call(0x8c03fbd4, cart_io_select_mpr_bank, 0x8c03f28a);
bank_selected:
    f.st16(kMprFileIndex, r[9]);
    f.st16(kMprOffsetLow, (r[10] >> 1) & 0xffff);
    f.st16(kMprOffsetHigh, r[10] >> 17);
    start_channel(f, r[8], r[11]);
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Completion poll: 0 while SB_GDST runs; else the channel off, busy cleared, 1.
TAVUN_FUNCTION(cart_io_dma_abort_if_idle) {
    Fn f(ctx, mem, resume_pc, 0x8c03f374);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f374: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(kGdst) & 1) != 0) {
        r[0] = 0;
        return f.rts();
    }
    f.st32(kGden, 0);
    f.st32(kDmaBusy, 0);
    r[0] = 1;
    return f.rts();
}

// Stop: the channel off and busy cleared, whatever it is doing.
TAVUN_FUNCTION(cart_io_dma_abort) {
    Fn f(ctx, mem, resume_pc, 0x8c03f364);
    switch (f.at()) {
    case 0x8c03f364: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kGden, 0);
    f.st32(kDmaBusy, 0);
    return f.rts();
}

// Synchronous block read with 6400 scaled ticks per block: r8 = block count, r9 = start tick.
// The start's result is not examined.
TAVUN_FUNCTION(fn_8c03ef54) {
    Fn f(ctx, mem, resume_pc, 0x8c03ef54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ef54: goto entry;
    case 0x8c03ef74: goto started;
    case 0x8c03ef7c: goto have_start;
    case 0x8c03ef80: goto wait;
    case 0x8c03ef88: goto polled;
    case 0x8c03ef90: goto have_now;
    case 0x8c03ef98: goto have_elapsed;
    case 0x8c03efa0: goto scaled;
    case 0x8c03efac: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0 || s32(r[6]) < 1) {
        r[0] = kBadArgument;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[6];
    r[1] = r[4];
    r[4] = r[5];
    r[5] = r[1];
    f.call(0x8c03f12a, cart_io_start_mpr_record_dma, 0x8c03ef74);
started:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03ef7c);
have_start:
    r[9] = r[0];
wait:
    f.call(0x8c03f374, cart_io_dma_abort_if_idle, 0x8c03ef88);
polled:
    if (r[0] != 0) {
        r[0] = 0;
        goto done;
    }
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03ef90);
have_now:
    r[4] = r[9];
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c03ef98);
have_elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c03efa0);
scaled:
    if (r[0] > r[8] * 6400) {
        f.call(0x8c03f364, cart_io_dma_abort, 0x8c03efac);
    stopped:
        r[0] = kTimeOut;
        goto done;
    }
    f.loop_head(0x8c03ef80);
    goto wait;
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Bus lock take: tested and set with every interrupt masked; r8 = the level to restore.
TAVUN_FUNCTION(fn_8c03f000) {
    Fn f(ctx, mem, resume_pc, 0x8c03f000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f000: goto entry;
    case 0x8c03f00c: goto masked;
    case 0x8c03f01c: goto refused;
    case 0x8c03f030: goto taken;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[4] = 15;
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03f00c);
masked:
    r[8] = r[0];
    r[4] = r[8];
    if (f.ld32(kDmaBusy) != 0) {
        f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03f01c);
    refused:
        r[0] = 0;
        goto done;
    }
    f.st32(kLock, 1);
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03f030);
taken:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(cart_io_release_init_lock) {
    Fn f(ctx, mem, resume_pc, 0x8c03f04c);
    switch (f.at()) {
    case 0x8c03f04c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kLock, 0);
    return f.rts();
}

// SR.IMASK = r4 & 15; the previous level in r0, the other SR bits kept.
TAVUN_FUNCTION(cart_io_set_irq_mask) {
    Fn f(ctx, mem, resume_pc, 0x8c03f0fa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f0fa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kernel::imask(ctx);
    kernel::set_imask(ctx, r[4] & 15);
    return f.rts();
}

TAVUN_FUNCTION(cart_io_get_reader_context) {
    Fn f(ctx, mem, resume_pc, 0x8c03efe2);
    switch (f.at()) {
    case 0x8c03efe2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kRecordCount);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03fbd4, cart_io_select_mpr_bank, 0x8c03fc10),
    TAVUN_ROW(0x8c03f12a, cart_io_start_mpr_record_dma, 0x8c03f218),
    TAVUN_ROW(0x8c03f218, fn_8c03f218, 0x8c03f364),
    TAVUN_ROW(0x8c03f374, cart_io_dma_abort_if_idle, 0x8c03f3a6),
    TAVUN_ROW(0x8c03f364, cart_io_dma_abort, 0x8c03f374),
    TAVUN_ROW(0x8c03ef54, fn_8c03ef54, 0x8c03efe2),
    TAVUN_ROW(0x8c03f000, fn_8c03f000, 0x8c03f04c),
    TAVUN_ROW(0x8c03f04c, cart_io_release_init_lock, 0x8c03f05c),
    TAVUN_ROW(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03f12a),
    TAVUN_ROW(0x8c03efe2, cart_io_get_reader_context, 0x8c03f000),
};

}  // namespace orvex::gen
