// The floating-point conversion of the formatted output: a single-precision argument widened to
// double, 17 digits from the significand search, rounded half up to the precision, laid out in
// the f, e or g style with runs of zeros counted in the PrintSpec rather than stored.
#include "gen/fpu.h"
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace S = print::conv;

void single_mode(Fn& f) { sh4::write_fpscr(f.c, f.c.fpscr & 0xffe7ffffu); }
bool is_sign(u32 c) { return c == '+' || c == '-' || c == ' '; }

// Frame offsets from r15.
constexpr u32 kE = 0;
constexpr u32 kHalf = 4;
constexpr u32 kChar = 8;
constexpr u32 kDigitsPtr = 12;
constexpr u32 kFirstDigit = 16;
constexpr u32 kSign = 20;
constexpr u32 kD = 24;
constexpr u32 kN = 56;

}  // namespace

// r14 the PrintSpec, r13 the text start T, r12 the write position p, r11 count, r10 len, r9 st,
// r8 the digit index i (the exponent digits' position in the exponent style).
TAVUN_FUNCTION(fn_8c106f30) {
    Fn f(ctx, mem, resume_pc, 0x8c106f30);
    u32* r = f.r;
    // Helpers on the frame and the PrintSpec (no guest registers kept in locals).
    auto P = [&]() { return s32(f.ld32(r[14] + S::kPrecision)); };
    auto set_P = [&](s32 v) { f.st32(r[14] + S::kPrecision, u32(v)); };
    auto flags = [&]() { return f.ld8(r[14] + S::kFlags) & 0xff; };
    auto E = [&]() { return s32(f.ld32(r[15] + kE)); };
    auto D = [&](u32 i) { return r[15] + kD + i; };
    auto put = [&](u32 ch) {
        f.st8(r[12], ch);
        r[12] += 1;
    };
    auto g = [&]() { return (flags() & S::kGStyle) != 0; };
    auto alt = [&]() { return (flags() & S::kAlternate) != 0; };
    switch (f.at()) {
    case 0x8c106f30: goto entry;
    case 0x8c106fa0: goto searched;
    case 0x8c106fb0: goto digits_written;
    case 0x8c106fb4: goto skip_zero;
    case 0x8c106fc0: goto skip_measured;
    case 0x8c106fc4: goto move_digit;
    case 0x8c106fd0: goto measured;
    case 0x8c106fd4: goto reverse;
    case 0x8c107010: goto exp_rounded;
    case 0x8c107014: goto exp_digit_out;
    case 0x8c107018: goto exp_strip;
    case 0x8c107040: goto exp_digit;
    case 0x8c107048: goto exp_mod;
    case 0x8c107050: goto exp_div;
    case 0x8c107060: goto integer_digit;
    case 0x8c107080: goto fixed_rounded;
    case 0x8c107084: goto whole_digit;
    case 0x8c107088: goto fraction_digit;
    case 0x8c10708c: goto fraction_strip;
    case 0x8c107090: goto small_digit;
    case 0x8c107094: goto small_strip;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 64;
    f.st32(r[15] + kChar, r[6]);
    r[14] = r[7];
    r[13] = r[5];
    r[12] = r[5];
    // The value: one word at the cursor, widened exactly.
    r[1] = f.ld32(r[4]);
    f.st32(r[15] + kHalf, r[1]);
    f.st32(r[15] + kDigitsPtr, r[1] + 4);
    f.st32(r[4], r[1] + ((r[1] & 3) == 0 ? 4 : 8));
    ctx.fpul = f.ld32(r[1]);
    sh4::write_fpscr(ctx, ctx.fpscr | fpu::kPr);
    fpu::fcnvsd(ctx, 4);
    if (P() == -1) set_P(6);
    f.st32(r[15] + kDigitsPtr, D(0));
    f.st8(D(0), '0');
    sh4::write_fpscr(ctx, ctx.fpscr | fpu::kPr);
    r[1] = f.ld32(decimal::kFloatConvZero);
    ctx.fr[2] = fpu::from_bits(r[1]);
    ctx.fr[3] = fpu::from_bits(r[1]);
    fpu::fcmp_eq(ctx, 2, 4);
    if (ctx.t) {
        f.st8(r[15] + kSign, 1);
        f.st8(D(1), 0);
        goto normal_form;
    }
    single_mode(f);
    r[4] = 17;
    r[5] = r[15] + kN;
    r[6] = r[15] + kE;
    r[7] = r[15] + kSign;
    f.call(0x8c107968, fn_8c107968, 0x8c106fa0);
searched:
    if (r[0] != 0) goto not_finite;
    single_mode(f);
    r[4] = r[15] + kN;
    r[5] = D(1);
    r[6] = 17;
    f.call(0x8c107838, fn_8c107838, 0x8c106fb0);
digits_written:
normal_form:
    r[8] = 1;
skip_zero:
    if (f.ld8(D(r[8])) == '0') {
        r[8] += 1;
        f.loop_head(0x8c106fb4);
        goto skip_zero;
    }
    if (r[8] <= 1) goto measure;
    single_mode(f);
    r[4] = D(r[8]);
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c106fc0);
skip_measured:
    f.st32(r[15] + kE, E() + s32(r[8]) - 1);
    r[1] = 0;  // the digit moved
move_digit:
    if (r[1] < r[0]) {
        f.st8(D(1 + r[1]), f.ld8(D(r[8] + r[1])));
        r[1] += 1;
        f.loop_head(0x8c106fc4);
        goto move_digit;
    }
    f.st8(D(r[0] + 1), 0);
measure:
    single_mode(f);
    r[4] = D(1);
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c106fd0);
measured:
    r[10] = r[0];
    f.st32(r[15] + kFirstDigit, D(1));
    f.st32(r[15] + kHalf, r[10] / 2);
    r[1] = 0;  // the pair exchanged: digits 1 + r1 and len - r1
