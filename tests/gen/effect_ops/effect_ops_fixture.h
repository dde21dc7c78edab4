#pragma once

// The fixture of the effect program tests: an effect actor whose own task leads to an owner
// task and actor, an operand byte area, and runs of one operation as the effect step calls it.

#include <vector>

#include "gen/records/task.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {

class EffectOpTest : public A029Test {
protected:
    static constexpr u32 kEffect = kNewActor;
    static constexpr u32 kEffectTask = kNewTask;
    static constexpr u32 kOperands = 0x8c12d101;  // the byte after the op byte

    void SetUp() override {
        A029Test::SetUp();
        mem.put32(kEffect + a029::kEffectTask, kEffectTask);
        mem.put32(kEffectTask + task::kUser, kOwnerTask);
    }
    // Runs an operation with r4 = the operand bytes, r5 = the effect actor.
    bool op(sh4::GuestFn fn, std::vector<u8> operands = {}) {
        mem.put_bytes(kOperands, operands);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kOperands;
        ctx.r[5] = kEffect;
        before_ = regs();
        return run(fn);
    }
    // r15, pr and r8-r14 as found.
    void expect_preserved() const {
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
    }
    sh4::Ctx before_{};
};

}  // namespace orvex::gen::test
