// The game-state resets (store order per reset, the bytes they keep, their calls and cycles),
// the rank-entry bytes and the settings copy into the scene bytes.
#include "gen/records/guest_main.h"
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_flow;
namespace gs = game_state;

constexpr u32 kRankEntries = 0x8c0d9c38;
constexpr u32 kVersusLimit = 0x8c0948fc;
constexpr u32 kPlayerSlots = 0x8c094e9e;
constexpr u32 kBoardRecordCopy = 0x8c0f91bc;

class GameStateResets : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.allow(kRankEntries);
        stubs.stub(kVersusLimit);
        stubs.stub(kPlayerSlots);
    }
    void prepare() {
        // Every byte the resets might reach holds a marker, so untouched bytes show.
        for (u32 a = 0x8c27ca90; a < 0x8c27cb80; ++a) mem.put8(a, 0xaa);
        for (u32 a = kRankEntry1; a < kRankEntry1 + 2; ++a) mem.put8(a, 0xaa);
        for (u32 a = kRankPositions1; a < kRankPositions2 + 4; ++a) mem.put8(a, 0x11);
        mem.put32(kDebugTaskFlags, 0xaaaaaaaa);
        mem.put16(kSceneWord369e1c, 0xaaaa);
    }
};

struct Stored {
    u32 address;
    u32 size;
    u64 value;
};

TEST_F(GameStateResets, StoreOrderAndCallsOfEachReset) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 self;
        std::vector<Stored> stores;  // before the rank positions
        bool clears_entries;
        std::vector<u32> returns;  // of the versus-limit and player-slot calls
    };
    const Stored debug{kDebugTaskFlags, 4, 0}, join{gs::kJoinBits, 1, 0}, in_game{gs::kPlayersInGame, 1, 0},
        scene{gs::kScene, 2, 0}, count{gs::kPlayerCount, 1, 2}, rank{gs::kRank, 1, 0},
        fight{kFightIndex, 1, 0}, versus{kVersusCount, 4, 0}, b9e{kStateByteCa9e, 1, 0},
        b9f{kStateByteCa9f, 1, 0}, ba1{kStateByteCaa1, 1, 0}, ba2{kStateFlagsCaa2, 1, 0},
        w1c{kSceneWord369e1c, 2, 0}, source{kStartRequestSource, 1, 0}, request{kStartRequestByte, 1, 0},
        gate{gs::kSceneGate, 1, 0};
    const Case cases[] = {
        {"start-up", fn_8c0d9c58, 0x8c0d9c58,
         {debug, join, in_game, scene, count, rank, fight, versus, b9e, b9f, ba1, ba2, w1c, source, request, gate},
         true, {0x8c0d9d4c, 0x8c0d9d54}},
        {"new game from scene 5", fn_8c0d9d60, 0x8c0d9d60,
         {debug, join, in_game, count, rank, fight, b9e, b9f, ba1, ba2, w1c, gate},
         false, {0x8c0d9e1c, 0x8c0d9e24}},
        {"rank display leave", fn_8c0d9e30, 0x8c0d9e30,
         {debug, join, in_game, scene, count, rank, fight, b9e, b9f, ba1, ba2, w1c},
         true, {0x8c0d9f04, 0x8c0d9f0c}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        mem.clear_logs();
        stubs.calls.clear();
        const u64 cycles = run_cycles(c.fn);
        std::vector<StoreRecord> want;
        for (const Stored& s : c.stores) want.push_back({s.address, s.size, s.value, c.self});
        for (u32 i = 0; i < 4; ++i) {
            want.push_back({kRankPositions1 + i, 1, 0xff, c.self});
            want.push_back({kRankPositions2 + i, 1, 0xff, c.self});
        }
        if (c.clears_entries) {
            want.push_back({kRankEntry1, 1, 0, kRankEntries});
            want.push_back({kRankEntry2, 1, 0, kRankEntries});
        }
        EXPECT_EQ(global_stores(), want);
        EXPECT_EQ(call_order(), (std::vector<std::pair<u32, u32>>{{kVersusLimit, c.returns[0]},
                                                                   {kPlayerSlots, c.returns[1]}}));
        // Bytes between the listed ones are not touched; a kept rank entry keeps its value.
        EXPECT_EQ(mem.get8(0x8c27caa0), 0xaau);
        EXPECT_EQ(mem.get8(0x8c27caa3), 0xaau);
        EXPECT_EQ(mem.get8(kRankEntry1), c.clears_entries ? 0u : 0xaau);
        // Rule cycles: entry, push, stores, calls, pop, return, and the rank-entry routine's 5.
        const u64 own = 1 + 1 + want.size() - (c.clears_entries ? 2 : 0) + 2 * (c.clears_entries ? 3 : 2) + 1 + 2;
        EXPECT_EQ(cycles, own + (c.clears_entries ? 5 : 0));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(GameStateResets, RankEntriesTakeTheLowBytes) {
    ASSERT_TRUE(call(fn_8c0d9c38, 0x12345603, 0xffffff0a));
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kRankEntry1, 1, 0x03, kRankEntries},
                                                         {kRankEntry2, 1, 0x0a, kRankEntries}}));
}

