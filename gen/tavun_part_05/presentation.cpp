// The presentation scene: load one packed image as a texture and one data set as element group
// 0, flash white, play element 0 until it ends, cut to black and return. The scene routines keep
// their task in r14. The loader's first handler keeps a 16-byte frame: the one-entry name list,
// the packed block, the image index and its task. The scene resets, the LZ unpack and the
// texture-set queue are called by address.
#include "gen/tavun_part_05/presentation.h"

#include "gen/records/char_data.h"
#include "gen/records/game_state.h"
#include "gen/records/presentation.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_05/scene_task_steps.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace presentation;
using namespace scene_task;

namespace {

constexpr u32 kShortSceneReset = 0x8c0db304;
constexpr u32 kLongSceneReset = 0x8c0db380;
constexpr u32 kUnpackLz = 0x8c0ebeec;
constexpr u32 kQueueTextureSet = 0x8c091f22;
constexpr u32 kTextureSetIdle = 0x8c091e82;
constexpr u32 kSceneDispatcher = 0x8c0cdb98;
constexpr u32 kWhite = 0xffffff;
constexpr u32 kStartedGate = 0xff;

// The loader's frame.
constexpr u32 kNameList = 0, kPacked = 4, kIndex = 8, kTask = 12, kFrame = 16;

// Both entries; the one at 0x8c06625c also makes the scene return to the dispatcher.
template <u32 Self, bool kReturnsToDispatcher>
void scene_entry(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto scene_set;
    case Self + 0x18: goto players_reset;
    case Self + 0x20: goto scene_reset;
    case Self + 0x28: goto tasks_reset;
    case Self + 0x30: goto sounds_stopped;
    case Self + 0x40: goto black;
    case Self + 0x4c: goto return_set;
    case Self + 0x70: goto created;
    case Self + 0x80: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[4] = kScene;
    f.call(0x8c0950cc, fn_8c0950cc, Self + 0x10);
scene_set:
    f.call(0x8c095854, fn_8c095854, Self + 0x18);
players_reset:
    f.call(kShortSceneReset, fn_8c0db304, Self + 0x20);
scene_reset:
    f.call(0x8c079850, fn_8c079850, Self + 0x28);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, Self + 0x30);
sounds_stopped:
    triangle_args(f, 0);
    f.call(0x8c010978, fn_8c010978, Self + 0x40);
black:
    if (kReturnsToDispatcher) {
        r[4] = kSceneDispatcher;
        f.call(0x8c07a118, fn_8c07a118, Self + 0x4c);
    }
return_set:
    f.st8(kDone, 0);
    f.st8(kState, kStart);
    r[4] = 0x8c066378;
    r[5] = kLoaderName;
    r[6] = kLoaderList;
    r[7] = 4;
    r[15] -= 4;
    f.st32(r[15], 0);
    f.call(0x8c079918, fn_8c079918, Self + 0x70);
created:
    r[15] += 4;
    r[4] = 0x8c06630c;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, Self + 0x80);
done:
    restore(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0661bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0661bc);
    scene_entry<0x8c0661bc, false>(f);
}

TAVUN_FUNCTION(fn_8c06625c) {
    Fn f(ctx, mem, resume_pc, 0x8c06625c);
    scene_entry<0x8c06625c, true>(f);
}

TAVUN_FUNCTION(fn_8c06630c) {
    Fn f(ctx, mem, resume_pc, 0x8c06630c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06630c: goto entry;
    case 0x8c06631c: goto flagged;
    case 0x8c066328: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    if ((f.ld8(kDone) & 0xff) == 0) goto done;
    f.call(0x8c095800, fn_8c095800, 0x8c06631c);
flagged:
    r[4] = 0x8c066344;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c066328);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066344) {
    Fn f(ctx, mem, resume_pc, 0x8c066344);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066344: goto entry;
    case 0x8c066354: goto reset;
    case 0x8c06635c: goto released;
    case 0x8c066368: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.st8(game_state::kSceneGate, kStartedGate);
    f.call(kLongSceneReset, fn_8c0db380, 0x8c066354);
reset:
    f.call(0x8c0665dc, fn_8c0665dc, 0x8c06635c);
released:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, 0x8c066368);
done:
    restore(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066378) {
    Fn f(ctx, mem, resume_pc, 0x8c066378);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066378: goto entry;
    case 0x8c0663a0: goto clear_image;
    case 0x8c0663b4: goto tables_reset;
    case 0x8c0663c8: goto loaded;
    case 0x8c0663d4: goto unpacked;
    case 0x8c0663e0: goto packed_freed;
    case 0x8c066400: goto texture_entry;
    case 0x8c06641c: goto filled;
    case 0x8c066430: goto queued;
    case 0x8c066438: goto slots_reset;
    case 0x8c066444: goto done;
    case 0x8c066458: goto idle_asked;
    case 0x8c066478: goto data_set_asked;
    case 0x8c0664b0: goto registered;
    case 0x8c0664bc: goto held_cleared;
    case 0x8c0664c8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[0] = f.ld8(kState) & 0xff;
    if (r[0] == kStart) goto start;
    if (r[0] == kUnpack) goto unpack;
    if (r[0] == kTextures) goto textures;
    if (r[0] == kQueue) goto queue;
    if (r[0] == kWaitTextures) goto wait_textures;
    if (r[0] == kDataSet) goto data_set;
    goto done;

start:
    f.st32(r[15] + kIndex, 0);
clear_image:
    f.st32(kImage + 4 * f.ld32(r[15] + kIndex), 0);
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (s32(f.ld32(r[15] + kIndex)) < s32(kImageCount)) {
        f.loop_head(0x8c0663a0);
        goto clear_image;
    }
    f.call(0x8c060b48, fn_8c060b48, 0x8c0663b4);
tables_reset:
    f.st8(kState, kUnpack);
unpack:
    r[4] = f.ld32(kImageName);
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c0663c8);
loaded:
    f.st32(r[15] + kPacked, r[0]);
    r[4] = r[0];
    f.call(kUnpackLz, fn_8c0ebeec, 0x8c0663d4);
