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
inline constexpr u32 kMachineFile = 0x8c3740d8;          // open-file record
inline constexpr u32 kMachinePvrt = 0x8c3740dc;          // PvrtHeader, 8 bytes
inline constexpr u32 kMachineFileSectors = 0x8c3740e4;
inline constexpr u32 kMachineBufferSectors = 0x8c3740e8;
inline constexpr u32 kMachineSectorsLeft = 0x8c3740ec;
inline constexpr u32 kMachineChunkBytes = 0x8c3740f0;
inline constexpr u32 kMachineChunkData = 0x8c3740f4;
inline constexpr u32 kMachineWaitCount = 0x8c3740f8;
inline constexpr u32 kMachinePollCount = 0x8c3740fc;
inline constexpr u32 kMachineBuffer = 0x8c374100;
inline constexpr u32 kMachineBufferSize = 0x8c374104;
inline constexpr u32 kMachineStopWord = 0x8c132364;
inline constexpr u32 kMachineInMemory = 0x8c132368;
inline constexpr u32 kMachineHeader = 0x8c13237c;        // index in the texture header pool
inline constexpr u32 kMachineGlobalIndex = 0x8c132380;   // -1 while none is known
inline constexpr u32 kMachineVariant = 0x8c132384;
inline constexpr u32 kMachineUploadOffset = 0x8c132388;
inline constexpr u32 kMachineExtension = 0x8c1137c4;     // game data
inline constexpr u32 kGlobalIndexCounter = 0x8c116cd4;   // counts down
inline constexpr u32 kEntryInMemory = 0x40000000;        // TextureSetEntry control word bits
inline constexpr u32 kEntryResident = 0x200000;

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
