// Staged fight-scene loading: four packed files are read and unpacked, made into four texture
// records and loaded as a texture set; then the element file is registered as element group 2.
// One stage (or two that fall through) per call. The preload scene runs the loading from a task
// of its own and tears everything down when it leaves.
#include "gen/tavun_part_09/scene_loading.h"

#include "gen/records/char_data.h"
#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;

constexpr u32 kUnpack = 0x8c0ebeec;           // r4 packed block: r0 = new block or 0
constexpr u32 kTextureSetLoad = 0x8c091f22;   // r4 texture set: registered for loading
constexpr u32 kTextureSetReady = 0x8c091e82;  // r0 = 0 while a texture-set load runs
constexpr u32 kLongSceneReset = 0x8c0db380;

}  // namespace

// r13 = the block index of the stage's loop; r0 = the result.
TAVUN_FUNCTION(fn_8c0a611c) {
    constexpr u32 kPackedRead = 0x8c0a6150;
    constexpr u32 kUnpackHead = 0x8c0a6160;
    constexpr u32 kUnpacked = 0x8c0a6174;
    constexpr u32 kPackedReleased = 0x8c0a6184;
    constexpr u32 kRecordHead = 0x8c0a61a0;
    constexpr u32 kRecordFilled = 0x8c0a61c4;
    constexpr u32 kSetRegistered = 0x8c0a61e4;
    constexpr u32 kSetTested = 0x8c0a6204;
    constexpr u32 kHeldForgotten = 0x8c0a6214;
    constexpr u32 kReleaseHead = 0x8c0a6220;
    constexpr u32 kBlockReleased = 0x8c0a6234;
    constexpr u32 kSlotsReset = 0x8c0a6244;
    constexpr u32 kElementsRead = 0x8c0a6264;
    constexpr u32 kGroupRegistered = 0x8c0a62a4;
    constexpr u32 kGroupHeldForgotten = 0x8c0a62b4;
    constexpr u32 kFirstSlotsReset = 0x8c0a62e4;
    constexpr u32 kFirstHeldForgotten = 0x8c0a62f4;
    Fn f(ctx, mem, resume_pc, 0x8c0a611c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a611c: goto entry;
    case kPackedRead: goto packed_read;
    case kUnpackHead: goto unpack;
    case kUnpacked: goto unpacked;
    case kPackedReleased: goto packed_released;
    case kRecordHead: goto record;
    case kRecordFilled: goto record_filled;
    case kSetRegistered: goto set_registered;
    case kSetTested: goto set_tested;
    case kHeldForgotten: goto held_forgotten;
    case kReleaseHead: goto release;
    case kBlockReleased: goto block_released;
    case kSlotsReset: goto slots_reset;
    case kElementsRead: goto elements_read;
    case kGroupRegistered: goto group_registered;
    case kGroupHeldForgotten: goto group_held_forgotten;
    case kFirstSlotsReset: goto first_slots_reset;
    case kFirstHeldForgotten: goto first_held_forgotten;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    f.push(ctx.pr);
    switch (f.ld8(fd::kLoadStage) & 0xff) {
    case 0: goto stage0;
    case 16: goto stage16;
    case 32: goto stage32;
    case 33: goto stage33;
    case 34: goto stage34;
    case 48: goto stage48;
    case 64: goto done;
    default: goto not_done;
    }
stage0:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kFirstSlotsReset);
first_slots_reset:
    f.call(0x8c0beb96, fn_8c0beb96, kFirstHeldForgotten);
first_held_forgotten:
    f.st8(fd::kLoadStage, 16);
stage16:
    r[4] = fd::kPackedFileNames;
    r[5] = fd::kLoadBlockCount;
    f.call(0x8c0bebca, fn_8c0bebca, kPackedRead);
packed_read:
    if ((r[0] & 0xffff) == 0) goto not_done;
    r[13] = 0;
unpack:
    r[4] = f.ld32(char_data::kHeldBlocks + 4 * r[13]);
    f.call(kUnpack, fn_8c0ebeec, kUnpacked);
unpacked:
    f.st32(fd::kLoadBlocks + 4 * r[13], r[0]);
    r[13] += 1;
    if (r[13] < fd::kLoadBlockCount) {
        f.loop_head(kUnpackHead);
        goto unpack;
    }
    f.call(0x8c0bec9c, fn_8c0bec9c, kPackedReleased);
packed_released:
    f.st8(fd::kLoadStage, 32);
    goto not_done;
stage32:
    r[13] = 0;
record:
    r[4] = fd::kTextureRecords + fd::kTextureRecordSize * r[13];
    r[5] = f.ld32(fd::kLoadBlocks + 4 * r[13]);
    r[6] = fd::kTextureIndex + r[13];
    r[7] = fd::kTextureWord;
    f.call(0x8c0129c0, fn_8c0129c0, kRecordFilled);
record_filled:
    r[13] += 1;
    if (r[13] < fd::kLoadBlockCount) {
        f.loop_head(kRecordHead);
        goto record;
    }
    f.st8(fd::kLoadStage, 33);
stage33:
    r[4] = fd::kTextureSet;
    f.call(kTextureSetLoad, fn_8c091f22, kSetRegistered);
set_registered:
    f.st8(fd::kLoadStage, 34);
    goto not_done;
stage34:
    f.call(kTextureSetReady, fn_8c091e82, kSetTested);
set_tested:
    if (r[0] == 0) goto not_done;
    f.call(0x8c0beb96, fn_8c0beb96, kHeldForgotten);
held_forgotten:
    r[13] = 0;
release:
    r[4] = fd::kLoadBlocks + 4 * r[13];
    f.call(0x8c0beb70, fn_8c0beb70, kBlockReleased);
block_released:
    r[13] += 1;
    if (r[13] < fd::kLoadBlockCount) {
        f.loop_head(kReleaseHead);
        goto release;
    }
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kSlotsReset);
slots_reset:
    f.st8(fd::kLoadStage, 48);
    goto not_done;
