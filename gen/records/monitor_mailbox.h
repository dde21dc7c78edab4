#pragma once

// The mailbox through which the guest hands requests to a resident debug monitor.

#include "runtime/memory.h"

namespace orvex::gen::monitor_mailbox {

inline constexpr u32 kMailbox = 0x8c13df40;
inline constexpr u32 kLastAuxReply = 0x8c13df40;
inline constexpr u32 kMonitorPresent = 0x8c13df44;
inline constexpr u32 kCommand = 0x8c13df48;
inline constexpr u32 kLockWord = 0x8c13df4c;  // its first byte is the lock byte
inline constexpr u32 kOperand1 = 0x8c13df50;
inline constexpr u32 kOperand2 = 0x8c13df54;
inline constexpr u32 kOperand3 = 0x8c13df58;
inline constexpr u32 kStatus = 0x8c13df5c;
inline constexpr u32 kAuxReply = 0x8c13df60;
inline constexpr u32 kPresentPtr = 0x8c13df64;
inline constexpr u32 kSize = 40;

inline constexpr u32 kRequestPending = 0x10000;  // of the lock word
inline constexpr u32 kAnnounce = 0xdead0000;     // command during the set-up's hand-over

// Request codes.
inline constexpr u32 kOpen = 1;
inline constexpr u32 kClose = 2;
inline constexpr u32 kWrite = 16;
inline constexpr u32 kSeek = 32;

// The monitor side's routines: the lock byte's test-and-set, the debugger break, the probe.
inline constexpr u32 kTestAndSet = 0x8c04b214;
inline constexpr u32 kBreak = 0x8c04b21c;
inline constexpr u32 kProbe = 0x8c04b2ac;

}  // namespace orvex::gen::monitor_mailbox
