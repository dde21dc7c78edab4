// Cache and address-translation control. The CCR routines and the whole-cache write-back run with
// SR.IMASK at 15, the level before kept on the stack as a halfword and put back from it; the
// MMUCR and UTLB routines leave the mask alone.
#include "gen/tavun_part_04/cache_control.h"

#include "gen/records/cache_control.h"
#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cache_control;
using kernel::imask;
using kernel::kCcr;
using kernel::kMmucr;
using kernel::set_imask;

namespace {

// fn_8c04ea90 and its copy: the new value in the word at r15, the level in the halfword at
// r15 + 4.
template <u32 Base>
void ccr_write(Fn& f) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x14: goto emptied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st16(r[15] + 4, imask(ctx));
    set_imask(ctx, 15);
    f.call(0x8c04f2d4, fn_8c04f2d4, Base + 0x14);
emptied:
    f.st32(kCcr, f.ld32(r[15]));
    r[0] = f.ld32(kCcr) | kCcrIci;
    f.st32(kCcr, r[0]);
    r[0] = f.ld32(kCcr) | kCcrOci;
    f.st32(kCcr, r[0]);
    set_imask(ctx, f.ld16(r[15] + 4) & 15);
    r[15] += 8;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c04ea90) {
    Fn f(ctx, mem, resume_pc, 0x8c04ea90);
    ccr_write<0x8c04ea90>(f);
}

TAVUN_FUNCTION(fn_8c04eb2e) {
    Fn f(ctx, mem, resume_pc, 0x8c04eb2e);
    ccr_write<0x8c04eb2e>(f);
}

// The level in the halfword at r15, the zero word at r15 + 4.
TAVUN_FUNCTION(fn_8c04eae6) {
    Fn f(ctx, mem, resume_pc, 0x8c04eae6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04eae6: goto entry;
    case 0x8c04eb00: goto emptied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, 0);
    f.st16(r[15], imask(ctx));
    set_imask(ctx, 15);
    f.call(0x8c04f2d4, fn_8c04f2d4, 0x8c04eb00);
emptied:
    f.st32(kCcr, f.ld32(r[15] + 4));
    set_imask(ctx, f.ld16(r[15]) & 15);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Jumps on with pr unchanged; fn_8c04f300 returns to this routine's caller.
TAVUN_FUNCTION(fn_8c04f2d4) {
    Fn f(ctx, mem, resume_pc, 0x8c04f2d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f2d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st16(r[15], imask(ctx));
    set_imask(ctx, 15);
    return f.jump(0x8c04f300, fn_8c04f300);
}

// r1 = the address-array word to clear, r2 = the end of the current run, r0 = CCR; with ORA set
// the runs are 0-0xfe0 and 0x2000-0x2fe0, else 0-0x3fe0.
TAVUN_FUNCTION(fn_8c04f300) {
    Fn f(ctx, mem, resume_pc, 0x8c04f300);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f300: goto entry;
    case 0x8c04f31c: goto line;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kCcr);
    r[1] = kOcAddressArray;
    r[2] = kOcAddressArray + ((r[0] & kCcrOra) ? 0x1000 : kOcArrayBytes);
line:
    f.st32(r[1], 0);
    r[1] += 32;
    if (r[1] == r[2] && (r[0] & kCcrOra) && r[1] == kOcAddressArray + 0x1000) {
        r[1] = kOcAddressArray + 0x2000;
        r[2] = kOcAddressArray + 0x3000;
    }
    if (r[1] < r[2]) {
        f.loop_head(0x8c04f31c);
        goto line;
    }
    set_imask(ctx, f.ld16(r[15]) & 15);
    r[15] += 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04f500) {
    Fn f(ctx, mem, resume_pc, 0x8c04f500);
    switch (f.at()) {
    case 0x8c04f500: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kMmucr, kMmucrOn);
    return f.rts();
}

// r0 = the entry index, r1 = its address-array word; the new address word is the local word at
// r15, r2 the physical mask and r13 the size bits.
TAVUN_FUNCTION(fn_8c04f508) {
    Fn f(ctx, mem, resume_pc, 0x8c04f508);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f508: goto entry;
    case 0x8c04f516: goto probe;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    r[15] -= 4;
    r[0] = (f.ld32(kMmucr) >> 18) & 63;
probe:
    if (r[0] < kUtlbEntries) {
        r[1] = f.ld32(kUtlbAddressArray + r[0] * 256);
        if (r[1] & kUtlbValid) {
            r[0] += 1;
            f.loop_head(0x8c04f516);
            goto probe;
        }
    }
    if (r[0] == kUtlbEntries) {
        r[0] = 255;
        goto done;
    }
    f.st32(r[15], (r[5] & 0xfffffc00) | kUtlbValid);
    switch (r[6]) {
    case 1: r[2] = 0x1ffffc00; r[13] = 0; break;
    case 2: r[2] = 0x1ffff000; r[13] = 0x10; break;
    case 3: r[2] = 0x1fff0000; r[13] = 0x80; break;
    case 4: r[2] = 0x1ff00000; r[13] = 0x90; break;
    default: r[2] = f.ld32(r[15]); r[13] = r[6]; break;
    }
    f.st32(kUtlbAddressArray + r[0] * 256, f.ld32(r[15]));
    f.st32(kUtlbDataArray + r[0] * 256, (r[4] & r[2]) | r[13] | kUtlbFlags);
done:
    r[15] += 4;
    r[13] = f.pop();
    return f.rts();
}

// r0 = the entry's address-array word.
TAVUN_FUNCTION(fn_8c04f59a) {
    Fn f(ctx, mem, resume_pc, 0x8c04f59a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f59a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] >= kUtlbEntries) return f.rts();
    r[0] = f.ld32(kUtlbAddressArray + r[4] * 256) & ~kUtlbValid;
    f.st32(kUtlbAddressArray + r[4] * 256, r[0]);
    f.st32(kUtlbDataArray + r[4] * 256, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04f5e2) {
    Fn f(ctx, mem, resume_pc, 0x8c04f5e2);
    switch (f.at()) {
    case 0x8c04f5e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kMmucr, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04ea90, fn_8c04ea90, 0x8c04eae6),
    TAVUN_ROW(0x8c04eae6, fn_8c04eae6, 0x8c04eb2e),
    TAVUN_ROW(0x8c04eb2e, fn_8c04eb2e, 0x8c04eb9a),
    TAVUN_ROW(0x8c04f2d4, fn_8c04f2d4, 0x8c04f300),
    TAVUN_ROW(0x8c04f300, fn_8c04f300, 0x8c04f404),
    TAVUN_ROW(0x8c04f500, fn_8c04f500, 0x8c04f508),
    TAVUN_ROW(0x8c04f508, fn_8c04f508, 0x8c04f59a),
    TAVUN_ROW(0x8c04f59a, fn_8c04f59a, 0x8c04f5e2),
    TAVUN_ROW(0x8c04f5e2, fn_8c04f5e2, 0x8c04f618),
};

}  // namespace orvex::gen
