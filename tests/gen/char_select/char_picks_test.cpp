// Eligibility, the hidden-character test, the pick memory, the random pick and the grid moves.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/tavun_part_05/char_picks.h"
#include "tests/gen/char_select/select_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u8 kNotChar = 0xff;
constexpr u8 kLockable = 5;

class CharPicks : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        stubs.allow(kEligible);
        stubs.allow(kClearPicks);
        // Scales of 1/1024: rand value 1024 x n draws character n.
        mem.put_float(sel::kPickScale, 1.0f / 1024);
        mem.put_float(sel::kMoveScale, 1.0f / 1024);
    }
    u32 eligible(u32 side, u32 id, u32 real_only) {
        fill_registers();
        ctx.r[4] = side;
        ctx.r[5] = id;
        ctx.r[6] = real_only;
        EXPECT_TRUE(run(fn_8c06779c));
        return ctx.r[0];
    }
    void mark_used(u32 id) { mem.put8(sel::kPickUsed + id, 1); }
};

TEST_F(CharPicks, EligibilityFollowsLocksHeldCharactersAndCellKinds) {
    struct Case {
        const char* name;
        u8 kind;
        u32 id, real_only, unlock, debug;
        int held_slot;  // slot of side 1 holding the character, -1 none
        u32 expected;
    };
    const Case cases[] = {
        {"hidden 35 unlocked", kLockable, 35, 1, 0x04, 0, -1, 0},
        {"hidden 35 locked", kLockable, 35, 1, 0, 0, -1, 1},
        {"hidden 35 forced by the debug word", kLockable, 35, 1, 0, 0x04, -1, 0},
        {"hidden 33 needs bit 0", kLockable, 33, 0, 0x02, 0, -1, 1},
        {"hidden 39 with bit 6", kLockable, 39, 0, 0x40, 0, -1, 0},
        {"lockable kind outside 33-39 never locked", kLockable, 20, 1, 0, 0, -1, 0},
        {"kind 0 at 35 never locked", 0, 35, 1, 0, 0, -1, 0},
        {"negative kind at 36 never locked", 0xfe, 36, 1, 0, 0, -1, 0},
        {"0xff cell for any caller", kNotChar, 12, 0, 0, 0, -1, 0},
        {"0xff cell for real characters only", kNotChar, 12, 1, 0, 0, -1, 1},
        {"held in slot 2 although size is 1", 0, 7, 1, 0, 0, 2, 1},
        {"held in slot 0", 0, 7, 0, 0, 0, 0, 1},
        {"held, debug bit 7 allows it", 0, 7, 1, 0, 0x80, 2, 0},
        {"locked wins over debug bit 7", kLockable, 35, 1, 0, 0x80, -1, 1},
    };
    mem.put8(player::record(1) + player::kSize, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell(c.id, c.kind);
        for (u32 slot = 0; slot < 3; ++slot) hold(1, slot, int(slot) == c.held_slot ? c.id : 0xff);
        hold(0, 0, c.id);  // the other side's team does not count
        mem.put8(sel::kUnlockBits, u8(c.unlock));
        mem.put32(sel::kDebugWord, c.debug);
        mem.clear_logs();
        EXPECT_EQ(eligible(1, c.id, c.real_only), c.expected);
        EXPECT_TRUE(mem.stores.empty());
        cell(c.id, 0, {u8(c.id), u8(c.id), u8(c.id), u8(c.id)});
    }
}

TEST_F(CharPicks, AnyHiddenCharacterLooksAtBitsZeroToSix) {
    struct Case {
        u32 debug, unlock, expected;
    };
    const Case cases[] = {{0, 0, 0}, {0x80, 0, 0}, {0x80, 0x80, 0}, {0x01, 0, 1},
                          {0x40, 0, 1}, {0, 0x20, 1}, {0xffffff00, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debug);
        SCOPED_TRACE(c.unlock);
        mem.put32(sel::kDebugWord, c.debug);
        mem.put8(sel::kUnlockBits, u8(c.unlock));
        fill_registers();
        ASSERT_TRUE(run(fn_8c0676c0));
        EXPECT_EQ(ctx.r[0], c.expected);
    }
}

TEST_F(CharPicks, ClearingThePickMemoryStoresByteByByte) {
    for (u32 i = 0; i < 64; ++i) mark_used(i);
    mem.put8(sel::kUnlockBits, 0x5a);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c06793c));
    ASSERT_EQ(mem.stores.size(), 64u);
    for (u32 i = 0; i < 64; ++i) {
        EXPECT_EQ(mem.stores[i].address, sel::kPickUsed + i);
        EXPECT_EQ(mem.stores[i].pc, 0x8c06793cu);
        EXPECT_EQ(mem.get8(sel::kPickUsed + i), 0);
    }
    EXPECT_EQ(mem.get8(sel::kUnlockBits), 0x5a);
}

