#pragma once

// The stream reader's state block (one stream at a time) and the stream task's work record.

#include "gen/guest.h"

namespace orvex::gen::stream_reader {

inline constexpr u32 kSectorsDone = 0x8c131e50;   // s32 `stream_sectors_done`
inline constexpr u32 kSectorsTotal = 0x8c131e54;  // s32 `stream_sectors_total`
inline constexpr u32 kBuffer = 0x8c131e58;        // u32 `stream_buffer`
inline constexpr u32 kBufferReady = 0x8c131e5c;   // u8 `stream_buffer_ready`
inline constexpr u32 kDone = 0x8c131e5d;          // u8 `stream_done`
inline constexpr u32 kStatus = 0x8c131e5e;        // s8 `stream_status`: 0 running, 1 finished, -1 failed
inline constexpr u32 kArena = 0x8c131e60;         // u32 `stream_arena`: 0 = the general heap
inline constexpr u32 kFirstRead = 0x8c131e64;     // u8 `stream_first_read`
inline constexpr u32 kStopRequest = 0x8c131e65;   // u8 `stream_stop_request`
inline constexpr u32 kKeepOpen = 0x8c131e66;      // u8 `stream_keep_open`
inline constexpr u32 kFileCopy = 0x8c131e68;      // u32 `stream_file_copy`

inline constexpr u32 kSectorShift = 11;  // 2048-byte sectors
inline constexpr u32 kSliceSectors = 12;
inline constexpr u32 kTransferFailed = u32(-21);  // the read's answer for a failed transfer

// `StreamTaskData`, the stream task's 8-byte work record.
inline constexpr u32 kTaskFile = 0;      // u32: the stream's file word
inline constexpr u32 kTaskBudgetUs = 4;  // u32: reading budget per frame in microseconds
inline constexpr u32 kTaskDataSize = 8;
inline constexpr u32 kTaskName = 0x8c113748;  // the task's name string in the game's data

}  // namespace orvex::gen::stream_reader
