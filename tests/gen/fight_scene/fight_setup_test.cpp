// The fight scene set-up in one frame: the scene-wide state, the clock speed, the player records,
// the computer opponent's level, the scene tasks, the gauges and health, the side and fighter
// tasks, the fighters' records and the installed fight frame handler.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/fight_setup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kCreate = 0x8c079918;
constexpr u32 kSpecialObject = 0x8c0b6d3c;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kRamp = 0x8c061084;
constexpr u32 kStartStrips = 0x8c0d18cc;
constexpr u32 kActorSetUp = 0x8c07961e;
constexpr u32 kPlace = 0x8c0840ac;
constexpr u32 kDepth = 0x8c08d170;
constexpr u32 kCharWord = 0x8c0bd284;
constexpr u32 kFighterSetUp = 0x8c07929a;
constexpr u32 kCharData = 0x8c0bca62;
constexpr u32 kSprite = 0x8c0939b0;
constexpr u32 kLinkedActors = 0x8c0d0714;
constexpr u32 kSideRecord = 0x8c0aa854;
constexpr u32 kTeamSetUp = 0x8c0a4d6c;
constexpr u32 kOthers[] = {0x8c079850, 0x8c0a0906, 0x8c0859a4, 0x8c0db690, 0x8c08d818, 0x8c086ae8,
                           0x8c0aad5a, 0x8c0afda8, 0x8c0c5da4, 0x8c0cf1ca, 0x8c060ff2, 0x8c08cf0c};

constexpr u32 kSceneTask = 0x8c213c54;
constexpr u32 kTasks = 0x8c300000;   // created task n at + 0x20 n
constexpr u32 kWorks = 0x8c400000;   // its work at + 0x800 n
constexpr u32 kSpecials = 0x8c380000;

class FightSetUp : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : kOthers) stubs.stub(a, returns(0));
        for (u32 a : {kSetHandler, kRamp, kStartStrips, kActorSetUp, kPlace, kFighterSetUp, kSprite,
                      kLinkedActors, kSideRecord, kTeamSetUp})
            stubs.stub(a, returns(0));
        stubs.stub(kCharWord, returns(0x7f00));
        stubs.stub(kCharData, returns(0x8c35b400));
        StubResult depth;
        depth.fr0 = 1.5f;
        stubs.stub(kDepth, depth);
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 n = created_++;
            m.write32(kTasks + 0x20 * n + task::kData, kWorks + 0x800 * n);
            c.r[0] = kTasks + 0x20 * n;
        };
        stubs.stub(kCreate, create);
        StubResult special;
        special.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kSpecials + (c.r[5] & 0xfff); };
        stubs.stub(kSpecialObject, special);
        mem.put32(kSidePhaseRoutines, 0x8c0aa000);
        for (u32 i = 0; i < 6; ++i) mem.put32(kStartXTable + 4 * i, 500 + i);
        for (u32 i = 0; i < 6; ++i) mem.put_float(kSetUpLiterals + 4 * i, 0.5f + float(i));
        mem.put16(game_state::kScene, 0x303);
        // Two sides: side 0 human with three fighters, side 1 the computer with one.
        set_side(0, 1, 3, 1);
        set_side(1, 2, 1, 0);
        set_side(2, 0, 3, 0);
        set_side(3, 0, 3, 0);
    }
    void set_side(u32 side, u8 human, u8 size, u8 point) {
        const u32 p = player::record(side);
        mem.put8(p + player::kHuman, human);
        mem.put8(p + player::kSize, size);
        mem.put8(p + player::kOrder, point);
        for (u32 j = 0; j < 3; ++j) mem.put8(player::team_slot(side, j) + player::kSlotFightCharId, u8(0x40 + 3 * side + j));
    }
    void run_setup() {
        created_ = 0;
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kSceneTask;
        before_ = regs();
        ASSERT_TRUE(run(fn_8c0ca158));
    }
    std::vector<StubCall> creations() const { return stubs.calls_to(kCreate); }
    u32 work(u32 n) const { return kWorks + 0x800 * n; }
    u32 created_ = 0;
    sh4::Ctx before_{};
};

