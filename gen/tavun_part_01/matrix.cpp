// Matrix helpers. Float transfers copy bit patterns; the arithmetic is single precision except
// where FTRV forms its sums in double.
#include "gen/tavun_part_01/matrix.h"

#include "gen/fpu.h"
#include "gen/tavun_part_03/track_samplers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
// MatrixStack, GBR-relative.
constexpr u32 kStackTopWord = 388;
constexpr u32 kStackLimitWord = 392;
constexpr u32 kInverseFill = 0x8c024d40;  // program image
constexpr u32 kDeterminant = 0x8c03fcbc;

// The matrix at r4, or XMTRX when r4 = 0.
void read_matrix(Fn& f, u32 at, float* e) {
    for (u32 k = 0; k < 16; ++k) e[k] = at != 0 ? fpu::from_bits(f.ld32(at + 4 * k)) : f.c.xf[k];
}
void write_matrix(Fn& f, u32 at, const float* e) {
    for (u32 k = 0; k < 16; ++k) {
        if (at != 0) {
            f.st32(at + 4 * k, fpu::bits(e[k]));
        } else {
            f.c.xf[k] = e[k];
        }
    }
}

// The adjugate's terms: D = ((a1(b1 c1) + a2(b2 c2)) + a3(b3 c3)) - a4(b4 c4) - a5(b5 c5) -
// a6(b6 c6), negated for the odd positions.
struct Minor {
    bool negate;
    u8 t[6][3];  // a, b, c of each product
};
constexpr Minor kMinors[16] = {
    {false, {{5, 10, 15}, {6, 11, 13}, {7, 9, 14}, {7, 10, 13}, {6, 9, 15}, {5, 11, 14}}},
    {true, {{1, 10, 15}, {2, 11, 13}, {3, 9, 14}, {3, 10, 13}, {2, 9, 15}, {1, 11, 14}}},
    {false, {{13, 2, 7}, {15, 1, 6}, {14, 3, 5}, {13, 3, 6}, {15, 2, 5}, {14, 1, 7}}},
    {true, {{9, 2, 7}, {11, 1, 6}, {10, 3, 5}, {9, 3, 6}, {11, 2, 5}, {10, 1, 7}}},
    {true, {{4, 10, 15}, {6, 11, 12}, {7, 8, 14}, {7, 10, 12}, {6, 8, 15}, {4, 11, 14}}},
    {false, {{2, 11, 12}, {0, 10, 15}, {3, 8, 14}, {3, 10, 12}, {2, 8, 15}, {0, 11, 14}}},
    {true, {{12, 2, 7}, {15, 0, 6}, {14, 3, 4}, {12, 3, 6}, {15, 2, 4}, {14, 0, 7}}},
    {false, {{8, 2, 7}, {11, 0, 6}, {10, 3, 4}, {8, 3, 6}, {11, 2, 4}, {10, 0, 7}}},
    {false, {{5, 11, 12}, {4, 9, 15}, {7, 8, 13}, {7, 9, 12}, {5, 8, 15}, {4, 11, 13}}},
    {true, {{0, 9, 15}, {1, 11, 12}, {3, 8, 13}, {3, 9, 12}, {1, 8, 15}, {0, 11, 13}}},
    {false, {{12, 1, 7}, {15, 0, 5}, {13, 3, 4}, {12, 3, 5}, {15, 1, 4}, {13, 0, 7}}},
    {true, {{11, 0, 5}, {8, 1, 7}, {9, 3, 4}, {8, 3, 5}, {11, 1, 4}, {9, 0, 7}}},
    {true, {{5, 10, 12}, {4, 9, 14}, {6, 8, 13}, {6, 9, 12}, {5, 8, 14}, {4, 10, 13}}},
    {false, {{1, 10, 12}, {0, 9, 14}, {2, 8, 13}, {2, 9, 12}, {1, 8, 14}, {0, 10, 13}}},
    {true, {{14, 0, 5}, {12, 1, 6}, {13, 2, 4}, {12, 2, 5}, {14, 1, 4}, {13, 0, 6}}},
    {false, {{8, 1, 6}, {10, 0, 5}, {9, 2, 4}, {8, 2, 5}, {10, 1, 4}, {9, 0, 6}}},
};

float product(const float* e, const u8* t) {
    const float bc = e[t[1]] * e[t[2]];
    return e[t[0]] * bc;
}
}  // namespace

// Store: sixteen pre-decrementing stores from r4 + 64, XF15 first; r4 ends where it began.
TAVUN_FUNCTION(fn_8c024cdc) {
    Fn f(ctx, mem, resume_pc, 0x8c024cdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024cdc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] += 64;
    for (int k = 15; k >= 0; --k) {
        r[4] -= 4;
        f.st32(r[4], fpu::bits(ctx.xf[k]));
    }
    return f.rts();
}

