#pragma once

// The GoogleTest fixture of translated-code tests: a fixture memory, a context set up as for a
// guest call (stack, return address, nothing due), the hooks double and strict callee stubs
// installed, and checks of registers, stack words and cycles.
//
// Every run goes through the contract checks (contract_hooks.h). With TAVUN_GEN_STORM=1 in the
// environment the runs are made in storm mode: a forced guest thread switch at poll checks,
// after which the run loop resumes the code and each caller through the resume entries, as the
// runtime's run_guest does; after the test, the same test runs in plain mode in a child process
// and every run must have ended the same (plain_twin.h). CMake registers every guest test
// executable once in each mode (orvex_test, for executables that link gen_test_kit).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/ctx.h"
#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"
#include "tests/gen/kit/hooks_double.h"
#include "tests/gen/kit/plain_twin.h"

namespace orvex::gen::test {

// Everything a run leaves that a test may look at, to compare a storm run with the plain run.
struct RunRecord {
    sh4::Ctx ctx;
    std::vector<StoreRecord> stores;
    std::vector<std::pair<u32, u32>> calls;  // stub calls: call pc, return address
    std::vector<PollRecord> polls;
    std::vector<u32> resumed;
};
// Registers (general, float, control), cycles, deadline, store log, stub calls and polls agree.
void expect_same_run(const RunRecord& storm, const RunRecord& plain);

class GuestTest : public ::testing::Test {
protected:
    static constexpr u32 kStackTop = 0x8c7f0000;
    static constexpr u32 kCallerPr = 0x8c7ff00c;  // the return address every run starts with
    static constexpr u32 kCallerPc = 0x8c7ff008;

    void SetUp() override;
    void TearDown() override;

    // Fills r0-r14 with distinct marker values (r15 keeps the stack).
    void fill_registers();

    // Whether this process runs its tests in storm mode (TAVUN_GEN_STORM=1).
    static bool storm_mode();

    // Runs a translated function from its entry as a guest call; false (with a test failure)
    // when the poll budget, a strict-mode call or a failed resumption stopped it.
    bool run(sh4::GuestFn fn);
    // The same through a loop like the runtime's run_guest: a non-local return resumes the code
    // at its target, and each caller after it, until the run's starting pr.
    bool run_guest(sh4::GuestFn fn);
    // Runs `code` (calls of translated entries, resume entries or hooks on ctx and mem) under the
    // contract checks, and in storm mode with forced thread switches; every exception passes
    // out. With `follow_nonlocal`, as run_guest.
    void run_checked(const std::function<void()>& code, bool follow_nonlocal = false);

    // Opt-outs, each with its reason in the test. A resumption at `pc` that the test makes on
    // purpose (the runtime's miss path) is not a failure.
    void expect_miss(u32 pc) { expected_misses_.push_back(pc); }
    // The test's runs make no forced thread switches (its hooks keep native state that a switch
    // would unwind, or it checks how the top-level run itself ends); the checks still apply.
    void plain_only(const std::string& reason);
    // Tests of the kit itself choose the mode of their runs.
    void force_storm(bool on) { storm_ = on; }
    // What the runs so far left.
    RunRecord record() const;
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
    u64 storms = 0;  // forced thread switches so far in this test

private:
    RunDigest digest_since(u64 cycles, std::size_t stores, std::size_t polls,
                           std::size_t calls) const;

    std::vector<u32> expected_misses_;
    bool storm_ = false;
    std::vector<RunDigest> digests_;     // one per run
    std::vector<std::string> switches_;  // per run: where it was switched
};

}  // namespace orvex::gen::test
