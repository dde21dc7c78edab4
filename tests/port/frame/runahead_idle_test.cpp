// The idle-loop skip on a simulated busy-wait: each pass makes one timer read (one device access)
// through the tick hooks and stores the complement of TCNT0 into its table word, as the guest's
// loop does. A skipping run must reach the same state as a run that makes every pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "port/frame/idle.h"
#include "port/frame/idle_services.h"
#include "port/frame/runahead.h"
#include "runtime/machine/system.h"
#include "tests/port/scoped_env.h"

namespace {

using orvex::u32;
using orvex::u64;

struct IdleLoop {
    static constexpr u32 kStack = 0x8c100000;
    static constexpr u32 kIndex = 2;
    static constexpr u32 kSlot = 0x8c13d250 + 4 * kIndex;
    static constexpr u32 kLoopPr = 0x8c023250;

    orvex::System m;

    IdleLoop() {
        m.reset();
        m.install();
        auto& mem = m.memory;
        mem.write32(kStack + 4, kIndex);
        m.ctx.r[15] = kStack;
        m.ctx.pr = kLoopPr;
        mem.write32(0xFFD80008, 0xFFFFFFFF);  // TCOR0
        mem.write32(0xFFD8000C, 0xFFFFFFFF);  // TCNT0
        mem.write16(0xFFD80010, 0);           // TCR0: one count every 16 cycles
        mem.write8(0xFFD80004, 1);            // TSTR: channel 0 runs
        m.ctx.deadline = m.scheduler.next_deadline();
    }
    ~IdleLoop() { orvex::sh4::set_hooks(nullptr); }

    // One pass of 100 cycles: loop head, unmask at +20, timer read at +40, store, end.
    bool pass(bool extra_access = false, const std::function<void(bool moved)>& after_head = {}) {
        auto& ctx = m.ctx;
        auto& mem = m.memory;
        const bool moved = tavun_idle_head(ctx, mem);
        if (after_head) after_head(moved);
        ctx.cycles += 20;
        tavun_idle_unmask(ctx);
        ctx.cycles += 20;
        ctx.pr = 0x8c02307a;
        tavun_idle_tick_time(ctx);
        const u32 value = ~mem.read32(0xFFD8000C);  // the pass's one device access
        ctx.r[0] = value;
        ctx.r[8] = kSlot;
        tavun_idle_tick(ctx);
        mem.write32(kSlot, value);
        if (extra_access) mem.read32(0xFFD80000);
        ctx.r[0] = ctx.r[8] = 0;
        ctx.pr = kLoopPr;
        ctx.cycles += 60;
        if (ctx.cycles >= ctx.deadline) {
            m.catch_up();
            ctx.deadline = m.scheduler.next_deadline();
        }
        return moved;
    }
};

std::string report_line() {
    testing::internal::CaptureStderr();
    tavun::idle::report_line();
    return testing::internal::GetCapturedStderr();
}

u64 counter(const std::string& line, const std::string& name) {
    const auto at = line.find(" " + name + "=");
    return at == std::string::npos ? ~u64{0} : std::stoull(line.substr(at + name.size() + 2));
}

class IdleSkip : public ::testing::Test {
protected:
    void SetUp() override { tavun::frame::reset_for_tests(); }
    void TearDown() override { tavun::frame::reset_for_tests(); }
    ScopedEnv env;
};

TEST_F(IdleSkip, SkippingRunMatchesEveryPassRun) {
    for (const char* level : {"1", "2", "3"}) {
        env.set("TAVUN_IDLE_SKIP", level);
        tavun::frame::reset_for_tests();
        u64 cycles = 0;
        u32 word = 0, moved = 0;
        {
            IdleLoop skipping;
            for (int i = 0; i < 400; ++i) moved += skipping.pass();
            cycles = skipping.m.ctx.cycles;
            word = skipping.m.memory.read32(IdleLoop::kSlot);
        }
        const std::string line = report_line();
        EXPECT_GT(moved, 0u) << level;
        EXPECT_EQ(0u, counter(line, "mismatches")) << line;
        EXPECT_GT(counter(line, "skipped"), 1000u) << line;
        if (std::string(level) == "3") EXPECT_GT(counter(line, "crossings"), 0u) << line;

        env.set("TAVUN_IDLE_SKIP", "0");
        tavun::frame::reset_for_tests();
        IdleLoop every;
        while (every.m.ctx.cycles < cycles) EXPECT_FALSE(every.pass());
        EXPECT_EQ(cycles, every.m.ctx.cycles) << level;
        EXPECT_EQ(word, every.m.memory.read32(IdleLoop::kSlot)) << level;
        EXPECT_EQ(0u, counter(report_line(), "skips"));
    }
}

TEST_F(IdleSkip, PassesThatDoMoreAreNotSkipped) {
    env.set("TAVUN_IDLE_SKIP", "1");
    IdleLoop loop;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(loop.pass(true));
    // A register change between passes is not skipped either.
    for (int i = 0; i < 50; ++i) {
        loop.m.ctx.r[3] = i;
        EXPECT_FALSE(loop.pass());
    }
    EXPECT_EQ(0u, counter(report_line(), "skips"));
}

TEST_F(IdleSkip, LoadForgetsThePreviousPass) {
    env.set("TAVUN_IDLE_SKIP", "1");
    IdleLoop loop;
    loop.pass();
    tavun_idle_state_reset();
    EXPECT_FALSE(loop.pass());  // nothing to compare with
    EXPECT_TRUE(loop.pass());
}

TEST_F(IdleSkip, ChangedPrescalerGivesOneMismatchAndSkippingStops) {
    env.set("TAVUN_IDLE_SKIP", "1");
    IdleLoop loop;
    testing::internal::CaptureStderr();
    // The prescaler changes right after each skip, before the guest's next timer read, until a
    // prediction is checked and fails; from then on nothing is skipped.
    u32 tpsc = 0;
    auto change = [&](bool moved) {
        if (moved) loop.m.memory.write16(0xFFD80010, static_cast<orvex::u16>(tpsc ^= 1));
    };
    for (int i = 0; i < 400; ++i) loop.pass(false, change);
    const std::string err = testing::internal::GetCapturedStderr();
    const u64 skips = counter(report_line(), "skips");
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(loop.pass());
    EXPECT_EQ(skips, counter(report_line(), "skips"));
    EXPECT_NE(std::string::npos, err.find("tavun idle: TCNT0 prediction mismatch at")) << err;
    EXPECT_EQ(err.find("mismatch"), err.rfind("mismatch"));
    const std::string line = report_line();
    EXPECT_NE(std::string::npos, line.find("mode=-1")) << line;
}

}  // namespace
