// The polling debug serial port. Every wait is an unbounded poll of a status register (its
// user runs with interrupts blocked); the start-up's delays count a stack word, storing it on
// every pass. The start-up and output routines load the unit's base word for every access.
#include "gen/tavun_part_04/debug_serial.h"

#include "gen/records/debug_serial.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ds = debug_serial;
constexpr u32 kFirstDelay = 0x50000, kSecondDelay = 0x80000;
constexpr u32 kCharOut = 0x8c059fb4;

u32 scif(Fn& f) { return f.ld32(ds::kScifBaseWord); }
u32 sci(Fn& f) { return f.ld32(ds::kSciBaseWord); }
}  // namespace

// Start-up. Frame: the delay counter at [sp].
TAVUN_FUNCTION(fn_8c059eec) {
    Fn f(ctx, mem, resume_pc, 0x8c059eec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059eec: goto entry;
    case 0x8c059f02: goto clock_delay;
    case 0x8c059f50: goto scif_delay;
    case 0x8c059f94: goto sci_delay;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st8(ds::kStbcr, f.ld8(ds::kStbcr) & 0xfe);
    r[1] = f.ld8(ds::kStbcr);
    f.st32(r[15], 0);
clock_delay:
    r[1] = f.ld32(r[15]) + 1;
    f.st32(r[15], r[1]);
    if (r[1] < kFirstDelay) {
        f.loop_head(0x8c059f02);
        goto clock_delay;
    }
    r[1] = (f.ld8(sci(f) + ds::kScsptr1) & ds::kScsptrChoose) != 0 ? 0 : 1;
    f.st32(ds::kPortKind, r[1]);
    if (r[1] != 0) goto sci_setup;
    f.st16(scif(f) + ds::kScscr2, 0);
    f.st16(scif(f) + ds::kScfcr2, 6);
    f.st16(scif(f) + ds::kScscr2, 0);
    f.st16(scif(f) + ds::kScsmr2, 0);
    f.st8(scif(f) + ds::kScbrr2, 0x28);
    f.st32(r[15], 0);
scif_delay:
    r[1] = f.ld32(r[15]) + 1;
    f.st32(r[15], r[1]);
    if (r[1] < kSecondDelay) {
        f.loop_head(0x8c059f50);
        goto scif_delay;
    }
    f.st16(scif(f) + ds::kScfcr2, 0x308);
    f.st16(scif(f) + ds::kScscr2, 0x30);
    goto done;
sci_setup:
    f.st8(sci(f) + ds::kScscr1, 0);
    f.st8(sci(f) + ds::kScscr1, 0);
    f.st8(sci(f) + ds::kScsmr1, 0);
    f.st8(sci(f) + ds::kScbrr1, 0x28);
    f.st32(r[15], 0);
sci_delay:
    r[1] = f.ld32(r[15]) + 1;
    f.st32(r[15], r[1]);
    if (r[1] < kSecondDelay) {
        f.loop_head(0x8c059f94);
        goto sci_delay;
    }
    f.st8(sci(f) + ds::kScscr1, 0x30);
done:
    r[0] = f.ld32(ds::kPortKind);
    r[15] += 4;
    return f.rts();
}

// Character output: waits for room, writes, clears the flags, waits for the end of
// transmission. r5 is left holding the last mask polled with (4 for the SCI).
TAVUN_FUNCTION(fn_8c059fb4) {
    Fn f(ctx, mem, resume_pc, 0x8c059fb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059fb4: goto entry;
    case 0x8c059fc2: goto scif_ready;
    case 0x8c059ff6: goto scif_end;
    case 0x8c05a012: goto sci_ready;
    case 0x8c05a03a: goto sci_end;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(ds::kPortKind);
    if (r[1] == 1) goto sci_ready;
    if (r[1] != 0) return f.rts();
scif_ready:
    r[5] = ds::kScfsrReady;
    if ((f.ld16(scif(f) + ds::kScfsr2) & r[5]) == 0) {
        f.loop_head(0x8c059fc2);
        goto scif_ready;
    }
    f.st8(scif(f) + ds::kScftdr2, r[4]);
    f.st16(scif(f) + ds::kScfsr2, f.ld16(scif(f) + ds::kScfsr2) & 0xffdf);
    f.st16(scif(f) + ds::kScfsr2, f.ld16(scif(f) + ds::kScfsr2) & 0xffbf);
scif_end:
    r[5] = ds::kScfsrEnd;
    if ((f.ld16(scif(f) + ds::kScfsr2) & r[5]) == 0) {
        f.loop_head(0x8c059ff6);
        goto scif_end;
    }
    return f.rts();
sci_ready:
    r[5] = ds::kScssrEmpty;
    if ((f.ld8(sci(f) + ds::kScssr1) & r[5]) == 0) {
        f.loop_head(0x8c05a012);
        goto sci_ready;
    }
    f.st8(sci(f) + ds::kSctdr1, r[4]);
    f.st8(sci(f) + ds::kScssr1, f.ld8(sci(f) + ds::kScssr1) & 0x7f);
sci_end:
    r[5] = ds::kScssrEnd;
    if ((f.ld8(sci(f) + ds::kScssr1) & r[5]) == 0) {
        f.loop_head(0x8c05a03a);
        goto sci_end;
    }
    return f.rts();
}

// Character input: the SCIF waits for a received byte; the SCI answers 13 when SCSPTR1 bit 2
// reads 1 and otherwise r5 as it came, as does an unknown port kind.
TAVUN_FUNCTION(fn_8c05a056) {
    Fn f(ctx, mem, resume_pc, 0x8c05a056);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a056: goto entry;
    case 0x8c05a064: goto scif_wait;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(ds::kPortKind);
    if (r[1] == 0) {
        r[1] = scif(f);
        goto scif_wait;
    }
    r[0] = r[5];
    if (r[1] == 1 && (f.ld8(sci(f) + ds::kScsptr1) & ds::kScsptrChoose) != 0) r[0] = 13;
    return f.rts();
scif_wait:
    if ((f.ld16(r[1] + ds::kScfdr2) & 0xff) == 0) {
        f.loop_head(0x8c05a064);
        goto scif_wait;
    }
    r[0] = f.ld8(r[1] + ds::kScfrdr2);
    return f.rts();
}

// Shut-down: the SCIF's registers back to rest when it is in use, then the SCI clock stopped.
TAVUN_FUNCTION(fn_8c05a090) {
    Fn f(ctx, mem, resume_pc, 0x8c05a090);
    switch (f.at()) {
    case 0x8c05a090: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(ds::kPortKind) == 0) {
        f.st16(scif(f) + ds::kScscr2, 0);
        f.st16(scif(f) + ds::kScfcr2, 6);
        f.st16(scif(f) + ds::kScsmr2, 0);
        f.st8(scif(f) + ds::kScbrr2, 0xff);
        f.st16(scif(f) + ds::kScscr2, 0);
        f.st16(scif(f) + ds::kScfsr2, 0);
        f.st16(scif(f) + ds::kScfcr2, 0);
        f.st16(scif(f) + ds::kScsptr2, 0);
        f.st16(scif(f) + ds::kSclsr2, 0);
    }
    f.st8(ds::kStbcr, f.ld8(ds::kStbcr) | ds::kStbcrSciStop);
    return f.rts();
}

// String output. Register r14 the next byte.
TAVUN_FUNCTION(fn_8c05a0e6) {
    Fn f(ctx, mem, resume_pc, 0x8c05a0e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a0e6: goto entry;
    case 0x8c05a0f0: goto next_byte;
    case 0x8c05a0fe: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
next_byte:
    r[4] = f.ld8(r[14]);
    if (r[4] == 0) goto done;
    f.call(kCharOut, fn_8c059fb4, 0x8c05a0fe);
written:
    r[14] += 1;
    f.loop_head(0x8c05a0f0);
    goto next_byte;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Eight hexadecimal digits, upper case, most significant first. Registers: r14 the value, r13
// the shift.
TAVUN_FUNCTION(fn_8c05a11c) {
    Fn f(ctx, mem, resume_pc, 0x8c05a11c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05a11c: goto entry;
    case 0x8c05a128: goto next_digit;
    case 0x8c05a140: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 28;
next_digit:
    r[4] = (r[14] >> r[13]) & 0xf;
    r[4] += r[4] < 10 ? 0x30 : 0x37;
    f.call(kCharOut, fn_8c059fb4, 0x8c05a140);
written:
    r[13] -= 4;
    if (s32(r[13]) >= 0) {
        f.loop_head(0x8c05a128);
        goto next_digit;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c059eec, fn_8c059eec, 0x8c059fb4),
    TAVUN_ROW(0x8c059fb4, fn_8c059fb4, 0x8c05a056),
    TAVUN_ROW(0x8c05a056, fn_8c05a056, 0x8c05a090),
    TAVUN_ROW(0x8c05a090, fn_8c05a090, 0x8c05a0e6),
    TAVUN_ROW(0x8c05a0e6, fn_8c05a0e6, 0x8c05a11c),
    TAVUN_ROW(0x8c05a11c, fn_8c05a11c, 0x8c05a158),
};

}  // namespace orvex::gen
