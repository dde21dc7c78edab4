// Debug set-up screen: cursor and value wrapping, the confirm's writes and choice, and the nine
// text lines with their cells, formats and labels.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/debug_screen.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = scene_tasks;
namespace ds = scene_tasks::debug_screen;
namespace tl = scene_tasks::score_tally;

constexpr u32 kText = 0x8c01401c, kRaw = 0x8c07a52a;
constexpr u32 kTask = 0x8c300000, kRecord = 0x8c300100;

class DebugScreen : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult copy;
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[0]; ++i) m.write8(c.r[1] + i, m.read8(c.r[2] + i));
        };
        for (u32 t : {0x8c0fc598u, 0x8c0fc500u, 0x8c0fc4f4u}) stubs.stub(t, copy);
        stubs.stub(kText);
        StubResult raw;
        raw.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = inputs[c.r[4] & 3]; };
        stubs.stub(kRaw, raw);
        mem.put32(kTask + task::kData, kRecord);
        for (u32 i = 0; i < 40; ++i) mem.put32(ds::kCharLabels + 4 * i, 0x8c500000 + i);
        for (u32 i = 0; i < 9; ++i) mem.put32(ds::kStageLabels + 4 * i, 0x8c510000 + i);
        for (u32 i = 0; i < 4; ++i) mem.put32(ds::kModeLabels + 4 * i, 0x8c520000 + i);
        record(0, {0, 0, 0, 0, 0, 0, 0});
    }
    // The record as the set-up loop fills it, with the cursor and row values given.
    void record(u8 cursor, std::vector<u8> values) {
        const u8 upper[10] = {39, 39, 39, 39, 8, 3, 0, 0, 0, 0};
        mem.put_bytes(kRecord, {cursor, 6, 0});
        for (u32 row = 0; row < 10; ++row)
            mem.put_bytes(kRecord + 3 + 3 * row, {row < values.size() ? values[row] : u8(0), upper[row], 0});
    }
    bool frame() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        return run(fn_8c0d3104);
    }
    u8 cursor() const { return mem.get8(kRecord); }
    u8 value(u32 row) const { return mem.get8(kRecord + 3 + 3 * row); }
    u16 inputs[4] = {};
    sh4::Ctx before{};
};

