#pragma once

// The texture loader's pools and status: `TextureHeader` (24 bytes) and `TextureRecord`
// (40 bytes, a `GfxTextureDesc` at +4), the pool globals and `TextureLoadStatus`.

#include "runtime/memory.h"

namespace orvex::gen::texture {

// TextureHeader.
inline constexpr u32 kHeaderSizeBits = 0;
inline constexpr u32 kHeaderTcw = 4;
inline constexpr u32 kHeaderPalette = 8;   // -1: none
inline constexpr u32 kHeaderRecord = 12;   // 0: the header is free
inline constexpr u32 kHeaderRefs = 16;
inline constexpr u32 kHeaderUserWord = 20;
inline constexpr u32 kHeaderSize = 24;

// TextureRecord.
inline constexpr u32 kRecordKey = 0;         // -1: the record is free
inline constexpr u32 kRecordDescriptor = 4;  // GfxTextureDesc
inline constexpr u32 kRecordRefs = 36;
inline constexpr u32 kRecordSize = 40;

// Pool and status globals.
inline constexpr u32 kHeaderPoolBase = 0x8c13da4c;
inline constexpr u32 kHeaderPoolCount = 0x8c13da50;
inline constexpr u32 kRecordPoolBase = 0x8c13da54;
inline constexpr u32 kRecordPoolCount = 0x8c13da58;
inline constexpr u32 kRecordsInUse = 0x8c13da5c;
inline constexpr u32 kHeaderExtent = 0x8c13da60;
inline constexpr u32 kLoadStatus = 0x8c13da64;  // TextureLoadStatus
inline constexpr u32 kStatusIndex = kLoadStatus + 0;
inline constexpr u32 kStatusKey = kLoadStatus + 4;
inline constexpr u32 kStatusError = kLoadStatus + 8;
inline constexpr u32 kStatusSpare0 = kLoadStatus + 12;  // cleared by the status reset only
inline constexpr u32 kStatusSpare1 = kLoadStatus + 16;
inline constexpr u32 kMemoryBaseline = 0x8c13da84;     // first texture memory figure at set-up

// Error codes in `error`.
inline constexpr u32 kErrNoHeader = 1;
inline constexpr u32 kErrBadChunk = 4;
inline constexpr u32 kErrSetUp = 6;
inline constexpr u32 kErrNoFreeSlot = 7;
inline constexpr u32 kErrTransfer = 8;

// The render framework's current RenderContext pointer.
inline constexpr u32 kCurrentRenderContext = 0x8c13d7cc;

}  // namespace orvex::gen::texture
