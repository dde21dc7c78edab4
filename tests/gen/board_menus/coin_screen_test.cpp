// The coin settings screen: the first frame's copy and slot_b_step, the page it runs for each
// record state, and the setting lines with their numbers.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/coin_screen.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cp = bm::coin_pages;
namespace mb = bm::menu_block;
namespace se = board_io::settings;
namespace st = board_io::state;
constexpr u32 kFreePage = 0x8c0fa7b8, kS12 = 0x8c0fa868, kC12 = 0x8c0fac2c, kS17 = 0x8c0fae5e,
              kC17 = 0x8c0fb1c0, kValueSet = 0x8c0f7e94;

class CoinScreen : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        for (u32 a : {kFreePage, kS12, kC12, kS17, kC17}) handler(a, 1);
        stubs.stub(kValueSet);
        for (u32 n = 0; n < 10; ++n)
            for (u32 p = 0; p < 12; ++p) mem.put8(cp::kChoices12 + 12 * n + p, p == 11 ? 49 : u8(n + p));
        for (u32 n = 0; n < 45; ++n)
            for (u32 p = 0; p < 17; ++p) mem.put8(cp::kChoices17 + 17 * n + p, p == 16 ? 52 : u8(n + p));
        for (u32 v = 0; v < 53; ++v)
            mem.put_bytes(board_io::coin_table::kBase + 3 * v, {u8(v % 10), u8(v % 7), u8(v % 5)});
        mem.put8(mb::kEditCopyTaken, 1);
        mem.put8(mb::kCoinListMode, 0);
    }
    void record(u8 free_play, u8 shared, u8 value_set, u8 a, u8 c, u8 layout = 0) {
        std::vector<u8> rec(17);
        for (u32 i = 0; i < 17; ++i) rec[i] = u8(0x40 + i);
        rec[se::kFreePlay] = free_play;
        rec[se::kSharedSlots] = shared;
        rec[se::kValueSet] = value_set;
        rec[se::kSlotLayout] = layout;
        mem.put_bytes(se::kBase, rec);
        mem.put8(st::kBase + st::kValueSet, value_set);
        mem.put8(st::slot(0) + st::kSetting, a);
        mem.put8(st::slot(1) + st::kSetting, c);
    }
    std::vector<u32> pages() const {
        std::vector<u32> p;
        for (const StubCall& c : stubs.calls)
            if (c.target == kFreePage || c.target == kS12 || c.target == kC12 || c.target == kS17 ||
                c.target == kC17)
                p.push_back(c.target);
        return p;
    }
    u32 frame() {
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0f9fe8));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(CoinScreen, FirstFrameKeepsACopyAndDerivesSlotBStep) {
    struct Case {
        const char* name;
        u8 value_set, a, c;
        u8 step;
    };
    const Case cases[] = {
        {"set A, third choice of row 3", 0, 3, 5, 3},
        {"set A, the last choice", 0, 3, 49, 0},
        {"set A, not in the row: the byte after it", 0, 9, 7, 13},
        {"set A, special 47", 0, 47, 21, 21},
        {"set A, 50 is searched as a plain value", 0, 50, 42, 3},
        {"set B, first choice", 1, 3, 3, 1},
        {"set B, the last choice", 1, 3, 52, 0},
        {"set B, special 50", 1, 50, 30, 30},
    };
    // Set A has no row for 50: the bytes where it would lie belong to set B's table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(cp::kChoices12 + 12 * 10, {13, 0, 0});  // the byte after row 9
        mem.put_bytes(cp::kChoices12 + 12 * 50, {40, 41, 42, 43});
        record(0, 0, c.value_set, c.a, c.c);
        mem.put8(mb::kEditCopyTaken, 0);
        mem.put8(cp::kSlotBStep, 0x77);
        mem.put_bytes(mb::kEditCopy, std::vector<u8>(17, 0));
        frame();
        EXPECT_EQ(mem.get8(mb::kEditCopyTaken), 1);
        EXPECT_EQ(mem.get_bytes(mb::kEditCopy, 17), mem.get_bytes(se::kBase, 17));
        EXPECT_EQ(mem.get8(cp::kSlotBStep), c.step);
        EXPECT_EQ(mem.get8(cp::kSlotA), c.a);
        EXPECT_EQ(mem.get8(cp::kSlotB), c.c);
        // Later frames keep the step.
        mem.put8(cp::kSlotBStep, 0x77);
        frame();
        EXPECT_EQ(mem.get8(cp::kSlotBStep), 0x77);
    }
    // With one setting for all slots nothing is derived.
    record(0, 1, 0, 3, 5);
    mem.put8(mb::kEditCopyTaken, 0);
    frame();
    EXPECT_EQ(mem.get8(cp::kSlotBStep), 0x77);
}

