// The frame-phase scheduler. Threads switch only inside the kernel's switch calls, which unwind
// the native stack: every call here returns to a resume point and every value that outlives a
// call sits in a saved register or a stack word. The host hooks run at their fixed guest
// addresses with pc set there.
#include "gen/tavun_part_01/frame_phase.h"

#include "gen/fpu.h"
#include "gen/records/frame_phase.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/thread_switch.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"
#include "port/frame/idle.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

using namespace frame_phase;

namespace {

u32 slot_table(u32 phase) { return kPhaseSlots + kPhaseTableSize * phase; }

}  // namespace

TAVUN_FUNCTION(fn_8c022bec) {
    Fn f(ctx, mem, resume_pc, 0x8c022bec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022bec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = ctx.architectural_sr();
    f.st32(r[4], (r[0] >> 4) & 15);
    sh4::write_sr(ctx, r[0] | 0xf0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022c0c) {
    Fn f(ctx, mem, resume_pc, 0x8c022c0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022c0c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (f.ld32(r[4]) & 15) << 4;
    r[0] = (ctx.architectural_sr() & ~0xf0u) | r[1];
    sh4::write_sr(ctx, r[0]);
    return f.rts();
}

// The mask word is the stack top; r8 keeps r4, r9 keeps r5.
TAVUN_FUNCTION(fn_8c022c70) {
    Fn f(ctx, mem, resume_pc, 0x8c022c70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022c70: goto entry;
    case 0x8c022c84: goto masked;
    case 0x8c022c96: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[8] = r[4];
    r[9] = r[5];
    r[4] = r[15];
    f.call(0x8c022bec, fn_8c022bec, 0x8c022c84);
masked:
    f.st32(kMessageHook, r[8]);
    f.st32(kMessageHookArg, r[9]);
    r[4] = r[15];
    f.call(0x8c022c0c, fn_8c022c0c, 0x8c022c96);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// r8 = r15 at entry: the format word, its arguments above it.
TAVUN_FUNCTION(fn_8c022ca4) {
    Fn f(ctx, mem, resume_pc, 0x8c022ca4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022ca4: goto entry;
    case 0x8c022cbc: goto cleared;
    case 0x8c022cce: goto formatted;
    case 0x8c022ce0: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[15] + 8;
    r[4] = kMessageBuffer;
    r[5] = 0;
    r[6] = kMessageBufferSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c022cbc);
cleared:
    r[4] = kMessageBuffer;
    r[5] = f.ld32(r[8]);
    r[6] = r[8] + 4;
    f.call(kFormat, fn_8c0fca24, 0x8c022cce);
formatted:
    r[1] = f.ld32(kMessageHook);
    if (r[1] != 0) {
        r[4] = f.ld32(kMessageHookArg);
        r[5] = kMessageBuffer;
        f.call_reg(r[1], 0x8c022ce0);
    }
hooked:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// The mask word is the stack top; r8 = slot address, r9 = slots left, r10/r11 = callback and
// argument (add) or callback (remove).
TAVUN_FUNCTION(fn_8c022d2c) {
    Fn f(ctx, mem, resume_pc, 0x8c022d2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022d2c: goto entry;
    case 0x8c022d4e: goto masked;
    case 0x8c022d60: goto scan;
    case 0x8c022d86: goto reported;
    case 0x8c022d96: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int i = 8; i <= 11; ++i) f.push(r[i]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[8] = slot_table(r[4]);
    r[10] = r[5];
    r[11] = r[6];
    r[4] = r[15];
    f.call(0x8c022bec, fn_8c022bec, 0x8c022d4e);
masked:
    r[9] = kSlotCount;
scan:
    if (f.ld32(r[8]) == 0) {
        f.st32(r[8], r[10]);
        f.st32(r[8] + 4, r[11]);
        goto unmask;
    }
    r[8] += 8;
    r[9] -= 1;
    if (r[9] != 0) {
        f.loop_head(0x8c022d60);
        goto scan;
    }
    r[15] -= 4;
    f.st32(r[15], kFullTableText);
    f.call(0x8c022ca4, fn_8c022ca4, 0x8c022d86);
reported:
    r[15] += 4;
unmask:
    r[4] = r[15];
    f.call(0x8c022c0c, fn_8c022c0c, 0x8c022d96);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int i = 11; i >= 8; --i) r[i] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022db8) {
    Fn f(ctx, mem, resume_pc, 0x8c022db8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022db8: goto entry;
    case 0x8c022dd6: goto masked;
    case 0x8c022dda: goto scan;
    case 0x8c022e0a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int i = 8; i <= 10; ++i) f.push(r[i]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[8] = slot_table(r[4]);
    r[10] = r[5];
    r[4] = r[15];
    f.call(0x8c022bec, fn_8c022bec, 0x8c022dd6);
masked:
    r[9] = kSlotCount;
scan:
    if (f.ld32(r[8]) == r[10]) {
        f.st32(r[8], 0);
        f.st32(r[8] + 4, 0);
    }
    r[8] += 8;
    r[9] -= 1;
    if (r[9] != 0) {
        f.loop_head(0x8c022dda);
        goto scan;
    }
    r[4] = r[15];
    f.call(0x8c022c0c, fn_8c022c0c, 0x8c022e0a);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int i = 10; i >= 8; --i) r[i] = f.pop();
    return f.rts();
}

namespace {

enum class PassFrom { entry, loop_head, callback };

// The pass over one phase's 16 slots: r8 = slot address, r9 = slots left, r10 = the OR of the
// results. `head` is the loop head and `ret` the callbacks' return address.
void run_slots(Fn& f, u32 table, u32 head, u32 ret, PassFrom from) {
    u32* r = f.r;
    if (from == PassFrom::loop_head) goto loop;
    if (from == PassFrom::callback) goto called;
    for (int i = 8; i <= 10; ++i) f.push(r[i]);
    f.push(f.c.pr);
    r[8] = table;
    r[9] = kSlotCount;
    r[10] = 0;
loop:
    r[1] = f.ld32(r[8]);
    if (r[1] != 0) {
        r[4] = f.ld32(r[8] + 4);
        f.call_reg(r[1], ret);
    called:
        r[10] |= r[0];
    }
    r[8] += 8;
    r[9] -= 1;
    if (r[9] != 0) {
        f.loop_head(head);
        goto loop;
    }
    r[0] = r[10];
    f.c.pr = f.pop();
    for (int i = 10; i >= 8; --i) r[i] = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c022e22) {
    Fn f(ctx, mem, resume_pc, 0x8c022e22);
    switch (f.at()) {
    case 0x8c022e22: goto entry;
    case 0x8c022e40: goto loop_head;
    case 0x8c022e5a: goto callback_done;
    default: return f.miss();
    }
entry:
    f.enter();
    run_slots(f, slot_table(f.r[4]), 0x8c022e40, 0x8c022e5a, PassFrom::entry);
    return f.rts();
loop_head:
    run_slots(f, 0, 0x8c022e40, 0x8c022e5a, PassFrom::loop_head);
    return f.rts();
callback_done:
    run_slots(f, 0, 0x8c022e40, 0x8c022e5a, PassFrom::callback);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022e8c) {
    Fn f(ctx, mem, resume_pc, 0x8c022e8c);
    switch (f.at()) {
    case 0x8c022e8c: goto entry;
    case 0x8c022ea0: goto loop_head;
    case 0x8c022eba: goto callback_done;
    default: return f.miss();
    }
entry:
    f.enter();
    run_slots(f, slot_table(3), 0x8c022ea0, 0x8c022eba, PassFrom::entry);
    return f.rts();
loop_head:
    run_slots(f, 0, 0x8c022ea0, 0x8c022eba, PassFrom::loop_head);
    return f.rts();
callback_done:
    run_slots(f, 0, 0x8c022ea0, 0x8c022eba, PassFrom::callback);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022ee8) {
    Fn f(ctx, mem, resume_pc, 0x8c022ee8);
    switch (f.at()) {
    case 0x8c022ee8: goto entry;
    case 0x8c022efc: goto loop_head;
    case 0x8c022f16: goto callback_done;
    default: return f.miss();
    }
entry:
    f.enter();
    run_slots(f, slot_table(4), 0x8c022efc, 0x8c022f16, PassFrom::entry);
    return f.rts();
loop_head:
    run_slots(f, 0, 0x8c022efc, 0x8c022f16, PassFrom::loop_head);
    return f.rts();
callback_done:
    run_slots(f, 0, 0x8c022efc, 0x8c022f16, PassFrom::callback);
    return f.rts();
}

// r8 = the phase; its busy flag is tested for exactly 1.
TAVUN_FUNCTION(fn_8c022f46) {
    Fn f(ctx, mem, resume_pc, 0x8c022f46);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022f46: goto entry;
    case 0x8c022f58: goto current;
    case 0x8c022f6a: goto test;
    case 0x8c022f7e: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(kThreadCurrent, fn_8c02236a, 0x8c022f58);
current:
    f.st32(kPhaseWaiter + 4 * r[8], r[0]);
    f.st32(kPhaseWait + 4 * r[8], 1);
test:
    if (f.ld32(kPhaseBusy + 4 * r[8]) == 1) {
        r[4] = f.ld32(kPhaseThread + 4 * r[8]);
        f.call(kThreadSwitch, fn_8c03c6a4, 0x8c022f7e);
    switched:
        f.loop_head(0x8c022f6a);
        goto test;
    }
    f.st32(kPhaseWait + 4 * r[8], 0);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022fcc) {
    Fn f(ctx, mem, resume_pc, 0x8c022fcc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022fcc: goto entry;
    case 0x8c022ff8: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(kPhase0Limit, fpu::bits(ctx.fr[4]));
    ctx.fr[1] = fpu::from_bits(f.ld32(kLimitFactor));
    ctx.fr[4] = ctx.fr[4] * ctx.fr[1];
    {
        // Products of 2^31 or more are brought below 2^31 by subtracting 2^32, which gives the
        // same 32-bit pattern through the signed conversion.
        const double x = double(ctx.fr[4]);
        ctx.fpul = fpu::ftrc_value(x >= 2147483648.0 ? x - 4294967296.0 : x);
    }
    r[4] = ctx.fpul;
    r[5] = 2;
    f.call(kMicrosecondsToTicks, fn_8c022134, 0x8c022ff8);
converted:
    f.st32(kPhase0LimitTicks, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02302c) {
    Fn f(ctx, mem, resume_pc, 0x8c02302c);
    switch (f.at()) {
    case 0x8c02302c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kCurrentPhase);
    return f.rts();
}

namespace {

// The common start of both phase entries: the phase is the stack top; r8 = its stamp word.
// Returns after the stamp read (r0 = ticks, still to be stored).
void start_phase_entry(Fn& f, u32 limit_ret) {
    u32* r = f.r;
    f.push(r[8]);
    f.push(f.c.pr);
    f.push(r[4]);
    if (r[4] == 0) {
        r[4] = f.ld32(kPhase0LimitTicks);
        if (r[4] != 0) {
            r[5] = kLimitCallback;
            r[6] = 0;
            f.call(kTimer1Start, fn_8c021e5c, limit_ret);
        }
    }
}

void stamp_phase(Fn& f, u32 ticks_ret) {
    u32* r = f.r;
    r[4] = f.ld32(r[15]);
    f.st32(kCurrentPhase, r[4]);
    r[8] = kPhaseStamp + 4 * r[4];
    f.call(kTimerGetTicks, timer_get_ticks, ticks_ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c023040) {
    Fn f(ctx, mem, resume_pc, 0x8c023040);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023040: goto entry;
    case 0x8c023066: goto limit_started;
    case kHookIdleTick: goto ticks_read;
    case 0x8c02308e: goto switched_back;
    default: return f.miss();
    }
entry:
    f.enter();
    start_phase_entry(f, 0x8c023066);
limit_started:
    stamp_phase(f, kHookIdleTick);
ticks_read:
    ctx.pc = kHookIdleTick;
    tavun_idle_tick(ctx);
    f.st32(r[8], r[0]);
    r[4] = f.ld32(r[15]);
    r[4] = f.ld32(kPhaseThread + 4 * r[4]);
    f.call(kThreadSwitch, fn_8c03c6a4, 0x8c02308e);
switched_back:
    r[15] += 4;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0230b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0230b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0230b4: goto entry;
    case 0x8c0230da: goto limit_started;
    case 0x8c0230ee: goto ticks_read;
    case 0x8c023102: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    start_phase_entry(f, 0x8c0230da);
limit_started:
    stamp_phase(f, 0x8c0230ee);
ticks_read:
    f.st32(r[8], r[0]);
    r[4] = f.ld32(r[15]);
    r[4] = f.ld32(kPhaseThread + 4 * r[4]);
    f.call(kThreadSwitchAtReturn, fn_8c03c8a4, 0x8c023102);
requested:
    r[15] += 4;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame: +0 the next phase, +4 the mask word, +8 the saved pr.
TAVUN_FUNCTION(fn_8c023128) {
    Fn f(ctx, mem, resume_pc, 0x8c023128);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023128: goto entry;
    case 0x8c02313c: goto masked;
    case 0x8c023144: goto phase_read;
    case kHookIdleUnmask: goto unmasked;
    case 0x8c023154: goto entered;
    default: return f.miss();
    }
entry:
    ctx.pc = kHookFramePoint;
    tavun_frame_point(ctx, mem);
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[4] = r[15] + 4;
    f.call(0x8c022bec, fn_8c022bec, 0x8c02313c);
masked:
    f.call(0x8c02302c, fn_8c02302c, 0x8c023144);
phase_read:
    f.st32(r[15], s32(r[0]) < 4 ? r[0] + 1 : r[0]);
    r[4] = r[15] + 4;
    f.call(0x8c022c0c, fn_8c022c0c, kHookIdleUnmask);
unmasked:
    ctx.pc = kHookIdleUnmask;
    tavun_idle_unmask(ctx);
    r[4] = f.ld32(r[15]);
    f.call(0x8c023040, fn_8c023040, 0x8c023154);
entered:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02315c) {
    Fn f(ctx, mem, resume_pc, 0x8c02315c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02315c: goto entry;
    case 0x8c02316e: goto hooked;
    case kReturnFromGfxHook: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(kPreFrameHook);
    if (r[1] != 0) {
        r[4] = f.ld32(kPreFrameHookArg);
        f.call_reg(r[1], 0x8c02316e);
    }
hooked:
    f.call(kFrameRoutine, fn_8c023128, kReturnFromGfxHook);
done:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// A wake handler: phase 2 when `wake` holds exactly 1 and the schedule is in phase 3 or later.
void wake_handler(Fn& f, u32 wake_word, u32 ret) {
    u32* r = f.r;
    f.push(f.c.pr);
    if (f.ld32(wake_word) == 1 && s32(f.ld32(kCurrentPhase)) >= 3) {
        r[4] = 2;
        f.call(0x8c0230b4, fn_8c0230b4, ret);
    }
    f.c.pr = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c023184) {
    Fn f(ctx, mem, resume_pc, 0x8c023184);
    switch (f.at()) {
    case 0x8c023184: goto entry;
    case 0x8c0231a0: goto woken;
    default: return f.miss();
    }
entry:
    f.enter();
    wake_handler(f, kYuvWake, 0x8c0231a0);
    return f.rts();
woken:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0231b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0231b4);
    switch (f.at()) {
    case 0x8c0231b4: goto entry;
    case 0x8c0231d0: goto woken;
    default: return f.miss();
    }
entry:
    f.enter();
    wake_handler(f, kCh2Wake, 0x8c0231d0);
    return f.rts();
woken:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0231e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0231e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0231e4: goto entry;
    case 0x8c0231f4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kRestartPhase);
    f.call(0x8c0230b4, fn_8c0230b4, 0x8c0231f4);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The mask word is the stack top.
TAVUN_FUNCTION(fn_8c023200) {
    Fn f(ctx, mem, resume_pc, 0x8c023200);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023200: goto entry;
    case 0x8c02320e: goto stopped;
    case 0x8c023216: goto masked;
    case 0x8c02322a: goto unmasked;
    case 0x8c023232: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.call(kTimer1Stop, fn_8c021ede, 0x8c02320e);
stopped:
    r[4] = r[15];
    f.call(0x8c022bec, fn_8c022bec, 0x8c023216);
masked:
    r[8] = f.ld32(kCurrentPhase);
    if (s32(r[8]) < 4) r[8] += 1;
    r[4] = r[15];
    f.call(0x8c022c0c, fn_8c022c0c, 0x8c02322a);
unmasked:
    r[4] = r[8];
    f.call(0x8c0230b4, fn_8c0230b4, 0x8c023232);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame: +0 the last pass's result, +4 the phase (read by the loop-head hook), +8 r4 as received.
TAVUN_FUNCTION(fn_8c023240) {
    Fn f(ctx, mem, resume_pc, 0x8c023240);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023240: goto entry;
    case kHookIdleHead: goto loop;
    case 0x8c023266: goto passed;
    case 0x8c02327a: goto passed;
    case 0x8c02328a: goto passed;
    case 0x8c0232a6: goto after_wake;
    case kReturnFromPhaseThread: goto after_wake;
    case 0x8c0232d6: goto looped;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, f.ld32(r[15] + 8));
loop:
    ctx.pc = kHookIdleHead;
    tavun_idle_head(ctx, mem);
    r[1] = f.ld32(r[15] + 4);
    f.st32(kPhaseBusy + 4 * r[1], 1);
    if (r[1] == 3) {
        f.call(0x8c022e8c, fn_8c022e8c, 0x8c023266);
    } else if (r[1] == 4) {
        f.call(0x8c022ee8, fn_8c022ee8, 0x8c02327a);
    } else {
        r[4] = r[1];
        f.call(0x8c022e22, fn_8c022e22, 0x8c02328a);
    }
passed:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 4);
    f.st32(kPhaseBusy + 4 * r[1], 0);
    if (f.ld32(kPhaseWait + 4 * r[1]) == 1) {
        r[4] = f.ld32(kPhaseWaiter + 4 * r[1]);
        f.call(kThreadSwitch, fn_8c03c6a4, 0x8c0232a6);
    } else if (f.ld32(r[15]) == 0) {
        f.call(kFrameRoutine, fn_8c023128, kReturnFromPhaseThread);
    }
after_wake:
    r[1] = f.ld32(r[15] + 4);
    if (f.ld32(kPhaseWait + 4 * r[1]) == 1) {
        r[4] = f.ld32(kPhaseWaiter + 4 * r[1]);
        f.call(kThreadSwitch, fn_8c03c6a4, 0x8c0232d6);
    }
looped:
    f.loop_head(kHookIdleHead);
    goto loop;
}

TAVUN_FUNCTION(fn_8c0232e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0232e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0232e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kGfxFrameHook;
    r[5] = 0;
    f.c.pc = 0x8c0232e8;  // the jump site
    f.jump(0x8c026ee0, fn_8c026ee0);
}

// r8 = the phase of the thread being created; the handles are stored unchecked.
TAVUN_FUNCTION(fn_8c023308) {
    Fn f(ctx, mem, resume_pc, 0x8c023308);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023308: goto entry;
    case 0x8c02333c: goto busy_cleared;
    case 0x8c02334c: goto wait_cleared;
    case 0x8c02335c: goto hook_cleared;
    case 0x8c02336c: goto stacks_filled;
    case 0x8c023384: goto create;
    case 0x8c023394: goto created;
    case 0x8c0233a8: goto main_thread;
    case 0x8c0233e8: goto gfx_hooked;
    case 0x8c0233f8: goto vblank_registered;
    case 0x8c023408: goto yuv_registered;
    case 0x8c023418: goto ch2_registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSetupCount);
    if (r[1] != 0) {
        f.st32(kSetupCount, r[1] + 1);
        goto out;
    }
    r[4] = kPhaseBusy;
    r[5] = 0;
    r[6] = 20;
    f.call(0x8c0fc8a0, libc_memset, 0x8c02333c);
busy_cleared:
    r[4] = kPhaseWait;
    r[5] = 0;
    r[6] = 20;
    f.call(0x8c0fc8a0, libc_memset, 0x8c02334c);
wait_cleared:
    r[4] = kMessageHook;
    r[5] = 0;
    r[6] = 8;
    f.call(0x8c0fc8a0, libc_memset, 0x8c02335c);
hook_cleared:
    r[4] = kPhaseStacks;
    r[5] = kPhaseStackFill;
    r[6] = 4 * kPhaseStackSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c02336c);
stacks_filled:
    r[8] = 0;
create:
    r[4] = kPhaseStacks + (r[8] < 2 ? r[8] : r[8] - 1) * kPhaseStackSize;
    r[5] = kPhaseStackSize;
    r[6] = kThreadBody;
    r[7] = r[8];
    f.call(kThreadCreate, fn_8c022240, 0x8c023394);
created:
    f.st32(kPhaseThread + 4 * r[8], r[0]);
    r[8] += 1;
    if (r[8] == 2) {
        f.call(kThreadStartup, fn_8c022484, 0x8c0233a8);
    main_thread:
        f.st32(kPhaseThread + 8, r[0]);
        r[8] = 3;
    }
    if (r[8] < 5) {
        f.loop_head(0x8c023384);
        goto create;
    }
    if (f.ld32(kGfxHookEnabled) != 0) {
        r[4] = kGfxFrameHook;
        r[5] = 0;
        f.call(0x8c026ee0, fn_8c026ee0, 0x8c0233e8);
    }
gfx_hooked:
    r[4] = kEventVblankIn;
    r[5] = kVblankHandler;
    r[6] = kPriorityVblankIn;
    r[7] = 0;
    f.call(kRegisterHandler, registry_register_handler, 0x8c0233f8);
vblank_registered:
    f.st32(kVblankHandle, r[0]);
    r[4] = kEventYuvEnd;
    r[5] = kYuvEndHandler;
    r[6] = kPriorityYuvEnd;
    r[7] = 0;
    f.call(kRegisterHandler, registry_register_handler, 0x8c023408);
yuv_registered:
    f.st32(kYuvEndHandle, r[0]);
    r[4] = kEventCh2End;
    r[5] = kCh2EndHandler;
    r[6] = kPriorityCh2End;
    r[7] = 0;
    f.call(kRegisterHandler, registry_register_handler, 0x8c023418);
ch2_registered:
    f.st32(kCh2EndHandle, r[0]);
    f.st32(kSetupCount, f.ld32(kSetupCount) + 1);
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// r8 walks the handle words, then the phases whose threads are deleted.
TAVUN_FUNCTION(fn_8c0234a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0234a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0234a0: goto entry;
    case 0x8c0234bc: goto handle;
    case 0x8c0234ce: goto removed;
    case 0x8c0234ea: goto gfx_unhooked;
    case 0x8c0234f6: goto delete_thread;
    case 0x8c023506: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSetupCount) - 1;
    f.st32(kSetupCount, r[1]);
    if (r[1] != 0) goto out;
    r[8] = kVblankHandle;
handle:
    r[4] = f.ld32(r[8]);
    if (r[4] != 0) {
        f.call(kRemoveHandler, fn_8c0394b4, 0x8c0234ce);
    removed:
        f.st32(r[8], 0);
    }
    r[8] += 4;
    if (r[8] <= kCh2EndHandle) {
        f.loop_head(0x8c0234bc);
        goto handle;
    }
    if (f.ld32(kGfxHookEnabled) != 0) {
        r[4] = 0;
        r[5] = 0;
        f.call(0x8c026ee0, fn_8c026ee0, 0x8c0234ea);
    }
gfx_unhooked:
    r[8] = 0;
delete_thread:
    r[4] = f.ld32(kPhaseThread + 4 * r[8]);
    f.call(kThreadDelete, fn_8c02232e, 0x8c023506);
deleted:
    r[8] += r[8] == 1 ? 2 : 1;
    if (r[8] < 5) {
        f.loop_head(0x8c0234f6);
        goto delete_thread;
    }
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c022bec, fn_8c022bec, 0x8c022c0c),
    TAVUN_ROW(0x8c022c0c, fn_8c022c0c, 0x8c022c70),
    TAVUN_ROW(0x8c022c70, fn_8c022c70, 0x8c022ca4),
    TAVUN_ROW(0x8c022ca4, fn_8c022ca4, 0x8c022d2c),
    TAVUN_ROW(0x8c022d2c, fn_8c022d2c, 0x8c022db8),
    TAVUN_ROW(0x8c022db8, fn_8c022db8, 0x8c022e22),
    TAVUN_ROW(0x8c022e22, fn_8c022e22, 0x8c022e8c),
    TAVUN_ROW(0x8c022e8c, fn_8c022e8c, 0x8c022ee8),
    TAVUN_ROW(0x8c022ee8, fn_8c022ee8, 0x8c022f46),
    TAVUN_ROW(0x8c022f46, fn_8c022f46, 0x8c022fcc),
    TAVUN_ROW(0x8c022fcc, fn_8c022fcc, 0x8c02302c),
    TAVUN_ROW(0x8c02302c, fn_8c02302c, 0x8c023040),
    TAVUN_ROW(0x8c023040, fn_8c023040, 0x8c0230b4),
    TAVUN_ROW(0x8c0230b4, fn_8c0230b4, 0x8c023128),
    TAVUN_ROW(0x8c023128, fn_8c023128, 0x8c02315c),
    TAVUN_ROW(0x8c02315c, fn_8c02315c, 0x8c023184),
    TAVUN_ROW(0x8c023184, fn_8c023184, 0x8c0231b4),
    TAVUN_ROW(0x8c0231b4, fn_8c0231b4, 0x8c0231e4),
    TAVUN_ROW(0x8c0231e4, fn_8c0231e4, 0x8c023200),
    TAVUN_ROW(0x8c023200, fn_8c023200, 0x8c023240),
    TAVUN_ROW(0x8c023240, fn_8c023240, 0x8c0232e0),
    TAVUN_ROW(0x8c0232e0, fn_8c0232e0, 0x8c023308),
    TAVUN_ROW(0x8c023308, fn_8c023308, 0x8c0234a0),
    TAVUN_ROW(0x8c0234a0, fn_8c0234a0, 0x8c023584),
};

}  // namespace orvex::gen
