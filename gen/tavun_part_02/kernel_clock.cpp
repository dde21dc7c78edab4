// The real-time clock. Register accesses are one- or two-element G2-safe transfers of 4-byte
// words; divisions go through the C runtime (dividend r1, divisor r0).
#include "gen/tavun_part_02/kernel_clock.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

// Sets up a G2-safe transfer of one 4-byte element with both step modes 0: the modes at r15 and
// r15 + 4, the source word at r15 + 8.
void one_word_write(Fn& f, u32 reg, u32 value) {
    u32* r = f.r;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, value);
    r[4] = r[15] + 8;
    r[5] = reg;
    r[6] = 4;
    r[7] = 1;
}

}  // namespace

TAVUN_FUNCTION(fn_8c039e40) {
    Fn f(ctx, mem, resume_pc, 0x8c039e40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039e40: goto entry;
    case 0x8c039e48: goto confirmed;
    case 0x8c039e52: goto refreshed;
    case 0x8c039e62: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c03a204, fn_8c03a204, 0x8c039e48);
confirmed:
    f.st32(kRtcSeconds, r[0]);
    f.st32(kRtcMode, 0);
    f.call(0x8c039e78, fn_8c039e78, 0x8c039e52);
refreshed:
    r[4] = 0x900;
    r[5] = 0x8c039e78;
    r[6] = 0x5c;
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c039e62);
registered:
    f.st32(kRtcHandle, r[0]);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c039e6a) {
    Fn f(ctx, mem, resume_pc, 0x8c039e6a);
    switch (f.at()) {
    case 0x8c039e6a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kRtcSeconds, 0);
    f.r[4] = f.ld32(kRtcHandle);
    return f.jump(0x8c0394b4, fn_8c0394b4);
}

