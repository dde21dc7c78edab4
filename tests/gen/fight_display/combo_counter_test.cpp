// Combo counter: the count update cases, the bonus from a synthetic score table, the display's
// element chain by state, and the display cover of the combo elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/libc.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/combo_counter.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kCover = 0x8c0a89cc;
constexpr u32 kInUse = 0x8c0617a4;
constexpr u32 kSetField = 0x8c0611f8;

class ComboCounter : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {  // the block copy's entry tables
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 a : {0x8c0fc598u, 0x8c0fc218u, 0x8c0fc374u, 0x8c0a5e94u, 0x8c094958u}) stubs.allow(a);
        stubs.stub(kStart);
        stubs.stub(kDone, returns(0));
        stubs.stub(kCover);
        // Category i: base 100 (i + 1), per step 10, extra 5.
        for (u32 i = 0; i < 11; ++i)
            mem.put_words(fd::kComboScoreTable + 12 * i, {100 * (i + 1), 10, 5});
        mem.put32(kTask + task::kData, kWork);
    }
    void combo(u32 side, u8 count, u8 prev, u8 state, u8 shown = 0, u8 awaited = 25) {
        mem.put8(kWork, u8(side));
        mem.put8(kWork + 1, state);
        mem.put8(kWork + 2, awaited);
        const u32 p = player::record(side);
        mem.put8(p + player::kComboFlag, count);
        mem.put8(p + fd::kComboPrev, prev);
        mem.put8(p + fd::kComboShown, shown);
    }
    void stat(u32 side, u32 i, s16 uses, s16 last, s16 third) {
        const u32 a = player::record(side) + player::kActionStats + 6 * i;
        mem.put16(a, u16(uses));
        mem.put16(a + 2, u16(last));
        mem.put16(a + 4, u16(third));
    }
    void frame() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a8b88));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<std::string> events() const {
        for (const StubCall& c : stubs.calls_to(kCover)) EXPECT_EQ(c.r[0], kWork);
        return element_events(stubs.calls, {{kCover, "cover"}});
    }
};

