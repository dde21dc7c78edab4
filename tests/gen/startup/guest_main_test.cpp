// Guest main, the system initialisation and shutdown lists, the game set-up and teardown and
// the board game defaults. Services of other subsystems are stubs; calls that nothing stubs are
// recorded as untranslated transfers and return with r0 as it was.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/records/startup.h"
#include "gen/tavun_part_04/guest_main.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace guest_main;

constexpr u32 kAllocate = 0x8c02193a;
constexpr u32 kRelease = 0x8c021a08;
constexpr u32 kTimerGetTicks = 0x8c021dfe;

class GuestMain : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        // The vertical-sync wait and the graphics library start-up need a running display.
        stubs.stub(0x8c026a60);
        stubs.stub(0x8c02700e);
        ctx.sr = 0x40000000;
    }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    // Targets called, stubbed or not, in order.
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // A stub that records the mask level it was called with.
    void stub_level(u32 target, std::vector<std::pair<u32, u32>>& log) {
        StubResult s;
        s.action = [target, &log](sh4::Ctx& c, Memory&) { log.push_back({target, (c.sr >> 4) & 15}); };
        stubs.stub(target, s);
    }
};

TEST_F(GuestMain, InitialisationListRunsMaskedUntilItsEighthStep) {
    std::vector<std::pair<u32, u32>> log;
    for (u32 t : {0x8c022738u, 0x8c021d10u, 0x8c02186cu, 0x8c02248au, 0x8c0229a0u, 0x8c05a7acu,
                  0x8c01fe6cu, 0x8c02278cu})
        stub_level(t, log);
    mem.put32(startup::kStaticDataEnd, 0x0c1a0005);
    ASSERT_TRUE(run(fn_8c05a8fc));
    EXPECT_EQ(log, (std::vector<std::pair<u32, u32>>{{0x8c022738, 15}, {0x8c021d10, 15},
                                                      {0x8c02186c, 15}, {0x8c02248a, 15},
                                                      {0x8c0229a0, 15}, {0x8c05a7ac, 0},
                                                      {0x8c01fe6c, 0}, {0x8c02278c, 0}}));
    EXPECT_EQ(imask(), 0u);
    const auto heap = stubs.calls_to(0x8c02186c);
    EXPECT_EQ(heap[0].r[0], 0x8c1a0020u) << "32-byte aligned with bit 31 forced";
    EXPECT_EQ(heap[0].r[1], 0x8d000000u - 0x8c1a0020u);
    EXPECT_EQ(stubs.calls_to(0x8c021d10)[0].r[0], kKernelWorkArea);
    const auto threads = stubs.calls_to(0x8c02248a)[0];
    EXPECT_EQ((std::vector<u32>{threads.r[0], threads.r[1], threads.r[2], threads.r[3]}),
              (std::vector<u32>{kKernelWorkArea, 16, kKernelWorkArea, 0}));
    const auto files = stubs.calls_to(0x8c01fe6c)[0];
    EXPECT_EQ((std::vector<u32>{files.r[0], files.r[1], files.r[2], files.r[3]}),
              (std::vector<u32>{8, kFileSystemArea1, 0x800, kFileSystemArea2}));
}

TEST_F(GuestMain, ShutdownListRunsInOrderAndLeavesInterruptsMasked) {
    const std::vector<u32> order = {0x8c0227a6, 0x8c020144, 0x8c022a26, 0x8c0215a4,
                                    0x8c0224d4, 0x8c0218c6, 0x8c021d90};
    for (u32 t : order) stubs.stub(t);
    ASSERT_TRUE(run(fn_8c05a9c0));
    EXPECT_EQ(targets(), order) << "the fini arrays (empty here) run between";
    EXPECT_EQ(imask(), 15u);
}

class GuestMainLoop : public GuestMain {
protected:
    void SetUp() override {
        GuestMain::SetUp();
        stubs.stub(0x8c05ac40);                  // initialisation list
        stubs.stub(0x8c05ac6e, returns(0x8c0b0000));  // game set-up: mode
        stubs.stub(0x8c05b18c, returns(0));      // game start-up
        stubs.stub(0x8c05af20);                  // teardown
        stubs.stub(0x8c05ac54);                  // shutdown list, board main loop
        stubs.stub(kTimerGetTicks, returns(0x777));
        stubs.script(0x8c011868, {returns(104), returns(105)});
        stubs.stub(0x8c0117c8, returns(42));
        stubs.stub(0x8c05b404, returns(0));
        stubs.stub(0x8c09ec24);  // sound start-up: its driver start waits for a running driver
    }
};

