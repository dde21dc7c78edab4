// The kit's contract checks and storm mode on small functions written for these tests: a storm
// run ends exactly as the plain run, and each broken rule fails naming the function and the pc.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <string>
#include <vector>

#include "gen/guest.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen {
namespace {

constexpr u32 kOut = 0x8c320000;

TAVUN_DECLARE(fn_8c7c0100);

// Counts r4 down to 0; each pass calls the store routine with r5 = the count.
TAVUN_FUNCTION(fn_8c7c0000) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7c0000: goto entry;
    case 0x8c7c0008: goto pass;
    case 0x8c7c0010: goto stored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
pass:
    r[5] = r[4];
    f.call(0x8c7c0100, fn_8c7c0100, 0x8c7c0010);
stored:
    r[4] -= 1;
    if (r[4] != 0) {
        f.loop_head(0x8c7c0008);
        goto pass;
    }
    ctx.pr = f.pop();
    return f.rts();
}

// Stores r5 at kOut + 4 * r5 and adds it into r0.
TAVUN_FUNCTION(fn_8c7c0100) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0100);
    u32* r = f.r;
    if (f.at() != 0x8c7c0100) return f.miss();
    f.enter();
    f.st32(kOut + 4 * r[5], r[5]);
    r[0] += r[5];
    return f.rts();
}

// Broken: its loop head polls at 0x8c7c0206, which the dispatch does not name.
TAVUN_FUNCTION(fn_8c7c0200) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0200);
    u32* r = f.r;
    if (f.at() != 0x8c7c0200) return f.miss();
    f.enter();
loop:
    r[4] -= 1;
    if (r[4] != 0) {
        f.loop_head(0x8c7c0206);
        goto loop;
    }
    return f.rts();
}

// Broken: its call returns to 0x8c7c030c, which the dispatch does not name.
TAVUN_FUNCTION(fn_8c7c0300) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0300);
    if (f.at() != 0x8c7c0300) return f.miss();
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c7c0100, fn_8c7c0100, 0x8c7c030c);
    ctx.pr = f.pop();
    return f.rts();
}

// Broken: r0 = 3 * r4 + the callee's addition, with 3 * r4 kept in a C++ local across the call.
TAVUN_FUNCTION(fn_8c7c0400) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0400);
    u32* r = f.r;
    u32 sum = 0;
    switch (f.at()) {
    case 0x8c7c0400: goto entry;
    case 0x8c7c040c: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    sum = 3 * r[4];
    r[0] = 0;
    r[5] = 1;
    f.call(0x8c7c0100, fn_8c7c0100, 0x8c7c040c);
returned:
    r[0] += sum;
    ctx.pr = f.pop();
    return f.rts();
}

// Broken: its loop head is a resume point, but at 0x8c7c0520, past the row's end.
TAVUN_FUNCTION(fn_8c7c0500) {
    Fn f(ctx, mem, resume_pc, 0x8c7c0500);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7c0500: f.enter(); goto loop;
    case 0x8c7c0520: goto loop;
    default: return f.miss();
    }
loop:
    r[4] -= 1;
    if (r[4] != 0) {
        f.loop_head(0x8c7c0520);
        goto loop;
    }
    return f.rts();
}

TAVUN_ROWS(contract_test) = {
    TAVUN_ROW(0x8c7c0000, fn_8c7c0000, 0x8c7c0100), TAVUN_ROW(0x8c7c0100, fn_8c7c0100, 0x8c7c0200),
    TAVUN_ROW(0x8c7c0200, fn_8c7c0200, 0x8c7c0300), TAVUN_ROW(0x8c7c0300, fn_8c7c0300, 0x8c7c0400),
    TAVUN_ROW(0x8c7c0400, fn_8c7c0400, 0x8c7c0500), TAVUN_ROW(0x8c7c0500, fn_8c7c0500, 0x8c7c0510),
};

}  // namespace
}  // namespace orvex::gen

TAVUN_UNIT(contract_test)

