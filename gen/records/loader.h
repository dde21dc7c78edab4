#pragma once

// The resource loader's shared words: the one file buffer every piecewise reader uses, the font
// load task's words, and constants of the program image that the loader reads.

#include "runtime/memory.h"

namespace orvex::gen::loader {

inline constexpr u32 kBuffer = 0x8c3740c8;      // u32 address of the buffer
inline constexpr u32 kBufferSize = 0x8c3740cc;  // u32 usable size, a multiple of 2048
inline constexpr u32 kUnit = 2048;              // one cartridge file unit

// Texture reloads from glyph cells in memory: the texture resource load's source flag.
inline constexpr u32 kPixelsInMemory = 0x40000000;

inline constexpr u32 kElapsedDivisor = 0x8c0f2e7c;  // float in the program image

// The font load task (FontLoadWork, 8 bytes: +0 u8 0, +1 u8 step, +4 u32 the file's name).
inline constexpr u32 kFontLoadStatus = 0x8c3740c4;  // u8: the last file-load step's result
inline constexpr u32 kFontTaskName = 0x8c11379c;
inline constexpr u32 kFontWorkSize = 8;
inline constexpr u32 kFontWorkStep = 1;  // u8: 0 not started, 1 loading
inline constexpr u32 kFontWorkName = 4;  // u32

}  // namespace orvex::gen::loader
