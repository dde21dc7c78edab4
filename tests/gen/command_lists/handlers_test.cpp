// Command handlers on their own: the fields each sets, the entry each returns, the panel
// set-ups with the full-screen mark and the top re-pick, the sound cues, the object marks and
// the command-list reset.
#include <gtest/gtest.h>

#include "gen/tavun_part_12/command_lists.h"
#include "gen/tavun_part_12/panel_commands.h"
#include "gen/tavun_part_12/panel_commands2.h"
#include "tests/gen/command_lists/command_list_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cl = command_list;

constexpr u32 kEvents = 0x8c0a2060;
constexpr u32 kRelease = 0x8c0a1cb0;
constexpr u32 kStop = 0x8c0a082e;

TEST_F(CommandLists, FieldSettersStoreTheirOperand) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<u16> entry;
        u32 field;
        u32 width;
        u32 value;
        u32 size;
    };
    const Case cases[] = {
        {"slot takes the low byte", fn_8c0d672c, {7, 0x1203}, cl::kSlot, 1, 0x03, 4},
        {"word_20", fn_8c0d6756, {0, 0xfffe}, cl::kWord20, 2, 0xfffe, 4},
        {"value_b0 sign-extended", fn_8c0d6a42, {0, 0x8001}, cl::kValueB0, 4, 0xffff8001, 4},
        {"flag_44", fn_8c0d712e, {0, 0x0105}, cl::kFlag44, 1, 0x05, 4},
        {"flag_45", fn_8c0d7158, {0, 0x0106}, cl::kFlag45, 1, 0x06, 4},
        {"byte_c0", fn_8c0d7182, {0, 0x0107}, cl::kByteC0, 1, 0x07, 4},
        {"no effect", fn_8c0d71ae, {0, 0x55}, cl::kSlot, 1, 0x99, 4},
        {"stop-here's twin does not stop", fn_8c0d6c8e, {12}, cl::kFlags, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < cl::kRecordSize; ++i) mem.put8(kRecord + i, 0);
        mem.put8(kRecord + cl::kSlot, 0x99);
        script(kScript, c.entry);
        ASSERT_TRUE(handle(c.fn));
        EXPECT_EQ(ctx.r[0], kScript + c.size);
        const u32 got = c.width == 1 ? mem.get8(kRecord + c.field)
                        : c.width == 2 ? mem.get16(kRecord + c.field)
                                       : mem.get32(kRecord + c.field);
        EXPECT_EQ(got, c.value);
        expect_kept(before, {0, 1});
    }
}

TEST_F(CommandLists, ScaleAndShade) {
    mem.put8(kRecord + cl::kSlot, 5);
    script(kScript, {16, 0x100, 0x80, 0xffff, 7});
    ASSERT_TRUE(handle(fn_8c0d69a2));
    EXPECT_EQ(ctx.r[0], kScript + 10);
    EXPECT_EQ(mem.get16(kRecord + cl::kScaleX), 0x100);
    EXPECT_EQ(mem.get16(kRecord + cl::kScaleY), 0x80);
    EXPECT_EQ(mem.get16(kRecord + cl::kWord3c), 0xffff);
    EXPECT_EQ(mem.get16(kRecord + cl::kWord3e), 7);
    script(kScript, {17, 0x02c0});
    ASSERT_TRUE(handle(fn_8c0d69fc));
    EXPECT_EQ(ctx.r[0], kScript + 4);
    EXPECT_EQ(mem.get8(kRecord + cl::kShade), 0xc0);
    EXPECT_EQ(mem.get8(cl::kSlotStates + 2 * 5 + 1), 0xc0);
}

TEST_F(CommandLists, MoveShiftsBoxAndPositionTogether) {
    mem.put16(kRecord + cl::kBoxX, 100);
    mem.put16(kRecord + cl::kBoxY, 50);
    mem.put16(kRecord + cl::kBox36, 9);
    mem.put32(kRecord + cl::kPosX, fpu::bits(1.5f));
    mem.put32(kRecord + cl::kPosY, fpu::bits(-4.0f));
    script(kScript, {1, 3, 0xfffe});
    ASSERT_TRUE(handle(fn_8c0d693c));
    EXPECT_EQ(ctx.r[0], kScript + 6);
    EXPECT_EQ(mem.get16(kRecord + cl::kBoxX), 103);
    EXPECT_EQ(mem.get16(kRecord + cl::kBoxY), 48);
    EXPECT_EQ(get_float(cl::kPosX), 4.5f);
    EXPECT_EQ(get_float(cl::kPosY), -6.0f);
    EXPECT_EQ(mem.get16(kRecord + cl::kBox36), 9);
}

