// The thread switch on synthetic guest threads: test-only translated functions at made-up
// addresses, run through run_guest with no interpreter. Threads switch voluntarily and at the
// return of an interrupt many times; each resumes where it stopped with its registers intact.
#include <bit>

#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "gen/tavun_part_02/thread_switch.h"
#include "gen/units.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kernel/kernel_test.h"
#include "tests/gen/kernel/machine_hooks.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kTable = 0x8c188fa0;
constexpr u32 kSlotMain = kTable;
constexpr u32 kSlotB = kTable + 8;
// Test words: iteration counters, register mismatches, the switch hook's log.
constexpr u32 kCountMain = 0x8c600000;
constexpr u32 kCountB = 0x8c600004;
constexpr u32 kErrors = 0x8c600008;
constexpr u32 kIterations = 0x8c60000c;   // how many passes the main thread makes
constexpr u32 kVoluntaryEvery = 0x8c600010;  // 0 = never switch voluntarily
constexpr u32 kHookCalls = 0x8c600014;
constexpr u32 kBlockB = 0x8c501c00;  // ((0x8c500000 + 0x2000) & ~31) - 1024

// Checks and renews the registers a thread keeps across a switch: r9, MACL, fr3 and xf5 derive
// from the pass count in r8; a mismatch counts an error.
void check_and_mark(Fn& f, u32 salt) {
    Ctx& c = f.c;
    u32* r = f.r;
    if (r[8] != 0) {
        const bool ok = r[9] == (r[8] ^ salt) && c.macl == r[8] * 3 + salt &&
                        c.fr[3] == float(r[8] + salt) && c.xf[5] == float(r[8]) &&
                        c.gbr == f.ld32(f.ld32(kCurrentThreadSlot));
        if (!ok) f.st32(kErrors, f.ld32(kErrors) + 1);
    }
    r[8] += 1;
    r[9] = r[8] ^ salt;
    c.macl = r[8] * 3 + salt;
    c.fr[3] = float(r[8] + salt);
    c.xf[5] = float(r[8]);
}

