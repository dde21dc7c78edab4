// Script-byte classes: the class and offset of a byte against a synthetic bound table, the
// frames the routines keep, and the two dispatchers calling the class routines of their tables.
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_script_classes.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kActor = 0x8c3a0000;
constexpr u32 kWordAfterBounds = 0x1234;
constexpr u32 action_routine(u32 c) { return 0x8c0f0000 + 0x10 * c; }
constexpr u32 step_routine(u32 c) { return 0x8c0f1000 + 0x10 * c; }

// Class 1 has a negative bound, so no byte falls into it; bound 19 is 200.
constexpr s32 kBounds[kClassCount] = {9,  -5, 19, 30,  40,  50,  60,  70,  80,  90,
                                      100, 110, 120, 130, 140, 150, 160, 170, 180, 200};

class ScriptClasses : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        for (u32 c = 0; c < kClassCount; ++c) {
            mem.put32(kClassBounds + 4 * c, u32(kBounds[c]));
            mem.put32(kActionRoutineTable + 4 * c, action_routine(c));
            mem.put32(kStepRoutineTable + 4 * c, step_routine(c));
        }
        mem.put32(kClassBounds + 4 * kClassCount, kWordAfterBounds);
        stubs.allow(0x8c0e4df4);
        stubs.allow(0x8c0e4e4a);
    }
    // The stores inside the run's stack frames, newest last.
    std::vector<StoreRecord> frame_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kStackTop - 0x40 && s.address < kStackTop) out.push_back(s);
        return out;
    }
};

TEST_F(ScriptClasses, ClassIsTheFirstBoundThatReachesTheByte) {
    struct Case {
        u32 byte, cls;
    };
    const Case cases[] = {
        {0, 0},    {9, 0},            // a bound is inclusive
        {10, 2},   {19, 2},           // the negative bound of class 1 is below every byte
        {20, 3},   {30, 3},  {31, 4}, {181, 19}, {200, 19},
        {201, 19}, {255, 19},         // above every bound
        {0x3ff, 19}, {0x105, 0},      // only the low 8 bits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.byte;
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(fn_8c0e4df4);
        EXPECT_EQ(ctx.r[0], c.cls);
        expect_kept(before, {0, 1, 2});
        // The frame: the byte at +7, then the index at +0, raised once per bound passed.
        const std::vector<StoreRecord> frame = frame_stores();
        ASSERT_GE(frame.size(), 2u);
        EXPECT_EQ(frame[0].address, kStackTop - 1);
        EXPECT_EQ(frame[0].value, c.byte & 0xff);
        EXPECT_EQ(frame.back().address, kStackTop - 8);
        EXPECT_EQ(frame.back().value, c.cls);
        for (const StoreRecord& s : frame) EXPECT_EQ(s.pc, 0x8c0e4df4u);
        // Five cycles per bound passed (three loads, the index store, the loop head).
        EXPECT_EQ(cycles, (c.byte & 0xff) > 200 ? 109u : 10 + 5 * c.cls);
    }
}

TEST_F(ScriptClasses, OffsetCountsFromTheClassFirstByte) {
    struct Case {
        u32 byte, cls, offset;
        bool zero_first;  // the result slot is written 0 first
    };
    const Case cases[] = {
        {7, 0, 7, false},
        {7, u32(-3), 7, false},                          // any class of 0 or less: the byte
        {10, 1, 0, false},                               // first byte after bound 0
        {15, 2, 19, false},                              // after a negative bound
        {201, 19, 20, false},                            // beyond the class's own range
        {250, 20, 49, true},                             // class 20 reads bound 19
        {250, 21, 250 + ~kWordAfterBounds, true},        // and 21 the word after the table
        {0x1ff, 2, 255 + 5 - 1, false},                  // only the low 8 bits count
        {0, 3, u32(0 - 19 - 1), false},                  // wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.byte;
        ctx.r[5] = c.cls;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0e4e4a));
        EXPECT_EQ(ctx.r[0], c.offset);
        expect_kept(before, {0, 1, 2});
        std::vector<StoreRecord> expected = {{kStackTop - 1, 1, c.byte & 0xff, 0x8c0e4e4a},
                                             {kStackTop - 8, 4, c.cls, 0x8c0e4e4a}};
        if (c.zero_first) expected.push_back({kStackTop - 12, 4, 0, 0x8c0e4e4a});
        expected.push_back({kStackTop - 12, 4, c.offset, 0x8c0e4e4a});
        EXPECT_EQ(frame_stores(), expected);
    }
}

