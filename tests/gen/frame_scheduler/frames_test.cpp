// Whole frames through the scheduler on synthetic data, the lower library stubbed: the
// render-pass set-up, then frames built pass by pass and closed, their lists queued on ring 0,
// transferred, rendered, flipped after their hold and retired, driven by scripted list-end,
// render-end and vertical-blank events; a hung render closed by the watchdog; and many frames
// whose vertical-blank wait switches guest threads in phase 12.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "gen/guest.h"
#include "gen/records/display_setup.h"
#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_01/frame_nodes.h"
#include "gen/tavun_part_01/frame_slots.h"
#include "gen/tavun_part_01/render_pass_setup.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "runtime/guest_calls.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

namespace pool = gfx_descriptor_pool;

constexpr u32 kSetup = display_setup::kDisplaySetup;
constexpr u32 kBuild = 0x8c13d7d0;
constexpr u32 kDirectory = 0x8c13da40;
constexpr u32 kInfo = gs::kBase + 52;
constexpr u32 kPassSizes = 0x8c042680, kSplitFields = 0x8c043d60;
constexpr u32 kSetupSteps[] = {0x8c0468cc, 0x8c042700, 0x8c0440a0, 0x8c041620, 0x8c0465e0, 0x8c045c80,
                               0x8c0466a0, 0x8c045fe0, 0x8c0467a0, 0x8c0467ec, 0x8c046570};
constexpr u32 kPassDone = 0x8c028920, kFrameDone = 0x8c02848e;
constexpr u32 kPhaseTable = 0x8c148e74, kEmptyHandler = 0x8c0429e0;
constexpr u32 kSwitchingHandler = 0x8c0ab000;  // the test's phase-12 handler