// The main thread: passes until the iteration word, every n-th a voluntary switch to thread B.
TAVUN_FUNCTION(fn_8c7a0000) {
    Fn f(ctx, mem, resume_pc, 0x8c7a0000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7a0000: goto entry;
    case 0x8c7a0010: goto pass;
    case 0x8c7a0024: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
pass:
    check_and_mark(f, 0xa5a5);
    f.st32(kCountMain, f.ld32(kCountMain) + 1);
    r[1] = f.ld32(kVoluntaryEvery);
    if (r[1] != 0 && r[8] % r[1] == 0) {
        r[4] = kSlotB;
        f.call(0x8c03c6a4, fn_8c03c6a4, 0x8c7a0024);
    }
switched:
    if (r[8] < f.ld32(kIterations)) {
        f.loop_head(0x8c7a0010);
        goto pass;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Thread B: passes forever, every n-th a voluntary switch back to the main thread.
TAVUN_FUNCTION(fn_8c7a1000) {
    Fn f(ctx, mem, resume_pc, 0x8c7a1000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7a1000: goto entry;
    case 0x8c7a1010: goto pass;
    case 0x8c7a1024: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    // A new thread starts from its image: r4 = the argument, r15 = GBR = its block, the rest 0.
    {
        bool clean = r[4] == 0x77 && r[15] == kBlockB && ctx.gbr == kBlockB && ctx.pr == 0 &&
                     ctx.mach == 0 && ctx.macl == 0 && ctx.fpul == 0;
        for (int n = 0; n < 15; ++n)
            if (n != 4 && r[n] != 0) clean = false;
        for (int n = 0; n < 16; ++n)
            if (ctx.fr[n] != 0.0f || ctx.xf[n] != 0.0f) clean = false;
        if (!clean) f.st32(kErrors, f.ld32(kErrors) + 100);
    }
    r[8] = 0;
pass:
    check_and_mark(f, 0x5a5a);
    f.st32(kCountB, f.ld32(kCountB) + 1);
    r[1] = f.ld32(kVoluntaryEvery);
    if (r[1] != 0 && r[8] % r[1] == 0) {
        r[4] = kSlotMain;
        f.call(0x8c03c6a4, fn_8c03c6a4, 0x8c7a1024);
    }
switched:
    f.loop_head(0x8c7a1010);
    goto pass;
}

// The level-6 interrupt routine: asks for a switch to the thread that is not running.
TAVUN_FUNCTION(fn_8c7a2000) {
    Fn f(ctx, mem, resume_pc, 0x8c7a2000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7a2000: goto entry;
    case 0x8c7a2014: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kCurrentThreadSlot) == kSlotMain ? kSlotB : kSlotMain;
    f.call(0x8c03c8a4, fn_8c03c8a4, 0x8c7a2014);
requested:
    ctx.pr = f.pop();
    return f.rts();
}

// The switch hook: counts its calls and checks it runs before the current slot changes.
TAVUN_FUNCTION(fn_8c7a3000) {
    Fn f(ctx, mem, resume_pc, 0x8c7a3000);
    u32* r = f.r;
    if (f.at() != 0x8c7a3000) return f.miss();
    f.enter();
    if (r[4] != f.ld32(kCurrentThreadSlot) || r[5] != f.ld32(kThreadSwitchTarget))
        f.st32(kErrors, f.ld32(kErrors) + 1000);
    f.st32(kHookCalls, f.ld32(kHookCalls) + 1);
    return f.rts();
}

TAVUN_ROWS(kernel_switch_test) = {
    TAVUN_ROW(0x8c7a0000, fn_8c7a0000, 0x8c7a0100),
    TAVUN_ROW(0x8c7a1000, fn_8c7a1000, 0x8c7a1100),
    TAVUN_ROW(0x8c7a2000, fn_8c7a2000, 0x8c7a2100),
    TAVUN_ROW(0x8c7a3000, fn_8c7a3000, 0x8c7a3100),
};

class ThreadSwitch : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        for (u32 a : {0x8c7a0000u, 0x8c7a1000u, 0x8c7a2000u, 0x8c7a3000u}) stubs.allow(a);
        // The RTE at VBR+0x000 that ends an interrupt.
        stubs.stub(kVbr, {.action = [](sh4::Ctx& c, Memory& m) {
                              if (!sh4::rte(c, m)) sh4::nonlocal_return(c, m, c.pc);
                          }});
        machine.install();
        ctx.sr = 0x500000f0;  // start-up: BL set, IMASK 15
        ASSERT_TRUE(call(fn_8c02248a, kTable, 16, kTable, 0));
        ASSERT_TRUE(call(fn_8c039780, kExceptionStackMode, kTable));
        set_imask(0);  // a new thread starts with its creator's SR
        ASSERT_TRUE(call(fn_8c022240, 0x8c500000, 0x2000, 0x8c7a1000, 0x77));
        ASSERT_EQ(ctx.r[0], kSlotB);
        mem.put32(kVbr + handler_slot(0x320), 0x8c7a2000);
    }
    void TearDown() override {
        machine.uninstall();
        KernelTest::TearDown();
    }
    void run_main() { run_guest(fn_8c7a0000); }

    MachineHooks machine;
};

TEST_F(ThreadSwitch, VoluntarySwitchesResumeEachThreadAtItsCall) {
    mem.put32(kIterations, 300);
    mem.put32(kVoluntaryEvery, 1);
    mem.put32(kThreadSwitchHook, 0x8c7a3000);
    ctx.r[10] = 0x1010;
    ctx.fr[7] = 2.5f;
    run_main();
    EXPECT_EQ(mem.get32(kErrors), 0u);
    EXPECT_EQ(mem.get32(kCountMain), 300u);
    EXPECT_EQ(mem.get32(kCountB), 300u) << "B runs one pass per switch from the main thread";
    EXPECT_EQ(mem.get32(kHookCalls), 600u);
    EXPECT_EQ(mem.get32(kCurrentThreadSlot), kSlotMain);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.r[15], kStackTop) << "the main thread's stack is balanced";
    EXPECT_EQ(ctx.gbr, kMainThreadBlock);
    EXPECT_EQ(ctx.r[10], 0x1010u);
    EXPECT_EQ(ctx.fr[7], 2.5f);
    EXPECT_EQ(imask(), 0u);
    EXPECT_TRUE(hooks.resumed.empty());
    EXPECT_TRUE(machine.resumed.empty()) << "no pc fell to the interpreter";
    EXPECT_TRUE(machine.untranslated.empty());
}

TEST_F(ThreadSwitch, InterruptReturnsSwitchThreadsWhereTheyWereInterrupted) {
    mem.put32(kIterations, 2000);
    mem.put32(kVoluntaryEvery, 0);
    machine.poll_every_check = true;
    machine.poll_budget = 1000000;
    ctx.deadline = 0;
    u64 polls = 0;
    machine.want_interrupt = [&](sh4::Ctx& c) {
        const bool loop_head = c.pc == 0x8c7a0010 || c.pc == 0x8c7a1010;
        return loop_head && ++polls % 7 == 0;
    };
    run_main();
    EXPECT_EQ(mem.get32(kErrors), 0u);
    EXPECT_EQ(mem.get32(kCountMain), 2000u);
    EXPECT_GT(mem.get32(kCountB), 1500u);
    EXPECT_GT(machine.task_switches, 400u);
    EXPECT_EQ(mem.get32(kNestingDepth), 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.sr & kSrBl, 0u) << "the resumed thread runs with its interrupted SR";
    EXPECT_TRUE(machine.resumed.empty());
    EXPECT_TRUE(machine.untranslated.empty());
}

TEST_F(ThreadSwitch, VoluntaryAndInterruptSwitchesMix) {
    mem.put32(kIterations, 1500);
    mem.put32(kVoluntaryEvery, 5);
    mem.put32(kThreadSwitchHook, 0x8c7a3000);
    machine.poll_every_check = true;
    machine.poll_budget = 1000000;
    ctx.deadline = 0;
    u64 polls = 0;
    machine.want_interrupt = [&](sh4::Ctx& c) {
        const bool loop_head = c.pc == 0x8c7a0010 || c.pc == 0x8c7a1010;
        return loop_head && ++polls % 3 == 0;
    };
    run_main();
    EXPECT_EQ(mem.get32(kErrors), 0u);
    EXPECT_EQ(mem.get32(kCountMain), 1500u);
    EXPECT_GT(machine.task_switches, 100u);
    EXPECT_GT(mem.get32(kHookCalls), machine.task_switches);
    EXPECT_TRUE(machine.resumed.empty());
}

TEST_F(ThreadSwitch, SecondRequestInOneInterruptOnlyChangesTheTarget) {
    // An interrupt frame as the exception-stack routine leaves it below the stack top.
    mem.put32(kTable - 8, 0x8c7a0010);
    mem.put32(kTable - 4, 0x40000001);
    set_imask(6);
    ctx.t = 1;
    ASSERT_TRUE(call(fn_8c03c8a4, kSlotB));
    ASSERT_TRUE(call(fn_8c03c8a4, kSlotMain));
    EXPECT_EQ(mem.get32(kThreadSwitchTarget), kSlotMain);
    EXPECT_EQ(mem.get32(kThreadResumePc), 0x8c7a0010u);
    EXPECT_EQ(mem.get32(kThreadResumeSr), 0x40000001u);
    EXPECT_EQ(mem.get32(kTable - 8), kSwitchResumePoint);
    EXPECT_EQ(mem.get32(kTable - 4), 0x50000001u);
    EXPECT_EQ(imask(), 6u);
    EXPECT_EQ(ctx.t, 1u);
}

// The save and the restore move every register and nothing else: a voluntary switch to the
// running thread returns to its caller with the whole register set as it was at the call.
TEST_F(ThreadSwitch, SwitchToTheRunningThreadKeepsEveryRegister) {
    for (int n = 0; n < 15; ++n) ctx.r[n] = 0x1000 + 0x11 * n;
    ctx.r[4] = kSlotMain;
    for (int n = 0; n < 8; ++n) ctx.r_bank[n] = 0x2000 + n;
    for (int n = 0; n < 16; ++n) {
        ctx.fr[n] = float(n) + 0.5f;
        ctx.xf[n] = -float(n) - 0.25f;
    }
    ctx.mach = 0x3001;
    ctx.macl = 0x3002;
    ctx.fpul = 0x3003;
    ctx.t = 1;
    set_imask(3);
    const sh4::Ctx before = ctx;
    sh4::run_guest(ctx, mem, fn_8c03c6a4);
    expect_same_registers(before);
    EXPECT_EQ(mem.get32(kCurrentThreadSlot), kSlotMain);
    EXPECT_TRUE(machine.resumed.empty());
}

// The module's rows tile its code, 0x8c03c648 up to its end at 0x8c03c8e2 (exclusive), and
// nothing past it: the data words behind the code are no function.
TEST(ThreadSwitchRows, TileTheModuleUpToItsEnd) {
    std::vector<std::pair<u32, u32>> rows;
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.address >= 0x8c03c648 && row.entry.address < 0x8c03c8e2)
                rows.emplace_back(row.entry.address, row.entry.end_address);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().first, 0x8c03c648u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i - 1].second, rows[i].first);
    EXPECT_EQ(rows.back().second, 0x8c03c8e2u);
}

