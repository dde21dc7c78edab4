// The combat values and their cycle counts: the stated cases, and agreement with what the
// native entries leave when their callees run translated (so the formulas and the twins' cycle
// shares agree along each chain).

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "port/native/combat/combat_entries.h"
#include "port/native/combat/combat_values.h"
#include "port/native/ram_view.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/native_combat/combat_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace combat;

// A fight laid out in a memory the RAM view reads.
struct ValueFixture {
    explicit ValueFixture(const Fight& fight = {}) {
        lay_out(mem, ctx, fight);
        tavun::view::enter(mem);
    }
    FixtureMemory mem;
    sh4::Ctx ctx{};
};

// The native entry run on the same fight with translated callees.
sh4::Ctx native_run(u32 address, sh4::GuestFn native, const Fight& fight,
                    std::function<void(FixtureMemory&, sh4::Ctx&)> arguments) {
    DifferentialCase c;
    c.name = "value check";
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.poll_every_check = false;
    c.state = [&](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        lay_out(mem, ctx, fight);
        allow_callees(stubs);
        arguments(mem, ctx);
    };
    return run_differential(c, true, FastWrite::set).ctx;
}

TEST(CombatValues, ScaledParameterTruncatesAtEveryFactorInBitOrder) {
    ValueFixture f;
    EXPECT_EQ(uni_combat_scaled_parameter(kFullPosition, 0x04000001, 2, 0), 187u);  // 100 x 1.25 x 1.5
    EXPECT_EQ(uni_combat_scaled_parameter(kFullPosition, 0x0, 2, 1), 40u);
    EXPECT_EQ(uni_combat_scaled_parameter(kFullPosition, 0x804, 2, 2), 7u);  // 7.875 truncates to 7, twice
    EXPECT_EQ(uni_combat_scaled_parameter(kNoTablePosition, 0xffffffff, 2, 0), 0u);
    EXPECT_EQ(uni_combat_scaled_parameter_cycles(kNoTablePosition, 0x0, 0), 68u + 518u);
    EXPECT_EQ(uni_combat_scaled_parameter_cycles(kAbsentPosition, 0x1, 4), 81u + 525u + 14u);
    EXPECT_EQ(uni_combat_scaled_parameter_cycles(kFullPosition, 0x04000805, 1), 109u + 520u + 14 + 16 + 18 + 20);
}

TEST(CombatValues, ReceiverScaleAndBucketFollowComboCountAndHealth) {
    struct Row {
        u8 combo;
        u32 row;
        float scale;
        u32 cycles;
    };
    for (const Row& row : {Row{2, 2, 1.0f, 35}, Row{3, 2, 0.7f, 169}, Row{3, 4, 1.0f, 156}, Row{5, 2, 0.65f, 169}}) {
        Fight fight;
        fight.combo[1] = row.combo;
        ValueFixture f(fight);
        SCOPED_TRACE(std::to_string(row.combo) + " row " + std::to_string(row.row));
        EXPECT_EQ(uni_combat_receiver_scale(0x4, kFullPosition, row.row), row.scale);
        EXPECT_EQ(uni_combat_receiver_scale_cycles(0x4, kFullPosition, row.row), row.cycles);
    }
    struct Health {
        s16 health;
        float factor;
        u32 cycles;
    };
    for (const Health& h : {Health{112, 0.5f, 115}, Health{60, 0.75f, 136}, Health{30, 0.9f, 157}, Health{0, 1.0f, 161}}) {
        Fight fight;
        fight.health = h.health;
        ValueFixture f(fight);
        SCOPED_TRACE(h.health);
        EXPECT_EQ(uni_combat_damage_bucket_scale(0x24), h.factor);
        EXPECT_EQ(uni_combat_damage_bucket_scale_cycles(0x24), h.cycles);
    }
}

TEST(CombatValues, DamageEffectOfAZeroBaseLeavesTheSeedAndOtherwiseIsAtMostMinusOne) {
    ValueFixture f;
    u32 cycles = 0;
    EXPECT_EQ(uni_combat_compute_damage_effect_timed(0, kFullPosition, 0, 0x4, kFullPosition, 0, 4, 0, &cycles), 0);
    EXPECT_EQ(cycles, uni_combat_scaled_parameter_cycles(kFullPosition, 0, 0) + 30);
    EXPECT_EQ(f.mem.get32(kSeed), Fight{}.seed);
    EXPECT_LE(uni_combat_compute_damage_effect(0, kFullPosition, 0, 0x4, kFullPosition, 0, 2, 0), -1);
    EXPECT_NE(f.mem.get32(kSeed), Fight{}.seed);
    EXPECT_EQ(uni_combat_compute_damage_effect(0, kFullPosition, 0, 0x100004, kFullPosition, 0x04000001, 2, 0), -1);
}

struct DamageRow {
    u32 selector, parameter_position, receiver, position, modifiers, row, kind;
    u8 combo;
    s16 health;
};

