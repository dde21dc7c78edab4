// The stage flag requests and the course of a screen shake with the view low and high.
#include <gtest/gtest.h>

#include "gen/records/stage_globals.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

class StageShake : public GuestTest {
protected:
    u16 flags() const { return mem.get16(kFlags); }
    void call(sh4::GuestFn fn, u32 r4 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 4; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    s16 offset_y() const { return s16(mem.get16(kShakeOffsetY)); }
};

TEST_F(StageShake, ShowHideRequests) {
    struct Case {
        u16 before;
        u32 request;
        u16 after;
    };
    const Case cases[] = {
        {0x0000, 0, 0x0003}, {0x0022, 1, 0x0021}, {0x0002, 5, 0x0003},
        {0x0000, 5, 0x0001}, {0xffff, 1, 0xfffd}, {0x0008, 0xffffffff, 0x0009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        mem.put16(kFlags, c.before);
        mem.clear_logs();
        call(fn_8c086f54, c.request);
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(ctx.r[0], c.after);
        // r4 in its frame first, then one read-modify-write per flag change.
        ASSERT_GE(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0].address, ctx.r[15] - 4);
        EXPECT_EQ(mem.stores[0].value, c.request);
        const std::size_t changes = (c.request <= 1 ? 1 : 0) + 1;
        EXPECT_EQ(mem.stores.size(), 1 + changes);
    }
}

TEST_F(StageShake, HideThenShowBeforeTheStageTaskRuns) {
    call(fn_8c086f54, 0);
    call(fn_8c086f54, 1);
    EXPECT_EQ(flags(), 0x0001);
}

TEST_F(StageShake, StartsByStrength) {
    struct Case {
        u32 strength;
        u8 level;
        s16 amplitude;
    };
    for (const Case& c : {Case{0, 1, 4}, Case{1, 2, 8}, Case{2, 3, 12}}) {
        mem.put16(kFlags, 0x0021);
        mem.put8(kShakePhase, 7);
        mem.put8(kShakeElapsed, 9);
        mem.put16(kShakeAmplitudeX, 5);
        mem.clear_logs();
        call(fn_8c086fe0, c.strength);
        EXPECT_EQ(flags(), 0x0035);
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores) order.push_back(s.address);
        EXPECT_EQ(order, (std::vector<u32>{kFlags, kShakePeriod, kShakeAmplitudeX, kShakeAmplitudeY,
                                           kShakeDuration, kShakeLevel, kShakePhase, kShakeElapsed}));
        EXPECT_EQ(mem.get8(kShakePeriod), 1);
        EXPECT_EQ(mem.get16(kShakeAmplitudeX), 0);
        EXPECT_EQ(s16(mem.get16(kShakeAmplitudeY)), c.amplitude);
        EXPECT_EQ(mem.get8(kShakeDuration), 20);
        EXPECT_EQ(mem.get8(kShakeLevel), c.level);
        EXPECT_EQ(mem.get8(kShakePhase), 0);
        EXPECT_EQ(mem.get8(kShakeElapsed), 0);
    }
}

TEST_F(StageShake, CourseWithTheViewLowAndHigh) {
    struct Case {
        const char* name;
        s16 view_top;
        s16 offsets[2];  // on even and odd steps from step 2 on
    };
    // stage_height 704: the view counts as low from view_top 192 on.
    const Case cases[] = {{"view low", 192, {0, 8}}, {"view higher", 191, {-8, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kHeight, 704);
        mem.put16(stage_quad::kViewTop, u16(c.view_top));
        mem.put16(kFlags, 0);
        mem.put16(kShakeOffsetY, 0x77);
        call(fn_8c08709e);  // an idle frame clears the offsets
        EXPECT_EQ(offset_y(), 0);
        call(fn_8c086fe0, 0);
        EXPECT_TRUE(flags() & 0x0010);
        for (int step = 1; step <= 21; ++step) {
            SCOPED_TRACE(step);
            call(fn_8c08709e);
            EXPECT_FALSE(flags() & 0x0010);  // shake_started lasts to the next step only
            const s16 want = step == 1 || step == 21 ? 0 : c.offsets[step % 2];
            EXPECT_EQ(offset_y(), want);
            EXPECT_EQ(mem.get16(kShakeOffsetX), 0);
            EXPECT_EQ(bool(flags() & 0x0004), step < 20);
            EXPECT_EQ(mem.get8(kShakeLevel), step < 20 ? 1 : 0);
        }
        EXPECT_EQ(s16(mem.get16(kShakeAmplitudeY)), -4);
    }
}

TEST_F(StageShake, UnknownStrengthRepeatsTheLastShake) {
    mem.put16(kHeight, 704);
    mem.put16(stage_quad::kViewTop, 300);
    call(fn_8c086fe0, 1);
    for (int k = 0; k < 20; ++k) call(fn_8c08709e);
    ASSERT_EQ(s16(mem.get16(kShakeAmplitudeY)), -8);
    call(fn_8c086fe0, 3);
    EXPECT_EQ(mem.get8(kShakeLevel), 0);
    call(fn_8c08709e);
    call(fn_8c08709e);  // the first reversal: +8, the view low gives 16
    EXPECT_EQ(s16(mem.get16(kShakeAmplitudeY)), 8);
    EXPECT_EQ(offset_y(), 16);
    int steps = 2;
    while (flags() & 0x0004) {
        call(fn_8c08709e);
        ++steps;
        ASSERT_LE(steps, 20);
    }
    EXPECT_EQ(steps, 20);
}

}  // namespace
}  // namespace orvex::gen::test
