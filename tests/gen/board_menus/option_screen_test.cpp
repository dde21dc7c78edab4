// The board option screen: the editor's actions per row, the value texts, the 300-frame hold
// into the information screen, and the information screen itself.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/option_screen.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace op = bm::option;
namespace io = board_io::io_state;
constexpr u32 kSave = 0x8c102ac6, kPreview = 0x8c104a14, kSoundMode = 0x8c032624,
              kSoundLevel = 0x8c0325c8, kInfo = 0x8c0f920c;

class OptionScreen : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        for (u32 a : {kSave, kPreview, kSoundMode, kSoundLevel}) stubs.stub(a);
        for (u32 i = 0; i < 6; ++i) mem.put32(op::kCursorRows + 4 * i, 5 + 2 * i);
        mem.put32(bm::kOneItemCount, 1);
        mem.put8(op::kCursor, 0);
        mem.put8(op::kSoundTestOn, 0);
        mem.put32(op::kInfoActive, 0);
        mem.put32(op::kHoldFrames, 0);
        mem.add_device(0x00018000, 0x00018040, 0x5a);
    }
    void event(u32 e) { stubs.stub(0x8c0f97b4, returns(e)); }
    std::vector<u32> args(u32 target) const {
        std::vector<u32> v;
        for (const StubCall& c : stubs.calls_to(target)) v.push_back(c.r[0]);
        return v;
    }
};

