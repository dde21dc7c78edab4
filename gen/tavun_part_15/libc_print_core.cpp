// The formatted-output core and its sprintf and vsprintf entry points: the format is walked,
// literal runs and converted values go to the sink, zeros and fill one character at a time.
#include "gen/records/libc.h"
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace S = print::conv;
namespace Fr = print::frame;

// The value at the argument cursor (the word at F+240); the cursor advances by 4, or by 8 when
// it is not a multiple of 4.
u32 take_value(Fn& f, u32 frame) {
    const u32 cursor = f.ld32(frame + Fr::kCursor);
    const u32 value = f.ld32(cursor);
    f.st32(frame + Fr::kCursor, cursor + ((cursor & 3) == 0 ? 4 : 8));
    return value;
}

void invalid(Fn& f, u32 conv) {
    f.st8(conv + S::kFlags, f.ld8(conv + S::kFlags) | S::kInvalid);
    f.st32(libc::kErrno, libc::kErrBadConversion);
}

bool is_digit(Fn& f, u32 c) { return f.ld8(print::kCtypeTable + (c & 0xff)) & print::kCtypeDigit; }

}  // namespace

// sprintf: r4 the destination, the format the first stacked word, the values after it.
TAVUN_FUNCTION(fn_8c0fc934) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc934);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc934: goto entry;
    case 0x8c0fc954: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[6] = r[4];
    r[7] = f.stack_word(8);
    r[1] = r[15] + 12;
    f.push(r[1]);
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c0fc954);
returned:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// vsprintf: r4 the destination, r5 the format, r6 the argument cursor.
TAVUN_FUNCTION(fn_8c0fca24) {
    Fn f(ctx, mem, resume_pc, 0x8c0fca24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fca24: goto entry;
    case 0x8c0fca44: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.push(r[5]);
    f.push(r[6]);
    r[7] = r[5];
    f.push(r[6]);
    r[6] = r[4];
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c0fca44);
returned:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// The core: r14 the frame F, r13 the format position, r12 the PrintSpec, r11 the sink, r10 the
// converted text, r9 its length, r8 the address of the zero count being sent.
TAVUN_FUNCTION(fn_8c1056d4) {
    Fn f(ctx, mem, resume_pc, 0x8c1056d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1056d4: goto entry;
    case 0x8c105760: goto entry_tested;
    case 0x8c105770: goto loop;
    case 0x8c105780: goto loop_tested;
    case 0x8c105790: goto scan;
    case 0x8c1057a0: goto literal_sent;
    case 0x8c1057c0: goto flag;
    case 0x8c105810: goto width_digit;
    case 0x8c105820: goto width_divided;
    case 0x8c105880: goto precision_digit;
    case 0x8c105890: goto precision_divided;
    case 0x8c105900: goto int_converted;
    case 0x8c105910: goto float_converted;
    case 0x8c105920: goto measured;
    case 0x8c105930: goto string_measured;
    case 0x8c105a00: goto fill_before;
    case 0x8c105a10: goto fill_before_sent;
    case 0x8c105a20: goto whole_sent;
    case 0x8c105a30: goto part1_sent;
    case 0x8c105a40: goto zeros1;
    case 0x8c105a50: goto zero1_sent;
    case 0x8c105a60: goto part2_sent;
    case 0x8c105a70: goto zeros2;
    case 0x8c105a80: goto zero2_sent;
    case 0x8c105a90: goto rest_sent;
    case 0x8c105aa0: goto zeros_end;
    case 0x8c105ab0: goto zero_end_sent;
    case 0x8c105ac0: goto fill_after;
    case 0x8c105ad0: goto fill_after_sent;
    case 0x8c105b10: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= Fr::kLocals;
    r[14] = r[15];
    r[12] = r[14] + Fr::kSpec;
    r[11] = r[14] + Fr::kSink;
    r[13] = r[7];
    r[0] = 0;
    for (u32 o = 0; o < 12; o += 4) f.st32(r[11] + o, r[0]);
    for (u32 o = 0; o < S::kSize; o += 4) f.st32(r[12] + o, r[0]);
    if (r[4] == 0) {
        if (r[6] == 0) {
            f.st32(libc::kErrno, libc::kErrNullStream);
            goto fail;
        }
        r[1] = f.ld8(r[6] + print::stream::kFlags);
        if ((r[1] & print::stream::kOpenMask) == 0) {
            f.st32(libc::kErrno, print::kErrNotOpen);
            goto fail;
        }
        if (!(r[1] & print::stream::kWrite) && (r[1] & print::stream::kRead)) {
            f.st32(libc::kErrno, print::kErrReadOnly);
            goto fail;
        }
        f.st32(r[11] + print::sink::kPutChar, r[5]);
    }
    if (r[4] == print::sink::kBoundedString) f.st32(r[11] + print::sink::kPutChar, r[5]);
    f.st32(r[11] + print::sink::kMode, r[4]);
    f.st32(r[11] + print::sink::kTarget, r[6]);
    f.st32(r[11] + print::sink::kCount, 0);
    f.st8(r[12] + S::kFlags, 0);
    f.st8(r[14] + Fr::kZeroChar, '0');
    f.st32(r[14] + Fr::kBufferPtr, r[14] + Fr::kBuffer);
    r[4] = r[11];
    f.call(0x8c106086, fn_8c106086, 0x8c105760);
entry_tested:
    if (r[0] != 0) goto fail;
loop:
    if (f.ld8(r[13]) == 0) goto finish;
    r[4] = r[11];
    f.call(0x8c106086, fn_8c106086, 0x8c105780);
loop_tested:
    if (r[0] != 0) goto finish;
    if (f.ld8(r[12] + S::kFlags) & S::kInvalid) goto finish;
    if (f.ld8(r[13]) != '%') {
        r[1] = r[13];
        goto scan;
    }
    goto parse;
scan:
    r[2] = f.ld8(r[1]);
    if (r[2] != 0 && r[2] != '%') {
        r[1] += 1;
        f.loop_head(0x8c105790);
        goto scan;
    }
    f.st32(r[14] + Fr::kScratch, r[1]);
    r[4] = r[13];
    r[5] = r[1] - r[13];
    r[6] = r[11];
    f.call(0x8c10601e, fn_8c10601e, 0x8c1057a0);
literal_sent:
    r[13] = f.ld32(r[14] + Fr::kScratch);
    f.loop_head(0x8c105770);
    goto loop;

parse:
    f.st8(r[12] + S::kFlags, 0);
    r[13] += 1;
    r[0] = r[14] + Fr::kBuffer;
    f.st32(r[12] + S::kPart1End, r[0]);
    f.st32(r[12] + S::kPart2End, r[0]);
    for (u32 o = S::kTextEnd; o <= S::kFillCount; o += 4) f.st32(r[12] + o, 0);
    // Flags.
flag:
    r[1] = f.ld8(r[13]);
    r[2] = f.ld8(r[12] + S::kFlags) & 0xff;
    if (r[1] == '-' || r[1] == '+' || r[1] == ' ' || r[1] == '#') {
        if (r[1] == '-') r[2] |= S::kLeft;
        else if (r[1] == '+') r[2] |= S::kPlus;
        else if (r[1] == ' ') r[2] |= (r[2] & S::kPlus) ? 0 : S::kSpace;
        else r[2] |= S::kAlternate;
        f.st8(r[12] + S::kFlags, r[2]);
        r[13] += 1;
        f.loop_head(0x8c1057c0);
        goto flag;
    }
    // Fill.
    r[2] = ' ';
    if (f.ld8(r[13]) == '0') {
        r[2] = '0';
        r[13] += 1;
    }
    f.st8(r[12] + S::kFill, r[2]);
    // Width.
    f.st32(r[12] + S::kWidth, 0);
    if (f.ld8(r[13]) == '*') {
        r[13] += 1;
        r[1] = take_value(f, r[14]);
        if (s32(r[1]) < 0) {
            f.st8(r[12] + S::kFlags, f.ld8(r[12] + S::kFlags) | S::kLeft);
            r[1] = 0u - r[1];
        }
        f.st32(r[12] + S::kWidth, r[1]);
        if (s32(r[1]) > 512) invalid(f, r[12]);
    }
    if (!is_digit(f, f.ld8(r[13]))) goto width_done;
    f.st32(r[12] + S::kWidth, 0);
width_digit:
    r[3] = (f.ld8(r[13]) & 0xff) - '0';
    r[1] = 512 - r[3];
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c105820);
width_divided:
    r[2] = f.ld32(r[12] + S::kWidth);
    if (s32(r[0]) >= s32(r[2])) f.st32(r[12] + S::kWidth, r[2] * 10 + r[3]);
    else invalid(f, r[12]);
    r[13] += 1;
    if (is_digit(f, f.ld8(r[13]))) {
        f.loop_head(0x8c105810);
        goto width_digit;
    }
width_done:
    // Precision.
    f.st32(r[12] + S::kPrecision, 0xffffffffu);
    if (f.ld8(r[13]) != '.') goto precision_done;
    r[13] += 1;
    if (f.ld8(r[13]) == '*') {
        r[13] += 1;
        r[1] = take_value(f, r[14]);
        if (s32(r[1]) < 0) r[1] = 0xffffffffu;
        f.st32(r[12] + S::kPrecision, r[1]);
        if (s32(r[1]) > 512) invalid(f, r[12]);
    }
    if (!is_digit(f, f.ld8(r[13]))) goto precision_done;
    f.st32(r[12] + S::kPrecision, 0);
precision_digit:
    r[3] = (f.ld8(r[13]) & 0xff) - '0';
    r[1] = 512 - r[3];
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c105890);
precision_divided:
    r[2] = f.ld32(r[12] + S::kPrecision);
    if (s32(r[0]) >= s32(r[2])) f.st32(r[12] + S::kPrecision, r[2] * 10 + r[3]);
    else invalid(f, r[12]);
    r[13] += 1;
    if (is_digit(f, f.ld8(r[13]))) {
        f.loop_head(0x8c105880);
        goto precision_digit;
    }
precision_done:
    // Length modifier.
    r[1] = f.ld8(r[13]);
    if (r[1] == 'h' || r[1] == 'l' || r[1] == 'L') r[13] += 1;
    else r[1] = ' ';
    f.st32(r[12] + S::kModifier, r[1]);

    // Conversion.
    r[10] = r[14] + Fr::kBuffer;
    f.st32(r[14] + Fr::kText, r[10]);
    r[1] = f.ld8(r[13]) & 0xff;
    switch (r[1]) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p':
        r[4] = take_value(f, r[14]);
        if (r[1] == 'p') {
            r[1] = 'x';
        } else if (f.ld32(r[12] + S::kModifier) == 'h') {
            r[4] = (r[1] == 'd' || r[1] == 'i') ? u32(s32(s16(r[4]))) : (r[4] & 0xffff);
        }
        if (f.ld32(r[12] + S::kPrecision) == 0xffffffffu) f.st32(r[12] + S::kPrecision, 1);
        r[5] = r[10];
        r[6] = r[1];
        r[7] = r[12];
        f.call(0x8c105e14, fn_8c105e14, 0x8c105900);
        goto int_converted;
    case 'f': case 'e': case 'E': case 'g': case 'G':
        r[4] = r[14] + Fr::kCursor;
        r[5] = r[10];
        r[6] = r[1];
        r[7] = r[12];
        f.call(0x8c106f30, fn_8c106f30, 0x8c105910);
        goto float_converted;
    case 'c':
        f.st8(r[10], take_value(f, r[14]));
        r[9] = 1;
        goto single;
    case '%':
        f.st8(r[10], '%');
        r[9] = 1;
        goto single;
    case 's':
        r[10] = take_value(f, r[14]);
        f.st32(r[14] + Fr::kText, r[10]);
        r[4] = r[10];
        f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c105930);
        goto string_measured;
    case 'n':
        r[1] = take_value(f, r[14]);
        f.st32(r[1], f.ld32(r[11] + print::sink::kCount));
        goto advance;
    default:
        invalid(f, r[12]);
        goto advance;
    }