class Frames : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        for (u32 t : kSetupSteps) stubs.stub(t, returns(0));
        // The lower library's builders create the render contexts and framebuffer records.
        StubResult contexts;
        contexts.r0 = 0;
        contexts.action = [](sh4::Ctx&, Memory& m) {
            m.write32(gs::kBase + gs::kContexts, kCtx0);
            m.write32(gs::kBase + gs::kContexts + 4, kCtx1);
        };
        stubs.stub(0x8c045c80, contexts);
        StubResult framebuffers;
        framebuffers.r0 = 0;
        framebuffers.action = [](sh4::Ctx&, Memory& m) {
            m.write32(gs::kBase + gs::kFbRecords, fb_record(0));
            m.write32(gs::kBase + gs::kFbRecords + 4, fb_record(1));
        };
        stubs.stub(0x8c0466a0, framebuffers);
        StubResult sizes;  // no list opened by a header: the lists are drawn by the test
        sizes.r0 = 0;
        sizes.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], 0); };
        stubs.stub(kPassSizes, sizes);
        StubResult split;
        split.r0 = 0;
        split.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 r : {5u, 6u, 7u}) m.write32(c.r[r], 0);
            m.write32(m.read32(c.r[15]), 0);
            m.write32(m.read32(c.r[15] + 4), 0);
        };
        stubs.stub(kSplitFields, split);
        StubResult tag;  // the descriptor's tag word, as the lower library keeps it
        tag.action = [](sh4::Ctx& c, Memory& m) { c.r[0] = m.read32(c.r[4] + pool::kTag); };
        stubs.stub(kDescTag, tag);
        StubResult set_tag;
        set_tag.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4] + pool::kTag, c.r[5]); };
        stubs.stub(kSetList, set_tag);

        // The render framework's set-up record and list builder, two passes of five lists in
        // two list buffers (start sets in the store-queue window).
        mem.record(kSetup).word(4, 0).word(12, 2).word(36, kBuild).word(40, 2);
        mem.record(kBuild).word(8, kInfo).word(12, kDirectory);
        for (u32 s = 0; s < 2; ++s) {
            mem.put32(kDirectory + 4 * s, gs::kBase + 368 + 160 * s);
            for (u32 i = 0; i < 10; ++i) mem.put32(gs::kBase + 368 + 160 * s + 4 * i, start(s, i / 5, i % 5));
        }
        mem.record(gs::kBase).word(48, 2).word(64, 0).word(72, 2).word(76, 0).word(2000, 1);
        for (u32 i = 0; i < 40; ++i) mem.put32(gs::kBase + 1840 + 4 * i, 0x10000);
        ctx.r[4] = kSetup;
        ASSERT_TRUE(run(fn_8c0299a0));
        stubs.calls.clear();
    }
    static u32 start(u32 set, u32 pass, u32 type) { return 0xe0200000 + 0x10000 * set + 0x1000 * (5 * pass + type); }
    void draw(u32 pass, u32 type, u32 bytes) {
        mem.put32(gs::kBase + 176 + 20 * pass + 4 * type, mem.get32(gs::kBase + 176 + 20 * pass + 4 * type) + bytes);
    }
    bool call(sh4::GuestFn fn, u32 r4) {
        ctx.r[4] = r4;
        ctx.pr = kCallerPr;
        return run(fn);
    }
    // One frame built and handed over: pass 0 with lists 0 and 2, pass 1 with list 1.
    u32 build_frame() {
        EXPECT_TRUE(call(fn_8c027720, kSetup));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(call(fn_8c0275e0, kBuild));
        draw(0, 0, 64);
        draw(0, 2, 32);
        EXPECT_TRUE(call(fn_8c027940, kBuild));
        draw(1, 1, 96);
        EXPECT_TRUE(call(fn_8c027980, kBuild));
        EXPECT_TRUE(call(fn_8c027540, 0));
        const u32 sequence = ctx.r[0];
        EXPECT_TRUE(call(fn_8c027b60, 0));  // paced by the test's events
        return sequence;
    }
    // The lower library's completion of ring 0's head transfer (list end and DMA end both seen):
    // retired, its callback run, the scheduling pass run. False when nothing is transferring.
    bool complete_transfer() {
        const u32 indexes = pool::ring_indexes(0);
        if (mem.get16(indexes + pool::kCount) == 0) return false;
        const u32 desc = pool::slot(0, mem.get16(indexes + pool::kHead));
        if (mem.get32(desc + pool::kState) != pool::kStateTransferring) return false;
        mem.put16(indexes + pool::kCount, u16(mem.get16(indexes + pool::kCount) - 1));
        mem.put16(indexes + pool::kHead, u16((mem.get16(indexes + pool::kHead) + 1) & 31));
        mem.put32(pool::kBase + pool::kInFlight, 0);
        mem.put32(pool::kBase + pool::kCh2Owner, 0);
        mem.put32(desc + pool::kState, pool::kStateFree);
        const u32 callback = mem.get32(desc + pool::kCallback);
        if (callback == kPassDone) EXPECT_TRUE(call(fn_8c028920, desc));
        if (callback == kFrameDone) EXPECT_TRUE(call(fn_8c02848e, desc));
        EXPECT_TRUE(call(gfx_ta_xfer_schedule, 0));
        return true;
    }
    void vblank() { EXPECT_TRUE(call(gfx_vblank_in_handler, 29)); }
    void render_end() { EXPECT_TRUE(call(gfx_end_of_render_handler, 20)); }
    u32 node_of(u32 sequence) const {
        for (u32 i = 0; i < 8; ++i)
            if (mem.get32(node(i) + fs::kInUse) && mem.get32(node(i) + fs::kSequence) == sequence) return node(i);
        return 0;
    }
    u32 state_of(u32 sequence) const {
        const u32 n = node_of(sequence);
        return n ? mem.get32(n + fs::kState) : 0;
    }
};

