#pragma once

// The stream buffers' bookkeeping: the per-part `StreamLoadRecord`s, the "SPSR" bank tag and
// the buffer size limit of each data format.

#include "runtime/memory.h"

namespace orvex::gen::sound::stream_buffers {

// `stream_load_records`: 16 bytes per part, 4 parts per record index.
inline constexpr u32 kLoadRecords = 0x8c15be24;
inline constexpr u32 kLoadRecordSize = 16;
inline constexpr u32 kLoadRecordsPerIndex = 64;
inline constexpr u32 kLoadedFlag = 0;
inline constexpr u32 kBlock = 8;
inline constexpr u32 kGuardPending = 12;

inline constexpr u32 kSpsrTag = 0x52535053;  // "SPSR"

// `data_format` of a stream and the largest buffer each format uses.
inline constexpr u32 kFormat8Bit = 0, kFormat16Bit = 1, kFormatAdpcm = 2;
inline constexpr u32 kLimit8Bit = 0xf000, kLimit16Bit = 0x1f000, kLimitAdpcm = 0x7000;

// The driver's channel status table: 64 bytes per channel from the driver tables' offset
// + 0x1200; word +28 is the channel's playing position in samples.
inline constexpr u32 kChannelTable = 0x1200;
inline constexpr u32 kChannelEntrySize = 64;
inline constexpr u32 kChannelPosition = 28;

}  // namespace orvex::gen::sound::stream_buffers
