#pragma once

// The few SH-4 float operations the animation bodies need, on the raw words of a
// UniExtraFpuRegs record, as the translated code performs them: FPSCR.PR makes them work on
// the pair DRn (FRn the high word, FRn+1 the low word), and FPSCR.SZ makes a move two plain
// 32-bit accesses of the even pair, the even register at the lower address.

#include <bit>
#include <cstdint>

#include "port/native/records.h"

namespace tavun::animation::fpu {

using std::uint32_t;
using std::uint64_t;

inline constexpr uint32_t kPr = 1u << 19;
inline constexpr uint32_t kSz = 1u << 20;

inline bool pr(const UniExtraFpuRegs& c) { return c.fpscr & kPr; }
inline bool sz(const UniExtraFpuRegs& c) { return c.fpscr & kSz; }

inline float fr(const UniExtraFpuRegs& c, unsigned n) { return std::bit_cast<float>(c.fr[n]); }
inline void set_fr(UniExtraFpuRegs& c, unsigned n, float f) { c.fr[n] = std::bit_cast<uint32_t>(f); }
inline double dr(const UniExtraFpuRegs& c, unsigned n) {
    return std::bit_cast<double>(uint64_t(c.fr[n]) << 32 | c.fr[n + 1]);
}
inline void set_dr(UniExtraFpuRegs& c, unsigned n, double d) {
    const uint64_t v = std::bit_cast<uint64_t>(d);
    c.fr[n] = uint32_t(v >> 32);
    c.fr[n + 1] = uint32_t(v);
}

// FLOAT FPUL,FRn; FDIV FRm,FRn; FADD FRm,FRn (the DRn forms with PR set).
inline void float_(UniExtraFpuRegs& c, unsigned n) {
    if (pr(c)) set_dr(c, n, double(std::int32_t(c.fpul)));
    else set_fr(c, n, float(std::int32_t(c.fpul)));
}
inline void fdiv(UniExtraFpuRegs& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) / dr(c, m));
    else set_fr(c, n, fr(c, n) / fr(c, m));
}
inline void fadd(UniExtraFpuRegs& c, unsigned m, unsigned n) {
    if (pr(c)) set_dr(c, n, dr(c, n) + dr(c, m));
    else set_fr(c, n, fr(c, n) + fr(c, m));
}

}  // namespace tavun::animation::fpu