TEST_F(DebugScreen, CursorAndValuesWrap) {
    struct Case {
        const char* name;
        u8 cursor;
        u8 row_value;  // of the selected row
        u16 in0, in3;
        u8 cursor_after, value_after;
    };
    const Case cases[] = {
        {"up from 0 wraps to 6", 0, 0, 0x0001, 0, 6, 0},
        {"down from 6 wraps to 0", 6, 0, 0, 0x0002, 0, 0},
        {"up and down together", 3, 5, 0x0001, 0x0002, 3, 5},
        {"row 0 over 39", 0, 39, 0x0008, 0, 0, 0},
        {"row 0 under 0", 0, 0, 0, 0x0004, 0, 39},
        {"row 4 over 8", 4, 8, 0x0008, 0, 4, 0},
        {"row 5 under 0", 5, 0, 0x0004, 0, 5, 3},
        {"row 6 never moves", 6, 0, 0x0008, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> values(7, 0);
        values[c.cursor] = c.row_value;
        record(c.cursor, values);
        inputs[0] = c.in0;
        inputs[3] = c.in3;
        ASSERT_TRUE(frame());
        EXPECT_EQ(cursor(), c.cursor_after);
        EXPECT_EQ(value(c.cursor_after), c.value_after);
        const std::vector<StubCall> reads = stubs.calls_to(kRaw);
        ASSERT_EQ(reads.size(), 4u);
        for (u32 n = 0; n < 4; ++n) {
            EXPECT_EQ(reads[n].r[0], n);
            EXPECT_EQ(reads[n].r[1], 2u);
        }
        expect_kept(before, {0, 1, 2, 4, 5});
    }
}

TEST_F(DebugScreen, ConfirmWritesTheMatchSetUp) {
    struct Case {
        const char* name;
        u8 cursor;
        u8 mode;
        u8 vs_limit;
        u16 extra;
        u8 choice;
        u8 size;
        u32 counter;
    };
    const Case cases[] = {
        {"mode 1, limit 2", 5, 1, 2, 0, 1, 1, 19},
        {"mode 1, limit 4", 0, 1, 4, 0, 1, 1, 0},
        {"mode 1, limit 5 keeps the counter", 0, 1, 5, 0, 1, 1, 0x1234},
        {"mode 3", 5, 3, 1, 0, 2, 3, 0},
        {"mode 0", 5, 0, 3, 0, 1, 3, 0},
        {"down onto row 6 reports 3", 5, 1, 2, 0x0002, 3, 0xee, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record(c.cursor, {7, 8, 9, 10, 4, c.mode, 0});
        mem.put8(st::kVsLimit, c.vs_limit);
        mem.put32(tl::kBase + tl::kCounter, 0x1234);
        mem.put8(player::record(0) + player::kSize, 0xee);
        mem.put8(st::kDebugSetupChoice, 0);
        for (u32 n = 0; n < 4; ++n) mem.put8(player::record(n) + player::kActivity, 0xaa);
        inputs[1] = u16(0x2000 | c.extra);
        ASSERT_TRUE(frame());
        EXPECT_EQ(mem.get8(st::kDebugSetupChoice), c.choice);
        EXPECT_EQ(mem.get8(player::record(0) + player::kSize), c.size);
        EXPECT_EQ(mem.get32(tl::kBase + tl::kCounter), c.counter);
        if (c.choice == 3) {
            EXPECT_EQ(mem.get8(player::record(0) + player::kActivity), 0xaa);
            continue;
        }
        const u32 p0 = player::record(0), p1 = player::record(1);
        EXPECT_EQ(mem.get8(p0 + player::kActivity), 1);
        EXPECT_EQ(mem.get8(p0 + player::kHuman), 0x80);
        EXPECT_EQ(mem.get8(p1 + player::kActivity), 0);
        EXPECT_EQ(mem.get8(p1 + player::kHuman), 0x80);
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(mem.get8(player::team_slot(0, k) + player::kSlotCharacter), 7 + k);
            EXPECT_EQ(mem.get8(player::team_slot(1, k) + player::kSlotCharacter), 10);
            EXPECT_EQ(mem.get8(p0 + player::kOrder + k), k);
            EXPECT_EQ(mem.get8(p1 + player::kOrder + k), k);
        }
        EXPECT_EQ(mem.get8(player::record(2) + player::kActivity), 0x55);
        EXPECT_EQ(mem.get8(player::record(3) + player::kActivity), 0x55);
        EXPECT_EQ(mem.get8(st::scene308_load::kStageNumber), 4);
    }
}

TEST_F(DebugScreen, DrawsNineLines) {
    record(2, {39, 1, 2, 3, 8, 3, 0});
    ASSERT_TRUE(frame());
    const std::vector<StubCall> lines = stubs.calls_to(kText);
    ASSERT_EQ(lines.size(), 9u);
    struct Line {
        u32 cell, format, value;
        bool has_value;
    };
    const Line want[] = {
        {1 << 16 | 1, ds::kTitleFormat, 0, false},
        {2 << 16 | 5, ds::kCursorFormat, 0, false},
        {3 << 16 | 3, ds::kRowFormats, 0x8c500000 + 39, true},
        {3 << 16 | 4, ds::kRowFormats + 8, 0x8c500001, true},
        {3 << 16 | 5, ds::kRowFormats + 16, 0x8c500002, true},
        {3 << 16 | 6, ds::kRowFormats + 24, 0x8c500003, true},
        {3 << 16 | 7, ds::kRowFormats + 32, 0x8c510008, true},
        {3 << 16 | 8, ds::kRowFormats + 40, 0x8c520003, true},
        {3 << 16 | 9, ds::kRowFormats + 48, 0, false},
    };
    for (u32 i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].r[0], want[i].cell);
        EXPECT_EQ(lines[i].stack[0], want[i].format);
        if (want[i].has_value) EXPECT_EQ(lines[i].stack[1], want[i].value);
    }
    expect_kept(before, {0, 1, 2, 4, 5});
}

}  // namespace
}  // namespace orvex::gen::test
