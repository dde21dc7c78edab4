// The debug stage viewer scene. Its handlers switch with the set-handler service, taking effect
// at the task's next run. Nothing in the program sets viewer_exit_request.
#include "gen/tavun_part_07/stage_viewer_scene.h"

#include "gen/records/stage_globals.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_loader.h"
#include "gen/tavun_part_07/stage_setup.h"
#include "gen/tavun_part_07/stage_viewer.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_10/debug_screens.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

inline constexpr u32 kLoadState = 0x8c12a93c;    // u8: 0 start, 1 loading, 2 set up
inline constexpr u32 kExitRequest = 0x8c12a93d;  // u8
inline constexpr u32 kSceneName = 0x8c1111c4, kViewerTaskName = 0x8c1111d0;
inline constexpr u32 kViewerTaskList = 15;
inline constexpr u32 kConfirmBits = 0x3f00;
inline constexpr u32 kSelectorScreen = 0x8c0b9354, kCameraReset = 0x8c0db690, kStageLoader = 0x8c0886ac;
inline constexpr u32 kRangeStep = 0x8c087f08, kRangeStart1 = 0x8c087f0c, kRangeStart2 = 0x8c087f14;
inline constexpr u32 kRangeStep3 = 0x8c087f18, kRangeStart3 = 0x8c087f1c;  // f32 each

}  // namespace

// r14 = the task; the pick frame keeps the input word on the stack (+0) across the selector.
TAVUN_FUNCTION(fn_8c087dd4) {
    Fn f(ctx, mem, resume_pc, 0x8c087dd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087de4: goto cleared;
    case 0x8c087df0: goto read;
    case 0x8c087df8: goto selected;
    case 0x8c087e08: goto reset;
    case 0x8c087e10: goto named;
    case 0x8c087e18: goto installed;
    case 0x8c087dd4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = 0;
    r[5] = 0x00ffff00;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c087de4);
cleared:
    r[4] = 0;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c087df0);
read:
    f.st32(r[15], r[0] & 0xffff);
    f.call(kSelectorScreen, fn_8c0b9354, 0x8c087df8);
selected:
    if ((f.ld32(r[15]) & kConfirmBits) == 0) goto leave;
    f.call(0x8c060b48, fn_8c060b48, 0x8c087e08);
reset:
    r[4] = kSceneName;
    f.call(0x8c07a156, fn_8c07a156, 0x8c087e10);
named:
    r[4] = 0x8c087e48;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c087e18);
installed:
leave:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the task; the task create's user word at [r15].
TAVUN_FUNCTION(fn_8c087e48) {
    Fn f(ctx, mem, resume_pc, 0x8c087e48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087e48: goto entry;
    case 0x8c087e58: goto players_reset;
    case 0x8c087e60: goto tasks_reset;
    case 0x8c087e68: goto sounds_stopped;
    case 0x8c087e70: goto slots_released;
    case 0x8c087e80: goto elements_ready;
    case 0x8c087e90: goto range1;
    case 0x8c087ea0: goto range2;
    case 0x8c087eb0: goto range3;
    case 0x8c087ec0: goto camera_reset;
    case 0x8c087ed0: goto created;
    case 0x8c087ee0: goto named;
    case 0x8c087ef0: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    f.call(0x8c095854, fn_8c095854, 0x8c087e58);
players_reset:
    f.call(0x8c079850, fn_8c079850, 0x8c087e60);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c087e68);
sounds_stopped:
    f.call(0x8c0a9c54, fn_8c0a9c54, 0x8c087e70);
slots_released:
    f.st8(kLoadState, 0);
    f.st8(kExitRequest, 0);
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c087e80);
elements_ready:
    r[4] = 1;
    r[5] = 5;
    f.fld(4, kRangeStart1);
    f.fld(5, kRangeStep);
    f.call(0x8c061084, fn_8c061084, 0x8c087e90);
range1:
    r[4] = 6;
    r[5] = 100;
    f.fld(4, kRangeStart2);
    f.fld(5, kRangeStep);
    f.call(0x8c061084, fn_8c061084, 0x8c087ea0);
range2:
    r[4] = 256;
    r[5] = 300;
    f.fld(4, kRangeStart3);
    f.fld(5, kRangeStep3);
    f.call(0x8c061084, fn_8c061084, 0x8c087eb0);
range3:
    f.call(kCameraReset, fn_8c0db690, 0x8c087ec0);
camera_reset:
    r[4] = 0x8c087f86;
    r[5] = kViewerTaskName;
    r[6] = kViewerTaskList;
    r[7] = 4;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, 0x8c087ed0);
created:
    r[4] = kSceneName;
    f.call(0x8c07a156, fn_8c07a156, 0x8c087ee0);
named:
    r[4] = 0x8c087f40;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c087ef0);
installed:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c087f40) {
    Fn f(ctx, mem, resume_pc, 0x8c087f40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087f40: goto entry;
    case 0x8c087f58: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(kExitRequest) & 0xff) == 0) goto leave;
    r[5] = r[4];
    r[4] = 0x8c087f6c;
    f.call(0x8c079b32, fn_8c079b32, 0x8c087f58);
installed:
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the task, kept across the teardown.
TAVUN_FUNCTION(fn_8c087f6c) {
    Fn f(ctx, mem, resume_pc, 0x8c087f6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087f6c: goto entry;
    case 0x8c087f78: goto torn_down;
    case 0x8c087f80: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0880b8, fn_8c0880b8, 0x8c087f78);
torn_down:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c087f80);
restored:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the task. State 0 runs on into a loader step in the same call.
TAVUN_FUNCTION(fn_8c087f86) {
    Fn f(ctx, mem, resume_pc, 0x8c087f86);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087f86: goto entry;
    case 0x8c087fc0: goto loaded;
    case 0x8c087fd0: goto set_up;
    case 0x8c087fe0: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld8(kLoadState) & 0xff;
    if (r[1] == 2) goto setting_up;
    if (r[1] == 1) goto loading;
    if (r[1] != 0) goto leave;
    f.st8(kStageNumber, f.ld8(kDebugStageNumber));
    f.st16(kLoadStep, 0);
    f.st8(kLoadState, 1);
loading:
    f.call(kStageLoader, fn_8c0886ac, 0x8c087fc0);
loaded:
    if ((r[0] & 0xffff) != 0) f.st8(kLoadState, f.ld8(kLoadState) + 1);
    goto leave;
setting_up:
    f.call(0x8c0859a4, fn_8c0859a4, 0x8c087fd0);
set_up:
    r[4] = 0x8c088010;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c087fe0);
installed:
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c087dd4, fn_8c087dd4, 0x8c087e48),
    TAVUN_ROW(0x8c087e48, fn_8c087e48, 0x8c087f40),
    TAVUN_ROW(0x8c087f40, fn_8c087f40, 0x8c087f6c),
    TAVUN_ROW(0x8c087f6c, fn_8c087f6c, 0x8c087f86),
    TAVUN_ROW(0x8c087f86, fn_8c087f86, 0x8c088010),
};

}  // namespace orvex::gen
