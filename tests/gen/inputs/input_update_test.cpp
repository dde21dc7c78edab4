// Record update: mirror and direction rows, the button assignment and table, random button
// mode with its draws, hold counters, chord history, both logs and the frame fill, over
// several updates of one channel.
#include <gtest/gtest.h>

#include "gen/records/input.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_06/input_update.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 1;
const u32 kLive = input::live_record(kChannel);
const u32 kRaw = input::raw_record(kChannel);
constexpr u32 kAssignment = 0x8c189134;
constexpr u32 kRand = 0x8c0fc8b8;

// direction_table row r, column i: the direction bit itself, a row marker in bits 4-7, and high
// bits that the update drops.
u32 direction_word(u32 row, u32 i) { return 0x00ff0000u | (1u << i) | (0x10u << row); }
// button_table word i: a distinct state bit per button (i = 0..4 -> 0x100 << (4 - i)).
u32 button_word(u32 i) { return 0x00ff0000u | (0x100u << (4 - i)); }

class InputUpdate : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 r = 0; r < 4; ++r)
            for (u32 i = 0; i < 4; ++i) mem.put32(input::kDirectionTable + 16 * r + 4 * i, direction_word(r, i));
        for (u32 i = 0; i < 5; ++i) mem.put32(input::kButtonTable + 4 * i, button_word(i));
        const u16 defaults[] = {0, 3, 1, 4, 2};
        for (u32 j = 0; j < 5; ++j) mem.put16(kAssignment + 2 * j, defaults[j]);
        mem.put_float(0x8c07b59c, 4.0f / 32768.0f);
        for (u32 i = 0; i < 4; ++i) mem.put16(kLive + input::kButtonMap + 2 * i, u16(0x100 << i));
        stubs.allow(0x8c0fc4f4);  // the block copies run translated
        stubs.allow(0x8c0fc598);
    }
    // One update with the raw record's state and press edges as given.
    void update(u16 raw_state, u16 raw_press = 0) {
        mem.put16(kRaw + input::kState, raw_state);
        mem.put16(kRaw + input::kPressEdges, raw_press);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kChannel;
        ASSERT_TRUE(run(fn_8c07b0f2));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u32 live(u32 offset) const { return mem.get16(kLive + offset); }
};

TEST_F(InputUpdate, MirrorAndDirectionRows) {
    const struct {
        u16 control;
        u16 raw;
        u32 state;
    } cases[] = {
        {0x00, 0x0001, 0x0011},         {0x00, 0x0004, 0x0014},
        {0x01, 0x0004, 0x0018},         {0x01, 0x0008, 0x0014},
        {0x01, 0x0003, 0x0013},         {0x02, 0x0005, 0x0025},
        {0x04, 0x0002, 0x0042},         {0x07, 0x0006, 0x008a},
        {0x10, 0x000c, 0x001c},  // frozen mirror bit alone does not swap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.raw);
        mem.put16(kLive + input::kControl, c.control);
        update(c.raw);
        EXPECT_EQ(live(input::kState), c.state);
    }
}

