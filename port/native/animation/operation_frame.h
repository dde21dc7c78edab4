#pragma once

// The frame every register-level extra-channel and aux-channel operation opens below r15, as
// the translated operations open it: r4 (the operand pointer) in the top word, r5 (the block)
// in the word below it, the selector byte below that (r3 = its address). Operand words are read
// through the spilled pointer, which is stored back advanced; frames of 16 bytes or more also
// keep each word read as a halfword below (size - 12, size - 16, ... while at +4 or above).

#include <cstdint>
#include <optional>

namespace tavun::animation::operation_frame {

using std::uint32_t;

template <class Body>
void open(Body& b, uint32_t size) {
    uint32_t* r = b.r;
    r[15] -= size;
    b.st32(r[15] + size - 4, r[4]);
    b.st32(r[15] + size - 8, r[5]);
    r[3] = r[15] + size - 9;
    b.st8(r[3], r[6]);
}

// Operand word `n` (sign-extended): r1 = the pointer after it, r2 = the word.
template <class Body>
uint32_t operand(Body& b, uint32_t size, uint32_t n) {
    uint32_t* r = b.r;
    r[1] = b.ld32(r[15] + size - 4);
    r[2] = b.ld16(r[1]);
    r[1] += 2;
    b.st32(r[15] + size - 4, r[1]);
    if (size >= 16 + 4 * n) b.st16(r[15] + size - 12 - 4 * n, r[2]);
    return r[2];
}

// The selector byte (r3 = its address again) compared with 1, then with 2 (T the last
// comparison, r0 the byte). For a channel: r1 = its offset k (0 or 4), r2 = the block read
// back; answers k.
template <class Body>
std::optional<uint32_t> select(Body& b, uint32_t size) {
    uint32_t* r = b.r;
    r[3] = r[15] + size - 9;
    r[0] = b.ld8(r[3]);
    b.regs.t = r[0] == 1;
    if (!b.regs.t) b.regs.t = r[0] == 2;
    if (!b.regs.t) return std::nullopt;
    r[1] = r[0] == 1 ? 0 : 4;
    r[2] = b.ld32(r[15] + size - 8);
    return r[1];
}

// r0 = the operand length, r15 restored.
template <class Body>
void close(Body& b, uint32_t size, uint32_t length) {
    b.r[0] = length;
    b.r[15] += size;
}

}  // namespace tavun::animation::operation_frame
