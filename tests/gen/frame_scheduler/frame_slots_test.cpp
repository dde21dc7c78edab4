// The frame scheduler's node scans, slot sets, reset, interrupt handlers, watchdog and TA
// overflow hooks.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/frame_slots.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

using FrameSlots = FrameFixture;

TEST_F(FrameSlots, ScansFindTheFirstMatchingNodeInIndexOrder) {
    struct Node {
        u32 index, in_use, prev, next;
    };
    struct Case {
        const char* name;
        std::vector<Node> nodes;  // the others are free
        u32 free, head, tail;     // node indexes, 8 = none
    };
    const Case cases[] = {
        {"all free", {}, 0, 8, 8},
        {"one chain 3 -> 1", {{3, 1, 0, fs::node(1)}, {1, 1, fs::node(3), 0}}, 0, 3, 1},
        {"two chains: the lower index wins", {{5, 1, 0, 0}, {2, 1, 0, 0}}, 0, 2, 2},
        {"in_use 2 is neither free nor listed", {{0, 2, 0, 0}, {4, 1, 0, 0}}, 1, 4, 4},
        {"all in use", {{0, 1, 0, fs::node(1)}, {1, 1, fs::node(0), fs::node(2)}, {2, 1, fs::node(1), fs::node(3)},
                        {3, 1, fs::node(2), fs::node(4)}, {4, 1, fs::node(3), fs::node(5)},
                        {5, 1, fs::node(4), fs::node(6)}, {6, 1, fs::node(5), fs::node(7)},
                        {7, 1, fs::node(6), 0}}, 8, 0, 7},
    };
    auto answer = [](u32 index) { return index == 8 ? 0u : fs::node(index); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 8; ++i) mem.record(node(i)).word(fs::kInUse, 0).word(fs::kPrev, 0).word(fs::kNext, 0);
        for (const Node& n : c.nodes)
            mem.record(node(n.index)).word(fs::kInUse, n.in_use).word(fs::kPrev, n.prev).word(fs::kNext, n.next);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c027ee0));
        EXPECT_EQ(ctx.r[0], answer(c.free));
        ASSERT_TRUE(run(gfx_frame_node_find_head));
        EXPECT_EQ(ctx.r[0], answer(c.head));
        ASSERT_TRUE(run(fn_8c027f60));
        EXPECT_EQ(ctx.r[0], answer(c.tail));
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(FrameSlots, QueriesTakeInDeferredReleasesFirst) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 kind, mask, deferred, slot;
        u32 result, mask_after;
    };
    const Case cases[] = {
        {"list slot held", fn_8c027f8c, fs::kListSlots, 0b10, 0, 1, 1, 0b10},
        {"list slot free", fn_8c027f8c, fs::kListSlots, 0b10, 0, 0, 0, 0b10},
        {"list release posted", fn_8c027f8c, fs::kListSlots, 0b11, 0b10, 1, 0, 0b01},
        {"framebuffer locked", gfx_vblank_slot_busy, fs::kFbSlots, 0b100, 0, 2, 1, 0b100},
        {"framebuffer release posted", gfx_vblank_slot_busy, fs::kFbSlots, 0b101, 0b100, 2, 0, 0b001},
        {"slot 31", gfx_vblank_slot_busy, fs::kFbSlots, 0x80000000, 0, 31, 1, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fs::slot_mask(c.kind), c.mask);
        mem.put32(fs::slot_deferred(c.kind), c.deferred);
        mem.clear_logs();
        ctx.r[4] = c.slot;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(fs::slot_mask(c.kind)), c.mask_after);
        EXPECT_EQ(mem.get32(fs::slot_deferred(c.kind)), 0u);
        if (c.deferred)
            EXPECT_EQ(mem.stores.size(), 4u);  // deferred 0, updating 1, mask, updating 0
        else
            EXPECT_TRUE(mem.stores.empty());
        EXPECT_EQ(stores_to(fs::slot_updating(c.kind)), (c.deferred ? std::vector<u32>{1, 0} : std::vector<u32>{}));
    }
}

