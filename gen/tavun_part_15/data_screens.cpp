// The data screens: one family of board menu handlers, told by the Screen of each member. A
// call draws one frame (black background, header, table, prompt) and polls the operator
// button once; the page word is the only state between frames. The blackout is render code not
// translated yet, called by address; the item lists, the button poll and the display scale are
// the board's, called directly.
#include "gen/tavun_part_15/data_screens.h"

#include <algorithm>

#include "gen/fpu.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/stats_table.h"
#include "gen/tavun_part_15/stats_text.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace S = backup::stats;
using stats_text::kDrawItems;
constexpr u32 kDisplayScale = 0x8c0f6548, kBlackout = 0x8c010978, kButtonPoll = 0x8c0f97b4;
constexpr u32 kHeaderItem = 0x8c1325d8, kHeaderFormat = 0x8c115308;
constexpr u32 kNextPrompt = 0x8c1141f4, kNextPromptCount = 0x8c114214;
constexpr u32 kLastPrompt = 0x8c114218, kLastPromptCount = 0x8c114238;
constexpr u32 kPageTurn = 2;

struct Screen {
    u32 kind;
    u32 rows;        // entries per page
    u32 count;       // offset of the count byte in the block
    u32 current;     // offset of the current entry number
    u32 capacity;    // entries the block can hold
    u32 page_word;
    u32 title;
    u32 header_cell;
    u32 totals;      // the totals line routine, or 0
};
constexpr Screen kDailyPlay{0, 7, S::kDayCount, S::kCurrentDaily, S::kDays, 0x8c132750, 0x8c115310, 0x00020001, 0};
constexpr Screen kMonthlyPlay{1, 6, S::kMonthCount, S::kCurrentMonthly, S::kMonths, 0x8c132754, 0x8c115320, 0x00010001,
                              0x8c0fe202};
constexpr Screen kDailyCounters{2, 7, S::kDayCount, S::kCurrentDaily, S::kDays, 0x8c132758, 0x8c115334, 0x00020001, 0};
constexpr Screen kMonthlyCounters{3, 6, S::kMonthCount, S::kCurrentMonthly, S::kMonths, 0x8c13275c, 0x8c115344,
                                  0x00010001, 0x8c0fe518};

// Frame after the pushes: the outgoing stack words, the four pages' top and low bytes, the
// scale as a float, the header buffer.
constexpr u32 kOut = 0, kTop = 12, kLow = 16, kScale = 20, kHeader = 24, kFrame = 280;

void totals(Fn& f, const Screen& s, u32 ret) {
    if (s.totals == 0x8c0fe202) f.call(0x8c0fe202, fn_8c0fe202, ret);
    else f.call(0x8c0fe518, fn_8c0fe518, ret);
}
void prompt(Fn& f, bool last) {
    stats_text::item_list(f, last ? kLastPrompt : kNextPrompt, last ? kLastPromptCount : kNextPromptCount);
}
// The dispatcher's arguments for page p: the first word top(p) + 1, the second low(p).
void table_arguments(Fn& f, const Screen& s) {
    u32* r = f.r;
    const u32 p = std::min<u32>(r[14], 3);  // four pages hold every count the block can keep
    f.st32(r[15] + kOut + 4, u32(s32(s8(f.ld8(r[15] + kLow + p)))));
    f.st32(r[15] + kOut, u32(s32(s8(f.ld8(r[15] + kTop + p)))) + 1);
    r[4] = backup::play_time::kBlock + backup::play_time::kTable;
    r[5] = S::kBlock;
    r[7] = s.kind;
    f.c.fr[4] = fpu::from_bits(f.ld32(r[15] + kScale));
}

// One frame. r14 the page p, r13 n = N / R, r12 rem = N mod R, r11 the count c, r10 the page
// of the bounds loop, r9 the entries left, r8 the current entry number N.
template <u32 Self>
void screen(Fn& f, const Screen& s) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x10: goto have_scale;
    case Self + 0x20: goto have_pages;
    case Self + 0x30: goto have_rest;
    case Self + 0x40: goto blacked_out;
    case Self + 0x50: goto header_formatted;
    case Self + 0x60: goto header_drawn;
    case Self + 0x68: goto bounds;
    case Self + 0x70: goto full_table_drawn;
    case Self + 0x80: goto full_prompted;
    case Self + 0x90: goto full_totals_drawn;
    case Self + 0xa0: goto full_prompted;
    case Self + 0xb0: goto full_polled;
    case Self + 0xc0: goto last_table_drawn;
    case Self + 0xd0: goto last_prompted;
    case Self + 0xe0: goto last_totals_drawn;
    case Self + 0xf0: goto last_prompted;
    case Self + 0x100: goto last_prompted;
    case Self + 0x110: goto last_polled;
    default: return f.miss();
    }
entry_:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[15] -= kFrame;
    f.call(kDisplayScale, fn_8c0f6548, Self + 0x10);
have_scale:
    f.st32(r[15] + kScale, fpu::bits(float(s32(r[0]))));
    r[14] = f.ld32(s.page_word);
    r[11] = std::min<u32>(f.ld8(S::kBlock + s.count) & 0xff, s.capacity);
    r[8] = std::min<u32>(f.ld8(S::kBlock + s.current) & 0xff, s.capacity);
    r[1] = r[8];
    r[0] = s.rows;
    f.call(0x8c0fc218, libc_sdiv, Self + 0x20);
