#pragma once

// TileStrip, the strip of cells the actor drawing builds in its frame, and the per-frame words of
// the cell block pool and the strip texture ring.

#include "runtime/memory.h"

namespace orvex::gen::tile_strip {

inline constexpr u32 kDrawParams = 0x00;  // u32 SpriteObject
inline constexpr u32 kQuadPtr = 0x04;     // u32 four TexturedVertex receiving the strip quad
inline constexpr u32 kFrameNum = 0x08;    // u32 the layer's frame number
inline constexpr u32 kCell = 0x0c;        // u32 cell to append; after a flush the texture entry
inline constexpr u32 kEntryBase = 0x14;   // u32 base entry of reused strip textures
inline constexpr u32 kLinkedStamp = 0x18; // u32: -1 registers new strips, else the running entry
inline constexpr u32 kX = 0x1c;           // s16 origin, world
inline constexpr u32 kY = 0x1e;           // s16
inline constexpr u32 kCellCount = 0x22;   // s16 cells in the strip, 0..16
inline constexpr u32 kBlankRun = 0x24;    // s16 blank cells waiting
inline constexpr u32 kScaleX = 0x28;      // f32
inline constexpr u32 kScaleY = 0x2c;      // f32
inline constexpr u32 kFlip = 0x30;        // u8: bit 1 horizontal, bit 0 vertical
inline constexpr u32 kShadowX = 0x32;     // s16
inline constexpr u32 kShadowY = 0x34;     // s16 floor reference of the shadow copy
inline constexpr u32 kShadowFlag = 0x36;  // u8
inline constexpr u32 kShadowZ = 0x38;     // f32

inline constexpr u32 kDrawStamp = 0x8c21b1f4;       // u32 next strip_texture_set entry, 0..1023
inline constexpr u32 kCellBlockCount = 0x8c21b1fc;  // u32 blocks used this frame
inline constexpr u32 kCellBlockPool = 0x8c21b200;   // 32-byte blocks
inline constexpr u32 kStripTextureSet = 0x8c12afec;
inline constexpr u32 kCellTextureSet = 0x8c12f154;  // 16 cells of 32 bytes per entry
inline constexpr u32 kCellSize = 32;
inline constexpr u32 kStripRing = 1024;

}  // namespace orvex::gen::tile_strip
