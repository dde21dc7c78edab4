// The scripted text task over synthetic glyph and script tables: the script operations, delays
// and waits frame by frame, centring, the end and its report, the draw pass, the exit test and
// the drift, and a whole text run over many frames until it drifts out and deletes itself.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/script_text_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;
namespace st = script_text;

constexpr u32 kSetSelect = 0x8c01306a, kBind = 0x8c01307c, kFilter = 0x8c010516;
constexpr u32 kPush = 0x8c0131b8, kPop = 0x8c013188;
constexpr u32 kQuad = 0x8c0c7fd4, kDelete = 0x8c079a54;
constexpr u32 kReset = 0x8c013454, kScale = 0x8c01334c, kTransform = 0x8c0131f0;
constexpr u32 kBegin = 0x8c015630, kWriter = 0x8c015684, kEnd = 0x8c01565e;

constexpr u32 kTask = 0x8c2f0000;
constexpr u32 kUserTask = 0x8c2f0100;
constexpr u32 kUserWork = 0x8c2f1000;
constexpr u32 kWork = 0x8c300000;
constexpr u32 kGlyphs = 0x8c310000;
constexpr u32 kScripts = 0x8c320000;
constexpr u32 kScriptOffset = 0x40;  // script 1's words, from the table

// Script words.
constexpr u16 kEndWord = 0x1000, kNewline = 0x2000, kPage = 0x3000;
constexpr u16 colour(u16 c) { return 0x4000 | c; }
constexpr u16 delay(u16 n) { return 0x5000 | n; }
constexpr u16 wait(u16 n) { return 0x6000 | n; }
constexpr u16 style(u16 b) { return 0x7000 | b; }
constexpr u16 origin(u16 x) { return 0x8000 | x; }
constexpr u16 scale_op(u16 s) { return 0x9000 | s; }
constexpr u16 reset_op(u16 b) { return 0xa000 | b; }
constexpr u16 default_delay(u16 n) { return 0xc000 | n; }
constexpr u16 centre(u16 half) { return 0xd000 | half; }
constexpr u16 kSignal = 0xe000;

class ScriptTextTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        reset();
    }
    // A fresh record, tables and stubs for the next case.
    void reset() {
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kTask + task::kUser, 0);
        mem.put32(kUserTask + task::kData, kUserWork);
        mem.put32(kUserWork + 0xb8, 0x10);
        for (u32 off = 0; off < st::kRecordSize; off += 4) mem.put32(kWork + off, 0);
        mem.put32(kGlyphTable, kGlyphs);
        mem.put32(kTextScriptTable, kScripts);
        mem.put32(kScripts + 4, kScriptOffset | 1);  // bit 0 of an entry is ignored
        mem.put8(kTextStepFlags, 0);
        mem.put32(st::kSceneFlags, 0);
        // Glyph code c is (c & 0xff) units wide.
        for (u32 c = 0; c < 0x100; ++c) mem.put16(kGlyphs + 6 * c + 4, u16(c));
        // Record: script 1, pen and line at (20, 30), home (5, 6), cell 16, box (0, 0, 200, 100).
        put16(st::kScriptNumber, 1);
        for (u32 f : {st::kPenX, st::kLineX}) put16(f, 20);
        for (u32 f : {st::kPenY, st::kLineY}) put16(f, 30);
        put16(st::kHomeX, 5);
        put16(st::kHomeY, 6);
        put16(st::kCellSize, 16);
        put16(st::kBoxWidth, 200);
        put16(st::kBoxHeight, 100);
        mem.put32(kWork + st::kScale, fpu::bits(1.0f));
        for (u32 t : {kSetSelect, kBind, kFilter, kPush, kPop, kDelete}) stubs.stub(t, {});
        if (!real_quad_) stubs.stub(kQuad, {});
    }
    bool real_quad_ = false;
    void put16(u32 field, u16 v) { mem.put16(kWork + field, v); }
    s16 get16(u32 field) const { return s16(mem.get16(kWork + field)); }
    u8 state() const { return mem.get8(kWork + st::kState); }
    u32 slot_count() const { return mem.get32(kWork + st::kSlotCount); }
    u32 slot(u32 i) const { return kWork + st::kSlots + st::kSlotSize * i; }
    void script(std::initializer_list<u16> words) {
        u32 a = kScripts + kScriptOffset;
        for (u16 w : words) {
            mem.put16(a, w);
            a += 2;
        }
    }
    // One frame of the task.
    void frame() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0c77ec));
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<u32> drawn() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kQuad)) out.push_back(c.r[1]);
        return out;
    }
};

