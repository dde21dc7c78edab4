// The frame scheduler's node scans, slot routines, reset and interrupt side. The handlers run
// in interrupt context and release slots by the interrupt-side rule; the scans take no lock,
// because a node is linked with the mask raised and its in_use word is written last.
#include "gen/tavun_part_01/frame_slots.h"

#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/frame_slot_rules.h"
#include "gen/tavun_part_01/frame_stages.h"
#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/tavun_part_03/ta_descriptor_fields.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;
namespace slots = frame_slot_rules;

constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kPvrResetCore = 0x8c043d14;
constexpr u32 kPoolHookSetter = 0x8c043e40;

u32 node_word(Fn& f, u32 node, u32 field) { return f.ld32(node + field); }

}  // namespace

// The overflow hooks: the state-3 node nearest the head gets more TA buffer, then the event is
// counted. r0 walks the list.
template <u32 kSelf>
void overflow_hook(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kParams = kSelf == 0x8c027c00;
    constexpr u32 kHeadFound = kSelf + 0x0c;
    constexpr u32 kNextNode = kSelf + 0x20;
    constexpr u32 kEnlarged = kSelf + 0x30;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kHeadFound: goto walk;
    case kNextNode: goto walk;
    case kEnlarged: goto count;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c027f02, gfx_frame_node_find_head, kHeadFound);
walk:
    if (r[0] == 0) goto count;
    if (node_word(f, r[0], fs::kState) == fs::kStateTransferring) {
        r[4] = node_word(f, r[0], fs::kRenderCtx);
        r[5] = kParams ? 1 : 0;
        r[6] = kParams ? 0x8000 : 0x2000;
        f.call(0x8c043940, fn_8c043940, kEnlarged);
        goto count;
    }
    r[0] = node_word(f, r[0], fs::kNext);
    f.loop_head(kNextNode);
    goto walk;
count:
    ctx.pr = f.pop();
    if (!kParams) {
        f.st32(gs::kBase + gs::kObjectOverflows, f.ld32(gs::kBase + gs::kObjectOverflows) + 1);
        return f.rts();
    }
    f.st32(gs::kBase + gs::kParamOverflows, f.ld32(gs::kBase + gs::kParamOverflows) + 1);
    f.st32(gs::kBase + gs::kErrorWord, 3);
    r[4] = 8;
    ctx.pc = kSelf + 0x70;  // the jump site
    return f.jump(0x8c043ca0, gfx_frame_phase_dispatch);
}

TAVUN_FUNCTION(fn_8c027bc0) { overflow_hook<0x8c027bc0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c027c00) { overflow_hook<0x8c027c00>(ctx, mem, resume_pc); }

