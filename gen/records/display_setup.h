#pragma once

// DisplaySetup: the render set-up record the list buffer configuration hands the graphics
// library, followed by the PassRecord of each render pass (56 bytes each).

#include "runtime/memory.h"

namespace orvex::gen::display_setup {

inline constexpr u32 kDisplaySetup = 0x8c13d7f0;
inline constexpr u32 kPassRecords = 0x8c13d828;
inline constexpr u32 kPassRecordSize = 56;
// DisplaySetup words.
inline constexpr u32 kKind = 0, kFlags = 4, kFrameBufferPairPtr = 8, kMode12 = 12, kLibraryValue = 20;
inline constexpr u32 kCalcWord44 = 24, kCalcWord48 = 28, kBlock = 32, kListContext = 36, kMode40 = 40;
inline constexpr u32 kListArea = 44, kListAreaSize = 48, kPassCount = 52;
inline constexpr u32 kFrameBufferPair = 0x8c13d9e8;  // two addresses of frame-buffer records
inline constexpr u32 kFrameBufferRecords = 0x8c13d9f0;
inline constexpr u32 kFrameBufferRecordSize = 32;
// PassRecord words.
inline constexpr u32 kPassFlag = 0;
inline constexpr u32 kRemainderList = 12;  // s32: the list taking the rest of the list area, or -1
inline constexpr u32 kShares = 16;         // five floats
// The pass table: count, current pass, current entry, then five list byte sizes per pass.
inline constexpr u32 kPassTable = 0x8c15c980;
inline constexpr u32 kPassTableIndex = kPassTable + 4;
inline constexpr u32 kPassTableEntry = kPassTable + 8;
inline constexpr u32 kPassTableSizes = kPassTable + 12;
inline constexpr u32 kPassTableStride = 20;

constexpr u32 pass_record(u32 p) { return kPassRecords + kPassRecordSize * p; }

// The same words as the graphics library's render-pass set-up and frame calls read them.
inline constexpr u32 kFbPointers = kFrameBufferPairPtr;  // framebuffer record pointers
inline constexpr u32 kFbCount = kMode12;                 // framebuffers: the framebuffer slots
inline constexpr u32 kDisplayValue = 16;                 // display control in fixed display mode
inline constexpr u32 kSmallEntries = kCalcWord44;        // 24-byte work-area entries
inline constexpr u32 kLargeEntries = kCalcWord48;        // 76-byte work-area entries
inline constexpr u32 kWorkArea = kBlock;
inline constexpr u32 kListBuild = kListContext;          // the ListBuildRecord
inline constexpr u32 kListBuffers = kMode40;             // list-buffer slots
inline constexpr u32 kGeometryWord = kPassCount;         // fourth argument of the context geometry
inline constexpr u32 kPassRecordArray = 56;
inline constexpr u32 kFirstListType = kRemainderList;    // PassRecord: the pass's directly sent list

}  // namespace orvex::gen::display_setup
