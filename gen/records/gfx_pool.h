#pragma once

// The texture memory pool: GfxPoolBlock (also known as vram_allocator) at guest 0x8c122104,
// its two pools of GfxPoolNode blocks (vram_block, 24 bytes) with used and free lists, and the
// GfxSlotPage records (vram_page, 76 bytes) that cut a block into slots of a GfxSlotClass
// (vram_size_class, 20 bytes).

#include "runtime/memory.h"

namespace orvex::gen::gfx_pool {

inline constexpr u32 kBase = 0x8c122104;
inline constexpr u32 kMode = 0;
inline constexpr u32 kNodeCount = 8;
inline constexpr u32 kPageCount = 12;
inline constexpr u32 kRangeStart = 16;
inline constexpr u32 kRangeSize = 20;
inline constexpr u32 kSplit = 24;       // blocks at or above it belong to pool 1
inline constexpr u32 kArea1Size = 28;
inline constexpr u32 kNodes = 32;       // the GfxPoolNode table
inline constexpr u32 kPools = 36;       // two pools of 16 bytes
inline constexpr u32 kPoolSize = 16;
inline constexpr u32 kPages = 68;       // first page of the page list
inline constexpr u32 kPageTable = 72;
inline constexpr u32 kReserveSize = 76;
inline constexpr u32 kReserveStart = 80;
inline constexpr u32 kReserveOwner = 84;

// A pool: used list head and tail, free list head and tail.
inline constexpr u32 kUsedHead = 0;
inline constexpr u32 kUsedTail = 4;
inline constexpr u32 kFreeHead = 8;
inline constexpr u32 kFreeTail = 12;

// GfxPoolNode
inline constexpr u32 kNodeFlags = 0;  // u16: 1 in use, 2 fixed, 4 page
inline constexpr u32 kPrev = 4;
inline constexpr u32 kNext = 8;
inline constexpr u32 kStart = 12;
inline constexpr u32 kLength = 16;
inline constexpr u32 kOwner = 20;
inline constexpr u32 kFixed = 2;
inline constexpr u32 kIsPage = 4;

// GfxSlotPage
inline constexpr u32 kPageRecordSize = 76;
inline constexpr u32 kPageFlags = 0;  // u16: 1 in use, 2 handed a slot, class mark in bits 12-15
inline constexpr u32 kPageNext = 4;
inline constexpr u32 kPageBase = 8;
inline constexpr u32 kSlots = 12;     // 16 owner words
inline constexpr u32 kClassMask = 0xf000;

// GfxSlotClass
inline constexpr u32 kClassRecordSize = 20;
inline constexpr u32 kClassMark = 0;
inline constexpr u32 kStride = 4;
inline constexpr u32 kPageBlock = 12;
inline constexpr u32 kSlotCount = 16;

// Routines of the render-context side this module calls.
inline constexpr u32 kAllocate = 0x8c053ece;      // first fit
inline constexpr u32 kAllocate2k = 0x8c053ffe;    // aware of 2048-byte boundaries
inline constexpr u32 kLargestFree = 0x8c0544c0;   // r4, r5 = words for pool 0 and pool 1
inline constexpr u32 kNodeGiveBack = 0x8c05424c;
inline constexpr u32 kPageGiveBack = 0x8c054448;
inline constexpr u32 kListPush = 0x8c054290;      // r4 = head, r5 = tail, r6 = node
inline constexpr u32 kListUnlink = 0x8c0542d0;    // r4 = head, r5 = tail, r6 = node
inline constexpr u32 kFillClass = 0x8c054320;     // r4 = record, r5 = class

}  // namespace orvex::gen::gfx_pool

namespace orvex::gen {
namespace vram_allocator = gfx_pool;
}

namespace orvex::gen::gfx_pool {

// The names the pool's own routines use for the fields above.
inline constexpr u32 kVramSize = 4;
inline constexpr u32 kArea0Start = kRangeStart;
inline constexpr u32 kArea0Size = kRangeSize;
inline constexpr u32 kArea1Start = kSplit;
inline constexpr u32 kAreaLists = kPools;  // 16 bytes per area: used head, used tail, free head, free tail
inline constexpr u32 kPageList = kPages;
inline constexpr u32 kNodeSize = 24;
inline constexpr u32 kClassAux = 8;

// Node flags a placement writes: taken, then where and how the block was placed.
inline constexpr u32 kTaken = 1;
inline constexpr u32 kFitArea0 = 0x10, kFitArea1 = 0x20;
inline constexpr u32 kClaimArea0 = 0x40, kClaimArea1 = 0x80;

// The pool's list and table routines, and the fixed-range claim.
inline constexpr u32 kNodeTake = 0x8c0541c4;
inline constexpr u32 kInsertAfter = 0x8c0542b4;  // r4 = tail word, r5 = node, r6 = node on the list
inline constexpr u32 kClaim = 0x8c053c80;

}  // namespace orvex::gen::gfx_pool
