// The interpreter's control: stop addresses, delay slots, hand-offs to translated functions,
// cycles, the instruction limit, polls, traps, exception returns, sleep and the trace.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "runtime/guest_calls.h"
#include "runtime/hooks.h"
#include "runtime/sh4_exceptions.h"
#include "tests/runtime/sh4/guest_rig.h"

namespace orvex::test {
namespace {

using devinterp::kExceptionFrameEnded;
using devinterp::kInstructionLimit;
using devinterp::kReachedStop;

constexpr u16 kNop = 0x0009, kRts = 0x000B, kSleep = 0x001B, kRte = 0x002B;
constexpr u16 movi(int n, int imm) { return static_cast<u16>(0xE000 | n << 8 | (imm & 0xFF)); }
constexpr u16 addi(int n, int imm) { return static_cast<u16>(0x7000 | n << 8 | (imm & 0xFF)); }
constexpr u16 bra(int disp) { return static_cast<u16>(0xA000 | (disp & 0xFFF)); }
constexpr u16 bsr(int disp) { return static_cast<u16>(0xB000 | (disp & 0xFFF)); }
constexpr u16 bf(int disp) { return static_cast<u16>(0x8B00 | (disp & 0xFF)); }
constexpr u16 bts(int disp) { return static_cast<u16>(0x8D00 | (disp & 0xFF)); }
constexpr u16 trapa(int imm) { return static_cast<u16>(0xC300 | imm); }
constexpr u16 jmp(int m) { return static_cast<u16>(0x402B | m << 8); }
constexpr u16 stspr(int n) { return static_cast<u16>(0x002A | n << 8); }

// Hand-assembled code at a fixed address in a rig with no program of its own.
struct CodeRig : GuestRig {
    static constexpr u32 kCode = 0x8C030000;
    CodeRig() : GuestRig("programs") {}
    void code(u32 at, std::initializer_list<u16> words) {
        for (u16 w : words) {
            std::memcpy(ram(at), &w, 2);
            at += 2;
        }
    }
    int run_at(u32 pc, u32 stop) {
        ctx.pc = pc;
        return devinterp::run(ctx, mem, stop, options, &stats);
    }
};

// Records the hook calls; RTE behaves like a handler's return when `in_frame` is set.
struct RecordingHooks : sh4::Hooks {
    int polls = 0, traps = 0, rtes = 0;
    u32 trap_imm = 0, trap_pc = 0;
    bool in_frame = false;
    void on_poll(sh4::Ctx& ctx, Memory&) override {
        ++polls;
        ctx.deadline = sh4::kNoDeadline;
    }
    void on_trapa(sh4::Ctx& ctx, Memory&, u32 imm) override {
        ++traps;
        trap_imm = imm;
        trap_pc = ctx.pc;
        ctx.r[0] = 0x7777;
    }
    void on_rte(sh4::Ctx& ctx, Memory&) override {
        ++rtes;
        sh4::rte_registers(ctx);
    }
    void on_untranslated(sh4::Ctx&, Memory&, u32) override {}
    void on_resume(sh4::Ctx&, Memory&, u32) override {}
    bool in_exception_frame() const override { return in_frame; }
};

struct HooksScope {
    explicit HooksScope(sh4::Hooks* h) { sh4::set_hooks(h); }
    ~HooksScope() { sh4::set_hooks(nullptr); }
};

TEST(InterpreterLoop, StopsAtTheFirstTakenBranchToTheStopAddress) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {bra(6), addi(0, 1)});  // target at + 16
    rig.ctx.r[0] = 0;
    EXPECT_EQ(rig.run_at(at, at + 16), kReachedStop);
    EXPECT_EQ(rig.ctx.pc, at);      // still the branch
    EXPECT_EQ(rig.ctx.r[0], 1u);    // the slot ran
    EXPECT_EQ(rig.ctx.cycles, 2u);  // branch and slot
}

// Instructions are decoded once per word, never per address: code the guest rewrites runs as
// rewritten, whether the store came from the program itself or from outside between runs.
TEST(InterpreterLoop, RewrittenCodeRunsAsWritten) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    constexpr u16 kMovwR1AtR2 = 0x2211;  // mov.w r1,@r2
    rig.code(at, {movi(0, 1), kRts, kNop});
    rig.ctx.pr = 0x8C00FF00;
    EXPECT_EQ(rig.run_at(at, rig.ctx.pr), kReachedStop);
    EXPECT_EQ(rig.ctx.r[0], 1u);

    rig.code(at, {movi(0, 5), kRts, kNop});  // a host store between runs
    EXPECT_EQ(rig.run_at(at, rig.ctx.pr), kReachedStop);
    EXPECT_EQ(rig.ctx.r[0], 5u);

    // The program stores over its own next instruction before fetching it.
    rig.code(at, {kMovwR1AtR2, kNop, movi(0, 1), kRts, kNop});
    rig.ctx.r[1] = movi(0, 7);
    rig.ctx.r[2] = at + 4;
    EXPECT_EQ(rig.run_at(at, rig.ctx.pr), kReachedStop);
    EXPECT_EQ(rig.ctx.r[0], 7u);
}

