#pragma once

// The animation interpreter's records: the AnimationState inside every ActorRecord and the two
// global command queues its frames fill.

#include "runtime/memory.h"

namespace orvex::gen::animation {

// --- AnimationState (ActorRecord + 0x268) --------------------------------------------------
inline constexpr u32 kFrameOffset = 0x00;      // u32 offset into the animation section
inline constexpr u32 kLoopOffset = 0x04;       // u32
inline constexpr u32 kStateFlags = 0x08;       // u32: ActorRecord state_flags_270
inline constexpr u32 kRequestedAnim = 0x0c;    // u16
inline constexpr u32 kFrameMode = 0x0e;        // u16
inline constexpr u32 kFrameOps = 0x10;         // u16
inline constexpr u32 kFrameCount = 0x12;       // u8; bytes +0x12..+0x1f are the frame part
inline constexpr u32 kLoopCount = 0x13;
inline constexpr u32 kFrameTimer = 0x14;
inline constexpr u32 kFrameLength = 0x15;
inline constexpr u32 kCollisionBits = 0x1b;    // bit 4: collision_active, bit 5: creation row raised
inline constexpr u32 kBoxActive = 0x1d;
inline constexpr u32 kFramePartEnd = 0x20;     // end of the frame attribute bytes
inline constexpr u32 kBox4Request = 0x20;      // s16, -1 for none
inline constexpr u32 kCollisionBitsPrev = 0x22;

// state_flags_270 bits.
inline constexpr u32 kStartPending = 0x8;
inline constexpr u32 kFinished = 0x880;
inline constexpr u32 kAnimationHold = 0x49200;
inline constexpr u32 kMotionHold = 0x92400;
// frame_mode bits.
inline constexpr u32 kFastTimer = 0x40;

// --- command queues ------------------------------------------------------------------------
inline constexpr u32 kA029Count = 0x8c217924;  // u8
inline constexpr u32 kA029Queue = 0x8c217928;  // 4 x 12 bytes: task, command, s16 x, s16 y
inline constexpr u32 kA029EntrySize = 12;
inline constexpr u32 kEventCount = 0x8c217958;  // u8
inline constexpr u32 kEventQueue = 0x8c21795c;  // 4 x 8 bytes: task, event word
inline constexpr u32 kEventEntrySize = 8;
inline constexpr u32 kQueueCapacity = 4;

}  // namespace orvex::gen::animation

namespace orvex::gen::animation {

// --- world shift and camera scroll (s16 each) ----------------------------------------------
inline constexpr u32 kWorldShiftX = 0x8c21797c;
inline constexpr u32 kWorldShiftY = 0x8c21797e;
inline constexpr u32 kCameraScrollX = 0x8c27caa8;
inline constexpr u32 kCameraScrollY = 0x8c27caaa;
inline constexpr u32 kStaysInPlace = 0x80;  // script_flags_438 bit 7

}  // namespace orvex::gen::animation
