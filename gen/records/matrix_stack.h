#pragma once

// The matrix stack: three GBR-relative words over a buffer of 64-byte slots (16 floats by
// columns, element (row i, column j) at 16j + 4i), and the default matrix of the program image.

#include "runtime/memory.h"

namespace orvex::gen::matrix_stack {

inline constexpr u32 kBottom = 384;  // GBR-relative: address of slot 0
inline constexpr u32 kTop = 388;     // GBR-relative: the last used slot
inline constexpr u32 kLimit = 392;   // GBR-relative: the last slot inside the buffer
inline constexpr u32 kSlotSize = 64;
inline constexpr u32 kDefaultMatrix = 0x8c122400;

}  // namespace orvex::gen::matrix_stack
