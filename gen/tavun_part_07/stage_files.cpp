// The stage files loaded within one call, with the data-file cache's whole-file load: the stage
// file and its index, the stage texture file (unpacked into the work block) and the four common
// texture files (each unpacked into its own block); then the stage palette and both texture
// sets, made resident at once.
//
// fn_8c088c24's six rows share one native body on its 100-byte frame below the pushed r8 and pr:
// +0 the held-block word of a packed file, +4 entry offset, +8 entry kind, +12 entry word, +16
// index count, +20 stage file block, +28 loop counter, +32 the 64-byte name buffer, +96 the
// stage number. The rows after the entry are entered at their blocks; the index loop and the
// common file loop branch back to 0x8c088c74 and 0x8c088d54, so the native stack stays as deep
// however long the index is. Stores carry the address of the row whose block makes them.
#include "gen/tavun_part_07/stage_files.h"

#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_texture_args.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage_loader;

inline constexpr u32 kFrame = 100;
inline constexpr u32 kFrameScratch = 0, kFrameOffset = 4, kFrameKind = 8, kFrameWord = 12;
inline constexpr u32 kFrameCount = 16, kFrameFile = 20, kFrameCounter = 28, kFrameName = 32;
inline constexpr u32 kFrameNumber = 96;

// The rows of the body.
inline constexpr u32 kEntry = 0x8c088c24;
inline constexpr u32 kIndexEntry = 0x8c088c74;
inline constexpr u32 kCounterStep = 0x8c088d0a;
inline constexpr u32 kIndexTest = 0x8c088d0e;
inline constexpr u32 kCommonFile = 0x8c088d54;
inline constexpr u32 kCommonTest = 0x8c088d84;

u32 slot(Fn& f, u32 field) { return f.r[15] + field; }

void stage_files(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case kEntry: goto entry;
    case 0x8c088c44: goto stage_named;
    case 0x8c088c50: goto stage_loaded;
    case kIndexEntry: goto index_entry;
    case 0x8c088cf8: goto registered;
    case kCounterStep: goto counter_step;
    case kIndexTest: goto index_test;
    case 0x8c088d2c: goto texture_named;
    case 0x8c088d38: goto texture_loaded;
    case 0x8c088d44: goto texture_unpacked;
    case 0x8c088d50: goto texture_freed;
    case kCommonFile: goto common_file;
    case 0x8c088d60: goto common_loaded;
    case 0x8c088d6c: goto common_unpacked;
    case 0x8c088d78: goto common_freed;
    case kCommonTest: goto common_test;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kEntry, r[8]);
    f.push_at(kEntry, ctx.pr);
    r[15] -= kFrame;
    f.st32_at(kEntry, slot(f, kFrameNumber), r[4]);
    push_format(f, kEntry, slot(f, kFrameName), kStageFileFormat, true, f.ld32(slot(f, kFrameNumber)));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088c44);
stage_named:
    r[15] += 8;
    r[4] = slot(f, kFrameName);
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c088c50);
stage_loaded:
    f.st32_at(kEntry, kStageFileBlock, r[0]);
    f.st32_at(kEntry, slot(f, kFrameFile), r[0]);
    f.st32_at(kEntry, slot(f, kFrameCount), f.ld32(r[0]));
    f.st32_at(kEntry, slot(f, kFrameCounter), 0);
    goto index_test;

