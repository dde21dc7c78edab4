// Collision phase 1: the arbitration of two pending contacts that name each other, and whole
// runs of the phase over synthetic fighters (overlap test and rules stubbed, the real contact
// test with a synthetic code table): one contact, mutual contacts by level, no boxes.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/phase1.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;
namespace gs = game_state;

constexpr u32 task(u32 side, u32 slot) { return 0x8c300000 + 0x100 * (3 * side + slot); }
constexpr u32 fighter(u32 side, u32 slot) { return 0x8c400000 + 0x1000 * (3 * side + slot); }
constexpr u32 kCodes = 0x8c430000;
constexpr u32 kRule = 0x8c530000;
constexpr u32 kOverlapTest = 0x8c0b4dc0;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class Phase1 : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 64; ++n) mem.put32(kPhase1Rules + 4 * n, kRule);
        // Code of box type t: level (t - 3), rule 0.
        for (u32 t = 1; t <= 16; ++t) mem.put8(kCodes + t - 1, u8(1 + ((t + 1) & 3)));
        stubs.stub(0x8c0bc7f0, answer(kCodes));
        stubs.stub(kRule, answer(1));
        stubs.stub(kOverlapTest, answer(0));
        stubs.allow(0x8c0b1dac);
        stubs.allow(0x8c0b2050);
    }
    // A fighter candidate with box 4 of type `type` (0: boxes 4 and 5 off).
    void add(u32 n, u32 side, u32 slot, u8 type) {
        mem.put32(gs::player_record(side) + gs::kFighterContext + 4 * slot, task(side, slot));
        mem.put32(task(side, slot) + actor_context::kTaskData, fighter(side, slot));
        const u32 a = fighter(side, slot);
        mem.put32(a + actor::kDescriptor, 0x100 | side << 2 | slot << 4);
        mem.put8(a + actor::kActiveBoxMask, type ? 0x10 : 0x0f);
        mem.put8(a + actor::kBoxRefresh39f, 0xff);
        mem.put8(a + actor::kBox4 + box::kType, type);
        for (u32 i = 0; i < 32; ++i) mem.put8(a + actor::kContactMade35c + i, 0xcc);
        mem.put32(kCandidates + 8 * n, a);
        mem.put32(kCandidateDescriptors + 8 * n, 0x100 | side << 2 | slot << 4);
    }
};

TEST_F(Phase1, ArbitrationOfMutualContacts) {
    constexpr u32 kP = 0x8c440000, kQ = 0x8c440040, kZ = 0x8c440080;
    struct Case {
        const char* what;
        u8 q_other_side, q_other_slot;
        u8 p_level, q_level;
        u32 r0;
        u8 p_taken, q_taken, z_taken;
    };
    const Case cases[] = {
        {"Q caught someone else", 1, 2, 1, 0, 0, 1, 1, 0},
        {"P higher: dropped", 0, 1, 2, 1, 1, 0, 1, 1},
        {"P lower: Q dropped", 0, 1, 1, 2, 0, 1, 0, 1},
        {"0xff loses to 3", 0, 1, 0xff, 3, 1, 0, 1, 1},
        {"equal: both dropped", 0, 1, 2, 2, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a : {kP, kQ, kZ}) mem.put8(a + pending::kTaken, 1);
        mem.put8(kP + pending::kSide, 0);
        mem.put8(kP + pending::kSlot, 1);
        mem.put8(kP + pending::kLevel, c.p_level);
        mem.put8(kQ + pending::kOtherSide, c.q_other_side);
        mem.put8(kQ + pending::kOtherSlot, c.q_other_slot);
        mem.put8(kQ + pending::kLevel, c.q_level);
        ctx.r[4] = kP;
        ctx.r[5] = kQ;
        ctx.r[6] = kZ;
        ASSERT_TRUE(run(fn_8c0b2050));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(kP), c.p_taken);
        EXPECT_EQ(mem.get8(kQ), c.q_taken);
        EXPECT_EQ(mem.get8(kZ), c.z_taken);
        EXPECT_EQ(mem.get32(kStackTop - 4), kP);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Phase1, OneContactIsCommittedToBothFighters) {
    add(0, 0, 0, 4);  // level 1
    add(1, 1, 2, 0);
    mem.put16(kCandidateCount, 2);
    ASSERT_TRUE(run(fn_8c0b20f2));
    const u32 owner = fighter(0, 0), defender = fighter(1, 2);
    EXPECT_EQ(mem.get8(defender + actor::kContactReceived36c), 2);
    EXPECT_EQ(mem.get8(defender + actor::kContactReceived36c + 1), 3);  // type - 1
    EXPECT_EQ(mem.get32(defender + actor::kContactReceived36c + 8), owner);
    EXPECT_EQ(mem.get8(owner + actor::kContactMade35c), 2);
    EXPECT_EQ(mem.get32(owner + actor::kContactMade35c + 8), defender);
    EXPECT_EQ(mem.get16(owner + actor::kContactMade35c + 14), 0xcccc);
    EXPECT_EQ(mem.get8(owner + actor::kContactReceived36c), 0xcc);
    EXPECT_EQ(mem.get16(kCandidateCount), 0);
    // The overlap test: B's box 4 against A's body box, gated by A's lock.
    const std::vector<StubCall> tests = stubs.calls_to(kOverlapTest);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].r[0], owner + actor::kBox4);
    EXPECT_EQ(tests[0].r[1], defender + actor::kBodyBox);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Phase1, MutualContactsSettleByLevel) {
    struct Case {
        const char* what;
        u8 type0, type1;  // levels type - 3
        bool first_caught, second_caught;
        u16 count;
    };
    const Case cases[] = {
        {"levels 1 and 2: level 1 wins", 4, 5, false, true, 0},
        {"levels 2 and 1", 5, 4, true, false, 0},
        {"equal levels cancel", 4, 4, false, false, 2},
        {"no boxes 4 or 5", 0, 0, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add(0, 0, 0, c.type0);
        add(1, 1, 0, c.type1);
        mem.put16(kCandidateCount, 2);
        ASSERT_TRUE(run(fn_8c0b20f2));
        EXPECT_EQ(mem.get8(fighter(0, 0) + actor::kContactReceived36c) == 2, c.first_caught);
        EXPECT_EQ(mem.get8(fighter(1, 0) + actor::kContactReceived36c) == 2, c.second_caught);
        EXPECT_EQ(mem.get16(kCandidateCount), c.count);
    }
}

}  // namespace
}  // namespace orvex::gen::test