TEST_F(CommandLists, KindZeroSetUpFillsThePanel) {
    mem.put32(kRecord + cl::kFlags, 0x1c4);
    mem.put8(kRecord + cl::kKind, 2);
    mem.put8(kRecord + cl::kFlag44, 1);
    mem.put8(kRecord + cl::kSlot, 9);
    mem.put8(cl::kTopSlot, 3);
    mem.put8(cl::kSlotStates + 18, 1);
    script(kScript, {8, 3, 10, 11, 12, 13, 0xaaaa, 0xbbbb, 0xfff6, 20, 0x100, 0x200, 0x07ab,
                     0xfffd, 64, 32, 480, 640});
    ASSERT_TRUE(handle(fn_8c0d6780));
    EXPECT_EQ(ctx.r[0], kScript + 36);
    EXPECT_EQ(mem.get32(kRecord + cl::kGraphic), 12288u);
    EXPECT_EQ(mem.get16(kRecord + cl::kBoxY), 10);
    EXPECT_EQ(mem.get16(kRecord + cl::kBox36), 11);
    EXPECT_EQ(mem.get16(kRecord + cl::kBoxX), 12);
    EXPECT_EQ(mem.get16(kRecord + cl::kBox3a), 13);
    EXPECT_EQ(get_float(cl::kPosX), -10.0f);
    EXPECT_EQ(get_float(cl::kPosY), 20.0f);
    EXPECT_EQ(mem.get16(kRecord + cl::kScaleX), 0x100);
    EXPECT_EQ(mem.get16(kRecord + cl::kScaleY), 0x200);
    EXPECT_EQ(mem.get8(kRecord + cl::kShade), 0xab);
    EXPECT_EQ(mem.get32(kRecord + cl::kValueB0), 0xfffffffdu);
    EXPECT_EQ(mem.get16(kRecord + cl::kWidth), 64);
    EXPECT_EQ(mem.get16(kRecord + cl::kHeight), 32);
    EXPECT_EQ(mem.get16(kRecord + cl::kWord3c), 480);
    EXPECT_EQ(mem.get16(kRecord + cl::kWord3e), 640);
    EXPECT_EQ(mem.get8(kRecord + cl::kKind), 0);
    EXPECT_EQ(mem.get8(kRecord + cl::kFlag44), 0);
    EXPECT_EQ(mem.get32(kRecord + cl::kFlags), 0x184u);
    EXPECT_EQ(mem.get8(cl::kSlotStates + 18), 0);
    EXPECT_EQ(mem.get8(cl::kTopSlot), 3);
    EXPECT_EQ(mem.get8(cl::kRunning), 1);
}

TEST_F(CommandLists, KindZeroAndCloseRepickTheTopSlot) {
    struct Case {
        const char* name;
        u8 slot;
        u8 top;
        std::vector<u8> open;
        u8 top_after;
    };
    const Case cases[] = {
        {"lowest open slot below wins", 4, 4, {1, 2}, 1},
        {"nothing open below", 4, 4, {}, 3},
        {"the decremented slot itself open", 4, 4, {3}, 3},
        {"not the top", 2, 4, {1}, 4},
    };
    struct Handler {
        sh4::GuestFn fn;
        std::vector<u16> entry;
        u32 size;
    };
    const Handler handlers[] = {{fn_8c0d6780, std::vector<u16>(18, 0), 36}, {fn_8c0d6ca4, {4}, 2}};
    for (const Handler& h : handlers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (u32 i = 0; i < 16; ++i) mem.put8(cl::kSlotStates + 2 * i, 0);
            for (u8 s : c.open) mem.put8(cl::kSlotStates + 2 * s, 1);
            mem.put8(cl::kSlotStates + 2 * c.slot, 1);
            mem.put8(cl::kTopSlot, c.top);
            mem.put8(kRecord + cl::kSlot, c.slot);
            mem.put32(kRecord + cl::kFlags, 0);
            script(kScript, h.entry);
            ASSERT_TRUE(handle(h.fn));
            EXPECT_EQ(ctx.r[0], kScript + h.size);
            EXPECT_EQ(mem.get8(cl::kTopSlot), c.top_after);
            EXPECT_EQ(mem.get8(cl::kSlotStates + 2 * c.slot), 0);
        }
    }
    // Close hides the record from the next frame.
    EXPECT_EQ(flags(), cl::kHideNext);
}

