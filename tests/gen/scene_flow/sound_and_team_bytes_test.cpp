// The sound library start and stop routines and the team flag bytes.
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_12/sound_library_routines.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_flow;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kOpen = 0x8c01d4ec;
constexpr u32 kDriverImage = 0x8c01d2f0;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kMemmove = 0x8c0fc7e0;
constexpr u32 kTakeHandle = 0x8c01b868;
constexpr u32 kTransfer = 0x8c01bb58;
constexpr u32 kStartDriver = 0x8c01d33c;
constexpr u32 kFreeHandle = 0x8c01b92c;
constexpr u32 kFree = 0x8c021a08;
constexpr u32 kStopCalls[] = {0x8c01bd64, 0x8c01bc88, 0x8c01cae0, 0x8c01cb98, 0x8c01ccf4, 0x8c01ba1c, 0x8c01d598};

class SoundLibraryRoutines : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kOpen, kAlloc, kMemmove, kTransfer, kStartDriver, kFreeHandle, kFree}) stubs.stub(t);
        for (u32 t : kStopCalls) stubs.stub(t);
        StubResult handle;
        handle.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0x8c2a0040); };
        stubs.stub(kTakeHandle, handle);
    }
};

TEST_F(SoundLibraryRoutines, StartCopiesTheDriverAndLoadsIt) {
    struct Case {
        const char* what;
        bool open_before;  // the library reports its error and writes nothing
        u32 size;
    };
    const Case cases[] = {{"closed library", false, 0x1234}, {"already open", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOpen, returns(c.open_before ? 0xfffffff0 : 0));
        StubResult image;
        if (!c.open_before) {
            image.action = [](sh4::Ctx& ctx, Memory& m) {
                m.write32(ctx.r[4], 0x8c1a0000);
                m.write32(ctx.r[5], 0x1234);
                m.write32(ctx.r[6], 0xdeadbeef);
            };
        }
        image.r0 = c.open_before ? 0xfffffff0 : 0;
        stubs.stub(kDriverImage, image);
        stubs.stub(kAlloc, returns(0x8c600000));
        mem.clear_logs();
        stubs.calls.clear();
        // Stack garbage where the frame goes shows which words the start clears.
        for (u32 a = kStackTop - 32; a < kStackTop; a += 4) mem.put32(a, 0x5555aaaa);
        ASSERT_TRUE(call(fn_8c0db424));
        EXPECT_EQ(call_order(), (Calls{{kOpen, 0x8c0db444},
                                       {kDriverImage, 0x8c0db454},
                                       {kAlloc, 0x8c0db460},
                                       {kMemmove, 0x8c0db470},
                                       {kTakeHandle, 0x8c0db47c},
                                       {kTransfer, 0x8c0db490},
                                       {kStartDriver, 0x8c0db49c},
                                       {kFreeHandle, 0x8c0db4a4},
                                       {kFree, 0x8c0db4ac}}));
        const u32 frame = kStackTop - 4 - 20;
        const StubCall open = stubs.calls_to(kOpen)[0];
        EXPECT_EQ((std::array<u32, 3>{open.r[0], open.r[1], open.r[2]}), (std::array<u32, 3>{0, 0, 0}));
        const StubCall ask = stubs.calls_to(kDriverImage)[0];
        EXPECT_EQ((std::array<u32, 3>{ask.r[0], ask.r[1], ask.r[2]}),
                  (std::array<u32, 3>{frame + 4, frame + 8, frame + 12}));
        EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], c.size + 32);
        const StubCall move = stubs.calls_to(kMemmove)[0];
        EXPECT_EQ((std::array<u32, 3>{move.r[0], move.r[1], move.r[2]}),
                  (std::array<u32, 3>{0x8c600000, c.open_before ? 0u : 0x8c1a0000u, c.size}));
        EXPECT_EQ(stubs.calls_to(kTakeHandle)[0].r[0], frame);
        const StubCall transfer = stubs.calls_to(kTransfer)[0];
        EXPECT_EQ((std::array<u32, 5>{transfer.r[0], transfer.r[1], transfer.r[2], transfer.r[3], transfer.stack[0]}),
                  (std::array<u32, 5>{0x8c2a0040, 0x8c600000, c.size, 0xffffffff, 0}));
        EXPECT_EQ(stubs.calls_to(kStartDriver)[0].r[0], 0x8c2a0040u);
        EXPECT_EQ(stubs.calls_to(kFreeHandle)[0].r[0], 0x8c2a0040u);
        EXPECT_EQ(stubs.calls_to(kFree)[0].r[0], 0x8c600000u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(SoundLibraryRoutines, StopEndsEverythingInOrder) {
    ASSERT_TRUE(call(fn_8c0db4cc));
    Calls want;
    for (u32 i = 0; i < 7; ++i) want.emplace_back(kStopCalls[i], 0x8c0db4d8 + 8 * i);
    EXPECT_EQ(call_order(), want);
    EXPECT_TRUE(global_stores().empty());
}

TEST_F(SoundLibraryRoutines, ConstantOneTouchesOnlyItsStackSlot) {
    for (u32 r4 : {0u, 7u, 0xffffffffu}) {
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c0db51c, r4));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kStackTop - 4, 4, r4, 0x8c0db51c}}));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

class TeamFlagBytes : public SceneFlowTest {};

TEST_F(TeamFlagBytes, SetterStoresTheLowByteAtFourCycles) {
    struct Case {
        u32 team, value;
        std::vector<StoreRecord> stores;
    };
    const Case cases[] = {
        {0, 0x103, {{kTeamFlagBytes, 1, 0x03, 0x8c0db530}}},
        {3, 8, {{kTeamFlagBytes + 3, 1, 8, 0x8c0db530}}},
        {4, 8, {}},
        {0xffffffff, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        mem.clear_logs();
        ctx.r[4] = c.team;
        ctx.r[5] = c.value;
        EXPECT_EQ(run_cycles(fn_8c0db530), 4u);
        EXPECT_EQ(mem.stores, c.stores);
    }
}

TEST_F(TeamFlagBytes, ReaderOrsTheSignExtendedBytes) {
    struct Case {
        std::vector<u8> bytes;
        u32 r0;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 0}, {{0, 0, 8, 0}, 8}, {{1, 2, 0, 0x10}, 0x13}, {{0, 0x80, 0, 1}, 0xffffff81}};
    for (const Case& c : cases) {
        mem.put_bytes(kTeamFlagBytes, c.bytes);
        ASSERT_TRUE(call(fn_8c0db550));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