TEST_F(ScriptTextTask, GlyphsWithoutDelayFillALineInOneFrame) {
    script({0x00a, 0x014, 0x005, kEndWord});
    frame();
    EXPECT_EQ(slot_count(), 3u);
    const s16 xs[] = {20, 30, 50};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(s16(mem.get16(slot(i) + st::kSlotX)), xs[i]);
        EXPECT_EQ(s16(mem.get16(slot(i) + st::kSlotY)), 30);
        EXPECT_EQ(mem.get32(slot(i) + st::kSlotScale), fpu::bits(1.0f));
    }
    EXPECT_EQ(get16(st::kPenX), 55);
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(get16(st::kPosition), 3);  // the end word keeps its position
    EXPECT_EQ(mem.get16(slot(3) + st::kSlotCode), kEndWord);  // the scratch slot
    EXPECT_EQ(mem.get8(kTextStepFlags), 1);
    // The draw pass of the same frame draws the three glyphs, inside the push and pop.
    EXPECT_EQ(drawn(), (std::vector<u32>{0, 1, 2}));
    const std::vector<u32> order = {kSetSelect, kBind, kFilter, kPush, kQuad, kQuad, kQuad, kPop};
    std::vector<u32> got;
    for (const StubCall& c : stubs.calls) got.push_back(c.target);
    EXPECT_EQ(got, order);
    EXPECT_EQ(stubs.calls[0].r[0], kFileSet);
    EXPECT_EQ(stubs.calls_to(kQuad)[0].r[0], kTask);
    // Ended without a user task: bit 31 set every frame, the state stays 2.
    for (int n = 0; n < 2; ++n) {
        mem.put32(st::kSceneFlags, 0);
        frame();
        EXPECT_EQ(mem.get32(st::kSceneFlags), st::kTextFinished);
        EXPECT_EQ(state(), 2);
    }
}

