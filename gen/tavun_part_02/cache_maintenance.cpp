// Cache control and operand-cache range maintenance. The parts that touch the cache run from
// the uncached alias of their code with interrupts masked; the rows they jump to share their
// entry routine's frame, so each routine is one body entered at its rows' blocks. The
// machine keeps no operand cache: the block instruction per line has no memory effect.
#include "gen/tavun_part_02/cache_maintenance.h"

#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kCcr = 0xff00001c;
constexpr u32 kCcrOix = 0x80, kCcrOra = 0x20, kCcrOci = 0x8, kCcrIci = 0x800;
constexpr u32 kAddressArray = 0xf4000000;
constexpr u32 kTagMask = 0x1ffffc00;
constexpr u32 kLineMask = 0x1fffffe0;
constexpr u32 kLargeRange = 0x30000;

// The invalidation as one body: the row at 0x8c035ce4 pushes IMASK as a halfword and masks
// interrupts, the row at 0x8c035d10 (run from 0xac035d10) clears the address array, restores
// IMASK and returns to the caller of the first. r1 = the entry.
void invalidate(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035ce4: goto entry;
    case 0x8c035d10: goto uncached;
    case 0x8c035d30: goto whole;
    case 0x8c035d50: goto low_half;
    case 0x8c035d70: goto high_half;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st16_at(0x8c035ce4, r[15], kernel::imask(f.c));
    kernel::set_imask(f.c, 15);
uncached:
    r[1] = 0;
    if (f.ld32(kCcr) & kCcrOra) goto low_half;
whole:
    f.st32_at(0x8c035d10, kAddressArray + r[1], 0);
    r[1] += 32;
    if (r[1] <= 0x3fe0) {
        f.loop_head(0x8c035d30);
        goto whole;
    }
    goto restore;
low_half:
    f.st32_at(0x8c035d10, kAddressArray + r[1], 0);
    r[1] += 32;
    if (r[1] <= 0x0fe0) {
        f.loop_head(0x8c035d50);
        goto low_half;
    }
    r[1] = 0x2000;
high_half:
    f.st32_at(0x8c035d10, kAddressArray + r[1], 0);
    r[1] += 32;
    if (r[1] <= 0x2fe0) {
        f.loop_head(0x8c035d70);
        goto high_half;
    }
restore:
    kernel::set_imask(f.c, f.ld16(r[15]) & 15);
    r[15] += 4;
    f.rts();
}

// The range maintenance as one body, on the frame its entry builds: r14, r13, r12 saved, then
// 8 bytes ([sp] the saved IMASK as a halfword, [sp+4] the OIX bit). r14 = the first line,
// r13 = the last line or the lines left, r12 = the line or the address-array entry; r2 = ORA.
void maintain_range(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035dc2: goto entry;
    case 0x8c035e0a: goto line;
    case 0x8c035e26: goto large;
    case 0x8c035e54: goto uncached;
    case 0x8c035e90: goto lower;
    case 0x8c035ef0: goto upper_oix;
    case 0x8c035f66: goto upper_start;
    case 0x8c035f90: goto upper;
    case 0x8c035fd0: goto restore;
    case 0x8c035fe4: goto finish;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c035dc2, r[14]);
    f.push_at(0x8c035dc2, r[13]);
    f.push_at(0x8c035dc2, r[12]);
    r[15] -= 8;
    if (r[5] == 0) goto finish;
    r[14] = r[4] & kLineMask;
    if (r[5] >= kLargeRange) goto large;
    r[13] = (r[5] + (r[4] & 31) + 31) >> 5;
    r[12] = r[14];
line:
    if (r[13] == 0) goto finish;
    // The block instruction on the line at r12: no memory effect here.
    r[12] += 32;
    r[13] -= 1;
    f.loop_head(0x8c035e0a);
    goto line;
large:
    f.st16_at(0x8c035e26, r[15], kernel::imask(f.c));
    kernel::set_imask(f.c, 15);
uncached:
    r[13] = (r[4] + r[5] - 1) & kLineMask;
    r[1] = f.ld32(kCcr);
    f.st32_at(0x8c035e54, r[15] + 4, r[1] & kCcrOix);
    r[2] = r[1] & kCcrOra;
    r[12] = 0;
