#pragma once

// Guest words of the Maple keyboard report cache: 24 reports of 12 bytes (8 condition bytes and
// the address of the port's function word slot), the 24 slots, the listed ports and the slot
// of the reply-handler table the cache's handler takes.

#include "runtime/memory.h"

namespace orvex::gen::keyboard_cache {

inline constexpr u32 kReports = 0x8c134ae0;   // keyboard_report[24]
inline constexpr u32 kReportSize = 12;
inline constexpr u32 kReportBytes = 8;
inline constexpr u32 kFunctionWordPtr = 8;
inline constexpr u32 kSlots = 0x8c134c00;     // one function word per port
inline constexpr u32 kPorts = 24;
inline constexpr u32 kPortList = 0x8c109d90;  // four port numbers, game data
inline constexpr u32 kListedPorts = 4;
inline constexpr u32 kHandlerSlot = 0x8c116bf8;  // reply-handler slot number, game data
inline constexpr u32 kKeyboardFunction = 0x40;

// What the cache uses of the peripheral API.
inline constexpr u32 kUnitRecord = 0x8c03b524;      // r4 = port: 24-byte peripheral record
inline constexpr u32 kDeviceRecord = 0x8c03b544;    // r4 = port: Maple device record
inline constexpr u32 kFunctionWord = 0x8c03b9c0;    // r4 = device, r5 = bit: its definition word
inline constexpr u32 kSetReplyHandler = 0x8c03bf30;  // r4 = slot, r5 = handler
inline constexpr u32 kUnitReply = 8;       // word: the last reply frame
inline constexpr u32 kUnitStatus = 2;      // byte: 0 for a usable reply
inline constexpr u32 kUnitReplyKind = 4;   // byte: 8 for condition data
inline constexpr u32 kReplyCondition = 8;  // condition bytes in the reply frame
inline constexpr u32 kKernelMaskPtr = 48;  // kernel peripheral record: address of the mask word

}  // namespace orvex::gen::keyboard_cache