TEST_F(FrameSlots, AllocatorAnswersAFreeContextSlotWithoutClaimingIt) {
    struct Case {
        const char* name;
        u32 count, mask, deferred, field_pair, alt;
        u32 result;
    };
    const Case cases[] = {
        {"first free", 2, 0b01, 0, 0, 0, 1},
        {"both held", 2, 0b11, 0, 0, 0, 0xffffffff},
        {"a posted release is taken in", 2, 0b11, 0b10, 0, 0, 1},
        {"count 0", 0, 0, 0, 0, 0, 0xffffffff},
        {"field pair: the alternate slot", 2, 0b01, 0, 1, 1, 1},
        {"field pair: alternate held, slot 0 free", 2, 0b10, 0, 1, 1, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fs::slot_count(fs::kContextSlots), c.count);
        mem.put32(fs::slot_mask(fs::kContextSlots), c.mask);
        mem.put32(fs::slot_deferred(fs::kContextSlots), c.deferred);
        mem.put32(fs::kFieldPairMode, c.field_pair);
        mem.put32(fs::kAltContextSlot, c.alt);
        ASSERT_TRUE(run(gfx_slot_alloc));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), c.mask & ~c.deferred);
    }
}

TEST_F(FrameSlots, ClaimMarksTheSlotAndAlternatesInFieldPairMode) {
    mem.put32(fs::kFieldPairMode, 1);
    mem.put32(fs::slot_deferred(fs::kContextSlots), 0b1);  // not taken in by a claim
    ctx.r[4] = 0;
    ASSERT_TRUE(run(gfx_slot_arm_mask));
    EXPECT_EQ(mem.get32(fs::kAltContextSlot), 1u);
    ctx.r[4] = 1;
    ASSERT_TRUE(run(gfx_slot_arm_mask));
    EXPECT_EQ(mem.get32(fs::kAltContextSlot), 0u);
    EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), 0b11u);
    EXPECT_EQ(mem.get32(fs::slot_deferred(fs::kContextSlots)), 0b1u);
    EXPECT_EQ(stores_to(fs::slot_updating(fs::kContextSlots)), (std::vector<u32>{1, 0, 1, 0}));

    mem.put32(fs::kFieldPairMode, 0);
    ctx.r[4] = 5;
    ASSERT_TRUE(run(gfx_slot_arm_mask));
    EXPECT_EQ(mem.get32(fs::kAltContextSlot), 0u);
    EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), 0b100011u);
}