reverse:
    if (r[1] < r[10] / 2) {
        r[2] = f.ld8(D(1 + r[1]));
        r[3] = f.ld8(D(r[10] - r[1]));
        f.st8(D(1 + r[1]), r[3]);
        f.st8(D(r[10] - r[1]), r[2]);
        r[1] += 1;
        f.loop_head(0x8c106fd4);
        goto reverse;
    }
    if (r[10] == 0) {
        f.st8(D(1), '0');
        r[10] = 1;
        f.st32(r[15] + kE, 0);
    }
    // Style.
    r[1] = f.ld32(r[15] + kChar);
    if (r[1] == 'g' || r[1] == 'G') {
        f.st8(r[14] + S::kFlags, flags() | S::kGStyle);
        r[2] = u32(E() + s32(r[10]) - 1);
        f.st32(r[15] + kChar, (s32(r[2]) < -4 || s32(r[2]) > P()) ? r[1] - 2 : u32('f'));
    }
    // Sign.
    if ((f.ld8(r[15] + kSign) & 0xff) != 1) put('-');
    else if (flags() & S::kPlus) put('+');
    else if (flags() & S::kSpace) put(' ');
    f.st32(r[15] + kHalf, r[13] + 1);
    r[1] = f.ld32(r[15] + kChar);
    if (r[1] == 'e' || r[1] == 'E') goto exponent_style;
    if (E() >= 0) goto fixed_integer;
    goto fixed_fraction;

exponent_style:
    if (P() + 1 < s32(r[10])) {
        single_mode(f);
        r[4] = D(0);
        r[5] = u32(P() + 2);
        f.call(0x8c10762e, fn_8c10762e, 0x8c107010);
    }
exp_rounded:
    if (f.ld8(D(0)) == '0') {
        r[9] = 1;
    } else {
        r[9] = 0;
        r[10] += 1;
        f.st32(r[15] + kE, E() - 1);
    }
    f.st32(r[15] + kE, E() + s32(r[10]) - s32(r[9]));
    put(f.ld8(D(r[9])));
    put('.');
    r[11] = 2;
    r[8] = r[9] + 1;
exp_digit_out:
    if (r[8] <= r[10] && P() > 0) {
        put(f.ld8(D(r[8])));
        r[8] += 1;
        r[11] += 1;
        set_P(P() - 1);
        f.loop_head(0x8c107014);
        goto exp_digit_out;
    }
    if (!g() || alt()) {
        f.st32(r[14] + S::kPart2End, r[12]);
        f.st32(r[14] + S::kZeros2, u32(P()));
        r[11] += u32(P());
        goto exp_stripped;
    }
