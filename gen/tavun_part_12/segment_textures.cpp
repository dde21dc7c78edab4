// Segment texture tables: a segment's tiled image becomes a texture set with one entry and one
// descriptor per tile, loaded into texture memory one entry per call, and released again with
// everything else the segment holds.
//
// The descriptors of a set live in a guest heap block of 36 bytes per tile, taken when the
// entries are built; entry 0's descriptor word is that block's address, so a table that is
// allocated but not built holds 0 there, and every release of a table frees the block first.
#include "gen/tavun_part_12/segment_textures.h"

#include "gen/records/scene_images.h"
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_00/set_keys.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;
namespace img = scene_images;

constexpr u32 kEntrySize = 12;
constexpr u32 kDescriptorSize = 36;
constexpr u32 kBuiltFlags = 0x40800000;
constexpr u32 kTextureTypeBase = 0x100;
constexpr u32 kTextureReady = 0x20;

// Tiles of a tiled image: columns x rows, an unsigned product of the two bytes.
u32 tile_count(Fn& f, u32 image) {
    return (f.ld8(image + img::kColumns) & 0xff) * (f.ld8(image + img::kRows) & 0xff);
}

// The entry table's size for `tiles` entries, a multiple of 32.
u32 table_bytes(u32 tiles) { return (kEntrySize * tiles + 31) & ~31u; }

u32 texture_record(u32 segment) { return kSegmentTextures + kSegmentTextureSize * segment; }

}  // namespace

bool descriptor_area(Fn& f, u32 record) {
    f.r[4] = 0;
    const u32 table = f.ld32(record + kTextureSet);
    if (table != 0 && f.ld32(record + kTextureCount) != 0) f.r[4] = f.ld32(table);
    return f.r[4] != 0;
}

// Entry building. r14 = the texture record.
TAVUN_FUNCTION(fn_8c0d89d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d89d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d89d4: goto entry;
    case 0x8c0d89e4: goto area_taken;
    case 0x8c0d89ec: goto table_dropped;
    case 0x8c0d89f4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[6] = 0;
    r[4] = kDescriptorSize * tile_count(f, f.ld32(kSegmentData + 4 * ((f.ld32(r[14] + kSegmentTag) >> 12) - 1)));
    if (r[4] == 0) goto build;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0d89e4);
area_taken:
    r[6] = r[0];
    if (r[6] != 0) goto build;
    r[4] = r[14] + kTextureSet;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d89ec);
table_dropped:
    r[1] = 0;
    f.st32(r[14] + kSegmentTag, r[1]);
    goto done;
build:
    r[4] = f.ld32(kSegmentData + 4 * ((f.ld32(r[14] + kSegmentTag) >> 12) - 1));
    r[5] = f.ld32(r[14] + kTextureSet);
    f.call(0x8c0d8a08, fn_8c0d8a08, 0x8c0d89f4);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// One descriptor and one entry per tile. r14 = image, r13 = its tag, r12 = descriptor area,
// r11 = entry table, r10 = the tile's texels, r9 = tile, r8 = tile count. The descriptor fill's
// height goes in the outgoing argument word at r15.
TAVUN_FUNCTION(fn_8c0d8a08) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8a08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8a08: goto entry;
    case 0x8c0d8a40: goto tile;
    case 0x8c0d8a60: goto described;
    case 0x8c0d8a70: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    for (unsigned n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[11] = r[5];
    r[12] = r[6];
    r[8] = tile_count(f, r[14]);
    r[13] = f.ld32(r[14] + img::kTag);
    r[10] = r[14] + f.ld32(r[14] + img::kTexelOffset);
    r[9] = 0;
tile:
    if (s32(r[9]) >= s32(r[8])) goto done;
    r[4] = r[12] + kDescriptorSize * r[9];
    r[5] = r[10];
    r[6] = kTextureTypeBase | (f.ld8(r[14] + img::kPaletteFormat) & 0xff);
    r[7] = f.ld16(r[14] + img::kTileWidth);
    f.st32(r[15], f.ld16(r[14] + img::kTileHeight));
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0d8a60);
described:
    r[4] = r[11] + kEntrySize * r[9];
    r[5] = r[12] + kDescriptorSize * r[9];
    r[6] = r[13] + r[9];
    r[7] = kBuiltFlags;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0d8a70);
