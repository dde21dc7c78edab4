// The fight scene set-up, run once as the scene task's handler: it resets the task system and
// the scene-wide state, sets up the stage, the round clock, the four player records and the
// computer opponent's level, creates the scene tasks, gives every team its gauges and health,
// creates each side's tasks and fighters and installs the fight frame handler.
//
// Its loop counters live in its frame, as the guest keeps them: F + 68 the player or side, F + 64
// the team slot, F + 56 / F + 52 the side and slot of the fighter loop.
#include "gen/tavun_part_11/fight_setup.h"

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_06/fighter_setup.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "gen/tavun_part_07/stage_setup.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_09/team_groups.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/tavun_part_10/side_phases.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_12/linked_actors.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_12/transitions.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// Not translated yet: called by address.
constexpr u32 kSetUpStage = 0x8c0859a4;
constexpr u32 kResetCamera = 0x8c0db690;
constexpr u32 kClearStageObjects = 0x8c086ae8;
constexpr u32 kActorObjectsReset = 0x8c0afda8;
constexpr u32 kEffectsReset = 0x8c0c5da4;
constexpr u32 kFlatPaletteRows = 0x8c0cf1ca;
constexpr u32 kStartStrips = 0x8c0d18cc;
constexpr u32 kSpecialObject = 0x8c0b6d3c;
constexpr u32 kSetUpSprite = 0x8c0939b0;
constexpr u32 kLinkedActors = 0x8c0d0714;

// The frame (F = r15 after it is made).
constexpr u32 kFrame = 96;
constexpr u32 kV = 0, kW = 4, kRecord = 8, kStartWork = 28, kCharId = 34, kDescriptor = 36,
              kFighterSlot = 52, kFighterSide = 56, kSlotIndex = 64, kPlayerIndex = 68,
              kHuman = 72, kSecondSideWork = 76, kWork = 84, kLastTask = 88, kTask = 92;

// The scene tasks, all named kSceneTaskName and without work.
struct SceneTask {
    u32 handler, list;
};
constexpr SceneTask kSceneTasks[] = {
    {0x8c0ab180, 36}, {0x8c0845aa, 36}, {0x8c084aa0, 36}, {0x8c0dbf8c, 36},
    {0x8c08469c, 36}, {0x8c0848a2, 36}, {0x8c0ab8cc, 36}, {0x8c09eb98, 38},
    {0x8c084b54, 56}, {0x8c0b1c78, 56}, {0x8c0b85ce, 18},
};
constexpr u32 kSceneTaskCount = 11;
constexpr u32 kSceneTaskReturns = 0x8c0ca404;  // return of the first creation; 8 bytes apart
constexpr u32 kSceneTaskStride = 8;

constexpr u32 kFightStartTask = 0x8c0744e0;
constexpr u32 kSecondSideTask = 0x8c0745c8;
constexpr u32 kControlTask = 0x8c075a2c;
constexpr u32 kFighterTask = 0x8c096074;
constexpr u32 kActorWork = 1548;

constexpr u32 kHumanControl = 0x100, kCpuControl = 0x200;
constexpr u32 kTwoF = 0x40000000;  // 2.0f
constexpr u32 kFacingRight = 0x3c, kFacingForward = 2;
constexpr u32 kCharDataWord = 0x4a4;
constexpr u32 kSprite = 0x9c;
constexpr u32 kReady = 0x8c0caee0;  // the fight frame handler
constexpr u32 kClockStart = 99;

u32 frame(Fn& f, u32 slot) { return f.ld32(f.r[15] + slot); }
void set_frame(Fn& f, u32 slot, u32 v) { f.st32(f.r[15] + slot, v); }

// Frames per clock second for the timer setting.
u32 clock_frames(u32 setting) {
    switch (setting) {
    case 1: return 108;
    case 2: return 90;
    case 3: return 72;
    case 4: return 54;
    default: return 126;
    }
}

// The descriptor of side s's fighter in team slot j.
u32 descriptor(Fn& f, u32 s, u32 j) {
    const u32 control = (f.ld8(player::record(s) + player::kHuman) & 0xff) == 1 ? kHumanControl : kCpuControl;
    return (s & 3) | ((s & 3) << 2) | ((j << 4) & 0x30) | control;
}

