// Afterimage task start and controls: the create's arguments and the record's first stores,
// the failed create, the lookup by side and team slot, the start's stores in order and its
// copy flag, the hold bit, and fighters without an afterimage task.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/afterimage.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace afterimage;

constexpr u32 kFighterTask = 0x8c190000;
constexpr u32 kNewTask = 0x8c191000;
constexpr u32 kWork = 0x8c1a0000;
constexpr u32 kCreate = 0x8c079918;

class AfterimageControls : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0b6cec);  // the record lookup runs as translated
    }
    // The afterimage task of side `side`, slot `slot` with its record at `work`.
    void give_task(u32 side, u32 slot, u32 task, u32 work) {
        mem.put32(task_word(side, slot), task);
        mem.put32(task + task::kData, work);
    }
    // Stores the run made outside its own stack.
    std::vector<StoreRecord> record_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x100 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    // A create stub that hands out kNewTask with a zero-filled record at kWork (memory left
    // non-zero before, so the zero fill is the stub's).
    void stub_create(bool succeeds) {
        StubResult result;
        result.action = [this, succeeds](sh4::Ctx& c, Memory&) {
            if (!succeeds) {
                c.r[0] = 0;
                return;
            }
            for (u32 i = 0; i < kRecordSize; i += 4) mem.put32(kWork + i, 0);
            mem.put32(kNewTask + task::kData, kWork);
            c.r[0] = kNewTask;
        };
        stubs.stub(kCreate, result);
    }
};

TEST_F(AfterimageControls, StartCreatesTheTaskAndSetsUpItsRecord) {
    for (u32 i = 0; i < kRecordSize; i += 4) mem.put32(kWork + i, 0xdeadbeef);
    stub_create(true);
    fill_registers();
    ctx.r[4] = kFighterTask;
    ctx.r[5] = 0x0000011c;
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b6d3c));
    EXPECT_EQ(ctx.r[0], kNewTask);
    expect_kept(before, {0, 1, 4, 5, 6, 7});
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& call = stubs.calls[0];
    EXPECT_EQ(call.r[0], kHandler);
    EXPECT_EQ(call.r[1], kTaskName);
    EXPECT_EQ(call.r[2], kTaskList);
    EXPECT_EQ(call.r[3], kRecordSize);
    EXPECT_EQ(call.stack[0], kFighterTask);
    EXPECT_EQ(call.pr, 0x8c0b6d62u);
    const u32 pc = 0x8c0b6d3c;
    const std::vector<StoreRecord> want = {
        {kWork + kDescriptor, 4, 0x11c, pc}, {kWork + kMode, 2, 0, pc},
        {kWork + kLifetime, 2, 0, pc},       {kWork + kSpawnTimer, 2, 0, pc},
        {kWork + kSpawnInterval, 2, 0, pc},  {kWork + kTrailCount, 2, 0, pc},
        {kWork + kCellMode, 2, 1, pc},       {kWork + kFlags, 1, 0, pc},
    };
    EXPECT_EQ(record_stores(), want);
    EXPECT_EQ(words_below_stack(5),
              (std::vector<u32>{kCallerPr, kNewTask, kFighterTask, 0x11c, kFighterTask}));
    for (u32 e = 0; e < kTrailLength; ++e)
        for (u32 i = 0; i < kEntrySize; ++i) EXPECT_EQ(mem.get8(kWork + kTrail + kEntrySize * e + i), 0);
}

TEST_F(AfterimageControls, FailedCreateStoresNothingAndReturnsZero) {
    stub_create(false);
    ctx.r[4] = kFighterTask;
    ctx.r[5] = 0x11c;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b6d3c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(record_stores().empty());
}

TEST_F(AfterimageControls, FindBySideAndTeamSlot) {
    give_task(0, 0, 0x8c190100, 0x8c1a1000);
    give_task(0, 2, 0x8c190200, 0x8c1a2000);
    give_task(1, 1, 0x8c190300, 0x8c1a3000);
    struct Case {
        u32 descriptor, record;
    };
    const Case cases[] = {{0x100, 0x8c1a1000}, {0x120, 0x8c1a2000}, {0x214, 0x8c1a3000},
                          {0x110, 0},          {0x204, 0},          {0x0fff0003, 0x8c1a1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        ctx.r[4] = c.descriptor;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0b6cec));
        EXPECT_EQ(ctx.r[0], c.record);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(AfterimageControls, StartArmsTheRecordAndHoldSetsItsBit) {
    give_task(1, 2, 0x8c190400, kWork);
    const u32 descriptor = 0x224;
    struct Case {
        u32 copy, flags_before, flags_after;
    };
    const Case cases[] = {{5, 0, kCopyBoxes}, {0, kHold, 0}, {1, kHold | kCopyBoxes, kCopyBoxes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        mem.put8(kWork + kFlags, u8(c.flags_before));
        mem.put16(kWork + kTrailIndex, 17);
        mem.put16(kWork + kSpawnCount, 2);
        mem.put32(kWork + kTrail, 0x12345678);
        mem.put32(kStackTop - 0x40, 0x20007);  // spawn interval
        mem.put32(kStackTop - 0x3c, c.copy);
        ctx.r[15] = kStackTop - 0x40;
        ctx.r[4] = descriptor;
        ctx.r[5] = 0x30002;
        ctx.r[6] = 0x40004;
        ctx.r[7] = 0x10005;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0b6db0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop - 0x40);
        const u32 pc = 0x8c0b6db0;
        std::vector<StoreRecord> want = {
            {kWork + kMode, 2, 4, pc},        {kWork + kLifetime, 2, 5, pc},
            {kWork + kSpawnTimer, 2, 1, pc},  {kWork + kTrailCount, 2, 0, pc},
            {kWork + kSpawnInterval, 2, 7, pc}, {kWork + kCellMode, 2, 2, pc},
            {kWork + kFlags, 1, 0, pc},       {kWork + kTrailIndex, 2, 0, pc},
            {kWork + kSpawnCount, 2, 0, pc},
        };
        if (c.copy) want.push_back({kWork + kFlags, 1, kCopyBoxes, pc});
        std::vector<StoreRecord> got;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kWork && s.address < kWork + kRecordSize) got.push_back(s);
        EXPECT_EQ(got, want);
        EXPECT_EQ(mem.get32(kWork + kTrail), 0x12345678u);
        EXPECT_EQ(mem.get8(kWork + kFlags), c.flags_after);

        ctx.r[4] = descriptor;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0b6e26));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kWork + kFlags), c.flags_after | kHold);
        got.clear();
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kWork && s.address < kWork + kRecordSize) got.push_back(s);
        EXPECT_EQ(got, (std::vector<StoreRecord>{
                           {kWork + kFlags, 1, c.flags_after | kHold, 0x8c0b6e26}}));
    }
}

TEST_F(AfterimageControls, WithoutATaskNothingIsWritten) {
    for (sh4::GuestFn fn : {fn_8c0b6db0, fn_8c0b6e26}) {
        ctx.r[15] = kStackTop - 0x40;
        mem.put32(kStackTop - 0x3c, 1);
        ctx.r[4] = 0x114;
        ctx.r[0] = 0x55;
        mem.clear_logs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
    }
}

}  // namespace
}  // namespace orvex::gen::test