TEST_F(CharPicks, RandomPickSkipsUsedAndRefusedCharacters) {
    struct Case {
        const char* name;
        std::vector<u32> draws;  // characters drawn in turn
        u32 expected;
        std::size_t rand_calls;
        bool cleared;
    };
    // Character 3 is used, 10 is used too (a witness of clearing), 4 is held by the side.
    const auto repeat = [](u32 n, u32 id, std::vector<u32> tail) {
        std::vector<u32> v(n, id);
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    const Case cases[] = {
        {"first draw free", {6}, 6, 1, false},
        {"used then free", {3, 6}, 6, 2, false},
        {"held then free", {4, 6}, 6, 2, false},
        {"0xff cell refused", {12, 6}, 6, 2, false},
        {"64 hits do not clear", repeat(64, 3, {6}), 6, 65, false},
        {"the 65th hit clears", repeat(65, 3, {3}), 3, 66, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 64; ++i) mem.put8(sel::kPickUsed + i, 0);
        mark_used(3);
        mark_used(10);
        hold(0, 1, 4);
        cell(12, kNotChar);
        std::vector<u32> values;
        for (u32 id : c.draws) values.push_back(1024 * id + 100);
        stubs.calls.clear();
        rand_results(values);
        fill_registers();
        ctx.r[4] = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06796c));
        EXPECT_EQ(ctx.r[0], c.expected);
        EXPECT_EQ(stubs.calls_to(kRand).size(), c.rand_calls);
        EXPECT_EQ(mem.get8(sel::kPickUsed + c.expected), 1);
        EXPECT_EQ(mem.get8(sel::kPickUsed + 10), c.cleared ? 0 : 1);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[14], before.pr}));
    }
}

TEST_F(CharPicks, RandomPickScalesUnderDoublePrecision) {
    // With FPSCR.PR set the float, the product and the truncation work on the pair fr2/fr3.
    mem.put32(sel::kPickScale, 0x3f500000);  // 2^-10 as the high word of DR2
    rand_results({5 * 1024});
    fill_registers();
    ctx.r[4] = 0;
    ctx.fpscr = fpu::kPr;
    ctx.fr[3] = 0;
    ASSERT_TRUE(run(fn_8c06796c));
    EXPECT_EQ(ctx.r[0], 5u);
}

TEST_F(CharPicks, GridMovesWalkTheirDirectionAndLap) {
    struct Case {
        const char* name;
        u32 mode, step, lap, start;
        std::vector<u32> held;      // characters held by side 0
        std::vector<u32> not_char;  // 0xff cells
        u32 expected;
    };
    // A ring 0 -> 1 -> 2 -> 3 -> 0 along the mode's step direction; the lap direction leads
    // from 1 to 20 + that direction, so the second lap step shows which direction it took.
    const Case cases[] = {
        {"mode 0 next", 0, 6, 9, 0, {}, {}, 1},
        {"mode 0 skips a held character", 0, 6, 9, 0, {1}, {}, 2},
        {"mode 0 walks over 0xff cells", 0, 6, 9, 0, {}, {1}, 1},
        {"mode 0 lap ends with +9", 0, 6, 9, 0, {1, 2, 3}, {}, 29},
        {"mode 1 lap ends with +9", 1, 7, 9, 0, {1, 2, 3}, {}, 29},
        {"mode 2 lap ends with +7", 2, 8, 7, 0, {1, 2, 3}, {}, 27},
        {"mode 3 lap ends with +7", 3, 9, 7, 0, {1, 2, 3}, {}, 27},
        {"mode 5 refuses 0xff cells", 5, 9, 7, 0, {}, {1}, 2},
        {"mode 5 returns the lap unchecked", 5, 9, 7, 0, {1, 2, 27}, {3}, 27},
        {"mode 6 returns its character", 6, 6, 9, 2, {}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 id = 0; id < 40; ++id) cell(id, 0, {u8(id), u8(id), u8(id), u8(id)});
        for (u32 id = 0; id < 4; ++id) link(id, c.step, (id + 1) % 4);
        link(1, c.lap, 20 + c.lap);
        link(20 + c.lap, c.step, 1);
        for (u32 id : c.not_char) cell(id, kNotChar, {u8(id + 1), u8(id + 1), u8(id + 1), u8(id + 1)});
        for (u32 id : c.not_char) link(id, c.step, (id + 1) % 4);
        for (u32 slot = 0; slot < 3; ++slot) hold(0, slot, slot < c.held.size() ? c.held[slot] : 0xff);
        fill_registers();
        ctx.r[4] = 0;
        ctx.r[5] = c.start;
        ctx.r[6] = c.mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0679f0));
        EXPECT_EQ(ctx.r[0], c.expected);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6});
    }
}

TEST_F(CharPicks, GridMoveLapFromASelfLink) {
    // The +6 link of 7 is 7 itself: one more +6 step (7 again) and one +9 step to 8.
    link(7, 6, 7);
    link(7, 9, 8);
    fill_registers();
    ctx.r[4] = 1;
    ctx.r[5] = 7;
    ctx.r[6] = 0;
    ASSERT_TRUE(run(fn_8c0679f0));
    EXPECT_EQ(ctx.r[0], 8u);
}

TEST_F(CharPicks, RandomGridChoiceRedrawsUntilEligible) {
    // The random choice ignores the pick memory and refuses 0xff cells.
    cell(12, kNotChar);
    mark_used(9);
    rand_results({12 * 1024, 9 * 1024 + 1023});
    fill_registers();
    ctx.r[4] = 0;
    ctx.r[5] = 2;
    ctx.r[6] = 4;
    ASSERT_TRUE(run(fn_8c0679f0));
    EXPECT_EQ(ctx.r[0], 9u);
    EXPECT_EQ(stubs.calls_to(kRand).size(), 2u);
    EXPECT_EQ(mem.get8(sel::kPickUsed + 9), 1);
}

}  // namespace
}  // namespace orvex::gen::test