index_entry:  // kinds 0-2 set the sections, kind 3 registers element group 1
    r[8] = f.ld32(slot(f, kFrameCounter));
    f.st32_at(kIndexEntry, slot(f, kFrameWord), f.ld32(f.ld32(slot(f, kFrameFile)) + 4 + 4 * r[8]));
    f.st32_at(kIndexEntry, slot(f, kFrameKind), f.ld32(slot(f, kFrameWord)) >> 24);
    f.st32_at(kIndexEntry, slot(f, kFrameOffset), f.ld32(slot(f, kFrameWord)) & kIndexOffsetMask);
    r[1] = f.ld32(slot(f, kFrameKind));
    r[0] = f.ld32(slot(f, kFrameFile)) + f.ld32(slot(f, kFrameOffset));
    if (r[1] == 0) f.st32_at(kIndexEntry, stage::kDescription, r[0]);
    else if (r[1] == 1) f.st32_at(kIndexEntry, stage::kScriptIndex, r[0]);
    else if (r[1] == 2) f.st32_at(kIndexEntry, stage::kScriptTable, r[0]);
    else if (r[1] == kKindElements) {
        r[4] = f.ld32(slot(f, kFrameFile));
        r[5] = kElementFirstEntry;
        r[6] = kStageTextureSet;
        r[7] = kElementGroup;
        f.push_at(kIndexEntry, kElementGroupWord);
        f.call(0x8c060d00, fn_8c060d00, 0x8c088cf8);
        goto registered;
    }
    goto counter_step;
registered:
    r[15] += 4;
counter_step:
    f.st32_at(kCounterStep, slot(f, kFrameCounter), f.ld32(slot(f, kFrameCounter)) + 1);
index_test:
    if (f.ld32(slot(f, kFrameCounter)) < f.ld32(slot(f, kFrameCount))) {
        f.loop_head(kIndexEntry);
        goto index_entry;
    }
    // The stage texture file, unpacked into the work block.
    push_format(f, kIndexTest, slot(f, kFrameName), kStageTextureFormat, true, f.ld32(slot(f, kFrameNumber)));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088d2c);
texture_named:
    r[15] += 8;
    r[4] = slot(f, kFrameName);
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c088d38);
texture_loaded:
    f.st32_at(kIndexTest, slot(f, kFrameScratch), r[0]);
    r[4] = r[0];
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c088d44);
texture_unpacked:
    f.st32_at(kIndexTest, kStageWorkBlock, r[0]);
    r[4] = slot(f, kFrameScratch);
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088d50);
texture_freed:
    f.st32_at(kIndexTest, slot(f, kFrameCounter), 0);
    goto common_test;

common_file:  // common texture file j, unpacked into its own block
    r[4] = f.ld32(kCommonTextureNames + 4 * f.ld32(slot(f, kFrameCounter)));
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c088d60);
common_loaded:
    f.st32_at(kCommonFile, slot(f, kFrameScratch), r[0]);
    r[4] = r[0];
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c088d6c);
common_unpacked:
    f.st32_at(kCommonFile, kCommonTextureBlocks + 4 * f.ld32(slot(f, kFrameCounter)), r[0]);
    r[4] = slot(f, kFrameScratch);
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088d78);
common_freed:
    f.st32_at(kCommonFile, slot(f, kFrameCounter), f.ld32(slot(f, kFrameCounter)) + 1);
common_test:
    if (f.ld32(slot(f, kFrameCounter)) < kCommonCount) {
        f.loop_head(kCommonFile);
        goto common_file;
    }
    r[0] = 1;
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c088c24) { shared_row<kEntry, stage_files>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c088c74) { shared_row<kIndexEntry, stage_files>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c088d0a) { shared_row<kCounterStep, stage_files>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c088d0e) { shared_row<kIndexTest, stage_files>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c088d54) { shared_row<kCommonFile, stage_files>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c088d84) { shared_row<kCommonTest, stage_files>(ctx, mem, resume_pc); }

