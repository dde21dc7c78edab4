// Number texts and labels. The digits are built, least significant first, in one static scratch
// buffer shared by every call; the output keeps the least significant digits that fit.
#include "gen/tavun_part_02/sound_labels.h"

#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kNumberScratch = 0x8c13e2cc;
constexpr u32 kSeparator = 0x8c10a5d4;
}  // namespace

// Number text: r14 value, r13 output, r12 size, r11 digits (then n), r10 characters copied.
TAVUN_FUNCTION(fn_8c034132) {
    Fn f(ctx, mem, resume_pc, 0x8c034132);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034132: goto entry;
    case 0x8c034150: goto digits;
    case 0x8c034160: goto have_digit;
    case 0x8c034174: goto have_quotient;
    case 0x8c034190: goto have_length;
    case 0x8c0341b0: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
digits:
    r[1] = r[14];
    r[0] = 10;
    f.call(0x8c0fc374, libc_smod, 0x8c034160);
have_digit:
    f.st8(kNumberScratch + r[11], '0' + r[0]);
    r[11] += 1;
    r[1] = r[14];
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c034174);
have_quotient:
    r[14] = r[0];
    if (r[14] != 0) {
        f.loop_head(0x8c034150);
        goto digits;
    }
    f.st8(kNumberScratch + r[11], 0);
    r[4] = kNumberScratch;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c034190);
have_length:
    r[11] = r[0];
    if (!(s32(r[11]) < s32(r[12] - 1))) r[11] = r[12] - 1;
    r[10] = 0;
copy:
    if (s32(r[10]) >= s32(r[11])) goto copied;
    f.st8(r[13] + r[10], f.ld8(kNumberScratch + r[11] - 1 - r[10]));
    r[10] += 1;
    f.loop_head(0x8c0341b0);
    goto copy;
copied:
    f.st8(r[13] + r[11], 0);
    r[0] = r[11];
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Label: r13 second number, r12 output, r11 size, r14 the text length before the second number.
TAVUN_FUNCTION(fn_8c0341e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0341e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0341e4: goto entry;
    case 0x8c034200: goto first_written;
    case 0x8c034208: goto first_measured;
    case 0x8c034214: goto separated;
    case 0x8c03421c: goto measured;
    case 0x8c03422c: goto second_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[5] = r[12];
    r[6] = r[11];
    f.call(0x8c034132, fn_8c034132, 0x8c034200);
first_written:
    r[4] = r[12];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c034208);
first_measured:
    r[4] = r[12];
    r[5] = kSeparator;
    r[6] = r[11] - r[0] - 1;
    f.call(0x8c1076fc, fn_8c1076fc, 0x8c034214);
separated:
    r[4] = r[12];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03421c);
measured:
    r[14] = r[0];
    r[4] = r[13];
    r[5] = r[12] + r[14];
    r[6] = r[11] - r[14];
    f.call(0x8c034132, fn_8c034132, 0x8c03422c);
second_written:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c034132, fn_8c034132, 0x8c0341e4),
    TAVUN_ROW(0x8c0341e4, fn_8c0341e4, 0x8c03423c),
};

}  // namespace orvex::gen
