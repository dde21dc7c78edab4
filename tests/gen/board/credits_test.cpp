// Coin and credit state: credit update and service credits, coins and credit use, the display
// values and copies, the start-up load, and the coin acceptance outputs with the mapping.
#include <gtest/gtest.h>

#include <functional>

#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/credits.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace st = io::state;
namespace se = io::settings;
namespace bk = io::bookkeeping;
namespace mk = io::marks;
constexpr u32 kCoinStatistics = 0x8c1013dc, kUseStatistics = 0x8c101152;
constexpr u32 kErrorWord = 0x8c38dc58;

class Credits : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        stubs.stub(kCoinStatistics);
        stubs.stub(kUseStatistics);
        mem.put8(io::kUseCountSuppress, 0);
    }
    // Per-slot mode: every slot on setting v, unit prices from its row.
    void per_slot(u32 v) {
        mem.put8(st::kBase + st::kSharedSlots, 1);
        for (u32 s = 0; s < 4; ++s) mem.put8(slot(s) + st::kSetting, u8(v));
        mem.put8(st::kBase + st::kUnitPrice, mem.get8(io::coin_table::kBase + 3 * v));
        mem.put8(st::kBase + st::kUnitPrice + 1, mem.get8(io::coin_table::kBase + 3 * v + 2));
    }
    // Pooled mode with slot 0 (and 2) on v0, slot 1 (and 3) on v1, and the given unit prices.
    void pooled(u32 v0, u32 v1, u8 unit0, u8 unit1) {
        mem.put8(st::kBase + st::kSharedSlots, 0);
        for (u32 s = 0; s < 4; ++s) mem.put8(slot(s) + st::kSetting, u8(s % 2 ? v1 : v0));
        mem.put8(st::kBase + st::kUnitPrice, unit0);
        mem.put8(st::kBase + st::kUnitPrice + 1, unit1);
    }
    // What the coin step does for one coin on slot s.
    void coin(u32 s) {
        ctx.r[4] = s;
        ASSERT_TRUE(run(fn_8c0f77d4));
        ctx.r[4] = s;
        ASSERT_TRUE(run(fn_8c0f8258));
        ctx.r[4] = s;
        ctx.r[5] = 0;
        ASSERT_TRUE(run(fn_8c0f6e3c));
    }
    void service(u32 s) {
        ctx.r[4] = s;
        ctx.r[5] = 1;
        ASSERT_TRUE(run(fn_8c0f6e3c));
    }
    u32 use(u32 player) {
        ctx.r[4] = player;
        EXPECT_TRUE(run(fn_8c0f79b4));
        return ctx.r[0];
    }
    u16 credits(u32 s) const { return mem.get16(slot(s) + st::kCredits); }
    u16 coins(u32 s) const { return mem.get16(slot(s) + st::kCoins); }
    u16 pool() const { return mem.get16(st::kBase + st::kPoolCoins); }
    u16 pool_credits() const { return mem.get16(st::kBase + st::kPoolCredits); }
    u8 event() const { return mem.get8(st::kBase + st::kCoinEvent); }
};

