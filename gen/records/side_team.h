#pragma once

// `SideTeamRecord`: the first 30 bytes of the 36-byte work of a side team task (held in
// PlayerRecord.context_58 during a fight), the two step bytes of the sides and the three routine
// tables of the program image the side team tasks index.

#include "gen/guest.h"

namespace orvex::gen::side_team {

// --- SideTeamRecord ------------------------------------------------------------------------------
inline constexpr u32 kTeamSide = 0;             // u8: the side
inline constexpr u32 kSlotChangeCount = 1;      // u8[3]: changes since the last step change
inline constexpr u32 kSlotState = 4;            // u8[3]
inline constexpr u32 kPreviousSlotState = 7;    // u8[3]
inline constexpr u32 kPendingSlotState = 10;    // u8[3]: 255 = none
inline constexpr u32 kControlSignal = 13;       // u8[3]: 255 = none taken
inline constexpr u32 kFighterSignal = 16;       // u8[3]: 255 = none taken
inline constexpr u32 kStepByte19 = 19;          // u8
inline constexpr u32 kStepWord20 = 20;          // u16
inline constexpr u32 kStepByte22 = 22;          // u8
inline constexpr u32 kStepWords24 = 24;         // u16[3]
inline constexpr u32 kWorkSize = 36;

inline constexpr u32 kNone = 255;
inline constexpr u32 kFirstFighterState = 1;
inline constexpr u32 kWaitingState = 5;

// --- side_step_bytes: bit 7 reported, bits 0-6 the next step index -------------------------------
inline constexpr u32 kSideStepBytes = 0x8c12bf48;  // u8[2]
inline constexpr u32 kReported = 0x80;

// --- program-image tables (u32 routine addresses) ------------------------------------------------
inline constexpr u32 kSlotStateEntries = 0x8c12bf4c;
inline constexpr u32 kSlotStateRoutines = 0x8c12bfcc;
inline constexpr u32 kSideStepTable = 0x8c12c04c;

}  // namespace orvex::gen::side_team
