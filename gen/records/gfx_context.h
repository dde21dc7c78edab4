#pragma once

// GfxContext (also known as render_context): a 140-byte render context of the graphics
// library, the words its list layout and region array use, and the 28-byte tile record the
// region array builder hands to the context's tile routine.

#include "runtime/memory.h"

namespace orvex::gen::gfx_context {

inline constexpr u32 kSize = 140;
inline constexpr u32 kSlotIndex = 0;     // the entry's own index 0-3
inline constexpr u32 kTilesAcross = 4;
inline constexpr u32 kTilesDown = 8;
inline constexpr u32 kPassCount = 12;    // list sets, 1 to 8
inline constexpr u32 kCurrentPass = 16;
inline constexpr u32 kTileRoutine = 20;
inline constexpr u32 kAreaBase = 24;
inline constexpr u32 kAreaSize = 28;
inline constexpr u32 kParamBase = 32;
inline constexpr u32 kRegionArray = 36;
inline constexpr u32 kOlBase = 40;
inline constexpr u32 kIspLimit = 44;
inline constexpr u32 kOlLimit = 48;
inline constexpr u32 kNextOpbInit = 52;
inline constexpr u32 kTileClip = 56;    // TA_GLOB_TILE_CLIP value
inline constexpr u32 kBackgroundAddr = 60;
inline constexpr u32 kIspCurrent = 64;
inline constexpr u32 kNextOpb = 68;
inline constexpr u32 kPasses = 72;       // per list set: TA_ALLOC_CTRL, then TA_OL_BASE
inline constexpr u32 kPassSize = 8;
inline constexpr u32 kRegs = 136;        // the context's GfxRenderRegs
inline constexpr u32 kRegsSlotIndex = 0;       // the record's own index 0-7
inline constexpr u32 kRegsFbWCtrl = 4;         // FB_W_CTRL word
inline constexpr u32 kRegsBackground = 8;      // ISP_BACKGND_T word
inline constexpr u32 kRegsBackgroundDepth = 12;  // ISP_BACKGND_D word
inline constexpr u32 kRegsLinestride = 16;     // copy of the FB_W_LINESTRIDE image
inline constexpr u32 kRegsFbXClip = 20;
inline constexpr u32 kRegsFbYClip = 24;
inline constexpr u32 kRegsHscale = 28;         // horizontal-scaling flag given at allocation
inline constexpr u32 kRegsScaler = 36;         // SCALER_CTL word
inline constexpr u32 kRegsYCoeff = 40;
inline constexpr u32 kMaxPasses = 8;

// The context table (GfxContextTable): entries of kSize bytes from +24.
inline constexpr u32 kTable = 0x8c15b1bc;
inline constexpr u32 kTableBytes = 0;        // 952
inline constexpr u32 kTableUsedMask = 4;     // bit n: entry n allocated
inline constexpr u32 kTableUsedCount = 8;
inline constexpr u32 kTableCount = 12;
inline constexpr u32 kTableColumnOrder = 16;
inline constexpr u32 kTableRowOrder = 20;
inline constexpr u32 kTableEntries = 24;
inline constexpr u32 kTableRegsUsedMask = 584;  // bit n: render register record n taken
inline constexpr u32 kTableRegsUsedCount = 588;
inline constexpr u32 kTableRegsPool = 596;      // eight GfxRenderRegs records
inline constexpr u32 kTableLastVscale = 948;
inline constexpr u32 kTableSize = 952;
inline constexpr u32 kEntryCount = 4;
inline constexpr u32 kRegsSize = 44;
inline constexpr u32 kRegsCount = 8;
inline constexpr u32 kTableNode = 0x8c15b574;   // the table's driver node, 24 bytes

inline constexpr u32 kBlockSizes = 0x8c10bb44;  // words per object pointer block, per code
inline constexpr u32 kRegionFlags = 0x8c15b1a4;  // bit 7: an empty entry opens the region array
inline constexpr u32 kValid = 0x8c053c20;        // gfx_ctx_valid
inline constexpr u32 kVramWrite = 0x8c053060;    // copy into video memory at 0xa5000000 + r4

// tile record
inline constexpr u32 kTileRecordSize = 28;
inline constexpr u32 kTileNumber = 0;
inline constexpr u32 kTileX = 4;
inline constexpr u32 kTileY = 8;
inline constexpr u32 kTileAcross = 12;
inline constexpr u32 kTileDown = 16;
inline constexpr u32 kTileEmpty = 20;
inline constexpr u32 kTileLast = 24;

inline constexpr u32 kRegionEntrySize = 24;

}  // namespace orvex::gen::gfx_context

namespace orvex::gen {
namespace render_context = gfx_context;
}
