#pragma once

// DebugHeap: the debug UI's allocator over one region of guest RAM. A state block, the word the
// caller-recording entries fill just before it, and a 32-byte DebugHeapBlock header in front of
// every block (payloads 32 bytes after their header, headers 32-byte aligned).

#include "runtime/memory.h"

namespace orvex::gen::debug_heap {

// The state block and the caller word.
inline constexpr u32 kState = 0x8c132934;
inline constexpr u32 kCaller = 0x8c132930;  // debug_heap_caller (alias: debug_ui_alloc_site)
inline constexpr u32 kMarker = 0;           // 32 while initialised
inline constexpr u32 kReserved = 4;
inline constexpr u32 kLevel = 8;
inline constexpr u32 kAllocCount = 12;
inline constexpr u32 kFreeCount = 16;
inline constexpr u32 kReportHook = 20;
inline constexpr u32 kHead = 24;
inline constexpr u32 kSpare = 28;
inline constexpr u32 kStateWords = 8;
inline constexpr u32 kInitialised = 32;

// DebugHeapBlock
inline constexpr u32 kStatus = 0;
inline constexpr u32 kExtent = 4;
inline constexpr u32 kNext = 8;
inline constexpr u32 kPrev = 12;
inline constexpr u32 kBlockLevel = 16;
inline constexpr u32 kAllocSerial = 20;
inline constexpr u32 kFreeSerial = 24;
inline constexpr u32 kBlockCaller = 28;
inline constexpr u32 kHeaderBytes = 32;
inline constexpr u32 kReleased = 0, kAllocated = 1, kHeadBlock = 2, kEndBlock = 3;

// Report hook operations (r4) and codes (r5).
inline constexpr u32 kOpInitialise = 0, kOpTerminate = 1, kOpStatistics = 2, kOpAllocate = 3,
                     kOpZeroed = 4, kOpReallocate = 5, kOpRelease = 6, kOpOpenLevel = 7,
                     kOpCloseLevel = 8, kOpInformation = 9;
inline constexpr u32 kNotInitialised = 0, kAlreadyInitialised = 1, kStillAllocated = 2,
                     kNoGap = 4, kZeroSize = 5, kNotAllocated = 6, kNoLevel = 7,
                     kCountsDiffer = 8, kInformation = 11;

// Format texts of the information lines (program image).
inline constexpr u32 kInitialiseFormat = 0x8c109084;  // head, usable bytes
inline constexpr u32 kTerminateFormat = 0x8c1090bc;   // the six state words

// The caller-recording entries (r4 = bytes; r4 = payload, r5 = bytes) and the release.
inline constexpr u32 kAllocateEntry = 0x8c01b82c;
inline constexpr u32 kReallocateEntry = 0x8c01b854;
inline constexpr u32 kRelease = 0x8c01647e;

// The bytes a request of n bytes occupies, its header included.
constexpr u32 extent_of(u32 n) { return (n & ~31u) + 64; }

}  // namespace orvex::gen::debug_heap
