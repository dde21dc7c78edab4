// Scene routines of the character selection. Each keeps the scene task in r14 and moves the
// scene on by storing its successor as the task's handler (fn_8c079b32 with r5 = the task it
// was given, so a run with r4 = 0 changes no handler). The scene resets and the stage
// decorations are called by address.
#include "gen/tavun_part_05/selection_flow.h"

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/scene_task_steps.h"
#include "gen/tavun_part_05/selection_routine.h"
#include "gen/tavun_part_05/selection_setup.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_choice.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_task;

namespace {

namespace sel = select_scene;

constexpr u32 kShortSceneReset = 0x8c0db304;
constexpr u32 kLongSceneReset = 0x8c0db380;
constexpr u32 kStageDecorations = 0x8c085704;
constexpr u32 kInterludeLauncher = 0x8c081be8;
constexpr u32 kAfterSelection = 0x8c0699bc;  // the scene routine waiting for the selection
constexpr u32 kSelectionLoader = 0x8c066c00;
constexpr u32 kInterludeGate = 0x40;         // bit of gate: the interlude runs first
constexpr u32 kStartedGate = 0xff;           // low byte of scene_gate
constexpr u32 kByteCb71 = 0x8c27cb71;
constexpr u32 kStageDebugByte = 0x8c2179a1;

// r4 = the next routine, r5 = the scene task, for fn_8c079b32.
void next_routine(Fn& f, u32 routine) {
    f.r[4] = routine;
    f.r[5] = f.r[14];
}

}  // namespace

TAVUN_FUNCTION(fn_8c0668b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0668b8);
    switch (f.at()) {
    case 0x8c0668b8: goto entry;
    case 0x8c0668c4: goto reset;
    case 0x8c0668d4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.call(0x8c095854, fn_8c095854, 0x8c0668c4);
reset:
    next_routine(f, 0x8c0668e4);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0668d4);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0668e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0668e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0668e4: goto entry;
    case 0x8c0668f0: goto reset;
    case 0x8c0668f8: goto flagged;
    case 0x8c066914: goto decorated;
    case 0x8c06691c: goto teams_drawn;
    case 0x8c066924: goto unlocked;
    case 0x8c066934: goto black;
    case 0x8c06693c: goto scene_set;
    case 0x8c066948: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.call(0x8c095854, fn_8c095854, 0x8c0668f0);
reset:
    f.call(0x8c095800, fn_8c095800, 0x8c0668f8);
flagged:
    f.st8(kByteCb71, 0);
    f.st8(game_state::kPlayerCount, 2);
    f.st8(kStageDebugByte, 0);
    f.st8(game_state::kRank, 0);
    f.call(kStageDecorations, fn_8c085704, 0x8c066914);
decorated:
    r[4] = 0;
    f.call(0x8c0666f0, fn_8c0666f0, 0x8c06691c);
teams_drawn:
    r[4] = 1;
    f.call(0x8c066646, fn_8c066646, 0x8c066924);
unlocked:
    triangle_args(f, 0);
    f.call(0x8c010978, fn_8c010978, 0x8c066934);
black:
    r[4] = sel::kNewGameScene;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c06693c);
scene_set:
    next_routine(f, 0x8c066974);
    f.call(0x8c079b32, fn_8c079b32, 0x8c066948);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066974) {
    Fn f(ctx, mem, resume_pc, 0x8c066974);
    switch (f.at()) {
    case 0x8c066974: goto entry;
    case 0x8c06697c: goto flagged;
    case 0x8c066988: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.call(0x8c095800, fn_8c095800, 0x8c06697c);
flagged:
    next_routine(f, 0x8c066992);
    f.call(0x8c079b32, fn_8c079b32, 0x8c066988);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066992) {
    Fn f(ctx, mem, resume_pc, 0x8c066992);
    switch (f.at()) {
    case 0x8c066992: goto entry;
    case 0x8c0669a4: goto reset;
    case 0x8c0669c4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.st8(game_state::kSceneGate, kStartedGate);
    f.call(kLongSceneReset, fn_8c0db380, 0x8c0669a4);
reset:
    next_routine(f, (f.ld8(guest_main::kGate) & kInterludeGate) ? kInterludeLauncher : 0x8c0669ee);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0669c4);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0669ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0669ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0669ee: goto entry;
    case 0x8c0669f8: goto reset;
    case 0x8c066a00: goto flagged;
    case 0x8c066a08: goto scene_reset;
    case 0x8c066a18: goto black;
    case 0x8c066a20: goto scene_set;
    case 0x8c066a2c: goto saved;
    case 0x8c066a50: goto created;
    case 0x8c066a5c: goto handed_on;
    case 0x8c066a6c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.call(0x8c095854, fn_8c095854, 0x8c0669f8);
reset:
    f.call(0x8c095800, fn_8c095800, 0x8c066a00);
flagged:
    f.call(kShortSceneReset, fn_8c0db304, 0x8c066a08);
scene_reset:
    triangle_args(f, 0);
    f.call(0x8c010978, fn_8c010978, 0x8c066a18);
black:
    r[4] = sel::kSelectionScene;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c066a20);
scene_set:
    r[4] = kAfterSelection;
    f.call(0x8c07a118, fn_8c07a118, 0x8c066a2c);
saved:
    f.st32(sel::kSelPhase, sel::kPhaseSetUp);
    f.st32(sel::kSelDone, 0);
    r[4] = kSelectionLoader;
    r[5] = sel::kSelLoaderName;
    r[6] = sel::kSelLoaderList;
    r[7] = 4;
    r[15] -= 4;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, 0x8c066a50);
