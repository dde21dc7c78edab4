// The frame scheduler run: one walk of the frame list from the head with the interrupt mask
// at 15, retiring finished nodes, submitting closed ones, starting at most one render and, at a
// vertical blank, arming at most one flip.
#include "gen/tavun_part_01/frame_stages.h"

#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/frame_slot_rules.h"
#include "gen/tavun_part_01/frame_slots.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/palette.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_03/background_block.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_fog.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/tavun_part_03/render_state_apply.h"
#include "gen/tavun_part_03/ta_descriptor_fields.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;
namespace slots = frame_slot_rules;

constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kPvrResetCore = 0x8c043d14;
constexpr u32 kTaListDescInit = 0x8c044100;
constexpr u32 kTaDescSetList = 0x8c043ea0;
constexpr u32 kRenderStateApply = 0x8c047760;
constexpr u32 kRenderStart = 0x8c0444e0;
constexpr u32 kRenderStartAt = 0x8c0443e0;
constexpr u32 kFogFlush = 0x8c0452e0;
constexpr u32 kLastPassDone = 0x8c02848e;  // completion callbacks of a pass's last list
constexpr u32 kPassDone = 0x8c028920;

u32 gfx_word(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }

}  // namespace

TAVUN_FUNCTION(gfx_frame_node_retire_if_done) {
    Fn f(ctx, mem, resume_pc, 0x8c028f80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028f80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + fs::kState) != f.ld32(r[4] + fs::kRetireState)) {
        r[0] = 1;
        return f.rts();
    }
    slots::release(f, fs::kListSlots, f.ld32(r[4] + fs::kListSlot));
    slots::release(f, fs::kContextSlots, f.ld32(r[4] + fs::kContextSlot));
    slots::release(f, fs::kFbSlots, f.ld32(r[4] + fs::kFbLock));
    f.st32(r[4] + fs::kInUse, 0);
    r[2] = f.ld32(r[4] + fs::kPrev);
    r[3] = f.ld32(r[4] + fs::kNext);
    if (r[2] != 0) f.st32(r[2] + fs::kNext, r[3]);
    if (r[3] != 0) f.st32(r[3] + fs::kPrev, r[2]);
    r[0] = 0;
    return f.rts();
}

