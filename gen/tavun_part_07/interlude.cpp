// The interlude: a launcher that resets the scene and starts the interlude task on list 9,
// which loads its textures, palettes and element data over a few frames and then shows three
// elements; the launcher's task waits for the end and tears everything down. The texture files
// and the data-file name follow variant_byte: 1 and 2 pick the second and third variant, any
// other value the first.
#include "gen/tavun_part_07/interlude.h"

#include "gen/records/char_data.h"
#include "gen/records/game_state.h"
#include "gen/records/scene_script.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_script;

namespace {
constexpr u32 kShortSceneReset = 0x8c0db304;
constexpr u32 kLongSceneReset = 0x8c0db380;
constexpr u32 kStopGameSounds = 0x8c0a0906;
constexpr u32 kFullScreenTriangle = 0x8c010978;  // r4-r6 = the vertex colours
constexpr u32 kReleaseTextures = 0x8c012928;     // r4 = texture set
constexpr u32 kReleaseGroupData = 0x8c060e54;
constexpr u32 kResetElements = 0x8c060b48;
constexpr u32 kUnpack = 0x8c0ebeec;              // r4 = packed block; r0 = the buffer
constexpr u32 kFillEntry = 0x8c0129c0;           // r4 entry, r5 data, r6 id, r7 scale
constexpr u32 kRegisterTextureSet = 0x8c091f22;
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kTextureSetIdle = 0x8c091e82;
constexpr u32 kPaletteFile = 0x8c0f2ebc;         // r4 name, r5 palette record
constexpr u32 kPaletteFormat = 0x8c012530;
constexpr u32 kPaletteUpload = 0x8c0125a2;       // r4 first entry, r5 count, r6 source
constexpr u32 kCurrentTextureSet = 0x8c01306a;
constexpr u32 kTexturePalette = 0x8c0124c2;      // r4 entry, r5 palette number
constexpr u32 kRegisterGroup = 0x8c060d00;
constexpr u32 kInitElementDrawing = 0x8c060ff2;
constexpr u32 kStartElement = 0x8c06154c;        // r4 element, r5 1, r6 0
constexpr u32 kElementFinished = 0x8c06175a;     // r4 element, r5 group
constexpr u32 kFadeOutSound = 0x8c0a1d8e;
constexpr u32 kInputField = 0x8c07a47e;
constexpr u32 kReturnScene = 0x8c0669ee;
constexpr u32 kTextureScale = 0x40800000;
constexpr u32 kTextureCount = 9;
constexpr u32 kPaletteCount = 4;
constexpr u32 kWhite = 0x00ffffff;
constexpr u32 kSkipButtons = 0x1f00;

u32 variant(Fn& f) {
    const u32 v = f.ld8(game_state::kVariantByte) & 0xff;
    return v == 1 || v == 2 ? v : 0;
}

// Launch: r8 = the task it runs as.
template <u32 Self, bool SavesReturn>
void launch(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto players_reset;
    case Self + 0x18: goto scene_reset;
    case Self + 0x20: goto tasks_reset;
    case Self + 0x28: goto silent;
    case Self + 0x40: goto created;
    case Self + 0x50: goto saved;
    case Self + 0x60: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    f.call(0x8c095854, fn_8c095854, Self + 0x10);
players_reset:
    f.call(kShortSceneReset, fn_8c0db304, Self + 0x18);
scene_reset:
    f.call(0x8c079850, fn_8c079850, Self + 0x20);
tasks_reset:
    f.call(kStopGameSounds, fn_8c0a0906, Self + 0x28);
silent:
    f.st16(kInterludeStep, 0);
    f.st8(kInterludeDone, 0);
    r[15] -= 4;
    f.st32(r[15], 0);
    r[4] = 0x8c081ce0;
    r[5] = kInterludeTaskName;
    r[6] = kInterludeTaskList;
    r[7] = 4;
    f.call(0x8c079918, fn_8c079918, Self + 0x40);
created:
    r[15] += 4;
    if (SavesReturn) {
        r[4] = kReturnScene;
        f.call(0x8c07a118, fn_8c07a118, Self + 0x50);
    }
saved:
    r[4] = 0x8c081c74;
    r[5] = r[8];
    f.call(0x8c079b32, fn_8c079b32, Self + 0x60);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c081be8) { launch<0x8c081be8, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c081b6c) { launch<0x8c081b6c, false>(ctx, mem, resume_pc); }

// Wait: once the interlude is done, the dispatch flags and the teardown.
TAVUN_FUNCTION(fn_8c081c74) {
    Fn f(ctx, mem, resume_pc, 0x8c081c74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081c74: goto entry;
    case 0x8c081c8c: goto flagged;
    case 0x8c081c98: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    if ((f.ld8(kInterludeDone) & 0xff) == 0) goto out;
    f.call(0x8c095800, fn_8c095800, 0x8c081c8c);
flagged:
    r[4] = 0x8c081cac;
    r[5] = r[8];
    f.call(0x8c079b32, fn_8c079b32, 0x8c081c98);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Teardown: the gate, the long scene reset, the interlude's release, the saved handler back.
TAVUN_FUNCTION(fn_8c081cac) {
    Fn f(ctx, mem, resume_pc, 0x8c081cac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081cac: goto entry;
    case 0x8c081cc0: goto scene_reset;
    case 0x8c081cc8: goto released;
    case 0x8c081cd4: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    f.st8(game_state::kSceneGate, 0xff);
    f.call(kLongSceneReset, fn_8c0db380, 0x8c081cc0);
scene_reset:
    f.call(0x8c0822ca, fn_8c0822ca, 0x8c081cc8);
released:
    r[4] = r[8];
    f.call(0x8c079b50, fn_8c079b50, 0x8c081cd4);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Release: the task system, the interlude's resident textures, the element groups' data.
TAVUN_FUNCTION(fn_8c0822ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0822ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0822ca: goto entry;
    case 0x8c0822d6: goto tasks_reset;
    case 0x8c0822e2: goto textures_released;
    case 0x8c0822ea: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, 0x8c0822d6);
tasks_reset:
    r[4] = kInterludeTextureSet;
    f.call(kReleaseTextures, fn_8c012928, 0x8c0822e2);
textures_released:
    f.call(kReleaseGroupData, fn_8c060e54, 0x8c0822ea);
out:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// The loader's frame: copies of the data-file names (+0, 12 bytes), palette names (+12, 16),
// palette starts (+28, 8) and texture palettes (+36, 18), and a holder for a file buffer (+56).
constexpr u32 kDataNames = 0;
constexpr u32 kPaletteNames = 12;
constexpr u32 kPaletteStarts = 28;
constexpr u32 kTexturePalettes = 36;
constexpr u32 kFileHolder = 56;
constexpr u32 kLoaderFrame = 60;
}  // namespace

// Loader, one step per run by interlude_step: r8 = the task, r9 = the loop counter.
TAVUN_FUNCTION(fn_8c081ce0) {
    Fn f(ctx, mem, resume_pc, 0x8c081ce0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081ce0: goto entry;
    case 0x8c081d04: goto copied1;
    case 0x8c081d10: goto copied2;
    case 0x8c081d1c: goto copied3;
    case 0x8c081d28: goto copied4;
    case 0x8c081d40: goto blank;
    case 0x8c081d50: goto clear_blocks;
    case 0x8c081d60: goto elements_reset;
    case 0x8c081d80: goto load;
    case 0x8c081d90: goto loaded;
    case 0x8c081da0: goto unpacked;
    case 0x8c081db0: goto file_released;
    case 0x8c081dd0: goto fill;
    case 0x8c081de0: goto filled;
    case 0x8c081e00: goto registered;
    case 0x8c081e08: goto slots_reset;
    case 0x8c081e20: goto idle_answer;
    case 0x8c081e30: goto release_blocks;
    case 0x8c081e40: goto block_released;
    case 0x8c081e50: goto palette;
    case 0x8c081e60: goto palette_loaded;
    case 0x8c081e68: goto format_set;
    case 0x8c081e78: goto uploaded;
    case 0x8c081e88: goto set_current;
    case 0x8c081e90: goto texture_palette;
    case 0x8c081ea0: goto palette_given;
    case 0x8c081ec0: goto data_answer;
    case 0x8c081ed8: goto group_registered;
    case 0x8c081ee0: goto forgotten;
    case 0x8c081ef0: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[15] -= kLoaderFrame;
    r[8] = r[4];
    r[0] = 12;
    r[1] = r[15] + kDataNames;
    r[2] = kInterludeDataNames;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c081d04);
copied1:
    r[0] = 16;
    r[1] = r[15] + kPaletteNames;
    r[2] = kInterludePaletteNames;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c081d10);
copied2:
    r[0] = 8;
    r[1] = r[15] + kPaletteStarts;
    r[2] = kInterludePaletteStarts;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c081d1c);
copied3:
    r[0] = 18;
    r[1] = r[15] + kTexturePalettes;
    r[2] = kInterludeTexturePalettes;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c081d28);
copied4:
    switch (f.ld16(kInterludeStep) & 0xffff) {
    case 0: goto step0;
    case 16: goto step16;
    case 32: goto step32;
    case 33: goto step33;
    case 34: goto step34;
    case 48: goto step48;
    default: goto out;
    }
step0:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(kFullScreenTriangle, fn_8c010978, 0x8c081d40);
blank:
    r[9] = 0;
clear_blocks:
    f.st32(kInterludeBlocks + 4 * r[9], 0);
    r[9] += 1;
    if (r[9] < kTextureCount) {
        f.loop_head(0x8c081d50);
        goto clear_blocks;
    }
    f.call(kResetElements, fn_8c060b48, 0x8c081d60);
elements_reset:
    f.st16(kInterludeStep, 16);
step16:
    r[9] = 0;
load:
    r[4] = f.ld32(kInterludeTextureNames + 36 * variant(f) + 4 * r[9]);
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c081d90);
loaded:
    f.st32(r[15] + kFileHolder, r[0]);
    r[4] = r[0];
    f.call(kUnpack, fn_8c0ebeec, 0x8c081da0);
unpacked:
    f.st32(kInterludeBlocks + 4 * r[9], r[0]);
    r[4] = r[15] + kFileHolder;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c081db0);
