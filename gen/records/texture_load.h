#pragma once

// The texture-set load table with its counts and cursor, and the texture read-back queue: fixed
// guest RAM the scene code, the loader step and the actor drawing share.

#include "runtime/memory.h"

namespace orvex::gen::texture_load {

// TextureSetLoadRecord, 28 bytes.
inline constexpr u32 kTexSet = 0;        // u32 texture-set record
inline constexpr u32 kSource = 4;        // u32, r5 of the kind's load routine
inline constexpr u32 kBufferList = 8;    // u32 array of heap blocks
inline constexpr u32 kLoadArg3 = 12;     // u32, r6 of the load routine
inline constexpr u32 kLoadArg4 = 16;     // u32, r7 of the load routine
inline constexpr u32 kEntryIndex = 20;   // u16, r4 of the load routine
inline constexpr u32 kCharSelector = 22; // u16, 255 after a reset
inline constexpr u32 kKindFlags = 24;    // u8: bits 0-3 kind, 0x10 release buffers, 0x20 release char blocks
inline constexpr u32 kBufferCount = 25;  // u8
inline constexpr u32 kRecordSize = 28;
inline constexpr u32 kReleaseBuffers = 0x10;
inline constexpr u32 kReleaseCharBlocks = 0x20;

inline constexpr u32 kTable = 0x8c25ba5c;  // texture_set_load_table
inline constexpr u32 kCapacity = 4096;
inline constexpr u32 kTableCount = 0x8c25ba56;      // u16 load_table_count
inline constexpr u32 kSecondaryCount = 0x8c25ba58;  // u16 secondary_load_count
inline constexpr u32 kCursor = 0x8c12b0a4;          // s32 load_cursor, -1 idle
inline constexpr u32 kTableCountCopy = 0x8c27ca5c;      // u16 load_count_copy
inline constexpr u32 kSecondaryCountCopy = 0x8c27ca5e;  // u16 secondary_load_count_copy
inline constexpr u32 kIdle = 0xffffffff;

inline constexpr u32 kLastRequestReference = 0x8c27ca7c;  // u32, the last kind-0 step's reference
inline constexpr u32 kSecondaryList = 0x8c27ca60;         // secondary load list (never filled)
inline constexpr u32 kKindMask = 0x0f;
inline constexpr u32 kFrameTimeLimit = 13;  // kind-0 requests stop once the frame time reads this

inline constexpr u32 load_record(u32 i) { return kTable + kRecordSize * i; }

// TextureReadbackEntry, 20 bytes.
inline constexpr u32 kReadSet = 0;          // u32 texture-set record selected before the copy
inline constexpr u32 kReadEntry = 4;        // u32 entry index, below 0x40000
inline constexpr u32 kReadOffset = 8;       // u32 byte offset into the entry's texture memory
inline constexpr u32 kReadSize = 12;        // u32 byte count
inline constexpr u32 kReadDestination = 16; // u32 RAM address receiving the bytes
inline constexpr u32 kReadEntrySize = 20;

inline constexpr u32 kReadbackQueue = 0x8c277a5c;  // texture_readback_queue
inline constexpr u32 kReadbackCapacity = 1024;
inline constexpr u32 kReadbackCount = 0x8c25b250;  // u16 texture_readback_count
inline constexpr u32 kReadbackEntryLimit = 0x40000;

inline constexpr u32 readback(u32 i) { return kReadbackQueue + kReadEntrySize * i; }

}  // namespace orvex::gen::texture_load