TEST_F(OptionScreen, EditorActions) {
    struct Case {
        const char* name;
        u8 cursor;
        u32 event;
        std::vector<u8> record, record_after;
        u8 cursor_after, test_on_before, test_on_after;
        u32 result;
        std::vector<u32> mode_calls, level_calls, saves;
    };
    const Case cases[] = {
        {"no event", 3, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 3, 1, 1, 1, {}, {}, {}},
        {"step", 2, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 3, 1, 1, 1, {}, {}, {}},
        {"step from the leave row", 5, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0, 0, 1, {}, {}, {}},
        {"major 0 to 1, minor from row 1", 0, 2, {0, 0, 6, 0, 0}, {0, 1, 11, 0, 0}, 0, 1, 0, 1, {}, {}, {}},
        {"major 2 to 0", 0, 2, {0, 2, 6, 0, 0}, {0, 0, 1, 0, 0}, 0, 1, 0, 1, {}, {}, {}},
        {"minor with row count 0: 6 to 0", 1, 2, {0, 3, 6, 0, 0}, {0, 3, 0, 0, 0}, 1, 1, 0, 1, {}, {}, {}},
        {"flag 1 to 0", 2, 2, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 2, 1, 0, 1, {}, {}, {}},
        {"flag 5 to 6", 2, 2, {5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}, 2, 1, 0, 1, {}, {}, {}},
        {"sound mode 1 to 0", 3, 2, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, 3, 0, 1, 1, {0}, {}, {}},
        {"sound mode 2 to 3", 3, 2, {0, 0, 0, 2, 0}, {0, 0, 0, 3, 0}, 3, 0, 1, 1, {1}, {}, {}},
        {"level 15 to 0", 4, 2, {0, 0, 0, 0, 15}, {0, 0, 0, 0, 0}, 4, 0, 1, 1, {}, {0}, {}},
        {"level 3 to 4", 4, 2, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 4}, 4, 0, 1, 1, {}, {4}, {}},
        {"leave saves unchanged", 5, 2, {1, 2, 3, 0, 9}, {1, 2, 3, 0, 9}, 0, 1, 0, 0, {}, {}, {0x240}},
    };
    // Rows of minor_choice values: row r holds 10 r + 1, 10 r + 2, ...; counts 0.
    for (u32 k = 0; k < 4; ++k)
        for (u32 j = 0; j < 7; ++j) mem.put8(op::kMinorTable + 7 * k + j, u8(10 * k + j + 1));
    mem.put_bytes(op::kMinorCount, {0, 0, 0, 0});
    mem.put8(op::kMajorCount, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(op::kBase, c.record);
        mem.put8(op::kCursor, c.cursor);
        mem.put8(op::kSoundTestOn, c.test_on_before);
        event(c.event);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0f8f08));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get_bytes(op::kBase, 5), c.record_after);
        EXPECT_EQ(mem.get8(op::kCursor), c.cursor_after);
        EXPECT_EQ(mem.get8(op::kSoundTestOn), c.test_on_after);
        EXPECT_EQ(args(kSoundMode), c.mode_calls);
        EXPECT_EQ(args(kSoundLevel), c.level_calls);
        EXPECT_EQ(args(kSave), c.saves);
        // The marker at column 6 on the cursor row's text row; the test sound matched last.
        EXPECT_EQ(drawing().front(), "strip 48," + std::to_string(8 * (5 + 2 * c.cursor)) + " 56," +
                                         std::to_string(8 * (5 + 2 * c.cursor) + 4) + " 48," +
                                         std::to_string(8 * (5 + 2 * c.cursor) + 8));
        ASSERT_EQ(stubs.calls.back().target, kPreview);
        EXPECT_EQ(stubs.calls.back().r[0], c.test_on_after);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(OptionScreen, ValueListsSteering) {
    struct Case {
        const char* name;
        u8 cursor, count, index, major, minor;
        std::vector<u8> list;
        u8 index_after, major_after, minor_after, minor_index_after;
    };
    // Row 1 of minor_choice values: 4, 5, 6 (count 3); row 2: 0, 1 (count 0).
    const Case cases[] = {
        {"major list {1, 2}, index 1 wraps", 0, 2, 1, 2, 5, {1, 2, 9, 9}, 0, 1, 4, 0},
        {"major list, index 0 to 1", 0, 2, 0, 1, 5, {1, 2, 9, 9}, 1, 2, 0, 0},
        {"minor list wraps", 1, 0, 0, 1, 6, {}, 0, 1, 4, 0},
    };
    mem.put_bytes(op::kMinorTable + 7, {4, 5, 6, 9, 9, 9, 9});
    mem.put_bytes(op::kMinorTable + 14, {0, 1, 9, 9, 9, 9, 9});
    mem.put_bytes(op::kMinorCount, {0, 3, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(op::kBase, {0, c.major, c.minor, 0, 0});
        if (!c.list.empty()) mem.put_bytes(op::kMajorList, c.list);
        mem.put8(op::kMajorCount, c.count);
        mem.put8(op::kMajorIndex, c.index);
        mem.put8(op::kMinorIndex, 2);
        mem.put8(op::kCursor, c.cursor);
        event(2);
        ASSERT_TRUE(run(fn_8c0f8f08));
        if (c.cursor == 0) EXPECT_EQ(mem.get8(op::kMajorIndex), c.index_after);
        EXPECT_EQ(mem.get8(op::kBase + op::kMajor), c.major_after);
        EXPECT_EQ(mem.get8(op::kBase + op::kMinor), c.minor_after);
        EXPECT_EQ(mem.get8(op::kMinorIndex), c.minor_index_after);
    }
}

TEST_F(OptionScreen, PageShowsTheValuesAfterTheEdit) {
    text_list(op::kPage[0].items, op::kPage[0].count_word, 1);
    for (u32 i = 1; i < 4; ++i) text_list(op::kPage[i].items, op::kPage[i].count_word, 0);
    mem.put_bytes(op::kBase, {1, 2, 3, 0, 14});
    mem.put8(op::kCursor, 4);
    event(2);
    ASSERT_TRUE(run(fn_8c0f8d04));
    EXPECT_EQ(ctx.r[0], 1u);
    std::vector<u32> texts;
    for (const StubCall& c : stubs.calls_to(draw::kText)) texts.push_back(c.r[1]);
    auto string_of = [&](u32 item) { return mem.get32(item + 12); };
    EXPECT_EQ(texts, (std::vector<u32>{string_of(op::kPage[0].items), string_of(op::kFlagTexts + 16),
                                       string_of(op::kMajorTexts + 32), string_of(op::kMinorTexts + 48),
                                       string_of(op::kSoundModeTexts), string_of(op::kSoundLevelTexts + 240)}));
}

TEST_F(OptionScreen, HoldingServiceAndTestOpensTheInformationScreen) {
    for (u32 i = 0; i < 4; ++i) text_list(op::kPage[i].items, op::kPage[i].count_word, 0);
    event(0);
    const u32 both = io::kServiceBit | io::kTestBit;
    auto frame = [&](u32 held, u32 pressed = 0) {
        inputs(0, 0, 0, held, pressed);
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0f8d04));
        return ctx.r[0];
    };
    for (u32 n = 0; n < 299; ++n) frame(both);
    EXPECT_EQ(mem.get32(op::kHoldFrames), 299u);
    frame(io::kServiceBit);  // one released: the count starts again
    EXPECT_EQ(mem.get32(op::kHoldFrames), 0u);
    for (u32 n = 0; n < 299; ++n) frame(both);
    EXPECT_EQ(mem.get32(op::kInfoActive), 0u);
    EXPECT_TRUE(stubs.calls_to(draw::kHex).empty());
    EXPECT_EQ(frame(both), 1u);  // the 300th frame opens it at once
    EXPECT_EQ(mem.get32(op::kInfoActive), 1u);
    EXPECT_EQ(mem.get32(op::kHoldFrames), 0u);
    EXPECT_EQ(stubs.calls_to(draw::kHex).size(), 64u);
    // While it runs only the information screen draws; a lone service press leaves it.
    frame(both, both);
    EXPECT_EQ(mem.get32(op::kInfoActive), 1u);
    EXPECT_TRUE(stubs.calls_to(kPreview).empty());
    EXPECT_EQ(frame(0, io::kServiceBit), 1u);
    EXPECT_EQ(mem.get32(op::kInfoActive), 0u);
}