TEST_F(ScriptClasses, ActionDispatchStepsTheCountdownAndCallsTheClassRoutine) {
    struct Case {
        u32 byte;
        s16 countdown, after;
        u32 cls, offset;
    };
    const Case cases[] = {
        {5, 5, 4, 0, 5},       {10, 0, 0, 2, 14},  {19, -3, 0, 2, 23},
        {45, 1, 0, 5, 4},      {255, -32768, 0, 19, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        mem.clear_logs();
        stubs.calls.clear();
        for (u32 k = 0; k < kClassCount; ++k) stubs.stub(action_routine(k), returns(0x77));
        mem.put16(kActor + kCountdown, u16(c.countdown));
        fill_registers();
        ctx.r[4] = 0x100 | c.byte;
        ctx.r[5] = kActor;
        ASSERT_TRUE(run(fn_8c0e4660));
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(s16(mem.get16(kActor + kCountdown)), c.after);
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, action_routine(c.cls));
        EXPECT_EQ(call.pr, 0x8c0e46b4u);
        EXPECT_EQ(call.r[0], c.offset);
        EXPECT_EQ(call.r[1], kActor);
        // The frame under the pushed pr: offset, class, actor, then the byte at +15.
        EXPECT_EQ(call.stack[0], c.offset);
        EXPECT_EQ(call.stack[1], c.cls);
        EXPECT_EQ(call.stack[2], kActor);
        EXPECT_EQ(call.stack[3] >> 24, c.byte);
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
        // The countdown is written once, with the routine's own pc, before the call.
        std::vector<StoreRecord> outside;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x40) outside.push_back(s);
        EXPECT_EQ(outside, (std::vector<StoreRecord>{
                               {kActor + kCountdown, 2, u16(c.after), 0x8c0e4660}}));
    }
}

TEST_F(ScriptClasses, StepDispatchHandsTheClassAndOffsetAndReturnsTheResult) {
    struct Case {
        u32 byte, cls, offset, result;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {9, 0, 9, 1}, {20, 3, 0, 2}, {200, 19, 19, 2}, {230, 19, 49, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        mem.clear_logs();
        stubs.calls.clear();
        for (u32 k = 0; k < kClassCount; ++k) stubs.stub(step_routine(k), returns(c.result));
        fill_registers();
        ctx.r[4] = c.byte;
        ctx.r[5] = 0x12345678;  // passed through unchanged, whatever it is
        ASSERT_TRUE(run(fn_8c0e46c4));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, step_routine(c.cls));
        EXPECT_EQ(call.pr, 0x8c0e4700u);
        EXPECT_EQ(call.r[0], c.cls);
        EXPECT_EQ(call.r[1], c.offset);
        EXPECT_EQ(call.r[2], 0x12345678u);
        EXPECT_EQ(call.stack[1], c.cls);
        EXPECT_EQ(call.stack[2], c.offset);
        EXPECT_EQ(call.stack[3], 0x12345678u);
        // The result goes into the frame's +0 after the call: the last store of the run.
        const StoreRecord last = mem.stores.back();
        EXPECT_EQ(last.address, kStackTop - 24);
        EXPECT_EQ(last.value, c.result);
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
    }
}

}  // namespace
}  // namespace orvex::gen::test
