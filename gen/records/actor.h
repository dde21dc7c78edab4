#pragma once

// ActorRecord fields: the action-script state block and the fields the object script runner,
// its projectile task and the action statistics use. Offsets into the 1548-byte record.

#include "runtime/memory.h"

namespace orvex::gen::actor {

inline constexpr u32 kRecordSize = 1548;

inline constexpr u32 kDescriptor = 0xdc;          // u32: class bit above bit 7, side in bits 2-3
inline constexpr u32 kCharId = 0xea;              // s16
inline constexpr u32 kActionId = 0xec;            // u16
inline constexpr u32 kRequestedActionF0 = 0xf0;   // u16: the next action switch moves to it
inline constexpr u32 kSignalF2 = 0xf2;            // s16: pending action signal, -1 for none
inline constexpr u32 kScriptByteF7 = 0xf7;        // u8: variant for the action entry table
inline constexpr u32 kStateFlags270 = 0x270;
inline constexpr u32 kRelay3e9 = 0x3e9;           // u8: passed up to the owner
inline constexpr u32 kStatClass3ec = 0x3ec;       // u8
inline constexpr u32 kStatSub4ea = 0x4ea;         // u8
inline constexpr u32 kActionFlags494 = 0x494;
inline constexpr u32 kActionFlags498 = 0x498;
inline constexpr u32 kPairFlags5e0 = 0x5e0;       // u16: bit 15, the second task has ended
inline constexpr u32 kAnchor5f4 = 0x5f4;          // u32: actor beside which it is placed

// --- the script state block ------------------------------------------------------------------
inline constexpr u32 kSpawnOffsetX3f0 = 0x3f0;    // first creation parameter
inline constexpr u32 kSpawnOffsetY3f4 = 0x3f4;    // second creation parameter
inline constexpr u32 kCursor3f8 = 0x3f8;          // block start of every run
inline constexpr u32 kCursor3fc = 0x3fc;          // restart point
inline constexpr u32 kScriptFrames400 = 0x400;    // u16: +1 at every script run
inline constexpr u32 kWaitLimit402 = 0x402;       // u16
inline constexpr u32 kScriptStops404 = 0x404;     // u16: runs ended by the end word or a stop
inline constexpr u32 kScriptWords406 = 0x406;     // u16[4]: script variables
inline constexpr u32 kScriptRequests410 = 0x410;  // u32: request bits of a run
inline constexpr u32 kRequestParams414 = 0x414;   // u16[13]
inline constexpr u32 kRequestParamCount = 13;
inline constexpr u32 kExitMask42e = 0x42e;        // u16
inline constexpr u32 kMovedX430 = 0x430;          // u16
inline constexpr u32 kMovedY432 = 0x432;          // u16
inline constexpr u32 kLastX434 = 0x434;           // u16
inline constexpr u32 kLastY436 = 0x436;           // u16
inline constexpr u32 kScriptFlags438 = 0x438;     // u8: bit 0 restart request, bit 5 script frame
inline constexpr u32 kOutcode43a = 0x43a;         // u16
inline constexpr u32 kSlotValues43c = 0x43c;      // 8 records of three u16
inline constexpr u32 kSlotRecordCount = 8;
inline constexpr u32 kSlotRecordSize = 6;
inline constexpr u32 kFrameFlags46c = 0x46c;      // u16: bit k, record k filled this run
inline constexpr u32 kDeferredChecks470 = 0x470;  // u32
inline constexpr u32 kFrameWord474 = 0x474;       // u32
inline constexpr u32 kCheckOps478 = 0x478;        // u32
inline constexpr u32 kCheckOps47c = 0x47c;        // u32
inline constexpr u32 kScriptNumber482 = 0x482;    // u16: script selector of the current action

inline constexpr u32 kScriptFlagsReset = 3;

// --- descriptor classes ----------------------------------------------------------------------
inline constexpr u32 kFighterClasses = 0x8300;
inline constexpr u32 kProjectileClasses = 0x600c00;
inline constexpr u32 kEffectClasses = 0x1803000;
inline constexpr u32 kCreatedClasses = 0x1e03c00;
inline constexpr u32 kRelayClasses = 0x608c00;
inline constexpr u32 kRelayClearClasses = 0x300;

}  // namespace orvex::gen::actor