TEST(InterpreterLoop, CyclesOfConditionalBranches) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    // bf not taken (T set), then bf taken (T clear) to a rts returning to the stop address.
    rig.code(at, {bf(0), 0x0008 /* clrt */, bf(0), kNop, kRts, kNop});
    rig.ctx.t = 1;
    rig.ctx.pr = 0x8C0FFFF0;
    EXPECT_EQ(rig.run_at(at, 0x8C0FFFF0), kReachedStop);
    // bf (1) + clrt (1) + taken bf (2) + rts and slot (2); the nop after the taken bf is skipped
    EXPECT_EQ(rig.ctx.cycles, 6u);
    EXPECT_EQ(rig.stats.instructions, 5u);
}

u32 g_native_seen_pr = 0;
u32 g_native_seen_r1 = 0;
void native_add_five(sh4::Ctx& ctx, Memory&) {
    g_native_seen_pr = ctx.pr;
    g_native_seen_r1 = ctx.r[1];
    ctx.r[0] += 5;
}
const sh4::FunctionEntry kNativeRows[] = {
    {0x8C031000, native_add_five, nullptr, 0, 0x8C031004, nullptr},
};
struct RegisterNative {
    RegisterNative() { sh4::register_functions(kNativeRows, 1); }
} g_register_native;

TEST(InterpreterLoop, CallsAreHandedToTranslatedFunctions) {
    CodeRig rig;
    const u32 at = CodeRig::kCode, stop = at + 0x40;
    // bsr 0x8c031000 with "mov #9,r1" in the slot; afterwards add 1 and branch to the stop.
    const int disp = static_cast<int>(0x8C031000 - (at + 4)) / 2;
    rig.code(at, {bsr(disp), movi(1, 9), addi(0, 1), bra((stop - (at + 10)) / 2), kNop});
    rig.ctx.r[0] = 0;
    rig.options.call_translated = true;
    EXPECT_EQ(rig.run_at(at, stop), kReachedStop);
    EXPECT_EQ(g_native_seen_pr, at + 4);  // pr set before the slot, the slot before the call
    EXPECT_EQ(g_native_seen_r1, 9u);
    EXPECT_EQ(rig.ctx.r[0], 6u);
    EXPECT_EQ(rig.ctx.pc, at + 6);
    EXPECT_EQ(rig.stats.translated_calls, 1u);

    // Without leave to hand over, the same call fails on the word the interpreter finds there.
    CodeRig plain;
    plain.code(at, {bsr(disp), movi(1, 9), addi(0, 1), bra((stop - (at + 10)) / 2), kNop});
    plain.code(0x8C031000, {0xFFFF});
    EXPECT_THROW(plain.run_at(at, stop), std::runtime_error);
    EXPECT_EQ(plain.ctx.pc, 0x8C031000u);
}

TEST(InterpreterLoop, UntranslatedCalleesAreInterpreted) {
    CodeRig rig;
    const u32 at = CodeRig::kCode, sub = at + 0x20, stop = at + 0x40;
    rig.code(at, {bsr((sub - (at + 4)) / 2), kNop, addi(0, 1), bra((stop - (at + 10)) / 2), kNop});
    rig.code(sub, {addi(0, 10), kRts, kNop});
    rig.options.call_translated = true;
    rig.ctx.r[0] = 0;
    EXPECT_EQ(rig.run_at(at, stop), kReachedStop);
    EXPECT_EQ(rig.ctx.r[0], 11u);
    EXPECT_EQ(rig.stats.translated_calls, 0u);

    // When the return address is the stop address, the callee's rts ends the run.
    rig.ctx.r[0] = 0;
    EXPECT_EQ(rig.run_at(at, at + 4), kReachedStop);
    EXPECT_EQ(rig.ctx.pc, sub + 2);
    EXPECT_EQ(rig.ctx.r[0], 10u);
}

TEST(InterpreterLoop, BranchInADelaySlotIsRefused) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {bra(4), bts(2)});
    try {
        rig.run_at(at, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unimplemented instruction 0x8d02 at 0x8c030002");
    }
    EXPECT_EQ(rig.ctx.pc, at + 2);

    rig.code(at, {movi(0, 1), 0xFFFF});
    EXPECT_THROW(rig.run_at(at, 0), std::runtime_error);
    EXPECT_EQ(rig.ctx.pc, at + 2);
    EXPECT_EQ(rig.ctx.r[0], 1u);
}

