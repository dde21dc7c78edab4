// The input test and game settings screens and their helpers. Drawing and board routines are
// stubs or left untranslated; the menu event is scripted.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/tavun_part_04/game_start.h"
#include "gen/tavun_part_04/settings_screens.h"
#include "gen/tavun_part_05/settings_helpers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace guest_main;

constexpr u32 kMenuEvent = 0x8c0f97b4;
constexpr u32 kInputRecordOf = 0x8c0f5266;
constexpr u32 kPlayer1 = 0x8c38c240;
constexpr u32 kStateCopy = 0x8c0f91bc;
constexpr u32 kSave = 0x8c0f46ec;
constexpr u32 kTextAt = 0x8c0139de;

class Screens : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        stubs.stub(kInputRecordOf, StubResult{.r0 = kPlayer1, .fr0 = {}, .cycles = 0, .action = {}});
        stubs.stub(kSave, returns(0));
        stubs.stub(kTextAt);
        board_byte1(0);
        // Page label counts: 10 on pages 0 and 1, 7 on page 2, 4 on page 3; limits of 2 to 8.
        mem.put32(0x8c10f514, 10);
        mem.put32(0x8c10f754, 10);
        mem.put32(0x8c10f898, 7);
        mem.put32(0x8c10fa80, 4);
        const u32 limits[12] = {0, 5, 2, 8, 4, 2, 2, 2, 2, 2, 4, 4};
        const u32 limit_words[12] = {0, 0x8c10f568, 0x8c10f58c, 0x8c10f610, 0x8c10f654,
                                     0x8c10f678, 0x8c10f69c, 0x8c10f6c0, 0x8c10f778,
                                     0x8c10f79c, 0x8c10f7e0, 0x8c10f824};
        for (u32 i = 1; i < 12; ++i) mem.put32(limit_words[i], limits[i]);
        mem.put32(kSettingsEntered, 1);
    }
    void board_byte1(u8 value) {
        StubResult copy;
        copy.action = [value](sh4::Ctx& c, Memory& m) { m.write8(c.r[4] + 1, value); };
        stubs.stub(kStateCopy, copy);
    }
    // One frame of the settings screen with the given menu event.
    u32 settings_frame(u32 event) {
        stubs.stub(kMenuEvent, returns(event));
        EXPECT_TRUE(run(fn_8c05bb70));
        return ctx.r[0];
    }
    void at(u32 page, u32 cursor) {
        mem.put8(kGameSettings, u8(page));
        mem.put8(kSettingsCursor, u8(cursor));
    }
    u32 page() const { return mem.get8(kGameSettings); }
    u32 cursor() const { return mem.get8(kSettingsCursor); }
    std::vector<u16> buttons() const {
        std::vector<u16> out;
        for (u32 i = 0; i < 5; ++i) out.push_back(mem.get16(kButtonAssignment + 2 * i));
        return out;
    }
};

TEST_F(Screens, InputTestClearsTheMasksEveryFrameAndRestoresThemOnLeaving) {
    // The mask clear is the board's translated routine: both masks read 0 after each frame.
    for (u32 event : {0u, 1u}) {
        stubs.stub(kMenuEvent, returns(event));
        mem.put32(kEventMask1, 2);
        mem.put32(kEventMask2, 0x1f0);
        ASSERT_TRUE(run(fn_8c05b820));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get32(kEventMask1), 0u);
        EXPECT_EQ(mem.get32(kEventMask2), 0u);
    }
    stubs.stub(kMenuEvent, returns(2));
    stubs.stub(0x8c0f991c);
    stubs.stub(0x8c0f992c);
    ASSERT_TRUE(run(fn_8c05b820));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kInputTestActive), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c0f991c)[0].r[0], 2u);
    EXPECT_EQ(stubs.calls_to(0x8c0f992c)[0].r[0], 0x1f0u);
}

TEST_F(Screens, InputRowsShowPressedWhileAnyMaskedBitIsHeld) {
    // Row 3's mask holds two bits; one of them is held.
    mem.put32(0x8c10f2cc + 4 * 3, 0x0006);
    mem.put32(kPlayer1, 0x0004);
    mem.put32(0x8c10ef88, 1);
    // Each item's text word names the item itself.
    for (u32 i = 0; i <= 10; ++i) {
        mem.put32(0x8c10ef8c + 16 * i + 12, 0x8c10ef8c + 16 * i);
        mem.put32(0x8c10f0ec + 16 * i + 12, 0x8c10f0ec + 16 * i);
    }
    ASSERT_TRUE(run(fn_8c05b8ec));
    std::vector<u32> items;
    for (const StubCall& c : stubs.calls_to(kTextAt)) items.push_back(c.r[1]);
    std::vector<u32> expected = {0x8c10ef8c};
    for (u32 i = 1; i <= 10; ++i) expected.push_back((i == 3 ? 0x8c10f0ec : 0x8c10ef8c) + 16 * i);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Screens, CursorRunsOverTheCountMinusOneAndWraps) {
    at(0, 0);
    for (u32 i = 1; i <= 9; ++i) {
        settings_frame(1);
        EXPECT_EQ(cursor(), i % 9) << "count 10: positions 0 to 8";
    }
}

TEST_F(Screens, EnterCyclesSettingsWithinTheirLimits) {
    at(0, 1);
    mem.put8(kGameSettings + 1, 4);  // limit 5
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 1), 0);
    at(0, 2);
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 2), 1);
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 2), 0) << "limit 2 toggles";
    at(1, 3);
    mem.put8(kGameSettings + 10, 3);
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 10), 0);
    EXPECT_EQ(page(), 1u);
}

