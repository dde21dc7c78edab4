// The scene table routine: the next scene by the scene that has just ended, through the rank
// tables, the join, limit and after-fight branches and the named exits.
#include <gtest/gtest.h>

#include <functional>

#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_table.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace sd = scene_dispatch;

constexpr u32 kFlags = 0x8c095814, kMarked = 0x8c0a39c8, kControl = 0x8c0a3b50, kActive = 0x8c0a3af0;
constexpr u32 kBoard = 0x8c0d49ee, kInstall = 0x8c079b32, kCommit = 0x8c095568;
constexpr u32 kStates3 = 0x8c095668, kStates2 = 0x8c095600, kScore = 0x8c0cecec, kRecord = 0x8c0ced80;
constexpr u32 kOutcome = 0x8c0cef3c, kKeep = 0x8c0cec3c, kJoin = 0x8c0cec4a;
constexpr u32 kTask = task::kSystemTask;
constexpr u32 kRankTable = 0x8c0cde74;
constexpr u32 kTables[3][3] = {{0x8c0ce10c, 0x8c0ce198, 0x8c0ce224},
                               {0x8c0ce410, 0x8c0ce49c, 0x8c0ce528},
                               {0x8c0ce9d8, 0x8c0cea64, 0x8c0ceaf0}};

struct State {
    u16 scene = 0x303;
    u32 marks = 0, control = 0, active = 0, board = 0, outcome = 1;
    u8 rank = 0, rank_mode = 0, join = 0x0f, gate = 0, in_game = 0;
    u16 prev = 0x308, limit = 0xffff, value1 = 0, value2 = 0;
    u16 placed = 0;  // side_bits bits the placement routines set
};

struct Expect {
    u32 install;
    std::vector<u32> after;  // calls after the install
    int rank = -1;           // -1: unchanged
};

class SceneTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 i = 0; i < 17; ++i) {
            mem.put16(kRankTable + 2 * i, 46);
            for (const auto& path : kTables)
                for (u32 t : path) mem.put16(t + 2 * i, 68);
        }
    }
    void run_scene(const State& s, bool normal_return = true) {
        mem.put16(gs::kScene, s.scene);
        mem.put16(gs::kScenePrevious, s.prev);
        mem.put8(gs::kRank, s.rank);
        mem.put8(sd::kRankMode, s.rank_mode);
        mem.put8(gs::kJoinBits, s.join);
        mem.put8(gs::kGate, s.gate);
        mem.put8(gs::kPlayersInGame, s.in_game);
        mem.put16(sd::kValue14Limit, s.limit);
        mem.put16(player::record(0) + player::kCount14, s.value1);
        mem.put16(player::record(1) + player::kCount14, s.value2);
        mem.put16(sd::kSideBits, 0x40);
        for (u32 a : {kFlags, kInstall, kCommit, kStates3, kStates2, kKeep, kJoin}) stubs.stub(a);
        stubs.stub(kMarked, returns(s.marks));
        stubs.stub(kControl, returns(s.control));
        stubs.stub(kActive, returns(s.active));
        stubs.stub(kBoard, returns(s.board));
        stubs.stub(kOutcome, returns(s.outcome));
        StubResult place;
        place.action = [bits = s.placed](sh4::Ctx&, Memory& m) {
            m.write16(sd::kSideBits, u16(m.read16(sd::kSideBits) | bits));
        };
        stubs.stub(kScore, place);
        stubs.stub(kRecord, place);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        ASSERT_TRUE(run(fn_8c0cdb98));
        if (!normal_return) return;  // a tail jump leaves the frame to the code it entered
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    void expect(const Expect& e, u8 rank_before) {
        std::size_t at = 0;
        while (at < stubs.calls.size() && stubs.calls[at].target != kInstall) ++at;
        ASSERT_LT(at, stubs.calls.size()) << "no install";
        EXPECT_EQ(stubs.calls[at].r[0], e.install);
        EXPECT_EQ(stubs.calls[at].r[1], kTask);
        std::vector<u32> after;
        for (std::size_t i = at + 1; i < stubs.calls.size(); ++i) after.push_back(stubs.calls[i].target);
        EXPECT_EQ(after, e.after);
        EXPECT_EQ(mem.get8(gs::kRank), e.rank < 0 ? rank_before : e.rank);
    }
    sh4::Ctx before{};
};

