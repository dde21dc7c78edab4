#pragma once

// The computer opponent's state: its block inside each fighter's ActorRecord (+0x208 to +0x260),
// its guest globals and the initialised-data bytes of its module. One copy of the globals
// serves both sides: they hold the values of the fighter stepped last.

#include "runtime/memory.h"

namespace orvex::gen::cpu {

// --- ActorRecord block (width; value after the block reset 0x8c0e23bc) --------------------------
inline constexpr u32 kScript = 0x208;          // u32; 0: current byte of the command program
inline constexpr u32 kCountdown = 0x20c;       // i16; 0: lowered once per prepared command
inline constexpr u32 kCountdown2 = 0x20e;      // i16; 0
inline constexpr u32 kStartDelay = 0x210;      // u8; 0: frames to wait before a program starts
inline constexpr u32 kStartPhase = 0x211;      // u8; 0: 0 pick the delay, 1 count, 2 wait
inline constexpr u32 kWord214 = 0x214;         // u32; 1: the command's first-frame set-up is due
inline constexpr u32 kWord218 = 0x218;         // u32; 1
inline constexpr u32 kScriptByte = 0x21c;      // u8; 255: command byte run this frame
inline constexpr u32 kWord220 = 0x220;         // u32; 0
inline constexpr u32 kNotedAction = 0x224;     // u16; 0
inline constexpr u32 kActionCount = 0x226;     // u16; 0: cleared whenever a command finishes
inline constexpr u32 kClock = 0x228;           // i16; 0
inline constexpr u32 kClockSaved = 0x22a;      // i16; 0
inline constexpr u32 kWaitUntil = 0x22c;       // i16; 0
inline constexpr u32 kScanHit = 0x230;         // u32; 0
inline constexpr u32 kFlags234 = 0x234;        // u16; 0
inline constexpr u32 kFlags = 0x238;           // u32; 0: event and command flags
inline constexpr u32 kFlags23c = 0x23c;        // u32; 0: latches of the checks
inline constexpr u32 kReaction = 0x240;        // i16; 0: reaction variant 0-2
inline constexpr u32 kCommandFrames = 0x242;   // i16; 0: frames since the command started
inline constexpr u32 kPreviousFrames = 0x244;  // u16; 0: length of the command finished last
inline constexpr u32 kReactionTimer = 0x246;   // i16; kept: threat reaction countdown
inline constexpr u32 kWord248 = 0x248;         // u16; 0: button bits of the input command
inline constexpr u32 kWord24a = 0x24a;         // u16; 0: input command number
inline constexpr u32 kWatchAction = 0x24c;     // u16; 0: action a command waits for
inline constexpr u32 kScan = 0x250;            // u32; kept
inline constexpr u32 kCmdKind = 0x254;         // u8; 0
inline constexpr u32 kRangeClass = 0x255;      // u8; kept: distance class against the opponent
inline constexpr u32 kScriptGroup = 0x256;     // u16; kept: choice row of the last program
inline constexpr u32 kScriptPick = 0x258;      // u16; kept: number of the last program
inline constexpr u32 kReactCategory = 0x25a;   // u8; kept: situation index, 255 no program
inline constexpr u32 kPickLevel = 0x25b;       // u8; kept: top two bits a mode
inline constexpr u32 kScanSteps = 0x25c;       // u8; kept
inline constexpr u32 kSwitchTarget = 0x25d;    // u8; kept: team slot picked for a switch
inline constexpr u32 kVariant = 0x25e;         // u8; 0: variant byte the block was reset for
inline constexpr u32 kWatchMisses = 0x25f;     // u8; 0
inline constexpr u32 kRepeat = 0x260;          // u8; 0

inline constexpr u32 kNoScriptByte = 255;  // a program's end, and the byte of no program

// kFlags bits this module sets or tests.
inline constexpr u32 kFlagHeld = 0x20;      // the fighter was held since the last command end
inline constexpr u32 kFlagActing = 0x40;    // an action of the decision routine is under way

// kFlags23c bits.
inline constexpr u32 kOwnLatch = 0x1;
inline constexpr u32 kOpponentLatch = 0x2;
inline constexpr u32 kGuardLatch = 0x4;
inline constexpr u32 kGuardVariant = 0x8;
inline constexpr u32 kReactionStarted = 0x10;
inline constexpr u32 kReactionUnderWay = 0x20;
inline constexpr u32 kBit40 = 0x40;
inline constexpr u32 kThreatLatch = 0x100;
inline constexpr u32 kThreatHeld = 0x200;
inline constexpr u32 kThreatAnswer = 0x400;
inline constexpr u32 kRefuse = 0x800;
inline constexpr u32 kSwitchLatch = 0x4000;
inline constexpr u32 kSwitchPending = 0x8000;
inline constexpr u32 kFrameLatch = 0x10000;
inline constexpr u32 kWatchArmed = 0x20000;
inline constexpr u32 kHeldLatch = 0x40000;

// --- guest globals ---------------------------------------------------------------------------
inline constexpr u32 kLevel = 0x8c36a294;          // u8: skill index 0-15 of the stepped fighter
inline constexpr u32 kOpponentKind = 0x8c36a295;   // u8: target class
inline constexpr u32 kOpponent = 0x8c36a298;       // u32: target ActorRecord
inline constexpr u32 kOtherActor = 0x8c36a29c;     // u32: object the threat reaction handled
inline constexpr u32 kParamBlockPointer = 0x8c35bd58;   // u32: skill block, 0 when absent
inline constexpr u32 kChoiceBlockPointer = 0x8c35bd5c;  // u32: tuning block
inline constexpr u32 kDebugProgramBuffer = 0x8c35ab50;  // 32 bytes: program of the debug display
inline constexpr u32 kDebugProgramBufferSize = 32;

// --- initialised data of the module ----------------------------------------------------------
inline constexpr u32 kDebugColumn = 0x8c131e28;     // u8: text column of the debug page
inline constexpr u32 kFightLevel = 0x8c131e29;      // u8: level of the fight, 0-7
inline constexpr u32 kBaseLevel = 0x8c131e2a;       // u8: difficulty setting
inline constexpr u32 kClockGlobal = 0x8c131e2c;     // u16: fight clock
inline constexpr u32 kLevelBias = 0x8c131e2e;       // i8
inline constexpr u32 kDebugSwitch30 = 0x8c131e30;   // u32
inline constexpr u32 kDebugProgram = 0x8c131e34;    // u16: program loaded by the debug load
inline constexpr u32 kDebugSwitch38 = 0x8c131e38;   // u32
inline constexpr u32 kReactionSwitch = 0x8c131e3c;  // u32: enables the team pick of the check
inline constexpr u32 kDebugSwitch40 = 0x8c131e40;   // u32
inline constexpr u32 kFlag44 = 0x8c131e44;          // u32: 0/1 latch of the target predicate
inline constexpr u32 kCount48 = 0x8c131e48;         // u8: its frame counter
inline constexpr u32 kLevelParts = 0x8c131e49;      // 6 x u8: terms of the last level sum

// --- tables of the program image -------------------------------------------------------------
inline constexpr u32 kCategoryKind = 0x8c11305e;   // 256 u8 by action category
inline constexpr u32 kCategoryClass = 0x8c11315e;  // 256 u8 by action category

// The program bank: entry 5 of the fighter's character tables.
inline constexpr u32 kProgramBankEntry = 5;

}  // namespace orvex::gen::cpu

