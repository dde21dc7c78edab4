// The interpreter over synthetic scripts whose handler table points at the real handlers:
// commands run until one stops, the stop bit is cleared on return, waits hold the list, the
// restart command loops a list, a started list gets its task and record.
#include <gtest/gtest.h>

#include "gen/tavun_part_12/command_lists.h"
#include "tests/gen/command_lists/command_list_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cl = command_list;

constexpr u32 kEvents = 0x8c0a2060;

class Interpreter : public CommandLists {
protected:
    void SetUp() override {
        CommandLists::SetUp();
        stubs.stub(kEvents, returns(0x21));
    }
    // One frame of the list: the interpreter from the record's cursor.
    u32 frame() {
        fill_registers();
        ctx.r[4] = kRecord;
        before = regs();
        EXPECT_TRUE(run(fn_8c0d66d0));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(Interpreter, RunsUntilAHandlerStops) {
    // slot 3; move (3, -2); type-7 cue 0x45; wait 2; close; stop here.
    script(kScript, {kSetSlot, 3, kMove, 3, 0xfffe, kSound7, 0x45, kWait, 2, kClose, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    mem.put32(kRecord + cl::kPosX, fpu::bits(10.0f));
    mem.put32(kRecord + cl::kPosY, fpu::bits(20.0f));
    mem.put8(cl::kSkipByte, 0);
    const u32 wait = kScript + 14, close = kScript + 18, stop = kScript + 20;
    struct Frame {
        u32 result;
        u32 cursor;
        u32 events;  // cue posts so far
    };
    const Frame frames[] = {
        {wait, wait, 1},    // the first three commands and the wait's first frame
        {close, close, 1},  // the wait's last frame returns the entry behind it
        {stop, stop, 1},    // close, then stop here
        {stop, stop, 1},    // parked
    };
    for (const Frame& fr : frames) {
        EXPECT_EQ(frame(), fr.result);
        EXPECT_EQ(mem.get32(kRecord + cl::kCursor), fr.cursor);
        EXPECT_EQ(flags() & cl::kStop, 0u);
        EXPECT_EQ(stubs.calls_to(kEvents).size(), fr.events);
    }
    EXPECT_EQ(mem.get8(kRecord + cl::kSlot), 3);
    EXPECT_EQ(s16(mem.get16(kRecord + cl::kBoxX)), 3);
    EXPECT_EQ(get_float(cl::kPosX), 13.0f);
    EXPECT_EQ(get_float(cl::kPosY), 18.0f);
    EXPECT_EQ(mem.get8(cl::kSoundEntries + 0x45), 0x21);
    EXPECT_EQ(stubs.calls_to(kEvents)[0].r[0], 0x745u);
    EXPECT_EQ(flags() & (cl::kHideNext | cl::kWaiting), cl::kHideNext);
}

TEST_F(Interpreter, StopBitSetOnEntryRunsOneCommand) {
    script(kScript, {kSetSlot, 5, kSetSlot, 6, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    mem.put32(kRecord + cl::kFlags, cl::kStop | 0x100);
    EXPECT_EQ(frame(), kScript + 4);
    EXPECT_EQ(mem.get8(kRecord + cl::kSlot), 5);
    EXPECT_EQ(flags(), 0x100u);
    // The interpreter never writes the cursor itself.
    EXPECT_EQ(mem.get32(kRecord + cl::kCursor), kScript);
}

TEST_F(Interpreter, HandlerTableIsIndexedBySignedCode) {
    // Code -1 takes the word before the table.
    mem.put32(cl::kHandlerTable - 4, 0x8c0d6c68);
    script(kScript, {0xffff});
    mem.put32(kRecord + cl::kCursor, kScript);
    EXPECT_EQ(frame(), kScript);
}

TEST_F(Interpreter, PollsAtItsLoopHead) {
    script(kScript, {kSetSlot, 1, kSetSlot, 2, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    frame();
    u32 heads = 0;
    for (const PollRecord& p : hooks.polls) heads += p.pc == 0x8c0d66ecu;
    EXPECT_GE(heads, 2u);  // once per command that did not stop
}

TEST_F(Interpreter, RestartRepeatsAWaitForEver) {
    script(kScript, {kWait, 1, kRestart});
    mem.put32(kRecord + cl::kListStart, kScript);
    mem.put32(kRecord + cl::kCursor, kScript);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(frame(), kScript + 4);
        EXPECT_EQ(mem.get32(kRecord + cl::kCursor), kScript + 4);
        EXPECT_EQ(flags(), 0u);
    }
}

TEST_F(Interpreter, WaitHoldsTheListItsCountOfFrames) {
    struct Case {
        u16 count;
        u32 frames;  // frames the wait stops on its own entry
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.count);
        script(kScript, {kWait, c.count, kStopHere});
        mem.put32(kRecord + cl::kCursor, kScript);
        mem.put32(kRecord + cl::kFlags, 0);
        for (u32 n = 0; n < c.frames; ++n) {
            EXPECT_EQ(frame(), kScript) << n;
            EXPECT_EQ(flags(), cl::kWaiting);
        }
        EXPECT_EQ(frame(), kScript + 4);
        EXPECT_EQ(flags(), 0u);
        EXPECT_EQ(frame(), kScript + 4);  // the stop-here behind it
    }
    // A count of 0 stands for 65536: the first frame leaves 65535 frames to go.
    script(kScript, {kWait, 0, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    EXPECT_EQ(frame(), kScript);
    EXPECT_EQ(mem.get16(kRecord + cl::kWaitCount), 0xffff);
}

TEST_F(Interpreter, StartListCreatesAChildRecord) {
    constexpr u32 kNewTask = 0x8c320000, kNewRecord = 0x8c320100, kTable = 0x8c330000;
    StubResult create = returns(kNewTask);
    stubs.stub(0x8c079918, create);
    StubResult fill;
    fill.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, u8(c.r[5]));
    };
    stubs.stub(0x8c022be0, fill);
    mem.put32(kNewTask + task::kData, kNewRecord);
    for (u32 i = 0; i < cl::kRecordSize; ++i) mem.put8(kNewRecord + i, 0xee);
    mem.put16(cl::kListAreaOffset, 0x8000);
    mem.put32(kTable + 4 * 7, 0x10);
    mem.put32(kRecord + cl::kOffsetTable, kTable);
    script(kScript, {kStartList, 7, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    EXPECT_EQ(frame(), kScript + 4);
    const StubCall made = stubs.calls_to(0x8c079918).at(0);
    EXPECT_EQ(made.r[0], 0x8c081954u);
    EXPECT_EQ(made.r[1], cl::kChildName);
    EXPECT_EQ(made.r[2], 7u);
    EXPECT_EQ(made.r[3], cl::kRecordSize);
    EXPECT_EQ(made.stack[0], 0u);
    EXPECT_EQ(mem.get32(cl::kTasks + 4 * 7), kNewTask);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kTask), kNewTask);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kCreatorTask), kTask);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kListBase), kTable);
    const u32 first = kTable + 0x8000 + 2 * 0x10 + 256;
    EXPECT_EQ(mem.get32(kNewRecord + cl::kCursor), first);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kListStart), first);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kOffsetTable), 0u);
    EXPECT_EQ(mem.get32(kNewRecord + cl::kFlags), 0u);
}

TEST_F(Interpreter, StartListWithoutATaskWritesNothing) {
    stubs.stub(0x8c079918, returns(0));
    stubs.stub(0x8c022be0);
    mem.put32(cl::kTasks + 4 * 7, 0x1234);
    script(kScript, {kStartList, 7, kStopHere});
    mem.put32(kRecord + cl::kCursor, kScript);
    mem.clear_logs();
    EXPECT_EQ(frame(), kScript + 4);
    EXPECT_TRUE(stubs.calls_to(0x8c022be0).empty());
    EXPECT_EQ(mem.get32(cl::kTasks + 4 * 7), 0x1234u);
    for (const StoreRecord& s : mem.stores)
        if (s.pc == 0x8c0d6a6eu) EXPECT_GE(s.address, kStackTop - 64);
}

}  // namespace
}  // namespace orvex::gen::test
