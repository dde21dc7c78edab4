// The peripheral service between the Holly interrupts and the Maple driver.
#include "gen/tavun_part_02/periph_service.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/tavun_part_04/maple_cycle.h"
#include "gen/tavun_part_04/maple_direct.h"
#include "gen/tavun_part_04/maple_queue.h"
#include "gen/tavun_part_04/maple_settings.h"
#include "gen/tavun_part_04/maple_setup.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

constexpr u32 kDriverSetUp1 = 0x8c04fa44;
constexpr u32 kDriverSetUp2 = 0x8c04fb9c;
constexpr u32 kDriverStart = 0x8c04ffc8;
constexpr u32 kDriverTake = 0x8c05025c;
constexpr u32 kDriverServiced = 0x8c0502cc;
constexpr u32 kDriverDecode = 0x8c0502e8;
constexpr u32 kDriverGunMask = 0x8c05079c;
constexpr u32 kDriverQueue = 0x8c050f58;
constexpr u32 kUnitComplete = 0x8c03b590;
constexpr u32 kUnitRecordOf = 0x8c03b524;
constexpr u32 kPortRecordOf = 0x8c03b544;

u32 maple(Fn& f) { return f.ld32(kMapleStatePtr); }
void increment(Fn& f, u32 a) { f.st32(a, f.ld32(a) + 1); }
u32 buffer_index(Fn& f) { return f.ld32(kBufferIndex) & 1; }

}  // namespace

