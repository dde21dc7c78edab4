#pragma once

// Register-level forms of the animation extra-channel operations and of the 16.16 multiply:
// each works on a register record and leaves what the translated guest function leaves (the
// registers it changes, its stores with the function's own address as store pc, its frame, its
// cycles, and the return target pr). The call table, when given, polls at the function's own
// address on entry; the relative member also calls the multiply through its `invoke_regs`.
// Without a memory table loads and stores go straight through the RAM view.
//
// Each operation opens the guest's frame (12, 16, 20 or 24 bytes; the relative member pushes
// r8 and pr first) with r4, r5 and the selector byte spilled, reads its operands through the
// spilled pointer and tests the selector from the frame, as operation_frame.h describes; the
// cycles are the translation's rule (1 for the entry, 1 per load or store, 2 per call, 2 for the
// return). Only the multiply has an exact total (33 cycles, a 20-byte frame).

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_extra_noop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                  const UniMemoryCalls* memory);
std::uint32_t uni_extra_reset_channel_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                           const UniMemoryCalls* memory);
std::uint32_t uni_extra_raw_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                           const UniMemoryCalls* memory);
std::uint32_t uni_extra_scaled_channel256_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                               const UniMemoryCalls* memory);
std::uint32_t uni_extra_scaled_pair16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                           const UniMemoryCalls* memory);
std::uint32_t uni_extra_scaled_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                              const UniMemoryCalls* memory);
std::uint32_t uni_extra_scaled_pair_relative_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                                  const UniMemoryCalls* memory);
std::uint32_t uni_extra_flag4_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);
std::uint32_t uni_extra_flag8_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory);
std::uint32_t uni_extra_shift_right8_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                                    const UniMemoryCalls* memory);
std::uint32_t uni_extra_flag16_pair16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                           const UniMemoryCalls* memory);
std::uint32_t uni_extra_flag16_triplet16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                              const UniMemoryCalls* memory);
std::uint32_t uni_extra_aux_noop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                      const UniMemoryCalls* memory);
std::uint32_t uni_extra_aux_pair_scaled4_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                              const UniMemoryCalls* memory);
// The scale reset on the FPU record (its stores are plain 32-bit words, as the translation's).
std::uint32_t uni_extra_aux_reset_float1_regs(UniExtraFpuRegs* regs, const UniSec4Calls* calls,
                                              const UniMemoryCalls* memory);
std::uint32_t uni_extra_multiply_parts_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                            const UniMemoryCalls* memory);

}  // extern "C"
