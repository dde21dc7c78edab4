#pragma once

// `StreamObject`: the 96-byte stream object of the sound library, 16 of them in
// `stream_object_table`, with the call trace and the stream pack table beside them.

#include "runtime/memory.h"

namespace orvex::gen::sound::stream_object {

inline constexpr u32 kTable = 0x8c13f4cc;  // `stream_object_table`
inline constexpr u32 kCount = 16;
inline constexpr u32 kSize = 96;
inline constexpr u32 kTableEnd = kTable + kCount * kSize;  // 0x8c13facc
// `stream_cache_maintenance`: 1 = cache maintenance over transfer destinations.
inline constexpr u32 kCacheMaintenance = 0x8c13fecc;

inline constexpr u32 kInUse = 0;              // u8
inline constexpr u32 kState = 1;              // s8: 0 free, 1 ready, 2 running, 3 complete, 4 failed
inline constexpr u32 kCallerDestination = 2;  // u8
inline constexpr u32 kFile = 4;               // `SoundFileRecord` of the running transfer
inline constexpr u32 kDestination = 8;        // `SoundStreamBuffer` made by the object
inline constexpr u32 kSizeSectors = 12;
inline constexpr u32 kSizeBytes = 16;
inline constexpr u32 kPosition = 20;
inline constexpr u32 kTransferStart = 24;
inline constexpr u32 kTransferSectors = 28;
inline constexpr u32 kTransferred = 32;
inline constexpr u32 kBuffer = 36;
inline constexpr u32 kBufferBytes = 40;
inline constexpr u32 kChunk = 44;
inline constexpr u32 kBaseSector = 48;
inline constexpr u32 kName = 52;  // char[40]
inline constexpr u32 kNameSize = 40;
inline constexpr u32 kOpenArg = 92;

inline constexpr u32 kStateReady = 1, kStateRunning = 2, kStateComplete = 3, kStateFailed = 4;

// `sound_call_trace`: 256 records of 16 bytes, the per-code counters and the next index.
inline constexpr u32 kTrace = 0x8c13fed0;
inline constexpr u32 kTraceCounts = 0x8c140ed0;  // u16[16]
inline constexpr u32 kTraceIndex = 0x8c140ef0;
inline constexpr u32 kTraceRecords = 256;
inline constexpr u32 kTraceRecordSize = 16;

// Trace codes of the stream-object operations.
inline constexpr u32 kTraceOpenByName = 1, kTraceOpenPackEntry = 2, kTraceFree = 3,
                     kTraceRead = 4, kTraceAbort = 5, kTraceSeek = 6;

// `stream_pack_table`: 256 words, each the slot's newest `StreamPackIndex` or 0.
inline constexpr u32 kPackTable = 0x8c13facc;
inline constexpr u32 kPackSlots = 256;

}  // namespace orvex::gen::sound::stream_object
