// Cores of the single-precision mathematics and their helpers. Every operation rounds to single
// precision in the host mode that the guest's FPSCR selected; multiply-accumulates round once.
// Floats pass through stack slots where the guest reads their bit patterns.
#include <cmath>

#include "gen/fpu.h"
#include "gen/records/libm.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using fpu::bits;
using fpu::from_bits;

float cf(Fn& f, u32 a) { return from_bits(f.ld32(a)); }
float flip(float v) { return from_bits(bits(v) ^ 0x80000000u); }
float truncated(float v) { return float(s32(fpu::ftrc_value(double(v)))); }

// The classification word: 8 negative pattern, then 4 zero, 2 infinite or 1 not a number.
u32 classify(float x) {
    u32 c = (bits(x) & 0x80000000u) ? 8 : 0;
    if (x == 0.0f) c |= 4;
    else if ((bits(x) & 0x7fffffffu) == 0x7f800000u) c |= 2;
    else if (x != x) c |= 1;
    return c;
}

// Horner sum of the `count` coefficients at `table` (highest power first) in z = x * x: fr3 = z,
// fr0 the sum, r4 counts the further coefficients down before each step, r5 = the table. The
// loop polls at Self + 0x0e.
template <u32 Self>
void evaluator(Ctx& ctx, Memory& mem, u32 resume_pc, u32 table, u32 count, bool odd) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0e: goto step;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[3] = ctx.fr[4] * ctx.fr[4];
    r[5] = table;
    ctx.fr[0] = cf(f, r[5]);
    r[4] = count - 1;
step:
    r[4] -= 1;
    ctx.fr[0] = std::fmaf(ctx.fr[3], ctx.fr[0], cf(f, r[5] + 4 * (count - 1 - r[4])));
    if (s32(r[4]) > 0) {
        f.loop_head(Self + 0x0e);
        goto step;
    }
    if (odd) ctx.fr[0] = ctx.fr[4] * ctx.fr[0];
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c106bac) {
    evaluator<0x8c106bac>(ctx, mem, resume_pc, libm::kCosPoly, 7, false);
}
TAVUN_FUNCTION(fn_8c106bcc) {
    evaluator<0x8c106bcc>(ctx, mem, resume_pc, libm::kSinPoly, 7, true);
}
TAVUN_FUNCTION(fn_8c106b88) {
    evaluator<0x8c106b88>(ctx, mem, resume_pc, libm::kAtanPoly, 6, true);
}

