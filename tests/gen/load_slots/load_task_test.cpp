// Asynchronous named loads: starters, the first routine's open, allocation and first request,
// the per-frame step with its read advance by phase, and the stall restart.
#include <gtest/gtest.h>

#include "gen/records/load_slots.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/load_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ls = load_slots;
namespace lr = load_record;

constexpr u32 kCreate = 0x8c079918;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kSetRoutine = 0x8c079b32;
constexpr u32 kOpen = 0x8c01f542;
constexpr u32 kSectors = 0x8c01fb9c;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kHeapRelease = 0x8c021a08;
constexpr u32 kRead = 0x8c01f892;
constexpr u32 kState = 0x8c01fc20;
constexpr u32 kRelease = 0x8c01f6cc;
constexpr u32 kRestart = 0x8c0aa3fc;
constexpr u32 kTask = 0x8c300000;
constexpr u32 kRecord = 0x8c300100;
constexpr u32 kStatusWord = ls::kLoadStatus + 4 * 5;
constexpr u32 kDestWord = 0x8c300200;
constexpr u32 kName = 0x8c300300;
constexpr u32 kStream = 0x8c400000;
constexpr u32 kBuffer = 0x8c500000;

class LoadTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c022be0);
        stubs.allow(0x8c0fc990);
        stubs.allow(0x8c1055dc);
        stubs.allow(0x8c0a9f0e);
        for (u32 t : {kDelete, kSetRoutine, kHeapRelease, kRead, kRelease}) stubs.stub(t);
        stubs.stub(kOpen, returns(kStream));
        stubs.stub(kAlloc, returns(kBuffer));
        stubs.stub(kState, returns(1));
        mem.put32(kTask + task::kData, kRecord);
        mem.put_string(kName, "STAGE01.BIN");
        mem.put32(ls::kLoadBusy, 0);
        mem.put8(lr::kLoadPhase, 0);
    }
    void record(u32 mode, u32 sectors_left = 0) {
        for (u32 i = 0; i < lr::kWorkSize; ++i) mem.put8(kRecord + i, 0);
        mem.put_string(kRecord + lr::kName, "STAGE01.BIN");
        mem.put32(kRecord + lr::kDest, kDestWord);
        mem.put32(kRecord + lr::kStatus, kStatusWord);
        mem.put8(kRecord + lr::kMode, u8(mode));
        mem.put32(kRecord + lr::kSectorsLeft, sectors_left);
        mem.put32(kRecord + lr::kStream, kStream);
    }
    void run_task(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn));
    }
    // (sectors, buffer address) of each read request so far.
    std::vector<std::pair<u32, u32>> reads() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kRead)) out.push_back({c.r[1], c.r[2]});
        return out;
    }
    using Reads = std::vector<std::pair<u32, u32>>;
};

TEST_F(LoadTask, StartersFillTheRecordOrReportNoTask) {
    struct Case {
        sh4::GuestFn fn;
        u32 mode;
        bool task;
        u32 status;
    };
    const Case cases[] = {{fn_8c0aa340, 0, true, ls::kPending}, {fn_8c0aa3fc, 1, true, ls::kPending},
                          {fn_8c0aa340, 0, false, ls::kNotStarted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        stubs.calls.clear();
        stubs.stub(kCreate, returns(c.task ? kTask : 0));
        for (u32 i = 0; i < lr::kWorkSize; ++i) mem.put8(kRecord + i, 0xcc);
        mem.put32(kTask + task::kData, kRecord);
        mem.put32(kStatusWord, ls::kFree);
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = kStatusWord;
        ctx.r[6] = kDestWord;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kStatusWord), c.status);
        const std::vector<StubCall> creates = stubs.calls_to(kCreate);
        ASSERT_EQ(creates.size(), 1u);
        EXPECT_EQ(creates[0].r[0], 0x8c0aa1f4u);
        EXPECT_EQ(creates[0].r[1], lr::kTaskName);
        EXPECT_EQ(creates[0].r[2], 63u);
        EXPECT_EQ(creates[0].r[3], 60u);
        EXPECT_EQ(creates[0].stack[0], 0u);
        if (!c.task) {
            EXPECT_EQ(mem.get8(kRecord), 0xcc);
            continue;
        }
        EXPECT_EQ(mem.get32(kRecord + lr::kStream), 0u);
        EXPECT_EQ(mem.get8(kRecord + lr::kMode), c.mode);
        EXPECT_EQ(mem.get_string(kRecord + lr::kName), "STAGE01.BIN");
        EXPECT_EQ(mem.get8(kRecord + lr::kName + 31), 0);  // zero-filled beyond the name
        EXPECT_EQ(mem.get32(kRecord + lr::kDest), kDestWord);
        EXPECT_EQ(mem.get32(kRecord + lr::kStatus), kStatusWord);
    }
}

TEST_F(LoadTask, FirstRoutineWaitsWhileAnotherLoadReads) {
    record(0);
    mem.put32(ls::kLoadBusy, 1);
    run_task(fn_8c0aa1f4);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(LoadTask, FiveFailedOpensEndTheLoadWithMinus4) {
    record(0);
    mem.put32(kDestWord, 0x1234);
    stubs.stub(kOpen, returns(0));
    run_task(fn_8c0aa1f4);
    EXPECT_EQ(stubs.calls_to(kOpen).size(), 5u);
    EXPECT_EQ(mem.get32(kStatusWord), ls::kOpenFailed);
    ASSERT_EQ(stubs.calls_to(kDelete).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDelete)[0].r[0], kTask);
    EXPECT_EQ(mem.get32(kDestWord), 0x1234u);
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
}

