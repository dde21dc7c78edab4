// The start-request watcher (attract, title and game scenes, the in-code branch tables), its
// join steps and the deferred start request.
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_12/start_requests.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_flow;
namespace gs = game_state;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kStartCode = 0x8c0d4510;
constexpr u32 kStartAnswer = 0x8c0d4720;
constexpr u32 kQueue = 0x8c07a118;
constexpr u32 kSetProgram = 0x8c07a134;
constexpr u32 kMarkChange = 0x8c095814;
constexpr u32 kCountJoin = 0x8c095324;
constexpr u32 kPlayerBits = 0x8c09535c;
constexpr u32 kRecordsReset = 0x8c095854;
constexpr u32 kTimers = 0x8c066624;
constexpr u32 kTimeout = 0x8c0ea068;
constexpr u32 kFill = 0x8c010978;
constexpr u32 kBookkeeping = 0x8c095398;
constexpr u32 kStateCopy = 0x8c0952da;
constexpr u32 kBoardStart = 0x8c0f79b4;
constexpr u32 kJoinSound = 0x8c0a1adc;
constexpr u32 kJoin = 0x8c0dabc8;
constexpr u32 kPartnerJoin = 0x8c0dacf4;
constexpr u32 kRankEntries = 0x8c0d9c38;
constexpr u32 kForeign = 0x8c0e0000;  // where an unknown table value sends control

// Game-scene table: scene 0x300 + i has displacement kSceneD[i].
constexpr u16 kSceneD[16] = {38, 186, 354, 826, 942, 1042, 1100, 34, 934, 1190, u16(kForeign - 0x8c0da69e), 938,
                             34, 34, 34, 34};
constexpr u16 kRankD[17] = {38, 138, 284, 384, u16(kForeign - 0x8c0da824), 384, 384, 384, 384,
                            384, 384, 384, 384, 384, 384, 384, 384};

class StartRequests : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kQueue, kSetProgram, kMarkChange, kCountJoin, kPlayerBits, kRecordsReset, kTimers, kTimeout,
                      kFill, kBookkeeping, kStateCopy, kBoardStart, kJoinSound})
            stubs.stub(t);
        // The foreign code ends the run as a tail of the routine: frame popped, back to the caller.
        StubResult tail;
        tail.action = [](sh4::Ctx& c, Memory&) {
            c.r[15] = kStackTop;
            c.pr = kCallerPr;
        };
        stubs.stub(kForeign, tail);
        for (u32 t : {kJoin, kPartnerJoin, kRankEntries}) stubs.allow(t);
        for (u32 i = 0; i < 16; ++i) mem.put16(0x8c0da6a0 + 2 * i, kSceneD[i]);
        for (u32 i = 0; i < 17; ++i) mem.put16(0x8c0da828 + 2 * i, kRankD[i]);
        for (u32 i = 0; i < 16; ++i) mem.put16(0x8c0db284 + 2 * i, i == 3 ? u16(kForeign - 0x8c0db282) : 34);
    }
    // One frame of the watcher with these start codes (one per player).
    void watch(u16 scene, std::vector<u32> codes, u8 gate = 0, u8 joined = 0) {
        mem.put16(gs::kScene, scene);
        mem.put8(gs::kPlayerCount, u8(codes.size()));
        mem.put8(gs::kSceneGate, gate);
        mem.put8(gs::kJoinBits, joined);
        std::vector<StubResult> results;
        for (u32 c : codes) results.push_back(returns(c));
        stubs.script(kStartCode, results.empty() ? std::vector<StubResult>{returns(0)} : results);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0da0dc));
    }
    // Stub calls other than the start codes, the bookkeeping and the join steps' own callees,
    // with r4 where it is an argument (0 elsewhere).
    std::vector<std::pair<u32, u32>> actions() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target != kStartCode && c.target != kStartAnswer && c.target != kBookkeeping &&
                c.target != kStateCopy && c.target != kBoardStart && c.target != kJoinSound)
                out.emplace_back(c.target, c.target == kQueue || c.target == kSetProgram || c.target == kFill
                                               ? c.r[0]
                                               : 0);
        return out;
    }
    // Players joined by the two join steps (from the join sound, which each ends with).
    u8 join_bits() const { return mem.get8(gs::kJoinBits); }
};

