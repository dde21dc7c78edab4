// The input history debug page, drawn while bit 25 of the first debug flag word is set. The
// directions of raw record r4 page through channels 0-7; the page shows the change log and the
// frame log of the live record in two columns of 32 lines each (the newest entry in red with a
// marker to its left) and twelve words of the record below.
//
// A 16-byte frame below the pushed pr: +12 channel, +8 the record shown, +4 the pass (0-63 the
// change log, 64-127 the frame log) or the field drawn, +0 spare. Text arguments are pushed for
// each call: the format, then the values.
#include "gen/tavun_part_06/input_debug_page.h"

#include "gen/records/input.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kDebugFlags1 = 0x8c35ab38;  // the first debug flag word
constexpr u32 kPageOn = 0x02000000;
constexpr u32 kWhite = 0xffffffff, kRed = 0xffff0000;
constexpr u32 kMarkerFormat = 0x8c110e44, kEntryFormat = 0x8c110e48;
constexpr u32 kPasses = 2 * input::kLogEntries;

constexpr u32 cell(u32 x, u32 y) { return x << 16 | y; }

// The twelve record words: cell, field and format.
struct Field {
    u32 x, y, offset, format;
};
constexpr Field kFields[] = {
    {23, 45, input::kPrevious, 0x8c110e54},         {23, 46, input::kState, 0x8c110e60},
    {23, 47, input::kPressEdges, 0x8c110e6c},       {23, 48, input::kReleaseEdges, 0x8c110e78},
    {23, 49, input::kControl, 0x8c110e84},          {33, 45, input::kHoldFrames + 0, 0x8c110e90},
    {33, 46, input::kHoldFrames + 2, 0x8c110e9c},   {33, 47, input::kHoldFrames + 4, 0x8c110ea8},
    {33, 48, input::kHoldFrames + 6, 0x8c110eb4},   {33, 49, input::kHoldFrames + 8, 0x8c110ec0},
    {33, 50, input::kHoldFrames + 10, 0x8c110ecc},  {45, 45, input::kFrameFill, 0x8c110ed8},
};
constexpr u32 kFieldCount = sizeof(kFields) / sizeof(kFields[0]);
constexpr u32 kFieldReturns = 0x8c07c320;  // the return address of field n's text: + 4n

// The log of pass p: its head and entries, and the x of its marker.
u32 log_head(u32 p) { return p < input::kLogEntries ? input::kChangeHead : input::kFrameHead; }
u32 log_base(u32 p) { return p < input::kLogEntries ? input::kChangeLog : input::kFrameLog; }
u32 marker_x(u32 p) { return p < input::kLogEntries ? 22 : 45; }
// The entry of pass p and its cell column and line.
u32 entry_index(u32 p) { return p & (input::kLogEntries - 1); }
u32 column(u32 p) { return (entry_index(p) >> 5) * 11; }
u32 line(u32 p) { return (entry_index(p) & 31) + 12; }

}  // namespace

TAVUN_FUNCTION(fn_8c07c100) {
    Fn f(ctx, mem, resume_pc, 0x8c07c100);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07c100: goto entry;
    case 0x8c07c13a: goto paged;
    case 0x8c07c1f0: goto pass;
    case 0x8c07c200: goto coloured;
    case 0x8c07c220: goto marked_colour;
    case 0x8c07c240: goto marker_drawn;
    case 0x8c07c280: goto entry_drawn;
    case 0x8c07c300: goto coloured_white;
    default:
        if (const int field = step_at(f.at(), kFieldReturns, kFieldCount); field >= 0) {
            r[15] += 8;
            f.st32(r[15] + 4, u32(field) + 1);
            goto fields;
        }
        return f.miss();
    }
entry:
    f.enter();
    if (!(f.ld32(kDebugFlags1) & kPageOn)) return f.rts();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    if ((f.ld8(input::kDebugChannel) & 0xff) > 7) f.st8(input::kDebugChannel, 0);
    r[5] = input::kSelectPress;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c07c13a);
paged:
    if (r[0] & 1) {
        r[1] = (f.ld8(input::kDebugChannel) - 1) & 0xff;
        f.st8(input::kDebugChannel, r[1] == 255 ? 7 : r[1]);
    }
    if (r[0] & 2) {
        r[1] = (f.ld8(input::kDebugChannel) + 1) & 0xff;
        f.st8(input::kDebugChannel, r[1] == 8 ? 0 : r[1]);
    }
    f.st32(r[15] + 8, input::live_record(f.ld8(input::kDebugChannel) & 0xff));
    f.st32(r[15] + 4, 0);
pass:
    r[4] = kWhite;
    f.call(0x8c01386e, fn_8c01386e, 0x8c07c200);
coloured:
    r[1] = f.ld32(r[15] + 4);
    if (entry_index(r[1]) != f.ld16(f.ld32(r[15] + 8) + log_head(r[1]))) goto entry_text;
    r[4] = kRed;
    f.call(0x8c01386e, fn_8c01386e, 0x8c07c220);
marked_colour:
    r[1] = f.ld32(r[15] + 4);
    r[15] -= 4;
    f.st32(r[15], kMarkerFormat);
    r[4] = cell(column(r[1]) + marker_x(r[1]), line(r[1]));
    f.call(0x8c01401c, fn_8c01401c, 0x8c07c240);
marker_drawn:
    r[15] += 4;
entry_text:
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld32(r[15] + 8) + log_base(r[1]) + input::kEntrySize * entry_index(r[1]);
    r[15] -= 12;
    f.st32(r[15], kEntryFormat);
    f.st32(r[15] + 4, f.ld16(r[2] + input::kEntryCount));
    f.st32(r[15] + 8, f.ld16(r[2] + input::kEntryState));
    r[4] = cell(column(r[1]) + marker_x(r[1]) + 1, line(r[1]));
    f.call(0x8c01401c, fn_8c01401c, 0x8c07c280);
entry_drawn:
    r[15] += 12;
    r[1] = f.ld32(r[15] + 4) + 1;
    f.st32(r[15] + 4, r[1]);
    if (r[1] < kPasses) {
        f.loop_head(0x8c07c1f0);
        goto pass;
    }
    r[4] = kWhite;
    f.call(0x8c01386e, fn_8c01386e, 0x8c07c300);
coloured_white:
    f.st32(r[15] + 4, 0);
fields:
    // Twelve texts from their own call sites; the field is worked out again from the return
    // address.
    r[1] = f.ld32(r[15] + 4);
    if (r[1] < kFieldCount) {
        r[15] -= 8;
        f.st32(r[15], kFields[r[1]].format);
        f.st32(r[15] + 4, f.ld16(f.ld32(r[15] + 8 + 8) + kFields[r[1]].offset));
        r[4] = cell(kFields[r[1]].x, kFields[r[1]].y);
        f.call(0x8c01401c, fn_8c01401c, kFieldReturns + 4 * r[1]);
        r[15] += 8;
        f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
        goto fields;
    }
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07c100, fn_8c07c100, 0x8c07c620),
};

}  // namespace orvex::gen
