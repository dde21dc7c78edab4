// Row routines of the statistics tables. Every routine keeps r14 = i (the row walks while
// i > y, showing entry i - 1), r13 = the text row's offset from row 8, r12 = the entries and
// r11 = y; its frame holds the formatter's words, the row's TextItem and the text buffers.
// Routines that differ only in fields, caps, formats and columns share one body each, whose
// resume points lie at the same offsets in every row.
#include "gen/tavun_part_15/stats_rows.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/tavun_part_15/stats_text.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
using namespace stats_text;
namespace D = backup::daily;
namespace M = backup::monthly;

constexpr u32 kYearFormat = 0x8c115280, kDateFormat = 0x8c115284, kShortYearFormat = 0x8c1152e4;
constexpr u32 kTimeFormat = 0x8c115260;
constexpr u32 kWeekdayTexts = 0x8c115290, kMonthNames = 0x8c1152b4;
constexpr u32 kYearText = 0x8c38db18, kYearShown = 0x8c38db08;
constexpr u32 kTicksPerHour = 216000, kTicksPerMinute = 3600, kTicksPerSecond = 60;

void row_enter(Fn& f, u32 entries, u32 x, u32 y) {
    u32* r = f.r;
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[15] -= kFrame;
    r[12] = entries;
    r[14] = x & 0xff;
    r[11] = y & 0xff;
    r[13] = 0;
}
void row_leave(Fn& f) {
    u32* r = f.r;
    r[15] += kFrame;
    f.c.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
// The entry of the row being drawn.
u32 entry(Fn& f, u32 size) { return f.r[12] + size * (f.r[14] - 1); }
u32 row(Fn& f) { return kFirstRow + f.r[13]; }
void next_row(Fn& f) {
    f.r[14] -= 1;
    f.r[13] += 2;
}

// A counter capped at `cap` (unsigned) in one column.
template <u32 Self>
void capped_column(Fn& f, u32 size, u32 field, u32 cap, u32 format, u32 column) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x10: goto row_;
    case Self + 0x20: goto formatted;
    case Self + 0x30: goto drawn;
    default: return f.miss();
    }
entry_:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    r[1] = f.ld32(entry(f, size) + field);
    if (r[1] > cap) r[1] = cap;
    format_words(f, format, r[1]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, Self + 0x20);
formatted:
    text_item(f, r[15] + kItem, kGrey, column, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, Self + 0x30);
drawn:
    next_row(f);
    f.loop_head(Self + 0x10);
    goto row_;
}

// Average play time per play: r10 the rest below the hours, r9 the hours, r8 the minutes; the
// play-time table lies in the frame word at kText2.
template <u32 Self>
void average_column(Fn& f, u32 size, u32 zero_field, u32 nonzero_field, u32 first_word) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x10: goto row_;
    case Self + 0x20: goto have_average;
    case Self + 0x30: goto have_hours;
    case Self + 0x40: goto have_minutes;
    case Self + 0x50: goto have_rest;
    case Self + 0x60: goto have_seconds;
    case Self + 0x70: goto formatted;
    case Self + 0x80: goto drawn;
    default: return f.miss();
    }
entry_:
    f.enter();
    r[1] = r[4];
    row_enter(f, r[5], r[6], r[7]);
    f.st32(r[15] + kText2, r[1]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    r[0] = f.ld32(entry(f, size) + zero_field) + f.ld32(entry(f, size) + nonzero_field);
    if (r[0] == 0) {
        r[9] = r[8] = 0;
        r[0] = 0;
        goto have_seconds;
    }
    r[1] = f.ld32(f.ld32(r[15] + kText2) + 4 * (first_word + r[14] - 1));
    f.call(0x8c0fc2cc, libc_udiv, Self + 0x20);
have_average:
    r[10] = r[0];
    r[1] = r[10];
    r[0] = kTicksPerHour;
    f.call(0x8c0fc2cc, libc_udiv, Self + 0x30);
have_hours:
    r[9] = r[0];
    r[10] -= r[9] * kTicksPerHour;
    r[1] = r[10];
    r[0] = kTicksPerMinute;
    f.call(0x8c0fc2cc, libc_udiv, Self + 0x40);
have_minutes:
    r[8] = r[0];
    r[1] = r[10];
    r[0] = kTicksPerMinute;
    f.call(0x8c0fc43c, libc_umod, Self + 0x50);
have_rest:
    r[1] = r[0];
    r[0] = kTicksPerSecond;
    f.call(0x8c0fc2cc, libc_udiv, Self + 0x60);
have_seconds:
    format_words(f, kTimeFormat, r[9], r[8], r[0]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, Self + 0x70);
formatted:
    text_item(f, r[15] + kItem, kGrey, 30, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, Self + 0x80);
drawn:
    next_row(f);
    f.loop_head(Self + 0x10);
    goto row_;
}

