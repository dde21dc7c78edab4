// The fight scene's entry and loading handler. Both push pr and then the task (r4) and read the
// task back from the stack for the set-handler call.
#include "gen/tavun_part_11/fight_entry.h"

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_12/load_chain.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

constexpr u32 kSceneDispatcher = 0x8c0cd9c4;
constexpr u32 kLoadingHandler = 0x8c0ca0c8;
constexpr u32 kFightSetUp = 0x8c0ca158;

}  // namespace

// Names the scene, stores the scene dispatcher as system_task's saved handler, clears the
// counters and the screen and hands the task to the loading handler.
TAVUN_FUNCTION(fn_8c0ca038) {
    Fn f(ctx, mem, resume_pc, 0x8c0ca038);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ca038: goto entry;
    case 0x8c0ca048: goto scene_set;
    case 0x8c0ca054: goto dispatcher_saved;
    case 0x8c0ca070: goto cleared;
    case 0x8c0ca07c: goto named;
    case 0x8c0ca08c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = kFightScene;
    f.call(0x8c0950cc, fn_8c0950cc, 0x8c0ca048);
scene_set:
    r[4] = kSceneDispatcher;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0ca054);
dispatcher_saved:
    f.st32(kSceneCounter, 0);
    f.st32(kFightEndStep, 0);
    f.st32(kFightLoadStep, 0);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0ca070);
cleared:
    r[4] = kFightSceneName;
    f.call(0x8c07a156, fn_8c07a156, 0x8c0ca07c);
named:
    r[4] = kLoadingHandler;
    r[5] = f.ld32(r[15]);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0ca08c);
done:
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// One step per frame: clear the load chain's state, run the chain until it completes, then
// count a two-player fight and install the fight set-up.
TAVUN_FUNCTION(fn_8c0ca0c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0ca0c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ca0c8: goto entry;
    case 0x8c0ca0e4: goto state_cleared;
    case 0x8c0ca0fc: goto chain_step;
    case 0x8c0ca13c: goto set_up_installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[1] = f.ld32(kFightLoadStep);
    if (r[1] == 0) {
        f.call(0x8c0cca80, fn_8c0cca80, 0x8c0ca0e4);
        goto state_cleared;
    }
    if (r[1] == 1) {
        f.call(0x8c0ccaa0, fn_8c0ccaa0, 0x8c0ca0fc);
        goto chain_step;
    }
    if (r[1] != 2) goto done;
    if ((f.ld8(game_state::kJoinBits) & 3) == 3)
        f.st32(kTwoPlayerFightCount, f.ld32(kTwoPlayerFightCount) + 1);
    r[4] = kFightSetUp;
    r[5] = f.ld32(r[15]);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0ca13c);
set_up_installed:
    f.st32(kFightLoadStep, 0);
    goto done;
chain_step:
    if (r[0] == 0) goto done;
state_cleared:
    f.st32(kFightLoadStep, f.ld32(kFightLoadStep) + 1);
done:
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0ca038, fn_8c0ca038, 0x8c0ca0c8),
    TAVUN_ROW(0x8c0ca0c8, fn_8c0ca0c8, 0x8c0ca158),
};

}  // namespace orvex::gen
