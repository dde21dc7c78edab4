// Totals lines under the monthly tables: sums kept in scratch records of guest RAM, then drawn
// on text row 20 with the label at column 3.
#include "gen/tavun_part_15/data_screens.h"

#include <algorithm>

#include "gen/records/board.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/stats_text.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
using namespace stats_text;
namespace S = backup::stats;
namespace M = backup::monthly;
constexpr u32 kMonthly = S::kBlock + S::kMonthly;
constexpr u32 kMonthlyWords = backup::play_time::kBlock + backup::play_time::kTable + 4 * S::kDays;
constexpr u32 kPlayTotals = 0x8c38daa0, kCounterTotals = 0x8c38daac;
constexpr u32 kTimeFormat = 0x8c115260, kPlaySumFormat = 0x8c11526c, kCounterFormat = 0x8c11527c;
constexpr u32 kLabelFormat = 0x8c115270, kLabelText = 0x8c115274;
constexpr u32 kTotalsRow = 20;
constexpr u32 kCounterColumns[5] = {9, 15, 21, 27, 33};
}  // namespace

// Play totals: r14 the month, r13 the month count, r12 the month's plays; r10 the rest below
// the hours, r9 the hours, r8 the minutes. Frame: the formatter's words, the item, a 16-byte
// time buffer (kText) and an 8-byte buffer (kText2).
TAVUN_FUNCTION(fn_8c0fe202) {
    Fn f(ctx, mem, resume_pc, 0x8c0fe202);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fe202: goto entry;
    case 0x8c0fe220: goto month;
    case 0x8c0fe230: goto averaged;
    case 0x8c0fe240: goto have_hours;
    case 0x8c0fe250: goto have_minutes;
    case 0x8c0fe260: goto have_rest;
    case 0x8c0fe270: goto have_seconds;
    case 0x8c0fe280: goto time_formatted;
    case 0x8c0fe290: goto time_drawn;
    case 0x8c0fe2a0: goto zero_formatted;
    case 0x8c0fe2b0: goto zero_drawn;
    case 0x8c0fe2c0: goto nonzero_formatted;
    case 0x8c0fe2d0: goto nonzero_drawn;
    case 0x8c0fe2e0: goto label_formatted;
    case 0x8c0fe2f0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st16(kPlayTotals, 0);
    f.st16(kPlayTotals + 2, 0);
    f.st32(kPlayTotals + 4, 0);
    f.st32(kPlayTotals + 8, 0);
    r[13] = f.ld8(S::kBlock + S::kMonthCount) & 0xff;
    r[14] = 0;
month:
    if (r[14] >= r[13]) goto summed;
    r[1] = kMonthly + M::kSize * r[14];
    r[12] = f.ld32(r[1] + M::kPlaysZero) + f.ld32(r[1] + M::kPlaysNonzero);
    f.st16(kPlayTotals, f.ld16(kPlayTotals) + f.ld32(r[1] + M::kPlaysZero));
    f.st16(kPlayTotals + 2, f.ld16(kPlayTotals + 2) + f.ld32(r[1] + M::kPlaysNonzero));
    f.st32(kPlayTotals + 4, f.ld32(kPlayTotals + 4) + (f.ld16(kPlayTotals) & 0xffff) +
                                (f.ld16(kPlayTotals + 2) & 0xffff));
    r[1] = f.ld32(kMonthlyWords + 4 * r[14]);
    r[0] = r[12];
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0fe230);
averaged:
    f.st32(kPlayTotals + 8, f.ld32(kPlayTotals + 8) + r[0]);
    r[14] += 1;
    f.loop_head(0x8c0fe220);
    goto month;
summed:
    if (f.ld32(kPlayTotals + 4) == 0) {
        r[9] = r[8] = r[0] = 0;
        goto have_seconds;
    }
    r[10] = f.ld32(kPlayTotals + 8);
    r[1] = r[10];
    r[0] = 216000;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0fe240);
have_hours:
    r[9] = r[0];
    r[10] -= r[9] * 216000;
    r[1] = r[10];
    r[0] = 3600;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0fe250);
