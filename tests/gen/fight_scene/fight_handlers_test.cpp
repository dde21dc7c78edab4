// The fight's per-frame handlers: the frame handler with the display set-up, the running handler
// turning a knock-out or time-over into the round's end, the round decided, closing and
// wind-down handlers, the five-frame scene end and the rank-mode helpers.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/fight_frame.h"
#include "gen/tavun_part_11/fight_handlers.h"
#include "gen/tavun_part_12/rank_mode.h"
#include "tests/gen/fight_scene/call_targets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kCountersClear = 0x8c08d0f4;
constexpr u32 kSideSwitch = 0x8c0aabe0;
constexpr u32 kRankLine = 0x8c0cc1ec;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kMusic = 0x8c0cbea0;
constexpr u32 kEvent = 0x8c0a2060;
constexpr u32 kFlagsReset = 0x8c095800;
constexpr u32 kResult = 0x8c0cc254;
constexpr u32 kActiveActor = 0x8c0a3866;
constexpr u32 kStartStrips = 0x8c0d18cc;
constexpr u32 kClearScreen = 0x8c010978;
constexpr u32 kMembers = 0x8c0a3bbe;
constexpr u32 kControl2 = 0x8c0a39c8;
constexpr u32 kRankAdvance = 0x8c0cd7b0;
constexpr u32 kSelector = 0x8c0cd84c;
constexpr u32 kRestore = 0x8c079b50;
constexpr u32 kTextColour = 0x8c0c8758;
constexpr u32 kPrint = 0x8c0c88e4;
constexpr u32 kControlState = 0x8c0a3b50;
// The scene end's steps.
const std::vector<std::vector<u32>> kEndSteps = {
    {0x8c0db380, 0x8c0e9528},
    {0x8c060e54, 0x8c0aae18, 0x8c0afdac, 0x8c0c5eb8, 0x8c0be9c4, 0x8c0beb70, 0x8c0beb70},
    {0x8c0cc184, 0x8c0cc184, 0x8c0cc184, 0x8c0cc184, 0x8c0cc184, 0x8c0cc184, 0x8c0beb26, 0x8c0be9c4},
    {0x8c08900c, 0x8c08d7fe, 0x8c012928, 0x8c0bec9c, 0x8c0a6326, 0x8c0cca2a},
    {kRestore},
};

constexpr u32 kTask = 0x8c213c54;
constexpr u32 kNewTasks = 0x8c300000;  // created task n at + 0x100 n, its work at + 0x80
constexpr u32 kLoser = 0x8c320000;

class FightHandlers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kCountersClear, kSideSwitch, kSetHandler, kMusic, kEvent, kFlagsReset,
                      kStartStrips, kClearScreen, kControl2, kSelector, kTextColour, kPrint,
                      kControlState})
            stubs.stub(a, returns(0));
        for (const auto& step : kEndSteps)
            for (u32 a : step) stubs.stub(a, returns(0));
        created_ = 0;
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 t = kNewTasks + 0x100 * created_++;
            m.write32(t + task::kData, t + 0x80);
            c.r[0] = t;
        };
        stubs.stub(kCreate, create);
        mem.put16(game_state::kScene, 0x303);
    }
    // The stubs the handlers themselves are tested by: stub only when another handler runs.
    void stub_helpers() {
        stubs.stub(kRankLine, returns(0));
        stubs.stub(kResult, returns(0));
        stubs.stub(kRankAdvance, returns(0));
        stubs.stub(kMembers, returns(3));
        stubs.stub(kActiveActor, returns(kLoser));
    }
    std::vector<u32> targets() const { return call_targets(stubs); }
    // The handler installed by the run, or 0.
    u32 installed() const {
        const auto sets = stubs.calls_to(kSetHandler);
        if (sets.empty()) return 0;
        EXPECT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].r[1], kTask);
        return sets[0].r[0];
    }
    void start() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }
    u32 created_ = 0;
};

