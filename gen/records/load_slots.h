#pragma once

// The data loader's 32 load slots (status words of asynchronous named loads), the stack of the
// stream handles loads read from, and its count. char_data.h names the status words too
// (kLoadSlotStatus).

#include "runtime/memory.h"

namespace orvex::gen::load_slots {

inline constexpr u32 kLoadStatus = 0x8c35a398;   // i32[32]
inline constexpr u32 kLoadStreams = 0x8c35a418;  // u32[32]: entries below kLoadBusy in use
inline constexpr u32 kLoadBusy = 0x8c12bf40;     // u32: handles on the stack
inline constexpr u32 kSlotCount = 32;

constexpr u32 status_word(u32 slot) { return kLoadStatus + 4 * slot; }

// Status codes.
inline constexpr u32 kFree = 0xffffffff;         // -1
inline constexpr u32 kPending = 0xfffffffe;      // -2
inline constexpr u32 kNotStarted = 0xfffffffd;   // -3: no task record
inline constexpr u32 kOpenFailed = 0xfffffffc;   // -4
inline constexpr u32 kNoMemory = 0xfffffffb;     // -5
inline constexpr u32 kRangeDone = 0xfffffffa;    // -6: range query only

}  // namespace orvex::gen::load_slots

namespace orvex::gen::load_ring {

// load_requests: 16 entries of 60 bytes laid out as the first 44 bytes of a LoadRecord.
inline constexpr u32 kRequests = 0x8c359fd8;
inline constexpr u32 kRequestSize = 60;
inline constexpr u32 kRequestCount = 16;
inline constexpr u32 kStream = 0;
inline constexpr u32 kName = 4;     // 32 bytes
inline constexpr u32 kDest = 36;
inline constexpr u32 kStatus = 40;  // status word pointer or 0
inline constexpr u32 kRequestWrite = 0x8c12bf45;  // s8
inline constexpr u32 kRequestRead = 0x8c12bf46;   // s8

constexpr u32 request(u32 i) { return kRequests + kRequestSize * i; }

// Request status codes.
inline constexpr u32 kQueued = 0xffffffff;    // -1
inline constexpr u32 kRefused = 0xfffffffe;   // -2: ring full
inline constexpr u32 kFailed = 0xfffffffd;    // -3: no stream, or no buffer
inline constexpr u32 kReadDone = 3;           // stream state of a finished read

static_assert(request(kRequestCount) == load_slots::kLoadStatus);

}  // namespace orvex::gen::load_ring

namespace orvex::gen::load_record {

// LoadRecord: the 60-byte work of a load task.
inline constexpr u32 kStream = 0;
inline constexpr u32 kName = 4;  // 32 bytes
inline constexpr u32 kNameSize = 32;
inline constexpr u32 kDest = 36;
inline constexpr u32 kStatus = 40;
inline constexpr u32 kMode = 44;         // u8: 0 allocate, 1 the destination holds the buffer
inline constexpr u32 kSectorsLeft = 48;  // i32
inline constexpr u32 kOffset = 52;       // i32
inline constexpr u32 kStallCount = 56;   // u16
inline constexpr u32 kWorkSize = 60;

inline constexpr u32 kLoadPhase = 0x8c12bf44;  // u8: 0 chunks of 32 sectors, 1 whole file, 2 in flight
inline constexpr u32 kTaskName = 0x8c111604;
inline constexpr u32 kTaskList = 63;
inline constexpr u32 kChunkSectors = 32;
inline constexpr u32 kStallLimit = 30;
inline constexpr u32 kOpenAttempts = 5;

}  // namespace orvex::gen::load_record
