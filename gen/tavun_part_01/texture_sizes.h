#pragma once

// Byte counts of a VQ texture of descriptor kind 3 (codebook shorter than 2048 bytes) from the
// program image's size tables, shared by the upload and the range update.

#include "gen/guest.h"
#include "gen/records/gfx_texture_desc.h"

namespace orvex::gen::texture {

inline constexpr u32 kCodebookBytes = 0x8c116cd8;
inline constexpr u32 kCodebookBytesMip = 0x8c116cf4;
inline constexpr u32 kIndexBytes = 0x8c116d10;
inline constexpr u32 kIndexBytesMip = 0x8c116d2c;  // plus 10
inline constexpr u32 kFormat2Bytes = 0x8c116d48;   // plus 4
inline constexpr u32 kIndexOffset = 2048;          // the index data's place after the codebook
inline constexpr u32 kSizeCodeRoutine = 0x8c011dbe;
inline constexpr u32 kTransferRoutine = 0x8c040ec0;

// cb and ix of the descriptor at `descriptor` for the size code `code`.
inline void vq_sizes(Fn& f, u32 descriptor, u32 code, u32& cb, u32& ix) {
    if (f.ld32(descriptor + gfx_texture_desc::kModeBits) & 0x80000000) {
        cb = f.ld32(kCodebookBytesMip + 4 * code);
        ix = f.ld32(kIndexBytesMip + 4 * code) + 10;
    } else {
        cb = f.ld32(kCodebookBytes + 4 * code);
        ix = f.ld32(kIndexBytes + 4 * code);
    }
}
// The arguments of the texture-memory transfer, without completion callback.
inline void transfer_args(Fn& f, u32 offset, u32 source, u32 count) {
    f.r[4] = offset;
    f.r[5] = source;
    f.r[6] = count;
    f.r[7] = 0;
}

}  // namespace orvex::gen::texture
