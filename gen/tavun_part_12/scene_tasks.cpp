// The system-task routines of the scenes 0x304, 0x305, 0x306 and 0x308: start routines that reset,
// create the scene's worker in task list 9 and choose where the system task goes afterwards;
// step routines that wait for the worker's done byte; close routines that reset, clean up and
// restore the saved routine; and the clean-ups' release sequences. Handlers keep their task
// record in r14.
#include "gen/tavun_part_12/scene_tasks.h"

#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/script_text_resources.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace gs = game_state;
namespace st = scene_tasks;
}  // namespace

// Scene 0x308, variant 0, back to the debug set-up.
TAVUN_FUNCTION(fn_8c0d1bf8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1bf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1bf8: goto entry;
    case 0x8c0d1c00: goto after_0;
    case 0x8c0d1c04: goto after_1;
    case 0x8c0d1c08: goto after_2;
    case 0x8c0d1c0c: goto after_3;
    case 0x8c0d1c10: goto after_4;
    case 0x8c0d1c14: goto after_5;
    case 0x8c0d1c18: goto after_6;
    case 0x8c0d1c1c: goto after_7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0x308;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d1c00);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d1c04);
after_1:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d1c08);
after_2:
    f.call(0x8c079850, fn_8c079850, 0x8c0d1c0c);
after_3:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d1c10);
after_4:
    f.st8(st::kScene308Step, 0);
    f.st8(st::kScene308Done, 0);
    f.st8(st::kScene308Variant, 0);
    f.st16(st::kScene308Countdown, st::kScene308Countdown0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d1f20;
    r[5] = st::kScene308TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d1c14);
after_5:
    r[15] += 4;
    r[4] = st::kDebugSetup;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d1c18);
after_6:
    r[4] = 0x8c0d1eb4;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d1c1c);
after_7:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x308, variant 1, back to the debug set-up.
TAVUN_FUNCTION(fn_8c0d1cac) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1cac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1cac: goto entry;
    case 0x8c0d1cb4: goto after_0;
    case 0x8c0d1cb8: goto after_1;
    case 0x8c0d1cbc: goto after_2;
    case 0x8c0d1cc0: goto after_3;
    case 0x8c0d1cc4: goto after_4;
    case 0x8c0d1cc8: goto after_5;
    case 0x8c0d1ccc: goto after_6;
    case 0x8c0d1cd0: goto after_7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0x308;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d1cb4);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d1cb8);
after_1:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d1cbc);
after_2:
    f.call(0x8c079850, fn_8c079850, 0x8c0d1cc0);
after_3:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d1cc4);
after_4:
    f.st8(st::kScene308Step, 0);
    f.st8(st::kScene308Done, 0);
    f.st8(st::kScene308Variant, 1);
    f.st16(st::kScene308Countdown, st::kScene308Countdown0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d1f20;
    r[5] = st::kScene308TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d1cc8);
after_5:
    r[15] += 4;
    r[4] = st::kDebugSetup;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d1ccc);
after_6:
    r[4] = 0x8c0d1eb4;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d1cd0);
after_7:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x308, variant 0, back to the scene flow (the dispatcher's default).
// Its first store is the push of pr, at its entry pc.
TAVUN_FUNCTION(fn_8c0d1d60) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1d60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1d60: goto entry;
    case 0x8c0d1d68: goto after_0;
    case 0x8c0d1d6c: goto after_1;
    case 0x8c0d1d70: goto after_2;
    case 0x8c0d1d74: goto after_3;
    case 0x8c0d1d78: goto after_4;
    case 0x8c0d1d7c: goto after_5;
    case 0x8c0d1d80: goto after_6;
    case 0x8c0d1d84: goto after_7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0x308;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d1d68);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d1d6c);
after_1:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d1d70);
after_2:
    f.call(0x8c079850, fn_8c079850, 0x8c0d1d74);
after_3:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d1d78);
after_4:
    f.st8(st::kScene308Step, 0);
    f.st8(st::kScene308Done, 0);
    f.st8(st::kScene308Variant, 0);
    f.st16(st::kScene308Countdown, st::kScene308Countdown0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d1f20;
    r[5] = st::kScene308TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d1d7c);
after_5:
    r[15] += 4;
    r[4] = st::kSceneFlow;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d1d80);
after_6:
    r[4] = 0x8c0d1eb4;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d1d84);