TEST_F(LoadTask, ModeZeroReleasesTheOldBlockAndFailsWithoutMemory) {
    struct Case {
        const char* name;
        u32 buffer;
        u32 status;
        u32 busy;
    };
    const Case cases[] = {{"allocated", kBuffer, ls::kFree, 1}, {"no memory", 0, ls::kNoMemory, 0}};
    stubs.stub(kSectors, returns(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kAlloc, returns(c.buffer));
        record(0);
        mem.put32(kDestWord, 0x8c600000);
        mem.put32(kStatusWord, ls::kFree);
        mem.put32(ls::kLoadBusy, 0);
        run_task(fn_8c0aa1f4);
        ASSERT_EQ(stubs.calls_to(kHeapRelease).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kHeapRelease)[0].r[0], 0x8c600000u);
        EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 2u * 2048);
        EXPECT_EQ(mem.get32(kDestWord), c.buffer);
        EXPECT_EQ(mem.get32(kStatusWord), c.status);
        EXPECT_EQ(mem.get32(ls::kLoadBusy), c.busy);
        if (c.buffer) {
            EXPECT_EQ(reads(), (Reads{{2, kBuffer}}));
            EXPECT_EQ(mem.get32(ls::kLoadStreams), kStream);
            ASSERT_EQ(stubs.calls_to(kSetRoutine).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kSetRoutine)[0].r[0], 0x8c0aa158u);
            EXPECT_EQ(stubs.calls_to(kSetRoutine)[0].r[1], kTask);
        } else {
            EXPECT_TRUE(reads().empty());
            EXPECT_EQ(stubs.calls_to(kRelease).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kDelete).size(), 1u);
        }
    }
}

TEST_F(LoadTask, ThirtyThreeSectorsLoadInTwoRequests) {
    stubs.stub(kSectors, returns(33));
    record(0);
    mem.put32(kDestWord, 0);
    mem.put32(kStatusWord, ls::kPending);
    run_task(fn_8c0aa1f4);  // the open's frame: 32 sectors at offset 0
    EXPECT_EQ(reads(), (Reads{{32, kBuffer}}));
    run_task(fn_8c0aa158);  // 1 sector at 65536
    EXPECT_EQ(reads(), (Reads{{32, kBuffer}, {1, kBuffer + 65536}}));
    EXPECT_EQ(mem.get32(kStatusWord), ls::kPending);
    run_task(fn_8c0aa158);  // done
    EXPECT_EQ(reads().size(), 2u);
    EXPECT_EQ(mem.get32(kStatusWord), 33u * 2048);
    EXPECT_EQ(stubs.calls_to(kRelease).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDelete).size(), 1u);
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
    EXPECT_EQ(mem.get32(ls::kLoadStreams), 0u);
}

TEST_F(LoadTask, ModeOneEmptyFileEndsOnTheNextStep) {
    stubs.stub(kSectors, returns(0));
    record(1);
    mem.put32(kDestWord, kBuffer);
    run_task(fn_8c0aa1f4);
    EXPECT_TRUE(reads().empty());
    run_task(fn_8c0aa158);
    EXPECT_EQ(mem.get32(kStatusWord), 0u);
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
}

TEST_F(LoadTask, WholeFilePhaseRequestsOnceThenCompletes) {
    mem.put8(lr::kLoadPhase, 1);
    stubs.stub(kSectors, returns(40));
    record(0);
    mem.put32(kDestWord, 0);
    run_task(fn_8c0aa1f4);
    EXPECT_EQ(reads(), (Reads{{40, kBuffer}}));
    EXPECT_EQ(mem.get8(lr::kLoadPhase), 2);
    stubs.script(kState, {returns(2), returns(3)});
    run_task(fn_8c0aa158);
    EXPECT_EQ(mem.get8(lr::kLoadPhase), 2);
    run_task(fn_8c0aa158);
    EXPECT_EQ(mem.get8(lr::kLoadPhase), 1);
    EXPECT_EQ(mem.get32(kStatusWord), 40u * 2048);
}

TEST_F(LoadTask, TheThirtyFirstBusyStepRestartsTheLoad) {
    stubs.stub(kRestart);
    stubs.stub(kSectors, returns(64));
    record(0, 32);
    mem.put32(kDestWord, kBuffer);
    mem.put32(ls::kLoadStreams, kStream);
    mem.put32(ls::kLoadBusy, 1);
    stubs.stub(kState, returns(2));
    for (u32 step = 1; step <= 30; ++step) run_task(fn_8c0aa158);
    EXPECT_EQ(mem.get16(kRecord + lr::kStallCount), 30);
    EXPECT_TRUE(stubs.calls_to(kRestart).empty());
    EXPECT_TRUE(stubs.calls_to(kDelete).empty());
    run_task(fn_8c0aa158);
    ASSERT_EQ(stubs.calls_to(kRestart).size(), 1u);
    const StubCall restart = stubs.calls_to(kRestart)[0];
    EXPECT_EQ(restart.r[0], kRecord + lr::kName);
    EXPECT_EQ(restart.r[1], kStatusWord);
    EXPECT_EQ(restart.r[2], kDestWord);
    EXPECT_EQ(stubs.calls_to(kRelease).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDelete).size(), 1u);  // the old task
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
    EXPECT_EQ(mem.get32(ls::kLoadStreams), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
