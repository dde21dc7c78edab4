// One decimal digit of a value. The place-value table is copied to the frame at every call;
// r14 keeps the value and r13 the position across the calls.
#include "gen/tavun_part_05/decimal_digit.h"

#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kPlaceValues = 0x8c110458;  // ten u32 divisors, program image
constexpr u32 kTableBytes = 40;

}  // namespace

TAVUN_FUNCTION(fn_8c060a6c) {
    Fn f(ctx, mem, resume_pc, 0x8c060a6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060a6c: goto entry;
    case 0x8c060a88: goto copied;
    case 0x8c060a94: goto divided;
    case 0x8c060aa0: goto reduced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kTableBytes;
    r[14] = r[4];
    r[13] = r[5];
    r[0] = kTableBytes;
    r[1] = r[15];
    r[2] = kPlaceValues;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c060a88);
copied:
    r[0] = f.ld32(r[15] + 4 * r[13]);
    r[1] = r[14];
    f.call(0x8c0fc218, libc_sdiv, 0x8c060a94);
divided:
    r[1] = r[0];
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c060aa0);
reduced:
    r[15] += kTableBytes;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c060a6c, fn_8c060a6c, 0x8c060abc),
};

}  // namespace orvex::gen
