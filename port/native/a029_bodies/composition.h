#pragma once

// The animation-record composition steps of the a029 step as register-level bodies: request,
// apply, start, one record step, and the flushes of the a029 dispatch and event queues.

#include "port/native/records.h"

extern "C" {
std::uint32_t uni_a029_0825e4_regs(UniSec4Regs* regs, const UniMemoryCalls* memory);
std::uint32_t uni_a029_082616_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_082664_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0829ac_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0824b8_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_08258c_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory);
}