TEST_F(FrameSlots, ResetEmptiesTheSchedulerAndInstallsItsHandlers) {
    struct Case {
        const char* name;
        bool initialised;
        u32 ctx1, fb2;  // GfxState words of a previous set-up
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"first reset", false, kCtx1, fb_record(2),
         {kEventSetter, kEventSetter, kPoolHookSetter, kPoolHookSetter}},
        {"later reset takes the old set-up down", true, kCtx1, fb_record(2),
         {kDrainAndReset, kContextRelease, kContextRelease, kFbRelease, kFbRelease, kFbRelease, kFbRelease,
          kEventSetter, kEventSetter, kPoolHookSetter, kPoolHookSetter}},
        {"later reset skips empty words", true, 0, 0,
         {kDrainAndReset, kContextRelease, kFbRelease, kFbRelease, kFbRelease, kEventSetter, kEventSetter,
          kPoolHookSetter, kPoolHookSetter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(fs::kInitialised, c.initialised ? 0x8c14abac : 0);
        mem.put32(gs::kBase + gs::kContexts, kCtx0);
        mem.put32(gs::kBase + gs::kContexts + 4, c.ctx1);
        for (u32 k = 0; k < 4; ++k) mem.put32(gs::kBase + gs::kFbRecords + 4 * k, k == 2 ? c.fb2 : fb_record(k));
        mem.put32(gs::kBase + gs::kContextTableWord, 0x8c15b1bc);
        for (u32 i = 0; i < 8; ++i) node_in_use(i, 5);
        for (u32 k = 0; k < 3; ++k) {
            mem.put32(fs::slot_mask(k), 3);
            mem.put32(fs::slot_deferred(k), 1);
            mem.put32(fs::slot_updating(k), 1);
        }
        mem.put32(fs::kRenderBusy, 1);
        mem.put32(fs::kFlipPending, 1);
        mem.put32(fs::kRenderNode, node(1));
        mem.put32(fs::kFrameSequence, 77);
        mem.put32(fs::kFieldPairMode, 1);
        mem.put32(fs::kPassCount, 3);
        mem.put32(fs::kFbField + 4, 0);
        ASSERT_TRUE(run(fn_8c027ce0));

        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(fs::kInitialised), 0x8c14abacu);
        if (!c.initialised) {
            EXPECT_EQ(gfx(gs::kContexts + 4), 0u);
            EXPECT_EQ(gfx(gs::kFbRecords + 8), 0u);
            EXPECT_EQ(mem.get32(fs::kFbField + 4), 0u);
        } else {
            EXPECT_EQ(gfx(gs::kContexts + 4), c.ctx1);  // released but kept
            EXPECT_EQ(mem.get32(fs::kFbField + 4), 0xffffffffu);
            const auto releases = stubs.calls_to(kContextRelease);
            ASSERT_FALSE(releases.empty());
            EXPECT_EQ(releases[0].r[0], 0x8c15b1bcu);
            EXPECT_EQ(releases[0].r[1], kCtx0);
            EXPECT_EQ(stubs.calls_to(kFbRelease)[0].r[0], fb_record(0));
        }
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(mem.get32(fs::slot_mask(k)), 0u);
            EXPECT_EQ(mem.get32(fs::slot_deferred(k)), 0u);
            EXPECT_EQ(mem.get32(fs::slot_updating(k)), 0u);
        }
        for (u32 i = 0; i < 8; ++i) {
            EXPECT_EQ(mem.get32(node(i) + fs::kInUse), 0u);
            EXPECT_EQ(mem.get32(node(i) + fs::kPrev), 0u);
            EXPECT_EQ(mem.get32(node(i) + fs::kState), 5u);  // kept
        }
        EXPECT_EQ(mem.get32(fs::kShownFb), 0xffffffffu);
        EXPECT_EQ(mem.get32(fs::kRenderBusy), 0u);
        EXPECT_EQ(mem.get32(fs::kFlipPending), 0u);
        EXPECT_EQ(mem.get32(fs::kRenderNode), 0u);
        EXPECT_EQ(mem.get32(fs::kFrameSequence), 0u);
        EXPECT_EQ(mem.get32(fs::kFieldPairMode), 1u);
        EXPECT_EQ(mem.get32(fs::kPassCount), 3u);
        const auto events = stubs.calls_to(kEventSetter);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].r[0], 20u);
        EXPECT_EQ(events[0].r[1], 0x8c028396u);
        EXPECT_EQ(events[1].r[0], 29u);
        EXPECT_EQ(events[1].r[1], 0x8c0282c6u);
        const auto hooks_set = stubs.calls_to(kPoolHookSetter);
        ASSERT_EQ(hooks_set.size(), 2u);
        EXPECT_EQ(hooks_set[0].r[0], 0u);
        EXPECT_EQ(hooks_set[0].r[1], 0x8c027bc0u);
        EXPECT_EQ(hooks_set[1].r[0], 1u);
        EXPECT_EQ(hooks_set[1].r[1], 0x8c027c00u);
        EXPECT_EQ(hooks_set[1].pr, kCallerPr);  // the last setter is a tail transfer
    }
}

