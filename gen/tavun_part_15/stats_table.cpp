// The table of a data screen: the dispatcher draws the grid of the page kind, then its page.
// The drawing primitives are render code, called by address.
#include "gen/tavun_part_15/stats_table.h"

#include "gen/fpu.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/stats_rows.h"
#include "gen/tavun_part_15/stats_text.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
using fpu::bits;
using fpu::from_bits;
constexpr u32 kBeginSprite = 0x8c014888, kAddSegments = 0x8c014878, kEndSprite = 0x8c0148ca;
constexpr u32 kWhite = 0xffffffff;
constexpr u32 kDataRows = 7;

struct Kind {
    u32 x_offset, y_offset;  // floats
    u32 column_rules;        // points
    u32 points;
    u32 entries;             // added to r5 for the page
};
constexpr Kind kKinds[4] = {{0x8c0ffbdc, 0x8c0ffbd8, 0x8c132628, 8, 20},
                            {0x8c0ffc74, 0x8c0ffc70, 0x8c132668, 6, 1140},
                            {0x8c0ffc74, 0x8c0ffc70, 0x8c132698, 12, 20},
                            {0x8c0ffc74, 0x8c0ffc70, 0x8c1326f8, 10, 0}};
constexpr u32 kRowRules = 0x8c1325e8, kRowRulePoints = 8;
constexpr u32 kColumnStep = 0x8c0fe080, kRowPitch = 0x8c0fe1cc;
constexpr u32 kColumnWidth = 0x8c0fe100, kRowWidth = 0x8c0fe1d0;
constexpr u32 kPoints = 16;  // the point buffer's offset in the grid's frame (50 points)

float fload(Fn& f, u32 a) { return from_bits(f.ld32(a)); }
u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }
}  // namespace

// Dispatcher: r14 the play-time table, r13 the block, r12 the page kind; the caller's two
// words lie at r15 + 16 and + 20 after the pushes.
TAVUN_FUNCTION(fn_8c0ffb7c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffb7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ffb7c: goto entry;
    case 0x8c0ffbb0: goto gridded;
    case 0x8c0ffbc0: goto done;
    case 0x8c0ffbd0: goto done;
    case 0x8c0ffbe0: goto done;
    case 0x8c0ffbf0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[7] & 0xff) > 3) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7] & 0xff;
    ctx.fr[6] = ctx.fr[4];
    ctx.fr[4] = fload(f, kKinds[r[12]].x_offset);
    ctx.fr[5] = fload(f, kKinds[r[12]].y_offset);
    r[4] = kDataRows;
    r[5] = r[12];
    f.call(0x8c0fdf30, fn_8c0fdf30, 0x8c0ffbb0);
gridded:
    r[4] = r[14];
    r[5] = r[13] + kKinds[r[12]].entries;
    r[6] = sext8(f.stack_word(16));
    r[7] = sext8(f.stack_word(20));
    switch (r[12]) {
    case 0: f.call(0x8c0ff97c, fn_8c0ff97c, 0x8c0ffbc0); break;
    case 1: f.call(0x8c0ffa10, fn_8c0ffa10, 0x8c0ffbd0); break;
    case 2: f.call(0x8c0ffa8c, fn_8c0ffa8c, 0x8c0ffbe0); break;
    default: f.call(0x8c0ffb04, fn_8c0ffb04, 0x8c0ffbf0); break;
    }
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Grid: r14 = L (data rows + 1), r13 the page kind, r12 the point, r11 the row rule; fr12 to
// fr14 keep the offsets and the scale (their caller's values are saved on the stack). The
// point buffer lies at r15 + 16.
TAVUN_FUNCTION(fn_8c0fdf30) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdf30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fdf30: goto entry;
    case 0x8c0fdf80: goto column_point;
    case 0x8c0fdfa0: goto column_begun;
    case 0x8c0fdfb0: goto column_added;
    case 0x8c0fdfb8: goto column_closed;
    case 0x8c0fdfc0: goto row_rule;
    case 0x8c0fdfd0: goto row_point;
    case 0x8c0fdff0: goto row_begun;
    case 0x8c0fe000: goto row_added;
    case 0x8c0fe010: goto row_closed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    for (int n = 12; n <= 14; ++n) f.push(bits(ctx.fr[n]));
    r[15] -= kPoints + 50 * 8;
    r[14] = r[4] + 1;
    r[13] = r[5];
    ctx.fr[12] = ctx.fr[4];
    ctx.fr[13] = ctx.fr[5];
    ctx.fr[14] = ctx.fr[6];
    r[12] = 0;
