// The debug console's serial port driver. Transmission polls the status register with a time-out
// measured in ticks of the free-running timer; the receive handlers take one byte per interrupt
// into the ring. Registers: the senders keep the byte in r14 and the wait's start tick in r13,
// the string sender its cursor in r14; the initialisation and shut-down keep the caller's
// interrupt mask level on the stack.
#include "gen/tavun_part_02/serial_port.h"

#include "gen/records/kernel.h"
#include "gen/records/serial_port.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace sp = serial_port;

constexpr u32 kGetTicks = 0x8c021dfe;
constexpr u32 kElapsedTicks = 0x8c021e08;

u32 state(u32 field) { return sp::kState + field; }

bool status_has(Fn& f, u32 bit) { return (f.ld16(sp::kScfsr2) & bit) != 0; }

// A status or line-status flag cleared by writing back the value read with the flag 0.
void clear_flags(Fn& f, u32 reg, u32 keep) { f.st16(reg, f.ld16(reg) & keep); }

// The byte in r14 into the transmit FIFO, then TDFE cleared.
void transmit(Fn& f) {
    f.st8(sp::kScftdr2, f.r[14]);
    clear_flags(f, sp::kScfsr2, 0xffdf);
}

// Arguments of the elapsed-ticks call: the wait's start (r13) and the tick just read (r0).
void elapsed_args(Fn& f) {
    f.r[5] = f.r[0];
    f.r[4] = f.r[13];
}

bool past_timeout(Fn& f) { return f.r[0] > f.ld32(state(sp::kTxTimeoutTicks)); }

// The time-out handler to call, or 0.
u32 timeout_handler(Fn& f) {
    f.r[1] = f.ld32(state(sp::kTxTimeoutHandler));
    f.r[4] = 0xffffffff;
    return f.r[1];
}

// The received byte r2 into the ring; a full ring is emptied and the byte dropped.
void ring_insert(Fn& f, bool clear_error) {
    u32* r = f.r;
    r[3] = f.ld32(state(sp::kRxHead));
    r[5] = (r[3] + 1) & (f.ld32(state(sp::kRxSize)) - 1);
    if (r[5] == f.ld32(state(sp::kRxTail))) {
        f.st32(state(sp::kRxError), sp::kErrOverflow);
        f.st32(state(sp::kRxHead), 0);
        f.st32(state(sp::kRxTail), 0);
        return;
    }
    f.st8(f.ld32(state(sp::kRxBuffer)) + r[3], r[2]);
    f.st32(state(sp::kRxHead), r[5]);
    if (clear_error) f.st32(state(sp::kRxError), 0);
}

}  // namespace

