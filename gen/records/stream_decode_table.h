#pragma once

// `stream_decode_table`: eight 52-byte `StreamTableEntry` records, each a deferred decode job of
// the sound-file player.

#include "runtime/memory.h"

namespace orvex::gen::sound::stream_table {

inline constexpr u32 kTable = 0x8c15b66c;
inline constexpr u32 kEntrySize = 52;
inline constexpr u32 kEntryCount = 8;

inline constexpr u32 kInUse = 0;      // 1 while allocated
inline constexpr u32 kSlotIndex = 4;  // position in the table
inline constexpr u32 kReserved = 8;
inline constexpr u32 kState = 12;     // 0 idle, 1 requested, 2 running, 3 done
inline constexpr u32 kResult = 16;    // the decoder's r0 of the last job
inline constexpr u32 kCommand = 20;   // 1 one channel, else two
inline constexpr u32 kSource = 24;
inline constexpr u32 kCount = 28;
inline constexpr u32 kDestFirst = 32;
inline constexpr u32 kDestSecond = 36;
inline constexpr u32 kHistoryFirst = 40;   // 2 x s16
inline constexpr u32 kHistorySecond = 44;  // 2 x s16
inline constexpr u32 kParamA = 48;         // s16
inline constexpr u32 kParamB = 50;         // s16

inline constexpr u32 kStateIdle = 0, kStateRequested = 1, kStateRunning = 2, kStateDone = 3;
inline constexpr u32 kCommandOneChannel = 1, kCommandTwoChannels = 2;

// Set to 1 when a two-channel job ends with a non-negative odd result.
inline constexpr u32 kDecodeFlag = 0x8c1223a8;

// The parameters a new entry gets: the setting and the sample rate in Hz.
inline constexpr u32 kDefaultSetting = 500;
inline constexpr u32 kDefaultRate = 44100;

}  // namespace orvex::gen::sound::stream_table
