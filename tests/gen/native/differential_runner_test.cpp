// The differential runner proved on a hand-written twin and native entries that differ from it
// by one store pc, one poll or one cycle: each difference is found under both fast-write
// settings, and a faithful native shows none.

#include <gtest/gtest.h>

#include <string>

#include "gen/guest.h"
#include "port/native/contract_frame.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAddress = 0x8c0f0000;
constexpr u32 kCallee = 0x8c0f1000;
constexpr u32 kVariable = 0x8c100000;

void unreachable_callee(sh4::Ctx&, Memory&) { FAIL() << "the callee is stubbed"; }

// Saves r14 and pr, stores r4, stores one byte per pass of a count-down loop in r5, calls the
// callee and answers r4 + 1.
void twin(sh4::Ctx& ctx, Memory& mem) {
    Fn f(ctx, mem, 0, kAddress, Cycles::exact);
    u32* r = f.r;
    f.push_at(kAddress, r[14]);
    f.push_at(kAddress + 2, ctx.pr);
    f.st32_at(kAddress + 6, kVariable, r[4]);
    f.charge(5);
loop:
    if (r[5] != 0) {
        f.st8_at(kAddress + 0x10, kVariable + 4 + r[5], r[5]);
        r[5] -= 1;
        f.charge(4);
        f.loop_head(kAddress + 0xe);
        goto loop;
    }
    f.call(kCallee, unreachable_callee, kAddress + 0x20);
    ctx.pr = f.pop();
    r[14] = f.pop();
    r[0] = r[4] + 1;
    f.charge(3);
    return f.rts();
}

enum class Fault { none, store_pc, poll, cycle };

template <Fault fault>
void native(sh4::Ctx& ctx, Memory& mem) {
    static bool entered = false;
    tavun::ContractFrame f(ctx, mem, kAddress, "differential_proof", entered);
    u32* r = f.r;
    f.push(kAddress, r[14]);
    f.push(kAddress + 2, ctx.pr);
    tavun::view::st32(kAddress + 6, kVariable, r[4]);
    f.charge(5);
    while (r[5] != 0) {
        tavun::view::st8(fault == Fault::store_pc ? kAddress + 0x12 : kAddress + 0x10,
                         kVariable + 4 + r[5], r[5]);
        r[5] -= 1;
        f.charge(4);
        if (fault != Fault::poll) f.poll(kAddress + 0xe);
    }
    f.call(kCallee, kAddress + 0x20, "differential_proof");
    ctx.pr = f.pop();
    r[14] = f.pop();
    r[0] = r[4] + 1;
    f.charge(fault == Fault::cycle ? 4 : 3);
    f.close(kAddress + 0x28);
}

DifferentialCase make_case(sh4::GuestFn entry) {
    DifferentialCase c;
    c.name = "hand-written twin";
    c.address = kAddress;
    c.twin = twin;
    c.native = entry;
    c.state = [](FixtureMemory&, sh4::Ctx& ctx, CalleeStubs& stubs) {
        ctx.r[4] = 0x1234;
        ctx.r[5] = 3;
        ctx.r[14] = 0xeeee;
        stubs.stub(kCallee, returns(0x99));
    };
    return c;
}

TEST(DifferentialRunner, FindsOneStorePcPollOrCycle) {
    struct Case {
        const char* name;
        sh4::GuestFn entry;
        const char* first_difference;  // empty: none expected
    };
    const Case cases[] = {
        {"faithful native", native<Fault::none>, ""},
        {"one byte store with another pc", native<Fault::store_pc>, "native 0x8c100007/1 = 0x00000003 pc 0x8c0f0012"},
        {"the loop head does not poll", native<Fault::poll>, "poll 1: twin 0x8c0f000e at cycle 9, native none"},
        {"one cycle more", native<Fault::cycle>, "cycles: twin 0x"},
    };
    for (const Case& c : cases) {
        for (FastWrite fast_write : {FastWrite::null, FastWrite::set}) {
            SCOPED_TRACE(std::string(c.name) + (fast_write == FastWrite::set ? ", fast-write set" : ", fast-write null"));
            const DifferentialCase d = make_case(c.entry);
            const DifferentialRun twin_run = run_differential(d, false, fast_write);
            const DifferentialRun native_run = run_differential(d, true, fast_write);
            EXPECT_EQ(twin_run.exit, "return");
            EXPECT_EQ(twin_run.ctx.r[0], 0x1235u);
            EXPECT_EQ(twin_run.calls.size(), 1u);
            const std::vector<std::string> found = differences(twin_run, native_run);
            if (!*c.first_difference) {
                EXPECT_TRUE(found.empty()) << found.front();
                continue;
            }
            ASSERT_FALSE(found.empty());
            bool named = false;
            for (const std::string& line : found) named = named || line.find(c.first_difference) != std::string::npos;
            EXPECT_TRUE(named) << found.front();
        }
    }
}

TEST(DifferentialRunner, ComparesThePollPositions) {
    const DifferentialCase d = make_case(native<Fault::poll>);
    const DifferentialRun twin_run = run_differential(d, false, FastWrite::null);
    const DifferentialRun native_run = run_differential(d, true, FastWrite::null);
    ASSERT_EQ(twin_run.polls.size(), 4u) << "entry and three loop heads";
    bool poll_line = false;
    for (const std::string& line : differences(twin_run, native_run)) poll_line = poll_line || line.rfind("poll 1", 0) == 0;
    EXPECT_TRUE(poll_line);
}

TEST(DifferentialRunner, SkipsACaseWhoseTwinIsAbsent) {
    DifferentialCase d = make_case(native<Fault::none>);
    d.twin = nullptr;
    EXPECT_FALSE(expect_same_as_twin(d));
    d.twin = twin;
    EXPECT_TRUE(expect_same_as_twin(d));
}

}  // namespace
}  // namespace orvex::gen::test
