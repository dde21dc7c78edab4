// Operations of the element script task: sprite start, frame wait, end operations, size and
// signal.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_ops.h"
#include "gen/tavun_part_05/element_scripts.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kStartSprite = 0x8c061670;
constexpr u32 kWork = 0x8c301000;      // ElementScriptState
constexpr u32 kOperands = 0x8c302102;  // the word after the operation word
constexpr u32 kTask = 0x8c300000;
constexpr u32 kGroupBase = 10;         // group 2's first record
constexpr u32 kElement = 4;

class ElementOps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStartSprite, returns(0));
        stubs.allow(0x8c060ad8);
        mem.put32(kElementBase + 8, kGroupBase);
        mem.put16(kWork + kSeqElement, kElement);
        mem.put16(kWork + kSeqGroup, 2);
    }
    void operands(std::vector<u16> words) {
        for (u32 i = 0; i < words.size(); ++i) mem.put16(kOperands + 2 * i, words[i]);
    }
    u32 run_op(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kOperands;
        ctx.r[5] = kWork;
        ctx.r[6] = kTask;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 slot() const { return element_slot(kGroupBase + kElement); }
};

TEST_F(ElementOps, FrameWaitCountsToItsOperand) {
    struct Case {
        u16 operand;
        u16 count;                  // wait_count before the first frame
        std::vector<u32> results;   // one per frame
    };
    const Case cases[] = {
        {1, 0, {0x0401}},
        {0, 0, {0x0401}},
        {3, 0, {0x0101, 0x0101, 0x0401}},
        {0xffff, 65533, {0x0101, 0x0401}},  // not -1: completes on the 65535th frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        operands({c.operand});
        mem.put16(kWork + kSeqWaitCount, c.count);
        for (u32 i = 0; i < c.results.size(); ++i) {
            EXPECT_EQ(run_op(fn_8c0655ac), c.results[i]);
            const bool last = i + 1 == c.results.size();
            EXPECT_EQ(mem.get16(kWork + kSeqWaitCount), last ? 0 : c.count + i + 1);
        }
    }
}

TEST_F(ElementOps, EndOperationsMarkAndAnswerTheirCode) {
    struct Case {
        sh4::GuestFn fn;
        u32 result;
    };
    for (const Case& c : {Case{fn_8c0655e8, 0x0200}, Case{fn_8c065608, 0x1000}, Case{fn_8c065628, 0x0800}}) {
        SCOPED_TRACE(c.result);
        mem.put16(kWork + kSeqFlags, 0x0085);
        EXPECT_EQ(run_op(c.fn), c.result);
        EXPECT_EQ(mem.get16(kWork + kSeqFlags), 0x0095);
    }
}

TEST_F(ElementOps, SpriteStartPassesItsArguments) {
    struct Case {
        u16 offset;
        u16 record_index;
        u16 expected_record;
    };
    for (const Case& c : {Case{0xffff, 5, 4}, Case{3, 5, 8}, Case{2, 0xffff, 1}}) {
        SCOPED_TRACE(c.offset);
        operands({c.offset, 6});
        mem.put16(kWork + kSeqDepthIndex, c.record_index);
        mem.put16(kWork + kSeqOriginMode, 1);
        mem.put16(kWork + kSeqLayer, 9);
        stubs.calls.clear();
        EXPECT_EQ(run_op(fn_8c065536), 0x0002u);
        const std::vector<StubCall> calls = stubs.calls_to(kStartSprite);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0] & 0xffff, kElement);
        EXPECT_EQ(calls[0].r[1] & 0xffff, 6u);
        EXPECT_EQ(calls[0].r[2] & 0xffff, c.expected_record);
        EXPECT_EQ(calls[0].r[3] & 0xffff, 1u);
        EXPECT_EQ(calls[0].stack[0] & 0xffff, 9u);  // space parameter at the lower address
        EXPECT_EQ(calls[0].stack[1] & 0xffff, 2u);  // group
    }
}

TEST_F(ElementOps, SizeAndSignalWriteTheElementSlot) {
    operands({40, 21});
    mem.put16(slot() + kSlotSignal, kNoSignal);
    mem.clear_logs();
    EXPECT_EQ(run_op(fn_8c065648), 0x0002u);
    EXPECT_EQ(mem.get16(slot() + kSlotWord0c), 40);
    EXPECT_EQ(mem.get16(slot() + kSlotWord0e), 21);
    EXPECT_EQ(mem.get16(slot() + kSlotSignal), kNoSignal);
    operands({7});
    EXPECT_EQ(run_op(fn_8c06569c), 0x0001u);
    EXPECT_EQ(mem.get16(slot() + kSlotSignal), 7);
    EXPECT_EQ(mem.get16(slot() + kSlotWord0c), 40);
}

// A script through the element script task with these operations: signal 7, wait 2 frames,
// restart. The signal holds until the next frame begins; the restart counts a loop.
TEST_F(ElementOps, ScriptedElementRunsFrameByFrame) {
    constexpr u32 kScript = kOperands - 2;
    mem.put32(kElementOpTable + 4 * 1, 0x8c06569c);
    mem.put32(kElementOpTable + 4 * 2, 0x8c0655ac);
    mem.put32(kElementOpTable + 4 * 3, 0x8c065628);
    for (u32 a : {0x8c06569cu, 0x8c0655acu, 0x8c065628u}) stubs.allow(a);
    const u16 words[] = {0xa001, 7, 0xa002, 2, 0xa003};
    for (u32 i = 0; i < 5; ++i) mem.put16(kScript + 2 * i, words[i]);
    mem.put32(kTask + task::kData, kWork);
    mem.put32(kWork + kSeqStart, kScript);
    mem.put32(kWork + kSeqCursor, kScript);
    mem.put8(slot() + kSlotDone, 0);
    struct Frame {
        u32 cursor;  // words from the start, after the frame
        u16 signal;
        u8 loops;
    };
    const Frame frames[] = {{2, 7, 0}, {4, 0xffff, 0}, {0, 0xffff, 1}, {2, 7, 1}};
    for (const Frame& fr : frames) {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c064ebc));
        EXPECT_EQ(mem.get32(kWork + kSeqCursor), kScript + 2 * fr.cursor);
        EXPECT_EQ(mem.get16(slot() + kSlotSignal), fr.signal);
        EXPECT_EQ(mem.get8(slot() + kSlotDone), fr.loops);
    }
    EXPECT_EQ(mem.get16(kWork + kSeqFlags), kFlagEndMark);
}

}  // namespace
}  // namespace orvex::gen::test