// --- script byte classes and their routine tables ------------------------------------------------
namespace orvex::gen::cpu {

// `cpu_class_bounds`: 20 signed words, the inclusive upper bound of each script-byte class.
inline constexpr u32 kClassBounds = 0x8c113468;
inline constexpr u32 kClassCount = 20;
// `cpu_action_routines` (r4 offset, r5 actor) and `cpu_step_routines` (r4 class, r5 offset,
// r6 actor): 20 guest routine addresses each, indexed by class.
inline constexpr u32 kActionRoutineTable = 0x8c131d38;
inline constexpr u32 kStepRoutineTable = 0x8c131d88;

// Bit of kFlags23c: the reaction to the opposing side runs in its mode 2.
inline constexpr u32 kReactionMode2 = 0x80;
// Category kind (kCategoryKind) that the command routines tell apart.
inline constexpr u32 kKindFour = 4;

// `cpu_category_weight_set` and `cpu_category_veto`: 256 u8 each, by action category.
inline constexpr u32 kCategoryWeightSet = 0x8c11325e;
inline constexpr u32 kCategoryVeto = 0x8c11335e;
// Bit of kFlags23c: a vetoed reaction decision is retried without the chance test.
inline constexpr u32 kRetryDecision = 0x2000;
// Reacted-to category that stops the script.
inline constexpr u32 kNoCategory = 255;
// CharCpuData sub-tables of the script selection (each after a 2-byte head): 4 the group by
// (category, range column) in rows of 8 bytes, 3 the group's 24-byte candidate record, 5 the
// u16 offsets of the scripts from the sub-table's start.
inline constexpr u32 kGroupTable = 4;
inline constexpr u32 kCandidateTable = 3;
inline constexpr u32 kScriptTable = 5;
inline constexpr u32 kSubTableHead = 2;
inline constexpr u32 kGroupRowSize = 8;
inline constexpr u32 kCandidateSize = 24;
// CharCpuData sub-table 0: one `CpuRangeRow` of 72 bytes per opponent character, twelve 6-byte
// `CpuRangeItem`s (four u8 band limits in units of 2, then `reach_low` and `reach_high`).
// Items 0-7 by situation index, 8 and 9 by the fighter's state bit 13, byte 0 of items 10
// and 11 the two corner distances.
inline constexpr u32 kRangeTable = 0;
inline constexpr u32 kRangeRowBytes = 72;
inline constexpr u32 kRangeItemBytes = 6;
inline constexpr u32 kBandLimits = 4;
inline constexpr u32 kReachLow = 4;
inline constexpr u32 kReachHigh = 5;
inline constexpr u32 kItemGrounded = 8;
inline constexpr u32 kItemAirborne = 9;
inline constexpr u32 kCornerFirst = 60;
inline constexpr u32 kCornerSecond = 66;
// Range classes 5 and 6: a corner relation (1 or 2) + 4.
inline constexpr u32 kCornerClassBase = 4;

// `cpu_pick_offsets`: 14 u8 start offsets into an action list, 0-7 by level, 8-10 and 11-13
// by index in the two airborne modes.
inline constexpr u32 kPickOffsets = 0x8c113050;
inline constexpr u32 kPickRisingBase = 8;
inline constexpr u32 kPickFallingBase = 11;
// Marks ORed into kPickLevel for the two airborne modes.
inline constexpr u32 kPickRising = 0x40;
inline constexpr u32 kPickFalling = 0x80;

}  // namespace orvex::gen::cpu
