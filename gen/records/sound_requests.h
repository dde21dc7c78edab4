#pragma once

// The game's sound requests: the two bank-loader records the start-up prepares.

#include "runtime/memory.h"

namespace orvex::gen::sound_requests {

// MultibankLoad (16 bytes) and BankLoad (24 bytes), one after the other.
inline constexpr u32 kMultibankLoad = 0x8c27d3b0;
inline constexpr u32 kBankLoad = 0x8c27d3c0;
inline constexpr u32 kLoaderRecordsBytes = 40;
inline constexpr u32 kLoadFile = 0;        // u32 open file
inline constexpr u32 kLoadHandle = 4;      // u32 memory-block handle
inline constexpr u32 kLoadBuffer = 8;      // u32
inline constexpr u32 kLoadPieceBytes = 12; // u32
inline constexpr u32 kLoadKind = 16;       // u32, BankLoad only
inline constexpr u32 kLoadBank = 20;       // u32, BankLoad only

inline constexpr u32 kDriverFileName = 0x8c111384;  // game data

// Game-sound state.
inline constexpr u32 kGameSoundHandles = 0x8c27d3f0;  // u32 per channel: its one-shot object
inline constexpr u32 kEffectLevel = 0x8c3599aa;       // s8
inline constexpr u32 kAlternateCounterA = 0x8c12b324; // u8: channels 28/29
inline constexpr u32 kAlternateCounterB = 0x8c12b325; // u8: channels 30/31

// SoundEvent and SoundEntry (6 bytes).
inline constexpr u32 kEventEntryMask = 0xff;
inline constexpr u32 kEventTypeShift = 8;
inline constexpr u32 kEventTypeMask = 0xf;
inline constexpr u32 kEntrySize = 6;
inline constexpr u32 kEntrySoundLow = 0;   // u8: sound number, low byte
inline constexpr u32 kEntrySoundHigh = 1;  // u8: sound number, high byte
inline constexpr u32 kEntryVolume = 4;     // u8

}  // namespace orvex::gen::sound_requests