// Remainder with quotient: fr4 x, fr5 y, r4 the quotient word; fr0 = |x| - tq * |y| with the
// sign of x. r14 saved; seven words of locals: x, y, ax, ay, q, tq, r.
TAVUN_FUNCTION(fn_8c106c50) {
    Fn f(ctx, mem, resume_pc, 0x8c106c50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106c50: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    r[15] -= 28;
    f.st32(r[15], bits(ctx.fr[4]));
    f.st32(r[15] + 4, bits(ctx.fr[5]));
    r[0] = f.ld32(r[15]);
    r[1] = f.ld32(r[15] + 4);
    if ((r[0] & 0x7f800000u) == 0x7f800000u ||
        ((r[1] & 0x7f800000u) == 0x7f800000u && (r[1] & 0x007fffffu) != 0) ||
        ctx.fr[5] == 0.0f) {
        f.st32(r[4], 0);
        ctx.fr[0] = cf(f, libm::kNan);
        goto done;
    }
    if ((r[1] & 0x7f800000u) == 0x7f800000u) {
        f.st32(r[4], 0);
        ctx.fr[0] = ctx.fr[4];
        goto done;
    }
    r[14] = r[0] & 0x80000000u;
    f.st32(r[15] + 8, r[0] & 0x7fffffffu);
    f.st32(r[15] + 12, r[1] & 0x7fffffffu);
    ctx.fr[6] = cf(f, r[15] + 8);
    ctx.fr[7] = cf(f, r[15] + 12);
    ctx.fr[8] = ctx.fr[6] / ctx.fr[7];
    f.st32(r[15] + 16, bits(ctx.fr[8]));
    if (s32(f.ld32(r[15] + 16) & 0x7f800000u) < 0x4b000000) ctx.fr[8] = truncated(ctx.fr[8]);
    f.st32(r[15] + 20, bits(ctx.fr[8]));
    ctx.fr[9] = ctx.fr[8];
    if (ctx.fr[8] > cf(f, libm::kQuotientThreshold)) ctx.fr[9] = ctx.fr[8] + cf(f, libm::kQuotientAdjustment);
    ctx.fpul = fpu::ftrc_value(double(ctx.fr[9]));
    f.st32(r[4], ctx.fpul);
    ctx.fr[10] = ctx.fr[8] * ctx.fr[7];
    ctx.fr[0] = ctx.fr[6] - ctx.fr[10];
    f.st32(r[15] + 24, bits(ctx.fr[0]) | r[14]);
    ctx.fr[0] = cf(f, r[15] + 24);
done:
    r[15] += 28;
    r[14] = f.pop();
    return f.rts();
}

// Scale by 2^n: fr4 x, r4 n; only the exponent field changes, never a denormal.
TAVUN_FUNCTION(fn_8c106d44) {
    Fn f(ctx, mem, resume_pc, 0x8c106d44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106d44: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    r[15] -= 4;
    f.st32(r[15], bits(ctx.fr[4]));
    r[0] = f.ld32(r[15]);
    r[14] = r[0] & 0x80000000u;
    r[1] = (r[0] >> 23) & 0xff;
    if (r[1] == 255) {
        if (r[0] & 0x007fffffu) ctx.fr[0] = cf(f, libm::kNan);
        else ctx.fr[0] = cf(f, r[14] ? libm::kNegInfinity : libm::kInfinity);
    } else if (r[1] == 0) {
        ctx.fr[0] = cf(f, r[14] ? libm::kNegZero : libm::kZero);
    } else {
        r[2] = r[1] + r[4];
        if (s32(r[2]) >= 1 && s32(r[2]) <= 254) {
            f.st32(r[15], r[14] | (r[2] << 23) | (r[0] & 0x007fffffu));
            ctx.fr[0] = cf(f, r[15]);
        } else if (s32(r[4]) >= 0) {
            ctx.fr[0] = cf(f, r[14] ? libm::kNegInfinity : libm::kInfinity);
        } else {
            ctx.fr[0] = cf(f, r[14] ? libm::kNegZero : libm::kZero);
        }
    }
    r[15] += 4;
    r[14] = f.pop();
    return f.rts();
}

// Cosine and sine cores: reduce |x| by pi/4 with the quotient, pick the octant's evaluator.
// The sine keeps x's sign in r14 (r13 saved beside it). Stack: pr, the quotient word at r15,
// x at r15 + 4.
namespace {

// The octant table: whether to use the even evaluator and whether to negate.
struct Octant {
    bool even;
    bool negate;
};
constexpr Octant kCosOctants[8] = {{true, false}, {false, true}, {false, true}, {true, true},
                                   {true, true},  {false, false}, {false, false}, {true, false}};
constexpr Octant kSinOctants[8] = {{false, false}, {true, false}, {true, false}, {false, true},
                                   {false, true},  {true, true},  {true, true},  {false, false}};

// Resume points: the entry, the reduction's return (+0x30) and the two evaluators' (+0x60,
// +0x68).
template <u32 Self>
void trig_core(Ctx& ctx, Memory& mem, u32 resume_pc, bool sine) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    const Octant* octants = sine ? kSinOctants : kCosOctants;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x30: goto reduced_at;
    case Self + 0x60:
    case Self + 0x68: goto evaluated_at;
    default: return f.miss();
    }
entry:
    f.enter();
    if (sine) {
        f.push(r[14]);
        f.push(r[13]);
    }
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, bits(ctx.fr[4]));
    r[1] = classify(ctx.fr[4]);
    if (r[1] & 3) {
        ctx.fr[0] = cf(f, libm::kNan);
        goto done;
    }
    if (r[1] & 8) ctx.fr[4] = flip(ctx.fr[4]);
    if (sine) r[14] = (r[1] & 8) ? 1 : 0;
    ctx.fr[5] = cf(f, libm::kPiOver4);
    r[4] = r[15];
    f.call(0x8c106c50, fn_8c106c50, Self + 0x30);
reduced_at:
    if (ctx.fr[0] > cf(f, libm::kPiOver4)) {
        ctx.fr[0] = cf(f, sine ? libm::kZero : libm::kOne);
        goto done;
    }
    f.st32(r[15], f.ld32(r[15]) & 7);
    ctx.fr[4] = (f.ld32(r[15]) & 1) ? cf(f, libm::kMinusPiOver4) + ctx.fr[0] : ctx.fr[0];
    if (octants[f.ld32(r[15])].even) f.call(0x8c106bac, fn_8c106bac, Self + 0x60);
    else f.call(0x8c106bcc, fn_8c106bcc, Self + 0x68);
evaluated_at:
    if (octants[f.ld32(r[15]) & 7].negate) ctx.fr[0] = flip(ctx.fr[0]);
    if (sine && r[14]) ctx.fr[0] = flip(ctx.fr[0]);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    if (sine) {
        r[13] = f.pop();
        r[14] = f.pop();
    }
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c106300) { trig_core<0x8c106300>(ctx, mem, resume_pc, false); }
TAVUN_FUNCTION(fn_8c106408) { trig_core<0x8c106408>(ctx, mem, resume_pc, true); }