TEST_F(FightHandlers, FrameHandlerBuildsTheDisplayOnce) {
    stub_helpers();
    // Stale values where the set-up must write 0, and in the bytes it must keep.
    for (u32 a = kTripleSetsA; a < kTripleSetsDCount + 2; ++a) mem.put8(a, 0x5a);
    mem.put32(kFightFlags, kFightStarts);
    mem.put8(kTransitionFlags, 0);
    start();
    ASSERT_TRUE(run(fn_8c0caee0));
    EXPECT_EQ(installed(), 0x8c0cb596u);
    // Every triple and count is 0; the last two bytes of each group and +0x35-0x37 of the third
    // block's records are kept.
    for (u32 i = 0; i < 4; ++i) {
        for (u32 j = 0; j < 3; ++j) {
            const u32 g = kTripleSetsA + 156 * i + 52 * j;
            for (u32 b = 0; b < 0x32; ++b) EXPECT_EQ(mem.get8(g + b), 0) << std::hex << g + b;
            EXPECT_EQ(mem.get16(g + 0x32), 0x5a5a);
        }
        for (u32 j = 0; j < 2; ++j) {
            const u32 g = kTripleSetsB + 104 * i + 52 * j;
            for (u32 b = 0; b < 0x32; ++b) EXPECT_EQ(mem.get8(g + b), 0);
            EXPECT_EQ(mem.get16(g + 0x32), 0x5a5a);
        }
        const u32 c = kTripleSetsC + 56 * i;
        for (u32 b = 0; b < 0x35; ++b) EXPECT_EQ(mem.get8(c + b), 0);
        for (u32 b = 0x35; b < 0x38; ++b) EXPECT_EQ(mem.get8(c + b), 0x5a);
    }
    for (u32 a = kTripleSetsD; a < kTripleSetsDCount + 2; ++a) EXPECT_EQ(mem.get8(a), 0);

    const auto creations = stubs.calls_to(kCreate);
    ASSERT_EQ(creations.size(), 16u);
    const u32 lists[] = {66, 57, 66, 57, 66, 57, 57, 66, 66, 57, 57, 57, 57, 57, 57, 57};
    const u32 sizes[] = {188, 188, 4, 188, 4, 20, 20, 4, 4, 3, 3, 3, 3, 3, 4, 4};
    for (u32 n = 0; n < 16; ++n) {
        EXPECT_EQ(creations[n].r[2], lists[n]);
        EXPECT_EQ(creations[n].r[3], sizes[n]);
        EXPECT_EQ(creations[n].stack[0], 0u);
    }
    EXPECT_EQ(creations[0].r[0], 0x8c0a7964u);
    EXPECT_EQ(creations[9].r[0], 0x8c0a8090u);
    EXPECT_EQ(creations[15].r[1], 0x8c111c7cu);
    auto work = [](u32 n) { return kNewTasks + 0x100 * n + 0x80; };
    EXPECT_EQ(mem.get16(work(0) + 0x16), 0xff80);  // -128
    EXPECT_EQ(mem.get32(work(0) + 0x0c), 0xffffffffu);
    EXPECT_EQ(mem.get16(work(1) + 0x14), u16(-296));
    EXPECT_EQ(mem.get32(work(3) + 0x08), 1u);
    EXPECT_EQ(mem.get16(work(3) + 0x14), 640);
    EXPECT_EQ(mem.get32(work(4)), 1u);
    EXPECT_EQ(mem.get8(work(6) + 0), 1);
    EXPECT_EQ(mem.get8(work(6) + 2), 1);
    EXPECT_EQ(mem.get8(work(6) + 8), 0xff);
    EXPECT_EQ(mem.get8(work(11) + 0), 1);
    EXPECT_EQ(mem.get8(work(11) + 1), 0x40);
    EXPECT_EQ(mem.get32(work(15)), 1u);
    // No strip has arrived: no music, flags kept.
    EXPECT_TRUE(stubs.calls_to(kMusic).empty());
    EXPECT_EQ(mem.get32(kFightFlags), kFightStarts);
}

