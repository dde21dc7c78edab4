#pragma once

// Integer instruction semantics that translated code writes inline: the carry, rotate and
// divide-step instructions on the context's T, Q and M bits. DIV1 itself is sh4::div1.

#include "runtime/ctx.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen::ops {

using sh4::Ctx;

inline u32 q_bit(const Ctx& c) { return (c.sr >> 8) & 1; }
inline u32 m_bit(const Ctx& c) { return (c.sr >> 9) & 1; }
inline void set_q(Ctx& c, u32 q) { c.sr = (c.sr & ~sh4::kSrQ) | ((q & 1) << 8); }
inline void set_m(Ctx& c, u32 m) { c.sr = (c.sr & ~sh4::kSrM) | ((m & 1) << 9); }

// DIV0S Rm,Rn: Q := sign of Rn, M := sign of Rm, T := Q xor M.
inline void div0s(Ctx& c, u32 rm, u32 rn) {
    set_q(c, rn >> 31);
    set_m(c, rm >> 31);
    c.t = (rn >> 31) ^ (rm >> 31);
}
// DIV0U: Q, M and T cleared.
inline void div0u(Ctx& c) {
    set_q(c, 0);
    set_m(c, 0);
    c.t = 0;
}
// EXTS.W: the low 16 bits sign-extended.
inline u32 exts_w(u32 v) { return u32(s32(s16(v))); }
// ROTCL Rn / ROTCR Rn through T.
inline void rotcl(Ctx& c, u32& rn) {
    const u32 out = rn >> 31;
    rn = (rn << 1) | c.t;
    c.t = out;
}
inline void rotcr(Ctx& c, u32& rn) {
    const u32 out = rn & 1;
    rn = (rn >> 1) | (c.t << 31);
    c.t = out;
}
// SUBC Rm,Rn: Rn := Rn - Rm - T, T := borrow. ADDC Rm,Rn: Rn := Rn + Rm + T, T := carry.
inline void subc(Ctx& c, u32 rm, u32& rn) {
    const u64 d = u64(rn) - u64(rm) - c.t;
    rn = u32(d);
    c.t = (d >> 32) ? 1 : 0;
}
inline void addc(Ctx& c, u32 rm, u32& rn) {
    const u64 s = u64(rn) + u64(rm) + c.t;
    rn = u32(s);
    c.t = u32(s >> 32);
}
// SHAR Rn: T := bit 0, arithmetic shift right by one.
inline void shar(Ctx& c, u32& rn) {
    c.t = rn & 1;
    rn = u32(s32(rn) >> 1);
}
// DIV1 Rm,Rn.
inline void div1(Ctx& c, u32 rm, u32& rn) { rn = sh4::div1(c, rn, rm); }

// CMP/STR Rm,Rn.
inline void cmp_str(Ctx& c, u32 rm, u32 rn) { c.t = sh4::cmp_str(rm, rn) ? 1 : 0; }

}  // namespace orvex::gen::ops