file_released:
    r[9] += 1;
    if (r[9] < kTextureCount) {
        f.loop_head(0x8c081d80);
        goto load;
    }
    f.st16(kInterludeStep, 32);
    goto out;
step32:
    r[9] = 0;
fill:
    r[4] = kInterludeTextures + 12 * r[9];
    r[5] = f.ld32(kInterludeBlocks + 4 * r[9]);
    r[6] = r[9] + 16;
    r[7] = kTextureScale;
    f.call(kFillEntry, fn_8c0129c0, 0x8c081de0);
filled:
    r[9] += 1;
    if (r[9] < kTextureCount) {
        f.loop_head(0x8c081dd0);
        goto fill;
    }
    f.st16(kInterludeStep, 33);
step33:
    r[4] = kInterludeTextureSet;
    f.call(kRegisterTextureSet, fn_8c091f22, 0x8c081e00);
registered:
    f.call(kResetSlots, fn_8c0a9cb8, 0x8c081e08);
slots_reset:
    f.st16(kInterludeStep, 34);
    f.st32(char_data::kHeldBlocks + 0, 0);
    f.st32(char_data::kHeldBlocks + 4, 0);
    f.st32(char_data::kHeldBlocks + 8, 0);
    goto out;
step34:
    f.call(kTextureSetIdle, fn_8c091e82, 0x8c081e20);