// Scheduler reset. A later reset first drains the pipeline and gives back the render contexts
// and framebuffer records of the previous set-up (steps of two and four calls).
TAVUN_FUNCTION(fn_8c027ce0) {
    constexpr u32 kContextReleases = 0x8c027d30;  // two returns, 4 bytes apart
    constexpr u32 kFbReleases = 0x8c027d50;       // four returns
    Fn f(ctx, mem, resume_pc, 0x8c027ce0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c027ce0: goto entry;
    case 0x8c027d20: goto drained;
    case 0x8c027e80: goto end_handler_set;
    case 0x8c027e90: goto vblank_handler_set;
    case 0x8c027ea0: goto hook0_set;
    default:
        if ((step = step_at(f.at(), kContextReleases, 2)) >= 0) {
            step += 1;
            goto context_releases;
        }
        if ((step = step_at(f.at(), kFbReleases, 4)) >= 0) {
            step += 1;
            goto fb_releases;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(fs::kInitialised) == 0) {
        f.st32(fs::kInitialised, fs::kSlotCount);
        f.st32(gs::kBase + gs::kContexts, 0);
        f.st32(gs::kBase + gs::kContexts + 4, 0);
        for (u32 k = 0; k < 4; ++k) f.st32(gs::kBase + gs::kFbRecords + 4 * k, 0);
        goto clear;
    }
    f.call(0x8c02a200, fn_8c02a200, 0x8c027d20);
drained:
context_releases:
    for (; step < 2; ++step) {
        r[5] = f.ld32(gs::kBase + gs::kContexts + 4 * step);
        if (r[5] == 0) continue;
        r[4] = f.ld32(gs::kBase + gs::kContextTableWord);
        f.call(0x8c045c00, fn_8c045c00, kContextReleases + 4 * step);
    }
    step = 0;
fb_releases:
    for (; step < 4; ++step) {
        f.st32(fs::kFbField + 4 * step, 0xffffffff);
        r[4] = f.ld32(gs::kBase + gs::kFbRecords + 4 * step);
        if (r[4] == 0) continue;
        f.call(0x8c0418c0, fn_8c0418c0, kFbReleases + 4 * step);
    }
clear:
    f.st32(fs::kRenderBusy, 0);
    f.st32(fs::kFlipPending, 0);
    f.st32(fs::kShownFb, 0xffffffff);
    for (u32 k = 0; k < 3; ++k) f.st32(fs::slot_mask(k), 0);
    for (u32 k = 0; k < 3; ++k) f.st32(fs::slot_deferred(k), 0);
    for (u32 k = 0; k < 3; ++k) f.st32(fs::slot_updating(k), 0);
    f.st32(fs::kNextFb, 0);
    f.st32(fs::kLastListXfer, 0);
    f.st32(fs::kFrameSequence, 0);
    for (u32 i = 0; i < fs::kNodeCount; ++i) {
        f.st32(fs::node(i) + fs::kInUse, 0);
        f.st32(fs::node(i) + fs::kPrev, 0);
        f.st32(fs::node(i) + fs::kNext, 0);
    }
    f.st32(fs::kRenderNode, 0);
    f.st32(fs::kRenderedNode, 0);
    f.st32(fs::kAltContextSlot, 0);
    r[4] = 20;
    r[5] = 0x8c028396;
    r[6] = 0;
    f.call(0x8c040da0, fn_8c040da0, 0x8c027e80);
end_handler_set:
    r[4] = 29;
    r[5] = 0x8c0282c6;
    r[6] = 0;
    f.call(0x8c040da0, fn_8c040da0, 0x8c027e90);
vblank_handler_set:
    r[4] = 0;
    r[5] = 0x8c027bc0;
    f.call(kPoolHookSetter, fn_8c043e40, 0x8c027ea0);
hook0_set:
    r[4] = 1;
    r[5] = 0x8c027c00;
    ctx.pr = f.pop();
    f.jump_reg(0x8c027eb0, kPoolHookSetter);
}

// The three node scans: r1 walks the nodes, r0 is the answer.
template <u32 kSelf>
void node_scan(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kLoop = kSelf + 4;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = fs::kNodes;
loop:
    r[0] = f.ld32(r[1] + fs::kInUse);
    if constexpr (kSelf == 0x8c027ee0) {
        if (r[0] == 0) goto found;
    } else {
        constexpr u32 kLink = kSelf == 0x8c027f02 ? fs::kPrev : fs::kNext;
        if (r[0] == 1 && f.ld32(r[1] + kLink) == 0) goto found;
    }
    r[1] += fs::kNodeBytes;
    if (r[1] - fs::kNodes < fs::kNodeBytes * fs::kNodeCount) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = 0;
    return f.rts();
found:
    r[0] = r[1];
    return f.rts();
}

TAVUN_FUNCTION(fn_8c027ee0) { node_scan<0x8c027ee0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(gfx_frame_node_find_head) { node_scan<0x8c027f02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c027f60) { node_scan<0x8c027f60>(ctx, mem, resume_pc); }

// The slot queries of the list-buffer and framebuffer sets.
template <u32 kSelf, u32 kKind>
void slot_query(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    slots::apply_deferred(f, kKind);
    r[0] = (f.ld32(fs::slot_mask(kKind)) >> (r[4] & 31)) & 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c027f8c) { slot_query<0x8c027f8c, fs::kListSlots>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(gfx_vblank_slot_busy) { slot_query<0x8c028040, fs::kFbSlots>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(gfx_slot_arm_mask) {
    Fn f(ctx, mem, resume_pc, 0x8c02809e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02809e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    slots::claim(f, fs::kContextSlots, r[4]);
    if (f.ld32(fs::kFieldPairMode) != 0)
        f.st32(fs::kAltContextSlot, ~f.ld32(fs::kAltContextSlot) & 1);
    return f.rts();
}

// Render-context slot allocator: r2 counts the slots tried; the count is read at every step.
TAVUN_FUNCTION(gfx_slot_alloc) {
    Fn f(ctx, mem, resume_pc, 0x8c0281ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0281ae: goto entry;
    case 0x8c028210: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    slots::apply_deferred(f, fs::kContextSlots);
    if (f.ld32(fs::kFieldPairMode) != 0) {
        r[2] = f.ld32(fs::kAltContextSlot);
        r[0] = (f.ld32(fs::slot_mask(fs::kContextSlots)) >> (r[2] & 31)) & 1 ? 0xffffffff : r[2];
        return f.rts();
    }
    r[2] = 0;
next:
    if (r[2] >= f.ld32(fs::slot_count(fs::kContextSlots))) {
        r[0] = 0xffffffff;
        return f.rts();
    }
    if (((f.ld32(fs::slot_mask(fs::kContextSlots)) >> (r[2] & 31)) & 1) == 0) {
        r[0] = r[2];
        return f.rts();
    }
    r[2] += 1;
    f.loop_head(0x8c028210);
    goto next;
}

TAVUN_FUNCTION(gfx_render_watchdog) {
    Fn f(ctx, mem, resume_pc, 0x8c028260);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028260: goto entry;
    case 0x8c028290: goto closed;
    case 0x8c0282a0: goto reset;
    case 0x8c0282b0: goto rebuilt0;
    case 0x8c0282b8: goto rebuilt1;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(fs::kRenderBusy) == 0) return f.rts();
    r[1] = f.ld32(fs::kRenderWatchdog) - 1;
    f.st32(fs::kRenderWatchdog, r[1]);
    if (r[1] != 0) return f.rts();
    f.push(ctx.pr);
    f.st32(gs::kBase + gs::kWatchdogExpiries, f.ld32(gs::kBase + gs::kWatchdogExpiries) + 1);
    f.call(0x8c028396, gfx_end_of_render_handler, 0x8c028290);
closed:
    f.call(kPvrResetCore, gfx_pvr_reset_core, 0x8c0282a0);
reset:
    if (f.ld32(gs::kBase + gs::kWatchdogReload) == 1) goto reload;
    r[4] = f.ld32(gs::kBase + gs::kContexts);
    f.call(0x8c041460, fn_8c041460, 0x8c0282b0);
rebuilt0:
    r[4] = f.ld32(gs::kBase + gs::kContexts + 4);
    f.call(0x8c041460, fn_8c041460, 0x8c0282b8);
rebuilt1:
reload:
    f.st32(fs::kRenderWatchdog, f.ld32(gs::kBase + gs::kWatchdogReload));
    ctx.pr = f.pop();
    return f.rts();
}

// Vertical blank: flip completion, watchdog, scheduler run at a vertical blank, frame phase 1,
// the vertical-blank count.
TAVUN_FUNCTION(gfx_vblank_in_handler) {
    Fn f(ctx, mem, resume_pc, 0x8c0282c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0282c6: goto entry;
    case 0x8c028350: goto watched;
    case 0x8c028360: goto scheduled;
    case 0x8c028370: goto phase_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(fs::kFlipPending) != 0) {
        r[1] = f.ld32(fs::kFlipCountdown) - 1;
        f.st32(fs::kFlipCountdown, r[1]);
        if (s32(r[1]) < 0) {
            r[2] = f.ld32(fs::kFlipNode);
            f.st32(r[2] + fs::kState, fs::kStateShown);
            slots::release(f, fs::kFbSlots, f.ld32(r[2] + fs::kFbLock));
            f.st32(r[2] + fs::kFbLock, 0xffffffff);
            f.st32(fs::kFlipPending, 0);
        }
    }
    f.call(0x8c028260, gfx_render_watchdog, 0x8c028350);
watched:
    r[4] = 1;
    f.call(0x8c0298a0, gfx_frame_scheduler_run, 0x8c028360);
scheduled:
    r[4] = 1;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028370);
phase_done:
    f.st32(gs::kBase + gs::kVblankCount, f.ld32(gs::kBase + gs::kVblankCount) + 1);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// End of render (also the watchdog's close of a hung render): r14 keeps the node.
TAVUN_FUNCTION(gfx_end_of_render_handler) {
    Fn f(ctx, mem, resume_pc, 0x8c028396);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c028396: goto entry;
    case 0x8c028420: goto format_restored;
    case 0x8c028460: goto scheduled;
    case 0x8c028470: goto phase_done;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(fs::kRenderBusy) == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(gs::kBase + gs::kRenderTimeIndex);
    f.st32(gs::kBase + gs::kRenderTimeIndex, r[1] + 1);
    r[2] = gs::kBase + gs::kRenderTimes + 4 * r[1];
    f.st32(r[2], f.ld32(r[2]) - f.ld32(kTcnt0));
    f.st32(gs::kBase + gs::kRenderTimeIndex, f.ld32(gs::kBase + gs::kRenderTimeIndex) & 7);
    f.st32(fs::kRenderBusy, 0);
    r[14] = f.ld32(fs::kRenderNode);
    f.st32(r[14] + fs::kState, fs::kStateRendered);
    if (f.ld32(r[14] + fs::kTargetKind) != 0) goto format_restored;
    r[4] = f.ld32(r[14] + fs::kRenderCtx);
    r[5] = f.ld32(gs::kBase + gs::kPixelFormat);
    f.call(0x8c045860, gfx_ctx_set_low3, 0x8c028420);
format_restored:
    if (f.ld32(fs::kFieldPairMode) == 0) {
        slots::release(f, fs::kContextSlots, f.ld32(r[14] + fs::kContextSlot));
        f.st32(r[14] + fs::kContextSlot, 0xffffffff);
    }
    f.st32(fs::kRenderedNode, f.ld32(fs::kRenderNode));
    r[4] = 0;
    f.call(0x8c0298a0, gfx_frame_scheduler_run, 0x8c028460);
scheduled:
    r[4] = 0;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c028470);
phase_done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c027bc0, fn_8c027bc0, 0x8c027c00),
    TAVUN_ROW(0x8c027c00, fn_8c027c00, 0x8c027c84),
    TAVUN_ROW(0x8c027ce0, fn_8c027ce0, 0x8c027ee0),
    TAVUN_ROW(0x8c027ee0, fn_8c027ee0, 0x8c027f02),
    TAVUN_ROW(0x8c027f02, gfx_frame_node_find_head, 0x8c027f60),
    TAVUN_ROW(0x8c027f60, fn_8c027f60, 0x8c027f8c),
    TAVUN_ROW(0x8c027f8c, fn_8c027f8c, 0x8c028040),
    TAVUN_ROW(0x8c028040, gfx_vblank_slot_busy, 0x8c02809e),
    TAVUN_ROW(0x8c02809e, gfx_slot_arm_mask, 0x8c0281ae),
    TAVUN_ROW(0x8c0281ae, gfx_slot_alloc, 0x8c028260),
    TAVUN_ROW(0x8c028260, gfx_render_watchdog, 0x8c0282c6),
    TAVUN_ROW(0x8c0282c6, gfx_vblank_in_handler, 0x8c028396),
    TAVUN_ROW(0x8c028396, gfx_end_of_render_handler, 0x8c02848e),
};

}  // namespace orvex::gen
