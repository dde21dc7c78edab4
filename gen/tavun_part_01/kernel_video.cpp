// Video output mode and the kernel's service wrappers. The AICA mode register is read and
// written as one 32-bit element through the G2-safe transfers.
#include "gen/tavun_part_01/kernel_video.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

// r14 = the mode chosen.
TAVUN_FUNCTION(fn_8c0224f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0224f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0224f4: goto entry;
    case 0x8c022510: goto bits_read;
    case 0x8c02252c: goto port_read;
    case 0x8c022540: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kVideoReady) != 0) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c022670, fn_8c022670, 0x8c022510);
bits_read:
    if (r[0] == 1) {
        r[0] = 0xffffffffu;
        goto done;
    }
    r[14] = r[0];
    if (r[0] != 3) goto store;
    f.call(0x8c022714, fn_8c022714, 0x8c02252c);
port_read:
    r[14] = 3;
    if (r[0] != 2) goto store;
    r[14] = 2;
    r[4] = 2;
    f.call(0x8c0226ac, fn_8c0226ac, 0x8c022540);
written:
store:
    f.st32(kVideoMode, r[14]);
    f.st32(kVideoVariant, 0);
    f.st32(kVideoFlag, r[14] == 0 ? 0 : 1);
    f.st32(kVideoReady, 1);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0225d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0225d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0225d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kVideoReady) != 1) {
        r[0] = 0xffffffffu;
        return f.rts();
    }
    f.st32(kVideoReady, 0);
    f.st32(kVideoVariant, 0xffffffffu);
    f.st32(kVideoFlag, 0xffffffffu);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02260c) {
    Fn f(ctx, mem, resume_pc, 0x8c02260c);
    switch (f.at()) {
    case 0x8c02260c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kVideoReady) == 1 ? f.ld32(kVideoMode) : 0xffffffffu;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02264a) {
    Fn f(ctx, mem, resume_pc, 0x8c02264a);
    switch (f.at()) {
    case 0x8c02264a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kVideoReady) == 1 ? f.ld32(kVideoFlag) : 0xffffffffu;
    return f.rts();
}

// Frame: the two step modes at r15 and r15 + 4, the register word at r15 + 8.
TAVUN_FUNCTION(fn_8c022670) {
    Fn f(ctx, mem, resume_pc, 0x8c022670);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022670: goto entry;
    case 0x8c02269a: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = kAicaModeRegister;
    r[5] = r[15] + 8;
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c02269a);
read:
    r[0] = (f.ld32(r[15] + 8) >> 8) & 3;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the mode; frame as above.
TAVUN_FUNCTION(fn_8c0226ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0226ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0226ac: goto entry;
    case 0x8c0226d8: goto read;
    case 0x8c022704: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = kAicaModeRegister;
    r[5] = r[15] + 8;
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c0226d8);
read:
    f.st32(r[15] + 8, (f.ld32(r[15] + 8) & ~0x300u) | ((r[14] & 3) << 8));
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = r[15] + 8;
    r[5] = kAicaModeRegister;
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c022704);
written:
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022714) {
    Fn f(ctx, mem, resume_pc, 0x8c022714);
    switch (f.at()) {
    case 0x8c022714: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = (f.ld16(kPdtra) >> 8) & 3;
    return f.rts();
}

// Raising and lowering the mask gives a pending interrupt its chance right after the LDC.
TAVUN_FUNCTION(fn_8c0229a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0229a0);
    switch (f.at()) {
    case 0x8c0229a0: goto entry;
    case 0x8c0229c0: goto lowered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = imask(ctx);
    set_imask(ctx, 15);
    set_imask(ctx, f.r[4]);
    f.poll(0x8c0229c0);
lowered:
    return f.rts();
}

// The caller's r4 is kept at r15 + 4, the saved SR.IMASK in the halfword at r15.
TAVUN_FUNCTION(fn_8c0229ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0229ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0229ca: goto entry;
    case 0x8c022a04: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15], imask(ctx));
    set_imask(ctx, 15);
    r[6] = 224 + (r[6] & 0xff);
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0390fc, registry_register_handler, 0x8c022a04);
registered:
    set_imask(ctx, f.ld16(r[15]) & 15);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022a20) {
    Fn f(ctx, mem, resume_pc, 0x8c022a20);
    switch (f.at()) {
    case 0x8c022a20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c0394b4, fn_8c0394b4);
}

// r14 = the record index.
TAVUN_FUNCTION(fn_8c022a26) {
    Fn f(ctx, mem, resume_pc, 0x8c022a26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022a26: goto entry;
    case 0x8c022a30: goto next;
    case 0x8c022a4c: goto removed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
next:
    if (f.ld8(kIrqRecords + 16 * r[14] + kIrqInUse) == 1) {
        r[4] = r[14];
        f.call(0x8c0394b4, fn_8c0394b4, 0x8c022a4c);
    }
removed:
    r[14] += 1;
    if (r[14] < 256) {
        f.loop_head(0x8c022a30);
        goto next;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022a66) {
    Fn f(ctx, mem, resume_pc, 0x8c022a66);
    switch (f.at()) {
    case 0x8c022a66: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kNestingDepth);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0224f4, fn_8c0224f4, 0x8c0225d4),
    TAVUN_ROW(0x8c0225d4, fn_8c0225d4, 0x8c02260c),
    TAVUN_ROW(0x8c02260c, fn_8c02260c, 0x8c02264a),
    TAVUN_ROW(0x8c02264a, fn_8c02264a, 0x8c022670),
    TAVUN_ROW(0x8c022670, fn_8c022670, 0x8c0226ac),
    TAVUN_ROW(0x8c0226ac, fn_8c0226ac, 0x8c022714),
    TAVUN_ROW(0x8c022714, fn_8c022714, 0x8c022738),
    TAVUN_ROW(0x8c0229a0, fn_8c0229a0, 0x8c0229ca),
    TAVUN_ROW(0x8c0229ca, fn_8c0229ca, 0x8c022a20),
    TAVUN_ROW(0x8c022a20, fn_8c022a20, 0x8c022a26),
    TAVUN_ROW(0x8c022a26, fn_8c022a26, 0x8c022a66),
    TAVUN_ROW(0x8c022a66, fn_8c022a66, 0x8c022a88),
};

}  // namespace orvex::gen
