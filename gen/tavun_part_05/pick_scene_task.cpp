// Member pick scene task. pr is pushed, then a 324-byte frame: +0 the slot panel backdrops,
// +72 the marker elements, +96 the opening elements, +120 the row k, +124 the slot panel
// origin y and +196 origin x tables (rows of three by k), +268 the slot counter, +272 the player
// counter, +276 the finished count, +284 to +304 the work of the task just created (controller,
// member pick, side panel, slot panel, sequence, cue), +316 the task just created, +320 the
// TaskRecord. The five tables are copied on every call, before pick_phase is read.
#include "gen/tavun_part_05/pick_scene_task.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/element_cues.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_05/member_picks.h"
#include "gen/tavun_part_05/pick_controllers.h"
#include "gen/tavun_part_05/scene_countdown.h"
#include "gen/tavun_part_05/side_panels.h"
#include "gen/tavun_part_05/slot_panels.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;

constexpr u32 kFrame = 324;
constexpr u32 kBackdrops = 0, kMarkers = 72, kOpenings = 96, kRow = 120, kOriginsY = 124,
              kOriginsX = 196, kSlotCounter = 268, kPlayerCounter = 272, kFinishedCount = 276,
              kNewTask = 316, kTask = 320;
constexpr u32 kControlWork = 284, kPickWork = 288, kSideWork = 292, kSlotWork = 296,
              kSeqWork = 300, kCueWork = 304;

// pick_phase steps.
constexpr u32 kStepStart = 0, kStepOpenings = 1, kStepLogo = 2, kStepLogoWait = 3,
              kStepTasks = 16, kStepCountdown = 32, kStepDone = 48;
constexpr u32 kLogoElement = 89;
constexpr u32 kSideDepth[2] = {0x8c06a69c, 0x8c06a6e4};
constexpr u32 kSlotDepth = 0x8c06a8e8;
constexpr u32 kSeqDepth = 0x8c06aa00;
constexpr u32 kCueDepth[2] = {0x8c06aa00, 0x8c06aae0};

// The per-player tasks created before and after the slot panels.
struct NewTask {
    u32 handler, name, list, size, work_slot;
};
constexpr NewTask kFirstTasks[6] = {
    {0x8c06acf4, 0x8c1106d4, 10, pick_control::kWorkSize, kControlWork},
    {0x8c06acf4, 0x8c1106d4, 10, pick_control::kWorkSize, kControlWork},
    {0x8c06b1e0, 0x8c1106d8, 11, member_pick::kWorkSize, kPickWork},
    {0x8c06b1e0, 0x8c1106e8, 11, member_pick::kWorkSize, kPickWork},
    {0x8c06c2a4, 0x8c1106f8, 12, side_panel::kWorkSize, kSideWork},
    {0x8c06c2a4, 0x8c110704, 12, side_panel::kWorkSize, kSideWork},
};
constexpr NewTask kSlotTask = {0x8c06b94c, 0x8c1106d4, 13, slot_panel::kWorkSize, kSlotWork};
constexpr NewTask kLastTasks[4] = {
    {0x8c06b4a2, 0x8c110710, 14, element_cue::kSeqWorkSize, kSeqWork},
    {0x8c06b4a2, 0x8c110710, 14, element_cue::kSeqWorkSize, kSeqWork},
    {0x8c06b886, 0x8c110710, 15, element_cue::kCueWorkSize, kCueWork},
    {0x8c06b886, 0x8c110710, 15, element_cue::kCueWorkSize, kCueWork},
};

void create_args(Fn& f, const NewTask& t) {
    f.push(0);
    f.r[4] = t.handler;
    f.r[5] = t.name;
    f.r[6] = t.list;
    f.r[7] = t.size;
}
// At the create's return: the user word released, the task and its work kept in the frame;
// r1 = the work.
void keep_created(Fn& f, const NewTask& t) {
    f.r[15] += 4;
    f.st32(f.r[15] + kNewTask, f.r[0]);
    f.r[1] = f.ld32(f.r[0] + task::kData);
    f.st32(f.r[15] + t.work_slot, f.r[1]);
}
// The task pointer stored at table[byte +0 of the new work].
void store_by_player(Fn& f, u32 table, u32 work_slot) {
    const u32 work = f.ld32(f.r[15] + work_slot);
    f.st32(table + 4 * (f.ld8(work) & 0xff), f.ld32(f.r[15] + kNewTask));
}
u32 size_of(Fn& f, u32 p) { return f.ld8(player::record(p) + player::kSize) & 0xff; }
u32 row_of(Fn& f, u32 p) { return 3 * p + size_of(f, p) - 1; }