TEST_F(FightHandlers, FrameHandlerEndsTheStripsAndAsksForMusicOnce) {
    stub_helpers();
    struct Case {
        u32 flags;
        u8 transition;
        bool music;
        u32 flags_after;
        u8 transition_after;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},
        {0, 1, true, 1, 3},
        {1, 1, false, 1, 3},
        {0, 0x81, true, 1, 0x83},
    };
    for (const Case& c : cases) {
        mem.put32(kFightFlags, c.flags);
        mem.put8(kTransitionFlags, c.transition);
        start();
        ASSERT_TRUE(run(fn_8c0caee0));
        EXPECT_EQ(installed(), 0u);
        EXPECT_EQ(stubs.calls_to(kMusic).size(), c.music ? 1u : 0u);
        if (c.music) EXPECT_EQ(stubs.calls_to(kMusic)[0].r[0], 1u);
        EXPECT_EQ(mem.get32(kFightFlags), c.flags_after);
        EXPECT_EQ(mem.get8(kTransitionFlags), c.transition_after);
    }
}

TEST_F(FightHandlers, FailedDisplayTaskCreationWritesNothing) {
    stub_helpers();
    stubs.stub(kCreate, returns(0));
    mem.put32(kFightFlags, kFightStarts);
    start();
    ASSERT_TRUE(run(fn_8c0caee0));
    EXPECT_EQ(stubs.calls_to(kCreate).size(), 16u);
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address < 0x100);
}

TEST_F(FightHandlers, RunningHandlerEndsTheRound) {
    stub_helpers();
    struct Case {
        const char* name;
        u32 flags;
        u32 result;
        bool event;
        u32 created;  // handler of the round's end task, or 0
        u32 flags_after;
        u8 round_result;
        u8 activity0, activity1;
    };
    const Case cases[] = {
        {"nothing yet", 0x2, 0, false, 0, 0x2, 9, 9, 9},
        {"knock-out", 0x80, 0, false, 0x8c0a84d8, 0x180, 0, 1, 0},
        {"time-over", 0x40000, 1, true, 0x8c0a8430, 0x50000, 1, 0, 1},
        {"both: the knock-out wins", 0x40080, 2, false, 0x8c0a84d8, 0x40180, 2, 0, 0},
        {"a decided draw", 0x80, 3, false, 0x8c0a84d8, 0x180, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kResult, returns(c.result));
        mem.put32(kFightFlags, c.flags);
        mem.put8(kRoundResult, 9);
        mem.put8(player::record(0) + player::kActivity, 9);
        mem.put8(player::record(1) + player::kActivity, 9);
        mem.put32(kFightPhaseTimer, 7);
        created_ = 0;
        start();
        ASSERT_TRUE(run(fn_8c0cb596));
        EXPECT_EQ(stubs.calls_to(kEvent).size(), c.event ? 1u : 0u);
        if (c.event) EXPECT_EQ(stubs.calls_to(kEvent)[0].r[0], 0x127u);
        const auto creations = stubs.calls_to(kCreate);
        ASSERT_EQ(creations.size(), c.created ? 1u : 0u);
        EXPECT_EQ(mem.get32(kFightFlags), c.flags_after);
        EXPECT_EQ(mem.get8(kRoundResult), c.round_result);
        EXPECT_EQ(mem.get8(player::record(0) + player::kActivity), c.activity0);
        EXPECT_EQ(mem.get8(player::record(1) + player::kActivity), c.activity1);
        if (c.created) {
            EXPECT_EQ(creations[0].r[0], c.created);
            EXPECT_EQ(creations[0].r[2], 57u);
            EXPECT_EQ(creations[0].r[3], 3u);
            EXPECT_EQ(installed(), 0x8c0cb790u);
            EXPECT_EQ(mem.get32(kFightPhaseTimer), 900u);
            EXPECT_EQ(stubs.calls_to(kFlagsReset).size(), 1u);
        } else {
            EXPECT_EQ(installed(), 0u);
        }
    }
}