TEST_F(GuestMainLoop, FrameStepAskingToLeaveEndsTheLoopAfterItsPass) {
    stubs.stub(0x8c0f6380, returns(1));
    stubs.stub(0x8c027400);  // the vertical-blank wait
    stubs.script(0x8c05b40e, {returns(0), returns(0), returns(1)});
    ASSERT_TRUE(run(fn_8c05aa44));
    EXPECT_EQ(mem.get32(kFrameCounter), 3u);
    EXPECT_EQ(stubs.calls_to(0x8c05b40e).size(), 3u);
    EXPECT_EQ(stubs.calls_to(0x8c0115b6).size(), 0u) << "not stubbed: check the untranslated log";
    // The frame step forwards to the library's frame synchronisation step.
    EXPECT_EQ(stubs.calls_to(0x8c027400).size(), 3u) << "the asking pass still completes";
    EXPECT_EQ(mem.get32(kQuitRequest), 1u);
    EXPECT_EQ(mem.get32(kQuitEnable), 1u);
    EXPECT_EQ(mem.get32(kFrameTicks), 0x777u);
    // The end road waits for list 42 until it is retired, then tears down with the mode.
    const auto waits = stubs.calls_to(0x8c011868);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1].r[0], 42u);
    EXPECT_EQ(stubs.calls_to(0x8c05af20)[0].r[0], 0x8c0b0000u);
    EXPECT_EQ(stubs.calls_to(0x8c05ac54).size(), 1u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

TEST_F(GuestMainLoop, BoardStartCheckOfZeroSkipsTheFrameLoop) {
    stubs.stub(0x8c0f6380, returns(0));
    stubs.stub(0x8c09ecd8);
    stubs.stub(0x8c0a03f8);
    mem.put32(kFrameCounter, 10);
    ASSERT_TRUE(run(fn_8c05aa44));
    EXPECT_EQ(mem.get32(kFrameCounter), 10u);
    EXPECT_TRUE(stubs.calls_to(0x8c05b40e).empty());
    // The leave road: the game sound shutdown, then the sound library's.
    EXPECT_EQ(stubs.calls_to(0x8c0a03f8).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c09ecd8).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c05ac54).size(), 1u);
}

TEST_F(GuestMainLoop, FailedSetUpSkipsTheStart) {
    stubs.stub(0x8c05ac6e, returns(0));
    ASSERT_TRUE(run(fn_8c05aa44));
    EXPECT_TRUE(stubs.calls_to(0x8c05b18c).empty());
    for (u32 t : hooks.untranslated) EXPECT_NE(t, 0x8c09ec24u) << "no sound start-up";
    EXPECT_EQ(stubs.calls_to(0x8c05af20)[0].r[0], 0u);
}

