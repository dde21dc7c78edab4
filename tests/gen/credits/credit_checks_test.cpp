// Join check, start check and credit state: the codes each returns for the board's coin state,
// the game-state bytes and the start requests, and the frames they fill.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_12/credit_checks.h"
#include "tests/gen/credits/board_stubs.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace gs = game_state;

class CreditChecks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kCopySettings, copy_settings());
        stubs.stub(kCopyCoinState, copy_coin_state());
        stubs.stub(kIoState, returns(board_io::io_state::kBase));
        mem.put8(gs::kPlayerCount, 2);
        mem.put16(gs::kScene, 0x100);
    }
    // The board's permission: one answer per call.
    void permission(std::vector<u32> answers) {
        std::vector<StubResult> results;
        for (u32 a : answers) results.push_back(returns(a));
        stubs.script(kPermission, results);
    }
    // The board's credit values: `remainder` coins towards the next credit.
    void remainder(u8 coins) {
        StubResult s;
        s.action = [coins](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[5] + cr::credit_status::kCoinRemainder, coins);
        };
        stubs.stub(kCreditValues, s);
    }
};

TEST_F(CreditChecks, JoinCheckCodes) {
    struct Case {
        const char* name;
        u32 player;
        u8 bits_ca89;
        u8 top_ten;
        u8 state;
        u8 event;
        bool io_start;
        u16 input;
        std::vector<u32> answers;
        u16 scene;
        u8 coins_per_credit;
        u8 remainder;
        u32 result;
        u32 asked;  // calls of the permission
    };
    const Case cases[] = {
        {"join bit set", 0, 1, 0, 0, 1, true, 0x2000, {1}, 0x100, 2, 1, 0, 0},
        {"other player's join bit", 1, 1, 0, 0, 1, true, 0x2000, {1}, 0x100, 2, 1, 1, 1},
        {"top-ten entry", 1, 0, 0x02, 0, 1, true, 0x2000, {1}, 0x100, 2, 1, 0, 0},
        {"state 1", 0, 0, 0, 1, 1, true, 0x2000, {1}, 0x100, 2, 1, 0, 0},
        {"state 3", 0, 0, 0, 3, 1, true, 0x2000, {1}, 0x100, 2, 1, 0, 0},
        {"coin, allowed", 0, 0, 0, 2, 1, false, 0, {1}, 0x100, 2, 1, 1, 1},
        {"coin, refused", 0, 0, 0, 0, 1, false, 0, {0}, 0x100, 2, 1, 2, 1},
        {"no start request", 0, 0, 0, 0, 0, false, 0x2000, {1}, 0x100, 2, 1, 0, 0},
        {"allowed, no input bit", 0, 0, 0, 0, 0, true, 0x1f00, {1}, 0x100, 2, 1, 0, 1},
        {"start", 0, 0, 0, 0, 0, true, 0x2000, {1, 1}, 0x100, 2, 1, 5, 2},
        {"allowed then refused", 0, 0, 0, 0, 0, true, 0x2000, {1, 2}, 0x100, 2, 1, 6, 2},
        {"refused with part credit", 1, 0, 0, 0, 0, true, 0x2000, {0}, 0x100, 2, 1, 6, 1},
        {"refused, no input bit", 1, 0, 0, 0, 0, true, 0x0100, {0}, 0x100, 2, 1, 0, 1},
        {"refused in scene 0x200", 0, 0, 0, 0, 0, true, 0x2000, {0}, 0x200, 2, 1, 0, 1},
        {"refused in scene 0x201", 0, 0, 0, 0, 0, true, 0x2000, {0}, 0x201, 2, 1, 0, 1},
        {"refused, one coin a credit", 0, 0, 0, 0, 0, true, 0x2000, {0}, 0x100, 1, 1, 0, 1},
        {"refused, no coins towards", 0, 0, 0, 0, 0, true, 0x2000, {0}, 0x100, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardCoins b;
        b.per_player = 1;
        b.coins_per_credit = c.coins_per_credit;
        put_board(mem, b);
        mem.put8(cr::kPlayerBitsCa89, c.bits_ca89);
        mem.put8(cr::kTopTenFlags + c.player, c.top_ten);
        mem.put8(gs::kPlayerState + c.player, c.state);
        mem.put8(cr::kCoinEvent, c.event);
        mem.put32(board_io::io_state::kBase + 8, c.io_start ? 0x2000 : 0xdfff);
        mem.put16(gs::kScene, c.scene);
        stubs.stub(kInputField, returns(c.input));
        permission(c.answers);
        remainder(c.remainder);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0x100 | c.player;  // a byte argument
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d4510));
        EXPECT_EQ(ctx.r[0], c.result);
        const std::vector<StubCall> asked = stubs.calls_to(kPermission);
        ASSERT_EQ(asked.size(), c.asked);
        for (const StubCall& a : asked) EXPECT_EQ(a.r[0], c.player);
        expect_kept(before, {0, 1, 4, 5});
        mem.put8(cr::kTopTenFlags + c.player, 0);
        mem.put8(gs::kPlayerState + c.player, 0);
    }
}