// Creates a task with the user word 0 pushed below the frame for the call.
void create(Fn& f, u32 handler, u32 name, u32 list, u32 work, u32 ret) {
    f.r[15] -= 4;
    f.st32(f.r[15], 0);
    f.r[4] = handler;
    f.r[5] = name;
    f.r[6] = list;
    f.r[7] = work;
    f.call(0x8c079918, fn_8c079918, ret);
}

// After a creation: the pushed word dropped, the task kept at F + 88.
void created(Fn& f) {
    f.r[15] += 4;
    set_frame(f, kLastTask, f.r[0]);
}

void reset_player_record(Fn& f, u32 i) {
    const u32 p = player::record(i);
    set_frame(f, kRecord, p);
    f.st8(p + player::kFlags50, f.ld8(p + player::kFlags50) & 0xf7);
    f.st8(p + player::kActivity, 0x55);
    f.st8(p + player::kComboFlag, 0);
    f.st8(p + player::kField08, 0);
    f.st32(p + player::kFlags0c, 0);
    f.st16(p + player::kFlags12, 0);
    f.st8(p + player::kPoint, f.ld8(p + player::kOrder));
    f.st32(p + player::kActiveContext, 0);
    f.st32(p + player::kContext58, 0);
    f.st32(p + player::kField48, 0);
    if (f.ld8(game_state::kPlayersInGame) & (1u << i))
        f.st32(p + kAccumulator4c, f.ld32(p + kAccumulator4c) + (f.ld8(kPlayerTally + i) & 0xff));
    f.st32(p + player::kAccumulator44, f.ld32(p + kAccumulator4c));
    for (u32 j = 0; j < 3; ++j) {
        f.st32(p + player::kSlotTask5c + 4 * j, 0);
        f.st32(p + player::kFighterContext + 4 * j, 0);
        f.st32(p + kContextF0 + 4 * j, 0);
        f.st8(p + player::kTeam + player::kSlotSize * j + kSlotOutcome, 0);
        f.st8(p + player::kTeam + player::kSlotSize * j + kSlotOutcome + 1, 0);
    }
    for (u32 j = 0; j < 6; ++j) {
        f.st32(p + kChildContext + 4 * j, 0);
        f.st32(p + player::kParentContext + 4 * j, 0);
    }
    for (u32 j = 0; j < 8; ++j) {
        f.st32(p + player::kProjectileSlot + 4 * j, 0);
        f.st32(p + kContextD0 + 4 * j, 0);
    }
    if ((f.ld8(p + player::kHuman) & 0xff) == 1) set_frame(f, kHuman, i);
}

// The computer opponent's level from the rank, the tally of the last human player, the level
// setting and the rank mode, clamped to 0-7.
void cpu_level(Fn& f) {
    if ((f.ld32(game_state::kScene) & 0xffff) == kCountedScene) {
        f.st8(kCpuFightLevel, kCountedSceneLevel);
        return;
    }
    const u32 rank = f.ld8(game_state::kRank);
    const u32 m = f.ld8(kLevelRankTable + 2 * rank);
    const u32 t = f.ld8(kPlayerTally + frame(f, kHuman)) & 0xff;
    set_frame(f, kV, t * m);
    const u32 n = f.ld8(kLevelRankTable + 2 * rank + 1);
    if (!(s32(frame(f, kV)) > s32(n))) set_frame(f, kV, n);
    f.st8(kCpuLevelBias, frame(f, kV));
    const u32 d = f.ld8(kLevelOffsetTable + 8 * (f.ld8(kCpuBaseLevel) & 0xff) + f.ld8(kRankMode));
    set_frame(f, kW, frame(f, kV) + d);
    if (s32(frame(f, kW)) < 0) set_frame(f, kW, 0);
    if (s32(kCpuLevelMax) < s32(frame(f, kW))) set_frame(f, kW, kCpuLevelMax);
    f.st8(kCpuFightLevel, frame(f, kW));
}

