#pragma once

// The computer-opponent block of an ActorRecord (+0x208 to +0x260) and its routine tables.

#include "gen/guest.h"

namespace orvex::gen::cpu {

inline constexpr u32 kScript = 0x208;          // u32 `cpu_script`: current script byte, 0 = none
inline constexpr u32 kCountdown = 0x20c;       // i16 `cpu_countdown`
inline constexpr u32 kWord214 = 0x214;         // u32 `cpu_word_214`: 1 = the next step starts afresh
inline constexpr u32 kWord220 = 0x220;         // u32 `cpu_word_220`: step ended without a fresh start
inline constexpr u32 kActionCount = 0x226;     // u16 `cpu_action_count`
inline constexpr u32 kClock = 0x228;           // i16 `cpu_clock`
inline constexpr u32 kClockSaved = 0x22a;      // i16 `cpu_clock_saved`
inline constexpr u32 kFlags234 = 0x234;        // u16 `cpu_flags_234`: non-zero ends the script
inline constexpr u32 kFlags = 0x238;           // u32 `cpu_flags`
inline constexpr u32 kFlags23c = 0x23c;        // u32 `cpu_flags_23c`
inline constexpr u32 kWord248 = 0x248;         // u16 `cpu_word_248`
inline constexpr u32 kWord24a = 0x24a;         // u16 `cpu_word_24a`

// Bits of `cpu_flags`.
inline constexpr u32 kFlagActionRun = 0x80;
inline constexpr u32 kFlagCondition = 0x100;
inline constexpr u32 kFlagKept = 0x200;
inline constexpr u32 kFlagsEndMove = 0x400 | 0x800;
inline constexpr u32 kFlagActionStarted = 0x4000;
// Bit of `cpu_flags_23c`: a member of the side can change in.
inline constexpr u32 kFlagChangeIn = 0x10000;

// `cpu_action_routines`, `cpu_step_routines`, `cpu_condition_routines`: 20 guest routine
// addresses each, indexed by class.
inline constexpr u32 kActionRoutines = 0x8c131d38;
inline constexpr u32 kStepRoutines = 0x8c131d88;
inline constexpr u32 kConditionRoutines = 0x8c131dd8;

// Range table rows: 72 bytes per opponent character, 6 bytes per situation.
inline constexpr u32 kRangeRowSize = 72;
inline constexpr u32 kRangeItemSize = 6;

}  // namespace orvex::gen::cpu
