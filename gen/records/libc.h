#pragma once

// Guest words of the C runtime and C library, shared by their translated functions and tests.

#include "runtime/memory.h"

namespace orvex::gen::libc {

// The C library's error word (signed 32-bit); written, never cleared.
inline constexpr u32 kErrno = 0x8c38dc58;
// Error codes stored into kErrno.
inline constexpr u32 kErrInfinite = 1100;
inline constexpr u32 kErrNotANumberResult = 1101;
inline constexpr u32 kErrZeroDivisor = 1102;
inline constexpr u32 kErrNullStream = 1106;
inline constexpr u32 kErrBadConversion = 1304;

// The state of rand/srand.
inline constexpr u32 kRandSeed = 0x8c1327ec;
// Where strtok resumes; 0 when the current string is used up.
inline constexpr u32 kStrtokNext = 0x8c38dc5c;

// The entry tables of the unrolled block moves (17 words each, indexed by the byte count).
inline constexpr u32 kMovmemWordTable = 0x8c0fc554;
inline constexpr u32 kMovmemLongTable = 0x8c0fc5f4;

}  // namespace orvex::gen::libc