class SettingsCopy : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.stub(kBoardRecordCopy);
    }
    // Runs the copy over these settings (+0 .. +0x0b) and board record bytes.
    void copy(const std::array<u8, 12>& settings, const std::array<u8, 5>& board) {
        for (u32 i = 0; i < 12; ++i) mem.put8(guest_main::kGameSettings + i, settings[i]);
        StubResult copy_board;
        copy_board.action = [board](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < 5; ++i) m.write8(c.r[4] + i, board[i]);
        };
        stubs.stub(kBoardRecordCopy, copy_board);
        mem.put8(gs::kGate, 0xff);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0d9f10));
    }
    std::vector<u8> scene_bytes() const { return mem.get_bytes(kSceneBytes, kSceneBytesCount); }
};

TEST_F(SettingsCopy, SceneBytesAndGateBits) {
    struct Case {
        const char* what;
        std::array<u8, 12> settings;
        std::array<u8, 5> board;
        std::vector<u8> bytes;
    };
    const Case cases[] = {
        {"no gate bit", {9, 0x21, 2, 0x23, 3, 0, 0, 0, 0, 0, 0x2a, 0x2b}, {1, 0x51, 0x52, 0, 0x54},
         {0x21, 0x23, 1, 3, 0x52, 0x51, 0x54, 0x2a, 0x2b, 0x00, 1}},
        {"every gate bit", {9, 0x21, 1, 0x23, 3, 1, 1, 1, 1, 0, 0x2a, 0x2b}, {0, 0x51, 0x52, 1, 0x54},
         {0x21, 0x23, 1, 3, 0x52, 0x51, 0x54, 0x2a, 0x2b, 0x7f, 1}},
        {"only the value 1 sets a bit", {9, 0x21, 2, 0x23, 3, 2, 0xff, 2, 0x81, 2, 0x2a, 0x2b},
         {0xff, 0x51, 0x52, 2, 0x54}, {0x21, 0x23, 1, 3, 0x52, 0x51, 0x54, 0x2a, 0x2b, 0x00, 1}},
        {"versus limit forced to 4", {9, 0x21, 0, 0x23, 3, 0, 0, 1, 0, 1, 0x2a, 0x2b}, {1, 0, 0, 1, 0},
         {0x21, 0x23, 1, 4, 0, 0, 0, 0x2a, 0x2b, 0x11, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copy(c.settings, c.board);
        EXPECT_EQ(scene_bytes(), c.bytes);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0d9f1cu);
        EXPECT_EQ(stubs.calls[0].r[0], kStackTop - 12);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(SettingsCopy, StoreOrderRebuildsTheGateFromZero) {
    copy({0, 5, 1, 6, 7, 0, 1, 1, 0, 1, 8, 9}, {0, 2, 3, 0, 4});
    const u32 s = kSceneBytes, pc = 0x8c0d9f10;
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{
                                   {s + 0, 1, 5, pc}, {s + 2, 1, 1, pc}, {s + 1, 1, 6, pc}, {s + 3, 1, 7, pc},
                                   {s + 3, 1, 4, pc}, {s + 4, 1, 3, pc}, {s + 5, 1, 2, pc}, {s + 6, 1, 4, pc},
                                   {s + 7, 1, 8, pc}, {s + 8, 1, 9, pc}, {s + 9, 1, 0, pc}, {s + 9, 1, 0x01, pc},
                                   {s + 9, 1, 0x09, pc}, {s + 9, 1, 0x49, pc}, {s + 9, 1, 0x69, pc},
                                   {s + 10, 1, 1, pc}}));
}

}  // namespace
}  // namespace orvex::gen::test
