// The debug set-up loop. Handlers keep their task record in r14.
#include "gen/tavun_part_12/debug_setup.h"

#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace gs = game_state;
namespace st = scene_tasks;
// Upper bounds of rows 0 to 9 of the set-up record.
constexpr u8 kRowUpper[st::kDebugSetupRows] = {39, 39, 39, 39, 8, 3, 0, 0, 0, 0};
constexpr u32 kSelectedUpper = 6;
}  // namespace

// Start: player resets, short reset, choice 0, the set-up task, then the step routine.
TAVUN_FUNCTION(fn_8c0d2e94) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2e94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2e94: goto entry;
    case 0x8c0d2ea0: goto players_reset;
    case 0x8c0d2ea4: goto scene_reset;
    case 0x8c0d2ea8: goto created;
    case 0x8c0d2eac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c095854, fn_8c095854, 0x8c0d2ea0);
players_reset:
    f.call(0x8c0db304, fn_8c0db304, 0x8c0d2ea4);
scene_reset:
    f.st8(st::kDebugSetupChoice, 0);
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c0d2f8a;
    r[5] = st::kDebugSetupTaskName;
    r[6] = st::kWorkerList;
    r[7] = st::kDebugSetupWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0d2ea8);
created:
    r[15] += 4;
    r[4] = 0x8c0d2ef4;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d2eac);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Step: choice 1 saves the variant-0 start of scene 0x308, choice 2 the variant-1 start; either
// makes the close routine the handler.
TAVUN_FUNCTION(fn_8c0d2ef4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2ef4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2ef4: goto entry;
    case 0x8c0d2f10: goto saved;
    case 0x8c0d2f14: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[1] = f.ld8(st::kDebugSetupChoice) & 0xff;
    if (r[1] == 1)
        r[4] = 0x8c0d1bf8;
    else if (r[1] == 2)
        r[4] = 0x8c0d1cac;
    else
        goto done;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0d2f10);
saved:
    r[4] = 0x8c0d2f68;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d2f14);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Close: gate 0xff, long reset (the set-up task goes with every other task), saved routine back.
TAVUN_FUNCTION(fn_8c0d2f68) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2f68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2f68: goto entry;
    case 0x8c0d2f78: goto reset;
    case 0x8c0d2f7c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.st8(gs::kSceneGate, 0xff);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d2f78);
reset:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d2f7c);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Set-up task, first frame: the selected row {0, 6, 0} and the ten rows {0, bound, 0}, then the
// debug text screen as the task's handler.
TAVUN_FUNCTION(fn_8c0d2f8a) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2f8a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2f8a: goto entry;
    case 0x8c0d2fe0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[1] = f.ld32(r[5] + task::kData);
    f.st8(r[1] + 0, 0);
    f.st8(r[1] + 2, 0);
    f.st8(r[1] + 1, kSelectedUpper);
    for (u32 row = 0; row < st::kDebugSetupRows; ++row) {
        f.st8(r[1] + 3 + 3 * row, 0);
        f.st8(r[1] + 5 + 3 * row, 0);
        f.st8(r[1] + 4 + 3 * row, kRowUpper[row]);
    }
    r[4] = 0x8c0d3104;
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d2fe0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d2e94, fn_8c0d2e94, 0x8c0d2ef4),
    TAVUN_ROW(0x8c0d2ef4, fn_8c0d2ef4, 0x8c0d2f68),
    TAVUN_ROW(0x8c0d2f68, fn_8c0d2f68, 0x8c0d2f8a),
    TAVUN_ROW(0x8c0d2f8a, fn_8c0d2f8a, 0x8c0d3104),
};

}  // namespace orvex::gen