// List submission. r14 node, r13 the list's transfer mode, r12 the last list type of the pass
// (-1 none), r11 pass, r10 list type, r9 first-list flag, r8 descriptor.
TAVUN_FUNCTION(gfx_frame_node_submit_lists) {
    Fn f(ctx, mem, resume_pc, 0x8c0290a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0290a0: goto entry;
    case 0x8c0290d0: goto slot_found;
    case 0x8c0290e0: goto claimed;
    case 0x8c029130: goto pass;
    case 0x8c029170: goto list;
    case 0x8c0291a0: goto allocated;
    case 0x8c0291b0: goto translated;
    case 0x8c0291d0: goto filled;
    case 0x8c0291f0: goto callback_set;
    case 0x8c0291fc: goto submit;
    case 0x8c029200: goto next_list;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 8; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0281ae, gfx_slot_alloc, 0x8c0290d0);
slot_found:
    if (r[0] == 0xffffffff) goto done;
    r[13] = r[0];
    r[4] = r[13];
    f.call(0x8c02809e, gfx_slot_arm_mask, 0x8c0290e0);
claimed:
    f.st32(r[14] + fs::kRenderCtx, f.ld32(fs::kContextTable + 4 * r[13]));
    f.st32(r[14] + fs::kContextSlot, r[13]);
    f.st32(r[14] + fs::kState, fs::kStateTransferring);
    f.st32(gs::kBase + gs::kTransferStamp, f.ld32(kTcnt0));
    r[11] = 0;
pass:
    if (r[11] >= f.ld32(fs::kPassCount)) goto done;
    r[1] = f.ld32(r[14] + fs::list_mask(r[11]));
    r[12] = 0xffffffff;
    for (u32 t = 5; t-- > 0;) {  // the highest list type present
        if ((r[1] >> t) & 1) {
            r[12] = t;
            break;
        }
    }
    r[9] = 1;
    r[10] = 0;
list:
    if (r[10] >= 5) {
        r[11] += 1;
        f.loop_head(0x8c029130);
        goto pass;
    }
    if (((f.ld32(r[14] + fs::list_mask(r[11])) >> r[10]) & 1) == 0) goto next_list;
    r[13] = r[9] == 0 ? 0 : (r[11] == 0 ? 1 : 2);
    r[9] = 0;
    r[4] = 0;
    f.call(0x8c025f00, gfx_ta_desc_alloc, 0x8c0291a0);
allocated:
    r[8] = r[0];
    r[4] = f.ld32(r[14] + fs::list_src(r[11], r[10]));
    f.call(0x8c039dea, gfx_dma_src_translate, 0x8c0291b0);
translated:
    r[4] = r[8];
    r[5] = f.ld32(r[14] + fs::kRenderCtx);
    r[6] = r[0];
    r[7] = f.ld32(r[14] + fs::list_size(r[11], r[10]));
    f.push(1u << r[10]);
    f.push(r[13]);
    f.call(kTaListDescInit, gfx_ta_list_desc_init, 0x8c0291d0);
filled:
    r[15] += 8;
    if (r[10] != r[12]) goto submit;
    r[4] = r[8];
    r[5] = r[11] == f.ld32(fs::kPassCount) - 1 ? kLastPassDone : kPassDone;
    f.call(0x8c0269a0, gfx_ta_desc_set_callback, 0x8c0291f0);
callback_set:
    r[4] = r[8];
    r[5] = r[11];
    f.call(kTaDescSetList, gfx_ta_desc_set_list, 0x8c0291fc);
submit:
    r[4] = r[8];
    f.call(0x8c026640, gfx_ta_desc_submit, 0x8c029200);
next_list:
    r[10] += 1;
    f.loop_head(0x8c029170);
    goto list;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 8; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// Per-tile callback: tiles run down one column, then the next. r14 keeps the tile record.
TAVUN_FUNCTION(fn_8c0292e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0292e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0292e0: goto entry;
    case 0x8c029310: goto column;
    case 0x8c029330: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[3] = gfx_word(f, gs::kTileBoundsPtr);
    r[1] = f.ld32(r[14]);
    r[0] = f.ld32(r[3] + 12) - f.ld32(r[3] + 4) + 1;  // h
    f.call(0x8c0fc2cc, libc_udiv, 0x8c029310);
column:
    r[3] = gfx_word(f, gs::kTileBoundsPtr);
    f.st32(r[14] + 4, f.ld32(r[3]) + r[0]);
    r[1] = f.ld32(r[14]);
    r[0] = f.ld32(r[3] + 12) - f.ld32(r[3] + 4) + 1;
    f.call(0x8c0fc43c, libc_umod, 0x8c029330);
row:
    r[3] = gfx_word(f, gs::kTileBoundsPtr);
    f.st32(r[14] + 8, f.ld32(r[3] + 4) + r[0]);
    r[0] = f.ld32(r[14]);
    r[1] = (f.ld32(r[3] + 8) - f.ld32(r[3]) + 1) * (f.ld32(r[3] + 12) - f.ld32(r[3] + 4) + 1);
    if (r[0] == r[1] - 1) f.st32(r[14] + 24, 1);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Render start. r14 node; r13 the target record.
TAVUN_FUNCTION(gfx_frame_node_start_render) {
    Fn f(ctx, mem, resume_pc, 0x8c029360);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029360: goto entry;
    case 0x8c029380: goto palette_flushed;
    case 0x8c029390: goto fog_flushed;
    case 0x8c0293b0: goto plane_built;
    case 0x8c0293d0: goto target_reset;
    case 0x8c0293e0: goto target_dither;
    case 0x8c0293f0: goto target_x;
    case 0x8c029400: goto target_y;
    case 0x8c029410: goto target_format;
    case 0x8c029420: goto target_applied;
    case 0x8c029430: goto target_scaled;
    case 0x8c029440: goto target_started;
    case 0x8c029450: goto target_rescaled;
    case 0x8c029500: goto fb_checked;
    case 0x8c029510: goto display_reset;
    case 0x8c029520: goto display_dither;
    case 0x8c029530: goto display_x;
    case 0x8c029540: goto display_y;
    case 0x8c029550: goto callback_set;
    case 0x8c029560: goto tiles_built;
    case 0x8c029570: goto display_on;
    case 0x8c029580: goto display_applied;
    case 0x8c029590: goto field_read;
    case 0x8c0295a0: goto field_set;
    case 0x8c0295b0: goto display_started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c026b18, gfx_palette_flush, 0x8c029380);
palette_flushed:
    f.call(kFogFlush, gfx_fog_flush, 0x8c029390);
fog_flushed:
    if (f.ld32(r[14] + fs::kParamsAttached) == 0) goto plane_done;
    f.st32(fs::kParamsBlock + fs::kUpdating, f.ld32(fs::kParamsBlock + fs::kUpdating) | 1);
    f.st32(fs::kParamsBlock + fs::kBgDepth, f.ld32(r[14] + fs::kBgDepthCopy));
    r[4] = r[14] + fs::kParams;
    f.call(0x8c043a00, gfx_fog_params_pack, 0x8c0293b0);
plane_built:
    f.st32(fs::kParamsBlock + fs::kDepthPending, f.ld32(fs::kParamsBlock + fs::kDepthPending) | 1);
    f.st32(fs::kParamsBlock + fs::kDepthPending + 4, f.ld32(fs::kParamsBlock + fs::kDepthPending + 4) | 1);
    f.st32(fs::kParamsBlock + fs::kUpdating, f.ld32(fs::kParamsBlock + fs::kUpdating) & ~1u);
plane_done:
    if (f.ld32(r[14] + fs::kTargetKind) != 0) goto display;

    // Into a target record.
    r[13] = f.ld32(r[14] + fs::kTarget);
    if (gfx_word(f, gs::kWatchdogReload) != 1) goto target_reset;
    f.call(kPvrResetCore, gfx_pvr_reset_core, 0x8c0293d0);
target_reset:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kDither);
    f.call(0x8c045906, gfx_ctx_set_bit3, 0x8c0293e0);
target_dither:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = 0;
    r[6] = f.ld32(r[13] + 12) - 1;
    f.call(0x8c0445e0, gfx_ctx_set_pair_a, 0x8c0293f0);
target_x:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = 0;
    r[6] = f.ld32(r[13] + 16) - 1;
    f.call(0x8c04461e, gfx_ctx_set_pair_b, 0x8c029400);
target_y:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kTargetFormat);
    f.call(0x8c045860, gfx_ctx_set_low3, 0x8c029410);
