// The element task lifecycle over hand-made tables: the start with its work area, attach and the
// replaced task's stop request, stop, the sub-task stops, stop all, and the two state tests.
#include <gtest/gtest.h>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kSequenceAddress = 0x8c064e54;
constexpr u32 kData = 0x8c330000;       // ElementData of element 2 of group 1
constexpr u32 kSequence0 = 0x8c330040;  // what the sequence look-up answers
constexpr u32 kNewTask = 0x8c340000;    // TaskRecords made by hand, work areas behind them
constexpr u32 kOldTask = 0x8c340100;
constexpr u32 kSubTask = 0x8c340200;
constexpr u32 kOtherSubTask = 0x8c340300;
constexpr u32 kElement = 2, kGroup = 1;
constexpr u32 kNumber = 5 + kElement;  // group 1 starts at record 5

u32 work(u32 t) { return t + 0x40; }

class ElementTasks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c060ad8u, 0x8c060b10u, 0x8c060f7cu, 0x8c060fc8u, 0x8c060f94u,
                           0x8c022be0u, 0x8c061224u, 0x8c061440u})
            stubs.allow(callee);
        mem.put32(kElementBase + 4, 5);
        mem.put32(kDepthBase + 4, 0x10100);
        mem.put32(element_record(kNumber) + elements::kData, kData);
        mem.put16(kData + 0, 0x1234);
        mem.put16(kData + 2, 0x5678);
        for (u32 t : {kNewTask, kOldTask, kSubTask, kOtherSubTask}) {
            mem.put32(t + task::kData, work(t));
            for (u32 k = 0; k < 0xe0; k += 4) mem.put32(work(t) + k, 0);
        }
        mem.put16(work(kOldTask) + kSeqFlags, 0x0021);
        mem.put16(work(kSubTask) + kSubtaskState + kSeqFlags, 0x0088);
        // Depth records: 10 and 300 belong to the element, 11 to another element of the group.
        for (u32 n = 0; n < kParamCount; ++n) free_param(n);
        own_param(10, kElement, kGroup, kSubTask);
        own_param(300, kElement, kGroup, 0);
        own_param(11, kElement + 1, kGroup, kOtherSubTask);
        stubs.stub(kSequenceAddress, returns(kSequence0));
        created(kNewTask);
    }
    void free_param(u32 n) {
        mem.put32(element_param(n) + kParamTask, 0);
        mem.put32(element_param(n) + kParamOwnerGroup, kFree);
        mem.put32(element_param(n) + kParamOwnerElement, kFree);
        mem.put32(element_param(n) + kParamDepth, 0x3f800000 + n);
    }
    void own_param(u32 n, u32 element, u32 group, u32 t) {
        mem.put32(element_param(n) + kParamTask, t);
        mem.put32(element_param(n) + kParamOwnerGroup, group);
        mem.put32(element_param(n) + kParamOwnerElement, element);
        mem.put8(element_param(n) + kParamAttached, 1);
    }
    void created(u32 t) { stubs.stub(kTaskCreate, returns(t)); }
    void running(u32 t, u8 done = 0) {
        mem.put32(element_slot(kNumber) + kSlotTask, t);
        mem.put8(element_slot(kNumber) + kSlotDone, done);
        mem.put16(element_slot(kNumber) + kSlotFrameCount, 77);
    }
    bool param_freed(u32 n) const {
        return mem.get32(element_param(n) + kParamOwnerElement) == kFree &&
               mem.get32(element_param(n) + kParamOwnerGroup) == kFree &&
               mem.get32(element_param(n) + kParamTask) == 0 &&
               mem.get8(element_param(n) + kParamAttached) == 0;
    }
    u32 start() {
        fill_registers();
        ctx.r[4] = kElement;
        ctx.r[5] = 0x10002;  // origin mode 2, low 16 bits
        ctx.r[6] = kGroup;
        before_ = regs();
        EXPECT_TRUE(run(fn_8c06154c));
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before_.r[n]) << n;
        return ctx.r[0];
    }
    sh4::Ctx before_;
};

