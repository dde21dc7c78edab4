// The coin settings editor pages: cursor steps, each row's setter calls in both value sets,
// plain and list steps, the slot-1 walk, save and leave, and the helpers.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/coin_pages.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cp = bm::coin_pages;
namespace mb = bm::menu_block;
namespace se = board_io::settings;
namespace st = board_io::state;
constexpr u32 kFreePlay = 0x8c0f7d5e, kShared = 0x8c0f7d84, kValueSet = 0x8c0f7e94,
              kApply = 0x8c0f7ee4, kSave = 0x8c102d22, kEvent = 0x8c0f97b4;

struct Page {
    const char* name;
    sh4::GuestFn fn;
    u32 rows_table, rows;
    bool separate, set_b;
};
const Page kS12{"S12", fn_8c0fa868, cp::kS12Rows, 7, true, false};
const Page kC12{"C12", fn_8c0fac2c, cp::kC12Rows, 6, false, false};
const Page kS17{"S17", fn_8c0fae5e, cp::kS17Rows, 7, true, true};
const Page kC17{"C17", fn_8c0fb1c0, cp::kC17Rows, 6, false, true};
const Page kPages[] = {kS12, kC12, kS17, kC17};

class CoinPages : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        for (u32 a : {kFreePlay, kShared, kValueSet, kApply, kSave}) stubs.stub(a);
        for (u32 t : {cp::kFreePlayRows, cp::kS12Rows, cp::kC12Rows, cp::kS17Rows, cp::kC17Rows})
            for (u32 i = 0; i < 7; ++i) mem.put32(t + 4 * i, 4 + i);
        // Row n of slot-1 choices: n, n + 1, ... ending with the set's last choice (set A has
        // rows for 0-9 only; set B's table follows them).
        for (u32 n = 0; n < 10; ++n)
            for (u32 p = 0; p < 12; ++p) mem.put8(cp::kChoices12 + 12 * n + p, p == 11 ? 49 : u8(n + p));
        for (u32 n = 0; n < 45; ++n)
            for (u32 p = 0; p < 17; ++p) mem.put8(cp::kChoices17 + 17 * n + p, p == 16 ? 52 : u8(n + p));
        mem.put_bytes(cp::kValueList, {1, 2, 3, 14, 5, 6, 7, 8, 9, 45, 46, 47, 48, 49, 50, 51, 52, 53, 77});
        mem.put32(cp::kCursor, 0);
        mem.put8(mb::kCoinListMode, 0);
        mem.put8(se::kBase + cp::kForceShared, 0);
    }
    // A frame of `page` with cursor `row` and `event`; the setter calls it made.
    std::vector<std::string> frame(const Page& page, u32 row, u32 event) {
        mem.put32(cp::kCursor, row);
        stubs.stub(kEvent, returns(event));
        stubs.calls.clear();
        EXPECT_TRUE(run(page.fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        std::vector<std::string> calls;
        for (const StubCall& c : stubs.calls) {
            if (c.target == kFreePlay) calls.push_back("free_play " + std::to_string(c.r[0]));
            if (c.target == kShared) calls.push_back("shared " + std::to_string(c.r[0]));
            if (c.target == kValueSet) calls.push_back("value_set " + std::to_string(c.r[0]));
            if (c.target == kApply)
                calls.push_back("apply " + std::to_string(c.r[0]) + " " + std::to_string(c.r[1]));
            if (c.target == kSave) calls.push_back("save " + std::to_string(c.r[0]));
        }
        return calls;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(CoinPages, CursorSteps) {
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.name);
        std::vector<u32> seen;
        u32 row = 0;
        for (u32 n = 0; n < p.rows; ++n) {
            frame(p, row, 1);
            row = mem.get32(cp::kCursor);
            seen.push_back(row);
            EXPECT_EQ(ctx.r[0], 1u);
        }
        const std::vector<u32> expected =
            p.separate ? std::vector<u32>{1, 3, 4, 5, 6, 0, 1} : std::vector<u32>{1, 2, 3, 4, 5, 0};
        EXPECT_EQ(seen, expected);
        // The marker at column 6 on the row table's text row.
        frame(p, 3, 0);
        EXPECT_EQ(drawing().back(), "strip 48,56 56,60 48,64");
    }
}

TEST_F(CoinPages, RowActions) {
    struct Case {
        const char* name;
        const Page* page;
        u32 row;
        u8 a, c, b, lock;
        Calls calls;
        u8 a_after, b_after;
    };
    const Case cases[] = {
        {"S12 row 0", &kS12, 0, 3, 4, 2, 0, {"free_play 1"}, 3, 2},
        {"S12 row 1", &kS12, 1, 3, 4, 2, 0, {"shared 1", "apply 0 3"}, 3, 1},
        {"S12 row 1 locked", &kS12, 1, 3, 4, 2, 1, {}, 3, 2},
        {"S12 row 1 locked with 2", &kS12, 1, 3, 4, 2, 2, {}, 3, 2},
        {"C12 row 1", &kC12, 1, 3, 4, 2, 0, {"shared 0", "apply 0 3", "apply 1 3"}, 3, 2},
        {"C17 row 1, special slot 0", &kC17, 1, 50, 4, 2, 0, {"shared 0", "apply 0 50", "apply 1 0"}, 50, 2},
        {"C12 row 1 locked", &kC12, 1, 3, 4, 2, 1, {}, 3, 2},
        {"S12 row 3 plain step", &kS12, 3, 3, 4, 2, 0, {"apply 0 4", "apply 1 4"}, 4, 1},
        {"S12 row 3: 9 to 45", &kS12, 3, 9, 4, 2, 0, {"apply 0 45", "apply 1 0"}, 45, 1},
        {"S12 row 3: 49 to 0", &kS12, 3, 49, 4, 2, 0, {"apply 0 0", "apply 1 0"}, 0, 1},
        {"S17 row 3: 9 to 10", &kS17, 3, 9, 4, 2, 0, {"apply 0 10", "apply 1 10"}, 10, 1},
        {"S17 row 3: 52 to 0", &kS17, 3, 52, 4, 2, 0, {"apply 0 0", "apply 1 0"}, 0, 1},
        {"C12 row 3", &kC12, 3, 45, 4, 2, 0, {"apply 0 46"}, 46, 2},
        {"S12 row 4 walks the row", &kS12, 4, 3, 4, 2, 0, {"apply 1 5"}, 3, 3},
        {"S12 row 4 last choice", &kS12, 4, 3, 4, 11, 0, {"apply 1 49"}, 3, 0},
        {"S17 row 4 last choice", &kS17, 4, 3, 4, 16, 0, {"apply 1 52"}, 3, 0},
        {"S12 row 4, special slot 0", &kS12, 4, 46, 4, 9, 0, {"apply 1 45"}, 46, 45},
        {"S17 row 4, 50 is special in set B", &kS17, 4, 50, 4, 52, 0, {"apply 1 0"}, 50, 0},
        {"S12 row 4, 50 is plain in set A", &kS12, 4, 50, 4, 0, 0, {"apply 1 0"}, 50, 1},
        {"S12 row 5", &kS12, 5, 3, 4, 7, 0, {"value_set 1"}, 3, 1},
        {"S17 row 5", &kS17, 5, 3, 4, 7, 0, {"value_set 0"}, 3, 1},
        {"C12 row 4", &kC12, 4, 3, 4, 7, 0, {"value_set 1"}, 3, 7},
        {"C17 row 4", &kC17, 4, 3, 4, 7, 0, {"value_set 0"}, 3, 7},
    };
    // Set A has no row for 50: the program reads the bytes where its row would lie.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(cp::kSlotA, c.a);
        mem.put8(cp::kSlotB, c.c);
        mem.put8(cp::kSlotBStep, c.b);
        mem.put8(se::kBase + cp::kForceShared, c.lock);
        if (c.a == 50 && !c.page->set_b) mem.put8(cp::kChoices12 + 12 * 50 + c.b, 0);
        EXPECT_EQ(frame(*c.page, c.row, 2), c.calls);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get8(cp::kSlotA), c.a_after);
        EXPECT_EQ(mem.get8(cp::kSlotBStep), c.b_after);
        EXPECT_EQ(mem.get32(cp::kCursor), c.row);
    }
}