target_format:
    r[4] = f.ld32(r[14] + fs::kContextSlot);
    r[5] = f.ld32(r[14] + fs::kRenderCtx);
    f.call(kRenderStateApply, gfx_render_state_apply, 0x8c029420);
target_applied:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = 0;
    f.call(0x8c044160, gfx_ctx_set_low16, 0x8c029430);
target_scaled:
    f.st32(gs::kBase + gs::kRenderTimes + 4 * gfx_word(f, gs::kRenderTimeIndex), f.ld32(kTcnt0));
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[13] + 28);
    r[6] = (f.ld32(r[13] + 24) & 0x2000000) ? f.ld32(fs::kParamsBlock + fs::kTargetLine) : f.ld32(r[13] + 12);
    f.call(kRenderStartAt, gfx_render_start_at, 0x8c029440);
target_started:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = gfx_word(f, gs::kScaleIndex);
    f.call(0x8c044160, gfx_ctx_set_low16, 0x8c029450);
target_rescaled:
    r[1] = gfx_word(f, gs::kWatchdogReload) + 10;
    goto started;

display:
    if (f.ld32(fs::slot_count(fs::kFbSlots)) == 1) goto fb_free;
    r[4] = f.ld32(r[14] + fs::kFbIndex);
    f.call(0x8c028040, gfx_vblank_slot_busy, 0x8c029500);
fb_checked:
    if (r[0] != 0 || f.ld32(r[14] + fs::kFbIndex) == f.ld32(fs::kShownFb)) {
        r[0] = 0xeeee;
        goto out;
    }
fb_free:
    if (gfx_word(f, gs::kWatchdogReload) != 1) goto display_reset;
    f.call(kPvrResetCore, gfx_pvr_reset_core, 0x8c029510);
display_reset:
    r[1] = f.ld32(r[14] + fs::kFbIndex);
    f.st32(r[14] + fs::kTarget, f.ld32(fs::kFbTable + 4 * r[1]));
    f.st32(r[14] + fs::kFbLock, r[1]);
    if (f.ld32(fs::slot_count(fs::kFbSlots)) != 1) slots::claim(f, fs::kFbSlots, f.ld32(r[14] + fs::kFbLock));
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kDither);
    f.call(0x8c045906, gfx_ctx_set_bit3, 0x8c029520);
display_dither:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kClipX0);
    r[6] = f.ld32(r[14] + fs::kClipX1) - 1;
    f.call(0x8c0445e0, gfx_ctx_set_pair_a, 0x8c029530);
