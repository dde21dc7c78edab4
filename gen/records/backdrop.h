#pragma once

// The backdrop effect: its flag, the work record of the backdrop task and of each streak task,
// the strip vertex it draws, and the program-image constants its routines read.

#include "gen/records/a029.h"

namespace orvex::gen::backdrop {

inline constexpr u32 kActive = a029::kBackdropActive;  // u8

// StripVertex: 16 bytes.
inline constexpr u32 kVertexSize = 16;
inline constexpr u32 kVertexX = 0x0;       // f32
inline constexpr u32 kVertexY = 0x4;       // f32
inline constexpr u32 kVertexZ = 0x8;       // f32
inline constexpr u32 kVertexColour = 0xc;  // u32: byte 0 blue ... byte 3 alpha
inline constexpr u32 kQuadVertices = 4;

// QuadEffectWork: 76 bytes, the data record of the backdrop task and of each streak task.
inline constexpr u32 kWorkSize = 76;
inline constexpr u32 kQuad = 0;          // 4 x StripVertex
inline constexpr u32 kStep = 64;         // s8: pulse direction, or the streak's speed
inline constexpr u32 kRowY = 68;         // f32: the streak's row height
inline constexpr u32 kMirrored = 72;     // u8
inline constexpr u32 kCountdown = 73;    // s8
inline constexpr u32 kPhase = 74;        // s8

// Program-image data.
inline constexpr u32 kTaskName = 0x8c111ae8;
inline constexpr u32 kRowHeights = 0x8c111af4;     // f32[7]
inline constexpr u32 kRowHeightCount = 7;
inline constexpr u32 kStepSelection = 0x8c111ae0;  // u8[4]: initial picks of the colour step
inline constexpr u32 kCopySelection = 0x8c111ae4;  // u8[4]: initial picks of the reflect copy
inline constexpr u32 kTaskList = 57;

// View x bounds whose middle the quads are drawn about.
inline constexpr u32 kViewLeftX = 0x8c27cab8;   // i16
inline constexpr u32 kViewRightX = 0x8c27caba;  // i16

}  // namespace orvex::gen::backdrop
