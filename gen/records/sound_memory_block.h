#pragma once

// `SoundMemoryBlock`: the 64-byte record behind a sound memory-block handle (the handle is the
// record's guest address), 64 of them in the table at `SoundRequestSystem` +76.

#include "runtime/memory.h"

namespace orvex::gen::sound::memory_block {

inline constexpr u32 kTag = 0;             // "MBLK" allocated, "mblk" free
inline constexpr u32 kIndex = 4;
inline constexpr u32 kState = 8;           // 0 ready, 2 transferring, 1 transferred
inline constexpr u32 kSrc = 12;
inline constexpr u32 kSize = 16;
inline constexpr u32 kCallback = 20;       // 0 or 0xffffffff: none
inline constexpr u32 kCallbackArg = 24;
inline constexpr u32 kXferSrc = 28;
inline constexpr u32 kXferSize = 32;
inline constexpr u32 kXferCallback = 36;   // 0xffffffff also makes the transfer start wait
inline constexpr u32 kXferCallbackArg = 40;
inline constexpr u32 kXferStartTicks = 44;
inline constexpr u32 kXferDoneTicks = 48;
inline constexpr u32 kRecordSize = 64;

inline constexpr u32 kTagAllocated = 0x4b4c424d;  // "MBLK"
inline constexpr u32 kTagFree = 0x6b6c626d;       // "mblk"

inline constexpr u32 kStateReady = 0;
inline constexpr u32 kStateDone = 1;
inline constexpr u32 kStateRunning = 2;


// `SoundTransferLogEntry` (32 bytes, 256 of them at `SoundRequestSystem` +88).
namespace log_entry {
inline constexpr u32 kNumber = 0;
inline constexpr u32 kDestination = 4;  // 0xa0800000 + sound-RAM offset
inline constexpr u32 kSource = 8;
inline constexpr u32 kSize = 12;
inline constexpr u32 kStartTicks = 16;
inline constexpr u32 kResult = 20;
inline constexpr u32 kRecordSize = 32;
inline constexpr u32 kCount = 256;
}  // namespace log_entry

}  // namespace orvex::gen::sound::memory_block
