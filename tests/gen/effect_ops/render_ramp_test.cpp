// The render level ramp: what ends it, the countdown and its busy pause, the rise of the side's
// level by rate / K and the global level following the highest side.
#include "gen/tavun_part_11/render_ramp.h"

#include <bit>
#include <cmath>

#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kDivisor = 0x8c0c0184;

class RenderRamp : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        mem.put32(kDivisor, std::bit_cast<u32>(64.0f));
        mem.put32(kEffect + actor::kDescriptor, 0x1008);  // side 2
    }
    float level(u32 side) const {
        return std::bit_cast<float>(mem.get32(side_record(side) + kSideLevel));
    }
    float global() const { return std::bit_cast<float>(mem.get32(kGlobalLevel)); }
};

TEST_F(RenderRamp, Frames) {
    struct Case {
        const char* what;
        u8 rate;
        u8 mode;
        u32 owner_flags;
        u32 state_flags;
        u16 countdown;
        float level, global;
        u32 step;
        u16 countdown_after;
        float level_after, global_after;
    };
    const Case cases[] = {
        {"rises by rate / K", 16, 0, 0, 0, 0, 0.5f, 0.25f, 0x80, 0, 0.75f, 0.75f},
        {"the global level only rises", 16, 0, 0, 0, 0, 0.5f, 0.9f, 0x80, 0, 0.75f, 0.9f},
        {"rate 0 lifts the global level only", 0, 0, 0, 0, 0, 0.5f, 0.25f, 0x80, 0, 0.5f, 0.5f},
        {"reaching 1.0 exactly finishes", 32, 0, 0, 0, 0, 0.5f, 0.25f, 3, 0, 1.0f, 1.0f},
        {"past 1.0 stores 1.0", 255, 0, 0, 0, 0, 0.5f, 0.25f, 3, 0, 1.0f, 1.0f},
        {"mode 1, owner flag set: finished", 16, 1, 0x20, 0, 0, 0.5f, 0.25f, 3, 0, 0.5f, 0.25f},
        {"mode 2 ignores the owner", 16, 2, 0x20, 0, 0, 0.5f, 0.25f, 0x80, 0, 0.75f, 0.75f},
        {"countdown 1 ends first", 16, 0, 0, 0, 1, 0.5f, 0.25f, 3, 0, 0.5f, 0.25f},
        {"countdown 3 counts and ramps", 16, 0, 0, 0, 3, 0.5f, 0.25f, 0x80, 2, 0.75f, 0.75f},
        {"counting while busy pauses everything", 16, 0, 0, 0x200, 3, 0.5f, 0.25f, 0x80, 3, 0.5f,
         0.25f},
        {"busy without countdown still ramps", 16, 0, 0, 0x200, 0, 0.5f, 0.25f, 0x80, 0, 0.75f,
         0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwner + actor::kActionFlags498, c.owner_flags);
        mem.put32(kEffect + actor::kStateFlags270, c.state_flags);
        mem.put16(kEffect + kCountdown266, c.countdown);
        mem.put32(side_record(2) + kSideLevel, std::bit_cast<u32>(c.level));
        mem.put32(kGlobalLevel, std::bit_cast<u32>(c.global));
        ASSERT_TRUE(op(fn_8c0c004e, {c.rate, c.mode}));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown_after);
        EXPECT_EQ(level(2), c.level_after);
        EXPECT_EQ(global(), c.global_after);
        expect_preserved();
    }
}

// A level that is not a number counts as reached: it becomes 1.0.
TEST_F(RenderRamp, NotANumberCountsAsReached) {
    mem.put32(side_record(2) + kSideLevel, 0x7fc00000);
    mem.put32(kGlobalLevel, std::bit_cast<u32>(0.5f));
    ASSERT_TRUE(op(fn_8c0c004e, {1, 0}));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(level(2), 1.0f);
    EXPECT_EQ(global(), 1.0f);
}

// Two sides ramping: the global level follows the higher one.
TEST_F(RenderRamp, TwoSides) {
    mem.put32(kGlobalLevel, 0);
    for (int frame = 0; frame < 3; ++frame) {
        mem.put32(kEffect + actor::kDescriptor, 0x1000);  // side 0, fast
        ASSERT_TRUE(op(fn_8c0c004e, {16, 0}));
        mem.put32(kEffect + actor::kDescriptor, 0x1004);  // side 1, slow
        ASSERT_TRUE(op(fn_8c0c004e, {4, 0}));
    }
    EXPECT_EQ(level(0), 0.75f);
    EXPECT_EQ(level(1), 0.1875f);
    EXPECT_EQ(global(), 0.75f);
}

}  // namespace
}  // namespace orvex::gen::test
