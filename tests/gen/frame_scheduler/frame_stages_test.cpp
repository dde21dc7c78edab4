// The scheduler run and its node stages: retirement, list submission onto ring 0, the render
// start of both kinds, flip arming, the field-pair run end and the per-tile callback.
#include <gtest/gtest.h>

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/frame_stages.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

namespace pool = gfx_descriptor_pool;

constexpr u32 kTarget = 0x8c330000;

class FrameStages : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        set_imask(2);
    }
    // A node in state 4 ready to render into framebuffer `fb`.
    void display_node(u32 i, u32 fb, u32 kind = 1) {
        node_in_use(i, 4);
        mem.record(node(i))
            .word(fs::kTargetKind, kind)
            .word(fs::kFbIndex, fb)
            .word(fs::kContextSlot, 1)
            .word(fs::kRenderCtx, kCtx1)
            .word(fs::kDither, 1)
            .word(fs::kClipX0, 8)
            .word(fs::kClipY0, 16)
            .word(fs::kClipX1, 632)
            .word(fs::kClipY1, 464)
            .word(fs::kParamsAttached, 0);
    }
};

TEST_F(FrameStages, RetirementFreesTheSlotsAndUnlinksTheNode) {
    struct Case {
        const char* name;
        u32 state, retire_state;
        u32 list_updating;
        bool retired;
        u32 list_mask, list_deferred, ctx_mask, fb_mask;
    };
    const Case cases[] = {
        {"not done", 6, 8, 0, false, 0b10, 0, 0b01, 0b100},
        {"rendered, not shown", 6, 6, 0, true, 0b00, 0, 0b00, 0b000},
        {"shown", 8, 8, 0, true, 0b00, 0, 0b00, 0b000},
        {"list release posted during a claim", 8, 8, 1, true, 0b10, 0b10, 0b00, 0b000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_in_use(0, 5);
        node_in_use(3, c.state, node(0), c.retire_state);
        node_in_use(5, 1, node(3));
        mem.record(node(3)).word(fs::kListSlot, 1).word(fs::kContextSlot, 0).word(fs::kFbLock, 2);
        mem.put32(fs::slot_mask(fs::kListSlots), 0b10);
        mem.put32(fs::slot_deferred(fs::kListSlots), 0);
        mem.put32(fs::slot_updating(fs::kListSlots), c.list_updating);
        mem.put32(fs::slot_mask(fs::kContextSlots), 0b01);
        mem.put32(fs::slot_mask(fs::kFbSlots), 0b100);
        ctx.r[4] = node(3);
        ASSERT_TRUE(run(gfx_frame_node_retire_if_done));
        EXPECT_EQ(ctx.r[0], c.retired ? 0u : 1u);
        EXPECT_EQ(mem.get32(node(3) + fs::kInUse), c.retired ? 0u : 1u);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kListSlots)), c.list_mask);
        EXPECT_EQ(mem.get32(fs::slot_deferred(fs::kListSlots)), c.list_deferred);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), c.ctx_mask);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kFbSlots)), c.fb_mask);
        EXPECT_EQ(mem.get32(node(0) + fs::kNext), c.retired ? node(5) : node(3));
        EXPECT_EQ(mem.get32(node(5) + fs::kPrev), c.retired ? node(0) : node(3));
        // The node keeps its own links and slot fields.
        EXPECT_EQ(mem.get32(node(3) + fs::kPrev), node(0));
        EXPECT_EQ(mem.get32(node(3) + fs::kNext), node(5));
        EXPECT_EQ(mem.get32(node(3) + fs::kListSlot), 1u);
        EXPECT_EQ(mem.get32(node(3) + fs::kFbLock), 2u);
    }
}