TEST_F(FightSetUp, SceneStateAndInstalledHandler) {
    mem.put32(kFightFlags, 0xffff);
    mem.put8(game_state::kPlayersInGame, 3);
    run_setup();
    EXPECT_EQ(mem.get8(kRoundResult), 3);
    EXPECT_EQ(mem.get16(kClockReal), 99);
    EXPECT_EQ(mem.get32(kFightFlags), 0u);
    EXPECT_EQ(mem.get8(game_state::kPlayersInGame), 0);
    const auto installs = stubs.calls_to(kSetHandler);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].r[0], 0x8c0caee0u);
    EXPECT_EQ(installs[0].r[1], kSceneTask);
    EXPECT_EQ(stubs.calls.back().target, kSetHandler);
    // r8 and pr pushed in that order; every register but the scratch ones kept.
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before_.r[8], kCallerPr}));
    EXPECT_EQ(mem.get32(kStackTop - 8 - 96 + 92), kSceneTask);
    for (int i = 8; i <= 15; ++i) EXPECT_EQ(ctx.r[i], before_.r[i]);
    const auto strips = stubs.calls_to(kStartStrips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].r[0], 1u);
    EXPECT_EQ(strips[0].r[1], kSceneTask);
    const auto ramps = stubs.calls_to(kRamp);
    ASSERT_EQ(ramps.size(), 3u);
    EXPECT_EQ(ramps[0].fr[0], 1.5f);
    EXPECT_EQ(ramps[0].fr[1], 0.5f);
    EXPECT_EQ(ramps[2].r[0], 256u);
    EXPECT_EQ(ramps[2].r[1], 300u);
    EXPECT_EQ(ramps[2].fr[0], 5.5f);
    EXPECT_EQ(ramps[2].fr[1], 4.5f);
}

TEST_F(FightSetUp, ClockSpeedFromTheTimerSetting) {
    const struct {
        u8 setting;
        u16 frames;
    } cases[] = {{0, 126}, {1, 108}, {2, 90}, {3, 72}, {4, 54}, {5, 126}, {255, 126}};
    for (const auto& c : cases) {
        mem.put8(kTimerSetting, c.setting);
        run_setup();
        EXPECT_EQ(mem.get16(kClockFrames), c.frames);
        EXPECT_EQ(mem.get16(kClockFramesReload), c.frames);
    }
}

TEST_F(FightSetUp, ComputerLevel) {
    struct Case {
        const char* name;
        u16 scene;
        s8 multiplier, minimum, offset;
        u8 tally;
        u8 level;
        u8 base;
    };
    const Case cases[] = {
        {"product", 0x303, 2, 0, 1, 2, 5, 4},
        {"minimum wins", 0x303, 1, 3, 0, 1, 3, 3},
        {"negative minimum", 0x303, -2, -1, 0, 3, 0, 0xff},
        {"clamped at 7", 0x303, 3, 0, 2, 3, 7, 9},
        {"negative sum clamped at 0", 0x303, 1, 0, -5, 2, 0, 2},
        {"counted scene", 258, 3, 0, 2, 3, 3, 0x77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(game_state::kScene, c.scene);
        mem.put8(game_state::kRank, 2);
        mem.put8(kRankMode, 1);
        mem.put8(kLevelSetting, 3);
        mem.put8(kLevelRankTable + 4, u8(c.multiplier));
        mem.put8(kLevelRankTable + 5, u8(c.minimum));
        mem.put8(kLevelOffsetTable + 8 * 3 + 1, u8(c.offset));
        // Humans at 0 and 2: the tally of player 2 counts.
        set_side(2, 1, 3, 0);
        mem.put8(kPlayerTally + 2, c.tally);
        mem.put8(kPlayerTally + 0, 50);
        mem.put8(kCpuLevelBias, 0x77);
        run_setup();
        EXPECT_EQ(mem.get8(kCpuFightLevel), c.level);
        EXPECT_EQ(mem.get8(kCpuLevelBias), c.base);
        EXPECT_EQ(mem.get8(kCpuBaseLevel), 3);
    }
}

TEST_F(FightSetUp, PlayerRecordsAreReset) {
    mem.put8(game_state::kPlayersInGame, 0x5);
    for (u32 i = 0; i < 4; ++i) {
        const u32 p = player::record(i);
        mem.put8(kPlayerTally + i, u8(10 + i));
        mem.put32(p + kAccumulator4c, 100);
        mem.put8(p + player::kFlags50, 0xff);
        for (u32 off = 0x80; off < 0xf0; off += 4) mem.put32(p + off, 0x99);
        for (u32 j = 0; j < 3; ++j) mem.put8(player::team_slot(i, j) + kSlotOutcome, 1);
    }
    run_setup();
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const u32 p = player::record(i);
        const u32 acc = (0x5 & (1u << i)) ? 110 + i : 100;
        EXPECT_EQ(mem.get32(p + kAccumulator4c), acc);
        EXPECT_EQ(mem.get32(p + player::kAccumulator44), acc);
        EXPECT_EQ(mem.get8(p + player::kFlags50), 0xf7);
        EXPECT_EQ(mem.get8(p + player::kActivity), 0x55);
        for (u32 off = 0x80; off < 0xf0; off += 4) EXPECT_EQ(mem.get32(p + off), 0u) << off;
        for (u32 j = 0; j < 3; ++j) EXPECT_EQ(mem.get8(player::team_slot(i, j) + kSlotOutcome), 0);
        // Gauges and health: the computer side's health follows the bit of gauge_bits.
        EXPECT_EQ(mem.get32(p + player::kTeamResource), 0u);
        for (u32 j = 0; j < 3; ++j) {
            const u32 t = player::team_slot(i, j);
            EXPECT_EQ(mem.get16(t + player::kSlotHealth), 112);
            EXPECT_EQ(mem.get16(t + player::kSlotField0a), 112);
            EXPECT_EQ(mem.get16(t + player::kSlotStun), 112);
            EXPECT_EQ(mem.get16(t + player::kSlotGuard), 112);
        }
    }
    EXPECT_EQ(mem.get8(player::record(0) + player::kPoint), 1);
}

