#pragma once

// GfxDisplayImage (also known as display_state): the graphics library's display record at
// guest 0x8c148a90, 200 bytes. Image words hold register values in the registers' own layout;
// the library writes a register from its image, with a bit forced for one write where needed.

#include "runtime/memory.h"

namespace orvex::gen::gfx_display_image {

inline constexpr u32 kBase = 0x8c148a90;
inline constexpr u32 kSize = 200;

inline constexpr u32 kModeFlags = 0;       // display mode word
inline constexpr u32 kPixelFormat = 4;     // 0-5
inline constexpr u32 kTimingRoutine = 8;   // display_mode_hook
inline constexpr u32 kFbXClip = 12;
inline constexpr u32 kFbYClip = 16;
inline constexpr u32 kBurst = 20;
inline constexpr u32 kFbRSize = 24;
inline constexpr u32 kFbWLinestride = 28;
inline constexpr u32 kFbRCtrl = 32;
inline constexpr u32 kFbWCtrl = 36;
inline constexpr u32 kSpgControl = 56;
inline constexpr u32 kSpgHblankInt = 60;
inline constexpr u32 kSpgVblankInt = 64;
inline constexpr u32 kSpgHblank = 68;
inline constexpr u32 kSpgLoad = 72;
inline constexpr u32 kSpgVblank = 76;
inline constexpr u32 kSpgWidth = 80;
inline constexpr u32 kYCoeff = 84;
inline constexpr u32 kScalerCtl = 88;
inline constexpr u32 kVoControl = 92;
inline constexpr u32 kVoStartX = 96;
inline constexpr u32 kVoStartY = 100;
inline constexpr u32 kWidth = 112;
inline constexpr u32 kHeight = 116;
inline constexpr u32 kHorizontalAdjust = 120;  // signed
inline constexpr u32 kVerticalAdjust = 124;    // signed
inline constexpr u32 kReadWidth = 128;
inline constexpr u32 kReadLines = 132;         // read line count before the vertical adjustment
inline constexpr u32 kStartXBase = 136;        // signed
inline constexpr u32 kField1Base = 140;        // signed
inline constexpr u32 kField2Base = 144;        // signed
inline constexpr u32 kField1Offset = 148;      // added to a frame buffer's start for FB_R_SOF1
inline constexpr u32 kField2Offset = 152;      // ... for FB_R_SOF2
inline constexpr u32 kMinimumCut = 164;        // signed
inline constexpr u32 kStripMode = 184;         // 1: the two-record form, write starts too
inline constexpr u32 kStripSize = 188;
inline constexpr u32 kSubMode = 192;
inline constexpr u32 kTableSelector = 196;     // display_submode_hook

// Mode flag bits.
inline constexpr u32 kModeWide = 0x10;
inline constexpr u32 kModeFullHeight = 0x20;
inline constexpr u32 kMode512Lines = 0x42;

// PVR register offsets written from the images.
namespace reg {
inline constexpr u32 kFbRCtrl = 0x44;
inline constexpr u32 kFbRSof1 = 0x50;
inline constexpr u32 kFbRSof2 = 0x54;
inline constexpr u32 kFbRSize = 0x5c;
inline constexpr u32 kFbWSof1 = 0x60;
inline constexpr u32 kFbWSof2 = 0x64;
inline constexpr u32 kVoControl = 0xe8;
inline constexpr u32 kVoStartX = 0xec;
inline constexpr u32 kVoStartY = 0xf0;
}  // namespace reg

}  // namespace orvex::gen::gfx_display_image

namespace orvex::gen {
namespace display_state = gfx_display_image;
}

// The four frame-buffer records (fb_record) that follow the display record.
namespace orvex::gen::fb_record {

inline constexpr u32 kFirst = 0x8c148b58;
inline constexpr u32 kSize = 52;
inline constexpr u32 kCount = 4;
inline constexpr u32 kBitsPerPixel = 4;
inline constexpr u32 kFormat = 8;
inline constexpr u32 kWidth = 12;
inline constexpr u32 kHeight = 16;
inline constexpr u32 kStart = 28;
inline constexpr u32 kStartCopy = 36;
inline constexpr u32 kInUse = 40;
inline constexpr u32 kLineUnits = 44;  // line length in 64-bit units
inline constexpr u32 kBytesPerPixel = 0x8c10bb54;  // six words, game data

}  // namespace orvex::gen::fb_record
