// Fatal exception forwarders. The installer saves the eleven handler words and puts the
// forwarders in their place, the restorer puts the saved words back, both with interrupts
// masked. A forwarder saves the exception registers, calls the hook with its own exception code
// and TEA, then passes control on to the fatal continuation, which does not come back.
#include "gen/tavun_part_02/exception_forwarders.h"

#include "gen/records/exception_forwarders.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ef = exception_forwarders;

// The caller's mask level kept on the stack, SR.IMASK raised to 15.
void mask_on(Fn& f) {
    f.push(kernel::imask(f.c));
    kernel::set_imask(f.c, 15);
}

// The kept level put back; r0 = the SR written.
void mask_off(Fn& f) {
    kernel::set_imask(f.c, f.pop());
    f.r[0] = f.c.architectural_sr();
}

// The forwarder for the exception code `Code`. Its return point after the continuation call holds only the
// epilogue, reached if control ever comes back.
template <u32 Self, u32 Code>
void forward(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x08: goto saved;
    case Self + 0x14: goto reported;
    case Self + 0x1c: goto back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    f.call(0x8c031d40, fn_8c031d40, Self + 0x08);
saved:
    r[1] = f.ld32(ef::kHook);
    r[5] = f.ld32(ef::kTea);
    r[4] = Code;
    f.call_reg(r[1], Self + 0x14);
reported:
    r[4] = ef::kFatalContinuation;
    f.call(0x8c031d54, fn_8c031d54, Self + 0x1c);
back:
    f.c.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c030c5c) {
    Fn f(ctx, mem, resume_pc, 0x8c030c5c);
    forward<0x8c030c5c, 0x040>(f);
}

TAVUN_FUNCTION(fn_8c030c80) {
    Fn f(ctx, mem, resume_pc, 0x8c030c80);
    forward<0x8c030c80, 0x060>(f);
}

TAVUN_FUNCTION(fn_8c030cb8) {
    Fn f(ctx, mem, resume_pc, 0x8c030cb8);
    forward<0x8c030cb8, 0x080>(f);
}

TAVUN_FUNCTION(fn_8c030cf4) {
    Fn f(ctx, mem, resume_pc, 0x8c030cf4);
    forward<0x8c030cf4, 0x0a0>(f);
}

TAVUN_FUNCTION(fn_8c030d30) {
    Fn f(ctx, mem, resume_pc, 0x8c030d30);
    forward<0x8c030d30, 0x0c0>(f);
}

TAVUN_FUNCTION(fn_8c030d6c) {
    Fn f(ctx, mem, resume_pc, 0x8c030d6c);
    forward<0x8c030d6c, 0x0e0>(f);
}

TAVUN_FUNCTION(fn_8c030da8) {
    Fn f(ctx, mem, resume_pc, 0x8c030da8);
    forward<0x8c030da8, 0x100>(f);
}

TAVUN_FUNCTION(fn_8c030de4) {
    Fn f(ctx, mem, resume_pc, 0x8c030de4);
    forward<0x8c030de4, 0x120>(f);
}

TAVUN_FUNCTION(fn_8c030e20) {
    Fn f(ctx, mem, resume_pc, 0x8c030e20);
    forward<0x8c030e20, 0x180>(f);
}

TAVUN_FUNCTION(fn_8c030e5c) {
    Fn f(ctx, mem, resume_pc, 0x8c030e5c);
    forward<0x8c030e5c, 0x1a0>(f);
}

TAVUN_FUNCTION(fn_8c030e98) {
    Fn f(ctx, mem, resume_pc, 0x8c030e98);
    forward<0x8c030e98, 0x1c0>(f);
}

// Installer: backups first, then the hook, then the forwarders, each in the table's order.
TAVUN_FUNCTION(fn_8c030ed4) {
    Fn f(ctx, mem, resume_pc, 0x8c030ed4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c030ed4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    for (const ef::Slot& slot : ef::kSlots) f.st32(slot.backup, f.ld32(ctx.vbr + slot.word));
    f.st32(ef::kHook, r[4]);
    for (const ef::Slot& slot : ef::kSlots) f.st32(ctx.vbr + slot.word, slot.forwarder);
    mask_off(f);
    return f.rts();
}

// Restorer: the backups back into the handler words; the hook stays.
TAVUN_FUNCTION(fn_8c031050) {
    Fn f(ctx, mem, resume_pc, 0x8c031050);
    switch (f.at()) {
    case 0x8c031050: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    for (const ef::Slot& slot : ef::kSlots) f.st32(ctx.vbr + slot.word, f.ld32(slot.backup));
    mask_off(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c031d40) {
    Fn f(ctx, mem, resume_pc, 0x8c031d40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031d40: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ef::kFpscr, ctx.fpscr);
    f.st32(ef::kSsr, ctx.ssr);
    f.st32(ef::kSgr, ctx.sgr);
    f.st32(ef::kSpc, ctx.spc);
    r[0] = ef::kContext;
    return f.rts();
}

// Drops the word at r15 and jumps to r4; pr stays the caller's return address.
TAVUN_FUNCTION(fn_8c031d54) {
    Fn f(ctx, mem, resume_pc, 0x8c031d54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031d54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] += 4;
    return f.jump_reg(0x8c031d56, r[4]);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c030c5c, fn_8c030c5c, 0x8c030c80),
    TAVUN_ROW(0x8c030c80, fn_8c030c80, 0x8c030ca4),
    TAVUN_ROW(0x8c030cb8, fn_8c030cb8, 0x8c030cdc),
    TAVUN_ROW(0x8c030cf4, fn_8c030cf4, 0x8c030d18),
    TAVUN_ROW(0x8c030d30, fn_8c030d30, 0x8c030d54),
    TAVUN_ROW(0x8c030d6c, fn_8c030d6c, 0x8c030d90),
    TAVUN_ROW(0x8c030da8, fn_8c030da8, 0x8c030dcc),
    TAVUN_ROW(0x8c030de4, fn_8c030de4, 0x8c030e08),
    TAVUN_ROW(0x8c030e20, fn_8c030e20, 0x8c030e44),
    TAVUN_ROW(0x8c030e5c, fn_8c030e5c, 0x8c030e80),
    TAVUN_ROW(0x8c030e98, fn_8c030e98, 0x8c030ebc),
    TAVUN_ROW(0x8c030ed4, fn_8c030ed4, 0x8c031042),
    TAVUN_ROW(0x8c031050, fn_8c031050, 0x8c0310ec),
    TAVUN_ROW(0x8c031d40, fn_8c031d40, 0x8c031d50),
    TAVUN_ROW(0x8c031d54, fn_8c031d54, 0x8c031d5a),
};

}  // namespace orvex::gen
