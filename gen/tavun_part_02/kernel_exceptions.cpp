// Exception entry. The context routines are entered by a jump from the vector code with the
// interrupted r1 on the stack; they save the whole context, call the handler-table routine of
// the event code and end the exception with RTE (after an interrupt, the one at VBR+0x000).
#include "gen/tavun_part_02/kernel_exceptions.h"

#include <bit>

#include "gen/records/kernel.h"
#include "gen/records/startup.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_reloc_8c00f500/exception_entry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

// The three pieces of the vector code: first and last word (both copied), destination offset.
struct Piece {
    u32 first, last, offset;
};
constexpr Piece kPieces[4] = {
    {0x8c0399ec, 0x8c039a1c, 0x000},
    {0x8c039958, 0x8c039990, 0x100},
    {0x8c039958, 0x8c039990, 0x400},
    {0x8c039990, 0x8c0399ec, 0x600},
};

constexpr u32 kFpscrSz = 0x00100000;

// Steps 2 to 5 of a context routine, from SPC down: the control and general registers, then
// the floating-point pairs below an 8-byte-aligned pointer word.
void push_context(Fn& f) {
    Ctx& c = f.c;
    u32* r = f.r;
    f.push(c.spc);
    f.push(c.pr);
    f.push(c.gbr);
    f.push(c.vbr);
    f.push(c.mach);
    f.push(c.macl);
    for (int n = 14; n >= 0; --n) f.push(r[n]);
    f.push(c.architectural_sr());
    f.push(c.fpul);
    f.push(c.fpscr);
    sh4::write_fpscr(c, kKernelFpscr);
    c.fpul = 0;
    r[1] = r[15];
    r[15] = (r[15] - 8) & ~7u;
    f.st32(r[15], r[1]);
    c.fpscr ^= kFpscrSz;
    for (int n = 14; n >= 0; n -= 2) {
        r[15] -= 8;
        f.st32(r[15], std::bit_cast<u32>(c.fr[n]));
        f.st32(r[15] + 4, std::bit_cast<u32>(c.fr[n + 1]));
    }
    for (int n = 14; n >= 0; n -= 2) {
        r[15] -= 8;
        f.st32(r[15], std::bit_cast<u32>(c.xf[n]));
        f.st32(r[15] + 4, std::bit_cast<u32>(c.xf[n + 1]));
    }
    c.fpscr ^= kFpscrSz;
    set_sr(c, (c.architectural_sr() & ~kSrBl) | kSrImaskMask);
}

// Steps 8 to 10: the floating-point pairs, then the pointer word.
void pop_fp(Fn& f) {
    Ctx& c = f.c;
    u32* r = f.r;
    sh4::write_fpscr(c, kKernelFpscr);
    r[0] = 0;
    c.fpul = 0;
    c.fpscr ^= kFpscrSz;
    for (int n = 0; n < 16; n += 2) {
        c.xf[n] = std::bit_cast<float>(f.ld32(r[15]));
        c.xf[n + 1] = std::bit_cast<float>(f.ld32(r[15] + 4));
        r[15] += 8;
    }
    for (int n = 0; n < 16; n += 2) {
        c.fr[n] = std::bit_cast<float>(f.ld32(r[15]));
        c.fr[n + 1] = std::bit_cast<float>(f.ld32(r[15] + 4));
        r[15] += 8;
    }
    c.fpscr ^= kFpscrSz;
    r[15] = f.ld32(r[15]);
}

// Step 12: R0 to R14, MACL, MACH, VBR, GBR, PR, SPC, SSR.
void pop_registers(Fn& f) {
    Ctx& c = f.c;
    u32* r = f.r;
    for (int n = 0; n <= 14; ++n) r[n] = f.pop();
    c.macl = f.pop();
    c.mach = f.pop();
    c.vbr = f.pop();
    c.gbr = f.pop();
    c.pr = f.pop();
    c.spc = f.pop();
    c.ssr = f.pop();
}

