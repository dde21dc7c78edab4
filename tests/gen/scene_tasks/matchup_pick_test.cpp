// Matchup value pick: the fixed value, the table's runs with their default entries, the input
// bits on top of the default, and the random value.
#include <gtest/gtest.h>

#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_12/matchup_pick.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = scene_tasks;

constexpr u32 kInput = 0x8c07a47e, kRand = 0x8c0fc8b8;
constexpr u32 kTable = 0x8c400000;

struct Entry {
    u8 key1, key2;
    s16 value;
};

class MatchupPick : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(st::kMatchupTableWord, kTable);
        mem.put_float(st::kMatchupScale, 0.5f);
        stubs.stub(kRand, returns(1001));
    }
    void table(const std::vector<Entry>& entries) {
        u32 at = kTable;
        for (const Entry& e : entries) {
            mem.put8(at, e.key1);
            mem.put8(at + 1, e.key2);
            mem.put16(at + 2, u16(e.value));
            at += 4;
        }
        mem.put8(at, 0xff);
    }
    u32 pick(u32 key1, u32 key2, u32 flag, u16 input) {
        stubs.stub(kInput, returns(input));
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 1;
        ctx.r[5] = key1;
        ctx.r[6] = key2;
        ctx.r[7] = flag;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0d3524));
        expect_kept(before, {0, 1, 4, 5});
        return ctx.r[0];
    }
};

TEST_F(MatchupPick, Cases) {
    const std::vector<Entry> rows = {{1, 0xff, 10}, {2, 0xff, 30}, {2, 5, 77}, {2, 0xff, 50},
                                     {2, 6, -1},    {3, 4, 9}};
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        u32 key1, key2, flag;
        u16 input;
        s32 result;
        bool random;
    };
    const Case cases[] = {
        {"flag", rows, 2, 5, 0x101, 0x0100, 506, false},
        {"empty table, 0x0200", {}, 2, 5, 0, 0x0200, 1, false},
        {"empty table, 0x0200 and 0x1000", {}, 2, 5, 0, 0x1200, 5, false},
        {"empty table, random", {}, 2, 5, 0, 0x1000, 500, true},
        {"exact entry", rows, 2, 5, 0, 0, 77, false},
        {"input over the default before it", rows, 2, 5, 0, 0x0100, 30, false},
        {"default after the exact entry is not read", rows, 2, 5, 0, 0x0800, 33, false},
        {"exact value -1 is no value", rows, 2, 6, 0, 0, 50 + 500, true},
        {"key 0xff never matches", rows, 0xff, 5, 0, 0, 500, true},
        {"only the first run is read", {{4, 1, 5}, {7, 1, 6}, {4, 2, 8}}, 4, 2, 0, 0, 500, true},
        {"low bytes of the keys", rows, 0x302, 0x405, 0, 0, 77, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.entries);
        EXPECT_EQ(s32(pick(c.key1, c.key2, c.flag, c.input)), c.result);
        EXPECT_EQ(stubs.calls_to(kRand).size(), c.random ? 1u : 0u);
        if (c.flag == 0) EXPECT_EQ(stubs.calls_to(kInput).at(0).r[1], 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