TEST_F(Credits, PerSlotCoinsMakeCreditsAndBookThemAsPaid) {
    struct Case {
        const char* name;
        u8 price0, units;
        std::vector<std::pair<u16, u32>> after;  // credits and paid credits after each coin
    };
    const Case cases[] = {
        {"two coins a credit", 2, 1, {{0, 0}, {1, 1}, {1, 1}, {2, 2}}},
        {"three credits a coin", 1, 3, {{3, 3}, {6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(st::kBase, std::vector<u8>(st::kSize, 0));
        mem.put_bytes(bk::kBase, std::vector<u8>(bk::kSize + 0x40, 0));
        coin_row(7, c.price0, c.units, 9);
        per_slot(7);
        u32 paid_before = 0;
        for (const auto& [cr, paid] : c.after) {
            coin(1);
            EXPECT_EQ(credits(1), cr);
            EXPECT_EQ(counter(bk::kPaidCredits), paid);
            EXPECT_EQ(counter(bk::kTotalCredits), paid);
            EXPECT_EQ(mem.get8(slot(1) + st::kHasCredit), cr ? 1 : 0);
            EXPECT_EQ(event(), paid > paid_before ? 2 : 1);
            paid_before = paid;
        }
        EXPECT_EQ(credits(0), 0);
    }
}

TEST_F(Credits, PooledCoinsAreWeightedIntoThePool) {
    coin_row(1, 2, 1, 2);
    coin_row(2, 1, 1, 1);
    pooled(1, 2, 2, 2);
    coin(1);
    EXPECT_EQ(pool(), 2);
    EXPECT_EQ(pool_credits(), 1);
    EXPECT_EQ(coins(1), 0);
    EXPECT_EQ(counter(bk::kPaidCredits), 1u);
    coin(0);
    EXPECT_EQ(pool(), 3);
    coin(0);
    EXPECT_EQ(pool(), 4);
    EXPECT_EQ(pool_credits(), 2);
    EXPECT_EQ(counter(bk::kPaidCredits), 2u);
    EXPECT_EQ(mem.get8(mk::kPoolCredit), 2);
    EXPECT_EQ(mem.get32(mk::kPoolCoin), 3u);
    // The pooled routines never write a slot's credits.
    EXPECT_EQ(credits(0), 0);
}

TEST_F(Credits, NinetyNineCreditsTakeNoMore) {
    coin_row(3, 1, 1, 1);
    per_slot(3);
    mem.put16(slot(0) + st::kCoins, 99);
    mem.put16(slot(0) + st::kCredits, 99);
    mem.put8(slot(0) + st::kHasCredit, 1);
    coin(0);
    EXPECT_EQ(credits(0), 99);
    EXPECT_EQ(coins(0), 99);
    service(0);
    EXPECT_EQ(credits(0), 99);
    EXPECT_EQ(counter(bk::kServiceCredits), 0u);
}

TEST_F(Credits, ServiceCreditsAddOneCreditsWorthAndAreNotBookedAsPaid) {
    coin_row(4, 2, 1, 3);
    per_slot(4);
    service(2);
    EXPECT_EQ(coins(2), 2);
    EXPECT_EQ(credits(2), 1);
    EXPECT_EQ(mem.get8(slot(2) + st::kHasCredit), 1);
    EXPECT_EQ(event(), 2);
    EXPECT_EQ(counter(bk::kServiceCredits), 1u);
    EXPECT_EQ(counter(bk::kTotalCredits), 1u);
    EXPECT_EQ(mem.get8(mk::kSlotCredit + 2), 1);
    EXPECT_EQ(stubs.calls_to(kCoinStatistics).at(0).r[0], 5u);
    // The next update (from a price kind change, say) finds nothing paid.
    ctx.r[4] = 2;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0f70c0));
    EXPECT_EQ(counter(bk::kPaidCredits), 0u);
    // Pooled mode prices a service credit by slot 0's kind, whatever the slot.
    pooled(4, 4, 2, 3);
    mem.put8(st::kBase + st::kPriceKind, 1);
    service(2);
    EXPECT_EQ(pool(), 3);
    EXPECT_EQ(pool_credits(), 1);
    EXPECT_EQ(mem.get8(st::kBase + st::kPoolHasCredit), 1);
    EXPECT_EQ(mem.get8(mk::kPoolCredit), 1);
}

TEST_F(Credits, FreePlayServiceCreditsCountNothing) {
    coin_row(4, 2, 1, 3);
    per_slot(4);
    mem.put8(st::kBase + st::kFreePlay, 1);
    service(0);
    EXPECT_EQ(coins(0), 0);
    EXPECT_EQ(counter(bk::kServiceCredits), 0u);
}

TEST_F(Credits, PaidCreditsClampAtTwoBillion) {
    coin_row(5, 1, 3, 1);
    per_slot(5);
    mem.put32(bk::kBase + bk::kPaidCredits, 1999999998);
    mem.put32(bk::kBase + bk::kServiceCredits, 5);
    coin(0);
    EXPECT_EQ(counter(bk::kPaidCredits), 2000000000u);
    EXPECT_EQ(counter(bk::kTotalCredits), 2000000000u);
}

TEST_F(Credits, UpdateOfAnUnknownKindChangesNothing) {
    coin_row(5, 1, 3, 1);
    per_slot(5);
    mem.put16(slot(0) + st::kCoins, 4);
    mem.put32(bk::kBase + bk::kPaidCredits, 3);
    const auto before = mem.snapshot();
    ctx.r[4] = 0;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c0f70c0));
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 64) << std::hex << c.address;
}

