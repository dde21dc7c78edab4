// The debug set-up screen. The set-up record holds {value, upper, lower} byte triples: the
// selected row at +0, rows 0 to 9 from +3. Input from the four board-input channels moves the
// cursor and the selected value, both wrapping at their bounds; confirm writes the players,
// stage and counter and reports the choice; then nine text lines are drawn.
#include "gen/tavun_part_12/debug_screen.h"

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = scene_tasks;
namespace ds = scene_tasks::debug_screen;
namespace tl = scene_tasks::score_tally;
// The frame: the three label tables.
constexpr u32 kFrame = 212;
constexpr u32 kCharLabels = 0, kStageLabels = 160, kModeLabels = 196;
constexpr u32 kConfirmRow = 6;

// A {value, upper, lower} triple: below the lower bound the value becomes the upper bound, then
// above the upper bound it becomes the lower bound (signed bytes).
void wrap(Fn& f, u32 triple) {
    const s32 lower = s32(s8(f.ld8(triple + 2)));
    const s32 upper = s32(s8(f.ld8(triple + 1)));
    s32 v = s32(s8(f.ld8(triple)));
    if (v < lower) v = upper;
    if (v > upper) v = lower;
    f.st8(triple, u32(v));
}
u32 row_value(Fn& f, u32 record, u32 row) { return f.ld8(record + 3 + 3 * row) & 0xff; }
// A text line: the cell and, stacked, the format and its value; 4 or 8 bytes to drop after.
void line_args(Fn& f, u32 x, u32 y, u32 format, u32 value) {
    f.r[4] = x << 16 | y;
    f.push(value);
    f.push(format);
}
void plain_line_args(Fn& f, u32 x, u32 y, u32 format) {
    f.r[4] = x << 16 | y;
    f.push(format);
}

}  // namespace

// r14 the set-up record, r13 the debug input.
TAVUN_FUNCTION(fn_8c0d3104) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3104);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3130: goto chars_copied;
    case 0x8c0d3134: goto stages_copied;
    case 0x8c0d3138: goto modes_copied;
    case 0x8c0d3140: goto input0;
    case 0x8c0d3144: goto input1;
    case 0x8c0d3148: goto input2;
    case 0x8c0d314c: goto input3;
    case 0x8c0d3104: goto entry;
    case 0x8c0d3200: goto title_drawn;
    case 0x8c0d3204: goto cursor_drawn;
    case 0x8c0d3208: goto row0_drawn;
    case 0x8c0d320c: goto row1_drawn;
    case 0x8c0d3210: goto row2_drawn;
    case 0x8c0d3214: goto row3_drawn;
    case 0x8c0d3218: goto row4_drawn;
    case 0x8c0d321c: goto row5_drawn;
    case 0x8c0d3220: goto row6_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[15] -= kFrame;
    r[14] = f.ld32(r[4] + task::kData);
    r[0] = 160;
    r[1] = r[15] + kCharLabels;
    r[2] = ds::kCharLabels;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c0d3130);
chars_copied:
    r[0] = 36;
    r[1] = r[15] + kStageLabels;
    r[2] = ds::kStageLabels;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0d3134);
stages_copied:
    r[0] = 16;
    r[1] = r[15] + kModeLabels;
    r[2] = ds::kModeLabels;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0d3138);
modes_copied:
    r[13] = 0;
    r[4] = 0;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d3140);
input0:
    r[13] |= r[0];
    r[4] = 1;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d3144);
input1:
    r[13] |= r[0];
    r[4] = 2;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d3148);
input2:
    r[13] |= r[0];
    r[4] = 3;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0d314c);
