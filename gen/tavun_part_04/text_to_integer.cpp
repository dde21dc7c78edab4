// Text to integer. The core keeps its state in registers: r14 the read position (one past the
// current character), r13 the current character (a signed byte), r12 the base, r11 the
// accumulated value, r10 the flags, r9 and r8 the overflow cutoff and limit; its frame holds
// the text's start [sp] and the end position word's address [sp+4].
#include "gen/tavun_part_04/text_to_integer.h"

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kClassTable = 0x8c115dd0;
constexpr u32 kClassBlank = 0x40, kClassDigit = 4, kClassLetter = 1, kClassLower = 2;
constexpr u32 kUnsigned = 1, kMinus = 2, kOverflow = 4, kDigitSeen = 8;

u32 char_class(Fn& f, u32 c) { return f.ld8(kClassTable + (c & 0xff)) & 0xff; }
// c = the character at the read position, which moves on by one.
void next_char(Fn& f) {
    f.r[13] = f.ld8(f.r[14]);
    f.r[14] += 1;
}
bool is_x(u32 c) { return c == 'x' || c == 'X'; }
}  // namespace

TAVUN_FUNCTION(fn_8c058b60) {
    Fn f(ctx, mem, resume_pc, 0x8c058b60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058b60: goto entry;
    case 0x8c058b80: goto skip_blank;
    case 0x8c058c00: goto have_cutoff;
    case 0x8c058c10: goto have_cutlim;
    case 0x8c058c20: goto digit;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    r[12] = r[6];
    r[10] = r[7];
    r[14] = r[4];
    next_char(f);
    if ((char_class(f, r[13]) & kClassBlank) == 0) goto signed_part;
skip_blank:
    next_char(f);
    if ((char_class(f, r[13]) & kClassBlank) != 0) {
        f.loop_head(0x8c058b80);
        goto skip_blank;
    }
signed_part:
    if (r[13] == '-') {
        r[10] |= kMinus;
        next_char(f);
    } else if (r[13] == '+') {
        next_char(f);
    }
    if (s32(r[12]) < 0 || r[12] == 1 || s32(r[12]) > 36) {
        r[1] = f.ld32(r[15] + 4);
        if (r[1] != 0) f.st32(r[1], f.ld32(r[15]));
        r[0] = 0;
        goto epilogue;
    }
    if (r[12] == 0) {
        if (r[13] == '0') {
            r[12] = is_x(f.ld8(r[14])) ? 16 : 8;
        } else {
            r[12] = 10;
        }
    }
    if (r[12] == 16 && r[13] == '0' && is_x(f.ld8(r[14]))) {
        r[14] += 1;
        next_char(f);
    }
    r[1] = 0xffffffff;
    r[0] = r[12];
    f.call(0x8c0fc2cc, libc_udiv, 0x8c058c00);
have_cutoff:
    r[9] = r[0];
    r[1] = 0xffffffff;
    r[0] = r[12];
    f.call(0x8c0fc43c, libc_umod, 0x8c058c10);
have_cutlim:
    r[8] = r[0];
    r[11] = 0;
digit:
    r[3] = char_class(f, r[13]);
    if (r[3] & kClassDigit) {
        r[2] = r[13] - '0';
    } else if (r[3] & kClassLower) {
        r[2] = r[13] - 87;
    } else if (r[3] & kClassLetter) {
        r[2] = r[13] - 55;
    } else {
        goto digits_done;
    }
    if (r[2] >= r[12]) goto digits_done;
    r[10] |= kDigitSeen;
    if (r[11] > r[9] || (r[11] == r[9] && r[2] > r[8])) {
        r[10] |= kOverflow;
    } else {
        r[11] = r[11] * r[12] + r[2];
    }
    next_char(f);
    f.loop_head(0x8c058c20);
    goto digit;
digits_done:
    r[4] = r[14] - 1;  // the character that ended the digits
    if ((r[10] & kDigitSeen) == 0) {
        r[4] = f.ld32(r[15]);
        r[11] = 0;
    }
    if ((r[10] & kOverflow) != 0 ||
        ((r[10] & kUnsigned) == 0 && r[11] > ((r[10] & kMinus) ? 0x80000000u : 0x7fffffffu))) {
        f.st32(libc::kErrno, libc::kErrInfinite);
        if (r[10] & kUnsigned) {
            r[11] = 0xffffffff;
        } else {
            r[11] = (r[10] & kMinus) ? 0x80000000u : 0x7fffffffu;
        }
    }
    r[1] = f.ld32(r[15] + 4);
    if (r[1] != 0) f.st32(r[1], r[4]);
    r[0] = (r[10] & kMinus) ? 0u - r[11] : r[11];
epilogue:
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c058cec) {
    Fn f(ctx, mem, resume_pc, 0x8c058cec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058cec: goto entry;
    case 0x8c058cf4: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[7] = 0;
    f.call(0x8c058b60, fn_8c058b60, 0x8c058cf4);
converted:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c058cf8) {
    Fn f(ctx, mem, resume_pc, 0x8c058cf8);
    switch (f.at()) {
    case 0x8c058cf8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[7] = kUnsigned;
    return f.jump(0x8c058b60, fn_8c058b60);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058b60, fn_8c058b60, 0x8c058cec),
    TAVUN_ROW(0x8c058cec, fn_8c058cec, 0x8c058cf8),
    TAVUN_ROW(0x8c058cf8, fn_8c058cf8, 0x8c058d0c),
};

}  // namespace orvex::gen
