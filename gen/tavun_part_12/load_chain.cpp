// The fight scene's load chain: one step per frame behind a loading screen (stage, fight data,
// palettes, fighters), twelve states in `fight_load_state`. The guest reaches a state's step
// through a table of branch offsets in its code; here state k simply runs the k-th step.
#include "gen/tavun_part_12/load_chain.h"

#include "gen/records/char_data.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_07/stage_choice.h"
#include "gen/tavun_part_07/stage_loader.h"
#include "gen/tavun_part_07/stage_setup.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/scene_loading.h"
#include "gen/tavun_part_10/side_phases.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/char_data_reset.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_12/fighter_loading.h"
#include "gen/tavun_part_12/numbered_files.h"
#include "gen/tavun_part_12/palette_files.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// Not translated yet: called by address.
constexpr u32 kActorObjectsReset = 0x8c0afda8;
constexpr u32 kScriptReset = 0x8c0c5da4;
constexpr u32 kCharRowsReset = 0x8c0bbde4;
constexpr u32 kChooseStage = 0x8c0857f4;
constexpr u32 kLoadStage = 0x8c0886ac;
constexpr u32 kSetUpStage = 0x8c0859a4;
constexpr u32 kResetCamera = 0x8c0db690;
constexpr u32 kStagedFightData = 0x8c0a611c;
constexpr u32 kPaletteFileLoad = 0x8c0cf40a;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kQueueTextureSet = 0x8c091f22;
constexpr u32 kTextureSetsIdle = 0x8c091e82;

constexpr u32 kLoadScreenGroup = 0;
constexpr u32 kLoadingElement = 14;  // the element the chain waits for before it completes
constexpr u32 kNoSignal = 0xffff;

// Loading-screen states.
constexpr u32 kScreenStart = 0, kScreenTextures = 16, kScreenTextureEntry = 32,
              kScreenQueueSet = 33, kScreenWaitSet = 34, kScreenElements = 48, kScreenReady = 64;

// The loading screen's frame: the three stack words of the element group registration.
constexpr u32 kScreenFrame = 12;

}  // namespace

// Clears the loading screen's state.
TAVUN_FUNCTION(fn_8c0cc818) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc818);
    switch (f.at()) {
    case 0x8c0cc818: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kLoadScreenState, 0);
    return f.rts();
}

// The loading screen: its packed textures loaded, unpacked and registered, then its element data
// registered as element group 0. States 0 and 32 run on into the next state in the same call.
TAVUN_FUNCTION(fn_8c0cc822) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc822);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc822: goto entry;
    case 0x8c0cc848: goto held_cleared;
    case 0x8c0cc864: goto textures_loaded;
    case 0x8c0cc878: goto unpacked;
    case 0x8c0cc888: goto textures_released;
    case 0x8c0cc8b0: goto entry_filled;
    case 0x8c0cc8c4: goto set_queued;
    case 0x8c0cc8d4: goto sets_idle;
    case 0x8c0cc8e4: goto held_dropped;
    case 0x8c0cc8f4: goto block_freed;
    case 0x8c0cc904: goto slots_reset;
    case 0x8c0cc924: goto elements_loaded;
    case 0x8c0cc954: goto group_registered;
    case 0x8c0cc964: goto group_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kScreenFrame;
    r[1] = f.ld8(kLoadScreenState) & 0xff;
    if (r[1] == kScreenStart) goto start;
    if (r[1] == kScreenTextures) goto textures;
    if (r[1] == kScreenTextureEntry) goto texture_entry;
    if (r[1] == kScreenQueueSet) goto queue_set;
    if (r[1] == kScreenWaitSet) goto wait_set;
    if (r[1] == kScreenElements) goto elements;
    if (r[1] == kScreenReady) {
        r[0] = 1;
        goto done;
    }
    goto waiting;

start:
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0cc848);
held_cleared:
    f.st8(kLoadScreenState, kScreenTextures);
    f.st32(kFreeHeapAfterLoad, 0);
textures:
    r[4] = kLoadScreenTextureFile;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c0cc864);
textures_loaded:
    if ((r[0] & 0xffff) == 0) goto waiting;
    r[4] = f.ld32(char_data::kHeldBlocks);
    f.call(kUnpack, fn_8c0ebeec, 0x8c0cc878);
unpacked:
    f.st32(kLoadScreenBlock, r[0]);
    f.call(0x8c0bec9c, fn_8c0bec9c, 0x8c0cc888);
textures_released:
    f.st8(kLoadScreenState, kScreenTextureEntry);
    goto waiting;

texture_entry:
    r[4] = kLoadScreenTexture;
    r[5] = f.ld32(kLoadScreenBlock);
    r[6] = kLoadScreenTextureNumber;
    r[7] = kLoadScreenTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0cc8b0);
entry_filled:
    f.st8(kLoadScreenState, kScreenQueueSet);
queue_set:
    r[4] = kLoadScreenTextureSet;
    f.call(kQueueTextureSet, fn_8c091f22, 0x8c0cc8c4);
