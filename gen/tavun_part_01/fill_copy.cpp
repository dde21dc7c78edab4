// Fill and copy helpers. The element loops decrement the count with DT before testing it, so a
// count of n makes exactly n stores. The block routines flip FPSCR.SZ (FSCHG) around their loops
// so that each float move carries a register pair; the store-queue routines get the store-queue
// address of the destination from the kernel's window routine and send each 32-byte block with
// PREF, alternating between the two queues.
#include "gen/tavun_part_01/fill_copy.h"

#include "gen/fpu.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSqAddressOf = 0x8c039dc8;  // r0 = store-queue address for the destination r4

void fschg(Ctx& c) { c.fpscr ^= fpu::kSz; }

// LDS r5,FPUL; FSTS FPUL,FR0; FSTS FPUL,FR1.
void value_pair(Ctx& c) {
    c.fpul = c.r[5];
    c.fr[0] = fpu::from_bits(c.fpul);
    c.fr[1] = fpu::from_bits(c.fpul);
}

// DT Rn: decrement, T = (Rn == 0).
bool dt(Ctx& c, u32& n) {
    n -= 1;
    c.t = n == 0;
    return c.t;
}

}  // namespace

TAVUN_FUNCTION(fn_8c022b14) {
    Fn f(ctx, mem, resume_pc, 0x8c022b14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022b14: goto entry;
    case 0x8c022b16: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    r[0] = f.ld32(r[5]);
    r[5] += 4;
    f.st32(r[4], r[0]);
    r[4] += 4;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022b16);
        goto loop;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022b24) {
    Fn f(ctx, mem, resume_pc, 0x8c022b24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022b24: goto entry;
    case 0x8c022b26: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    r[0] = f.ld16(r[5]);
    r[5] += 2;
    f.st16(r[4], r[0]);
    r[4] += 2;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022b26);
        goto loop;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022b34) {
    Fn f(ctx, mem, resume_pc, 0x8c022b34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022b34: goto entry;
    case 0x8c022b36: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    r[0] = f.ld8(r[5]);
    r[5] += 1;
    f.st8(r[4], r[0]);
    r[4] += 1;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022b36);
        goto loop;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022bc8) {
    Fn f(ctx, mem, resume_pc, 0x8c022bc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022bc8: goto entry;
    case 0x8c022bca: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    f.st32(r[4], r[5]);
    r[4] += 4;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022bca);
        goto loop;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022bd4) {
    Fn f(ctx, mem, resume_pc, 0x8c022bd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022bd4: goto entry;
    case 0x8c022bd6: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    f.st16(r[4], r[5]);
    r[4] += 2;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022bd6);
        goto loop;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022be0) {
    Fn f(ctx, mem, resume_pc, 0x8c022be0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022be0: goto entry;
    case 0x8c022be2: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    f.st8(r[4], r[5]);
    r[4] += 1;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022be2);
        goto loop;
    }
    return f.rts();
}

