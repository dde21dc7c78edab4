#pragma once

// Value-level forms of the animation extra-channel operations: each reads its 16-bit operand
// words at `operands`, writes one channel of the block (selector 1: the first channel, 2: the
// second; any other selector writes nothing) and answers its operand length in bytes, which
// does not depend on the selector. Guest RAM through the RAM view.

#include <cstdint>

extern "C" {

// Channel operations on an ExtraChannelBlock (the actor's X and Y motion axes).
std::uint32_t uni_extra_noop(std::uint32_t operands, std::uint32_t block, std::uint32_t selector);
std::uint32_t uni_extra_reset_channel(std::uint32_t operands, std::uint32_t block,
                                      std::uint32_t selector);
std::uint32_t uni_extra_raw_channel16(std::uint32_t operands, std::uint32_t block,
                                      std::uint32_t selector);
std::uint32_t uni_extra_scaled_channel256(std::uint32_t operands, std::uint32_t block,
                                          std::uint32_t selector);
std::uint32_t uni_extra_scaled_pair16(std::uint32_t operands, std::uint32_t block,
                                      std::uint32_t selector);
std::uint32_t uni_extra_scaled_channel16(std::uint32_t operands, std::uint32_t block,
                                         std::uint32_t selector);
std::uint32_t uni_extra_scaled_pair_relative(std::uint32_t operands, std::uint32_t block,
                                             std::uint32_t selector);
std::uint32_t uni_extra_flag4_channel16(std::uint32_t operands, std::uint32_t block,
                                        std::uint32_t selector);
std::uint32_t uni_extra_flag8_channel16(std::uint32_t operands, std::uint32_t block,
                                        std::uint32_t selector);
std::uint32_t uni_extra_shift_right8_channel16(std::uint32_t operands, std::uint32_t block,
                                               std::uint32_t selector);
std::uint32_t uni_extra_flag16_pair16(std::uint32_t operands, std::uint32_t block,
                                      std::uint32_t selector);
std::uint32_t uni_extra_flag16_triplet16(std::uint32_t operands, std::uint32_t block,
                                         std::uint32_t selector);

// Auxiliary operations on their own record: f32 scale +0x00, words +0x08 and +0x10 (channel 2
// four bytes further each).
std::uint32_t uni_extra_aux_noop(std::uint32_t operands, std::uint32_t record,
                                 std::uint32_t selector);
std::uint32_t uni_extra_aux_reset_float1(std::uint32_t operands, std::uint32_t record,
                                         std::uint32_t selector);
std::uint32_t uni_extra_aux_pair_scaled4(std::uint32_t operands, std::uint32_t record,
                                         std::uint32_t selector);

// 16.16 value v times the integer f from three partial products, each truncated on its own.
std::uint32_t uni_extra_multiply_parts(std::uint32_t v, std::uint32_t f);

}  // extern "C"
