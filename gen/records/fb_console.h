#pragma once

// The framebuffer text console: its state record, the display registers it reads, its fonts.

#include "runtime/memory.h"

namespace orvex::gen::fb_console {

// FbConsole, every field a 32-bit word.
inline constexpr u32 kConsole = 0x8c13df9c;
inline constexpr u32 kPixelMode = 0x00;  // 0 RGB555, 1 RGB565, 2 RGB0888, 3 RGB888 packed
inline constexpr u32 kBitsPerPixel = 0x04;
inline constexpr u32 kLineStride = 0x08;  // in 16-bit units
inline constexpr u32 kLineCount = 0x0c;
inline constexpr u32 kFrameBase = 0x10;
inline constexpr u32 kFontKind = 0x14;  // 0 boot ROM font, 1-3 the 8x8 font as 16x16, 8x16, 8x8
inline constexpr u32 kCellWidth = 0x18;
inline constexpr u32 kCellHeight = 0x1c;
inline constexpr u32 kWideAdvance = 0x20;
inline constexpr u32 kNarrowAdvance = 0x24;
inline constexpr u32 kLineAdvance = 0x28;
inline constexpr u32 kCursorX = 0x2c;
inline constexpr u32 kMarginX = 0x30;
inline constexpr u32 kCursorY = 0x34;
inline constexpr u32 kTextColour = 0x38;
inline constexpr u32 kShadowColour = 0x3c;
inline constexpr u32 kSize = 0x40;

inline constexpr u32 kDefaultTextColour = 0xc0c0c0;
inline constexpr u32 kDefaultShadowColour = 0x505050;
inline constexpr u32 kFatalBackground = 0x0000c0;
inline constexpr u32 kFatalMargin = 50;

// Display registers.
inline constexpr u32 kFbRCtrl = 0xa05f8044;
inline constexpr u32 kFbWLinestride = 0xa05f804c;
inline constexpr u32 kFbRSof1 = 0xa05f8050;
inline constexpr u32 kFbRSize = 0xa05f805c;
inline constexpr u32 kVideoMemory32 = 0xa5000000;  // frame_base = FB_R_SOF1 + this

// Fonts.
inline constexpr u32 kFont8x8 = 0x8c10c620;      // 8 bytes per code
inline constexpr u32 kBootFontBase = 0xa0100020;  // plus the cache helper's base
inline constexpr u32 kBootFontKind = 4;           // r4 of the cache helper

inline constexpr u32 kSetUpWaitRounds = 10000000;

}  // namespace orvex::gen::fb_console
