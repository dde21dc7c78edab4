// The hit application end to end on synthetic PlayerRecords, actors and character data, with
// the real damage routines and the services of other subsystems stubbed: the amounts by mode,
// the gauge gains, the hit class steps, the accumulator stores with their pcs and the probe's
// frame words, the side amount and the work record handed to the hit log.
#include <gtest/gtest.h>

#include "gen/tavun_part_09/hit_application.h"
#include "tests/gen/actor_context/combat_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kReceiver = 0x8c400000;
constexpr u32 kSource = 0x8c401000;
constexpr u32 kFighter = 0x8c402000;
constexpr u32 kFighterTask = 0x8c310000;
constexpr u32 kHitClassOf = 0x8c0a77f8;
constexpr u32 kCounterStep = 0x8c0a784e;
constexpr u32 kSideAccumulator = 0x8c0a5e94;
constexpr u32 kHitLog = 0x8c0ba50c;
constexpr u32 kSourceDescriptor = 0 << 2 | 1 << 4;  // side 0, slot 1
constexpr u32 kSp = 0x8c7f0000 - 8 - 0x3c;         // the frame's base

class HitApplication : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        lay_out();
        stubs.stub(kHitClassOf, returns(2));
        stubs.stub(kCounterStep, returns(0xfffffe03));  // a signed byte: 3
        stubs.stub(kSideAccumulator, {});
        stubs.stub(kHitLog, StubResult{{}, {}, 0, [this](sh4::Ctx& c, Memory&) {
                       logged = mem.get_bytes(c.r[5], 14);
                   }});
    }
    // The receiver, the source object and its fighter, and record 4 of the attacker.
    void lay_out() {
        mem.record(kReceiver)
            .word(actor::kDescriptor, 1 << 2)
            .half(actor::kCharId, kReceiverSel)
            .word(kSourceObject, kSource)
            .byte(kParameterIndex36f, 4)
            .half(kHealthAccumulator, 1000)
            .half(kStunAccumulator, 500)
            .half(kGuardAccumulator, 300)
            .half(kAccumulator4dc, 10)
            .half(kAccumulator4ec, 50)
            .half(kHitClass4ee, 1);
        mem.record(kSource).word(actor::kDescriptor, kSourceDescriptor).half(actor::kCharId, kAttacker);
        mem.record(kFighter).half(kAccumulator4dc, 20);
        mem.put32(player_word(0, gs::kFighterContext) + 4, kFighterTask);
        mem.put32(kFighterTask + kTaskData, kFighter);
        // Record 4 of the attacker; receiver coefficients 100 (health, guard, stun).
        const std::pair<u32, u32> columns[] = {{2, 30}, {3, 40}, {8, 50}, {6, 20}, {7, 10},
                                               {9, 7},  {11, 5}, {13, 0xff}, {15, 258}};
        for (auto [c, v] : columns) column(4, c, v);
        for (u32 e : {0u, 2u, 5u}) mem.put16(coefficients(kReceiverSel) + 2 * e, 100);
        mem.put32(kSource + kActionFlags494, 0);
        mem.put32(kSource + kStatusBitsF8, 0);
    }
    void apply(u32 mode, bool reseed = true) {
        if (reseed) mem.put32(kSeed, seed_for(16000));  // spread 0
        mem.clear_logs();
        stubs.calls.clear();
        logged.clear();
        fill_registers();
        before = regs();
        ctx.r[4] = kReceiver;
        ctx.r[5] = 0x100 | mode;  // the low byte counts
        ASSERT_TRUE(run(fn_8c0a55a4));
    }
    u16 half(u32 a) const { return mem.get16(a); }
    // The three accumulator stores, in order: address, value, pc.
    std::vector<StoreRecord> accumulator_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.pc == 0x8c0a59d2 || s.pc == 0x8c0a59e2 || s.pc == 0x8c0a59f2) out.push_back(s);
        return out;
    }
    std::vector<u8> logged;
    sh4::Ctx before{};
};