TEST_F(Credits, ZeroPricesDivideToZeroThroughTheRuntime) {
    coin_row(6, 0, 1, 0);
    per_slot(6);
    mem.put16(slot(0) + st::kCoins, 5);
    mem.put16(slot(0) + st::kCredits, 2);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0f70c0));
    EXPECT_EQ(credits(0), 0);
    EXPECT_EQ(mem.get8(slot(0) + st::kHasCredit), 0);
    EXPECT_EQ(mem.get32(kErrorWord), 1102u);
    // Pooled, a zero price: the units add nothing and are cleared.
    mem.put32(kErrorWord, 0);
    pooled(6, 6, 2, 2);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0f70c0));
    EXPECT_EQ(pool(), 0);
    EXPECT_EQ(coins(0), 0);
    EXPECT_EQ(mem.get32(kErrorWord), 1102u);
}

TEST_F(Credits, CoinsStopAtTheCap) {
    coin_row(8, 2, 3, 2);
    per_slot(8);  // cap = 2 x 99 = 198
    mem.put16(slot(0) + st::kCoins, 198);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0f77d4));
    EXPECT_EQ(coins(0), 198);
    EXPECT_EQ(event(), 0);
    mem.put16(slot(0) + st::kCoins, 197);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0f77d4));
    EXPECT_EQ(coins(0), 198);
    EXPECT_EQ(event(), 0);
    // Free play stores nothing.
    mem.put8(st::kBase + st::kFreePlay, 1);
    mem.put16(slot(1) + st::kCoins, 0);
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c0f77d4));
    EXPECT_EQ(coins(1), 0);
    EXPECT_EQ(event(), 0);
}

TEST_F(Credits, PerSlotCreditUseTakesThePrice) {
    coin_row(9, 2, 1, 2);
    per_slot(9);
    mem.put16(slot(0) + st::kCoins, 5);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0f70c0));
    ASSERT_EQ(credits(0), 2);
    struct Step {
        u32 result;
        u16 coins, credits;
        u8 has;
        u32 kind0;
    };
    for (const Step& s : {Step{1, 3, 1, 1, 1}, Step{1, 1, 0, 0, 2}, Step{0, 1, 0, 0, 2}}) {
        EXPECT_EQ(use(0), s.result);
        EXPECT_EQ(coins(0), s.coins);
        EXPECT_EQ(credits(0), s.credits);
        EXPECT_EQ(mem.get8(slot(0) + st::kHasCredit), s.has);
        EXPECT_EQ(counter(bk::kKind0Uses), s.kind0);
    }
    EXPECT_EQ(stubs.calls_to(kUseStatistics).size(), 2u);
    EXPECT_EQ(counter(bk::kPaidCredits), 0u) << "credit uses book nothing";
}

TEST_F(Credits, PooledCreditUseTakesTheUnit) {
    coin_row(1, 2, 1, 2);
    pooled(1, 1, 2, 2);
    mem.put16(st::kBase + st::kPoolCoins, 4);
    mem.put16(st::kBase + st::kPoolCredits, 2);
    mem.put8(st::kBase + st::kPoolHasCredit, 1);
    EXPECT_EQ(use(3), 1u);
    EXPECT_EQ(pool(), 2);
    EXPECT_EQ(pool_credits(), 1);
    EXPECT_EQ(stubs.calls_to(kUseStatistics).at(0).r[0], 3u);
}