TEST_F(FightHandlers, CountedSceneEndsTheFightByItsCounter) {
    stub_helpers();
    mem.put16(game_state::kScene, kCountedScene);
    mem.put32(kFightFlags, 0);
    for (u32 left : {5u, 1u}) {
        mem.put32(kSceneCounter, left);
        start();
        ASSERT_TRUE(run(fn_8c0cb596));
        EXPECT_EQ(mem.get32(kSceneCounter), left - 1);
        EXPECT_EQ(installed(), left == 1 ? 0x8c0cb790u : 0u);
        EXPECT_TRUE(stubs.calls_to(kResult).empty());
    }
    // The next two handlers leave on their first frame.
    mem.put32(kFightPhaseTimer, 500);
    start();
    ASSERT_TRUE(run(fn_8c0cb790));
    EXPECT_EQ(installed(), 0x8c0cb978u);
    EXPECT_EQ(mem.get32(kFightPhaseTimer), 500u);
    start();
    ASSERT_TRUE(run(fn_8c0cb978));
    EXPECT_EQ(installed(), 0x8c0cba64u);
    EXPECT_EQ(mem.get32(kFightPhaseTimer), 300u);
}

TEST_F(FightHandlers, RoundDecidedMarksTheOutcome) {
    stub_helpers();
    struct Case {
        const char* name;
        u32 flags;
        u8 round_result;
        u8 outcome0, outcome1;
        int loser;  // side asked for its actor, or -1
    };
    const Case cases[] = {
        {"no result yet", 0, 0, 0, 0, -1},
        {"time-over marks both", 0x10200, 0, 5, 5, -1},
        {"first won", 0x200, 0, 1, 0, 1},
        {"second won", 0x200, 1, 0, 1, 0},
        {"neither", 0x200, 2, 5, 5, -1},
        {"still deciding", 0x200, 3, 5, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kFightFlags, c.flags);
        mem.put8(kRoundResult, c.round_result);
        mem.put8(player::record(0) + player::kPoint, 1);
        mem.put8(player::record(1) + player::kPoint, 2);
        mem.put8(player::team_slot(0, 1) + kSlotOutcome, 0);
        mem.put8(player::team_slot(1, 2) + kSlotOutcome, 0);
        mem.put8(kLoser + actor::kFacing, 0xc6);
        mem.put32(kFightPhaseTimer, 100);
        start();
        ASSERT_TRUE(run(fn_8c0cb790));
        EXPECT_EQ(mem.get8(player::team_slot(0, 1) + kSlotOutcome), c.outcome0);
        EXPECT_EQ(mem.get8(player::team_slot(1, 2) + kSlotOutcome), c.outcome1);
        const auto asked = stubs.calls_to(kActiveActor);
        ASSERT_EQ(asked.size(), c.loser < 0 ? 0u : 1u);
        if (c.loser >= 0) EXPECT_EQ(asked[0].r[0], u32(c.loser));
        EXPECT_EQ(mem.get8(kLoser + actor::kFacing), c.loser < 0 ? 0xc6 : 0x3e);
        EXPECT_EQ(mem.get32(kFightPhaseTimer), 99u);
        EXPECT_EQ(installed(), 0u);
    }
}

