#pragma once

// The fight camera's globals: scroll position, scale and offset, the derived view rectangle and
// limits, and the stage and literal values the camera reads.

#include "runtime/memory.h"

namespace orvex::gen::camera {

inline constexpr u32 kCameraX = 0x8c27caa8;        // i16
inline constexpr u32 kCameraY = 0x8c27caaa;        // i16
inline constexpr u32 kCameraScale = 0x8c27caac;    // f32
inline constexpr u32 kCameraOffsetX = 0x8c27cab0;  // i16
inline constexpr u32 kCameraOffsetY = 0x8c27cab2;  // i16
inline constexpr u32 kViewTop = 0x8c27cab4;        // i16
inline constexpr u32 kViewBottom = 0x8c27cab6;     // i16
inline constexpr u32 kViewLeft = 0x8c27cab8;       // i16
inline constexpr u32 kViewRight = 0x8c27caba;      // i16
inline constexpr u32 kViewLimitTop = 0x8c27ca80;   // i16
inline constexpr u32 kViewLimitBottom = 0x8c27ca82;
inline constexpr u32 kViewLimitLeft = 0x8c27ca84;
inline constexpr u32 kViewLimitRight = 0x8c27ca86;
inline constexpr u32 kViewInset = 32;

// Stage globals of the stage set-up.
inline constexpr u32 kStageWidth = 0x8c2179a2;    // u16
inline constexpr u32 kStageHeight = 0x8c2179a4;   // u16
inline constexpr u32 kStageCentreX = 0x8c2179a6;  // i16
inline constexpr u32 kViewWidth = 640;
inline constexpr u32 kViewHeight = 480;

// Literal constants in the program image and the 3D view's data.
inline constexpr u32 kExtentHeight = 0x8c0db644;  // f32 K_h
inline constexpr u32 kExtentWidth = 0x8c0db65c;   // f32 K_w
inline constexpr u32 kAngleFactor = 0x8c0db684;   // f32 K_a
inline constexpr u32 kCameraEye = 0x8c131a98;     // f32[3]
inline constexpr u32 kCameraFov = 0x8c131aa4;     // i32

// Fighter fields the camera steps read.
inline constexpr u32 kActorX = 0x00;         // i16
inline constexpr u32 kActorY = 0x02;         // i16
inline constexpr u32 kFocusX = 0x12;         // i16
inline constexpr u32 kFocusY = 0x14;         // i16
inline constexpr u32 kFacing = 0x8c;         // low byte: 0x02 facing, 0x04 no vertical, 0x08 no horizontal
inline constexpr u32 kActionFlags494 = 0x494;  // bit 0: out of the default vertical rule
inline constexpr u32 kFloorLine = 672;

// Camera requests of a team member (TeamSlot of player p, slot s).
inline constexpr u32 kTeamSlots = 0x8c27cca0;
inline constexpr u32 kPlayerStride = 0x1f8, kTeamSlotSize = 0x20;
constexpr u32 team_slot(u32 p, u32 s) { return kTeamSlots + kPlayerStride * p + kTeamSlotSize * s; }
inline constexpr u32 kCameraXMode = 0x18;    // u8
inline constexpr u32 kCameraYMode = 0x19;    // u8
inline constexpr u32 kCameraXTarget = 0x1a;  // i16
inline constexpr u32 kCameraYTarget = 0x1c;  // i16
inline constexpr u32 kCameraXPrecedence = 0x8c112fec;  // u32[16]
inline constexpr u32 kCameraYPrecedence = 0x8c11302c;  // u32[5]

// Pending horizontal shift of every fighter, applied and cleared by the fighter slide.
inline constexpr u32 kFighterShiftX = 0x8c27cac8;  // i16

}  // namespace orvex::gen::camera