entered:
    r[10] += 2 * f.ld16(r[14] + img::kTileWidth) * f.ld16(r[14] + img::kTileHeight);
    r[9] += 1;
    f.loop_head(0x8c0d8a40);
    goto tile;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (unsigned n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// An arena block of an entry table's size for the image r4.
TAVUN_FUNCTION(fn_8c0d8b34) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8b34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8b34: goto entry;
    case 0x8c0d8b50: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = table_bytes(tile_count(f, r[4]));
    r[4] = kSceneArena;
    f.call(0x8c02364e, fn_8c02364e, 0x8c0d8b50);
allocated:
    ctx.pr = f.pop();
    return f.rts();
}

// Table allocation. r14 = segment, r13 = its texture record, r12 = tile count.
TAVUN_FUNCTION(fn_8c0d8bd4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8bd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8bd4: goto entry;
    case 0x8c0d8c20: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xffff;
    r[0] = 0;
    if (f.ld8(kSegmentUnpackBusy + r[14]) != 0) goto done;
    r[13] = texture_record(r[14]);
    if (f.ld32(r[13] + kTextureSet) != 0) {
        r[0] = f.ld32(r[13] + kSegmentTag) != 0 ? 1 : 0;
        goto done;
    }
    r[12] = tile_count(f, f.ld32(kSegmentData + 4 * r[14]));
    r[4] = kSceneArena;
    r[5] = table_bytes(r[12]);
    f.call(0x8c02364e, fn_8c02364e, 0x8c0d8c20);
allocated:
    if (r[0] == 0) goto done;
    // No descriptor area yet (see descriptor_area); a table of no entries has no entry 0.
    r[1] = 0;
    if (r[12] != 0) f.st32(r[0], r[1]);
    f.st32(r[13] + kTextureSet, r[0]);
    f.st32(r[13] + kTextureCount, r[12]);
    r[1] = f.ld32(f.ld32(kSegmentData + 4 * r[14]) + img::kTag);
    f.st32(r[13] + kSegmentTag, r[1]);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Entry load. r14 = texture record, r13 = entry, r12 = texture memory available, r11 = the
// entry's descriptor. Frame: +0 and +4 the resolve's fifth and sixth arguments, +8 the size
// query (u32 type word, u16 width, u16 height), +16 and +20 the two words of the load's first
// step, +24 the texture header.
TAVUN_FUNCTION(fn_8c0d8cb8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8cb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8cb8: goto entry;
    case 0x8c0d8cd0: goto measured_memory;
    case 0x8c0d8d00: goto sized;
    case 0x8c0d8d20: goto prepared;
    case 0x8c0d8d50: goto resolved;
    case 0x8c0d8d70: goto written;
    case 0x8c0d8d90: goto header_released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 28;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = 1;
    f.call(0x8c0130ac, fn_8c0130ac, 0x8c0d8cd0);
measured_memory:
    r[12] = r[0];
    r[0] = 0xffffffff;
    if (f.ld32(r[14] + kTextureSet) == 0) goto done;
    r[11] = f.ld32(f.ld32(r[14] + kTextureSet) + kEntrySize * r[13]);
    r[1] = f.ld32(r[11] + 4);
    f.st32(r[15] + 8, r[1]);
    r[1] = f.ld16(r[11] + 16);
    f.st16(r[15] + 12, r[1]);
    r[1] = f.ld16(r[11] + 20);
    f.st16(r[15] + 14, r[1]);
    r[4] = r[15] + 8;
    f.call(0x8c012038, fn_8c012038, 0x8c0d8d00);
sized:
    if (r[0] + 10 > r[12]) {
        r[0] = u32(-10);
        goto done;
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15] + 16;
    r[7] = r[15] + 20;
    f.call(0x8c0119c0, fn_8c0119c0, 0x8c0d8d20);
prepared:
    if (r[0] != 0) goto done;
    r[1] = r[15] + 8;
    f.st32(r[15], r[1]);
    r[1] = r[15] + 24;
    f.st32(r[15] + 4, r[1]);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[15] + 16);
    r[7] = f.ld32(r[15] + 20);
    f.call(0x8c012fa2, fn_8c012fa2, 0x8c0d8d50);
resolved:
    if (r[0] != 0) goto done;
    r[4] = f.ld32(r[15] + 24);
    r[5] = f.ld32(r[11]);
    f.call(0x8c012f32, fn_8c012f32, 0x8c0d8d70);
written:
    if (s32(r[0]) >= 0) {
        r[0] = 1;
        goto done;
    }
    r[4] = f.ld32(r[15] + 24);
    f.call(0x8c012f88, fn_8c012f88, 0x8c0d8d90);
header_released:
    r[0] = 0xffffffff;
done:
    r[15] += 28;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The data block of segment r4, unchecked.
TAVUN_FUNCTION(fn_8c0d8dc0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8dc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8dc0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kSegmentData + 4 * (r[4] & 0xffff));
    return f.rts();
}