column_point:
    {
        const u32 p = kKinds[r[13]].column_rules + 8 * r[12];
        float y = fload(f, p + 4);
        if (r[12] & 1) y = y + float(s32(r[14])) * fload(f, kColumnStep);
        f.st32(r[15] + kPoints + 8 * r[12], bits((fload(f, p) + ctx.fr[12]) * ctx.fr[14]));
        f.st32(r[15] + kPoints + 8 * r[12] + 4, bits((y + ctx.fr[13]) * ctx.fr[14]));
    }
    r[12] += 1;
    if (r[12] < kKinds[r[13]].points) {
        f.loop_head(0x8c0fdf80);
        goto column_point;
    }
    r[4] = kWhite;
    r[5] = 0;
    ctx.fr[4] = fload(f, kColumnWidth);
    f.call(kBeginSprite, fn_8c014888, 0x8c0fdfa0);
column_begun:
    r[4] = r[15] + kPoints;
    r[5] = kKinds[r[13]].points;
    ctx.fr[4] = 1.0f;
    f.call(kAddSegments, fn_8c014878, 0x8c0fdfb0);
column_added:
    f.call(kEndSprite, fn_8c0148ca, 0x8c0fdfb8);
column_closed:
    r[11] = 0;
row_rule:
    if (r[11] >= r[14]) goto done;
    r[12] = 0;
row_point:
    {
        const u32 p = kRowRules + 8 * r[12];
        const float y = fload(f, p + 4) + float(s32(r[11])) * fload(f, kRowPitch);
        f.st32(r[15] + kPoints + 8 * r[12], bits((fload(f, p) + ctx.fr[12]) * ctx.fr[14]));
        f.st32(r[15] + kPoints + 8 * r[12] + 4, bits((y + ctx.fr[13]) * ctx.fr[14]));
    }
    r[12] += 1;
    if (r[12] < kRowRulePoints) {
        f.loop_head(0x8c0fdfd0);
        goto row_point;
    }
    r[4] = kWhite;
    r[5] = 0;
    ctx.fr[4] = fload(f, kRowWidth);
    f.call(kBeginSprite, fn_8c014888, 0x8c0fdff0);
row_begun:
    r[4] = r[15] + kPoints;
    r[5] = kRowRulePoints;
    ctx.fr[4] = 1.0f;
    f.call(kAddSegments, fn_8c014878, 0x8c0fe000);
row_added:
    f.call(kEndSprite, fn_8c0148ca, 0x8c0fe010);
row_closed:
    r[11] += 1;
    f.loop_head(0x8c0fdfc0);
    goto row_rule;
done:
    r[15] += kPoints + 50 * 8;
    for (int n = 14; n >= 12; --n) ctx.fr[n] = from_bits(f.pop());
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

