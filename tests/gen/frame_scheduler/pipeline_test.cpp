// Render-pass set-up, the status query, the frame hold setting and the pipeline drain.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/tavun_part_01/render_pass_setup.h"
#include "tests/gen/frame_scheduler/frame_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCheck = 0x8c0468cc, kWorkArea = 0x8c042700, kDisplayControl = 0x8c0440a0;
constexpr u32 kUploadGate = 0x8c041620, kSchedulerReset = 0x8c027ce0, kClipWords = 0x8c046570;
constexpr u32 kMemZero = 0x8c040694, kEmptyTest = 0x8c027c84, kTaReset = 0x8c043d00;
constexpr u32 kBuildSteps[6] = {0x8c0465e0, 0x8c045c80, 0x8c0466a0, 0x8c045fe0, 0x8c0467a0, 0x8c0467ec};
constexpr u32 kSetup = 0x8c13d7f0;

class Pipeline : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        for (u32 t : {kCheck, kWorkArea, kDisplayControl, kUploadGate, kSchedulerReset, kClipWords, kMemZero,
                      kTaReset})
            stubs.stub(t, returns(0xeeee));
        for (u32 t : kBuildSteps) stubs.stub(t, returns(0xeeee));
        stubs.allow(0x8c040640);  // the copy
    }
};

// The drain runs on its own: the frame fixture stubs it for the scheduler reset.
class PipelineDrain : public GuestTest {};

