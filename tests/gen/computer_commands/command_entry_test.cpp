// Command entry on computer-controlled channels: basic numbers to the feed, extended ones as
// sequences written into both logs (slots from the heads at entry, directions from the step
// values, holds + 1, the written sub-sequence and its overlapping slots), the absent block, and
// the computer opponent's reaction to a buffered command.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/char_data.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 5;
constexpr u32 kBlock = 0x8c330000;
constexpr u32 kFeed = 0x8c08111c, kWriter = 0x8c0811f8, kEntryRoutine = 0x8c08104c;
const u32 kRecord = input::live_record(kChannel);

struct Step {
    u16 word, mask, value;
};

class CommandEntry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0bc664);
        stubs.allow(kWriter);
        stubs.stub(kFeed, returns(1));
        mem.put32(char_data::kCommandDataBlock, kBlock);
        mem.put16(kBlock, 2);
        mem.put16(kBlock + 2, 0x10);
        mem.put16(kBlock + 4, 0x40);
    }
    void sequence(u32 at, const std::vector<Step>& steps) {
        mem.put16(at, u16(steps.size()));
        for (u32 j = 0; j < steps.size(); ++j) {
            mem.put16(at + 2 + 6 * j, steps[j].word);
            mem.put16(at + 4 + 6 * j, steps[j].mask);
            mem.put16(at + 6 + 6 * j, steps[j].value);
        }
    }
    void heads(u16 change, u16 frame) {
        mem.put16(kRecord + input::kChangeHead, change);
        mem.put16(kRecord + input::kFrameHead, frame);
    }
    std::pair<u16, u16> change_entry(u32 slot) const {
        return {mem.get16(kRecord + input::kChangeLog + 4 * slot), mem.get16(kRecord + input::kChangeLog + 4 * slot + 2)};
    }
    std::pair<u16, u16> frame_entry(u32 slot) const {
        return {mem.get16(kRecord + input::kFrameLog + 4 * slot), mem.get16(kRecord + input::kFrameLog + 4 * slot + 2)};
    }
    u32 enter(u32 number, u32 buttons, u32 duration) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = number;
        ctx.r[6] = buttons;
        ctx.r[7] = duration;
        stubs.calls.clear();
        mem.clear_logs();
        EXPECT_TRUE(run(fn_8c08104c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(CommandEntry, BasicNumbersGoToTheFeed) {
    for (u32 number : {0u, 7u, 34u, 0xffffffffu, 0x80000000u}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(enter(number, 0xffffc3ff, 0x12345), 0u);
        const auto feeds = stubs.calls_to(kFeed);
        ASSERT_EQ(feeds.size(), 1u);
        EXPECT_EQ(feeds[0].r[0], kChannel);
        EXPECT_EQ(feeds[0].r[1], number);
        EXPECT_EQ(feeds[0].r[2], 0x0300u);
        EXPECT_EQ(feeds[0].r[3], 0x2345u);
        EXPECT_EQ(mem.get16(kRecord + input::kChangeHead), 0);  // no sequence written
    }
}

TEST_F(CommandEntry, ExtendedCommandWritesItsSequence) {
    // Command 36 = entry 1 at offset 0x40: three steps, newest first.
    sequence(kBlock + 0x40, {{0x0000, 0xff, 0x04}, {0x0003 | 2 << 5, 0xff, 0x30}, {0x1f | 127 << 5, 0xff, 0x3f00}});
    heads(62, 10);
    EXPECT_EQ(enter(36, 0x0100, 3), 0u);
    // Slots from the heads at entry + 3: step 0 at 1 (change) and 13 (frame), each later step
    // one slot back; each head moved on by 3.
    EXPECT_EQ(change_entry(1), std::make_pair(u16(1), u16(4)));
    EXPECT_EQ(change_entry(0), std::make_pair(u16(3), u16(5)));     // 0x10 first: 1 + 4
    EXPECT_EQ(change_entry(63), std::make_pair(u16(128), u16(0)));  // buttons only: no direction
    EXPECT_EQ(frame_entry(13), std::make_pair(u16(1), u16(4)));
    EXPECT_EQ(frame_entry(12), std::make_pair(u16(3), u16(5)));
    EXPECT_EQ(frame_entry(11), std::make_pair(u16(128), u16(0)));
    EXPECT_EQ(mem.get16(kRecord + input::kChangeHead), 1);
    EXPECT_EQ(mem.get16(kRecord + input::kFrameHead), 13);
    const auto feeds = stubs.calls_to(kFeed);
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].r[1], 0u);  // the buttons as basic command 0
    EXPECT_EQ(feeds[0].r[2], 0x0100u);
    EXPECT_EQ(feeds[0].r[3], 3u);
}