void gauges_and_health(Fn& f, u32 i) {
    const u32 p = player::record(i);
    f.st32(p + player::kTeamResource, 0);
    f.st32(p + player::kTeamResource + 4, 0);
    for (u32 j = 0; j < 3; ++j) {
        const u32 t = player::team_slot(i, j);
        const bool cpu_health = (f.ld8(p + player::kHuman) & 0xff) == 2 && (f.ld8(kGaugeBits) & 1) != 0;
        f.st16(t + player::kSlotHealth,
               cpu_health ? f.ld16(kCpuHealthTable + 2 * f.ld8(kRankMode)) : player::kFullHealth);
        f.st16(t + player::kSlotField0a, f.ld16(t + player::kSlotHealth));
        f.st16(t + player::kSlotStun, player::kFullHealth);
        f.st16(t + player::kSlotGuard, player::kFullHealth);
    }
}

}  // namespace

TAVUN_FUNCTION(fn_8c0ca158) {
    Fn f(ctx, mem, resume_pc, 0x8c0ca158);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c0ca158: goto entry;
    case 0x8c0ca170: goto tasks_reset;
    case 0x8c0ca178: goto sounds_stopped;
    case 0x8c0ca180: goto stage_set_up;
    case 0x8c0ca188: goto camera_reset;
    case 0x8c0ca1c0: goto objects_reset;
    case 0x8c0ca1c8: goto stage_objects_cleared;
    case 0x8c0ca1d0: goto hits_cleared;
    case 0x8c0ca1d8: goto actor_objects_reset;
    case 0x8c0ca1e0: goto effects_reset;
    case 0x8c0ca1f0: goto flat_rows;
    case 0x8c0ca200: goto player_test;
    case 0x8c0ca2c0: goto elements_ready;
    case 0x8c0ca2d0: goto first_ramp;
    case 0x8c0ca2e0: goto second_ramp;
    case 0x8c0ca2f0: goto third_ramp;
    case 0x8c0ca470: goto strips_started;
    case 0x8c0ca480: goto gauge_test;
    case 0x8c0ca4a0: goto counters_started;
    case 0x8c0ca530: goto side_test;
    case 0x8c0ca540: goto fight_start_created;
    case 0x8c0ca550: goto second_side_created;
    case 0x8c0ca560: goto side_task_created;
    case 0x8c0ca570: goto slot_test;
    case 0x8c0ca580: goto control_created;
    case 0x8c0ca590: goto fighter_created;
    case 0x8c0ca5a0: goto special_created;
    case 0x8c0ca600: goto fighter_side_test;
    case 0x8c0ca610: goto side_record_filled;
    case 0x8c0ca620: goto fighter_test;
    case 0x8c0ca640: goto actor_set_up;
    case 0x8c0ca650: goto placed;
    case 0x8c0ca660: goto depth_known;
    case 0x8c0ca680: goto char_word_known;
    case 0x8c0ca690: goto fighter_data_set_up;
    case 0x8c0ca6a0: goto char_data_known;
    case 0x8c0ca6b0: goto sprite_set_up;
    case 0x8c0ca6c0: goto linked_actors_made;
    case 0x8c0ca6e0: goto team_set_up;
    case 0x8c0ca700: goto done;
    default: {
        const int s = step_at(f.at(), kSceneTaskReturns, kSceneTaskCount, kSceneTaskStride);
        if (s < 0) return f.miss();
        step = u32(s);
        goto scene_task_created;
    }
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    set_frame(f, kTask, r[4]);
    set_frame(f, kHuman, 0);
    f.st32(kSetUpWord, 0);
    f.call(0x8c079850, fn_8c079850, 0x8c0ca170);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0ca178);
sounds_stopped:
    f.call(kSetUpStage, fn_8c0859a4, 0x8c0ca180);
stage_set_up:
    f.call(kResetCamera, fn_8c0db690, 0x8c0ca188);
camera_reset:
    f.st8(kRoundResult, kDeciding);
    f.st16(kClockReal, kClockStart);
    f.st16(kClockLast, 0);
    f.st16(kFightTime, 0);
    r[1] = clock_frames(f.ld8(kTimerSetting) & 0xff);
    f.st16(kClockFramesReload, r[1]);
    f.st16(kClockFrames, r[1]);
    f.call(0x8c08d818, fn_8c08d818, 0x8c0ca1c0);
objects_reset:
    f.call(kClearStageObjects, fn_8c086ae8, 0x8c0ca1c8);