int_converted:
    goto measure;
float_converted:
    sh4::write_fpscr(ctx, ctx.fpscr & ~0x80000u);
measure:
    r[10] = f.ld32(r[14] + Fr::kText);
    r[4] = r[10];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c105920);
measured:
    r[10] = f.ld32(r[14] + Fr::kText);
    r[9] = r[0];
    goto output;
string_measured:
    r[10] = f.ld32(r[14] + Fr::kText);
    r[9] = r[0];
    r[2] = f.ld32(r[12] + S::kPrecision);
    if (r[2] != 0xffffffffu && s32(r[2]) < s32(r[9])) r[9] = r[2];
    f.st32(r[12] + S::kFillCount, f.ld32(r[12] + S::kWidth) - r[9]);
    goto output;
single:
    f.st32(r[12] + S::kFillCount, f.ld32(r[12] + S::kWidth) - 1);
output:
    f.st32(r[14] + Fr::kLength, r[9]);
    if (f.ld8(r[12] + S::kFlags) & S::kInvalid) goto advance;
    if (f.ld8(r[12] + S::kFlags) & S::kLeft) goto body;
fill_before:
    if (s32(f.ld32(r[12] + S::kFillCount)) > 0) {
        r[4] = r[12] + S::kFill;
        r[5] = 1;
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a10);
        goto fill_before_sent;
    }
    goto body;
