// Scripted text starters: the first-frame handlers' record fields and delays by glyph width, the
// starter's two modes with their creation arguments, interval and script table re-base, the
// missing-task path, and the spawner's spawn, wait and idle steps.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/text_starters.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace script_text;

constexpr u32 kCreate = 0x8c079918, kSetCallback = 0x8c079b32, kHeapStats = 0x8c0218ca;
constexpr u32 kUdiv = 0x8c0fc2cc;
constexpr u32 kTask = 0x8c400000, kWork = 0x8c401000;
constexpr u32 kNewTask = 0x8c410000, kNewWork = 0x8c411000;
constexpr u32 kGlyphs = 0x8c420000;

class TextStarters : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kNewTask + task::kData, kNewWork);
        mem.put32(draw_helpers::kGlyphTable, kGlyphs);
    }
    u32 h(u32 w, u32 off) const { return mem.get16(w + off); }
};

TEST_F(TextStarters, FirstHandlersFillTheRecord) {
    struct Case {
        sh4::GuestFn fn;
        u16 glyph_width;
        s32 dx, dy;
        u32 glyph_delay, default_delay;
    };
    const Case cases[] = {
        {fn_8c0c75a0, 24, 5, 6, 2, 2},
        {fn_8c0c75a0, 16, 0, 0, 1, 1},
        {fn_8c0c76cc, 24, 0, 0x8000, 0, 2},
        {fn_8c0c76cc, 20, 0, 0x8000, 0, 1},
        {fn_8c0c76cc, 20, 0, 0, 1, 1},
        {fn_8c0c76cc, 24, 1, -1, 2, 2},
    };
    for (const Case& c : cases) {
        const bool line = c.fn == fn_8c0c76cc;
        SCOPED_TRACE(testing::Message() << line << " " << c.glyph_width << " " << c.dy);
        for (u32 k = 0; k < kRecordSize; k += 4) mem.put32(kWork + k, 0xa5a5a5a5);
        mem.put16(kWork + kPenX, 0xfff0);
        mem.put16(kWork + kPenY, 77);
        mem.put32(kWork + kScrollDx, u32(c.dx));
        mem.put32(kWork + kScrollDy, u32(c.dy));
        mem.put16(kGlyphs + 4, c.glyph_width);
        mem.put32(kSceneFlags, 0xffffffff);
        stubs.stub(kSetCallback);
        stubs.stub(kHeapStats);
        stubs.calls.clear();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kWork + kSlotCount), 0u);
        for (u32 off : {kLineX, kHomeX}) EXPECT_EQ(h(kWork, off), 0xfff0u);
        for (u32 off : {kLineY, kHomeY}) EXPECT_EQ(h(kWork, off), 77u);
        EXPECT_EQ(mem.get8(kWork + kColour), 7u);
        EXPECT_EQ(mem.get8(kWork + kState), 0u);
        EXPECT_EQ(mem.get32(kWork + kScale), fpu::bits(1.0f));
        EXPECT_EQ(h(kWork, kGlyphDelay), c.glyph_delay);
        EXPECT_EQ(h(kWork, kDefaultDelay), c.default_delay);
        EXPECT_EQ(h(kWork, kCellSize), 24u);
        for (u32 off : {kCountdown, kPosition, kLayoutFlags}) EXPECT_EQ(h(kWork, off), 0u);
        EXPECT_EQ(mem.get32(kWork + kScrollX), 0u);
        EXPECT_EQ(mem.get32(kWork + kScrollY), 0u);
        EXPECT_EQ(mem.get32(kWork + kScrollDx), line ? u32(c.dx) : 0u);
        EXPECT_EQ(mem.get32(kWork + kScrollDy), line ? u32(c.dy) : 0u);
        if (!line) {
            EXPECT_EQ(h(kWork, kBoxWidth), 640u);
            EXPECT_EQ(h(kWork, kBoxHeight), 480u);
            EXPECT_EQ(h(kWork, kBoxLeft), 0u);
        }
        EXPECT_EQ(mem.get32(kSceneFlags), 0x7fff7fffu);
        const std::vector<StubCall> sets = stubs.calls_to(kSetCallback);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].r[0], kTextHandler);
        EXPECT_EQ(sets[0].r[1], kTask);
        const std::vector<StubCall> stats = stubs.calls_to(kHeapStats);
        ASSERT_EQ(stats.size(), line ? 1u : 0u);
        if (line) {
            EXPECT_EQ(stats[0].r[0], draw_helpers::kHeapFreeTotal);
            EXPECT_EQ(stats[0].r[1], draw_helpers::kHeapFreeLargest);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(TextStarters, StarterModes) {
    struct Case {
        u32 mode;
        s32 velocity;
        u32 entry;
        u32 interval;
        u32 table_move;
        bool made;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, true},
        {2, 0, 0, 0, 0, true},
        {0x101, 0, 0, 0, 0, true},  // only the mode's low byte counts
        {1, 0x8000, 0x00000010, 48, 0x10, true},
        {1, -0x8000, 0x00020011, 48, 0x10, true},
        {1, 0x10000, 0x1234, 24, 0x1234, true},
        {1, 0x180001, 0, 0, 0, true},
        {1, 40, 0, 0x9999, 0, true},
        {1, 20, 0, 0x3333, 0, true},
        {0, 0, 0, 0, 0, false},
        {1, 0x10000, 0x40, 24, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.velocity << " " << c.made);
        const u32 table = 0x8c430000;
        mem.put32(draw_helpers::kTextScriptTable, table);
        mem.put32(table + 4 * 3, c.entry);
        for (u32 k = 0; k < 0x40; k += 4) mem.put32(kNewWork + k, 0);
        mem.put32(kSceneFlags, 0x00018000);
        mem.put32(kStackTop, 0xabcd0064);  // pen y 100
        mem.put32(kStackTop + 4, u32(c.velocity));
        mem.put32(kStackTop + 8, 0x8c440000);
        stubs.stub(kCreate, returns(c.made ? kNewTask : 0));
        stubs.allow(kUdiv);
        stubs.calls.clear();
        ctx.r[4] = c.mode;
        ctx.r[5] = 12;
        ctx.r[6] = 3;
        ctx.r[7] = 0x1fff0;
        ASSERT_TRUE(run(fn_8c0c83f4));
        const bool spawner = (c.mode & 0xff) == 1;
        EXPECT_EQ(ctx.r[0], c.made ? kNewTask : 0u);
        EXPECT_EQ(mem.get32(kSceneFlags), 0x00008000u);
        const std::vector<StubCall> made = stubs.calls_to(kCreate);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].r[0], spawner ? 0x8c0c854cu : 0x8c0c75a0u);
        EXPECT_EQ(made[0].r[1], kTextTaskName);
        EXPECT_EQ(made[0].r[2], 12u);
        EXPECT_EQ(made[0].r[3], spawner ? kSpawnerSize : kRecordSize);
        EXPECT_EQ(made[0].stack[0], 0x8c440000u);
        if (!c.made) {
            for (u32 k = 0; k < 0x40; k += 4) EXPECT_EQ(mem.get32(kNewWork + k), 0u);
            EXPECT_EQ(mem.get32(draw_helpers::kTextScriptTable), table);
        } else if (spawner) {
            EXPECT_EQ(h(kNewWork, kSpawnerX), 0xfff0u);
            EXPECT_EQ(h(kNewWork, kSpawnerY), 100u);
            EXPECT_EQ(h(kNewWork, kSpawnerLine), 0u);
            EXPECT_EQ(mem.get32(kNewWork + kSpawnerVelocity), u32(c.velocity));
            EXPECT_EQ(h(kNewWork, kSpawnerCountdown), c.interval);
            EXPECT_EQ(h(kNewWork, kSpawnerInterval), c.interval);
            EXPECT_EQ(mem.get32(draw_helpers::kTextScriptTable), table + c.table_move);
        } else {
            EXPECT_EQ(h(kNewWork, kPenX), 0xfff0u);
            EXPECT_EQ(h(kNewWork, kPenY), 100u);
            EXPECT_EQ(h(kNewWork, kScriptNumber), 3u);
            EXPECT_EQ(mem.get32(draw_helpers::kTextScriptTable), table);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(TextStarters, SpawnerRunsLinesUntilTheEndSignal) {
    // The spawner's record lives in kWork; the handler each frame is the one last installed.
    mem.put16(kWork + kSpawnerX, 30);
    mem.put16(kWork + kSpawnerY, 400);
    mem.put32(kWork + kSpawnerVelocity, 0xffff8000);
    mem.put16(kWork + kSpawnerCountdown, 2);
    mem.put16(kWork + kSpawnerInterval, 2);
    mem.put32(kSceneFlags, 0);
    u32 handler = 0x8c0c854c;
    std::vector<u32> lines;  // script numbers of the lines started
    StubResult set;
    set.action = [&handler](sh4::Ctx& c, Memory&) { handler = c.r[4]; };
    stubs.stub(kSetCallback, set);
    stubs.stub(kCreate, returns(kNewTask));
    for (int frame = 0; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 7) mem.put32(kSceneFlags, kSpawnerEnd);
        stubs.calls.clear();
        ctx.r[4] = kTask;
        const u32 was = handler;
        sh4::GuestFn fn = was == 0x8c0c854c   ? fn_8c0c854c
                          : was == 0x8c0c85ec ? fn_8c0c85ec
                                              : fn_8c0c8658;
        ASSERT_TRUE(run(fn));
        if (was == 0x8c0c854c) {
            lines.push_back(h(kNewWork, kScriptNumber));
            const StubCall made = stubs.calls_to(kCreate).at(0);
            EXPECT_EQ(made.r[0], 0x8c0c76ccu);
            EXPECT_EQ(made.r[1], kLineTaskName);
            EXPECT_EQ(made.r[2], 57u);
            EXPECT_EQ(made.r[3], kRecordSize);
            EXPECT_EQ(made.stack[0], 0u);
            EXPECT_EQ(h(kNewWork, kPenX), 30u);
            EXPECT_EQ(h(kNewWork, kPenY), 400u);
            EXPECT_EQ(mem.get32(kNewWork + kScrollDy), 0xffff8000u);
            EXPECT_EQ(h(kNewWork, kBoxHeight), 480u);
            EXPECT_EQ(handler, 0x8c0c85ecu);
        }
        if (was == 0x8c0c8658) {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
    // Spawn on frames 0, 3, 6; the wait of frame 7 sees the end signal.
    EXPECT_EQ(lines, (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(handler, 0x8c0c8658u);
}

TEST_F(TextStarters, SpawnWithoutATaskStillWaits) {
    stubs.stub(kCreate, returns(0));
    stubs.stub(kSetCallback);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0c854c));
    const std::vector<StubCall> sets = stubs.calls_to(kSetCallback);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].r[0], 0x8c0c85ecu);
    EXPECT_EQ(sets[0].r[1], kTask);
}

}  // namespace
}  // namespace orvex::gen::test
