#pragma once

// The transfer descriptor pool's fields as the descriptor routines of this unit and of
// tavun_part_04 use them. The pool is found through the library's word at 0x8c148e50.

#include "runtime/memory.h"

namespace orvex::gen::ta_descriptor_fields {

inline constexpr u32 kPoolPointer = 0x8c148e50;
// Pool words.
inline constexpr u32 kOverflowHookA = 16, kOverflowHookB = 20;
inline constexpr u32 kPvrDmaActive = 24, kCh2Active = 28;
inline constexpr u32 kQueueCurrent = 32;  // one word per queue
inline constexpr u32 kQueueIndexes = 44;  // per queue three u16: tail, head, count
inline constexpr u32 kQueueIndexStride = 6, kHead = 2, kCount = 4;
// Descriptor words.
inline constexpr u32 kFlags = 4, kKind = 8, kLength = 12, kSystemAddress = 16, kPvrAddress = 20;
inline constexpr u32 kCallback = 24, kEventMask = 28, kEventsSeen = 30, kQueue = 32, kTime = 36;
inline constexpr u32 kState = 40, kUserWord = 44, kParamA = 48, kParamB = 52, kParamC = 56, kParamD = 60;
inline constexpr u32 kChannel2 = 8;       // flags bit 3
inline constexpr u32 kTaPolygonPath = 0x10000000;
inline constexpr u32 kCh2DoneEvent = 0x8000;

}  // namespace orvex::gen::ta_descriptor_fields
