// The determinant and the keyframe track samplers. Every product, sum and quotient is one
// single-precision operation in the stated order (the build keeps the compiler from fusing
// them); FMAC is one fused multiply-add and FTRC truncates toward zero, saturating.
#include "gen/tavun_part_03/track_samplers.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/tavun_part_01/keyed_lookup.h"
#include "gen/tavun_part_04/graphics_helpers.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kLookup32 = 0x8c025b80;  // key lookup, 32-bit keys
constexpr u32 kLookup16 = 0x8c025c94;  // key lookup, 16-bit keys
constexpr u32 kSearch = 0x8c025b4e;    // unsigned binary search
constexpr u32 kQuaternionBlend = 0x8c052aa8;
constexpr u32 kClosingLength = 0x8c10bb3c;  // two floats; the first is the closing segment's
constexpr u32 kC0 = 0x8c0402c8, kC1 = 0x8c0402cc, kC2 = 0x8c0402d0;

float ld_float(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
}  // namespace

// Determinant of the 4x4 matrix at r4 (rows 2 and 3 read first), or of the XF bank when r4
// is 0, into fr0.
TAVUN_FUNCTION(fn_8c03fcbc) {
    Fn f(ctx, mem, resume_pc, 0x8c03fcbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03fcbc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    {
        float m[4][4];
        for (int i : {2, 3, 0, 1})
            for (int j = 0; j < 4; ++j) m[i][j] = r[4] ? ld_float(f, r[4] + 16 * i + 4 * j) : ctx.xf[4 * i + j];
        const float a = m[2][2] * m[3][3] - m[2][3] * m[3][2];
        const float b = m[2][1] * m[3][2] - m[2][2] * m[3][1];
        const float c = m[2][3] * m[3][0] - m[2][0] * m[3][3];
        const float d = m[2][0] * m[3][1] - m[2][1] * m[3][0];
        const float e = m[2][3] * m[3][1] - m[2][1] * m[3][3];
        const float g = m[2][0] * m[3][2] - m[2][2] * m[3][0];
        const float c0 = (m[1][1] * a + m[1][2] * e) + m[1][3] * b;
        const float c1 = (m[1][0] * a + m[1][2] * c) + m[1][3] * g;
        const float c2 = (m[1][1] * c - m[1][0] * e) + m[1][3] * d;
        const float c3 = (m[1][0] * b - m[1][1] * g) + m[1][2] * d;
        ctx.fr[0] = (m[0][0] * c0 - m[0][1] * c1) + (m[0][2] * c2 - m[0][3] * c3);
    }
    return f.rts();
}

namespace {

enum class Blend { quaternion, linear, angle32, angle16, step };

struct Sampler {
    bool wide_keys;  // 32-bit keys, else 16-bit
    u32 entry_size;
    u32 values;
    Blend blend;
    u32 looked_up;  // return address of the lookup call
    u32 blended;    // return address of the quaternion blend's call
};

enum class SampleAt { entry, looked_up, blended };

// The sampler frame: r8 = destination, then three locals (A, B, t) above the two stack
// arguments of the lookup. fr0 = t, fr1/fr2 and FPUL carry each blend.
void sample(Fn& f, const Sampler& s, SampleAt at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case SampleAt::entry: break;
    case SampleAt::looked_up: goto looked_up;
    case SampleAt::blended: goto done;
    }
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[6];
    r[15] -= 12;
    r[7] = r[15];
    f.push(r[7] + 8);
    f.push(r[7] + 4);
    r[6] = r[5];
    r[5] = s.entry_size;
    f.call_reg(s.wide_keys ? kLookup32 : kLookup16, s.looked_up);
looked_up:
    r[15] += 8;
    r[1] = f.ld32(r[15]);      // A
    r[2] = f.ld32(r[15] + 4);  // B
    ctx.fr[0] = ld_float(f, r[15] + 8);
    r[3] = s.wide_keys ? 4 : 2;  // the values' offset in an entry
    switch (s.blend) {
    case Blend::quaternion:
        r[4] = r[1] + 4;
        r[5] = r[2] + 4;
        r[6] = r[8];
        ctx.fr[4] = ctx.fr[0];
        f.call(kQuaternionBlend, fn_8c052aa8, s.blended);
        goto done;
    case Blend::linear:
        for (u32 i = 0; i < s.values; ++i) {
            ctx.fr[1] = ld_float(f, r[2] + r[3] + 4 * i);
            ctx.fr[2] = ld_float(f, r[1] + r[3] + 4 * i);
            fpu::fsub(ctx, 2, 1);
            fpu::fmac(ctx, 1, 2);
            f.st32(r[8] + 4 * i, fpu::bits(ctx.fr[2]));
        }
        break;
    case Blend::angle32:
    case Blend::angle16:
        for (u32 i = 0; i < s.values; ++i) {
            const bool wide = s.blend == Blend::angle32;
            const u32 a = wide ? f.ld32(r[1] + r[3] + 4 * i) : f.ld16(r[1] + r[3] + 2 * i);
            const u32 b = wide ? f.ld32(r[2] + r[3] + 4 * i) : f.ld16(r[2] + r[3] + 2 * i);
            ctx.fpul = a;
            fpu::float_(ctx, 2);
            ctx.fpul = u32(s32(s16(b - a)));
            fpu::float_(ctx, 1);
            fpu::fmac(ctx, 1, 2);
            fpu::ftrc(ctx, 2);
            if (wide) f.st32(r[8] + 4 * i, ctx.fpul);
            else f.st16(r[8] + 2 * i, ctx.fpul);
        }
        break;
    case Blend::step:
        ctx.t = ctx.fr[0] > 1.0f;
        f.st16(r[8], f.ld16((ctx.t ? r[2] : r[1]) + r[3]));
        break;
    }
done:
    r[15] += 12;
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

constexpr Sampler kQuaternion = {true, 20, 4, Blend::quaternion, 0x8c03fe3a, 0x8c03fe4a};
constexpr Sampler kFloat3 = {true, 16, 3, Blend::linear, 0x8c03fe74, 0};
constexpr Sampler kFloat2 = {true, 12, 2, Blend::linear, 0x8c03feea, 0};
constexpr Sampler kAngle32x1 = {true, 8, 1, Blend::angle32, 0x8c03ff48, 0};
constexpr Sampler kAngle32x3 = {true, 16, 3, Blend::angle32, 0x8c03ff92, 0};
constexpr Sampler kAngle16x3 = {false, 8, 3, Blend::angle16, 0x8c04001c, 0};
constexpr Sampler kAngle16x1 = {false, 4, 1, Blend::angle16, 0x8c0400b2, 0};
constexpr Sampler kStep16 = {false, 4, 1, Blend::step, 0x8c040100, 0};

}  // namespace

// Quaternion track: the blend of the animation library's quaternion routine (r0: the result).
TAVUN_FUNCTION(fn_8c03fe18) {
    Fn f(ctx, mem, resume_pc, 0x8c03fe18);
    switch (f.at()) {
    case 0x8c03fe18: return sample(f, kQuaternion, SampleAt::entry);
    case 0x8c03fe3a: return sample(f, kQuaternion, SampleAt::looked_up);
    case 0x8c03fe4a: return sample(f, kQuaternion, SampleAt::blended);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03fe52) {
    Fn f(ctx, mem, resume_pc, 0x8c03fe52);
    switch (f.at()) {
    case 0x8c03fe52: return sample(f, kFloat3, SampleAt::entry);
    case 0x8c03fe74: return sample(f, kFloat3, SampleAt::looked_up);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03fec8) {
    Fn f(ctx, mem, resume_pc, 0x8c03fec8);
    switch (f.at()) {
    case 0x8c03fec8: return sample(f, kFloat2, SampleAt::entry);
    case 0x8c03feea: return sample(f, kFloat2, SampleAt::looked_up);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03ff26) {
    Fn f(ctx, mem, resume_pc, 0x8c03ff26);
    switch (f.at()) {
    case 0x8c03ff26: return sample(f, kAngle32x1, SampleAt::entry);
    case 0x8c03ff48: return sample(f, kAngle32x1, SampleAt::looked_up);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03ff70) {
    Fn f(ctx, mem, resume_pc, 0x8c03ff70);
    switch (f.at()) {
    case 0x8c03ff70: return sample(f, kAngle32x3, SampleAt::entry);
    case 0x8c03ff92: return sample(f, kAngle32x3, SampleAt::looked_up);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03fffa) {
    Fn f(ctx, mem, resume_pc, 0x8c03fffa);
    switch (f.at()) {
    case 0x8c03fffa: return sample(f, kAngle16x3, SampleAt::entry);
    case 0x8c04001c: return sample(f, kAngle16x3, SampleAt::looked_up);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c040090) {
    Fn f(ctx, mem, resume_pc, 0x8c040090);
    switch (f.at()) {
    case 0x8c040090: return sample(f, kAngle16x1, SampleAt::entry);
    case 0x8c0400b2: return sample(f, kAngle16x1, SampleAt::looked_up);
    default: return f.miss();
    }
}

// Step track: A's halfword when t <= 1.0, else B's.
TAVUN_FUNCTION(fn_8c0400de) {
    Fn f(ctx, mem, resume_pc, 0x8c0400de);
    switch (f.at()) {
    case 0x8c0400de: return sample(f, kStep16, SampleAt::entry);
    case 0x8c040100: return sample(f, kStep16, SampleAt::looked_up);
    default: return f.miss();
    }
}

// Cyclic cubic track: r8 = track, r9 = n, r10 = destination, r11 = i1, r12 = i0, r13 = i2,
// r14 = i3; the two closing-length words are locals at r15.
TAVUN_FUNCTION(fn_8c040130) {
    Fn f(ctx, mem, resume_pc, 0x8c040130);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040130: goto entry;
    case 0x8c04015c: goto copied;
    case 0x8c040190: goto searched;
    case 0x8c0401a4: goto have_i0;
    case 0x8c0401b4: goto have_i2;
    case 0x8c0401c4: goto have_i3;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[1] = r[15];
    r[2] = kClosingLength;
    r[0] = 8;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c04015c);
copied:
    ctx.fr[1] = 2147483648.0f;
    fpu::fcmp_gt(ctx, 4, 1);  // T = 2^31 > time
    if (ctx.t) {
        fpu::ftrc(ctx, 4);
    } else {
        ctx.fr[1] = ctx.fr[4] - 4294967296.0f;
        fpu::ftrc(ctx, 1);
    }
    r[4] = r[8];
    r[5] = 16;
    r[6] = r[9];
    r[7] = ctx.fpul;
    f.call(kSearch, fn_8c025b4e, 0x8c040190);
searched:
    r[11] = r[0];
    r[1] = r[11] + r[9] - 1;
    r[0] = r[9];
    f.call(0x8c0fc43c, libc_umod, 0x8c0401a4);
have_i0:
    r[12] = r[0];
    r[1] = r[11] + 1;
    r[0] = r[9];
    f.call(0x8c0fc43c, libc_umod, 0x8c0401b4);
have_i2:
    r[13] = r[0];
    r[1] = r[11] + 2;
    r[0] = r[9];
    f.call(0x8c0fc43c, libc_umod, 0x8c0401c4);
have_i3:
    r[14] = r[0];
    {
        const u32 p0 = r[8] + 16 * r[12], p1 = r[8] + 16 * r[11], p2 = r[8] + 16 * r[13], p3 = r[8] + 16 * r[14];
        const u32 key1 = f.ld32(p1);
        const s32 dk = s32(f.ld32(p2) - key1);
        const float length = dk >= 1 ? float(dk) : ld_float(f, r[15]);
        float k1 = float(s32(key1));
        if (key1 & 0x80000000u) k1 = k1 + 4294967296.0f;
        const float u = (ctx.fr[4] - k1) / length;
        const float u2 = u * u;
        const float a = u2 * 2.0f;
        const float u3 = u * u2;
        const float c0 = ld_float(f, kC0), c1 = ld_float(f, kC1), c2 = ld_float(f, kC2);
        const float w0 = c0 * ((a - u) - u3);
        const float w1 = (u3 * c1 - u2 * c2) + 1.0f;
        const float w2 = (u * c0 - u3 * c1) + a;
        const float w3 = (u3 - u2) * c0;
        for (u32 c = 0; c < 3; ++c) {
            float v = ld_float(f, p1 + 4 + 4 * c) * w1;
            v = std::fmaf(w0, ld_float(f, p0 + 4 + 4 * c), v);
            v = std::fmaf(w2, ld_float(f, p2 + 4 + 4 * c), v);
            v = std::fmaf(w3, ld_float(f, p3 + 4 + 4 * c), v);
            f.st32(r[10] + 4 * c, fpu::bits(v));
        }
    }
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03fcbc, fn_8c03fcbc, 0x8c03fe18),
    TAVUN_ROW(0x8c03fe18, fn_8c03fe18, 0x8c03fe52),
    TAVUN_ROW(0x8c03fe52, fn_8c03fe52, 0x8c03fec8),
    TAVUN_ROW(0x8c03fec8, fn_8c03fec8, 0x8c03ff26),
    TAVUN_ROW(0x8c03ff26, fn_8c03ff26, 0x8c03ff70),
    TAVUN_ROW(0x8c03ff70, fn_8c03ff70, 0x8c03fffa),
    TAVUN_ROW(0x8c03fffa, fn_8c03fffa, 0x8c040090),
    TAVUN_ROW(0x8c040090, fn_8c040090, 0x8c0400de),
    TAVUN_ROW(0x8c0400de, fn_8c0400de, 0x8c040130),
    TAVUN_ROW(0x8c040130, fn_8c040130, 0x8c040640),
};

}  // namespace orvex::gen