// Inverse: the determinant from the graphics library, then the adjugate times its reciprocal,
// all sixteen minors formed from the matrix as it was on entry. r14 keeps r4 across the call.
TAVUN_FUNCTION(fn_8c024d08) {
    Fn f(ctx, mem, resume_pc, 0x8c024d08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024d08: goto entry;
    case 0x8c024d18: goto determined;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kDeterminant, fn_8c03fcbc, 0x8c024d18);
determined: {
    float e[16], out[16];
    if (ctx.fr[0] == 0.0f) {
        const float fill = fpu::from_bits(f.ld32(kInverseFill));
        for (float& v : out) v = fill;
        write_matrix(f, r[14], out);
        r[0] = 0;
    } else {
        read_matrix(f, r[14], e);
        ctx.fr[1] = 1.0f;
        fpu::fdiv(ctx, 0, 1);  // the reciprocal
        for (u32 k = 0; k < 16; ++k) {
            const Minor& m = kMinors[k];
            float d = product(e, m.t[0]) + product(e, m.t[1]);
            d = d + product(e, m.t[2]);
            d = d - product(e, m.t[3]);
            d = d - product(e, m.t[4]);
            d = d - product(e, m.t[5]);
            if (m.negate) d = -d;
            out[k] = d * ctx.fr[1];
        }
        write_matrix(f, r[14], out);
        r[0] = 1;
    }
}
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Product: S is loaded first (r5 advancing), then each group of the target is read and
// replaced by S applied to it as FTRV does. Block mode saves and restores XMTRX and fr12-fr15
// in an 8-byte aligned area below the stack. Both modes leave s0-s11 in fr0-fr11.
TAVUN_FUNCTION(fn_8c025510) {
    Fn f(ctx, mem, resume_pc, 0x8c025510);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025510: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    float s[16], saved_xf[16];
    if (r[4] != 0) {
        r[0] = (r[15] - 80) & ~7u;
        for (u32 k = 0; k < 16; ++k) f.st32(r[0] + 4 * k, fpu::bits(ctx.xf[k]));
        for (u32 k = 0; k < 4; ++k) f.st32(r[0] + 64 + 4 * k, fpu::bits(ctx.fr[12 + k]));
        for (u32 k = 0; k < 16; ++k) saved_xf[k] = ctx.xf[k];
    }
    for (u32 k = 0; k < 16; ++k) {
        s[k] = fpu::from_bits(f.ld32(r[5]));
        r[5] += 4;
    }
    for (u32 g = 0; g < 4; ++g) {
        float v[4];
        for (u32 i = 0; i < 4; ++i)
            v[i] = r[4] != 0 ? fpu::from_bits(f.ld32(r[4] + 16 * g + 4 * i)) : ctx.xf[4 * g + i];
        for (u32 i = 0; i < 4; ++i) {
            const float w = fpu::dot4(v, &s[i], 4);
            if (r[4] != 0) {
                f.st32(r[4] + 16 * g + 4 * i, fpu::bits(w));
            } else {
                ctx.xf[4 * g + i] = w;
            }
        }
    }
    if (r[4] != 0) {
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = saved_xf[k];
    }
    for (u32 k = 0; k < 12; ++k) ctx.fr[k] = s[k];
    return f.rts();
}

// Push: refused (0) when top = limit; else top moves up a slot, the slot's two cache lines are
// claimed with their own addresses, XMTRX is stored as eight pairs from the slot's end, and a
// block at r4 (r4 advancing) becomes XMTRX.
TAVUN_FUNCTION(fn_8c025600) {
    Fn f(ctx, mem, resume_pc, 0x8c025600);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025600: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32_gbr(kStackLimitWord);
    r[2] = f.ld32_gbr(kStackTopWord);
    if (r[1] == r[2]) {
        r[0] = 0;
        return f.rts();
    }
    r[2] += 64;
    f.st32_gbr(kStackTopWord, r[2]);
    f.st32(r[2], r[2]);
    f.st32(r[2] + 32, r[2] + 32);
    for (int p = 7; p >= 0; --p) {
        f.st32(r[2] + 8 * u32(p), fpu::bits(ctx.xf[2 * p]));
        f.st32(r[2] + 8 * u32(p) + 4, fpu::bits(ctx.xf[2 * p + 1]));
    }
    r[0] = 1;
    if (r[4] == 0) return f.rts();
    for (u32 k = 0; k < 16; ++k) {
        ctx.xf[k] = fpu::from_bits(f.ld32(r[4]));
        r[4] += 4;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025664) {
    Fn f(ctx, mem, resume_pc, 0x8c025664);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025664: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xffff;
    ctx.fpul = r[4];
    sh4::fsca(ctx, 0);
    fpu::fdiv(ctx, 1, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024cdc, fn_8c024cdc, 0x8c024d08),
    TAVUN_ROW(0x8c024d08, fn_8c024d08, 0x8c025510),
    TAVUN_ROW(0x8c025510, fn_8c025510, 0x8c025600),
    TAVUN_ROW(0x8c025600, fn_8c025600, 0x8c025664),
    TAVUN_ROW(0x8c025664, fn_8c025664, 0x8c025674),
};

}  // namespace orvex::gen