display_x:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kClipY0);
    r[6] = f.ld32(r[14] + fs::kClipY1) - 1;
    f.call(0x8c04461e, gfx_ctx_set_pair_b, 0x8c029540);
display_y:
    if (f.ld32(r[14] + fs::kTargetKind) != 2 || gfx_word(f, gs::kFixedDisplay) != 0) goto tiles_built;
    f.st32(gs::kBase + gs::kTileBoundsPtr, r[14] + fs::kTileX0);
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = 0x8c0292e0;
    f.call(0x8c044040, gfx_ctx_set_callback, 0x8c029550);
callback_set:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    f.call(0x8c04108a, fn_8c04108a, 0x8c029560);
tiles_built:
    if (gfx_word(f, gs::kFixedDisplay) == 0 || gfx_word(f, gs::kDisplayOnPending) == 0) goto display_on;
    f.st32(gs::kBase + gs::kDisplayOnPending, 0);
    r[4] = 0;
    f.call(0x8c040d20, gfx_display_update, 0x8c029570);
display_on:
    r[4] = f.ld32(r[14] + fs::kContextSlot);
    r[5] = f.ld32(r[14] + fs::kRenderCtx);
    f.call(kRenderStateApply, gfx_render_state_apply, 0x8c029580);
display_applied:
    f.st32(gs::kBase + gs::kRenderTimes + 4 * gfx_word(f, gs::kRenderTimeIndex), f.ld32(kTcnt0));
    if (gfx_word(f, gs::kFieldRendering) == 0) goto field_set;
    f.call(0x8c0266a0, gfx_pvr_read_field, 0x8c029590);
field_read:
    f.st32(fs::kFbField + 4 * f.ld32(r[14] + fs::kFbIndex), r[0]);
    f.st32(r[14] + fs::kFieldParity, r[0]);
    r[5] = r[0];
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    f.call(0x8c043ec0, gfx_ctx_set_mode, 0x8c0295a0);
field_set:
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(r[14] + fs::kTarget);
    f.call(kRenderStart, gfx_render_start, 0x8c0295b0);
display_started:
    r[1] = gfx_word(f, gs::kWatchdogReload);