have_pages:
    r[13] = r[0];
    r[1] = r[8];
    r[0] = s.rows;
    f.call(0x8c0fc374, libc_smod, Self + 0x30);
have_rest:
    r[12] = r[0];
    r[4] = r[5] = r[6] = 0;
    f.call(kBlackout, fn_8c010978, Self + 0x40);
blacked_out:
    stats_text::format_words(f, kHeaderFormat, s.title);
    f.st32(r[15] + kOut + 8, r[14] + 1);
    r[4] = r[15] + kHeader;
    f.call(0x8c0fc934, fn_8c0fc934, Self + 0x50);
header_formatted:
    f.st32(kHeaderItem + board::text_item::kCell, s.header_cell);
    f.st32(kHeaderItem + board::text_item::kString, r[15] + kHeader);
    r[4] = kHeaderItem;
    r[5] = 1;
    f.call(kDrawItems, fn_8c0f9398, Self + 0x60);
header_drawn:
    if (r[13] == 0) {
        f.st8(r[15] + kLow, 0);
        f.st8(r[15] + kTop, r[11] - 1);
        goto bounded;
    }
    r[9] = r[11];
    r[10] = 0;
bounds:
    f.st8(r[15] + kLow + r[10], r[9] - s.rows);
    f.st8(r[15] + kTop + r[10], r[9] - 1);
    r[9] = (r[9] - s.rows) & 0xff;
    r[10] += 1;
    if (r[10] < r[13]) {
        f.loop_head(Self + 0x68);
        goto bounds;
    }
    if (r[9] != 0) {
        f.st8(r[15] + kLow + std::min<u32>(r[13], 3), 0);
        f.st8(r[15] + kTop + std::min<u32>(r[13], 3), r[9] - 1);
    }
bounded:
    if (r[14] * s.rows + s.rows >= r[11]) goto last_page;
    table_arguments(f, s);
    f.call(0x8c0ffb7c, fn_8c0ffb7c, Self + 0x70);
full_table_drawn:
    if (r[14] != r[13]) {
        prompt(f, false);
        f.call(kDrawItems, fn_8c0f9398, Self + 0x80);
        goto full_prompted;
    }
    if (s.totals != 0 && r[12] == 0) totals(f, s, Self + 0x90);
full_totals_drawn:
    prompt(f, true);
    f.call(kDrawItems, fn_8c0f9398, Self + 0xa0);
full_prompted:
    f.call(kButtonPoll, fn_8c0f97b4, Self + 0xb0);
full_polled:
    if (r[0] == kPageTurn) f.st32(s.page_word, r[14] + 1);
    r[0] = 1;
    goto done;
last_page:
    if (r[12] == 0 && (f.ld8(r[15] + kTop + std::min<u32>(r[14], 3)) & 0xff) == 0) {
        f.st32(s.page_word, 0);
        r[0] = 0;
        goto done;
    }
    table_arguments(f, s);
    f.call(0x8c0ffb7c, fn_8c0ffb7c, Self + 0xc0);
last_table_drawn:
    if (s.totals == 0) {
        prompt(f, true);
        f.call(kDrawItems, fn_8c0f9398, Self + 0xd0);
        goto last_prompted;
    }
    if (r[14] != r[13]) {
        prompt(f, false);
        f.call(kDrawItems, fn_8c0f9398, Self + 0x100);
        goto last_prompted;
    }
    totals(f, s, Self + 0xe0);
last_totals_drawn:
    prompt(f, true);
    f.call(kDrawItems, fn_8c0f9398, Self + 0xf0);
last_prompted:
    f.call(kButtonPoll, fn_8c0f97b4, Self + 0x110);
last_polled:
    if (r[0] == kPageTurn) {
        f.st32(s.page_word, 0);
        r[0] = 0;
    } else {
        r[0] = 1;
    }
done:
    r[15] += kFrame;
    f.c.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c1017dc) {
    Fn f(ctx, mem, resume_pc, 0x8c1017dc);
    screen<0x8c1017dc>(f, kDailyPlay);
}

TAVUN_FUNCTION(fn_8c101af0) {
    Fn f(ctx, mem, resume_pc, 0x8c101af0);
    screen<0x8c101af0>(f, kMonthlyPlay);
}

TAVUN_FUNCTION(fn_8c101e4c) {
    Fn f(ctx, mem, resume_pc, 0x8c101e4c);
    screen<0x8c101e4c>(f, kDailyCounters);
}

TAVUN_FUNCTION(fn_8c10215c) {
    Fn f(ctx, mem, resume_pc, 0x8c10215c);
    screen<0x8c10215c>(f, kMonthlyCounters);
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c1017dc, fn_8c1017dc, 0x8c101af0),
    TAVUN_ROW(0x8c101af0, fn_8c101af0, 0x8c101e4c),
    TAVUN_ROW(0x8c101e4c, fn_8c101e4c, 0x8c10215c),
    TAVUN_ROW(0x8c10215c, fn_8c10215c, 0x8c1024bc),
};

}  // namespace orvex::gen