TEST_F(CommandLists, KindOneSetUpMarksFullScreenPanels) {
    struct Case {
        const char* name;
        u16 w3c, w3e;
        u8 nonzero_byte;  // index of a non-zero bytes_c8 entry, or 6 for none
        u8 slot, top;
        bool marked;
        u8 top_after;
    };
    const Case cases[] = {
        {"480 x 640 marks", 480, 640, 6, 0x12, 0x10, true, 0x12},
        {"479 rows", 479, 640, 6, 0x12, 0x10, false, 0x10},
        {"639 columns", 480, 639, 6, 0x12, 0x10, false, 0x10},
        {"a non-zero byte", 480, 640, 5, 0x12, 0x10, false, 0x10},
        {"below the top", 500, 700, 6, 0x0c, 0x10, true, 0x10},
        {"the top itself", 480, 640, 6, 0x10, 0x10, true, 0x10},
        {"unsigned compare with 0xff", 480, 640, 6, 0x05, 0xff, true, 0xff},
        {"negative size", 0x8000, 640, 6, 0x12, 0x10, false, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u16> e(25, 0);
        e[0] = kKind1;
        e[1] = 0x7777;
        for (u32 k = 2; k < 14; ++k) e[k] = u16(k);
        e[8] = 0xfff0;  // pos_x
        e[12] = 0x01cc;  // shade 0xcc
        e[13] = 0xffff;  // value_c4
        if (c.nonzero_byte < 6) e[14 + c.nonzero_byte] = 0x0100 | 3;
        else e[14] = 0x0100;  // only the high byte: not read
        e[20] = 0x8000;
        e[23] = c.w3c;
        e[24] = c.w3e;
        mem.put8(kRecord + cl::kSlot, c.slot);
        mem.put8(cl::kTopSlot, c.top);
        mem.put16(cl::kSlotStates + 2 * c.slot, 0x5500);
        mem.put32(kRecord + cl::kGraphic, 0x5000);
        mem.put32(kRecord + cl::kFlags, 0x40);
        script(kScript, e);
        ASSERT_TRUE(handle(fn_8c0d6d30));
        EXPECT_EQ(ctx.r[0], kScript + 50);
        EXPECT_EQ(mem.get32(kRecord + cl::kGraphic), 0u);
        EXPECT_EQ(mem.get16(kRecord + cl::kBoxY), 2);
        EXPECT_EQ(mem.get16(kRecord + cl::kWord32), 7);
        EXPECT_EQ(get_float(cl::kPosX), -16.0f);
        EXPECT_EQ(mem.get32(kRecord + cl::kValueC4), 0xffffffffu);
        EXPECT_EQ(mem.get32(kRecord + cl::kValueB0), 0xffff8000u);
        EXPECT_EQ(mem.get8(kRecord + cl::kKind), 1);
        EXPECT_EQ(mem.get32(kRecord + cl::kFlags), 0u);
        EXPECT_EQ(mem.get16(cl::kSlotStates + 2 * c.slot), c.marked ? 0xcc01 : 0x5500);
        EXPECT_EQ(mem.get8(cl::kTopSlot), c.top_after);
        EXPECT_EQ(mem.get8(cl::kRunning), 1);
    }
}

TEST_F(CommandLists, KindTwoSetUpCentresOnHalfSize) {
    struct Case {
        u16 word_32;
        u16 half;
        float x, y;
    };
    for (const Case& c : {Case{9, 4, 14.0f, 24.0f}, Case{0xfffd, 0xfffe, 65544.0f, 65554.0f}}) {
        SCOPED_TRACE(c.word_32);
        mem.put16(cl::kSlotStates, 0x1234);
        mem.put8(cl::kTopSlot, 7);
        script(kScript, {kKind2, 0, 20, 0, 10, 0, 0, c.word_32, 0x4444, 0x4444, 0x80, 0x90, 0x0155,
                         0x0211, 0x0322, 0x0433, 480, 640});
        ASSERT_TRUE(handle(fn_8c0d6fa4));
        EXPECT_EQ(ctx.r[0], kScript + 36);
        EXPECT_EQ(mem.get16(kRecord + cl::kHalfSize), c.half);
        EXPECT_EQ(get_float(cl::kPosX), c.x);
        EXPECT_EQ(get_float(cl::kPosY), c.y);
        EXPECT_EQ(mem.get8(kRecord + cl::kColour), 0x11);
        EXPECT_EQ(mem.get8(kRecord + cl::kColour + 1), 0x22);
        EXPECT_EQ(mem.get8(kRecord + cl::kColour + 2), 0x33);
        EXPECT_EQ(mem.get8(kRecord + cl::kShade), 0x55);
        EXPECT_EQ(mem.get8(kRecord + cl::kKind), 2);
        EXPECT_EQ(mem.get16(cl::kSlotStates), 0x1234);
        EXPECT_EQ(mem.get8(cl::kTopSlot), 7);
    }
}

TEST_F(CommandLists, SoundCuesPostTheirEventWord) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u16 operand;
        u8 skip;
        u32 event;  // 0: nothing posted
    };
    const Case cases[] = {
        {"type 4 takes the low byte", fn_8c0d6b78, 0x0105, 0, 0x405},
        {"type 1", fn_8c0d6c28, 0x0233, 0, 0x133},
        {"type 7", fn_8c0d6bc8, 0x45, 0, 0x745},
        {"type 7 while skipping", fn_8c0d6bc8, 0x45, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kEvents, returns(0x1a2));
        stubs.calls.clear();
        mem.put8(cl::kSkipByte, c.skip);
        mem.put8(cl::kSoundEntries + 0x45, 0xff);
        mem.put8(kRecord + cl::kSoundEntry, 0xff);
        script(kScript, {9, c.operand});
        ASSERT_TRUE(handle(c.fn));
        EXPECT_EQ(ctx.r[0], kScript + 4);
        const std::vector<StubCall> posted = stubs.calls_to(kEvents);
        ASSERT_EQ(posted.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(posted[0].r[0], c.event);
            EXPECT_EQ(posted[0].r[1], 0u);
        }
        EXPECT_EQ(mem.get8(kRecord + cl::kSoundEntry), c.fn == fn_8c0d6b78 ? 0xa2 : 0xff);
        EXPECT_EQ(mem.get8(cl::kSoundEntries + 0x45), c.fn == fn_8c0d6bc8 && !c.skip ? 0xa2 : 0xff);
    }
}

