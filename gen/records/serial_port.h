#pragma once

// The interrupt-driven serial port driver of the debug console: the SCIF registers it programs,
// its state record with the receive ring, and the handler words it fills in the exception and
// interrupt dispatch table.

#include "runtime/memory.h"

namespace orvex::gen::serial_port {

// SCIF registers.
inline constexpr u32 kScsmr2 = 0xffe80000;
inline constexpr u32 kScbrr2 = 0xffe80004;
inline constexpr u32 kScscr2 = 0xffe80008;
inline constexpr u32 kScftdr2 = 0xffe8000c;
inline constexpr u32 kScfsr2 = 0xffe80010;
inline constexpr u32 kScfrdr2 = 0xffe80014;
inline constexpr u32 kScfcr2 = 0xffe80018;
inline constexpr u32 kScsptr2 = 0xffe80020;
inline constexpr u32 kSclsr2 = 0xffe80024;

// SCFSR2 and SCLSR2 bits.
inline constexpr u32 kDr = 0x0001;
inline constexpr u32 kRdf = 0x0002;
inline constexpr u32 kBrk = 0x0010;
inline constexpr u32 kTdfe = 0x0020;
inline constexpr u32 kTend = 0x0040;
inline constexpr u32 kEr = 0x0080;
inline constexpr u32 kOrer = 0x0001;  // SCLSR2

// Register values.
inline constexpr u32 kScscrRunning = 0x0070;   // TE, RE, RIE
inline constexpr u32 kScfcrReset = 0x0006;     // both FIFOs held in reset
inline constexpr u32 kScfcrRunning = 0x00c0;   // receive trigger 14, transmit trigger 8
inline constexpr u32 kIprcScifLevel = 0x00f0;  // IPRC bits 4-7

// SerialPortState.
inline constexpr u32 kState = 0x8c13dd1c;
inline constexpr u32 kRxBuffer = 0x00;
inline constexpr u32 kRxSize = 0x04;
inline constexpr u32 kRxHead = 0x08;
inline constexpr u32 kRxTail = 0x0c;
inline constexpr u32 kRxError = 0x10;  // i32: 0, -1 overflow, -2 overrun, -4 receive error
inline constexpr u32 kSpareWord = 0x14;
inline constexpr u32 kBitRateValue = 0x18;
inline constexpr u32 kTxTimeoutTicks = 0x1c;
inline constexpr u32 kTxTimeoutHandler = 0x20;
inline constexpr u32 kStateSize = 0x24;

inline constexpr u32 kErrOverflow = 0xffffffff;
inline constexpr u32 kErrOverrun = 0xfffffffe;
inline constexpr u32 kErrReceive = 0xfffffffc;

inline constexpr u32 kDefaultTimeoutTicks = 1000000;
inline constexpr u32 kStartDelayPasses = 0x8000;

// The formatted sender's output buffer.
inline constexpr u32 kTextBuffer = 0x8c13dd40;
inline constexpr u32 kTextBufferSize = 512;

// Handler words, from VBR, and the handlers the initialisation stores there.
inline constexpr u32 kEriWord = 0x2a0;
inline constexpr u32 kRxiWord = 0x2a4;
inline constexpr u32 kBriWord = 0x2a8;
inline constexpr u32 kRxiHandler = 0x8c030640;
inline constexpr u32 kErrorHandler = 0x8c030714;

}  // namespace orvex::gen::serial_port
