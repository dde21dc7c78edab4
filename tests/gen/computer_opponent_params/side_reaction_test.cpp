// The reaction to the opposing side: which tests lead to a scan, the target each scan leaves,
// and the reaction by mode.
#include "gen/tavun_part_13/cpu_side_reaction.h"

#include "gen/records/player.h"
#include "gen/records/task.h"
#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kFighterPasses = 0x8c0b8096, kParentPasses = 0x8c0b8104, kObjectPasses = 0x8c0b8174;
constexpr u32 kRangeClassOf = 0x8c0e54bc, kClassOf = 0x8c0e5b20;
constexpr u32 kRecordTarget = 0x8c0e4710, kReactToTarget = 0x8c0e47a0;
constexpr u32 kTasks = 0x8c3b4000, kObjects = 0x8c3b8000;
constexpr u32 kOpponentSide = 1;

u32 task_at(u32 n) { return kTasks + 0x40 * n; }
u32 object_at(u32 n) { return kObjects + 0x600 * n; }

class SideReaction : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        for (u32 target : {kFeedCommand, kRecordTarget, kReactToTarget}) stubs.stub(target, returns(0));
        stubs.stub(kRangeClassOf, returns(0x55));
        stubs.stub(kClassOf, returns(3));
        tests(false, false, false);
        mem.put16(kFighter + kCountdown, 5);
        mem.put16(kFighter + kClock, 17);
        set_flags23c(0x81);
    }
    void tests(bool fighter, bool parent, bool object) {
        stubs.stub(kFighterPasses, returns(fighter));
        stubs.stub(kParentPasses, returns(parent));
        stubs.stub(kObjectPasses, returns(object));
    }
    // Task entry i of an array of the opponent's PlayerRecord names object n, live or not.
    void entry(u32 array, u32 i, u32 n, bool live, bool with_object = true) {
        const u32 task = task_at(n);
        mem.put32(player::record(kOpponentSide) + array + 4 * i, task);
        mem.put32(task + task::kData, with_object ? object_at(n) : 0);
        mem.put32(object_at(n) + actor::kStateFlags490, live ? 0x3 : 0x2);
    }
    void react(u32 mode) {
        reset_run();
        ctx.r[4] = mode;
        ctx.r[5] = kFighter;
        EXPECT_TRUE(run(fn_8c0e7410));
    }
    std::vector<u32> commands() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kFeedCommand)) {
            EXPECT_EQ(c.r[0], kChannel);
            EXPECT_EQ(c.r[2], 0u);
            EXPECT_EQ(c.r[3], 1u);
            out.push_back(c.r[1]);
        }
        return out;
    }
    u32 recorded_target() const {
        const std::vector<StubCall> calls = stubs.calls_to(kRecordTarget);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kFighter);
        return calls[0].r[1];
    }
};

TEST_F(SideReaction, NoOpponentReturnsAtOnce) {
    no_opponent();
    tests(true, true, true);
    react(1);
    EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kFindOpponent}));
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SideReaction, NothingFound) {
    react(1);
    EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kFindOpponent, kFeedCommand, kFighterPasses,
                                           kParentPasses, kObjectPasses, kRecordTarget}));
    EXPECT_EQ(commands(), std::vector<u32>{6});
    EXPECT_EQ(recorded_target(), 0u);
    EXPECT_TRUE(effects().empty());
    for (u32 test : {kFighterPasses, kParentPasses, kObjectPasses}) {
        EXPECT_EQ(stubs.calls_to(test)[0].r[0], kFighter);
        EXPECT_EQ(stubs.calls_to(test)[0].r[1], kOpponentSide);
    }
}

TEST_F(SideReaction, ReactionByMode) {
    struct Case {
        u32 mode;
        std::vector<u32> commands;
        u32 flags23c_after;
        bool to_target;
    };
    const Case cases[] = {{0, {8}, 0x1, false}, {1, {6, 7}, 0x1, false}, {2, {}, 0x81, true},
                          {3, {}, 0x81, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        set_flags23c(c.mode == 2 ? 0x1 : 0x81);
        mem.put32(kFighter + kFlags, 0x100);
        mem.put16(kFighter + kCountdown, 5);
        mem.put16(kFighter + kClock, 17);
        tests(true, false, false);
        react(c.mode);
        EXPECT_EQ(commands(), c.commands);
        EXPECT_EQ(recorded_target(), kOpponent);
        EXPECT_EQ(mem.get32(kFighter + kFlags), 0x140u);
        EXPECT_EQ(flags23c(), c.flags23c_after);
        EXPECT_EQ(count(kReactToTarget), c.to_target ? 1u : 0u);
        if (c.to_target) EXPECT_EQ(stubs.calls_to(kReactToTarget)[0].r[1], kOpponent);
        EXPECT_EQ(mem.get16(kFighter + kCountdown), 1);
        EXPECT_EQ(mem.get16(kFighter + kClockSaved), 17);
        EXPECT_EQ(mem.get16(kFighter + kClock), 0);
        EXPECT_EQ(ctx.r[0], 0x228u);
    }
}

TEST_F(SideReaction, CountdownOnlyGoesToOneWhenSet) {
    const std::pair<u16, u16> cases[] = {{0, 0}, {1, 1}, {0xfffd, 1}, {40, 1}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        mem.put16(kFighter + kCountdown, before);
        tests(true, false, false);
        react(3);
        EXPECT_EQ(mem.get16(kFighter + kCountdown), after);
    }
}

TEST_F(SideReaction, ScansKeepTheLastLiveObject) {
    entry(player::kParentContext, 1, 0, false);         // dead
    entry(player::kParentContext, 2, 1, true, false);   // no object
    entry(player::kParentContext, 3, 2, true);          // live
    entry(player::kParentContext, 5, 3, true);          // live, the last
    entry(player::kPartnerSlot, 7, 4, true);            // the last object task
    tests(false, true, false);
    react(2);
    EXPECT_EQ(recorded_target(), object_at(3));
    std::vector<StubCall> ranged = stubs.calls_to(kRangeClassOf);
    ASSERT_EQ(ranged.size(), 2u);
    EXPECT_EQ(ranged[0].r[1], object_at(2));
    EXPECT_EQ(ranged[1].r[1], object_at(3));
    EXPECT_EQ(count(kClassOf), 2u);
    // Frame: +28 the index, +24 the last task, +20 its object, +8 and +4 the dropped results.
    std::vector<u32> frame = words_below_stack(14);  // pr, +48 down to +0: slot +k is [13 - k / 4]
    EXPECT_EQ(frame[13 - 28 / 4], 6u);
    EXPECT_EQ(frame[13 - 24 / 4], task_at(3));
    EXPECT_EQ(frame[13 - 20 / 4], object_at(3));
    EXPECT_EQ(frame[13 - 8 / 4], 0x55u);
    EXPECT_EQ(frame[13 - 4 / 4], 3u);
    EXPECT_EQ(frame[13], object_at(3));

    tests(true, true, true);
    react(2);
    EXPECT_EQ(recorded_target(), object_at(4));
    EXPECT_EQ(count(kRangeClassOf), 3u);
}

TEST_F(SideReaction, PassingTestWithoutLiveObjectsFindsNothing) {
    entry(player::kParentContext, 0, 0, false);
    tests(false, true, false);
    react(0);
    EXPECT_EQ(recorded_target(), 0u);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(effects().empty());
}

}  // namespace
}  // namespace orvex::gen::test
