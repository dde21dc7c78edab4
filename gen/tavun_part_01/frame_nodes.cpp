// Frame nodes on the list side. Every wait here (no free node, the list buffer still held, no
// render-context slot, ring 0 full, the last list still in the rings) runs frame phase 7 before
// each retry and ends only through interrupt-side progress, so none is entered with the mask
// raised.
#include "gen/tavun_part_01/frame_nodes.h"

#include "gen/records/display_setup.h"
#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_descriptor_pool.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/frame_slot_rules.h"
#include "gen/tavun_part_01/frame_slots.h"
#include "gen/tavun_part_01/frame_stages.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/tavun_part_03/ta_descriptor_fields.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;
namespace slots = frame_slot_rules;

constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kTaCtxListInit = 0x8c044320;
constexpr u32 kTaListDescInit = 0x8c044100;
constexpr u32 kTaDescSetList = 0x8c043ea0;
constexpr u32 kTaDescTag = 0x8c043ea4;
constexpr u32 kDirectEndBlock = 0x8c126c60;  // the end-of-list block of a directly sent list
constexpr u32 kPassDone = 0x8c028920, kFrameDone = 0x8c02848e;

// ListBuildRecord and its ListPassInfo.
constexpr u32 kWritePointers = 0, kPassInfo = 8, kStartTables = 12, kPassRecord = 24;
constexpr u32 kInfoListSlot = 12, kInfoPassIndex = 16;
constexpr u32 kFirstListType = display_setup::kFirstListType;

// GfxState words of the list side.
constexpr u32 kPassesPerFrame = 72, kPassFirstTypes = 1808, kCapacities = 1840, kCapacityMode = 2000;
constexpr u32 kPeaks = 2132, kHoldVblanks = 2036, kClipWords = 2056;

u32 gfx(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }
void set_gfx(Fn& f, u32 offset, u32 v) { f.st32(gs::kBase + offset, v); }

}  // namespace

