#pragma once

// Calls of the C runtime's divisions as the board code makes them: r1 = dividend, r0 = divisor,
// the result in r0 when the call returns to `ret`.

#include "gen/guest.h"
#include "gen/tavun_part_15/libc_div.h"

namespace orvex::gen::board_divide {

inline void sdiv(Fn& f, u32 a, u32 b, u32 ret) {
    f.r[1] = a;
    f.r[0] = b;
    f.call(0x8c0fc218, libc_sdiv, ret);
}
inline void smod(Fn& f, u32 a, u32 b, u32 ret) {
    f.r[1] = a;
    f.r[0] = b;
    f.call(0x8c0fc374, libc_smod, ret);
}
inline void udiv(Fn& f, u32 a, u32 b, u32 ret) {
    f.r[1] = a;
    f.r[0] = b;
    f.call(0x8c0fc2cc, libc_udiv, ret);
}
inline void umod(Fn& f, u32 a, u32 b, u32 ret) {
    f.r[1] = a;
    f.r[0] = b;
    f.call(0x8c0fc43c, libc_umod, ret);
}

}  // namespace orvex::gen::board_divide
