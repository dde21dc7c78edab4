// Tiled image set-up: the palette goes into a bank of palette RAM, and every tile becomes an
// entry of the caller's texture set with its own descriptor. Palettes other than 0, 16 or 256
// entries are refused, and a bank is clipped at the end of palette RAM. A palette bank is only
// given to an entry that is resident (the bank step reads the entry's texture header).
//
// The time-sliced set-up keeps its descriptors in a guest heap block that outlives the calls
// (entry 0's descriptor word names it) and releases it once the set has loaded.
#include "gen/tavun_part_13/tiled_image_setup.h"

#include <algorithm>

#include "gen/fpu.h"
#include "gen/records/scene_flow.h"
#include "gen/records/scene_images.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_08/ticks.h"
#include "gen/tavun_part_14/load_request.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace img = scene_images;
namespace ts = texture_set;
using scene_flow::kTileLoadPhase;

constexpr u32 kPaletteRamEntries = 1024;
constexpr u32 kBankEntries = 16;
constexpr u32 kDescriptorSize = 36;
constexpr u32 kBuiltFlags = 0x40800000;
constexpr u32 kIdle = 0xffffffff;
constexpr u32 kTimeSlice = 13;  // elapsed-time units a call may spend loading

u32 tile_count(Fn& f, u32 image) {
    return (f.ld8(image + img::kColumns) & 0xff) * (f.ld8(image + img::kRows) & 0xff);
}

u32 palette_entries(Fn& f, u32 image) { return f.ld16(image + img::kPaletteSize) & 0xffff; }

bool palette_supported(u32 entries) { return entries == 0 || entries == 16 || entries == 256; }

// The texture type word of every tile and the bytes of one tile's texels.
struct TileFormat {
    u32 type, bytes;
};
TileFormat tile_format(Fn& f, u32 image) {
    const u32 w = f.ld16(image + img::kTileWidth), h = f.ld16(image + img::kTileHeight);
    const u32 entries = palette_entries(f, image);
    u32 type = (f.ld8(image + img::kPaletteFormat) & 0xff) | (w == h ? 0x100 : 0x900);
    if (entries == 16) type |= 0x500;
    if (entries == 256) type |= 0x700;
    return {type, entries == 0 ? 2 * w * h : w * h};
}

// Both set-ups keep the image in r14, the texture set in r13, the bank in r12, the entry table
// in r10 and the tile in r9.
// r4-r6 for the palette upload into the bank.
void palette_args(Fn& f) {
    f.r[4] = f.r[14];
    f.r[5] = f.r[12];
    f.r[6] = 0;
}

// Writes the texture set (the table, one entry per tile), starts at tile 0 and sets r4 for the
// set's selection.
void write_set(Fn& f) {
    f.st32(f.r[13] + ts::kTable, f.r[10]);
    f.r[1] = tile_count(f, f.r[14]);
    f.st32(f.r[13] + ts::kCount, f.r[1]);
    f.r[9] = 0;
    f.r[4] = f.r[13];
}

// Fills r4-r7 and the outgoing word at r15 for the descriptor fill of tile `k` at `descriptor`.
void descriptor_args(Fn& f, u32 image, u32 descriptor, u32 k) {
    const TileFormat format = tile_format(f, image);
    f.r[4] = descriptor;
    f.r[5] = image + f.ld32(image + img::kTexelOffset) + k * format.bytes;
    f.r[6] = format.type;
    f.r[7] = f.ld16(image + img::kTileWidth);
    f.st32(f.r[15], f.ld16(image + img::kTileHeight));
}

// Fills r4-r7 for the entry fill of entry `k`.
void entry_args(Fn& f, u32 table, u32 descriptor, u32 number) {
    f.r[4] = table;
    f.r[5] = descriptor;
    f.r[6] = number;
    f.r[7] = kBuiltFlags;
}

// r4, r5 for the palette bank step of entry `k`, when the image has a palette and the entry is
// resident.
bool bank_args(Fn& f, u32 image, u32 table, u32 k, u32 bank) {
    if (palette_entries(f, image) == 0) return false;
    if (!(f.ld32(table + ts::kRecordSize * k + ts::kRecordTcw) & ts::kResident)) return false;
    f.r[4] = k;
    f.r[5] = bank;
    return true;
}

}  // namespace

