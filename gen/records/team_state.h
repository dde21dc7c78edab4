#pragma once

// TeamStateRecord: the 36-byte work record of a side's team task, found from a fighter through
// the team task of its side's PlayerRecord.

#include "runtime/memory.h"

namespace orvex::gen::team_state {

inline constexpr u32 kRecordSize = 36;
inline constexpr u32 kCallinFlags = 0x16;  // u8: bits 0 and 1 both set, a call-in is ready
inline constexpr u32 kCallinReady = 3;

}  // namespace orvex::gen::team_state
