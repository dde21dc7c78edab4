// Graphics library start-up, display-mode set-up, vertical scale switch and shutdown.
#include <gtest/gtest.h>

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/gfx_startup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = gfx_pass_state;

constexpr u32 kDriverSetUp = 0x8c045404, kPhasesAttach = 0x8c042a38, kPhaseSetter = 0x8c043c60;
constexpr u32 kAnswerHook = 0x8c043758, kCoreSetUp = 0x8c045560, kFogReset = 0x8c045258;
constexpr u32 kIrqAttach = 0x8c042da8, kEventSetter = 0x8c040da0, kPoolSetUp = 0x8c0428e0;
constexpr u32 kLevel = 0x8c041700, kContextTable = 0x8c045a9e, kDispatch = 0x8c043ca0;
constexpr u32 kScale = 0x8c042220, kSyncWait = 0x8c026a60, kFormat = 0x8c0451ec;
constexpr u32 kDisplayUpdate = 0x8c040d20, kDrain = 0x8c02a200, kShutdown = 0x8c04543e;

u32 word(const FixtureMemory& m, u32 offset) { return m.get32(gs::kBase + offset); }

class GfxStartup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kDriverSetUp, kPhasesAttach, kPhaseSetter, kAnswerHook, kCoreSetUp, kFogReset,
                      kIrqAttach, kEventSetter, kPoolSetUp, kLevel, kContextTable, kDispatch, kSyncWait,
                      kFormat, kDisplayUpdate, kDrain, 0x8c0431e0u, 0x8c043820u, 0x8c043420u, 0x8c042e00u,
                      0x8c0430a0u})
            stubs.stub(t, returns(0));
        stubs.stub(kShutdown, returns(5));
        fill_registers();
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // The scale routine stores its r5 at *r6 and the index at *r7.
    void scale_index(u32 index) {
        StubResult s;
        s.r0 = 0;
        s.action = [index](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[6], c.r[5]);
            m.write32(c.r[7], index);
        };
        stubs.stub(kScale, s);
    }
};

TEST_F(GfxStartup, StartUpBringsTheLibraryUpInOrder) {
    struct Case {
        u32 config, variant, video_memory;
    };
    for (const Case& c : {Case{0, 0, 0x800000}, Case{0x0001abcd, 0x10000, 0x1000000}}) {
        SCOPED_TRACE(c.config);
        stubs.calls.clear();
        mem.put32(gs::kBase + gs::kVblankCount, 9);
        mem.put32(gs::kBase + 2416, 1);
        ctx.r[4] = c.config;
        ASSERT_TRUE(run(fn_8c02700e));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(targets(), (std::vector<u32>{kDriverSetUp, kPhasesAttach, kPhaseSetter, kPhaseSetter,
                                               kAnswerHook, kCoreSetUp, kFogReset, kIrqAttach, kEventSetter,
                                               kEventSetter, kPoolSetUp, kLevel, kContextTable}));
        const auto& k = stubs.calls;
        EXPECT_EQ(k[0].r[0], c.config);
        EXPECT_EQ(k[2].r[0], 8u);
        EXPECT_EQ(k[2].r[1], 0x8c026ffcu);
        EXPECT_EQ(k[2].r[2], gs::kBase + 2396);
        EXPECT_EQ(k[3].r[0], 11u);
        EXPECT_EQ(k[3].r[1], 0x8c027000u);
        EXPECT_EQ(k[3].r[2], gs::kBase + 2404);
        EXPECT_EQ(k[4].r[0], 0x8c027006u);
        EXPECT_EQ(k[5].r[0], c.config);
        EXPECT_EQ(k[8].r[0], 30u);
        EXPECT_EQ(k[8].r[1], 0x8c026fe0u);
        EXPECT_EQ(k[9].r[0], 26u);
        EXPECT_EQ(k[9].r[1], 0x8c026feeu);
        EXPECT_EQ(k[12].r[0], gs::kBase + 2004);
        EXPECT_EQ(word(mem, 0), c.variant);
        EXPECT_EQ(word(mem, 4), 0x8c10a050u);
        EXPECT_EQ(word(mem, 8), 0x8c10a0acu);
        EXPECT_EQ(word(mem, 2040), c.video_memory);
        EXPECT_EQ(word(mem, 2372), 0u);
        EXPECT_EQ(word(mem, 2376), 0u);
        EXPECT_EQ(word(mem, 2380), 40u);
        EXPECT_EQ(word(mem, 2384), 15u);
        EXPECT_EQ(word(mem, gs::kVblankCount), 0u);
        EXPECT_EQ(word(mem, 2416), 0u);
    }
}