stage_objects_cleared:
    f.call(0x8c0aad5a, fn_8c0aad5a, 0x8c0ca1d0);
hits_cleared:
    f.call(kActorObjectsReset, fn_8c0afda8, 0x8c0ca1d8);
actor_objects_reset:
    f.call(kEffectsReset, fn_8c0c5da4, 0x8c0ca1e0);
effects_reset:
    f.st32(kDisplayWord, 0);
    f.call(kFlatPaletteRows, fn_8c0cf1ca, 0x8c0ca1f0);
flat_rows:
    set_frame(f, kPlayerIndex, 0);
player_test:
    if (s32(frame(f, kPlayerIndex)) < 4) {
        reset_player_record(f, frame(f, kPlayerIndex));
        set_frame(f, kPlayerIndex, frame(f, kPlayerIndex) + 1);
        f.loop_head(0x8c0ca200);
        goto player_test;
    }
    f.st8(game_state::kPlayersInGame, 0);
    f.st32(kFightFlags, 0);
    f.st8(kSidePhase, 0);
    f.st8(kSidePhase + 1, 0);
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0ca2c0);
elements_ready:
    r[4] = 1;
    r[5] = 5;
    f.fld(4, kSetUpLiterals + 4);
    f.fld(5, kSetUpLiterals);
    f.call(0x8c061084, fn_8c061084, 0x8c0ca2d0);
first_ramp:
    r[4] = 6;
    r[5] = 100;
    f.fld(4, kSetUpLiterals + 0xc);
    f.fld(5, kSetUpLiterals);
    f.call(0x8c061084, fn_8c061084, 0x8c0ca2e0);
second_ramp:
    r[4] = 256;
    r[5] = 300;
    f.fld(4, kSetUpLiterals + 0x14);
    f.fld(5, kSetUpLiterals + 0x10);
    f.call(0x8c061084, fn_8c061084, 0x8c0ca2f0);
third_ramp:
    f.st16(kCpuClock, 0);
    f.st8(kCpuBaseLevel, f.ld8(kLevelSetting));
    cpu_level(f);
    f.st16(kRoundJudgement, 0);
    f.st8(kStagedLoaderByte, 0);
    f.st16(kStageWords, 0);
    f.st16(kStageWords + 2, 0);
    for (; step < kSceneTaskCount; ++step) {
        create(f, kSceneTasks[step].handler, kSceneTaskName, kSceneTasks[step].list, 0,
               kSceneTaskReturns + kSceneTaskStride * step);
    scene_task_created:
        created(f);
    }
    r[4] = 1;
    r[5] = frame(f, kTask);
    f.call(kStartStrips, fn_8c0d18cc, 0x8c0ca470);
strips_started:
    set_frame(f, kPlayerIndex, 0);
gauge_test:
    if (s32(frame(f, kPlayerIndex)) < 4) {
        set_frame(f, kSlotIndex, 0);
        gauges_and_health(f, frame(f, kPlayerIndex));
        set_frame(f, kSlotIndex, 3);
        set_frame(f, kPlayerIndex, frame(f, kPlayerIndex) + 1);
        f.loop_head(0x8c0ca480);
        goto gauge_test;
    }
    f.call(0x8c08cf0c, fn_8c08cf0c, 0x8c0ca4a0);
counters_started:
    set_frame(f, kPlayerIndex, 0);
side_test:
    if (s32(frame(f, kPlayerIndex)) >= 2) goto sides_made;
    create(f, kFightStartTask, kSceneTaskName, frame(f, kPlayerIndex) + 2, 2, 0x8c0ca540);
fight_start_created:
    created(f);
    set_frame(f, kStartWork, f.ld32(r[0] + task::kData));
    f.st16(frame(f, kStartWork), frame(f, kPlayerIndex));
    create(f, kSecondSideTask, kSideTaskName, frame(f, kPlayerIndex) + 6, 1, 0x8c0ca550);
second_side_created:
    created(f);
    set_frame(f, kSecondSideWork, f.ld32(r[0] + task::kData));
    r[1] = frame(f, kPlayerIndex) & 3;
    f.st8(frame(f, kSecondSideWork), r[1] | (r[1] << 2));
    create(f, f.ld32(kSidePhaseRoutines), kSceneTaskName, frame(f, kPlayerIndex) + 10, 36, 0x8c0ca560);