TEST_F(Screens, BoardStateByteHoldsSettingSevenAtZero) {
    board_byte1(1);
    at(0, 7);
    mem.put8(kGameSettings + 7, 1);
    settings_frame(0);
    EXPECT_EQ(mem.get8(kGameSettings + 7), 0);
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 7), 0);
    board_byte1(0);
    settings_frame(2);
    EXPECT_EQ(mem.get8(kGameSettings + 7), 1);
}

TEST_F(Screens, PageOnePositionSixResetsBothRecords) {
    stubs.stub(0x8c0f91bc);
    at(1, 6);
    mem.put_bytes(kGameSettings + 1, {4, 1, 7, 3, 1, 0, 0, 0, 1, 3, 2});
    for (u32 i = 0; i < 5; ++i) mem.put16(kButtonAssignment + 2 * i, u16(4 - i));
    settings_frame(2);
    EXPECT_EQ(mem.get_bytes(kGameSettings, 12),
              (std::vector<u8>{0, 2, 1, 3, 0, 1, 1, 1, 1, 0, 3, 3}));
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 3, 1, 4, 2}));
    EXPECT_EQ(page(), 0u);
    EXPECT_EQ(cursor(), 1u);
    EXPECT_TRUE(stubs.calls_to(kSave).empty()) << "nothing saved until the screen is left";
}

TEST_F(Screens, ReleasedButtonTakesTheSlotAndTheAssignmentStaysAPermutation) {
    for (u32 i = 0; i < 5; ++i) mem.put16(kButtonAssignment + 2 * i, u16(i));
    at(2, 1);
    mem.put32(kPlayer1 + 12, 0x40);  // button 2 released
    settings_frame(2);
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 2, 1, 3, 4}));
    // Two buttons in one frame: the later one is assigned, the first store's value handed over.
    mem.put32(kPlayer1 + 12, 0x10 | 0x100);
    settings_frame(2);
    EXPECT_EQ(mem.get16(kButtonAssignment + 2), 4);
    // A board switch's enter with no button released changes nothing.
    mem.put32(kPlayer1 + 12, 0);
    const std::vector<u16> before = buttons();
    settings_frame(2);
    EXPECT_EQ(buttons(), before);
}

TEST_F(Screens, LeavingSavesBothRecordsAndSetsTheBoardStateByte) {
    stubs.stub(0x8c0fb55c);
    for (u32 setting5 : {1u, 0u}) {
        stubs.calls.clear();
        at(0, 8);
        mem.put8(kGameSettings + 5, u8(setting5));
        mem.put32(kSettingsEntered, 1);
        EXPECT_EQ(settings_frame(2), 0u);
        std::vector<u32> saved;
        for (const StubCall& c : stubs.calls_to(kSave)) saved.push_back(c.r[0]);
        EXPECT_EQ(saved, (std::vector<u32>{1, 2}));
        EXPECT_EQ(stubs.calls_to(0x8c0fb55c)[0].r[0], setting5 == 1 ? 0u : 1u);
        EXPECT_EQ(mem.get32(kSettingsEntered), 0u);
    }
    // The next entry starts on page 0 with the cursor at 0.
    at(1, 4);
    settings_frame(0);
    EXPECT_EQ(page(), 0u);
    EXPECT_EQ(cursor(), 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Screens, PageThreeCopiesThePresetThresholds) {
    stubs.stub(0x8c0f6524, returns(kBoardCounters));
    mem.put_words(kUnlockThresholds + 12 * 2, {1000, 2000, 0});
    at(1, 8);
    settings_frame(2);
    EXPECT_EQ(page(), 3u);
    at(3, 0);
    settings_frame(2);
    settings_frame(2);
    EXPECT_EQ(mem.get16(kCounterPreset), 2);
    at(3, 2);
    settings_frame(2);
    EXPECT_EQ(mem.get32(kBoardCounters), 1000u);
    EXPECT_EQ(mem.get32(kBoardCounters + 4), 2000u);
    EXPECT_EQ(page(), 1u);
    EXPECT_EQ(cursor(), 8u);
}

TEST_F(Screens, HelpersIncrementCaptureAndSwap) {
    mem.put8(0x8c3f0000, 1);
    ctx.r[4] = 0x8c3f0000;
    ctx.r[5] = 0x102;  // limit byte 2
    ASSERT_TRUE(run(fn_8c05c6b6));
    EXPECT_EQ(mem.get8(0x8c3f0000), 0);
    mem.put16(0x8c3f0010, 4);
    ctx.r[4] = 0x8c3f0010;
    ctx.r[5] = 6;
    ASSERT_TRUE(run(fn_8c05c6e8));
    EXPECT_EQ(mem.get16(0x8c3f0010), 5);

    mem.put16(0x8c3f0020, 3);
    mem.put32(0x8c3f0030 + 12, 0);
    ctx.r[4] = 0x8c3f0020;
    ctx.r[5] = 0x8c3f0030;
    ASSERT_TRUE(run(fn_8c05c710));
    EXPECT_EQ(ctx.r[0], 0xffffffffu) << "nothing released";
    mem.put32(0x8c3f0030 + 12, 0x80);
    ASSERT_TRUE(run(fn_8c05c710));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(mem.get16(0x8c3f0020), 3);

    for (u32 i = 0; i < 5; ++i) mem.put16(kButtonAssignment + 2 * i, u16(i == 4 ? 1 : i));
    ctx.r[4] = 1;
    ctx.r[5] = 9;
    ctx.r[6] = 1;
    ASSERT_TRUE(run(fn_8c05c798));
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 1, 2, 3, 9})) << "slot 1 skipped";
}

}  // namespace
}  // namespace orvex::gen::test
