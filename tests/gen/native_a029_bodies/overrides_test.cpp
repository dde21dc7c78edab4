// The opt-in handler and indirect entries against their translated twins (one entry poll, as
// the twin makes); the logged entries count each call in their family's report, and a
// call that leaves by a non-local return counts no return.

#include "port/native/a029_bodies/overrides.h"
#include "port/native/catalogue.h"
#include "tests/gen/native_a029_bodies/a029_fixture.h"

namespace orvex::gen::test::a029 {
namespace {

constexpr u32 kEffectTask = 0x8c3b1000, kEffect = 0x8c3a0000, kArguments = 0x8c3f4000;

void handler_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
    actor_state(mem, ctx);
    mem.put32(kEffectTask + 0x10, kEffect);
    mem.put_words(kArguments, {0x0000fff0, 0x00000020});
    mem.put8(0x8c35b058 + 49, 2);
    stubs.stub(0x8c0b16d4, returns(kEffectTask));
    StubResult counter = returns(0x1234);
    counter.fr0 = 2.75f;
    stubs.stub(0x8c08d170, counter);
    for (u32 callee : {0x8c0939b0u, 0x8c0bf808u, 0x8c0b1788u, 0x8c086f54u}) stubs.stub(callee, returns(0x31));
    for (u32 callee : {0x8c0825e4u, 0x8c0c62d6u, 0x8c0bca62u, 0x8c0bf2b8u}) stubs.allow(callee);
    ctx.r[4] = 0x101;
    ctx.r[5] = kTask;
    ctx.r[6] = kArguments;
    ctx.fpscr = 0x00040001;
}

struct Logged {
    u32 address;
    sh4::GuestFn entry;
    tavun::overrides::ReportId report;
};

TEST(A029Overrides, LoggedHandlerEntriesLeaveWhatTheirTwinsLeaveAndCountTheirCalls) {
    using tavun::overrides::report;
    const Logged rows[] = {
        {0x8c0c4ace, tavun::call_a029_4ace_logged, tavun::overrides::report_a029_ec94_pair_entries},
        {0x8c0c4c32, tavun::call_a029_4c32_logged, tavun::overrides::report_a029_ec94_pair_entries},
        {0x8c0c5588, tavun::call_a029_5588_logged, tavun::overrides::report_a029_ec94_remaining_entries},
        {0x8c0c56f4, tavun::call_a029_56f4_logged, tavun::overrides::report_a029_ec94_remaining_entries},
        {0x8c0c5854, tavun::call_a029_5854_logged, tavun::overrides::report_a029_ec94_remaining_entries},
        {0x8c0c5b42, tavun::call_a029_5b42_logged, tavun::overrides::report_a029_ec94_remaining_entries},
        {0x8c0c5c38, tavun::call_a029_5c38_logged, tavun::overrides::report_a029_ec94_remaining_entries},
        {0x8c0c5238, tavun::call_a029_5238_logged, tavun::overrides::report_a029_ec94_bcde_entries},
        {0x8c0c53e0, tavun::call_a029_53e0_logged, tavun::overrides::report_a029_ec94_bcde_entries},
        {0x8c0c4f9c, tavun::call_a029_4f9c_logged, tavun::overrides::report_a029_ec94_bcde_entries},
        {0x8c0c59e0, tavun::call_a029_59e0_logged, tavun::overrides::report_a029_ec94_bcde_entries},
        {0x8c0c4d9c, tavun::call_a029_4d9c_logged, tavun::overrides::report_a029_ec94_bcde_entries},
    };
    for (const Logged& row : rows) {
        const u64 entries = report(row.report).entries, returned = report(row.report).returns;
        char name[32];
        std::snprintf(name, sizeof name, "0x%08x", row.address);
        expect_all_same({make_case(name, row.address, row.entry, handler_state)});
        EXPECT_GT(report(row.report).entries, entries) << name;
        EXPECT_EQ(report(row.report).entries - entries, report(row.report).returns - returned) << name;
    }
}

TEST(A029Overrides, IndirectEntriesLeaveWhatTheirTwinsLeave) {
    expect_all_same({make_case("sprite object fill", 0x8c0939b0, tavun::call_a029_939b0_logged,
                               [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                   actor_state(mem, ctx);
                                   stubs.stub(0x8c092c28, returns(0));
                                   ctx.r[4] = kActor + 0x9c;
                                   ctx.r[5] = 0x8c12afec;
                                   ctx.r[6] = 0x8c35b2e8;
                               }),
                     make_case("task delete", 0x8c0b1788, tavun::call_a029_0b1788_logged,
                               [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                   actor_state(mem, ctx);
                                   stubs.stub(0x8c079a54, returns(0x77));
                                   ctx.r[4] = kTask;
                               })});
}

// The allocator's call returns elsewhere: the handler leaves by a non-local return, counted as
// an entry without a return.
TEST(A029Overrides, AHandlerLeftByANonLocalReturnCountsNoReturn) {
    using tavun::overrides::report;
    auto& counters = report(tavun::overrides::report_a029_ec94_pair_entries);
    const u64 entries = counters.entries, returned = counters.returns;
    DifferentialCase c = make_case("non-local", 0x8c0c4ace, tavun::call_a029_4ace_logged,
                                   [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                       handler_state(mem, ctx, stubs);
                                       StubResult away = returns(0);
                                       away.action = [](sh4::Ctx& c, Memory& m) {
                                           c.pr = 0x8c0c6100;
                                           sh4::nonlocal_return(c, m, c.pr);
                                       };
                                       stubs.stub(0x8c0b16d4, away);
                                   });
    const DifferentialRun run = run_differential(c, true, FastWrite::set);
    EXPECT_NE(run.exit.find("non-local"), std::string::npos) << run.exit;
    EXPECT_EQ(counters.entries, entries + 1);
    EXPECT_EQ(counters.returns, returned);
}

}  // namespace
}  // namespace orvex::gen::test::a029