TEST_F(InputUpdate, ButtonsThroughAssignmentAndTable) {
    // Default assignment: raw 0x100, 0x200, 0x400, 0x800, 0x1000 -> A 0x100, 0x400, 0x1000,
    // 0x200, 0x800; the table then maps A bit i to 0x100 << (4 - i).
    const struct {
        u16 raw;
        u32 state;
    } cases[] = {
        {0x0100, 0x1000}, {0x0200, 0x0400}, {0x0400, 0x0100}, {0x0800, 0x0800},
        {0x1000, 0x0200}, {0x2000, 0x2000}, {0x3f00, 0x3f00}, {0x4000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        update(c.raw);
        EXPECT_EQ(live(input::kState), c.state);
    }
}

TEST_F(InputUpdate, LaterAssignmentWinsForOneSlot) {
    mem.put16(kAssignment + 2 * 1, 0);  // settings 0 and 1 both name slot 0
    update(0x0100);
    EXPECT_EQ(live(input::kState), button_word(1) & 0xffff);
}

TEST_F(InputUpdate, RandomButtonModeDrawsOnNewPresses) {
    mem.put16(kLive + input::kControl, input::kControlRandomButtons);
    // Raw 0x100 (-> A 0x100) and 0x200 (-> A 0x400) pressed: two draws, in button order.
    stubs.script(kRand, {returns(16384), returns(32767)});
    update(0x0300, 0x0300);
    EXPECT_EQ(stubs.calls_to(kRand).size(), 2u);
    EXPECT_EQ(live(input::kButtonMap + 0), 0x400u);  // 16384 * 4 / 32768 = 2
    EXPECT_EQ(live(input::kButtonMap + 4), 0x800u);  // 3
    EXPECT_EQ(live(input::kState), 0x0c00u);
    // Held only (raw 0x1000 gives A 0x800): no draw, the map applies; 0x2000 passes unchanged.
    update(0x3300);
    EXPECT_EQ(stubs.calls_to(kRand).size(), 2u);
    EXPECT_EQ(live(input::kState), 0x2c00u);  // map entries 0 and 2 drawn, entry 3 still 0x800
    update(0x0400, 0x0400);  // A 0x1000: no draw, passes unchanged
    EXPECT_EQ(stubs.calls_to(kRand).size(), 2u);
    EXPECT_EQ(live(input::kState), 0x1000u);
}

TEST_F(InputUpdate, HoldCountersSaturate) {
    mem.put16(kLive + input::kHoldFrames + 2 * 5, 0xfffe);
    mem.put16(kLive + input::kHoldFrames + 2 * 3, 4);
    update(0x2800);  // state 0x2000 | 0x0800
    EXPECT_EQ(live(input::kHoldFrames + 10), 0xffffu);
    EXPECT_EQ(live(input::kHoldFrames + 6), 5u);
    update(0x2800);
    EXPECT_EQ(live(input::kHoldFrames + 10), 0xffffu);
    EXPECT_EQ(live(input::kHoldFrames + 6), 6u);
    EXPECT_EQ(live(input::kHoldFrames), 0u);
}

TEST_F(InputUpdate, ChordJoinsThisAndThePreviousUpdatesPresses) {
    const u32 history = input::kChordHistory + 4 * kChannel;
    update(0x0400);  // state 0x0100
    EXPECT_EQ(live(input::kChord), 0x0100u);
    update(0x0c00);  // + 0x0800
    EXPECT_EQ(live(input::kChord), 0x0900u);
    EXPECT_EQ(mem.get16(history), 0x0100u);
    EXPECT_EQ(mem.get16(history + 2), 0x0800u);
    update(0x0c00);  // nothing new
    EXPECT_EQ(live(input::kChord), 0u);
    update(0x0c01);  // a direction press alone: chord word from the history, which is empty now
    EXPECT_EQ(live(input::kChord), 0u);
    EXPECT_EQ(live(input::kRepeatDelay), 16u);
}

TEST_F(InputUpdate, LogsRunsAndFill) {
    mem.put16(kLive + input::kChangeHead, 63);
    mem.put16(kLive + input::kFrameHead, 62);
    const u32 fills[] = {1, 2, 3, 4, 5, 6, 7, 7};
    update(0x0001);  // a change: new run at 0, after 63
    EXPECT_EQ(live(input::kChangeHead), 0u);
    EXPECT_EQ(mem.get32(kLive + input::kChangeLog), 0x00110001u);
    EXPECT_EQ(live(input::kFrameHead), 63u);
    EXPECT_EQ(mem.get32(kLive + input::kFrameLog + 4 * 63), 0x00110001u);
    EXPECT_EQ(live(input::kFrameFill), fills[0]);
    for (u32 n = 1; n < 8; ++n) {
        update(0x0001);
        EXPECT_EQ(live(input::kFrameFill), fills[n]);
    }
    EXPECT_EQ(live(input::kChangeHead), 0u);
    EXPECT_EQ(mem.get16(kLive + input::kChangeLog), 8u);
    EXPECT_EQ(live(input::kFrameHead), 6u);
    // A run of 0x8000 ends: the next unchanged update starts a new entry.
    mem.put16(kLive + input::kChangeLog, 0x8000);
    update(0x0001);
    EXPECT_EQ(live(input::kChangeHead), 1u);
    EXPECT_EQ(mem.get32(kLive + input::kChangeLog + 4), 0x00110001u);
}

}  // namespace
}  // namespace orvex::gen::test