namespace orvex::gen::test {
namespace {

class Contract : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a = 0x8c7c0000; a < 0x8c7c0600; a += 0x100) stubs.allow(a);
    }

    // The failures that `code` reports, intercepted.
    static std::vector<std::string> failures_of(const std::function<void()>& code) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            code();
        }
        std::vector<std::string> out;
        for (int i = 0; i < results.size(); ++i)
            out.push_back(results.GetTestPartResult(i).message());
        return out;
    }
    static bool mentions(const std::vector<std::string>& failures, const std::string& text) {
        for (const std::string& f : failures)
            if (f.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Contract, AStormRunEndsExactlyAsThePlainRun) {
    constexpr u32 kBuf = 0x8c330000;
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r4, r5, r6;
        u64 deadline;  // the first poll due; each poll sets the next 37 cycles on
    };
    const Case cases[] = {
        {"a loop with a call, nothing due", fn_8c7c0000, 200, 0, 0, sh4::kNoDeadline},
        {"a loop with a call, polls due", fn_8c7c0000, 200, 0, 0, 30},
        {"a loop with a call, every check due", fn_8c7c0000, 40, 0, 0, 0},
        {"memset, polls due", libc_memset, kBuf, 0x5a, 3000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecord runs[2];
        for (int storm = 0; storm < 2; ++storm) {
            SetUp();
            mem.clear_logs();
            hooks.polls.clear();
            force_storm(storm == 1);
            hooks.on_poll_number(1, [](sh4::Ctx& x, Memory&) { x.r[9] = 0x99; });
            hooks.on_poll_at(0x8c7c0008, [](sh4::Ctx& x, Memory&) { x.deadline = x.cycles + 37; });
            hooks.on_poll_at(0x8c0fc8a8, [](sh4::Ctx& x, Memory&) { x.deadline = x.cycles + 37; });
            ctx.r[4] = c.r4, ctx.r[5] = c.r5, ctx.r[6] = c.r6;
            ctx.deadline = c.deadline;
            hooks.poll_every_check = c.deadline == 0;
            storms = 0;
            ASSERT_TRUE(run(c.fn));
            if (storm) {
                EXPECT_GE(storms, 5u);
            }
            runs[storm] = record();
        }
        expect_same_run(runs[1], runs[0]);
        EXPECT_FALSE(runs[0].stores.empty());
    }
}

TEST_F(Contract, BrokenRulesFailNamingTheFunctionAndThePc) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        std::vector<std::string> plain, storm;  // texts the failures must hold in each mode
    };
    const Case cases[] = {
        {"a loop head that is no resume point", fn_8c7c0200,
         {"poll check at fn_8c7c0200 at 0x8c7c0206"},
         {"poll check at fn_8c7c0200 at 0x8c7c0206",
          "resume miss at fn_8c7c0200 at 0x8c7c0206 (storm mode)"}},
        {"a call return that is no resume point", fn_8c7c0300,
         {"guest call at fn_8c7c0300 at 0x8c7c0308 returns to 0x8c7c030c"},
         {"guest call at fn_8c7c0300 at 0x8c7c0308 returns to 0x8c7c030c"}},
        {"a resume point past the row's end", fn_8c7c0500,
         {"poll check at no row at 0x8c7c0520"},
         {"poll check at no row at 0x8c7c0520", "resume miss at no row at 0x8c7c0520"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int storm = 0; storm < 2; ++storm) {
            force_storm(storm == 1);
            ctx.r[4] = 3;
            const std::vector<std::string> failures = failures_of([&] { run(c.fn); });
            for (const std::string& text : storm ? c.storm : c.plain)
                EXPECT_TRUE(mentions(failures, text)) << (storm ? "storm: " : "plain: ") << text;
        }
    }
}

TEST_F(Contract, AGuestValueKeptInACppLocalAcrossACallIsLostInAStorm) {
    ctx.r[4] = 5;
    force_storm(false);
    ASSERT_TRUE(run(fn_8c7c0400));
    EXPECT_EQ(ctx.r[0], 16u) << "plain: 3 * 5 + 1";
    ctx.r[4] = 5;
    force_storm(true);
    ASSERT_TRUE(run(fn_8c7c0400));
    EXPECT_EQ(ctx.r[0], 1u) << "resumed at the return address, the local starts at 0 again";
}

}  // namespace
}  // namespace orvex::gen::test
