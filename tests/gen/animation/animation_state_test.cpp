// AnimationState: initialisation, request, start and its refusals, fast timer, operand reader.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kState = 0x8c300000 + actor::kAnimationState;
constexpr u32 kSection = 0x8c400000;

class AnimationState : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        fill_state();
        mem.put32(kSection, 0xabcd0005);  // animations 0 to 5
        for (u32 n = 0; n <= 6; ++n) mem.put32(kSection + 4 + 4 * n, 0x100 * (n + 1));
    }
    void fill_state() {
        for (u32 i = 0; i < 0x24; ++i) mem.put8(kState + i, u8(0x40 + i));
    }
    u32 flags() const { return mem.get32(kState + animation::kStateFlags); }
    bool start() {
        ctx.r[4] = kState;
        ctx.r[5] = kSection;
        return run(fn_8c082664);
    }
    void request(u32 n) {
        ctx.r[4] = n;
        ctx.r[5] = kState;
        ASSERT_TRUE(run(fn_8c0825e4));
        EXPECT_EQ(ctx.r[0], 0u);
    }
};

TEST_F(AnimationState, InitialisationAndFrameReset) {
    ctx.r[4] = kState;
    ASSERT_TRUE(run(fn_8c0823c0));
    for (u32 off = 0; off < 0x20; ++off) EXPECT_EQ(mem.get8(kState + off), 0) << off;
    EXPECT_EQ(mem.get16(kState + animation::kBox4Request), 0xffff);
    EXPECT_EQ(mem.get8(kState + animation::kCollisionBitsPrev), 0);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kState && s.address < kState + 0x24) order.push_back(s.address - kState);
    std::vector<u32> expected = {0x0, 0x4, 0x8, 0xc, 0x22, 0x20};
    for (u32 off = 0x12; off < 0x20; ++off) expected.push_back(off);
    expected.insert(expected.end(), {0xe, 0x10});
    EXPECT_EQ(order, expected);
}

TEST_F(AnimationState, RequestKeepsTheLastNumber) {
    mem.put32(kState + animation::kStateFlags, 0x200000);
    request(0x10003);
    request(4);
    EXPECT_EQ(mem.get16(kState + animation::kRequestedAnim), 4);
    EXPECT_EQ(flags(), 0x200008u);
}

TEST_F(AnimationState, StartSetsTheOffsetsOrRefuses) {
    struct Case {
        u32 flags;
        u16 anim;
        u32 r0;
        u32 offset;  // 0: unchanged
    };
    const Case cases[] = {
        {0x8 | 0x880 | 0x200030, 5, 1, 0x600},  // the bound itself; only 0x880 cleared
        {0x8, 0, 1, 0x100},
        {0x8, 6, u32(-1), 0},                   // past the bound
        {0x8 | 0x1000, 1, u32(-1), 0},          // side freeze holds it
        {0x8 | 0x40000, 1, u32(-1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        fill_state();
        mem.put32(kState + animation::kStateFlags, c.flags);
        mem.put16(kState + animation::kRequestedAnim, c.anim);
        mem.put8(animation::kA029Count, 3);
        mem.put8(animation::kEventCount, 2);
        const std::vector<u8> before = mem.get_bytes(kState, 0x24);
        ASSERT_TRUE(start());
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.offset == 0) {
            EXPECT_EQ(mem.get_bytes(kState, 0x24), before);
            EXPECT_EQ(mem.get8(animation::kA029Count), 3);
            continue;
        }
        EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), c.offset);
        EXPECT_EQ(mem.get32(kState + animation::kLoopOffset), c.offset);
        EXPECT_EQ(flags(), c.flags & ~0x880u);
        EXPECT_EQ(mem.get8(animation::kA029Count), 0);
        EXPECT_EQ(mem.get8(animation::kEventCount), 2);
        for (u32 off = 0x0e; off < 0x20; ++off) EXPECT_EQ(mem.get8(kState + off), 0) << off;
        EXPECT_EQ(mem.get16(kState + animation::kBox4Request), 0x6160);  // untouched
    }
}

TEST_F(AnimationState, FastTimerSwitchesBit6Only) {
    mem.put16(kState + animation::kFrameMode, 0xc081);
    ctx.r[4] = kState;
    ctx.r[5] = 0x100;
    ASSERT_TRUE(run(fn_8c0826e4));
    EXPECT_EQ(mem.get16(kState + animation::kFrameMode), 0xc0c1);
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0826e4));
    EXPECT_EQ(mem.get16(kState + animation::kFrameMode), 0xc081);
}

TEST_F(AnimationState, OperandReaderAdvancesTheCursor) {
    constexpr u32 kCursor = 0x8c500000;
    mem.put32(kCursor, kSection + 0x40);
    mem.put16(kSection + 0x40, 0xfffe);
    mem.put16(kSection + 0x42, 0x0012);
    ctx.r[4] = kCursor;
    ASSERT_TRUE(run(fn_8c082310));
    EXPECT_EQ(ctx.r[0], 0xfffffffeu);
    ASSERT_TRUE(run(fn_8c082310));
    EXPECT_EQ(ctx.r[0], 0x12u);
    EXPECT_EQ(mem.get32(kCursor), kSection + 0x44);
}

}  // namespace
}  // namespace orvex::gen::test