// Steps 13 and 14: an interrupt ends through the RTE at VBR+0x000, an exception here.
void finish(Fn& f, u32 jump_site, u32 rte_site) {
    u32* r = f.r;
    f.push(r[0]);
    f.push(r[1]);
    r[1] = f.ld32(kEventCode);
    const bool interrupt = r[1] >= 0x200;
    r[1] = f.pop();
    if (interrupt) {
        r[0] = f.c.vbr;
        const u32 target = r[0];
        r[0] = f.pop();
        return f.jump_reg(jump_site, target);
    }
    r[0] = f.pop();
    f.rte(rte_site);
}

}  // namespace

// r14 = the piece being copied; r1 = source, r2 = destination, r3 = the last source word.
TAVUN_FUNCTION(fn_8c039780) {
    Fn f(ctx, mem, resume_pc, 0x8c039780);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039780: goto entry;
    case 0x8c0397f0: goto copy;
    case 0x8c039850: goto fill;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(imask(ctx));
    set_imask(ctx, 15);
    f.st32(kCcr, f.ld32(kCcr) | 0x800);
    if (r[4] == kExceptionStackMode) {
        f.st32(kHandlerLiteral1, kExceptionStackRoutine);
        f.st32(kHandlerLiteral2, kExceptionStackRoutine);
        f.st32(kNestingDepth, 0);
        f.st32(kExceptionStackTop, r[5]);
    } else {
        f.st32(kHandlerLiteral1, kCurrentStackRoutine);
        f.st32(kHandlerLiteral2, kCurrentStackRoutine);
        f.st32(kNestingDepth, 0);
        f.st32(kExceptionStackTop, 0);
    }
    r[14] = 0;
    r[1] = kPieces[0].first;
    r[2] = ctx.vbr + kPieces[0].offset;
    r[3] = kPieces[0].last;
copy:
    f.st32(r[2], f.ld32(r[1]));
    r[1] += 4;
    r[2] += 4;
    if (r[1] <= r[3]) {
        f.loop_head(0x8c0397f0);
        goto copy;
    }
    // The operand-cache write-backs over the block change nothing here.
    r[14] += 1;
    if (r[14] < 4) {
        r[1] = kPieces[r[14]].first;
        r[2] = ctx.vbr + kPieces[r[14]].offset;
        r[3] = kPieces[r[14]].last;
        f.loop_head(0x8c0397f0);
        goto copy;
    }
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[1] = 0;
fill:
    f.st32(ctx.vbr + handler_slot(0x40 + 0x20 * r[1]), kDefaultExceptionHandler);
    r[1] += 1;
    if (r[1] < 63) {
        f.loop_head(0x8c039850);
        goto fill;
    }
    set_sr(ctx, ctx.architectural_sr() & ~kSrBl);
    r[15] += 4;
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c039a1c) {
    Fn f(ctx, mem, resume_pc, 0x8c039a1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039a1c: goto entry;
    case 0x8c039ac0: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[15]);
    f.st32(r[15], ctx.ssr);
    push_context(f);
    r[4] = f.ld32(kEventCode);
    r[1] = f.ld32(ctx.vbr + handler_slot(r[4]));
    if (r[1] == 0) goto restore;
    f.call_reg(r[1], 0x8c039ac0);
handled:
    set_sr(ctx, ctx.architectural_sr() | kSrBl);
restore:
    pop_fp(f);
    sh4::write_fpscr(ctx, f.pop());
    ctx.fpul = f.pop();
    set_sr(ctx, f.pop());
    pop_registers(f);
    return finish(f, 0x8c039b3e, 0x8c039b4a);
}