exp_strip:
    if (f.ld8(r[12] - 1) == '0') {
        r[12] -= 1;
        r[11] -= 1;
        f.loop_head(0x8c107018);
        goto exp_strip;
    }
exp_stripped:
    if (!alt() && f.ld8(r[12] - 1) == '.' && (f.ld32(r[14] + S::kZeros2) == 0 || g())) {
        r[12] -= 1;
        r[11] = r[11] - f.ld32(r[14] + S::kZeros2) - 1;
        f.st32(r[14] + S::kZeros2, 0);
        f.st32(r[14] + S::kPart2End, r[13]);
    }
    put(f.ld32(r[15] + kChar) == 'e' ? 'e' : 'E');
    r[11] += 1;
    if (E() < 0) {
        put('-');
        f.st32(r[15] + kE, u32(-E()));
    } else {
        put('+');
    }
    r[11] += 1;
    if (E() >= 100) {
        r[11] += 3;
        r[12] += 3;
    } else {
        put('0');
        put('0');
        r[11] += 2;
    }
    r[8] = r[12];
exp_digit:
    if (E() <= 0) goto width;
    r[1] = u32(E());
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c107048);
exp_mod:
    r[8] -= 1;
    f.st8(r[8], '0' + r[0]);
    r[1] = u32(E());
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c107050);
exp_div:
    f.st32(r[15] + kE, r[0]);
    f.loop_head(0x8c107040);
    goto exp_digit;

fixed_integer:
    r[1] = 1;  // the digit written
integer_digit:
    if (r[1] <= r[10]) {
        put(f.ld8(D(r[1])));
        r[1] += 1;
        f.loop_head(0x8c107060);
        goto integer_digit;
    }
    f.st32(r[14] + S::kPart2End, r[12]);
    f.st32(r[14] + S::kZeros2, u32(E()));
    r[11] = 0;
    if ((!g() && P() > 0) || alt()) {
        put('.');
        r[11] += 1;
    }
    if (!g() || alt()) {
        f.st32(r[14] + S::kTextEnd, r[12]);
        f.st32(r[14] + S::kZerosEnd, u32(P()));
        r[11] += u32(P());
    }
    r[11] += u32(E()) + r[10];
    goto width;

fixed_fraction:
    // keep = P + L, L = E + len (digits before the point).
    f.st32(r[15] + kChar, u32(P() + E() + s32(r[10])));
    r[1] = f.ld32(r[15] + kChar);
    if (s32(r[1]) >= 0 && s32(r[1]) < s32(r[10])) {
        single_mode(f);
        r[4] = D(0);
        r[5] = r[1] + 1;
        f.call(0x8c10762e, fn_8c10762e, 0x8c107080);
    }
