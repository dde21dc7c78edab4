// The interrupt handler registry. Registration, removal and the reset keep the caller's SR.IMASK
// in their frame and run at IMASK 15; the dispatch lowers the mask to the level it serves.
#include "gen/tavun_part_02/kernel_irq.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

u32 record(u32 index) { return kIrqRecords + 16 * index; }
u32 chain_head(u32 code) { return kIrqChainHeads + 4 * u32(s32(s16(code)) >> 4); }
s32 group_of(u32 code) { return s32(s8(u8(code >> 8))); }

// The mask register and bit that a code's owner registration enables; register 0 for none.
struct Source {
    u32 reg;
    u32 bit;
    u32 slot;
};
Source source_of(u32 code) {
    code &= 0xffff;
    switch (group_of(code)) {
    case 9: return {kSbIml6nrm, code < 0x9c0 ? (code >> 4) & 15 : ((code >> 4) & 15) + 7, kLevel6Slot};
    case 12: return {kSbIml6err, (code >> 4) & 15, kLevel6Slot};
    case 10: return {kSbIml4nrm, ((code >> 5) & 7) + 12, kLevel4Slot};
    case 11: return {kSbIml4ext, (code >> 5) & 7, kLevel4Slot};
    default: return {0, 0, 0};
    }
}

void mask_on(Fn& f) {
    f.r[15] -= 4;
    f.st16(f.r[15], imask(f.c));
    set_imask(f.c, 15);
}
void mask_off(Fn& f) {
    set_imask(f.c, f.ld16(f.r[15]) & 15);
    f.r[15] += 4;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0390a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0390a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0390a4: goto entry;
    case 0x8c0390be: goto records;
    case 0x8c0390d6: goto heads;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    r[1] = kIrqRecords;
    r[2] = 0;
records:
    f.st8(r[1] + kIrqPriority, 0);
    f.st8(r[1] + kIrqInUse, 0);
    f.st16(r[1] + kIrqCode, 0);
    r[1] += 16;
    r[2] += 1;
    if (r[2] < 256) {
        f.loop_head(0x8c0390be);
        goto records;
    }
    r[1] = kIrqChainHeads;
    r[2] = 0;
heads:
    f.st32(r[1], 0);
    r[1] += 4;
    r[2] += 1;
    if (r[2] < 208) {
        f.loop_head(0x8c0390d6);
        goto heads;
    }
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    return f.rts();
}