// Palette upload. r14 = image, r13 = first palette entry.
TAVUN_FUNCTION(fn_8c0de6c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0de6c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de6c2: goto entry;
    case 0x8c0de6e0: goto formatted;
    case 0x8c0de700: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = (r[5] & 0xff) * kBankEntries;
    r[1] = palette_entries(f, r[14]);
    if (r[1] == 0 || !palette_supported(r[1]) || r[13] >= kPaletteRamEntries) goto done;
    r[4] = f.ld8(r[14] + img::kPaletteFormat) & 0xff;
    f.call(0x8c012530, fn_8c012530, 0x8c0de6e0);
formatted:
    r[4] = r[13];
    r[5] = std::min(palette_entries(f, r[14]), kPaletteRamEntries - r[13]);
    r[6] = r[14] + f.ld32(r[14] + img::kPaletteOffset);
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c0de700);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Immediate set-up. r14 = image, r13 = texture set, r12 = bank, r11 = number of tile 0,
// r10 = entry table, r9 = tile. Frame: +0 the descriptor fill's fifth argument, +4 the one
// descriptor, refilled for every tile.
TAVUN_FUNCTION(fn_8c0de74c) {
    Fn f(ctx, mem, resume_pc, 0x8c0de74c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de74c: goto entry;
    case 0x8c0de780: goto allocated;
    case 0x8c0de790: goto palette_done;
    case 0x8c0de7c0: goto tile;
    case 0x8c0de7d0: goto tile;
    case 0x8c0de800: goto described;
    case 0x8c0de810: goto entered;
    case 0x8c0de820: goto loaded;
    case 0x8c0de830: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[7] + f.stack_word(0);
    for (unsigned n = 9; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4 + kDescriptorSize;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6] & 0xff;
    r[11] = r[1];
    r[0] = 0;
    if (!palette_supported(palette_entries(f, r[14]))) goto done;
    r[4] = ts::kRecordSize * tile_count(f, r[14]);
    f.call(0x8c02193a, fn_8c02193a, 0x8c0de780);
allocated:
    r[10] = r[0];
    if (r[10] == 0) goto done;
    palette_args(f);
    f.call(0x8c0de6c2, fn_8c0de6c2, 0x8c0de790);
palette_done:
    write_set(f);
    f.call(0x8c01306a, fn_8c01306a, 0x8c0de7c0);
tile:
    if (s32(r[9]) >= s32(f.ld32(r[13] + ts::kCount))) goto built;
    descriptor_args(f, r[14], r[15] + 4, r[9]);
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0de800);
described:
    entry_args(f, r[10] + ts::kRecordSize * r[9], r[15] + 4, r[11] + r[9]);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0de810);
entered:
    r[4] = r[9];
    f.call(0x8c0f3408, fn_8c0f3408, 0x8c0de820);
loaded:
    if (bank_args(f, r[14], r[10], r[9], r[12])) f.call(0x8c0124c2, fn_8c0124c2, 0x8c0de830);
next:
    r[9] += 1;
    f.loop_head(0x8c0de7d0);
    goto tile;
built:
    r[0] = r[10];
done:
    r[15] += 4 + kDescriptorSize;
    ctx.pr = f.pop();
    for (unsigned n = 14; n >= 9; --n) r[n] = f.pop();
    return f.rts();
}

