// The stream player: a file streamed over frames under its budget (tick wrap included), the
// outcomes in stream_status, the stop while streaming, after the end and of an orphaned stream.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/tavun_part_13/stream_player.h"
#include "tests/gen/stream_player/stream_files.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kHandler = 0x8c0e93b0;

class StreamTask : public StreamFiles {
protected:
    u32 start(u32 sectors, u32 budget_us = 13200, u32 list = 0x10000 | 254) {
        file_size = sectors * 2048;
        return call(fn_8c0e9498, kName, list, budget_us);
    }
    // One frame's run of the task: the frame began at `frame_start`, the first tick read gives
    // frame_start + `offset`, each later one `step` more. Answers the slices read.
    std::size_t frame(u32 frame_start, u32 offset, u32 step) {
        mem.put32(guest_main::kFrameTicks, frame_start);
        ticks = frame_start + offset;
        tick_step = step;
        const std::size_t before = slices.size();
        call(fn_8c0e93b0, kTask);
        return slices.size() - before;
    }
    std::size_t deletes() const { return stubs.calls_to(kTaskDelete).size(); }
    std::size_t closes() const { return stubs.calls_to(kClose).size(); }
    s8 status() const { return s8(mem.get8(sr::kStatus)); }
};

TEST_F(StreamTask, StartCreatesTheTaskAndReadsTheFirstSlice) {
    mem.put8(sr::kStatus, 0xff);
    mem.put8(sr::kStopRequest, 1);
    mem.put8(sr::kDone, 1);
    EXPECT_EQ(start(30, 13200, 0xabcd00fe), kBufferAt);
    const StubCall create = stubs.calls_to(kTaskCreate).at(0);
    EXPECT_EQ(create.r[0], kHandler);
    EXPECT_EQ(create.r[1], sr::kTaskName);
    EXPECT_EQ(create.r[2], 0xfeu);
    EXPECT_EQ(create.r[3], sr::kTaskDataSize);
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(mem.get32(kWork + sr::kTaskFile), kFileRecord);
    EXPECT_EQ(mem.get32(kWork + sr::kTaskBudgetUs), 13200u);
    EXPECT_EQ(mem.get32(sr::kFileCopy), kFileRecord);
    EXPECT_EQ(mem.get32(sr::kBuffer), kBufferAt);
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(mem.get8(sr::kStopRequest), 0u);
    EXPECT_EQ(mem.get8(sr::kDone), 0u);
    EXPECT_EQ(slices.size(), 1u);
    EXPECT_EQ(call(fn_8c0e9518), kBufferAt);
    EXPECT_EQ(call(fn_8c0e9478), 0u);
}

