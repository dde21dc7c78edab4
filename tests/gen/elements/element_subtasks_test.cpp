// Sprite sub-tasks: creation with its depth copy and sequence state, the attachment to a record
// with the stop request for the sub-task it replaces, and a creation that fails.
#include <gtest/gtest.h>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_subtasks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kImages = 0x8c350000;
constexpr u32 kNewTask = 0x8c360000;
constexpr u32 kOldTask = 0x8c360200;
constexpr u32 kElement = 3, kGroup = 2, kRecord = 130, kSequence = 4;
constexpr u32 kNumber = 9 + kElement;  // group 2 starts at record 9

u32 work(u32 t) { return t + 0x40; }

class ElementSubtasks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c060ad8u, 0x8c060b10u, 0x8c0611ccu, 0x8c061710u, 0x8c0612acu})
            stubs.allow(callee);
        mem.put32(kElementBase + 8, 9);
        mem.put32(element_record(kNumber) + kImageEntries, kImages);
        for (u32 t : {kNewTask, kOldTask}) {
            mem.put32(t + task::kData, work(t));
            for (u32 k = 0; k < kSubtaskWorkSize; k += 4) mem.put32(work(t) + k, 0);
        }
        mem.put16(work(kOldTask) + kSubtaskState + kSeqFlags, 0x0084);
        mem.put32(element_param(kRecord) + kParamDepth, 0x40490fdb);
        mem.put32(element_param(kRecord) + kParamTask, kOldTask);
        mem.put16(element_slot(kNumber) + kSlotFrameCount, 10);
    }
    void create(u32 task) {
        stubs.stub(kTaskCreate, returns(task));
        fill_registers();
        ctx.r[4] = kElement;
        ctx.r[5] = kSequence;
        ctx.r[6] = kRecord;
        ctx.r[7] = 0x20002;  // origin mode 2, low 16 bits
        ctx.r[15] = kStackTop - 8;
        mem.put32(kStackTop - 8, 0x10005);  // layer 5
        mem.put32(kStackTop - 4, kGroup);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c061670));
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

TEST_F(ElementSubtasks, CreationReplacesTheRecordsSubTask) {
    mem.clear_logs();
    create(kNewTask);
    const std::vector<StubCall> made = stubs.calls_to(kTaskCreate);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ((std::vector<u32>{made[0].r[0], made[0].r[1], made[0].r[2], made[0].r[3], made[0].stack[0]}),
              (std::vector<u32>{kSubtaskHandler, kSubtaskName, 0x40, 0x13c, 0}));
    const u32 w = work(kNewTask), s = w + kSubtaskState;
    EXPECT_EQ(mem.get32(w + kSubtaskDepth), 0x40490fdbu);
    EXPECT_EQ(mem.get32(s + kSeqImageEntries), kImages);
    EXPECT_EQ(mem.get32(s + kSeqStart), 0u);
    EXPECT_EQ(mem.get32(s + kSeqCursor), 0u);
    EXPECT_EQ(mem.get16(s + kSeqFlags), kFlagLoadSequence);
    EXPECT_EQ(mem.get16(s + kSeqWaitCount), 0u);
    EXPECT_EQ(mem.get16(s + kSeqSequence), kSequence);
    EXPECT_EQ(mem.get16(s + kSeqElement), kElement);
    EXPECT_EQ(mem.get16(s + kSeqGroup), kGroup);
    EXPECT_EQ(mem.get16(s + kSeqDepthIndex), kRecord);
    EXPECT_EQ(mem.get16(s + kSeqOriginMode), 2u);
    EXPECT_EQ(mem.get16(s + kSeqLayer), 5u);
    // The sequence state in its order, then the caller's four fields.
    std::vector<u32> order;
    for (const StoreRecord& st : mem.stores)
        if (st.address >= s && st.address < s + 28) order.push_back(st.address - s);
    EXPECT_EQ(order, (std::vector<u32>{kSeqFlags, kSeqCursor, kSeqSequence, kSeqElement,
                                       kSeqImageEntries, kSeqStart, kSeqWaitCount, kSeqOriginMode,
                                       kSeqLayer, kSeqDepthIndex, kSeqGroup}));
    const u32 p = element_param(kRecord);
    EXPECT_EQ(mem.get32(p + kParamTask), kNewTask);
    EXPECT_EQ(mem.get32(p + kParamOwnerGroup), kGroup);
    EXPECT_EQ(mem.get32(p + kParamOwnerElement), kElement);
    EXPECT_EQ(mem.get8(p + kParamAttached), 1u);
    EXPECT_EQ(mem.get16(p + kParamFrameCount), 9u);
    EXPECT_EQ(mem.get16(work(kOldTask) + kSubtaskState + kSeqFlags), 0x00c4u);
}

TEST_F(ElementSubtasks, AttachAnswersWhetherARecordWasTaken) {
    struct Case {
        u32 old;
        u16 frames;
        u32 result;
        u16 record_frames;
    };
    for (const Case& c : {Case{0, 0, 0, 0xffff}, Case{kOldTask, 1, 0xffffffff, 0}}) {
        SCOPED_TRACE(c.old);
        mem.put32(element_param(kRecord) + kParamTask, c.old);
        mem.put16(element_slot(kNumber) + kSlotFrameCount, c.frames);
        mem.put16(work(kOldTask) + kSubtaskState + kSeqFlags, 0);
        ctx.r[4] = kElement;
        ctx.r[5] = kRecord;
        ctx.r[6] = kNewTask;
        ctx.r[7] = kGroup;
        ASSERT_TRUE(run(fn_8c0612ac));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get16(element_param(kRecord) + kParamFrameCount), c.record_frames);
        EXPECT_EQ(mem.get16(work(kOldTask) + kSubtaskState + kSeqFlags), c.old ? 0x40u : 0u);
    }
}

TEST_F(ElementSubtasks, AFailedCreationWritesNothing) {
    mem.clear_logs();
    create(0);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    EXPECT_EQ(mem.get32(element_param(kRecord) + kParamTask), kOldTask);
    EXPECT_EQ(mem.get16(work(kOldTask) + kSubtaskState + kSeqFlags), 0x0084u);
}

}  // namespace
}  // namespace orvex::gen::test