TEST_F(FightHandlers, PhaseTimersAndFlagsEndThePhases) {
    stub_helpers();
    struct Case {
        const char* name;
        sh4::GuestFn handler;
        u32 flags;
        u8 transition;
        u32 timer;
        u32 next;  // 0: stays
        u32 timer_after;
    };
    const Case cases[] = {
        {"decided: counting", fn_8c0cb790, 0, 0, 2, 0, 1},
        {"decided: timer out", fn_8c0cb790, 0, 0, 1, 0x8c0cb978, 900},
        {"decided: knock-out task ended", fn_8c0cb790, 0x10, 0, 500, 0x8c0cb978, 900},
        {"decided: time-over task ended", fn_8c0cb790, 0x8, 0, 500, 0x8c0cb978, 900},
        {"closing: counting", fn_8c0cb978, 0, 0, 2, 0, 1},
        {"closing: timer out", fn_8c0cb978, 0, 0, 1, 0x8c0cba64, 300},
        {"closing: closing done", fn_8c0cb978, 0x40, 0, 500, 0x8c0cba64, 300},
        {"wind-down: counting", fn_8c0cba64, 0, 0, 2, 0, 1},
        {"wind-down: timer out", fn_8c0cba64, 0, 0, 1, 0x8c0cbbac, 0},
        {"wind-down: strip arrived", fn_8c0cba64, 0, 1, 200, 0x8c0cbbac, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kFightFlags, c.flags);
        mem.put8(kTransitionFlags, c.transition);
        mem.put32(kFightPhaseTimer, c.timer);
        start();
        ASSERT_TRUE(run(c.handler));
        EXPECT_EQ(installed(), c.next);
        EXPECT_EQ(mem.get32(kFightPhaseTimer), c.timer_after);
        if (c.handler == fn_8c0cb978 && c.next) {
            const auto strips = stubs.calls_to(kStartStrips);
            ASSERT_EQ(strips.size(), 1u);
            EXPECT_EQ(strips[0].r[0], 0u);
            EXPECT_EQ(strips[0].r[1], kTask);
            EXPECT_EQ(mem.get8(kTransitionFlags), 0);
        }
    }
}

TEST_F(FightHandlers, WindDownBooksTheFight) {
    stub_helpers();
    struct Case {
        const char* name;
        u8 join_bits;
        u8 clean_before;
        u32 members;  // fn_8c0a3bbe's count for every player
        u32 control2;
        u32 frames_after;  // from 1000 with fight_time -2
        u8 clean_after;
    };
    const Case cases[] = {
        {"one player", 1, 4, 3, 0, 998, 5},
        {"one player, a member down", 1, 4, 2, 0, 998, 0},
        {"two players", 3, 4, 3, 1, 1000, 4},
        {"two players, a member down", 3, 4, 2, 1, 1000, 0},
        {"wraps", 2, 255, 3, 0, 998, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kMembers, returns(c.members));
        stubs.stub(kControl2, returns(c.control2 ? 0x100 | c.control2 : 0x100));
        mem.put8(game_state::kJoinBits, c.join_bits);
        mem.put16(kFightTime, u16(-2));
        for (u32 p = 0; p < 4; ++p) {
            const u32 rec = player::record(p);
            mem.put32(rec + player::kAccumulator44, 0x100 + p);
            mem.put32(rec + kTotalFrames, 1000);
            mem.put8(rec + kCleanRounds, c.clean_before);
            mem.put8(rec + player::kSize, 3);
        }
        mem.put8(kTransitionFlags, 1);
        start();
        ASSERT_TRUE(run(fn_8c0cba64));
        for (u32 p = 0; p < 4; ++p) {
            const u32 rec = player::record(p);
            EXPECT_EQ(mem.get32(rec + kAccumulator4c), 0x100 + p);
            EXPECT_EQ(mem.get32(rec + kTotalFrames), c.frames_after);
            EXPECT_EQ(mem.get8(rec + kCleanRounds), c.clean_after);
        }
        const auto counts = stubs.calls_to(kMembers);
        ASSERT_EQ(counts.size(), 4u);
        for (u32 p = 0; p < 4; ++p) EXPECT_EQ(counts[p].r[0], p);
        EXPECT_EQ(stubs.calls_to(kRankAdvance).size(), c.control2 ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kSelector).size(), 1u);
        EXPECT_EQ(installed(), 0x8c0cbbacu);
    }
}