TEST_F(CommandLists, SceneDrawingTaskStartsOnlyWithAScriptBlock) {
    stubs.stub(0x8c0817d0);
    for (u32 block : {0u, 0x8c400000u}) {
        stubs.calls.clear();
        mem.put32(scene_script::kScriptBlock, block);
        script(kScript, {0});
        ASSERT_TRUE(handle(fn_8c0d6b40));
        EXPECT_EQ(ctx.r[0], kScript + 2);
        EXPECT_EQ(stubs.calls_to(0x8c0817d0).size(), block ? 1u : 0u);
    }
}

TEST_F(CommandLists, StopHereParksOnItsEntry) {
    mem.put32(kRecord + cl::kFlags, 0x10);
    script(kScript, {0});
    ASSERT_TRUE(handle(fn_8c0d6c68));
    EXPECT_EQ(ctx.r[0], kScript);
    EXPECT_EQ(mem.get32(kRecord + cl::kCursor), kScript);
    EXPECT_EQ(flags(), 0x14u);
}

TEST_F(CommandLists, SceneObjectMarks) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u16 operand;
        u32 graphic;
        u8 flags_before;
        u32 record_word;
        u8 flags_after;
        u32 size;
    };
    const Case cases[] = {
        {"mark with bit 0x04", fn_8c0d6580, 1, 0, 0x41, 0, 0x45, 4},
        {"no mark over bit 0x20", fn_8c0d6580, 1, 0, 0x20, 0, 0x20, 4},
        {"no mark over a record", fn_8c0d6580, 1, 0, 0x00, 7, 0x00, 4},
        {"unmark keeps other bits", fn_8c0d65dc, 0, 0x1000, 0xff, 0, 0xfb, 2},
        {"bit 0x02 from graphic", fn_8c0d71c8, 0, 0x1000, 0x80, 0, 0x82, 2},
        {"bit 0x01 set, 0x80 cleared", fn_8c0d7200, 1, 0, 0x84, 0, 0x05, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(cl::kObjectFlags, c.flags_before);
        mem.put32(cl::kObjectRecords, c.record_word);
        mem.put32(kRecord + cl::kGraphic, c.graphic);
        script(kScript, {11, c.operand});
        ASSERT_TRUE(handle(c.fn));
        EXPECT_EQ(ctx.r[0], kScript + c.size);
        EXPECT_EQ(mem.get8(cl::kObjectFlags), c.flags_after);
    }
}