after_7:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x308, variant 1, back to the scene flow; the short reset does the task reset and
// sound stop.
TAVUN_FUNCTION(fn_8c0d1e14) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1e14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1e14: goto entry;
    case 0x8c0d1e1c: goto after_0;
    case 0x8c0d1e20: goto after_1;
    case 0x8c0d1e24: goto after_2;
    case 0x8c0d1e28: goto after_3;
    case 0x8c0d1e2c: goto after_4;
    case 0x8c0d1e30: goto after_5;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0x308;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d1e1c);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d1e20);
after_1:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d1e24);
after_2:
    f.st8(st::kScene308Step, 0);
    f.st8(st::kScene308Done, 0);
    f.st8(st::kScene308Variant, 1);
    f.st16(st::kScene308Countdown, st::kScene308Countdown0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d1f20;
    r[5] = st::kScene308TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d1e28);
after_3:
    r[15] += 4;
    r[4] = st::kSceneFlow;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d1e2c);
after_4:
    r[4] = 0x8c0d1eb4;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d1e30);
after_5:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x304, back to the scene flow.
TAVUN_FUNCTION(fn_8c0d3754) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3754);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3754: goto entry;
    case 0x8c0d375c: goto after_0;
    case 0x8c0d3760: goto after_1;
    case 0x8c0d3764: goto after_2;
    case 0x8c0d3768: goto after_3;
    case 0x8c0d376c: goto after_4;
    case 0x8c0d3770: goto after_5;
    case 0x8c0d3774: goto after_6;
    case 0x8c0d3778: goto after_7;
    case 0x8c0d377c: goto after_8;
    case 0x8c0d3780: goto after_9;
    case 0x8c0d3784: goto after_10;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d375c);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d3760);
after_1:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d3764);
after_2:
    f.call(0x8c079850, fn_8c079850, 0x8c0d3768);
after_3:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d376c);
after_4:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0d3770);
after_5:
    r[4] = 0x304;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d3774);
after_6:
    r[4] = st::kSceneFlow;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d3778);
after_7:
    f.call(0x8c095800, fn_8c095800, 0x8c0d377c);
after_8:
    f.st8(st::kScene304Done, 0);
    f.st32(st::kScene304Step, 0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d3aa8;
    r[5] = st::kScene304TaskName;
    r[6] = st::kWorkerList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, 0x8c0d3780);
after_9:
    r[15] += 4;
    r[4] = 0x8c0d3814;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d3784);
after_10:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x304, keeping the saved routine.
TAVUN_FUNCTION(fn_8c0d36b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d36b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d36b0: goto entry;
    case 0x8c0d36b8: goto after_0;
    case 0x8c0d36bc: goto after_1;
    case 0x8c0d36c0: goto after_2;
    case 0x8c0d36c4: goto after_3;
    case 0x8c0d36c8: goto after_4;
    case 0x8c0d36cc: goto after_5;
    case 0x8c0d36d0: goto after_6;
    case 0x8c0d36d4: goto after_7;
    case 0x8c0d36d8: goto after_8;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c095854, fn_8c095854, 0x8c0d36b8);
after_0:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d36bc);
after_1:
    f.call(0x8c079850, fn_8c079850, 0x8c0d36c0);
after_2:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d36c4);
after_3:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d36c8);
after_4:
    r[4] = 0x304;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d36cc);
after_5:
    f.call(0x8c095800, fn_8c095800, 0x8c0d36d0);
after_6:
    f.st32(st::kScene304Step, 0);
    f.st8(st::kScene304Done, 0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d3aa8;
    r[5] = st::kScene304TaskName;
    r[6] = st::kWorkerList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, 0x8c0d36d4);
after_7:
    r[15] += 4;
    r[4] = 0x8c0d3814;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d36d8);
after_8:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x305, keeping the saved routine; the worker's first work word starts at -1.
TAVUN_FUNCTION(fn_8c0d3880) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3880);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3880: goto entry;
    case 0x8c0d3888: goto after_0;
    case 0x8c0d388c: goto after_1;
    case 0x8c0d3890: goto after_2;
    case 0x8c0d3894: goto after_3;
    case 0x8c0d3898: goto after_4;
    case 0x8c0d389c: goto after_5;
    case 0x8c0d38a0: goto after_6;
    case 0x8c0d38a4: goto after_7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c095854, fn_8c095854, 0x8c0d3888);
after_0:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d388c);
after_1:
    f.call(0x8c079850, fn_8c079850, 0x8c0d3890);
after_2:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d3894);
after_3:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d3898);
after_4:
    r[4] = 0x305;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d389c);
