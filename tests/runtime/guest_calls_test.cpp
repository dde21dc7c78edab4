// Hand-written functions in the translated form drive every transfer of the call runtime.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/guest_calls.h"
#include "tests/runtime/fake_memory.h"

namespace orvex::sh4 {
namespace {

using test::FakeMemory;

std::vector<std::string> g_log;

std::string hex(u32 v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

// The bare poll (what the runtime's deliver_irq does): the hooks', or nothing is ever due again.
void poll(Ctx& ctx, Memory& mem) {
    if (Hooks* h = hooks())
        h->on_poll(ctx, mem);
    else
        ctx.deadline = kNoDeadline;
}

void entry_poll(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    if (ctx.cycles >= ctx.deadline) {
        ctx.pc = resume_pc ? resume_pc : self;
        poll(ctx, mem);
    }
}

// RTS: a resumed function returns to its native caller; otherwise pr must be the entry pr.
void rts(Ctx& ctx, Memory& mem, u32 resume_pc, u32 entry_pr) {
    if (resume_pc != 0) return;
    if (ctx.pr != entry_pr) nonlocal_return(ctx, mem, ctx.pr);
}

// --- the test program -----------------------------------------------------------------------

void fn_8c020000(Ctx& ctx, Memory& mem);

// main: saves pr in r14, calls worker, continues at 0x8c010008; 0x8c010010 is a task point.
void fn_8c010000__resume(Ctx& ctx, Memory& mem, u32 resume_pc) {
    const u32 entry_pr = ctx.pr;
    entry_poll(ctx, mem, resume_pc, 0x8C010000);
    switch (resume_pc) {
    case 0:
    case 0x8C010000: goto entry;
    case 0x8C010008: goto after_call;
    case 0x8C010010: goto task_point;
    default: return resume_miss(ctx, mem, resume_pc);
    }
entry:
    ctx.cycles += 2;
    g_log.push_back("main");
    ctx.r[14] = ctx.pr;
    ctx.pc = 0x8C010004;
    ctx.pr = 0x8C010008;
    call_guest_direct(ctx, mem, 0x8C020000, fn_8c020000);
after_call:
    ctx.cycles += 2;
    g_log.push_back("main@08");
    ctx.pr = ctx.r[14];
    return rts(ctx, mem, resume_pc, entry_pr);
task_point:
    ctx.cycles += 1;
    g_log.push_back("main@10");
    ctx.pr = ctx.r[14];
    return rts(ctx, mem, resume_pc, entry_pr);
}
void fn_8c010000(Ctx& ctx, Memory& mem) { fn_8c010000__resume(ctx, mem, 0); }

// worker: r1 chooses how it returns: 1 and 3 change pr, 4 returns to the pr in r13, 5 faults.
void fn_8c020000__resume(Ctx& ctx, Memory& mem, u32 resume_pc) {
    const u32 entry_pr = ctx.pr;
    entry_poll(ctx, mem, resume_pc, 0x8C020000);
    if (resume_pc != 0 && resume_pc != 0x8C020000) return resume_miss(ctx, mem, resume_pc);
    ctx.cycles += 1;
    g_log.push_back("worker");
    switch (ctx.r[1]) {
    case 1: ctx.pr = 0x8C010010; break;
    case 3: ctx.pr = 0x8C030008; break;
    case 4: ctx.pr = ctx.r[13]; break;
    case 5: throw std::runtime_error("worker fault");
    }
    return rts(ctx, mem, resume_pc, entry_pr);
}
void fn_8c020000(Ctx& ctx, Memory& mem) { fn_8c020000__resume(ctx, mem, 0); }

// helper: 0x8c030008 continues by returning to main's return address.
void fn_8c030000__resume(Ctx& ctx, Memory& mem, u32 resume_pc) {
    const u32 entry_pr = ctx.pr;
    entry_poll(ctx, mem, resume_pc, 0x8C030000);
    switch (resume_pc) {
    case 0:
    case 0x8C030000: goto entry;
    case 0x8C030008: goto later;
    default: return resume_miss(ctx, mem, resume_pc);
    }
entry:
    g_log.push_back("helper");
    return rts(ctx, mem, resume_pc, entry_pr);
later:
    g_log.push_back("helper@08");
    ctx.pr = 0x8C010008;
    return rts(ctx, mem, resume_pc, entry_pr);
}
void fn_8c030000(Ctx& ctx, Memory& mem) { fn_8c030000__resume(ctx, mem, 0); }

// A function registered without a resume entry.
void fn_8c040000(Ctx&, Memory&) { g_log.push_back("noresume"); }

// Tail transfers: a branch to worker's entry, and a jump through r2.
void fn_8c050000(Ctx& ctx, Memory& mem) {
    g_log.push_back("tail");
    return call_direct(ctx, mem, 0x8C020000, fn_8c020000);
}
void fn_8c050010(Ctx& ctx, Memory& mem) {
    g_log.push_back("jmp");
    ctx.pc = 0x8C050012;
    return call_indirect(ctx, mem, ctx.r[2]);
}

// Code the guest copies to its vector area; valid only while memory holds it.
const u16 kVectorCode[] = {0x002B, 0x0009};  // RTE; NOP
void fn_8c00f400(Ctx&, Memory&) { g_log.push_back("vector"); }
void fn_8c00f400__resume(Ctx&, Memory&, u32 pc) { g_log.push_back("vector " + hex(pc)); }
void fn_8c00f500_copied(Ctx&, Memory&) { g_log.push_back("copied"); }
void fn_8c00f500_plain(Ctx&, Memory&) { g_log.push_back("plain"); }

// Two functions whose addresses share a cache slot.
void fn_8c001000(Ctx&, Memory&) { g_log.push_back("a1000"); }
void fn_8c003000(Ctx&, Memory&) { g_log.push_back("a3000"); }

void override_fn(Ctx&, Memory&) { g_log.push_back("override"); }
void other_override_fn(Ctx&, Memory&) { g_log.push_back("other override"); }

// Unsorted, with region bits in several forms, as translation units register them.
const FunctionEntry kTable[] = {
    {0x8C020000, fn_8c020000, nullptr, 0, 0x8C020010, fn_8c020000__resume},
    {0x8C010000, fn_8c010000, nullptr, 0, 0x8C010020, fn_8c010000__resume},
    {0xAC030000, fn_8c030000, nullptr, 0, 0xAC030010, fn_8c030000__resume},
    {0x8C040000, fn_8c040000, nullptr, 0, 0x8C040010, nullptr},
    {0x8C050000, fn_8c050000, nullptr, 0, 0x8C050010, nullptr},
    {0x8C050010, fn_8c050010, nullptr, 0, 0x8C050020, nullptr},
    {0x8C00F400, fn_8c00f400, kVectorCode, 2, 0x8C00F404, fn_8c00f400__resume},
    {0x8C00F500, fn_8c00f500_plain, nullptr, 0, 0, nullptr},
    {0x8C00F500, fn_8c00f500_copied, kVectorCode, 2, 0, nullptr},
    {0x8C001000, fn_8c001000, nullptr, 0, 0, nullptr},
    {0x0C003000, fn_8c003000, nullptr, 0, 0, nullptr},
};
const bool kRegistered = [] {
    register_functions(kTable, std::size(kTable));
    return true;
}();

// --- fixtures -------------------------------------------------------------------------------

struct RecordingHooks : Hooks {
    std::vector<std::string> calls;
    void on_poll(Ctx& ctx, Memory&) override {
        calls.push_back("poll " + hex(ctx.pc));
        ctx.deadline = kNoDeadline;
    }
    void on_trapa(Ctx&, Memory&, u32) override { calls.push_back("trapa"); }
    void on_rte(Ctx&, Memory&) override { calls.push_back("rte"); }
    void on_untranslated(Ctx& ctx, Memory&, u32 target) override {
        calls.push_back("untranslated " + hex(target) + " from " + hex(ctx.pc));
    }
    void on_resume(Ctx&, Memory&, u32 pc) override { calls.push_back("resume " + hex(pc)); }
    bool in_exception_frame() const override { return false; }
};

class GuestCalls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kRegistered);
        reset_runtime();
        ctx.deadline = kNoDeadline;
        ctx.pr = kBasePr;
        ctx.r[13] = kBasePr;
    }
    void TearDown() override { reset_runtime(); }
    static void reset_runtime() {
        g_log.clear();
        set_function_overrides({});
        set_interpret_range(0, 0);
        set_interpret_functions({});
        set_hooks(nullptr);
        guest_call_hook = nullptr;
        guest_call_return_hook = nullptr;
        set_call_check(nullptr);
    }
    using Log = std::vector<std::string>;