TAVUN_FUNCTION(fn_8c039e78) {
    Fn f(ctx, mem, resume_pc, 0x8c039e78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039e78: goto entry;
    case 0x8c039e88: goto sampled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kRtcSeconds);
    f.call(0x8c03a18e, fn_8c03a18e, 0x8c039e88);
sampled:
    f.st32(kRtcSeconds, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c039ea2) {
    Fn f(ctx, mem, resume_pc, 0x8c039ea2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039ea2: goto entry;
    case 0x8c039eb6: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = f.ld32(kRtcSeconds);
    f.call(0x8c03a02c, fn_8c03a02c, 0x8c039eb6);
converted:
    r[0] = f.ld32(kRtcMode);
    ctx.pr = f.pop();
    return f.rts();
}

// s in the local word at r15 + 12 (the transfer frame below it).
TAVUN_FUNCTION(fn_8c039f08) {
    Fn f(ctx, mem, resume_pc, 0x8c039f08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039f08: goto entry;
    case 0x8c039f18: goto converted;
    case 0x8c039f1c: goto enabled;
    case 0x8c039f28: goto low_written;
    case 0x8c039f34: goto high_written;
    case 0x8c039f38: goto read_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[5] = r[15] + 12;
    f.call(0x8c039f98, fn_8c039f98, 0x8c039f18);
converted:
    f.call(0x8c03a2ec, fn_8c03a2ec, 0x8c039f1c);
enabled:
    r[4] = f.ld32(r[15] + 12) & 0xffff;
    f.call(0x8c03a314, fn_8c03a314, 0x8c039f28);
low_written:
    r[4] = f.ld32(r[15] + 12) >> 16;
    f.call(0x8c03a33a, fn_8c03a33a, 0x8c039f34);
high_written:
    f.call(0x8c03a204, fn_8c03a204, 0x8c039f38);
read_back:
    r[1] = f.ld32(r[15] + 12);
    if (r[0] == r[1] || r[0] == r[1] + 1) {
        f.st32(kRtcSeconds, r[0]);
        r[0] = 0;
    } else {
        r[0] = 0xffffffffu;
    }
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// A's count at r15, B's at r15 + 4; r14 keeps B.
TAVUN_FUNCTION(fn_8c039f66) {
    Fn f(ctx, mem, resume_pc, 0x8c039f66);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039f66: goto entry;
    case 0x8c039f76: goto first;
    case 0x8c039f80: goto second;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[5];
    r[5] = r[15];
    f.call(0x8c039f98, fn_8c039f98, 0x8c039f76);
first:
    r[4] = r[14];
    r[5] = r[15] + 4;
    f.call(0x8c039f98, fn_8c039f98, 0x8c039f80);
second:
    r[1] = f.ld32(r[15]);
    r[2] = f.ld32(r[15] + 4);
    r[0] = r[1] == r[2] ? 0 : r[1] > r[2] ? 1 : 0xffffffffu;
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The month table is copied to r15 (48 bytes); r14 = the record, r13 = the destination.
TAVUN_FUNCTION(fn_8c039f98) {
    Fn f(ctx, mem, resume_pc, 0x8c039f98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039f98: goto entry;
    case 0x8c039fb0: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 48;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = r[15];
    r[2] = kMonthTableToSeconds;
    r[0] = 48;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c039fb0);
copied: {
    const u32 y = f.ld16(r[14] + kCalYear) & 0xffff;
    const u32 month = f.ld8(r[14] + kCalMonth) & 0xff;
    u32 days = 365 * y - 711750 + u32(s32(y - 1948) >> 2);
    if ((y & 3) == 0 && (month == 1 || month == 2)) days -= 1;
    days += f.ld32(r[15] + 4 * (month - 1)) + (f.ld8(r[14] + kCalDay) & 0xff) - 1;
    r[0] = ((days * 24 + (f.ld8(r[14] + kCalHour) & 0xff)) * 60 +
            (f.ld8(r[14] + kCalMinute) & 0xff)) * 60 +
           (f.ld8(r[14] + kCalSecond) & 0xff);
    f.st32(r[13], r[0]);
}
    r[15] += 48;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = s, r13 = the record, r12 = days, r11 = Y, r10 = u; the month table at r15.
TAVUN_FUNCTION(fn_8c03a02c) {
    Fn f(ctx, mem, resume_pc, 0x8c03a02c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a02c: goto entry;
    case 0x8c03a04c: goto copied;
    case 0x8c03a058: goto second_done;
    case 0x8c03a062: goto minutes_total;
    case 0x8c03a06c: goto minute_done;
    case 0x8c03a078: goto hours_total;
    case 0x8c03a082: goto hour_done;
    case 0x8c03a08e: goto days_done;
    case 0x8c03a098: goto years_done;
    case 0x8c03a0a2: goto day_of_year;
    case 0x8c03a160: goto weekday_done;
    case 0x8c03a16c: goto moon_done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 48;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = r[15];
    r[2] = kMonthTableToRecord;
    r[0] = 48;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c03a04c);
copied:
    r[1] = r[14];
    r[0] = 60;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a058);
second_done:
    f.st8(r[13] + kCalSecond, r[0]);
    r[1] = r[14];
    r[0] = 60;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03a062);
minutes_total:
    r[1] = r[0];
    r[0] = 60;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a06c);
minute_done:
    f.st8(r[13] + kCalMinute, r[0]);
    r[1] = r[14];
    r[0] = 3600;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03a078);
hours_total:
    r[1] = r[0];
    r[0] = 24;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a082);
hour_done:
    f.st8(r[13] + kCalHour, r[0]);
    r[1] = r[14];
    r[0] = 86400;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03a08e);
days_done:
    r[12] = r[0];
    r[1] = r[12];
    r[0] = 365;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03a098);
years_done:
    r[11] = r[0];
    r[1] = r[12];
    r[0] = 365;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a0a2);
day_of_year: {
    r[10] = r[0];
    const u32 leap_days = (r[11] + 1) >> 2;
    u32 year, d;
    if (r[10] >= leap_days) {
        year = 1950 + r[11];
        d = r[10] - leap_days;
    } else {
        year = 1949 + r[11];
        d = r[10] + 365 - leap_days + ((year & 3) == 0 ? 1 : 0);
    }
    const bool leap = (year & 3) == 0;
    u32 k = 12;
    if (leap) {
        if (d < f.ld32(r[15] + 4)) {
            k = 1;
        } else {
            for (u32 i = 2; i <= 11; ++i)
                if (d < f.ld32(r[15] + 4 * i) + 1) {
                    k = i;
                    break;
                }
        }
    } else {
        for (u32 i = 1; i <= 11; ++i)
            if (d < f.ld32(r[15] + 4 * i)) {
                k = i;
                break;
            }
    }
    u32 day = d - f.ld32(r[15] + 4 * (k - 1)) + 1;
    if (leap && k > 2) day -= 1;
    f.st16(r[13] + kCalYear, year);
    f.st8(r[13] + kCalMonth, k);
    f.st8(r[13] + kCalDay, day);
    r[4] = year;
    r[5] = k;
    r[6] = day;
    f.call(0x8c03a360, fn_8c03a360, 0x8c03a160);
}
weekday_done:
    f.st8(r[13] + kCalWeekday, r[0]);
    r[4] = r[13];
    f.call(0x8c03a3bc, fn_8c03a3bc, 0x8c03a16c);
