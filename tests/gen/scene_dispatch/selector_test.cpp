// The scene selector's results and the dispatcher's bookkeeping and install per result, the
// joining player's set-up and the end piece on the scene table routine's frame.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_dispatch.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace sd = scene_dispatch;

constexpr u32 kMarked = 0x8c0a39c8, kActive = 0x8c0a3af0, kControl = 0x8c0a3b50;
constexpr u32 kScorePlacing = 0x8c0cecec, kRecordPlacing = 0x8c0ced80;
constexpr u32 kFlags = 0x8c095814, kRestore = 0x8c079b50, kCommit = 0x8c095568;
constexpr u32 kAllStates = 0x8c095668, kInstall = 0x8c079b32, kSelector = 0x8c0cd84c;
constexpr u32 kKeep = 0x8c0cec3c, kJoin = 0x8c0cec4a, kPlayerState = 0x8c095732;
constexpr u32 kPairStates = 0x8c095600;
constexpr u32 kTask = task::kSystemTask;

// A guest state the selector reads, through its callees' stubbed results.
struct State {
    u16 scene;
    u32 marked, control, active;
    u8 rank;
    u16 score_bit, record_bit;  // side_bits bits the classifications set
};

class SceneSelector : public GuestTest {
protected:
    void give(const State& s) {
        mem.put16(gs::kScene, s.scene);
        mem.put8(gs::kRank, s.rank);
        mem.put16(sd::kSideBits, 0x80);
        stubs.stub(kMarked, returns(s.marked));
        stubs.stub(kControl, returns(s.control));
        stubs.stub(kActive, returns(s.active));
        StubResult score;
        score.action = [bit = s.score_bit](sh4::Ctx&, Memory& m) {
            m.write16(sd::kSideBits, u16((m.read16(sd::kSideBits) & ~1) | bit));
        };
        stubs.stub(kScorePlacing, score);
        StubResult record;
        record.action = [bit = s.record_bit](sh4::Ctx&, Memory& m) {
            m.write16(sd::kSideBits, u16((m.read16(sd::kSideBits) & ~2) | bit));
        };
        stubs.stub(kRecordPlacing, record);
        for (u32 a : {kFlags, kRestore, kCommit, kAllStates, kPairStates, kInstall, kKeep, kJoin})
            stubs.stub(a);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(SceneSelector, ResultsByGameState) {
    struct Case {
        const char* name;
        State state;
        u32 result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"scene 258", {258, 3, 0, 1, 7, 0, 0}, 1, {}},
        {"marked, neither active", {0x303, 1, 2, 0, 7, 0, 0}, 1, {kMarked, kControl}},
        {"marked, active unmarked, rank 7", {0x303, 2, 0, 0, 7, 0, 0}, 6, {kMarked, kControl}},
        {"marked, active unmarked, rank 6", {0x303, 3, 0, 0, 6, 0, 0}, 1, {kMarked, kControl}},
        {"marked active one, rank 7", {0x303, 1, 1, 0, 7, 0, 0}, 1, {kMarked, kControl}},
        {"marks in other bits only", {0x303, 4, 0, 1, 7, 0, 0}, 2, {kMarked, kActive}},
        {"unmarked, player 4 active", {0x303, 0, 0, 8, 0, 0, 0}, 2, {kMarked, kActive}},
        {"active byte only above bit 7", {0x303, 0, 0, 0x100, 0, 0, 0}, 4,
         {kMarked, kActive, kScorePlacing, kRecordPlacing}},
        {"nobody placed", {0x303, 0, 0, 0, 0, 0, 0}, 4,
         {kMarked, kActive, kScorePlacing, kRecordPlacing}},
        {"score place", {0x303, 0, 0, 0, 0, 1, 0}, 7,
         {kMarked, kActive, kScorePlacing, kRecordPlacing}},
        {"record place", {0x303, 0, 0, 0, 0, 0, 2}, 7,
         {kMarked, kActive, kScorePlacing, kRecordPlacing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        give(c.state);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cd84c));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

class SceneDispatcher : public SceneSelector {
protected:
    void dispatch(u32 result, u16 scene = 0x303) {
        stubs.calls.clear();
        give({scene, 0, 0, 0, 3, 0, 0});
        stubs.stub(kSelector, returns(result));
        StubResult active;
        active.r0 = active_mask;
        stubs.stub(kActive, active);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        ASSERT_TRUE(run(fn_8c0cd9c4));
    }
    u32 active_mask = 0;
    sh4::Ctx before{};
};

TEST_F(SceneDispatcher, BookkeepingAndInstallPerResult) {
    struct Call {
        u32 target, r4, pr;
    };
    struct Case {
        const char* name;
        u32 result, active;
        std::vector<Call> calls;
        u8 rank;
    };
    const Case cases[] = {
        {"1", 1, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                     {kInstall, 0x8c0d1d60, 0x8c0cda60}}, 3},
        {"2, player 1 active", 2, 3,
         {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06}, {kActive, kTask, 0x8c0cda20},
          {kKeep, 0, 0x8c0cda30}, {kJoin, 1, 0x8c0cda38}, {kInstall, 0x8c0d1e14, 0x8c0cda58}}, 3},
        {"2, player 2 active", 2, 2,
         {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06}, {kActive, kTask, 0x8c0cda20},
          {kKeep, 1, 0x8c0cda44}, {kJoin, 0, 0x8c0cda4c}, {kInstall, 0x8c0d1e14, 0x8c0cda58}}, 3},
        {"4", 4, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                     {kInstall, 0x8c0d73f8, 0x8c0cda70}, {kCommit, 0x8c0d73f8, 0x8c0cda78},
                     {kAllStates, 0x8c0d73f8, 0x8c0cda80}}, 3},
        {"6", 6, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                     {kInstall, 0x8c0e9b0c, 0x8c0cda90}}, 13},
        {"7", 7, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                     {kInstall, 0x8c0ead2c, 0x8c0cdaa0}, {kCommit, 0x8c0ead2c, 0x8c0cdaa8}}, 3},
        {"high bits of r0 ignored", 0x10001, 0, {{kFlags, kTask, 0x8c0cd9d4},
         {kSelector, kTask, 0x8c0cda06}, {kInstall, 0x8c0d1d60, 0x8c0cda60}}, 3},
        {"0 installs the fight entry", 0, 0, {{kFlags, kTask, 0x8c0cd9d4},
         {kSelector, kTask, 0x8c0cda06}, {kInstall, 0x8c0ca038, 0x8c0cdab0}}, 3},
        {"3", 3, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                     {kInstall, 0x8c0d3754, 0x8c0cdac0}, {kCommit, 0x8c0d3754, 0x8c0cdac8},
                     {kPairStates, 0x8c0d3754, 0x8c0cdad0}}, 3},
        {"5 as 1", 5, 0, {{kFlags, kTask, 0x8c0cd9d4}, {kSelector, kTask, 0x8c0cda06},
                          {kInstall, 0x8c0d1d60, 0x8c0cdae0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active_mask = c.active;
        dispatch(c.result);
        ASSERT_EQ(stubs.calls.size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stubs.calls[i].target, c.calls[i].target);
            EXPECT_EQ(stubs.calls[i].pr, c.calls[i].pr);
            if (c.calls[i].target == kInstall) EXPECT_EQ(stubs.calls[i].r[1], kTask);
            if (c.calls[i].target == kInstall || c.calls[i].target == kKeep ||
                c.calls[i].target == kJoin || c.calls[i].target == kFlags)
                EXPECT_EQ(stubs.calls[i].r[0], c.calls[i].r4);
        }
        EXPECT_EQ(mem.get8(gs::kRank), c.rank);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(SceneDispatcher, FrameStoresCarryTheirPcs) {
    dispatch(1);
    // pr pushed at the entry, the task word, then the selector's result as a halfword.
    ASSERT_GE(mem.stores.size(), 3u);
    EXPECT_EQ(mem.stores[0].pc, 0x8c0cd9c4u);
    EXPECT_EQ(mem.stores[0].address, before.r[15] - 4);
    EXPECT_EQ(mem.stores[0].value, kCallerPr);
    EXPECT_EQ(mem.stores[1].address, before.r[15] - 8);
    EXPECT_EQ(mem.stores[1].value, kTask);
    EXPECT_EQ(mem.stores[2].pc, 0x8c0cda06u);
    EXPECT_EQ(mem.stores[2].size, 2u);
    EXPECT_EQ(mem.stores[2].address, before.r[15] - 12);
    EXPECT_EQ(mem.stores[2].value, 1u);
    EXPECT_EQ(mem.stores.size(), 3u);
}

TEST_F(SceneDispatcher, Scene258OnlyRestoresAndCommits) {
    dispatch(1, 258);
    EXPECT_EQ(targets(), (std::vector<u32>{kFlags, kRestore, kCommit}));
    EXPECT_EQ(stubs.calls[1].r[0], kTask);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0cd9e8u);
    EXPECT_EQ(stubs.calls[2].pr, 0x8c0cd9f0u);
}

TEST_F(SceneDispatcher, RunsTheTranslatedSelector) {
    // Unmarked, nobody active, the record table placed: scene 0x30c.
    give({0x303, 0, 0, 0, 3, 0, 2});
    stubs.allow(kSelector);
    stubs.calls.clear();
    fill_registers();
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0cd9c4));
    const auto installs = stubs.calls_to(kInstall);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].r[0], 0x8c0ead2cu);
    EXPECT_EQ(stubs.calls_to(kCommit).size(), 1u);
}