TEST_F(FightSetUp, DescriptorOfSideOneSlotTwo) {
    for (u8 human : {1, 2}) {
        set_side(1, human, 3, 0);
        run_setup();
        const u32 control = stubs.calls_to(kSpecialObject)[5].r[1];
        EXPECT_EQ(control, human == 1 ? 0x125u : 0x225u);
    }
}

TEST_F(FightSetUp, ComputerHealthWithTheGaugeBit) {
    mem.put8(kGaugeBits, 1);
    mem.put8(kRankMode, 2);
    mem.put16(kCpuHealthTable + 4, 80);
    run_setup();
    for (u32 j = 0; j < 3; ++j) {
        EXPECT_EQ(mem.get16(player::team_slot(1, j) + player::kSlotHealth), 80);
        EXPECT_EQ(mem.get16(player::team_slot(1, j) + player::kSlotField0a), 80);
        EXPECT_EQ(mem.get16(player::team_slot(1, j) + player::kSlotStun), 112);
        EXPECT_EQ(mem.get16(player::team_slot(0, j) + player::kSlotHealth), 112);
    }
}

TEST_F(FightSetUp, TasksAndFighters) {
    run_setup();
    const auto made = creations();
    // 11 scene tasks, then per side: three side tasks and two per fighter (3 and 1).
    ASSERT_EQ(made.size(), 11u + 3 + 2 * 3 + 3 + 2 * 1);
    const u32 scene_lists[] = {36, 36, 36, 36, 36, 36, 36, 38, 56, 56, 18};
    for (u32 n = 0; n < 11; ++n) {
        EXPECT_EQ(made[n].r[1], kSceneTaskName);
        EXPECT_EQ(made[n].r[2], scene_lists[n]);
        EXPECT_EQ(made[n].r[3], 0u);
        EXPECT_EQ(made[n].stack[0], 0u);
    }
    EXPECT_EQ(made[0].r[0], 0x8c0ab180u);
    EXPECT_EQ(made[10].r[0], 0x8c0b85ceu);
    struct Made {
        u32 handler, list, size;
    };
    const Made sides[] = {
        {0x8c0744e0, 2, 2}, {0x8c0745c8, 6, 1}, {0x8c0aa000, 10, 36},
        {0x8c075a2c, 14, 1548}, {0x8c096074, 19, 1548}, {0x8c075a2c, 14, 1548}, {0x8c096074, 19, 1548},
        {0x8c075a2c, 14, 1548}, {0x8c096074, 19, 1548},
        {0x8c0744e0, 3, 2}, {0x8c0745c8, 7, 1}, {0x8c0aa000, 11, 36},
        {0x8c075a2c, 15, 1548}, {0x8c096074, 20, 1548},
    };
    for (u32 n = 0; n < 14; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(made[11 + n].r[0], sides[n].handler);
        EXPECT_EQ(made[11 + n].r[2], sides[n].list);
        EXPECT_EQ(made[11 + n].r[3], sides[n].size);
    }
    EXPECT_EQ(mem.get16(work(11)), 0);
    EXPECT_EQ(mem.get8(work(12)), 0);
    EXPECT_EQ(mem.get16(work(20)), 1);
    EXPECT_EQ(mem.get8(work(21)), 5);

    const u32 p0 = player::record(0), p1 = player::record(1);
    EXPECT_EQ(mem.get32(p0 + player::kContext58), kTasks + 0x20 * 13);
    EXPECT_EQ(mem.get32(p1 + player::kContext58), kTasks + 0x20 * 22);
    // Side 0: control and fighter tasks of slots 0-2, the active one of slot 1 (point 1).
    for (u32 j = 0; j < 3; ++j) {
        EXPECT_EQ(mem.get32(p0 + player::kSlotTask5c + 4 * j), kTasks + 0x20 * (14 + 2 * j));
        EXPECT_EQ(mem.get32(p0 + player::kFighterContext + 4 * j), kTasks + 0x20 * (15 + 2 * j));
        EXPECT_EQ(mem.get32(p0 + kContextF0 + 4 * j), kSpecials + (0x100 | (j << 4)));
    }
    EXPECT_EQ(mem.get32(p0 + player::kActiveContext), kTasks + 0x20 * 17);
    // Side 1: one fighter, the other slots stay 0.
    EXPECT_EQ(mem.get32(p1 + player::kFighterContext), kTasks + 0x20 * 24);
    EXPECT_EQ(mem.get32(p1 + player::kFighterContext + 4), 0u);
    EXPECT_EQ(mem.get32(p1 + kContextF0), kSpecials + 0x205);
    EXPECT_EQ(mem.get32(p1 + player::kActiveContext), kTasks + 0x20 * 24);

    // The fighters' records: control record A and fighter record B of side 0, slot 2.
    const u32 a = work(18), b = work(19);
    EXPECT_EQ(mem.get32(a + actor::kDescriptor), 0x120u);
    EXPECT_EQ(mem.get16(a + actor::kCharId), 0x42);
    EXPECT_EQ(mem.get16(a + actor::kActionId), 0);
    EXPECT_EQ(mem.get_float(b + actor::kDepth), 1.5f);
    EXPECT_EQ(mem.get32(b + actor::kScaleX), 0x40000000u);
    EXPECT_EQ(mem.get32(b + actor::kActionFlags49c), 0x100u);
    EXPECT_EQ(mem.get8(b + 0x4a4), 0x7f);
    // Facing: side 0 0x3e, side 1 0x3c; the active fighters masked down to bits 0-1.
    EXPECT_EQ(mem.get8(work(15) + actor::kFacing), 0x3e);
    EXPECT_EQ(mem.get8(work(17) + actor::kFacing), 2);
    EXPECT_EQ(mem.get8(work(19) + actor::kFacing), 0x3e);
    EXPECT_EQ(mem.get8(work(24) + actor::kFacing), 0);

    const auto setups = stubs.calls_to(kFighterSetUp);
    ASSERT_EQ(setups.size(), 4u);
    EXPECT_EQ(setups[2].r[0], 0x120u);
    EXPECT_EQ(setups[2].r[1], 0x42u);
    EXPECT_EQ(setups[2].r[2], b);
    EXPECT_EQ(setups[2].r[3], 0u);
    EXPECT_EQ(setups[2].stack[0], 2u);
    EXPECT_EQ(setups[3].r[0], 0x205u);
    EXPECT_EQ(setups[3].r[3], 1u);
    const auto places = stubs.calls_to(kPlace);
    EXPECT_EQ(places[2].r[1], 502u);
    EXPECT_EQ(places[3].r[1], 503u);
    EXPECT_EQ(places[3].r[2], 672u);
    const auto sprites = stubs.calls_to(kSprite);
    EXPECT_EQ(sprites[2].r[0], b + 0x9c);
    EXPECT_EQ(sprites[2].r[1], kCellTextureSet);
    EXPECT_EQ(sprites[2].r[2], 0x8c35b400u);
    const auto linked = stubs.calls_to(kLinkedActors);
    ASSERT_EQ(linked.size(), 4u);
    EXPECT_EQ(linked[2].r[0], kTasks + 0x20 * 19);
    const auto side_records = stubs.calls_to(kSideRecord);
    ASSERT_EQ(side_records.size(), 2u);
    EXPECT_EQ(side_records[1].r[0], work(22));
    EXPECT_EQ(side_records[1].r[1], 1u);
    const auto teams = stubs.calls_to(kTeamSetUp);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[1].r[0], 1u);
}

}  // namespace
}  // namespace orvex::gen::test