    static constexpr u32 kBasePr = 0x8C0FF000;
    Ctx ctx{};
    FakeMemory mem;
    RecordingHooks recorder;
};

// --- registry -------------------------------------------------------------------------------

TEST_F(GuestCalls, FindFunctionIgnoresRegionBits) {
    for (u32 a : {0x8C020000u, 0xAC020000u, 0x0C020000u, 0xEC020000u})
        EXPECT_EQ(find_function(a, nullptr), fn_8c020000) << hex(a);
    EXPECT_EQ(find_function(0x8C030000, &mem), fn_8c030000);  // registered as 0xAC030000
    EXPECT_EQ(find_function(0x8C020002, &mem), nullptr);
    EXPECT_EQ(find_function(0x8C0B0000, &mem), nullptr);
}

TEST_F(GuestCalls, AddressesSharingACacheSlotAlternate) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(find_function(0x8C001000, nullptr), fn_8c001000);
        EXPECT_EQ(find_function(0x8C003000, nullptr), fn_8c003000);
    }
}

TEST_F(GuestCalls, SignatureRowsAreUsedOnlyWhileMemoryHoldsTheirCode) {
    EXPECT_EQ(find_function(0x8C00F400, nullptr), nullptr);  // never without memory
    EXPECT_EQ(find_function(0x8C00F400, &mem), nullptr);     // not copied yet

    mem.put<u16>(0x8C00F400, 0x002B);
    mem.put<u16>(0x8C00F402, 0x0009);
    EXPECT_EQ(find_function(0x8C00F400, nullptr), nullptr);
    EXPECT_EQ(find_function(0x8C00F400, &mem), fn_8c00f400);
    call_indirect(ctx, mem, 0x8C00F400);
    EXPECT_EQ(g_log, Log{"vector"});

    mem.put<u16>(0x8C00F402, 0x000B);  // the guest replaced the code: the lookup was not cached
    EXPECT_EQ(find_function(0x8C00F400, &mem), nullptr);

    // A signature row comes before a plain row at the same address.
    mem.put<u16>(0x8C00F500, 0x002B);
    mem.put<u16>(0x8C00F502, 0x0009);
    EXPECT_EQ(find_function(0x8C00F500, &mem), fn_8c00f500_copied);
    EXPECT_EQ(find_function(0x8C00F500, nullptr), fn_8c00f500_plain);
}

