// The fight's per-frame task handlers. Each runs once per frame on the fight's task (r14 keeps
// it) and installs its successor when its phase is over: running, round decided, closing,
// wind-down, scene end; the end hands the task back to its saved handler.
#include "gen/tavun_part_11/fight_handlers.h"

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_loader.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_09/scene_loading.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/tavun_part_10/side_phases.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/fight_result.h"
#include "gen/tavun_part_12/fighter_loading.h"
#include "gen/tavun_part_12/load_chain.h"
#include "gen/tavun_part_12/rank_mode.h"
#include "gen/tavun_part_12/scene_dispatch.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/tavun_part_12/transitions.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// Not translated yet: called by address.
constexpr u32 kStartStrips = 0x8c0d18cc;    // r4 transition, r5 task
constexpr u32 kSceneSelector = 0x8c0cd84c;
constexpr u32 kLongSceneReset = 0x8c0db380;
constexpr u32 kStopStreamPlayer = 0x8c0e9528;
constexpr u32 kActorObjectsEnd = 0x8c0afdac;
constexpr u32 kEffectsReset = 0x8c0c5eb8;
constexpr u32 kStageRelease = 0x8c08900c;
constexpr u32 kFightResourcesRelease = 0x8c0a6326;

constexpr u32 kKnockOutTask = 0x8c0a84d8;
constexpr u32 kTimeOverTask = 0x8c0a8430;
constexpr u32 kRoundTaskWork = 3;

constexpr u32 kFacingKeep = 3, kFacingLoser = 0x3c;

// The running handler's frame: the user word of the task creation.
constexpr u32 kCreateFrame = 4;

// In the scene that ends the fight by its counter: counts down, true once it has run out.
bool counted_scene_over(Fn& f) {
    if ((f.ld32(game_state::kScene) & 0xffff) != kCountedScene) return false;
    const u32 left = f.ld32(kSceneCounter) - 1;
    f.st32(kSceneCounter, left);
    return s32(left) <= 0;
}

// Counts the phase timer down and answers its new value.
s32 phase_tick(Fn& f) {
    const u32 left = f.ld32(kFightPhaseTimer) - 1;
    f.st32(kFightPhaseTimer, left);
    return s32(left);
}

// The TeamSlot of player p's fighter now playing.
u32 point_slot(Fn& f, u32 p) {
    return player::team_slot(p, f.ld8(player::record(p) + player::kPoint) & 0xff);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0cb596) {
    Fn f(ctx, mem, resume_pc, 0x8c0cb596);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cb596: goto entry;
    case 0x8c0cb5a8: goto line_drawn;
    case 0x8c0cb5b0: goto counters_cleared;
    case 0x8c0cb5bc: goto switched;
    case 0x8c0cb5ec: goto flags_taken;
    case 0x8c0cb620: goto created;
    case 0x8c0cb648: goto created;
    case 0x8c0cb670: goto counted_flags_cleared;
    case 0x8c0cb680: goto done;
    case 0x8c0cb6a0: goto decide;
    case 0x8c0cb6b0: goto decided;
    case 0x8c0cb700: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= kCreateFrame;
    r[14] = r[4];
    f.call(0x8c0cc1ec, fn_8c0cc1ec, 0x8c0cb5a8);
line_drawn:
    f.call(0x8c08d0f4, fn_8c08d0f4, 0x8c0cb5b0);
counters_cleared:
    r[4] = r[14];
    f.call(0x8c0aabe0, fn_8c0aabe0, 0x8c0cb5bc);
switched:
    r[1] = f.ld32(kFightFlags);
    if (r[1] & kKnockOut) {
        f.st32(kFightFlags, r[1] | kKnockOutTaken);
    } else if (r[1] & kTimeOver) {
        f.st32(kFightFlags, r[1] | kTimeOverTaken);
        r[4] = kTimeOverEvent;
        r[5] = 0;
        f.call(0x8c0a2060, fn_8c0a2060, 0x8c0cb5ec);
    }
flags_taken:
    r[1] = f.ld32(kFightFlags);
    if (r[1] & kKnockOutTaken) {
        f.st32(r[15], 0);
        r[4] = kKnockOutTask;
        r[5] = kKnockOutName;
        r[6] = kRoundTaskList;
        r[7] = kRoundTaskWork;
        f.call(0x8c079918, fn_8c079918, 0x8c0cb620);
    } else if (r[1] & kTimeOverTaken) {
        f.st32(r[15], 0);
        r[4] = kTimeOverTask;
        r[5] = kTimeOverName;
        r[6] = kRoundTaskList;
        r[7] = kRoundTaskWork;
        f.call(0x8c079918, fn_8c079918, 0x8c0cb648);
    } else {
        goto scene_check;
    }
created:
    // A failed creation (no task) is not written through.
    if (r[0] != 0) f.st8(f.ld32(r[0] + task::kData) + 1, 0);
scene_check:
    if (counted_scene_over(f)) {
        f.call(0x8c095800, fn_8c095800, 0x8c0cb670);
        goto counted_flags_cleared;
    }
    if ((f.ld32(kFightFlags) & kFightEnding) == 0) goto done;
    f.call(0x8c095800, fn_8c095800, 0x8c0cb6a0);
decide:
    f.st8(kRoundResult, kDeciding);
    f.call(0x8c0cc254, fn_8c0cc254, 0x8c0cb6b0);
decided:
    if (r[0] == 0) {
        f.st8(player::record(0) + player::kActivity, 1);
        f.st8(player::record(1) + player::kActivity, 0);
        f.st8(kRoundResult, 0);
    } else if (r[0] == 1) {
        f.st8(player::record(0) + player::kActivity, 0);
        f.st8(player::record(1) + player::kActivity, 1);
        f.st8(kRoundResult, 1);
    } else {
        f.st8(player::record(0) + player::kActivity, 0);
        f.st8(player::record(1) + player::kActivity, 0);
        f.st8(kRoundResult, 2);
    }
    f.st32(kFightPhaseTimer, kPhaseFrames);
    r[4] = 0x8c0cb790;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0cb700);
    goto done;
