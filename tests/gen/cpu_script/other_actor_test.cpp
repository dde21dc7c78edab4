// Reactions to another actor: the reach gates, the dispatch on cpu_reaction, the press and
// held-input helpers with their band-0 exit, and the random reaction by level.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_other_actor.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOther = 0x8c3a1000;
constexpr u32 kDistanceBand = 0x8c0e54bc;
constexpr u32 kReach = 0x8c0e5b20;
constexpr u32 kHeightWindow = 0x8c0e5798;
constexpr u32 kOpposingSide = 0x8c0e7410;
constexpr u32 kAttackButton = 0x8c0e79fc;
constexpr u32 kMovement = 0x8c0e7898;
constexpr u32 kWeightedChoice = 0x8c0e5be0;
constexpr u32 kKeptBits = 0x100000;  // a bit none of the routines touches

class OtherActor : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        stubs.allow(0x8c0e4c02);
        stubs.allow(0x8c0e4c8c);
        stubs.stub(kOpposingSide);
        stubs.stub(kAttackButton);
        stubs.stub(kMovement);
        mem.put32(kFighter + actor::kDescriptor, 0x200 | (1 << 2));
    }
    void start(u32 band, u32 reach, u32 window, u32 flags23c, s16 reaction, s16 countdown,
               u32 state490 = 0) {
        stubs.stub(kDistanceBand, returns(band));
        stubs.stub(kReach, returns(reach));
        stubs.stub(kHeightWindow, returns(window));
        mem.put32(kFighter + kFlags23c, kKeptBits | flags23c);
        mem.put32(kFighter + kFlags, 0xff);
        mem.put16(kFighter + kReaction, u16(reaction));
        mem.put16(kFighter + kCountdown, u16(countdown));
        mem.put32(kFighter + kWord214, 0);
        mem.put32(kFighter + actor::kStateFlags490, state490);
        begin_run();
        ctx.r[5] = kOther;
    }
    u32 flags23c() const { return mem.get32(kFighter + kFlags23c) & ~kKeptBits; }
};

