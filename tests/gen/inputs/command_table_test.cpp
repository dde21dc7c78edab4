// Command-table look-up: the unpacking of every field of a packed entry, the count test (signed
// index), the action of each kind through the param and item tables, the bytes left alone; and
// the command list address.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/command.h"
#include "gen/tavun_part_06/command_table.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlockEntry = 0x8c0bce94, kParamEntry = 0x8c0bd30e, kItemAction = 0x8c0bc848;
constexpr u32 kTable = 0x8c400000;
constexpr u32 kEntry = 0x8c410000;
constexpr u32 kParam = 0x8c420000;

using Words = std::array<u16, 11>;

class CommandTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kBlockEntry, returns(kTable));
        stubs.stub(kItemAction, returns(0xffff8123));
    }
    void put_table(u16 count, const std::vector<Words>& entries, u32 first = 0) {
        mem.put16(kTable, count);
        for (u32 i = 0; i < entries.size(); ++i)
            for (u32 n = 0; n < 11; ++n) mem.put16(kTable + 2 + 22 * (first + i) + 2 * n, entries[i][n]);
    }
    u32 look_up(u32 index, u32 character = 0x1234) {
        for (u32 b = 0; b < 44; ++b) mem.put8(kEntry + b, 0xee);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = character;
        ctx.r[5] = index;
        ctx.r[6] = kEntry;
        EXPECT_TRUE(run(fn_8c07d114));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    u32 e16(u32 off) const { return mem.get16(kEntry + off); }
    u32 e8(u32 off) const { return mem.get8(kEntry + off); }
};