TEST_F(CreditChecks, JoinCheckFillsTheStatusOfTheCountThatApplies) {
    // Four saved registers, then the 80-byte frame with a status per player at +68.
    constexpr u32 kFrame = 0x8c7f0000 - 16 - 80;
    struct Case {
        u8 per_player;
        u32 player;
        u32 slot;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.per_player);
        BoardCoins b;
        b.per_player = c.per_player;
        put_board(mem, b);
        mem.put8(cr::kCoinEvent, 0);
        mem.put32(board_io::io_state::kBase + 8, 0);
        remainder(0);
        stubs.calls.clear();
        ctx.r[4] = c.player;
        ASSERT_TRUE(run(fn_8c0d4510));
        const std::vector<StubCall> values = stubs.calls_to(kCreditValues);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].r[0], c.slot);
        EXPECT_EQ(values[0].r[1], kFrame + 68 + 3 * c.player);
        EXPECT_EQ(stubs.calls_to(kCopySettings)[0].r[0], kFrame);
        EXPECT_EQ(stubs.calls_to(kCopyCoinState)[0].r[0], kFrame + 20);
    }
}

TEST_F(CreditChecks, StartCheckAsksTwice) {
    struct Case {
        u8 state;
        std::vector<u32> answers;
        u32 result;
        u32 asked;
    };
    const Case cases[] = {
        {1, {1}, 0, 0}, {0, {0}, 0, 1}, {0, {2}, 0, 1}, {0, {1, 1}, 1, 2}, {0, {1, 0}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        mem.put8(gs::kPlayerState + 1, c.state);
        permission(c.answers);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 1;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d4720));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(stubs.calls_to(kPermission).size(), c.asked);
        expect_kept(before, {0, 4});
        EXPECT_TRUE(mem.stores.size() >= 2);
    }
}

TEST_F(CreditChecks, CreditState) {
    struct Case {
        const char* name;
        u8 player_count;
        BoardCoins board;
        u32 result;
    };
    BoardCoins free_play;
    free_play.free_play = 1;
    free_play.per_player = 1;
    BoardCoins common_ready;
    common_ready.credit_ready = 1;
    BoardCoins common_coins;
    common_coins.coins = 1;
    BoardCoins per_player_coins;
    per_player_coins.per_player = 1;
    per_player_coins.player_coins[1] = 3;
    BoardCoins ready_after_coins = per_player_coins;
    ready_after_coins.player_coins[0] = 1;
    ready_after_coins.player_ready[1] = 1;
    BoardCoins coins_past_count = per_player_coins;
    const Case cases[] = {
        {"free play", 2, free_play, 0},
        {"common credit ready", 2, common_ready, 0},
        {"common coins", 2, common_coins, 1},
        {"common nothing", 2, BoardCoins{}, 2},
        {"per-player coins", 2, per_player_coins, 1},
        {"a ready player wins over coins", 2, ready_after_coins, 0},
        {"per-player, no players", 0, ready_after_coins, 2},
        {"coins past the player count", 1, coins_past_count, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kPlayerCount, c.player_count);
        put_board(mem, c.board);
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d49ee));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 4});
        // Nothing is written outside the routine's own stack.
        for (const StoreRecord& s : mem.stores)
            if (s.pc != 0) EXPECT_GE(s.address, 0x8c7f0000u - 12 - 72);
    }
}

}  // namespace
}  // namespace orvex::gen::test