after_5:
    f.st8(st::kScene305Done, 0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d3f34;
    r[5] = st::kScene304TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d38a0);
after_6:
    r[15] += 4;
    f.st32(st::kScene305Step, 0);
    f.st32(f.ld32(r[0] + task::kData), 0xffffffff);
    r[4] = 0x8c0d3a32;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d38a4);
after_7:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x306, back to the scene flow.
TAVUN_FUNCTION(fn_8c0d73f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d73f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d73f8: goto entry;
    case 0x8c0d7400: goto after_0;
    case 0x8c0d7404: goto after_1;
    case 0x8c0d7408: goto after_2;
    case 0x8c0d740c: goto after_3;
    case 0x8c0d7410: goto after_4;
    case 0x8c0d7414: goto after_5;
    case 0x8c0d7418: goto after_6;
    case 0x8c0d741c: goto after_7;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d7400);
after_0:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d7404);
after_1:
    f.call(0x8c095854, fn_8c095854, 0x8c0d7408);
after_2:
    r[4] = 0x306;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d740c);
after_3:
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d7510;
    r[5] = st::kScene306TaskName;
    r[6] = st::kWorkerList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, 0x8c0d7410);
after_4:
    r[15] += 4;
    f.st32(st::kScene306Step, 0);
    f.st8(st::kScene306Done, 0);
    f.call(0x8c095800, fn_8c095800, 0x8c0d7414);
after_5:
    r[4] = st::kSceneFlow;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d7418);
after_6:
    r[4] = 0x8c0d7498;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d741c);
after_7:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x306's worker without a scene change, keeping the saved routine.
TAVUN_FUNCTION(fn_8c0d7374) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7374);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7374: goto entry;
    case 0x8c0d737c: goto after_0;
    case 0x8c0d7380: goto after_1;
    case 0x8c0d7384: goto after_2;
    case 0x8c0d7388: goto after_3;
    case 0x8c0d738c: goto after_4;
    case 0x8c0d7390: goto after_5;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d737c);
after_0:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d7380);
after_1:
    f.call(0x8c095854, fn_8c095854, 0x8c0d7384);
after_2:
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d7510;
    r[5] = st::kScene306TaskName;
    r[6] = st::kWorkerList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, 0x8c0d7388);
after_3:
    r[15] += 4;
    f.st32(st::kScene306Step, 0);
    f.st8(st::kScene306Done, 0);
    f.call(0x8c095800, fn_8c095800, 0x8c0d738c);
after_4:
    r[4] = 0x8c0d7498;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d7390);
after_5:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Close of scene 0x308: gate 0xff, long reset, clean-up, the saved routine back.
TAVUN_FUNCTION(fn_8c0d1eec) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1eec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1eec: goto entry;
    case 0x8c0d1ef4: goto after_0;
    case 0x8c0d1ef8: goto after_1;
    case 0x8c0d1efc: goto after_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.st8(gs::kSceneGate, 0xff);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d1ef4);
after_0:
    f.call(0x8c0d2adc, fn_8c0d2adc, 0x8c0d1ef8);
after_1:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d1efc);
after_2:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Close of scene 0x304.
TAVUN_FUNCTION(fn_8c0d384c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d384c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d384c: goto entry;
    case 0x8c0d3854: goto after_0;
    case 0x8c0d3858: goto after_1;
    case 0x8c0d385c: goto after_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.st8(gs::kSceneGate, 0xff);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d3854);
after_0:
    f.call(0x8c0d3ee6, fn_8c0d3ee6, 0x8c0d3858);
after_1:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d385c);
after_2:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Close of scene 0x305.
TAVUN_FUNCTION(fn_8c0d3a74) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3a74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3a74: goto entry;
    case 0x8c0d3a7c: goto after_0;
    case 0x8c0d3a80: goto after_1;
    case 0x8c0d3a84: goto after_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.st8(gs::kSceneGate, 0xff);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d3a7c);
after_0:
    f.call(0x8c0d44e4, fn_8c0d44e4, 0x8c0d3a80);
after_1:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d3a84);
after_2:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Close of scene 0x306.
TAVUN_FUNCTION(fn_8c0d74dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d74dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d74dc: goto entry;
    case 0x8c0d74e4: goto after_0;
    case 0x8c0d74e8: goto after_1;
    case 0x8c0d74ec: goto after_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.st8(gs::kSceneGate, 0xff);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d74e4);
after_0:
    f.call(0x8c0d7780, fn_8c0d7780, 0x8c0d74e8);
