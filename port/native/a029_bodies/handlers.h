#pragma once

// The opcode 0xA029 step and the small routines it reaches as register-level bodies, and the
// value-level forms of the actor-relative position and the deferred a029 entry.

#include "port/native/records.h"

extern "C" {
std::uint32_t uni_a029_context_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_076808_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_078f80_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_079230_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0b1804_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0b1788_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0bca62_regs(UniSec4Regs* regs, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0bf2b8_regs(UniSec4Regs* regs, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c6200_regs(UniSec4Regs* regs, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c62d6_regs(UniSec4Regs* regs, const UniMemoryCalls* memory);

int uni_a029_0bf2b8(std::uint32_t actor, std::uint32_t x_address, std::uint32_t y_address);
int uni_a029_0c6200(std::uint16_t parameter, std::uint32_t task, std::uint16_t first, std::uint16_t second);
}