TEST_F(GuestCalls, ContainingFunctionWithSignatureNeedsMatchingMemory) {
    set_hooks(&recorder);
    resume_at(ctx, mem, 0x8C00F402);
    EXPECT_EQ(recorder.calls, Log{"resume 0x8c00f402"});
    mem.put<u16>(0x0C00F400, 0x002B);
    mem.put<u16>(0x0C00F402, 0x0009);
    resume_at(ctx, mem, 0x8C00F402);
    EXPECT_EQ(g_log, Log{"vector 0x8c00f402"});
}

TEST_F(GuestCalls, OverridesTakePrecedenceOverTableAndCache) {
    ASSERT_EQ(find_function(0x8C020000, &mem), fn_8c020000);  // now cached
    set_function_overrides({{0x8C020000, override_fn}, {0x8C0A0000, other_override_fn}});

    call_indirect(ctx, mem, 0xAC020000);
    call_direct(ctx, mem, 0x0C020000, fn_8c020000);
    call_guest_direct(ctx, mem, 0x8C020000, fn_8c020000);
    call_guest_indirect(ctx, mem, 0x8C020000);
    resume_at(ctx, mem, 0x8C020000);
    EXPECT_EQ(ctx.pc, 0x8C020000u);
    call_indirect(ctx, mem, 0x8C0A0000);  // an override needs no translation
    EXPECT_EQ(g_log, (Log{"override", "override", "override", "override", "override",
                          "other override"}));
    EXPECT_EQ(find_function(0x8C020000, &mem), fn_8c020000);  // lookups see the table

    g_log.clear();
    set_function_overrides({});
    call_indirect(ctx, mem, 0x8C020000);
    EXPECT_EQ(g_log, Log{"worker"});
}

TEST_F(GuestCalls, DuplicateOverridesThrowButNullPairsAreSkipped) {
    try {
        set_function_overrides({{0x8C020000, override_fn}, {0xAC020000, other_override_fn}});
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "duplicate guest address in function overrides");
    }
    set_function_overrides({{0x8C020000, override_fn}, {0x0C020000, nullptr}});
    call_indirect(ctx, mem, 0x8C020000);
    EXPECT_EQ(g_log, Log{"override"});
}

