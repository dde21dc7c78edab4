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

namespace orvex::gen::cpu {

// --- level-indexed parameter tables ----------------------------------------------------------
// Sub-tables of the skill block (kParamBlockPointer) and of the tuning block
// (kChoiceBlockPointer); rows of the level-indexed ones are selected by kLevel.
inline constexpr u32 kParamStartDelay = 5;    // u8 [8 * fight level + base level]
inline constexpr u32 kParamMatchup = 6;       // s8 [40 * char_id + char_id]
inline constexpr u32 kParamActionPick = 7;    // 8 u8 weights per level
inline constexpr u32 kParamGroupPick = 8;     // 3 u8 weights per level
inline constexpr u32 kChoiceChances = 0;      // 9 u8 per level: chance thresholds 0-7, value 8
inline constexpr u32 kMatchupRow = 40;
inline constexpr u32 kChanceRow = 9;
inline constexpr u32 kChoiceValueColumn = 8;
inline constexpr u32 kChoiceOwnerShared = 255;  // owner byte of the tuning block
inline constexpr u32 kLevelClamp = 7;           // highest base and fight level

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- action categories -----------------------------------------------------------------------
inline constexpr u32 kFlagOwnCategories = 0x20;       // kFlags: the fighter's own categories count
inline constexpr u32 kReactToOther = 0x10;            // kFlags23c: react to kOtherActor
inline constexpr u32 kCategoryScriptEnded = 0x208;    // result when the script was dropped

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- situation bits and the action watch -----------------------------------------------------
// kFlags bits copied from the fighter's and its opponent's state each frame.
inline constexpr u32 kSituationOwn80000 = 0x1;         // fighter's action_flags_494 & 0x80000
inline constexpr u32 kSituationOpponent200 = 0x2;      // opponent's action_flags_494 & 0x200
inline constexpr u32 kSituationOwn20000 = 0x4;         // fighter's action_flags_494 & 0x20000
inline constexpr u32 kSituationOpponentHit = 0x10;     // opponent's hit flags (+0x530) & 0x10000
inline constexpr u32 kSituationOwn1000000 = 0x20000;   // fighter's action_flags_494 & 0x1000000
inline constexpr u32 kFlagCommandStarted = 0x4000;     // the watched command's action started
// kFlags23c bit: the current action-changed mark was handled.
inline constexpr u32 kMarkHandled = 0x1000;
inline constexpr u32 kWatchMissLimit = 10;  // more misses than this end the script

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- script condition routines ---------------------------------------------------------------
// kFlags234 bits: set while the routine's last evaluation found its condition false.
inline constexpr u32 kConditionSituation = 0x1;
inline constexpr u32 kConditionGauge = 0x2;
inline constexpr u32 kConditionChance = 0x4;
inline constexpr u32 kConditionHealth = 0x8;
inline constexpr u32 kConditionPosition = 0x10;
inline constexpr u32 kConditionMembers = 0x20;
inline constexpr u32 kConditionClock = 0x40;
inline constexpr u32 kConditionPlayerValue = 0x80;
inline constexpr u32 kConditionFlag20000 = 0x100;
inline constexpr u32 kFlagChanceDrawn = 0x8;       // kFlags: the chance condition has drawn
inline constexpr u32 kChanceScale = 0x8c0e685c;    // f32 in the chance routine's code

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- follow-on scan and action runner --------------------------------------------------------
inline constexpr u32 kFlagWaiting = 0x1000;      // kFlags: a wait byte's wait is in progress
inline constexpr u32 kFlagScanStarted = 0x8000;  // kFlags: the follow-on scan has started
inline constexpr u32 kFlagWaitMet = 0x10000;     // kFlags: the scan met a wait byte
inline constexpr u32 kScanStepLimit = 10;        // more consumed bytes than this stop a scan
inline constexpr u32 kFillerByte = 0xfe;         // stepped over by the scan
inline constexpr u32 kEndByte = 0xff;            // ends a sequence for the scan
// `cpu_scan_handlers`: 19 s16 displacements from kScanHandlerBase, by class, in the scan's code.
inline constexpr u32 kScanHandlers = 0x8c0e7084;
inline constexpr u32 kScanHandlerBase = 0x8c0e707a;
inline constexpr u32 kConditionRoutineTable = 0x8c131dd8;  // 20 guest routine addresses by class
inline constexpr u32 kScriptEndClass = 12;  // a failing condition of this class ends the script
inline constexpr u32 kNextStepClass = 8;    // class of the byte that carries the next-step code

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

inline constexpr u32 kFlagActionRan = 0x80;      // kFlags: an action byte's routine ran
inline constexpr u32 kFlagKeptByAction = 0x200;  // kFlags: the only bit an action run keeps

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- replay of the previous script step ------------------------------------------------------
// `cpu_replay_switch`: 16 s16 displacements from kReplaySwitchBase, for classes 3-18, in the
// replay routine's code.
inline constexpr u32 kReplaySwitch = 0x8c0e859c;
inline constexpr u32 kReplaySwitchBase = 0x8c0e8594;
inline constexpr u32 kReplayedClass = 7;  // bytes of this class are looked past
inline constexpr u32 kLookBackLimit = 10;

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- step tests ------------------------------------------------------------------------------
inline constexpr u32 kFlagReachLatch = 0x400;   // kFlags: an opponent-side fighter was in reach
inline constexpr u32 kFlagActionLatch = 0x800;  // kFlags: the opponent's action flag was seen
inline constexpr u32 kRepeatLimit = 3;          // countdown run-outs counted before a step ends

}  // namespace orvex::gen::cpu

namespace orvex::gen::cpu {

// --- weighted command choice and command issue -----------------------------------------------
inline constexpr u32 kCharCommandBytes = 1;   // CharCpuData sub-table: command bytes by index
inline constexpr u32 kCharKindRows = 2;       // CharCpuData sub-table: 8-byte CpuKindRows
inline constexpr u32 kKindRowSize = 8;        // four u16 entries: low byte weight, high byte kind
inline constexpr u32 kKindDrawScale = 0x8c0e83b8;  // f32 in the choice routine's code
inline constexpr u32 kFlagFollowUpDone = 0x2000;   // kFlags: the command's follow-up was read
inline constexpr u32 kIssueStopped = 0x10000;      // kFlags23c: the command routine stays idle
inline constexpr u32 kCommandKindBase = 20;        // kinds from here issue command kind - 20

}  // namespace orvex::gen::cpu