started:
    f.st32(fs::kRenderNode, r[14]);
    f.st32(fs::kRenderBusy, 1);
    f.st32(r[14] + fs::kState, fs::kStateRendering);
    f.st32(fs::kRenderWatchdog, r[1]);
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Flip arming. r14 node.
TAVUN_FUNCTION(gfx_frame_node_arm_vblank) {
    Fn f(ctx, mem, resume_pc, 0x8c0296a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0296a0: goto entry;
    case 0x8c029700: goto addressed;
    case 0x8c029720: goto shown;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(fs::kFlipPending, 1);
    f.st32(fs::kFlipCountdown, f.ld32(r[14] + fs::kHoldVblanks));
    f.st32(fs::kFlipNode, r[14]);
    f.st32(fs::kShownFb, f.ld32(r[14] + fs::kFbIndex));
    f.st32(r[14] + fs::kState, fs::kStateFlipArmed);
    if (gfx_word(f, gs::kFieldRendering) != 0) {
        r[4] = f.ld32(r[14] + fs::kTarget);
        r[5] = r[4];
    } else if (gfx_word(f, gs::kFixedDisplay) == 0) {
        r[4] = f.ld32(r[14] + fs::kTarget);
        r[5] = 0;
    } else {
        goto addressed;
    }
    f.call(0x8c0418f6, gfx_fb_set_sof, 0x8c029700);
addressed:
    if (gfx_word(f, gs::kDisplayOnPending) == 0) goto shown;
    f.st32(gs::kBase + gs::kDisplayOnPending, 0);
    r[4] = 0;
    f.call(0x8c040d20, gfx_display_update, 0x8c029720);
shown:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Run end in field-pair mode: the context slot of the last render goes back at the first
// vertical blank that starts another render; with nothing started, the last rendered frame is
// rendered again into framebuffer 2 or 3 (the render start is jumped to).
TAVUN_FUNCTION(gfx_frame_scheduler_finish) {
    Fn f(ctx, mem, resume_pc, 0x8c029740);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029740: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(fs::kFieldPairMode) == 0 || r[4] == 0) return f.rts();
    if (r[5] != 0) {
        r[2] = f.ld32(fs::kRenderedNode);
        if (r[2] == 0) return f.rts();
        slots::release(f, fs::kContextSlots, f.ld32(r[2] + fs::kContextSlot));
        f.st32(r[2] + fs::kContextSlot, 0xffffffff);
        return f.rts();
    }
    if (f.ld32(fs::kRenderBusy) != 0) return f.rts();
    r[4] = f.ld32(fs::kRenderNode);
    if (r[4] == 0) return f.rts();
    if (f.ld32(r[4] + fs::kFbLock) != 0xffffffff) {
        slots::release(f, fs::kFbSlots, f.ld32(r[4] + fs::kFbLock));
        f.st32(r[4] + fs::kFbLock, 0xffffffff);
    }
    r[1] = (~f.ld32(r[4] + fs::kFbIndex) & 1) | 2;
    if (r[1] < f.ld32(fs::slot_count(fs::kFbSlots))) slots::release(f, fs::kFbSlots, r[1]);
    f.st32(fs::kShownFb, 0xffffffff);
    f.st32(r[4] + fs::kFbIndex, r[1]);
    f.st32(fs::kFlipPending, 0);
    ctx.pc = 0x8c02988a;  // the jump site
    return f.jump(0x8c029360, gfx_frame_node_start_render);
}

// The run. r14 node, r13 started, r12 at_vblank; the entry mask is kept in a stack word.
TAVUN_FUNCTION(gfx_frame_scheduler_run) {
    Fn f(ctx, mem, resume_pc, 0x8c0298a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0298a0: goto entry;
    case 0x8c0298c0: goto head_found;
    case 0x8c0298f0: goto walk;
    case 0x8c029900: goto retire_checked;
    case 0x8c029920: goto next;  // after the submission
    case 0x8c029930: goto render_tried;
    case 0x8c029940: goto next;  // after the flip arming
    case 0x8c029980: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[12] = r[4];
    f.call(0x8c027f02, gfx_frame_node_find_head, 0x8c0298c0);
head_found:
    if (r[0] == 0) goto out;
    r[14] = r[0];
    f.push(kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    r[13] = 0;
walk:
    if (r[14] == 0) goto finish;
    r[4] = r[14];
    f.call(0x8c028f80, gfx_frame_node_retire_if_done, 0x8c029900);
retire_checked:
    if (r[0] == 0) goto next;
    r[1] = f.ld32(r[14] + fs::kState);
    if (r[1] & 1) goto next;
    if (r[1] == fs::kStateClosed) {
        r[4] = r[14];
        f.call(0x8c0290a0, gfx_frame_node_submit_lists, 0x8c029920);
        goto next;
    }
    if (r[1] == fs::kStateTransferred) {
        if ((f.ld32(r[14] + fs::kVblankStart) == 0 || r[12] == 1) && f.ld32(fs::kRenderBusy) == 0) {
            r[4] = r[14];
            f.call(0x8c029360, gfx_frame_node_start_render, 0x8c029930);
            goto render_tried;
        }
        goto next;
    }
    if (r[1] == fs::kStateRendered && f.ld32(fs::kFlipPending) == 0 && r[12] != 0) {
        r[4] = r[14];
        f.call(0x8c0296a0, gfx_frame_node_arm_vblank, 0x8c029940);
    }
    goto next;
render_tried:
    if (r[0] == 0) r[13] = 1;
next:
    r[14] = f.ld32(r[14] + fs::kNext);
    f.loop_head(0x8c0298f0);
    goto walk;
finish:
    r[4] = r[12];
    r[5] = r[13];
    f.call(0x8c029740, gfx_frame_scheduler_finish, 0x8c029980);
finished:
    kernel::set_imask(ctx, f.pop());
out:
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c028f80, gfx_frame_node_retire_if_done, 0x8c0290a0),
    TAVUN_ROW(0x8c0290a0, gfx_frame_node_submit_lists, 0x8c0292e0),
    TAVUN_ROW(0x8c0292e0, fn_8c0292e0, 0x8c029360),
    TAVUN_ROW(0x8c029360, gfx_frame_node_start_render, 0x8c0296a0),
    TAVUN_ROW(0x8c0296a0, gfx_frame_node_arm_vblank, 0x8c029740),
    TAVUN_ROW(0x8c029740, gfx_frame_scheduler_finish, 0x8c0298a0),
    TAVUN_ROW(0x8c0298a0, gfx_frame_scheduler_run, 0x8c0299a0),
};

}  // namespace orvex::gen
