// Bookkeeping counters with their clamp, the clears, the copy for the flash log and the reports.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/bookkeeping.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace bk = io::bookkeeping;
namespace st = io::state;
namespace se = io::settings;
namespace tr = io::time_record;
constexpr u32 kBuffer = 0x8c200000;

class Bookkeeping : public BoardTest {
protected:
    void fill_counters() {
        for (u32 i = 0; i < 18; ++i) mem.put32(bk::kBase + 4 * i, 100 + i);
        mem.put_words(tr::kBase, {0x11111111, 0x22222222, 0x33333333});
    }
};

TEST_F(Bookkeeping, CountersClampAtTwoBillion) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, r5;
        u32 offset, start, end;
    };
    stubs.stub(0x8c1013dc, returns(0x55));
    const Case cases[] = {
        {"coin total reaches the cap", fn_8c0f8258, 2, 0, bk::kCoinsTotal, 1999999999, 2000000000},
        {"coin total stays at the cap", fn_8c0f8258, 2, 0, bk::kCoinsTotal, 2000000000, 2000000000},
        {"coin slot counts on", fn_8c0f8258, 2, 0, bk::kCoinsBySlot + 8, 7, 8},
        {"kind 0 use", fn_8c0f8382, 0, 0, bk::kKind0Uses, 1999999999, 2000000000},
        {"kind 1 use", fn_8c0f83b6, 0, 0, bk::kKind1Uses, 5, 6},
        {"multi credits", fn_8c0f83f0, 10, 3, bk::kCreditsByType + 12, 1999999995, 2000000000},
        {"multi use", fn_8c0f83f0, 10, 3, bk::kUsesByType + 12, 4, 5},
        {"multi zero credits", fn_8c0f83f0, 0, 0x101, bk::kCreditsByType + 4, 4, 4},
        {"multi type 4", fn_8c0f83f0, 10, 4, bk::kUsesByType, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(bk::kBase, std::vector<u8>(bk::kSize, 0));
        mem.put32(bk::kBase + c.offset, c.start);
        mem.put32(bk::kBase + bk::kCoinsTotal, c.offset == bk::kCoinsTotal ? c.start : 0);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(counter(c.offset), c.end);
    }
    const auto stats = stubs.calls_to(0x8c1013dc);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].r[0], 2u);
}

TEST_F(Bookkeeping, SuppressedUsesAreNotCounted) {
    mem.put8(io::kUseCountSuppress, 1);
    ASSERT_TRUE(run(fn_8c0f8382));
    ASSERT_TRUE(run(fn_8c0f83b6));
    EXPECT_EQ(counter(bk::kKind0Uses), 0u);
    EXPECT_EQ(counter(bk::kKind1Uses), 0u);
}

TEST_F(Bookkeeping, CoinAndCreditClearLeavesFlagsAndMarks) {
    for (u32 s = 0; s < 4; ++s) {
        mem.put16(slot(s) + st::kCoins, 5);
        mem.put16(slot(s) + st::kCredits, 2);
        mem.put8(slot(s) + st::kHasCredit, 1);
    }
    mem.put_words(st::kBase + st::kPoolCoins, {0x00030004});
    mem.put8(st::kBase + st::kPoolHasCredit, 1);
    ASSERT_TRUE(run(fn_8c0f811e));
    for (u32 s = 0; s < 4; ++s) {
        EXPECT_EQ(mem.get16(slot(s) + st::kCoins), 0);
        EXPECT_EQ(mem.get16(slot(s) + st::kCredits), 0);
        EXPECT_EQ(mem.get8(slot(s) + st::kHasCredit), 1);
    }
    EXPECT_EQ(mem.get32(st::kBase + st::kPoolCoins), 0u);
    EXPECT_EQ(mem.get8(st::kBase + st::kPoolHasCredit), 1);
}

TEST_F(Bookkeeping, BookkeepingClearZeroesEverythingInOrder) {
    fill_counters();
    stubs.stub(0x8c1006fe, returns(0x77));
    ASSERT_TRUE(run(fn_8c0f816e));
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(mem.get_bytes(bk::kBase, bk::kSize), std::vector<u8>(bk::kSize, 0));
    EXPECT_EQ(mem.get_bytes(tr::kBase, 12), std::vector<u8>(12, 0));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64) order.push_back(s.address - bk::kBase);
    const std::vector<u32> expected = {16, 20, 24, 28, 0, 4, 8, 12, 32, 36, 40, 56, 44, 60, 48, 64, 52, 68,
                                       tr::kBase - bk::kBase, tr::kBase + 4 - bk::kBase, tr::kBase + 8 - bk::kBase};
    EXPECT_EQ(order, expected);
}

TEST_F(Bookkeeping, CopyLeavesTheUseCountersOfTheBuffer) {
    fill_counters();
    mem.put_bytes(kBuffer, std::vector<u8>(72, 0xee));
    ctx.r[4] = kBuffer;
    ASSERT_TRUE(run(fn_8c0f82c8));
    for (u32 i = 0; i < 18; ++i)
        EXPECT_EQ(mem.get32(kBuffer + 4 * i), (i == 8 || i == 9) ? 0xeeeeeeeeu : 100 + i) << i;
    ASSERT_TRUE(run(fn_8c0f8464));
    EXPECT_EQ(ctx.r[0], 0x8c38c5b0u);
}

TEST_F(Bookkeeping, ReportsPackCountersSettingsAndTimes) {
    fill_counters();
    mem.put8(se::kBase + se::kSharedSlots, 0);
    mem.put_bytes(se::kBase + se::kSlotSetting, {3, 5, 0x21, 0x43});
    std::vector<u32> common = {100, 101, 102, 103, 105, 106, 108, 109, 109};
    for (u32 t = 0; t < 4; ++t) common.push_back(110 + t);
    for (u32 t = 0; t < 4; ++t) common.push_back(114 + t);
    struct Case {
        sh4::GuestFn fn;
        std::vector<u32> tail;
    };
    for (const Case& c : {Case{fn_8c0f84b4, {0x00050300, 0x11111111, 0x33333333}},
                          Case{fn_8c0f8600, {0, 0x43210503, 0x11111111, 0x33333333}}}) {
        const u32 size = 4 * u32(common.size() + c.tail.size());
        mem.put_bytes(kBuffer, std::vector<u8>(size + 4, 0xee));
        ctx.r[4] = kBuffer;
        ASSERT_TRUE(run(c.fn));
        std::vector<u32> words;
        for (u32 i = 0; i < size / 4; ++i) words.push_back(mem.get32(kBuffer + 4 * i));
        std::vector<u32> expected = common;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(words, expected);
        EXPECT_EQ(mem.get32(kBuffer + size), 0xeeeeeeeeu);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
