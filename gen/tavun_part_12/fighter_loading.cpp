// The fighter data loaders: the common data of selector 48, the data of selector 49, the six
// fighters with their palettes and linked actors, then the texture cells. Each step routine
// returns 0 while its work is outstanding and 1 when done, keeping its progress in a state byte.
#include "gen/tavun_part_12/fighter_loading.h"

#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_08/palette_load.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_12/linked_actors.h"
#include "gen/tavun_part_12/palette_files.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// Not translated yet: called by address.
constexpr u32 kTextureSetsIdle = 0x8c091e82;   // r0 1 when no texture-set load runs
constexpr u32 kQueueTextureSet = 0x8c091f22;   // r4 texture-set record
constexpr u32 kLoadFightPalette = 0x8c091d88;  // r4 file name: r0 1 when done
constexpr u32 kLoadFighterPalette = 0x8c0cf324;  // r4 TeamSlot, r5 fighter: r0 0 waiting
constexpr u32 kLoadLinkedActor = 0x8c0d06a6;     // r4 char_id, r5 actor 0 or 1: r0 0 waiting

// The fighter loader's frame: the stack word of the cell source set-up, then the heap's total and
// largest free block.
constexpr u32 kStackArg = 0;
constexpr u32 kFreeTotal = 4;
constexpr u32 kFreeLargest = 8;
constexpr u32 kLoaderFrame = 12;
constexpr u32 kCellSourceWidth = 0x500;
constexpr u32 kCellSourceRows = 8;
constexpr u32 kCellSourceStride = 128;

// The common-data loader's frame: its stack word, then the selector byte.
constexpr u32 kCommonStackArg = 0;
constexpr u32 kSelector = 4;
constexpr u32 kCommonFrame = 8;
constexpr u32 kTextureEntryBytes = 0x4000;

// The one-fighter loader's frame: the TeamSlot, then the fighter index byte.
constexpr u32 kSlot = 0;
constexpr u32 kFighter = 4;
constexpr u32 kFighterFrame = 8;

}  // namespace

// Releases the character data of the fighter in TeamSlot r4 and of its linked actors; r14 keeps
// the char_id.
TAVUN_FUNCTION(fn_8c0cc184) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc184);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc184: goto entry;
    case 0x8c0cc198: goto own_released;
    case 0x8c0cc1b4: goto first_released;
    case 0x8c0cc1d0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld8(r[4] + player::kSlotFightCharId) & 0xff;
    r[4] = r[14];
    f.call(0x8c0be9c4, fn_8c0be9c4, 0x8c0cc198);
own_released:
    r[4] = f.ld8(kLinkedActorTable + 4 * r[14]) & 0xff;
    if (r[4] == kNoSelector) goto first_released;
    f.call(0x8c0be9c4, fn_8c0be9c4, 0x8c0cc1b4);