TEST_F(CoinPages, PlainStepsThroughTheSpecialValues) {
    mem.put8(cp::kSlotA, 9);
    std::vector<u32> seen;
    for (u32 n = 0; n < 6; ++n) {
        frame(kS12, 3, 2);
        seen.push_back(mem.get8(cp::kSlotA));
    }
    EXPECT_EQ(seen, (std::vector<u32>{45, 46, 47, 48, 49, 0}));
}

TEST_F(CoinPages, ListSteps) {
    struct Case {
        const char* name;
        const Page* page;
        u32 row;
        u8 a, c;
        u8 a_after, c_after;
        Calls calls;
    };
    const Case cases[] = {
        {"set A: the next entry", &kS12, 3, 2, 0, 3, 0, {"apply 0 3", "apply 1 3"}},
        {"set A: an entry of 14 goes to position 9", &kC12, 3, 3, 0, 45, 0, {"apply 0 45"}},
        {"set A: above 49 goes to position 0", &kC12, 3, 49, 0, 1, 0, {"apply 0 1"}},
        {"set A: not in the list gives entry 1", &kC12, 3, 44, 0, 2, 0, {"apply 0 2"}},
        {"set B: entries above 49 are kept", &kC17, 3, 49, 0, 50, 0, {"apply 0 50"}},
        {"set B: past position 16 goes to 0", &kC17, 3, 52, 0, 1, 0, {"apply 0 1"}},
        {"slot 1 with a special slot 0", &kS12, 4, 46, 7, 46, 8, {"apply 1 8"}},
    };
    mem.put8(mb::kCoinListMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(cp::kSlotA, c.a);
        mem.put8(cp::kSlotB, c.c);
        EXPECT_EQ(frame(*c.page, c.row, 2), c.calls);
        EXPECT_EQ(mem.get8(cp::kSlotA), c.a_after);
        EXPECT_EQ(mem.get8(cp::kSlotB), c.c_after);
    }
}