after_1:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d74ec);
after_2:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Clean-up of scene 0x308.
TAVUN_FUNCTION(fn_8c0d2adc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2adc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2adc: goto entry;
    case 0x8c0d2ae4: goto after_0;
    case 0x8c0d2ae8: goto after_1;
    case 0x8c0d2aec: goto after_2;
    case 0x8c0d2af0: goto after_3;
    case 0x8c0d2af4: goto after_4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = st::kScene308TextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0d2ae4);
after_0:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0d2ae8);
after_1:
    f.call(0x8c0c7488, fn_8c0c7488, 0x8c0d2aec);
after_2:
    f.call(0x8c0c7570, fn_8c0c7570, 0x8c0d2af0);
after_3:
    r[4] = st::kScene308HeldBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d2af4);
after_4:
    ctx.pr = f.pop();
    return f.rts();
}

// Clean-up of scene 0x304.
TAVUN_FUNCTION(fn_8c0d3ee6) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3ee6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3ee6: goto entry;
    case 0x8c0d3eee: goto after_0;
    case 0x8c0d3ef2: goto after_1;
    case 0x8c0d3ef6: goto after_2;
    case 0x8c0d3efa: goto after_3;
    case 0x8c0d3efe: goto after_4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, 0x8c0d3eee);
after_0:
    r[4] = st::kScene304TextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0d3ef2);
after_1:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0d3ef6);
after_2:
    r[4] = st::kScene304Blocks;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d3efa);
after_3:
    r[4] = st::kScene304Blocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d3efe);
after_4:
    ctx.pr = f.pop();
    return f.rts();
}

// Clean-up of scene 0x305.
TAVUN_FUNCTION(fn_8c0d44e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d44e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d44e4: goto entry;
    case 0x8c0d44ec: goto after_0;
    case 0x8c0d44f0: goto after_1;
    case 0x8c0d44f4: goto after_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, 0x8c0d44ec);
after_0:
    r[4] = st::kScene305TextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0d44f0);
after_1:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0d44f4);
after_2:
    ctx.pr = f.pop();
    return f.rts();
}

// Clean-up of scene 0x306.
TAVUN_FUNCTION(fn_8c0d7780) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7780);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7780: goto entry;
    case 0x8c0d7788: goto after_0;
    case 0x8c0d778c: goto after_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = st::kScene306TextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0d7788);
after_0:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0d778c);
after_1:
    ctx.pr = f.pop();
    return f.rts();
}


// Scene 0x305, back to the scene flow. Without bit 3 of the gate, or with both low bits of
// players_in_game set (kept in r13 from before the flags step), the scene is skipped: no worker,
// the close routine next.
TAVUN_FUNCTION(fn_8c0d3930) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3930);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3930: goto entry;
    case 0x8c0d393c: goto after_0;
    case 0x8c0d3940: goto after_1;
    case 0x8c0d3944: goto after_2;
    case 0x8c0d3948: goto after_3;
    case 0x8c0d394c: goto after_4;
    case 0x8c0d3950: goto after_5;
    case 0x8c0d3954: goto after_6;
    case 0x8c0d3958: goto after_7;
    case 0x8c0d395c: goto done;
    case 0x8c0d3960: goto worker_created;
    case 0x8c0d3964: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d393c);
after_0:
    f.call(0x8c095854, fn_8c095854, 0x8c0d3940);
after_1:
    f.call(0x8c079850, fn_8c079850, 0x8c0d3944);
after_2:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d3948);
after_3:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d394c);
after_4:
    r[4] = 0x305;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0d3950);
after_5:
    r[4] = st::kSceneFlow;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d3954);
after_6:
    f.st8(st::kScene305Done, 0);
    r[13] = f.ld8(gs::kPlayersInGame) & 3;
    f.call(0x8c095800, fn_8c095800, 0x8c0d3958);
after_7:
    if ((f.ld8(gs::kGate) & 0x08) == 0 || r[13] == 3) {
        r[4] = 0x8c0d3a74;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, 0x8c0d395c);
        goto done;
    }
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d3f34;
    r[5] = st::kScene304TaskName;
    r[6] = st::kWorkerList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, 0x8c0d3960);
worker_created:
    r[15] += 4;
    f.st32(st::kScene305Step, 0);
    f.st32(f.ld32(r[0] + task::kData), 0xffffffff);
    r[4] = 0x8c0d3a32;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d3964);
