// TMU timers: the free-running tick counter, the tick and microsecond conversions, the channel-1
// one-shot in both modes (the polled wait tested with scripted polls and the poll budget) and
// the underflow handlers.
#include "gen/tavun_part_01/kernel_timers.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kCallback = 0x8c7b0000;

class Timers : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.add_device(kTocr, kTcr2 + 4);
        mem.add_device(kIpra, kIpra + 4);
        stubs.stub(kCallback, {.r0 = 0x55});
    }
    u32 convert(sh4::GuestFn fn, u32 a, u32 b = 0) {
        EXPECT_TRUE(call(fn, a, b));
        return ctx.r[0];
    }
    std::vector<std::pair<u32, u64>> writes() const {
        std::vector<std::pair<u32, u64>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.emplace_back(a.address, a.value);
        return out;
    }
};

TEST_F(Timers, ConversionsSplitQuotientAndRemainder) {
    struct Case {
        sh4::GuestFn fn;
        u32 a, b, want;
    };
    const Case cases[] = {
        {timer_scale_ticks, 100, 0, 128},
        {timer_scale_ticks, 99, 0, 126},
        {timer_scale_ticks, 781250, 0, 1000000},
        {timer_scale_ticks, 0xffffffff, 0, 1202590841},
        {fn_8c021e42, 128, 0, 100},
        {fn_8c021e42, 127, 0, 99},
        {fn_8c021e42, 1, 0, 0},
        {fn_8c021e42, 1000000, 0, 781250},
        {fn_8c022134, 1000, 2, 781},
        {fn_8c022134, 1000, 0, 12500},
        {fn_8c022134, 1000, 4, 48},
        {fn_8c022134, 1000, 7, 781},
        {fn_8c022134, 16667, 2, 13021},
        {fn_8c022134, 1000, 0x10002, 781},
        {fn_8c0220de, 781, 2, 999},
        {fn_8c0220de, 100, 0, 8},
        {fn_8c0220de, 100, 4, 2048},
        {timer_elapsed_ticks, 0xfffffff0, 0x10, 0x20},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.fn, c.a, c.b), c.want) << c.a << " " << c.b;
}

TEST_F(Timers, TicksCountUpFromTheSetUp) {
    ASSERT_TRUE(call(fn_8c021dd0));
    EXPECT_EQ(writes(), (std::vector<std::pair<u32, u64>>{{kTocr, 0},
                                                          {kTstr, 0},
                                                          {kTcr0, 2},
                                                          {kTcor0, 0xffffffff},
                                                          {kTcnt0, 0xffffffff},
                                                          {kTstr, 1}}));
    mem.queue_reads(kTcnt0, {0xffffffff, 0xffffffff - 781250});
    EXPECT_EQ(convert(timer_get_ticks, 0), 0u);
    EXPECT_EQ(convert(timer_get_ticks, 0), 781250u);
}

TEST_F(Timers, OneShotInInterruptModeInstallsItsHandlerOnce) {
    mem.queue_reads(kIpra, {0x1234});
    ASSERT_TRUE(call(fn_8c021e5c, 5000, kCallback, 0x77));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kVbr + kTimer1HandlerSlot), 0x8c021f38u);
    EXPECT_EQ(mem.get32(kTimer1Callback), kCallback);
    EXPECT_EQ(mem.get32(kTimer1Argument), 0x77u);
    const auto w = writes();
    EXPECT_NE(std::find(w.begin(), w.end(), std::make_pair(kIpra, u64(0x1f34))), w.end());
    EXPECT_NE(std::find(w.begin(), w.end(), std::make_pair(kTcor1, u64(5000))), w.end());
    EXPECT_EQ(w.back(), std::make_pair(kTstr, u64(2)));
    // Channel 1 already running: -1 and nothing touched.
    mem.clear_logs();
    mem.queue_reads(kTstr, {0x02});
    ASSERT_TRUE(call(fn_8c021e5c, 7000, kCallback + 4, 0x88));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(mem.get32(kTimer1Callback), kCallback);
}

TEST_F(Timers, PolledOneShotWaitsForUnderflowAtItsLoopHead) {
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    mem.queue_reads(kTcr1, {0x0002});
    hooks.on_poll_number(6, [&](sh4::Ctx&, Memory&) { mem.queue_reads(kTcr1, {0x0102}); });
    ASSERT_TRUE(call(fn_8c021e5c, 100, 0, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_GE(hooks.polls.size(), 6u);
    EXPECT_EQ(hooks.polls.back().pc, 0x8c021eb6u) << "the wait polls at its loop head";
    const auto w = writes();
    EXPECT_EQ(w[w.size() - 2], std::make_pair(kTstr, u64(0)));
    EXPECT_EQ(w.back(), std::make_pair(kTcr1, u64(0x0002)));
}

TEST_F(Timers, PolledOneShotWithoutUnderflowEndsOnlyThroughThePollBudget) {
    hooks.poll_every_check = true;
    hooks.poll_budget = 50;
    ctx.deadline = 0;
    mem.queue_reads(kTcr1, {0x0002});
    ctx.r[4] = 100;
    ctx.r[5] = 0;
    EXPECT_THROW(run_checked([&] { fn_8c021e5c(ctx, mem); }), PollBudgetExceeded);
    EXPECT_EQ(hooks.polls.back().pc, 0x8c021eb6u);
}

TEST_F(Timers, UnderflowHandlersStopTheirChannelThenCallBack) {
    mem.put32(kTimer1Callback, kCallback);
    mem.put32(kTimer1Argument, 0x99);
    mem.queue_reads(kTstr, {0x07});
    mem.queue_reads(kTcr1, {0x0122});
    ASSERT_TRUE(call(fn_8c021f38, 0x420));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(stubs.calls_to(kCallback).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kCallback)[0].r[0], 0x99u);
    EXPECT_EQ(writes().front(), std::make_pair(kTstr, u64(0x05)));

    mem.clear_logs();
    mem.put32(kTimer2Callback, kCallback);
    mem.put32(kTimer2Argument, 0xaa);
    ASSERT_TRUE(call(fn_8c021f64, 0x440));
    EXPECT_EQ(stubs.calls_to(kCallback).back().r[0], 0xaau);
    EXPECT_EQ(writes().front(), std::make_pair(kTstr, u64(0x03)));
    // Stopping channel 1 clears its run bit, then UNIE.
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c021ede));
    EXPECT_EQ(writes(), (std::vector<std::pair<u32, u64>>{{kTstr, 0x05}, {kTcr1, 0x0102}}));
}

}  // namespace
}  // namespace orvex::gen::test