TEST_F(ComboCounter, CountUpdatesDriveTheDisplay) {
    struct Case {
        const char* name;
        u32 side;
        u8 count, prev, state;
        std::vector<std::string> events;
        u8 state_after, shown_after, count_after;
    };
    const std::vector<Case> cases = {
        {"second hit opens", 0, 2, 1, 64, {"start 25", "cover", "done 25"}, 1, 2, 2},
        {"side 1 opens with 32", 1, 2, 1, 18, {"start 32", "cover", "done 32"}, 1, 2, 2},
        {"0 to 2 opens nothing", 0, 2, 0, 64, {}, 64, 7, 2},
        {"growth while opening only shows", 0, 3, 2, 1, {"cover", "done 25"}, 1, 3, 3},
        {"growth refreshes", 0, 3, 2, 18, {"start 35", "start 24", "cover", "done 24"}, 17, 3, 3},
        {"the first shown count of a 0-to-2 combo", 0, 3, 2, 64, {"start 35", "start 24", "cover", "done 24"}, 17, 3, 3},
        {"9 to 10 starts the tens", 1, 10, 9, 18, {"start 36", "start 31", "start 34", "cover", "done 31"}, 17, 10, 10},
        {"10 to 11 has no tens", 0, 11, 10, 17, {"start 35", "start 24", "cover", "done 24"}, 17, 11, 11},
        {"19 to 20 starts the tens", 0, 20, 19, 17, {"start 35", "start 24", "start 27", "cover", "done 24"}, 17, 20, 20},
        {"29 to 31 starts the tens", 0, 31, 29, 17, {"start 35", "start 24", "start 27", "cover", "done 24"}, 17, 31, 31},
        {"above 99 is lowered", 0, 150, 98, 18, {"start 35", "start 24", "cover", "done 24"}, 17, 99, 99},
        {"unchanged count", 0, 5, 5, 18, {"cover"}, 18, 7, 5},
        {"combo over closes", 0, 0, 5, 18, {"start 26", "cover", "done 26"}, 33, 5, 0},
        {"side 1 closes with 33", 1, 0, 5, 18, {"start 33", "cover", "done 33"}, 33, 5, 0},
        {"a single hit shows nothing", 0, 0, 1, 64, {}, 64, 7, 0},
        {"over while the refresh plays", 0, 0, 4, 17, {"cover", "done 25"}, 17, 4, 0},
        {"one hit", 0, 1, 0, 64, {}, 64, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo(c.side, c.count, c.prev, c.state, 7);
        frame();
        EXPECT_EQ(events(), c.events);
        const u32 p = player::record(c.side);
        EXPECT_EQ(mem.get8(kWork + 1), c.state_after);
        EXPECT_EQ(mem.get8(p + fd::kComboShown), c.shown_after);
        EXPECT_EQ(mem.get8(p + player::kComboFlag), c.count_after);
        EXPECT_EQ(mem.get8(p + fd::kComboPrev), c.count_after);
    }
}

TEST_F(ComboCounter, DisplayWaitsAndEndsWithTheFinalElement) {
    struct Case {
        const char* name;
        u32 side;
        u8 state, shown;
        u32 done;
        std::vector<std::string> events;
        u8 state_after, awaited_after;
    };
    const std::vector<Case> cases = {
        {"opening ended", 0, 1, 0, 1, {"cover", "done 25"}, 16, 25},
        {"refresh ended", 0, 17, 0, 1, {"cover", "done 25"}, 18, 25},
        {"closing playing", 0, 33, 0, 0, {"cover", "done 25"}, 33, 25},
        {"closing ended", 0, 33, 0, 1, {"cover", "done 25"}, 48, 25},
        {"final 10", 0, 48, 10, 0, {"start 23", "cover", "done 23"}, 49, 23},
        {"final 19, side 1", 1, 48, 19, 0, {"start 30", "cover", "done 30"}, 49, 30},
        {"final 20", 0, 48, 20, 0, {"start 21", "cover", "done 21"}, 49, 21},
        {"final 30, side 1", 1, 48, 30, 0, {"start 29", "cover", "done 29"}, 49, 29},
        {"final 99", 0, 48, 99, 0, {"start 22", "cover", "done 22"}, 49, 22},
        {"final 9 shows nothing and ends", 0, 48, 9, 1, {"cover", "done 25"}, 64, 25},
        {"final ended", 0, 49, 30, 1, {"cover", "done 25"}, 64, 25},
        {"idle", 0, 64, 30, 1, {}, 64, 25},
        {"unknown state idles", 0, 2, 30, 1, {}, 2, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo(c.side, 4, 4, c.state, c.shown);
        stubs.stub(kDone, returns(c.done));
        frame();
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get8(kWork + 1), c.state_after);
        EXPECT_EQ(mem.get8(kWork + 2), c.awaited_after);
    }
}

TEST_F(ComboCounter, BonusScoresTheActionStatistics) {
    struct Stat {
        u32 i;
        s16 uses, last, third;
    };
    struct Case {
        const char* name;
        u8 count;
        std::vector<Stat> stats;
        u32 bonus;
    };
    const std::vector<Case> cases = {
        {"a single use earns its base", 0, {{2, 1, 9, 1}}, 300},
        {"repeated uses add per step", 0, {{0, 3, 4, 0}}, 100 + 3 * 10},
        {"the third value adds the extra", 0, {{5, 2, 3, 1}}, 600 + (2 + 5) * 10},
        {"categories add up", 0, {{0, 3, 4, 0}, {2, 1, 9, 1}, {10, -1, 0, 0}}, 130 + 300 + 1100},
        {"negative uses earn only the base", 0, {{1, -5, 50, 1}}, 200},
        {"nothing used: no bonus", 0, {}, 0},
        {"a running combo scores nothing", 3, {{2, 1, 9, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 11; ++i) stat(1, i, 0, 0, 0);
        for (const Stat& s : c.stats) stat(1, s.i, s.uses, s.last, s.third);
        combo(1, c.count, c.count, 64);
        mem.put8(game_state::kJoinBits, 0);
        const u32 p = player::record(1);
        mem.put32(p + player::kAccumulator44, 1000);
        mem.put32(p + fd::kBonus, 0xdead);
        frame();
        EXPECT_EQ(mem.get32(p + player::kAccumulator44), 1000 + c.bonus);
        EXPECT_EQ(mem.get32(p + fd::kBonus), c.bonus == 0 ? 0xdeadu : c.bonus);
        // The statistics are cleared only when a bonus was added.
        for (const Stat& s : c.stats)
            EXPECT_EQ(mem.get16(p + player::kActionStats + 6 * s.i), c.bonus == 0 ? u16(s.uses) : 0);
    }
}

// The cover runs from its own entry here, so it is not stubbed.
class ComboCover : public GuestTest {};

TEST_F(ComboCover, FollowsElementsSevenAndEight) {
    struct Case {
        const char* name;
        u32 seven, eight;
        u32 value;
        u32 asked;  // in-use tests made
    };
    const Case cases[] = {
        {"seven in use", 1, 0, 1, 1}, {"eight in use", 0, 5, 1, 2}, {"neither", 0, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubResult in_use;
        in_use.action = [c](sh4::Ctx& x, Memory&) { x.r[0] = x.r[4] == 7 ? c.seven : c.eight; };
        stubs.stub(kInUse, in_use);
        stubs.stub(kSetField);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kWork;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a89cc));
        EXPECT_EQ(stubs.calls_to(kInUse).size(), c.asked);
        const std::vector<StubCall> sets = stubs.calls_to(kSetField);
        ASSERT_EQ(sets.size(), 16u);
        for (u32 k = 0; k < 16; ++k) {
            EXPECT_EQ(sets[k].r[0], 21 + k);
            EXPECT_EQ(sets[k].r[1], c.value);
            EXPECT_EQ(sets[k].r[2], 2u);
        }
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
