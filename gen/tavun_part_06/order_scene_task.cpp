// Order scene task: one step of order_phase per call (some fall through into the next). Frame
// (48 bytes below pr): +0 and +4 further work records (side panels, element cue tasks), +16
// the work record handled, +24 the TaskRecord handled, +32 the count of players found in a
// state, +40 the loop index, +44 r4 (never read).
#include "gen/tavun_part_06/order_scene_task.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/element_cues.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_05/scene_countdown.h"
#include "gen/tavun_part_05/side_panels.h"
#include "gen/tavun_part_06/order_displays.h"
#include "gen/tavun_part_06/order_inputs.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;
namespace od = order_display;
namespace oc = order_choice;

constexpr u32 kFrame = 48;
constexpr u32 kSideWork0 = 0, kSideWork1 = 4, kWork = 16, kHandled = 24, kFound = 32,
              kIndex = 40, kTask = 44;
constexpr u32 kTitle = 90, kClosing = 62;
constexpr u32 kLastStep = 10;

// Team-size elements per player and size 1-3: the first start, then the second.
constexpr u32 kSizeElements[2][3][2] = {{{10, 83}, {11, 84}, {12, 85}}, {{39, 86}, {40, 87}, {41, 88}}};

struct NewTask {
    u32 handler, name, list, size, player, table;
};
constexpr NewTask kTasks[4] = {
    {od::kHandler, 0x8c1106d4, od::kTaskList, od::kWorkSize, 0, sel::kOrderDisplayTasks},
    {od::kHandler, 0x8c1106d4, od::kTaskList, od::kWorkSize, 1, sel::kOrderDisplayTasks},
    {oc::kHandler, 0x8c110710, oc::kTaskList, oc::kWorkSize, 0, sel::kOrderInputTasks},
    {oc::kHandler, 0x8c110710, oc::kTaskList, oc::kWorkSize, 1, sel::kOrderInputTasks},
};

u32 phase(Fn& f) { return f.ld8(sel::kOrderPhase) & 0xff; }
void next_phase(Fn& f) { f.st8(sel::kOrderPhase, f.ld8(sel::kOrderPhase) + 1); }
u32 size_of(Fn& f, u32 p) { return f.ld8(player::record(p) + player::kSize) & 0xff; }
u32 work_of_task(Fn& f, u32 table_entry) { return f.ld32(f.ld32(table_entry) + task::kData); }
void start_args(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 1;
    f.r[6] = 0;
}
// Players whose order display task's visual_phase is `value`, kept at frame +32.
u32 displays_at(Fn& f, u32 value) {
    f.st32(f.r[15] + kFound, 0);
    for (u32 p = 0; p < 2; ++p) {
        f.st32(f.r[15] + kIndex, p);
        f.st32(f.r[15] + kHandled, f.ld32(sel::kOrderDisplayTasks + 4 * p));
        f.st32(f.r[15] + kWork, f.ld32(f.ld32(f.r[15] + kHandled) + task::kData));
        if ((f.ld8(f.ld32(f.r[15] + kWork) + od::kPhase) & 0xff) == value)
            f.st32(f.r[15] + kFound, f.ld32(f.r[15] + kFound) + 1);
    }
    return f.ld32(f.r[15] + kFound);
}

}  // namespace

