// The motion triple set-up (direction and scale modes, the template, the two channel
// operations) and the hit level classifier and reduction amount.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/player.h"
#include "gen/tavun_part_09/hit_levels.h"
#include "gen/tavun_part_09/motion_triple.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLookup = 0x8c0bcf20;
constexpr u32 kChannelOp = 0x8c084038;
constexpr u32 kTable = 0x8c500000;
constexpr u32 kActor = 0x8c310000;

class MotionTriple : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kChannelOp);
        mem.put_words(0x8c1114ac, {0x00080007, 0x00000009});
        mem.put_float(0x8c0a5b5c, 1.5f);
        mem.put_float(0x8c0a5be0, 0.5f);
        mem.put_float(0x8c0a5be4, 2.0f);
        mem.put_float(0x8c0a5be8, 1.45f);
    }
    void triple(s16 a, s16 b, s16 c) {
        mem.put16(kTable, u16(a));
        mem.put16(kTable + 2, u16(b));
        mem.put16(kTable + 4, u16(c));
    }
};

TEST_F(MotionTriple, ModesShapeTheChannelValues) {
    struct Case {
        const char* name;
        bool found;
        s16 a;
        u32 direction, scale;
        s16 a_out, b_out, c_out;
    };
    const Case cases[] = {
        {"mode 0 drops a", true, 100, 0, 0, 0, -200, 300},
        {"mode 1 keeps a", true, 100, 1, 0, 100, -200, 300},
        {"mode 2 mirrors a", true, 100, 2, 0, -100, -200, 300},
        {"mirroring -32768 keeps it", true, -32768, 2, 0, -32768, -200, 300},
        {"no entry: the template", false, 100, 1, 0, 7, 8, 9},
        {"scale 1: b by K1", true, 100, 1, 1, 100, -300, 300},
        {"scale 2: a by K2 and b by K3", true, 100, 1, 2, 50, -400, 300},
        {"scale 3: a by K4, truncated toward zero", true, 2, 2, 3, -2, -200, 300},
        {"scale 3 on a dropped a", true, 100, 0, 3, 0, -200, 300},
        {"scale 4 scales nothing", true, 100, 1, 4, 100, -200, 300},
        {"modes are bytes", true, 100, 0x102, 0x301, -100, -300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        triple(c.a, -200, 300);
        stubs.stub(kLookup, returns(c.found ? kTable : 0));
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0xffff0123;
        ctx.r[5] = c.direction;
        ctx.r[6] = c.scale;
        ctx.r[7] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a5a80));
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, kLookup);
        EXPECT_EQ(stubs.calls[0].r[0], 0x123u);
        EXPECT_EQ(stubs.calls[0].r[1], 2u);
        const StubCall& one = stubs.calls[1];
        const StubCall& two = stubs.calls[2];
        EXPECT_EQ(one.target, kChannelOp);
        EXPECT_EQ(std::vector<u32>(one.r, one.r + 4), (std::vector<u32>{1, 3, u16(c.a_out), 0}));
        EXPECT_EQ(std::vector<u32>(two.r, two.r + 4), (std::vector<u32>{2, 4, u16(c.b_out), u16(c.c_out)}));
        EXPECT_EQ(one.stack[0], kActor);
        EXPECT_EQ(two.stack[0], kActor);
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(MotionTriple, UndefinedDirectionModeStillRunsBothChannels) {
    triple(1, 2, 3);
    stubs.stub(kLookup, returns(kTable));
    for (u32 mode : {3u, 255u}) {
        stubs.calls.clear();
        ctx.r[5] = mode;
        ctx.r[6] = 2;
        ctx.r[7] = kActor;
        ASSERT_TRUE(run(fn_8c0a5a80));
        EXPECT_EQ(stubs.calls_to(kChannelOp).size(), 2u);
    }
}

class HitLevels : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(0x8c11151c, {10, 11, 12, 13, 14, 20, 21, 22, 23, u8(-24)});
        mem.put_bytes(0x8c111526, {0, 0, 1, 1, u8(-3), 2});
    }
};

TEST_F(HitLevels, ClassifierBoundaries) {
    struct Case {
        u32 value, level;
    };
    const Case cases[] = {{0, 0},      {32767, 0},       {0xffff, 1},       {u32(-10), 1}, {u32(-11), 2},
                          {u32(-30), 2}, {u32(-31), 3}, {0x8000, 3}, {0x12340005, 0}, {0x0000fff6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fill_registers();
        ctx.r[4] = c.value;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a77f8));
        EXPECT_EQ(ctx.r[0], c.level);
        EXPECT_TRUE(mem.stores.empty());
        for (int n = 2; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(HitLevels, AmountFollowsBandAndRow) {
    struct Case {
        const char* name;
        u32 descriptor;
        u8 combo, b1;
        u32 level, amount;
    };
    const Case cases[] = {
        {"band 0 at combo 3", 0x0, 3, 1, 2, 12},
        {"band 1 at combo 4", 0x0, 4, 1, 2, 13},
        {"band 1 at combo 8", 0x0, 8, 1, 2, 13},
        {"band 2 at combo 9: floored", 0x0, 9, 1, 2, 12},
        {"band 2 at combo 200", 0x0, 200, 1, 3, 12},
        {"floor after the add", 0x0, 9, 1, 0, 12},
        {"level 4 skips the band", 0x0, 9, 1, 4, 14},
        {"the slot's own row", 0x20, 0, 2, 4, 0xffffffe8},
        {"side 1, slot 1, own row", 0x14, 5, 1, 1, 22},
        {"side 1, other slot", 0x14, 5, 3, 1, 12},
        {"level is a byte", 0x0, 0, 1, 0x104, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 p = player::record((c.descriptor >> 2) & 3);
        mem.put8(p + player::kComboFlag, c.combo);
        mem.put8(p + player::kB1, c.b1);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.descriptor | 0xffffff00;
        ctx.r[5] = c.level;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a784e));
        EXPECT_EQ(ctx.r[0], c.amount);
        for (int n = 6; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(mem.stores.size(), 8u);  // the two table copies in the frame
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0a784eu);
    }
}

TEST_F(HitLevels, LevelOutsideTheRowReadsGuestStackOnly) {
    for (u32 level : {120u, 0x80u, 0xfdu}) {
        mem.put8(player::record(0) + player::kComboFlag, 5);
        ctx.r[4] = 0;
        ctx.r[5] = level;
        ASSERT_TRUE(run(fn_8c0a784e));
        EXPECT_TRUE(mem.unmapped.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