TEST_F(HitApplication, AmountsByMode) {
    struct Case {
        const char* what;
        u32 mode;
        u32 flags494;  // of the source object
        s16 health, stun, guard;
        u8 kind;
        s16 fighter_gain, receiver_gain;
        u32 side_amount;
    };
    const Case cases[] = {
        {"mode 0", 0, 0, -30, -10, 0, 0, 5, 0, 25800},
        {"mode 0, kind 1", 0, 0x400000, -40, -5, 0, 1, 5, 0, 25800},
        {"mode 1", 1, 0x400000, -50, 0, -14, 2, 1, 1, 0},
        {"mode 2", 2, 0, -50, 0, 0, 3, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out();
        mem.put32(kSource + kActionFlags494, c.flags494);
        apply(c.mode);
        EXPECT_EQ(half(kReceiver + kHealthAccumulator), u16(1000 + c.health));
        EXPECT_EQ(half(kReceiver + kStunAccumulator), u16(500 + c.stun));
        EXPECT_EQ(half(kReceiver + kGuardAccumulator), u16(300 + c.guard));
        EXPECT_EQ(half(kFighter + kAccumulator4dc), u16(20 + c.fighter_gain));
        EXPECT_EQ(half(kReceiver + kAccumulator4dc), u16(10 + c.receiver_gain));
        const std::vector<StoreRecord> stores = {
            {kReceiver + kHealthAccumulator, 2, u16(1000 + c.health), 0x8c0a59d2},
            {kReceiver + kStunAccumulator, 2, u16(500 + c.stun), 0x8c0a59e2},
            {kReceiver + kGuardAccumulator, 2, u16(300 + c.guard), 0x8c0a59f2},
        };
        EXPECT_EQ(accumulator_stores(), stores);
        // The probe's frame words at those stores.
        EXPECT_EQ(mem.get32(kSp + 0x38), kReceiver);
        EXPECT_EQ(mem.get32(kSp + 0x30), kSource);
        EXPECT_EQ(mem.get8(kSp + 0x37), c.mode);
        EXPECT_EQ(mem.get32(kSp + 0x14), 4u);
        EXPECT_EQ(mem.get16(kSp + 0x2a), u16(c.health));
        EXPECT_EQ(mem.get16(kSp + 0x28), u16(c.stun));
        EXPECT_EQ(mem.get16(kSp + 0x26), u16(c.guard));
        // Side accumulator and hit log of the source's side.
        const auto side = stubs.calls_to(kSideAccumulator);
        ASSERT_EQ(side.size(), 1u);
        EXPECT_EQ(side[0].r[0], 0u);
        EXPECT_EQ(side[0].r[1], c.side_amount);
        ASSERT_EQ(stubs.calls_to(kHitLog).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kHitLog)[0].r[0], 0u);
        const u16 stun_taken = u16(-c.stun), guard_taken = u16(-c.guard);
        const std::vector<u8> work = {0, 0, 0, 0, 0, 0, 0, 0, c.kind, 0, u8(stun_taken),
                                      u8(stun_taken >> 8), u8(guard_taken), u8(guard_taken >> 8)};
        EXPECT_EQ(logged, work);
        // Hit class steps in mode 0 only.
        EXPECT_EQ(stubs.calls_to(kHitClassOf).size(), c.mode == 0 ? 1u : 0u);
        EXPECT_EQ(half(kReceiver + kAccumulator4ec), c.mode == 0 ? 47 : 50);
        EXPECT_EQ(half(kReceiver + kHitClass4ee), c.mode == 0 ? 2 : 1);
        if (c.mode == 0) {
            EXPECT_EQ(stubs.calls_to(kHitClassOf)[0].r[0], u32(s32(c.health)));
            EXPECT_EQ(stubs.calls_to(kCounterStep)[0].r[0], kSourceDescriptor);
            EXPECT_EQ(stubs.calls_to(kCounterStep)[0].r[1], 2u);
        }
        for (int n : {8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(HitApplication, GaugeGains) {
    struct Case {
        u32 mode;
        u8 col11, col13;
        s16 fighter_gain, receiver_gain;
    };
    const Case cases[] = {
        {0, 5, 0xff, 5, 0},   {0, 0xf9, 3, -7, 4},  {1, 2, 0, 1, 1},   {1, 0xf9, 0, -1, 1},
        {1, 0, 0, 0, 1},      {2, 9, 0, 2, 1},       {2, 0xfe, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << int(s8(c.col11)));
        column(4, 11, c.col11);
        column(4, 13, c.col13);
        mem.put16(kFighter + kAccumulator4dc, 20);
        mem.put16(kReceiver + kAccumulator4dc, 10);
        apply(c.mode);
        EXPECT_EQ(half(kFighter + kAccumulator4dc), u16(20 + c.fighter_gain));
        EXPECT_EQ(half(kReceiver + kAccumulator4dc), u16(10 + c.receiver_gain));
    }
}

TEST_F(HitApplication, CancellingBitsAndHitClassMaximum) {
    // Bit 20 of the source's descriptor: health -1, no stun, guard or side amount.
    mem.put32(kSource + actor::kDescriptor, kSourceDescriptor | 0x100000);
    apply(0);
    EXPECT_EQ(half(kReceiver + kHealthAccumulator), 999);
    EXPECT_EQ(half(kReceiver + kStunAccumulator), 500);
    EXPECT_EQ(stubs.calls_to(kSideAccumulator)[0].r[1], 0u);
    EXPECT_EQ(half(kReceiver + kAccumulator4dc), 10);  // the counters still move
    ASSERT_EQ(stubs.calls_to(kHitLog).size(), 1u);
    // Status bit 3 or 23 of the source object: no stun, health and guard kept.
    for (u32 bits : {0x8u, 0x800000u}) {
        lay_out();
        mem.put32(kSource + kStatusBitsF8, bits);
        apply(0);
        EXPECT_EQ(half(kReceiver + kStunAccumulator), 500);
        EXPECT_EQ(half(kReceiver + kHealthAccumulator), 970);
        lay_out();
        mem.put32(kSource + kStatusBitsF8, bits);
        apply(1);
        EXPECT_EQ(half(kReceiver + kGuardAccumulator), 286);
    }
    // A hit class already higher stays.
    lay_out();
    mem.put16(kReceiver + kHitClass4ee, 3);
    apply(0);
    EXPECT_EQ(half(kReceiver + kHitClass4ee), 3);
}

TEST_F(HitApplication, NoSourceObjectChangesNothing) {
    mem.put32(kReceiver + kSourceObject, 0);
    const u32 seed = seed_for(16000);
    mem.put32(kSeed, seed);
    const std::vector<u8> before_ram = mem.snapshot();
    apply(0, false);
    for (const ByteChange& b : mem.diff(before_ram)) {
        EXPECT_GE(b.address, kStackTop - 0x100);  // only the frame
        EXPECT_LT(b.address, kStackTop);
    }
    EXPECT_EQ(mem.get32(kSeed), seed);
    EXPECT_TRUE(stubs.calls_to(kHitLog).empty());
    EXPECT_TRUE(stubs.calls_to(kSideAccumulator).empty());
}

}  // namespace
}  // namespace orvex::gen::test