// Frame lists transferred: r14 = the head, r13 = the descriptor.
TAVUN_FUNCTION(fn_8c02848e) {
    Fn f(ctx, mem, resume_pc, 0x8c02848e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02848e: goto entry;
    case 0x8c0284a0: goto head_found;
    case 0x8c0284b0: goto tagged;
    case 0x8c0284d0: goto queried;
    case 0x8c028500: goto walk;
    case 0x8c028540: goto scheduled;
    case 0x8c028550: goto phase_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = r[4];
    f.call(0x8c027f02, gfx_frame_node_find_head, 0x8c0284a0);
head_found:
    if (r[0] == 0) goto out;
    r[14] = r[0];
    r[4] = r[13];
    f.call(kTaDescTag, fn_8c043ea4, 0x8c0284b0);
tagged:
    set_gfx(f, gs::kPassTimes + 4 * r[0], gfx(f, gs::kTransferStamp) - f.ld32(kTcnt0));
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = gs::kBase + 2108;
    f.call(0x8c042600, fn_8c042600, 0x8c0284d0);
queried:
    r[0] = r[14];
walk:
    if (r[0] == 0) goto release_done;
    if (f.ld32(r[0] + fs::kState) == fs::kStateTransferring) {
        slots::release(f, fs::kListSlots, f.ld32(r[0] + fs::kListSlot));
        f.st32(r[0] + fs::kListSlot, 0xffffffff);
        f.st32(r[0] + fs::kState, fs::kStateTransferred);
        goto release_done;
    }
    r[0] = f.ld32(r[0] + fs::kNext);
    f.loop_head(0x8c028500);
    goto walk;
release_done:
    r[4] = 0;
    f.call(0x8c0298a0, gfx_frame_scheduler_run, 0x8c028540);
scheduled:
    r[4] = 5;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028550);
phase_done:
out:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Opening: r14 node, r13 the list build record, r12 the direct flag, r11 the list slot (then the
// context slot), r10 the mask saved around the link.
TAVUN_FUNCTION(fn_8c02857e) {
    Fn f(ctx, mem, resume_pc, 0x8c02857e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02857e: goto entry;
    case 0x8c0285b0: goto free_try;
    case 0x8c0285bc: goto free_asked;
    case 0x8c0285c8: goto free_waited;
    case 0x8c028610: goto claim_try;
    case 0x8c028620: goto claim_waited;
    case 0x8c028680: goto context_try;
    case 0x8c02868c: goto context_asked;
    case 0x8c028698: goto context_waited;
    case 0x8c0286a4: goto context_claimed;
    case 0x8c0286c0: goto ta_set;
    case 0x8c0286e0: goto tail_found;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 10; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    f.st32(fs::kFieldPairMode,
           f.ld32(fs::slot_count(fs::kFbSlots)) == 4 && gfx(f, gs::kFieldRendering) != 0 ? 1 : 0);
free_try:
    f.call(0x8c027ee0, fn_8c027ee0, 0x8c0285bc);
free_asked:
    if (r[0] != 0) goto node_found;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c0285c8);
free_waited:
    f.loop_head(0x8c0285b0);
    goto free_try;
node_found:
    r[14] = r[0];
    r[11] = f.ld32(f.ld32(r[13] + kPassInfo) + kInfoListSlot);
    f.st32(r[14] + fs::kListSlot, 0xffffffff);
    f.st32(r[14] + fs::kContextSlot, 0xffffffff);
    f.st32(r[14] + fs::kFbLock, 0xffffffff);
    f.st32(fs::kDirectSubmit, r[12]);
claim_try:
    slots::apply_deferred(f, fs::kListSlots);
    if (((f.ld32(fs::slot_mask(fs::kListSlots)) >> (r[11] & 31)) & 1) == 0) goto claim;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028620);
claim_waited:
    f.loop_head(0x8c028610);
    goto claim_try;
claim:
    slots::claim(f, fs::kListSlots, r[11]);
    if (r[12] == 0) {
        f.st32(r[14] + fs::kState, fs::kStateOpen);
        f.st32(r[14] + fs::kListSlot, r[11]);
        goto link;
    }
    f.st32(r[14] + fs::kListSlot, r[11]);
context_try:
    f.call(0x8c0281ae, gfx_slot_alloc, 0x8c02868c);
context_asked:
    if (r[0] != 0xffffffff) goto context_found;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028698);
context_waited:
    f.loop_head(0x8c028680);
    goto context_try;
context_found:
    r[11] = r[0];
    r[4] = r[11];
    f.call(0x8c02809e, gfx_slot_arm_mask, 0x8c0286a4);
context_claimed:
    f.st32(r[14] + fs::kContextSlot, r[11]);
    f.st32(r[14] + fs::kRenderCtx, f.ld32(fs::kContextTable + 4 * r[11]));
    f.st32(r[14] + fs::kState, fs::kStateTransferring);
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    f.call(kTaCtxListInit, gfx_ta_ctx_list_init, 0x8c0286c0);
ta_set:
link:
    r[10] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    f.call(0x8c027f60, fn_8c027f60, 0x8c0286e0);
tail_found:
    if (r[0] != 0) {
        f.st32(r[0] + fs::kNext, r[14]);
        f.st32(r[14] + fs::kPrev, r[0]);
    } else {
        f.st32(r[14] + fs::kPrev, 0);
    }
    f.st32(r[14] + fs::kNext, 0);
    f.st32(r[14] + fs::kSequence, f.ld32(fs::kFrameSequence) & 0x7fffffff);
    f.st32(r[14] + fs::kInUse, 1);
    kernel::set_imask(ctx, r[10]);
    f.st32(fs::kFrameSequence, f.ld32(fs::kFrameSequence) + 1);
    f.st32(fs::kOpenNode, r[14]);
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 10; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// TA restart: r14 = the pass index, r13 = the open node, across the wait for the last list.
TAVUN_FUNCTION(fn_8c02878c) {
    Fn f(ctx, mem, resume_pc, 0x8c02878c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02878c: goto entry;
    case 0x8c0287c0: goto ask;
    case 0x8c0287cc: goto asked;
    case 0x8c0287d8: goto waited;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(fs::kDirectSubmit) == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = f.ld32(f.ld32(r[4] + kPassInfo) + kInfoPassIndex);
    r[13] = f.ld32(fs::kOpenNode);
ask:
    r[4] = f.ld32(fs::kLastListXfer);
    f.call(0x8c0260e0, fn_8c0260e0, 0x8c0287cc);
asked:
    if (r[0] == gfx_descriptor_pool::kNotInRing) goto restart;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c0287d8);
waited:
    f.loop_head(0x8c0287c0);
    goto ask;
restart:
    r[4] = f.ld32(r[13] + fs::kRenderCtx);
    r[1] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    if (r[1] == 0) return f.jump_reg(0x8c028800, kTaCtxListInit);
    ctx.pc = 0x8c028808;  // the jump site
    return f.jump(0x8c040e20, gfx_ta_ctx_list_cont);
}

// Capacity check: r1 = the capacity, r2 = the use, r3 counts the earlier passes in the shared
// capacity mode.
TAVUN_FUNCTION(fn_8c028860) {
    Fn f(ctx, mem, resume_pc, 0x8c028860);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028860: goto entry;
    case 0x8c028890: goto sum;
    case 0x8c028908: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (gfx(f, kCapacityMode) != 0) {
        r[1] = gfx(f, kCapacities + 20 * r[6] + 4 * r[7]);
        r[2] = f.ld32(r[5] + fs::list_size(0, 0) + 20 * r[6] + 4 * r[7]);
        goto peak;
    }
    r[2] = 0;
    r[3] = 0;
sum:
    if (r[3] < r[6]) {
        r[2] += f.ld32(r[5] + fs::list_size(0, 0) + 20 * r[3] + 4 * r[7]);
        r[3] += 1;
        f.loop_head(0x8c028890);
        goto sum;
    }
    r[1] = gfx(f, kCapacities + 4 * r[7]) - r[2];
    r[2] += f.ld32(r[5] + fs::list_size(0, 0) + 20 * r[6] + 4 * r[7]);
peak:
    if (r[2] > gfx(f, kPeaks + 20 * r[6] + 4 * r[7])) set_gfx(f, kPeaks + 20 * r[6] + 4 * r[7], r[2]);
    if (f.ld32(r[5] + fs::list_size(0, 0) + 20 * r[6] + 4 * r[7]) <= r[1]) goto reported;
    set_gfx(f, gs::kErrorWord, 2);
    r[4] = 8;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028908);
reported:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c028920) {
    Fn f(ctx, mem, resume_pc, 0x8c028920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028920: goto entry;
    case 0x8c028928: goto tagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kTaDescTag, fn_8c043ea4, 0x8c028928);
tagged:
    set_gfx(f, gs::kPassTimes + 4 * r[0], gfx(f, gs::kTransferStamp) - f.ld32(kTcnt0));
    set_gfx(f, gs::kTransferStamp, f.ld32(kTcnt0));
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Pass closing: r14 = B, r13 = N, r12 = p, r11 = the first type f, r10 = t, r9 = steps done,
// r8 = the list that gets the timing callback; the descriptor waits in the stack word at r15.
TAVUN_FUNCTION(fn_8c02894a) {
    Fn f(ctx, mem, resume_pc, 0x8c02894a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02894a: goto entry;
    case 0x8c0289a0: goto scan;
    case 0x8c0289ac: goto scanned;
    case 0x8c028a00: goto type_step;
    case 0x8c028a2c: goto checked;
    case 0x8c028a80: goto alloc_try;
    case 0x8c028a88: goto allocated;
    case 0x8c028a94: goto alloc_waited;
    case 0x8c028aa0: goto translated;
    case 0x8c028ab0: goto filled;
    case 0x8c028ac0: goto callback_set;
    case 0x8c028ac8: goto submit;
    case 0x8c028ad0: goto submitted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 8; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = f.ld32(fs::kOpenNode);
    r[12] = f.ld32(f.ld32(r[14] + kPassInfo) + kInfoPassIndex);
    r[11] = f.ld32(f.ld32(r[14] + kPassRecord) + kFirstListType);
    f.st32(r[13] + fs::list_mask(r[12]), 0);
    if (f.ld32(fs::kDirectSubmit) == 0) {
        r[10] = 0;
        goto types;
    }
    set_gfx(f, gs::kTransferStamp, f.ld32(kTcnt0));
    r[8] = r[11];
    r[9] = 0;
scan:
    if (r[9] >= 5) {
        r[10] = r[11];
        goto types;
    }
    r[1] = r[11] + r[9];
    r[0] = 5;
    f.call(0x8c0fc43c, libc_umod, 0x8c0289ac);
scanned:
    if ((f.ld32(r[13] + fs::list_mask(r[12])) >> r[0]) & 1) r[8] = r[0];
    r[9] += 1;
    f.loop_head(0x8c0289a0);
    goto scan;
types:
    r[9] = 0;
type_step:
    if (r[9] >= 5) goto done;
    r[1] = f.ld32(f.ld32(r[14] + kStartTables) + 4 * f.ld32(f.ld32(r[14] + kPassInfo) + kInfoListSlot));
    r[2] = f.ld32(r[1] + 4 * (5 * r[12] + r[10]));
    r[3] = f.ld32(f.ld32(r[14] + kWritePointers) + 4 * r[10]);
    f.st32(r[13] + fs::list_src(r[12], r[10]), r[2]);
    f.st32(r[13] + fs::list_size(r[12], r[10]), r[3] - r[2]);
    if (f.ld32(fs::kDirectSubmit) != 0 && r[10] == r[11]) goto checked;
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    r[7] = r[10];
    f.call(0x8c028860, fn_8c028860, 0x8c028a2c);
checked:
    r[1] = r[13] + fs::list_size(r[12], r[10]);
    if (f.ld32(r[1]) == 0) goto next_type;
    r[2] = f.ld32(r[14] + kWritePointers) + 4 * r[10];  // the write pointer's word
    r[3] = f.ld32(r[2]);
    if (f.ld32(fs::kDirectSubmit) == 0) {
        f.st32(r[3], 0);
        f.m.pref(r[3]);
        f.st32(r[2], r[3] + 32);
        f.st32(r[1], f.ld32(r[1]) + 32);
        f.st32(r[13] + fs::list_mask(r[12]), f.ld32(r[13] + fs::list_mask(r[12])) | (1u << r[10]));
        goto next_type;
    }
    if (r[10] != r[11]) {
        f.st32(r[3], 0);
        f.m.pref(r[3]);
        f.st32(r[1], f.ld32(r[1]) + 32);
        f.st32(r[13] + fs::list_mask(r[12]), f.ld32(r[13] + fs::list_mask(r[12])) | (1u << r[10]));
    } else {
        f.st32(r[13] + fs::list_mask(r[12]), f.ld32(r[13] + fs::list_mask(r[12])) | (1u << r[10]));
        f.st32(r[13] + fs::list_src(r[12], r[10]), kDirectEndBlock);
        f.st32(r[1], 32);
    }
    f.st32(r[2], f.ld32(r[2]) + 32);
    if (r[12] + 1 == f.ld32(fs::kPassCount)) goto next_type;
alloc_try:
    r[4] = 0;
    f.call(0x8c025f00, gfx_ta_desc_alloc, 0x8c028a88);
allocated:
    if (r[0] != 0) goto have_descriptor;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028a94);
alloc_waited:
    f.loop_head(0x8c028a80);
    goto alloc_try;
have_descriptor:
    f.st32(r[15], r[0]);
    r[4] = f.ld32(r[13] + fs::list_src(r[12], r[10]));
    f.call(0x8c039dea, gfx_dma_src_translate, 0x8c028aa0);
translated:
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[13] + fs::kRenderCtx);
    r[6] = r[0];
    r[7] = f.ld32(r[13] + fs::list_size(r[12], r[10]));
    f.push(1u << r[10]);
    f.push(0);
    f.call(kTaListDescInit, gfx_ta_list_desc_init, 0x8c028ab0);
filled:
    r[15] += 8;
    if (r[10] != r[8]) goto submit;
    r[4] = f.ld32(r[15]);
    r[5] = kPassDone;
    f.call(0x8c0269a0, gfx_ta_desc_set_callback, 0x8c028ac0);
callback_set:
    r[4] = f.ld32(r[15]);
    r[5] = r[12];
    f.call(kTaDescSetList, gfx_ta_desc_set_list, 0x8c028ac8);
submit:
    r[4] = f.ld32(r[15]);
    f.call(0x8c026640, gfx_ta_desc_submit, 0x8c028ad0);
submitted:
    f.st32(fs::kLastListXfer, r[0]);
next_type:
    r[10] = r[10] == 4 ? 0 : r[10] + 1;
    r[9] += 1;
    f.loop_head(0x8c028a00);
    goto type_step;
done:
    r[15] += 4;
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 8; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c028c14) {
    Fn f(ctx, mem, resume_pc, 0x8c028c14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028c14: goto entry;
    case 0x8c028c30: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(fs::kDirectSubmit) == 0) {
        r[0] = 1;
        return f.rts();
    }
    f.push(ctx.pr);
    f.call(0x8c0281ae, gfx_slot_alloc, 0x8c028c30);
asked:
    r[0] = r[0] == 0xffffffff ? 0 : 1;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame close: r14 = N; r13 target kind, then the final list; r12 the show flag, then the step;
// r11 dither, then t; r10 the target record, then the descriptor.
TAVUN_FUNCTION(fn_8c028c88) {
    Fn f(ctx, mem, resume_pc, 0x8c028c88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028c88: goto entry;
    case 0x8c028d80: goto scan;
    case 0x8c028d8c: goto scanned;
    case 0x8c028dc0: goto queue;
    case 0x8c028dcc: goto rotated;
    case 0x8c028de0: goto alloc_try;
    case 0x8c028de8: goto allocated;
    case 0x8c028df4: goto alloc_waited;
    case 0x8c028e00: goto translated;
    case 0x8c028e10: goto filled;
    case 0x8c028e20: goto callback_set;
    case 0x8c028e28: goto submit;
    case 0x8c028e30: goto submitted;
    case 0x8c028f40: goto scheduled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 10; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = f.ld32(fs::kOpenNode);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    f.st32(r[14] + fs::kVblankStart, gfx(f, gs::kVblankStartEnable) != 0 && r[12] != 0 ? 1 : 0);
    f.st32(r[14] + fs::kDither, r[11]);
    f.st32(r[14] + fs::kTargetKind, r[13]);
    for (u32 w = 0; w < 8; ++w) f.st32(r[14] + fs::kClipX0 + 4 * w, gfx(f, kClipWords + 4 * w));
    r[1] = f.ld32(fs::kParamsBlock + fs::kDirty) & 0x100;
    f.st32(r[14] + fs::kParamsAttached, r[1]);
    if (r[1] != 0) {
        f.st32(fs::kParamsBlock + fs::kDirty, f.ld32(fs::kParamsBlock + fs::kDirty) & ~0x100u);
        for (u32 w = 0; w < fs::kBgBytes / 4; ++w)
            f.st32(r[14] + fs::kParams + 4 * w, f.ld32(fs::kParamsBlock + fs::kBgHeader + 4 * w));
    }
    if (r[13] == 0) {
        f.st32(r[14] + fs::kTarget, r[10]);
        r[12] = 0;
    }
    f.st32(r[14] + fs::kFbIndex, f.ld32(fs::kNextFb));
    if (r[12] == 0) {
        f.st32(r[14] + fs::kRetireState, fs::kStateRendered);
    } else {
        f.st32(r[14] + fs::kRetireState, fs::kStateShown);
        r[1] = f.ld32(fs::kNextFb) + 1;
        if (r[1] >= f.ld32(fs::slot_count(fs::kFbSlots))) r[1] = 0;
        if (f.ld32(fs::kFieldPairMode) != 0) r[1] &= 1;
        f.st32(fs::kNextFb, r[1]);
    }
    f.st32(r[14] + fs::kHoldVblanks, gfx(f, kHoldVblanks));
    if (f.ld32(fs::kDirectSubmit) == 0) {
        f.st32(r[14] + fs::kState, fs::kStateClosed);
        goto run;
    }
    // The last pass's lists, from its first list type round.
    r[13] = 0xffffffff;
    r[12] = 0;
scan:
    if (r[12] >= 5) goto queue_start;
    r[1] = gfx(f, kPassFirstTypes + 4 * (gfx(f, kPassesPerFrame) - 1)) + r[12];
    r[0] = 5;
    f.call(0x8c0fc43c, libc_umod, 0x8c028d8c);
scanned:
    if ((f.ld32(r[14] + fs::list_mask(gfx(f, kPassesPerFrame) - 1)) >> r[0]) & 1) r[13] = r[0];
    r[12] += 1;
    f.loop_head(0x8c028d80);
    goto scan;
queue_start:
    r[12] = 0;
queue:
    if (r[12] >= 5) goto run;
    r[1] = gfx(f, kPassFirstTypes + 4 * (gfx(f, kPassesPerFrame) - 1)) + r[12];
    r[0] = 5;
    f.call(0x8c0fc43c, libc_umod, 0x8c028dcc);
rotated:
    r[11] = r[0];
    if (((f.ld32(r[14] + fs::list_mask(f.ld32(fs::kPassCount) - 1)) >> r[11]) & 1) == 0) goto next_step;
alloc_try:
    r[4] = 0;
    f.call(0x8c025f00, gfx_ta_desc_alloc, 0x8c028de8);
allocated:
    if (r[0] != 0) goto have_descriptor;
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028df4);
alloc_waited:
    f.loop_head(0x8c028de0);
    goto alloc_try;
have_descriptor:
    r[10] = r[0];
    r[4] = f.ld32(r[14] + fs::list_src(f.ld32(fs::kPassCount) - 1, r[11]));
    f.call(0x8c039dea, gfx_dma_src_translate, 0x8c028e00);
translated:
    r[4] = r[10];
    r[5] = f.ld32(r[14] + fs::kRenderCtx);
    r[6] = r[0];
    r[7] = f.ld32(r[14] + fs::list_size(f.ld32(fs::kPassCount) - 1, r[11]));
    f.push(1u << r[11]);
    f.push(0);
    f.call(kTaListDescInit, gfx_ta_list_desc_init, 0x8c028e10);
filled:
    r[15] += 8;
    if (r[11] != r[13]) goto submit;
    r[4] = r[10];
    r[5] = kFrameDone;
    f.call(0x8c0269a0, gfx_ta_desc_set_callback, 0x8c028e20);
callback_set:
    r[4] = r[10];
    r[5] = f.ld32(fs::kPassCount) - 1;
    f.call(kTaDescSetList, gfx_ta_desc_set_list, 0x8c028e28);
submit:
    r[4] = r[10];
    f.call(0x8c026640, gfx_ta_desc_submit, 0x8c028e30);
submitted:
    f.st32(fs::kLastListXfer, r[0]);
next_step:
    r[12] += 1;
    f.loop_head(0x8c028dc0);
    goto queue;
run:
    r[4] = 0;
    f.call(0x8c0298a0, gfx_frame_scheduler_run, 0x8c028f40);
scheduled:
    r[0] = f.ld32(r[14] + fs::kSequence);
    ctx.pr = f.pop();
    for (u32 k = 10; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02848e, fn_8c02848e, 0x8c02857e),
    TAVUN_ROW(0x8c02857e, fn_8c02857e, 0x8c02878c),
    TAVUN_ROW(0x8c02878c, fn_8c02878c, 0x8c028860),
    TAVUN_ROW(0x8c028860, fn_8c028860, 0x8c028920),
    TAVUN_ROW(0x8c028920, fn_8c028920, 0x8c02894a),
    TAVUN_ROW(0x8c02894a, fn_8c02894a, 0x8c028c14),
    TAVUN_ROW(0x8c028c14, fn_8c028c14, 0x8c028c88),
    TAVUN_ROW(0x8c028c88, fn_8c028c88, 0x8c028f80),
};

}  // namespace orvex::gen
