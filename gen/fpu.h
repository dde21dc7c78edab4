#pragma once

// Floating-point instruction semantics for translated code. FPSCR.PR and FPSCR.SZ are read from
// the context at run time wherever the translation did not fix them; the vector instructions and
// FMAC round once; FTRC saturates. Arithmetic runs on the host's instructions in the rounding
// mode that FPSCR writes applied (sh4::write_fpscr).

#include <cmath>
#include <cstring>

#include "runtime/ctx.h"

namespace orvex::gen::fpu {

using sh4::Ctx;

inline constexpr u32 kPr = 1u << 19;
inline constexpr u32 kSz = 1u << 20;

inline bool pr(const Ctx& c) { return c.fpscr & kPr; }
inline bool sz(const Ctx& c) { return c.fpscr & kSz; }

inline u32 bits(float f) {
    u32 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}
inline float from_bits(u32 v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// DRn (n even): FRn the high word, FRn+1 the low word.
inline double dr(const Ctx& c, unsigned n) {
    const u64 v = (u64(bits(c.fr[n])) << 32) | bits(c.fr[n + 1]);
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}
inline void set_dr(Ctx& c, unsigned n, double d) {
    u64 v;
    std::memcpy(&v, &d, sizeof v);
    c.fr[n] = from_bits(u32(v >> 32));
    c.fr[n + 1] = from_bits(u32(v));
}

// FADD/FSUB/FMUL/FDIV FRm,FRn (or DRm,DRn with PR set).
inline void fadd(Ctx& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) + dr(c, m));
    else c.fr[n] = c.fr[n] + c.fr[m];
}
inline void fsub(Ctx& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) - dr(c, m));
    else c.fr[n] = c.fr[n] - c.fr[m];
}
inline void fmul(Ctx& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) * dr(c, m));
    else c.fr[n] = c.fr[n] * c.fr[m];
}
inline void fdiv(Ctx& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) / dr(c, m));
    else c.fr[n] = c.fr[n] / c.fr[m];
}
// FCMP/GT FRm,FRn: T := FRn > FRm. FCMP/EQ: T := FRn == FRm.
inline void fcmp_gt(Ctx& c, unsigned m, unsigned n) {
    c.t = pr(c) ? dr(c, n) > dr(c, m) : c.fr[n] > c.fr[m];
}
inline void fcmp_eq(Ctx& c, unsigned m, unsigned n) {
    c.t = pr(c) ? dr(c, n) == dr(c, m) : c.fr[n] == c.fr[m];
}
// FNEG/FABS act on the sign bit of FRn (of the high word of DRn with PR set).
inline void fneg(Ctx& c, unsigned n) { c.fr[n] = from_bits(bits(c.fr[n]) ^ 0x80000000u); }
inline void fabs_(Ctx& c, unsigned n) { c.fr[n] = from_bits(bits(c.fr[n]) & 0x7fffffffu); }
inline void fsqrt(Ctx& c, unsigned n) {
    if (pr(c)) set_dr(c, n, std::sqrt(dr(c, n)));
    else c.fr[n] = std::sqrt(c.fr[n]);
}
// FLOAT FPUL,FRn (DRn with PR set).
inline void float_(Ctx& c, unsigned n) {
    if (pr(c)) set_dr(c, n, double(s32(c.fpul)));
    else c.fr[n] = float(s32(c.fpul));
}
// FTRC FRn,FPUL (DRn with PR set): truncation toward zero, saturating; NaN gives 0x80000000.
inline u32 ftrc_value(double v) {
    if (std::isnan(v)) return 0x80000000u;
    if (v >= 2147483648.0) return 0x7fffffffu;
    if (v <= -2147483648.0) return 0x80000000u;
    return u32(s32(v));
}
inline void ftrc(Ctx& c, unsigned n) { c.fpul = ftrc_value(pr(c) ? dr(c, n) : double(c.fr[n])); }
// The colour converters' float-to-integer step: FTRC of p below the threshold, else
// FTRC(p - (threshold + threshold)), the sum and the difference in single precision (a NaN takes
// the second path). With a threshold of 2^31 it is the unsigned 32-bit conversion.
inline u32 ftrc_below(float p, float threshold) {
    if (threshold > p) return ftrc_value(double(p));
    return ftrc_value(double(p - (threshold + threshold)));
}
inline u32 ftrc_unsigned(float p) { return ftrc_below(p, 2147483648.0f); }
// FCNVSD FPUL,DRn and FCNVDS DRn,FPUL.
inline void fcnvsd(Ctx& c, unsigned n) { set_dr(c, n, double(from_bits(c.fpul))); }
inline void fcnvds(Ctx& c, unsigned n) { c.fpul = bits(float(dr(c, n))); }
// FMAC FR0,FRm,FRn: FRn := FR0 x FRm + FRn, rounded once.
inline void fmac(Ctx& c, unsigned m, unsigned n) { c.fr[n] = std::fmaf(c.fr[0], c.fr[m], c.fr[n]); }
// FSRRA FRn: 1 / sqrt(FRn) in single precision, as the interpreter computes it.
inline void fsrra(Ctx& c, unsigned n) { c.fr[n] = 1.0f / std::sqrt(c.fr[n]); }

// Dot product as the interpreter forms it: each product in double (exact for two floats), the
// four summed in index order in double, the sum rounded once to single.
inline float dot4(const float* a, const float* b, unsigned stride_b) {
    double sum = 0;
    for (unsigned i = 0; i < 4; ++i) sum += double(a[i]) * double(b[i * stride_b]);
    return float(sum);
}
// FIPR FVm,FVn: FR(n+3) := FVm . FVn.
inline void fipr(Ctx& c, unsigned m, unsigned n) { c.fr[n + 3] = dot4(&c.fr[m], &c.fr[n], 1); }
// FTRV XMTRX,FVn: FVn := XMTRX x FVn, row i of XMTRX being XF(i), XF(i+4), XF(i+8), XF(i+12).
inline void ftrv(Ctx& c, unsigned n) {
    float v[4];
    for (unsigned i = 0; i < 4; ++i) v[i] = c.fr[n + i];
    for (unsigned i = 0; i < 4; ++i) c.fr[n + i] = dot4(v, &c.xf[i], 4);
}

}  // namespace orvex::gen::fpu