const std::vector<u32> k306After = {kCommit, kStates3};
const std::vector<u32> k304After = {kCommit, kStates2};
const std::vector<u32> k30cAfter = {kCommit};

TEST_F(SceneTable, SceneToNextScene) {
    struct Case {
        const char* name;
        State state;
        Expect expect;
    };
    auto st = [](u16 scene, std::function<void(State&)> more = {}) {
        State s;
        s.scene = scene;
        if (more) more(s);
        return s;
    };
    const Case cases[] = {
        {"0x303 outside the table", st(0x303), {0x8c0d73f8, k306After}},
        {"0x310 outside the table", st(0x310), {0x8c0d73f8, k306After}},
        {"0x000", st(0x000), {0x8c0d73f8, k306After}},
        {"0x001, board 2", st(0x001, [](State& s) { s.board = 2; }), {0x8c0d95bc, {}}},
        {"0x005, board 2", st(0x005, [](State& s) { s.board = 2; }), {0x8c0d95bc, {}}},
        {"0x007, board 2", st(0x007, [](State& s) { s.board = 2; }), {0x8c0a5ec8, {}}},
        {"0x001, board 0", st(0x001), {0x8c0ea218, {}}},
        {"0x007, board 0", st(0x007), {0x8c0ea218, {}}},
        {"0x005, board 1", st(0x005, [](State& s) { s.board = 0x10001; }), {0x8c0ea078, {}}},
        {"0x304", st(0x304), {0x8c0d73f8, k306After}},
        {"0x305", st(0x305), {0x8c0669ee, {}}},
        {"0x306", st(0x306), {0x8c0951d8, {}}},
        {"0x309", st(0x309), {0x8c0669ee, {}}},
        {"0x30b", st(0x30b), {0x8c0699bc, {}}},
        {"0x30d", st(0x30d), {0x8c0699bc, {}}},
        {"0x30e", st(0x30e), {0x8c0669ee, {}}},
        // Join branch.
        {"0x30a both joined", st(0x30a, [](State& s) { s.join = 0x03; s.rank = 3; }), {0x8c0669ee, {}}},
        {"0x30a player 2 missing, rank 3", st(0x30a, [](State& s) { s.join = 0x01; s.rank = 3; }),
         {0x8c0699bc, {}}},
        {"0x30a rank 0", st(0x30a, [](State& s) { s.join = 0x01; s.rank = 0; }), {0x8c0669ee, {}}},
        {"0x30a rank 6", st(0x30a, [](State& s) { s.join = 0x0e; s.rank = 6; }), {0x8c0669ee, {}}},
        // Limit branch.
        {"0x30c gate clear", st(0x30c), {0x8c0d73f8, k306After}},
        {"0x30c no limit", st(0x30c, [](State& s) { s.gate = 4; s.rank = 11; }), {0x8c0d3754, k304After}},
        {"0x30c rank 12", st(0x30c, [](State& s) { s.gate = 4; s.rank = 12; }), {0x8c0d73f8, k306After}},
        {"0x30c rank 0x80", st(0x30c, [](State& s) { s.gate = 4; s.rank = 0x80; }),
         {0x8c0d3754, k304After}},
        {"0x30c both in game", st(0x30c, [](State& s) { s.gate = 4; s.in_game = 7; }),
         {0x8c0d73f8, k306After}},
        {"0x30c player 1 at the limit",
         st(0x30c, [](State& s) { s.gate = 4; s.limit = 10; s.value1 = 10; }), {0x8c0d73f8, k306After}},
        {"0x30c both below", st(0x30c, [](State& s) { s.gate = 4; s.limit = 10; s.value1 = 9; s.value2 = 9; }),
         {0x8c0d3754, k304After}},
        {"0x30c player 2 at the limit",
         st(0x30c, [](State& s) { s.gate = 4; s.limit = 10; s.value2 = 0x8000; }), {0x8c0d73f8, k306After}},
        // Rank branch.
        {"0x307 rank 17 as 0x308", st(0x307, [](State& s) { s.rank = 17; s.rank_mode = 5; }),
         {0x8c0699bc, {}}},
        {"0x307 entry 46", st(0x307, [](State& s) { s.rank = 2; }), {0x8c0699bc, {}}},
        // After-fight branches.
        {"0x308 limit reached: placement", st(0x308, [](State& s) {
             s.limit = 20; s.value2 = 20; s.active = 2; }), {0x8c0d73f8, k306After}},
        {"0x308 placement places", st(0x308, [](State& s) {
             s.limit = 20; s.value2 = 20; s.placed = 2; }), {0x8c0ead2c, k30cAfter}},
        {"0x308 mode 3", st(0x308, [](State& s) { s.rank_mode = 3; s.outcome = 4; s.limit = 20;
             s.value2 = 19; }), {0x8c06625c, {}, 4}},
        {"0x308 mode 5", st(0x308, [](State& s) { s.rank_mode = 5; s.rank = 9; }), {0x8c0699bc, {}}},
        {"0x308 mode 4 high", st(0x308, [](State& s) { s.rank_mode = 4; s.rank = 200; }), {0x8c0699bc, {}, 8}},
        {"0x308 mode 6 high", st(0x308, [](State& s) { s.rank_mode = 6; s.rank = 17; }), {0x8c0699bc, {}, 6}},
        {"0x308 mode 7 high", st(0x308, [](State& s) { s.rank_mode = 7; s.rank = 30; }), {0x8c0699bc, {}, 7}},
        {"0x308 marked, control 1: gated", st(0x308, [](State& s) { s.marks = 2; s.control = 1; s.gate = 4; }),
         {0x8c0d3754, k304After}},
        {"0x308 marked, control 2, no gate", st(0x308, [](State& s) { s.marks = 1; s.control = 0x102; }),
         {0x8c0d73f8, k306After}},
        {"0x308 marked, placed", st(0x308, [](State& s) { s.marks = 1; s.control = 2; s.placed = 1; }),
         {0x8c0ead2c, k30cAfter}},
        {"0x30f not after 0x308", st(0x30f, [](State& s) { s.prev = 0x307; }), {0x8c0d73f8, k306After}},
        {"0x30f marked mode 3", st(0x30f, [](State& s) { s.marks = 3; s.rank_mode = 3; s.rank = 2; }),
         {0x8c0699bc, {}}},
        {"0x30f mode 4 high", st(0x30f, [](State& s) { s.marks = 3; s.rank_mode = 4; s.rank = 17; }),
         {0x8c0699bc, {}, 8}},
        {"0x30f limit reached", st(0x30f, [](State& s) { s.active = 1; s.limit = 5; s.value1 = 6; }),
         {0x8c0d73f8, k306After}},
        {"0x30f mode 5", st(0x30f, [](State& s) { s.rank_mode = 5; }), {0x8c0699bc, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        run_scene(c.state);
        expect(c.expect, c.state.rank);
        EXPECT_EQ(stubs.calls[0].target, kFlags);
        if (c.state.scene == 0x30c) EXPECT_EQ(mem.get16(sd::kSideBits), 0);
    }
}

TEST_F(SceneTable, RankTableBodies) {
    struct Case {
        s16 entry;
        u32 install;
        int rank;
        std::vector<u32> after;
    };
    const Case cases[] = {
        {40, 0x8c0699bc, 0, {}},  {46, 0x8c0699bc, -1, {}}, {64, 0x8c0699bc, -1, {}},
        {82, 0x8c0699bc, 8, {}},  {106, 0x8c0699bc, 6, {}}, {130, 0x8c0699bc, 7, {}},
        {154, 0x8c0e9cd4, 14, {}}, {178, 0x8c0e9e9c, 15, {}}, {222, 0x8c0ea880, 16, {}},
        {246, 0x8c0d73f8, -1, k306After},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        mem.put16(kRankTable + 2 * 5, u16(c.entry));
        State s;
        s.scene = 0x307;
        s.rank = 5;
        run_scene(s);
        expect({c.install, c.after, c.rank}, 5);
        // Both placement routines run for entry 246.
        EXPECT_EQ(stubs.calls_to(kScore).size(), c.entry == 246 ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kRecord).size(), c.entry == 246 ? 1u : 0u);
    }
}

TEST_F(SceneTable, ModeTableBodiesOnEachPath) {
    struct Body {
        u8 mode;
        s16 entry;
        u32 install;
        int rank;
    };
    const Body bodies[] = {{4, 44, 0x8c0ea4f0, 10}, {4, 68, 0x8c0699bc, 8}, {6, 44, 0x8c0ea6b8, 11},
                           {6, 68, 0x8c0699bc, 6},  {7, 44, 0x8c0699bc, 7}, {7, 68, 0x8c0e994c, 12},
                           {7, 92, 0x8c0699bc, 7}};
    for (u32 path = 0; path < 3; ++path) {
        for (const Body& b : bodies) {
            SCOPED_TRACE(path);
            SCOPED_TRACE(int(b.mode) * 100 + b.entry);
            SetUp();
            const u32 table = kTables[path][b.mode == 4 ? 0 : b.mode == 6 ? 1 : 2];
            mem.put16(table + 2 * 3, u16(b.entry));
            State s;
            s.scene = path == 2 ? 0x30f : 0x308;
            s.marks = path == 0 ? 0 : 2;
            s.rank = 3;
            s.rank_mode = b.mode;
            run_scene(s);
            expect({b.install, {}, b.rank}, 3);
        }
    }
}

TEST_F(SceneTable, OtherTableEntriesJumpThroughTheRuntime) {
    // Entry 50 of the rank table: the guest address 6 bytes before the table plus 50.
    plain_only("the stub standing for the code jumped to returns without popping the frame, so "
               "a forced switch would resume this routine at an earlier call's return");
    stubs.stub(0x8c0cde74 - 6 + 50);
    mem.put16(kRankTable + 2 * 4, 50);
    State s;
    s.scene = 0x307;
    s.rank = 4;
    run_scene(s, false);
    ASSERT_EQ(stubs.calls_to(0x8c0cde74 - 6 + 50).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kInstall).empty());
}