TEST(InterpreterLoop, InstructionsLeftUninterpretedFail) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    // ldc r0,sgr; ldc.l @r0+,sgr; ldtlb; an undefined word; the undefined word of unmapped memory
    for (u16 word : {u16{0x403A}, u16{0x4036}, u16{0x0038}, u16{0xFFFD}}) {
        rig.code(at, {kNop, word});
        char expected[64];
        std::snprintf(expected, sizeof expected, "unimplemented instruction 0x%04x at 0x%08x",
                      word, at + 2);
        try {
            rig.run_at(at, 0);
            ADD_FAILURE() << "no error for " << word;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), expected);
        }
        EXPECT_EQ(rig.ctx.pc, at + 2);
    }
    rig.ctx.pc = 0x1F000000;  // nothing there: reads as 0
    EXPECT_THROW(devinterp::run(rig.ctx, rig.mem, 0, rig.options, nullptr), std::runtime_error);
    EXPECT_GE(rig.mem.faults.total, 1u);
}

TEST(InterpreterLoop, InstructionLimit) {
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {movi(0, 1), movi(0, 2), bra(-3), kNop});
    rig.options.max_instructions = 1;
    devinterp::Stats local;
    rig.ctx.pc = at;
    EXPECT_EQ(devinterp::run(rig.ctx, rig.mem, 0, rig.options, &local), kInstructionLimit);
    EXPECT_EQ(rig.ctx.pc, at + 2);
    EXPECT_EQ(local.instructions, 1u);
    // A delayed branch fetches its slot, so the count can pass the limit by one.
    rig.options.max_instructions = 4;
    EXPECT_EQ(devinterp::run(rig.ctx, rig.mem, 0, rig.options, &local), kInstructionLimit);
    EXPECT_EQ(local.instructions, 4u);
    EXPECT_EQ(local.runs, 2u);
    EXPECT_EQ(rig.ctx.pc, at + 2);  // the bra went back to the second instruction
}

struct AlwaysDueHooks : RecordingHooks {
    void on_poll(sh4::Ctx& ctx, Memory&) override {
        ++polls;
        ctx.deadline = 0;  // stays due: every check polls
    }
};

TEST(InterpreterLoop, PollsAtEntryBackwardBranchesAndReturnsOnly) {
    AlwaysDueHooks hooks;
    HooksScope scope(&hooks);
    CodeRig rig;
    const u32 at = CodeRig::kCode, stop = at + 0x60;
    // Twice back round a dt loop, rts to at + 0x20, a forward bf, a bra to the stop address.
    rig.code(at, {movi(1, 3), 0x4110 /* dt r1 */, bf(-3), kRts, kNop});
    rig.code(at + 0x20, {0x0008 /* clrt */, bf(1), kNop, kNop, bra(0x1A), kNop});
    rig.ctx.pr = at + 0x20;
    rig.ctx.deadline = 0;
    EXPECT_EQ(rig.run_at(at, stop), kReachedStop);
    EXPECT_EQ(rig.ctx.pc, at + 0x28);
    EXPECT_EQ(hooks.polls, 4);  // entry, two backward branches, the return
}

TEST(InterpreterLoop, TrapsGoThroughTheHooks) {
    RecordingHooks hooks;
    HooksScope scope(&hooks);
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {trapa(0x21), addi(0, 1), kRts, kNop});
    rig.ctx.pr = 0x8C0FFFF0;
    EXPECT_EQ(rig.run_at(at, 0x8C0FFFF0), kReachedStop);
    EXPECT_EQ(hooks.traps, 1);
    EXPECT_EQ(hooks.trap_imm, 0x21u);
    EXPECT_EQ(hooks.trap_pc, at);
    EXPECT_EQ(rig.ctx.r[0], 0x7778u);  // the handler's r0, then the instruction after the trap
}