TEST_F(OptionScreen, InformationScreen) {
    for (u32 i = 0; i < 64; ++i) mem.queue_reads(0x00018000 + i, {i * 3});
    text_list(op::kInfoList.items, op::kInfoList.count_word, 1);
    struct Case {
        u32 pressed, r0;
    };
    for (const Case& c : {Case{0x2000, 0}, Case{0x6000, 1}, Case{0, 1}, Case{0x2001, 1}}) {
        SCOPED_TRACE(c.pressed);
        stubs.calls.clear();
        mem.put32(io::kBase + io::kSysPressed, c.pressed);
        ASSERT_TRUE(run(fn_8c0f920c));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    const auto formatted = stubs.calls_to(draw::kFormatted);
    ASSERT_EQ(formatted.size(), 1u);
    EXPECT_EQ(formatted[0].r[0], 4u << 16 | 12);
    EXPECT_EQ(formatted[0].stack[0], op::kInfoFormat);
    const auto hex = stubs.calls_to(draw::kHex);
    ASSERT_EQ(hex.size(), 64u);
    for (u32 i = 0; i < 64; ++i) {
        EXPECT_EQ(hex[i].r[0], (4 + 2 * (i % 16)) << 16 | (14 + i / 16)) << i;
        EXPECT_EQ(hex[i].r[2], 2u);
    }
    EXPECT_EQ(stubs.calls.front().target, draw::kColour);
    EXPECT_EQ(stubs.calls.front().r[0], op::kInfoColour);
}

TEST_F(OptionScreen, InformationScreenShowsTheFlashBytes) {
    for (u32 i = 0; i < 64; ++i) mem.queue_reads(0x00018000 + i, {0xc0 + i});
    ASSERT_TRUE(run(fn_8c0f920c));
    const auto hex = stubs.calls_to(draw::kHex);
    ASSERT_EQ(hex.size(), 64u);
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(hex[i].r[1], 0xc0 + i) << i;
}

}  // namespace
}  // namespace orvex::gen::test