TEST_F(CommandLists, SlotSoundStopAndRelease) {
    stubs.stub(kStop);
    stubs.stub(kRelease);
    for (u8 kept : {0x03, 0xff}) {
        SCOPED_TRACE(kept);
        stubs.calls.clear();
        mem.put8(cl::kSoundEntries + 9, kept);
        script(kScript, {19, 9});
        ASSERT_TRUE(handle(fn_8c0d651e));
        EXPECT_EQ(ctx.r[0], kScript + 4);
        EXPECT_EQ(mem.get8(cl::kSoundEntries + 9), 0xff);
        ASSERT_EQ(stubs.calls_to(kStop).size(), kept != 0xff ? 1u : 0u);
        if (kept != 0xff) {
            EXPECT_EQ(stubs.calls_to(kStop)[0].r[0], 0u);
            EXPECT_EQ(stubs.calls_to(kStop)[0].r[1], 3u);
        }
        mem.put8(kRecord + cl::kSoundEntry, kept);
        ASSERT_TRUE(handle(fn_8c0d7330));
        EXPECT_EQ(ctx.r[0], kScript + 2);
        const StubCall released = stubs.calls_to(kRelease).at(0);
        EXPECT_EQ(released.r[0], 1u);
        EXPECT_EQ(released.r[1], kept == 0xff ? 0xffffffffu : 3u);
    }
}

TEST_F(CommandLists, ResetClearsTheListState) {
    for (u32 i = 0; i < 160; ++i) mem.put8(cl::kSlotStates + i, 0x11);
    for (u32 i = 0; i < 128; ++i) mem.put8(cl::kSoundEntries + i, 0x22);
    mem.put8(cl::kSoundEntries + 128, 0x33);
    mem.put8(cl::kTopSlot, 9);
    mem.put8(cl::kRunning, 1);
    fill_registers();
    ASSERT_TRUE(run(fn_8c0d72d6));
    for (u32 s = 0; s < 64; ++s) {
        EXPECT_EQ(mem.get8(cl::kSlotStates + 2 * s), 0) << s;
        EXPECT_EQ(mem.get8(cl::kSlotStates + 2 * s + 1), 0x11) << s;
    }
    for (u32 i = 0; i < 128; ++i) EXPECT_EQ(mem.get8(cl::kSoundEntries + i), 0xff) << i;
    EXPECT_EQ(mem.get8(cl::kSoundEntries + 128), 0x33);
    EXPECT_EQ(mem.get8(cl::kTopSlot), 0);
    EXPECT_EQ(mem.get8(cl::kRunning), 0);
    // The top slot, then the running byte, last.
    ASSERT_GE(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[mem.stores.size() - 2].address, cl::kTopSlot);
    EXPECT_EQ(mem.stores.back().address, cl::kRunning);
}

}  // namespace
}  // namespace orvex::gen::test