TEST(InterpreterLoop, TrapWithoutHooksIsAnError) {
    CodeRig rig;
    rig.code(CodeRig::kCode, {trapa(5)});
    try {
        rig.run_at(CodeRig::kCode, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TRAPA #5 at 0x8c030000 (no exception model in the bare harness)");
    }
}

TEST(InterpreterLoop, RteEndsTheExceptionFrame) {
    RecordingHooks hooks;
    hooks.in_frame = true;
    HooksScope scope(&hooks);
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {kRte, movi(3, 7)});
    rig.ctx.spc = 0x8C012345;
    rig.ctx.ssr = 0x40000001;
    EXPECT_EQ(rig.run_at(at, 0), kExceptionFrameEnded);
    EXPECT_EQ(hooks.rtes, 1);
    EXPECT_EQ(rig.ctx.r[3], 7u);
    EXPECT_EQ(rig.ctx.pc, 0x8C012345u);
    EXPECT_EQ(rig.ctx.t, 1u);

    // Outside an exception frame the rte is a jump to SPC.
    hooks.in_frame = false;
    rig.code(0x8C012345 & ~1u, {bra(0x20), kNop});
    rig.ctx.spc = 0x8C012344;
    EXPECT_EQ(rig.run_at(at, 0x8C012344 + 4 + 0x40), kReachedStop);
    EXPECT_EQ(rig.ctx.pc, 0x8C012344u);
}

TEST(InterpreterLoop, SleepWaitsForTheNextEvent) {
    RecordingHooks hooks;
    HooksScope scope(&hooks);
    CodeRig rig;
    const u32 at = CodeRig::kCode;
    rig.code(at, {kSleep, kRts, kNop});
    rig.ctx.deadline = sh4::kNoDeadline;
    EXPECT_THROW(rig.run_at(at, 0), std::runtime_error);
    EXPECT_EQ(rig.ctx.pc, at);

    rig.ctx.cycles = 100;
    rig.ctx.deadline = 5000;
    rig.ctx.pr = 0x8C0FFFF0;
    EXPECT_EQ(rig.run_at(at, 0x8C0FFFF0), kReachedStop);
    EXPECT_EQ(rig.ctx.cycles, 5002u);  // jumped to the event, then rts and its slot
    EXPECT_EQ(hooks.polls, 1);
}

u32 g_nonlocal_target = 0;
void native_throws(sh4::Ctx& ctx, Memory& mem) { sh4::nonlocal_return(ctx, mem, g_nonlocal_target); }
const sh4::FunctionEntry kThrowRows[] = {
    {0x8C032000, native_throws, nullptr, 0, 0x8C032004, nullptr},
};
struct RegisterThrower {
    RegisterThrower() { sh4::register_functions(kThrowRows, 1); }
} g_register_thrower;

TEST(InterpreterLoop, NonLocalReturnsAreFollowedOnlyWhenAsked) {
    CodeRig rig;
    const u32 at = CodeRig::kCode, landing = at + 0x100;
    // jsr @r3 to the throwing function; it lands at `landing`, which returns to the stop.
    rig.code(at, {0x430B /* jsr @r3 */, kNop, 0xFFFF});
    rig.code(landing, {movi(0, 42), kRts, kNop});
    g_nonlocal_target = landing;
    rig.ctx.r[3] = 0x8C032000;
    rig.ctx.pr = 0x8C0FFFF0;
    rig.options.call_translated = true;
    EXPECT_THROW(rig.run_at(at, 0x8C0FFFF0), sh4::NonLocalReturn);

    rig.options.follow_nonlocal = true;
    rig.ctx.r[3] = 0x8C032000;
    EXPECT_EQ(rig.run_at(at, at + 4), kReachedStop);  // the landing's rts returns to pr = at + 4
    EXPECT_EQ(rig.ctx.r[0], 42u);
    EXPECT_EQ(rig.stats.translated_calls, 2u);
}

// Runs in a fresh process: the variable is read once, at the first fetch. Exits 0 when each of
// two runs with a record of its own traced its first three instructions.
void trace_child() {
    setenv("ORVEX_DEVINTERP_TRACE", "3", 1);
    std::FILE* log = std::tmpfile();
    dup2(fileno(log), 2);
    CodeRig rig;
    rig.code(CodeRig::kCode, {movi(0, 1), movi(1, 2), movi(2, 3), movi(3, 4), kRts, kNop});
    rig.ctx.pr = 0x8C0FFFF0;
    devinterp::Stats first, second;
    rig.ctx.pc = CodeRig::kCode;
    devinterp::run(rig.ctx, rig.mem, 0x8C0FFFF0, rig.options, &first);
    rig.ctx.pc = CodeRig::kCode;
    devinterp::run(rig.ctx, rig.mem, 0x8C0FFFF0, rig.options, &second);
    std::fflush(stderr);
    std::rewind(log);
    char line[256];
    int lines = 0;
    bool first_ok = false;
    while (std::fgets(line, sizeof line, log)) {
        if (lines == 0)
            first_ok = std::string(line).rfind(
                           "  interp 8c030000  e001  mov #1,r0                    r0=", 0) == 0;
        ++lines;
    }
    std::exit(lines == 6 && first_ok ? 0 : 1);
}

TEST(InterpreterLoop, TraceShowsTheFirstInstructionsOfEachRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(trace_child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvex::test
