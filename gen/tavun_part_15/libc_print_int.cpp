// The integer conversion of the formatted output: sign or 0x prefix and digits into the
// conversion buffer, and the layout (prefix end, zeros after it, fill count) in the PrintSpec.
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
bool is_sign(u32 c) { return c == '+' || c == '-' || c == ' '; }
}  // namespace

// r14 the value, r13 the magnitude, r12 the PrintSpec, r11 the buffer, r10 the conversion
// character, r9 the write position, r8 the base; the word at r15 the next digit's address, the
// digits from r15 + 4 on, least significant first.
TAVUN_FUNCTION(fn_8c105e14) {
    Fn f(ctx, mem, resume_pc, 0x8c105e14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c105e14: goto entry;
    case 0x8c105e80: goto digit_loop;
    case 0x8c105e90: goto have_digit;
    case 0x8c105ea4: goto have_quotient;
    case 0x8c105fe0: goto copy_digit;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[11] = r[5];
    r[10] = r[6] & 0xff;
    r[12] = r[7];
    r[1] = 0;
    f.st8(r[11], r[1]);
    r[9] = r[11];
    r[8] = (r[10] == 'o') ? 8 : (r[10] == 'x' || r[10] == 'X') ? 16 : 10;
    r[13] = r[14];
    if ((r[10] == 'd' || r[10] == 'i') && s32(r[14]) < 0) r[13] = 0u - r[14];
    f.st32(r[15], r[15] + 4);
    if (r[13] == 0) {
        if (f.ld32(r[12] + print::conv::kPrecision) != 0) {
            r[1] = '0';
            f.st8(r[15] + 4, r[1]);
            f.st32(r[15], r[15] + 5);
        }
        goto digits_done;
    }
digit_loop:
    r[1] = r[13];
    r[0] = r[8];
    f.call(0x8c0fc43c, libc_umod, 0x8c105e90);
have_digit:
    if (r[0] <= 9) r[0] += '0';
    else r[0] += (r[10] == 'x' ? 'a' : 'A') - 10;
    r[1] = f.ld32(r[15]);
    f.st8(r[1], r[0]);
    f.st32(r[15], r[1] + 1);
    r[1] = r[13];
    r[0] = r[8];
    f.call(0x8c0fc2cc, libc_udiv, 0x8c105ea4);
have_quotient:
    r[13] = r[0];
    if (r[13] != 0) {
        f.loop_head(0x8c105e80);
        goto digit_loop;
    }
digits_done:
    // The word at r15 becomes the number of digits n; r3 holds len.
    r[2] = f.ld32(r[15]);
    r[3] = 0;
    if ((f.ld8(r[12] + print::conv::kFlags) & print::conv::kAlternate) && r[14] != 0) {
        if (r[10] == 'o') {
            r[1] = '0';
            f.st8(r[2], r[1]);
            r[2] += 1;
        } else if (r[10] == 'x' || r[10] == 'X') {
            r[1] = '0';
            f.st8(r[9], r[1]);
            f.st8(r[9] + 1, r[10]);
            r[9] += 2;
            r[3] = 2;
        }
    }
    r[2] -= r[15] + 4;
    f.st32(r[15], r[2]);
    r[3] += r[2];
    if ((r[10] == 'd' || r[10] == 'i') &&
        !(f.ld32(r[12] + print::conv::kPrecision) == 0 && r[14] == 0)) {
        r[1] = f.ld8(r[12] + print::conv::kFlags);
        r[0] = s32(r[14]) < 0 ? '-' : (r[1] & print::conv::kPlus) ? '+'
             : (r[1] & print::conv::kSpace) ? ' ' : 0;
        if (r[0] != 0) {
            f.st8(r[9], r[0]);
            r[9] += 1;
            r[3] += 1;
        }
    }
    // Prefix end.
    r[1] = f.ld8(r[11]) & 0xff;
    r[0] = r[11];
    if (is_sign(r[1])) {
        r[0] = r[11] + 1;
    } else if (f.ld8(r[12] + print::conv::kFlags) & print::conv::kAlternate) {
        if ((r[10] == 'x' || r[10] == 'X') && r[14] != 0) r[0] = r[11] + 2;
        else if (r[10] == 'o') r[0] = r[11] + 1;
    }
    f.st32(r[12] + print::conv::kPart2End, r[0]);
    // Precision: r6 = m.
    r[5] = f.ld32(r[12] + print::conv::kPrecision);
    if (s32(r[3]) < s32(r[5])) {
        f.st32(r[12] + print::conv::kZeros2, r[5] - r[3]);
        r[6] = r[5];
    } else {
        f.st32(r[12] + print::conv::kZeros2, 0);
        r[6] = r[3];
    }
    // Width.
    r[5] = f.ld32(r[12] + print::conv::kWidth);
    if (is_sign(f.ld8(r[11]) & 0xff) && s32(r[6]) < s32(r[5]) &&
        (f.ld8(r[12] + print::conv::kFill) & 0xff) == '0') {
        f.st32(r[12] + print::conv::kZeros2, f.ld32(r[12] + print::conv::kZeros2) + r[5] - r[6]);
        f.st32(r[12] + print::conv::kFillCount, 0);
    } else {
        f.st32(r[12] + print::conv::kFillCount, s32(r[6]) < s32(r[5]) ? r[5] - r[6] : 0);
    }
    // The digits, most significant first, and the zero byte.
    r[2] = f.ld32(r[15]);
copy_digit:
    if (r[2] != 0) {
        r[2] -= 1;
        f.st8(r[9], f.ld8(r[15] + 4 + r[2]));
        r[9] += 1;
        f.loop_head(0x8c105fe0);
        goto copy_digit;
    }
    r[1] = 0;
    f.st8(r[9], r[1]);
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c105e14, fn_8c105e14, 0x8c10601e),
};

}  // namespace orvex::gen