TEST_F(Frames, FramesFlowFromListsToTheDisplay) {
    for (u32 frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        stubs.calls.clear();
        const u32 sequence = build_frame();
        EXPECT_EQ(sequence, frame);
        EXPECT_EQ(state_of(sequence), 3u);
        // The lists on ring 0 in pass and type order, the last of each pass with its callback
        // and its pass in the tag.
        struct List {
            u32 pass, type, mode, callback;
        };
        const List lists[] = {{0, 0, 1, 0}, {0, 2, 0, kPassDone}, {1, 1, 2, kFrameDone}};
        const auto fills = stubs.calls_to(kListDescInit);
        ASSERT_EQ(fills.size(), 3u);
        const u32 set = frame % 2;
        for (u32 i = 0; i < 3; ++i) {
            const List& l = lists[i];
            EXPECT_EQ(fills[i].r[2], (start(set, l.pass, l.type) & 0xffffff) | 0x8c000000) << i;
            EXPECT_EQ(fills[i].r[3], (l.type == 0 ? 64u : l.type == 2 ? 32u : 96u) + 32) << i;
            EXPECT_EQ(fills[i].stack[0], l.mode) << i;
            EXPECT_EQ(fills[i].stack[1], 1u << l.type) << i;
            EXPECT_EQ(mem.get32(fills[i].r[0] + pool::kCallback), l.callback) << i;
            if (l.callback) EXPECT_EQ(mem.get32(fills[i].r[0] + pool::kTag), l.pass) << i;
        }
        // List ends: the frame's lists reach the render context.
        EXPECT_TRUE(complete_transfer());
        EXPECT_TRUE(complete_transfer());
        EXPECT_EQ(state_of(sequence), 3u);
        EXPECT_TRUE(complete_transfer());
        EXPECT_FALSE(complete_transfer());
        EXPECT_EQ(state_of(sequence), 4u);  // a shown frame's render waits for a vertical blank
        vblank();
        EXPECT_EQ(state_of(sequence), 5u);
        ASSERT_EQ(stubs.calls_to(kRenderStart).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kRenderStart)[0].r[1], fb_record(frame % 2));
        render_end();
        EXPECT_EQ(state_of(sequence), 6u);
        vblank();
        EXPECT_EQ(state_of(sequence), 7u);  // the flip armed
        EXPECT_EQ(mem.get32(fs::kShownFb), frame % 2);
        vblank();  // held for no extra vertical blank: shown, then retired
        EXPECT_EQ(node_of(sequence), 0u);
        EXPECT_EQ(stubs.calls_to(kFbSetSof).size(), 1u);
    }
    EXPECT_EQ(mem.get32(fs::slot_mask(fs::kListSlots)), 0u);
    EXPECT_EQ(mem.get32(fs::slot_mask(fs::kContextSlots)), 0u);
}

TEST_F(Frames, AHungRenderIsClosedByTheWatchdog) {
    const u32 sequence = build_frame();
    while (complete_transfer()) {
    }
    vblank();
    ASSERT_EQ(state_of(sequence), 5u);
    stubs.calls.clear();
    for (u32 i = 1; i < 30; ++i) vblank();
    EXPECT_EQ(state_of(sequence), 5u);
    EXPECT_TRUE(stubs.calls_to(kResetCore).empty());
    vblank();  // the thirtieth: the render counts as hung
    EXPECT_EQ(gfx(gs::kWatchdogExpiries), 1u);
    EXPECT_EQ(stubs.calls_to(kResetCore).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kListBuild).size(), 2u);
    EXPECT_EQ(mem.get32(fs::kRenderWatchdog), 30u);
    // Closed like a finished render; the same vertical blank's run arms its flip.
    EXPECT_EQ(state_of(sequence), 7u);
    vblank();
    EXPECT_EQ(node_of(sequence), 0u);
}

