#pragma once

// The presentation scene (scene 0x30a): its loader state, the image it unpacks and the program
// image's names and tables it loads and registers.

#include "runtime/memory.h"

namespace orvex::gen::presentation {

inline constexpr u32 kScene = 0x30a;
inline constexpr u32 kImage = 0x8c18ef20;         // u32 (pres_image): the unpacked image, 0 none
inline constexpr u32 kState = 0x8c18ef24;         // u8 (pres_state)
inline constexpr u32 kDone = 0x8c18ef25;          // u8 (pres_done)
inline constexpr u32 kTextureEntry = 0x8c18ef14;  // 12 bytes: data, control word, number
inline constexpr u32 kTextureEntrySize = 12;
inline constexpr u32 kTextureControl = 0x40800000;
inline constexpr u32 kTextureFirst = 16;
inline constexpr u32 kImageCount = 1;

// Program image words.
inline constexpr u32 kImageName = 0x8c128098;    // u32: the packed image file's name
inline constexpr u32 kTextureSet = 0x8c12809c;   // the texture-set descriptor
inline constexpr u32 kDataSetName = 0x8c110504;  // u32: the data-set file's name
inline constexpr u32 kGroupTableA = 0x8c12732c;
inline constexpr u32 kGroupTableB = 0x8c127330;
inline constexpr u32 kLoaderName = 0x8c1104f4;
inline constexpr u32 kLoaderList = 9;

// pres_state steps: the first handler, then the second.
inline constexpr u32 kStart = 0;
inline constexpr u32 kUnpack = 16;
inline constexpr u32 kTextures = 32;
inline constexpr u32 kQueue = 33;
inline constexpr u32 kWaitTextures = 34;
inline constexpr u32 kDataSet = 48;
inline constexpr u32 kPlay = 0;
inline constexpr u32 kWaitElement = 1;
inline constexpr u32 kEnded = 48;

}  // namespace orvex::gen::presentation
