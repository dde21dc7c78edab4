#pragma once

// Register-level forms of the u8.8-to-float conversion (guest 0x8c095110) and of the
// auxiliary float operand (guest 0x8c084c86), which converts its operand through it. Both work
// on the FPU record with a memory table holding `read`, `write`, `read_plain` and `write_plain`
// (float moves with FPSCR.SZ set go through the plain slots), and the call table, when given,
// polls at the function's own address; the float operand calls the conversion through the call
// table's `call`. Each throws std::logic_error when a table or slot it needs is missing.
//
// They leave what the translated functions leave. The conversion: a 12-byte frame (r4's low 16
// bits at +10, hi at +0, lo at +1, the sum at +4), fr0 = fr3 = hi + lo / K with K read at
// 0x8c09514c, fr1 = hi, fr2 = K, FPUL = r3 = hi, r0 = 4, 29 cycles. The float operand: pr
// pushed, a 16-byte frame (r4 at +12, r5 at +8, the selector byte at +7, the operand word at
// +4, operation_frame.h), the operand word in r4, the conversion called with return address
// 0x8c084caa, fr0 stored at +0, then for a channel as its scale with its two words cleared;
// r0 = 2, the translation's cycle rule.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_extra_u8_8_to_float(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                      const UniMemoryCalls* memory);
std::uint32_t uni_extra_aux_operand_float_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                               const UniMemoryCalls* memory);

}  // extern "C"