// r1 = cursor, r2 = previous, r3 = the head word's address, r0 = the new record's index.
TAVUN_FUNCTION(registry_register_handler) {
    Fn f(ctx, mem, resume_pc, 0x8c0390fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0390fc: goto entry;
    case 0x8c039130: goto walk;
    case 0x8c039150: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    r[4] = u32(s32(s16(r[4])));
    switch (r[4] & 0xffff) {
    case 0x900: r[4] = 0x930; break;
    case 0x930: r[4] = 0x900; break;
    case 0x910: r[4] = 0x940; break;
    case 0x940: r[4] = 0x910; break;
    case 0x920: r[4] = 0x950; break;
    case 0x950: r[4] = 0x920; break;
    default: break;
    }
    r[3] = chain_head(r[4]);
    r[1] = f.ld32(r[3]);
    r[2] = r[1];
walk:
    if (r[1] != 0 && (f.ld8(r[1] + kIrqPriority) & 0xff) < r[6]) {
        r[2] = r[1];
        r[1] = f.ld32(r[1] + kIrqNext);
        f.loop_head(0x8c039130);
        goto walk;
    }
    r[0] = 1;
search:
    if (f.ld8(record(r[0]) + kIrqInUse) != 0) {
        r[0] += 1;
        if (r[0] > 255) {
            r[0] = 0;
            goto done;
        }
        f.loop_head(0x8c039150);
        goto search;
    }
    {
        const u32 rec = record(r[0]);
        if ((r[1] != 0 || r[2] != 0) && r[6] != kIrqOwnerPriority) {
            if (f.ld32(r[3]) == r[1]) {
                f.st32(rec + kIrqNext, f.ld32(r[3]));
                f.st32(r[3], rec);
            } else {
                f.st32(r[2] + kIrqNext, rec);
                f.st32(rec + kIrqNext, r[1]);
            }
        } else {
            if (r[6] == kIrqOwnerPriority) {
                const Source s = source_of(r[4]);
                if (s.reg != 0) {
                    f.st32(s.reg, f.ld32(s.reg) | (1u << s.bit));
                    f.st32(ctx.vbr + s.slot, kDispatchRoutine);
                }
            }
            f.st32(r[3], rec);
            f.st32(rec + kIrqNext, r[1]);
        }
        f.st32(rec + kIrqRoutine, r[5]);
        f.st32(rec + kIrqArgument, r[7]);
        f.st8(rec + kIrqPriority, r[6]);
        f.st8(rec + kIrqInUse, 1);
        f.st16(rec + kIrqCode, r[4]);
    }
done:
    mask_off(f);
    return f.rts();
}

// r14 = the record.
TAVUN_FUNCTION(registry_dispatch_category) {
    Fn f(ctx, mem, resume_pc, 0x8c03931c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03931c: goto entry;
    case 0x8c03932c: goto next;
    case 0x8c039334: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(chain_head(r[4]));
next:
    if (r[14] == 0) goto done;
    r[4] = f.ld32(r[14] + kIrqArgument);
    f.call_reg(f.ld32(r[14] + kIrqRoutine), 0x8c039334);
called:
    r[14] = f.ld32(r[14] + kIrqNext);
    f.loop_head(0x8c03932c);
    goto next;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the pending bits, r13 = the bit index.
TAVUN_FUNCTION(irq_dispatch_trampoline) {
    Fn f(ctx, mem, resume_pc, 0x8c039342);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039342: goto entry;
    case 0x8c039370: goto err_bit;
    case 0x8c039380: goto err_called;
    case 0x8c0393a4: goto nrm_bit;
    case 0x8c0393b4: goto nrm_called;
    case 0x8c0393d0: goto nrm_high_bit;
    case 0x8c0393e0: goto nrm_high_called;
    case 0x8c039410: goto l4_bit;
    case 0x8c039420: goto l4_called;
    case 0x8c039444: goto ext_bit;
    case 0x8c039454: goto ext_called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[1] = u32(s32(s16(r[4])) >> 4);
    if (r[1] == 0x32) {
        set_imask(ctx, 6);
        r[14] = f.ld32(kSbIsterr) & f.ld32(kSbIml6err);
        r[13] = 0;
        goto err_bit;
    }
    if (r[1] == 0x36) {
        set_imask(ctx, 4);
        r[14] = f.ld32(kSbIstnrm) & f.ld32(kSbIml4nrm);
        if (r[14] >= 0x1000) {
            r[13] = 0;
            goto l4_bit;
        }
        r[14] = f.ld32(kSbIstext) & f.ld32(kSbIml4ext);
        r[13] = 0;
        goto ext_bit;
    }
    goto done;

err_bit:
    if (r[14] & (1u << r[13])) {
        r[4] = 0xc00 + 16 * r[13];
        f.call(0x8c03931c, registry_dispatch_category, 0x8c039380);
    }
err_called:
    r[13] += 1;
    if (r[13] < 8) {
        f.loop_head(0x8c039370);
        goto err_bit;
    }
    r[14] = f.ld32(kSbIstnrm) & f.ld32(kSbIml6nrm);
    if (r[14] == 0) goto done;
    r[13] = 0;
nrm_bit:
    if (r[14] & (1u << r[13])) {
        r[4] = 0x900 + 16 * r[13];
        f.call(0x8c03931c, registry_dispatch_category, 0x8c0393b4);
    }
nrm_called:
    r[13] += 1;
    if (r[13] < 12) {
        f.loop_head(0x8c0393a4);
        goto nrm_bit;
    }
    r[13] = 19;
nrm_high_bit:
    if (r[14] & (1u << r[13])) {
        r[4] = 0x9c0 + 16 * (r[13] - 19);
        f.call(0x8c03931c, registry_dispatch_category, 0x8c0393e0);
    }
nrm_high_called:
    r[13] += 1;
    if (r[13] < 22) {
        f.loop_head(0x8c0393d0);
        goto nrm_high_bit;
    }
    goto done;

l4_bit:
    if (r[14] & (1u << (12 + r[13]))) {
        r[4] = 0xa00 + 32 * r[13];
        f.call(0x8c03931c, registry_dispatch_category, 0x8c039420);
    }
l4_called:
    r[13] += 1;
    if (r[13] < 7) {
        f.loop_head(0x8c039410);
        goto l4_bit;
    }
    goto done;

ext_bit:
    if (r[14] & (1u << r[13])) {
        r[4] = 0xb00 + 32 * r[13];
        f.call(0x8c03931c, registry_dispatch_category, 0x8c039454);
    }
ext_called:
    r[13] += 1;
    if (r[13] < 4) {
        f.loop_head(0x8c039444);
        goto ext_bit;
    }

done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the record R, r2 = the predecessor's index, r3 = emptied.
TAVUN_FUNCTION(fn_8c0394b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0394b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0394b4: goto entry;
    case 0x8c0394d0: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], imask(ctx));
    set_imask(ctx, 15);
    r[1] = record(r[4]);
    r[2] = 1;
    r[3] = 0;
search:
    if (!(f.ld32(record(r[2]) + kIrqNext) == r[1] && f.ld8(record(r[2]) + kIrqInUse) == 1)) {
        r[2] += 1;
        if (r[2] <= 255) {
            f.loop_head(0x8c0394d0);
            goto search;
        }
        // R is the head of its chain.
        r[5] = f.ld32(r[1] + kIrqNext);
        f.st32(chain_head(f.ld16(r[1] + kIrqCode)), r[5]);
        f.st8(r[1] + kIrqInUse, 0);
        r[3] = r[5] == 0 ? 1 : 0;
    } else {
        f.st32(record(r[2]) + kIrqNext, f.ld32(r[1] + kIrqNext));
        f.st8(r[1] + kIrqInUse, 0);
    }
    if ((f.ld8(r[1] + kIrqPriority) & 0xff) == kIrqOwnerPriority || r[3] != 0) {
        const Source s = source_of(f.ld16(r[1] + kIrqCode));
        if (s.reg != 0) {
            f.st32(s.reg, f.ld32(s.reg) & ~(1u << s.bit));
            const bool level6 = s.slot == kLevel6Slot;
            const u32 regs[3] = {level6 ? kSbIml6nrm : kSbIml4nrm,
                                 level6 ? kSbIml6err : kSbIml4err,
                                 level6 ? kSbIml6ext : kSbIml4ext};
            bool all_clear = f.ld32(s.reg) == 0;
            for (u32 reg : regs) {
                if (!all_clear) break;
                if (reg != s.reg) all_clear = f.ld32(reg) == 0;
            }
            if (all_clear) f.st32(ctx.vbr + s.slot, kDefaultExceptionHandler);
        }
    }
    set_imask(ctx, f.ld32(r[15]) & 15);
    r[15] += 4;
    return f.rts();
}

// r14 = the record index.
TAVUN_FUNCTION(fn_8c0396a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0396a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0396a0: goto entry;
    case 0x8c039700: goto next_record;
    case 0x8c039714: goto removed;
    case 0x8c039738: goto clear_records;
    case 0x8c039754: goto clear_heads;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st32(kSbIstnrm, 0xffffffffu);
    f.st32(kSbIsterr, 0xffffffffu);
    for (u32 reg : {kSbIml6nrm, kSbIml6err, kSbIml6ext, kSbIml4nrm, kSbIml4err, kSbIml4ext,
                    kSbIml2nrm, kSbIml2err, kSbIml2ext})
        f.st32(reg, 0);
    r[14] = 0;
next_record:
    if (f.ld8(record(r[14]) + kIrqInUse) == 1) {
        r[4] = r[14];
        f.call(0x8c0394b4, fn_8c0394b4, 0x8c039714);
    }
removed:
    r[14] += 1;
    if (r[14] < 256) {
        f.loop_head(0x8c039700);
        goto next_record;
    }
    f.st32(ctx.vbr + kLevel6Slot, kDefaultExceptionHandler);
    f.st32(ctx.vbr + kLevel4Slot, kDefaultExceptionHandler);
    f.st32(ctx.vbr + kLevel2Slot, kDefaultExceptionHandler);
    r[14] = 0;
clear_records:
    f.st8(record(r[14]) + kIrqPriority, 0);
    f.st8(record(r[14]) + kIrqInUse, 0);
    f.st16(record(r[14]) + kIrqCode, 0);
    r[14] += 1;
    if (r[14] < 256) {
        f.loop_head(0x8c039738);
        goto clear_records;
    }
    r[14] = 0;
clear_heads:
    f.st32(kIrqChainHeads + 4 * r[14], 0);
    r[14] += 1;
    if (r[14] < 208) {
        f.loop_head(0x8c039754);
        goto clear_heads;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0390a4, fn_8c0390a4, 0x8c0390fc),
    TAVUN_ROW(0x8c0390fc, registry_register_handler, 0x8c03931c),
    TAVUN_ROW(0x8c03931c, registry_dispatch_category, 0x8c039342),
    TAVUN_ROW(0x8c039342, irq_dispatch_trampoline, 0x8c0394b4),
    TAVUN_ROW(0x8c0394b4, fn_8c0394b4, 0x8c0396a0),
    TAVUN_ROW(0x8c0396a0, fn_8c0396a0, 0x8c039780),
};

}  // namespace orvex::gen