input3:
    r[13] |= r[0];
    // Cursor, then the selected row's value.
    r[1] = f.ld8(r[14]);
    if (r[13] & 0x0001) r[1] -= 1;
    if (r[13] & 0x0002) r[1] += 1;
    f.st8(r[14], r[1]);
    wrap(f, r[14]);
    r[2] = r[14] + 3 + 3 * (f.ld8(r[14]) & 0xff);
    r[1] = f.ld8(r[2]);
    if (r[13] & 0x0004) r[1] -= 1;
    if (r[13] & 0x0008) r[1] += 1;
    f.st8(r[2], r[1]);
    wrap(f, r[2]);
    if ((r[13] & 0x2000) == 0) goto lines;
    if ((f.ld8(r[14]) & 0xff) == kConfirmRow) {
        f.st8(st::kDebugSetupChoice, 3);
        goto lines;
    }
    {
        const u32 p0 = player::record(0), p1 = player::record(1);
        f.st8(p0 + player::kActivity, 1);
        f.st8(p0 + player::kHuman, 0x80);
        for (u32 k = 0; k < 3; ++k)
            f.st8(player::team_slot(0, k) + player::kSlotCharacter, row_value(f, r[14], k));
        if (row_value(f, r[14], 5) == 1) {
            f.st8(p0 + player::kSize, 1);
            switch (f.ld8(st::kVsLimit) & 0xff) {
            case 1: f.st32(tl::kBase + tl::kCounter, 9); break;
            case 2: f.st32(tl::kBase + tl::kCounter, 19); break;
            case 3: f.st32(tl::kBase + tl::kCounter, 29); break;
            case 4:
            case 0: f.st32(tl::kBase + tl::kCounter, 0); break;
            default: break;
            }
        } else {
            f.st8(p0 + player::kSize, 3);
            f.st32(tl::kBase + tl::kCounter, 0);
        }
        for (u32 k = 0; k < 3; ++k) f.st8(p0 + player::kOrder + k, k);
        f.st8(p1 + player::kActivity, 0);
        f.st8(p1 + player::kHuman, 0x80);
        for (u32 k = 0; k < 3; ++k)
            f.st8(player::team_slot(1, k) + player::kSlotCharacter, row_value(f, r[14], 3));
        for (u32 k = 0; k < 3; ++k) f.st8(p1 + player::kOrder + k, k);
        f.st8(player::record(2) + player::kActivity, 0x55);
        f.st8(player::record(3) + player::kActivity, 0x55);
        f.st8(st::scene308_load::kStageNumber, row_value(f, r[14], 4));
        f.st8(st::kDebugSetupChoice, row_value(f, r[14], 5) < 2 ? 1 : 2);
    }
lines:
    plain_line_args(f, 1, 1, ds::kTitleFormat);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3200);
title_drawn:
    r[15] += 4;
    plain_line_args(f, 2, 3 + (f.ld8(r[14]) & 0xff), ds::kCursorFormat);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3204);
cursor_drawn:
    r[15] += 4;
    line_args(f, 3, 3, ds::kRowFormats, f.ld32(r[15] + kCharLabels + 4 * row_value(f, r[14], 0)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3208);
row0_drawn:
    r[15] += 8;
    line_args(f, 3, 4, ds::kRowFormats + 8, f.ld32(r[15] + kCharLabels + 4 * row_value(f, r[14], 1)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d320c);
row1_drawn:
    r[15] += 8;
    line_args(f, 3, 5, ds::kRowFormats + 16, f.ld32(r[15] + kCharLabels + 4 * row_value(f, r[14], 2)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3210);
row2_drawn:
    r[15] += 8;
    line_args(f, 3, 6, ds::kRowFormats + 24, f.ld32(r[15] + kCharLabels + 4 * row_value(f, r[14], 3)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3214);
row3_drawn:
    r[15] += 8;
    line_args(f, 3, 7, ds::kRowFormats + 32, f.ld32(r[15] + kStageLabels + 4 * row_value(f, r[14], 4)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3218);
row4_drawn:
    r[15] += 8;
    line_args(f, 3, 8, ds::kRowFormats + 40, f.ld32(r[15] + kModeLabels + 4 * row_value(f, r[14], 5)));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d321c);
row5_drawn:
    r[15] += 8;
    plain_line_args(f, 3, 9, ds::kRowFormats + 48);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0d3220);
row6_drawn:
    r[15] += 4;
    r[15] += kFrame;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d3104, fn_8c0d3104, 0x8c0d3524),
};

}  // namespace orvex::gen
