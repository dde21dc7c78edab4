#include "tests/gen/kit/guest_test.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/guest_calls.h"
#include "tests/gen/kit/contract_hooks.h"
#include "tests/gen/kit/resume_points.h"

namespace orvex::gen::test {

void GuestTest::SetUp() {
    static const bool listed = [] {
        list_every_row();
        return true;
    }();
    (void)listed;
    storm_ = storm_mode();
    ctx = {};
    ctx.r[15] = kStackTop;
    ctx.pr = kCallerPr;
    ctx.pc = kCallerPc;
    ctx.deadline = sh4::kNoDeadline;
    hooks.install();
    stubs.install();
}

void GuestTest::TearDown() {
    stubs.uninstall();
    hooks.uninstall();
    if (const std::string out = digest_output(); !out.empty()) {
        write_digests(out, digests_);
    } else if (storm_mode() && !digests_.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::vector<RunDigest> plain;
        if (plain_twin_digests(std::string(info->test_suite_name()) + "." + info->name(), plain))
            expect_same_digests(digests_, plain, switches_);
        else
            ADD_FAILURE() << "the plain run of this test could not be made";
    }
}

RunDigest GuestTest::digest_since(u64 cycles, std::size_t stores, std::size_t polls,
                                  std::size_t calls) const {
    // Cycles count from the run's start, so that one run's difference does not spill into the
    // next run's digest.
    RunDigest d;
    d.registers = register_digest(ctx);
    const u64 due = ctx.deadline == sh4::kNoDeadline ? ctx.deadline : ctx.deadline - cycles;
    d.cycles = Digest().add(ctx.cycles - cycles).add(due).value();
    Digest s, p, k;
    for (std::size_t i = stores <= mem.stores.size() ? stores : 0; i < mem.stores.size(); ++i) {
        const StoreRecord& st = mem.stores[i];
        s.add(st.address).add(st.size).add(st.value).add(st.pc);
    }
    for (std::size_t i = polls <= hooks.polls.size() ? polls : 0; i < hooks.polls.size(); ++i)
        p.add(hooks.polls[i].pc).add(hooks.polls[i].cycles - cycles);
    for (std::size_t i = calls <= stubs.calls.size() ? calls : 0; i < stubs.calls.size(); ++i) {
        const StubCall& c = stubs.calls[i];
        k.add(c.target).add(c.pc).add(c.pr).add(c.r).add(c.stack);
    }
    d.stores = s.value(), d.polls = p.value(), d.calls = k.value();
    return d;
}

bool GuestTest::storm_mode() {
    static const bool on = [] {
        const char* v = std::getenv("TAVUN_GEN_STORM");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

void GuestTest::plain_only(const std::string& reason) {
    storm_ = false;
    RecordProperty("plain_only", reason);
    if (storm_mode())
        std::fprintf(stderr, "no forced thread switches in this test: %s\n", reason.c_str());
}

void GuestTest::fill_registers() {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0x5a000000u + 0x111u * u32(i);
}

void GuestTest::run_checked(const std::function<void()>& code, bool follow_nonlocal) {
    // The run's digest, also when it ends by an exception the test expects.
    struct Digested {
        GuestTest& t;
        u64 cycles = t.ctx.cycles;
        std::size_t stores = t.mem.stores.size(), polls = t.hooks.polls.size(),
                    calls = t.stubs.calls.size();
        ~Digested() { t.digests_.push_back(t.digest_since(cycles, stores, polls, calls)); }
    } digested{*this};
    ContractHooks contract(ctx, storm_, expected_misses_);
    struct Count {
        GuestTest& t;
        ContractHooks& contract;
        ~Count() {
            t.storms += contract.storms();
            std::string where;
            for (u32 pc : contract.storm_pcs())
                where += (where.empty() ? "" : ", ") + describe_pc(pc);
            t.switches_.push_back(where.empty() ? "no pc" : where);
        }
    } count{*this, contract};
    const u32 base_pr = ctx.pr;
    // Whether the native frames now missing were removed by a storm rather than by the code's
    // own non-local return (after which the plain run resumes its callers too).
    bool lost_by_storm = false;
    // How one piece of guest code ended: returned natively, unwound to a pc to resume, or (a
    // non-local return to the starting pr) finished the run.
    struct End {
        enum { returned, unwound, finished } how;
        u32 pc = 0;
    };
    auto piece = [&](const std::function<void()>& body) -> End {
        try {
            body();
            return {End::returned};
        } catch (const StormSwitch& s) {
            lost_by_storm = true;
            return {End::unwound, s.target()};
        } catch (const sh4::NonLocalReturn& e) {
            if (!follow_nonlocal) throw;
            lost_by_storm = false;
            if (e.target() == base_pr) return {End::finished};
            return {End::unwound, e.target()};
        }
    };
    End end = piece(code);
    while (end.how == End::unwound) {
        const u32 pc = end.pc;
        end = piece([&] { sh4::resume_at(ctx, mem, pc); });
        if (end.how != End::returned) continue;
        if (contract.storm_pending()) {
            ADD_FAILURE() << "storm at " << describe_pc(pc)
                          << ": the code resumed there returned without polling again";
            throw ContractFailure("storm not resumed");
        }
        // The resumed code returned to a caller whose native frame is gone: resume that caller.
        if (ctx.pr == base_pr) break;
        end = {End::unwound, ctx.pr};
        if (lost_by_storm) contract.expect_resumption_poll(ctx.pr, ctx.cycles);
    }
}

bool GuestTest::run(sh4::GuestFn fn) {
    try {
        run_checked([&] { fn(ctx, mem); });
        return true;
    } catch (const PollBudgetExceeded& e) {
        ADD_FAILURE() << e.what();
    } catch (const UnexpectedGuestCall&) {
        // Already reported where it happened.
    } catch (const ContractFailure&) {
        // Already reported where it happened.
    }
    return false;
}

bool GuestTest::run_guest(sh4::GuestFn fn) {
    try {
        run_checked([&] { fn(ctx, mem); }, true);
        return true;
    } catch (const PollBudgetExceeded& e) {
        ADD_FAILURE() << e.what();
    } catch (const UnexpectedGuestCall&) {
    } catch (const ContractFailure&) {
    }
    return false;
}

u64 GuestTest::run_cycles(sh4::GuestFn fn) {
    const u64 start = ctx.cycles;
    run(fn);
    return ctx.cycles - start;
}

void GuestTest::expect_kept(const sh4::Ctx& before, std::initializer_list<int> changed) const {
    for (int i = 0; i < 16; ++i) {
        if (std::find(changed.begin(), changed.end(), i) != changed.end()) continue;
        EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
    EXPECT_EQ(ctx.pr, before.pr) << "pr";
    EXPECT_EQ(ctx.gbr, before.gbr) << "gbr";
    EXPECT_EQ(ctx.mach, before.mach) << "mach";
    EXPECT_EQ(ctx.macl, before.macl) << "macl";
    EXPECT_EQ(ctx.fpul, before.fpul) << "fpul";
    EXPECT_EQ(ctx.fpscr, before.fpscr) << "fpscr";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ctx.fr[i], before.fr[i]) << "fr" << i;
}

RunRecord GuestTest::record() const {
    RunRecord out{ctx, mem.stores, {}, hooks.polls, hooks.resumed};
    for (const StubCall& c : stubs.calls) out.calls.emplace_back(c.pc, c.pr);
    return out;
}

void expect_same_run(const RunRecord& storm, const RunRecord& plain) {
    const sh4::Ctx& a = storm.ctx;
    const sh4::Ctx& b = plain.ctx;
    EXPECT_EQ(std::vector<u32>(a.r, a.r + 16), std::vector<u32>(b.r, b.r + 16)) << "r0-r15";
    EXPECT_EQ(register_digest(a), register_digest(b)) << "float, banked or control registers";
    EXPECT_EQ(a.cycles, b.cycles);
    EXPECT_EQ(a.deadline, b.deadline);
    EXPECT_TRUE(storm.stores == plain.stores) << "store logs differ";
    EXPECT_TRUE(storm.calls == plain.calls) << "stub calls differ";
    EXPECT_TRUE(storm.polls == plain.polls) << "polls differ";
    EXPECT_EQ(storm.resumed, plain.resumed);
}

std::vector<u32> GuestTest::words_below_stack(u32 count) const {
    std::vector<u32> out;
    for (u32 i = 1; i <= count; ++i) out.push_back(mem.get32(ctx.r[15] - 4 * i));
    return out;
}

}  // namespace orvex::gen::test