TEST_F(ThreadSwitch, ANewThreadStartsWithItsImage) {
    ctx.r[3] = 0x333;
    ctx.mach = 0x44;
    for (u32 i = 0; i < 16; ++i) mem.put32(kBlockB + 64 + 4 * i, 0xb0b00000 + i);
    mem.clear_logs();
    mem.put32(kVoluntaryEvery, 1);
    ctx.r[4] = kSlotB;
    ASSERT_TRUE(run_guest(fn_8c03c6a4));  // B runs one pass and switches back
    EXPECT_EQ(mem.get32(kCountB), 1u);
    EXPECT_EQ(mem.get32(kErrors), 0u) << "r4 held the creation argument";
    // The main thread's save area holds the state at its call.
    const u32 save = kMainThreadBlock + 128;
    EXPECT_EQ(mem.get32(save + kSaveSpc), kCallerPr);
    EXPECT_EQ(mem.get32(save + kSaveR1 + 4 * 2), 0x333u);
    EXPECT_EQ(mem.get32(save + kSaveMach), 0x44u);
    // Each switch writes out the outgoing thread's store queues and refills them from the
    // incoming thread's area.
    std::vector<u32> to_b;
    for (const StoreRecord& st : mem.stores)
        if (st.address >= 0xe0501c40 && st.address < 0xe0501c80) to_b.push_back(u32(st.value));
    ASSERT_EQ(to_b.size(), 16u);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(to_b[i], 0xb0b00000 + i);
    EXPECT_NE(std::find(mem.unmapped.begin(), mem.unmapped.end(), 0xe000f040u), mem.unmapped.end());
    EXPECT_NE(std::find(mem.unmapped.begin(), mem.unmapped.end(), 0xe000f060u), mem.unmapped.end());
}

}  // namespace
}  // namespace orvex::gen::test

TAVUN_UNIT(kernel_switch_test)
