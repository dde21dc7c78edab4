// Per-frame credit monitor: the coin event and sound, the change and join bits, the saved copies
// of the board's records (frame bytes the board leaves unwritten included), the hand-over to
// scene 6 on a service request, the top-ten saves and which prompt and display are drawn.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/tavun_part_12/credit_monitor.h"
#include "tests/gen/credits/board_stubs.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace gs = game_state;

constexpr u32 kCoinSound = 0x8c0a1b00;
constexpr u32 kMoveBytes = 0x8c0fc658;
constexpr u32 kSaveRecordSet = 0x8c05b5a4;
constexpr u32 kTopTenStep = 0x8c0eafc4;
constexpr u32 kPrompt = 0x8c0d4b20;
constexpr u32 kDisplay = 0x8c0d586c;
constexpr u32 kSetHandler = 0x8c07a134;
// Five saved registers, then the 68-byte frame: the settings copy, the coin copy 20 bytes up.
constexpr u32 kFrame = 0x8c7f0000 - 20 - 68;

class CreditMonitor : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kCopySettings, copy_settings());
        stubs.stub(kCopyCoinState, copy_coin_state());
        stubs.stub(kMoveBytes, copy_bytes());
        stubs.stub(kCoinSound);
        stubs.stub(kServiceRead, returns(0));
        stubs.stub(kSaveRecordSet);
        stubs.stub(kTopTenStep);
        stubs.stub(kPrompt);
        stubs.stub(kDisplay);
        stubs.stub(kSetHandler);
        stubs.allow(0x8c0d64d6);  // the hand-over runs translated
        mark_stack(mem, kStackTop, 128);
        mem.put16(gs::kScene, 0x100);
        mem.put8(gs::kPlayerCount, 2);
    }
    // One frame with the board's records `b` and a coin event or none.
    bool frame(const BoardCoins& b, bool event) {
        put_board(mem, b);
        stubs.stub(kTakeCoinEvent, returns(event ? 1 : 0));
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        before = regs();
        return run(fn_8c0d4784);
    }
    sh4::Ctx before{};  // the registers the last frame started with
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(CreditMonitor, CoinEventSetsChangeAndJoinBits) {
    struct Case {
        const char* name;
        u8 per_player;
        u8 player_count;
        u8 bits_ca89;
        u16 scene;
        u16 now[2];
        u16 saved[2];
        bool event;
        u8 join_before;
        u8 change;
        u8 join;
    };
    const Case cases[] = {
        {"no event", 1, 2, 3, 0x100, {3, 4}, {0, 0}, false, 0x05, 0, 0x05},
        {"common counts mark both players", 0, 1, 1, 0x100, {0, 0}, {0, 0}, true, 0, 3, 3},
        {"per-player counts mark who changed", 1, 2, 3, 0x100, {3, 1}, {2, 1}, true, 0, 1, 1},
        {"per-player, second player", 1, 2, 2, 0x100, {3, 2}, {3, 1}, true, 0x01, 2, 2},
        {"no count changed", 1, 2, 3, 0x100, {3, 1}, {3, 1}, true, 0x80, 0, 0x80},
        {"players past the count are not compared", 1, 1, 3, 0x100, {3, 2}, {3, 1}, true, 0x80, 0, 0x80},
        {"join bits clear leave requests", 0, 2, 0x04, 0x100, {0, 0}, {0, 0}, true, 0x40, 3, 0x40},
        {"scene 0x3xx clears requests", 0, 2, 2, 0x305, {0, 0}, {0, 0}, true, 0x02, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kPlayerCount, c.player_count);
        mem.put8(cr::kPlayerBitsCa89, c.bits_ca89);
        mem.put16(gs::kScene, c.scene);
        mem.put8(cr::kJoinRequestBits, c.join_before);
        mem.put8(cr::kCreditChangeBits, 0xff);
        for (u32 i = 0; i < 2; ++i)
            mem.put16(cr::kSavedCoinState + cr::coin_state::player(i) + cr::coin_state::kPlayerCoins,
                      c.saved[i]);
        BoardCoins b;
        b.per_player = c.per_player;
        b.player_coins[0] = c.now[0];
        b.player_coins[1] = c.now[1];
        ASSERT_TRUE(frame(b, c.event));
        EXPECT_EQ(mem.get8(cr::kCoinEvent), c.event ? 1 : 0);
        EXPECT_EQ(mem.get8(cr::kCreditChangeBits), c.change);
        EXPECT_EQ(mem.get8(cr::kJoinRequestBits), c.join);
        EXPECT_EQ(stubs.calls_to(kCoinSound).size(), c.event ? 1u : 0u);
        expect_kept(before, {0, 1, 2, 4, 5});
        for (const StoreRecord& s : mem.stores)
            if (s.pc != 0) EXPECT_EQ(s.pc, 0x8c0d4784u);
    }
}

