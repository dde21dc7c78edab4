#pragma once

// The keyboard reader's static state: the port it last found a keyboard on and the key bitmaps
// of the last two scans (key code c is bit c % 32 of word c / 32), with the report's first two
// bytes.

#include "runtime/memory.h"

namespace orvex::gen::keyboard_state {

inline constexpr u32 kPort = 0x8c189284;       // u8, 0xff: no keyboard found
inline constexpr u32 kPrev = 0x8c189288;       // u32[5]: the scan before the last
inline constexpr u32 kHeld = 0x8c18929c;       // u32[5]
inline constexpr u32 kPressed = 0x8c1892b0;    // u32[5]
inline constexpr u32 kReleased = 0x8c1892c4;   // u32[5]
inline constexpr u32 kModifiers = 0x8c1892d8;  // u8: report byte 0
inline constexpr u32 kByte1 = 0x8c1892d9;      // u8: report byte 1
inline constexpr u32 kWords = 5;
inline constexpr u32 kNoPort = 0xff;

inline constexpr u32 kPortTable = 0x8c110448;  // four u32 port numbers, program image
inline constexpr u32 kPortCount = 4;

// The report: modifier bits, one byte, six key codes (+2 = 1 marks them invalid).
inline constexpr u32 kReportKeys = 2;
inline constexpr u32 kReportKeyCount = 6;
inline constexpr u32 kKeysInvalid = 1;

}  // namespace orvex::gen::keyboard_state