// Arctangent core: t in [0, 1) in fr12, the base in fr13, the negative flag in r13, the odd
// polynomial's address in r14. Stack: r14, r13, fr15-fr12, pr, then |x|, the quotient word
// and x.
TAVUN_FUNCTION(fn_8c1060a0) {
    Fn f(ctx, mem, resume_pc, 0x8c1060a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1060a0: goto entry;
    case 0x8c106120: goto reduced;
    case 0x8c106160: goto scaled;
    case 0x8c1061c0: goto polynomial;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    for (int n = 15; n >= 12; --n) f.push(bits(ctx.fr[n]));
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, bits(ctx.fr[4]));
    r[1] = classify(ctx.fr[4]);
    f.st32(r[15], bits(ctx.fr[4]) ^ ((r[1] & 8) ? 0x80000000u : 0));
    r[13] = r[1] & 8;
    if (r[1] & 1) {
        ctx.fr[0] = cf(f, libm::kNan);
        goto done;
    }
    if (s32((f.ld32(r[15]) >> 23) & 0xff) - 127 >= 32) {
        ctx.fr[0] = cf(f, libm::kPiOver2);
        goto sign;
    }
    if (r[1] & 4) {
        ctx.fr[0] = ctx.fr[4];
        goto done;
    }
    ctx.fr[6] = cf(f, r[15]);
    if (ctx.fr[6] < cf(f, libm::kOne)) {
        ctx.fr[12] = ctx.fr[6];
        ctx.fr[13] = cf(f, libm::kZero);
    } else if (ctx.fr[6] == cf(f, libm::kOne)) {
        ctx.fr[0] = cf(f, libm::kPiOver4);
        goto sign;
    } else {
        ctx.fr[7] = cf(f, libm::kMinusOne) + ctx.fr[6];
        ctx.fr[8] = cf(f, libm::kOne) + ctx.fr[6];
        ctx.fr[12] = ctx.fr[7] / ctx.fr[8];
        ctx.fr[13] = cf(f, libm::kPiOver4);
    }
    ctx.fr[4] = ctx.fr[12];
    ctx.fr[5] = cf(f, libm::kAtanStep);
    r[4] = r[15] + 4;
    f.call(0x8c106c50, fn_8c106c50, 0x8c106120);
reduced:
    r[14] = 0x8c106b88;
    r[1] = f.ld32(r[15] + 4);
    if (r[1] >= 1 && r[1] <= 4) {
        ctx.fr[4] = ctx.fr[12];
        r[4] = r[1] <= 2 ? u32(-2) : u32(-1);
        f.call(0x8c106d44, fn_8c106d44, 0x8c106160);
        goto scaled;
    }
    if (r[1] == 5 || r[1] == 6) {
        ctx.fr[4] = (ctx.fr[12] + cf(f, libm::kMinusThreeQuarters)) /
                    std::fmaf(cf(f, libm::kThreeQuarters), ctx.fr[12], cf(f, libm::kOne));
        ctx.fr[13] = ctx.fr[13] + cf(f, libm::kAtanThreeQuarters);
    } else if (r[1] == 7 || r[1] == 8) {
        ctx.fr[4] = (cf(f, libm::kMinusOne) + ctx.fr[12]) / (cf(f, libm::kOne) + ctx.fr[12]);
        ctx.fr[13] = ctx.fr[13] + cf(f, libm::kPiOver4);
    } else {
        ctx.fr[4] = ctx.fr[12];
    }
    goto evaluate;
scaled:
    r[1] = f.ld32(r[15] + 4);
    if (r[1] <= 2) {
        ctx.fr[4] = (cf(f, libm::kMinusQuarter) + ctx.fr[12]) / (cf(f, libm::kOne) + ctx.fr[0]);
        ctx.fr[13] = ctx.fr[13] + cf(f, libm::kAtanQuarter);
    } else {
        ctx.fr[4] = (cf(f, libm::kMinusHalf) + ctx.fr[12]) / (cf(f, libm::kOne) + ctx.fr[0]);
        ctx.fr[13] = ctx.fr[13] + cf(f, libm::kAtanHalf);
    }
evaluate:
    f.call_reg(r[14], 0x8c1061c0);
polynomial:
    ctx.fr[0] = ctx.fr[13] + ctx.fr[0];
sign:
    if (r[13]) ctx.fr[0] = flip(ctx.fr[0]);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    for (int n = 12; n <= 15; ++n) ctx.fr[n] = from_bits(f.pop());
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Logarithm core: special cases, then k + s * P(s * s) with s = (m + a) / (m + b).
TAVUN_FUNCTION(fn_8c106e04) {
    Fn f(ctx, mem, resume_pc, 0x8c106e04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106e04: goto entry;
    case 0x8c106e80: goto series_step;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15], bits(ctx.fr[4]));
    r[1] = classify(ctx.fr[4]);
    if (r[1] & 1) ctx.fr[0] = cf(f, libm::kNan);
    else if (r[1] & 4) ctx.fr[0] = cf(f, libm::kNegInfinity);
    else if (r[1] & 8) ctx.fr[0] = cf(f, libm::kNan);
    else if (r[1] & 2) ctx.fr[0] = cf(f, libm::kInfinity);
    else if (ctx.fr[4] == cf(f, libm::kOne)) ctx.fr[0] = cf(f, libm::kZero);
    else {
        r[2] = f.ld32(r[15]);
        f.st32(r[15] + 4, (r[2] & 0x807fffffu) | 0x3f800000u);
        ctx.fr[6] = cf(f, r[15] + 4);
        ctx.fpul = ((r[2] & 0x7f800000u) >> 23) - 127;
        ctx.fr[7] = float(s32(ctx.fpul));
        ctx.fr[7] = (ctx.fr[7] + cf(f, libm::kLogExponentOffset)) * cf(f, libm::kLogExponentScale);
        ctx.fr[8] = (ctx.fr[6] + cf(f, libm::kLogNumeratorOffset)) /
                    (ctx.fr[6] + cf(f, libm::kLogDenominatorOffset));
        // The series' Horner sum in fr10 over z in fr9; r4 counts the seven further
        // coefficients down before each step.
        ctx.fr[9] = ctx.fr[8] * ctx.fr[8];
        ctx.fr[10] = cf(f, libm::kLogSeries);
        r[4] = 7;
    series_step:
        r[4] -= 1;
        ctx.fr[10] = std::fmaf(ctx.fr[9], ctx.fr[10], cf(f, libm::kLogSeries + 4 * (7 - r[4])));
        if (s32(r[4]) > 0) {
            f.loop_head(0x8c106e80);
            goto series_step;
        }
        f.st32(r[15] + 8, bits(ctx.fr[10]));
        ctx.fr[0] = ctx.fr[7] + ctx.fr[8] * ctx.fr[10];
    }
    r[15] += 12;
    return f.rts();
}

