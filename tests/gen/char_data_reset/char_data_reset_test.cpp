// Character-data reset: the selector tables and the count, the 19 rows each cleared by the row
// clear (in order, with the row's address), the untouched held-block words and unstored bytes,
// and the row clear's stores in order.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/tavun_part_11/char_data_reset.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

constexpr u32 kRowClear = 0x8c0bbe64;

class CharDataReset : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a = kDataRowIndex; a < kDataRowCount + 4; ++a) mem.put8(a, 0xaa);
    }
};

TEST_F(CharDataReset, ResetEmptiesTablesRowsAndCount) {
    stubs.allow(kRowClear);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0bbde4));
    expect_kept(before, {0, 1, 2, 3, 4});
    for (u32 s = 0; s < 128; ++s) {
        EXPECT_EQ(mem.get8(kDataRowIndex + s), 255);
        EXPECT_EQ(mem.get8(kLoadRowIndex + s), 255);
    }
    for (u32 a = kHeldBlocks; a < kRecords; ++a) EXPECT_EQ(mem.get8(a), 0xaa);
    for (u32 row = 0; row < kRecordCount; ++row) {
        for (u32 b = 0; b < kRecordSize; ++b) {
            const bool unstored = b == 0x76 || b == 0x77 || (b >= 0x95 && b <= 0x97);
            EXPECT_EQ(mem.get8(record_at(row) + b), unstored ? 0xaa : 0) << row << " " << b;
        }
    }
    EXPECT_EQ(mem.get8(kDataRowCount), 0);
    EXPECT_EQ(mem.get8(kDataRowCount + 1), 0xaa);
}

TEST_F(CharDataReset, ResetClearsEveryRowInOrder) {
    stubs.stub(kRowClear);
    ASSERT_TRUE(run(fn_8c0bbde4));
    const std::vector<StubCall> calls = stubs.calls_to(kRowClear);
    ASSERT_EQ(calls.size(), kRecordCount);
    for (u32 row = 0; row < kRecordCount; ++row) {
        EXPECT_EQ(calls[row].r[0], record_at(row));
        EXPECT_EQ(calls[row].pr, 0x8c0bbe40u);
    }
    // The selector tables first, the count last.
    std::vector<StoreRecord> outside;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 0x40) outside.push_back(s);
    ASSERT_EQ(outside.size(), 257u);
    for (u32 s = 0; s < 128; ++s) {
        EXPECT_EQ(outside[2 * s], (StoreRecord{kDataRowIndex + s, 1, 255, 0x8c0bbde4}));
        EXPECT_EQ(outside[2 * s + 1], (StoreRecord{kLoadRowIndex + s, 1, 255, 0x8c0bbde4}));
    }
    EXPECT_EQ(outside.back(), (StoreRecord{kDataRowCount, 1, 0, 0x8c0bbde4}));
}

TEST_F(CharDataReset, RowClearStoresInOrder) {
    const u32 row = record_at(7);
    ctx.r[4] = row;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0bbe64));
    std::vector<StoreRecord> want;
    auto store = [&](u32 offset, u32 size) { want.push_back({row + offset, size, 0, kRowClear}); };
    store(0x6c, 2);
    store(0x94, 1);
    store(0x6e, 2);
    store(0x74, 2);
    store(0x70, 2);
    store(0x72, 2);
    store(0x78, 4);
    for (u32 i = 0; i < 6; ++i) store(0x7c + 4 * i, 4);
    for (u32 o = 0x14; o <= 0x68; o += 4) store(o, 4);
    for (u32 o = 0; o <= 0x10; o += 4) store(o, 4);
    std::vector<StoreRecord> got;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 0x40) got.push_back(s);
    EXPECT_EQ(got, want);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(mem.get8(record_at(6) + kRecordSize - 1), 0xaa);  // the neighbours are untouched
    EXPECT_EQ(mem.get8(record_at(8)), 0xaa);
}

}  // namespace
}  // namespace orvex::gen::test
