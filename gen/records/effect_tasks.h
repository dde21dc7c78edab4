#pragma once

// Work records of the two small effect tasks: the fade cover (92 bytes) and the sliding
// rectangle (32 bytes). Both tasks carry the name string at kTaskName.

#include "runtime/memory.h"

namespace orvex::gen::effect_tasks {

inline constexpr u32 kTaskName = 0x8c113040;

// FadeCoverWork.
namespace fade_cover {
inline constexpr u32 kSize = 92;
inline constexpr u32 kPhase = 0x00;       // u8: 0 delay, 1 fade, 2 hold
inline constexpr u32 kMode = 0x01;        // u8: 1 clear, 2 cover, else the task ends
inline constexpr u32 kQuad = 0x04;        // 4 GouraudVertex in strip order
inline constexpr u32 kAlpha = 0x44;       // f32
inline constexpr u32 kAlphaStep = 0x48;   // f32
inline constexpr u32 kRgb = 0x4c;         // u32: bits 0-23
inline constexpr u32 kFadeCount = 0x50;   // s32
inline constexpr u32 kDelayCount = 0x54;  // s32
inline constexpr u32 kHoldCount = 0x58;   // s32
inline constexpr u32 kTaskList = 1;
}  // namespace fade_cover

// SlideRectWork.
namespace slide_rect {
inline constexpr u32 kSize = 32;
inline constexpr u32 kX = 0x00;           // s32 16.16
inline constexpr u32 kY = 0x04;           // s32 16.16
inline constexpr u32 kTargetX = 0x08;     // s32 16.16
inline constexpr u32 kTargetY = 0x0c;     // s32 16.16
inline constexpr u32 kWidth = 0x10;       // s32 pixels
inline constexpr u32 kHeight = 0x14;      // s32 pixels
inline constexpr u32 kColour = 0x18;      // u32 packed ARGB
inline constexpr u32 kEaseDivisor = 0x1c; // s32
inline constexpr u32 kTaskList = 10;
}  // namespace slide_rect

}  // namespace orvex::gen::effect_tasks
