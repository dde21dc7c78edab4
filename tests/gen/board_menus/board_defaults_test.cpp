// The game's declared defaults: field-by-field checks and stores, the declared flags, and the
// slot-1 table check of the coin defaults.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_defaults.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace df = bm::defaults;
constexpr u8 kOld = 0xee;

class BoardDefaults : public MenuTest {
protected:
    // Runs `fn` with `record` copied to r15 (in an 8-byte reservation, as the caller makes it).
    u32 declare(sh4::GuestFn fn, std::vector<u8> record) {
        ctx.r[15] = kStackTop - 8;
        record.resize(8, 0x77);
        mem.put_bytes(ctx.r[15], record);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3});
        return ctx.r[0];
    }
};

TEST_F(BoardDefaults, OptionDefaults) {
    struct Case {
        const char* name;
        std::vector<u8> record;
        u32 r0;
        std::vector<u8> stored;
        u8 flag;
    };
    const Case cases[] = {
        {"the game's call", {0, 0, 1}, 0, {0, 0, 1}, 1},
        {"byte 0 out of range stores nothing", {4, 0, 0}, u32(-1), {kOld, kOld, kOld}, 0},
        {"byte 1 out of range after byte 0", {1, 5, 0}, u32(-2), {1, kOld, kOld}, 0},
        {"byte 2 out of range after bytes 0, 1", {3, 4, 2}, u32(-3), {3, 4, kOld}, 0},
        {"bytes compare unsigned", {0xff, 0, 0}, u32(-1), {kOld, kOld, kOld}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(df::kOption, {kOld, kOld, kOld});
        mem.put8(df::kOptionSet, 0);
        EXPECT_EQ(declare(fn_8c0f8abc, c.record), c.r0);
        EXPECT_EQ(mem.get_bytes(df::kOption, 3), c.stored);
        EXPECT_EQ(mem.get8(df::kOptionSet), c.flag);
    }
}

TEST_F(BoardDefaults, CoinDefaults) {
    struct Case {
        const char* name;
        std::vector<u8> record;
        u32 r0;
        std::vector<u8> stored;
        u8 flag;
    };
    const u8 o = kOld;
    const Case cases[] = {
        {"the game's call, 0 offered in row 0", {0, 1, 0, 0, 0}, 0, {0, 1, 0, 0, 0}, 1},
        {"slot-1 setting not offered", {0, 1, 0, 0, 3}, u32(-5), {0, 1, 0, 0, 3}, 0},
        {"found as the row's last byte", {0, 0, 0, 1, 9}, 0, {0, 0, 0, 1, 9}, 1},
        {"shared slots 2", {2, 0, 0, 0, 0}, u32(-1), {o, o, o, o, o}, 0},
        {"byte 1 of 8 returns -6 after byte 0", {0, 8, 0, 0, 0}, u32(-6), {0, o, o, o, o}, 0},
        {"slot layout 3", {0, 7, 3, 0, 0}, u32(-2), {0, 7, o, o, o}, 0},
        {"setting 10", {0, 0, 0, 10, 0}, u32(-3), {0, 0, 0, o, o}, 0},
        {"setting 44", {0, 0, 0, 44, 0}, u32(-3), {0, 0, 0, o, o}, 0},
        {"second setting 50", {0, 0, 0, 45, 50}, u32(-4), {0, 0, 0, 45, o}, 0},
        {"45 with 49 needs no table", {0, 0, 0, 45, 49}, 0, {0, 0, 0, 45, 49}, 1},
        {"shared slots skip the table", {1, 0, 2, 3, 9}, 0, {1, 0, 2, 3, 9}, 1},
    };
    // Row 0 offers 0 and 4; row 1 ends with 9; row 3 offers neither 9 nor 3.
    std::vector<u8> rows(12 * 10, 6);
    rows[3] = 0;
    rows[5] = 4;
    rows[12 + 11] = 9;
    mem.put_bytes(df::kSlotBChoices, rows);
    mem.put8(df::kSlotBChoices + 12 * 1 + 12, 3);  // the byte after row 1 (row 2's first) is 3
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(df::kCoin, {o, o, o, o, o});
        mem.put8(df::kCoinSet, 0);
        EXPECT_EQ(declare(fn_8c0f8b70, c.record), c.r0);
        EXPECT_EQ(mem.get_bytes(df::kCoin, 5), c.stored);
        EXPECT_EQ(mem.get8(df::kCoinSet), c.flag);
    }
}

TEST_F(BoardDefaults, ARejectedRecordKeepsAnEarlierDeclaration) {
    EXPECT_EQ(declare(fn_8c0f8abc, {2, 3, 1}), 0u);
    EXPECT_EQ(declare(fn_8c0f8abc, {1, 9, 0}), u32(-2));
    EXPECT_EQ(mem.get8(df::kOptionSet), 1);
    EXPECT_EQ(mem.get_bytes(df::kOption, 3), (std::vector<u8>{1, 3, 1}));
}

TEST_F(BoardDefaults, TheRowSearchPollsAtItsLoopHead) {
    std::vector<u8> row(12, 6);
    mem.put_bytes(df::kSlotBChoices + 12 * 2, row);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.polls.clear();
    EXPECT_EQ(declare(fn_8c0f8b70, {0, 0, 0, 2, 5}), u32(-5));
    u32 loop_polls = 0;
    for (const PollRecord& p : hooks.polls) loop_polls += p.pc == 0x8c0f8c40;
    EXPECT_EQ(loop_polls, 11u);
}

}  // namespace
}  // namespace orvex::gen::test