side_task_created:
    created(f);
    f.st32(player::record(frame(f, kPlayerIndex)) + player::kContext58, r[0]);
    set_frame(f, kSlotIndex, 0);
slot_test:
    r[1] = frame(f, kPlayerIndex);
    if (s32(frame(f, kSlotIndex)) >= s32(f.ld8(player::record(r[1]) + player::kSize) & 0xff)) goto slots_made;
    set_frame(f, kDescriptor, descriptor(f, r[1], frame(f, kSlotIndex)));
    create(f, kControlTask, kSceneTaskName, r[1] + 14, kActorWork, 0x8c0ca580);
control_created:
    created(f);
    f.st32(player::record(frame(f, kPlayerIndex)) + player::kSlotTask5c + 4 * frame(f, kSlotIndex), r[0]);
    create(f, kFighterTask, kSceneTaskName, frame(f, kPlayerIndex) + 19, kActorWork, 0x8c0ca590);
fighter_created:
    created(f);
    f.st32(player::record(frame(f, kPlayerIndex)) + player::kFighterContext + 4 * frame(f, kSlotIndex), r[0]);
    r[4] = f.ld32(player::record(frame(f, kPlayerIndex)) + player::kFighterContext + 4 * frame(f, kSlotIndex));
    r[5] = frame(f, kDescriptor);
    f.call(kSpecialObject, fn_8c0b6d3c, 0x8c0ca5a0);
special_created:
    set_frame(f, kLastTask, r[0]);
    f.st32(player::record(frame(f, kPlayerIndex)) + kContextF0 + 4 * frame(f, kSlotIndex), r[0]);
    set_frame(f, kSlotIndex, frame(f, kSlotIndex) + 1);
    f.loop_head(0x8c0ca570);
    goto slot_test;
slots_made:
    r[1] = player::record(frame(f, kPlayerIndex));
    f.st32(r[1] + player::kActiveContext,
           f.ld32(r[1] + player::kFighterContext + 4 * (f.ld8(r[1] + player::kPoint) & 0xff)));
    set_frame(f, kPlayerIndex, frame(f, kPlayerIndex) + 1);
    f.loop_head(0x8c0ca530);
    goto side_test;

sides_made:
    set_frame(f, kFighterSide, 0);
fighter_side_test:
    if (s32(frame(f, kFighterSide)) >= 2) goto fighters_made;
    set_frame(f, kLastTask, f.ld32(player::record(frame(f, kFighterSide)) + player::kContext58));
    set_frame(f, kWork, f.ld32(frame(f, kLastTask) + task::kData));
    r[4] = frame(f, kWork);
    r[5] = frame(f, kFighterSide);
    f.call(0x8c0aa854, fn_8c0aa854, 0x8c0ca610);
side_record_filled:
    set_frame(f, kFighterSlot, 0);
fighter_test:
    r[1] = frame(f, kFighterSide);
    r[2] = frame(f, kFighterSlot);
    if (s32(r[2]) >= s32(f.ld8(player::record(r[1]) + player::kSize) & 0xff)) goto side_fighters_made;
    set_frame(f, kDescriptor, descriptor(f, r[1], r[2]));
    f.st16(r[15] + kCharId, f.ld8(player::team_slot(r[1], r[2]) + player::kSlotFightCharId) & 0xff);
    // The control record.
    set_frame(f, kLastTask, f.ld32(player::record(r[1]) + player::kSlotTask5c + 4 * r[2]));
    set_frame(f, kWork, f.ld32(frame(f, kLastTask) + task::kData));
    r[3] = frame(f, kWork);
    f.st32(r[3] + actor::kDescriptor, frame(f, kDescriptor));
    f.st16(r[3] + actor::kCharId, f.ld16(r[15] + kCharId));
    f.st16(r[3] + actor::kActionId, 0);
    f.st32(r[3] + actor::kStateFlags48c, 0);
    f.st32(r[3] + actor::kStateFlags490, 0);
    f.st32(r[3] + actor::kActionFlags494, 0);
    f.st32(r[3] + actor::kActionFlags498, 0);
    f.st32(r[3] + actor::kActionFlags49c, 0);
    // The fighter record.
    set_frame(f, kLastTask, f.ld32(player::record(r[1]) + player::kFighterContext + 4 * r[2]));
    set_frame(f, kWork, f.ld32(frame(f, kLastTask) + task::kData));
    r[4] = frame(f, kDescriptor);
    r[5] = f.ld16(r[15] + kCharId);
    r[6] = frame(f, kWork);
    f.call(0x8c07961e, fn_8c07961e, 0x8c0ca640);