namespace {
// A page: its item list, then its row routines in order, each with r6 = x and r7 = y, and
// r4 = the entries (the average-time columns: r4 the play-time table, r5 the entries).
// r14 the play-time table, r13 the entries, r12 x, r11 y.
struct Column {
    u32 address;
    GuestFn fn;
    bool with_table;
};
void call_column(Fn& f, const Column& c, u32 ret) {
    u32* r = f.r;
    r[4] = c.with_table ? r[14] : r[13];
    r[5] = c.with_table ? r[13] : r[12];
    r[6] = c.with_table ? r[12] : r[11];
    r[7] = r[11];
    f.call(c.address, c.fn, ret);
}
template <u32 Self, std::size_t N>
void page(Fn& f, u32 list, u32 count_word, u32 entries_offset, const Column (&columns)[N]) {
    static_assert(N == 3 || N == 5);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x10: goto column0;
    case Self + 0x20: goto column1;
    case Self + 0x30: goto column2;
    case Self + 0x40: goto column3;
    case Self + 0x50: goto column4;  // five-column pages only
    case Self + 0x60: goto done;
    default: return f.miss();
    }
entry_:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5] + entries_offset;
    r[12] = r[6];
    r[11] = r[7];
    stats_text::item_list(f, list, count_word);
    f.call(stats_text::kDrawItems, fn_8c0f9398, Self + 0x10);
column0:
    call_column(f, columns[0], Self + 0x20);
column1:
    call_column(f, columns[1], Self + 0x30);
column2:
    call_column(f, columns[2], Self + 0x40);
column3:
    if (N < 5) goto done;
    call_column(f, columns[3 % N], Self + 0x50);
column4:
    call_column(f, columns[4 % N], Self + 0x60);
done:
    f.c.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ff97c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ff97c);
    static constexpr Column kColumns[] = {{0x8c0fe810, fn_8c0fe810, false}, {0x8c0fe902, fn_8c0fe902, false},
                                          {0x8c0fea38, fn_8c0fea38, false}, {0x8c0feb10, fn_8c0feb10, false},
                                          {0x8c0febe8, fn_8c0febe8, true}};
    page<0x8c0ff97c>(f, 0x8c11510c, 0x8c11514c, 0, kColumns);
}

TAVUN_FUNCTION(fn_8c0ffa10) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffa10);
    static constexpr Column kColumns[] = {{0x8c0ff588, fn_8c0ff588, false}, {0x8c0ff3b4, fn_8c0ff3b4, false},
                                          {0x8c0ff660, fn_8c0ff660, false}, {0x8c0ff738, fn_8c0ff738, false},
                                          {0x8c0ff810, fn_8c0ff810, true}};
    page<0x8c0ffa10>(f, 0x8c115150, 0x8c115190, 0, kColumns);
}

TAVUN_FUNCTION(fn_8c0ffa8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffa8c);
    static constexpr Column kColumns[] = {{0x8c0fe810, fn_8c0fe810, false}, {0x8c0fe902, fn_8c0fe902, false},
                                          {0x8c0ff088, fn_8c0ff088, false}};
    page<0x8c0ffa8c>(f, 0x8c115194, 0x8c115258, 0, kColumns);
}

// Page 3 gets the block itself and hands its monthly entries on.
TAVUN_FUNCTION(fn_8c0ffb04) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffb04);
    static constexpr Column kColumns[] = {{0x8c0ff588, fn_8c0ff588, false}, {0x8c0ff3b4, fn_8c0ff3b4, false},
                                          {0x8c0fed4c, fn_8c0fed4c, false}};
    page<0x8c0ffb04>(f, 0x8c1151f4, 0x8c115254, backup::stats::kMonthly, kColumns);
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fdf30, fn_8c0fdf30, 0x8c0fe202),
    TAVUN_ROW(0x8c0ff97c, fn_8c0ff97c, 0x8c0ffa10),
    TAVUN_ROW(0x8c0ffa10, fn_8c0ffa10, 0x8c0ffa8c),
    TAVUN_ROW(0x8c0ffa8c, fn_8c0ffa8c, 0x8c0ffb04),
    TAVUN_ROW(0x8c0ffb04, fn_8c0ffb04, 0x8c0ffb7c),
    TAVUN_ROW(0x8c0ffb7c, fn_8c0ffb7c, 0x8c0ffc84),
};

}  // namespace orvex::gen