// Fields of the first six tasks: step s is player s & 1 of its kind.
void fill_first(Fn& f, u32 step) {
    u32* r = f.r;
    const u32 p = step & 1;
    switch (step / 2) {
    case 0:
        f.st8(r[1] + pick_control::kPlayer, p);
        f.st8(r[1] + pick_control::kPhase, 0);
        f.st32(r[1] + pick_control::kWord4, 0);
        store_by_player(f, sel::kPickControlTasks, kControlWork);
        break;
    case 1:
        f.st8(r[1] + member_pick::kPlayer, p);
        f.st8(r[1] + member_pick::kIndex, 0);
        f.st8(r[1] + member_pick::kState, 0xff);
        store_by_player(f, sel::kMemberPickTasks, kPickWork);
        break;
    default:
        f.st8(r[1] + side_panel::kSide, p);
        f.st8(r[1] + side_panel::kMode, side_panel::kHidden);
        f.st16(r[1] + side_panel::kOriginX, 0);
        f.st16(r[1] + side_panel::kOriginY, 0);
        f.st32(r[1] + side_panel::kDepth, f.ld32(kSideDepth[p]));
        store_by_player(f, sel::kSidePanelTasks, kSideWork);
        break;
    }
}
void fill_last(Fn& f, u32 step) {
    u32* r = f.r;
    const u32 side = step & 1;
    if (step < 2) {
        f.st8(r[1] + element_cue::kSide, side);
        f.st8(r[1] + element_cue::kCue, 0xff);
        f.st16(r[1] + 4, side == 0 ? 3 : 389);
        f.st16(r[1] + 6, 399);
        f.st32(r[1] + 8, f.ld32(kSeqDepth));
        f.st8(r[1] + 146, side == 0 ? 0 : 2);
        f.st16(r[1] + 144, 248);
        f.st32(sel::kSeqTasks + 4 * side, f.ld32(r[15] + kNewTask));
    } else {
        f.st8(r[1] + element_cue::kSide, side);
        f.st8(r[1] + element_cue::kCue, 0);
        f.st16(r[1] + 4, side == 0 ? 224 : 342);
        f.st16(r[1] + 6, 409);
        f.st32(r[1] + 8, f.ld32(kCueDepth[side]));
        store_by_player(f, sel::kElementCueTasks, kCueWork);
    }
}
// Fields of the slot panel of the frame's player and slot counters.
void fill_slot_panel(Fn& f) {
    u32* r = f.r;
    const u32 p = f.ld32(r[15] + kPlayerCounter);
    const u32 j = f.ld32(r[15] + kSlotCounter);
    const u32 cell = 12 * f.ld32(r[15] + kRow) + 4 * j;
    f.st32(r[1] + slot_panel::kPlayer, p);
    f.st32(r[1] + slot_panel::kSlot, j);
    f.st32(r[1] + slot_panel::kLabel, p + 1);
    f.st32(r[1] + slot_panel::kPrevLabel, u32(-1));
    f.st32(r[1] + slot_panel::kIcon, u32(-1));
    f.st32(r[1] + slot_panel::kBackdrop, f.ld32(r[15] + kBackdrops + cell));
    f.st16(r[1] + slot_panel::kOriginX, f.ld32(r[15] + kOriginsX + cell));
    f.st16(r[1] + slot_panel::kOriginY, f.ld32(r[15] + kOriginsY + cell));
    f.st32(r[1] + slot_panel::kDepth, f.ld32(kSlotDepth));
    f.st32(r[1] + slot_panel::kFlashAlpha, 255);
    f.st32(r[1] + slot_panel::kFlash, u32(-1));
    f.st32(sel::kSlotPanelTasks + 4 * (3 * p + j), f.ld32(r[15] + kNewTask));
}

}  // namespace