TEST_F(Credits, CreditUseRefusalsAndFreePlay) {
    coin_row(1, 2, 1, 2);
    per_slot(1);
    mem.put8(slot(0) + st::kHasCredit, 1);
    mem.put16(slot(0) + st::kCoins, 2);
    mem.put16(slot(0) + st::kCredits, 1);
    // The service button held with the lock byte at 2.
    mem.put32(io::io_state::kBase + io::io_state::kSysHeld, 0x2000);
    mem.put8(se::kBase + se::kServiceLock, 2);
    EXPECT_EQ(use(0), 0u);
    mem.put8(se::kBase + se::kServiceLock, 1);
    // Another mode value refuses.
    mem.put8(st::kBase + st::kSharedSlots, 3);
    EXPECT_EQ(use(0), 0u);
    EXPECT_EQ(coins(0), 2);
    // Free play: 1 and nothing counted.
    mem.put8(st::kBase + st::kFreePlay, 1);
    EXPECT_EQ(use(0), 1u);
    EXPECT_EQ(counter(bk::kKind0Uses), 0u);
    EXPECT_TRUE(stubs.calls_to(kUseStatistics).empty());
}

TEST_F(Credits, AnOtherPriceKindTakesNothingAndCountsAsKindOne) {
    coin_row(1, 2, 1, 2);
    per_slot(1);
    mem.put8(st::kBase + st::kPriceKind, 2);
    mem.put8(slot(0) + st::kHasCredit, 1);
    mem.put16(slot(0) + st::kCoins, 4);
    mem.put16(slot(0) + st::kCredits, 2);
    EXPECT_EQ(use(0), 1u);
    EXPECT_EQ(coins(0), 4);
    EXPECT_EQ(counter(bk::kKind1Uses), 1u);
}