TEST_F(GuestMain, SetUpStopsAtTheFirstFailedAllocationAndTeardownReleasesWhatItGot) {
    stubs.stub(0x8c0f627e, returns(1));
    stubs.stub(0x8c011476, returns(0x4000));
    stubs.script(kAllocate, {returns(0x8c400000), returns(0x8c410000), returns(0x8c420000),
                             returns(0)});
    mem.put32(kBufferE, 0x1234);
    ASSERT_TRUE(run(fn_8c05ac6e));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kRenderConfig), 0x8c400000u);
    EXPECT_EQ(mem.get32(kRenderConfig + 4), 0x4000u);
    EXPECT_EQ(mem.get32(kBufferA), 0x8c410000u);
    EXPECT_EQ(mem.get32(kBufferB), 0x8c420000u);
    EXPECT_EQ(mem.get32(kBufferC), 0u);
    EXPECT_EQ(mem.get32(kBufferD), 0u);
    EXPECT_EQ(mem.get32(kBufferE), 0u) << "cleared at the start";
    EXPECT_EQ(mem.get32(kBoardCode), kBoardCodeValue);
    const auto sizes = stubs.calls_to(kAllocate);
    EXPECT_EQ(sizes[1].r[0], 0x800u);
    EXPECT_EQ(sizes[2].r[0], 0x10000u);
    EXPECT_EQ(sizes[3].r[0], 48000u);
    // The render configuration record.
    const std::vector<u32> record = {0x150000, 0, 1, 2000, 0, 0, 0xffffffff, 512, 0x10000, 512, 512};
    for (u32 i = 0; i < record.size(); ++i) EXPECT_EQ(mem.get32(kRenderConfig + 8 + 4 * i), record[i]);
    EXPECT_TRUE(stubs.calls_to(0x8c023308).empty()) << "no frame-phase set-up";

    stubs.calls.clear();
    stubs.stub(kRelease);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c05af20));
    std::vector<u32> released;
    for (const StubCall& c : stubs.calls_to(kRelease)) released.push_back(c.r[0]);
    EXPECT_EQ(released, (std::vector<u32>{0x8c420000, 0x8c410000, 0x8c400000}));
    EXPECT_EQ(mem.get32(kBufferB), 0x8c420000u) << "the words keep their values";
}

TEST_F(GuestMain, SetUpHandsTheBuffersOverAndStartsTheFramePhases) {
    stubs.stub(0x8c0f627e, returns(0));
    stubs.script(kAllocate, {returns(0x8c400000), returns(0x8c410000), returns(0x8c420000),
                             returns(0x8c430000), returns(0x8c440000), returns(0x8c450000)});
    stubs.stub(0x8c020bd8, returns(0));
    stubs.stub(0x8c023308);
    stubs.stub(0x8c05b098);
    stubs.stub(0x8c01304c);
    stubs.stub(0x8c0f6084);
    stubs.stub(0x8c0f5db4);
    stubs.stub(0x8c0f52c0);
    stubs.stub(0x8c0fc09e);
    mem.put32(kBoardCode, 7);
    ASSERT_TRUE(run(fn_8c05ac6e));
    EXPECT_EQ(stubs.calls_to(0x8c0f6084).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c0fc09e).size(), 1u);
    EXPECT_EQ(ctx.r[0], 0x8c450000u);
    EXPECT_EQ(mem.get32(kBoardCode), 7u);
    const auto loader = stubs.calls_to(0x8c01304c)[0];
    EXPECT_EQ((std::vector<u32>{loader.r[0], loader.r[1], loader.r[2], loader.r[3]}),
              (std::vector<u32>{0x8c430000, 2000, 0x8c440000, 2000}));
    EXPECT_EQ(stubs.calls_to(0x8c023308).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c0f5db4)[0].r[0], 0x8c05aff4u);
    EXPECT_EQ(stubs.calls_to(0x8c0f52c0)[0].r[0], kBoardConfig);
    EXPECT_EQ(stubs.calls_to(0x8c0f52c0)[0].r[1], 7u);
}

TEST_F(GuestMain, BoardDefaultsPassTheirValuesOnTheStack) {
    for (u32 t : {0x8c0f65d8u, 0x8c0fb668u, 0x8c0f8abcu, 0x8c0f8b70u, 0x8c0f9b86u}) stubs.stub(t);
    mem.put32(kBoardCode, 49);
    ASSERT_TRUE(run(fn_8c05b098));
    EXPECT_EQ(stubs.calls_to(0x8c0f65d8)[0].r[0], 49u);
    EXPECT_EQ(stubs.calls_to(0x8c0f8abc)[0].stack[0] & 0xffffff, 0x010000u);
    const auto seven = stubs.calls_to(0x8c0f8b70)[0];
    EXPECT_EQ(seven.stack[0], 0x00000100u);
    EXPECT_EQ(seven.stack[1] & 0xff, 0u);
    const auto settings = stubs.calls_to(0x8c0f9b86);
    ASSERT_EQ(settings.size(), 4u);
    const u32 expected[4][4] = {{3, 0, 1, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 0, 1}};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(settings[k].r[0], k);
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(settings[k].stack[i], expected[k][i]);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