created:
    r[15] += 4;
    next_routine(f, 0x8c066ab8);
    f.call(0x8c079b32, fn_8c079b32, 0x8c066a5c);
handed_on:
    f.st8(sel::kPickPhase, 0);
    f.call(0x8c066624, fn_8c066624, 0x8c066a6c);
done:
    f.st16(sel::kTimeOver, 0);
    restore(f);
    return f.rts();
}

// r1 = the moving side, r2 = the slot it leaves, r3 = the slot searched.
TAVUN_FUNCTION(fn_8c066ab8) {
    Fn f(ctx, mem, resume_pc, 0x8c066ab8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066ab8: goto entry;
    case 0x8c066b00: goto search;
    case 0x8c066b80: goto flagged;
    case 0x8c066b90: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    for (u32 side = 0; side < 2; ++side)
        f.st8(sel::kSideSlot + side, f.ld8(sel::kSideSlot + side) & ~sel::kSideMoved);
    r[1] = (f.ld8(sel::kSelFrame) & 1) ? 0 : 1;
    r[2] = f.ld8(sel::kSideSlot + r[1]) & 0xff;
    r[3] = 0;
search:
    if ((f.ld8(sel::kSlotOwner + r[3]) & 0xff) != sel::kSlotFree) {
        r[3] += 1;
        if (r[3] < 3) {
            f.loop_head(0x8c066b00);
            goto search;
        }
        goto counted;
    }
    f.st8(sel::kSlotOwner + r[3], r[1]);
    f.st8(sel::kSlotOwner + r[2], sel::kSlotFree);
    f.st8(sel::kSideSlot + r[1], r[3] | sel::kSideMoved);
counted:
    f.st8(sel::kSelFrame, f.ld8(sel::kSelFrame) + 1);
    if (f.ld32(sel::kSelDone) == 0) goto done;
    f.call(0x8c095800, fn_8c095800, 0x8c066b80);
flagged:
    next_routine(f, 0x8c066bcc);
    f.call(0x8c079b32, fn_8c079b32, 0x8c066b90);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066bcc) {
    Fn f(ctx, mem, resume_pc, 0x8c066bcc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066bcc: goto entry;
    case 0x8c066bd8: goto reset;
    case 0x8c066be0: goto released;
    case 0x8c066bec: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.st8(game_state::kSceneGate, kStartedGate);
    f.call(kLongSceneReset, fn_8c0db380, 0x8c066bd8);
reset:
    f.call(0x8c067658, fn_8c067658, 0x8c066be0);
released:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c066bec);
done:
    restore(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0668b8, fn_8c0668b8, 0x8c0668e4),
    TAVUN_ROW(0x8c0668e4, fn_8c0668e4, 0x8c066974),
    TAVUN_ROW(0x8c066974, fn_8c066974, 0x8c066992),
    TAVUN_ROW(0x8c066992, fn_8c066992, 0x8c0669ee),
    TAVUN_ROW(0x8c0669ee, fn_8c0669ee, 0x8c066ab8),
    TAVUN_ROW(0x8c066ab8, fn_8c066ab8, 0x8c066bcc),
    TAVUN_ROW(0x8c066bcc, fn_8c066bcc, 0x8c066c00),
};

}  // namespace orvex::gen