stage48:
    r[4] = fd::kElementFileName;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, kElementsRead);
elements_read:
    if ((r[0] & 0xffff) == 0) goto not_done;
    // The group's stacked arguments: drawing tables, group number, 0 (first at the lowest).
    r[15] -= 12;
    f.st32(r[15] + 8, 0);
    f.st32(r[15] + 4, fd::kElementGroup);
    f.st32(r[15], fd::kElementDrawTables);
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = fd::kTextureSet;
    r[7] = fd::kElementTables;
    f.call(0x8c060bf8, fn_8c060bf8, kGroupRegistered);
group_registered:
    r[15] += 12;
    f.call(0x8c0beb96, fn_8c0beb96, kGroupHeldForgotten);
group_held_forgotten:
    f.st8(fd::kLoadStage, 64);
not_done:
    r[0] = 0;
    goto out;
done:
    r[0] = 1;
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    return f.rts();
}

// r14 = the block index.
TAVUN_FUNCTION(fn_8c0a6326) {
    constexpr u32 kReleaseHead = 0x8c0a6338;
    constexpr u32 kBlockReleased = 0x8c0a6348;
    constexpr u32 kTexturesReleased = 0x8c0a6364;
    constexpr u32 kGroupsReleased = 0x8c0a6374;
    Fn f(ctx, mem, resume_pc, 0x8c0a6326);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6326: goto entry;
    case kReleaseHead: goto release;
    case kBlockReleased: goto block_released;
    case kTexturesReleased: goto textures_released;
    case kGroupsReleased: goto groups_released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
release:
    r[4] = fd::kLoadBlocks + 4 * r[14];
    f.call(0x8c0beb70, fn_8c0beb70, kBlockReleased);
block_released:
    r[14] += 1;
    if (r[14] < fd::kLoadBlockCount) {
        f.loop_head(kReleaseHead);
        goto release;
    }
    r[4] = fd::kTextureSet;
    f.call(0x8c012928, fn_8c012928, kTexturesReleased);
textures_released:
    f.call(0x8c060e54, fn_8c060e54, kGroupsReleased);
groups_released:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the running task. The created task's user word is pushed as the stacked argument.
TAVUN_FUNCTION(fn_8c0a5fd4) {
    constexpr u32 kTasksReset = 0x8c0a5fe4;
    constexpr u32 kSoundsStopped = 0x8c0a5fec;
    constexpr u32 kBlackDrawn = 0x8c0a5ffc;
    constexpr u32 kSceneSet = 0x8c0a6008;
    constexpr u32 kFlagsSet = 0x8c0a6010;
    constexpr u32 kTaskCreated = 0x8c0a6040;
    constexpr u32 kNextSet = 0x8c0a6054;
    Fn f(ctx, mem, resume_pc, 0x8c0a5fd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5fd4: goto entry;
    case kTasksReset: goto tasks_reset;
    case kSoundsStopped: goto sounds_stopped;
    case kBlackDrawn: goto black_drawn;
    case kSceneSet: goto scene_set;
    case kFlagsSet: goto flags_set;
    case kTaskCreated: goto task_created;
    case kNextSet: goto next_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c079850, fn_8c079850, kTasksReset);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, kSoundsStopped);
sounds_stopped:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, kBlackDrawn);
black_drawn:
    r[4] = fd::kPreloadScene;
    f.call(0x8c0950cc, fn_8c0950cc, kSceneSet);