// Time-sliced set-up. r14 = image, r13 = texture set, r12 = bank, r11 = number of tile 0,
// r10 = entry table, then the load's result, r9 = tile, r8 = descriptor block. Frame: +0 the
// descriptor fill's fifth argument.
TAVUN_FUNCTION(fn_8c0de954) {
    Fn f(ctx, mem, resume_pc, 0x8c0de954);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de954: goto entry;
    case 0x8c0de980: goto table_taken;
    case 0x8c0de990: goto block_taken;
    case 0x8c0de9a0: goto refused;
    case 0x8c0de9b0: goto palette_done;
    case 0x8c0de9c0: goto tile;
    case 0x8c0de9d0: goto tile;
    case 0x8c0dea00: goto described;
    case 0x8c0dea10: goto entered;
    case 0x8c0dea20: goto next;
    case 0x8c0dea30: goto slice;
    case 0x8c0dea40: goto timed;
    case 0x8c0dea50: goto requested;
    case 0x8c0dea60: goto result;
    case 0x8c0dea80: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[7] + f.stack_word(0);
    for (unsigned n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6] & 0xff;
    r[11] = r[1];
    if (f.ld32(kTileLoadPhase) != kIdle) goto load;
    r[0] = 0;
    if (!palette_supported(palette_entries(f, r[14]))) goto done;
    r[4] = ts::kRecordSize * tile_count(f, r[14]);
    f.call(0x8c02193a, fn_8c02193a, 0x8c0de980);
table_taken:
    r[10] = r[0];
    if (r[10] == 0) goto done;
    r[8] = 0;
    r[4] = kDescriptorSize * tile_count(f, r[14]);
    if (r[4] == 0) goto set_up;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0de990);
block_taken:
    r[8] = r[0];
    if (r[8] != 0) goto set_up;
    r[4] = r[10];
    f.call(0x8c021a08, fn_8c021a08, 0x8c0de9a0);
refused:
    r[0] = 0;
    goto done;
set_up:
    palette_args(f);
    f.call(0x8c0de6c2, fn_8c0de6c2, 0x8c0de9b0);
palette_done:
    write_set(f);
    f.call(0x8c01306a, fn_8c01306a, 0x8c0de9c0);
tile:
    if (s32(r[9]) >= s32(tile_count(f, r[14]))) goto built;
    descriptor_args(f, r[14], r[8] + kDescriptorSize * r[9], r[9]);
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0dea00);
described:
    entry_args(f, r[10] + ts::kRecordSize * r[9], r[8] + kDescriptorSize * r[9], r[11] + r[9]);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0dea10);
entered:
    if (bank_args(f, r[14], r[10], r[9], r[12])) f.call(0x8c0124c2, fn_8c0124c2, 0x8c0dea20);
next:
    r[9] += 1;
    f.loop_head(0x8c0de9d0);
    goto tile;
built:
    r[1] = 0;
    f.st32(kTileLoadPhase, r[1]);
load:
    r[10] = 0;
slice:
    f.call(0x8c095064, fn_8c095064, 0x8c0dea40);
timed:
    if (fpu::ftrc_unsigned(ctx.fr[0]) > kTimeSlice) goto ended;
    r[4] = r[13];
    f.call(0x8c0f3448, fn_8c0f3448, 0x8c0dea50);
requested:
    if (r[0] != 0xffffffff) goto result;
    r[4] = r[13];
    f.call(0x8c0f3448, fn_8c0f3448, 0x8c0dea60);
result:
    r[10] = r[0];
    if (r[10] == 1) goto ended;
    f.loop_head(0x8c0dea30);
    goto slice;
ended:
    if (r[10] == 0) {
        r[1] = 0;
        f.st32(kTileLoadPhase, r[1]);
        r[0] = 0;
        goto done;
    }
    r[1] = kIdle;
    f.st32(kTileLoadPhase, r[1]);
    // Loaded: the descriptors are no longer needed (a failed load keeps them for a retry).
    if (r[10] != 1 || f.ld32(r[13] + ts::kCount) == 0) goto finished;
    r[4] = f.ld32(f.ld32(r[13] + ts::kTable));
    if (r[4] != 0) f.call(0x8c021a08, fn_8c021a08, 0x8c0dea80);
finished:
    r[0] = f.ld32(r[13] + ts::kTable);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (unsigned n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0de6c2, fn_8c0de6c2, 0x8c0de74c),
    TAVUN_ROW(0x8c0de74c, fn_8c0de74c, 0x8c0de954),
    TAVUN_ROW(0x8c0de954, fn_8c0de954, 0x8c0dec08),
};

}  // namespace orvex::gen