TEST_F(Pipeline, RenderPassSetUpFillsTheSchedulerTables) {
    struct Case {
        const char* name;
        u32 flags, fb_count, field;
        bool fixed, sof;
        std::vector<u32> cleared;  // framebuffer records cleared
    };
    const Case cases[] = {
        {"plain", 0, 2, 0, false, false, {}},
        {"fixed display, clear, texture mode 1", 0x103, 3, 0, true, true, {0, 1, 2}},
        {"field rendering programs the starts", 0x100000, 2, 1, false, true, {}},
        {"no framebuffers", 0x1, 0, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        const u32 pointers = 0x8c13d9e8;
        mem.record(kSetup)
            .word(4, c.flags).word(8, pointers).word(12, c.fb_count).word(16, 0x66)
            .word(24, 3).word(28, 5).word(32, 0x8c180000).word(40, 2);
        for (u32 k = 0; k < 4; ++k) {
            mem.put32(pointers + 4 * k, 0x8c13da00 + 0x20 * k);
            mem.record(0x8c13da00 + 0x20 * k).word(20, 0x96000 + k).word(28, 0x200000 * k);
            mem.put32(gs::kBase + gs::kFbRecords + 4 * k, fb_record(k) + 1);
            mem.put32(fs::kFbTable + 4 * k, 0x99);
        }
        mem.put32(gs::kBase + gs::kFieldRendering, c.field);
        mem.put32(gs::kBase + 2040, 0x800000);
        mem.put32(gs::kBase + 72, 3);
        for (u32 w = 0; w < 40; ++w) mem.put32(gs::kBase + 2132 + 4 * w, 7);
        mem.put32(gs::kBase + gs::kWatchdogExpiries, 4);
        mem.put32(gs::kBase + 2036, 5);
        ctx.r[4] = kSetup;
        ASSERT_TRUE(run(fn_8c0299a0));
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<u32> expected = {kCheck, kWorkArea, kUploadGate, kDisplayControl, kSchedulerReset};
        for (u32 t : kBuildSteps) expected.push_back(t);
        expected.push_back(kClipWords);
        for (std::size_t i = 0; i < c.cleared.size(); ++i) expected.push_back(kMemZero);
        if (c.sof) expected.push_back(kFbSetSof);
        EXPECT_EQ(call_targets(), expected);
        const auto work = stubs.calls_to(kWorkArea)[0];
        EXPECT_EQ(work.r[0], 0x800000u);
        EXPECT_EQ(work.r[1], 3u);
        EXPECT_EQ(work.r[2], 0x8c180000u);
        EXPECT_EQ(work.r[3], 5u);
        EXPECT_EQ(work.stack[0], 0x8c180000u + 72);
        EXPECT_EQ(stubs.calls_to(kUploadGate)[0].r[0], (c.flags & 0x100000) ? 1u : 0u);
        const auto display = stubs.calls_to(kDisplayControl)[0];
        EXPECT_EQ(display.r[0], c.fixed ? 1u : 0u);
        EXPECT_EQ(display.r[1], c.fixed ? 0x66u : 0u);
        EXPECT_EQ(gfx(gs::kFixedDisplay), c.fixed ? 1u : 0u);
        EXPECT_EQ(gfx(2400), (c.flags & 0x100) ? 1u : 0u);
        const auto zeroed = stubs.calls_to(kMemZero);
        for (std::size_t i = 0; i < c.cleared.size(); ++i) {
            EXPECT_EQ(zeroed[i].r[0], 0xa5000000u + 0x200000 * c.cleared[i]);
            EXPECT_EQ(zeroed[i].r[1], 0x96000u + c.cleared[i]);
        }
        for (u32 k = 0; k < 4; ++k)
            EXPECT_EQ(mem.get32(fs::kFbTable + 4 * k), k < c.fb_count ? fb_record(k) + 1 : 0x99u) << k;
        EXPECT_EQ(mem.get32(fs::kContextTable), kCtx0);
        EXPECT_EQ(gfx(gs::kWatchdogReload), 30u);
        EXPECT_EQ(gfx(2036), 0u);
        EXPECT_EQ(mem.get32(fs::slot_count(fs::kListSlots)), 2u);
        EXPECT_EQ(mem.get32(fs::slot_count(fs::kContextSlots)), 2u);
        EXPECT_EQ(mem.get32(fs::slot_count(fs::kFbSlots)), c.fb_count);
        EXPECT_EQ(mem.get32(fs::kPassCount), 3u);
        EXPECT_EQ(gfx(gs::kWatchdogExpiries), 0u);
        for (u32 w = 0; w < 40; ++w) EXPECT_EQ(gfx(2132 + 4 * w), 0u);
        EXPECT_EQ(gfx(gs::kDisplayOnPending), 1u);
        for (u32 t : kBuildSteps) EXPECT_EQ(stubs.calls_to(t)[0].r[0], kSetup);
        if (c.sof) {
            EXPECT_EQ(stubs.calls_to(kFbSetSof)[0].r[0], fb_record(0) + 1);
            EXPECT_EQ(stubs.calls_to(kFbSetSof)[0].r[1], fb_record(1) + 1);
        }
    }
}

TEST_F(Pipeline, FrameHoldSetsHoldAndWatchdog) {
    struct Case {
        s32 n;
        u32 hold, reload;
    };
    const Case cases[] = {{1, 0, 30}, {2, 1, 30}, {3, 2, 30}, {0, 0xffffffff, 1}, {-1, 0, 2}, {-3, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ctx.r[4] = u32(c.n);
        ASSERT_TRUE(run(fn_8c02a060));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(gfx(2036), c.hold);
        EXPECT_EQ(gfx(gs::kWatchdogReload), c.reload);
    }
}

TEST_F(Pipeline, StatusQueryFillsTheRequestedGroups) {
    const u32 record = 0x8c360000;
    for (u32 w = 0; w < 40; ++w) {
        mem.put32(gs::kBase + 1840 + 4 * w, 0x100 + w);
        mem.put32(gs::kBase + 2132 + 4 * w, 0x200 + w);
    }
    for (u32 k = 0; k < 8; ++k) {
        mem.put32(gs::kBase + gs::kRenderTimes + 4 * k, 100 * (k + 1));
        mem.put32(gs::kBase + gs::kPassTimes + 4 * k, 0x300 + k);
    }
    mem.put32(gs::kBase + gs::kRenderTimes + 4 * 6, 1u << 25);  // loses its high bits
    mem.put32(gs::kBase + gs::kRenderTimeIndex, 0);
    mem.record(gs::kBase).word(2092, 30).word(2096, 2).word(2100, 3).word(2104, 4);
    mem.record(gs::kBase).word(2108, 0x1000).word(2116, 0x1400).word(2120, 0x1800).word(2124, 0x2000)
        .word(2128, 0x00f41000);
    mem.put32(fs::kShownFb, 1);
    mem.put32(fs::kFlipCountdown, 0xffffffff);
    struct Case {
        u32 mask;
        std::vector<u32> groups;
    };
    for (const Case& c : {Case{0, {}}, Case{8, {3}}, Case{2, {1}}, Case{23, {0, 1, 2, 4}}, Case{0x1f, {0, 1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.mask);
        for (u32 off = 4; off < 432; off += 4) mem.put32(record + off, 0xcccccccc);
        mem.put32(record, c.mask);
        ctx.r[4] = record;
        ASSERT_TRUE(run(fn_8c02a0a0));
        EXPECT_EQ(ctx.r[0], 0u);
        auto has = [&](u32 g) { return std::find(c.groups.begin(), c.groups.end(), g) != c.groups.end(); };
        EXPECT_EQ(mem.get32(record + 104), has(0) ? 0x100u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 264 + 156), has(0) ? 0x227u : 0xccccccccu);
        // Newest first: the index is 0, so +4 is entry 7 and +32 entry 0.
        EXPECT_EQ(mem.get32(record + 4), has(1) ? 800u * 128 / 100 : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 8), has(1) ? 0u : 0xccccccccu);  // 2^25 << 7 wraps to 0
        EXPECT_EQ(mem.get32(record + 32), has(1) ? 128u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 64), has(1) ? 0x307u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 68), has(2) ? 30u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 72), has(2) ? 0u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 84), has(2) ? 4u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 88), has(4) ? 0x1000u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 92), has(4) ? 0x100000u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 96), has(4) ? 0x800u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 100), has(4) ? 0x400u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 424), has(3) ? 1u : 0xccccccccu);
        EXPECT_EQ(mem.get32(record + 428), has(3) ? 0xffffffffu : 0xccccccccu);
    }
}

TEST_F(PipelineDrain, DrainWaitsForTheLastNodeThenResets) {
    StubResult busy = returns(0xeeee);
    stubs.script(kEmptyTest, {busy, busy, returns(0)});
    stubs.stub(kResetCore, returns(0));
    stubs.stub(kTaReset, returns(0));
    ASSERT_TRUE(run(fn_8c02a200));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kEmptyTest, kEmptyTest, kEmptyTest, kResetCore, kTaReset}));
}

}  // namespace
}  // namespace orvex::gen::test
