// The TMU timers and the tick arithmetic. Divisions go through the C runtime's unsigned divide
// and remainder (dividend r1, divisor r0).
#include "gen/tavun_part_01/kernel_timers.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"
#include "port/frame/idle.h"

namespace orvex::gen {

using namespace kernel;

namespace {

// The divisor of a prescaler code: twice the prescale factor; unknown codes count as P/64.
u32 prescale_divisor(u32 code) {
    switch (code & 0xffff) {
    case 0: return 8;
    case 1: return 32;
    case 2: return 128;
    case 3: return 512;
    case 4: return 2048;
    default: return 128;
    }
}

void tstr_and(Fn& f, u32 mask) { f.st8(kTstr, (f.ld8(kTstr) & mask) & 0xff); }
void tstr_or(Fn& f, u32 bits) { f.st8(kTstr, (f.ld8(kTstr) | bits) & 0xff); }
void tcr_and(Fn& f, u32 tcr, u32 mask) { f.st16(tcr, f.ld16(tcr) & mask & 0xffff); }

}  // namespace

TAVUN_FUNCTION(fn_8c021dd0) {
    Fn f(ctx, mem, resume_pc, 0x8c021dd0);
    switch (f.at()) {
    case 0x8c021dd0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kTocr, 0);
    tstr_and(f, 0xfe);
    f.st16(kTcr0, 0x0002);
    f.st32(kTcor0, 0xffffffffu);
    f.st32(kTcnt0, 0xffffffffu);
    tstr_or(f, 0x01);
    return f.rts();
}

TAVUN_FUNCTION(timer_get_ticks) {
    Fn f(ctx, mem, resume_pc, 0x8c021dfe);
    switch (f.at()) {
    case 0x8c021dfe: goto entry;
    default: return f.miss();
    }
entry:
    tavun_idle_tick_time(ctx);
    f.enter();
    f.r[0] = 0xffffffffu - f.ld32(kTcnt0);
    return f.rts();
}

TAVUN_FUNCTION(timer_elapsed_ticks) {
    Fn f(ctx, mem, resume_pc, 0x8c021e08);
    switch (f.at()) {
    case 0x8c021e08: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.r[5] - f.r[4];
    return f.rts();
}

// (r4 / 100) x 128 + ((r4 mod 100) x 128) / 100; r14 = r4, r13 = the first part.
TAVUN_FUNCTION(timer_scale_ticks) {
    Fn f(ctx, mem, resume_pc, 0x8c021e0e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021e0e: goto entry;
    case 0x8c021e22: goto quotient;
    case 0x8c021e2c: goto remainder;
    case 0x8c021e36: goto fraction;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = r[14];
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c021e22);
quotient:
    r[13] = r[0] << 7;
    r[1] = r[14];
    r[0] = 100;
    f.call(0x8c0fc43c, libc_umod, 0x8c021e2c);
remainder:
    r[1] = r[0] << 7;
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c021e36);
fraction:
    r[0] += r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021e42) {
    Fn f(ctx, mem, resume_pc, 0x8c021e42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021e42: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (r[4] & 0x7f) * 100;
    r[0] = (r[4] >> 7) * 100 + (r[1] >> 7);
    return f.rts();
}

// r14 = count, r13 = callback; the interrupt mode installs the channel-1 handler.
TAVUN_FUNCTION(fn_8c021e5c) {
    Fn f(ctx, mem, resume_pc, 0x8c021e5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021e5c: goto entry;
    case 0x8c021eb6: goto poll;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    if (f.ld8(kTstr) & 0x02) {
        r[0] = 0xffffffffu;
        goto done;
    }
    r[14] = r[4];
    r[13] = r[5];
    f.st8(kTocr, 0);
    tstr_and(f, 0xfd);
    f.st16(kTcr1, 0x0002);
    if (r[13] != 0) {
        f.st32(ctx.vbr + kTimer1HandlerSlot, 0x8c021f38);
        f.st32(kTimer1Callback, r[13]);
        f.st32(kTimer1Argument, r[6]);
        f.st16(kTcr1, (f.ld16(kTcr1) | 0x0020) & 0xffff);
        f.st16(kIpra, ((f.ld16(kIpra) & 0xf0ff) | 0x0f00) & 0xffff);
        tcr_and(f, kTcr1, 0xfeff);
    }
    f.st32(kTcor1, r[14]);
    f.st32(kTcnt1, r[14]);
    tstr_or(f, 0x02);
    r[0] = 0;
    if (r[13] != 0) goto done;
poll:
    if ((f.ld16(kTcr1) & 0x0100) == 0) {
        f.loop_head(0x8c021eb6);
        goto poll;
    }
    tstr_and(f, 0xfd);
    tcr_and(f, kTcr1, 0xfeff);
    r[0] = 0;
done:
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021ede) {
    Fn f(ctx, mem, resume_pc, 0x8c021ede);
    switch (f.at()) {
    case 0x8c021ede: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    tstr_and(f, 0xfd);
    tcr_and(f, kTcr1, 0xffdf);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021f38) {
    Fn f(ctx, mem, resume_pc, 0x8c021f38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021f38: goto entry;
    case 0x8c021f5a: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    tstr_and(f, 0xfd);
    tcr_and(f, kTcr1, 0xffdf);
    tcr_and(f, kTcr1, 0xfeff);
    r[4] = f.ld32(kTimer1Argument);
    f.call_reg(f.ld32(kTimer1Callback), 0x8c021f5a);
called:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021f64) {
    Fn f(ctx, mem, resume_pc, 0x8c021f64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021f64: goto entry;
    case 0x8c021f8e: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    tstr_and(f, 0xfb);
    tcr_and(f, kTcr2, 0xffdf);
    tcr_and(f, kTcr2, 0xfeff);
    f.st32(r[15], f.ld16(kTcr2));
    r[4] = f.ld32(kTimer2Argument);
    f.call_reg(f.ld32(kTimer2Callback), 0x8c021f8e);
called:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// c x (r4 / 100) + (c x (r4 mod 100)) / 100; r14 = r4, r13 = c, r12 = the first part.
TAVUN_FUNCTION(fn_8c0220de) {
    Fn f(ctx, mem, resume_pc, 0x8c0220de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0220de: goto entry;
    case 0x8c022104: goto quotient;
    case 0x8c02210e: goto remainder;
    case 0x8c022118: goto fraction;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = prescale_divisor(r[5]);
    r[1] = r[14];
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c022104);
quotient:
    r[12] = r[13] * r[0];
    r[1] = r[14];
    r[0] = 100;
    f.call(0x8c0fc43c, libc_umod, 0x8c02210e);
remainder:
    r[1] = r[13] * r[0];
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c022118);
fraction:
    r[0] += r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// 100 x (r4 / c) + (100 x (r4 mod c)) / c; r14 = r4, r13 = c, r12 = the first part.
TAVUN_FUNCTION(fn_8c022134) {
    Fn f(ctx, mem, resume_pc, 0x8c022134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022134: goto entry;
    case 0x8c02215c: goto quotient;
    case 0x8c022166: goto remainder;
    case 0x8c022170: goto fraction;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = prescale_divisor(r[5]);
    r[1] = r[14];
    r[0] = r[13];
    f.call(0x8c0fc2cc, libc_udiv, 0x8c02215c);
quotient:
    r[12] = r[0] * 100;
    r[1] = r[14];
    r[0] = r[13];
    f.call(0x8c0fc43c, libc_umod, 0x8c022166);
remainder:
    r[1] = r[0] * 100;
    r[0] = r[13];
    f.call(0x8c0fc2cc, libc_udiv, 0x8c022170);
fraction:
    r[0] += r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c021dd0, fn_8c021dd0, 0x8c021dfe),
    TAVUN_ROW(0x8c021dfe, timer_get_ticks, 0x8c021e08),
    TAVUN_ROW(0x8c021e08, timer_elapsed_ticks, 0x8c021e0e),
    TAVUN_ROW(0x8c021e0e, timer_scale_ticks, 0x8c021e42),
    TAVUN_ROW(0x8c021e42, fn_8c021e42, 0x8c021e5c),
    TAVUN_ROW(0x8c021e5c, fn_8c021e5c, 0x8c021ede),
    TAVUN_ROW(0x8c021ede, fn_8c021ede, 0x8c021f38),
    TAVUN_ROW(0x8c021f38, fn_8c021f38, 0x8c021f64),
    TAVUN_ROW(0x8c021f64, fn_8c021f64, 0x8c0220de),
    TAVUN_ROW(0x8c0220de, fn_8c0220de, 0x8c022134),
    TAVUN_ROW(0x8c022134, fn_8c022134, 0x8c0221bc),
};

}  // namespace orvex::gen
