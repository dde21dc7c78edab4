// Division and remainder by the SH-4 divide steps, in the guest's exact order: the values left
// in r1, T, Q and M, and the registers saved below r15, are part of the result.
#include "gen/tavun_part_15/libc_div.h"

#include "gen/ops.h"
#include "gen/records/libc.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The shared zero-divisor exit: r2 := 1102 and r1 := &errno, or the other way round for udiv.
void store_errno_and_return(Fn& f, u32& code_reg, u32& address_reg) {
    code_reg = libc::kErrZeroDivisor;
    address_reg = libc::kErrno;
    f.r[0] = 0;
    f.st32(address_reg, code_reg);
    f.r[2] = f.pop();
}

// 32 times ROTCL r1, DIV1 divisor,remainder. Nothing in between can poll or call, so the steps
// run on locals and write r1, the remainder, T and Q back once.
void divide_steps(Fn& f, u32 divisor_reg, u32& remainder) {
    Ctx& c = f.c;
    const u32 divisor = f.r[divisor_reg];
    const bool m = ops::m_bit(c);
    bool q = ops::q_bit(c);
    u32 t = c.t;
    u32 dividend = f.r[1];
    u32 rem = remainder;
    for (int i = 0; i < 32; ++i) {
        // ROTCL r1
        const u32 out = dividend >> 31;
        dividend = (dividend << 1) | t;
        t = out;
        // DIV1 divisor,rem
        const bool msb = rem >> 31;
        const u32 shifted = (rem << 1) | t;
        bool carry;
        if (q == m) {
            rem = shifted - divisor;
            carry = shifted < divisor;
        } else {
            rem = shifted + divisor;
            carry = rem < shifted;
        }
        q = (m ? !msb : msb) ^ carry;
        t = q == m ? 1 : 0;
    }
    f.r[1] = dividend;
    remainder = rem;
    ops::set_q(c, q);
    c.t = t;
}

}  // namespace

TAVUN_FUNCTION(libc_sdiv) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc218);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc218: goto entry;
    case 0x8c0fc2b6: goto zero_divisor;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = r[0] == 0;
    f.push(r[2]);
    if (ctx.t) goto zero_divisor;
    f.push(r[3]);
    r[2] = 0;
    ops::div0s(ctx, r[2], r[1]);
    ops::subc(ctx, r[3], r[3]);
    ops::subc(ctx, r[2], r[1]);  // a negative dividend becomes one's complement
    ops::div0s(ctx, r[0], r[3]);
    divide_steps(f, 0, r[3]);
    ops::rotcl(ctx, r[1]);
    ops::addc(ctx, r[2], r[1]);  // back to two's complement
    r[0] = r[1];
    r[3] = f.pop();
    r[2] = f.pop();
    return f.rts();
zero_divisor:
    store_errno_and_return(f, r[2], r[1]);
    return f.rts();
}

TAVUN_FUNCTION(libc_udiv) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc2cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc2cc: goto entry;
    case 0x8c0fc35e: goto zero_divisor;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = r[0] == 0;
    f.push(r[2]);
    if (ctx.t) goto zero_divisor;
    r[2] = 0;
    ops::div0u(ctx);
    divide_steps(f, 0, r[2]);
    ops::rotcl(ctx, r[1]);
    r[0] = r[1];
    r[2] = f.pop();
    return f.rts();
zero_divisor:
    store_errno_and_return(f, r[1], r[2]);
    return f.rts();
}

TAVUN_FUNCTION(libc_smod) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc374);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc374: goto entry;
    case 0x8c0fc414: goto adjust;
    case 0x8c0fc41a: goto finish;
    case 0x8c0fc426: goto zero_divisor;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = r[0] == 0;
    f.push(r[2]);
    if (ctx.t) goto zero_divisor;
    f.push(r[3]);
    r[2] = 0;
    f.push(r[4]);
    ops::div0s(ctx, r[2], r[1]);
    r[4] = ctx.t;  // 1 for a negative dividend
    ops::subc(ctx, r[3], r[3]);
    ops::subc(ctx, r[2], r[1]);
    ops::div0s(ctx, r[0], r[3]);
    divide_steps(f, 0, r[3]);
    ops::div0s(ctx, r[2], r[3]);
    r[2] = ctx.t ^ r[4];
    ops::rotcr(ctx, r[2]);  // T: the partial remainder's sign differs from the dividend's
    if (!ctx.t) goto finish;
adjust:
    ops::div0s(ctx, r[0], r[3]);
    ops::shar(ctx, r[3]);
    ops::div1(ctx, r[0], r[3]);
finish:
    r[3] += r[4];
    r[0] = r[3];
    r[4] = f.pop();
    r[3] = f.pop();
    r[2] = f.pop();
    return f.rts();
zero_divisor:
    store_errno_and_return(f, r[2], r[1]);
    return f.rts();
}

TAVUN_FUNCTION(libc_umod) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc43c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc43c: goto entry;
    case 0x8c0fc4cc: goto finish;
    case 0x8c0fc4d4: goto add_divisor;
    case 0x8c0fc4dc: goto zero_divisor;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = r[0] == 0;
    if (ctx.t) goto zero_divisor;
    f.push(r[3]);
    r[3] = 0;
    f.push(r[4]);
    r[4] = r[0];
    ops::div0u(ctx);
    divide_steps(f, 4, r[3]);
    if (ctx.t) goto finish;
add_divisor:
    r[3] += r[0];
    f.loop_head(0x8c0fc4cc);  // the branch back to the common exit
finish:
    r[0] = r[3];
    r[4] = f.pop();
    r[3] = f.pop();
    return f.rts();
zero_divisor:
    f.push(r[2]);
    store_errno_and_return(f, r[2], r[1]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc218, libc_sdiv, 0x8c0fc2c2),
    TAVUN_ROW(0x8c0fc2cc, libc_udiv, 0x8c0fc36a),
    TAVUN_ROW(0x8c0fc374, libc_smod, 0x8c0fc432),
    TAVUN_ROW(0x8c0fc43c, libc_umod, 0x8c0fc4ea),
};

}  // namespace orvex::gen