TEST_F(GuestCalls, InterpretRangeAndSetGoToTheHooksUnlessOverridden) {
    set_hooks(&recorder);
    ASSERT_EQ(find_function(0x8C020000, &mem), fn_8c020000);  // cached before the range is set
    set_interpret_range(0x8C020000, 0xAC020010);
    EXPECT_EQ(find_function(0x8C020000, &mem), nullptr);
    EXPECT_EQ(find_function(0x8C010000, &mem), fn_8c010000);
    ctx.pc = 0x8C050012;
    call_indirect(ctx, mem, 0x8C020004);  // inside worker, which has a resume entry
    call_indirect(ctx, mem, 0x8C020000);
    set_function_overrides({{0x8C020000, override_fn}});
    call_indirect(ctx, mem, 0x8C020000);
    EXPECT_EQ(recorder.calls, (Log{"untranslated 0x8c020004 from 0x8c050012",
                                   "untranslated 0x8c020000 from 0x8c050012"}));
    EXPECT_EQ(g_log, Log{"override"});

    set_interpret_range(0x8C020000, 0x8C020000);  // equal bounds: off
    EXPECT_EQ(find_function(0x8C020000, &mem), fn_8c020000);

    recorder.calls.clear();
    set_interpret_functions({{0x8C030000, 0x8C030010}, {0x8C040010, 0x8C040000}});
    EXPECT_EQ(find_function(0x8C030000, &mem), nullptr);
    EXPECT_EQ(find_function(0x8C040000, &mem), fn_8c040000);  // the reversed pair was dropped
    EXPECT_EQ(find_function(0x8C030010, &mem), nullptr);  // no row there anyway
    resume_at(ctx, mem, 0x8C030008);
    EXPECT_EQ(recorder.calls, Log{"resume 0x8c030008"});

    set_hooks(nullptr);
    ctx.pc = 0x8C050012;
    try {
        call_indirect(ctx, mem, 0x8C030000);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "untranslated call target 0x8c030000 from pc 0x8c050012");
    }
}

TEST_F(GuestCalls, UntranslatedTargetsThrowOnlyWithoutHooks) {
    ctx.pc = 0x8C010004;
    try {
        call_indirect(ctx, mem, 0x8C0B0000);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "untranslated call target 0x8c0b0000 from pc 0x8c010004");
    }
    EXPECT_THROW(call_indirect(ctx, mem, 0x8C040004), std::runtime_error);  // no resume entry

    set_hooks(&recorder);
    call_indirect(ctx, mem, 0x8C0B0000);
    call_guest_indirect(ctx, mem, 0x8C040004);
    EXPECT_EQ(recorder.calls, (Log{"untranslated 0x8c0b0000 from 0x8c010004",
                                   "untranslated 0x8c040004 from 0x8c010004"}));
}

// --- transfers ------------------------------------------------------------------------------

TEST_F(GuestCalls, IndirectTransferIntoAFunctionResumesIt) {
    ctx.r[14] = kBasePr;
    call_indirect(ctx, mem, 0x8C010010);
    EXPECT_EQ(g_log, Log{"main@10"});
    EXPECT_EQ(ctx.pc, 0x8C010010u);
    EXPECT_EQ(ctx.cycles, 1u);
}

TEST_F(GuestCalls, TailTransfersPushNoFrameAndKeepPr) {
    static GuestCallFrame* seen_frame;
    static u32 seen_pr;
    set_function_overrides({{0x8C0A0000, [](Ctx& c, Memory&) {
                                 seen_frame = guest_call_frame;
                                 seen_pr = c.pr;
                             }}});
    ctx.r[1] = 2;
    fn_8c050000(ctx, mem);  // call_direct to worker
    ctx.r[2] = 0x8C0A0000;
    fn_8c050010(ctx, mem);  // call_indirect through r2
    EXPECT_EQ(g_log, (Log{"tail", "worker", "jmp"}));
    EXPECT_EQ(seen_frame, nullptr);
    EXPECT_EQ(seen_pr, kBasePr);
    EXPECT_EQ(ctx.pr, kBasePr);
}

