#pragma once

// The GoogleTest fixture of translated-code tests: a fixture memory, a context set up as for a
// guest call (stack, return address, nothing due), the hooks double and strict callee stubs
// installed, and checks of registers, stack words and cycles.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "runtime/ctx.h"
#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"
#include "tests/gen/kit/hooks_double.h"

namespace orvex::gen::test {

class GuestTest : public ::testing::Test {
protected:
    static constexpr u32 kStackTop = 0x8c7f0000;
    static constexpr u32 kCallerPr = 0x8c7ff00c;  // the return address every run starts with
    static constexpr u32 kCallerPc = 0x8c7ff008;

    void SetUp() override;
    void TearDown() override;

    // Fills r0-r14 with distinct marker values (r15 keeps the stack).
    void fill_registers();

    // Runs a translated function from its entry as a guest call; false (with a test failure)
    // when the poll budget or a strict-mode call stopped it.
    bool run(sh4::GuestFn fn);
    // Cycles spent by a run.
    u64 run_cycles(sh4::GuestFn fn);

    // r0-r15 with pr, gbr, mach, macl, fpul, fpscr, sr and the float registers.
    sh4::Ctx regs() const { return ctx; }
    // Every general register except `changed` holds its value from `before`, and so do pr,
    // gbr, mach, macl, fpul, fpscr and the float registers.
    void expect_kept(const sh4::Ctx& before, std::initializer_list<int> changed) const;
    // The words stored at r15 - 4, r15 - 8, ... (the pushes of the run), newest last.
    std::vector<u32> words_below_stack(u32 count) const;

    FixtureMemory mem;
    sh4::Ctx ctx{};
    HooksDouble hooks;
    CalleeStubs stubs;
};

}  // namespace orvex::gen::test