TEST_F(CommandEntry, DirectionOfEachValueBit) {
    const struct {
        u16 value, direction;
    } cases[] = {{0x01, 1}, {0x02, 2}, {0x04, 4}, {0x08, 8}, {0x10, 5}, {0x20, 9},
                 {0x40, 6}, {0x80, 10}, {0xc0, 6}, {0x0600, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        sequence(kBlock + 0x10, {{0, 0, c.value}});
        heads(0, 0);
        enter(35, 0, 1);
        EXPECT_EQ(change_entry(1).second, c.direction);
    }
}

TEST_F(CommandEntry, AbsentCommandsEnterNothing) {
    EXPECT_EQ(enter(37, 0x0100, 1), 0u);  // entry 2 of 2
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(char_data::kCommandDataBlock, 0);  // no block: the count is read at guest 0
    EXPECT_EQ(enter(35, 0x0100, 1), 0u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.unmapped, (std::vector<u32>{0}));
}

TEST_F(CommandEntry, WrittenSubSequence) {
    sequence(command::kWrittenSubSequence, {{0, 0, 0x01}, {1 << 5, 0, 0x02}});
    // Step 0 (direction 4), a sub-sequence step, step 2 (direction 8).
    sequence(kBlock + 0x10, {{0, 0, 0x04}, {0x4000, 0, 0}, {2 << 5, 0, 0x08}});
    heads(20, 40);
    enter(35, 0, 1);
    // Outer slots from 23: step 0 at 23, step 2 at 21. The nested write starts with the head
    // at 21 after step 0: its slots 23 and 22, overwriting step 0's.
    EXPECT_EQ(change_entry(23), std::make_pair(u16(1), u16(1)));
    EXPECT_EQ(change_entry(22), std::make_pair(u16(2), u16(2)));
    EXPECT_EQ(change_entry(21), std::make_pair(u16(3), u16(8)));
    EXPECT_EQ(mem.get16(kRecord + input::kChangeHead), 24);  // 20 + 1 + 2 + 1
    EXPECT_EQ(frame_entry(43), std::make_pair(u16(1), u16(1)));
    EXPECT_EQ(mem.get16(kRecord + input::kFrameHead), 44);
    // A sub-sequence step inside the written sub-sequence stops that nested write.
    sequence(command::kWrittenSubSequence, {{0, 0, 0x01}, {0x4000, 0, 0}, {0, 0, 0x02}});
    sequence(kBlock + 0x10, {{0, 0, 0x04}, {0x4000, 0, 0}});
    heads(0, 0);
    enter(35, 0, 1);
    EXPECT_EQ(change_entry(2), std::make_pair(u16(1), u16(4)));
    EXPECT_EQ(change_entry(4), std::make_pair(u16(1), u16(1)));  // nested slots from head 1 + 3
    EXPECT_EQ(mem.get16(kRecord + input::kChangeHead), 2);
}

TEST_F(CommandEntry, WriterResult) {
    sequence(0x8c331000, {{0, 0, 1}, {0x4000, 0, 0}});
    fill_registers();
    ctx.r[4] = kRecord;
    ctx.r[5] = 0x8c331000;
    ctx.r[6] = 1;
    ASSERT_TRUE(run(fn_8c0811f8));
    EXPECT_EQ(ctx.r[0], 0u);
    ctx.r[6] = 0;
    sequence(command::kWrittenSubSequence, {});
    ASSERT_TRUE(run(fn_8c0811f8));
    EXPECT_EQ(ctx.r[0], 1u);
}

class Reaction : public CommandEntry {
protected:
    static constexpr u32 kFighter = 0x8c300000, kOpponent = 0x8c302000;
    void SetUp() override {
        CommandEntry::SetUp();
        stubs.allow(0x8c07a3e2);
        stubs.stub(kEntryRoutine, returns(0));
        mem.put32(kFighter + actor::kDescriptor, 0x201);  // computer-controlled side 1: channel 5
        mem.put16(kOpponent + actor::kActionId, 0x0042);
        for (u32 j = 0; j < 2; ++j) {
            const u32 at = kOpponent + actor::kCommandInputs + command::kInputRecordSize * j;
            mem.put16(at + command::kInputAction, 0xffff);
            mem.put16(at + command::kInputButtons, u16(0x0100 << j));
        }
    }
    u32 react(u32 opponent) {
        stubs.stub(0x8c0a3836, returns(opponent));
        fill_registers();
        ctx.r[4] = kFighter;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c08148c));
        return ctx.r[0];
    }
    void action_of(u32 j, u16 action) {
        mem.put16(kOpponent + actor::kCommandInputs + command::kInputRecordSize * j + command::kInputAction, action);
    }
};

TEST_F(Reaction, EntersTheFirstMatchingRecordsButtons) {
    EXPECT_EQ(react(0), 0u);
    EXPECT_EQ(stubs.calls.size(), 1u);  // only the opponent look-up
    const struct {
        u16 action0, action1;
        u32 buttons;  // 0: no entry
    } cases[] = {{0x42, 0x42, 0x0100}, {0x41, 0x42, 0x0200}, {0x41, 0x43, 0}, {0xffff, 0xffff, 0}};
    for (const auto& c : cases) {
        action_of(0, c.action0);
        action_of(1, c.action1);
        react(kOpponent);
        const auto entries = stubs.calls_to(kEntryRoutine);
        ASSERT_EQ(entries.size(), c.buttons ? 1u : 0u);
        if (c.buttons) {
            EXPECT_EQ(entries[0].r[0], kChannel);
            EXPECT_EQ(entries[0].r[1], 4u);
            EXPECT_EQ(entries[0].r[2], c.buttons);
            EXPECT_EQ(entries[0].r[3], 1u);
        }
    }
    // A cleared record (action -1) matches an opponent action of -1.
    mem.put16(kOpponent + actor::kActionId, 0xffff);
    action_of(0, 0xffff);
    react(kOpponent);
    EXPECT_EQ(stubs.calls_to(kEntryRoutine).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