first_released:
    r[4] = f.ld8(kLinkedActorTable + 4 * r[14] + 2) & 0xff;
    if (r[4] == kNoSelector) goto done;
    f.call(0x8c0be9c4, fn_8c0be9c4, 0x8c0cc1d0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The fighter data loader; r14 the address of its state byte, r13 the texture cell.
TAVUN_FUNCTION(fn_8c0cce08) {
    Fn f(ctx, mem, resume_pc, 0x8c0cce08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cce08: goto entry;
    case 0x8c0cce34: goto queried;
    case 0x8c0cce44: goto common_step;
    case 0x8c0cce58: goto waiting;
    case 0x8c0cce74: goto shared_step;
    case 0x8c0cce88: goto measured;
    case 0x8c0ccec0: goto fighter_step;
    case 0x8c0ccef0: goto cells_measured;
    case 0x8c0ccf00: goto cells_char;
    case 0x8c0ccf18: goto cell;
    case 0x8c0ccf20: goto cell;
    case 0x8c0ccf3c: goto cell_done;
    case 0x8c0ccf60: goto cells_registered;
    case 0x8c0ccf80: goto sets_idle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kLoaderFrame;
    r[14] = r[4];
    r[1] = f.ld8(r[14]) & 0xff;
    if (r[1] == 0) goto common;
    if (r[1] == 3) goto shared;
    if (r[1] >= 4 && r[1] <= 9) goto fighter;
    if (r[1] == 10) goto cells;
    if (r[1] == 11) goto texture_sets;
    if (r[1] == 12) goto finished;
    goto waiting;

common:
    r[4] = 1;
    f.call(0x8c0130ac, fn_8c0130ac, 0x8c0cce34);
queried:
    r[4] = kCommonSelector;
    f.call(0x8c0cd1cc, fn_8c0cd1cc, 0x8c0cce44);
common_step:
    if (r[0] != 0) f.st8(r[14], 3);
    r[4] = 1;
    f.call(0x8c0130ac, fn_8c0130ac, 0x8c0cce58);
    goto waiting;

shared:
    r[4] = kSharedSelector;
    f.call(0x8c0bdc70, fn_8c0bdc70, 0x8c0cce74);
shared_step:
    if (r[0] == 0) goto waiting;
    r[4] = r[15] + kFreeTotal;
    r[5] = r[15] + kFreeLargest;
    f.call(0x8c0218ca, fn_8c0218ca, 0x8c0cce88);
measured:
    f.st32(kFreeHeapAfterLoad, f.ld32(r[15] + kFreeTotal));
    f.st8(kFighterLoadSubstate, 0);
    f.st8(r[14], f.ld8(r[14]) + 1);
    goto waiting;

fighter:
    r[1] = 4 * (r[1] - 4);
    r[4] = f.ld32(kFightSlotTable + r[1]);
    r[5] = f.ld32(kFightSlotIndex + r[1]);
    f.call(0x8c0cd0dc, fn_8c0cd0dc, 0x8c0ccec0);
fighter_step:
    if ((r[0] & 0xff) == 0) goto waiting;
    f.st8(kFighterLoadSubstate, 0);
    f.st8(r[14], f.ld8(r[14]) + 1);
    goto waiting;

cells:
    r[4] = r[15] + kFreeTotal;
    r[5] = r[15] + kFreeLargest;
    f.call(0x8c0218ca, fn_8c0218ca, 0x8c0ccef0);
cells_measured:
    r[4] = f.ld8(player::team_slot(0, 0) + player::kSlotFightCharId);
    f.call(0x8c0bca62, fn_8c0bca62, 0x8c0ccf00);
cells_char:
    f.st32(r[15] + kStackArg, kCellSourceStride);
    r[4] = kCellTextureSource;
    r[5] = 0;
    r[6] = kCellSourceWidth;
    r[7] = kCellSourceRows;
    r[13] = 0;
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0ccf18);
cell:
    r[4] = kCellTextureEntries + 12 * r[13];
    r[5] = kCellTextureSource;
    r[6] = kCellTextureFirst + r[13];
    r[7] = kCellTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0ccf3c);
cell_done:
    r[13] += 1;
    if (r[13] < kCellTextureCount) {
        f.loop_head(0x8c0ccf20);
        goto cell;
    }
    f.st32(kCellTextureSet + 4, kCellTextureCount);
    r[4] = kCellTextureSet;
    f.call(0x8c0f33c6, fn_8c0f33c6, 0x8c0ccf60);
cells_registered:
    f.st8(r[14], 11);
    goto waiting;

texture_sets:
    f.call(kTextureSetsIdle, fn_8c091e82, 0x8c0ccf80);
sets_idle:
    if (r[0] == 0) goto waiting;
    f.st8(r[14], 12);
finished:
    r[0] = 1;
    goto done;
waiting:
    r[0] = 0;
done:
    r[15] += kLoaderFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Loads one fighter: its character data, its palette, then its two linked actors.
TAVUN_FUNCTION(fn_8c0cd0dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0cd0dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd0dc: goto entry;
    case 0x8c0cd130: goto char_step;
    case 0x8c0cd150: goto palette_step;
    case 0x8c0cd168: goto first_actor_step;
    case 0x8c0cd180: goto second_actor_step;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFighterFrame;
    f.st32(r[15] + kSlot, r[4]);
    f.st8(r[15] + kFighter, r[5]);
    if ((f.ld8(r[4] + player::kSlotFightCharId) & 0xff) == player::kNoChar)
        f.st8(r[4] + player::kSlotFightCharId, 0);
    r[6] = f.ld8(r[4] + player::kSlotFightCharId) & 0xff;
    r[1] = f.ld8(kFighterLoadSubstate) & 0xff;
    if (r[1] == 0) {
        r[4] = r[6];
        f.call(0x8c0bdc70, fn_8c0bdc70, 0x8c0cd130);
        goto char_step;
    }
    if (r[1] == 1) {
        if (f.ld32(kTextureSetLoadState) != 0xffffffff) goto waiting;
        r[4] = f.ld32(r[15] + kSlot);
        r[5] = f.ld8(r[15] + kFighter);
        f.call(kLoadFighterPalette, fn_8c0cf324, 0x8c0cd150);
        goto palette_step;
    }
    if (r[1] == 2) {
        r[4] = r[6];
        r[5] = 0;
        f.call(kLoadLinkedActor, fn_8c0d06a6, 0x8c0cd168);
        goto first_actor_step;
    }
    if (r[1] == 3) {
        r[4] = r[6];
        r[5] = 1;
        f.call(kLoadLinkedActor, fn_8c0d06a6, 0x8c0cd180);
        goto second_actor_step;
    }
    goto waiting;
char_step:
palette_step:
first_actor_step:
    if (r[0] != 0) f.st8(kFighterLoadSubstate, f.ld8(kFighterLoadSubstate) + 1);
    goto waiting;
second_actor_step:
    if (r[0] == 0) goto waiting;
    f.st8(kFighterLoadSubstate, 0);
    r[0] = 1;
    goto done;
waiting:
    r[0] = 0;
done:
    r[15] += kFighterFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Loads the common data of selector r4: character data and texture entries, texture set, data
// tables and the fight palette file.
TAVUN_FUNCTION(fn_8c0cd1cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0cd1cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd1cc: goto entry;
    case 0x8c0cd210: goto char_loaded;
    case 0x8c0cd230: goto advance;
    case 0x8c0cd244: goto advance;
    case 0x8c0cd260: goto advance;
    case 0x8c0cd274: goto palette_step;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kCommonFrame;
    f.st8(r[15] + kSelector, r[4]);
    r[1] = f.ld8(kCommonDataLoadState);
    if (r[1] == 0) {
        r[4] = f.ld8(r[15] + kSelector) & 0xff;
        f.call(0x8c0bdc70, fn_8c0bdc70, 0x8c0cd210);
        goto char_loaded;
    }
    if (r[1] == 1) {
        r[4] = kCommonTextureSet;
        f.call(kQueueTextureSet, fn_8c091f22, 0x8c0cd244);
        goto advance;
    }
    if (r[1] == 2) {
        if (f.ld32(kTextureSetLoadState) != 0xffffffff) goto waiting;
        r[4] = f.ld8(r[15] + kSelector) & 0xff;
        f.call(0x8c0bed72, fn_8c0bed72, 0x8c0cd260);
        goto advance;
    }
    if (r[1] == 3) {
        r[4] = kPaletteFileName;
        f.call(kLoadFightPalette, fn_8c091d88, 0x8c0cd274);
        goto palette_step;
    }
    f.st8(kCommonDataLoadState, 0);
    if (r[1] == 4) {
        r[0] = 1;
        goto done;
    }
    goto waiting;
char_loaded:
    if (r[0] == 0) goto waiting;
    f.st32(r[15] + kCommonStackArg, kTextureEntryBytes);
    r[4] = f.ld8(r[15] + kSelector) & 0xff;
    r[5] = kCommonTextureSet;
    r[6] = kTextureEntryStorage;
    r[7] = kTextureEntryStorage2;
    f.call(0x8c0be740, fn_8c0be740, 0x8c0cd230);
    goto advance;
palette_step:
    if (r[0] == 0) goto waiting;
advance:
    f.st8(kCommonDataLoadState, f.ld8(kCommonDataLoadState) + 1);
waiting:
    r[0] = 0;
done:
    r[15] += kCommonFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cc184, fn_8c0cc184, 0x8c0cc1ec),
    TAVUN_ROW(0x8c0cce08, fn_8c0cce08, 0x8c0cd0dc),
    TAVUN_ROW(0x8c0cd0dc, fn_8c0cd0dc, 0x8c0cd1cc),
    TAVUN_ROW(0x8c0cd1cc, fn_8c0cd1cc, 0x8c0cd2c8),
};

}  // namespace orvex::gen