TEST_F(FrameStages, SubmissionQueuesTheListsInPassAndTypeOrder) {
    node_in_use(1, 2);
    mem.put32(fs::kPassCount, 3);
    mem.put32(fs::slot_mask(fs::kContextSlots), 0b01);
    const u32 masks[3] = {0b00101, 0, 0b10010};
    for (u32 p = 0; p < 3; ++p) {
        mem.put32(node(1) + fs::list_mask(p), masks[p]);
        for (u32 t = 0; t < 5; ++t) {
            mem.put32(node(1) + fs::list_src(p, t), 0xe0100000 + 0x1000 * (5 * p + t));
            mem.put32(node(1) + fs::list_size(p, t), 0x20 * (5 * p + t + 1));
        }
    }
    mem.queue_reads(kTcnt0, {0x7777, 0x6000});
    ctx.r[4] = node(1);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(gfx_frame_node_submit_lists));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(mem.get32(node(1) + fs::kState), 3u);
    EXPECT_EQ(mem.get32(node(1) + fs::kContextSlot), 1u);
    EXPECT_EQ(mem.get32(node(1) + fs::kRenderCtx), kCtx1);
    EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), 0b11u);
    EXPECT_EQ(gfx(gs::kTransferStamp), 0x7777u);
    EXPECT_EQ(imask(), 2u);

    struct List {
        u32 pass, type, mode, callback;
    };
    const List lists[] = {{0, 0, 1, 0}, {0, 2, 0, 0x8c028920}, {2, 1, 2, 0}, {2, 4, 0, 0x8c02848e}};
    const auto fills = stubs.calls_to(kListDescInit);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(mem.get16(pool::ring_indexes(0) + pool::kCount), 4u);
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const List& l = lists[i];
        const u32 desc = pool::slot(0, i);
        const u32 n = 5 * l.pass + l.type;
        EXPECT_EQ(fills[i].r[0], desc);
        EXPECT_EQ(fills[i].r[1], kCtx1);
        EXPECT_EQ(fills[i].r[2], 0x8c100000 + 0x1000 * n);  // the DMA address of the window
        EXPECT_EQ(fills[i].r[3], 0x20 * (n + 1));
        EXPECT_EQ(fills[i].stack[0], l.mode);
        EXPECT_EQ(fills[i].stack[1], 1u << l.type);
        EXPECT_EQ(mem.get32(desc + pool::kSerial), i + 1);
        EXPECT_EQ(mem.get32(desc + pool::kCallback), l.callback);
        EXPECT_EQ(mem.get32(desc + pool::kState), i == 0 ? 3u : 2u);  // the first is on its way
    }
    const auto tags = stubs.calls_to(kSetList);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].r[0], pool::slot(0, 1));
    EXPECT_EQ(tags[0].r[1], 0u);
    EXPECT_EQ(tags[1].r[0], pool::slot(0, 3));
    EXPECT_EQ(tags[1].r[1], 2u);
    EXPECT_EQ(stubs.calls_to(kTaCtxListInit).size(), 1u);  // the first list resets the TA
}