TEST_F(GuestCalls, GuardedCallsLinkFramesAndCallTheTracers) {
    static std::vector<GuestCallFrame> frames;
    frames.clear();
    set_function_overrides({{0x8C0A0000, [](Ctx&, Memory&) { frames.push_back(*guest_call_frame); }}});
    Log traced;
    guest_call_hook = [&](Ctx&, Memory&, u32 target) { traced.push_back("call " + hex(target)); };
    guest_call_return_hook = [&](Ctx&, Memory&, u32 target, u32 call_pc, u32 ret) {
        traced.push_back("return " + hex(target) + " " + hex(call_pc) + " " + hex(ret));
    };
    ctx.pc = 0x8C010004;
    ctx.pr = 0x8C010008;
    ctx.r[15] = 0x8CFFFF00;
    ctx.gbr = 0x8C200000;
    call_guest_direct(ctx, mem, 0x8C0A0000, override_fn);
    ctx.pc = 0x8C010104;
    ctx.pr = 0x8C010108;
    call_guest_indirect(ctx, mem, 0x8C0A0000);
    EXPECT_EQ(guest_call_frame, nullptr);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].prev, nullptr);
    EXPECT_EQ(frames[0].ctx, &ctx);
    EXPECT_EQ(frames[0].pr, 0x8C010008u);
    EXPECT_EQ(frames[0].r15, 0x8CFFFF00u);
    EXPECT_EQ(frames[0].gbr, 0x8C200000u);
    EXPECT_FALSE(frames[0].rte_returned);
    EXPECT_EQ(frames[1].pr, 0x8C010108u);
    EXPECT_EQ(traced, (Log{"call 0x8c0a0000", "return 0x8c0a0000 0x8c010004 0x8c010008",
                           "call 0x8c0a0000", "return 0x8c0a0000 0x8c010104 0x8c010108"}));

    // A callee that faults: the frame is popped, no return trace.
    traced.clear();
    ctx.r[1] = 5;
    EXPECT_THROW(call_guest_direct(ctx, mem, 0x8C020000, fn_8c020000), std::runtime_error);
    EXPECT_EQ(guest_call_frame, nullptr);
    EXPECT_EQ(traced, Log{"call 0x8c020000"});
}

// An RTE inside the call that returned through it (the machine's fast path marks the frame).
void fn_rte_returns(Ctx& ctx, Memory&) {
    guest_call_frame->rte_returned = true;
    ctx.pc = 0x8C0DEAD0;
    ctx.cycles = 100;
}