unpacked:
    f.st32(kImage, r[0]);
    r[4] = r[15] + kPacked;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0663e0);
packed_freed:
    f.st8(kState, kTextures);
    goto done;

textures:
    f.st32(r[15] + kIndex, 0);
texture_entry:
    r[1] = f.ld32(r[15] + kIndex);
    r[4] = kTextureEntry + kTextureEntrySize * r[1];
    r[5] = f.ld32(kImage + 4 * r[1]);
    r[6] = kTextureFirst + r[1];
    r[7] = kTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c06641c);
filled:
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (s32(f.ld32(r[15] + kIndex)) < s32(kImageCount)) {
        f.loop_head(0x8c066400);
        goto texture_entry;
    }
    f.st8(kState, kQueue);
queue:
    r[4] = kTextureSet;
    f.call(kQueueTextureSet, fn_8c091f22, 0x8c066430);
queued:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c066438);
slots_reset:
    f.st8(kState, kWaitTextures);
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c066444);
    goto done;

wait_textures:
    f.call(kTextureSetIdle, fn_8c091e82, 0x8c066458);
idle_asked:
    if (r[0] != 0) f.st8(kState, kDataSet);
    goto done;

data_set:
    f.st32(r[15] + kNameList, f.ld32(kDataSetName));
    r[4] = r[15] + kNameList;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c066478);
data_set_asked:
    if ((r[0] & 0xffff) == 0) goto done;
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = kTextureSet;
    r[7] = kGroupTableA;
    r[15] -= 12;
    f.st32(r[15], kGroupTableB);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, 0);
    f.call(0x8c060bf8, fn_8c060bf8, 0x8c0664b0);
registered:
    r[15] += 12;
    f.st8(kState, kPlay);
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0664bc);
held_cleared:
    r[4] = 0x8c066538;
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, 0x8c0664c8);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c066538) {
    Fn f(ctx, mem, resume_pc, 0x8c066538);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066538: goto entry;
    case 0x8c066554: goto white;
    case 0x8c06655c: goto elements_reset;
    case 0x8c066568: goto started;
    case 0x8c066584: goto element_asked;
    case 0x8c066598: goto black;
    case 0x8c0665a0: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld8(kState) & 0xff;
    if (r[0] == kPlay) goto play;
    if (r[0] == kWaitElement) goto wait_element;
    if (r[0] == kEnded) goto ended;
    goto done;

play:
    triangle_args(f, kWhite);
    f.call(0x8c010978, fn_8c010978, 0x8c066554);
white:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c06655c);
elements_reset:
    r[4] = 0;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c066568);
started:
    f.st8(kState, kWaitElement);
    goto done;

wait_element:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c066584);
element_asked:
    if (r[0] == 0) goto done;
    triangle_args(f, 0);
    f.call(0x8c010978, fn_8c010978, 0x8c066598);
black:
    f.call(0x8c061388, fn_8c061388, 0x8c0665a0);
stopped:
    f.st8(kState, kEnded);
ended:
    f.st8(kDone, 1);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0665dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0665dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0665dc: goto entry;
    case 0x8c0665e8: goto tasks_reset;
    case 0x8c0665f4: goto textures_released;
    case 0x8c0665fc: goto groups_released;
    case 0x8c066604: goto held_freed;
    case 0x8c066610: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, 0x8c0665e8);
tasks_reset:
    r[4] = kTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0665f4);
textures_released:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0665fc);
groups_released:
    f.call(0x8c0bec9c, fn_8c0bec9c, 0x8c066604);
held_freed:
    r[4] = kImage;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c066610);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0661bc, fn_8c0661bc, 0x8c06625c),
    TAVUN_ROW(0x8c06625c, fn_8c06625c, 0x8c06630c),
    TAVUN_ROW(0x8c06630c, fn_8c06630c, 0x8c066344),
    TAVUN_ROW(0x8c066344, fn_8c066344, 0x8c066378),
    TAVUN_ROW(0x8c066378, fn_8c066378, 0x8c066538),
    TAVUN_ROW(0x8c066538, fn_8c066538, 0x8c0665dc),
    TAVUN_ROW(0x8c0665dc, fn_8c0665dc, 0x8c066624),
};

}  // namespace orvex::gen