TAVUN_FUNCTION(fn_8c03a984) {
    Fn f(ctx, mem, resume_pc, 0x8c03a984);
    switch (f.at()) {
    case 0x8c03a984: goto entry;
    case 0x8c03a99a: goto stepped;
    case 0x8c03a9c4: goto recovered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    increment(f, kVblankCount);
    f.call(0x8c03aea0, fn_8c03aea0, 0x8c03a99a);
stepped:
    if (f.ld32(kStartFailRun) <= 60) goto done;
    f.st32(maple(f) + kMapleServiced, 0);
    f.st8(f.ld32(kMapleLockWord), 0);
    f.call(0x8c03b1f8, fn_8c03b1f8, 0x8c03a9c4);
recovered:
    f.st32(kStartFailRun, 0);
    increment(f, kRecoveryCount);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the hook slot; the saved SR.IMASK is the lowest frame word.
TAVUN_FUNCTION(fn_8c03a9e4) {
    Fn f(ctx, mem, resume_pc, 0x8c03a9e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a9e4: goto entry;
    case 0x8c03aa04: goto ticked;
    case 0x8c03aa14: goto timed;
    case 0x8c03aa3c: goto serviced;
    case 0x8c03aa40: goto gun_done;
    case 0x8c03aa48: goto hook;
    case 0x8c03aa58: goto hook_called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03aa04);
ticked:
    f.st32(kDmaEndTick, r[0]);
    r[4] = f.ld32(kDmaStartTick);
    r[5] = f.ld32(kDmaEndTick);
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c03aa14);
timed:
    f.st32(kDmaTicks, r[0]);
    if (f.ld32(kSkipDmaEnd) != 0) {
        f.st32(kSkipDmaEnd, 0);
        increment(f, kSkippedDmaEnd);
        goto acknowledge;
    }
    increment(f, kDmaEndCount);
    f.call(0x8c03b1f8, fn_8c03b1f8, 0x8c03aa3c);
serviced:
    f.call(0x8c03aab6, fn_8c03aab6, 0x8c03aa40);
gun_done:
    r[14] = 0;
hook:
    r[1] = f.ld32(kDmaEndHooks + 4 * r[14]);
    if (r[1] != 0) f.call_reg(r[1], 0x8c03aa58);
hook_called:
    r[14] += 1;
    if (r[14] < 32) {
        f.loop_head(0x8c03aa48);
        goto hook;
    }
acknowledge:
    f.st32(kSbIstnrm, 0x1000);
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The queued word 1 is the local word at r15 + 8, above the two stacked arguments.
TAVUN_FUNCTION(fn_8c03aab6) {
    Fn f(ctx, mem, resume_pc, 0x8c03aab6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03aab6: goto entry;
    case 0x8c03ab60: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kGunRequest);
    if (r[1] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[1];
    f.st32(kGunDescriptor | 0xa0000000u, 0x80000200u | ((r[14] - 1) << 16));
    f.st32(kSkipDmaEnd, 1);
    r[2] = f.ld32(maple(f) + kMapleRegisters);
    f.st32(r[2] + 0x04, 0x0c147ba0);
    f.st32(r[2] + 0x18, 1);
    f.st32(r[15] + 8, 1);
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = (r[14] - 1) * 6;
    r[5] = 9;
    r[6] = r[15] + 8;
    r[7] = 1;
    f.call(kDriverQueue, fn_8c050f58, 0x8c03ab60);
queued:
    f.st32(kGunIssued, r[14]);
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03ab7c) {
    Fn f(ctx, mem, resume_pc, 0x8c03ab7c);
    switch (f.at()) {
    case 0x8c03ab7c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    increment(f, kVblankOverCount);
    const u32 over = kOverCount + 2 * buffer_index(f);
    f.st16(over, (f.ld16(over) + 1) & 0xffff);
    f.st32(kSbIstnrm, 0x2000);
    return f.rts();
}

// r1 = the source unit record, r2 = the destination, r3 = the index.
TAVUN_FUNCTION(fn_8c03aba2) {
    Fn f(ctx, mem, resume_pc, 0x8c03aba2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03aba2: goto entry;
    case 0x8c03abb4: goto unit;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = maple(f) + kMapleUnits;
    r[2] = kUnitRecords;
    r[3] = 0;
unit:
    for (u32 i = 0; i < 4; ++i) f.st8(r[2] + i, f.ld8(r[1] + i));
    f.st32(r[2] + 8, f.ld32(r[1] + 16));
    for (u32 i = 0; i < 4; ++i) f.st8(r[2] + 4 + i, f.ld8(r[1] + 8 + i));
    f.st32(r[2] + 12, f.ld32(r[1] + 20));
    r[1] += 44;
    r[2] += 24;
    r[3] += 1;
    if (r[3] < 24) {
        f.loop_head(0x8c03abb4);
        goto unit;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03ac44) {
    Fn f(ctx, mem, resume_pc, 0x8c03ac44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ac44: goto entry;
    case 0x8c03ac5c: goto vblank_registered;
    case 0x8c03ac70: goto dma_end_registered;
    case 0x8c03ac84: goto over_registered;
    case 0x8c03ad18: goto counters_cleared;
    case 0x8c03ad28: goto units_cleared;
    case 0x8c03ad38: goto completions_cleared;
    case 0x8c03ad48: goto hooks_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0x900;
    r[5] = 0x8c03a984;
    r[6] = f.ld32(kServicePriorityWords);
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c03ac5c);
vblank_registered:
    f.st32(kVblankInHandle, r[0]);
    r[4] = 0xa00;
    r[5] = 0x8c03a9e4;
    r[6] = f.ld32(kServicePriorityWords + 4);
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c03ac70);
dma_end_registered:
    f.st32(kDmaEndHandle, r[0]);
    r[4] = 0xa20;
    r[5] = 0x8c03ab7c;
    r[6] = f.ld32(kServicePriorityWords + 12);
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c03ac84);
over_registered:
    f.st32(kVblankOverHandle, r[0]);
    for (u32 a : {kServiceSpare, kBufferIndex, kSavedBorder, kFlashActive, kGunRequest, kGunIssued})
        f.st32(a, 0);
    f.st32(kGunPort, 0xffffffffu);
    for (u32 a : {kFlashCount, kSkipDmaEnd, kSkippedDmaEnd, kStartFailRun, kRecoveryCount})
        f.st32(a, 0);
    r[4] = kStartCount;
    r[5] = 0;
    r[6] = 56;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03ad18);
counters_cleared:
    r[4] = kUnitRecords;
    r[5] = 0;
    r[6] = 576;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03ad28);
units_cleared:
    r[4] = kCompletions;
    r[5] = 0;
    r[6] = 576;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03ad38);
completions_cleared:
    r[4] = kDmaEndHooks;
    r[5] = 0;
    r[6] = 128;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03ad48);
hooks_cleared:
    ctx.pr = f.pop();
    return f.rts();
}

