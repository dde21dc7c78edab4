#pragma once

// Register-level forms of five section-10 record operations: each leaves what the translated
// guest function leaves (its 12-byte frame holding r4 at +8, r5 at +4 and the flag byte at +3,
// r3 = frame + 3, T = the flag test, its stores with the function's own address as store pc,
// r0 = the operand length, its cycles, the return target pr). The call table, when given,
// polls at the function's own address on entry. The no-op takes 10 cycles; the others the cycle
// rule of the translation (1 for the entry, 1 per load or store, 2 for the return).
// Each throws std::logic_error without a record or a memory table with `write`.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_sec10_record_nop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory);
std::uint32_t uni_sec10_record_type0_w0_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);
std::uint32_t uni_sec10_record_type2_w0_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);
std::uint32_t uni_sec10_record_type2_w2_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);
std::uint32_t uni_sec10_record_type2_w4_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);

}  // extern "C"
