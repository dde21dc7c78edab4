#pragma once

// Screen transitions drawn over the fight: the shared flag byte, the fade and strip tables of
// the program image and the work records of their tasks.

#include "runtime/memory.h"

namespace orvex::gen::transitions {

inline constexpr u32 kFlags = 0x8c36897c;   // u8: transition_flags
inline constexpr u32 kStripArrived = 0x01;
inline constexpr u32 kEndStrips = 0x02;
inline constexpr u32 kFadeEnded = 0x04;
inline constexpr u32 kEndFades = 0x08;
inline constexpr u32 kDebugFlags2 = 0x8c35ab3c;  // second debug flag word
inline constexpr u32 kClearedStrips = 0x200;

// --- fades -------------------------------------------------------------------------------------------
inline constexpr u32 kFadeTable = 0x8c12f440;  // 12 bytes per entry
inline constexpr u32 kFadeEntrySize = 12;
inline constexpr u32 kFadeEntryStep = 0;       // u8
inline constexpr u32 kFadeEntryMode = 1;       // u8
inline constexpr u32 kFadeEntryColour = 4;     // u32
inline constexpr u32 kFadeEntryDelay = 8;      // s16
inline constexpr u32 kFadeEntryHold = 10;      // s16
inline constexpr u32 kFadeName = 0x8c111f30;
inline constexpr u32 kFadeList = 3;
inline constexpr u32 kFadeWorkSize = 92;
inline constexpr u32 kFadeDepth = 0x8c0d16f8;   // f32 D
inline constexpr u32 kFadeHeight = 0x8c0d16fc;  // f32 H
inline constexpr u32 kFadeWidth = 0x8c0d1700;   // f32 W
inline constexpr u32 kFadeFalls = 1;
inline constexpr u32 kFadeRises = 2;
// FadeTransitionWork.
inline constexpr u32 kFadeWord0 = 0x00;     // u16
inline constexpr u32 kFadeColour = 0x04;    // u32, bits 0-23
inline constexpr u32 kFadeAlpha = 0x08;     // u16, tested signed
inline constexpr u32 kFadeStep = 0x0a;      // u8
inline constexpr u32 kFadePhase = 0x0b;     // u8: 0 delay, 1 fading, 2 hold
inline constexpr u32 kFadeMode = 0x0c;      // u8
inline constexpr u32 kFadeDelay = 0x0e;     // u16, tested signed
inline constexpr u32 kFadeHold = 0x10;      // u16, tested signed
inline constexpr u32 kFadeVertices = 0x14;  // 4 x (f32 x, y, z, u32 colour)

// --- strips ------------------------------------------------------------------------------------------
inline constexpr u32 kStripTable = 0x8c12f470;  // 48 bytes per entry: two strip descriptions
inline constexpr u32 kStripEntrySize = 48;
inline constexpr u32 kSecondStrip = 22;         // offset of the second description
// Offsets in a description (the second one's words sit two bytes later from its width on).
inline constexpr u32 kStripStartX = 0, kStripStartY = 2, kStripTargetX = 4, kStripTargetY = 6;
inline constexpr u32 kStripName = 0x8c111f40;
inline constexpr u32 kStripList = 10;
inline constexpr u32 kStripWorkSize = 32;
inline constexpr u32 kStripDepth1 = 0x8c0d1aec;  // f32 Z1
inline constexpr u32 kStripDepth2 = 0x8c0d1ba0;  // f32 Z2
// StripTransitionWork.
inline constexpr u32 kStripX = 0x00;        // s32 16.16
inline constexpr u32 kStripY = 0x04;
inline constexpr u32 kStripToX = 0x08;
inline constexpr u32 kStripToY = 0x0c;
inline constexpr u32 kStripWidth = 0x10;    // u32
inline constexpr u32 kStripHeight = 0x14;   // u32
inline constexpr u32 kStripColour = 0x18;   // u32 ARGB
inline constexpr u32 kStripDivisor = 0x1c;  // s32

}  // namespace orvex::gen::transitions