TAVUN_FUNCTION(fn_8c06cae0) {
    constexpr u32 kTitleStarted = 0x8c06cb20, kTitleTested = 0x8c06cb40,
                  kSizeStarted = 0x8c06cb80,  // + 8 per start: player 0 first, second, player 1 ...
                  kSizeTested = 0x8c06cc40,
                  kCreated = 0x8c06cc80,  // + 8 per task
                  kFaded = 0x8c06cfa0, kClosingStarted = 0x8c06cfb0, kClosingTested = 0x8c06cfd0,
                  kCleared = 0x8c06cff0;
    Fn f(ctx, mem, resume_pc, 0x8c06cae0);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c06cae0: goto entry;
    case kTitleStarted: goto title_started;
    case kTitleTested: goto title_tested;
    case kSizeTested: goto size_tested;
    case kFaded: goto faded;
    case kClosingStarted: goto closing_started;
    case kClosingTested: goto closing_tested;
    case kCleared: goto cleared;
    default: {
        const int k = step_at(f.at(), kSizeStarted, 4, 8);
        if (k >= 0) {
            step = u32(k) + 1;
            goto size_elements;
        }
        const int c = step_at(f.at(), kCreated, 4, 8);
        if (c < 0) return f.miss();
        step = u32(c);
        goto created;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    switch (phase(f)) {
    case 0: goto step_title;
    case 1: goto step_title_wait;
    case 2: goto step_sizes;
    case 3: goto step_size_wait;
    case 4: goto step_countdown;
    case 5: goto step_marks;
    case 6: goto step_marks_wait;
    case 7: goto step_pause;
    case 8: goto step_closing;
    case 9: goto step_closing_wait;
    case kLastStep: goto step_done;
    default: goto done;
    }

step_title:
    start_args(f, kTitle);
    f.call(0x8c06154c, fn_8c06154c, kTitleStarted);
title_started:
    next_phase(f);
step_title_wait:
    r[4] = kTitle;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kTitleTested);
title_tested:
    if (r[0] == 0) goto done;
    next_phase(f);
step_sizes:
    r[1] = size_of(f, 0);
    if (r[1] >= 1 && r[1] <= 3) f.st32(sel::kOrderSizeElement, kSizeElements[0][r[1] - 1][1]);
    step = 0;
size_elements:
    for (; step < 4; ++step) {
        r[1] = size_of(f, step / 2);
        if (r[1] < 1 || r[1] > 3) continue;
        start_args(f, kSizeElements[step / 2][r[1] - 1][step % 2]);
        f.call(0x8c06154c, fn_8c06154c, kSizeStarted + 8 * step);
    }
    next_phase(f);
step_size_wait:
    r[4] = f.ld32(sel::kOrderSizeElement);
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kSizeTested);
size_tested:
    if (r[0] == 0) goto done;
    for (step = 0; step < 4; ++step) {
        f.push(0);
        r[4] = kTasks[step].handler;
        r[5] = kTasks[step].name;
        r[6] = kTasks[step].list;
        r[7] = kTasks[step].size;
        f.call(0x8c079918, fn_8c079918, kCreated + 8 * step);
    created:
        r[15] += 4;
        f.st32(r[15] + kHandled, r[0]);
        r[1] = f.ld32(r[0] + task::kData);
        f.st32(r[15] + kWork, r[1]);
        if (step < 2) {
            f.st8(r[1] + od::kPlayer, kTasks[step].player);
            f.st8(r[1] + od::kPhase, 0);
            f.st32(r[1] + od::kWord4, 0);
        } else {
            f.st8(r[1] + oc::kPlayer, kTasks[step].player);
            for (u32 i = 1; i < oc::kWorkSize; ++i) f.st8(r[1] + i, 0);
        }
        f.st32(kTasks[step].table + 4 * (f.ld8(f.ld32(r[15] + kWork)) & 0xff), f.ld32(r[15] + kHandled));
    }
    f.st32(r[15] + kSideWork0, work_of_task(f, sel::kSidePanelTasks));
    f.st8(f.ld32(r[15] + kSideWork0) + side_panel::kMode, side_panel::kHidden);
    f.st32(r[15] + kSideWork1, work_of_task(f, sel::kSidePanelTasks + 4));
    f.st8(f.ld32(r[15] + kSideWork1) + side_panel::kMode, side_panel::kHidden);
    next_phase(f);
    goto done;

step_countdown:
    scene_count_down(f, sel::kCountdownSeconds, sel::kCountdownFrames);
    for (u32 p = 0; p < 2; ++p) {
        f.st32(r[15] + kIndex, p);
        f.st32(r[15] + kWork, work_of_task(f, sel::kOrderInputTasks + 4 * p));
        f.st32(r[15] + kSideWork0, work_of_task(f, sel::kElementCueTasks + 4 * p));
        r[1] = f.ld32(r[15] + kSideWork0);
        f.st8(r[1] + element_cue::kCue, f.ld8(f.ld32(r[15] + kWork) + oc::kCount));
        r[2] = f.ld8(r[1] + element_cue::kCue) & 0xff;
        if (r[2] <= 3) f.st8(r[1] + element_cue::kCue, r[2] << 4);
    }
    if (displays_at(f, od::kShown) != 2) goto done;
    next_phase(f);
    goto done;

step_marks:
    for (u32 p = 0; p < 2; ++p) {
        f.st32(r[15] + kIndex, p);
        f.st8(work_of_task(f, sel::kOrderDisplayTasks + 4 * p) + od::kPhase, od::kMarks);
    }
    next_phase(f);
    goto done;

step_marks_wait:
    if (displays_at(f, od::kFinished) != 2) goto done;
    f.st16(sel::kOrderWaitFrames, 60);
    f.st16(sel::kOrderWaitSeconds, 0);
    next_phase(f);
    goto done;

step_pause:
    scene_count_down(f, sel::kOrderWaitSeconds, sel::kOrderWaitFrames);
    if (f.ld16(sel::kTimeOver) == 0) goto done;
    next_phase(f);
    goto done;

step_closing:
    f.call(0x8c0a1d8e, fn_8c0a1d8e, kFaded);
faded:
    start_args(f, kClosing);
    f.call(0x8c06154c, fn_8c06154c, kClosingStarted);
closing_started:
    next_phase(f);
step_closing_wait:
    r[4] = kClosing;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kClosingTested);
closing_tested:
    if (r[0] == 0) goto done;
    next_phase(f);
    r[4] = r[5] = r[6] = 0;
    f.call(0x8c010978, fn_8c010978, kCleared);
cleared:
step_done:
    f.st8(sel::kOrderDone, 1);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06cae0, fn_8c06cae0, 0x8c06d068),
};

}  // namespace orvex::gen
