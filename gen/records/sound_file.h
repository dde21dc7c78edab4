#pragma once

// `SoundFileRecord`: the 104-byte record that streams a range of a cartridge file into a
// `SoundStreamBuffer`, 32 of them in `sound_file_table`, split into two pools.

#include "runtime/memory.h"

namespace orvex::gen::sound::file {

inline constexpr u32 kTable = 0x8c13e7cc;  // `sound_file_table`
inline constexpr u32 kCount = 32;
inline constexpr u32 kSize = 104;
inline constexpr u32 kTableEnd = kTable + kCount * kSize;
// Pools: first record index and record count of each (words of the game's data image).
inline constexpr u32 kPoolAFirst = 0x8c121c78;
inline constexpr u32 kPoolACount = 0x8c121c7c;
inline constexpr u32 kPoolBFirst = 0x8c121c80;
inline constexpr u32 kPoolBCount = 0x8c121c84;
// `sound_file_no_buffer_count`: streaming steps that found no usable buffer.
inline constexpr u32 kNoBufferCount = 0x8c121c88;

inline constexpr u32 kInUse = 0;        // u8
inline constexpr u32 kRunState = 1;     // s8: 1 stopped, 2 streaming, 3 end of data, 4 failed
inline constexpr u32 kReadPending = 2;  // u8
inline constexpr u32 kErrorCount = 3;   // s8
inline constexpr u32 kBuffer = 4;
inline constexpr u32 kFile = 8;         // file layer handle
inline constexpr u32 kArmedPosition = 12;
inline constexpr u32 kFirstSector = 16;
inline constexpr u32 kDataBytes = 20;
inline constexpr u32 kRegionBytes = 24;
inline constexpr u32 kRefillThreshold = 28;
inline constexpr u32 kReadSectors = 32;
inline constexpr u32 kReadRegion = 36;  // region pair
inline constexpr u32 kSectorsPerRead = 44;
inline constexpr u32 kStopPosition = 48;
inline constexpr u32 kBytesStreamed = 52;
inline constexpr u32 kEndCallback = 56;
inline constexpr u32 kEndArgument = 60;
inline constexpr u32 kName = 64;  // char[40], at most 39 characters
inline constexpr u32 kNameLimit = 39;

inline constexpr u32 kStateStopped = 1, kStateStreaming = 2, kStateEnd = 3, kStateFailed = 4;

}  // namespace orvex::gen::sound::file