TEST_F(FrameStages, SubmissionWaitsForAContextSlot) {
    node_in_use(1, 2);
    mem.put32(node(1) + fs::list_mask(0), 1);
    mem.put32(fs::slot_mask(fs::kContextSlots), 0b11);
    ctx.r[4] = node(1);
    ASSERT_TRUE(run(gfx_frame_node_submit_lists));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(node(1) + fs::kState), 2u);
    EXPECT_EQ(mem.get32(node(1) + fs::kContextSlot), 0xffffffffu);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(FrameStages, TilesRunDownEachColumn) {
    const u32 bounds = node(2) + fs::kTileX0;
    mem.record(bounds).word(0, 0).word(4, 0).word(8, 1).word(12, 2);  // columns 0-1, rows 0-2
    mem.put32(gs::kBase + gs::kTileBoundsPtr, bounds);
    const u32 record = 0x8c340000;
    const u32 expected[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (u32 n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        mem.record(record).word(0, n).word(4, 99).word(8, 99).word(24, 0);
        ctx.r[4] = record;
        ASSERT_TRUE(run(fn_8c0292e0));
        EXPECT_EQ(ctx.r[0], n);
        EXPECT_EQ(mem.get32(record + 4), expected[n][0]);
        EXPECT_EQ(mem.get32(record + 8), expected[n][1]);
        EXPECT_EQ(mem.get32(record + 24), n == 5 ? 1u : 0u);
    }
    // Offset bounds: column 3-4, row 5-5.
    mem.record(bounds).word(0, 3).word(4, 5).word(8, 4).word(12, 5);
    mem.record(record).word(0, 1).word(24, 0);
    ctx.r[4] = record;
    ASSERT_TRUE(run(fn_8c0292e0));
    EXPECT_EQ(mem.get32(record + 4), 4u);
    EXPECT_EQ(mem.get32(record + 8), 5u);
    EXPECT_EQ(mem.get32(record + 24), 1u);
}

TEST_F(FrameStages, TargetRenderProgramsTheContextForTheRecord) {
    struct Case {
        const char* name;
        u32 reload, flags, attached;
        std::vector<u32> calls;
        u32 line;
    };
    const std::vector<u32> body = {kSetBit3, kSetPairA, kSetPairB, kSetLow3, kStateApply, kSetLow16,
                                   kRenderStartAt, kSetLow16};
    auto with = [&](std::vector<u32> head) {
        head.insert(head.end(), body.begin(), body.end());
        return head;
    };
    const Case cases[] = {
        {"plain", 30, 0, 0, with({kPaletteFlush, kFogFlush}), 320},
        {"line from the parameters", 30, 0x2000000, 0, with({kPaletteFlush, kFogFlush}), 0x555},
        {"reload 1 resets the core", 1, 0, 0, with({kPaletteFlush, kFogFlush, kResetCore}), 320},
        {"background plane attached", 30, 0, 0x100, with({kPaletteFlush, kFogFlush, kPlanePack}), 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(4, 4);
        mem.record(node(4))
            .word(fs::kTargetKind, 0)
            .word(fs::kTarget, kTarget)
            .word(fs::kContextSlot, 0)
            .word(fs::kDither, 1)
            .word(fs::kTargetFormat, 5)
            .word(fs::kParamsAttached, c.attached)
            .word(fs::kBgDepthCopy, 0x3f000000);
        mem.record(kTarget).word(12, 320).word(16, 240).word(24, c.flags).word(28, 0x400000);
        mem.put32(fs::kParamsBlock + fs::kTargetLine, 0x555);
        mem.put32(fs::kParamsBlock + fs::kUpdating, 0x10);
        mem.put32(fs::kParamsBlock + fs::kDepthPending, 0);
        mem.put32(fs::kParamsBlock + fs::kDepthPending + 4, 2);
        mem.put32(gs::kBase + gs::kWatchdogReload, c.reload);
        mem.put32(gs::kBase + gs::kRenderTimeIndex, 3);
        mem.queue_reads(kTcnt0, {0xabcd});
        mem.clear_logs();
        ctx.r[4] = node(4);
        ASSERT_TRUE(run(gfx_frame_node_start_render));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        const auto& calls = stubs.calls;
        const std::size_t b = c.calls.size() - body.size();
        EXPECT_EQ(calls[b].r[1], 1u);                                  // dither
        EXPECT_EQ(calls[b + 1].r[1], 0u);
        EXPECT_EQ(calls[b + 1].r[2], 319u);
        EXPECT_EQ(calls[b + 2].r[2], 239u);
        EXPECT_EQ(calls[b + 3].r[1], 5u);                              // target format
        EXPECT_EQ(calls[b + 4].r[0], 0u);                              // context slot
        EXPECT_EQ(calls[b + 4].r[1], kCtx0);
        EXPECT_EQ(calls[b + 5].r[1], 0u);                              // scale index 0
        EXPECT_EQ(calls[b + 6].r[1], 0x400000u);
        EXPECT_EQ(calls[b + 6].r[2], c.line);
        EXPECT_EQ(calls[b + 7].r[1], 2u);                              // the normal scale back
        EXPECT_EQ(gfx(gs::kRenderTimes + 12), 0xabcdu);
        EXPECT_EQ(mem.get32(fs::kRenderWatchdog), c.reload + 10);
        EXPECT_EQ(mem.get32(fs::kRenderNode), node(4));
        EXPECT_EQ(mem.get32(fs::kRenderBusy), 1u);
        EXPECT_EQ(mem.get32(node(4) + fs::kState), 5u);
        if (c.attached) {
            EXPECT_EQ(calls[2].r[0], node(4) + fs::kParams);
            EXPECT_EQ(mem.get32(fs::kParamsBlock + fs::kBgDepth), 0x3f000000u);
            EXPECT_EQ(mem.get32(fs::kParamsBlock + fs::kDepthPending), 1u);
            EXPECT_EQ(mem.get32(fs::kParamsBlock + fs::kDepthPending + 4), 3u);
            EXPECT_EQ(stores_to(fs::kParamsBlock + fs::kUpdating), (std::vector<u32>{0x11, 0x10}));
        } else {
            EXPECT_TRUE(stores_to(fs::kParamsBlock + fs::kUpdating).empty());
        }
    }
}

TEST_F(FrameStages, DisplayRenderLocksItsFramebuffer) {
    struct Case {
        const char* name;
        u32 fb_count, fb_mask, shown, kind, field, fixed, display_pending;
        u32 result;
        std::vector<u32> calls;
        u32 mask_after;
    };
    const std::vector<u32> flushes = {kPaletteFlush, kFogFlush};
    const Case cases[] = {
        {"framebuffer locked", 3, 0b10, 0xffffffff, 1, 0, 0, 0, 0xeeee, flushes, 0b10},
        {"framebuffer on display", 3, 0, 1, 1, 0, 0, 0, 0xeeee, flushes, 0},
        {"one framebuffer: no lock, no check", 1, 0b10, 1, 1, 0, 0, 0, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kRenderStart}, 0b10},
        {"display render", 3, 0b01, 0xffffffff, 1, 0, 0, 0, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kRenderStart}, 0b11},
        {"tiled", 3, 0, 0xffffffff, 2, 0, 0, 0, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kSetCallback, kTileBuild, kStateApply,
          kRenderStart}, 0b10},
        {"tiled with a fixed display is not split", 3, 0, 0xffffffff, 2, 0, 1, 0, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kRenderStart}, 0b10},
        {"fixed display switched on", 3, 0, 0xffffffff, 1, 0, 1, 1, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kDisplayUpdate, kStateApply, kRenderStart},
         0b10},
        {"field rendering", 3, 0, 0xffffffff, 1, 1, 0, 0, 0,
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kReadField, kSetMode,
          kRenderStart}, 0b10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kReadField, returns(1));
        display_node(6, 1, c.kind);
        mem.put32(fs::slot_count(fs::kFbSlots), c.fb_count);
        mem.put32(fs::slot_mask(fs::kFbSlots), c.fb_mask);
        mem.put32(fs::kShownFb, c.shown);
        mem.put32(fs::kRenderBusy, 0);
        mem.put32(node(6) + fs::kTarget, 0);
        mem.put32(gs::kBase + gs::kFieldRendering, c.field);
        mem.put32(gs::kBase + gs::kFixedDisplay, c.fixed);
        mem.put32(gs::kBase + gs::kDisplayOnPending, c.display_pending);
        mem.put32(gs::kBase + gs::kTileBoundsPtr, 0);
        mem.put32(fs::kFbField + 4, 0);
        ctx.r[4] = node(6);
        ASSERT_TRUE(run(gfx_frame_node_start_render));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kFbSlots)), c.mask_after);
        if (c.result) {
            EXPECT_EQ(mem.get32(node(6) + fs::kState), 4u);
            EXPECT_EQ(mem.get32(node(6) + fs::kFbLock), 0xffffffffu);
            EXPECT_EQ(mem.get32(fs::kRenderBusy), 0u);
            continue;
        }
        EXPECT_EQ(mem.get32(node(6) + fs::kState), 5u);
        EXPECT_EQ(mem.get32(node(6) + fs::kTarget), fb_record(1));
        EXPECT_EQ(mem.get32(node(6) + fs::kFbLock), 1u);
        EXPECT_EQ(mem.get32(fs::kRenderWatchdog), 30u);
        const auto clip_x = stubs.calls_to(kSetPairA);
        EXPECT_EQ(clip_x[0].r[1], 8u);
        EXPECT_EQ(clip_x[0].r[2], 631u);
        EXPECT_EQ(stubs.calls_to(kSetPairB)[0].r[2], 463u);
        EXPECT_EQ(stubs.calls_to(kRenderStart)[0].r[1], fb_record(1));
        EXPECT_EQ(gfx(gs::kTileBoundsPtr), c.kind == 2 && !c.fixed ? node(6) + fs::kTileX0 : 0u);
        if (c.kind == 2 && !c.fixed) EXPECT_EQ(stubs.calls_to(kSetCallback)[0].r[1], 0x8c0292e0u);
        EXPECT_EQ(gfx(gs::kDisplayOnPending), c.fixed ? 0u : c.display_pending);
        EXPECT_EQ(mem.get32(fs::kFbField + 4), c.field);
        EXPECT_EQ(mem.get32(node(6) + fs::kFieldParity), c.field);
        if (c.field) EXPECT_EQ(stubs.calls_to(kSetMode)[0].r[1], 1u);
    }
}

