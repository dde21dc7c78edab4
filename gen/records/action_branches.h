#pragma once

// The action branches an ActorRecord's script arms (flag, range and bound branches), the frame
// of the branch evaluation, and the ActorRecord, TeamSlot and global words that the second
// half of the action-script opcodes (0xA089 to 0xA09C) read and write.

#include "gen/records/actor_script.h"

namespace orvex::gen::branches {

// --- flag branches: arm bit i of branch_bits_410, action word branch_actions_414[i] ---------
inline constexpr u32 kArmedBits = 0x7ff;     // bits 0-10 survive an evaluation
inline constexpr u32 kTakenShift = 17;       // taken bit of flag branch i: 1 << (17 + i)
inline constexpr u32 kOwnerClasses = 0x1e0bc00;  // descriptors whose owner branches are tested
inline constexpr u32 kRestartWord = 0xffff;  // action word: restart the script instead

// action_flags_494 bits the flag branches test.
inline constexpr u32 kFlagLanded = 0x1;
inline constexpr u32 kFlag200 = 0x200;
inline constexpr u32 kFlag20000 = 0x20000;
inline constexpr u32 kFlag80000 = 0x80000;
inline constexpr u32 kFlag100000 = 0x100000;
inline constexpr u32 kFlag200000 = 0x200000;
inline constexpr u32 kFlag2000000 = 0x2000000;
inline constexpr u32 kFlagNoBranch = 0x8000000;  // set on the actor: no own branch is tested

// --- bound and range branches -----------------------------------------------------------------
inline constexpr u32 kBoundLowByte = 0x00ff;  // bound_bits_46c: arm bits survive an evaluation
inline constexpr u32 kBoundTakenShift = 8;    // taken bit of bound branch k: 0x100 << k
inline constexpr u32 kOpponentBounds = 4;     // bound branches 4-7 test the opponent
inline constexpr u32 kRangeCount = 2;
// RangeBranch (script data): u16 action word, u16 unscaled distance.
inline constexpr u32 kRangeAction = 0x0;

// --- frame of the evaluation: pr pushed, then 28 bytes (offsets from the lowered r15) --------
inline constexpr u32 kEvalFrame = 28;
inline constexpr u32 kEvalArgument = 24;  // u32 r4 at entry
inline constexpr u32 kEvalActor = 20;     // u32 the actor, read back for every access
inline constexpr u32 kEvalOwner = 16;     // u32
inline constexpr u32 kEvalTested = 12;    // u32 the opponent of bound branches 4-7
inline constexpr u32 kEvalAction = 10;    // u16 action word of the branch being tested
inline constexpr u32 kEvalSelector = 8;   // u16 bounds selector
inline constexpr u32 kEvalDistance = 6;   // u16 distance
inline constexpr u32 kEvalRange = 0;      // u32 RangeBranch address

// --- fighter words the signal opcodes test and set -------------------------------------------
inline constexpr u32 kFighterBits484 = 0x484;  // u16: tested by 0xA094 (PendingMaskTriple value)
inline constexpr u32 kFighterBits486 = 0x486;  // u16: ORed by 0xA092
inline constexpr u32 kFighterBits488 = 0x488;  // u16: ORed by 0xA093
inline constexpr u32 kStateBit17 = 0x20000;    // state_flags_48c: tested by 0xA090

// PendingMaskTriple: three u16 words.
inline constexpr u32 kMaskValue = 0;
inline constexpr u32 kMaskSet = 2;
inline constexpr u32 kMaskClear = 4;

// TeamSlot bytes and words written by 0xA099.
inline constexpr u32 kSlotByte18 = 0x18;  // u8
inline constexpr u32 kSlotByte19 = 0x19;  // u8
inline constexpr u32 kSlotWord1a = 0x1a;  // u16
inline constexpr u32 kSlotWord1c = 0x1c;  // u16

// Facing byte (ActorRecord +0x8c) bits.
inline constexpr u32 kFacingAxes = 0x03;   // bit 0 vertical, bit 1 horizontal reference
inline constexpr u32 kFacingRight = 0x02;
inline constexpr u32 kFacingDown = 0x01;
inline constexpr u32 kFacingBit2 = 0x04;
inline constexpr u32 kFacingBit3 = 0x08;
inline constexpr u32 kFacingBit4 = 0x10;
inline constexpr u32 kFacingBit5 = 0x20;

// The automatic turn pass turns the actors whose script_flags_438 has this bit.
inline constexpr u32 kFlagAutoTurn = actor::kFlagPassMark;

// Motion words the placement opcodes clear or test.
inline constexpr u32 kMotionWord1c = 0x1c;  // i32, the second channel's velocity
inline constexpr u32 kFraction48 = 0x48;    // f32, cleared as the word 0
inline constexpr u32 kFraction4c = 0x4c;

}  // namespace orvex::gen::branches
