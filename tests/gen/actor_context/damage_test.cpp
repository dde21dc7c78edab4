// The damage pipeline on two characters laid out by hand: scaled parameters with their status
// factors and cycle totals, the bases, the receiver and bucket scales, the three damage amounts
// with the random spread, and the two accessors.
#include <gtest/gtest.h>

#include <limits>

#include "gen/tavun_part_09/damage.h"
#include "tests/gen/actor_context/combat_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kind_cycles(u32 kind) { return kind <= 3 ? 518 + 2 * kind : 525; }

class Damage : public CombatFixture {
protected:
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    // The damage routines' stacked words.
    void stack_args(u32 selector, u32 status, u32 record_index, u32 kind) {
        mem.put32(kStackTop + 0, selector);
        mem.put32(kStackTop + 4, status);
        mem.put32(kStackTop + 8, record_index);
        mem.put32(kStackTop + 12, kind);
        mem.put32(kStackTop + 16, 0x8c7e0000);
    }
};

TEST_F(Damage, ScaledParameterFactorsAndCycles) {
    struct Case {
        const char* what;
        u32 value, bits, kind;
        u32 r0;
        u32 bit_cycles;
    };
    const Case cases[] = {
        {"no bits", 100, 0, 0, 100, 0},
        {"every factor bit", 100, 0x4000805, 0, 235, 14 + 16 + 18 + 20},
        {"order of truncation", 7, 0x4000001, 0, 12, 14 + 20},
        {"bits without factor", 100, 0x80000002, 0, 100, 12 + 12},
        {"zero stays zero", 0, 0x4000805, 0, 0, 14 + 16 + 18 + 20},
        {"kind 1 reads column 3", 40, 1, 1, 50, 14},
        {"kind 2 reads column 8", 40, 0, 2, 40, 0},
        {"kind 3 reads column 8", 40, 0, 3, 40, 0},
        {"kind 4 as kind 0", 40, 0, 4, 40, 0},
        {"byte read unsigned", 200, 4, 0, 225, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 col = c.kind == 1 ? 3 : c.kind == 2 || c.kind == 3 ? 8 : 2;
        for (u32 k : {2u, 3u, 8u}) column(4, k, k == col ? c.value : 99);
        fill_registers();
        const sh4::Ctx before = regs();
        ctx.r[4] = 0xffff0000 | kAttacker;
        ctx.r[5] = c.bits;
        ctx.r[6] = 0x10004;
        ctx.r[7] = c.kind;
        EXPECT_EQ(run_cycles(fn_8c0a500c), 109 + kind_cycles(c.kind) + c.bit_cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        for (int n : {12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // Without a table, and with section 0 missing.
    mem.put16(table(kAttacker), 0xffff);
    EXPECT_EQ(call(fn_8c0a500c, kAttacker, 1, 4, 1), 0u);
    ctx.r[4] = kAttacker;
    ctx.r[7] = 0;
    EXPECT_EQ(run_cycles(fn_8c0a500c), 81u + 518);
    mem.put32(char_data::record_at(3) + char_data::kParam, 0);
    ctx.r[4] = kAttacker;
    ctx.r[5] = 0x4000000;
    ctx.r[7] = 3;
    EXPECT_EQ(run_cycles(fn_8c0a500c), 68u + 524 + 20);
}

TEST_F(Damage, GuardAndStunBases) {
    column(1, 9, 0xc8);
    column(1, 6, 0x11);
    column(1, 7, 0x22);
    EXPECT_EQ(call(fn_8c0a5148, kAttacker, 1, 0xdead), 0xc8u);
    EXPECT_EQ(call(fn_8c0a5190, kAttacker, 1, 0), 0x11u);
    EXPECT_EQ(call(fn_8c0a5190, kAttacker, 1, 1), 0x22u);
    EXPECT_EQ(call(fn_8c0a5190, kAttacker, 1, 7), 0x11u);
    mem.clear_logs();
    for (u32 kind : {2u, 3u}) EXPECT_EQ(call(fn_8c0a5190, kAttacker, 1, kind), 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(Damage, ReceiverScale) {
    struct Case {
        u8 combo, column1;
        float scale;
        u64 cycles;
    };
    const Case cases[] = {
        {2, 1, 1.0f, 35},           {0, 1, 1.0f, 35},       {3, 1, 0.70f, 109 + 60},
        {4, 1, 0.65f, 109 + 60},    {5, 7, 0.65f, 109 + 60}, {30, 1, 0.0f, 109 + 60},
        {33, 1, -0.05f, 109 + 60},  {3, 0, 1.0f, 109 + 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.combo));
        mem.put8(player_word(2, gs::kComboFlag), c.combo);
        column(0, 1, c.column1);
        ctx.r[4] = 2 << 2;
        ctx.r[5] = kAttacker;
        ctx.r[6] = 0;
        EXPECT_EQ(run_cycles(fn_8c0a522c), c.cycles);
        EXPECT_EQ(ctx.fr[0], c.scale);
    }
    mem.put8(player_word(2, gs::kComboFlag), 3);
    mem.put16(table(kAttacker), 0xffff);
    ctx.r[4] = 2 << 2;
    ctx.r[5] = kAttacker;
    EXPECT_EQ(run_cycles(fn_8c0a522c), 128u);
    EXPECT_EQ(ctx.fr[0], 1.0f);
    mem.put32(char_data::record_at(3) + char_data::kParam, 0);
    ctx.r[4] = 2 << 2;
    ctx.r[5] = kAttacker;
    EXPECT_EQ(run_cycles(fn_8c0a522c), 115u);
}

TEST_F(Damage, DamageBucketScale) {
    struct Case {
        u16 health;
        float factor;
        u64 cycles;
    };
    const Case cases[] = {
        {112, 0.5f, 115}, {84, 0.5f, 115}, {83, 0.75f, 136}, {56, 0.75f, 136},
        {28, 1.25f, 157}, {27, 1.0f, 161}, {0, 1.0f, 161},    {u16(-5), 1.0f, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        mem.put16(team_slot(1, 2) + gs::kSlotHealth, c.health);
        fill_registers();
        const sh4::Ctx before = regs();
        ctx.r[4] = 1 << 2 | 2 << 4;
        EXPECT_EQ(run_cycles(fn_8c0a52ca), c.cycles);
        EXPECT_EQ(ctx.fr[0], c.factor);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // Stored order decides, and an unordered compare takes the entry.
    buckets({{10.0f, 2.0f}, {50.0f, 3.0f}, {std::numeric_limits<float>::quiet_NaN(), 4.0f}});
    mem.put16(team_slot(1, 2) + gs::kSlotHealth, 56);
    ctx.r[4] = 1 << 2 | 2 << 4;
    ASSERT_TRUE(run(fn_8c0a52ca));
    EXPECT_EQ(ctx.fr[0], 2.0f);
    mem.put16(team_slot(1, 2) + gs::kSlotHealth, 5);
    ctx.r[4] = 1 << 2 | 2 << 4;
    ASSERT_TRUE(run(fn_8c0a52ca));
    EXPECT_EQ(ctx.fr[0], 4.0f);
}

// Receiver descriptor r4 (side 1 slot 0), receiver selector r5, attacker descriptor r7 (side 0).
TEST_F(Damage, DamageEffect) {
    struct Case {
        const char* what;
        u32 value;      // health column 2 of record 4
        u32 coeff;      // receiver's element 0
        u32 draw;       // the rand() result
        u8 combo;       // attacker side's combo count
        u16 health;     // receiver's
        u32 receiver_bits, attacker_bits;
        u32 r0;
    };
    const Case cases[] = {
        {"plain", 20, 100, 16000, 0, 0, 0, 0, u32(-20)},
        {"negative factor", 20, 0, 0, 0, 0, 0, 0, u32(-1)},
        {"spread +4", 20, 100, 32767, 0, 0, 0, 0, u32(-20 * 104 / 100)},
        {"high coefficient byte", 50, 0x0a64, 16000, 0, 0, 0x100, 0, u32(-5)},
        {"receiver scale 0", 20, 100, 16000, 30, 0, 0, 0, u32(-1)},
        {"bit 20", 20, 100, 16000, 0, 0, 0, 0x100000, u32(-1)},
        {"bucket 0.5", 20, 100, 16000, 0, 112, 0, 0, u32(-10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(4, 2, c.value);
        column(4, 1, 1);
        mem.put16(coefficients(kReceiverSel), u16(c.coeff));
        mem.put8(player_word(0, gs::kComboFlag), c.combo);
        mem.put16(team_slot(1, 0) + gs::kSlotHealth, c.health);
        stack_args(kAttacker, 0, 4, 0);
        mem.put32(kSeed, seed_for(c.draw));
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0a5378, 1 << 2 | c.receiver_bits, kReceiverSel, 0, c.attacker_bits),
                  c.r0);
        EXPECT_NE(mem.get32(kSeed), seed_for(c.draw));
        for (int n : {10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // A product of 32768 or more wraps at 16 bits; a wrapped value of 0 or below gives -1.
    struct Wrap {
        float factor;
        u32 r0;
    };
    mem.put16(team_slot(1, 0) + gs::kSlotHealth, 112);
    mem.put8(player_word(0, gs::kComboFlag), 0);
    mem.put16(coefficients(kReceiverSel), 100);
    for (const Wrap& w : {Wrap{1000.0f, u32(-20000)}, Wrap{1700.0f, u32(-1)},
                          Wrap{3300.0f, u32(-464)}}) {
        buckets({{75.0f, w.factor}});
        mem.put32(kSeed, seed_for(16000));
        EXPECT_EQ(call(fn_8c0a5378, 1 << 2, kReceiverSel, 0, 0), w.r0) << w.factor;
    }
    // A scaled parameter of 0: 0 even with bit 20, and no draw.
    column(4, 2, 0);
    mem.put32(kSeed, 1234);
    EXPECT_EQ(call(fn_8c0a5378, 1 << 2, kReceiverSel, 0, 0x100000), 0u);
    EXPECT_EQ(mem.get32(kSeed), 1234u);
}

TEST_F(Damage, DamageEffectCycles) {
    // Totals: P + 30, or P + U + R + C + b8 - c20 + z + 3.
    struct Case {
        const char* what;
        u32 value;
        bool coefficients;  // the receiver's section 1 exists
        u32 receiver_bits, attacker_bits;
        u16 draw_coeff;     // element 0
        u64 cycles;
    };
    const u64 P = 109 + 518, R = 35, C = 161;  // combo 0, health 0
    const Case cases[] = {
        {"scaled parameter 0", 0, true, 0, 0, 100, P + 30},
        {"found", 20, true, 0, 0, 100, P + 205 + R + C - 1 + 3},
        {"found, high byte", 20, true, 0x100, 0, 100, P + 205 + R + C + 1 - 1 + 1 + 3},
        {"no section 1", 20, false, 0, 0, 100, P + 202 + R + C - 1 + 1 + 3},
        {"no section 1, bit 8", 20, false, 0x100, 0, 100, P + 202 + R + C + 1 - 1 + 1 + 3},
        {"bit 20", 20, true, 0, 0x100000, 100, P + 205 + R + C + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(4, 2, c.value);
        mem.put16(table(kReceiverSel) + 2, c.coefficients ? 0x800 : 0xffff);
        mem.put16(coefficients(kReceiverSel), c.draw_coeff);
        mem.put8(player_word(0, gs::kComboFlag), 0);
        mem.put16(team_slot(1, 0) + gs::kSlotHealth, 0);
        stack_args(kAttacker, 0, 4, 0);
        mem.put32(kSeed, seed_for(16000));
        ctx.r[4] = 1 << 2 | c.receiver_bits;
        ctx.r[5] = kReceiverSel;
        ctx.r[7] = c.attacker_bits;
        EXPECT_EQ(run_cycles(fn_8c0a5378), c.cycles);
    }
}

TEST_F(Damage, GuardAndStunDamage) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 base;   // column 9 (guard) or 6 (stun, kind 0)
        u16 coeff;  // element 2 or 5
        u32 kind, status;
        u32 r0;
    };
    const Case cases[] = {
        {"guard", fn_8c0a5464, 40, 100, 0, 0, u32(-80)},
        {"guard, coefficient 0", fn_8c0a5464, 40, 0, 0, 0, u32(-1)},
        {"guard, base 0", fn_8c0a5464, 0, 100, 0, 0, 0},
        {"stun", fn_8c0a54e8, 40, 100, 0, 0, u32(-20)},
        {"stun, status bit 4", fn_8c0a54e8, 40, 100, 0, 0x10, 0},
        {"stun, kind 2", fn_8c0a54e8, 40, 100, 2, 0, 0},
        {"stun, kind 3", fn_8c0a54e8, 40, 100, 3, 0, 0},
        {"stun, base 0", fn_8c0a54e8, 0, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(4, 9, c.base);
        column(4, 6, c.base);
        mem.put16(coefficients(kReceiverSel) + 4, c.coeff);
        mem.put16(coefficients(kReceiverSel) + 10, c.coeff);
        stack_args(kAttacker, c.status, 4, c.kind);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(c.fn, 1 << 2, kReceiverSel, 0, 0), c.r0);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
}

TEST_F(Damage, Accessors) {
    EXPECT_EQ(call(fn_8c0a557c, 0xffff, 0x0001), 1u);
    EXPECT_EQ(call(fn_8c0a557c, 0x12345, 0x2345), 0x2345u);
    EXPECT_EQ(call(fn_8c0a557c, 0x8000, 0xffff), 0xffffffffu);
    mem.put32(0x8c27cdd8, 0xcafe1234);
    ctx.r[4] = 1;
    ctx.r[5] = 1;
    mem.clear_logs();
    EXPECT_EQ(run_cycles(fn_8c0a5a50), 17u);
    EXPECT_EQ(ctx.r[0], 0xcafe1234u);
    // The 12-byte frame: side and index, then the word's low half.
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kStackTop - 4, 4, 1, 0x8c0a5a52},
                                                    {kStackTop - 8, 4, 1, 0x8c0a5a54},
                                                    {kStackTop - 10, 2, 0x1234, 0x8c0a5a6a}}));
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[1], 4u);
    EXPECT_EQ(ctx.r[2], 0x8c27cbdcu);
    EXPECT_EQ(ctx.r[3], 0x1f8u);
    EXPECT_EQ(ctx.macl, 0x1f8u);
}

}  // namespace
}  // namespace orvex::gen::test
