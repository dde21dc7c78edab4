// Command-input feed: the feed writer's update of a live input record (word cleaning, hold
// counters, the delay line with its transient store, state and edge words, repeat, both logs,
// the frame-log loop and its polls, the fed mark), and the entry of a basic command through the
// command word table.
#include <gtest/gtest.h>

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_feed.h"
#include "gen/tavun_part_07/command_feed.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 5;
constexpr u32 kRecord = input::live_record(kChannel);
constexpr u32 kHistory = input::kChordHistory + 4 * kChannel;
constexpr u32 kFrameLoop = 0x8c07bef0;
constexpr u32 kWriter = 0x8c07bc1c;
constexpr u32 kTable = 0x8c110f80;

class Feed : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c07a1d0);
        mem.put16(kHistory + 4, 0x0c0c);  // the next channel's first word
    }
    u16 field(u32 offset) const { return mem.get16(kRecord + offset); }
    u32 change(u32 i) const { return mem.get32(kRecord + input::kChangeLog + 4 * i); }
    u32 frame(u32 i) const { return mem.get32(kRecord + input::kFrameLog + 4 * i); }
    static u32 entry(u32 count, u32 word) { return count | word << 16; }

    void feed(u32 word, u32 duration) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = 0xabcd0000 | word;
        ctx.r[6] = 0x12340000 | duration;
        mem.clear_logs();
        hooks.polls.clear();
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        ASSERT_TRUE(run(fn_8c07bc1c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
    std::size_t loop_polls() const {
        std::size_t n = 0;
        for (const auto& p : hooks.polls) n += p.pc == kFrameLoop;
        return n;
    }
};

TEST_F(Feed, OneUpdateFromAFreshRecord) {
    const struct {
        const char* name;
        u16 word, duration;
        u16 state, hold0, hold1;
        u32 frame_entries;
        u16 fill;
    } cases[] = {
        {"0x00f1 becomes 0x0001", 0x00f1, 3, 0x0001, 0, 0, 3, 3},
        {"0x0100 for 5 frames", 0x0100, 5, 0x0100, 5, 0, 5, 5},
        {"two buttons, bits 4-7 cleared", 0x02b4, 7, 0x0204, 0, 7, 7, 7},
        {"duration 0", 0x0200, 0, 0x0200, 0, 0, 0, 0},
        {"duration 100", 0x0108, 100, 0x0108, 100, 0, 64, 7},
        {"duration 0x8000", 0x0001, 0x8000, 0x0001, 0, 0, 64, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kRecord, std::vector<u8>(input::kRecordSize, 0));
        mem.put32(kHistory, 0);
        mem.put16(kRecord + input::kChangeHead, 63);  // wraps to entry 0
        mem.put16(kRecord + input::kFrameHead, 10);
        mem.put16(kRecord + input::kRepeatTimer, 9);
        feed(c.word, c.duration);
        const u16 w = c.state;  // from an empty delay line, M = W
        EXPECT_EQ(field(input::kPrevious), 0);
        EXPECT_EQ(field(input::kState), c.state);
        EXPECT_EQ(field(input::kPressEdges), c.state);
        EXPECT_EQ(field(input::kReleaseEdges), 0);
        EXPECT_EQ(field(input::kRepeatDelay), 16);
        EXPECT_EQ(field(input::kRepeatTimer), 0);
        EXPECT_EQ(field(input::kRepeat), c.state);
        EXPECT_EQ(field(input::kHoldFrames), c.hold0);
        EXPECT_EQ(field(input::kHoldFrames + 2), c.hold1);
        for (u32 k = 2; k < 6; ++k) EXPECT_EQ(field(input::kHoldFrames + 2 * k), 0);
        EXPECT_EQ(field(input::kChangeHead), 0);
        EXPECT_EQ(change(0), entry(c.duration, w));
        EXPECT_EQ(field(input::kFrameHead), (10 + c.frame_entries) % 64);
        for (u32 i = 0; i < c.frame_entries; ++i) EXPECT_EQ(frame((11 + i) % 64), entry(1, w));
        if (c.frame_entries < 64) {
            EXPECT_EQ(frame((11 + c.frame_entries) % 64), 0u);
        }
        EXPECT_EQ(field(input::kFrameFill), c.fill);
        EXPECT_EQ(field(input::kFed), 1);
        EXPECT_EQ(field(input::kControl), 0);
        EXPECT_EQ(field(input::kChord), 0);
        EXPECT_EQ(loop_polls(), c.frame_entries ? c.frame_entries - 1 : 0);
        // The delay line: P[0] = old P[1], P[1] = the next channel's word, then W.
        std::vector<std::pair<u32, u64>> line;
        for (const auto& s : mem.stores)
            if (s.address == kHistory || s.address == kHistory + 2) line.emplace_back(s.address, s.value);
        EXPECT_EQ(line, (std::vector<std::pair<u32, u64>>{
                            {kHistory, 0}, {kHistory + 2, 0x0c0c}, {kHistory + 2, w}}));
        for (const auto& s : mem.stores)  // its own, beside the hook's
            EXPECT_TRUE(s.pc == 0x8c07bc1cu || s.pc == 0x8c07a1d0u) << std::hex << s.pc;
    }
}

TEST_F(Feed, UpdatesInARow) {
    const struct {
        const char* name;
        std::vector<u16> words;
        u16 state, change_head;
        u32 last_change;
    } cases[] = {
        {"same word three times", {0x0100, 0x0100, 0x0100}, 0x0100, 1, entry(4 + 2, 0x0100)},
        {"A then B", {0x0100, 0x0200}, 0x0300, 2, entry(4, 0x0200)},
        {"A, B, C: A still held", {0x0100, 0x0200, 0x0400}, 0x0700, 3, entry(4, 0x0400)},
        {"A, B, C, D: A gone", {0x0100, 0x0200, 0x0400, 0x0800}, 0x0e00, 4, entry(4, 0x0800)},
        {"word 0 clears at once", {0x0100, 0x0200, 0x0000}, 0x0000, 3, entry(4, 0x0000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kRecord, std::vector<u8>(input::kRecordSize, 0));
        mem.put32(kHistory, 0);
        for (u16 w : c.words) feed(w, 4);
        EXPECT_EQ(field(input::kState), c.state);
        EXPECT_EQ(field(input::kChangeHead), c.change_head);
        EXPECT_EQ(change(c.change_head), c.last_change);
        EXPECT_EQ(mem.get16(kHistory + 2), c.words.back());
        EXPECT_EQ(mem.get16(kHistory), c.words[c.words.size() - 2]);
        EXPECT_EQ(field(input::kFrameFill), 7);
    }
}

// An unchanged state word keeps the repeat timer: the repeat word is 0 while it runs.
TEST_F(Feed, RepeatWhileTheTimerRuns) {
    mem.put_bytes(kRecord, std::vector<u8>(input::kRecordSize, 0));
    mem.put32(kHistory, 0);
    feed(0x0001, 1);
    mem.put16(kRecord + input::kRepeatTimer, 3);
    feed(0x0001, 1);
    EXPECT_EQ(field(input::kPressEdges), 0);
    EXPECT_EQ(field(input::kRepeatTimer), 3);
    EXPECT_EQ(field(input::kRepeat), 0);
    EXPECT_EQ(change(1), entry(2, 0x0001));
    stubs.stub(0x8c07a1d0);  // the hook charges its own
    EXPECT_EQ(run_cycles(fn_8c07bc1c), 50u);
}

class CommandEntry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 j = 0; j < 32; ++j) mem.put16(kTable + 2 * j, 0xa000 + j);
        stubs.allow(0x8c0fc658);
    }
};

