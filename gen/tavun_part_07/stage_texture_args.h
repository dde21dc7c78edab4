#pragma once

// Argument set-up shared by the stage loaders: the file-name formatting call and the record
// fills of a stage or common texture.

#include "gen/guest.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_loader.h"

namespace orvex::gen::stage_loader {

// Pushes the format's argument (when it has one) and the format for the string formatting
// call, whose r4 is `buffer`.
inline void push_format(Fn& f, u32 pc, u32 buffer, u32 format, bool with_argument, u32 argument) {
    f.r[4] = buffer;
    if (with_argument) f.push_at(pc, argument);
    f.push_at(pc, format);
}

// Index entry `number` of the file at `block`: r0 = its offset, r1 = its kind.
inline void index_entry(Fn& f, u32 block, u32 number) {
    u32* r = f.r;
    r[0] = f.ld32(block + 4 + 4 * number);
    r[1] = r[0] >> 24;
    r[0] &= kIndexOffsetMask;
}

// The TextureSource fill of texture k: r4 the source, r5 = `image`, r6 = r7 = 0, stack word 0.
inline void source_args(Fn& f, u32 pc, u32 sources, u32 k, u32 image) {
    u32* r = f.r;
    r[4] = sources + kSourceSize * k;
    r[5] = image;
    r[6] = 0;
    r[7] = 0;
    f.push_at(pc, 0);
}

// The TextureEntry fill of texture k: its source, texture number and the new control word.
inline void entry_args(Fn& f, u32 entries, u32 sources, u32 k, u32 number) {
    u32* r = f.r;
    r[4] = entries + kEntrySize * k;
    r[5] = sources + kSourceSize * k;
    r[6] = number;
    r[7] = kControlWord;
}

// Stage texture r13 - 1 of the texture file r14 (entry r13, after the palette): its image pointer
// stored and the TextureSource fill's arguments pushed.
inline void stage_texture_source(Fn& f, u32 pc) {
    u32* r = f.r;
    index_entry(f, r[14], r[13]);
    f.st32_at(pc, stage::kTextureChunks + 4 * (r[13] - 1), r[14] + r[0]);
    source_args(f, pc, kStageTextureSources, r[13] - 1, r[14] + r[0]);
}
// After the source fill: its stack word dropped, the TextureEntry fill's arguments (33 + k).
inline void stage_texture_entry(Fn& f) {
    u32* r = f.r;
    r[15] += 4;
    entry_args(f, kStageTextureEntries, kStageTextureSources, r[13] - 1, r[13] + kFirstStageTexture - 1);
}

}  // namespace orvex::gen::stage_loader
