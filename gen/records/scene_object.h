#pragma once

// SceneObjectRecord: the 216-byte work record of a scene object task, with the fields its three
// drawing routines (tiled image, gradient rectangle, disc) use, and the scene program's shade
// state.

#include "runtime/memory.h"

namespace orvex::gen::scene_object {

inline constexpr u32 kSize = 216;
inline constexpr u32 kNextCommand = 0x0c;  // u32
inline constexpr u32 kParentTask = 0x14;   // u32 TaskRecord
inline constexpr u32 kDrawKind = 0x18;     // u8: 0 tiled image, 1 rectangle, 2 disc
inline constexpr u32 kSlot = 0x19;         // u8: depth layer, shade and task slot
inline constexpr u32 kImageRef = 0x1c;     // u32: bits 12-31 image index + 1
inline constexpr u32 kX = 0x24;            // f32 pivot
inline constexpr u32 kY = 0x28;            // f32 pivot
inline constexpr u32 kZ = 0x2c;            // f32 written by the drawing routines
inline constexpr u32 kBaseWidth = 0x30;    // i16
inline constexpr u32 kBaseHeight = 0x32;   // i16: also the disc's diameter
inline constexpr u32 kHeight = 0x3c;       // i16 drawn height
inline constexpr u32 kWidth = 0x3e;        // i16 drawn width
inline constexpr u32 kPivotX = 0x40;       // i16
inline constexpr u32 kPivotY = 0x42;       // i16
inline constexpr u32 kFlipX = 0x44;        // u8
inline constexpr u32 kFlipY = 0x45;        // u8
inline constexpr u32 kScaleX = 0x46;       // 8.8
inline constexpr u32 kScaleY = 0x48;       // 8.8
inline constexpr u32 kVertices = 0x4c;     // 4 TexturedVertex templates
inline constexpr u32 kAlpha = 0xac;        // u8
inline constexpr u32 kAngle = 0xb0;        // u32: 0 none
inline constexpr u32 kFlags = 0xb8;        // u32
inline constexpr u32 kGradientOn = 0xc0;   // u8
inline constexpr u32 kGradientAngle = 0xc4;  // u32 degrees
inline constexpr u32 kColour1 = 0xc8;      // u8 red, green, blue
inline constexpr u32 kColour2 = 0xcb;      // u8 red, green, blue
inline constexpr u32 kFillRgb = 0xd0;      // u8 red, green, blue of the disc

// The scene program's shade state.
inline constexpr u32 kShadeSlot = 0x8c130d70;   // u8 slot of the topmost active shade
inline constexpr u32 kShadeTable = 0x8c369688;  // SceneShadeEntry {u8 active, u8 alpha} per slot
inline constexpr u32 kShadeEntrySize = 2;

}  // namespace orvex::gen::scene_object