lower:
    // lo <= line <= hi: the block instruction, no memory effect here.
    r[1] = r[12] | (f.ld32(kAddressArray + r[12]) & kTagMask);
    r[12] += 32;
    if (r[12] < (r[2] ? 0x1000u : 0x2000u)) {
        f.loop_head(0x8c035e90);
        goto lower;
    }
    if (f.ld32(r[15] + 4) == 0) goto upper_start;
    r[12] = 0x2000;
upper_oix:
    r[1] = (r[12] & 0x1fff) | (f.ld32(kAddressArray + r[12]) & kTagMask);
    r[12] += 32;
    if (r[12] < (r[2] ? 0x3000u : 0x4000u)) {
        f.loop_head(0x8c035ef0);
        goto upper_oix;
    }
    goto restore;
upper_start:
    r[12] = 0x2000;
upper:
    r[1] = r[12] | (f.ld32(kAddressArray + r[12]) & kTagMask);
    r[12] += 32;
    if (r[12] < (r[2] ? 0x3000u : 0x4000u)) {
        f.loop_head(0x8c035f90);
        goto upper;
    }
restore:
    kernel::set_imask(f.c, f.ld16(r[15]) & 15);
finish:
    r[15] += 8;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

// Cache control: the operand cache invalidated through the address array, then CCR = r4 with
// the instruction-cache invalidation, then the operand-cache invalidation. r14 = r4.
TAVUN_FUNCTION(fn_8c035d98) {
    Fn f(ctx, mem, resume_pc, 0x8c035d98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035d98: goto entry;
    case 0x8c035da6: goto invalidated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c035ce4, fn_8c035ce4, 0x8c035da6);
invalidated:
    f.st32(kCcr, r[14] | kCcrIci);
    f.st32(kCcr, f.ld32(kCcr) | kCcrOci);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c035ce4) {
    Fn f(ctx, mem, resume_pc, 0x8c035ce4);
    invalidate(f);
}

TAVUN_FUNCTION(fn_8c035d10) {
    Fn f(ctx, mem, resume_pc, 0x8c035d10);
    invalidate(f);
}

TAVUN_FUNCTION(fn_8c035dc2) {
    Fn f(ctx, mem, resume_pc, 0x8c035dc2);
    maintain_range(f);
}

TAVUN_FUNCTION(fn_8c035e26) {
    Fn f(ctx, mem, resume_pc, 0x8c035e26);
    maintain_range(f);
}

TAVUN_FUNCTION(fn_8c035e54) {
    Fn f(ctx, mem, resume_pc, 0x8c035e54);
    maintain_range(f);
}

TAVUN_FUNCTION(fn_8c035f66) {
    Fn f(ctx, mem, resume_pc, 0x8c035f66);
    maintain_range(f);
}

TAVUN_FUNCTION(fn_8c035fd0) {
    Fn f(ctx, mem, resume_pc, 0x8c035fd0);
    maintain_range(f);
}

TAVUN_FUNCTION(fn_8c035fe4) {
    Fn f(ctx, mem, resume_pc, 0x8c035fe4);
    maintain_range(f);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c035ce4, fn_8c035ce4, 0x8c035d10),
    TAVUN_ROW(0x8c035d10, fn_8c035d10, 0x8c035d98),
    TAVUN_ROW(0x8c035d98, fn_8c035d98, 0x8c035dc2),
    TAVUN_ROW(0x8c035dc2, fn_8c035dc2, 0x8c035e26),
    TAVUN_ROW(0x8c035e26, fn_8c035e26, 0x8c035e54),
    TAVUN_ROW(0x8c035e54, fn_8c035e54, 0x8c035f66),
    TAVUN_ROW(0x8c035f66, fn_8c035f66, 0x8c035fd0),
    TAVUN_ROW(0x8c035fd0, fn_8c035fd0, 0x8c035fe4),
    TAVUN_ROW(0x8c035fe4, fn_8c035fe4, 0x8c035ff0),
};

}  // namespace orvex::gen
