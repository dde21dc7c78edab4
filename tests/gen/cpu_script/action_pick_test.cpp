// The random action pick: the mode by state bit and the sign of +0x1c, the level's bias and
// clamp, the marks on cpu_pick_level, the stretch each mode draws from, and the scaled draw.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_action_pick.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kList = 0x8c3b0000;
constexpr u32 kScale = 0x8c0e5328;
constexpr float kC = 1.0f / 32768.0f;
constexpr u32 kLevelPick = 0x8c0e58e0;
constexpr u32 kIndexPick = 0x8c0e5988;
constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kBit13 = 0x2000;

class ActionPick : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put_float(kScale, kC);
        // Offsets 10 apart, so the stretch names the offset entry used.
        for (u32 i = 0; i < 14; ++i) mem.put8(kPickOffsets + i, u8(10 * i));
        for (u32 i = 0; i < 160; ++i) mem.put8(kList + i, u8(i));
    }
    u32 pick(u32 state, s32 word_1c, u32 drawn, s8 bias, u32 rand_value) {
        mem.put32(kFighter + actor::kStateFlags490, state);
        mem.put32(kFighter + actor::kVelocityY, u32(word_1c));
        mem.put8(kLevelBias, u8(bias));
        stubs.stub(kLevelPick, returns(drawn));
        stubs.stub(kIndexPick, returns(drawn));
        stubs.stub(kRand, returns(rand_value));
        mem.put8(kFighter + kPickLevel, 0xee);
        begin_run();
        ctx.r[5] = kList;
        EXPECT_TRUE(run(fn_8c0e51ec));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    std::vector<u32> pick_level_writes() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kFighter + kPickLevel) out.push_back(u32(s.value));
        return out;
    }
};

TEST_F(ActionPick, ModeLevelAndStretch) {
    struct Case {
        const char* what;
        u32 state;
        s32 word_1c;
        u32 drawn;
        s8 bias;
        u32 draw_call;
        std::vector<u32> level_writes;
        u32 first_entry;  // the offset entry of the stretch
    };
    const Case cases[] = {
        {"ground, level 3", 0, -5, 3, 0, kLevelPick, {3}, 3},
        {"ground, biased up", 0, 0, 3, 2, kLevelPick, {5}, 5},
        {"ground, below 0", 0, 0, 3, -5, kLevelPick, {0}, 0},
        {"ground, 8 or more", 0, 0, 3, 6, kLevelPick, {7}, 7},
        {"ground, a negative draw", 0, 0, u32(-1), 0, kLevelPick, {0}, 0},
        {"rising", kBit13, 7, 2, 100, kIndexPick, {2, 0x42}, 10},
        {"+0x1c of 0 is rising", kBit13, 0, 0, 0, kIndexPick, {0, 0x40}, 8},
        {"falling", kBit13, -1, 1, 0, kIndexPick, {1, 0x81}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pick(c.state, c.word_1c, c.drawn, c.bias, 0), 10 * c.first_entry);
        EXPECT_EQ(pick_level_writes(), c.level_writes);
        EXPECT_EQ(mem.get8(kFighter + kPickLevel), c.level_writes.back());
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, c.draw_call);
        EXPECT_EQ(stubs.calls[1].target, kRand);
        EXPECT_EQ(stubs.calls[1].pr, 0x8c0e52c0u);
    }
}

TEST_F(ActionPick, DrawScalesTheRandomValueOverTheStretch) {
    struct Case {
        u32 state, rand_value, x;
    };
    const Case cases[] = {
        {0, 0, 0},         {0, 8191, 0},      {0, 8192, 1},     {0, 24576, 3},
        {0, 32767, 3},     {kBit13, 16383, 0}, {kBit13, 16384, 1}, {kBit13, 32767, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rand_value);
        const u32 first = c.state ? 8 : 2;
        EXPECT_EQ(pick(c.state, 0, c.state ? 0 : 2, 0, c.rand_value), 10 * first + c.x);
        const float n = c.state ? 2.0f : 4.0f;
        EXPECT_EQ(ctx.fpul, c.x);
        EXPECT_EQ(ctx.fr[2], kC);
        EXPECT_EQ(ctx.fr[3], kC * (n * float(c.rand_value)));
    }
}

TEST_F(ActionPick, ListBytesComeBackSignExtended) {
    mem.put8(kList + 30, 0x80);
    EXPECT_EQ(pick(0, 0, 3, 0, 0), 0xffffff80u);
    mem.put8(kList + 30, 0xff);
    EXPECT_EQ(pick(0, 0, 3, 0, 0), 0xffffffffu);
}

}  // namespace
}  // namespace orvex::gen::test