TEST(CombatValues, AgreeWithTheNativeEntriesAndTheirTranslatedCallees) {
    const DamageRow rows[] = {
        {0x0, kFullPosition, 0x4, kFullPosition, 0x0, 4, 0, 0, 112},
        {0x0, kFullPosition, 0x4, kFullPosition, 0x0, 2, 0, 0, 112},
        {0x100, kFullPosition, 0x4, kFullPosition, 0x04000001, 2, 1, 5, 40},
        {0x10, kFullPosition, 0x100004, kFullPosition, 0x0, 2, 2, 3, 70},
        {0x0, kNoTablePosition, 0x4, kFullPosition, 0x800, 2, 3, 0, 0},
        {0x100, kAbsentPosition, 0x4, kAbsentPosition, 0x0, 2, 0, 4, 20},
        {0x0, kFullPosition, 0x4, kFullPosition, 0x0, 2, 2, 200, 112},
    };
    int index = 0;
    for (const DamageRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(index++));
        Fight fight;
        fight.combo[1] = row.combo;
        fight.health = row.health;
        const u32 words[4] = {row.position, row.modifiers, row.row, row.kind};
        const sh4::Ctx scaled = native_run(0x8c0a500c, tavun::call_combat_scaled_parameter, fight,
                                           [&](FixtureMemory&, sh4::Ctx& ctx) {
                                               ctx.r[4] = row.position, ctx.r[5] = row.modifiers;
                                               ctx.r[6] = row.row, ctx.r[7] = row.kind;
                                           });
        const sh4::Ctx receiver = native_run(0x8c0a522c, tavun::call_combat_receiver_scale, fight,
                                             [&](FixtureMemory&, sh4::Ctx& ctx) {
                                                 ctx.r[4] = row.receiver, ctx.r[5] = row.position;
                                                 ctx.r[6] = row.row;
                                             });
        const sh4::Ctx bucket = native_run(0x8c0a52ca, tavun::call_combat_damage_bucket_scale, fight,
                                           [&](FixtureMemory&, sh4::Ctx& ctx) { ctx.r[4] = row.selector; });
        const sh4::Ctx effect = native_run(0x8c0a5378, tavun::call_combat_compute_damage_effect, fight,
                                           [&](FixtureMemory& mem, sh4::Ctx& ctx) {
                                               ctx.r[4] = row.selector, ctx.r[5] = row.parameter_position;
                                               ctx.r[7] = row.receiver;
                                               for (u32 i = 0; i < 4; ++i) mem.put32(ctx.r[15] + 4 * i, words[i]);
                                           });
        ValueFixture f(fight);
        EXPECT_EQ(scaled.r[0], uni_combat_scaled_parameter(row.position, row.modifiers, row.row, row.kind));
        EXPECT_EQ(scaled.cycles, uni_combat_scaled_parameter_cycles(row.position, row.modifiers, row.kind));
        EXPECT_EQ(receiver.fr[0], uni_combat_receiver_scale(row.receiver, row.position, row.row));
        EXPECT_EQ(receiver.cycles, uni_combat_receiver_scale_cycles(row.receiver, row.position, row.row));
        EXPECT_EQ(bucket.fr[0], uni_combat_damage_bucket_scale(row.selector));
        EXPECT_EQ(bucket.cycles, uni_combat_damage_bucket_scale_cycles(row.selector));
        u32 cycles = 0;
        const s32 value = uni_combat_compute_damage_effect_timed(row.selector, row.parameter_position, 0, row.receiver,
                                                                 row.position, row.modifiers, row.row, row.kind, &cycles);
        EXPECT_EQ(s32(effect.r[0]), value);
        EXPECT_EQ(effect.cycles, cycles);
    }
}

TEST(CombatValues, RangeTestTakesColumnZeroWithoutABitAndTwiceTheWordAsFar) {
    struct Row {
        u32 flags;
        s16 opponent_x;
        u32 far;
    };
    // The fighter stands at 100; range words 30, 40, 50, 60.
    for (const Row& row : {Row{0x0, 40, 1}, Row{0x0, 41, 0}, Row{0x200, 20, 1}, Row{0x200, 21, 0},
                           Row{0x300, 41, 0}, Row{0x800, -20, 1}, Row{0x800, 140, 0}}) {
        Fight fight;
        fight.opponent_x = row.opponent_x;
        SCOPED_TRACE(std::to_string(row.flags) + " at " + std::to_string(row.opponent_x));
        const sh4::Ctx native = native_run(0x8c07ff10, tavun::call_normal_attack_is_far, fight,
                                           [&](FixtureMemory&, sh4::Ctx& ctx) {
                                               ctx.r[4] = kFighter;
                                               ctx.r[5] = row.flags;
                                           });
        ValueFixture f(fight);
        EXPECT_EQ(uni_normal_attack_is_far(kFighter, row.flags), row.far);
        EXPECT_EQ(native.r[0], row.far);
    }
}

TEST(CombatValues, ASecondContactKeepsTheMadeSlotAndOverwritesTheReceivedOne) {
    ValueFixture f;
    EXPECT_EQ(uni_record_contact_pair(kBoxA, kBoxB), u32(s32(s16(0x8011))));
    EXPECT_EQ(f.mem.get8(kBoxA + 5), 0x85);  // facing bit 1 clear
    EXPECT_EQ(f.mem.get8(kBoxB + 5), 0xc1);  // facing bit 1 set
    EXPECT_EQ(f.mem.get32(kContactsA + 0x48 + 8), kOpponent);
    EXPECT_EQ(f.mem.get32(kContactsB + 0x58 + 4), 0x11223344u);
    f.mem.put8(kBoxB + 4, 0x99);
    f.mem.put32(kSecondParty + 4, 0xabcdef01);
    f.mem.put32(kFirstParty + 4, 0x01020304);
    uni_record_contact_pair(kBoxA, kBoxB);
    EXPECT_EQ(f.mem.get8(kContactsA + 0x48 + 1), 0x18);           // made slot as first written
    EXPECT_EQ(f.mem.get32(kContactsA + 0x48 + 4), 0x55667788u);
    EXPECT_EQ(f.mem.get32(kContactsB + 0x58 + 4), 0x01020304u);   // received slot rewritten
    EXPECT_EQ(f.mem.get8(kContactsB + 0x58 + 12), 0x99);
}

}  // namespace
}  // namespace orvex::gen::test