moon_done:
    f.st8(r[13] + kCalMoonAge, r[0]);
    r[15] += 48;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 = prev; the two samples at r15 and r15 + 4.
TAVUN_FUNCTION(fn_8c03a18e) {
    Fn f(ctx, mem, resume_pc, 0x8c03a18e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a18e: goto entry;
    case 0x8c03a1a4: goto first;
    case 0x8c03a1b4: goto second;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c03a290, fn_8c03a290, 0x8c03a1a4);
first:
    if (r[0] != 0) f.st32(r[15], r[14]);
    r[4] = r[15] + 4;
    f.call(0x8c03a290, fn_8c03a290, 0x8c03a1b4);
second:
    if (r[0] != 0) f.st32(r[15] + 4, r[14]);
    r[1] = f.ld32(r[15]);
    r[0] = r[1] == f.ld32(r[15] + 4) ? r[1] : r[14];
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = attempts or passes, r13 = the reference, r12 = matches; the read lands at r15.
TAVUN_FUNCTION(fn_8c03a204) {
    Fn f(ctx, mem, resume_pc, 0x8c03a204);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a204: goto entry;
    case 0x8c03a218: goto reference;
    case 0x8c03a220: goto reference_read;
    case 0x8c03a234: goto pass;
    case 0x8c03a238: goto confirm;
    case 0x8c03a240: goto confirm_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = 0;
reference:
    r[4] = r[15];
    f.call(0x8c03a290, fn_8c03a290, 0x8c03a220);
reference_read:
    if (r[0] != 0) {
        r[14] += 1;
        if (r[14] < 51) {
            f.loop_head(0x8c03a218);
            goto reference;
        }
        r[0] = 0xffffffffu;
        goto done;
    }
    r[13] = f.ld32(r[15]);
    r[14] = 0;
pass:
    r[12] = 0;
confirm:
    r[4] = r[15];
    f.call(0x8c03a290, fn_8c03a290, 0x8c03a240);
confirm_read:
    if (r[0] == 0) {
        r[0] = f.ld32(r[15]);
        if (r[0] == r[13]) {
            r[12] += 1;
            if (r[12] == 3) goto done;
            f.loop_head(0x8c03a238);
            goto confirm;
        }
        r[13] = r[0];
    }
    r[14] += 1;
    if (r[14] < 51) {
        f.loop_head(0x8c03a234);
        goto pass;
    }
    r[0] = f.ld32(r[15]);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the destination; the modes at r15 and r15 + 4, the two register words at r15 + 8.
TAVUN_FUNCTION(fn_8c03a290) {
    Fn f(ctx, mem, resume_pc, 0x8c03a290);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a290: goto entry;
    case 0x8c03a2b0: goto read;
    case 0x8c03a2cc: goto high_traced;
    case 0x8c03a2d4: goto low_traced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    f.st32(r[15], 1);
    f.st32(r[15] + 4, 1);
    r[4] = kRtcHigh;
    r[5] = r[15] + 8;
    r[6] = 4;
    r[7] = 2;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c03a2b0);
read:
    if (r[0] != 0) {
        r[0] = 0xffffffffu;
        goto done;
    }
    f.st32(r[14], ((f.ld32(r[15] + 8) & 0xffff) << 16) | (f.ld32(r[15] + 12) & 0xffff));
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c03a418, fn_8c03a418, 0x8c03a2cc);
high_traced:
    r[4] = f.ld32(r[15] + 12);
    f.call(0x8c03a418, fn_8c03a418, 0x8c03a2d4);
low_traced:
    r[0] = 0;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03a2ec) {
    Fn f(ctx, mem, resume_pc, 0x8c03a2ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a2ec: goto entry;
    case 0x8c03a308: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    one_word_write(f, kRtcWriteEnable, 1);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c03a308);
written:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03a314) {
    Fn f(ctx, mem, resume_pc, 0x8c03a314);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a314: goto entry;
    case 0x8c03a32e: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    one_word_write(f, kRtcLow, r[4]);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c03a32e);
written:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03a33a) {
    Fn f(ctx, mem, resume_pc, 0x8c03a33a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a33a: goto entry;
    case 0x8c03a354: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    one_word_write(f, kRtcHigh, r[4]);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c03a354);
written:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the year, r13 = the partial sum.
TAVUN_FUNCTION(fn_8c03a360) {
    Fn f(ctx, mem, resume_pc, 0x8c03a360);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a360: goto entry;
    case 0x8c03a384: goto divided;
    case 0x8c03a3a0: goto reduced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[5] &= 0xff;
    if (r[5] < 3) {
        r[5] += 12;
        r[4] -= 1;
    }
    r[14] = r[4] & 0xffff;
    r[13] = (r[14] >> 2) + r[14] + (r[6] & 0xff) - 15;
    r[1] = 13 * r[5] + 8;
    r[0] = 5;
    f.call(0x8c0fc218, libc_sdiv, 0x8c03a384);
divided:
    r[1] = r[13] + r[0];
    r[0] = 7;
    f.call(0x8c0fc374, libc_smod, 0x8c03a3a0);
reduced:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// s at r15.
TAVUN_FUNCTION(fn_8c03a3bc) {
    Fn f(ctx, mem, resume_pc, 0x8c03a3bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03a3bc: goto entry;
    case 0x8c03a3ca: goto converted;
    case 0x8c03a3e0: goto below;
    case 0x8c03a3ec: goto wrapped;
    case 0x8c03a3f8: goto above;
    case 0x8c03a404: goto days;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[5] = r[15];
    f.call(0x8c039f98, fn_8c039f98, 0x8c03a3ca);
converted:
    r[2] = f.ld32(r[15]);
    if (r[2] >= kMoonReference) {
        r[1] = r[2] - kMoonReference;
        r[0] = kMoonPeriod;
        f.call(0x8c0fc43c, libc_umod, 0x8c03a3f8);
        goto above;
    }
    r[1] = kMoonReference - r[2];
    r[0] = kMoonPeriod;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a3e0);
below:
    r[1] = kMoonPeriod - r[0];
    r[0] = kMoonPeriod;
    f.call(0x8c0fc43c, libc_umod, 0x8c03a3ec);
wrapped:
above:
    r[1] = r[0];
    r[0] = 86400;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c03a404);
days:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// The trace of a raw register word is switched on by rtc_mode bit 3, which nothing sets.
TAVUN_FUNCTION(fn_8c03a418) {
    Fn f(ctx, mem, resume_pc, 0x8c03a418);
    switch (f.at()) {
    case 0x8c03a418: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c039e40, fn_8c039e40, 0x8c039e6a),
    TAVUN_ROW(0x8c039e6a, fn_8c039e6a, 0x8c039e78),
    TAVUN_ROW(0x8c039e78, fn_8c039e78, 0x8c039ea2),
    TAVUN_ROW(0x8c039ea2, fn_8c039ea2, 0x8c039f08),
    TAVUN_ROW(0x8c039f08, fn_8c039f08, 0x8c039f66),
    TAVUN_ROW(0x8c039f66, fn_8c039f66, 0x8c039f98),
    TAVUN_ROW(0x8c039f98, fn_8c039f98, 0x8c03a02c),
    TAVUN_ROW(0x8c03a02c, fn_8c03a02c, 0x8c03a18e),
    TAVUN_ROW(0x8c03a18e, fn_8c03a18e, 0x8c03a204),
    TAVUN_ROW(0x8c03a204, fn_8c03a204, 0x8c03a290),
    TAVUN_ROW(0x8c03a290, fn_8c03a290, 0x8c03a2ec),
    TAVUN_ROW(0x8c03a2ec, fn_8c03a2ec, 0x8c03a314),
    TAVUN_ROW(0x8c03a314, fn_8c03a314, 0x8c03a33a),
    TAVUN_ROW(0x8c03a33a, fn_8c03a33a, 0x8c03a360),
    TAVUN_ROW(0x8c03a360, fn_8c03a360, 0x8c03a3bc),
    TAVUN_ROW(0x8c03a3bc, fn_8c03a3bc, 0x8c03a418),
    TAVUN_ROW(0x8c03a418, fn_8c03a418, 0x8c03a45c),
};

}  // namespace orvex::gen
