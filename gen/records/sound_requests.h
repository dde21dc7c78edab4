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

}  // namespace orvex::gen::sound_requests
