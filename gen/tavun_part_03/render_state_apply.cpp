// Render-state apply. The pending mask is taken without the values a writer is changing at
// that moment, and cleared whole: such a change is dropped until the value changes again.
// r14 = the context, r13 = the slot index, r12 = the pending bits taken.
#include "gen/tavun_part_03/render_state_apply.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_04/render_value_setters.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSched = 0x8c14bdc4;  // the frame scheduler's state
constexpr u32 kInProgress = 0, kPending = 4, kSlotWords = 8, kDepth = 16, kStride = 120, kShadowOn = 124,
              kShadowScale = 128, kCulling = 132, kClampMax = 136, kClampMin = 140, kAlphaRef = 144,
              kCoefficient0 = 148, kCoefficient1 = 152;
constexpr u32 kBlock = 0x8c149148, kBlockBytes = 4, kBlockWords = 8;
constexpr u32 kFrameContexts = gfx_pass_state::kBase + 2008;

}  // namespace

// The background address lands in the frame word at r15; r14 = the context.
TAVUN_FUNCTION(fn_8c043da0) {
    Fn f(ctx, mem, resume_pc, 0x8c043da0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043da0: goto entry;
    case 0x8c043db4: goto address_read;
    case 0x8c043dc4: goto uploaded;
    case 0x8c043dd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[5] = r[15];
    f.call(0x8c053278, fn_8c053278, 0x8c043db4);
address_read:
    r[4] = f.ld32(r[15]);
    r[5] = kBlock + kBlockWords;
    r[6] = f.ld32(kBlock + kBlockBytes);
    f.call(0x8c053060, fn_8c053060, 0x8c043dc4);
uploaded:
    r[4] = r[14];
    r[5] = f.ld32(kBlock + kBlockWords);
    f.call(0x8c053220, fn_8c053220, 0x8c043dd0);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c043e00) {
    Fn f(ctx, mem, resume_pc, 0x8c043e00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043e00: goto entry;
    case 0x8c043e10: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4] & 0xffffff;
    r[4] = 0x40;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043e10);
written:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(gfx_render_state_apply) {
    Fn f(ctx, mem, resume_pc, 0x8c047760);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c047760: goto entry;
    case 0x8c0477a0: goto depth_set;
    case 0x8c0477a8: goto plane;
    case 0x8c0477c0: goto shadow;
    case 0x8c0477d0: goto stride;
    case 0x8c0477e0: goto clamp_max;
    case 0x8c0477f0: goto clamp_min;
    case 0x8c047800: goto alpha_ref;
    case 0x8c047810: goto coefficients;
    case 0x8c047820: goto second_context;
    case 0x8c047830: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = r[5];
    r[12] = f.ld32(kSched + kPending) & ~f.ld32(kSched + kInProgress);
    f.st32(kSched + kPending, 0);
    if ((f.ld32(kSched + kSlotWords + 4 * r[13]) & 1) != 0) {
        r[4] = r[14];
        f.fld(4, kSched + kDepth);
        f.call(0x8c0537e0, fn_8c0537e0, 0x8c0477a0);
    depth_set:
        r[4] = r[14];
        f.call(0x8c043da0, fn_8c043da0, 0x8c0477a8);
    plane:
        r[1] = kSched + kSlotWords + 4 * r[13];
        f.st32(r[1], f.ld32(r[1]) & ~1u);
    }
    if ((r[12] & 0x02) != 0) {
        f.fld(4, kSched + kCulling);
        f.call(0x8c053880, fn_8c053880, 0x8c0477c0);
    }
shadow:
    if ((r[12] & 0x04) != 0) {
        r[4] = f.ld32(kSched + kShadowOn);
        r[5] = f.ld32(kSched + kShadowScale);
        f.call(0x8c053840, fn_8c053840, 0x8c0477d0);
    }
stride:
    if ((r[12] & 0x08) != 0) {
        r[4] = f.ld32(kSched + kStride);
        f.call(0x8c0539e0, fn_8c0539e0, 0x8c0477e0);
    }
clamp_max:
    if ((r[12] & 0x10) != 0) {
        r[4] = f.ld32(kSched + kClampMax);
        f.call(0x8c053bc0, fn_8c053bc0, 0x8c0477f0);
    }
clamp_min:
    if ((r[12] & 0x20) != 0) {
        r[4] = f.ld32(kSched + kClampMin);
        f.call(0x8c053bd8, fn_8c053bd8, 0x8c047800);
    }
alpha_ref:
    if ((r[12] & 0x40) != 0) {
        r[4] = f.ld32(kSched + kAlphaRef);
        f.call(0x8c0539a0, fn_8c0539a0, 0x8c047810);
    }
coefficients:
    if ((r[12] & 0x80) != 0) {
        r[4] = f.ld32(kFrameContexts);
        r[5] = f.ld32(kSched + kCoefficient0);
        r[6] = f.ld32(kSched + kCoefficient1);
        f.call(0x8c053a20, fn_8c053a20, 0x8c047820);
    second_context:
        r[4] = f.ld32(kFrameContexts + 4);
        r[5] = f.ld32(kSched + kCoefficient0);
        r[6] = f.ld32(kSched + kCoefficient1);
        f.call(0x8c053a20, fn_8c053a20, 0x8c047830);
    }
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043da0, fn_8c043da0, 0x8c043e00),
    TAVUN_ROW(0x8c043e00, fn_8c043e00, 0x8c043e40),
    TAVUN_ROW(0x8c047760, gfx_render_state_apply, 0x8c047880),
};

}  // namespace orvex::gen
