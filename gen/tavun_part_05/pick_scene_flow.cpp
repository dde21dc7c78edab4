// Scene routines between the character selection and the fight. Each runs as the callback of
// the task in r4 (system_task) and moves the scene on with the set handler; the routines that
// make several calls keep that task in r14 (pushed with pr).
#include "gen/tavun_part_05/pick_scene_flow.h"

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/selection_setup.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_choice.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;
namespace gs = game_state;

constexpr u32 kSceneResetShort = 0x8c0db304;
constexpr u32 kSceneResetLong = 0x8c0db380;
constexpr u32 kStageOrder = 0x8c085704;
constexpr u32 kSetupTask = 0x8c069ad0;
constexpr u32 kSetupTaskName = 0x8c110598;
constexpr u32 kOrderSceneTask = 0x8c06cae0;
constexpr u32 kOrderSceneTaskName = 0x8c1107e8;
constexpr u32 kSceneTaskList = 9;
constexpr u32 kSceneTaskWork = 4;
constexpr u32 kEntryAName = 0x8c1105a8;
constexpr u32 kEntryBName = 0x8c1105bc;
constexpr u32 kEntryAScene = 0x0104;
constexpr u32 kEntryBScene = 0x0302;
constexpr u32 kEntryANext = 0x8c0c9fac;
constexpr u32 kFightScene = 0x8c0ca038;
constexpr u32 kPlayerCount2 = 0x8c27cb71;  // u8, 0 at entry A
constexpr u32 kDebugStage = 0x8c2179a1;    // u8
constexpr u32 kDebugStageExit = 0x8c06e0f2;
constexpr u32 kDebugStageFlag = 0x100000;

constexpr u32 kWaitPick = 0x8c069a84;
constexpr u32 kToOrderStep = 0x8c069ab0;
constexpr u32 kOrderStep = 0x8c06c91c;
constexpr u32 kWaitOrder = 0x8c06c984;
constexpr u32 kLeave = 0x8c06ca7c;

void open(Fn& f) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[14] = f.r[4];
}
void close(Fn& f) {
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}
// The resets both entries start with, a step table in each: reset k is called with return
// address `ret`, and a run resumed there goes on with reset k + 1.
constexpr u32 kEntryResets = 5;
void entry_reset(Fn& f, u32 k, u32 ret) {
    switch (k) {
    case 0: f.call(0x8c095854, fn_8c095854, ret); break;
    case 1: f.call(kSceneResetShort, fn_8c0db304, ret); break;
    case 2: f.call(0x8c079850, fn_8c079850, ret); break;
    case 3: f.call(0x8c0a0906, fn_8c0a0906, ret); break;
    default: f.call(0x8c0a9c54, fn_8c0a9c54, ret); break;
    }
}

// Task create of a scene task in TaskList 9 with a 4-byte work: the user word pushed as the
// stack argument; the caller releases it at the return.
void create_scene_task(Fn& f, u32 handler, u32 name) {
    f.push(0);
    f.r[4] = handler;
    f.r[5] = name;
    f.r[6] = kSceneTaskList;
    f.r[7] = kSceneTaskWork;
}

}  // namespace

// cursor_off[i] = 1 when bit 1 of player i's select_flags is set (all four records).
TAVUN_FUNCTION(fn_8c069854) {
    Fn f(ctx, mem, resume_pc, 0x8c069854);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c069854: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 4; ++i) {
        r[1] = f.ld8(player::record(i) + player::kSelectFlags) & player::kSelectPicked;
        f.st8(sel::kCursorOff + i, r[1] != 0 ? 1 : 0);
    }
    return f.rts();
}