TEST_F(CreditMonitor, SavesBothFrameCopiesWholeEveryFrame) {
    BoardCoins b;
    b.per_player = 1;
    b.coins = 7;
    b.credits = 3;
    b.credit_ready = 1;
    b.player_coins[1] = 9;
    ASSERT_TRUE(frame(b, false));
    const std::vector<StubCall> copies = stubs.calls_to(kCopySettings);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].r[0], kFrame);
    EXPECT_EQ(stubs.calls_to(kCopyCoinState)[0].r[0], kFrame + 20);
    // The board leaves byte 2 of the settings and +9 of the coin block unwritten: the saved
    // copies carry the frame's own bytes there.
    EXPECT_EQ(mem.get_bytes(cr::kSavedBoardSettings, 17), mem.get_bytes(kFrame, 17));
    EXPECT_EQ(mem.get_bytes(cr::kSavedCoinState, 48), mem.get_bytes(kFrame + 20, 48));
    EXPECT_EQ(mem.get8(cr::kSavedBoardSettings + 2), u8(0x5a ^ 86));
    EXPECT_EQ(mem.get16(cr::kSavedCoinState + cr::coin_state::kCoins), 7);
    EXPECT_EQ(mem.get16(cr::kSavedCoinState + cr::coin_state::kCredits), 3);
    EXPECT_EQ(mem.get8(cr::kSavedCoinState + cr::coin_state::kCreditReady), 1);
    const std::vector<StubCall> moves = stubs.calls_to(kMoveBytes);
    ASSERT_EQ(moves.size(), 2u);
    // Drawn with both copies: the prompt, then the display.
    EXPECT_EQ(targets(), (std::vector<u32>{kCopySettings, kCopyCoinState, kTakeCoinEvent, kMoveBytes,
                                           kMoveBytes, kServiceRead, kPrompt, kDisplay}));
    for (u32 t : {kPrompt, kDisplay}) {
        EXPECT_EQ(stubs.calls_to(t)[0].r[0], kFrame);
        EXPECT_EQ(stubs.calls_to(t)[0].r[1], kFrame + 20);
    }
}

TEST_F(CreditMonitor, CreditsOverManyFrames) {
    // Per-player coins: each frame compares against the previous frame's copy.
    struct Frame {
        bool event;
        u16 coins[2];
        u8 change;
    };
    const Frame frames[] = {
        {false, {0, 0}, 0}, {true, {1, 0}, 1}, {false, {1, 0}, 0},
        {true, {1, 1}, 2},  {true, {2, 2}, 3}, {true, {2, 2}, 0},
    };
    mem.put8(cr::kPlayerBitsCa89, 3);
    u32 n = 0;
    for (const Frame& fr : frames) {
        SCOPED_TRACE(n++);
        mem.put32(guest_main::kFrameCounter, n);
        BoardCoins b;
        b.per_player = 1;
        b.player_coins[0] = fr.coins[0];
        b.player_coins[1] = fr.coins[1];
        mem.put8(cr::kJoinRequestBits, 0);
        ASSERT_TRUE(frame(b, fr.event));
        EXPECT_EQ(mem.get8(cr::kCreditChangeBits), fr.change);
        EXPECT_EQ(mem.get8(cr::kJoinRequestBits), fr.change);
        for (u32 i = 0; i < 2; ++i)
            EXPECT_EQ(mem.get16(cr::kSavedCoinState + cr::coin_state::player(i) +
                                cr::coin_state::kPlayerCoins),
                      fr.coins[i]);
    }
}

TEST_F(CreditMonitor, ServiceRequestHandsOverToSceneSix) {
    struct Case {
        u16 scene;
        bool handed_over;
    };
    for (const Case& c : {Case{0x100, true}, Case{0x305, true}, Case{6, false}}) {
        SCOPED_TRACE(c.scene);
        mem.put16(gs::kScene, c.scene);
        mem.put8(cr::kTopTenFlags, 0x0c);
        mem.put8(cr::kPlayerBitsCa89, 0);
        stubs.stub(kServiceRead, returns(1));
        BoardCoins b;
        b.coins = 5;
        ASSERT_TRUE(frame(b, true));
        // Change bits and copies as on any frame; nothing saved or drawn.
        EXPECT_EQ(mem.get8(cr::kCreditChangeBits), 3);
        EXPECT_EQ(mem.get16(cr::kSavedCoinState + cr::coin_state::kCoins), 5);
        EXPECT_EQ(mem.get8(cr::kTopTenFlags), 0x0c);
        std::vector<u32> want{kCopySettings, kCopyCoinState, kTakeCoinEvent, kCoinSound,
                              kMoveBytes,    kMoveBytes,     kServiceRead};
        if (c.handed_over) want.push_back(kSetHandler);
        EXPECT_EQ(targets(), want);
        if (c.handed_over) {
            const StubCall set = stubs.calls_to(kSetHandler)[0];
            EXPECT_EQ(set.r[0], cr::kSceneSixHandler);
            EXPECT_EQ(set.pr, 0x8c0d64ecu);
        }
    }
}

TEST_F(CreditMonitor, TopTenSavesAndPromptChoice) {
    struct Case {
        const char* name;
        u8 player_count;
        u8 flags[2];
        std::vector<u32> saves;
        u8 flags_after[2];
        bool prompt;
    };
    const Case cases[] = {
        {"nothing to save", 2, {0, 0}, {}, {0, 0}, true},
        {"set 3 before set 4", 2, {0x0c, 0}, {3, 4}, {0, 0}, true},
        {"second player saves", 2, {0, 0x08}, {4}, {0, 0}, true},
        {"entry under way hides the prompt", 2, {0x10, 0x05}, {3}, {0x10, 0x01}, false},
        {"players past the count", 1, {0, 0x0e}, {}, {0, 0x0e}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kPlayerCount, c.player_count);
        mem.put8(cr::kTopTenFlags, c.flags[0]);
        mem.put8(cr::kTopTenFlags + 1, c.flags[1]);
        ASSERT_TRUE(frame(BoardCoins{}, false));
        std::vector<u32> saves;
        for (const StubCall& s : stubs.calls_to(kSaveRecordSet)) saves.push_back(s.r[0]);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(mem.get8(cr::kTopTenFlags), c.flags_after[0]);
        EXPECT_EQ(mem.get8(cr::kTopTenFlags + 1), c.flags_after[1]);
        EXPECT_EQ(stubs.calls_to(kPrompt).size(), c.prompt ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kTopTenStep).size(), c.prompt ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kDisplay).size(), 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