idle_answer:
    if (r[0] == 0) goto out;
    r[9] = 0;
release_blocks:
    r[4] = kInterludeBlocks + 4 * r[9];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c081e40);
block_released:
    r[9] += 1;
    if (r[9] < kTextureCount) {
        f.loop_head(0x8c081e30);
        goto release_blocks;
    }
    r[9] = 0;
palette:
    r[4] = f.ld32(r[15] + kPaletteNames + 4 * r[9]);
    r[5] = kInterludePaletteRecord;
    f.call(kPaletteFile, fn_8c0f2ebc, 0x8c081e60);
palette_loaded:
    r[4] = f.ld16(kInterludePaletteFormat) & 0xffff;
    f.call(kPaletteFormat, fn_8c012530, 0x8c081e68);
format_set:
    r[4] = f.ld16(r[15] + kPaletteStarts + 2 * r[9]);
    r[5] = f.ld16(kInterludePaletteCount);
    r[6] = kInterludePalette;
    f.call(kPaletteUpload, fn_8c0125a2, 0x8c081e78);
uploaded:
    r[9] += 1;
    if (r[9] < kPaletteCount) {
        f.loop_head(0x8c081e50);
        goto palette;
    }
    r[4] = kInterludeTextureSet;
    f.call(kCurrentTextureSet, fn_8c01306a, 0x8c081e88);
set_current:
    r[9] = 0;
texture_palette:
    r[4] = r[9];
    r[5] = f.ld16(r[15] + kTexturePalettes + 2 * r[9]);
    f.call(kTexturePalette, fn_8c0124c2, 0x8c081ea0);
palette_given:
    r[9] += 1;
    if (r[9] < kTextureCount) {
        f.loop_head(0x8c081e90);
        goto texture_palette;
    }
    f.st16(kInterludeStep, 48);
    goto out;
