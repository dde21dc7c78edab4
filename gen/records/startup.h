#pragma once

// Guest words of the start-up: the vector block, the section address table, the stacks and the
// boot-area block. Shared by the translated start-up and its tests.

#include "runtime/memory.h"

namespace orvex::gen::startup {

// --- CPU state at hand-over --------------------------------------------------------------------
inline constexpr u32 kStartSr = 0x700000f0;     // MD, RB, BL, IMASK 15
inline constexpr u32 kStartFpscr = 0x00040000;  // DN
inline constexpr u32 kVectorBase = 0x8c00f400;
inline constexpr u32 kVectorBaseUncached = 0xac00f400;
inline constexpr u32 kPtAlphaRef = 0xa05f811c;
inline constexpr u32 kCcr = 0xff00001c;
inline constexpr u32 kCcrKeep = 0x81af;
inline constexpr u32 kCcrIci = 0x800;
inline constexpr u32 kExpevt = 0xff000024;
inline constexpr u32 kIntevt = 0xff000028;

// --- work areas --------------------------------------------------------------------------------
inline constexpr u32 kLowWorkArea = 0xac00fc00;  // 1024 bytes, cleared through the uncached mirror
inline constexpr u32 kLowWorkSize = 0x400;
inline constexpr u32 kStackFillStart = 0x8c00c000;
inline constexpr u32 kStackFillWord = 0x41474553;
inline constexpr u32 kStackTopWord = 0x8c1164b4;

// --- SectionAddressTable -----------------------------------------------------------------------
inline constexpr u32 kDataALoad = 0x8c108b68;
inline constexpr u32 kDataAStart = 0x8c108b70;
inline constexpr u32 kDataAEnd = 0x8c108b7c;
inline constexpr u32 kZero1Start = 0x8c108b80;
inline constexpr u32 kZero1End = 0x8c108b8c;
inline constexpr u32 kFill2Start = 0x8c108b90;
inline constexpr u32 kFill2End = 0x8c108b94;
inline constexpr u32 kStaticDataEnd = 0x8c108b98;  // start of the heap
inline constexpr u32 kInitArray0Start = 0x8c108b9c;
inline constexpr u32 kInitArray0End = 0x8c108ba0;
inline constexpr u32 kFiniArray0Start = 0x8c108ba4;
inline constexpr u32 kFiniArray0End = 0x8c108ba8;
inline constexpr u32 kInitArray1Start = 0x8c108bac;
inline constexpr u32 kInitArray1End = 0x8c108bb0;
inline constexpr u32 kFiniArray1Start = 0x8c108bb4;
inline constexpr u32 kFiniArray1End = 0x8c108bb8;
inline constexpr u32 kDataBLoad = 0x8c108bd4;
inline constexpr u32 kDataBStart = 0x8c108bdc;
inline constexpr u32 kDataBEnd = 0x8c108be8;
inline constexpr u32 kZero2Start = 0x8c108bec;
inline constexpr u32 kZero2End = 0x8c108bf8;

// --- boot-area block ---------------------------------------------------------------------------
inline constexpr u32 kBootBlockSource = 0x8c108cbc;  // 32 bytes
inline constexpr u32 kBootArea = 0x8c000000;
inline constexpr u32 kBootProbe = 0x8c004000;
inline constexpr u32 kBootProbeValue = 0x000b003b;

// --- vector block (offsets from VBR) -----------------------------------------------------------
inline constexpr u32 kVecReturn = 0x000;
inline constexpr u32 kVecHookReturn = 0x004;
inline constexpr u32 kVecHookArg1 = 0x024, kVecHookArg2 = 0x028, kVecHookRoutine = 0x02c;
inline constexpr u32 kVecGeneral = 0x100;
inline constexpr u32 kVecGeneralCodeWord = 0x128, kVecGeneralScratch = 0x12c,
                     kVecGeneralHandler = 0x134;
inline constexpr u32 kVecTlb = 0x400;
inline constexpr u32 kVecInterrupt = 0x600;
inline constexpr u32 kVecInterruptHooked = 0x60c;
inline constexpr u32 kVecIrqHookArg1 = 0x644, kVecIrqHookArg2 = 0x648, kVecIrqCodeWord = 0x64c,
                     kVecIrqScratch = 0x650, kVecIrqHookRoutine = 0x654, kVecIrqHandler = 0x658;

}  // namespace orvex::gen::startup
