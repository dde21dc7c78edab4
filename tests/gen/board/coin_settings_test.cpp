// Credit query, price kind, coin event poll, and the coin settings setters.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/coin_settings.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace st = io::state;
namespace se = io::settings;
constexpr u32 kCredit = 0x8c0f6e3c;

class CoinSettings : public BoardTest {
protected:
    u32 query(u32 player) {
        ctx.r[4] = player;
        EXPECT_TRUE(run(fn_8c0f7c2c));
        return ctx.r[0];
    }
    void has_credit(std::vector<u8> slots, u8 pool) {
        for (u32 s = 0; s < 4; ++s) mem.put8(slot(s) + st::kHasCredit, slots[s]);
        mem.put8(st::kBase + st::kPoolHasCredit, pool);
    }
};

TEST_F(CoinSettings, CreditQueryAnswersTheStoredByte) {
    struct Case {
        const char* name;
        u8 free_play, shared, slot_layout, lock;
        u32 held;
        std::vector<u32> answers;  // players 0-3
    };
    const Case cases[] = {
        {"free play", 1, 1, 0, 0, 0, {1, 1, 1, 1}},
        {"free play, service held, lock 2", 1, 1, 0, 2, 0x2000, {0, 0, 0, 0}},
        {"service held, lock 1", 0, 0, 0, 1, 0x2000, {1, 1, 1, 1}},
        {"pooled", 0, 0, 0, 0, 0, {1, 1, 1, 1}},
        {"other mode answers the pool", 0, 5, 0, 0, 0, {1, 1, 1, 1}},
        {"per slot, layout 1", 0, 1, 1, 0, 0, {0, 0, 1, 1}},
        {"per slot, layout 0", 0, 1, 0, 0, 0, {0, 1, 0, 1}},
        {"per slot, layout 2", 0, 1, 2, 0, 0, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        has_credit({0, 1, 0, 1}, 1);
        mem.put8(st::kBase + st::kFreePlay, c.free_play);
        mem.put8(st::kBase + st::kSharedSlots, c.shared);
        mem.put8(se::kBase + se::kSlotLayout, c.slot_layout);
        mem.put8(se::kBase + se::kServiceLock, c.lock);
        mem.put32(io::io_state::kBase + io::io_state::kSysHeld, c.held);
        const auto before = mem.snapshot();
        for (u32 p = 0; p < 4; ++p) EXPECT_EQ(query(p), c.answers[p]) << p;
        for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 64);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CoinSettings, PriceKindSetsTheMappedSlotAndRecomputesIt) {
    struct Case {
        const char* name;
        u8 shared, slot_layout;
        u32 kind, player;
        std::vector<u8> kinds;
        std::vector<u32> updated;
    };
    const Case cases[] = {
        {"all slots", 1, 1, 1, 4, {1, 1, 1, 1}, {0}},
        {"per slot, layout 1", 1, 1, 1, 3, {9, 1, 9, 9}, {1}},
        {"pooled", 0, 1, 1, 3, {9, 9, 9, 1}, {3}},
        {"player 5", 0, 0, 1, 5, {9, 9, 9, 9}, {}},
    };
    stubs.stub(kCredit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(st::kBase + st::kPriceKind, {9, 9, 9, 9});
        mem.put8(st::kBase + st::kSharedSlots, c.shared);
        mem.put8(se::kBase + se::kSlotLayout, c.slot_layout);
        stubs.calls.clear();
        ctx.r[4] = c.kind;
        ctx.r[5] = c.player;
        ASSERT_TRUE(run(fn_8c0f7da8));
        EXPECT_EQ(mem.get_bytes(st::kBase + st::kPriceKind, 4), c.kinds);
        std::vector<u32> updated;
        for (const StubCall& call : stubs.calls_to(kCredit)) {
            EXPECT_EQ(call.r[1], 0u);
            updated.push_back(call.r[0]);
        }
        EXPECT_EQ(updated, c.updated);
    }
}

TEST_F(CoinSettings, CoinEventPollReadsThenClears) {
    mem.put8(st::kBase + st::kCoinEvent, 2);
    ASSERT_TRUE(run(fn_8c0f80e4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(st::kBase + st::kCoinEvent), 0);
    ASSERT_TRUE(run(fn_8c0f80e4));
    EXPECT_EQ(ctx.r[0], 0u);
    // An event stored between the read and the clear is lost.
    mem.put8(st::kBase + st::kCoinEvent, 0);
    StubResult late;
    late.action = [](sh4::Ctx&, Memory& m) { m.write8(io::state::kBase + io::state::kCoinEvent, 1); };
    stubs.stub(0x8c0f8114, late);
    ASSERT_TRUE(run(fn_8c0f80e4));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(CoinSettings, FlagSettersWriteTheBlockFirst) {
    struct Case {
        sh4::GuestFn fn;
        u32 block, record;
    };
    for (const Case& c : {Case{fn_8c0f7d5e, st::kBase + st::kFreePlay, se::kBase + se::kFreePlay},
                          Case{fn_8c0f7d84, st::kBase + st::kSharedSlots, se::kBase + se::kSharedSlots}}) {
        mem.clear_logs();
        ctx.r[4] = 0x101;
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0].address, c.block);
        EXPECT_EQ(mem.stores[1].address, c.record);
        EXPECT_EQ(mem.get8(c.record), 1);
    }
}

class ApplySetting : public CoinSettings {
protected:
    void SetUp() override {
        CoinSettings::SetUp();
        coin_row(0, 1, 1, 1);
        coin_row(3, 2, 1, 7);
        coin_row(5, 4, 1, 5);
        mem.put_bytes(se::kBase + se::kSlotSetting, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        for (u32 s = 0; s < 4; ++s) mem.put8(slot(s) + st::kSetting, 9);
    }
    u32 apply(u32 s, u32 v) {
        ctx.r[4] = s;
        ctx.r[5] = v;
        EXPECT_TRUE(run(fn_8c0f7ee4));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u8> settings() const { return mem.get_bytes(se::kBase + se::kSlotSetting, 12); }
    std::vector<u8> entries() const {
        std::vector<u8> out;
        for (u32 s = 0; s < 4; ++s) out.push_back(mem.get8(slot(s) + st::kSetting));
        return out;
    }
    std::vector<u8> units() const { return mem.get_bytes(st::kBase + st::kUnitPrice, 2); }
};

TEST_F(ApplySetting, PooledPricesAreChosenEachOnItsOwn) {
    mem.put8(st::kBase + st::kSharedSlots, 0);
    EXPECT_EQ(apply(0, 3), 1u);
    EXPECT_EQ(apply(1, 5), 1u);
    EXPECT_EQ(settings(), (std::vector<u8>{3, 5, 9, 9, 2, 4, 9, 9, 7, 5, 9, 9}));
    EXPECT_EQ(entries(), (std::vector<u8>{3, 5, 3, 5}));
    EXPECT_EQ(units(), (std::vector<u8>{4, 7}));
}

TEST_F(ApplySetting, PooledSlotOneLeavesSlotsZeroAndTwo) {
    mem.put8(st::kBase + st::kSharedSlots, 0);
    EXPECT_EQ(apply(1, 5), 1u);
    EXPECT_EQ(entries(), (std::vector<u8>{9, 5, 9, 5}));
}

TEST_F(ApplySetting, PerSlotOnlySlotZeroAppliesToAll) {
    mem.put8(st::kBase + st::kSharedSlots, 1);
    const auto before = mem.snapshot();
    EXPECT_EQ(apply(1, 3), 0u);
    for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 64);
    EXPECT_EQ(apply(0, 3), 1u);
    EXPECT_EQ(settings(), (std::vector<u8>{3, 3, 3, 3, 2, 2, 2, 2, 7, 7, 7, 7}));
    EXPECT_EQ(entries(), (std::vector<u8>{3, 3, 3, 3}));
    EXPECT_EQ(units(), (std::vector<u8>{2, 7}));
}

TEST_F(ApplySetting, AnotherModeRefusesButTheValueSetIsStored) {
    mem.put8(st::kBase + st::kSharedSlots, 2);
    EXPECT_EQ(apply(0, 3), 0u);
    EXPECT_EQ(entries(), (std::vector<u8>{9, 9, 9, 9}));
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c0f7e94));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(st::kBase + st::kValueSet), 1);
    EXPECT_EQ(mem.get8(se::kBase + se::kValueSet), 1);
}

TEST_F(ApplySetting, ValueSetResetsTheSlotsToValueZero) {
    mem.put8(st::kBase + st::kSharedSlots, 0);
    ctx.r[4] = 1;
    ASSERT_TRUE(run(fn_8c0f7e94));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(entries(), (std::vector<u8>{0, 0, 0, 0}));
    EXPECT_EQ(units(), (std::vector<u8>{1, 1}));
}

}  // namespace
}  // namespace orvex::gen::test
