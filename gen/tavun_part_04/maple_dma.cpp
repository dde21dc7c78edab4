// Maple DMA control. The stop routine waits for a running transfer through the kernel's tick
// count; the record accessors reach the state block through maple_state_ptr and check nothing.
#include "gen/tavun_part_04/maple_dma.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_04/maple_lock.h"
#include "gen/tavun_part_04/maple_locked.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr s32 kStopWait = 100000;   // ticks before a running transfer is cut off
constexpr s32 kSettleWait = 17000;  // ticks the cut-off transfer is given to drop its busy bit

}  // namespace

// r14 = the register block, r13 = the tick count each wait started at. Result 0.
TAVUN_FUNCTION(fn_8c0503a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0503a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0503a0: goto entry;
    case 0x8c0503b4: goto first_start;
    case 0x8c0503b8: goto first_wait;
    case 0x8c0503c4: goto first_now;
    case 0x8c0503d0: goto first_elapsed;
    case 0x8c050404: goto second_start;
    case 0x8c050408: goto second_wait;
    case 0x8c050414: goto second_now;
    case 0x8c050420: goto second_elapsed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = f.ld32(kMapleStatePtr);
    r[14] = f.ld32(r[14] + kRegisterBase);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0503b4);
first_start:
    r[13] = r[0];
first_wait:
    if ((f.ld32(r[14] + kRegDmaStart) & 1) == 0) goto stop;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0503c4);
first_now:
    r[5] = r[0];
    r[4] = r[13];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c0503d0);
first_elapsed:
    if (s32(r[0]) > kStopWait) goto stop;
    f.loop_head(0x8c0503b8);
    goto first_wait;
stop:
    f.st32(r[14] + kRegDmaStart, 0);
    f.st32(r[14] + kRegDmaEnable, 0);
    f.st32(r[14] + kRegTriggerSelect, 0);
    f.st32(r[14] + kRegProtection, kProtectionValue);
    f.st32(r[14] + kRegSystemControl, kDefaultSystemControl);
    f.st32(r[14] + kRegTableAddress, kStoppedTableAddress);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c050404);
second_start:
    r[13] = r[0];
second_wait:
    if ((f.ld32(r[14] + kRegDmaStart) & 1) == 0) goto done;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c050414);
second_now:
    r[5] = r[0];
    r[4] = r[13];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c050420);
second_elapsed:
    if (s32(r[0]) > kSettleWait) goto done;
    f.loop_head(0x8c050408);
    goto second_wait;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r0 = the device record of unit r4 (r1 = its offset).
TAVUN_FUNCTION(fn_8c0504de) {
    Fn f(ctx, mem, resume_pc, 0x8c0504de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0504de: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] * kDeviceRecordSize;
    r[0] = f.ld32(kMapleStatePtr) + kDeviceRecords + r[1];
    return f.rts();
}

// r0 = the port record of unit r4 (r1 = its offset).
TAVUN_FUNCTION(fn_8c050510) {
    Fn f(ctx, mem, resume_pc, 0x8c050510);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050510: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] * kPortRecordSize;
    r[0] = f.ld32(kMapleStatePtr) + kPortRecords + r[1];
    return f.rts();
}

// r0 = the port entry of port r4 (r1 = its offset).
TAVUN_FUNCTION(fn_8c050532) {
    Fn f(ctx, mem, resume_pc, 0x8c050532);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050532: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] * kPortEntrySize;
    r[0] = f.ld32(kMapleStatePtr) + kPortEntries + r[1];
    return f.rts();
}

// r0 = 1 when unit r4's completed ticket is r5, else 0 (T the same).
TAVUN_FUNCTION(fn_8c050556) {
    Fn f(ctx, mem, resume_pc, 0x8c050556);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050556: goto entry;
    case 0x8c050560: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0504de, fn_8c0504de, 0x8c050560);
record:
    r[1] = f.ld32(r[0] + kCompletedTicket);
    ctx.t = r[1] == r[5];
    r[0] = ctx.t;
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = unit r4's change flag, zero-extended.
TAVUN_FUNCTION(fn_8c05058a) {
    Fn f(ctx, mem, resume_pc, 0x8c05058a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05058a: goto entry;
    case 0x8c050594: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0504de, fn_8c0504de, 0x8c050594);
record:
    r[0] = f.ld8(r[0] + kChangeFlag) & 0xff;
    ctx.pr = f.pop();
    return f.rts();
}

// Unit r4's change acknowledgement = 1; r0 is left holding the record.
TAVUN_FUNCTION(fn_8c0505ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0505ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0505ac: goto entry;
    case 0x8c0505b6: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0504de, fn_8c0504de, 0x8c0505b6);
record:
    r[1] = 1;
    f.st8(r[0] + kChangeAck, r[1]);
    ctx.pr = f.pop();
    return f.rts();
}

// The end-of-table marker under the command lock: 0, or -2 with the busy message printed when
// the lock is held (the byte then keeps its holder's value).
TAVUN_FUNCTION(fn_8c052564) {
    Fn f(ctx, mem, resume_pc, 0x8c052564);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052564: goto entry;
    case 0x8c05257e: goto printed;
    case 0x8c05258e: goto marked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    test_and_set_lock(f);
    if (ctx.t) goto take;
    f.push(kMarkerBusyText);
    f.call(0x8c050484, fn_8c050484, 0x8c05257e);
printed:
    r[15] += 4;
    r[0] = u32(-2);
    goto out;
take:
    f.call(0x8c0525b4, fn_8c0525b4, 0x8c05258e);
marked:
    release_lock(f);
    r[0] = 0;
out:
    ctx.pr = f.pop();
    return f.rts();
}

// Bit 31 into the instruction word at table_cursor. Result 0.
TAVUN_FUNCTION(fn_8c0525b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0525b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0525b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kMapleStatePtr);
    r[1] = f.ld32(r[1] + kTableCursor);
    r[2] = f.ld32(r[1]) | kEntryLast;
    f.st32(r[1], r[2]);
    r[0] = 0;
    return f.rts();
}

// r0 = r4 with the region bits 28-31 cleared: the address the DMA is given.
TAVUN_FUNCTION(fn_8c052620) {
    Fn f(ctx, mem, resume_pc, 0x8c052620);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052620: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] & 0x0fffffff;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0503a0, fn_8c0503a0, 0x8c050484), TAVUN_ROW(0x8c0504de, fn_8c0504de, 0x8c050510),
    TAVUN_ROW(0x8c050510, fn_8c050510, 0x8c050532), TAVUN_ROW(0x8c050532, fn_8c050532, 0x8c050556),
    TAVUN_ROW(0x8c050556, fn_8c050556, 0x8c05058a), TAVUN_ROW(0x8c05058a, fn_8c05058a, 0x8c0505ac),
    TAVUN_ROW(0x8c0505ac, fn_8c0505ac, 0x8c0505ca), TAVUN_ROW(0x8c052564, fn_8c052564, 0x8c0525b4),
    TAVUN_ROW(0x8c0525b4, fn_8c0525b4, 0x8c0525e4), TAVUN_ROW(0x8c052620, fn_8c052620, 0x8c05264e),
};

}  // namespace orvex::gen
