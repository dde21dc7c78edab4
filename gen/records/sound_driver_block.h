#pragma once

// The sound driver block ("SDRV") that the driver start copies into sound RAM from a memory
// block, and the marks the running driver leaves in sound RAM.

#include "runtime/memory.h"

namespace orvex::gen::sound::driver_block {

inline constexpr u32 kTag = 0;             // "SDRV"
inline constexpr u32 kHeaderVersion = 4;   // u8, must be 2
inline constexpr u32 kSize = 8;            // bytes, header included
inline constexpr u32 kFormatVersion = 16;  // u8, must be 2
inline constexpr u32 kImage = 32;          // the image, copied to sound-RAM offset 0
inline constexpr u32 kVersionMajor = 64;   // image +32: the driver information area
inline constexpr u32 kVersionMinor = 65;
inline constexpr u32 kVersionPatch = 66;

inline constexpr u32 kTagWord = 0x56524453;  // "SDRV"
inline constexpr u32 kVersion = 2;
// Accepted driver versions: major << 24 | minor << 16 | patch << 8, signed.
inline constexpr s32 kVersionLow = 0x02500000;
inline constexpr s32 kVersionHigh = 0x02ffffff;

// The driver's status word (sound-RAM offset `SoundRequestSystem` +152, plus 24): "DMPD" while
// it prepares itself, then a number that reaches 10 when it is ready.
inline constexpr u32 kStatusWord = 24;
inline constexpr u32 kStatusPreparing = 0x44504d44;  // "DMPD"
inline constexpr u32 kStatusReady = 10;
// The run marker in the driver information area (offset `SoundRequestSystem` +140, plus 216).
inline constexpr u32 kRunMarker = 216;
inline constexpr u32 kRunMarkerRunning = 0x43455845;  // "EXEC"

}  // namespace orvex::gen::sound::driver_block
