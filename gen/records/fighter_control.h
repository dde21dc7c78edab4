#pragma once

// ActorRecord fields of the fighter control: pending actions, team-state requests and the
// flag bits that gate the action candidates.

#include "gen/records/actor.h"

namespace orvex::gen::fighter_control {

inline constexpr u32 kY = 0x02;                 // i16
inline constexpr u32 kFacing = 0x8c;            // u16, low byte: bit 1 mirrored facing
inline constexpr u32 kSignalF4 = actor::kActionF4;       // u16: second pending action, 0xffff none
inline constexpr u32 kTeamRequestF6 = actor::kSignalF6;  // u8: team state asked for, 255 none
inline constexpr u32 kAnimationRecord = actor::kAnimationState;
inline constexpr u32 kSel57d = 0x57d;           // u8
inline constexpr u32 kPaletteRequests = 0x28c;  // u16[3] palette-effect request cells
inline constexpr u32 kSubstateTimer = 0x4f6;    // u16: runs left of the pending sub-state
inline constexpr u32 kPendingSubstate = 0x4f8;  // u16: 0 idle, 0-12 have handlers
inline constexpr u32 kSubstateWord = 0x4fa;     // u16: cleared by the initialisation only
inline constexpr u32 kCountdown4fe = 0x4fe;     // i16: non-zero blocks most gated candidates
inline constexpr u32 kCountdown500 = 0x500;     // i16: non-zero blocks actions 8, 9 and 10
inline constexpr u32 kDelay4fc = 0x4fc;         // i16: the delayed candidate waits while >= 0
inline constexpr u32 kStateFlags48c = 0x48c;    // u32
inline constexpr u32 kFlags281 = 0x281;         // u8: bit 3 enables the animation byte step
inline constexpr u32 kCandidateEnable4a4 = 0x4a4;  // u8: bit 7 enables the wall candidate
inline constexpr u32 kRepeatCount264 = 0x264;   // u8: actions started by the button candidates

// ActorRecord.state_flags_270 bit 5 enables the animation byte step too.
inline constexpr u32 kByteStep281 = 0x08;
inline constexpr u32 kByteStep270 = 0x20;
inline constexpr u32 kAnimationChanged498 = 0x80;  // set whenever the animation data moves

// ActorRecord.action_flags_498 bits of the slot record request.
inline constexpr u32 kExtendedCommand498 = 0x2;        // extended command 48 seen
inline constexpr u32 kSlotRequested498 = 0x200;        // a slot record request was made
inline constexpr u32 kSlotRequestsOff498 = 0x20000000;  // no requests
inline constexpr u32 kNoAction = 0xffff;        // an empty action word, and "no proposal"

// ActorRecord.action_flags_494 bits.
inline constexpr u32 kPendingHeld494 = 0x08000000;  // pending actions wait
inline constexpr u32 kInputBlocked494 = 0x1;        // blocks the state-flag input wrapper
// ActorRecord.flags_49c bits that block every input-candidate wrapper.
inline constexpr u32 kInputBlocked49c = 0x08000100;

// Actions and team states the candidates name.
inline constexpr u32 kCallInAction = 78;
inline constexpr u32 kCallInProposal = 148;
inline constexpr u32 kCallInTeamState = 6;
inline constexpr u32 kCommandTeamState = 2;

// --- slot control and action switches ---------------------------------------------------------
inline constexpr u32 kCharData9c = 0x9c;             // u32: CharDataRecord of the character
inline constexpr u32 kNextCharSourceE0 = 0xe0;       // u32: descriptor-format word, identity switch
inline constexpr u32 kCharSourceE4 = 0xe4;           // u32: descriptor-format word of the character
inline constexpr u32 kCharSwitchActionE8 = 0xe8;     // u16: action started by the identity switch
inline constexpr u32 kLeaveRequest498 = 0x10000000;    // action_flags_498: leave the fight

// --- the per-frame control step: one-frame bits, palette copy, masked flags, countdowns ---------
inline constexpr u32 kPalette292 = 0x292;       // i16: the fighter's palette value
inline constexpr u32 kPaletteSeen294 = 0x294;   // i16: copied from +0x292 every frame
inline constexpr u32 kMaskedFlags484 = 0x484;   // u16 flag word, then its set and clear masks
inline constexpr u32 kCountdown502 = 0x502;     // i16: stands still while the fighter is frozen
inline constexpr u32 kFrozen270 = 0xdb600;      // ActorRecord.state_flags_270: frozen
// ActorRecord.action_flags_498.
inline constexpr u32 kActionChanged498 = 0x20;          // set by the action switch this frame
inline constexpr u32 kVariantStored498 = 0x40;          // one-frame mark of the variant store
inline constexpr u32 kActionChangedLast498 = 0x40000000;  // bit 5 as the last frame left it
inline constexpr u32 kOneFrameTop498 = 0x80000000;
inline constexpr u32 kIdentitySwitch = 0x08000000;      // in 498 the request, in 49c its mirror
// ActorRecord.flags_49c.
inline constexpr u32 kInputOff49c = 0x100;              // no input read this frame
inline constexpr u32 kOneFrame49c = 0x04000000;
// ActorRecord.action_flags_494.
inline constexpr u32 kOneFrame494 = 0x00840000;         // bits 18 and 23
// fight_flags: with no frozen bit, lets the fighters read input.
inline constexpr u32 kFightInput = 0x4;

}  // namespace orvex::gen::fighter_control