fixed_rounded:
    // r3 holds L.
    r[3] = u32(E() + s32(r[10]));
    if (f.ld8(D(0)) == '0') {
        r[9] = 1;
    } else {
        r[9] = 0;
        r[10] += 1;
        r[3] += 1;
    }
    if (s32(E() + s32(r[10]) - (r[9] == 0 ? 1 : 0)) > 0) {
        // L > 0 (computed before the carry adjustment); r1 counts the whole digits.
        r[1] = 0;
    whole_digit:
        if (r[1] < r[3]) {
            put(f.ld8(D(r[9] + r[1])));
            r[1] += 1;
            f.loop_head(0x8c107084);
            goto whole_digit;
        }
        r[8] = r[9] + r[3];
        r[11] = r[3];
        put('.');
        r[11] += 1;
    fraction_digit:
        if (r[8] - r[9] < r[10] && P() > 0) {
            put(f.ld8(D(r[8])));
            r[8] += 1;
            set_P(P() - 1);
            r[11] += 1;
            f.loop_head(0x8c107088);
            goto fraction_digit;
        }
        if (!g() || alt()) {
            f.st32(r[14] + S::kPart2End, r[12]);
            f.st32(r[14] + S::kZeros2, u32(P()));
            r[11] += u32(P());
            goto fraction_stripped;
        }
    fraction_strip:
        if (f.ld8(r[12] - 1) == '0') {
            r[12] -= 1;
            r[11] -= 1;
            f.loop_head(0x8c10708c);
            goto fraction_strip;
        }
    fraction_stripped:
        if (!alt() && f.ld8(r[12] - 1) == '.' && (f.ld32(r[14] + S::kZeros2) == 0 || g())) {
            r[12] -= 1;
            r[11] = r[11] - f.ld32(r[14] + S::kZeros2) - 1;
            f.st32(r[14] + S::kZeros2, 0);
            f.st32(r[14] + S::kPart2End, r[13]);
        }
        goto width;
    }
    // L <= 0.
    if (s32(r[3]) > 0) {
        put(f.ld8(D(0)));
        r[8] = 1;
    } else {
        put('0');
        r[8] = r[9];
    }
    put('.');
    r[11] = 2;
    if (s32(r[3]) < 0) {
        f.st32(r[14] + S::kPart2End, r[12]);
        r[2] = u32(std::min(-s32(r[3]), P()));
        f.st32(r[14] + S::kZeros2, r[2]);
        r[11] += r[2];
        set_P(P() + s32(r[3]));
    }
small_digit:
    if (r[8] - r[9] < r[10] && P() > 0) {
        put(f.ld8(D(r[8])));
        r[8] += 1;
        set_P(P() - 1);
        r[11] += 1;
        f.loop_head(0x8c107090);
        goto small_digit;
    }
    if (!g() || alt()) {
        if (P() > 0) {
            f.st32(r[14] + S::kTextEnd, r[12]);
            f.st32(r[14] + S::kZerosEnd, u32(P()));
            r[11] += u32(P());
        }
        goto small_stripped;
    }
small_strip:
    if (f.ld8(r[12] - 1) == '0') {
        r[12] -= 1;
        r[11] -= 1;
        f.loop_head(0x8c107094);
        goto small_strip;
    }
small_stripped:
    if (!alt() && f.ld8(r[12] - 1) == '.' &&
        (g() || (f.ld32(r[14] + S::kZeros2) == 0 && f.ld32(r[14] + S::kZerosEnd) == 0))) {
        r[12] -= 1;
        r[11] = r[11] - f.ld32(r[14] + S::kZeros2) - f.ld32(r[14] + S::kZerosEnd) - 1;
        f.st32(r[14] + S::kZeros2, 0);
        f.st32(r[14] + S::kZerosEnd, 0);
        f.st32(r[14] + S::kPart2End, r[13]);
        f.st32(r[14] + S::kTextEnd, 0);
    }

width:
    r[1] = r[11] + (is_sign(f.ld8(r[13]) & 0xff) ? 1 : 0);
    r[2] = f.ld32(r[14] + S::kWidth);
    if (is_sign(f.ld8(r[13]) & 0xff) && s32(r[1]) < s32(r[2]) &&
        (f.ld8(r[14] + S::kFill) & 0xff) == '0') {
        f.st32(r[14] + S::kPart1End, r[13] + 1);
        f.st32(r[14] + S::kZeros1, r[2] - r[1]);
        f.st32(r[14] + S::kFillCount, 0);
    } else {
        f.st32(r[14] + S::kFillCount, s32(r[1]) < s32(r[2]) ? r[2] - r[1] : 0);
    }
    if (f.ld32(r[14] + S::kPart2End) == r[13])
        f.st32(r[14] + S::kPart2End, f.ld32(r[14] + S::kPart1End));
    f.st8(r[12], 0);
    goto done;

not_finite:
    f.st8(r[13], 0);
    r[1] = f.ld32(r[14] + S::kWidth);
    r[2] = u32(P());
    f.st32(r[14] + S::kFillCount, s32(r[1]) > s32(r[2]) ? r[1] : r[2]);
    f.st8(r[14] + S::kFill, r[0] == 1 ? '+' : r[0] == 2 ? '*' : '-');
done:
    single_mode(f);
    r[15] += 64;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c106f30, fn_8c106f30, 0x8c10762e),
};

}  // namespace orvex::gen