// Segment release. r14 = segment, r13 = its texture record.
TAVUN_FUNCTION(fn_8c0d9048) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9048);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d9048: goto entry;
    case 0x8c0d9070: goto textures_released;
    case 0x8c0d9080: goto area_freed;
    case 0x8c0d9090: goto table_freed;
    case 0x8c0d90c0: goto data_freed;
    case 0x8c0d90d0: goto source_freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xffff;
    if (r[14] > kSegmentCount - 1) goto done;
    r[13] = texture_record(r[14]);
    if (f.ld32(r[13] + kTextureSet) == 0) goto table_freed;
    r[4] = r[13];
    f.call(0x8c012928, fn_8c012928, 0x8c0d9070);
textures_released:
    if (descriptor_area(f, r[13])) f.call(0x8c021a08, fn_8c021a08, 0x8c0d9080);
area_freed:
    r[4] = r[13] + kTextureSet;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d9090);
table_freed:
    r[1] = f.ld8(kSegmentFlags + r[14]) & ~kTextureReady;
    f.st8(kSegmentFlags + r[14], r[1]);
    r[1] = 0;
    f.st32(r[13] + kSegmentTag, r[1]);
    r[4] = kSegmentData + 4 * r[14];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d90c0);
data_freed:
    r[4] = kSegmentSource + 4 * r[14];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d90d0);
source_freed:
    r[1] = 0;
    f.st8(kSegmentReading + r[14], r[1]);
    f.st8(kSegmentUnpackBusy + r[14], r[1]);
    f.st8(kSegmentFlags + r[14], r[1]);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d89d4, fn_8c0d89d4, 0x8c0d8a08),
    TAVUN_ROW(0x8c0d8a08, fn_8c0d8a08, 0x8c0d8b34),
    TAVUN_ROW(0x8c0d8b34, fn_8c0d8b34, 0x8c0d8b84),
    TAVUN_ROW(0x8c0d8bd4, fn_8c0d8bd4, 0x8c0d8cb8),
    TAVUN_ROW(0x8c0d8cb8, fn_8c0d8cb8, 0x8c0d8dc0),
    TAVUN_ROW(0x8c0d8dc0, fn_8c0d8dc0, 0x8c0d8de4),
    TAVUN_ROW(0x8c0d9048, fn_8c0d9048, 0x8c0d9134),
};

}  // namespace orvex::gen