counted_flags_cleared:
    r[4] = 0x8c0cb790;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0cb680);
done:
    r[15] += kCreateFrame;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0cb790) {
    Fn f(ctx, mem, resume_pc, 0x8c0cb790);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cb790: goto entry;
    case 0x8c0cb7a0: goto line_drawn;
    case 0x8c0cb7a8: goto counters_cleared;
    case 0x8c0cb7b4: goto switched;
    case 0x8c0cb7e0: goto done;
    case 0x8c0cb840: goto loser_known;
    case 0x8c0cb870: goto loser_known;
    case 0x8c0cb8f0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c0cc1ec, fn_8c0cc1ec, 0x8c0cb7a0);
line_drawn:
    f.call(0x8c08d0f4, fn_8c08d0f4, 0x8c0cb7a8);
counters_cleared:
    r[4] = r[14];
    f.call(0x8c0aabe0, fn_8c0aabe0, 0x8c0cb7b4);
switched:
    if (counted_scene_over(f)) {
        r[4] = 0x8c0cb978;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, 0x8c0cb7e0);
        goto done;
    }
    r[1] = f.ld32(kFightFlags);
    if ((r[1] & kResultShown) == 0) goto timer;
    if (r[1] & kTimeOverTaken) {
        f.st8(point_slot(f, 0) + kSlotOutcome, kOutcomeNone);
        f.st8(point_slot(f, 1) + kSlotOutcome, kOutcomeNone);
        goto timer;
    }
    r[2] = f.ld8(kRoundResult) & 0xff;
    if (r[2] == 0) {
        f.st8(point_slot(f, 0) + kSlotOutcome, kOutcomeWon);
        r[4] = 1;
        f.call(0x8c0a3866, fn_8c0a3866, 0x8c0cb840);
        goto loser_known;
    }
    if (r[2] == 1) {
        f.st8(point_slot(f, 1) + kSlotOutcome, kOutcomeWon);
        r[4] = 0;
        f.call(0x8c0a3866, fn_8c0a3866, 0x8c0cb870);
        goto loser_known;
    }
    f.st8(point_slot(f, 0) + kSlotOutcome, kOutcomeNone);
    f.st8(point_slot(f, 1) + kSlotOutcome, kOutcomeNone);
    goto timer;
loser_known:
    if (r[0] != 0) {
        f.st8(r[0] + actor::kFacing, f.ld8(r[0] + actor::kFacing) & kFacingKeep);
        f.st8(r[0] + actor::kFacing, f.ld8(r[0] + actor::kFacing) | kFacingLoser);
    }
timer:
    if (phase_tick(f) < 1 || (f.ld32(kFightFlags) & (kTimeOverDone | kKnockOutDone)) != 0) {
        f.st32(kFightPhaseTimer, kPhaseFrames);
        r[4] = 0x8c0cb978;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, 0x8c0cb8f0);
    }
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0cb978) {
    Fn f(ctx, mem, resume_pc, 0x8c0cb978);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cb978: goto entry;
    case 0x8c0cb988: goto counters_cleared;
    case 0x8c0cb994: goto switched;
    case 0x8c0cb99c: goto line_drawn;
    case 0x8c0cb9f0: goto strips_started;
    case 0x8c0cba10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c08d0f4, fn_8c08d0f4, 0x8c0cb988);
