// The entry points of the single-precision mathematics: each calls its core and records a
// not-a-number result (1101) or an infinite one (1100) in the C library's error word.
#include "gen/fpu.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// One body for all eight: the core's return address is Self + 8.
template <u32 Self, u32 Core, GuestFn core_fn>
void math_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 8: goto computed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.call(Core, core_fn, Self + 8);
computed:
    f.st32(r[15], fpu::bits(ctx.fr[0]));
    r[0] = f.ld32(r[15]);
    if ((r[0] & 0x7f800000u) == 0x7f800000u) {
        r[1] = (r[0] & 0x007fffffu) ? libc::kErrNotANumberResult : libc::kErrInfinite;
        f.st32(libc::kErrno, r[1]);
    }
    ctx.fr[0] = fpu::from_bits(f.ld32(r[15]));
    r[15] += 4;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0fc6a0) {
    math_entry<0x8c0fc6a0, 0x8c1060a0, fn_8c1060a0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0fc740) {
    math_entry<0x8c0fc740, 0x8c106300, fn_8c106300>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0fc8e4) {
    math_entry<0x8c0fc8e4, 0x8c106408, fn_8c106408>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0fc790) {
    math_entry<0x8c0fc790, 0x8c1062e4, fn_8c1062e4>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c108900) {
    math_entry<0x8c108900, 0x8c1062e4, fn_8c1062e4>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0fc6f0) {
    math_entry<0x8c0fc6f0, 0x8c106284, fn_8c106284>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c10651c) {
    math_entry<0x8c10651c, 0x8c106284, fn_8c106284>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c10656c) {
    math_entry<0x8c10656c, 0x8c106bf0, fn_8c106bf0>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc6a0, fn_8c0fc6a0, 0x8c0fc6f0),
    TAVUN_ROW(0x8c0fc740, fn_8c0fc740, 0x8c0fc790),
    TAVUN_ROW(0x8c0fc8e4, fn_8c0fc8e4, 0x8c0fc934),
    TAVUN_ROW(0x8c0fc790, fn_8c0fc790, 0x8c0fc7e0),
    TAVUN_ROW(0x8c108900, fn_8c108900, 0x8c108950),
    TAVUN_ROW(0x8c0fc6f0, fn_8c0fc6f0, 0x8c0fc740),
    TAVUN_ROW(0x8c10651c, fn_8c10651c, 0x8c10656c),
    TAVUN_ROW(0x8c10656c, fn_8c10656c, 0x8c1065bc),
};

}  // namespace orvex::gen
