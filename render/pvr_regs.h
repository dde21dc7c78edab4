#pragma once

// Indices of the PVR registers video output reads, in the register block lent by the PVR core:
// u32 words, index = (register address - 0x005f8000) / 4.

#include "runtime/memory.h"

namespace orvex::render::reg {

constexpr u32 kParamBase = 0x20 / 4;
constexpr u32 kFbReadCtrl = 0x44 / 4;
constexpr u32 kFbWriteCtrl = 0x48 / 4;
constexpr u32 kFbWriteLineStride = 0x4c / 4;
constexpr u32 kFbReadSof1 = 0x50 / 4;
constexpr u32 kFbReadSize = 0x5c / 4;
constexpr u32 kFbWriteSof1 = 0x60 / 4;
constexpr u32 kFbXClip = 0x68 / 4;
constexpr u32 kFbYClip = 0x6c / 4;
constexpr u32 kBackgroundDepth = 0x88 / 4;  // ISP_BACKGND_D, an f32
constexpr u32 kBackgroundTag = 0x8c / 4;    // ISP_BACKGND_T
constexpr u32 kIspFeedCfg = 0x98 / 4;
constexpr u32 kPaletteCtrl = 0x108 / 4;
constexpr u32 kAlphaRef = 0x11c / 4;
constexpr u32 kPalette = 0x1000 / 4;  // first of the 1024 palette words
constexpr u32 kPaletteWords = 1024;

}  // namespace orvex::render::reg