TEST_F(FrameStages, FlipArmingProgramsTheDisplayStart) {
    struct Case {
        const char* name;
        u32 field, fixed, display_pending;
        std::vector<u32> calls;
        u32 r5;
    };
    const Case cases[] = {
        {"progressive", 0, 0, 0, {kFbSetSof}, 0},
        {"field rendering shows both fields", 1, 0, 0, {kFbSetSof}, fb_record(2)},
        {"fixed display", 0, 1, 0, {}, 0},
        {"first frame switches the display on", 0, 0, 1, {kFbSetSof, kDisplayUpdate}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(2, 6);
        mem.record(node(2)).word(fs::kFbIndex, 2).word(fs::kTarget, fb_record(2)).word(fs::kHoldVblanks, 1);
        mem.put32(gs::kBase + gs::kFieldRendering, c.field);
        mem.put32(gs::kBase + gs::kFixedDisplay, c.fixed);
        mem.put32(gs::kBase + gs::kDisplayOnPending, c.display_pending);
        ctx.r[4] = node(2);
        ASSERT_TRUE(run(gfx_frame_node_arm_vblank));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        if (!c.calls.empty() && c.calls[0] == kFbSetSof) {
            EXPECT_EQ(stubs.calls[0].r[0], fb_record(2));
            EXPECT_EQ(stubs.calls[0].r[1], c.r5);
        }
        EXPECT_EQ(mem.get32(fs::kFlipPending), 1u);
        EXPECT_EQ(mem.get32(fs::kFlipCountdown), 1u);
        EXPECT_EQ(mem.get32(fs::kFlipNode), node(2));
        EXPECT_EQ(mem.get32(fs::kShownFb), 2u);
        EXPECT_EQ(mem.get32(node(2) + fs::kState), 7u);
        EXPECT_EQ(gfx(gs::kDisplayOnPending), 0u);
    }
}

TEST_F(FrameStages, FieldPairRunEndGivesBackOrRendersAgain) {
    struct Case {
        const char* name;
        u32 field_pair, at_vblank, started, busy;
        bool rendered_node;
        u32 ctx_slot_after, fb_index_after, state_after, fb_mask_after;
    };
    const Case cases[] = {
        {"not in field-pair mode", 0, 1, 1, 0, true, 1, 0, 6, 0b1001},
        {"not at a vertical blank", 1, 0, 0, 0, true, 1, 0, 6, 0b1001},
        {"a render started: the context slot goes back", 1, 1, 1, 0, true, 0xffffffff, 0, 6, 0b1001},
        {"a render started, nothing rendered yet", 1, 1, 1, 0, false, 1, 0, 6, 0b1001},
        {"render still running", 1, 1, 0, 1, true, 1, 0, 6, 0b1001},
        {"idle: rendered again into framebuffer 3", 1, 1, 0, 0, true, 1, 3, 5, 0b1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        display_node(1, 0);
        mem.record(node(1)).word(fs::kState, 6).word(fs::kFbLock, 0);
        mem.put32(fs::slot_count(fs::kFbSlots), 4);
        mem.put32(fs::slot_mask(fs::kFbSlots), 0b1001);
        mem.put32(fs::slot_mask(fs::kContextSlots), 0b10);
        mem.put32(fs::kFieldPairMode, c.field_pair);
        mem.put32(fs::kRenderBusy, c.busy);
        mem.put32(fs::kRenderNode, node(1));
        mem.put32(fs::kRenderedNode, c.rendered_node ? node(1) : 0);
        mem.put32(fs::kShownFb, 0);
        mem.put32(fs::kFlipPending, 1);
        ctx.r[4] = c.at_vblank;
        ctx.r[5] = c.started;
        ASSERT_TRUE(run(gfx_frame_scheduler_finish));
        EXPECT_EQ(mem.get32(node(1) + fs::kContextSlot), c.ctx_slot_after);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), c.ctx_slot_after == 1 ? 0b10u : 0u);
        EXPECT_EQ(mem.get32(node(1) + fs::kFbIndex), c.fb_index_after);
        EXPECT_EQ(mem.get32(node(1) + fs::kState), c.state_after);
        if (c.state_after == 5) {
            // Lock of 0 and framebuffer 3 released, then 3 locked by the new render.
            EXPECT_EQ(mem.get32(fs::slot_mask(fs::kFbSlots)), 0b1000u);
            EXPECT_EQ(mem.get32(node(1) + fs::kFbLock), 3u);
            EXPECT_EQ(mem.get32(fs::kShownFb), 0xffffffffu);
            EXPECT_EQ(mem.get32(fs::kFlipPending), 0u);
            EXPECT_EQ(stubs.calls_to(kRenderStart)[0].r[1], fb_record(3));
        } else {
            EXPECT_EQ(mem.get32(fs::slot_mask(fs::kFbSlots)), c.fb_mask_after);
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(FrameStages, RunWalksFromTheHeadWithTheMaskRaised) {
    struct Case {
        const char* name;
        u32 at_vblank;
        std::vector<std::array<u32, 3>> nodes;  // index, state, retire state; a chain in this order
        u32 vblank_start_node;                  // 8 = none
        std::vector<u32> states_after;
        std::vector<u32> in_use_after;
        std::vector<u32> calls;
        u32 shown = 0xffffffff;
    };
    const Case cases[] = {
        {"empty list", 1, {}, 8, {}, {}, {}},
        {"rendered, not shown: retired, never flipped", 1, {{2, 6, 6}}, 8, {6}, {0}, {}},
        {"shown frame flipped at a vertical blank", 1, {{2, 6, 8}}, 8, {7}, {1}, {kFbSetSof}},
        {"no flip outside a vertical blank", 0, {{2, 6, 8}}, 8, {6}, {1}, {}},
        {"only the state-4 node nearest the head starts", 0, {{5, 4, 8}, {1, 4, 8}}, 8, {5, 4}, {1, 1},
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kRenderStart}},
        {"a framebuffer on display passes the start to a later node", 0, {{5, 4, 8}, {1, 4, 8}}, 8, {4, 5},
         {1, 1}, {kPaletteFlush, kFogFlush, kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB,
                  kStateApply, kRenderStart}, 0},
        {"vertical-blank start waits for a vertical blank", 0, {{5, 4, 8}, {1, 4, 8}}, 5, {4, 5}, {1, 1},
         {kPaletteFlush, kFogFlush, kSetBit3, kSetPairA, kSetPairB, kStateApply, kRenderStart}},
        {"odd states wait", 1, {{3, 1, 8}, {4, 3, 8}, {6, 5, 8}, {7, 7, 8}}, 8, {1, 3, 5, 7}, {1, 1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        u32 prev = 0;
        for (u32 k = 0; k < c.nodes.size(); ++k) {
            const auto& n = c.nodes[k];
            display_node(n[0], k % 3);
            mem.record(node(n[0])).word(fs::kState, n[1]).word(fs::kRetireState, n[2]).word(fs::kPrev, prev)
                .word(fs::kTarget, fb_record(k % 3)).word(fs::kVblankStart, n[0] == c.vblank_start_node);
            if (prev) mem.put32(prev + fs::kNext, node(n[0]));
            prev = node(n[0]);
        }
        mem.put32(fs::slot_mask(fs::kFbSlots), 0);
        mem.put32(fs::kRenderBusy, 0);
        mem.put32(fs::kFlipPending, 0);
        mem.put32(fs::kShownFb, c.shown);
        std::vector<u32> masks;
        StubResult seen;
        seen.r0 = 0;
        seen.action = [&](sh4::Ctx& cx, Memory&) { masks.push_back((cx.sr >> 4) & 15); };
        stubs.stub(kRenderStart, seen);
        stubs.stub(kFbSetSof, seen);
        const u32 sr_before = ctx.sr;
        ctx.r[4] = c.at_vblank;
        ASSERT_TRUE(run(gfx_frame_scheduler_run));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.sr, sr_before);
        EXPECT_EQ(call_targets(), c.calls);
        for (u32 m : masks) EXPECT_EQ(m, 15u);
        for (u32 k = 0; k < c.nodes.size(); ++k) {
            EXPECT_EQ(mem.get32(node(c.nodes[k][0]) + fs::kState), c.states_after[k]) << k;
            EXPECT_EQ(mem.get32(node(c.nodes[k][0]) + fs::kInUse), c.in_use_after[k]) << k;
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