TEST_F(ElementTasks, StartFillsTheWorkAreaAndAttaches) {
    mem.clear_logs();
    EXPECT_EQ(start(), kNewTask);
    const std::vector<StubCall> made = stubs.calls_to(kTaskCreate);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].r[0], kElementTaskHandler);
    EXPECT_EQ(made[0].r[1], kElementTaskName);
    EXPECT_EQ(made[0].r[2], 0x40u);
    EXPECT_EQ(made[0].r[3], 32u);
    EXPECT_EQ(made[0].stack[0], 0u);
    const std::vector<StubCall> seq = stubs.calls_to(kSequenceAddress);
    ASSERT_EQ(seq.size(), 1u);
    EXPECT_EQ((std::vector<u32>{seq[0].r[0], seq[0].r[1], seq[0].r[2]}),
              (std::vector<u32>{kElement, 0, kGroup}));

    const u32 w = work(kNewTask);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= w && s.address < w + kTaskWorkSize) order.push_back(s.address - w);
    EXPECT_EQ(order, (std::vector<u32>{kSeqElement, kSeqSequence, kSeqStart, kSeqCursor, kSeqFlags,
                                       kSeqWaitCount, kSeqOriginMode, kSeqLayer, kSeqGroup,
                                       kSeqDepthIndex, kTaskWord1c}));
    EXPECT_EQ(mem.get32(w + kSeqStart), kSequence0);
    EXPECT_EQ(mem.get32(w + kSeqCursor), kSequence0);
    EXPECT_EQ(mem.get16(w + kSeqElement), kElement);
    EXPECT_EQ(mem.get16(w + kSeqGroup), kGroup);
    EXPECT_EQ(mem.get16(w + kSeqOriginMode), 2u);
    EXPECT_EQ(mem.get16(w + kSeqDepthIndex), 0x100u);
    EXPECT_EQ(mem.get16(w + kTaskWord1c), 0xffffu);

    const u32 s = element_slot(kNumber);
    EXPECT_EQ(mem.get32(s + kSlotTask), kNewTask);
    EXPECT_EQ(mem.get8(s + kSlotDone), 0u);
    EXPECT_EQ(mem.get16(s + kSlotWord0c), 0x1234u);
    EXPECT_EQ(mem.get16(s + kSlotWord0e), 0x5678u);
    EXPECT_EQ(mem.get16(s + kSlotFrameCount), 0u);
    // An idle element's start stops no sub-task that still carries its numbers.
    EXPECT_FALSE(param_freed(10));
    EXPECT_EQ(mem.get16(work(kSubTask) + kSubtaskState + kSeqFlags), 0x0088u);
}

TEST_F(ElementTasks, StartingARunningElementStopsTheOldTaskAndItsSubTasks) {
    running(kOldTask, 3);
    EXPECT_EQ(start(), kNewTask);
    EXPECT_EQ(mem.get16(work(kOldTask) + kSeqFlags), 0x0061u);
    EXPECT_EQ(mem.get32(element_slot(kNumber) + kSlotTask), kNewTask);
    EXPECT_EQ(mem.get8(element_slot(kNumber) + kSlotDone), 0u);
    EXPECT_EQ(mem.get16(element_slot(kNumber) + kSlotFrameCount), 0u);
    EXPECT_TRUE(param_freed(10));
    EXPECT_TRUE(param_freed(300));
    EXPECT_EQ(mem.get16(work(kSubTask) + kSubtaskState + kSeqFlags), 0x00c8u);
    EXPECT_FALSE(param_freed(11));  // another element's
    EXPECT_EQ(mem.get16(work(kOtherSubTask) + kSubtaskState + kSeqFlags), 0u);
    EXPECT_EQ(mem.get32(element_param(10) + kParamDepth), 0x3f800000u + 10);
}

