#pragma once

// TeamStateRecord: the 36-byte work record of a side's team task, found from a fighter through
// the team task of its side's PlayerRecord.

#include "runtime/memory.h"

namespace orvex::gen::team_state {

inline constexpr u32 kRecordSize = 36;
inline constexpr u32 kSide = 0x00;         // u8: side 0-1
inline constexpr u32 kState = 0x04;        // u8[3] per team slot: the team state
inline constexpr u32 kCallinFlags = 0x16;  // u8: bits 0 and 1 both set, a call-in is ready
inline constexpr u32 kCallinReady = 3;

// Team states the progress check counts.
inline constexpr u32 kStateTeamDown = 9;
inline constexpr u32 kStateStanding = 2;

inline constexpr u32 kTeamProgressBits = 0x30000;  // fight_flags: the progress check is on
inline constexpr u32 kTeamTestBit = 0x10000;       // fight_flags: the team test always applies

}  // namespace orvex::gen::team_state