// The two start variants share one body; r13 = variant 2, r12 = the driver's result, r8-r11
// keep the caller's r4-r7; the saved SR.IMASK is the lowest frame word.
namespace {
template <u32 Base>
void start_variant(Fn& f, bool variant2);
}

TAVUN_FUNCTION(fn_8c03ad80) {
    Fn f(ctx, mem, resume_pc, 0x8c03ad80);
    start_variant<0x8c03ad80>(f, false);
}

TAVUN_FUNCTION(fn_8c03ae10) {
    Fn f(ctx, mem, resume_pc, 0x8c03ae10);
    start_variant<0x8c03ae10>(f, true);
}

namespace {
template <u32 Base>
void start_variant(Fn& f, bool variant2) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x24: goto set_up_done;
    case Base + 0x3c: goto driver_done;
    case Base + 0x40: goto refreshed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    f.st32(kMapleLockWord, f.ld32(kMapleLockWord) | 0xa0000000u);
    f.call(0x8c03ac44, fn_8c03ac44, Base + 0x24);
set_up_done:
    if (variant2) {
        r[4] = r[8];
        r[5] = r[9];
        r[6] = r[10];
        r[7] = r[11];
        f.call(kDriverSetUp2, fn_8c04fb9c, Base + 0x3c);
    } else {
        r[4] = r[9];
        r[5] = 0xc000;
        r[6] = r[8];
        r[7] = 0xc000;
        f.call(kDriverSetUp1, fn_8c04fa44, Base + 0x3c);
    }
driver_done:
    r[12] = r[0];
    f.call(0x8c03aba2, fn_8c03aba2, Base + 0x40);
refreshed:
    f.st32(kStarted, 1);
    f.st32(kSbIml4nrm, f.ld32(kSbIml4nrm) | 0x3000);
    r[0] = r[12];
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

// r14 = the driver's start result.
TAVUN_FUNCTION(fn_8c03aea0) {
    Fn f(ctx, mem, resume_pc, 0x8c03aea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03aea0: goto entry;
    case 0x8c03af8c: goto error_serviced;
    case 0x8c03af94: goto error_started;
    case 0x8c03af9c: goto error_refreshed;
    case 0x8c03afa4: goto started;
    case 0x8c03afd0: goto refreshed;
    case 0x8c03afe4: goto refused_serviced;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kStarted) == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    f.st32(kGunPort, f.ld32(kGunIssued) - 1);
    f.st32(kGunIssued, 0);
    if (f.ld32(kGunRequest) != 0) {
        f.st32(kGunH, f.ld32(kSpgTriggerPos) & 0x3ff);
        f.st32(kGunV, (f.ld32(kSpgTriggerPos) >> 16) & 0x3ff);
    }
    f.st32(kGunRequest, 0);
    if (f.ld32(kFlashActive) != 0) {
        f.st32(kVoBorderCol, f.ld32(kSavedBorder));
        f.st32(kVoControl, f.ld32(kVoControl) & 0xfffffff7u);
        f.st32(kFlashActive, 0);
    }
    if ((f.ld32(kSbIsterr) & 0xf00) == 0) goto normal;
    for (u32 bit = 11; bit >= 8; --bit)
        if (f.ld32(kSbIsterr) & (1u << bit)) increment(f, kErrorCountB11 + 4 * (11 - bit));
    f.st32(kSbIsterr, 0xf00);
    f.call(0x8c03b1f8, fn_8c03b1f8, 0x8c03af8c);
error_serviced:
    f.call(kDriverStart, fn_8c04ffc8, 0x8c03af94);
error_started:
    r[14] = r[0];
    if (s32(r[14]) >= 0) f.call(0x8c03aba2, fn_8c03aba2, 0x8c03af9c);
error_refreshed:
    goto done;
normal:
    f.call(kDriverStart, fn_8c04ffc8, 0x8c03afa4);
started:
    r[14] = r[0];
    if (s32(r[14]) < 0) {
        f.call(0x8c03b1f8, fn_8c03b1f8, 0x8c03afe4);
        goto refused_serviced;
    }
    f.st32(kSkipDmaEnd, 0);
    r[1] = buffer_index(f);
    f.st16(kOverCount + 2 * r[1], 0);
    f.st16(kStartLine + 2 * r[1], f.ld32(kSpgStatus) & 0x3ff);
    f.call(0x8c03aba2, fn_8c03aba2, 0x8c03afd0);
refreshed:
    increment(f, kStartCount);
    f.st32(kStartFailRun, 0);
    goto done;
refused_serviced:
    increment(f, kStartFailCount);
    increment(f, kStartFailRun);
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the mask, r2 = the port, r3 = the unit record, r5 = the port record, r6 = the sample.
TAVUN_FUNCTION(fn_8c03b118) {
    Fn f(ctx, mem, resume_pc, 0x8c03b118);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03b118: goto entry;
    case 0x8c03b130: goto port;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(maple(f) + kMapleGunMask) & 0xff;
    r[2] = 0;
port:
    if (r[1] & (1u << r[2])) {
        const u32 unit = f.ld8(kGunPortUnits + r[2]) & 0xff;
        r[3] = kUnitRecords + 24 * unit;
        r[5] = maple(f) + kMaplePorts + 120 * unit;
        f.st8(kTriggerPrevious + r[2], f.ld8(kTriggerCurrent + r[2]));
        if ((f.ld32(r[5]) & 0x80) && f.ld8(r[3] + 2) == 0 && f.ld8(r[3] + 4) == 8) {
            r[6] = f.ld8(f.ld32(r[3] + 8) + 8) & 4;
            f.st8(kTriggerCurrent + r[2], r[6]);
            if (r[6] != 0 && r[6] != (f.ld8(kTriggerPrevious + r[2]) & 0xff)) {
                r[0] = r[2] + 1;
                return f.rts();
            }
        }
    }
    r[2] += 1;
    if (r[2] < 4) {
        f.loop_head(0x8c03b130);
        goto port;
    }
    r[0] = 0;
    return f.rts();
}

// r8 = the completion index, r9 and r10 the record addresses of its unit, r14 = the entry;
// the callback is kept at r15 + 4 and the saved SR.IMASK at r15.
TAVUN_FUNCTION(fn_8c03b1f8) {
    Fn f(ctx, mem, resume_pc, 0x8c03b1f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03b1f8: goto entry;
    case 0x8c03b218: goto taken;
    case 0x8c03b240: goto decoded;
    case 0x8c03b268: goto refreshed;
    case 0x8c03b26c: goto released;
    case 0x8c03b274: goto mask_read;
    case 0x8c03b284: goto hook_answered;
    case 0x8c03b28c: goto scanned;
    case 0x8c03b2e0: goto completion;
    case 0x8c03b2f4: goto checked;
    case 0x8c03b304: goto unit_record;
    case 0x8c03b30c: goto port_record;
    case 0x8c03b31c: goto called_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    f.call(kDriverTake, fn_8c05025c, 0x8c03b218);
taken:
    if (r[0] == 0xfffffffeu) {
        f.st32(maple(f) + kMapleDeferred, 1);
        goto done;
    }
    if (r[0] != 0) goto done;
    f.call(kDriverDecode, fn_8c0502e8, 0x8c03b240);
decoded:
    r[1] = buffer_index(f);
    f.st16(kEndPosition + 2 * r[1],
           (f.ld32(kSpgStatus) & 0x3ff) +
               ((f.ld32(kSpgVblank) & 0x3ff) * (f.ld16(kOverCount + 2 * r[1]) & 0xffff)));
    f.call(0x8c03aba2, fn_8c03aba2, 0x8c03b268);
refreshed:
    f.call(kDriverServiced, fn_8c0502cc, 0x8c03b26c);
released:
    f.call(kDriverGunMask, fn_8c05079c, 0x8c03b274);
mask_read:
    if (r[0] == 0) goto completions;
    r[1] = f.ld32(kGunPollHook);
    if (r[1] == 0) goto scan;
    f.call_reg(r[1], 0x8c03b284);
hook_answered:
    if (r[0] == 0) goto flash;
scan:
    f.call(0x8c03b118, fn_8c03b118, 0x8c03b28c);
scanned:
    f.st32(kGunRequest, r[0]);
flash:
    r[1] = f.ld32(maple(f) + kMapleFlash);
    if (r[1] != 0 && f.ld32(kGunRequest) != 0) {
        f.st32(kSavedBorder, f.ld32(kVoBorderCol));
        f.st32(kVoBorderCol, r[1]);
        f.st32(kVoControl, f.ld32(kVoControl) | 8);
        f.st32(kFlashActive, 1);
        increment(f, kFlashCount);
    }
completions:
    r[8] = 0;
completion:
    r[14] = kCompletions + 12 * r[8];
    if (f.ld32(r[14] + 8) == 0) goto next_completion;
    r[4] = f.ld32(r[14]);
    r[5] = f.ld32(r[14] + 4);
    f.call(kUnitComplete, fn_8c03b590, 0x8c03b2f4);
checked:
    if (r[0] == 0) goto next_completion;
    f.st32(r[15] + 4, f.ld32(r[14] + 8));
    f.st32(r[14] + 8, 0);
    r[4] = f.ld32(r[14]);
    f.call(kUnitRecordOf, fn_8c03b524, 0x8c03b304);
unit_record:
    r[9] = r[0];
    r[4] = f.ld32(r[14]);
    f.call(kPortRecordOf, fn_8c03b544, 0x8c03b30c);
port_record:
    r[10] = r[0];
    r[4] = f.ld32(r[14]);
    r[5] = f.ld32(r[14] + 4);
    r[6] = r[9];
    r[7] = r[10];
    f.call_reg(f.ld32(r[15] + 4), 0x8c03b31c);
called_back:
next_completion:
    r[8] += 1;
    if (r[8] < 48) {
        f.loop_head(0x8c03b2e0);
        goto completion;
    }
    f.st32(maple(f) + kMapleDeferred, 0);
    f.st32(kBufferIndex, f.ld32(kBufferIndex) ^ 1);
    increment(f, kServiceCount);
    r[0] = 0;
done:
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 8;
    ctx.pr = f.pop();
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03a984, fn_8c03a984, 0x8c03a9e4),
    TAVUN_ROW(0x8c03a9e4, fn_8c03a9e4, 0x8c03aab6),
    TAVUN_ROW(0x8c03aab6, fn_8c03aab6, 0x8c03ab7c),
    TAVUN_ROW(0x8c03ab7c, fn_8c03ab7c, 0x8c03aba2),
    TAVUN_ROW(0x8c03aba2, fn_8c03aba2, 0x8c03ac44),
    TAVUN_ROW(0x8c03ac44, fn_8c03ac44, 0x8c03ad80),
    TAVUN_ROW(0x8c03ad80, fn_8c03ad80, 0x8c03ae10),
    TAVUN_ROW(0x8c03ae10, fn_8c03ae10, 0x8c03aea0),
    TAVUN_ROW(0x8c03aea0, fn_8c03aea0, 0x8c03b118),
    TAVUN_ROW(0x8c03b118, fn_8c03b118, 0x8c03b1f8),
    TAVUN_ROW(0x8c03b1f8, fn_8c03b1f8, 0x8c03b422),
};

}  // namespace orvex::gen