// Scaled logarithm: the factor at kLogScale times the logarithm core.
TAVUN_FUNCTION(fn_8c1062e4) {
    Fn f(ctx, mem, resume_pc, 0x8c1062e4);
    switch (f.at()) {
    case 0x8c1062e4: goto entry;
    case 0x8c1062ee: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c106e04, fn_8c106e04, 0x8c1062ee);
returned:
    ctx.fr[0] = cf(f, libm::kLogScale) * ctx.fr[0];
    ctx.pr = f.pop();
    return f.rts();
}

// Ceiling and floor: truncation below 2^23 with x's sign kept, then one step toward the side.
namespace {
template <u32 Self>
void round_core(Ctx& ctx, Memory& mem, u32 resume_pc, bool ceiling) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15], bits(ctx.fr[4]));
    f.st32(r[15] + 4, bits(ctx.fr[4]));
    r[1] = f.ld32(r[15]);
    r[2] = r[1] & 0x80000000u;
    if (s32(r[1] & 0x7f800000u) < 0x4b000000) f.st32(r[15] + 4, bits(truncated(ctx.fr[4])));
    f.st32(r[15] + 4, f.ld32(r[15] + 4) | r[2]);
    ctx.fr[0] = cf(f, r[15] + 4);
    const bool negative = r[2] != 0;
    if (ceiling ? !negative : negative) {
        if (!(ctx.fr[4] == ctx.fr[0]))
            ctx.fr[0] = cf(f, ceiling ? libm::kOne : libm::kMinusOne) + ctx.fr[0];
    }
    r[15] += 8;
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c106284) { round_core<0x8c106284>(ctx, mem, resume_pc, true); }
TAVUN_FUNCTION(fn_8c106bf0) { round_core<0x8c106bf0>(ctx, mem, resume_pc, false); }

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c1060a0, fn_8c1060a0, 0x8c106284),
    TAVUN_ROW(0x8c106284, fn_8c106284, 0x8c1062e4),
    TAVUN_ROW(0x8c1062e4, fn_8c1062e4, 0x8c106300),
    TAVUN_ROW(0x8c106300, fn_8c106300, 0x8c106408),
    TAVUN_ROW(0x8c106408, fn_8c106408, 0x8c10651c),
    TAVUN_ROW(0x8c106e04, fn_8c106e04, 0x8c106f30),
    TAVUN_ROW(0x8c106bf0, fn_8c106bf0, 0x8c106c50),
    TAVUN_ROW(0x8c106c50, fn_8c106c50, 0x8c106d44),
    TAVUN_ROW(0x8c106d44, fn_8c106d44, 0x8c106e04),
    TAVUN_ROW(0x8c106bac, fn_8c106bac, 0x8c106bcc),
    TAVUN_ROW(0x8c106bcc, fn_8c106bcc, 0x8c106bf0),
    TAVUN_ROW(0x8c106b88, fn_8c106b88, 0x8c106bac),
};

}  // namespace orvex::gen
