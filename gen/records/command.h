#pragma once

// Command data of the input-command module: the character's command block (four command
// lists and the command table), the 22-byte packed table entry and the 44-byte CommandEntry it
// is unpacked into.

#include "runtime/memory.h"

namespace orvex::gen::command {

// --- command block ---------------------------------------------------------------------------
// u16 byte offsets from the block: [0..3] the command list of each scan mode, [4] the table.
inline constexpr u32 kTableOffsetIndex = 4;
inline constexpr u32 kListEnd = 0xffff;     // ends a command list
inline constexpr u32 kTableHeader = 2;      // u16 entry count, then the packed entries
inline constexpr u32 kPackedSize = 22;      // eleven u16 words

// --- CommandEntry ----------------------------------------------------------------------------
inline constexpr u32 kEntrySize = 44;
inline constexpr u32 kAction = 0;               // s16
inline constexpr u32 kSecondAction = 2;         // u16, 0xffff for kinds 0 and 2
inline constexpr u32 kCommand = 4;              // u16: < 35 basic, from 35 extended
inline constexpr u32 kButtonSet = 6;            // u16
inline constexpr u32 kButtons = 8;              // u16
inline constexpr u32 kCondition = 10;           // u16
inline constexpr u32 kConditionMode = 12;       // u16
inline constexpr u32 kFlags = 14;               // u16
inline constexpr u32 kHoldCount = 18;           // u16
inline constexpr u32 kOwnHeightLimit = 20;      // u16
inline constexpr u32 kOpponentHeightLimit = 22; // u16
inline constexpr u32 kDistanceLimit = 24;       // u16
inline constexpr u32 kLinkCode = 26;            // u16, written by the link code check
inline constexpr u32 kConditionFlags = 28;      // u16
inline constexpr u32 kExcludedScriptBits = 30;  // u8
inline constexpr u32 kRequiredScriptBits = 31;  // u8
inline constexpr u32 kGroup = 32;               // u8
inline constexpr u32 kKind = 33;                // u8: 0-3
inline constexpr u32 kCost0 = 34;               // u8
inline constexpr u32 kCost1 = 35;               // u8
inline constexpr u32 kRapidInput = 36;          // u8
inline constexpr u32 kFrameAge = 37;            // s8: signed 5-bit value
inline constexpr u32 kOpponentStateMode = 38;   // u8
inline constexpr u32 kCompareModes = 39;        // u8
inline constexpr u32 kScanIndex = 40;           // u8
inline constexpr u32 kSwitchIndex = 41;         // u8
inline constexpr u32 kMode = 42;                // u8: the scan mode

// --- CommandInputRecord: two per ActorRecord from actor::kCommandInputs ---------------------
inline constexpr u32 kInputRecordSize = 28;
inline constexpr u32 kInputOptions = 0x04;       // u8: bit 0 restarts the change log on execution
inline constexpr u32 kInputOriginAction = 0x08;  // s16: the action it was registered in
inline constexpr u32 kInputAction = 0x0a;        // u16
inline constexpr u32 kInputSecondAction = 0x0c;  // u16
inline constexpr u32 kInputLinkCode = 0x0e;      // s16
inline constexpr u32 kInputCost0 = 0x10;         // u8: encoded as CommandEntry cost_0
inline constexpr u32 kInputCost1 = 0x11;         // u8
inline constexpr u32 kInputMode = 0x12;          // u8: the scan mode
inline constexpr u32 kInputTimer = 0x13;         // u8: calls left
inline constexpr u32 kInputGroupBit = 0x14;      // u8
inline constexpr u32 kInputConditionFlags = 0x00;  // u32: CommandEntry condition_flags, zero-extended
inline constexpr u32 kInputButtons = 0x16;       // u16
inline constexpr u32 kInputCommand = 0x18;       // u8: low byte of the command number
inline constexpr u32 kInputTimerStart = 16;      // scans a registered command waits

// The command check table of the program image: a u32 count and the routine addresses.
inline constexpr u32 kCheckCount = 0x8c110ef0;
inline constexpr u32 kCheckRoutines = 0x8c12a440;

// --- InputSequence: u16 step count, then 6-byte steps, newest input first --------------------
inline constexpr u32 kStepCount = 0;            // u16
inline constexpr u32 kSteps = 2;
inline constexpr u32 kStepSize = 6;
inline constexpr u32 kStepWord = 0;             // u16: bits 0-4 window, 5-11 hold, 14 sub-sequence
inline constexpr u32 kStepMask = 2;             // u16: command key bits tested
inline constexpr u32 kStepValue = 4;            // u16: 0 none of the mask, else a common bit
inline constexpr u32 kStepWindowMask = 0x1f;
inline constexpr u32 kStepHoldShift = 5;
inline constexpr u32 kStepHoldMask = 0x7f;
inline constexpr u32 kStepSubSequence = 0x4000;

// --- CommandDataBlock: u16 entry count, then a u16 byte offset per extended command ---------
inline constexpr u32 kBlockEntryCount = 0;
inline constexpr u32 kBlockOffsets = 2;         // bit 0 of an offset is ignored
inline constexpr u32 kFirstExtended = 35;       // command number of extended command 0

// Program image data of the sequence matcher and the sequence writer.
inline constexpr u32 kDirectionCodeTable = 0x8c110f54;  // 16 x {u8 code, u8 unused}
inline constexpr u32 kSubSequenceTables = 0x8c12a700;   // 8 x {u32 alternative 0, u32 alternative 1}
inline constexpr u32 kWrittenSubSequence = 0x8c12a560;  // entered for every sub-sequence step

// --- CommandCandidate: 24-byte entries of the command matcher's tables -----------------------
inline constexpr u32 kCandidateSize = 24;
inline constexpr u32 kCandidateAction = 0x00;       // u16
inline constexpr u32 kCandidateButtons = 0x02;      // u16: pressed buttons and held directions
inline constexpr u32 kCandidateExtraButtons = 0x04; // u16: may be held besides
inline constexpr u32 kCandidateHistoryMode = 0x08;  // s8: history reset mode, -1 none
inline constexpr u32 kCandidateMeterMin = 0x0a;     // s16
inline constexpr u32 kCandidateMeterCost = 0x0c;    // s16
inline constexpr u32 kCandidateGauge2Min = 0x0e;    // s16
inline constexpr u32 kCandidateGauge2Cost = 0x10;   // s16
inline constexpr u32 kCandidateCommand = 0x12;      // u8: 0 none
inline constexpr u32 kCandidateFlags = 0x14;        // u32
inline constexpr u32 kNoMatch = 0x0000ffff;         // the matcher's result when nothing matched

}  // namespace orvex::gen::command