scene_set:
    f.call(0x8c095800, fn_8c095800, kFlagsSet);
flags_set:
    f.st8(fd::kPreloadDone, 0);
    f.st8(fd::kPreloadStep, 0);
    f.push(0);
    r[4] = 0x8c0a60bc;
    r[5] = fd::kPreloadTaskName;
    r[6] = fd::kPreloadTaskList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, kTaskCreated);
task_created:
    r[15] += 4;
    r[4] = 0x8c0a6064;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kNextSet);
next_set:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a6064) {
    constexpr u32 kNextSet = 0x8c0a6080;
    Fn f(ctx, mem, resume_pc, 0x8c0a6064);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6064: goto entry;
    case kNextSet: goto next_set;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld8(fd::kPreloadDone) & 0xff) == 0) return f.rts();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = 0x8c0a6090;
    f.call(0x8c079b32, fn_8c079b32, kNextSet);
next_set:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the running task.
TAVUN_FUNCTION(fn_8c0a6090) {
    constexpr u32 kSceneReset = 0x8c0a60a0;
    constexpr u32 kHeldReleased = 0x8c0a60a8;
    constexpr u32 kReleased = 0x8c0a60b0;
    constexpr u32 kRestored = 0x8c0a60b8;
    Fn f(ctx, mem, resume_pc, 0x8c0a6090);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6090: goto entry;
    case kSceneReset: goto scene_reset;
    case kHeldReleased: goto held_released;
    case kReleased: goto released;
    case kRestored: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st8(game_state::kSceneGate, 0xff);
    f.call(kLongSceneReset, fn_8c0db380, kSceneReset);
scene_reset:
    f.call(0x8c0bec9c, fn_8c0bec9c, kHeldReleased);
held_released:
    f.call(0x8c0a6326, fn_8c0a6326, kReleased);
released:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, kRestored);
restored:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a60bc) {
    constexpr u32 kLoaded = 0x8c0a60f0;
    Fn f(ctx, mem, resume_pc, 0x8c0a60bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a60bc: goto entry;
    case kLoaded: goto loaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld8(fd::kPreloadStep) & 0xff;
    if (r[0] == 0) {
        f.st8(fd::kLoadStage, 0);
        f.st8(fd::kPreloadStep, 1);
    } else if (r[0] != 1) {
        goto out;
    }
    f.call(0x8c0a611c, fn_8c0a611c, kLoaded);
loaded:
    if (r[0] != 0) f.st8(fd::kPreloadStep, f.ld8(fd::kPreloadStep) + 1);
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a5fd4, fn_8c0a5fd4, 0x8c0a6064),
    TAVUN_ROW(0x8c0a6064, fn_8c0a6064, 0x8c0a6090),
    TAVUN_ROW(0x8c0a6090, fn_8c0a6090, 0x8c0a60bc),
    TAVUN_ROW(0x8c0a60bc, fn_8c0a60bc, 0x8c0a611c),
    TAVUN_ROW(0x8c0a611c, fn_8c0a611c, 0x8c0a6326),
    TAVUN_ROW(0x8c0a6326, fn_8c0a6326, 0x8c0a6398),
};

}  // namespace orvex::gen
