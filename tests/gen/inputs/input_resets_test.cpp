// Input record resets: what each mode of the reset stores and leaves, the full reset of the
// eight live records, the mark-table clear, and the loop polls of both.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_resets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

class InputResets : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c07a1d0);  // the translated channel hook and state clear run
        stubs.allow(0x8c07a40c);
        stubs.allow(0x8c07a210);
    }
    // Every byte of the record non-zero, with a known newest change-log entry.
    void fill_record(u32 channel) {
        const u32 record = input::live_record(channel);
        for (u32 i = 0; i < input::kRecordSize; ++i) mem.put8(record + i, u8(0x11 + i % 0x61));
        mem.put16(record + input::kChangeHead, 9);
        mem.put16(record + input::kChangeLog + 4 * 9, 5);
        mem.put16(record + input::kChangeLog + 4 * 9 + 2, 0x0104);
    }
    void setup(u32 channel, u32 mode) {
        mem.clear_logs();
        hooks.polls.clear();
        fill_registers();
        ctx.r[4] = channel;
        ctx.r[5] = mode;
    }
    u32 field(u32 channel, u32 offset) const { return mem.get16(input::live_record(channel) + offset); }
    bool log_clear(u32 channel, u32 log, u32 from) const {
        for (u32 i = from; i < input::kLogEntries; ++i)
            if (mem.get32(input::live_record(channel) + log + 4 * i) != 0) return false;
        return true;
    }
    u64 polls_at(u32 pc) const {
        const std::vector<u32> pcs = hooks.poll_pcs();
        return u64(std::count(pcs.begin(), pcs.end(), pc));
    }
};

TEST_F(InputResets, ModesResetTheirParts) {
    enum Effect { kNothing, kStateClear, kRestart, kFrameClear, kFillOnly, kFull };
    const struct {
        u32 mode;
        Effect effect;
        u32 r0;
    } cases[] = {
        {0xffffffff, kNothing, 0xffffffff}, {1, kStateClear, 1},   {2, kRestart, 0x104},
        {3, kFrameClear, 0},                {4, kFillOnly, 0x21e}, {0, kFull, 0x21e},
        {5, kFull, 0x21e},                  {255, kFull, 0x21e},   {0xfffffffe, kFull, 0x21e},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fill_record(3);
        const u32 chord = field(3, input::kChord), delay = field(3, input::kRepeatDelay),
                  timer = field(3, input::kRepeatTimer), fed = field(3, input::kFed);
        const u32 state = field(3, input::kState), frame_head = field(3, input::kFrameHead);
        const u32 fill = field(3, input::kFrameFill), map0 = field(3, input::kButtonMap);
        setup(3, c.mode);
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        ASSERT_TRUE(run(fn_8c07a210));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
        // No mode touches these.
        EXPECT_EQ(field(3, input::kChord), chord);
        EXPECT_EQ(field(3, input::kRepeatDelay), delay);
        EXPECT_EQ(field(3, input::kRepeatTimer), timer);
        EXPECT_EQ(field(3, input::kFed), fed);
        const bool cleared = c.effect == kStateClear || c.effect == kFull;
        EXPECT_EQ(field(3, input::kState), cleared ? 0 : state);
        if (cleared) EXPECT_EQ(field(3, input::kHoldFrames + 10), 0);
        const bool frames_cleared = c.effect == kFrameClear || c.effect == kFull;
        EXPECT_EQ(field(3, input::kFrameHead), frames_cleared ? 0 : frame_head);
        EXPECT_EQ(log_clear(3, input::kFrameLog, 0), frames_cleared);
        EXPECT_EQ(field(3, input::kFrameFill), c.effect >= kFrameClear ? 0 : fill);
        EXPECT_EQ(field(3, input::kButtonMap), c.effect == kFull ? 0x100 : map0);
        if (c.effect == kFull) {
            EXPECT_EQ(field(3, input::kChangeHead), 0);
            EXPECT_TRUE(log_clear(3, input::kChangeLog, 0));
            for (u32 i = 0; i < 4; ++i) EXPECT_EQ(field(3, input::kButtonMap + 2 * i), 0x100u << i);
            EXPECT_EQ(polls_at(0x8c07a354), 64u);
            EXPECT_EQ(polls_at(0x8c07a384), 64u);
            EXPECT_EQ(polls_at(0x8c07a3b8), 4u);
        } else if (c.effect == kRestart) {
            EXPECT_EQ(field(3, input::kChangeHead), 1);
            EXPECT_EQ(mem.get32(input::live_record(3) + input::kChangeLog), 0xffff8000u);
            EXPECT_EQ(mem.get32(input::live_record(3) + input::kChangeLog + 4), 0x01040005u);
            EXPECT_TRUE(log_clear(3, input::kChangeLog, 2));
            EXPECT_EQ(polls_at(0x8c07a29a), 64u);
        } else {
            EXPECT_EQ(field(3, input::kChangeHead), 9);
        }
        if (c.effect == kFrameClear) EXPECT_EQ(polls_at(0x8c07a308), 64u);
    }
}

TEST_F(InputResets, ModeTwoKeepsTheOrderOfItsStores) {
    fill_record(1);
    setup(1, 2);
    ASSERT_TRUE(run(fn_8c07a210));
    const u32 log = input::live_record(1) + input::kChangeLog;
    std::vector<u32> record_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= input::live_record(1) && s.address < input::live_record(2))
            record_stores.push_back(s.address - log);
    ASSERT_EQ(record_stores.size(), 128u + 5u);
    for (u32 i = 0; i < 64; ++i) {
        EXPECT_EQ(record_stores[2 * i], 4 * i);
        EXPECT_EQ(record_stores[2 * i + 1], 4 * i + 2);
    }
    EXPECT_EQ(record_stores[128], u32(input::kChangeHead - input::kChangeLog));
    EXPECT_EQ(std::vector<u32>(record_stores.begin() + 129, record_stores.end()),
              (std::vector<u32>{0, 2, 4, 6}));
}

TEST_F(InputResets, FullResetCoversTheEightLiveRecordsOnly) {
    for (u32 c = 0; c < 9; ++c) fill_record(c);
    setup(0, 0);
    const u32 r14 = ctx.r[14];
    ASSERT_TRUE(run(fn_8c07a1e4));
    EXPECT_EQ(ctx.r[14], r14);
    for (u32 c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(field(c, input::kButtonMap + 6), 0x800);
        EXPECT_TRUE(log_clear(c, input::kChangeLog, 0));
        EXPECT_EQ(field(c, input::kChangeHead), 0);
    }
    EXPECT_NE(field(8, input::kButtonMap + 6), 0x800);  // the board-input copies stay
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(InputResets, MarkTableClearZeroesSixtyFourBytes) {
    for (u32 a = input::kCommandMarks - 4; a < input::kCommandMarks + 68; a += 4) mem.put32(a, 0xa5a5a5a5);
    setup(0, 0);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c07cbd8));
    std::vector<u32> marks;
    for (const StoreRecord& s : mem.stores)
        if (s.size == 4) marks.push_back(s.address);
    ASSERT_EQ(marks.size(), 16u);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(marks[i], input::kCommandMarks + 4 * i);
    EXPECT_EQ(mem.get32(input::kCommandMarks - 4), 0xa5a5a5a5u);
    EXPECT_EQ(mem.get32(input::kCommandMarks + 64), 0xa5a5a5a5u);
    EXPECT_EQ(polls_at(0x8c07cbe2), 16u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
