#pragma once

// The background plane: the polygon the PVR draws behind everything, described by a tag in video
// memory that ISP_BACKGND_T points at.

#include "render/frame.h"

namespace orvex::render {

// Byte offset in the 8 MiB video-memory array (64-bit layout) of an address in the 32-bit view:
// the two 4 MiB halves of that view interleave word by word.
constexpr u32 vram_map32(u32 a) {
    return (a & 3) + (a & 0x3ffffc) * 2 + ((a >> 22) & 1) * 4;
}

// Adds the background quad to the front of the opaque list. `pvr_regs` is the PVR register block
// (see render/pvr_regs.h). Returns false, leaving the frame unchanged, when an argument is null or
// zero or the background tag is empty.
bool add_background(Frame& frame, const u32* pvr_regs, const u8* vram, u64 vram_size);

}  // namespace orvex::render