actor_set_up:
    r[4] = frame(f, kWork);
    r[5] = f.ld32(kStartXTable + 12 * frame(f, kFighterSide) + 4 * frame(f, kFighterSlot));
    r[6] = kStartY;
    f.call(0x8c0840ac, fn_8c0840ac, 0x8c0ca650);
placed:
    r[3] = frame(f, kWork);
    f.st8(r[3] + actor::kDepthSelector, 0);
    r[4] = f.ld32(r[3] + actor::kDescriptor);
    r[5] = f.ld8(r[3] + actor::kDepthSelector);
    f.call(0x8c08d170, fn_8c08d170, 0x8c0ca660);
depth_known:
    r[3] = frame(f, kWork);
    f.fst(0, r[3] + actor::kDepth);
    f.st32(r[3] + actor::kScaleX, kTwoF);
    f.st32(r[3] + actor::kScaleY, kTwoF);
    f.st32(r[3] + actor::kActionFlags49c, f.ld32(r[3] + actor::kActionFlags49c) | 0x100);
    r[4] = f.ld16(r[3] + actor::kCharId);
    f.call(0x8c0bd284, fn_8c0bd284, 0x8c0ca680);
char_word_known:
    f.st8(frame(f, kWork) + kCharDataWord, r[0] >> 8);
    r[4] = frame(f, kDescriptor);
    r[5] = f.ld16(r[15] + kCharId);
    r[6] = frame(f, kWork);
    r[7] = frame(f, kFighterSide);
    r[1] = frame(f, kFighterSlot);
    r[15] -= 4;
    f.st32(r[15], r[1]);
    f.call(0x8c07929a, fn_8c07929a, 0x8c0ca690);
fighter_data_set_up:
    r[15] += 4;
    r[3] = frame(f, kWork);
    f.st8(r[3] + actor::kFacing, kFacingRight);
    if (frame(f, kFighterSide) == 0) f.st8(r[3] + actor::kFacing, f.ld8(r[3] + actor::kFacing) | kFacingForward);
    r[4] = f.ld8(player::team_slot(frame(f, kFighterSide), frame(f, kFighterSlot)) + player::kSlotFightCharId) & 0xff;
    f.call(0x8c0bca62, fn_8c0bca62, 0x8c0ca6a0);
char_data_known:
    r[4] = frame(f, kWork) + kSprite;
    r[5] = kCellTextureSet;
    r[6] = r[0];
    f.call(kSetUpSprite, fn_8c0939b0, 0x8c0ca6b0);
sprite_set_up:
    r[4] = frame(f, kLastTask);
    f.call(kLinkedActors, fn_8c0d0714, 0x8c0ca6c0);
linked_actors_made:
    set_frame(f, kFighterSlot, frame(f, kFighterSlot) + 1);
    f.loop_head(0x8c0ca620);
    goto fighter_test;
side_fighters_made:
    set_frame(f, kLastTask, f.ld32(player::record(frame(f, kFighterSide)) + player::kActiveContext));
    set_frame(f, kWork, f.ld32(frame(f, kLastTask) + task::kData));
    r[3] = frame(f, kWork);
    f.st8(r[3] + actor::kFacing, f.ld8(r[3] + actor::kFacing) & 3);
    r[4] = frame(f, kFighterSide);
    f.call(0x8c0a4d6c, fn_8c0a4d6c, 0x8c0ca6e0);
team_set_up:
    set_frame(f, kFighterSide, frame(f, kFighterSide) + 1);
    f.loop_head(0x8c0ca600);
    goto fighter_side_test;

fighters_made:
    r[4] = kReady;
    r[5] = frame(f, kTask);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0ca700);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0ca158, fn_8c0ca158, 0x8c0caee0),
};

}  // namespace orvex::gen
