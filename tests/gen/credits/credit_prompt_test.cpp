// Credit prompt driver and page: when a prompt is drawn, which one, where, with which fixed
// sprite arguments.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_12/credit_prompt.h"
#include "tests/gen/credits/board_stubs.h"
#include "tests/gen/credits/sprite_recorder.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace cs = credits::coin_state;
namespace gs = game_state;

constexpr u32 kSettings = 0x8c300000, kCoins = 0x8c300020;
constexpr u32 kPass = 0x8c0d506c, kPage = 0x8c0d4b9c;

class CreditPrompt : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kSpriteDraw);
        prompt_floats(mem);
        mem.put8(gs::kPlayerCount, 2);
    }
    void records(u8 free_play, u8 per_player, u8 ready, u16 coins, std::vector<u8> player_ready,
                 std::vector<u16> player_coins) {
        mem.put8(kSettings + cr::board_settings::kFreePlay, free_play);
        mem.put8(kSettings + cr::board_settings::kPerPlayerCoins, per_player);
        mem.put8(kCoins + cs::kCreditReady, ready);
        mem.put16(kCoins + cs::kCoins, coins);
        for (u32 i = 0; i < 4; ++i) {
            mem.put8(kCoins + cs::player(i) + cs::kPlayerCreditReady, i < player_ready.size() ? player_ready[i] : 0);
            mem.put16(kCoins + cs::player(i) + cs::kPlayerCoins, i < player_coins.size() ? player_coins[i] : 0);
        }
    }
    bool call(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSettings;
        ctx.r[5] = kCoins;
        before = regs();
        return run(fn);
    }
    sh4::Ctx before{};
};

TEST_F(CreditPrompt, DriverPicksPassPageOrNothing) {
    stubs.stub(kPass);
    stubs.stub(kPage);
    struct Case {
        const char* name;
        u8 dispatch;
        u16 scene;
        u32 frame;
        u32 called;  // 0: nothing
    };
    const Case cases[] = {
        {"dispatch bit 1", 2, 0x100, 0x40, 0},
        {"scene below 0x100", 0, 0x0ff, 0x40, 0},
        {"scene 0x3xx, hidden phase", 0, 0x305, 0x00, kPass},
        {"scene 0x3xx, prompt phase", 1, 0x3ff, 0x40, kPass},
        {"other scene, prompt phase", 0, 0x100, 0x7f, kPage},
        {"other scene, hidden phase", 0, 0x200, 0x80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(gs::kDispatchFlags, c.dispatch);
        mem.put16(gs::kScene, c.scene);
        mem.put32(cr::kFrameCount, c.frame);
        ASSERT_TRUE(call(fn_8c0d4b20));
        ASSERT_EQ(stubs.calls.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(stubs.calls[0].target, c.called);
            EXPECT_EQ(stubs.calls[0].r[0], kSettings);
            EXPECT_EQ(stubs.calls[0].r[1], kCoins);
        }
        expect_kept(before, {1});
    }
}

TEST_F(CreditPrompt, PageDrawsThePromptOfTheCoinState) {
    const Sprite entry_common{cr::kEntryPrompt, 0x8c0d4d50, 0x8c0d4d4c, 0x8c0d4d38, 0x8c0d4d34};
    const Sprite entry_shared{cr::kEntryPrompt, 0x8c0d4c8c, 0x8c0d4c88, 0x8c0d4c84, 0x8c0d4c80};
    auto entry_at = [](u32 i) {
        return Sprite{cr::kEntryPrompt, 0x8c1306d4 + 8 * i, 0x8c1306d8 + 8 * i, 0x8c0d4d38, 0x8c0d4d34};
    };
    const Sprite free_start{cr::kStartPrompt, 0x8c0d5068, 0x8c0d5064, 0x8c0d504c, 0x8c0d5048};
    auto common = [](u32 cell, u32 x) { return Sprite{cell, x, 0x8c0d4e10, 0x8c0d4e0c, 0x8c0d4e08}; };
    auto start_at = [](u32 i) {
        return Sprite{cr::kStartPrompt, 0x8c1306c4 + 8 * i, 0x8c1306c8 + 8 * i, 0x8c0d504c, 0x8c0d5048};
    };
    auto part_at = [](u32 i) {
        return Sprite{cr::kPartCreditPrompt, 0x8c1306f4 + 8 * i, 0x8c1306f8 + 8 * i, 0x8c0d504c, 0x8c0d5048};
    };
    auto no_coin_at = [](u32 i) {
        return Sprite{cr::kNoCoinPrompt, 0x8c1306e4 + 8 * i, 0x8c1306e8 + 8 * i, 0x8c0d4f88, 0x8c0d4f84};
    };
    const Sprite no_coin_shared{cr::kNoCoinPrompt, 0x8c0d4f90, 0x8c0d4f8c, 0x8c0d4f88, 0x8c0d4f84};
    struct Case {
        const char* name;
        u8 bits_ca89, free_play, per_player, ready;
        u16 coins;
        std::vector<u8> player_ready;
        std::vector<u16> player_coins;
        u8 player_count;
        std::vector<Sprite> drawn;
    };
    const Case cases[] = {
        {"entry, free play", 1, 1, 1, 0, 0, {}, {}, 2, {entry_common}},
        {"entry, common counts", 2, 0, 0, 1, 0, {}, {}, 2, {entry_common}},
        {"entry, two empty", 3, 0, 1, 0, 0, {}, {}, 2, {entry_shared, entry_shared}},
        {"entry, one empty", 1, 0, 1, 0, 0, {1}, {}, 2, {entry_at(0), entry_at(1)}},
        {"free play", 0, 1, 1, 0, 0, {}, {}, 2, {free_start}},
        {"common credit", 0, 0, 0, 1, 5, {}, {}, 2, {common(cr::kStartPrompt, 0x8c0d4e14)}},
        {"common coins", 0, 0, 0, 2, 5, {}, {}, 2, {common(cr::kPartCreditPrompt, 0x8c0d4e14)}},
        {"common nothing", 0, 0, 0, 0, 0, {}, {}, 2, {common(cr::kNoCoinPrompt, 0x8c0d4e28)}},
        {"per player, ready and empty", 0, 0, 1, 0, 0, {1, 0}, {0, 0}, 2, {start_at(0), no_coin_at(1)}},
        {"per player, both empty", 0, 0, 1, 0, 0, {}, {}, 2, {no_coin_shared, no_coin_shared}},
        {"per player, coins", 0, 0, 1, 0, 0, {2, 0}, {0, 3}, 2, {no_coin_at(0), part_at(1)}},
        {"per player, no players", 0, 0, 1, 0, 0, {}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(cr::kPlayerBitsCa89, c.bits_ca89);
        mem.put8(gs::kPlayerCount, c.player_count);
        records(c.free_play, c.per_player, c.ready, c.coins, c.player_ready, c.player_coins);
        ASSERT_TRUE(call(fn_8c0d4b9c));
        EXPECT_EQ(sprites(stubs), c.drawn);
        expect_saved_kept(before, ctx);
    }
}

}  // namespace
}  // namespace orvex::gen::test