TEST_F(ElementTasks, AStartThatCannotBeginChangesNothing) {
    struct Case {
        const char* name;
        u32 data;
        u32 create;  // 0: the task create fails
        std::size_t creates;
    };
    for (const Case& c : {Case{"no data", 0, kNewTask, 0}, Case{"no task", kData, 0, 1}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(element_record(kNumber) + elements::kData, c.data);
        created(c.create);
        running(kOldTask, 4);
        mem.clear_logs();
        EXPECT_EQ(start(), 0u);
        EXPECT_EQ(stubs.calls_to(kTaskCreate).size(), c.creates);
        EXPECT_TRUE(stubs.calls_to(kSequenceAddress).empty());
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
        EXPECT_EQ(mem.get32(element_slot(kNumber) + kSlotTask), kOldTask);
    }
}

TEST_F(ElementTasks, AttachAnswersWhetherATaskWasReplaced) {
    for (u32 old : {0u, kOldTask}) {
        SCOPED_TRACE(old);
        running(old, 9);
        ctx.r[4] = kElement;
        ctx.r[5] = kNewTask;
        ctx.r[6] = kGroup;
        ASSERT_TRUE(run(fn_8c061224));
        EXPECT_EQ(ctx.r[0], old ? 0xffffffffu : 0u);
        EXPECT_EQ(mem.get32(element_slot(kNumber) + kSlotTask), kNewTask);
        EXPECT_EQ(param_freed(10), old != 0);
    }
}

TEST_F(ElementTasks, StopDetachesAndStopsSubTasksOnlyWhenRunning) {
    for (u32 old : {0u, kOldTask}) {
        SCOPED_TRACE(old);
        running(old, 5);
        ctx.r[4] = kElement;
        ctx.r[5] = kGroup;
        ASSERT_TRUE(run(fn_8c061622));
        EXPECT_EQ(mem.get32(element_slot(kNumber) + kSlotTask), 0u);
        EXPECT_EQ(mem.get8(element_slot(kNumber) + kSlotDone), 0u);
        EXPECT_EQ(param_freed(10), old != 0);
        EXPECT_EQ(mem.get16(work(kOldTask) + kSeqFlags), old ? 0x0061u : 0x0021u);
    }
}

TEST_F(ElementTasks, StopAllFlagsEveryTaskAndResetsEveryRecord) {
    running(kOldTask, 2);
    mem.put32(element_slot(200) + kSlotTask, kNewTask);
    mem.put16(element_slot(200) + kSlotSignal, 3);
    ASSERT_TRUE(run(fn_8c061388));
    for (u32 n = 0; n < kParamCount; ++n) {
        EXPECT_TRUE(param_freed(n)) << n;
        EXPECT_EQ(mem.get32(element_param(n) + kParamDepth), 0x3f800000u + n) << n;
    }
    EXPECT_EQ(mem.get16(work(kSubTask) + kSubtaskState + kSeqFlags), 0x00c8u);
    EXPECT_EQ(mem.get16(work(kOtherSubTask) + kSubtaskState + kSeqFlags), 0x0040u);
    EXPECT_EQ(mem.get16(work(kOldTask) + kSeqFlags), 0x0061u);
    EXPECT_EQ(mem.get16(work(kNewTask) + kSeqFlags), 0x0040u);
    for (u32 n = 0; n < kRecordCount; ++n) {
        EXPECT_EQ(mem.get32(element_slot(n) + kSlotTask), 0u);
        EXPECT_EQ(mem.get16(element_slot(n) + kSlotSignal), kNoSignal);
    }
}

TEST_F(ElementTasks, FinishedAndHasTaskTests) {
    struct Case {
        const char* name;
        u32 task;
        u8 done;
        u32 finished, has_task;
    };
    const Case cases[] = {
        {"idle", 0, 0, 1, 0},          {"running", kNewTask, 0, 0, 1},
        {"held", kNewTask, 1, 1, 1},   {"restarted 255 times", kNewTask, 0xff, 1, 1},
        {"ended", 0, 0xfe, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running(c.task, c.done);
        fill_registers();
        ctx.r[4] = kElement;
        ctx.r[5] = kGroup;
        ASSERT_TRUE(run(fn_8c06175a));
        EXPECT_EQ(ctx.r[0], c.finished);
        ctx.r[4] = kElement;
        ctx.r[5] = kGroup;
        ASSERT_TRUE(run(fn_8c0617a4));
        EXPECT_EQ(ctx.r[0], c.has_task);
    }
}

}  // namespace
}  // namespace orvex::gen::test