counters_cleared:
    r[4] = r[14];
    f.call(0x8c0aabe0, fn_8c0aabe0, 0x8c0cb994);
switched:
    f.call(0x8c0cc1ec, fn_8c0cc1ec, 0x8c0cb99c);
line_drawn:
    if (counted_scene_over(f)) goto start_strips;
    if (phase_tick(f) > 0 && (f.ld32(kFightFlags) & kClosingDone) == 0) goto done;
start_strips:
    r[4] = 0;
    r[5] = r[14];
    f.call(kStartStrips, fn_8c0d18cc, 0x8c0cb9f0);
strips_started:
    f.st8(kTransitionFlags, 0);
    f.st32(kFightPhaseTimer, kWindDownFrames);
    r[4] = 0x8c0cba64;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0cba10);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// r13 walks the four player records while the fight is booked.
TAVUN_FUNCTION(fn_8c0cba64) {
    Fn f(ctx, mem, resume_pc, 0x8c0cba64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cba64: goto entry;
    case 0x8c0cba74: goto counters_cleared;
    case 0x8c0cba80: goto switched;
    case 0x8c0cba88: goto line_drawn;
    case 0x8c0cbaa0: goto cleared;
    case 0x8c0cbab0: goto book_player;
    case 0x8c0cbae8: goto members_counted;
    case 0x8c0cbb10: goto control_known;
    case 0x8c0cbb1c: goto selector;
    case 0x8c0cbb28: goto selected;
    case 0x8c0cbb38: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    f.call(0x8c08d0f4, fn_8c08d0f4, 0x8c0cba74);
counters_cleared:
    r[4] = r[14];
    f.call(0x8c0aabe0, fn_8c0aabe0, 0x8c0cba80);
switched:
    f.call(0x8c0cc1ec, fn_8c0cc1ec, 0x8c0cba88);
line_drawn:
    if (phase_tick(f) > 0 && (f.ld8(kTransitionFlags) & kStripArrived) == 0) goto done;
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0cbaa0);
cleared:
    r[13] = 0;
book_player:
    r[1] = player::record(r[13]);
    f.st32(r[1] + kAccumulator4c, f.ld32(r[1] + player::kAccumulator44));
    if ((f.ld8(game_state::kJoinBits) & 3) != 3) {
        f.st32(r[1] + kTotalFrames, f.ld32(r[1] + kTotalFrames) + f.ld16(kFightTime));
        f.st8(r[1] + kCleanRounds, f.ld8(r[1] + kCleanRounds) + 1);
    }
    r[4] = r[13];
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c0cbae8);
members_counted:
    r[1] = player::record(r[13]);
    if (r[0] != (f.ld8(r[1] + player::kSize) & 0xff)) f.st8(r[1] + kCleanRounds, 0);
    r[13] += 1;
    if (r[13] < player::kRecordCount) {
        f.loop_head(0x8c0cbab0);
        goto book_player;
    }
    f.call(0x8c0a39c8, fn_8c0a39c8, 0x8c0cbb10);
control_known:
    if ((r[0] & 0xff) == 0) goto selector;
    f.call(0x8c0cd7b0, fn_8c0cd7b0, 0x8c0cbb1c);
selector:
    f.call(kSceneSelector, fn_8c0cd84c, 0x8c0cbb28);
selected:
    r[4] = 0x8c0cbbac;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0cbb38);