// Entry A: resets, fixed game-state bytes, stage order, random teams, no unlocks, the set-up
// task, scene 0x0104 followed by 0x8c0c9fac.
TAVUN_FUNCTION(fn_8c0698a8) {
    constexpr u32 kResets = 0x8c0698b8,  // + 8 per reset
        kRecordsResetAgain = 0x8c0698e8, kStagesDrawn = 0x8c069900, kTeamsDrawn = 0x8c069908,
                  kUnlocksCleared = 0x8c069910, kCreated = 0x8c069924, kSceneSet = 0x8c069930,
                  kNextStored = 0x8c069938, kFlagsSet = 0x8c069940, kCursorsSet = 0x8c069948,
                  kNamed = 0x8c069950, kHandlerSet = 0x8c069958;
    Fn f(ctx, mem, resume_pc, 0x8c0698a8);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c0698a8: goto entry;
    case kRecordsResetAgain: goto records_reset_again;
    case kStagesDrawn: goto stages_drawn;
    case kTeamsDrawn: goto teams_drawn;
    case kUnlocksCleared: goto unlocks_cleared;
    case kCreated: goto created;
    case kSceneSet: goto scene_set;
    case kNextStored: goto next_stored;
    case kFlagsSet: goto flags_set;
    case kCursorsSet: goto cursors_set;
    case kNamed: goto named;
    case kHandlerSet: goto handler_set;
    default: {
        const int k = step_at(f.at(), kResets, kEntryResets, 8);
        if (k < 0) return f.miss();
        step = u32(k) + 1;
        goto resets;
    }
    }
entry:
    f.enter();
    open(f);
resets:
    for (; step < kEntryResets; ++step) entry_reset(f, step, kResets + 8 * step);
    f.st8(sel::kPickPhase, 0);
    f.st8(sel::kPickDone, 0);
    f.call(0x8c095854, fn_8c095854, kRecordsResetAgain);
records_reset_again:
    f.st8(kPlayerCount2, 0);
    f.st8(gs::kPlayerCount, 2);
    f.st8(kDebugStage, 0);
    f.st8(gs::kRank, 0);
    f.call(kStageOrder, fn_8c085704, kStagesDrawn);
stages_drawn:
    f.call(0x8c0666f0, fn_8c0666f0, kTeamsDrawn);
teams_drawn:
    r[4] = 0;
    f.call(0x8c066646, fn_8c066646, kUnlocksCleared);
unlocks_cleared:
    create_scene_task(f, kSetupTask, kSetupTaskName);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    r[4] = kEntryAScene;
    f.call(0x8c0950cc, fn_8c0950cc, kSceneSet);
scene_set:
    r[4] = kEntryANext;
    f.call(0x8c07a118, fn_8c07a118, kNextStored);
next_stored:
    f.call(0x8c095800, fn_8c095800, kFlagsSet);
flags_set:
    f.call(0x8c069854, fn_8c069854, kCursorsSet);
cursors_set:
    r[4] = kEntryAName;
    f.call(0x8c07a156, fn_8c07a156, kNamed);
named:
    r[4] = kWaitPick;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
    close(f);
    return f.rts();
}

// Entry B: resets, the set-up task, scene 0x0302 with fresh timers, followed by the fight.
TAVUN_FUNCTION(fn_8c0699bc) {
    constexpr u32 kResets = 0x8c0699cc,  // + 8 per reset
        kCreated = 0x8c069a04, kSceneSet = 0x8c069a10, kTimersSet = 0x8c069a18,
                  kCursorsSet = 0x8c069a20, kNamed = 0x8c069a2c, kNextStored = 0x8c069a38,
                  kHandlerSet = 0x8c069a44;
    Fn f(ctx, mem, resume_pc, 0x8c0699bc);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c0699bc: goto entry;
    case kCreated: goto created;
    case kSceneSet: goto scene_set;
    case kTimersSet: goto timers_set;
    case kCursorsSet: goto cursors_set;
    case kNamed: goto named;
    case kNextStored: goto next_stored;
    case kHandlerSet: goto handler_set;
    default: {
        const int k = step_at(f.at(), kResets, kEntryResets, 8);
        if (k < 0) return f.miss();
        step = u32(k) + 1;
        goto resets;
    }
    }
entry:
    f.enter();
    open(f);
resets:
    for (; step < kEntryResets; ++step) entry_reset(f, step, kResets + 8 * step);
    f.st8(sel::kPickPhase, 0);
    f.st8(sel::kPickDone, 0);
    create_scene_task(f, kSetupTask, kSetupTaskName);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    r[4] = kEntryBScene;
    f.call(0x8c0950cc, fn_8c0950cc, kSceneSet);