TEST_F(StartRequests, AttractAndDemoScenesHandOver) {
    struct Case {
        const char* what;
        u16 scene;
        std::vector<u32> codes;
        u8 gate;
        Calls actions;  // target, r4
        bool clears_word;
    };
    const Case cases[] = {
        {"odd code wins, next player skipped", 0x0002, {1, 3}, 0,
         {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0a5f44}}, false},
        {"even then odd", 0x0002, {2, 1}, 0,
         {{kQueue, 0x8c0ea078}, {kMarkChange, 0}, {kSetProgram, 0x8c0a5f44},
          {kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0a5f44}}, false},
        {"exit under way: queue only", 0x0004, {1}, 0xff, {{kQueue, 0x8c0ea218}}, false},
        {"scene 8", 0x0008, {6}, 0, {{kQueue, 0x8c0ea078}, {kMarkChange, 0}, {kSetProgram, 0x8c0eaccc}}, false},
        {"scene 0x100", 0x0100, {1}, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0e98ec}}, false},
        {"scene 0x102 clears the word", 0x0102, {2}, 0,
         {{kQueue, 0x8c0ea078}, {kMarkChange, 0}, {kSetProgram, 0x8c0cbbac}}, true},
        {"rank display", 0x0103, {5}, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0d96c6}}, false},
        {"scene 0x104 clears the word", 0x0104, {1}, 0,
         {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c06ca7c}}, true},
        {"scene 0x106 queues only", 0x0106, {1}, 0, {{kQueue, 0x8c0ea218}}, false},
        {"code 0 does nothing", 0x0002, {0, 0}, 0, {}, false},
        {"scene 0", 0x0000, {1}, 0, {}, false},
        {"scene 1", 0x0001, {1}, 0, {}, false},
        {"scene 0x101", 0x0101, {1}, 0, {}, false},
        {"scene 0x105", 0x0105, {1}, 0, {}, false},
        {"scene 0xff00", 0xff00, {5}, 0, {}, false},
        {"scene 0x400", 0x0400, {5}, 0, {}, false},
        {"no players", 0x0002, {}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kHandOverWord, 0x12345678);
        watch(c.scene, c.codes, c.gate);
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(mem.get32(kHandOverWord), c.clears_word ? 0u : 0x12345678u);
        EXPECT_EQ(stubs.calls_to(kStartCode).size(), c.codes.size());
        // The bookkeeping closes every frame.
        ASSERT_GE(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[stubs.calls.size() - 2].target, kBookkeeping);
        EXPECT_EQ(stubs.calls.back().target, kStateCopy);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(StartRequests, CallSitesOfAHandOver) {
    watch(0x0002, {2, 1});
    EXPECT_EQ(call_order(), (Calls{{kStartCode, 0x8c0da104}, {kQueue, 0x8c0da1b0}, {kMarkChange, 0x8c0da1d0},
                                   {kSetProgram, 0x8c0da1dc}, {kStartCode, 0x8c0da104}, {kQueue, 0x8c0da1a0},
                                   {kMarkChange, 0x8c0da1d0}, {kSetProgram, 0x8c0da1dc},
                                   {kBookkeeping, 0x8c0dab70}, {kStateCopy, 0x8c0dab78}}));
}