// Initialise: the ring, the time-out, the three receive handler words and the SCIF interrupt
// level, with interrupts masked.
TAVUN_FUNCTION(fn_8c02ff24) {
    Fn f(ctx, mem, resume_pc, 0x8c02ff24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ff24: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    f.st32(state(sp::kRxBuffer), r[4]);
    f.st32(state(sp::kRxSize), r[5]);
    f.st32(state(sp::kRxHead), 0);
    f.st32(state(sp::kRxTail), 0);
    f.st32(state(sp::kRxError), 0);
    f.st32(state(sp::kSpareWord), 0);
    f.st16(sp::kScscr2, 0);
    f.st16(sp::kScsptr2, 0);
    f.st32(state(sp::kTxTimeoutTicks), sp::kDefaultTimeoutTicks);
    f.st32(state(sp::kTxTimeoutHandler), 0);
    f.st32(ctx.vbr + sp::kRxiWord, sp::kRxiHandler);
    f.st32(ctx.vbr + sp::kEriWord, sp::kErrorHandler);
    f.st32(ctx.vbr + sp::kBriWord, sp::kErrorHandler);
    f.st16(kernel::kIcr, 0);
    f.st16(kernel::kIprc, f.ld16(kernel::kIprc) | sp::kIprcScifLevel);
    kernel::set_imask(ctx, f.pop());
    r[0] = 0;
    return f.rts();
}

// Shut down: stop with interrupts masked, then the SCIF interrupt level 0.
TAVUN_FUNCTION(fn_8c030006) {
    Fn f(ctx, mem, resume_pc, 0x8c030006);
    switch (f.at()) {
    case 0x8c030006: goto entry;
    case 0x8c03001e: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    f.call(0x8c030182, fn_8c030182, 0x8c03001e);
stopped:
    f.st16(kernel::kIprc, f.ld16(kernel::kIprc) & 0xff0f);
    kernel::set_imask(ctx, f.pop());
    ctx.pr = f.pop();
    return f.rts();
}

// Start: line format, bit rate, a delay of 32768 passes with the FIFOs held in reset, then the
// FIFOs released and the port on. The delay's passes left are counted in r1.
TAVUN_FUNCTION(fn_8c0300f6) {
    Fn f(ctx, mem, resume_pc, 0x8c0300f6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0300f6: goto entry;
    case 0x8c03011a: goto delay;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(sp::kScscr2, 0);
    f.st16(sp::kScfcr2, sp::kScfcrReset);
    f.st16(sp::kScscr2, 0);
    f.st16(sp::kScsmr2, 0);
    f.st8(sp::kScbrr2, r[4]);
    r[1] = sp::kStartDelayPasses;
delay:
    f.spin(0x8c03011a, r[1], rule::kLoopHead);
    f.st16(sp::kScfcr2, sp::kScfcrRunning);
    f.st16(sp::kScscr2, sp::kScscrRunning);
    f.st32(state(sp::kBitRateValue), r[4] & 0xff);
    f.st32(state(sp::kRxHead), 0);
    f.st32(state(sp::kRxTail), 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c030182) {
    Fn f(ctx, mem, resume_pc, 0x8c030182);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030182: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(sp::kScscr2, 0);
    f.st16(sp::kScfcr2, 0);
    f.st32(state(sp::kRxHead), 0);
    f.st32(state(sp::kRxTail), 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0301b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0301b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0301b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = status_has(f, sp::kTdfe) ? 1 : 0;
    return f.rts();
}

// Sends the byte only when the FIFO has room, then waits for the end of transmission.
TAVUN_FUNCTION(fn_8c0301cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0301cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0301cc: goto entry;
    case 0x8c0301e0: goto tested;
    case 0x8c0301f4: goto end_start;
    case 0x8c0301f8: goto end_wait;
    case 0x8c030204: goto end_now;
    case 0x8c03020c: goto end_elapsed;
    case 0x8c030224: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0301b4, fn_8c0301b4, 0x8c0301e0);
tested:
    if (r[0] == 0) goto leave;
    transmit(f);
    f.call(kGetTicks, timer_get_ticks, 0x8c0301f4);
end_start:
    r[13] = r[0];
end_wait:
    if (status_has(f, sp::kTend)) {
        r[0] = 1;
        goto leave;
    }
    f.call(kGetTicks, timer_get_ticks, 0x8c030204);
end_now:
    elapsed_args(f);
    f.call(kElapsedTicks, timer_elapsed_ticks, 0x8c03020c);
end_elapsed:
    if (!past_timeout(f)) {
        f.loop_head(0x8c0301f8);
        goto end_wait;
    }
    if (timeout_handler(f) != 0) f.call_reg(r[1], 0x8c030224);
handled:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Waits for room in the FIFO, sends the byte, waits for the end of transmission; each wait
// with its own start tick.
TAVUN_FUNCTION(fn_8c03026c) {
    Fn f(ctx, mem, resume_pc, 0x8c03026c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03026c: goto entry;
    case 0x8c030282: goto ready_start;
    case 0x8c030286: goto ready_wait;
    case 0x8c030292: goto ready_now;
    case 0x8c03029a: goto ready_elapsed;
    case 0x8c0302be: goto end_start;
    case 0x8c0302c2: goto end_wait;
    case 0x8c0302ce: goto end_now;
    case 0x8c0302d6: goto end_elapsed;
    case 0x8c030300: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kGetTicks, timer_get_ticks, 0x8c030282);
ready_start:
    r[13] = r[0];
ready_wait:
    if (status_has(f, sp::kTdfe)) goto send;
    f.call(kGetTicks, timer_get_ticks, 0x8c030292);
ready_now:
    elapsed_args(f);
    f.call(kElapsedTicks, timer_elapsed_ticks, 0x8c03029a);
ready_elapsed:
    if (past_timeout(f)) goto timed_out;
    f.loop_head(0x8c030286);
    goto ready_wait;
send:
    transmit(f);
    f.call(kGetTicks, timer_get_ticks, 0x8c0302be);
end_start:
    r[13] = r[0];
end_wait:
    if (status_has(f, sp::kTend)) {
        r[0] = 1;
        goto leave;
    }
    f.call(kGetTicks, timer_get_ticks, 0x8c0302ce);
end_now:
    elapsed_args(f);
    f.call(kElapsedTicks, timer_elapsed_ticks, 0x8c0302d6);
end_elapsed:
    if (past_timeout(f)) goto timed_out;
    f.loop_head(0x8c0302c2);
    goto end_wait;
timed_out:
    if (timeout_handler(f) != 0) f.call_reg(r[1], 0x8c030300);
handled:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A failed byte does not stop the string.
TAVUN_FUNCTION(fn_8c0304ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0304ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0304ee: goto entry;
    case 0x8c0304f6: goto next_byte;
    case 0x8c030508: goto carriage_return_sent;
    case 0x8c030512: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
next_byte:
    r[4] = f.ld8(r[14]) & 0xff;
    if (r[4] == 0) goto leave;
    if (r[4] == '\n') {
        r[4] = '\r';
        f.call(0x8c03026c, fn_8c03026c, 0x8c030508);
    carriage_return_sent:
        r[4] = f.ld8(r[14]) & 0xff;
    }
    f.call(0x8c03026c, fn_8c03026c, 0x8c030512);
sent:
    r[14] += 1;
    f.loop_head(0x8c0304f6);
    goto next_byte;
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Formatted send: the text is formatted into the 512-byte output buffer, at most 511 characters
// and the zero byte (the guest's formatter has no bound; a longer text would run past the
// buffer), then sent. Frame: pr pushed, the format at sp + 4, the operands from sp + 8; the
// formatter's argument cursor is pushed as its stack word.
TAVUN_FUNCTION(fn_8c03053a) {
    Fn f(ctx, mem, resume_pc, 0x8c03053a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03053a: goto entry;
    case 0x8c030552: goto formatted;
    case 0x8c030560: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[15] + 8);
    bounded_string_args(r, sp::kTextBuffer, sp::kTextBufferSize, f.ld32(r[15] + 8));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c030552);
formatted:
    r[15] += 4;
    r[4] = sp::kTextBuffer;
    f.call(0x8c0304ee, fn_8c0304ee, 0x8c030560);
sent:
    ctx.pr = f.pop();
    return f.rts();
}

// Receive data: one byte per interrupt unless an overrun or receive error is pending.
TAVUN_FUNCTION(fn_8c030640) {
    Fn f(ctx, mem, resume_pc, 0x8c030640);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030640: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld16(sp::kScfsr2);
    r[7] = f.ld16(sp::kSclsr2);
    if (r[7] & sp::kOrer) {
        clear_flags(f, sp::kSclsr2, 0xfffe);
        f.st32(state(sp::kRxError), sp::kErrOverrun);
    } else if (r[6] & sp::kEr) {
        clear_flags(f, sp::kScfsr2, 0xff7f);
        f.st32(state(sp::kRxError), sp::kErrReceive);
    } else {
        r[2] = f.ld8(sp::kScfrdr2);
        ring_insert(f, false);
    }
    clear_flags(f, sp::kScfsr2, 0xfffc);
    return f.rts();
}

// Receive error and break: the error recorded (a receive error over an overrun), a waiting byte
// taken (a stored one clears the error), then ER, BRK, DR and ORER cleared.
TAVUN_FUNCTION(fn_8c030714) {
    Fn f(ctx, mem, resume_pc, 0x8c030714);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030714: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld16(sp::kScfsr2);
    r[7] = f.ld16(sp::kSclsr2);
    if (r[7] & sp::kOrer) f.st32(state(sp::kRxError), sp::kErrOverrun);
    if (r[6] & sp::kEr) f.st32(state(sp::kRxError), sp::kErrReceive);
    if (r[6] & sp::kDr) {
        r[2] = f.ld8(sp::kScfrdr2);
        ring_insert(f, true);
    }
    clear_flags(f, sp::kScfsr2, 0xff6e);
    clear_flags(f, sp::kSclsr2, 0xfffe);
    f.ld16(sp::kScfsr2);
    f.ld16(sp::kSclsr2);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c02ff24, fn_8c02ff24, 0x8c02ffbc),
    TAVUN_ROW(0x8c030006, fn_8c030006, 0x8c030046),
    TAVUN_ROW(0x8c0300f6, fn_8c0300f6, 0x8c030158),
    TAVUN_ROW(0x8c030182, fn_8c030182, 0x8c0301a0),
    TAVUN_ROW(0x8c0301b4, fn_8c0301b4, 0x8c0301c8),
    TAVUN_ROW(0x8c0301cc, fn_8c0301cc, 0x8c03024c),
    TAVUN_ROW(0x8c03026c, fn_8c03026c, 0x8c030334),
    TAVUN_ROW(0x8c0304ee, fn_8c0304ee, 0x8c03053a),
    TAVUN_ROW(0x8c03053a, fn_8c03053a, 0x8c030576),
    TAVUN_ROW(0x8c030640, fn_8c030640, 0x8c030702),
    TAVUN_ROW(0x8c030714, fn_8c030714, 0x8c0307de),
};

}  // namespace orvex::gen
