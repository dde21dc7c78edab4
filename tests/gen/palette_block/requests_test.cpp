// The choice of the palette effect in force from the three request cells.
#include <gtest/gtest.h>

#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kActor = 0x8c300000;
constexpr u32 kEffect = kActor + pb::kEffectRecord + pb::kEffect;

class EffectChoice : public GuestTest {
protected:
    void precedence(u32 effect, u8 p) { mem.put8(pb::kEffectTable + 12 * effect, p); }
    u16 choose(u16 a, u16 b, u16 c) {
        const u16 cells[3] = {a, b, c};
        for (u32 k = 0; k < 3; ++k) mem.put16(kActor + pb::kEffectRecord + 2 * k, cells[k]);
        mem.put16(kEffect, 0x4444);
        stubs.allow(0x8c0cf1b8);
        stubs.allow(0x8c0cf5ca);
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0cf588));
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[15], before.r[15]);
        return mem.get16(kEffect);
    }
};

TEST_F(EffectChoice, HighestPrecedenceLaterCellOnTies) {
    precedence(0, 1);
    precedence(5, 3);
    precedence(7, 3);
    precedence(9, 0);
    precedence(11, 0x80);
    precedence(12, 0x7f);
    precedence(0x44, 200);  // the stale effect's precedence is never consulted
    struct Case {
        const char* name;
        u16 a, b, c;
        u16 effect;
    };
    const Case cases[] = {
        {"all empty", 0, 0, 0, 0},
        {"equal precedences, later wins", 5, 7, 0, 7},
        {"below effect 0", 9, 0, 0, 0},
        {"effect 0's precedence replaced", 0, 0, 12, 12},
        {"high bit ranks above", 12, 11, 5, 11},
        {"earlier stronger kept", 11, 5, 7, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose(c.a, c.b, c.c), c.effect);
    }
}

TEST_F(EffectChoice, LargeEffectNumbers) {
    // 0x105 is looked up whole for its offer, stored as 0x105, then by its low byte 5.
    precedence(0, 0);
    precedence(0x105, 9);
    precedence(5, 1);
    precedence(6, 4);
    EXPECT_EQ(choose(0x105, 6, 0), 6);
    EXPECT_EQ(choose(0x105, 0, 0), 0x105);
}

TEST_F(EffectChoice, ClearAndOffer) {
    precedence(0, 2);
    precedence(3, 2);
    precedence(4, 1);
    mem.put16(kEffect, 0x1234);
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0cf1b8));
    EXPECT_EQ(mem.get16(kEffect), 0);
    ctx.r[4] = kActor;
    ctx.r[5] = 4;
    ASSERT_TRUE(run(fn_8c0cf5ca));
    EXPECT_EQ(mem.get16(kEffect), 0);
    ctx.r[4] = kActor;
    ctx.r[5] = 0x10003;  // precedence of entry 0x10003 (0): below effect 0's
    ASSERT_TRUE(run(fn_8c0cf5ca));
    EXPECT_EQ(mem.get16(kEffect), 0);
    ctx.r[4] = kActor;
    ctx.r[5] = 3;
    ASSERT_TRUE(run(fn_8c0cf5ca));
    EXPECT_EQ(mem.get16(kEffect), 3);
}

TEST_F(EffectChoice, OffersEachCellInOrder) {
    stubs.stub(0x8c0cf5ca);
    stubs.stub(0x8c0cf1b8);
    for (u32 k = 0; k < 3; ++k) mem.put16(kActor + pb::kEffectRecord + 2 * k, u16(0xfff0 + k));
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0cf588));
    ASSERT_EQ(stubs.calls.size(), 4u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0cf1b8u);
    EXPECT_EQ(stubs.calls[0].r[0], kActor);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(stubs.calls[1 + k].target, 0x8c0cf5cau);
        EXPECT_EQ(stubs.calls[1 + k].r[0], kActor);
        EXPECT_EQ(stubs.calls[1 + k].r[1], 0xfff0u + k);  // zero-extended
    }
}

}  // namespace
}  // namespace orvex::gen::test
