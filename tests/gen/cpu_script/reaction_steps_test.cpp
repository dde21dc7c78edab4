// The reaction button, partner and mode steps: the code each hands its command routine, the
// begin flag set before the attack button, and the cases that end without effect.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "gen/tavun_part_13/cpu_reaction_steps.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kSide = 2;
constexpr u32 kDescriptorValue = 0x200 | (kSide << 2);
constexpr u32 kAttackButton = 0x8c0e79fc;
constexpr u32 kSwitchTest = 0x8c0e60c6;
constexpr u32 kOpposingSide = 0x8c0e7410;
constexpr u32 kFindOpponent = 0x8c0a3836;

class ReactionSteps : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, kDescriptorValue);
        stubs.stub(kAttackButton);
        stubs.stub(kOpposingSide);
        stubs.stub(kFindOpponent, returns(kOpponentActor));
    }
    void start() {
        mem.put32(kFighter + kWord214, 0);
        begin_run();
    }
    // The fighter's fields the run stored, in order.
    std::vector<u32> fighter_fields() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kFighter && s.address < kFighter + 0x1000) out.push_back(s.address - kFighter);
        return out;
    }
    void expect_pressed(u32 kind) {
        const std::vector<StubCall> calls = stubs.calls_to(kAttackButton);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kind);
        EXPECT_EQ(calls[0].r[1], kFighter);
        EXPECT_EQ(fighter_fields(), std::vector<u32>{kWord214});
        EXPECT_EQ(mem.get32(kFighter + kWord214), 1u);
    }
    void expect_nothing_done() {
        EXPECT_TRUE(stubs.calls_to(kAttackButton).empty());
        EXPECT_TRUE(fighter_fields().empty());
    }
};

TEST_F(ReactionSteps, ReactionButtonByReaction) {
    struct Case {
        s16 reaction;
        u32 kind;  // 0: nothing
    };
    const Case cases[] = {{0, 8}, {1, 6}, {2, 7}, {3, 0}, {5, 0}, {-1, 0}, {0x7fff, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        mem.put16(kFighter + kReaction, u16(c.reaction));
        start();
        ASSERT_TRUE(run(fn_8c0e4896));
        if (c.kind != 0) {
            expect_pressed(c.kind);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0e4910u);
        } else {
            expect_nothing_done();
        }
        EXPECT_EQ(mem.get32(kStackTop - 8), kFighter);
        EXPECT_EQ(mem.get32(kStackTop - 12), kSide);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(ReactionSteps, PartnerByPositionInTheFightingOrder) {
    struct Case {
        const char* what;
        u8 size, order[3], target;
        u32 allowed;
        u32 test_arg;  // 0xff: no test
        u32 kind;      // 0: nothing
    };
    const Case cases[] = {
        {"position 1", 3, {0, 2, 1}, 2, 1, 0, 9},
        {"position 2", 3, {0, 2, 1}, 1, 1, 1, 10},
        {"first of two matches", 3, {1, 2, 2}, 2, 1, 0, 9},
        {"position 0 is no match", 3, {1, 2, 0}, 1, 1, 0xff, 0},
        {"team of one reads only position 0", 1, {0, 2, 1}, 2, 1, 0xff, 0},
        {"not in the order", 3, {0, 2, 1}, 5, 1, 0xff, 0},
        {"refused", 3, {0, 2, 1}, 1, 0, 1, 0},
        {"signed bytes compare alike", 3, {0, 0xff, 1}, 0xff, 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 rec = player::record(kSide);
        mem.put8(rec + player::kSize, c.size);
        for (u32 i = 0; i < 3; ++i) mem.put8(rec + player::kOrder + i, c.order[i]);
        mem.put8(kFighter + kSwitchTarget, c.target);
        stubs.stub(kSwitchTest, returns(c.allowed));
        start();
        ASSERT_TRUE(run(fn_8c0e4920));
        const std::vector<StubCall> tests = stubs.calls_to(kSwitchTest);
        if (c.test_arg == 0xff) {
            EXPECT_TRUE(tests.empty());
        } else {
            ASSERT_EQ(tests.size(), 1u);
            EXPECT_EQ(tests[0].r[0], kFighter);
            EXPECT_EQ(tests[0].r[1], c.test_arg);
        }
        if (c.kind != 0) expect_pressed(c.kind);
        else expect_nothing_done();
        const u32 frame = kStackTop - 4 - 20;
        EXPECT_EQ(mem.get32(frame + 16), kFighter);
        EXPECT_EQ(mem.get32(frame + 12), kSide);
        EXPECT_EQ(mem.get8(frame + 3), 0xff);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ReactionSteps, ModeStepChoosesTheModeAndClearsBit40) {
    struct Case {
        u32 flags23c;
        u8 byte;
        u32 mode;
    };
    const Case cases[] = {{kReactionMode2, 11, 2}, {kReactionMode2, 3, 2}, {0, 11, 1},
                          {0, 10, 0},              {0x7f, 255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mem.put32(kFighter + kFlags23c, c.flags23c);
        mem.put8(kFighter + kScriptByte, c.byte);
        mem.put32(kFighter + kFlags, 0x1ff);
        start();
        ASSERT_TRUE(run(fn_8c0e4a08));
        EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kOpposingSide}));
        EXPECT_EQ(stubs.calls[1].r[0], c.mode);
        EXPECT_EQ(stubs.calls[1].r[1], kFighter);
        EXPECT_EQ(mem.get32(kFighter + kFlags), 0x1ffu & ~0x40u);
        EXPECT_EQ(fighter_fields(), std::vector<u32>{kFlags});
        EXPECT_EQ(mem.get32(kStackTop - 4 - 20 + 12), kOpponentActor);
    }
    // No opponent: nothing called, bit 0x40 kept.
    stubs.stub(kFindOpponent, returns(0));
    mem.put32(kFighter + kFlags, 0x1ff);
    start();
    ASSERT_TRUE(run(fn_8c0e4a08));
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    EXPECT_EQ(stubs.calls[0].r[0], kDescriptorValue);
    EXPECT_TRUE(fighter_fields().empty());
}

}  // namespace
}  // namespace orvex::gen::test