TAVUN_FUNCTION(fn_8c06a218) {
    constexpr u32 kOriginsXCopied = 0x8c06a244, kOriginsYCopied = 0x8c06a258,
                  kOpeningsCopied = 0x8c06a26c, kMarkersCopied = 0x8c06a280,
                  kBackdropsCopied = 0x8c06a294;
    constexpr u32 kBitsCleared = 0x8c06a2c0, kCleared = 0x8c06a2d0, kRecordsReset = 0x8c06a2d8;
    constexpr u32 kLogoStarted = 0x8c06a3b0, kLogoTested = 0x8c06a3d0, kReinit = 0x8c06a3e0;
    constexpr u32 kPlayerLoop = 0x8c06a4a0, kSlotLoop = 0x8c06a4c0, kSlotCreated = 0x8c06a4e0;
    // One step table of call returns, 8 bytes apart: the three fixed element starts, the two
    // opening starts, the two marker starts, the two opening tests, the three element starts
    // before the tasks, the six first creates and the four last ones.
    constexpr u32 kSteps = 0x8c06a500, kStepCount = 22;
    constexpr u32 kFixedStarted = kSteps, kOpeningStarted = kSteps + 8 * 3,
                  kMarkerStarted = kSteps + 8 * 5, kOpeningTested = kSteps + 8 * 7,
                  kTaskElementsStarted = kSteps + 8 * 9, kFirstCreated = kSteps + 8 * 12,
                  kLastCreated = kSteps + 8 * 18;
    constexpr u32 kFixedElements[3] = {0, 60, 81};
    constexpr u32 kTaskElements[3] = {1, 61, 82};
    Fn f(ctx, mem, resume_pc, 0x8c06a218);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c06a218: goto entry;
    case kOriginsXCopied: goto origins_x_copied;
    case kOriginsYCopied: goto origins_y_copied;
    case kOpeningsCopied: goto openings_copied;
    case kMarkersCopied: goto markers_copied;
    case kBackdropsCopied: goto backdrops_copied;
    case kBitsCleared: goto bits_cleared;
    case kCleared: goto cleared;
    case kRecordsReset: goto records_reset;
    case kLogoStarted: goto logo_started;
    case kLogoTested: goto logo_tested;
    case kReinit: goto reinit;
    case kPlayerLoop: goto player_loop;
    case kSlotLoop: goto slot_loop;
    case kSlotCreated: goto slot_created;
    default: {
        const int k = step_at(f.at(), kSteps, kStepCount, 8);
        if (k < 0) return f.miss();
        step = u32(k);
        goto resume_step;
    }
    }
resume_step:
    // The step's index within its group; starts go on with the next one, tests and creates
    // with their own continuation.
    if (step < 3) {
        step += 1;
        goto fixed_elements;
    }
    if (step < 5) {
        step -= 2;
        goto openings;
    }
    if (step < 7) {
        step -= 4;
        goto markers;
    }
    if (step < 9) {
        step -= 7;
        goto opening_tested;
    }
    if (step < 12) {
        step -= 8;
        goto task_elements;
    }
    if (step < 18) {
        step -= 12;
        goto first_created;
    }
    step -= 18;
    goto last_created;
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[0] = 72;
    r[1] = r[15] + kOriginsX;
    r[2] = 0x8c1105cc;
    f.call(0x8c0fc598, fn_8c0fc598, kOriginsXCopied);
origins_x_copied:
    r[0] = 72;
    r[1] = r[15] + kOriginsY;
    r[2] = 0x8c110614;
    f.call(0x8c0fc598, fn_8c0fc598, kOriginsYCopied);
origins_y_copied:
    r[0] = 24;
    r[1] = r[15] + kOpenings;
    r[2] = 0x8c11065c;
    f.call(0x8c0fc4f4, libc_movmem_words, kOpeningsCopied);
openings_copied:
    r[0] = 24;
    r[1] = r[15] + kMarkers;
    r[2] = 0x8c110674;
    f.call(0x8c0fc4f4, libc_movmem_words, kMarkersCopied);
markers_copied:
    r[0] = 72;
    r[1] = r[15] + kBackdrops;
    r[2] = 0x8c11068c;
    f.call(0x8c0fc598, fn_8c0fc598, kBackdropsCopied);
backdrops_copied:
    r[0] = f.ld8(sel::kPickPhase) & 0xff;
    if (r[0] == kStepStart) goto step_start;
    if (r[0] == kStepOpenings) goto step_openings;
    if (r[0] == kStepLogo) goto step_logo;
    if (r[0] == kStepLogoWait) goto step_logo_wait;
    if (r[0] == kStepTasks) goto step_tasks;
    if (r[0] == kStepCountdown) goto step_countdown;
    if (r[0] == kStepDone) goto step_done;
    goto done;

step_start:
    f.call(0x8c095750, fn_8c095750, kBitsCleared);
bits_cleared:
    r[4] = r[5] = r[6] = 0x00ffffff;
    f.call(0x8c010978, fn_8c010978, kCleared);
cleared:
    f.call(0x8c060ff2, fn_8c060ff2, kRecordsReset);
records_reset:
    step = 0;
fixed_elements:
    for (; step < 3; ++step) {
        r[4] = kFixedElements[step];
        r[5] = 1;
        r[6] = 0;
        f.call(0x8c06154c, fn_8c06154c, kFixedStarted + 8 * step);
    }
    step = 0;