TEST_F(GuestCalls, FrameReturnedByRtePollsAtTheReturnAddress) {
    ctx.pr = 0x8C010008;
    ctx.deadline = 50;
    call_guest_direct(ctx, mem, 0x8C0C0000, fn_rte_returns);
    EXPECT_EQ(ctx.pc, 0x8C010008u);
    EXPECT_EQ(ctx.deadline, kNoDeadline);  // bare: nothing is due again

    set_hooks(&recorder);
    ctx.pr = 0x8C010108;
    ctx.deadline = 50;
    call_guest_direct(ctx, mem, 0x8C0C0000, fn_rte_returns);
    EXPECT_EQ(recorder.calls, Log{"poll 0x8c010108"});

    ctx.deadline = 500;  // not due: no poll
    call_guest_direct(ctx, mem, 0x8C0C0000, fn_rte_returns);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(GuestCalls, RteReturnedPropagatesToTheEnclosingFrameOfTheSameContext) {
    static bool outer_marked;
    static Ctx other;
    // Outer calls inner on its own context, then on another context.
    auto outer = [](Ctx& c, Memory& m) {
        call_guest_direct(c, m, 0x8C0C0000, fn_rte_returns);
        outer_marked = guest_call_frame->rte_returned;
        guest_call_frame->rte_returned = false;
        other.deadline = kNoDeadline;
        call_guest_direct(other, m, 0x8C0C0000, fn_rte_returns);
        outer_marked = outer_marked && !guest_call_frame->rte_returned;
    };
    call_guest_direct(ctx, mem, 0x8C0C1000, outer);
    EXPECT_TRUE(outer_marked);
    EXPECT_EQ(guest_call_frame, nullptr);
}

TEST_F(GuestCalls, RtsWithChangedPrIsANonLocalReturn) {
    ctx.r[1] = 1;
    const u64 before = g_nonlocal_count;
    try {
        fn_8c020000(ctx, mem);
        FAIL() << "no exception";
    } catch (const NonLocalReturn& e) {
        EXPECT_EQ(e.target(), 0x8C010010u);
    }
    EXPECT_EQ(ctx.pc, 0x8C010010u);
    EXPECT_EQ(g_nonlocal_count, before + 1);
    EXPECT_NE(g_nonlocal_t0, 0u);
    g_nonlocal_t0 = 0;
}

// --- run_guest and resumption ---------------------------------------------------------------

TEST_F(GuestCalls, RunGuestFollowsEveryKindOfReturn) {
    struct Case {
        u32 mode;
        Log log;
        u64 nonlocal;
    };
    const Case cases[] = {
        {2, {"main", "worker", "main@08"}, 0},               // plain returns
        {1, {"main", "worker", "main@10"}, 1},               // switch to main's task point
        {3, {"main", "worker", "helper@08", "main@08"}, 1},  // resumed code returns to a lost frame
        {4, {"main", "worker"}, 1},                          // straight back to the caller of run_guest
    };
    for (const Case& c : cases) {
        SetUp();
        ctx.r[1] = c.mode;
        const u64 count = g_nonlocal_count;
        run_guest(ctx, mem, 0x8C010000);
        EXPECT_EQ(g_log, c.log) << "mode " << c.mode;
        EXPECT_EQ(g_nonlocal_count - count, c.nonlocal) << "mode " << c.mode;
        EXPECT_EQ(g_nonlocal_t0, 0u);
        EXPECT_EQ(ctx.pr, kBasePr);
        EXPECT_EQ(guest_call_frame, nullptr);
    }
}

TEST_F(GuestCalls, RunGuestFromANativeEntryAndOtherExceptionsPassThrough) {
    ctx.r[1] = 1;
    run_guest(ctx, mem, fn_8c010000);
    EXPECT_EQ(g_log, (Log{"main", "worker", "main@10"}));

    ctx.r[1] = 5;
    EXPECT_THROW(run_guest(ctx, mem, 0x8C010000), std::runtime_error);
    EXPECT_EQ(guest_call_frame, nullptr);
}

TEST_F(GuestCalls, ResumeAtEntryInsideAndNowhere) {
    ctx.r[1] = 2;
    resume_at(ctx, mem, 0x8C010000);  // a function's start: its entry
    EXPECT_EQ(g_log, (Log{"main", "worker", "main@08"}));

    g_log.clear();
    ctx.r[14] = kBasePr;
    resume_at(ctx, mem, 0x8C010008);  // inside: the resume entry
    EXPECT_EQ(g_log, Log{"main@08"});
    EXPECT_EQ(ctx.pc, 0x8C010008u);

    try {
        resume_at(ctx, mem, 0x8C0B0000);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot resume translated code at 0x8c0b0000");
    }
    EXPECT_THROW(resume_at(ctx, mem, 0x8C040004), std::runtime_error);  // no resume entry

    set_hooks(&recorder);
    resume_at(ctx, mem, 0x8C0B0000);
    resume_at(ctx, mem, 0x8C040004);
    resume_at(ctx, mem, 0x8C020010);  // just past worker's end
    EXPECT_EQ(recorder.calls,
              (Log{"resume 0x8c0b0000", "resume 0x8c040004", "resume 0x8c020010"}));
}

TEST_F(GuestCalls, ResumePcThatIsNoResumePointMissesBeforeCountingCycles) {
    set_hooks(&recorder);
    resume_at(ctx, mem, 0x8C010004);
    EXPECT_EQ(recorder.calls, Log{"resume 0x8c010004"});
    EXPECT_EQ(ctx.cycles, 0u);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(GuestCalls, EntryCheckPollsAtTheResumePc) {
    set_hooks(&recorder);
    ctx.deadline = 0;
    ctx.r[14] = kBasePr;
    resume_at(ctx, mem, 0x8C010010);
    ctx.deadline = 0;
    ctx.r[1] = 2;
    fn_8c020000(ctx, mem);
    EXPECT_EQ(recorder.calls, (Log{"poll 0x8c010010", "poll 0x8c020000"}));
}

void fn_big__resume(Ctx&, Memory&, u32 pc) { g_log.push_back("big " + hex(pc)); }
void fn_big(Ctx& c, Memory& m) { fn_big__resume(c, m, 0); }
void fn_small(Ctx&, Memory&) {}

TEST_F(GuestCalls, ContainingFunctionLooksBackAtMost1024Rows) {
    // A long function, then 1024 short rows without an end address inside it.
    static std::vector<FunctionEntry> rows = [] {
        std::vector<FunctionEntry> r{{0x8C100000, fn_big, nullptr, 0, 0x8C110000, fn_big__resume}};
        for (u32 k = 0; k < 1024; ++k)
            r.push_back({0x8C100010 + 16 * k, fn_small, nullptr, 0, 0, nullptr});
        return r;
    }();
    static const bool registered = (register_functions(rows.data(), rows.size()), true);
    ASSERT_TRUE(registered);
    set_hooks(&recorder);
    resume_at(ctx, mem, 0x8C100004);                // no short row below: found at once
    resume_at(ctx, mem, 0x8C100010 + 16 * 1022 + 4);  // the long row is the 1024th back
    resume_at(ctx, mem, 0x8C100010 + 16 * 1023 + 4);  // the 1025th: not found
    EXPECT_EQ(g_log, (Log{"big 0x8c100004", "big 0x8c103ff4"}));
    EXPECT_EQ(recorder.calls, Log{"resume 0x8c104004"});
}

// The switch is read once per process, so the traced run happens in a child process.
TEST_F(GuestCalls, NonLocalTraceNamesEveryStep) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ORVEX_TRACE_NONLOCAL", "1", 1);
            ctx.r[1] = 3;
            ctx.r[15] = 0x8CFFFF00;
            run_guest(ctx, mem, 0x8C010000);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "nonlocal: rts from pc 0x8c010004 to 0x8c030008 \\(r15 0x8cffff00\\)\n"
        "resume: 0x8c030008 -> inside 0x0c030000 \\(pr 0x8c030008 r15 0x8cffff00\\)\n"
        "run_guest: resumed code returned \\(pc 0x8c030008\\), continuing at pr 0x8c010008\n"
        "resume: 0x8c010008 -> inside 0x0c010000 \\(pr 0x8c010008 r15 0x8cffff00\\)\n");
}