TEST_F(Credits, MultiCreditUse) {
    struct Case {
        const char* name;
        u32 n, type;
        u32 result;
        u16 credits_after;
        u32 uses_of_type;
    };
    const Case cases[] = {{"too few", 3, 1, 0, 2, 0}, {"two of type 1", 2, 1, 1, 0, 1}, {"type 4", 2, 4, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(bk::kBase, std::vector<u8>(bk::kSize, 0));
        coin_row(1, 1, 1, 1);
        per_slot(1);
        mem.put16(slot(1) + st::kCoins, 2);
        mem.put16(slot(1) + st::kCredits, 2);
        mem.put8(slot(1) + st::kHasCredit, 1);
        mem.put8(io::settings::kBase + io::settings::kSlotLayout, 2);
        ctx.r[4] = 1;
        ctx.r[5] = c.n;
        ctx.r[6] = c.type;
        ASSERT_TRUE(run(fn_8c0f78d4));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(credits(1), c.credits_after);
        EXPECT_EQ(counter(bk::kUsesByType + 4), c.uses_of_type);
        EXPECT_EQ(counter(bk::kCreditsByType + 4), c.uses_of_type ? c.n : 0);
        EXPECT_EQ(counter(bk::kKind0Uses), 0u) << "single uses are not counted";
        EXPECT_EQ(mem.get8(io::kUseCountSuppress), 0);
    }
}

TEST_F(Credits, DisplayValues) {
    struct Case {
        const char* name;
        bool shared;
        u8 kind;
        u16 coins, credits;
        std::vector<u8> b;
    };
    const Case cases[] = {
        {"per slot", true, 0, 7, 2, {2, 3, 1}},
        {"pooled full", false, 0, 198, 99, {99, 2, 0}},
        {"pooled kind 1 at 99", false, 1, 201, 99, {99, 4, 0}},
        {"pooled kind 0 remainder", false, 0, 199, 99, {99, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coin_row(2, 3, 1, 4);
        if (c.shared) {
            per_slot(2);
            mem.put16(slot(1) + st::kCoins, c.coins);
            mem.put16(slot(1) + st::kCredits, c.credits);
        } else {
            pooled(2, 2, 2, 4);
            mem.put16(st::kBase + st::kPoolCoins, c.coins);
            mem.put16(st::kBase + st::kPoolCredits, c.credits);
        }
        mem.put8(st::kBase + st::kPriceKind + 1, c.kind);
        mem.put_bytes(0x8c200000, {0xee, 0xee, 0xee});
        ctx.r[4] = 1;
        ctx.r[5] = 0x8c200000;
        ASSERT_TRUE(run(fn_8c0f6d14));
        EXPECT_EQ(mem.get_bytes(0x8c200000, 3), c.b);
    }
}

TEST_F(Credits, CopiesLeaveTheirGapsAndAddressesAreFixed) {
    for (u32 i = 0; i < st::kSize; ++i) mem.put8(st::kBase + i, u8(0x10 + i));
    for (u32 i = 0; i < 17; ++i) mem.put8(se::kBase + i, u8(0x80 + i));
    mem.put_bytes(0x8c200000, std::vector<u8>(64, 0xee));
    ctx.r[4] = 0x8c200000;
    ASSERT_TRUE(run(fn_8c0f6f24));
    for (u32 i = 0; i < st::kSize; ++i) {
        const bool gap = i == 9 || i == 15 || (i >= 16 && ((i - 16) % 8 == 1 || (i - 16) % 8 == 7));
        EXPECT_EQ(mem.get8(0x8c200000 + i), gap ? 0xee : 0x10 + i) << i;
    }
    mem.put_bytes(0x8c200100, std::vector<u8>(20, 0xee));
    ctx.r[4] = 0x8c200100;
    ASSERT_TRUE(run(fn_8c0f6e88));
    for (u32 i = 0; i < 17; ++i) EXPECT_EQ(mem.get8(0x8c200100 + i), i == 2 ? 0xee : 0x80 + i) << i;
    EXPECT_EQ(mem.get8(0x8c200100 + 17), 0xee);
    ASSERT_TRUE(run(fn_8c0f70a4));
    EXPECT_EQ(ctx.r[0], 0x8c38c538u);
    ASSERT_TRUE(run(fn_8c0f7084));
    EXPECT_EQ(ctx.r[0], 0x8c38c568u);
}

TEST_F(Credits, PlayerToSlotMapping) {
    struct Case {
        u8 shared, slot_layout;
        u32 player, slot;
    };
    const Case cases[] = {{0, 0, 2, 2}, {0, 1, 3, 3}, {1, 0, 2, 0}, {1, 0, 3, 1}, {1, 1, 1, 0},
                          {1, 1, 2, 1}, {1, 2, 3, 3}, {1, 1, 4, 4}, {0, 0, 4, 4}, {1, 0, 0x80, 0xffffff80},
                          {1, 0, 0x102, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        mem.put8(st::kBase + st::kSharedSlots, c.shared);
        mem.put8(se::kBase + se::kSlotLayout, c.slot_layout);
        ctx.r[4] = c.player;
        ASSERT_TRUE(run(fn_8c0f8774));
        EXPECT_EQ(ctx.r[0], c.slot);
    }
}

class CoinAcceptance : public Credits {
protected:
    // Runs the step with the output byte reading back 0x03 and the latch 0x30.
    void accept(u8 slot_layout) {
        mem.put8(se::kBase + se::kSlotLayout, slot_layout);
        io_regs.output_latch = 0x30;
        io_regs.output_bytes.clear();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0f5ebc));
        ASSERT_EQ(io_regs.output_bytes.size(), 1u);
    }
    bool latch_touched() const {
        for (const DeviceAccess& a : mem.device_log)
            if (a.address == io::kOutputLatch) return true;
        return false;
    }
};

TEST_F(CoinAcceptance, ClosedWhenTheStepIsOffOrInFreePlay) {
    coin_row(1, 2, 1, 2);
    per_slot(1);
    for (int which : {0, 1}) {
        mem.put32(io::coin_input::kStepEnable, which == 0 ? 0 : 1);
        mem.put8(se::kBase + se::kFreePlay, which == 1 ? 1 : 0);
        accept(2);
        EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0);
        EXPECT_EQ(io_regs.output_latch, 0x30);
    }
}

TEST_F(CoinAcceptance, PerSlotClosesASlotAtNinetyNineCredits) {
    coin_row(1, 2, 1, 2);
    per_slot(1);
    mem.put32(io::coin_input::kStepEnable, 1);
    mem.put16(slot(0) + st::kCoins, 198);
    mem.put16(slot(1) + st::kCoins, 197);
    mem.put16(slot(3) + st::kCoins, 250);
    accept(2);
    EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0x08);
    EXPECT_EQ(io_regs.output_latch, 0x34);
    accept(0);
    EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0x08);
    EXPECT_FALSE(latch_touched()) << "the two-slot layout leaves the latch alone";
}