scene_set:
    f.call(0x8c066624, fn_8c066624, kTimersSet);
timers_set:
    f.call(0x8c069854, fn_8c069854, kCursorsSet);
cursors_set:
    r[4] = kEntryBName;
    f.call(0x8c07a156, fn_8c07a156, kNamed);
named:
    r[4] = kFightScene;
    f.call(0x8c07a118, fn_8c07a118, kNextStored);
next_stored:
    r[4] = kWaitPick;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
    close(f);
    return f.rts();
}

// Waits for pick_done; no time-out.
TAVUN_FUNCTION(fn_8c069a84) {
    constexpr u32 kHandlerSet = 0x8c069aa0;
    Fn f(ctx, mem, resume_pc, 0x8c069a84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c069a84: goto entry;
    case kHandlerSet: goto handler_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld8(sel::kPickDone) == 0) goto done;
    r[5] = r[4];
    r[4] = kToOrderStep;
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
done:
    ctx.pr = f.pop();
    return f.rts();
}

// One frame between the member pick and the order step.
TAVUN_FUNCTION(fn_8c069ab0) {
    constexpr u32 kHandlerSet = 0x8c069ac0;
    Fn f(ctx, mem, resume_pc, 0x8c069ab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c069ab0: goto entry;
    case kHandlerSet: goto handler_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = kOrderStep;
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
    ctx.pr = f.pop();
    return f.rts();
}

// Release of everything the scenes loaded; the seven select_blocks words are released from one
// call site each (step k returns to kBlockReleased + 8k).
TAVUN_FUNCTION(fn_8c06ab6c) {
    constexpr u32 kTasksReset = 0x8c06ab78, kSoundsStopped = 0x8c06ab80,
                  kStreamStopped = 0x8c06ab88, kTexturesReleased = 0x8c06ab94,
                  kGroupsReleased = 0x8c06ab9c, kHeldReleased = 0x8c06aba4,
                  kBlockReleased = 0x8c06abac;
    Fn f(ctx, mem, resume_pc, 0x8c06ab6c);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c06ab6c: goto entry;
    case kTasksReset: goto tasks_reset;
    case kSoundsStopped: goto sounds_stopped;
    case kStreamStopped: goto stream_stopped;
    case kTexturesReleased: goto textures_released;
    case kGroupsReleased: goto groups_released;
    case kHeldReleased: goto held_released;
    default: {
        const int k = step_at(f.at(), kBlockReleased, sel::kSelectBlockCount, 8);
        if (k < 0) return f.miss();
        step = u32(k) + 1;
        goto blocks;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, kTasksReset);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, kSoundsStopped);
sounds_stopped:
    f.call(0x8c0a2038, fn_8c0a2038, kStreamStopped);
stream_stopped:
    r[4] = sel::kPickTextureSet;
    f.call(0x8c012928, fn_8c012928, kTexturesReleased);
textures_released:
    f.call(0x8c060e54, fn_8c060e54, kGroupsReleased);
groups_released:
    f.call(0x8c0bec9c, fn_8c0bec9c, kHeldReleased);
held_released:
    step = 0;
blocks:
    for (; step < sel::kSelectBlockCount; ++step) {
        r[4] = sel::kSelectBlocks + 4 * step;
        f.call(0x8c0beb70, fn_8c0beb70, kBlockReleased + 8 * step);
    }
    ctx.pr = f.pop();
    return f.rts();
}