TEST_F(StartRequests, TitleScenes) {
    struct Case {
        const char* what;
        u16 scene;
        std::vector<u32> codes;
        u8 vs_setting, joined_before;
        Calls actions;
        u8 joined_after;
    };
    const Case cases[] = {
        {"0x200 odd", 0x0200, {3}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea1d0}}, 0},
        {"0x200 even", 0x0200, {2}, 0, 0, {{kTimeout, 0}}, 0},
        {"0x201 code 1", 0x0201, {1}, 0, 0, {{kTimeout, 0}}, 0},
        {"0x201 join", 0x0201, {5}, 3, 0,
         {{kQueue, 0x8c0668e4}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea364}}, 0x01},
        {"0x201 join with partner", 0x0201, {0, 0, 5}, 4, 0,
         {{kQueue, 0x8c0668e4}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea364}}, 0x06},
        {"0x201 partner already in", 0x0201, {0, 0, 5}, 4, 0x02,
         {{kQueue, 0x8c0668e4}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea364}}, 0x06},
        {"0x201 player already in", 0x0201, {5}, 4, 0x01, {}, 0x01},
        {"0x2ff", 0x02ff, {5}, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kVsLimitSetting, c.vs_setting);
        watch(c.scene, c.codes, 0, c.joined_before);
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(join_bits(), c.joined_after);
        // Only the joining player goes through the board's start step.
        const u32 board_steps = c.joined_after != c.joined_before ? 1 : 0;
        EXPECT_EQ(stubs.calls_to(kBoardStart).size(), board_steps);
        EXPECT_EQ(stubs.calls_to(kJoinSound).size(),
                  u32(__builtin_popcount(c.joined_after & ~c.joined_before)));
    }
}

TEST_F(StartRequests, GameScenesByTheBranchTable) {
    struct Case {
        const char* what;
        u16 scene;
        u32 code;
        u8 joined_before;
        u8 rank;
        Calls actions;
        bool joins, marks, clears_word;
        u8 rank_after;
    };
    const Calls none;
    const Case cases[] = {
        {"38", 0x300, 5, 0, 0,
         {{kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c06ca7c}}, true, true, true, 0},
        {"38 needs code 5", 0x300, 1, 0, 0, none, false, false, false, 0},
        {"38 needs a new player", 0x300, 5, 0x01, 0, none, false, false, false, 0},
        {"186", 0x301, 5, 0, 0,
         {{kFill, 0x00ff0000}, {kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c0cbbac}},
         true, true, true, 0},
        {"826", 0x303, 5, 0, 0,
         {{kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c0d1eec}}, true, true, true, 0},
        {"942", 0x304, 5, 0, 0, {{kCountJoin, 0}, {kRecordsReset, 0}}, true, false, false, 0},
        {"1042", 0x305, 5, 0, 0, {{kCountJoin, 0}, {kRecordsReset, 0}, {kTimers, 0}}, true, false, false, 0},
        {"1100", 0x306, 5, 0, 0,
         {{kCountJoin, 0}, {kPlayerBits, 0}, {kQueue, 0x8c0d3930}, {kMarkChange, 0}, {kSetProgram, 0x8c0d384c}},
         true, false, false, 0},
        {"34", 0x307, 5, 0, 0, none, false, false, false, 0},
        {"934", 0x308, 5, 0, 0, none, false, false, false, 0},
        {"1190", 0x309, 5, 0, 0, none, false, false, false, 0},
        {"938", 0x30b, 5, 0, 0, none, false, false, false, 0},
        {"above 0x30f", 0x310, 5, 0, 0, none, false, false, false, 0},
        {"rank 0: 38", 0x302, 5, 0, 0,
         {{kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea618}}, true, true, false, 8},
        {"rank 1: 138", 0x302, 5, 0, 1,
         {{kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea7e0}}, true, true, false, 6},
        {"rank 2: 284", 0x302, 5, 0, 2,
         {{kCountJoin, 0}, {kQueue, 0x8c06625c}, {kMarkChange, 0}, {kSetProgram, 0x8c0e9a6c}}, true, true, false, 7},
        {"rank 3: 384", 0x302, 5, 0, 3, none, false, false, false, 3},
        {"rank 17", 0x302, 5, 0, 17, none, false, false, false, 17},
        {"rank join needs code 5", 0x302, 3, 0, 0, none, false, false, false, 0},
        {"rank join needs a new player", 0x302, 5, 0x01, 0, none, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(gs::kRank, c.rank);
        mem.put8(kModeByte3, 0xf0);
        mem.put32(kHandOverWord, 0x12345678);
        watch(c.scene, {c.code}, 0, c.joined_before);
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(join_bits(), c.joins ? 0x01 : c.joined_before);
        EXPECT_EQ(mem.get8(kModeByte3), c.marks ? 0x01u : 0xf0u);
        EXPECT_EQ(mem.get32(kHandOverWord), c.clears_word ? 0u : 0x12345678u);
        EXPECT_EQ(mem.get8(gs::kRank), c.rank_after);
    }
}

TEST_F(StartRequests, UnknownTableValuesPassControlOn) {
    struct Case {
        const char* what;
        u16 scene;
        u8 rank;
        u32 code;
        u32 branch;
    };
    const Case cases[] = {{"game-scene table", 0x30a, 0, 1, 0x8c0da69a}, {"rank table", 0x302, 4, 5, 0x8c0da820}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(gs::kRank, c.rank);
        watch(c.scene, {c.code, c.code});
        // The run ends at the foreign code: no second player, no bookkeeping.
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kStartCode);
        ASSERT_EQ(stubs.calls_to(kForeign).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kForeign)[0].pc, c.branch);
    }
}

