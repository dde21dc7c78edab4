#pragma once

// A character's class table: the action classes, class sets and transition rule lists that the
// classification and the transition lookup read. All values little-endian; offsets inside a
// class set count from the set's own start.

#include "runtime/memory.h"

namespace orvex::gen::action_class {

inline constexpr u32 kClassCodeTable = 0x8c111630;  // u8[16]: class code of each class index
inline constexpr u32 kClassCodeCount = 16;

// Class table: u16 set_offsets[variant]; 0xffff means "use the set of entry 0".
inline constexpr u32 kNoSet = 0xffff;

// Class set.
inline constexpr u32 kClassBytesOffset = 0x00;  // u16: start of u8 class_bytes[key_count]
inline constexpr u32 kRuleOffsetsOffset = 0x02;  // u16: start of u16 rule_offsets[key_count]

// Keys of both arrays.
inline constexpr u32 kClassKeyBase = 64;   // 64 + class index
inline constexpr u32 kActionKeyBase = 80;  // 80 + action

// TransitionRule, 4 bytes; a lone 0xffff target ends a list.
inline constexpr u32 kRuleTarget = 0x00;      // u16: a key
inline constexpr u32 kRuleConditions = 0x02;  // u16: one bit per condition
inline constexpr u32 kRuleSize = 4;
inline constexpr u32 kEndOfRules = 0xffff;

}  // namespace orvex::gen::action_class