// Order step: the order scene task on TaskList 9 (no task reset before it) and fresh timers.
TAVUN_FUNCTION(fn_8c06c91c) {
    constexpr u32 kRecordsReset = 0x8c06c92c, kCreated = 0x8c06c944, kTimersSet = 0x8c06c94c,
                  kHandlerSet = 0x8c06c958;
    Fn f(ctx, mem, resume_pc, 0x8c06c91c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06c91c: goto entry;
    case kRecordsReset: goto records_reset;
    case kCreated: goto created;
    case kTimersSet: goto timers_set;
    case kHandlerSet: goto handler_set;
    default: return f.miss();
    }
entry:
    f.enter();
    open(f);
    f.call(0x8c095854, fn_8c095854, kRecordsReset);
records_reset:
    f.st8(sel::kOrderPhase, 0);
    f.st8(sel::kOrderDone, 0);
    create_scene_task(f, kOrderSceneTask, kOrderSceneTaskName);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    f.call(0x8c066624, fn_8c066624, kTimersSet);
timers_set:
    r[4] = kWaitOrder;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
    close(f);
    return f.rts();
}

// Waits for order_done; then copies char_id, colour and its copy of players 0 and 1 into the
// slots' fight bytes +1 to +3 (player outer, slot inner) and moves on to the leave routine.
TAVUN_FUNCTION(fn_8c06c984) {
    constexpr u32 kFlagsSet = 0x8c06ca4c, kHandlerSet = 0x8c06ca5c;
    Fn f(ctx, mem, resume_pc, 0x8c06c984);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06c984: goto entry;
    case kFlagsSet: goto flags_set;
    case kHandlerSet: goto handler_set;
    default: return f.miss();
    }
entry:
    f.enter();
    open(f);
    if (f.ld8(sel::kOrderDone) == 0) goto done;
    for (u32 p = 0; p < 2; ++p) {
        for (u32 s = 0; s < player::kSlotCount; ++s) {
            r[1] = player::team_slot(p, s);
            f.st8(r[1] + player::kSlotFightCharId, f.ld8(r[1] + player::kSlotCharId));
            f.st8(r[1] + player::kSlotFightColor, f.ld8(r[1] + player::kSlotColor));
            f.st8(r[1] + player::kSlotFightColorCopy, f.ld8(r[1] + player::kSlotColorCopy));
        }
    }
    f.call(0x8c095800, fn_8c095800, kFlagsSet);
flags_set:
    r[4] = kLeave;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
done:
    close(f);
    return f.rts();
}

// Leave routine: scene_left, the long scene reset, the release, then the debug stage exit when
// debug flag 0x100000 is set, else the scene the entry stored.
TAVUN_FUNCTION(fn_8c06ca7c) {
    constexpr u32 kSceneReset = 0x8c06ca8c, kReleased = 0x8c06ca94, kHandlerSet = 0x8c06caa8,
                  kRestored = 0x8c06cab4;
    Fn f(ctx, mem, resume_pc, 0x8c06ca7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06ca7c: goto entry;
    case kSceneReset: goto scene_reset;
    case kReleased: goto released;
    case kHandlerSet: goto handler_set;
    case kRestored: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open(f);
    f.st8(gs::kSceneGate, 0xff);
    f.call(kSceneResetLong, fn_8c0db380, kSceneReset);
scene_reset:
    f.call(0x8c06ab6c, fn_8c06ab6c, kReleased);
released:
    if (f.ld32(guest_main::kDebugFlagWords) & kDebugStageFlag) {
        r[4] = kDebugStageExit;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
    } else {
        r[4] = r[14];
        f.call(0x8c079b50, fn_8c079b50, kRestored);
    }
handler_set:
restored:
    close(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c069854, fn_8c069854, 0x8c0698a8),
    TAVUN_ROW(0x8c0698a8, fn_8c0698a8, 0x8c0699bc),
    TAVUN_ROW(0x8c0699bc, fn_8c0699bc, 0x8c069a84),
    TAVUN_ROW(0x8c069a84, fn_8c069a84, 0x8c069ab0),
    TAVUN_ROW(0x8c069ab0, fn_8c069ab0, 0x8c069ad0),
    TAVUN_ROW(0x8c06ab6c, fn_8c06ab6c, 0x8c06abe8),
    TAVUN_ROW(0x8c06c91c, fn_8c06c91c, 0x8c06c984),
    TAVUN_ROW(0x8c06c984, fn_8c06c984, 0x8c06ca7c),
    TAVUN_ROW(0x8c06ca7c, fn_8c06ca7c, 0x8c06cae0),
};

}  // namespace orvex::gen
