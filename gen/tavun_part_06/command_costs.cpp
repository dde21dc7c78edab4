// Cost step of command-input record 0: gauge 0 and gauge 1 charges from its cost bytes (bit 7 a
// full charge, bit 6 a scaled one from bits 0-4) with the constants of the routine's literal
// pool, and gauge 1's base charge from the cancel kind for modes 0-1. The cancel
// classification goes by address until it is translated. Frame: +0 the fifth argument of the
// classification, +4 actor, +8 the charge v.
#include "gen/tavun_part_06/command_costs.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/cancel_kinds.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kCancelKind = 0x8c07ee94;
constexpr u32 kStatusBitsF8 = 0xf8;
constexpr u32 kResourceChange4da = 0x4da, kResourceChange4e0 = 0x4e0;
constexpr u32 kK1 = 0x8c07d698, kK2 = 0x8c07d69c, kK3 = 0x8c07d740, kK4 = 0x8c07d744;

u32 record_0(Fn& f) { return f.ld32(f.r[15] + 4) + actor::kCommandInputs; }

// The classification's arguments for record 0, its fifth on the stack.
void cancel_args(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + 4);
    f.st32(r[15], f.ld32(r[1] + kStatusBitsF8));
    r[4] = f.ld16(r[1] + actor::kCharId);
    r[5] = f.ld8(r[1] + actor::kScriptByteF7);
    r[6] = f.ld16(r[1] + actor::kActionId);
    r[7] = f.ld16(record_0(f) + command::kInputAction);
}

// v += the charge of cost byte c: `full`, or float(c & 3) / k_div + float((c >> 2) & 7), times
// k_mul, added to float(v) and truncated.
void charge(Fn& f, u32 cost, u32 full, u32 k_div, u32 k_mul) {
    Ctx& c = f.c;
    u32* r = f.r;
    r[2] = f.ld8(record_0(f) + cost) & 0xff;
    if (r[2] & 0x80) {
        f.st16(r[15] + 8, f.ld16(r[15] + 8) + full);
        return;
    }
    if (!(r[2] & 0x40)) return;
    c.fpul = r[2] & 3;
    fpu::float_(c, 0);
    f.fld(2, k_div);
    fpu::fdiv(c, 2, 0);
    c.fpul = (r[2] >> 2) & 7;
    fpu::float_(c, 4);
    fpu::fadd(c, 4, 0);
    f.fld(2, k_mul);
    fpu::fmul(c, 2, 0);
    c.fpul = f.ld16(r[15] + 8);
    fpu::float_(c, 4);
    fpu::fadd(c, 0, 4);
    fpu::ftrc(c, 4);
    f.st16(r[15] + 8, c.fpul);
}

void subtract(Fn& f, u32 field) {
    const u32 a = f.ld32(f.r[15] + 4) + field;
    f.st16(a, f.ld16(a) - f.ld16(f.r[15] + 8));
}

}  // namespace

TAVUN_FUNCTION(fn_8c07d548) {
    Fn f(ctx, mem, resume_pc, 0x8c07d548);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d548: goto entry;
    case 0x8c07d5a4: goto kind_0;
    case 0x8c07d6b8: goto kind_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15] + 8, 0);
    if ((f.ld8(record_0(f) + command::kInputMode) & 0xff) >= 2) goto gauge_0;
    cancel_args(f);
    f.call(kCancelKind, fn_8c07ee94, 0x8c07d5a4);
kind_0:
gauge_0:
    charge(f, command::kInputCost0, 560, kK1, kK2);
    subtract(f, kResourceChange4da);
    f.st16(r[15] + 8, 0);
    if ((f.ld8(record_0(f) + command::kInputMode) & 0xff) >= 2) goto gauge_1;
    cancel_args(f);
    f.call(kCancelKind, fn_8c07ee94, 0x8c07d6b8);
kind_1:
    if (r[0] & 3) f.st16(r[15] + 8, 112);
gauge_1:
    charge(f, command::kInputCost1, 448, kK3, kK4);
    subtract(f, kResourceChange4e0);
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07d548, fn_8c07d548, 0x8c07d750),
};

}  // namespace orvex::gen
