#include "tests/gen/kit/guest_test.h"

#include <algorithm>

namespace orvex::gen::test {

void GuestTest::SetUp() {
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
}

void GuestTest::fill_registers() {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0x5a000000u + 0x111u * u32(i);
}

bool GuestTest::run(sh4::GuestFn fn) {
    try {
        fn(ctx, mem);
        return true;
    } catch (const PollBudgetExceeded& e) {
        ADD_FAILURE() << e.what();
    } catch (const UnexpectedGuestCall&) {
        // Already reported where it happened.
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

std::vector<u32> GuestTest::words_below_stack(u32 count) const {
    std::vector<u32> out;
    for (u32 i = 1; i <= count; ++i) out.push_back(mem.get32(ctx.r[15] - 4 * i));
    return out;
}

}  // namespace orvex::gen::test
