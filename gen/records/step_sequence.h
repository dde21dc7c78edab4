#pragma once

// Step sequences: the programs of the sequence actions (288 and up) in the game's data, the
// ActorRecord fields that run them and the check table. A step is three halfwords (step word,
// flag word, animation number); an end marker is a step word with bit 15 set followed by the
// next actions for status bit 7 clear and set.

#include "gen/records/actor.h"

namespace orvex::gen::step_sequence {

inline constexpr u32 kSequencesA = 0x8c12c070;  // u32: block of actions 288-303
inline constexpr u32 kSequencesB = 0x8c12c074;  // u32: block of actions 304 and up
inline constexpr u32 kCheckTable = 0x8c12c0ac;  // u32[17] guest addresses of step checks
inline constexpr u32 kFirstAction = 288;
inline constexpr u32 kActionsA = 16;

// ActorRecord fields.
inline constexpr u32 kAction = actor::kActionWord50c;  // u16 the running sequence action
inline constexpr u32 kCursor = actor::kWord510;        // u32 next halfword of the sequence
inline constexpr u32 kEnded = 0x514;                   // u8: 1 once the end marker was met
inline constexpr u32 kFlags = actor::kObjectFlags530;  // u32 seq_flags_530
inline constexpr u32 kStepWord = actor::kObjectFlags538;  // u32: step word, flag word above
inline constexpr u32 kAnimation = actor::kWord53c;     // u16
inline constexpr u32 kList1 = actor::kRoutineList540;  // RoutineList: run from the action's callback
inline constexpr u32 kList2 = actor::kRoutineList55c;  // RoutineList: run from the object step
inline constexpr u32 kListCapacity = actor::kRoutineSlots;
inline constexpr u32 kBlinkCount = actor::kByte57c;    // s8 countdown, negative idle

// Step word bits.
inline constexpr u32 kEndMarker = 0x8000;
inline constexpr u32 kBlinking = 0x4000;      // carried over from step to step
inline constexpr u32 kRecordTag = 0xc0;       // bits 6-7: record-table tag
inline constexpr u32 kToGround = 0x100;       // the actor's y to the ground line
inline constexpr u32 kLinkedToGround = 0x200; // the linked actor's y to the ground line

// seq_flags_530 bits.
inline constexpr u32 kHoldMotion = 0xc0;
inline constexpr u32 kHoldUntilVertical = 0x40;
inline constexpr u32 kNoBit13 = 0x100;
inline constexpr u32 kList2Last = 0x20000;     // bit 17
inline constexpr u32 kToggleFacing7 = 0x40000;  // bit 18
inline constexpr u32 kToggleFacing1 = 0x80000;  // bit 19
inline constexpr u32 kEntryFrame = 0x80000000;

inline constexpr u32 kGround = 672;
inline constexpr u32 kNeverCheck = 0x8c0ae658;
inline constexpr u32 kAlwaysCheck = 0x8c0aec6a;

}  // namespace orvex::gen::step_sequence