// Five capped counters per row; r10 the cell number.
struct Cell {
    u32 field, cap, format, column;
};
template <u32 Self>
void counter_cells(Fn& f, u32 size, const Cell (&cells)[5]) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x10: goto row_;
    case Self + 0x14: goto cell;
    case Self + 0x20: goto formatted;
    case Self + 0x30: goto drawn;
    default: return f.miss();
    }
entry_:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    r[10] = 0;
cell:
    r[1] = f.ld32(entry(f, size) + cells[r[10]].field);
    if (r[1] > cells[r[10]].cap) r[1] = cells[r[10]].cap;
    format_words(f, cells[r[10]].format, r[1]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, Self + 0x20);
formatted:
    text_item(f, r[15] + kItem, kGrey, cells[r[10]].column, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, Self + 0x30);
drawn:
    r[10] += 1;
    if (r[10] < 5) {
        f.loop_head(Self + 0x14);
        goto cell;
    }
    next_row(f);
    f.loop_head(Self + 0x10);
    goto row_;
}

constexpr Cell kMonthlyCells[5] = {{M::kChuteCoins, 99999, 0x8c11527c, 9},
                                   {M::kChuteCoins + 4, 99999, 0x8c11527c, 15},
                                   {M::kChuteCoins + 8, 99999, 0x8c11527c, 21},
                                   {M::kChuteCoins + 12, 99999, 0x8c11527c, 27},
                                   {M::kCreditEvents, 99999, 0x8c11527c, 33}};
constexpr Cell kDailyCells[5] = {{D::kChuteCoins, 9999, 0x8c1152ac, 15},
                                 {D::kChuteCoins + 4, 9999, 0x8c1152ac, 20},
                                 {D::kChuteCoins + 8, 9999, 0x8c1152ac, 25},
                                 {D::kChuteCoins + 12, 9999, 0x8c1152ac, 30},
                                 {D::kCreditEvents, 999, 0x8c1152b0, 35}};
}  // namespace

// Date: the year text first (into kText2), then day, month and the year from its third
// character (into kText).
TAVUN_FUNCTION(fn_8c0fe810) {
    Fn f(ctx, mem, resume_pc, 0x8c0fe810);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fe810: goto entry;
    case 0x8c0fe820: goto row_;
    case 0x8c0fe830: goto year_formatted;
    case 0x8c0fe840: goto formatted;
    case 0x8c0fe850: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    format_words(f, kYearFormat, f.ld32(entry(f, D::kSize) + D::kDate) & 0xffff);
    r[4] = r[15] + kText2;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe830);
year_formatted:
    r[1] = f.ld32(entry(f, D::kSize) + D::kDate);
    format_words(f, kDateFormat, r[1] >> 24, (r[1] >> 16) & 0xff, r[15] + kText2 + 2);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0fe840);
formatted:
    text_item(f, r[15] + kItem, kGrey, 2, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe850);
drawn:
    next_row(f);
    f.loop_head(0x8c0fe820);
    goto row_;
}

// Weekday: day 0 in red; a weekday above 6 leaves the buffer as the last row left it. r10 the
// row's colour.
TAVUN_FUNCTION(fn_8c0fe902) {
    Fn f(ctx, mem, resume_pc, 0x8c0fe902);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fe902: goto entry;
    case 0x8c0fe910: goto row_;
    case 0x8c0fe920: goto copied;
    case 0x8c0fe930: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    r[1] = f.ld32(entry(f, D::kSize) + D::kWeekday);
    r[10] = r[1] == 0 ? kRed : kGrey;
    if (r[1] > 6) goto copied;
    r[4] = r[15] + kText;
    r[5] = kWeekdayTexts + 4 * r[1];
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c0fe920);
copied:
    text_item(f, r[15] + kItem, r[10], 11, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0fe930);
drawn:
    next_row(f);
    f.loop_head(0x8c0fe910);
    goto row_;
}

TAVUN_FUNCTION(fn_8c0fea38) {
    Fn f(ctx, mem, resume_pc, 0x8c0fea38);
    capped_column<0x8c0fea38>(f, D::kSize, D::kPlaysZero, 9999, 0x8c1152ac, 15);
}

TAVUN_FUNCTION(fn_8c0feb10) {
    Fn f(ctx, mem, resume_pc, 0x8c0feb10);
    capped_column<0x8c0feb10>(f, D::kSize, D::kPlaysNonzero, 9999, 0x8c1152ac, 20);
}

