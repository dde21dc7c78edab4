#pragma once

// QuadList and QuadEntry: the per-frame list of textured quads that the selection scenes' drawing
// tasks build in their own stack frame and hand to the quad drawing routine (0x8c0941bc, which
// takes the entry array and the count).

#include "runtime/memory.h"

namespace orvex::gen::quad_list {

// QuadList (8 bytes).
inline constexpr u32 kCount = 0x00;    // u32: entries appended so far
inline constexpr u32 kEntries = 0x04;  // u32: guest address of the QuadEntry array
inline constexpr u32 kListSize = 8;

// QuadEntry (0x60 bytes); +0x06 and +0x16 are never written.
inline constexpr u32 kEntrySize = 0x60;
inline constexpr u32 kTexture = 0x00;       // s16
inline constexpr u32 kX = 0x02;             // s16
inline constexpr u32 kY = 0x04;             // s16
inline constexpr u32 kZ = 0x08;             // f32
inline constexpr u32 kSrcX = 0x0c;          // s16
inline constexpr u32 kSrcY = 0x0e;          // s16
inline constexpr u32 kWidth = 0x10;         // s16
inline constexpr u32 kHeight = 0x12;        // s16
inline constexpr u32 kFlags = 0x14;         // u8: bit 0 mirror
inline constexpr u32 kAux = 0x15;           // u8
inline constexpr u32 kScaleX = 0x18;        // f32
inline constexpr u32 kScaleY = 0x1c;        // f32
inline constexpr u32 kTexWidth = 0x20;      // s16
inline constexpr u32 kTexHeight = 0x22;     // s16
inline constexpr u32 kColour = 0x24;        // u32[4], strip order
inline constexpr u32 kOffsetColour = 0x34;  // u32[4]
inline constexpr u32 kPivotX = 0x44;        // f32
inline constexpr u32 kPivotY = 0x48;        // f32
inline constexpr u32 kPivotZ = 0x4c;        // f32
inline constexpr u32 kAngles = 0x50;        // s32[3]
inline constexpr u32 kFilter = 0x5c;        // u32: 0, 0x2000, 0x4000, 0x6000

// Stack arguments of the two appends, one 32-bit slot each from the caller's r15.
inline constexpr u32 kPlainArgs = 13;    // 0x8c06de4c
inline constexpr u32 kPivotedArgs = 20;  // 0x8c06df92

// The routines that append and draw.
inline constexpr u32 kAppend = 0x8c06de4c;
inline constexpr u32 kAppendPivoted = 0x8c06df92;
inline constexpr u32 kDraw = 0x8c0941bc;  // r4 entries, r5 count, r6 x, r7 y, fr4 z offset

}  // namespace orvex::gen::quad_list