have_minutes:
    r[8] = r[0];
    r[1] = r[10];
    r[0] = 3600;
    f.call(0x8c0fc43c, libc_umod, 0x8c0fe260);
have_rest:
    r[1] = r[0];
    r[0] = 60;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c0fe270);
have_seconds:
    format_words(f, kTimeFormat, r[9], r[8], r[0]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe280);
time_formatted:
    text_item(f, r[15] + kItem, kGrey, 30, kTotalsRow, r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe290);
time_drawn:
    format_words(f, kPlaySumFormat, std::min<u32>(f.ld16(kPlayTotals) & 0xffff, 9999999));
    r[4] = r[15] + kText2;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe2a0);
zero_formatted:
    text_item(f, r[15] + kItem, kGrey, 9, kTotalsRow, r[15] + kText2);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe2b0);
zero_drawn:
    format_words(f, kPlaySumFormat, std::min<u32>(f.ld16(kPlayTotals + 2) & 0xffff, 9999999));
    r[4] = r[15] + kText2;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe2c0);
nonzero_formatted:
    text_item(f, r[15] + kItem, kGrey, 17, kTotalsRow, r[15] + kText2);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe2d0);
nonzero_drawn:
    format_words(f, kLabelFormat, kLabelText);
    r[4] = r[15] + kText2;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe2e0);
label_formatted:
    text_item(f, r[15] + kItem, kGrey, 3, kTotalsRow, r[15] + kText2);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe2f0);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Counter totals: r14 the month or the sum being drawn, r13 the month count. Frame: the
// formatter's words, the item and one 24-byte buffer (kText).
TAVUN_FUNCTION(fn_8c0fe518) {
    Fn f(ctx, mem, resume_pc, 0x8c0fe518);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fe518: goto entry;
    case 0x8c0fe540: goto month;
    case 0x8c0fe560: goto sum;
    case 0x8c0fe570: goto sum_formatted;
    case 0x8c0fe580: goto sum_drawn;
    case 0x8c0fe590: goto label_formatted;
    case 0x8c0fe5a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(kCounterTotals, 0);
    f.st32(kCounterTotals + 4, 0);
    f.st32(kCounterTotals + 8, 0);
    f.st32(kCounterTotals + 12, 0);
    f.st32(kCounterTotals + 16, 0);
    r[13] = f.ld8(S::kBlock + S::kMonthCount) & 0xff;
    r[14] = 0;
month:
    if (r[14] < r[13]) {
        r[1] = kMonthly + M::kSize * r[14];
        f.st32(kCounterTotals, f.ld32(kCounterTotals) + f.ld32(r[1] + M::kChuteCoins));
        f.st32(kCounterTotals + 4, f.ld32(kCounterTotals + 4) + f.ld32(r[1] + M::kChuteCoins + 4));
        f.st32(kCounterTotals + 8, f.ld32(kCounterTotals + 8) + f.ld32(r[1] + M::kChuteCoins + 8));
        f.st32(kCounterTotals + 12, f.ld32(kCounterTotals + 12) + f.ld32(r[1] + M::kChuteCoins + 12));
        f.st32(kCounterTotals + 16, f.ld32(kCounterTotals + 16) + f.ld32(r[1] + M::kCreditEvents));
        r[14] += 1;
        f.loop_head(0x8c0fe540);
        goto month;
    }
    r[14] = 0;
sum:
    format_words(f, kCounterFormat, std::min<u32>(f.ld32(kCounterTotals + 4 * r[14]), 99999));
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe570);
sum_formatted:
    text_item(f, r[15] + kItem, kGrey, kCounterColumns[r[14]], kTotalsRow, r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe580);
sum_drawn:
    r[14] += 1;
    if (r[14] < 5) {
        f.loop_head(0x8c0fe560);
        goto sum;
    }
    format_words(f, kLabelFormat, kLabelText);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe590);
label_formatted:
    text_item(f, r[15] + kItem, kGrey, 3, kTotalsRow, r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe5a0);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fe202, fn_8c0fe202, 0x8c0fe518),
    TAVUN_ROW(0x8c0fe518, fn_8c0fe518, 0x8c0fe810),
};

}  // namespace orvex::gen
