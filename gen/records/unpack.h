#pragma once

// The packed-block unpacks that run over several frames: the background unpack's job record,
// flag bytes and handler frame, and the polled unpack's progress words and call frame.

#include "gen/guest.h"

namespace orvex::gen::unpack {

inline constexpr u32 kLengthTable = 0x8c113758;  // `lz_length_table`: u8[16], program image

// (size & ~31) + 32: the output buffer of a block of `size` bytes.
constexpr u32 buffer_size(u32 size) { return (size & 0xffffffe0) + 32; }

// `UnpackJob`, the background unpack task's 28-byte work record.
inline constexpr u32 kJobFlag = 0;        // u8
inline constexpr u32 kJobRemaining = 4;   // s32: output bytes still to produce
inline constexpr u32 kJobSrc = 8;         // u32: next stream byte
inline constexpr u32 kJobDst = 12;        // u32: next output byte
inline constexpr u32 kJobBudget = 16;     // u32: ticks per frame from the frame start
inline constexpr u32 kJobSpare = 20;      // u32
inline constexpr u32 kJobOnDone = 24;     // u32: routine called at completion, 0 = none
inline constexpr u32 kJobSize = 28;

inline constexpr u32 kStatusBase = 0x8c369ea0;      // the loop reaches the status through it
inline constexpr u32 kPendingBlock = 0x8c369ffc;    // u32 `unpack_pending_block` (base + 348)
inline constexpr u32 kBuffer = 0x8c36a000;          // u32 `unpack_buffer` (base + 352)
inline constexpr u32 kStatus = 0x8c36a005;          // u8 `unpack_status` (base + 357)
inline constexpr u32 kStatusOffset = 357;
inline constexpr u32 kCancel = 0x8c13219c;          // u8 `unpack_cancel`
inline constexpr u8 kFinished = 0x1, kNoMemory = 0x2;  // bits of `unpack_status`
inline constexpr u32 kTaskName = 0x8c113768;
inline constexpr u32 kTaskList = 255;

// The background handler's 40-byte frame (from r15 after its set-up; pr at +40).
namespace task_frame {
inline constexpr u32 kSize = 40;
inline constexpr u32 kElapsed = 0, kFrameStart = 4, kBudget = 8, kStatusBase = 12;
inline constexpr u32 kMatchLength = 16;  // u16
inline constexpr u32 kMatchByte = 18, kControl = 19;  // u8
inline constexpr u32 kSource = 20, kOutput = 24, kInput = 28, kJob = 32, kTask = 36;
}  // namespace task_frame

// The polled unpack's progress words (one polled unpack at a time).
inline constexpr u32 kPolledBlock = 0x8c1321a0;
inline constexpr u32 kPolledInput = 0x8c1321a4;      // 0 once complete
inline constexpr u32 kPolledOutput = 0x8c36a4b0;
inline constexpr u32 kPolledRemaining = 0x8c36a4b4;  // s32

// The polled unpack's 40-byte frame (from r15 after its set-up; pr at +40, r8 at +44).
namespace polled_frame {
inline constexpr u32 kSize = 40;
inline constexpr u32 kNow = 0, kElapsed = 4, kFrameStart = 8, kAllocation = 12;
inline constexpr u32 kMatchLength = 16;  // u32
inline constexpr u32 kMatchByte = 22, kControl = 23;  // u8
inline constexpr u32 kSource = 24, kBudget = 28, kCell = 32, kBlock = 36;
}  // namespace polled_frame

}  // namespace orvex::gen::unpack