TEST_F(FightHandlers, SceneEndTakesFiveFrames) {
    stub_helpers();
    for (u32 p = 0; p < 4; ++p)
        for (u32 off = 0x54; off < 0xf0 + 12; off += 4) mem.put32(player::record(p) + off, 0x77);
    mem.put8(kGaugeBits, 0x33);
    mem.put32(kFightEndStep, 0);
    for (u32 frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(frame);
        mem.put8(game_state::kSceneGate, 0);
        start();
        ASSERT_TRUE(run(fn_8c0cbbac));
        EXPECT_EQ(mem.get8(game_state::kSceneGate), 0xff);
        std::vector<u32> expected = {kClearScreen};
        if (frame < kEndSteps.size())
            expected.insert(expected.end(), kEndSteps[frame].begin(), kEndSteps[frame].end());
        EXPECT_EQ(targets(), expected);
        EXPECT_EQ(mem.get32(kFightEndStep), frame < 4 ? frame + 1 : frame == 4 ? 4u : 5u);
        if (frame == 1) {
            EXPECT_EQ(stubs.calls[5].r[0], 48u);
            EXPECT_EQ(stubs.calls[6].r[0], kPaletteFileBlock);
            EXPECT_EQ(stubs.calls[7].r[0], kFightPaletteBlock);
        }
        if (frame == 2) {
            const u32 slots[] = {0x8c27cca0, 0x8c27ccc0, 0x8c27cce0, 0x8c27ce98, 0x8c27ceb8, 0x8c27ced8};
            for (u32 k = 0; k < 6; ++k) {
                EXPECT_EQ(stubs.calls[1 + k].r[0], slots[k]);
                EXPECT_EQ(stubs.calls[1 + k].r[1], k);
            }
            EXPECT_EQ(stubs.calls[8].r[0], 49u);
        }
        if (frame == 3) {
            EXPECT_EQ(stubs.calls[3].r[0], kCommonTextureSet);
            for (u32 p = 0; p < 4; ++p)
                for (u32 off = 0x54; off < 0xf0 + 12; off += 4)
                    EXPECT_EQ(mem.get32(player::record(p) + off), off >= 0x74 && off < 0x80 ? 0x77u : 0u)
                        << p << " " << off;  // the words between the two context arrays stay
            EXPECT_EQ(mem.get8(kGaugeBits), 0);
        }
        if (frame == 4) EXPECT_EQ(stubs.calls[1].r[0], kTask);
        if (frame == 4) mem.put32(kFightEndStep, 5);  // a value the chain never writes
    }
}

TEST_F(FightHandlers, RankModeLineOnlyInOnePlayerGames) {
    mem.put8(kRankMode, 4);
    mem.put32(kRankModeDepth, 0x3f800000);
    for (u8 join : {0, 1, 2, 3, 5, 7}) {
        SCOPED_TRACE(int(join));
        mem.put8(game_state::kJoinBits, join);
        start();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc1ec));
        const bool drawn = (join & 3) == 1 || (join & 3) == 2;
        ASSERT_EQ(stubs.calls.size(), drawn ? 2u : 0u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        if (!drawn) continue;
        EXPECT_EQ(stubs.calls[0].target, kTextColour);
        EXPECT_EQ(stubs.calls[0].r[0], 0xffffffffu);
        EXPECT_EQ(stubs.calls[1].target, kPrint);
        EXPECT_EQ(stubs.calls[1].stack[0], 16u);
        EXPECT_EQ(stubs.calls[1].stack[1], 28u);
        EXPECT_EQ(stubs.calls[1].stack[2], 0x3f800000u);
        EXPECT_EQ(stubs.calls[1].stack[3], 12u);
    }
    mem.put8(game_state::kJoinBits, 1);
    mem.put8(kRankMode, 0x90);  // read sign-extended
    start();
    ASSERT_TRUE(run(fn_8c0cc1ec));
    EXPECT_EQ(mem.get32(ctx.r[15] - 4 - 24 + 16), kRankModeFormat);
    EXPECT_EQ(mem.get32(ctx.r[15] - 4 - 24 + 20), 0xffffff91u);
}

TEST_F(FightHandlers, RankModeAdvance) {
    for (u32 state : {0u, 1u, 2u}) {
        stubs.stub(kControlState, returns(state));
        mem.put8(kRankMode, 6);
        start();
        ASSERT_TRUE(run(fn_8c0cd7b0));
        EXPECT_EQ(mem.get8(kRankMode), state == 0 ? 7 : 6);
    }
}

}  // namespace
}  // namespace orvex::gen::test
