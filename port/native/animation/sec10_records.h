#pragma once

// Value-level forms of the section-10 record operations: each reads its operand words at
// `operands`, fills the Sec10Record when the flag's low byte is 1 and answers its operand length
// in bytes, which does not depend on the flag. The operation code byte (+0x00) is never written.
// Also the single-operation dispatch and the record initialiser. Guest RAM through the RAM view.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_sec10_record_nop(std::uint32_t operands, std::uint32_t record, std::uint32_t flag);
std::uint32_t uni_sec10_record_type0_w0(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type1_w0(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type2_w0(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type3_w0(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type1_w2(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type2_w2(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type3_w4(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type1_w4(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type2_w4(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type1_w6(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type2_w6(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
std::uint32_t uni_sec10_record_type3_w6(std::uint32_t operands, std::uint32_t record,
                                        std::uint32_t flag);
// Further names of the kind-0 operation, and a no-op.
std::uint32_t uni_8c084e96(std::uint32_t operands, std::uint32_t record, std::uint32_t flag);
std::uint32_t uni_descriptor_reset(std::uint32_t operands, std::uint32_t record, std::uint32_t flag);
std::uint32_t uni_descriptor_noop(std::uint32_t operands, std::uint32_t record, std::uint32_t flag);

// One operation with immediate operands: `args` holds r4 (the code), r5, r6, r7 and the first
// stack word (the record); `frame` is the 16-byte guest frame the operand words are laid out in.
// The kind-0 operation runs here; any other is called through `calls->invoke` (r4 = frame,
// r5 = record, r6 = 1), and without a call table that throws std::logic_error. Answers
// 0xffffffff.
std::uint32_t uni_8c084e28(const std::uint32_t* args, std::uint32_t frame,
                           const UniSec4Calls* calls);

// Record initialiser: code and kind 0, the four level bytes 255, the five words 0.
std::uint32_t uni_8c0854e0(std::uint32_t record);

}  // extern "C"