TEST_F(GfxStartup, DisplayModeSetUpProgramsTheModeAndBlanks) {
    struct Case {
        const char* name;
        u32 variant, mode, scale, skip_wait;
        u32 result;
        std::vector<u32> calls;
        u32 field;
    };
    const Case cases[] = {
        {"unknown variant", 0x20000, 0, 0, 0, 1, {}, 0},
        {"variant 0, mode 3 reuses timing 1", 0, 3, 0, 0, 0,
         {kScale, kSyncWait, 0x8c043820, kFormat, kDisplayUpdate}, 0},
        {"variant 0 asks phase 11 for 0x42 modes", 0, 0x42, 2, 0, 0,
         {kDispatch, kScale, kSyncWait, 0x8c043420, kFormat, kDisplayUpdate}, 1},
        {"0x40 skips the query", 0, 0x40, 30, 0, 0, {kScale, kSyncWait, 0x8c0431e0, kFormat, kDisplayUpdate}, 1},
        {"variant 0x10000 never asks", 0x10000, 0x43, 34, 0, 0,
         {kScale, kSyncWait, 0x8c0430a0, kFormat, kDisplayUpdate}, 1},
        {"skip flag: no wait", 0x10000, 2, 29, 1, 0, {kScale, 0x8c042e00, kFormat, kDisplayUpdate}, 0},
        {"scale 35 is not field rendering", 0, 0, 35, 0, 0,
         {kScale, kSyncWait, 0x8c0431e0, kFormat, kDisplayUpdate}, 0},
        {"scale 10", 0, 0, 10, 0, 0, {kScale, kSyncWait, 0x8c0431e0, kFormat, kDisplayUpdate}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        scale_index(c.scale);
        mem.put32(gs::kBase + 0, c.variant);
        mem.put32(gs::kBase + 2416, c.skip_wait);
        mem.put32(gs::kBase + 2408, 3);       // the phase-11 answer
        mem.put32(gs::kBase + 2412, 0x77);
        mem.put32(gs::kBase + 28, 0x10);
        mem.put32(gs::kBase + 2364, 0);
        ctx.r[4] = c.mode;
        ctx.r[5] = 0x5;
        ctx.r[6] = 0x1;
        ctx.r[7] = 0x9;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c027160));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        if (c.result) {
            EXPECT_EQ(word(mem, 2364), 0u);
            continue;
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        const bool asked = c.calls[0] == kDispatch;
        if (asked) {
            EXPECT_EQ(stubs.calls[0].r[0], 11u);
            EXPECT_EQ(word(mem, 2404), c.mode);
        }
        EXPECT_EQ(word(mem, 2412), asked ? 3u : 0x77u);
        EXPECT_EQ(word(mem, 12), c.mode);
        EXPECT_EQ(word(mem, 16), 1u);
        EXPECT_EQ(word(mem, 20), 9u);
        EXPECT_EQ(word(mem, 24), 5u);
        EXPECT_EQ(word(mem, 28), 0x13u);
        EXPECT_EQ(word(mem, 32), c.scale);
        EXPECT_EQ(word(mem, 36), 1u);
        EXPECT_EQ(word(mem, 40), c.field);
        EXPECT_EQ(word(mem, 2364), 1u);
        const auto timing = stubs.calls[c.calls.size() - 3];
        EXPECT_EQ(timing.r[0], c.mode);
        EXPECT_EQ(stubs.calls[c.calls.size() - 2].r[0], 5u);  // the pixel format applied
        EXPECT_EQ(stubs.calls.back().r[0], 1u);               // blanked
    }
}

TEST_F(GfxStartup, ScaleSwitchAppliesOnlyAChangedRequest) {
    struct Case {
        const char* name;
        u32 request, mode, index, current_request;
        u32 result, index_after, request_after, pending_after;
    };
    const Case cases[] = {
        {"0 while the index is 2", 0, 0, 2, 1, 0, 2, 1, 0},
        {"0", 0, 0, 5, 1, 0, 0, 0, 2},
        {"1 computes the index", 1, 0x20, 0, 0, 0, 7, 1, 2},
        {"1 twice applies once", 1, 0x20, 0, 1, 0, 0, 1, 0},
        {"2 in a 0x20 mode", 2, 0x20, 0, 1, 0, 3, 2, 2},
        {"2 in another mode", 2, 0x21, 0, 1, 0, 0, 1, 0},
        {"3 in a 0x21 mode", 3, 0x21, 0, 1, 0, 1, 3, 2},
        {"3 in another mode", 3, 0x22, 0, 1, 0, 0, 1, 0},
        {"4 is refused", 4, 0x20, 0, 1, 0xeeee, 0, 1, 0},
    };
    scale_index(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(gs::kBase).word(12, c.mode).word(20, 0x9).word(28, 0).word(32, c.index).word(36, c.current_request);
        ctx.r[4] = c.request;
        ASSERT_TRUE(run(fn_8c0272e0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(word(mem, 32), c.index_after);
        EXPECT_EQ(word(mem, 36), c.request_after);
        EXPECT_EQ(word(mem, 28), c.pending_after);
        EXPECT_EQ(word(mem, 20), 0x9u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(GfxStartup, ShutdownIsRefusedWhileAFrameIsOpen) {
    mem.put32(gs::kBase + 76, 2);
    ASSERT_TRUE(run(fn_8c0273a0));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(gs::kBase + 76, 4);  // the texture-wait flag alone
    ASSERT_TRUE(run(fn_8c0273a0));
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_EQ(targets(), (std::vector<u32>{kDrain, kShutdown}));
}

TEST_F(GfxStartup, DefaultHandlersAnswerTheQuery) {
    const u32 query = 0x8c200000;
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c026fa0));
    EXPECT_EQ(word(mem, 16), 1u);
    EXPECT_EQ(ctx.r[0], 0u);
    ctx.r[4] = query;
    ASSERT_TRUE(run(fn_8c027000));
    EXPECT_EQ(mem.get32(query + 4), 1u);
    mem.put32(gs::kBase + 2412, 4);
    ASSERT_TRUE(run(fn_8c027006));
    EXPECT_EQ(mem.get32(query + 4), 4u);
}

}  // namespace
}  // namespace orvex::gen::test
