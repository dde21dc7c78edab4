#pragma once

// The guest C library's single-precision constants (guest data of the program image) and the
// error codes its mathematics stores into libc::kErrno.

#include "runtime/memory.h"

namespace orvex::gen::libm {

// Shared special values.
inline constexpr u32 kNan = 0x8c115ef8;
inline constexpr u32 kZero = 0x8c115efc;
inline constexpr u32 kInfinity = 0x8c115f00;
inline constexpr u32 kOne = 0x8c115f04;
inline constexpr u32 kPiOver4 = 0x8c115f24;
inline constexpr u32 kNegZero = 0x8c115f2c;
inline constexpr u32 kNegInfinity = 0x8c115f30;
inline constexpr u32 kMinusOne = 0x8c115f34;

// Sine, cosine and arctangent.
inline constexpr u32 kPiOver2 = 0x8c115f20;
inline constexpr u32 kMinusPiOver4 = 0x8c115f54;
inline constexpr u32 kMinusHalf = 0x8c115f38;
inline constexpr u32 kMinusQuarter = 0x8c115f3c;
inline constexpr u32 kAtanQuarter = 0x8c115c34;
inline constexpr u32 kAtanHalf = 0x8c115c38;
inline constexpr u32 kAtanThreeQuarters = 0x8c115c3c;
inline constexpr u32 kThreeQuarters = 0x8c115c40;
inline constexpr u32 kMinusThreeQuarters = 0x8c115c44;
inline constexpr u32 kAtanStep = 0x8c115c48;

// Logarithm.
inline constexpr u32 kLogExponentOffset = 0x8c115f08;
inline constexpr u32 kLogExponentScale = 0x8c115f28;
inline constexpr u32 kLogNumeratorOffset = 0x8c115ed4;
inline constexpr u32 kLogDenominatorOffset = 0x8c115ed0;
inline constexpr u32 kLogSeries = 0x8c115ed8;  // 8 floats, highest power first
inline constexpr u32 kLogScale = 0x8c115c4c;

// Polynomial tables, highest power first.
inline constexpr u32 kAtanPoly = 0x8c115d80;  // 6 floats
inline constexpr u32 kCosPoly = 0x8c115d98;   // 7 floats
inline constexpr u32 kSinPoly = 0x8c115db4;   // 7 floats

// The remainder routine's literal pool.
inline constexpr u32 kQuotientThreshold = 0x8c106d3c;
inline constexpr u32 kQuotientAdjustment = 0x8c106d40;

}  // namespace orvex::gen::libm