TEST_F(CoinPages, ListSearchPollsAtItsLoopHead) {
    mem.put8(mb::kCoinListMode, 1);
    mem.put8(cp::kSlotA, 44);  // not in the list: 17 passes back to the head
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    frame(kC12, 3, 2);
    u32 loop_polls = 0;
    for (const PollRecord& p : hooks.polls) loop_polls += p.pc == 0x8c0fad2c;
    EXPECT_EQ(loop_polls, 17u);
}

TEST_F(CoinPages, SaveAndLeave) {
    struct Case {
        const char* name;
        const Page* page;
        u32 row;
        bool changed;
    };
    const Case cases[] = {
        {"S12 unchanged", &kS12, 6, false},
        {"C12 after a layout change only", &kC12, 5, false},
        {"S17 changed", &kS17, 6, true},
        {"C17 changed", &kC17, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> record(17);
        for (u32 i = 0; i < 17; ++i) record[i] = u8(i);
        mem.put_bytes(se::kBase, record);
        record[15] = 2;  // slot_layout and its mask are not compared
        record[16] = 7;
        if (c.changed) record[9] = 99;
        mem.put_bytes(mb::kEditCopy, record);
        mem.put8(mb::kEditCopyTaken, 1);
        mem.put16(st::kBase + st::kPoolCoins, 5);
        mem.put16(st::kBase + st::kPoolCredits, 6);
        for (u32 s = 0; s < 4; ++s) {
            mem.put16(st::slot(s) + st::kCoins, 7);
            mem.put16(st::slot(s) + st::kCredits, 8);
        }
        EXPECT_EQ(frame(*c.page, c.row, 2), (Calls{"save 288"}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(cp::kCursor), 0u);
        EXPECT_EQ(mem.get8(mb::kEditCopyTaken), 0);
        const u16 waiting = c.changed ? 0 : 5;
        EXPECT_EQ(mem.get16(st::kBase + st::kPoolCoins), waiting);
        for (u32 s = 0; s < 4; ++s) {
            EXPECT_EQ(mem.get16(st::slot(s) + st::kCoins), c.changed ? 0 : 7);
            EXPECT_EQ(mem.get16(st::slot(s) + st::kCredits), 8);
        }
    }
}

TEST_F(CoinPages, FreePlayPage) {
    const Page free_play{"free", fn_8c0fa7b8, cp::kFreePlayRows, 2, false, false};
    EXPECT_EQ(frame(free_play, 0, 2), (Calls{"free_play 0"}));
    EXPECT_EQ(ctx.r[0], 1u);
    frame(free_play, 1, 1);
    EXPECT_EQ(mem.get32(cp::kCursor), 0u);
    mem.put_bytes(mb::kEditCopy, mem.get_bytes(se::kBase, 17));
    EXPECT_EQ(frame(free_play, 1, 2), (Calls{"save 288"}));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(CoinPages, SettingsComparison) {
    struct Case {
        u32 offset;
        u32 r0;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 0}, Case{10, 0}, Case{14, 0}, Case{15, 1},
                          Case{16, 1}, Case{17, 1}}) {
        SCOPED_TRACE(c.offset);
        std::vector<u8> record(18, 3);
        mem.put_bytes(se::kBase, record);
        record[c.offset] = 4;
        mem.put_bytes(mb::kEditCopy, record);
        ASSERT_TRUE(run(fn_8c0fb3c8));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(CoinPages, SlotLayoutAdvance) {
    struct Case {
        const char* name;
        u8 layout, mask, after;
    };
    const Case cases[] = {
        {"next allowed", 0, 0x04, 2},
        {"wraps", 2, 0x03, 0},
        {"only itself", 1, 0x02, 1},
        {"none allowed: unchanged", 1, 0x00, 1},
        {"none allowed from 5: unchanged", 5, 0xf8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(se::kBase + se::kSlotLayout, c.layout);
        mem.put8(se::kBase + se::kLayoutMask, c.mask);
        ASSERT_TRUE(run(fn_8c0fb508));
        EXPECT_EQ(mem.get8(se::kBase + se::kSlotLayout), c.after);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CoinPages, TextListReadsTheClassPerItem) {
    text_list(0x8c600000, 0x8c600100, 2, 8);
    board_class(2);
    ctx.r[4] = 0x8c600000;
    ctx.r[5] = 2;
    ASSERT_TRUE(run(fn_8c0fa70e));
    EXPECT_EQ(stubs.calls_to(0x8c0f6548).size(), 2u);
    EXPECT_EQ(drawing(), (std::vector<std::string>{"size 16", "colour ff000000", "text 00010002 8c700000",
                                                   "size 16", "colour ff000001", "text 00020003 8c700001"}));
}

}  // namespace
}  // namespace orvex::gen::test