TEST_F(StartRequests, JoinStepsStoreInOrder) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 self;
        bool board_and_entries;
    };
    const Case cases[] = {{"join", fn_8c0dabc8, 0x8c0dabc8, true}, {"partner join", fn_8c0dacf4, 0x8c0dacf4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(gs::kJoinBits, 0x01);
        mem.put8(gs::kModeWord, 0x10);
        mem.put8(gs::kPlayerBitsCa8c, 0xff);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(call(c.fn, 2));
        const u32 s = c.self, rec = gs::player_record(2);
        std::vector<StoreRecord> want = {
            {gs::kJoinBits, 1, 0x05, s},        {gs::kModeWord, 1, 0x14, s},     {gs::kPlayerState + 2, 1, 1, s},
            {gs::kPlayerBitsCa8c, 1, 0xeb, s}, {rec + gs::kHuman, 1, 1, s},     {rec + 0x44, 4, 0, s},
            {rec + 0x48, 4, 0, s},              {rec + 0x4c, 4, 0, s},           {rec + 0x14, 2, 0, s},
            {kRankPositions1 + 2, 1, 0xff, s},  {kRankPositions2 + 2, 1, 0xff, s}};
        if (c.board_and_entries) {
            want.push_back({kRankEntry1, 1, 0, kRankEntries});
            want.push_back({kRankEntry2, 1, 0, kRankEntries});
        }
        want.push_back({kStateFlagsCaa2, 1, 0, s});
        EXPECT_EQ(global_stores(), want);
        Calls calls;
        if (c.board_and_entries) calls.push_back({kBoardStart, 0x8c0dabd8});
        calls.push_back({kJoinSound, c.board_and_entries ? 0x8c0dacd0u : 0x8c0dadd8u});
        EXPECT_EQ(call_order(), calls);
        if (c.board_and_entries) EXPECT_EQ(stubs.calls[0].r[0], 2u);
    }
}