fill_before_sent:
    f.st32(r[12] + S::kFillCount, f.ld32(r[12] + S::kFillCount) - 1);
    f.loop_head(0x8c105a00);
    goto fill_before;
body:
    if (f.ld32(r[12] + S::kZeros1) == 0 && f.ld32(r[12] + S::kZeros2) == 0 &&
        f.ld32(r[12] + S::kZerosEnd) == 0) {
        r[4] = f.ld32(r[14] + Fr::kText);
        r[5] = f.ld32(r[14] + Fr::kLength);
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a20);
        goto whole_sent;
    }
    r[1] = f.ld32(r[12] + S::kPart1End) - f.ld32(r[14] + Fr::kText);
    f.st32(r[14] + Fr::kScratch, r[1]);
    if (s32(r[1]) > 0) {
        r[4] = f.ld32(r[14] + Fr::kText);
        r[5] = r[1];
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a30);
    }
part1_sent:
    r[8] = r[12] + S::kZeros1;
zeros1:
    if (f.ld32(r[8]) != 0) {
        r[4] = r[14] + Fr::kZeroChar;
        r[5] = 1;
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a50);
        goto zero1_sent;
    }
    r[1] = f.ld32(r[12] + S::kPart2End) - f.ld32(r[12] + S::kPart1End);
    f.st32(r[14] + Fr::kScratch, f.ld32(r[14] + Fr::kScratch) + r[1]);
    if (s32(r[1]) > 0) {
        r[4] = f.ld32(r[12] + S::kPart1End);
        r[5] = r[1];
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a60);
    }
    goto part2_sent;