set_queued:
    f.st8(kLoadScreenState, kScreenWaitSet);
    goto waiting;

wait_set:
    f.call(kTextureSetsIdle, fn_8c091e82, 0x8c0cc8d4);
sets_idle:
    if (r[0] == 0) goto waiting;
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0cc8e4);
held_dropped:
    r[4] = kLoadScreenBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0cc8f4);
block_freed:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0cc904);
slots_reset:
    f.st8(kLoadScreenState, kScreenElements);
    goto waiting;

elements:
    r[4] = kLoadScreenElementFile;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c0cc924);
elements_loaded:
    if ((r[0] & 0xffff) == 0) goto waiting;
    f.st32(r[15] + 0, kLoadScreenGroupParams2);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, kLoadScreenGroupWidth);
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = kLoadScreenGroup;
    r[6] = kLoadScreenTextureSet;
    r[7] = kLoadScreenGroupParams;
    f.call(0x8c060bf8, fn_8c060bf8, 0x8c0cc954);
group_registered:
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0cc964);
group_done:
    f.st8(kLoadScreenState, kScreenReady);
    goto waiting;

waiting:
    r[0] = 0;
done:
    r[15] += kScreenFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Releases the loading screen: its unpacked block if still held, then its resident textures.
TAVUN_FUNCTION(fn_8c0cca2a) {
    Fn f(ctx, mem, resume_pc, 0x8c0cca2a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cca2a: goto entry;
    case 0x8c0cca40: goto freed;
    case 0x8c0cca50: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kLoadScreenBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0cca40);
freed:
    r[4] = kLoadScreenTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0cca50);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Clears the load chain's state; uses no stack.
TAVUN_FUNCTION(fn_8c0cca80) {
    Fn f(ctx, mem, resume_pc, 0x8c0cca80);
    switch (f.at()) {
    case 0x8c0cca80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kFightLoadState, 0);
    return f.rts();
}

// The load chain. Its frame holds the stage-element table copied on every call; r14 counts the
// fighters while state 0 fills the slot tables.
TAVUN_FUNCTION(fn_8c0ccaa0) {
    Fn f(ctx, mem, resume_pc, 0x8c0ccaa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ccaa0: goto entry;
    case 0x8c0ccb44: goto copied;
    case 0x8c0ccb54: goto signalled;
    case 0x8c0ccb64: goto dispatch;
    // state 0
    case 0x8c0ccb74: goto reset_1;
    case 0x8c0ccb84: goto reset_2;
    case 0x8c0ccb94: goto reset_3;
    case 0x8c0ccba4: goto reset_4;
    case 0x8c0ccbb4: goto reset_5;
    case 0x8c0ccbc4: goto reset_6;
    case 0x8c0ccbd4: goto reset_7;
    case 0x8c0ccbe4: goto reset_8;
    case 0x8c0ccbf4: goto resets_done;
    case 0x8c0ccc00: goto fighter_slot;
    case 0x8c0ccc14: goto slot_sized;
    // state 1
    case 0x8c0ccc24: goto flags_cleared;
    case 0x8c0ccc34: goto screen_step;
    case 0x8c0ccc44: goto first_ramp;
    case 0x8c0ccc54: goto second_ramp;
    case 0x8c0ccc64: goto element_1;
    case 0x8c0ccc74: goto advance;
    // states 2-10
    case 0x8c0ccc84: goto step_result;
    case 0x8c0ccc94: goto stage_set_up;
    case 0x8c0ccca4: goto advance;
    case 0x8c0cccb4: goto step_result;
    case 0x8c0cccc4: goto step_result;
    case 0x8c0cccd4: goto step_result;
    case 0x8c0ccce4: goto step_result;
    case 0x8c0cccf4: goto step_result;
    case 0x8c0ccd04: goto element_14_started;
    case 0x8c0ccd14: goto step_result;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kStageElementsBytes;
    r[0] = kStageElementsBytes;
    r[1] = r[15];
    r[2] = kStageElements;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0ccb44);
copied:
    r[4] = 0;
    r[5] = kLoadScreenGroup;
    f.call(0x8c061514, fn_8c061514, 0x8c0ccb54);
signalled:
    if ((r[0] & 0xffff) == kNoSignal) goto dispatch;
    r[4] = f.ld32(r[15] + 4 * f.ld8(kStageNumber));
    r[5] = 1;
    r[6] = kLoadScreenGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0ccb64);
dispatch:
    r[1] = f.ld8(kFightLoadState) & 0xff;
    switch (r[1]) {
    case 0: goto prepare;
    case 1: goto loading_screen;
    case 2: goto stage_files;
    case 3: goto stage;
    case 4: goto staged_data;
    case 5: goto state_5;
    case 6: goto palette_file;
    case 7: goto state_7;
    case 8: goto fighters;
    case 9: goto start_element_14;
    case 10: goto wait_element_14;
    case 11: goto complete;
    default: goto waiting;
    }