TAVUN_FUNCTION(fn_8c039b54) {
    Fn f(ctx, mem, resume_pc, 0x8c039b54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039b54: goto entry;
    case 0x8c039c18: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kR0Scratch, r[0]);
    f.st32(kNestingDepth, f.ld32(kNestingDepth) + 1);
    r[0] = f.ld32(kR0Scratch);
    r[1] = f.pop();
    if (f.ld32(kNestingDepth) == 1) {
        // The word just popped and the one below it serve as scratch for the switch of stacks.
        f.st32(r[15] - 4, r[0]);
        f.st32(r[15] - 8, r[1]);
        f.st32(kSavedStack, r[15]);
        r[1] = f.ld32(r[15] - 8);
        r[0] = f.ld32(r[15] - 4);
        r[15] = f.ld32(kExceptionStackTop);
    }
    f.push(ctx.ssr);
    push_context(f);
    r[4] = f.ld32(kEventCode);
    r[1] = f.ld32(ctx.vbr + handler_slot(r[4]));
    if (r[1] == 0) goto handled;
    f.call_reg(r[1], 0x8c039c18);
handled:
    set_sr(ctx, ctx.architectural_sr() | kSrBl | kSrRb);
    f.st32(kNestingDepth, f.ld32(kNestingDepth) - 1);
    pop_fp(f);
    sh4::write_fpscr(ctx, f.pop());
    ctx.fpul = f.pop();
    r[4] = f.pop();  // the saved SR, overwritten by the R4 pop below
    pop_registers(f);
    if (f.ld32(kNestingDepth) == 0) r[15] = f.ld32(kSavedStack);
    return finish(f, 0x8c039ca4, 0x8c039cb0);
}


// The vector code as it lies in the program image (entered only while VBR points at the image):
// the exception entry body, the hooked interrupt entry, the return and the hooked return. Each
// runs exactly as its relocated copy does, at its own addresses (the copy's pcs minus the
// piece's destination plus its image address).
TAVUN_FUNCTION(fn_8c039962) {
    Fn f(ctx, mem, resume_pc, 0x8c039962);
    switch (f.at()) {
    case 0x8c039962: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::run(f, 0x8c039962, startup::kExpevt, {0x8c039980, 0x8c039984, 0x8c03998c});
}

TAVUN_FUNCTION(fn_8c03999c) {
    Fn f(ctx, mem, resume_pc, 0x8c03999c);
    switch (f.at()) {
    case 0x8c03999c: goto entry;
    case vector_entry::hook_return(0x8c03999c): goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::call_hook(f, 0x8c03999c, {0x8c0399d4, 0x8c0399d8, 0x8c0399e4});
hooked:
    vector_entry::pop_hook(f);
    vector_entry::run(f, 0x8c0399b6, startup::kIntevt, {0x8c0399dc, 0x8c0399e0, 0x8c0399e8});
}

TAVUN_FUNCTION(fn_8c0399ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0399ec);
    switch (f.at()) {
    case 0x8c0399ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.rte(0x8c0399ec);
}

TAVUN_FUNCTION(fn_8c0399f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0399f0);
    switch (f.at()) {
    case 0x8c0399f0: goto entry;
    case vector_entry::hook_return(0x8c0399f0): goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    vector_entry::call_hook(f, 0x8c0399f0, {0x8c039a10, 0x8c039a14, 0x8c039a18});
hooked:
    vector_entry::pop_hook(f);
    f.rte(0x8c039a0a);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c039780, fn_8c039780, 0x8c039958),
    TAVUN_ROW(0x8c039962, fn_8c039962, 0x8c039990),
    TAVUN_ROW(0x8c03999c, fn_8c03999c, 0x8c0399ec),
    TAVUN_ROW(0x8c0399ec, fn_8c0399ec, 0x8c0399f0),
    TAVUN_ROW(0x8c0399f0, fn_8c0399f0, 0x8c039a1c),
    TAVUN_ROW(0x8c039a1c, fn_8c039a1c, 0x8c039b54),
    TAVUN_ROW(0x8c039b54, fn_8c039b54, 0x8c039cc0),
};

}  // namespace orvex::gen