done:
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// A step routine: waits for the done byte; once it is set, the flags step and the close routine
// as the next handler. The steps of 0x305 and 0x306 add their own work after the test.
template <u32 kSelf, u32 kDone, u32 kClose>
void wait_for_done(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 8: goto flags_set;
    case kSelf + 12: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    if ((f.ld8(kDone) & 0xff) == 0) goto done;
    f.call(0x8c095800, fn_8c095800, kSelf + 8);
flags_set:
    r[4] = kClose;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kSelf + 12);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

// Step of scene 0x308.
TAVUN_FUNCTION(fn_8c0d1eb4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1eb4);
    wait_for_done<0x8c0d1eb4, st::kScene308Done, 0x8c0d1eec>(f);
}

// Step of scene 0x304.
TAVUN_FUNCTION(fn_8c0d3814) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3814);
    wait_for_done<0x8c0d3814, st::kScene304Done, 0x8c0d384c>(f);
}

// Step of scene 0x305: the camera recompute on every run, after the test.
TAVUN_FUNCTION(fn_8c0d3a32) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3a32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3a32: goto entry;
    case 0x8c0d3a3a: goto flags_set;
    case 0x8c0d3a3e: goto tested;
    case 0x8c0d3a42: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    if ((f.ld8(st::kScene305Done) & 0xff) == 0) goto tested;
    f.call(0x8c095800, fn_8c095800, 0x8c0d3a3a);
flags_set:
    r[4] = 0x8c0d3a74;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d3a3e);
tested:
    f.call(0x8c0db580, fn_8c0db580, 0x8c0d3a42);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Step of scene 0x306: scene306_frames counts every run (16-bit wrap), after the test.
TAVUN_FUNCTION(fn_8c0d7498) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7498);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7498: goto entry;
    case 0x8c0d74a0: goto flags_set;
    case 0x8c0d74a4: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    if ((f.ld8(st::kScene306Done) & 0xff) == 0) goto tested;
    f.call(0x8c095800, fn_8c095800, 0x8c0d74a0);
flags_set:
    r[4] = 0x8c0d74dc;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d74a4);
tested:
    f.st16(st::kScene306Frames, f.ld16(st::kScene306Frames) + 1);
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d1bf8, fn_8c0d1bf8, 0x8c0d1cac),
    TAVUN_ROW(0x8c0d1cac, fn_8c0d1cac, 0x8c0d1d60),
    TAVUN_ROW(0x8c0d1d60, fn_8c0d1d60, 0x8c0d1e14),
    TAVUN_ROW(0x8c0d1e14, fn_8c0d1e14, 0x8c0d1eb4),
    TAVUN_ROW(0x8c0d3754, fn_8c0d3754, 0x8c0d3814),
    TAVUN_ROW(0x8c0d36b0, fn_8c0d36b0, 0x8c0d3754),
    TAVUN_ROW(0x8c0d3880, fn_8c0d3880, 0x8c0d3930),
    TAVUN_ROW(0x8c0d73f8, fn_8c0d73f8, 0x8c0d7498),
    TAVUN_ROW(0x8c0d7374, fn_8c0d7374, 0x8c0d73f8),
    TAVUN_ROW(0x8c0d1eec, fn_8c0d1eec, 0x8c0d1f20),
    TAVUN_ROW(0x8c0d384c, fn_8c0d384c, 0x8c0d3880),
    TAVUN_ROW(0x8c0d3a74, fn_8c0d3a74, 0x8c0d3aa8),
    TAVUN_ROW(0x8c0d74dc, fn_8c0d74dc, 0x8c0d7510),
    TAVUN_ROW(0x8c0d2adc, fn_8c0d2adc, 0x8c0d2b24),
    TAVUN_ROW(0x8c0d3ee6, fn_8c0d3ee6, 0x8c0d3f34),
    TAVUN_ROW(0x8c0d44e4, fn_8c0d44e4, 0x8c0d4510),
    TAVUN_ROW(0x8c0d7780, fn_8c0d7780, 0x8c0d7796),
    TAVUN_ROW(0x8c0d3930, fn_8c0d3930, 0x8c0d3a32),
    TAVUN_ROW(0x8c0d1eb4, fn_8c0d1eb4, 0x8c0d1eec),
    TAVUN_ROW(0x8c0d3814, fn_8c0d3814, 0x8c0d384c),
    TAVUN_ROW(0x8c0d3a32, fn_8c0d3a32, 0x8c0d3a74),
    TAVUN_ROW(0x8c0d7498, fn_8c0d7498, 0x8c0d74dc),
};

}  // namespace orvex::gen
