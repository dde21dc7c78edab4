// The effect step: animation first, opcodes until one yields, the end of the program and of
// the effect, and the differences of the lighter step.
#include "gen/tavun_part_11/a029_effect_step.h"

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kProgram = 0x8c12d000;
constexpr u32 kEffectAnimation = 0x8c0bf42c;
constexpr u32 kRegistration = 0x8c0bf4ac;
constexpr u32 kTaskDelete = 0x8c0b1788;
constexpr u32 kObjectTaskEnd = 0x8c0b162c;
constexpr u32 kFrameStep = 0x8c082712;
constexpr u32 kOpHandler = 0x8c0c7f80;  // + 4 * op: stubbed handlers

class EffectStep : public A029Test {
protected:
    void SetUp() override {
        A029Test::SetUp();
        for (u32 stub : {kEffectAnimation, kRegistration, kTaskDelete, kObjectTaskEnd, kFrameStep})
            stubs.stub(stub, returns(128));
        for (u32 op = 0; op < 4; ++op) mem.put32(kEffectOpTable + 4 * op, kOpHandler + 4 * op);
        mem.put32(kNewActor + kEffectProgram, kProgram);
        mem.put32(kNewActor + actor::kDescriptor, 0x1004);
        mem.put16(kNewActor + kEffectState, 0);
    }
    bool step(sh4::GuestFn fn) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kNewTask;
        before_ = regs();
        return run(fn);
    }
    sh4::Ctx before_{};
};

TEST_F(EffectStep, RunsOpcodesUntilOneYields) {
    struct Case {
        const char* what;
        std::vector<u8> program;
        std::vector<u32> results;  // per opcode handler, in call order
        u16 state;
        u32 descriptor;
        std::vector<u32> calls;
        u32 cursor_after;  // effect_program after the frame
    };
    const u32 op1 = kOpHandler + 4, op2 = kOpHandler + 8;
    const Case cases[] = {
        {"0xff first: the effect ends, nothing else runs", {0xff}, {}, 0, 0x1004,
         {kEffectAnimation, kTaskDelete}, kProgram},
        {"0x03 runs on, 0x83 yields", {1, 9, 9, 2, 9, 9, 0xff}, {0x03, 0x83}, 0, 0x1004,
         {kEffectAnimation, op1, op2, kRegistration}, kProgram + 6},
        {"bit 15 ends before the next opcode", {1, 9}, {0x83}, 0x8000, 0x1004,
         {kEffectAnimation, kTaskDelete}, kProgram},
        {"none of 0x73000: the object's end", {0xff}, {}, 0, 0x0c04,
         {kEffectAnimation, kObjectTaskEnd}, kProgram},
        {"a stand-alone effect ends through the delete", {0xff}, {}, 0, 0x10000,
         {kEffectAnimation, kTaskDelete}, kProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(kProgram, c.program);
        mem.put16(kNewActor + kEffectState, c.state);
        mem.put32(kNewActor + actor::kDescriptor, c.descriptor);
        mem.put32(kNewActor + kEffectProgram, kProgram);
        std::vector<StubResult> results;
        for (u32 v : c.results) results.push_back(returns(0xffffff00u | v));
        if (!results.empty()) {
            stubs.stub(op1, results[0]);
            stubs.stub(op2, results.size() > 1 ? results[1] : results[0]);
        }
        ASSERT_TRUE(step(fn_8c0c6056));
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), c.cursor_after);
        const StubCall& anim = stubs.calls.front();
        EXPECT_EQ(anim.r[0], kProgram);
        EXPECT_EQ(anim.r[1], kNewActor);
        EXPECT_EQ(anim.r[2], kNewTask);
        for (const StubCall& call : stubs.calls) {
            if (call.target == op1) {
                EXPECT_EQ(call.r[0], kProgram + 1);
                EXPECT_EQ(call.r[1], kNewActor);
            }
            if (call.target == op2) {
                EXPECT_EQ(call.r[0], kProgram + 4);
            }
            if (call.target == kRegistration) {
                EXPECT_EQ(call.r[0], kProgram + 6);
            }
            if (call.target == kTaskDelete || call.target == kObjectTaskEnd) {
                EXPECT_EQ(call.r[0], kNewTask);
            }
        }
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        expect_kept(before_, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(EffectStep, LightStepIgnoresTheEndBitAndRegistersNothing) {
    mem.put_bytes(kProgram, {3, 7, 0xff});
    mem.put16(kNewActor + kEffectState, 0x8000);
    stubs.stub(kOpHandler + 12, returns(0x82));
    ASSERT_TRUE(step(fn_8c0c613c));
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFrameStep, kOpHandler + 12}));
    EXPECT_EQ(stubs.calls[0].r[0], kNewActor);
    EXPECT_EQ(stubs.calls[0].r[1], kNewTask);
    EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), kProgram + 2);
    ASSERT_TRUE(step(fn_8c0c613c));
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFrameStep, kTaskDelete}));
}

TEST_F(EffectStep, LongProgramsPollEveryPass) {
    // Sixty opcodes that advance by one without yielding, then the end byte.
    std::vector<u8> program(60, 1);
    program.push_back(0xff);
    mem.put_bytes(kProgram, program);
    stubs.stub(kOpHandler + 4, returns(0x01));
    hooks.poll_budget = 1000;
    hooks.poll_every_check = true;
    mem.clear_logs();
    fill_registers();
    ctx.r[4] = kNewTask;
    ctx.deadline = 0;  // every poll check is due
    ASSERT_TRUE(run(fn_8c0c6056));
    EXPECT_EQ(stubs.calls_to(kOpHandler + 4).size(), 60u);
    u32 loop_polls = 0;
    for (const PollRecord& p : hooks.polls) loop_polls += p.pc == 0x8c0c6086;
    EXPECT_EQ(loop_polls, 60u);
}

}  // namespace
}  // namespace orvex::gen::test