TEST_F(StreamTask, FramesReadUntilTheBudgetIsSpent) {
    struct Case {
        const char* what;
        u32 sectors, budget_us, frame_start, offset, step;
        std::vector<std::size_t> slices_per_frame;
    };
    // 13,200 µs are 10,312 ticks.
    const Case cases[] = {
        {"budget 0: a slice per frame", 40, 0, 1000, 0, 0, {1, 1, 1}},
        {"4000 ticks a slice", 50, 13200, 1000, 4000, 4000, {3, 1}},
        {"just under the budget", 64, 13200, 1000, 5156, 5155, {3, 2}},
        {"budget spent before the task runs", 40, 13200, 1000, 20000, 1, {1, 1, 1}},
        {"across the tick wrap", 50, 13200, 0xffffe000, 4000, 4000, {3, 1}},
        {"complete at the start", 12, 13200, 1000, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slices.clear();
        stubs.calls.clear();
        ASSERT_EQ(start(c.sectors, c.budget_us), kBufferAt);
        for (std::size_t n = 0; n < c.slices_per_frame.size(); ++n) {
            const bool last = n + 1 == c.slices_per_frame.size();
            EXPECT_EQ(frame(c.frame_start, c.offset, c.step), c.slices_per_frame[n]) << n;
            EXPECT_EQ(status(), last ? 1 : 0) << n;
            EXPECT_EQ(deletes(), last ? 1u : 0u) << n;
        }
        EXPECT_EQ(stubs.calls_to(kTaskDelete).at(0).r[0], kTask);
        EXPECT_EQ(closes(), 1u);
        EXPECT_EQ(mem.get32(sr::kBuffer), 0u);
        EXPECT_EQ(mem.get32(sr::kFileCopy), 0u);
        EXPECT_EQ(mem.get8(sr::kDone), 1u);
        EXPECT_EQ(mem.get8(sr::kStopRequest), 0u);
        EXPECT_EQ(mem.get32(kBufferAt + 2048 * (c.sectors - 1)), 0x5ec00000u + c.sectors - 1);
        // A stop after the end closes nothing.
        call(fn_8c0e9528);
        EXPECT_EQ(closes(), 1u);
        EXPECT_EQ(mem.get8(sr::kStopRequest), 1u);
    }
}

TEST_F(StreamTask, StopWhileStreamingClosesAtOnceAndTheTaskEndsAtItsNextRun) {
    ASSERT_EQ(start(40), kBufferAt);
    frame(1000, 20000, 0);
    call(fn_8c0e9528);
    EXPECT_EQ(closes(), 1u);
    EXPECT_EQ(stubs.calls_to(kClose)[0].r[0], kFileRecord);
    EXPECT_EQ(mem.get32(sr::kFileCopy), 0u);
    EXPECT_EQ(mem.get8(sr::kDone), 1u);
    EXPECT_EQ(mem.get8(sr::kStopRequest), 1u);
    EXPECT_EQ(status(), 0);
    const std::size_t tick_reads = stubs.calls_to(kGetTicks).size();
    EXPECT_EQ(frame(1000, 0, 0), 0u);
    EXPECT_EQ(closes(), 1u);
    EXPECT_EQ(deletes(), 1u);
    EXPECT_EQ(mem.get32(kWork + sr::kTaskFile), 0u);
    EXPECT_EQ(mem.get8(sr::kStopRequest), 0u);
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(stubs.calls_to(kGetTicks).size(), tick_reads);
}

TEST_F(StreamTask, OrphanedStreamIsClosedByTheStop) {
    ASSERT_EQ(start(40), kBufferAt);
    frame(1000, 20000, 0);  // then a task-system reset removes the task
    call(fn_8c0e9528);
    EXPECT_EQ(closes(), 1u);
    EXPECT_EQ(mem.get8(sr::kStopRequest), 1u);
    ASSERT_EQ(start(40), kBufferAt);  // the next start clears the request
    EXPECT_EQ(mem.get8(sr::kStopRequest), 0u);
}

TEST_F(StreamTask, FailedOpenReadOrTaskCreate) {
    // The open fails: the first run ends the stream failed.
    open_fails = true;
    EXPECT_EQ(start(40), 0u);
    EXPECT_EQ(status(), 0);
    frame(1000, 0, 0);
    EXPECT_EQ(status(), -1);
    EXPECT_EQ(deletes(), 1u);
    EXPECT_EQ(closes(), 0u);
    EXPECT_EQ(call(fn_8c0e9478), u32(-1));

    // A read fails: the release closes the file; the buffer stays with the caller.
    open_fails = false;
    stubs.calls.clear();
    ASSERT_EQ(start(40), kBufferAt);
    EXPECT_EQ(status(), 0);
    read_results = {u32(-21), u32(-5)};
    frame(1000, 0, 0);
    EXPECT_EQ(status(), -1);
    EXPECT_EQ(closes(), 1u);
    EXPECT_EQ(mem.get32(kWork + sr::kTaskFile), 0u);
    EXPECT_EQ(mem.get32(sr::kFileCopy), 0u);
    EXPECT_TRUE(stubs.calls_to(kHeapRelease).empty());

    // No allocation: the stream counts as complete with no buffer.
    stubs.calls.clear();
    allocation_fails = true;
    EXPECT_EQ(start(40), 0u);
    EXPECT_EQ(closes(), 1u);
    frame(1000, 0, 0);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(mem.get32(sr::kBuffer), 0u);

    // No task: nothing opened, the stream reported failed.
    stubs.calls.clear();
    stubs.stub(kTaskCreate, returns(0));
    mem.put8(sr::kStopRequest, 1);
    EXPECT_EQ(start(40), 0u);
    EXPECT_EQ(status(), -1);
    EXPECT_TRUE(stubs.calls_to(kOpenByName).empty());
    EXPECT_EQ(mem.get8(sr::kDone), 0u);
    EXPECT_EQ(mem.get8(sr::kStopRequest), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