TEST_F(CommandTable, UnpacksEveryField) {
    stubs.stub(kParamEntry, returns(0));
    const struct {
        const char* name;
        Words w;
        std::vector<std::pair<u32, u32>> u16s, u8s;  // offset, value
    } cases[] = {
        {"kind 0 fields",
         {0x0105, 0xab23, 0x7eb4, 0x3dbf, 0x91c3, 0x152a, 0x6abc, 0x35ff, 0x80ff, 0x7123, 0x4a9f},
         {{0, 0x0105}, {2, 0xffff}, {4, 0x23}, {6, 0x3f00},
          {8, 0x1500}, {10, 0x7e}, {12, 1}, {14, 0x2c3}, {18, 0x0abc}, {20, 0x1fe},
          {22, 0x1fe}, {24, 0x100}, {28, 0x123}},
         {{30, 0x91}, {31, 0x4a}, {32, 3}, {33, 0}, {34, 0xcd}, {35, 0x1f | 0x80 | 0x40},
          {36, 0xb}, {37, 0xff}, {38, 3}, {39, 0x35}, {40, 0}, {41, 7}}},
        {"kind 2 as kind 0, small values",
         {0x0077, 0x0001, 0x0002, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x000f},
         {{0, 0x77}, {2, 0xffff}, {4, 1}, {6, 0}, {14, 0}, {20, 0}},
         {{33, 2}, {34, 0}, {35, 0}, {37, 0x0f}, {38, 0}, {39, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_table(3, {c.w}, 2);
        EXPECT_EQ(look_up(2), 3u);
        for (const auto& [off, v] : c.u16s) EXPECT_EQ(e16(off), v) << "+" << off;
        for (const auto& [off, v] : c.u8s) EXPECT_EQ(e8(off), v) << "+" << off;
        // Bytes +16, +17, +26, +27, +42 and +43 keep the caller's values.
        for (u32 off : {16, 17, 26, 27, 42, 43}) EXPECT_EQ(e8(off), 0xeeu) << "+" << off;
    }
}

TEST_F(CommandTable, CostBytes) {
    const struct {
        u16 word3;
        u32 cost0, cost1, flags;
    } cases[] = {
        {u16((31 << 5) | (1 << 11) | (1 << 13)), 0xdf, 0, 0},
        {u16(31 | (1 << 10) | (1 << 12)), 0, 0xdf, 0},
        {0x4000, 0, 0, 0x100},
        {0x8000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word3);
        put_table(1, {Words{0, 0, 0, c.word3}});
        EXPECT_EQ(look_up(0), 1u);
        EXPECT_EQ(e8(command::kCost0), c.cost0);
        EXPECT_EQ(e8(command::kCost1), c.cost1);
        EXPECT_EQ(e16(command::kFlags), c.flags);
    }
}

TEST_F(CommandTable, IndexAgainstTheCount) {
    put_table(4, {Words{0x0011}, Words{0x0022}}, 2);
    put_table(4, {Words{0x0033}}, u32(-1));  // the 22 bytes in front of the table's entries
    mem.put16(kTable, 4);
    const struct {
        u32 index, result;
        u32 action;  // 0xeeee: untouched
    } cases[] = {{4, 0, 0xeeee}, {5, 0, 0xeeee}, {3, 4, 0x0022}, {2, 4, 0x0011}, {0xffffffff, 4, 0x0033}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(look_up(c.index), c.result);
        EXPECT_EQ(e16(command::kAction), c.action);
        if (c.result == 0) {
            for (const StoreRecord& s : mem.stores)
                EXPECT_FALSE(s.address >= kEntry && s.address < kEntry + 44);
        }
    }
}

TEST_F(CommandTable, KindsOneAndThreeResolveTheirAction) {
    const struct {
        const char* name;
        u16 kind;
        u32 param;       // 0: missing
        u16 param_word;  // first u16 of the param entry
        u32 item;        // the item index asked for
        u32 action;
    } cases[] = {
        {"kind 1", 1, kParam, 0x0500, 4, 0x8123},
        {"kind 3", 3, kParam, 0x0a7f, 9, 0x8123},
        {"high byte 0 asks for item 255", 1, kParam, 0x00ff, 0xff, 0x8123},
        {"no param entry", 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kParamEntry, returns(c.param));
        mem.put16(kParam, c.param_word);
        put_table(1, {Words{0x0142, 0, c.kind}});
        const size_t items = stubs.calls_to(kItemAction).size();
        EXPECT_EQ(look_up(0, 0xabcd), 1u);
        EXPECT_EQ(e16(command::kAction), c.action);
        EXPECT_EQ(e16(command::kSecondAction), 0x0142u);
        const auto params = stubs.calls_to(kParamEntry);
        ASSERT_FALSE(params.empty());
        EXPECT_EQ(params.back().r[0], 0xabcdu);
        EXPECT_EQ(params.back().r[1], 1u);
        EXPECT_EQ(params.back().r[2], 0x0142u);
        const auto item_calls = stubs.calls_to(kItemAction);
        EXPECT_EQ(item_calls.size() - items, c.param ? 1u : 0u);
        if (c.param) {
            EXPECT_EQ(item_calls.back().r[1], 1u);
            EXPECT_EQ(item_calls.back().r[2] & 0xff, c.item);
        }
    }
}

TEST_F(CommandTable, CommandListOfAScanMode) {
    const auto calls_before = [&] { return stubs.calls_to(kBlockEntry).size(); };
    for (u32 mode : {0u, 1u, 2u, 3u, 0x103u}) {
        SCOPED_TRACE(mode);
        stubs.stub(kBlockEntry, returns(0x8c450000 + mode));
        const size_t before = calls_before();
        fill_registers();
        ctx.r[4] = 0x22;
        ctx.r[5] = mode;
        ASSERT_TRUE(run(fn_8c07d494));
        EXPECT_EQ(ctx.r[0], 0x8c450000 + mode);
        EXPECT_EQ(stubs.calls_to(kBlockEntry).size() - before, 1u);
        EXPECT_EQ(stubs.calls_to(kBlockEntry).back().r[1], mode & 0xff);
    }
    // Another mode returns the unwritten result slot of the frame.
    mem.put32(kStackTop - 4 - 8, 0x5eed);
    ctx.r[5] = 4;
    ASSERT_TRUE(run(fn_8c07d494));
    EXPECT_EQ(ctx.r[0], 0x5eedu);
}

}  // namespace
}  // namespace orvex::gen::test
