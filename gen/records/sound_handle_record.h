#pragma once

// `SoundHandleRecord` (alias `SoundStreamRecord`): the 672-byte per-handle record of a stream
// slot, at `SoundRequestSystem` +4 + 672 x the slot's index byte (read signed).

#include "runtime/memory.h"

namespace orvex::gen::sound::handle_record {

inline constexpr u32 kKind = 0;            // "PSTM"
inline constexpr u32 kIndex = 4;           // record number 0-15
inline constexpr u32 kPartCount = 8;       // i8, 1-4
inline constexpr u32 kActiveParts = 9;     // i8
inline constexpr u32 kPartTarget = 140;    // i32[4][8]
inline constexpr u32 kPartValue = 268;     // i32[4][8]
inline constexpr u32 kPartStep = 396;      // i32[4][8]
inline constexpr u32 kPartBlock = 536;     // u8[4], 0xff = none
inline constexpr u32 kPartChannel = 540;   // i8[4], -1 = none
inline constexpr u32 kPartReady = 552;     // u32[4]
inline constexpr u32 kPartLoaded = 568;    // u32[4]
inline constexpr u32 kPartLoads = 584;     // u32[4]
inline constexpr u32 kFeedActive = 612;
inline constexpr u32 kPartFeedOffset = 640;  // u32[4]
inline constexpr u32 kRecordSize = 672;
inline constexpr u32 kRecordCount = 16;

// Names of the stream routines for the two part bytes: +8 (kPartCount above) is the number of
// parts allocated to the stream, `part_limit`, which the ramp engine and the stream step walk;
// +9 (kActiveParts) is `part_count`, the parts in use, which the request builders walk.
inline constexpr u32 kPartLimit = kPartCount;
inline constexpr u32 kPartsInUse = kActiveParts;

// Part start parameters and options, set by the part settings and read by the stream start.
inline constexpr u32 kPartParams = 12;     // i32[4][8]; words 0, 1, 2, 4, 5 set from bytes
inline constexpr u32 kOptionValue = 524;   // u16[4], 0xffff = none
inline constexpr u32 kOptionByte = 532;    // u8[4]
inline constexpr u32 kDataFormat = 544;    // 0 8-bit, 1 16-bit, 2 4-bit ADPCM
inline constexpr u32 kRate = 548;          // the last start's rate, 16 bits
// Stream fields of the stream step (the parts' buffer entry, `idle`, `write_pos`, `wrap_count`
// and `source_pos` are kPartBlock, kPartReady, kPartLoaded, kPartLoads and kPartFeedOffset).
inline constexpr u32 kStartFormat = 600;
inline constexpr u32 kStartRate = 604;
inline constexpr u32 kStartPending = 608;
inline constexpr u32 kStreaming = kFeedActive;
inline constexpr u32 kChunkSize = 616;
inline constexpr u32 kLoopSource = 620;
inline constexpr u32 kPartUnused = 624;    // u32[4]: 0 for parts in use, else 0xffffffff
inline constexpr u32 kSourceBlock = 656;   // u32[4]: the part's source SoundMemoryBlock

}  // namespace orvex::gen::sound::handle_record