step48:
    r[4] = r[15] + kDataNames + 4 * variant(f);
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c081ec0);
data_answer:
    if ((r[0] & 0xffff) == 0) goto out;
    r[15] -= 4;
    f.st32(r[15], 0);
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = kInterludeTextureSet;
    r[7] = 0;
    f.call(kRegisterGroup, fn_8c060d00, 0x8c081ed8);
group_registered:
    r[15] += 4;
    f.st16(kInterludeStep, 0);
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c081ee0);
forgotten:
    r[4] = 0x8c082108;
    r[5] = r[8];
    f.call(0x8c079b32, fn_8c079b32, 0x8c081ef0);
out:
    r[15] += kLoaderFrame;
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Display, one step per run by interlude_step: r8 = player, r9 = the inputs' sum.
TAVUN_FUNCTION(fn_8c082108) {
    Fn f(ctx, mem, resume_pc, 0x8c082108);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082108: goto entry;
    case 0x8c082120: goto flags_cleared;
    case 0x8c082130: goto white;
    case 0x8c082138: goto drawing_ready;
    case 0x8c082148: goto started6;
    case 0x8c082158: goto started9;
    case 0x8c082170: goto player;
    case 0x8c082180: goto read;
    case 0x8c0821a0: goto finished6;
    case 0x8c0821c0: goto faded;
    case 0x8c0821d0: goto started8;
    case 0x8c0821e0: goto finished8;
    case 0x8c082200: goto black;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    switch (f.ld16(kInterludeStep) & 0xffff) {
    case 0: goto step0;
    case 1: goto step1;
    case 32: goto step32;
    case 33: goto step33;
    case 48: goto step48;
    default: goto out;
    }
step0:
    f.call(0x8c095750, fn_8c095750, 0x8c082120);
flags_cleared:
    r[4] = kWhite;
    r[5] = kWhite;
    r[6] = kWhite;
    f.call(kFullScreenTriangle, fn_8c010978, 0x8c082130);
white:
    f.call(kInitElementDrawing, fn_8c060ff2, 0x8c082138);
drawing_ready:
    r[4] = 6;
    r[5] = 1;
    r[6] = 0;
    f.call(kStartElement, fn_8c06154c, 0x8c082148);
started6:
    r[4] = 9;
    r[5] = 1;
    r[6] = 0;
    f.call(kStartElement, fn_8c06154c, 0x8c082158);
started9:
    f.st16(kInterludeStep, 1);
    goto out;
step1:
    r[8] = 0;
    r[9] = 0;
player:
    if ((f.ld8(game_state::kJoinBits) >> r[8]) & 1) {
        r[4] = r[8];
        r[5] = 2;
        f.call(kInputField, fn_8c07a47e, 0x8c082180);
    read:
        r[9] = (r[9] | r[0]) & 0xffff;
    }
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c082170);
        goto player;
    }
    if (r[9] & kSkipButtons) f.st16(kInterludeStep, 32);
    r[4] = 6;
    r[5] = 0;
    f.call(kElementFinished, fn_8c06175a, 0x8c0821a0);
finished6:
    if (r[0] == 0) goto out;
    f.st16(kInterludeStep, 32);
step32:
    f.call(kFadeOutSound, fn_8c0a1d8e, 0x8c0821c0);
faded:
    r[4] = 8;
    r[5] = 1;
    r[6] = 0;
    f.call(kStartElement, fn_8c06154c, 0x8c0821d0);
started8:
    f.st16(kInterludeStep, 33);
    goto out;
step33:
    r[4] = 8;
    r[5] = 0;
    f.call(kElementFinished, fn_8c06175a, 0x8c0821e0);
finished8:
    if (r[0] == 0) goto out;
    f.st16(kInterludeStep, 48);
step48:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(kFullScreenTriangle, fn_8c010978, 0x8c082200);
black:
    f.st8(kInterludeDone, 1);
out:
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c081b6c, fn_8c081b6c, 0x8c081be8),
    TAVUN_ROW(0x8c081be8, fn_8c081be8, 0x8c081c74),
    TAVUN_ROW(0x8c081c74, fn_8c081c74, 0x8c081cac),
    TAVUN_ROW(0x8c081cac, fn_8c081cac, 0x8c081ce0),
    TAVUN_ROW(0x8c081ce0, fn_8c081ce0, 0x8c082108),
    TAVUN_ROW(0x8c082108, fn_8c082108, 0x8c0822ca),
    TAVUN_ROW(0x8c0822ca, fn_8c0822ca, 0x8c082310),
};

}  // namespace orvex::gen
