#pragma once

// The resource loader's shared words: the one file buffer every piecewise reader uses, the font
// load task's words, and constants of the program image that the loader reads.

#include "runtime/memory.h"

namespace orvex::gen::loader {

inline constexpr u32 kBuffer = 0x8c3740c8;      // u32 address of the buffer
inline constexpr u32 kBufferSize = 0x8c3740cc;  // u32 usable size, a multiple of 2048
inline constexpr u32 kUnit = 2048;              // one cartridge file unit

// TextureLoadMachine: the asynchronous texture-set load machine's words.
inline constexpr u32 kMachineState = 0x8c3740d0;   // 0 idle
inline constexpr u32 kMachineStep = 0x8c3740d4;    // the set's entry being loaded
inline constexpr u32 kMachineHandler = 0x8c374108; // the state handler about to run
inline constexpr u32 kMachineResult = 0x8c37410c;  // the last dispatch result
inline constexpr u32 kMachineLoopFlag = 0x8c13235c;
inline constexpr u32 kMachineContinue = 0x8c132360;
inline constexpr u32 kMachineSet = 0x8c132370;     // the requesting TextureSet
inline constexpr u32 kMachineEntry = 0x8c132374;   // its TextureSetEntry being loaded
inline constexpr u32 kMachineIndex = 0x8c132378;
inline constexpr u32 kMachineHandlers = 0x8c13238c;  // u32 per state, game data

// TextureSet and TextureSetEntry of the render framework.
inline constexpr u32 kSetEntries = 0;  // u32 address of the entry array
inline constexpr u32 kSetCount = 4;
inline constexpr u32 kSetEntrySize = 12;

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