openings:
    for (; step < 2; ++step) {
        r[4] = f.ld32(r[15] + kOpenings + 4 * row_of(f, step));
        r[5] = 1;
        r[6] = 0;
        f.call(0x8c06154c, fn_8c06154c, kOpeningStarted + 8 * step);
    }
    step = 0;
markers:
    for (; step < 2; ++step) {
        if (f.ld8(sel::kCursorOff + step) != 0) continue;
        r[4] = f.ld32(r[15] + kMarkers + 4 * row_of(f, step));
        r[5] = 1;
        r[6] = 0;
        f.call(0x8c06154c, fn_8c06154c, kMarkerStarted + 8 * step);
    }
    f.st8(sel::kPickPhase, kStepOpenings);
    goto done;

step_openings:
    for (step = 0; step < 2; ++step) {
        r[4] = f.ld32(r[15] + kOpenings + 4 * row_of(f, step));
        r[5] = 0;
        f.call(0x8c06175a, fn_8c06175a, kOpeningTested + 8 * step);
    opening_tested:
        if (r[0] == 0) goto done;
    }
    f.st8(sel::kPickPhase, f.ld8(sel::kPickPhase) + 1);
step_logo:
    r[4] = kLogoElement;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kLogoStarted);
logo_started:
    f.st8(sel::kPickPhase, f.ld8(sel::kPickPhase) + 1);
step_logo_wait:
    r[4] = kLogoElement;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kLogoTested);
logo_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, kReinit);
reinit:
    f.st8(sel::kPickPhase, kStepTasks);
step_tasks:
    step = 0;
task_elements:
    for (; step < 3; ++step) {
        r[4] = kTaskElements[step];
        r[5] = 1;
        r[6] = 0;
        f.call(0x8c06154c, fn_8c06154c, kTaskElementsStarted + 8 * step);
    }
    for (step = 0; step < 6; ++step) {
        create_args(f, kFirstTasks[step]);
        f.call(0x8c079918, fn_8c079918, kFirstCreated + 8 * step);
    first_created:
        keep_created(f, kFirstTasks[step]);
        fill_first(f, step);
    }
    f.st32(r[15] + kPlayerCounter, 0);
player_loop:
    r[1] = f.ld32(r[15] + kPlayerCounter);
    f.st32(r[15] + kRow, row_of(f, r[1]));
    f.st32(r[15] + kSlotCounter, 0);
    if (s32(size_of(f, r[1])) <= 0) goto next_player;
slot_loop:
    create_args(f, kSlotTask);
    f.call(0x8c079918, fn_8c079918, kSlotCreated);
slot_created:
    keep_created(f, kSlotTask);
    fill_slot_panel(f);
    r[1] = f.ld32(r[15] + kSlotCounter) + 1;
    f.st32(r[15] + kSlotCounter, r[1]);
    if (s32(r[1]) < s32(size_of(f, f.ld32(r[15] + kPlayerCounter)))) {
        f.loop_head(kSlotLoop);
        goto slot_loop;
    }
next_player:
    r[1] = f.ld32(r[15] + kPlayerCounter) + 1;
    f.st32(r[15] + kPlayerCounter, r[1]);
    if (r[1] < 2) {
        f.loop_head(kPlayerLoop);
        goto player_loop;
    }
    for (step = 0; step < 4; ++step) {
        create_args(f, kLastTasks[step]);
        f.call(0x8c079918, fn_8c079918, kLastCreated + 8 * step);
    last_created:
        keep_created(f, kLastTasks[step]);
        fill_last(f, step);
    }
    f.st8(sel::kPickPhase, kStepCountdown);
step_countdown:
    scene_count_down(f, sel::kCountdownSeconds, sel::kCountdownFrames);
    f.st32(r[15] + kFinishedCount, 0);
    for (u32 p = 0; p < 2; ++p) {
        r[2] = f.ld32(f.ld32(sel::kPickControlTasks + 4 * p) + task::kData);
        if ((f.ld8(r[2] + pick_control::kPhase) & 0xff) == pick_control::kFinished)
            f.st32(r[15] + kFinishedCount, f.ld32(r[15] + kFinishedCount) + 1);
    }
    if (f.ld32(r[15] + kFinishedCount) == 2) f.st8(sel::kPickPhase, kStepDone);
    goto done;

step_done:
    f.st8(sel::kPickDone, 1);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06a218, fn_8c06a218, 0x8c06ab6c),
};

}  // namespace orvex::gen
