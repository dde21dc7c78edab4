#pragma once

// The records of the guest's formatted output: the conversion description, the output sink,
// the stream flag byte and the core's frame, shared by the core, its conversions and tests.

#include "runtime/memory.h"

namespace orvex::gen::print {

// PrintSpec: 44 bytes in the core's frame.
namespace conv {
inline constexpr u32 kFlags = 0;       // u8, the bits below
inline constexpr u32 kFill = 1;        // u8, ' ' or '0' ('+', '-', '*' for inf and NaN)
inline constexpr u32 kReserved = 2;    // u16
inline constexpr u32 kWidth = 4;       // i32, 0 when none
inline constexpr u32 kPrecision = 8;   // i32, -1 when none
inline constexpr u32 kModifier = 12;   // i32, 'h', 'l', 'L' or ' '
inline constexpr u32 kPart1End = 16;   // u32 guest address
inline constexpr u32 kPart2End = 20;   // u32 guest address
inline constexpr u32 kTextEnd = 24;    // i32, floating-point conversion only
inline constexpr u32 kZeros1 = 28;     // zeros after the first part
inline constexpr u32 kZeros2 = 32;     // zeros after the second part
inline constexpr u32 kZerosEnd = 36;   // zeros after the text
inline constexpr u32 kFillCount = 40;  // fill characters
inline constexpr u32 kSize = 44;

inline constexpr u32 kInvalid = 0x01;
inline constexpr u32 kLeft = 0x02;
inline constexpr u32 kAlternate = 0x04;
inline constexpr u32 kPlus = 0x08;
inline constexpr u32 kSpace = 0x10;
inline constexpr u32 kGStyle = 0x20;
}  // namespace conv

// PrintSink: 16 bytes in the core's frame.
namespace sink {
inline constexpr u32 kMode = 0;    // 1 string, 0 stream
inline constexpr u32 kTarget = 4;  // write position, or the LibcStream
inline constexpr u32 kCount = 8;   // characters output so far
inline constexpr u32 kPutChar = 12;  // stream mode: the put-character routine; bounded
                                     // string mode: the limit address
inline constexpr u32 kBoundedString = 2;  // mode of the host's bounded entry only
inline constexpr u32 kSize = 16;
}  // namespace sink

// LibcStream: the flag byte the formatted output reads.
namespace stream {
inline constexpr u32 kFlags = 16;
inline constexpr u32 kOpenMask = 0x07;
inline constexpr u32 kRead = 0x01;
inline constexpr u32 kWrite = 0x04;
inline constexpr u32 kError = 0x40;
}  // namespace stream

// The core's frame, from its final r15.
namespace frame {
inline constexpr u32 kScratch = 0;
inline constexpr u32 kText = 4;
inline constexpr u32 kZeroChar = 8;
inline constexpr u32 kLength = 12;
inline constexpr u32 kBufferPtr = 16;
inline constexpr u32 kBuffer = 20;  // 128 bytes
inline constexpr u32 kSpec = 148;
inline constexpr u32 kSink = 192;
inline constexpr u32 kSaved = 208;
inline constexpr u32 kCursor = 240;
inline constexpr u32 kLocals = 208;  // bytes below the saved registers
}  // namespace frame

// The C library's character-class table; bit 4 marks the decimal digits.
inline constexpr u32 kCtypeTable = 0x8c115dd0;
inline constexpr u32 kCtypeDigit = 0x04;

// Error codes of the stream checks (the conversion code is libc::kErrBadConversion).
inline constexpr u32 kErrNotOpen = 1300;
inline constexpr u32 kErrReadOnly = 1302;

}  // namespace orvex::gen::print

namespace orvex::gen::decimal {

// Read-only tables of the decimal conversion in the program image.
inline constexpr u32 kDigitDivisorTable = 0x8c115f5c;  // 17 x 8 bytes: 8 * 10^i
inline constexpr u32 kPow5Table = 0x8c115fe4;          // 28 x 8 bytes: 5^i
inline constexpr u32 kPow10PosMant = 0x8c1160c4;       // 8 x 8 bytes: 10^(27 * 2^k)
inline constexpr u32 kPow10NegMant = 0x8c116104;       // 8 x 8 bytes: 10^-(27 * 2^k)
inline constexpr u32 kPow10PosExp = 0x8c116144;        // 8 x i16
inline constexpr u32 kPow10NegExp = 0x8c116154;        // 8 x i16
// Literals: the factor from binary to decimal exponents as a double (high word first) and
// the zero words.
inline constexpr u32 kExponentFactor = 0x8c107f18;
inline constexpr u32 kFrexpZero = 0x8c107f30;
inline constexpr u32 kModfZero = 0x8c108060;
inline constexpr u32 kModfSignZero = 0x8c1080c0;
inline constexpr u32 kFloatConvZero = 0x8c107114;

inline constexpr u32 kErrNotANumberArgument = 1208;

}  // namespace orvex::gen::decimal
