// The combat and contact entries against their translated twins (alone and with their callees
// native), over tables of kinds, modifier bits, combo counts, health, flags, sides and contact
// states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/native/combat/combat_entries.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/native_combat/combat_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace combat;

DifferentialCase entry_case(std::string name, u32 address, sh4::GuestFn native, Fight fight,
                            std::function<void(FixtureMemory&, sh4::Ctx&)> arguments) {
    DifferentialCase c;
    c.name = std::move(name);
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = [fight, arguments](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        lay_out(mem, ctx, fight);
        allow_callees(stubs);
        arguments(mem, ctx);
    };
    return c;
}

void expect_all_same(const std::vector<DifferentialCase>& cases) {
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

// The damage entries installed beside one another, as the default set has them.
const std::vector<std::pair<u32, sh4::GuestFn>> kDamageChain = {
    {0x8c0a500c, tavun::call_combat_scaled_parameter},
    {0x8c0a522c, tavun::call_combat_receiver_scale},
    {0x8c0a52ca, tavun::call_combat_damage_bucket_scale}};

TEST(CombatEntries, ScaledParameterOverPositionsKindsAndModifierBits) {
    std::vector<DifferentialCase> cases;
    struct Row {
        u32 position, kind, modifiers;
    };
    const Row rows[] = {{kFullPosition, 0, 0x0},        {kFullPosition, 0, 0x04000001}, {kFullPosition, 1, 0x80000804},
                        {kFullPosition, 2, 0xffffffff}, {kFullPosition, 3, 0x00000800}, {kFullPosition, 7, 0x04000004},
                        {kNoTablePosition, 1, 0x1},     {kAbsentPosition, 0, 0xffffffff}};
    for (const Row& row : rows) {
        const std::string name = "position " + std::to_string(row.position) + " kind " + std::to_string(row.kind) +
                                 " modifiers " + std::to_string(row.modifiers);
        cases.push_back(entry_case(name, 0x8c0a500c, tavun::call_combat_scaled_parameter, {},
                                   [=](FixtureMemory&, sh4::Ctx& ctx) {
                                       ctx.r[4] = row.position | 0xff00;
                                       ctx.r[5] = row.modifiers;
                                       ctx.r[6] = 0x20002;
                                       ctx.r[7] = row.kind;
                                   }));
    }
    expect_all_same(cases);
}

TEST(CombatEntries, ReceiverScaleOverComboCountsRowsAndTables) {
    std::vector<DifferentialCase> cases;
    for (u8 combo : {u8(2), u8(3), u8(200)}) {
        for (u32 position : {kFullPosition, kNoTablePosition, kAbsentPosition}) {
            for (u32 row : {2u, 4u}) {
                if (position != kFullPosition && row == 4) continue;
                Fight fight;
                fight.combo[1] = combo;
                const std::string name = "combo " + std::to_string(combo) + " position " + std::to_string(position) +
                                         " row " + std::to_string(row);
                cases.push_back(entry_case(name, 0x8c0a522c, tavun::call_combat_receiver_scale, fight,
                                           [=](FixtureMemory&, sh4::Ctx& ctx) {
                                               ctx.r[4] = 0x4;  // side 1
                                               ctx.r[5] = position;
                                               ctx.r[6] = row;
                                           }));
            }
        }
    }
    expect_all_same(cases);
}

TEST(CombatEntries, DamageBucketOverHealthAndSingleAndPairMoves) {
    std::vector<DifferentialCase> cases;
    for (s16 health : {s16(112), s16(60), s16(30), s16(0), s16(-5)}) {
        for (bool pairs : {false, health == 60}) {
            Fight fight;
            fight.health = health;
            const std::string name = "health " + std::to_string(health) + (pairs ? ", 64-bit moves" : "");
            cases.push_back(entry_case(name, 0x8c0a52ca, tavun::call_combat_damage_bucket_scale, fight,
                                       [=](FixtureMemory&, sh4::Ctx& ctx) {
                                           ctx.r[4] = 0x24;  // side 1, slot 2
                                           if (pairs) ctx.fpscr |= 1u << 20;
                                       }));
        }
    }
    expect_all_same(cases);
}

struct DamageRow {
    const char* name;
    u32 selector, parameter_position, receiver, position, modifiers, row, kind;
    u8 combo;
    s16 health;
};

TEST(CombatEntries, DamageEffectAloneAndWithItsCalleesNative) {
    const DamageRow rows[] = {
        {"zero base", 0x0, kFullPosition, 0x4, kFullPosition, 0x0, 4, 0, 0, 112},
        {"plain hit", 0x0, kFullPosition, 0x4, kFullPosition, 0x0, 2, 0, 0, 112},
        {"high parameter byte, boosted", 0x100, kFullPosition, 0x4, kFullPosition, 0x04000001, 2, 1, 5, 40},
        {"receiver bit 20", 0x10, kFullPosition, 0x100004, kFullPosition, 0x0, 2, 2, 3, 70},
        {"no parameter table", 0x0, kNoTablePosition, 0x4, kFullPosition, 0x800, 2, 3, 0, 0},
        {"parameter entry absent", 0x100, kAbsentPosition, 0x4, kFullPosition, 0x0, 2, 0, 4, 20},
        {"tiny product", 0x0, kFullPosition, 0x4, kFullPosition, 0x0, 2, 2, 200, 112},
    };
    std::vector<DifferentialCase> cases;
    for (const DamageRow& row : rows) {
        Fight fight;
        fight.combo[1] = row.combo;
        fight.health = row.health;
        DifferentialCase alone = entry_case(row.name, 0x8c0a5378, tavun::call_combat_compute_damage_effect, fight,
                                            [row](FixtureMemory& mem, sh4::Ctx& ctx) {
                                                ctx.r[4] = row.selector;
                                                ctx.r[5] = row.parameter_position;
                                                ctx.r[6] = 0xdead;
                                                ctx.r[7] = row.receiver;
                                                const u32 words[4] = {row.position, row.modifiers, row.row, row.kind};
                                                for (u32 i = 0; i < 4; ++i) mem.put32(ctx.r[15] + 4 * i, words[i]);
                                            });
        DifferentialCase chained = alone;
        chained.name += ", callees native";
        chained.chain = kDamageChain;
        cases.push_back(alone);
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

TEST(CombatEntries, NormalAttackRangeOverColumnsSidesAndDistances) {
    std::vector<DifferentialCase> cases;
    // Range words 30, 40, 50, 60 by column; the distance routine answers d (0xfff0 is a
    // negative distance read back unsigned).
    u32 side = 0;
    for (u32 flags : {0x100u, 0x300u, 0x200u, 0x400u, 0x800u, 0x0u}) {
        side = (side + 1) % 3;
        {
            for (u32 distance : {59u, 60u, 0xfff0u}) {
                const std::string name = "flags " + std::to_string(flags) + " side " + std::to_string(side) +
                                         " distance " + std::to_string(distance);
                DifferentialCase c = entry_case(name, 0x8c07ff10, tavun::call_normal_attack_is_far, {},
                                                [=](FixtureMemory& mem, sh4::Ctx& ctx) {
                                                    mem.put32(kFighter + 0xdc, side << 2);
                                                    ctx.r[4] = kFighter;
                                                    ctx.r[5] = flags;
                                                });
                c.state = [state = c.state, distance](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                    state(mem, ctx, stubs);
                    stubs.stub(0x8c0a422e, returns(distance));
                };
                cases.push_back(c);
            }
        }
    }
    expect_all_same(cases);
}

TEST(CombatEntries, ContactPairOverFacingsAndATakenMadeSlot) {
    std::vector<DifferentialCase> cases;
    for (u8 facing_a : {u8(0), u8(0xff)}) {
        for (u8 facing_b : {u8(0), u8(2)}) {
            for (bool taken : {false, true}) {
                Fight fight;
                fight.facing_a = facing_a;
                fight.facing_b = facing_b;
                fight.made_taken = taken;
                const std::string name = "facings " + std::to_string(facing_a) + "/" + std::to_string(facing_b) +
                                         (taken ? ", made slot taken" : "");
                cases.push_back(entry_case(name, 0x8c0b4c86, tavun::call_record_contact_pair, fight,
                                           [](FixtureMemory&, sh4::Ctx& ctx) {
                                               ctx.r[4] = kBoxA;
                                               ctx.r[5] = kBoxB;
                                           }));
            }
        }
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test
