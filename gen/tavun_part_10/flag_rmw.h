#pragma once

// Read-modify-writes of flag bytes, halfwords and words as the guest makes them: one load, one
// store at the function's own pc, the new value left in r1. Two operations on one word stay two
// read-modify-writes.

#include "gen/guest.h"

namespace orvex::gen::rmw {

inline void and8(Fn& f, u32 a, u32 mask) {
    f.r[1] = f.ld8(a) & mask;
    f.st8(a, f.r[1]);
}
inline void or8(Fn& f, u32 a, u32 bits) {
    f.r[1] = f.ld8(a) | bits;
    f.st8(a, f.r[1]);
}
inline void and16(Fn& f, u32 a, u32 mask) {
    f.r[1] = f.ld16(a) & mask;
    f.st16(a, f.r[1]);
}
inline void or16(Fn& f, u32 a, u32 bits) {
    f.r[1] = f.ld16(a) | bits;
    f.st16(a, f.r[1]);
}
inline void and32(Fn& f, u32 a, u32 mask) {
    f.r[1] = f.ld32(a) & mask;
    f.st32(a, f.r[1]);
}
inline void or32(Fn& f, u32 a, u32 bits) {
    f.r[1] = f.ld32(a) | bits;
    f.st32(a, f.r[1]);
}

}  // namespace orvex::gen::rmw
