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

// --- the team task, its switch checks and the call-in ---------------------------------------------
inline constexpr u32 kChangeCount = 0x01;     // u8[3]: state changes applied
inline constexpr u32 kPreviousState = 0x07;   // u8[3]: the state before the last change
inline constexpr u32 kRequestedState = 0x0a;  // u8[3]: applied in this frame's step, 255 none
inline constexpr u32 kControlRequest = 0x0d;  // u8[3]: taken from the slot-control actor
inline constexpr u32 kPendingState = 0x10;    // u8[3]: asked for since the last step, 255 none
inline constexpr u32 kFacingCopy = 0x13;      // u8: facing byte of the member now fighting
inline constexpr u32 kAnchorX = 0x14;         // i16: x the incoming member is placed from
inline constexpr u32 kCallinDx = 0x18;        // i16: offsets of a call-in beside the fighter
inline constexpr u32 kCallinDy = 0x1a;        // i16
inline constexpr u32 kCallinSignal = 0x1c;    // u16: signal of a call-in beside the fighter
inline constexpr u32 kTeamFlags = 0x1e;       // u16 flag word, then its set and clear masks
inline constexpr u32 kCallinBeside = 0x2;     // kCallinFlags: call in beside the fighter
inline constexpr u32 kNoState = 255;          // an empty requested or pending state
// Team states of a member being called in: facing the opponent, or beside the fighter.
inline constexpr u32 kStateCalledIn = 7;
inline constexpr u32 kStateCalledInBeside = 6;

}  // namespace orvex::gen::team_state
