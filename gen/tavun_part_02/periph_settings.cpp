// Settings by identifier map the identifiers 0-9 to the driver's setters and getters; the other
// entry points are single loads and stores of the kernel's input-system words.
#include "gen/tavun_part_02/periph_settings.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_04/maple_settings.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

struct Accessor {
    u32 address;
    GuestFn fn;
};

// By identifier 0-9.
constexpr Accessor kSetters[] = {
    {0x8c050710, fn_8c050710}, {0x8c050630, fn_8c050630}, {0x8c0505ca, fn_8c0505ca},
    {0x8c05065c, fn_8c05065c}, {0x8c0506e4, fn_8c0506e4}, {0x8c050600, fn_8c050600},
    {0x8c0506b8, fn_8c0506b8}, {0x8c05075c, fn_8c05075c}, {0x8c050788, fn_8c050788},
    {0x8c0507b4, fn_8c0507b4},
};
constexpr Accessor kGetters[] = {
    {0x8c05072c, fn_8c05072c}, {0x8c050644, fn_8c050644}, {0x8c0505e2, fn_8c0505e2},
    {0x8c050670, fn_8c050670}, {0x8c0506f8, fn_8c0506f8}, {0x8c050618, fn_8c050618},
    {0x8c0506ce, fn_8c0506ce}, {0x8c050770, fn_8c050770}, {0x8c05079c, fn_8c05079c},
    {0x8c0507c8, fn_8c0507c8},
};
constexpr u32 kIdentifiers = 10;

// Each identifier's call returns to its own pc, 8 bytes apart.
constexpr u32 kSetReturns = 0x8c03bd44;
constexpr u32 kGetReturns = 0x8c03be44;

}  // namespace

// r4 = identifier, r5 = value; the setter gets r4 = value.
TAVUN_FUNCTION(fn_8c03bcda) {
    Fn f(ctx, mem, resume_pc, 0x8c03bcda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bcda: goto entry;
    default:
        if (step_at(f.at(), kSetReturns, kIdentifiers, 8) >= 0) goto set;
        return f.miss();
    }
entry:
    f.enter();
    if (r[4] >= kIdentifiers) {
        r[0] = u32(-1);
        return f.rts();
    }
    f.push(ctx.pr);
    r[1] = r[4];
    r[4] = r[5];
    f.call(kSetters[r[1]].address, kSetters[r[1]].fn, kSetReturns + 8 * r[1]);
set:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// r4 = identifier; r0 = the getter's answer.
TAVUN_FUNCTION(fn_8c03bdcc) {
    Fn f(ctx, mem, resume_pc, 0x8c03bdcc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bdcc: goto entry;
    default:
        if (step_at(f.at(), kGetReturns, kIdentifiers, 8) >= 0) goto got;
        return f.miss();
    }
entry:
    f.enter();
    if (r[4] >= kIdentifiers) {
        r[0] = u32(-1);
        return f.rts();
    }
    f.push(ctx.pr);
    f.call(kGetters[r[4]].address, kGetters[r[4]].fn, kGetReturns + 8 * r[4]);
got:
    ctx.pr = f.pop();
    return f.rts();
}

// latched_h into @r4, then latched_v into @r5 (r0 keeps it).
TAVUN_FUNCTION(fn_8c03bed4) {
    Fn f(ctx, mem, resume_pc, 0x8c03bed4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bed4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kGunH);
    f.st32(r[4], r[0]);
    r[0] = f.ld32(kGunV);
    f.st32(r[5], r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03bef8) {
    Fn f(ctx, mem, resume_pc, 0x8c03bef8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bef8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kGunPort);
    return f.rts();
}

// trigger_port = r4 + 1, unchecked.
TAVUN_FUNCTION(fn_8c03bf04) {
    Fn f(ctx, mem, resume_pc, 0x8c03bf04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bf04: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] + 1;
    f.st32(kGunRequest, r[1]);
    return f.rts();
}

// trigger_scan_gate = r4; r0 = r4.
TAVUN_FUNCTION(fn_8c03bf20) {
    Fn f(ctx, mem, resume_pc, 0x8c03bf20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bf20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
    f.st32(kGunPollHook, r[0]);
    return f.rts();
}

// Slot r4 (unsigned, at most 31) of the DMA-end handler table = r5; r0 is not set.
TAVUN_FUNCTION(fn_8c03bf30) {
    Fn f(ctx, mem, resume_pc, 0x8c03bf30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bf30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] > 31) return f.rts();
    r[1] = kDmaEndHooks + 4 * r[4];
    f.st32(r[1], r[5]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03bcda, fn_8c03bcda, 0x8c03bdcc), TAVUN_ROW(0x8c03bdcc, fn_8c03bdcc, 0x8c03bed4),
    TAVUN_ROW(0x8c03bed4, fn_8c03bed4, 0x8c03bef8), TAVUN_ROW(0x8c03bef8, fn_8c03bef8, 0x8c03bf04),
    TAVUN_ROW(0x8c03bf04, fn_8c03bf04, 0x8c03bf20), TAVUN_ROW(0x8c03bf20, fn_8c03bf20, 0x8c03bf30),
    TAVUN_ROW(0x8c03bf30, fn_8c03bf30, 0x8c03bf58),
};

}  // namespace orvex::gen
