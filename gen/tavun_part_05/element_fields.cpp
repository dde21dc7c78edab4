// Depth ramps and reads over the sprite and depth records, and single element slot fields. A
// ramp value is step * k + start as one fused multiply-add in single precision (k the record's
// step number), written in ascending record order. The table look-ups are called directly.
#include "gen/tavun_part_05/element_fields.h"

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

// One ramp value into record r[4] + r[3], step number r[2]; fr0 and fr1 are scratch.
void store_ramp_value(Fn& f, sh4::Ctx& ctx) {
    u32* r = f.r;
    ctx.fpul = r[2];
    fpu::float_(ctx, 0);
    ctx.fr[1] = ctx.fr[4];
    fpu::fmac(ctx, 5, 1);
    f.fst(1, element_param(r[4] + r[3]) + kParamDepth);
}

}  // namespace

// r4 = the record, r2 = the step number, r3 = 0 (no base).
TAVUN_FUNCTION(fn_8c061084) {
    Fn f(ctx, mem, resume_pc, 0x8c061084);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061084: goto entry;
    case 0x8c0610a4: goto ramp;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xffff;
    r[5] &= 0xffff;
    r[2] = 0;
    r[3] = 0;
ramp:
    if (s32(r[4]) > s32(r[5])) return f.rts();
    store_ramp_value(f, ctx);
    r[2] += 1;
    r[4] += 1;
    f.loop_head(0x8c0610a4);
    goto ramp;
}

// r14 keeps the record offset across the group's base look-up.
TAVUN_FUNCTION(fn_8c0610ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0610ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0610ec: goto entry;
    case 0x8c061100: goto based;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[5];
    f.call(0x8c060f7c, fn_8c060f7c, 0x8c061100);
based:
    r[0] &= 0xffff;
    f.fld(0, element_param(r[14] + r[0]) + kParamDepth);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the group, then the base; r13 = the record offset (from first_depth); r12 = last_depth;
// the loop's r4 = r13 and r3 = the base for the shared ramp step.
TAVUN_FUNCTION(fn_8c061128) {
    Fn f(ctx, mem, resume_pc, 0x8c061128);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061128: goto entry;
    case 0x8c061140: goto found;
    case 0x8c061150: goto based;
    case 0x8c061160: goto ramp;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[4] &= 0xffff;
    r[5] = r[6];
    f.call(0x8c060b10, fn_8c060b10, 0x8c061140);
found:
    r[1] = f.ld32(r[0] + kData);
    r[13] = f.ld16(r[1] + 4) & 0xffff;
    r[12] = f.ld16(r[1] + 6) & 0xffff;
    r[4] = r[14];
    f.call(0x8c060f7c, fn_8c060f7c, 0x8c061150);
based:
    r[14] = r[0] & 0xffff;
    r[2] = 0;
ramp:
    if (s32(r[13]) > s32(r[12])) {
        ctx.pr = f.pop();
        r[12] = f.pop();
        r[13] = f.pop();
        r[14] = f.pop();
        return f.rts();
    }
    r[4] = r[13];
    r[3] = r[14];
    store_ramp_value(f, ctx);
    r[2] += 1;
    r[13] += 1;
    f.loop_head(0x8c061160);
    goto ramp;
}

TAVUN_FUNCTION(fn_8c0611cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0611cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0611cc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.fld(0, element_param(r[5]) + kParamDepth);
    return f.rts();
}

// r14 keeps the value across the slot look-up.
TAVUN_FUNCTION(fn_8c0611f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0611f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0611f8: goto entry;
    case 0x8c06120c: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[5] = r[6];
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c06120c);
found:
    f.st16(r[0] + kSlotHide, r[14]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = x and r13 = y across the slot look-up.
TAVUN_FUNCTION(fn_8c0614e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0614e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0614e8: goto entry;
    case 0x8c061500: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[6];
    r[5] = r[7];
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c061500);
found:
    f.st16(r[0] + kSlotPosX, r[14]);
    f.st16(r[0] + kSlotPosY, r[13]);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c061514) {
    Fn f(ctx, mem, resume_pc, 0x8c061514);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061514: goto entry;
    case 0x8c061520: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c061520);
found:
    r[0] = f.ld16(r[0] + kSlotSignal);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c061084, fn_8c061084, 0x8c0610ec), TAVUN_ROW(0x8c0610ec, fn_8c0610ec, 0x8c061128),
    TAVUN_ROW(0x8c061128, fn_8c061128, 0x8c0611cc), TAVUN_ROW(0x8c0611cc, fn_8c0611cc, 0x8c0611f8),
    TAVUN_ROW(0x8c0611f8, fn_8c0611f8, 0x8c061224), TAVUN_ROW(0x8c0614e8, fn_8c0614e8, 0x8c061514),
    TAVUN_ROW(0x8c061514, fn_8c061514, 0x8c06154c),
};

}  // namespace orvex::gen
