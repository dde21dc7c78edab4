#pragma once

// The background plane: the polygon the PVR draws behind everything, described by a tag in video
// memory that ISP_BACKGND_T points at.

#include "render/frame.h"

namespace orvex::render {

// Adds the background quad to the front of the opaque list. `pvr_regs` is the PVR register block
// (see render/pvr_regs.h); `vram` the 8 MiB video memory in the 64-bit layout, while the tag's
// addresses are in the 32-bit view (mapped with DcMemory::vram_map32). Returns false, leaving the
// frame unchanged, when an argument is null or zero or the background tag is empty.
bool add_background(Frame& frame, const u32* pvr_regs, const u8* vram, u64 vram_size);

}  // namespace orvex::render
