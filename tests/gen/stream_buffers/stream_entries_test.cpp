// The stream player's entry points and the buffer number pool: where each tail jump goes with
// the caller's arguments, the two entries with work of their own, and the pool's order.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/stream_entries.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPool = 0x8c15b62c;
constexpr u32 kReporter = 0x8c0336a8;

class StreamEntries : public GuestTest {};

TEST_F(StreamEntries, TailJumpsKeepTheCallersArguments) {
    struct Case {
        sh4::GuestFn entry;
        u32 target;
    };
    const Case cases[] = {{fn_8c05633c, 0x8c032b94}, {fn_8c056348, 0x8c059318},
                          {fn_8c05661c, 0x8c04c5f8}, {fn_8c056664, 0x8c059540},
                          {fn_8c056670, 0x8c059618}, {fn_8c05667c, 0x8c059710},
                          {fn_8c056688, 0x8c05987c}, {fn_8c056694, 0x8c0599e8},
                          {fn_8c0566a0, 0x8c059a70}, {fn_8c0566ac, 0x8c04ca04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        stubs.stub(c.target, returns(0x4321));
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.entry));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, c.target);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(call.r[i], before.r[4 + i]);
        EXPECT_EQ(call.pr, kCallerPr);  // the target returns to the entry's caller
        EXPECT_EQ(ctx.r[0], 0x4321u);
        EXPECT_EQ(ctx.r[3], c.target);
    }
}

TEST_F(StreamEntries, StartIsReportedOnceMore) {
    stubs.stub(kReporter);
    for (u32 code : {0u, 0x0a000001u}) {
        SCOPED_TRACE(code);
        stubs.stub(0x8c058e98, returns(code));
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0565f0));
        EXPECT_EQ(ctx.r[0], code);
        const StubCall& start = stubs.calls.at(0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(start.r[i], before.r[4 + i]);
        const std::vector<StubCall> reports = stubs.calls_to(kReporter);
        ASSERT_EQ(reports.size(), code ? 1u : 0u);
        if (code) {
            EXPECT_EQ(reports[0].r[0], 0x8c0565f0u);
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(StreamEntries, PartParametersWithASignedValue) {
    struct Case {
        u32 r7, passed;
    };
    const Case cases[] = {{u32(-128), 0}, {u32(-1), 64}, {1, 64}, {127, 127}, {0x1ff, 64}, {0, 64}};
    stubs.stub(0x8c05942c, returns(7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r7);
        stubs.calls.clear();
        fill_registers();
        mem.put_words(ctx.r[15], {0x1ff, 0x80, 0x7f});
        ctx.r[7] = c.r7;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c056628));
        EXPECT_EQ(ctx.r[0], 7u);
        const StubCall& call = stubs.calls.at(0);
        EXPECT_EQ(call.r[3], c.passed);
        EXPECT_EQ(call.r[0], before.r[4]);
        EXPECT_EQ(call.r[2], before.r[6]);
        EXPECT_EQ(std::vector<u32>(call.stack, call.stack + 4),
                  (std::vector<u32>{0xffffffff, 0xffffff80, 0x7f, 0xffffffff}));
        EXPECT_EQ(mem.get32(before.r[15] - 8 - 20 + 16), 0u);  // the fifth word
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

TEST_F(StreamEntries, PoolHandsOutBuffersFifteenDown) {
    stubs.allow(0x8c0fc8a0);
    for (u32 i = 0; i < 64; ++i) mem.put8(kPool + i, 0x99);
    fill_registers();
    ASSERT_TRUE(run(fn_8c0566b8));
    for (u32 e = 0; e < 8; ++e) {
        EXPECT_EQ(mem.get32(kPool + 8 * e), 0u);
        EXPECT_EQ(mem.get32(kPool + 8 * e + 4), 15 - e);
    }
    std::vector<u32> taken;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(run(fn_8c0566de));
        taken.push_back(ctx.r[0]);
    }
    EXPECT_EQ(taken, (std::vector<u32>{kPool, kPool + 8, kPool + 16}));
    ctx.r[4] = kPool + 8;
    ASSERT_TRUE(run(fn_8c05670c));
    EXPECT_EQ(ctx.r[0], 14u);
    ctx.r[4] = kPool + 8;
    ASSERT_TRUE(run(fn_8c056706));
    EXPECT_EQ(ctx.r[3], 0u);
    ASSERT_TRUE(run(fn_8c0566de));
    EXPECT_EQ(ctx.r[0], kPool + 8);
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(run(fn_8c0566de));
    EXPECT_EQ(ctx.r[0], kPool + 56);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0566de));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.stores.empty());
}

}  // namespace
}  // namespace orvex::gen::test
