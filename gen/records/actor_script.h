#pragma once

// The action-script state of an ActorRecord (+0x3f8 to +0x482) as the opcode handlers and the
// branch evaluation see it, the handler frame they all share, and the guest tables they read.
// The block's offsets first appear in actor.h under the runner's names; the names here are the
// ones the handlers use (other names in the comments).

#include "gen/records/actor.h"

namespace orvex::gen::actor {

// --- script position and counters (also kCursor3f8, kCursor3fc, kScriptFrames400) -------------
inline constexpr u32 kScriptWait404 = kScriptStops404;  // u16: runs that ended at the position

// --- request and branch words -------------------------------------------------------------------
// u32: bits 0-10 request / flag branch k armed, parameter in branch_actions_414[k] (alias
// script_requests_410); higher bits: taken with action word 0xffff (bit 17 + k).
inline constexpr u32 kBranchBits410 = kScriptRequests410;
inline constexpr u32 kBranchActions414 = kRequestParams414;  // u16[11] (request_params_414)
inline constexpr u32 kBranchCount = 11;
// 8 x BoundBranch, +0x43c + 6k (slot records of the runner).
inline constexpr u32 kBoundBranches43c = kSlotValues43c;
inline constexpr u32 kBoundBranchCount = kSlotRecordCount;
inline constexpr u32 kBoundBranchSize = kSlotRecordSize;
inline constexpr u32 kBoundBits46c = kFrameFlags46c;        // u16: bit k, bound branch k armed
inline constexpr u32 kRangeBits470 = kDeferredChecks470;    // u32: range branch j armed
inline constexpr u32 kRangeResults474 = kFrameWord474;      // u32 (frame_word_474)
inline constexpr u32 kRangeBranches478 = kCheckOps478;      // u32[2]: RangeBranch addresses

// BoundBranch: one record of bound_branches_43c.
inline constexpr u32 kBoundAction = 0x0;    // u16: action number, 0xffff restarts the script
inline constexpr u32 kBoundSelector = 0x2;  // u16: 0 view bounds, else stage bounds
inline constexpr u32 kBoundDistance = 0x4;  // u16: distance, already scaled

// --- script_flags_438 bits -------------------------------------------------------------------
inline constexpr u32 kFlagRestart = 0x01;      // load the script start on the next run
inline constexpr u32 kFlagFirstPass = 0x02;    // first pass of the current segment
inline constexpr u32 kFlagFinish = 0x04;       // the segment may be left at its checkpoint
inline constexpr u32 kFlagInField = 0x08;      // inside field_box at the last screen test
inline constexpr u32 kFlagInView = 0x10;       // inside view_box at the last screen test
inline constexpr u32 kFlagInterpreted = 0x20;  // the script ran this frame
inline constexpr u32 kFlagPassMark = 0x40;     // mark of opcode 0xA010
inline constexpr u32 kFlagPlaced = 0x80;       // placed by a script opcode this frame

// Fields of the embedded animation record that script conditions read.
inline constexpr u32 kAnimFlags276 = 0x276;   // u16: bit 7, the animation has run out
inline constexpr u32 kAnimCount27b = 0x27b;   // u8
inline constexpr u32 kAnimFlags281 = 0x281;   // u8
inline constexpr u32 kSpecialRequest = 0x200; // action_flags_498: special object request made
inline constexpr u32 kContactFlag3a4 = 0x0010; // box_flags_3a4 bit set by 0xA016

inline constexpr u32 kExitMaskHigh = 0xf000;   // ORed into exit_mask_42e by opcode 0xA011
inline constexpr u16 kNoSignal = 0xffff;       // signal_f2: none; through the setter, finish

// --- accumulators opcode 0xA085 adds to (u16 each, besides those of fighter_gauges.h) ---------
inline constexpr u32 kAccumulator4e0 = 0x4e0;

// --- handler frame ---------------------------------------------------------------------------
// Every handler keeps its three arguments in a 12-byte guest-stack frame below a pushed pr
// (when it calls): [sp + 0] the operand cursor r4, [sp + 4] the ActorRecord r5, [sp + 8] the
// TaskRecord r6. Operands are read through the saved cursor.
inline constexpr u32 kHandlerFrameSize = 12;
inline constexpr u32 kFrameCursor = 0;
inline constexpr u32 kFrameActor = 4;
inline constexpr u32 kFrameTask = 8;
// Handlers that draw a debug outline keep its five (x, y) f32 points right above the arguments.
inline constexpr u32 kFrameOutline = 12;
inline constexpr u32 kOutlineBytes = 40;

// Handler results: low nibble operand words consumed, high nibble the continuation.
inline constexpr u32 kResultStop = 0x10;
inline constexpr u32 kResultEnd = 0x20;

}  // namespace orvex::gen::actor

namespace orvex::gen::script {

inline constexpr u32 kHandlerTable = 0x8c12b0b0;  // u32 per opcode index (program image)
inline constexpr u32 kRoutineTable = 0x8c131a70;  // u32 per script routine (program image)
inline constexpr u32 kSideBytes = 0x8c369e9c;     // u8[4], one per side, set by opcode 0xA009
inline constexpr u32 kOutlineDebugBit = 0x800;    // in the first debug flag word: draw ranges
inline constexpr u32 kOutlineColour = 0x00ffff00; // yellow
inline constexpr u32 kOutlinePointCount = 5;

// The spawn area of the random creation opcodes, stored by opcodes 0xA063/0xA064.
inline constexpr u32 kSpawnBaseX = 0x8c27d3a4;    // s16
inline constexpr u32 kSpawnBaseY = 0x8c27d3a6;    // s16
inline constexpr u32 kSpawnSpreadX = 0x8c27d3a8;  // u16
inline constexpr u32 kSpawnSpreadY = 0x8c27d3aa;  // u16
inline constexpr u32 kSpawnParam = 0x8c27d3ac;    // u8

// Camera offset words set by opcode 0xA069 (added to the scroll words by the camera).
inline constexpr u32 kCameraOffsetCab0 = 0x8c27cab0;  // u16
inline constexpr u32 kCameraOffsetCab2 = 0x8c27cab2;  // u16

}  // namespace orvex::gen::script
