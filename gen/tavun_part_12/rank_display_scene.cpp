// The rank display scene's control programs. They run as task handlers with r4 = the running
// task (r14 keeps it across the calls) and move it on by replacing its handler.
#include "gen/tavun_part_12/rank_display_scene.h"

#include "gen/records/scene_flow.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "gen/tavun_part_12/rank_display_task.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_flow;

constexpr u32 kSceneEightProgram = 0x8c0eab7c;  // follows a rank display entered from scene 5
constexpr u32 kSceneTwoProgram = 0x8c0a5ec8;

// The two entries; `SceneChange` adds the scene number, the dispatch flags and the queued
// program. Calls return to Self + 0x0c ... Self + 0x70.
template <u32 Self, bool SceneChange>
void rank_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0c: goto scene_set;
    case Self + 0x14: goto players_reset;
    case Self + 0x1c: goto flags_cleared;
    case Self + 0x24: goto scene_reset;
    case Self + 0x2c: goto tasks_reset;
    case Self + 0x34: goto sounds_stopped;
    case Self + 0x48: goto created;
    case Self + 0x50: goto named;
    case Self + 0x58: goto filled;
    case Self + 0x68: goto queued;
    case Self + 0x70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (!SceneChange) goto scene_set;
    r[4] = kRankDisplayScene;
    f.call(0x8c0950cc, fn_8c0950cc, Self + 0x0c);
scene_set:
    f.call(0x8c095854, fn_8c095854, Self + 0x14);
players_reset:
    if (!SceneChange) goto flags_cleared;
    f.call(0x8c095750, fn_8c095750, Self + 0x1c);
flags_cleared:
    f.call(0x8c0db304, fn_8c0db304, Self + 0x24);
scene_reset:
    f.call(0x8c079850, fn_8c079850, Self + 0x2c);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, Self + 0x34);
sounds_stopped:
    r[1] = 0;
    f.st8(kRankDisplayStep, r[1]);
    f.st8(kRankDisplayDone, r[1]);
    r[4] = 0x8c0d971c;
    r[5] = kRankTaskName;
    r[6] = kRankTaskList;
    r[7] = 4;
    f.push(r[1]);  // the user word
    f.call(0x8c079918, fn_8c079918, Self + 0x48);
created:
    r[15] += 4;
    r[4] = kRankSceneName;
    f.call(0x8c07a156, fn_8c07a156, Self + 0x50);
named:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, Self + 0x58);
filled:
    if (!SceneChange) goto queued;
    r[4] = f.ld16(game_state::kScenePrevious) == 5 ? kSceneEightProgram : kSceneTwoProgram;
    f.call(0x8c07a118, fn_8c07a118, Self + 0x68);
queued:
    r[4] = 0x8c0d96a0;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, Self + 0x70);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0d9520) { rank_entry<0x8c0d9520, false>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0d95bc) { rank_entry<0x8c0d95bc, true>(ctx, mem, resume_pc); }

// Waits for the rank display task's done byte, then marks the scene change and hands the task
// to the leave step.
TAVUN_FUNCTION(fn_8c0d96a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d96a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d96a0: goto entry;
    case 0x8c0d96b4: goto marked;
    case 0x8c0d96bc: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(kRankDisplayDone) == 0) goto done;
    f.call(0x8c095800, fn_8c095800, 0x8c0d96b4);
marked:
    r[4] = 0x8c0d96c6;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d96bc);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Leave step: scene gate 255, long scene reset, release, game-state reset, then the queued
// program becomes the task's handler.
TAVUN_FUNCTION(fn_8c0d96c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0d96c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d96f4: goto scene_reset;
    case 0x8c0d96fc: goto released;
    case 0x8c0d9704: goto state_reset;
    case 0x8c0d970c: goto done;
    case 0x8c0d96c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = 0xff;
    f.st8(game_state::kSceneGate, r[1]);
    f.call(0x8c0db380, fn_8c0db380, 0x8c0d96f4);
scene_reset:
    f.call(0x8c0d9bdc, fn_8c0d9bdc, 0x8c0d96fc);
released:
    f.call(0x8c0d9e30, fn_8c0d9e30, 0x8c0d9704);
state_reset:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0d970c);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Release: both unpacked blocks, the texture set's textures, the element groups' blocks and the
// held blocks of the data-file cache; each tolerates what is already released.
TAVUN_FUNCTION(fn_8c0d9bdc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9bdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d9bdc: goto entry;
    case 0x8c0d9bf0: goto first_freed;
    case 0x8c0d9bf8: goto second_freed;
    case 0x8c0d9c00: goto textures_released;
    case 0x8c0d9c08: goto groups_released;
    case 0x8c0d9c10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kRankDisplayBlocks;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d9bf0);
first_freed:
    r[4] = kRankDisplayBlocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d9bf8);
second_freed:
    r[4] = kRankDisplayTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0d9c00);
textures_released:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0d9c08);
groups_released:
    f.call(0x8c0bec9c, fn_8c0bec9c, 0x8c0d9c10);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d9520, fn_8c0d9520, 0x8c0d95bc),
    TAVUN_ROW(0x8c0d95bc, fn_8c0d95bc, 0x8c0d96a0),
    TAVUN_ROW(0x8c0d96a0, fn_8c0d96a0, 0x8c0d96c6),
    TAVUN_ROW(0x8c0d96c6, fn_8c0d96c6, 0x8c0d971c),
    TAVUN_ROW(0x8c0d9bdc, fn_8c0d9bdc, 0x8c0d9c38),
};

}  // namespace orvex::gen