TEST_F(CoinAcceptance, PooledClosesSlotsZeroAndOneTogether) {
    coin_row(1, 3, 1, 3);
    pooled(1, 1, 3, 3);
    mem.put32(io::coin_input::kStepEnable, 1);
    mem.put16(st::kBase + st::kPoolCoins, 296);
    accept(2);
    EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0x0c);
    mem.put16(st::kBase + st::kPoolCoins, 297);
    accept(2);
    EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0);
    EXPECT_EQ(io_regs.output_latch & 0x0c, 0x0c) << "slots 2 and 3 stay open";
}

TEST_F(CoinAcceptance, AZeroPriceLeavesTheSlotOpen) {
    coin_row(1, 0, 1, 0);
    per_slot(1);
    mem.put32(io::coin_input::kStepEnable, 1);
    mem.put16(slot(0) + st::kCoins, 250);
    accept(0);
    EXPECT_EQ(io_regs.output_bytes[0] & 0x0c, 0x0c);
    EXPECT_EQ(mem.get32(kErrorWord), 1102u);
}

class StartUpLoad : public Credits {
protected:
    void SetUp() override {
        Credits::SetUp();
        coin_row(1, 2, 1, 4);
        coin_row(2, 5, 1, 3);
        coin_row(3, 3, 1, 6);
    }
    void settings(u8 shared, u8 force, std::vector<u8> slot_settings, std::vector<u8> p0, std::vector<u8> p1) {
        mem.put8(se::kBase + se::kFreePlay, 0);
        mem.put8(se::kBase + se::kSharedSlots, shared);
        mem.put8(se::kBase + se::kValueSet, 1);
        mem.put_bytes(se::kBase + se::kSlotSetting, slot_settings);
        mem.put_bytes(se::kBase + se::kSlotPrice0, p0);
        mem.put_bytes(se::kBase + se::kSlotPrice1, p1);
        mem.put8(se::kBase + se::kForceMode, force);
    }
    // The loaders: bookkeeping, settings (both leave RAM as prepared), then the coin words.
    void load(u32 coin_result, std::function<void(Memory&)> restore = nullptr) {
        stubs.stub(0x8c102698, returns(0));
        stubs.stub(0x8c102e8c, returns(0));
        StubResult r = returns(coin_result);
        if (restore) r.action = [restore](sh4::Ctx&, Memory& m) { restore(m); };
        stubs.stub(0x8c103212, r);
        ASSERT_TRUE(run(fn_8c0f6aa4));
    }
};