TEST_F(FrameSlots, VerticalBlankCompletesTheFlipAfterItsHold) {
    struct Case {
        const char* name;
        u32 pending;
        s32 countdown;
        u32 fb_lock, fb_updating;
        bool completes;
        u32 mask_after, deferred_after;
    };
    const Case cases[] = {
        {"no flip pending", 0, 0, 1, 0, false, 0b10, 0},
        {"hold 1: counts down", 1, 1, 1, 0, false, 0b10, 0},
        {"hold 0: completes", 1, 0, 1, 0, true, 0b00, 0},
        {"release posted while a claim runs", 1, 0, 1, 1, true, 0b10, 0b10},
        {"no framebuffer locked", 1, 0, 0xffffffff, 0, true, 0b10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(3, 7);
        mem.put32(node(3) + fs::kFbLock, c.fb_lock);
        mem.put32(fs::kFlipNode, node(3));
        mem.put32(fs::kFlipPending, c.pending);
        mem.put32(fs::kFlipCountdown, u32(c.countdown));
        mem.put32(fs::slot_mask(fs::kFbSlots), 0b10);
        mem.put32(fs::slot_deferred(fs::kFbSlots), 0);
        mem.put32(fs::slot_updating(fs::kFbSlots), c.fb_updating);
        mem.put32(node(3) + fs::kRetireState, 9);  // stays in the list through the run
        mem.put32(gs::kBase + gs::kVblankCount, 41);
        ASSERT_TRUE(run(gfx_vblank_in_handler));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(fs::kFlipCountdown), c.pending ? u32(c.countdown - 1) : u32(c.countdown));
        EXPECT_EQ(mem.get32(node(3) + fs::kState), c.completes ? 8u : 7u);
        EXPECT_EQ(mem.get32(fs::kFlipPending), c.completes ? 0u : c.pending);
        EXPECT_EQ(mem.get32(node(3) + fs::kFbLock), c.completes ? 0xffffffffu : c.fb_lock);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kFbSlots)), c.mask_after);
        EXPECT_EQ(mem.get32(fs::slot_deferred(fs::kFbSlots)), c.deferred_after);
        EXPECT_EQ(gfx(gs::kVblankCount), 42u);
        ASSERT_EQ(call_targets(), std::vector<u32>{kPhaseDispatch});
        EXPECT_EQ(stubs.calls[0].r[0], 1u);
    }
}

TEST_F(FrameSlots, EndOfRenderClosesTheRunningNode) {
    struct Case {
        const char* name;
        u32 busy, target_kind, field_pair, index;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"no render running", 0, 1, 0, 3, {}},
        {"display render", 1, 1, 0, 3, {kPhaseDispatch}},
        {"target render restores the pixel format", 1, 0, 0, 7, {kSetLow3, kPhaseDispatch}},
        {"field pair keeps the context slot", 1, 1, 1, 0, {kPhaseDispatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(2, 5, 0, 9);
        mem.record(node(2)).word(fs::kTargetKind, c.target_kind).word(fs::kContextSlot, 1).word(fs::kRenderCtx, kCtx1);
        mem.put32(fs::slot_mask(fs::kContextSlots), 0b11);
        mem.put32(fs::kRenderBusy, c.busy);
        mem.put32(fs::kRenderNode, node(2));
        mem.put32(fs::kRenderedNode, 0);
        mem.put32(fs::kFieldPairMode, c.field_pair);
        mem.put32(gs::kBase + gs::kRenderTimeIndex, c.index);
        mem.put32(gs::kBase + gs::kRenderTimes + 4 * c.index, 0x9000);
        mem.queue_reads(kTcnt0, {0x8000});
        ASSERT_TRUE(run(gfx_end_of_render_handler));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        if (!c.busy) {
            EXPECT_EQ(mem.get32(node(2) + fs::kState), 5u);
            EXPECT_EQ(gfx(gs::kRenderTimeIndex), c.index);
            continue;
        }
        EXPECT_EQ(gfx(gs::kRenderTimes + 4 * c.index), 0x1000u);
        EXPECT_EQ(gfx(gs::kRenderTimeIndex), (c.index + 1) & 7);
        EXPECT_EQ(mem.get32(fs::kRenderBusy), 0u);
        EXPECT_EQ(mem.get32(node(2) + fs::kState), 6u);
        EXPECT_EQ(mem.get32(fs::kRenderedNode), node(2));
        EXPECT_EQ(mem.get32(node(2) + fs::kContextSlot), c.field_pair ? 1u : 0xffffffffu);
        EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), c.field_pair ? 0b11u : 0b01u);
        if (c.target_kind == 0) {
            EXPECT_EQ(stubs.calls[0].r[0], kCtx1);
            EXPECT_EQ(stubs.calls[0].r[1], 1u);  // the normal pixel format
        }
        EXPECT_EQ(stubs.calls.back().r[0], 0u);  // frame phase 0
    }
}