// The 8-byte fill: one pair move of (FR0, FR1) per element.
TAVUN_FUNCTION(fn_8c022bb4) {
    Fn f(ctx, mem, resume_pc, 0x8c022bb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022bb4: goto entry;
    case 0x8c022bbc: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    value_pair(ctx);
    fschg(ctx);
loop:
    f.fst(0, r[4]);
    r[4] += 8;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022bbc);
        goto loop;
    }
    fschg(ctx);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022ac4) {
    Fn f(ctx, mem, resume_pc, 0x8c022ac4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022ac4: goto entry;
    case 0x8c022aca: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    mem.pref(r[5]);
    fschg(ctx);
loop:
    for (unsigned k = 0; k < 8; k += 2) {
        f.fld(k, r[5]);
        r[5] += 8;
    }
    f.st32(r[4], r[0]);  // MOVCA.L R0,@R4 allocates the line
    f.fst(6, r[4] + 24);
    f.fst(4, r[4] + 16);
    f.fst(2, r[4] + 8);
    f.fst(0, r[4] + 0);
    mem.pref(r[5]);
    r[4] += 32;
    if (!dt(ctx, r[6])) {
        f.loop_head(0x8c022aca);
        goto loop;
    }
    fschg(ctx);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022b78) {
    Fn f(ctx, mem, resume_pc, 0x8c022b78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022b78: goto entry;
    case 0x8c022b84: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    value_pair(ctx);
    r[1] = r[4];
    fschg(ctx);
loop:
    f.st32(r[1], r[0]);  // MOVCA.L R0,@R1
    dt(ctx, r[6]);
    f.fst(0, r[1] + 24);
    f.fst(0, r[1] + 16);
    f.fst(0, r[1] + 8);
    f.fst(0, r[1] + 0);
    r[1] += 32;
    if (!ctx.t) {
        f.loop_head(0x8c022b84);
        goto loop;
    }
    fschg(ctx);
    return f.rts();
}

// r8 walks the source, r9 counts the blocks, r0 stands at the end of the current store-queue
// block; the pair stores pre-decrement it to the block's start, PREF sends the block, and r0
// moves on by 64 to the end of the next one.
TAVUN_FUNCTION(fn_8c022a88) {
    Fn f(ctx, mem, resume_pc, 0x8c022a88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022a88: goto entry;
    case 0x8c022a96: goto windowed;
    case 0x8c022a9e: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[5];
    r[9] = r[6];
    f.call(kSqAddressOf, fn_8c039dc8, 0x8c022a96);
windowed:
    mem.pref(r[8]);
    fschg(ctx);
    r[0] += 32;
loop:
    for (unsigned k = 0; k < 8; k += 2) {
        f.fld(k, r[8]);
        r[8] += 8;
    }
    mem.pref(r[8]);
    r[0] -= 8;
    f.fst(6, r[0]);
    r[0] -= 8;
    f.fst(4, r[0]);
    dt(ctx, r[9]);
    r[0] -= 8;
    f.fst(2, r[0]);
    r[0] -= 8;
    f.fst(0, r[0]);
    mem.pref(r[0]);
    r[0] += 64;
    if (!ctx.t) {
        f.loop_head(0x8c022a9e);
        goto loop;
    }
    fschg(ctx);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// As the store-queue copy, with (FR0, FR1) = the value in place of the loads.
TAVUN_FUNCTION(fn_8c022b42) {
    Fn f(ctx, mem, resume_pc, 0x8c022b42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022b42: goto entry;
    case 0x8c022b54: goto windowed;
    case 0x8c022b5a: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[9]);
    f.push(ctx.pr);
    value_pair(ctx);
    r[9] = r[6];
    f.call(kSqAddressOf, fn_8c039dc8, 0x8c022b54);
windowed:
    fschg(ctx);
    r[0] += 32;
loop:
    for (int k = 0; k < 4; ++k) {
        r[0] -= 8;
        f.fst(0, r[0]);
    }
    dt(ctx, r[9]);
    mem.pref(r[0]);
    r[0] += 64;
    if (!ctx.t) {
        f.loop_head(0x8c022b5a);
        goto loop;
    }
    fschg(ctx);
    ctx.pr = f.pop();
    r[9] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c022a88, fn_8c022a88, 0x8c022ac4),
    TAVUN_ROW(0x8c022ac4, fn_8c022ac4, 0x8c022b14),
    TAVUN_ROW(0x8c022b14, fn_8c022b14, 0x8c022b24),
    TAVUN_ROW(0x8c022b24, fn_8c022b24, 0x8c022b34),
    TAVUN_ROW(0x8c022b34, fn_8c022b34, 0x8c022b42),
    TAVUN_ROW(0x8c022b42, fn_8c022b42, 0x8c022b78),
    TAVUN_ROW(0x8c022b78, fn_8c022b78, 0x8c022bb4),
    TAVUN_ROW(0x8c022bb4, fn_8c022bb4, 0x8c022bc8),
    TAVUN_ROW(0x8c022bc8, fn_8c022bc8, 0x8c022bd4),
    TAVUN_ROW(0x8c022bd4, fn_8c022bd4, 0x8c022be0),
    TAVUN_ROW(0x8c022be0, fn_8c022be0, 0x8c022bec),
};

}  // namespace orvex::gen
