// The reaction decision: the chance gate and its retry bit, the choice, each table's vetoes, and
// the bits and fields a settled or vetoed decision leaves.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_reaction_decision.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOther = 0x8c3a1000;
constexpr u8 kCategory = 0x9a;
constexpr u32 kChanceTest = 0x8c0e5b58;
constexpr u32 kWeightedChoice = 0x8c0e5be0;
constexpr u32 kCategoryPick = 0x8c0e5c90;
constexpr u32 kOtherBits = 0x10000 | 0x1;  // bits the decision never touches

class ReactionDecision : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put8(kOther + actor::kActionCategory, kCategory);
    }
    void start(u32 chance, u32 choice, u32 flags23c, u8 weight_set, u8 kind, u8 veto) {
        stubs.stub(kChanceTest, returns(chance));
        stubs.stub(kWeightedChoice, returns(choice));
        stubs.stub(kCategoryPick, returns(3));
        mem.put8(kCategoryWeightSet + kCategory, weight_set);
        mem.put8(kCategoryKind + kCategory, kind);
        mem.put8(kCategoryVeto + kCategory, veto);
        mem.put32(kFighter + kFlags23c, flags23c);
        mem.put16(kFighter + kReaction, 0x77);
        mem.put16(kFighter + kReactionTimer, 9);
        begin_run();
        ctx.r[5] = kOther;
    }
};

TEST_F(ReactionDecision, ChanceGateAndItsRetryBit) {
    // A failed draw without the retry bit changes nothing.
    start(0, 1, kOtherBits | kReactionStarted | kBit40, 0, 0, 0);
    ASSERT_TRUE(run(fn_8c0e42d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kChanceTest});
    EXPECT_EQ(stubs.calls[0].r[0], 7u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0e42f0u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x40);
    // With it the decision runs as if the draw had passed.
    start(0, 1, kOtherBits | kRetryDecision, 0, 0, 0);
    ASSERT_TRUE(run(fn_8c0e42d4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kChanceTest, kWeightedChoice}));
    EXPECT_EQ(stubs.calls[1].r[0], 4u);
    EXPECT_EQ(stubs.calls[1].r[1], 3u);
    EXPECT_EQ(mem.get16(kFighter + kReaction), 1);
    EXPECT_EQ(mem.get32(kFighter + kFlags23c), kOtherBits | kReactionUnderWay);
}

TEST_F(ReactionDecision, ChoicesAndTheirVetoes) {
    struct Case {
        const char* what;
        u32 choice;
        u8 weight_set, kind, veto;
        bool settles;
        u16 reaction;  // after the run
    };
    const Case cases[] = {
        {"0 allowed", 0, 4, 1, 2, true, 0},
        {"0 vetoed by 5", 0, 0, 0, 5, false, 0x77},
        {"1 allowed with weight set 3", 1, 3, 1, 5, true, 1},
        {"1 vetoed by weight set 4", 1, 4, 0, 0, false, 0x77},
        {"1 vetoed by 2", 1, 0, 0, 2, false, 0x77},
        {"1 vetoed by 9", 1, 0, 0, 9, false, 0x77},
        {"2 allowed: 2 + pick 3", 2, 2, 2, 5, true, 5},
        {"2 vetoed by weight set 3", 2, 3, 0, 0, false, 0x77},
        {"2 vetoed by weight set 4", 2, 4, 0, 0, false, 0x77},
        {"2 vetoed by 4", 2, 0, 0, 4, false, 0x77},
        {"2 vetoed by kind 1", 2, 0, 1, 0, false, 0x77},
        {"2 vetoed by 8", 2, 0, 0, 8, false, 0x77},
        {"2 vetoed by 9", 2, 0, 0, 9, false, 0x77},
        {"3 settles, reaction kept", 3, 4, 1, 9, true, 0x77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1, c.choice, kOtherBits | kReactionStarted | kBit40 | kRetryDecision, c.weight_set,
              c.kind, c.veto);
        ASSERT_TRUE(run(fn_8c0e42d4));
        EXPECT_EQ(ctx.r[0], c.settles ? 1u : 0u);
        EXPECT_EQ(mem.get16(kFighter + kReaction), c.reaction);
        EXPECT_EQ(mem.get16(kFighter + kReactionTimer), 500);
        const bool picked = c.choice == 2 && c.settles;
        u32 flags = kOtherBits | kReactionStarted | kBit40 | kReactionUnderWay;
        if (picked) flags &= ~kBit40;
        flags = c.settles ? flags : (flags & ~(kReactionStarted | kReactionUnderWay)) | kRetryDecision;
        EXPECT_EQ(mem.get32(kFighter + kFlags23c), flags);
        std::vector<u32> calls = {kChanceTest, kWeightedChoice};
        if (picked) calls.push_back(kCategoryPick);
        EXPECT_EQ(targets(), calls);
        if (picked) {
            EXPECT_EQ(stubs.calls[2].r[0], kOther);
            EXPECT_EQ(stubs.calls[2].pr, 0x8c0e43e0u);
        }
        // The frame: the three table bytes at +8, +4 and +0, the choice at +20.
        const u32 frame = kStackTop - 4 - 40;
        EXPECT_EQ(mem.get32(frame + 36), kFighter);
        EXPECT_EQ(mem.get32(frame + 32), kOther);
        EXPECT_EQ(mem.get32(frame + 20), c.choice);
        EXPECT_EQ(mem.get32(frame + 8), c.weight_set);
        EXPECT_EQ(mem.get32(frame + 4), c.kind);
        EXPECT_EQ(mem.get32(frame + 0), c.veto);
        if (picked) EXPECT_EQ(mem.get32(frame + 12), 3u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(ReactionDecision, GivingUpClearsTheBitsOneAtATime) {
    start(1, 0, kReactionStarted, 0, 0, 5);
    ASSERT_TRUE(run(fn_8c0e42d4));
    std::vector<u32> flag_writes;
    for (const StoreRecord& s : mem.stores)
        if (s.address == kFighter + kFlags23c) flag_writes.push_back(u32(s.value));
    EXPECT_EQ(flag_writes, (std::vector<u32>{kReactionStarted | kReactionUnderWay,
                                             kReactionUnderWay, 0, kRetryDecision}));
}

}  // namespace
}  // namespace orvex::gen::test