class DeferredStartRequest : public StartRequests {
protected:
    void request(u16 scene, std::vector<u32> answers, u8 pending = 1, u8 held = 0, u8 gate = 0) {
        mem.put16(gs::kScene, scene);
        mem.put8(gs::kPlayerCount, u8(answers.size()));
        mem.put8(gs::kSceneGate, gate);
        mem.put8(kStartRequestByte, pending);
        mem.put8(kDispatchPlayerBits, held);
        std::vector<StubResult> results;
        for (u32 a : answers) results.push_back(returns(a));
        if (results.empty()) results.push_back(returns(0));
        stubs.stub(kStartAnswer);
        stubs.script(kStartAnswer, results);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0dadfc));
    }
};

TEST_F(DeferredStartRequest, ActsByScene) {
    struct Case {
        const char* what;
        u16 scene;
        std::vector<u32> answers;
        u8 held, gate;
        Calls actions;
        u8 pending_after;
        bool clears_word;
    };
    const Case cases[] = {
        {"two players, last answer wins", 0x0002, {1, 0}, 0, 0,
         {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0a5f44},
          {kQueue, 0x8c0ea078}, {kMarkChange, 0}, {kSetProgram, 0x8c0a5f44}}, 0, false},
        {"scene 4", 0x0004, {2}, 0, 0, {{kQueue, 0x8c0ea078}, {kMarkChange, 0}, {kSetProgram, 0x8c0ea498}}, 0, false},
        {"scene 8", 0x0008, {1}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0eaccc}}, 0, false},
        {"scene 0x100", 0x0100, {1}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0e98ec}}, 0, false},
        {"scene 0x102", 0x0102, {1}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0cbbac}}, 0, true},
        {"scene 0x103", 0x0103, {1}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c0d96c6}}, 0, false},
        {"scene 0x104", 0x0104, {1}, 0, 0, {{kQueue, 0x8c0ea218}, {kMarkChange, 0}, {kSetProgram, 0x8c06ca7c}}, 0, true},
        {"scenes 0, 1, 5-7 drop it", 0x0006, {1}, 0, 0, {}, 0, false},
        {"scene 3 keeps it", 0x0003, {1}, 0, 0, {}, 1, false},
        {"scene 0x0050 keeps it", 0x0050, {1}, 0, 0, {}, 1, false},
        {"scene 0x101 drops it", 0x0101, {1}, 0, 0, {}, 0, false},
        {"scene 0x106 drops it", 0x0106, {1}, 0, 0, {}, 0, false},
        {"scene 0x201 drops it", 0x0201, {1}, 0, 0, {}, 0, false},
        {"table 34 drops it", 0x0300, {1}, 0, 0, {}, 0, false},
        {"scene 0x310 drops it", 0x0310, {1}, 0, 0, {}, 0, false},
        {"scene 0xff00 drops it", 0xff00, {1}, 0, 0, {}, 0, false},
        {"scene 0x400 keeps it", 0x0400, {1}, 0, 0, {}, 1, false},
        {"no players", 0x0002, {}, 0, 0, {}, 1, false},
        {"held by bit 0", 0x0002, {1}, 1, 0, {}, 1, false},
        {"held by bit 1", 0x0002, {1}, 2, 0, {}, 1, false},
        {"exit under way", 0x0002, {1}, 0, 0xff, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kHandOverWord, 0x12345678);
        request(c.scene, c.answers, 1, c.held, c.gate);
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(mem.get8(kStartRequestByte), c.pending_after);
        EXPECT_EQ(mem.get32(kHandOverWord), c.clears_word ? 0u : 0x12345678u);
    }
}

TEST_F(DeferredStartRequest, NothingPendingReadsNothingElse) {
    request(0x0002, {1}, 0);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get8(kStartRequestByte), 0u);
}

TEST_F(DeferredStartRequest, UnknownTableValuePassesControlOn) {
    request(0x0303, {1, 1});
    EXPECT_EQ(call_order(), (Calls{{kStartAnswer, 0x8c0dae30}, {kForeign, stubs.calls.back().pr}}));
    EXPECT_EQ(stubs.calls.back().pc, 0x8c0db27eu);
    EXPECT_EQ(mem.get8(kStartRequestByte), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