TEST_F(OtherActor, GatesBeforeTheReaction) {
    struct Case {
        const char* what;
        u32 band, reach, window, flags23c;
        s16 countdown;
        u32 state490;
        std::vector<u32> calls;
        u32 result, flags_after;
    };
    const std::vector<u32> gates = {kDistanceBand, kReach, kHeightWindow};
    const std::vector<u32> reacted = {kDistanceBand, kReach, kHeightWindow, kOpposingSide};
    const Case cases[] = {
        {"blocked by 0x800", 1, 4, 1, kRefuse | 0x20, 0, 0, {kDistanceBand, kReach}, 0, kRefuse | 0x20},
        {"outside the window", 1, 4, 0, 0x20, 0, 0, gates, 0, 0x20},
        {"reach one below the band", 3, 2, 1, 0x20, 0, 0, gates, 0, 0x20},
        {"reach equal to the band", 3, 3, 1, 0x20, 0, 0, reacted, 1, 0x220},
        {"negative reach", 0, u32(-1), 1, 0x20, 0, 0, gates, 0, 0x20},
        {"in the air, countdown 0", 1, 4, 1, 0x30, 0, 0x2000, gates, 0, 0x10},
        {"in the air, countdown running", 1, 4, 1, 0x30, 2, 0x2000, reacted, 1, 0x230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOther + actor::kActionCategory, 0x42);
        start(c.band, c.reach, c.window, c.flags23c, 0, c.countdown, c.state490);
        ASSERT_TRUE(run(fn_8c0e4a8c));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(flags23c(), c.flags_after);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kOpposingSide) continue;
            EXPECT_EQ(call.r[0], kFighter);
            EXPECT_EQ(call.r[1], kOther);
        }
        // The frame keeps the band, the reach and the other actor's category.
        const u32 frame = kStackTop - 4 - 20;
        EXPECT_EQ(mem.get32(frame + 8), c.band);
        EXPECT_EQ(mem.get32(frame + 4), c.reach);
        EXPECT_EQ(mem.get32(frame), 0x42u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(OtherActor, ReactionNumberPicksTheAction) {
    struct Case {
        s16 reaction;
        u32 target;  // 0: nothing called
        u32 r4;
        u32 flags_after;
        u32 flags;  // cpu_flags after
    };
    const Case cases[] = {
        {0, kOpposingSide, 2, kThreatHeld, 0xbf},
        {1, kAttackButton, 3, kBit40, 0xff},
        {2, kMovement, 0, kBit40, 0xff},
        {3, kMovement, 1, kBit40, 0xff},
        {4, kMovement, 9, kBit40, 0xff},
        {5, kMovement, 10, kBit40, 0xff},
        {6, 0, 0, 0, 0xff},
        {-1, 0, 0, 0, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        start(1, 4, 1, 0, c.reaction, 0);
        ASSERT_TRUE(run(fn_8c0e4a8c));
        EXPECT_EQ(ctx.r[0], 1u);
        const std::vector<u32> calls = targets();
        ASSERT_EQ(calls.size(), c.target == 0 ? 3u : (c.target == kOpposingSide ? 4u : 5u));
        if (c.target != 0) {
            const StubCall& act = stubs.calls.back();
            EXPECT_EQ(act.target, c.target);
            EXPECT_EQ(act.r[0], c.r4);
            EXPECT_EQ(act.r[1], kFighter);
        }
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(mem.get32(kFighter + kFlags), c.flags);
    }
}

TEST_F(OtherActor, PressAndHeldInput) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 band, flags23c;
        s16 countdown;
        u32 result;
        std::vector<u32> calls;
        u32 flags_after;
        s16 countdown_after;
        u32 word214;
    };
    const Case cases[] = {
        {"press", fn_8c0e4c02, 2, 0x30, 3, 1, {kDistanceBand, kAttackButton}, 0x70, 3, 1},
        {"press under way", fn_8c0e4c02, 2, 0x70, 3, 1, {kDistanceBand}, 0x70, 3, 0},
        {"press in band 0", fn_8c0e4c02, 0, 0x70, 3, 0, {kDistanceBand}, 0x2040, 3, 0},
        {"press in band -1", fn_8c0e4c02, u32(-1), 0x30, 3, 0, {kDistanceBand}, 0x2000, 3, 0},
        {"hold begins: 5, then 4", fn_8c0e4c8c, 1, 0x30, 0, 1, {kDistanceBand, kMovement}, 0x70, 4, 1},
        {"hold goes on", fn_8c0e4c8c, 1, 0x40, 3, 1, {kDistanceBand, kMovement}, 0x40, 2, 0},
        {"hold runs out", fn_8c0e4c8c, 1, 0x40, 1, 1, {kDistanceBand, kMovement}, 0x40, 0, 1},
        {"negative countdown", fn_8c0e4c8c, 1, 0x40, -4, 1, {kDistanceBand, kMovement}, 0x40, 0, 1},
        {"hold in band 0", fn_8c0e4c8c, 0, 0x70, 2, 0, {kDistanceBand}, 0x2040, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.band, 0, 0, c.flags23c, 0, c.countdown);
        ctx.r[6] = 7;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(s16(mem.get16(kFighter + kCountdown)), c.countdown_after);
        EXPECT_EQ(mem.get32(kFighter + kWord214), c.word214);
        if (c.calls.size() == 2) {
            EXPECT_EQ(stubs.calls[1].r[0], c.fn == fn_8c0e4c02 ? 3u : 7u);
            EXPECT_EQ(stubs.calls[1].r[1], kFighter);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(OtherActor, HeldInputSeesTheMovementRoutinesCountdown) {
    // The movement routine reloads the countdown: cpu_word_214 stays as it left it.
    StubResult reload;
    reload.action = [](sh4::Ctx&, Memory& m) {
        m.write16(kFighter + kCountdown, 9);
        m.write32(kFighter + kWord214, 0);
    };
    stubs.stub(kMovement, reload);
    start(1, 0, 0, 0x40, 1, 0);
    ASSERT_TRUE(run(fn_8c0e4c8c));
    EXPECT_EQ(mem.get32(kFighter + kWord214), 0u);
    EXPECT_EQ(mem.get16(kFighter + kCountdown), 9);
}

TEST_F(OtherActor, RandomReactionByChoice) {
    struct Case {
        u32 choice;
        u32 target;  // 0: nothing
        u32 r4;
        u32 flags_after, flags, word214;
    };
    const Case cases[] = {
        {0, kOpposingSide, 2, kThreatAnswer, 0xbf, 0}, {1, kAttackButton, 3, 0, 0xff, 1},
        {2, kAttackButton, 4, 0, 0xff, 1},             {3, 0, 0, 0, 0xff, 0},
        {u32(-1), 0, 0, 0, 0xff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        start(0, 0, 0, 0, 0, 0);
        stubs.stub(kWeightedChoice, returns(c.choice));
        ASSERT_TRUE(run(fn_8c0e4d58));
        ASSERT_GE(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kWeightedChoice);
        EXPECT_EQ(stubs.calls[0].r[0], 3u);
        EXPECT_EQ(stubs.calls[0].r[1], 3u);
        ASSERT_EQ(stubs.calls.size(), c.target == 0 ? 1u : 2u);
        if (c.target != 0) {
            EXPECT_EQ(stubs.calls[1].target, c.target);
            EXPECT_EQ(stubs.calls[1].r[0], c.r4);
            EXPECT_EQ(stubs.calls[1].r[1], kFighter);
        }
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(mem.get32(kFighter + kFlags), c.flags);
        EXPECT_EQ(mem.get32(kFighter + kWord214), c.word214);
        EXPECT_EQ(mem.get32(kStackTop - 4 - 12 + 4), 1u);  // the side, kept in the frame
    }
}

}  // namespace
}  // namespace orvex::gen::test