TEST_F(SceneTable, OutcomeCodeAndJoiningPlayers) {
    // 0x308, player 2 marked and not active: c = 0, the outcome of player 1.
    State s;
    s.scene = 0x308;
    s.marks = 2;
    s.rank_mode = 3;
    s.outcome = 5;
    run_scene(s);
    ASSERT_EQ(stubs.calls_to(kOutcome).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kOutcome)[0].r[0], 0u);
    EXPECT_EQ(mem.get8(gs::kRank), 5);
    // Both marked: c = 2.
    SetUp();
    s.marks = 3;
    run_scene(s);
    EXPECT_EQ(stubs.calls_to(kOutcome)[0].r[0], 2u);
    // 0x308 unmarked with player 1 inactive: player 2's outcome.
    SetUp();
    s.marks = 0;
    s.active = 2;
    run_scene(s);
    EXPECT_EQ(stubs.calls_to(kOutcome)[0].r[0], 1u);
    // 0x30f unmarked after 0x308 with player 1 active: index 0 kept, player 2 joins.
    SetUp();
    State j;
    j.scene = 0x30f;
    j.active = 1;
    run_scene(j);
    ASSERT_EQ(stubs.calls_to(kKeep).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kKeep)[0].r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kJoin)[0].r[0], 1u);
    expect({0x8c0699bc, {}}, 0);
}

// Scene changes through the end piece, one after another: each returns to its caller with the
// stack and the native depth as they were.
TEST_F(SceneTable, ManySceneChangesThroughTheEndPieceKeepTheStackFlat) {
    State s;
    s.scene = 0x303;
    const u32 depth = guest_depth();
    for (int n = 0; n < 300; ++n) {
        run_scene(s);
        ASSERT_EQ(ctx.r[15], kStackTop) << n;
        ASSERT_EQ(guest_depth(), depth) << n;
        ASSERT_EQ(stubs.calls_to(kInstall).size(), 1u) << n;
        ASSERT_EQ(stubs.calls_to(kInstall)[0].r[0], 0x8c0d73f8u) << n;
    }
}

}  // namespace
}  // namespace orvex::gen::test