done:
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The scene end, one step per frame; r13 walks the six fighters in the third step.
TAVUN_FUNCTION(fn_8c0cbbac) {
    Fn f(ctx, mem, resume_pc, 0x8c0cbbac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cbbac: goto entry;
    case 0x8c0cbbc0: goto cleared;
    case 0x8c0cbbd8: goto scene_reset;
    case 0x8c0cbbe0: goto advance;
    case 0x8c0cbbf0: goto groups_released;
    case 0x8c0cbbf8: goto hits_released;
    case 0x8c0cbc00: goto objects_released;
    case 0x8c0cbc08: goto effects_reset;
    case 0x8c0cbc14: goto common_released;
    case 0x8c0cbc20: goto palette_file_released;
    case 0x8c0cbc2c: goto advance;
    case 0x8c0cbc38: goto fighter_released;
    case 0x8c0cbc40: goto release_fighter;
    case 0x8c0cbc54: goto held_released;
    case 0x8c0cbc60: goto advance;
    case 0x8c0cbc68: goto stage_released;
    case 0x8c0cbc70: goto object_textures_released;
    case 0x8c0cbc7c: goto common_textures_released;
    case 0x8c0cbc84: goto blocks_released;
    case 0x8c0cbc8c: goto fight_resources_released;
    case 0x8c0cbc94: goto screen_released;
    case 0x8c0cbe40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    f.st8(game_state::kSceneGate, 0xff);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0cbbc0);
cleared:
    r[1] = f.ld32(kFightEndStep);
    if (r[1] == 0) goto step_0;
    if (r[1] == 1) goto step_1;
    if (r[1] == 2) goto step_2;
    if (r[1] == 3) goto step_3;
    if (r[1] == 4) goto step_4;
    goto done;

step_0:
    f.call(kLongSceneReset, fn_8c0db380, 0x8c0cbbd8);
scene_reset:
    f.call(kStopStreamPlayer, fn_8c0e9528, 0x8c0cbbe0);
    goto advance;

step_1:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0cbbf0);
groups_released:
    f.call(0x8c0aae18, fn_8c0aae18, 0x8c0cbbf8);
hits_released:
    f.call(kActorObjectsEnd, fn_8c0afdac, 0x8c0cbc00);
objects_released:
    f.call(kEffectsReset, fn_8c0c5eb8, 0x8c0cbc08);
effects_reset:
    r[4] = kCommonSelector;
    f.call(0x8c0be9c4, fn_8c0be9c4, 0x8c0cbc14);
common_released:
    r[4] = kPaletteFileBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0cbc20);
palette_file_released:
    r[4] = kFightPaletteBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0cbc2c);
    goto advance;

step_2:
    r[13] = 0;
release_fighter:
    r[4] = player::team_slot(r[13] / 3, r[13] % 3);
    r[5] = r[13];
    f.call(0x8c0cc184, fn_8c0cc184, 0x8c0cbc38);
fighter_released:
    r[13] += 1;
    if (r[13] < kFighterCount) {
        f.loop_head(0x8c0cbc40);
        goto release_fighter;
    }
    f.call(0x8c0beb26, fn_8c0beb26, 0x8c0cbc54);
held_released:
    r[4] = kSharedSelector;
    f.call(0x8c0be9c4, fn_8c0be9c4, 0x8c0cbc60);
    goto advance;

step_3:
    f.call(kStageRelease, fn_8c08900c, 0x8c0cbc68);
stage_released:
    f.call(0x8c08d7fe, fn_8c08d7fe, 0x8c0cbc70);
object_textures_released:
    r[4] = kCommonTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0cbc7c);
common_textures_released:
    f.call(0x8c0bec9c, fn_8c0bec9c, 0x8c0cbc84);
blocks_released:
    f.call(kFightResourcesRelease, fn_8c0a6326, 0x8c0cbc8c);
fight_resources_released:
    f.call(0x8c0cca2a, fn_8c0cca2a, 0x8c0cbc94);
screen_released:
    for (u32 p = 0; p < player::kRecordCount; ++p) {
        const u32 rec = player::record(p);
        f.st32(rec + player::kActiveContext, 0);
        f.st32(rec + player::kContext58, 0);
        for (u32 j = 0; j < 3; ++j) {
            f.st32(rec + player::kSlotTask5c + 4 * j, 0);
            f.st32(rec + player::kFighterContext + 4 * j, 0);
            f.st32(rec + kContextF0 + 4 * j, 0);
        }
        for (u32 j = 0; j < 6; ++j) {
            f.st32(rec + kChildContext + 4 * j, 0);
            f.st32(rec + player::kParentContext + 4 * j, 0);
        }
        for (u32 j = 0; j < 8; ++j) {
            f.st32(rec + player::kProjectileSlot + 4 * j, 0);
            f.st32(rec + kContextD0 + 4 * j, 0);
        }
    }
    f.st8(kGaugeBits, 0);
advance:
    f.st32(kFightEndStep, f.ld32(kFightEndStep) + 1);
    goto done;

step_4:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c0cbe40);
done:
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0cb596, fn_8c0cb596, 0x8c0cb790),
    TAVUN_ROW(0x8c0cb790, fn_8c0cb790, 0x8c0cb978),
    TAVUN_ROW(0x8c0cb978, fn_8c0cb978, 0x8c0cba64),
    TAVUN_ROW(0x8c0cba64, fn_8c0cba64, 0x8c0cbbac),
    TAVUN_ROW(0x8c0cbbac, fn_8c0cbbac, 0x8c0cbea0),
};

}  // namespace orvex::gen