TEST_F(CoinScreen, RunsThePageTheRecordChooses) {
    struct Case {
        const char* name;
        u8 free_play, shared, value_set;
        u32 page;
        bool repaired;
    };
    const Case cases[] = {
        {"free play", 1, 0, 0, kFreePage, false},
        {"free play 2 runs the free-play page too", 2, 1, 1, kFreePage, false},
        {"separate, set A", 0, 0, 0, kS12, false},
        {"separate, set B", 0, 0, 1, kS17, false},
        {"shared, set A", 0, 1, 0, kC12, false},
        {"shared 2, set B", 0, 2, 1, kC17, false},
        {"value set 3 repaired", 0, 0, 3, kS12, true},
        {"value set 3 repaired, shared", 0, 1, 3, kC12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record(c.free_play, c.shared, c.value_set, 3, 4);
        handler(c.page, 0);
        EXPECT_EQ(frame(), 0u);
        EXPECT_EQ(pages(), (std::vector<u32>{c.page}));
        const auto repairs = stubs.calls_to(kValueSet);
        ASSERT_EQ(repairs.size(), c.repaired ? 1u : 0u);
        if (c.repaired) EXPECT_EQ(repairs[0].r[0], 0u);
        handler(c.page, 1);
        EXPECT_EQ(frame(), 1u);
    }
}

TEST_F(CoinScreen, SettingLines) {
    struct Case {
        const char* name;
        u8 shared, a, c, list_mode;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"separate", 0, 3, 46, 0,
         {"number 0008000c 3 1", "number 000f000c 3 1", "number 0018000c 3 1", "number 0021000b 3 2",
          "number 0008000f 6 1", "number 000f000f 4 1", "number 0021000e 46 2"}},
        {"separate, list mode", 0, 3, 4, 1,
         {"number 0008000c 3 1", "number 000f000c 3 1", "number 0021000b 3 2", "number 0008000f 4 1",
          "number 000f000f 4 1", "number 0021000e 4 2"}},
        {"shared", 1, 44, 0, 0,
         {"number 0008000c 4 1", "number 000f000c 2 1", "number 0018000c 4 1", "number 0021000b 44 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record(0, c.shared, 0, c.a, c.c);
        mem.put8(mb::kCoinListMode, c.list_mode);
        frame();
        std::vector<std::string> numbers;
        for (const std::string& line : drawing())
            if (line.rfind("number", 0) == 0) numbers.push_back(line);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(CoinScreen, LabelsAndHeadings) {
    auto s = [&](u32 item) { return mem.get32(item + 12); };
    for (const bm::TextList& l : {cp::kSlot0Label, cp::kSlot0Special, cp::kSlot1Label, cp::kSlot1Special,
                                  cp::kSharedLabel, cp::kSharedSpecial, cp::kSeparateHeading,
                                  cp::kSharedSecond[2], cp::kHeading, cp::kFreePlayHeading})
        text_list(l.items, l.count_word, 1);
    text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 0);
    text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 0);
    text_list(cp::kSetAText, cp::kSetCount, 1);
    text_list(cp::kSetBText, 0x8c6ffff0, 1);
    text_list(cp::kSharedFirst + 32, 0x8c6ffff4, 1);
    struct Case {
        const char* name;
        u8 free_play, shared, value_set, a, c, layout;
        std::vector<u32> texts;
    };
    const Case cases[] = {
        {"separate, set A", 0, 0, 0, 3, 46, 0,
         {s(cp::kHeading.items), s(cp::kSetAText), s(cp::kSeparateHeading.items), s(cp::kSlot0Label.items),
          s(cp::kSlot1Special.items)}},
        {"shared, set B, layout 2", 0, 1, 1, 45, 0, 2,
         {s(cp::kHeading.items), s(cp::kSharedFirst + 32), s(cp::kSharedSecond[2].items), s(cp::kSetBText),
          s(cp::kSharedSpecial.items)}},
        {"shared, layout 3 has no heading", 0, 1, 0, 3, 0, 3,
         {s(cp::kHeading.items), s(cp::kSetAText), s(cp::kSharedLabel.items)}},
        {"free play", 1, 0, 0, 3, 0, 0, {s(cp::kHeading.items), s(cp::kFreePlayHeading.items)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record(c.free_play, c.shared, c.value_set, c.a, c.c, c.layout);
        frame();
        std::vector<u32> texts;
        for (const StubCall& call : stubs.calls_to(draw::kText)) texts.push_back(call.r[1]);
        EXPECT_EQ(texts, c.texts);
    }
}

}  // namespace
}  // namespace orvex::gen::test