TAVUN_FUNCTION(fn_8c0febe8) {
    Fn f(ctx, mem, resume_pc, 0x8c0febe8);
    average_column<0x8c0febe8>(f, D::kSize, D::kPlaysZero, D::kPlaysNonzero, 0);
}

TAVUN_FUNCTION(fn_8c0fed4c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fed4c);
    counter_cells<0x8c0fed4c>(f, M::kSize, kMonthlyCells);
}

TAVUN_FUNCTION(fn_8c0ff088) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff088);
    counter_cells<0x8c0ff088>(f, D::kSize, kDailyCells);
}

// Month name: the buffer is cleared for every row; a month outside 1-12 stays empty.
TAVUN_FUNCTION(fn_8c0ff3b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff3b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ff3b4: goto entry;
    case 0x8c0ff3c0: goto row_;
    case 0x8c0ff3d0: goto cleared;
    case 0x8c0ff3e0: goto copied;
    case 0x8c0ff3f0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    r[4] = r[15] + kText;
    r[5] = 0;
    r[6] = 10;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0ff3d0);
cleared:
    r[1] = (f.ld32(entry(f, M::kSize) + M::kDate) >> 16) & 0xff;
    if (r[1] < 1 || r[1] > 12) goto copied;
    r[4] = r[15] + kText;
    r[5] = kMonthNames + 4 * (r[1] - 1);
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c0ff3e0);
copied:
    text_item(f, r[15] + kItem, kGrey, 2, row(f), r[15] + kText);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0ff3f0);
drawn:
    next_row(f);
    f.loop_head(0x8c0ff3c0);
    goto row_;
}

// Year: formatted into its guest buffer, then shown from its third character.
TAVUN_FUNCTION(fn_8c0ff588) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff588);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ff588: goto entry;
    case 0x8c0ff590: goto row_;
    case 0x8c0ff5a0: goto year_formatted;
    case 0x8c0ff5b0: goto formatted;
    case 0x8c0ff5c0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    row_enter(f, r[4], r[5], r[6]);
row_:
    if (r[14] <= r[11]) return row_leave(f);
    format_words(f, kYearFormat, f.ld32(entry(f, M::kSize) + M::kDate) & 0xffff);
    r[4] = kYearText;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0ff5a0);
year_formatted:
    format_words(f, kShortYearFormat, kYearText + 2);
    r[4] = kYearShown;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0ff5b0);
formatted:
    text_item(f, r[15] + kItem, kGrey, 5, row(f), kYearShown);
    f.call(kDrawItems, fn_8c0f9398, 0x8c0ff5c0);
drawn:
    next_row(f);
    f.loop_head(0x8c0ff590);
    goto row_;
}

TAVUN_FUNCTION(fn_8c0ff660) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff660);
    capped_column<0x8c0ff660>(f, M::kSize, M::kPlaysZero, 9999999, 0x8c11526c, 9);
}

TAVUN_FUNCTION(fn_8c0ff738) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff738);
    capped_column<0x8c0ff738>(f, M::kSize, M::kPlaysNonzero, 9999999, 0x8c11526c, 17);
}

TAVUN_FUNCTION(fn_8c0ff810) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff810);
    average_column<0x8c0ff810>(f, M::kSize, M::kPlaysZero, M::kPlaysNonzero, backup::stats::kDays);
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fe810, fn_8c0fe810, 0x8c0fe902),
    TAVUN_ROW(0x8c0fe902, fn_8c0fe902, 0x8c0fea38),
    TAVUN_ROW(0x8c0fea38, fn_8c0fea38, 0x8c0feb10),
    TAVUN_ROW(0x8c0feb10, fn_8c0feb10, 0x8c0febe8),
    TAVUN_ROW(0x8c0febe8, fn_8c0febe8, 0x8c0fed4c),
    TAVUN_ROW(0x8c0fed4c, fn_8c0fed4c, 0x8c0ff088),
    TAVUN_ROW(0x8c0ff088, fn_8c0ff088, 0x8c0ff3b4),
    TAVUN_ROW(0x8c0ff3b4, fn_8c0ff3b4, 0x8c0ff588),
    TAVUN_ROW(0x8c0ff588, fn_8c0ff588, 0x8c0ff660),
    TAVUN_ROW(0x8c0ff660, fn_8c0ff660, 0x8c0ff738),
    TAVUN_ROW(0x8c0ff738, fn_8c0ff738, 0x8c0ff810),
    TAVUN_ROW(0x8c0ff810, fn_8c0ff810, 0x8c0ff97c),
};

}  // namespace orvex::gen
