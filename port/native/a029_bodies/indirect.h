#pragma once

// The sprite-object fill and the full-screen flash that a029 code calls by address, as
// register-level bodies with exact store pcs and block cycles.

#include "port/native/records.h"

extern "C" {
std::uint32_t uni_a029_0939b0_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0bf808_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
}
