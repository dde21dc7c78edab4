#pragma once

// The operand read every a029 routine shares: operands travel in 32-bit slots, a 16-bit operand
// in its slot's low half.

#include "gen/guest.h"

namespace orvex::gen::a029 {

// Reads the next operand through the cursor kept at [r15 + slot]: the cursor moves on by 2 when
// it is 2 mod 4, else by 4 (r0 = the new cursor, stored back), and r1 = the i16 at the new
// cursor - 2 when that is 2 mod 4, else at the new cursor - 4.
// T is left as the second test leaves it. The cursor store carries `pc`. True when the cursor
// moved on by 2.
inline bool read_operand(Fn& f, u32 slot, u32 pc) {
    u32* r = f.r;
    r[0] = f.ld32(r[15] + slot);
    const bool by_two = (r[0] & 3) == 2;
    r[0] += by_two ? 2 : 4;
    f.st32_at(pc, r[15] + slot, r[0]);
    f.c.t = (r[0] & 3) == 2;
    r[1] = f.ld16(r[0] - (f.c.t ? 2 : 4));
    return by_two;
}
inline bool read_operand(Fn& f, u32 slot) { return read_operand(f, slot, f.self); }

// The same step for a byte operand: r1 = the byte where the i16 would be read, sign-extended.
inline void read_byte_operand(Fn& f, u32 slot) {
    u32* r = f.r;
    r[0] = f.ld32(r[15] + slot);
    r[0] += (r[0] & 3) == 2 ? 2 : 4;
    f.st32(r[15] + slot, r[0]);
    f.c.t = (r[0] & 3) == 2;
    r[1] = f.ld8(r[0] - (f.c.t ? 2 : 4));
}

}  // namespace orvex::gen::a029