TEST_F(ScriptTextTask, DelaysAndWaitsCountFrames) {
    struct Case {
        const char* what;
        std::vector<u16> words;
        std::vector<u32> slots_per_frame;  // slot_count after each frame
    };
    const Case cases[] = {
        {"glyph delay 2: next glyph 3 frames later", {delay(2), 0x001, 0x001, kEndWord}, {1, 1, 1, 2, 2, 2}},
        {"wait 2", {0x001, wait(2), 0x001, kEndWord}, {1, 1, 1, 2}},
        {"wait 0 acts as wait 1", {0x001, wait(0), 0x001, kEndWord}, {1, 1, 2}},
        {"default delay 1", {default_delay(1), 0x001, 0x001, 0x001, kEndWord}, {1, 1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        u32 a = kScripts + kScriptOffset;
        for (u16 w : c.words) {
            mem.put16(a, w);
            a += 2;
        }
        for (std::size_t n = 0; n < c.slots_per_frame.size(); ++n) {
            frame();
            EXPECT_EQ(slot_count(), c.slots_per_frame[n]) << "frame " << n;
        }
    }
}

TEST_F(ScriptTextTask, NoDelaysBitClearsCountdownsEveryFrame) {
    script({0x001, 0x001, wait(9), 0x001, kEndWord});
    put16(st::kGlyphDelay, 5);
    mem.put32(st::kSceneFlags, st::kNoDelays);
    frame();  // the two glyphs at once; the wait starts
    EXPECT_EQ(slot_count(), 2u);
    EXPECT_EQ(state(), 1);
    frame();  // the wait's countdown cleared, 0 - 1 ends it
    EXPECT_EQ(state(), 0);
    frame();
    EXPECT_EQ(slot_count(), 3u);
    EXPECT_EQ(state(), 2);
}

TEST_F(ScriptTextTask, PausedFlagFromAnotherTextDecodesOneWord) {
    script({0x001, 0x001, kEndWord});
    mem.put8(kTextStepFlags, 1);
    frame();
    EXPECT_EQ(slot_count(), 1u);
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(get16(st::kPosition), 1);
}

TEST_F(ScriptTextTask, LayoutOperations) {
    struct Case {
        const char* what;
        std::vector<u16> words;  // followed by the end word
        s16 pen_x, pen_y, line_x, line_y;
        u32 slots;
        u16 layout;
    };
    const Case cases[] = {
        {"newline", {0x004, kNewline, 0x003}, 23, 46, 20, 30, 2, 0},
        {"page", {0x004, kPage, 0x003}, 23, 30, 20, 30, 1, 0},
        {"origin", {origin(0x50), 0x0077, 0x002}, 0x52, 0x77, 0x50, 0x77, 1, 0},
        // 3 glyphs at full pitch 16 (100 - 24), then the newline centres an empty line.
        {"centre full", {centre(0), 0x001, 0x001, colour(3), 0x001, kNewline}, 100, 46, 20, 30, 3, 1},
        // Half pitch 8: 100 - 12.
        {"centre half", {centre(1), 0x001, 0x001, 0x001, kEndWord}, 91, 30, 20, 30, 3, 2},
        // The newline centres the next line at full pitch: two glyphs, the origin's y operand
        // 0x0005 counted as a glyph.
        {"newline centres", {centre(0), kNewline, origin(7), 0x0005, 0x001}, 7 + 1, 5, 7, 5, 1, 1},
        {"newline then newline: count 0", {centre(0), kNewline, kNewline}, 100, 62, 20, 30, 0, 1},
        {"scale 2", {scale_op(2), 0x003}, 26, 30, 20, 30, 1, 0},
        {"scale 0: the pen stays", {scale_op(0), 0x003, 0x004}, 20, 30, 20, 30, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        std::vector<u16> words = c.words;
        words.push_back(kEndWord);
        u32 a = kScripts + kScriptOffset;
        for (u16 w : words) {
            mem.put16(a, w);
            a += 2;
        }
        frame();
        EXPECT_EQ(get16(st::kPenX), c.pen_x);
        EXPECT_EQ(get16(st::kPenY), c.pen_y);
        EXPECT_EQ(get16(st::kLineX), c.line_x);
        EXPECT_EQ(get16(st::kLineY), c.line_y);
        EXPECT_EQ(slot_count(), c.slots);
        EXPECT_EQ(mem.get16(kWork + st::kLayoutFlags), c.layout);
        EXPECT_EQ(state(), 2);
    }
}

TEST_F(ScriptTextTask, SlotStateOperations) {
    // Colour, style and reset: each glyph keeps what was in force when it was placed.
    put16(st::kDefaultDelay, 0);
    script({colour(5), style(1), 0x001, style(0), colour(9), 0x001, reset_op(7), 0x001, kSignal,
            scale_op(3), 0x001, kEndWord});
    mem.put8(kWork + st::kColour, 1);
    frame();
    ASSERT_EQ(slot_count(), 4u);
    const u8 colours[] = {5, 9, 7, 7};
    const u8 styles[] = {2, 0, 0, 0};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(mem.get8(slot(i) + st::kSlotColour), colours[i]) << i;
        EXPECT_EQ(mem.get8(slot(i) + st::kSlotStyle), styles[i]) << i;
    }
    EXPECT_EQ(mem.get32(slot(3) + st::kSlotScale), fpu::bits(3.0f));
    EXPECT_EQ(mem.get32(st::kSceneFlags), st::kSpawnerEnd);
    // The reset's scale and home effects follow style bits the text step flags never carry.
    EXPECT_EQ(get16(st::kLineX), 20);
}

TEST_F(ScriptTextTask, EndIsReportedToTheUserTaskOnce) {
    script({kEndWord});
    mem.put32(kTask + task::kUser, kUserTask);
    frame();
    EXPECT_EQ(state(), 2);
    frame();
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(mem.get32(kUserWork + 0xb8), 0x12u);
    EXPECT_EQ(mem.get32(st::kSceneFlags), st::kTextFinished);
    mem.put32(st::kSceneFlags, 0);
    frame();
    EXPECT_EQ(mem.get32(st::kSceneFlags), 0u);
    EXPECT_EQ(mem.get32(kUserWork + 0xb8), 0x12u);
}

TEST_F(ScriptTextTask, ExitTestAndDrift) {
    struct Case {
        const char* what;
        s16 pen_x, pen_y;
        s32 scroll_x, scroll_y, dx, dy;
        bool deleted;
    };
    // Box (0, 0, 200, 100), cell 16.
    const Case cases[] = {
        {"still inside", 100, 50, 0x10000, 0, 0x10000, 0, false},
        {"right edge plus cell, not past", 200, 50, 0x100000, 0, 0, 0, false},   // 200 + 16 = 216
        {"past the right edge", 200, 50, 0x110000, 0, 0, 0, true},                // 217 > 216
        {"left: strict", 0, 50, s32(0xfff00000), 0, 0, 0, false},                  // -16 = -16
        {"past the left edge", 0, 50, s32(0xffef0000), 0, 0, 0, true},
        {"bottom without cell margin", 0, 90, 0, 0x000b0000, 0, 0, true},         // 101 > 100
        {"top: strict", 0, 0, 0, s32(0xfff00000), 0, 0, false},
        {"past the top", 0, 0, 0, s32(0xffef0000), 0, 0, true},
        {"scroll 0 skips the test", 5000, 5000, 0, 0, 0x10000, 0x10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        script({kEndWord});
        mem.put8(kWork + st::kState, 3);
        put16(st::kPenX, u16(c.pen_x));
        put16(st::kPenY, u16(c.pen_y));
        mem.put32(kWork + st::kScrollX, u32(c.scroll_x));
        mem.put32(kWork + st::kScrollY, u32(c.scroll_y));
        mem.put32(kWork + st::kScrollDx, u32(c.dx));
        mem.put32(kWork + st::kScrollDy, u32(c.dy));
        frame();
        const auto deletes = stubs.calls_to(kDelete);
        ASSERT_EQ(deletes.size(), c.deleted ? 1u : 0u);
        if (c.deleted) {
            EXPECT_EQ(deletes[0].r[0], kTask);
            EXPECT_EQ(deletes[0].pr, 0x8c0c7e00u);
        }
        // The drift moves on in every case (after a delete, in the released block).
        EXPECT_EQ(mem.get32(kWork + st::kScrollX), u32(c.scroll_x + c.dx));
        EXPECT_EQ(mem.get32(kWork + st::kScrollY), u32(c.scroll_y + c.dy));
        EXPECT_EQ(stubs.calls_to(kPop).size(), 1u);  // the text was drawn first
    }
}

// A whole text over many frames with the real glyph quad (its drawing primitives stubbed): two
// pages with a delay and a wait, centred lines, then a drift to the left until the text leaves
// the box and the task deletes itself.
class ScriptTextRun : public ScriptTextTask {
protected:
    void SetUp() override {
        real_quad_ = true;
        ScriptTextTask::SetUp();
        stubs.allow(kQuad);
    }
};

TEST_F(ScriptTextRun, ScriptedTextRunsOverSeveralFramesUntilItLeaves) {
    for (u32 t : {kReset, kScale, kTransform, kBegin, kWriter, kEnd}) stubs.stub(t, {});
    script({centre(0), 0x00a, 0x00a, kNewline, delay(1), 0x00a, wait(2), kPage, 0x008, kEndWord});
    mem.put32(kWork + st::kScrollDx, u32(-0x20000));  // two units a frame to the left
    frame();  // "aa" centred at full pitch (100 - 16), the newline centres one glyph (100 - 8)
    ASSERT_EQ(slot_count(), 3u);
    EXPECT_EQ(s16(mem.get16(slot(0) + st::kSlotX)), 84);
    EXPECT_EQ(s16(mem.get16(slot(1) + st::kSlotX)), 94);
    EXPECT_EQ(s16(mem.get16(slot(2) + st::kSlotX)), 92);
    EXPECT_EQ(s16(mem.get16(slot(2) + st::kSlotY)), 46);
    EXPECT_EQ(state(), 1);                            // the glyph delay of 1
    EXPECT_EQ(stubs.calls_to(kWriter).size(), 3u);  // one strip per glyph
    const u8 states[] = {0, 1, 1, 0};  // the delay runs out, the wait 2 starts and runs out
    for (u8 want : states) {
        frame();
        EXPECT_EQ(state(), want);
        EXPECT_EQ(slot_count(), 3u);
    }
    frame();  // the page, then the last glyph with its delay
    ASSERT_EQ(slot_count(), 1u);
    EXPECT_EQ(s16(mem.get16(slot(0) + st::kSlotX)), 20);
    EXPECT_EQ(s16(mem.get16(slot(0) + st::kSlotY)), 30);
    EXPECT_EQ(stubs.calls_to(kWriter).size(), 1u);
    frame();
    frame();  // the end word
    EXPECT_EQ(state(), 2);
    // Drifting left two units a frame from the first: the pen (28) plus the offset tested in
    // frame n, -2 (n - 1), falls below box_left - cell_size = -16 in frame 24.
    u32 frames = 8;
    while (stubs.calls_to(kDelete).empty() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 24u);
    EXPECT_EQ(s32(mem.get32(kWork + st::kScrollX)) >> 16, -48);
}

}  // namespace
}  // namespace orvex::gen::test