TEST_F(FrameSlots, WatchdogClosesAHungRenderAndResetsTheCore) {
    struct Case {
        const char* name;
        u32 busy, counter, reload;
        std::vector<u32> calls;
        u32 counter_after, expiries;
    };
    const Case cases[] = {
        {"idle", 0, 1, 30, {}, 1, 0},
        {"counting", 1, 3, 30, {}, 2, 0},
        {"expires", 1, 1, 30, {kPhaseDispatch, kResetCore, kListBuild, kListBuild}, 30, 1},
        {"reload 1: no list rebuild", 1, 1, 1, {kPhaseDispatch, kResetCore}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        node_in_use(0, 5, 0, 9);
        mem.put32(fs::kRenderBusy, c.busy);
        mem.put32(fs::kRenderNode, node(0));
        mem.put32(fs::kRenderWatchdog, c.counter);
        mem.put32(gs::kBase + gs::kWatchdogReload, c.reload);
        mem.put32(gs::kBase + gs::kWatchdogExpiries, 0);
        ASSERT_TRUE(run(gfx_render_watchdog));
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(fs::kRenderWatchdog), c.counter_after);
        EXPECT_EQ(gfx(gs::kWatchdogExpiries), c.expiries);
        if (c.expiries) {
            EXPECT_EQ(mem.get32(node(0) + fs::kState), 6u);
            EXPECT_EQ(mem.get32(fs::kRenderBusy), 0u);
        }
        if (c.calls.size() == 4) {
            EXPECT_EQ(stubs.calls[2].r[0], kCtx0);
            EXPECT_EQ(stubs.calls[3].r[0], kCtx1);
        }
    }
}

TEST_F(FrameSlots, OverflowHooksEnlargeTheTransferringNodeNearestTheHead) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<u32> states;  // a chain 4 -> 2 -> 6 with these states
        u32 enlarged;             // node index, 8 = none
        u32 r5, r6;
        u32 object_count, param_count;
    };
    const Case cases[] = {
        {"object lists", fn_8c027bc0, {1, 3, 3}, 2, 0, 0x2000, 1, 0},
        {"parameters", fn_8c027c00, {3, 3, 1}, 4, 1, 0x8000, 0, 1},
        {"nothing transferring", fn_8c027c00, {1, 5, 2}, 8, 0, 0, 0, 1},
    };
    const u32 chain[] = {4, 2, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 8; ++i) mem.put32(node(i) + fs::kInUse, 0);
        for (u32 k = 0; k < 3; ++k) {
            node_in_use(chain[k], c.states[k], k ? node(chain[k - 1]) : 0);
            mem.put32(node(chain[k]) + fs::kRenderCtx, 0x8c320000 + chain[k]);
        }
        mem.put32(gs::kBase + gs::kObjectOverflows, 0);
        mem.put32(gs::kBase + gs::kParamOverflows, 0);
        mem.put32(gs::kBase + gs::kErrorWord, 0);
        ASSERT_TRUE(run(c.fn));
        const auto enlarge = stubs.calls_to(kEnlarge);
        ASSERT_EQ(enlarge.size(), c.enlarged == 8 ? 0u : 1u);
        if (c.enlarged != 8) {
            EXPECT_EQ(enlarge[0].r[0], 0x8c320000 + c.enlarged);
            EXPECT_EQ(enlarge[0].r[1], c.r5);
            EXPECT_EQ(enlarge[0].r[2], c.r6);
        }
        EXPECT_EQ(gfx(gs::kObjectOverflows), c.object_count);
        EXPECT_EQ(gfx(gs::kParamOverflows), c.param_count);
        const auto phase = stubs.calls_to(kPhaseDispatch);
        EXPECT_EQ(gfx(gs::kErrorWord), c.param_count ? 3u : 0u);
        ASSERT_EQ(phase.size(), c.param_count);
        if (c.param_count) {
            EXPECT_EQ(phase[0].r[0], 8u);
            EXPECT_EQ(phase[0].pr, kCallerPr);  // reported by a tail transfer
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