prepare:
    f.call(0x8c060b48, fn_8c060b48, 0x8c0ccb74);
reset_1:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0ccb84);
reset_2:
    f.call(0x8c0aad5a, fn_8c0aad5a, 0x8c0ccb94);
reset_3:
    f.call(kActorObjectsReset, fn_8c0afda8, 0x8c0ccba4);
reset_4:
    f.call(kScriptReset, fn_8c0c5da4, 0x8c0ccbb4);
reset_5:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0ccbc4);
reset_6:
    f.call(kCharRowsReset, fn_8c0bbde4, 0x8c0ccbd4);
reset_7:
    f.call(kChooseStage, fn_8c0857f4, 0x8c0ccbe4);
reset_8:
    f.call(0x8c0cc818, fn_8c0cc818, 0x8c0ccbf4);
resets_done:
    f.st8(kStagedLoaderState, 0);
    f.st8(kFighterLoadState, 0);
    f.st8(kCommonDataLoadState, 0);
    f.st32(kFightLoading, 1);
    r[14] = 0;
fighter_slot:
    f.st32(kFightSlotIndex + 4 * r[14], r[14]);
    r[1] = player::team_slot(r[14] / 3, r[14] % 3);
    f.st32(kFightSlotTable + 4 * r[14], r[1]);
    r[4] = f.ld8(r[1] + player::kSlotFightCharId) & 0xff;
    f.call(0x8c0cc068, fn_8c0cc068, 0x8c0ccc14);
slot_sized:
    r[14] += 1;
    if (r[14] < kFighterCount) {
        f.loop_head(0x8c0ccc00);
        goto fighter_slot;
    }
    goto advance;

loading_screen:
    f.call(0x8c095750, fn_8c095750, 0x8c0ccc24);
flags_cleared:
    f.call(0x8c0cc822, fn_8c0cc822, 0x8c0ccc34);
screen_step:
    if (r[0] == 0) goto waiting;
    r[4] = 256;
    r[5] = 383;
    f.fld(4, kRampLiterals + 4);
    f.fld(5, kRampLiterals);
    f.call(0x8c061084, fn_8c061084, 0x8c0ccc44);
first_ramp:
    r[4] = 384;
    r[5] = 511;
    f.fld(4, kRampLiterals + 16);
    f.fld(5, kRampLiterals + 12);
    f.call(0x8c061084, fn_8c061084, 0x8c0ccc54);
second_ramp:
    r[4] = 1;
    r[5] = 1;
    r[6] = kLoadScreenGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0ccc64);
element_1:
    r[4] = 0;
    r[5] = 1;
    r[6] = kLoadScreenGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0ccc74);
    goto advance;

stage_files:
    f.call(kLoadStage, fn_8c0886ac, 0x8c0ccc84);
    goto step_result;
stage:
    f.call(kSetUpStage, fn_8c0859a4, 0x8c0ccc94);
stage_set_up:
    f.call(kResetCamera, fn_8c0db690, 0x8c0ccca4);
    goto advance;
staged_data:
    f.call(kStagedFightData, fn_8c0a611c, 0x8c0cccb4);
    goto step_result;
state_5:
    f.call(0x8c0bc190, fn_8c0bc190, 0x8c0cccc4);
    goto step_result;
palette_file:
    f.call(kPaletteFileLoad, fn_8c0cf40a, 0x8c0cccd4);
    goto step_result;
state_7:
    f.call(0x8c0bc034, fn_8c0bc034, 0x8c0ccce4);
    goto step_result;
fighters:
    r[4] = kFighterLoadState;
    f.call(0x8c0cce08, fn_8c0cce08, 0x8c0cccf4);
    goto step_result;
start_element_14:
    r[4] = kLoadingElement;
    r[5] = 1;
    r[6] = kLoadScreenGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0ccd04);
element_14_started:
    f.st8(kFightLoadState, f.ld8(kFightLoadState) + 1);
wait_element_14:
    r[4] = kLoadingElement;
    r[5] = kLoadScreenGroup;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0ccd14);
step_result:
    if (r[0] == 0) goto waiting;
advance:
    f.st8(kFightLoadState, f.ld8(kFightLoadState) + 1);
    goto waiting;
complete:
    f.st32(kFightLoading, 0);
    r[0] = 1;
    goto done;
waiting:
    r[0] = 0;
done:
    r[15] += kStageElementsBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cc818, fn_8c0cc818, 0x8c0cc822),
    TAVUN_ROW(0x8c0cc822, fn_8c0cc822, 0x8c0cca2a),
    TAVUN_ROW(0x8c0cca2a, fn_8c0cca2a, 0x8c0cca80),
    TAVUN_ROW(0x8c0cca80, fn_8c0cca80, 0x8c0ccaa0),
    TAVUN_ROW(0x8c0ccaa0, fn_8c0ccaa0, 0x8c0cce08),
};

}  // namespace orvex::gen