zero1_sent:
    f.st32(r[8], f.ld32(r[8]) - 1);
    f.loop_head(0x8c105a40);
    goto zeros1;
part2_sent:
    r[8] = r[12] + S::kZeros2;
zeros2:
    if (f.ld32(r[8]) != 0) {
        r[4] = r[14] + Fr::kZeroChar;
        r[5] = 1;
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105a80);
        goto zero2_sent;
    }
    r[4] = f.ld32(r[12] + S::kPart2End);
    r[5] = f.ld32(r[14] + Fr::kLength) - f.ld32(r[14] + Fr::kScratch);
    r[6] = r[11];
    f.call(0x8c10601e, fn_8c10601e, 0x8c105a90);
    goto rest_sent;
zero2_sent:
    f.st32(r[8], f.ld32(r[8]) - 1);
    f.loop_head(0x8c105a70);
    goto zeros2;
rest_sent:
    r[8] = r[12] + S::kZerosEnd;
zeros_end:
    if (f.ld32(r[8]) != 0) {
        r[4] = r[14] + Fr::kZeroChar;
        r[5] = 1;
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105ab0);
        goto zero_end_sent;
    }
    goto whole_sent;
zero_end_sent:
    f.st32(r[8], f.ld32(r[8]) - 1);
    f.loop_head(0x8c105aa0);
    goto zeros_end;
whole_sent:
    if (!(f.ld8(r[12] + S::kFlags) & S::kLeft)) goto advance;
fill_after:
    if (s32(f.ld32(r[12] + S::kFillCount)) > 0) {
        r[4] = r[12] + S::kFill;
        r[5] = 1;
        r[6] = r[11];
        f.call(0x8c10601e, fn_8c10601e, 0x8c105ad0);
        goto fill_after_sent;
    }
    goto advance;
fill_after_sent:
    f.st32(r[12] + S::kFillCount, f.ld32(r[12] + S::kFillCount) - 1);
    f.loop_head(0x8c105ac0);
    goto fill_after;
advance:
    r[13] += 1;
    f.loop_head(0x8c105770);
    goto loop;

finish:
    r[4] = r[11];
    f.call(0x8c106076, fn_8c106076, 0x8c105b10);
finished:
    r[0] = f.ld32(r[11] + print::sink::kCount);
    goto done;
fail:
    r[0] = 0xffffffffu;
done:
    r[15] += Fr::kLocals;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc934, fn_8c0fc934, 0x8c0fc970),
    TAVUN_ROW(0x8c0fca24, fn_8c0fca24, 0x8c0fca50),
    TAVUN_ROW(0x8c1056d4, fn_8c1056d4, 0x8c105e14),
};

}  // namespace orvex::gen