// Both texture sets: the stage entries from the work block's index (numbers 33 on), the count
// from stage description list 4; the common entries from the four unpacked blocks (numbers
// 160-163), count 4; each set made resident at once; then the common blocks freed. r14 holds
// the work block, r13 the entry number, r12 the count.
TAVUN_FUNCTION(fn_8c088dc2) {
    Fn f(ctx, mem, resume_pc, 0x8c088dc2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c088dc2: goto entry;
    case 0x8c088de0: goto stage_test;
    case 0x8c088e10: goto source_filled;
    case 0x8c088e24: goto entry_filled;
    case 0x8c088e40: goto counted;
    case 0x8c088e50: goto stage_uploaded;
    case 0x8c088e60: goto common_test;
    case 0x8c088e90: goto common_source_filled;
    case 0x8c088ea4: goto common_entry_filled;
    case 0x8c088ed0: goto common_uploaded;
    case 0x8c088ee0: goto free_test;
    case 0x8c088ef4: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = f.ld32(kStageWorkBlock);
    r[12] = f.ld32(r[14]);
    r[13] = 1;
stage_test:
    if (r[13] >= r[12]) goto stage_filled;
    stage_texture_source(f, 0x8c088dc2);
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c088e10);
source_filled:
    stage_texture_entry(f);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c088e24);
entry_filled:
    r[13] += 1;
    f.loop_head(0x8c088de0);
    goto stage_test;
stage_filled:
    f.call(0x8c087550, fn_8c087550, 0x8c088e40);
counted:
    f.st32(kStageTextureSet + kSetCount, r[0]);
    r[4] = kStageTextureSet;
    f.call(0x8c0f33c6, fn_8c0f33c6, 0x8c088e50);
stage_uploaded:
    r[13] = 0;
common_test:
    if (r[13] >= kCommonCount) goto common_filled;
    source_args(f, 0x8c088dc2, kCommonTextureSources, r[13], f.ld32(kCommonTextureBlocks + 4 * r[13]));
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c088e90);
common_source_filled:
    r[15] += 4;
    entry_args(f, kCommonTextureEntries, kCommonTextureSources, r[13], r[13] + kFirstCommonTexture);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c088ea4);
common_entry_filled:
    r[13] += 1;
    f.loop_head(0x8c088e60);
    goto common_test;
common_filled:
    f.st32(kCommonTextureSet + kSetCount, kCommonCount);
    r[4] = kCommonTextureSet;
    f.call(0x8c0f33c6, fn_8c0f33c6, 0x8c088ed0);
common_uploaded:
    r[13] = 0;
free_test:
    if (r[13] >= kCommonCount) goto done;
    r[4] = kCommonTextureBlocks + 4 * r[13];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088ef4);
freed:
    r[13] += 1;
    f.loop_head(0x8c088ee0);
    goto free_test;
done:
    r[0] = 1;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Palette format 0, then 256 entries from 16 bytes into the work block's first image, from
// palette entry 768 on.
TAVUN_FUNCTION(fn_8c088fa0) {
    Fn f(ctx, mem, resume_pc, 0x8c088fa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c088fa0: goto entry;
    case 0x8c088fb0: goto format_set;
    case 0x8c088fc8: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c012530, fn_8c012530, 0x8c088fb0);
format_set:
    r[0] = f.ld32(kStageWorkBlock);
    r[4] = kPaletteFirst;
    r[5] = kPaletteCount;
    r[6] = r[0] + (f.ld32(r[0] + 4) & kIndexOffsetMask) + kPaletteHeader;
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c088fc8);
uploaded:
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c088c24, fn_8c088c24, 0x8c088c74),
    TAVUN_ROW(0x8c088c74, fn_8c088c74, 0x8c088d0a),
    TAVUN_ROW(0x8c088d0a, fn_8c088d0a, 0x8c088d0e),
    TAVUN_ROW(0x8c088d0e, fn_8c088d0e, 0x8c088d54),
    TAVUN_ROW(0x8c088d54, fn_8c088d54, 0x8c088d84),
    TAVUN_ROW(0x8c088d84, fn_8c088d84, 0x8c088dc2),
    TAVUN_ROW(0x8c088dc2, fn_8c088dc2, 0x8c088fa0),
    TAVUN_ROW(0x8c088fa0, fn_8c088fa0, 0x8c08900c),
};

}  // namespace orvex::gen