// --- instrumentation ------------------------------------------------------------------------

struct RecordingCheck : CallCheck {
    std::vector<std::string> calls;
    void enter(u32 a, u32 mode) override { calls.push_back("enter " + hex(a) + " " + std::to_string(mode)); }
    void exit(u32 a) override { calls.push_back("exit " + hex(a)); }
};

struct ScopeInDestructor {
    ~ScopeInDestructor() { ReplayScope scope(0x8C000300, 0); }
};

TEST_F(GuestCalls, ReplayScopeReportsExitOnlyOnNormalReturn) {
    { ReplayScope untouched(0x8C000000, 1); }  // no active check
    RecordingCheck check;
    set_call_check(&check);
    { ReplayScope scope(0x8C000100, 5); }
    try {
        ReplayScope scope(0x8C000200, 0);
        throw NonLocalReturn(0x8C000000);
    } catch (const NonLocalReturn&) {
    }
    try {
        ScopeInDestructor d;  // its scope opens and closes while an exception is in flight
        throw std::runtime_error("unwind");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(check.calls, (Log{"enter 0x8c000100 5", "exit 0x8c000100", "enter 0x8c000200 0",
                                "enter 0x8c000300 0", "exit 0x8c000300"}));
}

TEST_F(GuestCalls, ReturnTraceWritesOneLinePerRts) {
    const std::string path = ::testing::TempDir() + "orvex_return_trace.txt";
    setenv("ORVEX_TRACE_RETURNS", path.c_str(), 1);
    for (u32 i = 0; i < 16; ++i) ctx.r[i] = 0x100 + i;
    ctx.pr = 0x8C010008;
    ctx.sr = 0x700000F0;
    ctx.t = 1;
    trace_return(ctx, mem, 0x8C020006);
    trace_return(ctx, mem, 0x8C020008);
    std::fflush(nullptr);
    std::ifstream in(path);
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    EXPECT_EQ(line1,
              "8c020006 00000100 00000101 00000102 00000103 00000104 00000105 00000106 00000107 "
              "00000108 00000109 0000010a 0000010b 0000010c 0000010d 0000010e 0000010f 8c010008 "
              "700000f1");
    EXPECT_EQ(line2.substr(0, 8), "8c020008");
}

}  // namespace
}  // namespace orvex::sh4