class JoiningPlayer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0cee14u, 0x8c0ceec4u, kPlayerState}) stubs.stub(a);
    }
};

TEST_F(JoiningPlayer, SetsUpThePlayerInOrder) {
    for (u32 p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        stubs.calls.clear();
        for (u32 n = 0; n < 4; ++n) mem.put8(player::record(n) + player::kHuman, 2);
        mem.put8(gs::kJoinBits, 0x0f);
        mem.put8(gs::kPlayersInGame, 0x10);
        mem.put8(gs::kPlayerBitsCa8c, 0x01);
        mem.put16(sd::kSceneTimerSec, 7);
        mem.put16(sd::kSceneTimerFrame, 3);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 0xffffff00 | p;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cec4a));
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(mem.get8(player::record(n) + player::kHuman), n == p ? 0 : 2);
        EXPECT_EQ(mem.get8(gs::kJoinBits), 0x0f & ~(1u << p));
        EXPECT_EQ(mem.get8(gs::kPlayersInGame), 0x10 | (1u << p));
        EXPECT_EQ(mem.get8(gs::kPlayerBitsCa8c), 0x01 | (1u << (p + 2)));
        EXPECT_EQ(mem.get16(sd::kSceneTimerSec), 0);
        EXPECT_EQ(mem.get16(sd::kSceneTimerFrame), 59);
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, 0x8c0cee14u);
        EXPECT_EQ(stubs.calls[1].target, 0x8c0ceec4u);
        EXPECT_EQ(stubs.calls[2].target, kPlayerState);
        for (const StubCall& c : stubs.calls) EXPECT_EQ(c.r[0], p);
        // The timer words are stored after both placements and before the player state.
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address == sd::kSceneTimerSec || s.address == sd::kSceneTimerFrame) order.push_back(s.address);
        EXPECT_EQ(order, (std::vector<u32>{sd::kSceneTimerSec, sd::kSceneTimerFrame}));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(JoiningPlayer, KeepsItsByteInItsFrameOnly) {
    fill_registers();
    ctx.r[4] = 0x1234;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cec3c));
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0].address, before.r[15] - 4);
    EXPECT_EQ(mem.stores[0].value, 0x34u);
    expect_kept(before, {});
}

class EndPiece : public GuestTest {};

TEST_F(EndPiece, InstallsScene306AndReturnsPastTheFrame) {
    for (u32 a : {kInstall, kCommit, kAllStates}) stubs.stub(a);
    // The scene table routine's frame: pr pushed, then 20 bytes with the task at +16.
    fill_registers();
    ctx.r[15] -= 24;
    mem.put32(ctx.r[15] + 20, kCallerPr);
    mem.put32(ctx.r[15] + 16, kTask);
    const u32 sp = ctx.r[15];
    ASSERT_TRUE(run(fn_8c0cebfa));
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, kInstall);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c0d73f8u);
    EXPECT_EQ(stubs.calls[0].r[1], kTask);
    EXPECT_EQ(stubs.calls[1].target, kCommit);
    EXPECT_EQ(stubs.calls[2].target, kAllStates);
    EXPECT_EQ(ctx.r[15], sp + 24);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
