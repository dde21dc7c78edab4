// The G2 DMA transfer driver's channel layer. Every routine reads the driver's state pointer
// afresh; open, release, fill, start, stop, suspend and protection run with SR.IMASK raised to
// 15 (the old level pushed) and put it back on every path.
#include "gen/tavun_part_04/g2_channels.h"

#include "gen/records/g2.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_04/dcache_ranges.h"
#include "gen/tavun_part_04/g2_front_end.h"
#include "gen/units.h"

namespace orvex::gen {

using sound::mask_pop;
using sound::mask_push;

namespace {
constexpr u32 kBusyTest = 0x8c04f6e0;
constexpr u32 kCacheRange = 0x8c04f046;
constexpr u32 kStop = 0x8c05a158;
constexpr u32 kAddressMask = 0x1fffffe0, kLengthMask = 0x01ffffe0, kLengthValid = 0x80000000;

u32 state(Fn& f) { return f.ld32(g2::kG2DriverStatePtr); }
u32 record_of(Fn& f, u32 channel) {
    return state(f) + g2::kChannels + g2::kChannelRecordSize * channel;
}
// The register group of the channel whose record is `rec`.
u32 channel_regs(Fn& f, u32 rec) {
    return f.ld32(state(f) + g2::kDmaRegs) + g2::kChannelRegsSize * f.ld32(rec + g2::kChannel);
}
// The record of index `idx` back to its released state; +36 is kept.
void reset_record(Fn& f, u32 idx) {
    const u32 rec = record_of(f, idx);
    f.st32(rec + g2::kChannel, idx);
    for (u32 off : {g2::kInUse, g2::kBusy, g2::kDone, g2::kG2Address, g2::kSystemAddress,
                    g2::kLengthWord, g2::kDirection, g2::kTriggerBits})
        f.st32(rec + off, 0);
    f.st32(rec + g2::kPreset, 3);
    f.st32(rec + g2::kCallback, 0);
    f.st32(rec + g2::kCallbackArg, 0);
}
void count(Fn& f, u32 table, u32 rec) {
    const u32 a = state(f) + table + 4 * f.ld32(rec + g2::kChannel);
    f.st32(a, f.ld32(a) + 1);
}
}  // namespace

TAVUN_FUNCTION(fn_8c058354) {
    Fn f(ctx, mem, resume_pc, 0x8c058354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058354: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(g2::kFifoStatus);
    f.st32(r[4], ~r[1] & 1);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0587f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0587f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0587f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(g2::kFifoStatus);
    f.st32(r[4], (r[1] & 0x10) == 0 ? 1 : 0);
    r[0] = 0;
    return f.rts();
}

// Open: 0 at the output first; an open channel answers 0x00090101, else its record is reset,
// marked open and handed out.
TAVUN_FUNCTION(fn_8c058368) {
    Fn f(ctx, mem, resume_pc, 0x8c058368);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058368: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    f.st32(r[4], 0);
    r[2] = record_of(f, r[5]);
    if (f.ld32(r[2] + g2::kInUse) == 1) {
        r[0] = g2::kChannelAlreadyOpen;
    } else {
        reset_record(f, f.ld32(r[2] + g2::kChannel));
        f.st32(r[2] + g2::kInUse, 1);
        f.st32(r[4], r[2]);
        r[0] = 0;
    }
    mask_pop(f);
    return f.rts();
}

// Release: the record reset and the channel's enable register cleared.
TAVUN_FUNCTION(fn_8c058480) {
    Fn f(ctx, mem, resume_pc, 0x8c058480);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058480: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    r[1] = f.ld32(r[4] + g2::kChannel);
    reset_record(f, r[1]);
    f.st32(f.ld32(state(f) + g2::kDmaRegs) + g2::kChannelRegsSize * r[1] + g2::kRegEnable, 0);
    mask_pop(f);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c058578) {
    Fn f(ctx, mem, resume_pc, 0x8c058578);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058578: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(channel_regs(f, r[4]) + g2::kRegSuspend, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0586cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0586cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0586cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    f.st32(channel_regs(f, r[4]) + g2::kRegSuspend, 1);
    mask_pop(f);
    r[0] = 0;
    return f.rts();
}

// Fill: addresses to 32 bytes below bit 29, the length's bits 5-24 with bit 31 set; the stacked
// direction, trigger flags (only the exact value 1 sets a bit), routine and argument.
TAVUN_FUNCTION(fn_8c058598) {
    Fn f(ctx, mem, resume_pc, 0x8c058598);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058598: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    f.st32(r[4] + g2::kG2Address, r[5] & kAddressMask);
    f.st32(r[4] + g2::kSystemAddress, r[6] & kAddressMask);
    f.st32(r[4] + g2::kLengthWord, (r[7] & kLengthMask) | kLengthValid);
    f.st32(r[4] + g2::kDirection, f.stack_word(4) & 1);
    r[1] = f.ld32(r[4] + g2::kTriggerBits);
    f.st32(r[4] + g2::kTriggerBits, f.stack_word(8) == 1 ? r[1] | 1 : r[1] & ~1u);
    r[1] = f.ld32(r[4] + g2::kTriggerBits);
    f.st32(r[4] + g2::kTriggerBits, f.stack_word(12) == 1 ? r[1] | 4 : r[1] & ~4u);
    f.st32(r[4] + g2::kTriggerBits, f.ld32(r[4] + g2::kTriggerBits) & 7);
    f.st32(r[4] + g2::kCallback, f.stack_word(16));
    f.st32(r[4] + g2::kCallbackArg, f.stack_word(20));
    f.st32(r[4] + g2::kDone, 0);
    mask_pop(f);
    r[0] = 0;
    return f.rts();
}

// Protection: 0x4659 in the top half, bits 20-26 of the lowest address in bits 8-14 and of the
// highest in bits 0-6; the value also kept in the copy word.
TAVUN_FUNCTION(fn_8c058630) {
    Fn f(ctx, mem, resume_pc, 0x8c058630);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058630: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    r[1] = 0x46590000 | ((r[4] >> 12) & 0x7f00) | ((r[5] >> 20) & 0x7f);
    f.st32(g2::kG2Apro, r[1]);
    f.st32(g2::kG2AproCopy, r[1]);
    mask_pop(f);
    r[0] = 0;
    return f.rts();
}

// Start: refused while the channel is busy; else the main-memory range goes through the cache
// maintenance and the channel is programmed and started, all in one masked section.
// Registers: r14 the record, r13 the extra trigger flag; the busy test's word at [sp].
TAVUN_FUNCTION(fn_8c058714) {
    Fn f(ctx, mem, resume_pc, 0x8c058714);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058714: goto entry;
    case 0x8c058738: goto busy_tested;
    case 0x8c058758: goto cache_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[5] = r[15];
    f.call(kBusyTest, fn_8c04f6e0, 0x8c058738);
busy_tested:
    if (f.ld32(r[15]) != 0) {
        r[0] = g2::kChannelBusyCode;
        goto epilogue;
    }
    r[4] = (f.ld32(r[14] + g2::kSystemAddress) & 0x1fffffff) | 0xa0000000;
    r[5] = f.ld32(r[14] + g2::kLengthWord) & 0x7fffffe0;
    f.call(kCacheRange, fn_8c04f046, 0x8c058758);
cache_done:
    r[1] = channel_regs(f, r[14]);
    f.st32(r[1] + g2::kRegEnable, 0);
    f.st32(r[1] + g2::kRegG2Address, f.ld32(r[14] + g2::kG2Address));
    f.st32(r[1] + g2::kRegSystemAddress, f.ld32(r[14] + g2::kSystemAddress));
    f.st32(r[1] + g2::kRegLength, f.ld32(r[14] + g2::kLengthWord));
    f.st32(r[1] + g2::kRegDirection, f.ld32(r[14] + g2::kDirection));
    f.st32(r[1] + g2::kRegTrigger, f.ld32(r[14] + g2::kTriggerBits) | (r[13] != 0 ? 2 : 0));
    f.st32(r[1] + g2::kRegEnable, 1);
    f.st32(r[14] + g2::kBusy, 1);
    count(f, g2::kStartCount, r[14]);
    f.st32(r[1] + g2::kRegStart, 1);
    r[0] = 0;
epilogue:
    r[15] += 4;
    mask_pop(f);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop: start register 0, busy 0, done 1, one more stop counted.
TAVUN_FUNCTION(fn_8c05a158) {
    Fn f(ctx, mem, resume_pc, 0x8c05a158);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a158: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_push(f);
    f.st32(channel_regs(f, r[4]) + g2::kRegStart, 0);
    f.st32(r[4] + g2::kBusy, 0);
    f.st32(r[4] + g2::kDone, 1);
    count(f, g2::kStopCount, r[4]);
    mask_pop(f);
    r[0] = 0;
    return f.rts();
}

// Stop all: stop on the four records in order.
TAVUN_FUNCTION(fn_8c058694) {
    Fn f(ctx, mem, resume_pc, 0x8c058694);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058694: goto entry;
    case 0x8c0586a4: goto stopped_0;
    case 0x8c0586ae: goto stopped_1;
    case 0x8c0586b8: goto stopped_2;
    case 0x8c0586c2: goto stopped_3;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = record_of(f, 0);
    f.call(kStop, fn_8c05a158, 0x8c0586a4);
stopped_0:
    r[4] = record_of(f, 1);
    f.call(kStop, fn_8c05a158, 0x8c0586ae);
stopped_1:
    r[4] = record_of(f, 2);
    f.call(kStop, fn_8c05a158, 0x8c0586b8);
stopped_2:
    r[4] = record_of(f, 3);
    f.call(kStop, fn_8c05a158, 0x8c0586c2);
stopped_3:
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058354, fn_8c058354, 0x8c058368),
    TAVUN_ROW(0x8c058368, fn_8c058368, 0x8c058480),
    TAVUN_ROW(0x8c058480, fn_8c058480, 0x8c058578),
    TAVUN_ROW(0x8c058578, fn_8c058578, 0x8c058598),
    TAVUN_ROW(0x8c058598, fn_8c058598, 0x8c058630),
    TAVUN_ROW(0x8c058630, fn_8c058630, 0x8c058694),
    TAVUN_ROW(0x8c058694, fn_8c058694, 0x8c0586cc),
    TAVUN_ROW(0x8c0586cc, fn_8c0586cc, 0x8c058714),
    TAVUN_ROW(0x8c058714, fn_8c058714, 0x8c0587f0),
    TAVUN_ROW(0x8c0587f0, fn_8c0587f0, 0x8c058804),
    TAVUN_ROW(0x8c05a158, fn_8c05a158, 0x8c05a1bc),
};

}  // namespace orvex::gen
