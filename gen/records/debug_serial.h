#pragma once

// The polling debug serial port and the exception register report that writes over it.

#include "runtime/memory.h"

namespace orvex::gen::debug_serial {

inline constexpr u32 kPortKind = 0x8c15c24c;  // 0 the SCIF, 1 the SCI
inline constexpr u32 kSciBaseWord = 0x8c10d4ac;
inline constexpr u32 kScifBaseWord = 0x8c10d4b0;
inline constexpr u32 kStbcr = 0xffc00004;
inline constexpr u32 kStbcrSciStop = 0x01;

// SCIF registers, from its base.
inline constexpr u32 kScsmr2 = 0, kScbrr2 = 4, kScscr2 = 8, kScftdr2 = 12, kScfsr2 = 16;
inline constexpr u32 kScfrdr2 = 20, kScfcr2 = 24, kScfdr2 = 28, kScsptr2 = 32, kSclsr2 = 36;
inline constexpr u32 kScfsrReady = 0x20, kScfsrEnd = 0x40;
// SCI registers, from its base.
inline constexpr u32 kScsmr1 = 0, kScbrr1 = 4, kScscr1 = 8, kSctdr1 = 12, kScssr1 = 16;
inline constexpr u32 kScsptr1 = 28;
inline constexpr u32 kScssrEmpty = 0x80, kScssrEnd = 0x04;
inline constexpr u32 kScsptrChoose = 0x04;

// The report.
inline constexpr u32 kReportFrame = 0x8c15b80c;
inline constexpr u32 kRegisterTable = 0x8c10d200;  // 69 register addresses
inline constexpr u32 kRegisterCount = 69;
inline constexpr u32 kLineEnd = 0x8c10d3e8;
inline constexpr u32 kAddressSeparator = 0x8c10d3ec;
inline constexpr u32 kValueSeparator = 0x8c10d3f0;
inline constexpr u32 kScifPrompt = 0x8c10d3f4;
inline constexpr u32 kSciPrompt = 0x8c10d440;
inline constexpr u32 kExpevt = 0xff000024;

}  // namespace orvex::gen::debug_serial
