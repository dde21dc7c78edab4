#include "runtime/sh4_ops.h"

#include <bit>
#include <memory>
#include <utility>

#include "runtime/fenv.h"

namespace orvex::sh4 {

namespace detail {
thread_local u32 applied_fp_mode_bits = 0;
}

void swap_banks(Ctx& ctx) {
    for (int i = 0; i < 8; ++i) std::swap(ctx.r[i], ctx.r_bank[i]);
}

void swap_fp_banks(Ctx& ctx) {
    for (int i = 0; i < 16; ++i) std::swap(ctx.fr[i], ctx.xf[i]);
}

void write_fpscr(Ctx& ctx, u32 value) {
    if ((value ^ ctx.fpscr) & kFpscrFr) swap_fp_banks(ctx);
    ctx.fpscr = value & kFpscrMask;
    const u32 bits = value & kFpscrHostBits;
    if (bits != detail::applied_fp_mode_bits) {
        fenv::Mode mode = 0;
        if (bits & 3) mode |= fenv::kRoundToZero;  // RM 1 and the reserved 2 and 3
        if (bits & (1u << 18)) mode |= fenv::kFlushDenormals;
        fenv::apply(mode);
        detail::applied_fp_mode_bits = bits;
    }
}

u32 write_sr(Ctx& ctx, u32 value) {
    if ((value ^ ctx.sr) & kSrRb) swap_banks(ctx);
    if ((value ^ ctx.sr) & kSrPollBits) ctx.deadline = 0;
    ctx.sr = value & kSrMask;
    ctx.t = value & 1;
    return value & kSrMask;
}

void frchg(Ctx& ctx) {
    swap_fp_banks(ctx);
    ctx.fpscr ^= kFpscrFr;
}

u32 div1(Ctx& ctx, u32 rn, u32 rm) {
    const bool old_q = ctx.sr & kSrQ;
    const bool m = ctx.sr & kSrM;
    const bool msb = rn >> 31;
    const u32 shifted = (rn << 1) | (ctx.t & 1);
    u32 r;
    bool c;
    if (old_q == m) {
        r = shifted - rm;
        c = shifted < rm;  // borrow
    } else {
        r = shifted + rm;
        c = r < shifted;  // carry
    }
    const bool q = (m ? !msb : msb) ^ c;
    ctx.sr = q ? (ctx.sr | kSrQ) : (ctx.sr & ~kSrQ);
    ctx.t = q == m ? 1 : 0;
    return r;
}

namespace {
u64 mac(const Ctx& ctx) { return (u64(ctx.mach) << 32) | ctx.macl; }
void set_mac(Ctx& ctx, u64 v) {
    ctx.mach = u32(v >> 32);
    ctx.macl = u32(v);
}
}  // namespace

void mac_w(Ctx& ctx, s16 a, s16 b) {
    const s32 p = s32(a) * s32(b);
    if (!(ctx.sr & kSrS)) {
        set_mac(ctx, mac(ctx) + u64(s64(p)));
        return;
    }
    const s64 sum = s64(s32(ctx.macl)) + p;
    if (sum > INT32_MAX) {
        ctx.macl = 0x7FFFFFFFu;
        ctx.mach |= 1;
    } else if (sum < INT32_MIN) {
        ctx.macl = 0x80000000u;
        ctx.mach |= 1;
    } else {
        ctx.macl = u32(sum);
    }
}

void mac_l(Ctx& ctx, s32 a, s32 b) {
    const s64 p = s64(a) * s64(b);
    if (!(ctx.sr & kSrS)) {
        set_mac(ctx, mac(ctx) + u64(p));
        return;
    }
    constexpr s64 kMax = (s64(1) << 47) - 1;
    constexpr s64 kMin = -(s64(1) << 47);
    const s64 acc48 = s64(mac(ctx) << 16) >> 16;  // low 48 bits, sign-extended
    s64 acc = acc48 + p;                          // |acc| < 2^63: no overflow
    if (acc > kMax) acc = kMax;
    if (acc < kMin) acc = kMin;
    set_mac(ctx, u64(acc));
}

u32 shad(u32 value, u32 shift) {
    const s32 s = s32(shift);
    if (s >= 0) return value << (shift & 31);
    if ((shift & 31) == 0) return u32(s32(value) >> 31);
    return u32(s32(value) >> (32 - (shift & 31)));
}

u32 shld(u32 value, u32 shift) {
    const s32 s = s32(shift);
    if (s >= 0) return value << (shift & 31);
    if ((shift & 31) == 0) return 0;
    return value >> (32 - (shift & 31));
}

bool cmp_str(u32 a, u32 b) {
    const u32 x = a ^ b;
    return !(x & 0xFF000000u) || !(x & 0x00FF0000u) || !(x & 0x0000FF00u) || !(x & 0x000000FFu);
}

namespace detail {

const SinCos* fsca_table() {
    static const std::unique_ptr<SinCos[]> table = [] {
        auto t = std::make_unique<SinCos[]>(65536);
        for (u32 i = 0; i < 65536; ++i) {
            const float s = kCoefs[i & 0x7FFF];
            t[i].sin = i < 32768 ? s : std::bit_cast<float>(std::bit_cast<u32>(s) ^ 0x80000000u);
        }
        for (u32 i = 0; i < 65536; ++i) t[i].cos = t[(i + 16384) & 0xFFFF].sin;
        return t;
    }();
    return table.get();
}

}  // namespace detail

}  // namespace orvex::sh4