TEST_F(CommandEntry, WordOfEachCommand) {
    const struct {
        const char* name;
        u32 command, word;
    } cases[] = {
        {"command 0: the buttons alone", 0, 0x0300},
        {"command 1: the buttons alone", 1, 0x0300},
        {"command 18: bit 0", 18, 0x0301},
        {"command 2: entry 0", 2, 0xa300},
        {"command 17: entry 15", 17, 0xa30f},
        {"command 19: entry 16", 19, 0xa310},
        {"command 34: entry 31", 34, 0xa31f},
        {"command 35 reads the channel local", 35, 0x0300 | kChannel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kWriter);
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = c.command;
        ctx.r[6] = 0xffffc3ff;  // only 0x3f00 counts
        ctx.r[7] = 0x00070009;
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c08111c));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        const auto calls = stubs.calls_to(kWriter);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kChannel);
        EXPECT_EQ(calls[0].r[1], c.word);
        EXPECT_EQ(calls[0].r[2], 9u);
        EXPECT_EQ(calls[0].pr, 0x8c0811ccu);
    }
}

// Through the writer: command 18 with two buttons for 2 frames.
TEST_F(CommandEntry, FedToTheChannel) {
    stubs.allow(kWriter);
    stubs.allow(0x8c07a1d0);
    ctx.r[4] = kChannel;
    ctx.r[5] = 18;
    ctx.r[6] = 0x0300;
    ctx.r[7] = 2;
    ASSERT_TRUE(run(fn_8c08111c));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get16(kRecord + input::kState), 0x0301);
    EXPECT_EQ(mem.get16(kRecord + input::kHoldFrames), 2);
    EXPECT_EQ(mem.get16(kRecord + input::kHoldFrames + 2), 2);
    EXPECT_EQ(mem.get16(kRecord + input::kFed), 1);
}

}  // namespace
}  // namespace orvex::gen::test
