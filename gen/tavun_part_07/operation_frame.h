#pragma once

// The frame every extra-channel and aux-channel operation opens below r15: r4 (the operand
// pointer) in the top word, r5 (the block) in the word below it, the selector byte below that
// (r3 = its address). Operand words are read through the spilled pointer, which is stored back
// advanced; frames of 16 bytes or more also keep each word read in the words below
// (size - 12, size - 16, ... while they lie at +4 or above). Stores carry the function's own
// address; cycles follow the fixed rule. Kept words are halfwords.

#include <optional>

#include "gen/guest.h"

namespace orvex::gen::operation_frame {

// r15 -= size; the spills.
inline void open(Fn& f, u32 size) {
    u32* r = f.r;
    r[15] -= size;
    f.st32(r[15] + size - 4, r[4]);
    f.st32(r[15] + size - 8, r[5]);
    r[3] = r[15] + size - 9;
    f.st8(r[3], r[6]);
}

// Operand word `n` (sign-extended): r1 = the pointer after it, r2 = the word.
inline u32 operand(Fn& f, u32 size, u32 n) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + size - 4);
    r[2] = f.ld16(r[1]);
    r[1] += 2;
    f.st32(r[15] + size - 4, r[1]);
    if (size >= 16 + 4 * n) f.st16(r[15] + size - 12 - 4 * n, r[2]);
    return r[2];
}

// The selector byte (r3 = its address again) compared with 1, then with 2 (T the last
// comparison, r0 the byte). For a
// channel: r1 = its offset k (0 or 4), r2 = the block read back; answers k.
inline std::optional<u32> select(Fn& f, u32 size) {
    u32* r = f.r;
    r[3] = r[15] + size - 9;
    r[0] = f.ld8(r[3]);
    f.c.t = r[0] == 1;
    if (!f.c.t) f.c.t = r[0] == 2;
    if (!f.c.t) return std::nullopt;
    r[1] = r[0] == 1 ? 0 : 4;
    r[2] = f.ld32(r[15] + size - 8);
    return r[1];
}

// r0 = the operand length, r15 restored.
inline void close(Fn& f, u32 size, u32 length) {
    f.r[0] = length;
    f.r[15] += size;
}

}  // namespace orvex::gen::operation_frame