TEST_F(StartUpLoad, ForcedModeAndUnitPrices) {
    struct Case {
        const char* name;
        u8 shared, force;
        std::vector<u8> p0, p1;
        u8 mode, unit0, unit1;
    };
    const Case cases[] = {
        {"forced pooled, larger slot", 1, 2, {2, 5, 0, 0}, {4, 3, 0, 0}, 0, 5, 3},
        {"pooled tie takes slot 0", 0, 0, {3, 3, 0, 0}, {6, 4, 0, 0}, 0, 3, 6},
        {"pooled slot 1 larger", 0, 0, {2, 5, 0, 0}, {4, 3, 0, 0}, 0, 5, 3},
        {"forced per slot", 0, 1, {2, 5, 0, 0}, {4, 3, 0, 0}, 1, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.shared, c.force, {1, 2, 3, 1}, c.p0, c.p1);
        load(0);
        EXPECT_EQ(mem.get8(se::kBase + se::kSharedSlots), c.mode);
        EXPECT_EQ(mem.get8(st::kBase + st::kSharedSlots), c.mode);
        EXPECT_EQ(mem.get8(st::kBase + st::kUnitPrice), c.unit0);
        EXPECT_EQ(mem.get8(st::kBase + st::kUnitPrice + 1), c.unit1);
        EXPECT_EQ(mem.get8(st::kBase + st::kValueSet), 1);
        const u8 expected[4] = {1, u8(c.mode == 1 ? 1 : 2), u8(c.mode == 1 ? 1 : 3), 1};
        for (u32 s = 0; s < 4; ++s) EXPECT_EQ(mem.get8(slot(s) + st::kSetting), expected[s]);
    }
}

TEST_F(StartUpLoad, NoGoodCopyLeavesEverythingAtZero) {
    settings(1, 0, {1, 1, 1, 1}, {2, 2, 2, 2}, {4, 4, 4, 4});
    mem.put16(slot(2) + st::kCoins, 77);
    mem.put8(mk::kSlotCredit + 2, 9);
    load(1);
    EXPECT_EQ(mem.get32(io::kCoinStateLoadResult), 1u);
    EXPECT_EQ(coins(2), 0);
    EXPECT_EQ(mem.get8(mk::kSlotCredit + 2), 0);
    EXPECT_EQ(mem.get32(mk::kSlotCoin + 8), 0u);
    EXPECT_EQ(counter(bk::kPaidCredits), 0u);
}

TEST_F(StartUpLoad, RestoredUnitsSetTheMarksBeforeTheUpdates) {
    settings(1, 0, {1, 1, 1, 1}, {2, 2, 2, 2}, {4, 4, 4, 4});
    mem.put32(bk::kBase + bk::kCoinsBySlot + 8, 300);  // more coins than the restored units
    load(0, [](Memory& m) {
        m.write16(io::state::slot(2) + io::state::kCoins, 250);
        m.write16(io::state::slot(2) + io::state::kCredits, 120);
    });
    EXPECT_EQ(coins(2), 250);
    EXPECT_EQ(credits(2), 99);
    EXPECT_EQ(mem.get32(mk::kSlotCoin + 8), 300u);
    // The mark held 120 (low byte), above the recomputed 99: nothing is booked.
    EXPECT_EQ(counter(bk::kPaidCredits), 0u);
    EXPECT_EQ(mem.get32(io::kBookkeepingLoadResult), 0u);
    const auto restore = stubs.calls_to(0x8c103212);
    ASSERT_EQ(restore.size(), 1u);
    EXPECT_EQ(restore[0].r[0], 0x1c0u);
    EXPECT_EQ(stubs.calls_to(0x8c102698).at(0).r[0], 0x2c0u);
    EXPECT_EQ(stubs.calls_to(0x8c102e8c).at(0).r[0], 0x120u);
}

TEST_F(StartUpLoad, TheFirstUpdatesBookCreditsBeyondTheRestoredCounts) {
    settings(1, 0, {1, 1, 1, 1}, {2, 2, 2, 2}, {4, 4, 4, 4});
    mem.put32(bk::kBase + bk::kCoinsBySlot, 10);
    load(0, [](Memory& m) {
        m.write16(io::state::slot(0) + io::state::kCoins, 6);
        m.write16(io::state::slot(0) + io::state::kCredits, 1);
    });
    EXPECT_EQ(credits(0), 3);
    EXPECT_EQ(counter(bk::kPaidCredits), 2u);
}

}  // namespace
}  // namespace orvex::gen::test