// Many frames paced by the vertical-blank wait, whose phase-12 handler plays the hardware's
// events and then switches guest threads: the native stack unwinds to the run loop and the
// wait, the dispatch and each caller resume at their return addresses.
class SwitchingFrames : public Frames {
protected:
    bool stub_phase_dispatch() const override { return false; }
    void SetUp() override {
        Frames::SetUp();
        stubs.allow(0x8c043ca0);
        stubs.allow(kEmptyHandler);
        stubs.stub(0x8c042580, returns(0));  // not inside a graphics event
        for (u32 phase = 0; phase < 16; ++phase) mem.record(kPhaseTable + 8 * phase).word(0, kEmptyHandler).word(4, 0);
        mem.put32(kPhaseTable + 8 * 12, kSwitchingHandler);
        StubResult handler;
        handler.action = [this](sh4::Ctx& c, Memory& m) { switching_handler(c, m); };
        stubs.stub(kSwitchingHandler, handler);
    }
    void switching_handler(sh4::Ctx& c, Memory& m) {
        const u32 back = c.pr;  // into the phase dispatch
        char marker = 0;
        const auto native = reinterpret_cast<std::uintptr_t>(&marker);
        lowest_stack = std::min(lowest_stack, native);
        highest_stack = std::max(highest_stack, native);
        deepest = std::max(deepest, guest_depth());
        // The hardware's events of one frame time, as interrupts would deliver them.
        c.pr = back;
        if (m.read32(fs::kRenderBusy)) {
            c.r[4] = 20;
            gfx_end_of_render_handler(c, m);
        }
        for (;;) {
            const u32 indexes = pool::ring_indexes(0);
            if (m.read16(indexes + pool::kCount) == 0) break;
            const u32 desc = pool::slot(0, m.read16(indexes + pool::kHead));
            if (m.read32(desc + pool::kState) != pool::kStateTransferring) break;
            m.write16(indexes + pool::kCount, u16(m.read16(indexes + pool::kCount) - 1));
            m.write16(indexes + pool::kHead, u16((m.read16(indexes + pool::kHead) + 1) & 31));
            m.write32(pool::kBase + pool::kInFlight, 0);
            m.write32(pool::kBase + pool::kCh2Owner, 0);
            m.write32(desc + pool::kState, pool::kStateFree);
            c.r[4] = desc;
            const u32 callback = m.read32(desc + pool::kCallback);
            if (callback == kPassDone) fn_8c028920(c, m);
            if (callback == kFrameDone) fn_8c02848e(c, m);
            gfx_ta_xfer_schedule(c, m);
        }
        c.r[4] = 29;
        gfx_vblank_in_handler(c, m);
        ++switches;
        c.pr = back;
        sh4::nonlocal_return(c, m, back);  // switched out; run_guest resumes this thread
    }
    bool call_guest(sh4::GuestFn fn, u32 r4) {
        ctx.r[4] = r4;
        ctx.pr = kCallerPr;
        return run_guest(fn);
    }

    std::uintptr_t lowest_stack = ~std::uintptr_t(0), highest_stack = 0;
    u32 deepest = 0;
    u32 switches = 0;
};

TEST_F(SwitchingFrames, ManyFramesThroughThreadSwitches) {
    plain_only("its phase-12 handler runs the interrupt handlers natively and measures the native stack");
    constexpr u32 kFrames = 60;
    for (u32 frame = 0; frame < kFrames; ++frame) {
        ASSERT_TRUE(call_guest(fn_8c027720, kSetup)) << frame;
        ASSERT_EQ(ctx.r[0], 0u) << frame;
        ASSERT_TRUE(call_guest(fn_8c0275e0, kBuild));
        draw(0, 0, 64);
        draw(0, 2, 32);
        ASSERT_TRUE(call_guest(fn_8c027940, kBuild));
        draw(1, 1, 96);
        ASSERT_TRUE(call_guest(fn_8c027980, kBuild));
        ASSERT_TRUE(call_guest(fn_8c027540, 0));
        ASSERT_EQ(ctx.r[0], frame);
        ASSERT_TRUE(call_guest(fn_8c027b60, kSetup));  // the pacing waits a vertical blank
        ASSERT_EQ(ctx.r[15], kStackTop);
    }
    EXPECT_GE(switches, kFrames);
    EXPECT_EQ(mem.get32(fs::kFrameSequence), kFrames);
    // The frames kept flowing: the last frames are still on their way, the others retired.
    u32 in_use = 0;
    for (u32 i = 0; i < 8; ++i) in_use += mem.get32(node(i) + fs::kInUse) != 0;
    EXPECT_LE(in_use, 3u);
    EXPECT_GE(stubs.calls_to(kRenderStart).size(), kFrames - 3);
    EXPECT_TRUE(hooks.untranslated.empty());
    EXPECT_TRUE(hooks.resumed.empty());
    EXPECT_LE(deepest, 6u);
    EXPECT_LT(highest_stack - lowest_stack, 64u * 1024);
}

}  // namespace
}  // namespace orvex::gen::test
