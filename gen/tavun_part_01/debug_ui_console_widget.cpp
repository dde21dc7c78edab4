// The text console widget owns its cell grid from the debug UI heap. Drawing shows as many
// whole cells as fit, from a chosen column and either a chosen row or the rows just above the
// write cursor; each line is drawn from a 256-byte buffer, so at most 255 cells per line. A
// grid whose memory could not be had is not cleared.
#include "gen/tavun_part_01/debug_ui_console_widget.h"

#include <algorithm>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kDrawFrame = 16 + 256;
constexpr u32 kLocalRect = 0, kLine = 16;
constexpr s32 kLineCells = 255;

s32 word(Fn& f, u32 offset) { return s32(f.ld32(f.r[14] + offset)); }

}  // namespace

// r14 the console.
TAVUN_FUNCTION(fn_8c02da6c) {
    Fn f(ctx, mem, resume_pc, 0x8c02da6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02da6c: goto entry;
    case 0x8c02da7a: goto initialised;
    case 0x8c02da84: goto tagged;
    case 0x8c02daac: goto allocated;
    case 0x8c02dac0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(tools::kObjectInit, fn_8c017454, 0x8c02da7a);
initialised:
    r[4] = r[14];
    r[5] = tools::kKindTextConsole;
    r[6] = tools::kTextConsoleTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02da84);
tagged:
    f.st32(r[14] + tools::kConsoleColumns, tools::kConsoleDefaultColumns);
    f.st32(r[14] + tools::kConsoleRows, tools::kConsoleDefaultRows);
    f.st32(r[14] + tools::kConsoleScrollColumn, 0);
    f.st32(r[14] + tools::kConsoleScrollRow, 0);
    f.st32(r[14] + tools::kConsoleCursorColumn, 0);
    f.st32(r[14] + tools::kConsoleCursorRow, 0);
    f.st32(r[14] + tools::kConsoleFollowCursor, 1);
    r[4] = u32(word(f, tools::kConsoleRows) * word(f, tools::kConsoleColumns) * 4);
    f.call(0x8c01b82c, fn_8c01b82c, 0x8c02daac);
allocated:
    f.st32(r[14] + tools::kConsoleCells, r[0]);
    if (r[0] == 0) goto cleared;
    r[4] = r[0];
    r[5] = 0;
    r[6] = u32(word(f, tools::kConsoleRows) * word(f, tools::kConsoleColumns));
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c02dac0);
cleared:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02dafe) {
    Fn f(ctx, mem, resume_pc, 0x8c02dafe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02dafe: goto entry;
    case 0x8c02db0a: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + tools::kConsoleCells);
    f.call(0x8c01647e, fn_8c01647e, 0x8c02db0a);
freed:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02db10;
    return f.jump(tools::kObjectDestroyBody, fn_8c0174d4);
}

// r14 the console, r13 the text style, r12 the first row, r11 the row, r10 the column.
TAVUN_FUNCTION(fn_8c02db74) {
    Fn f(ctx, mem, resume_pc, 0x8c02db74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02db74: goto entry;
    case 0x8c02db90: goto style_found;
    case 0x8c02db9e: goto rect_copied;
    case 0x8c02dbae: goto background_drawn;
    case 0x8c02dbbc: goto frame_drawn;
    case 0x8c02dbca: goto columns_counted;
    case 0x8c02dbd8: goto rows_counted;
    case 0x8c02dc06: goto coloured;
    case 0x8c02dc14: goto placed;
    case 0x8c02dc20: goto next_row;
    case 0x8c02dc3a: goto next_cell;
    case 0x8c02dc76: goto line_drawn;
    case 0x8c02dc84: goto line_ended;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= kDrawFrame;
    r[14] = r[4];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c02db90);
style_found:
    r[13] = r[0];
    r[0] = 16;
    r[1] = r[15] + kLocalRect;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c02db9e);
rect_copied:
    f.st32(r[15] + kLocalRect, 0);
    f.st32(r[15] + kLocalRect + 4, 0);
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[14] + tools::kTitleBackground;
    f.call(tools::kFillQuad, fn_8c017b0c, 0x8c02dbae);
background_drawn:
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[14] + tools::kTitleFrame;
    f.call(tools::kPressedFrameRect, fn_8c017df2, 0x8c02dbbc);
frame_drawn:
    r[1] = f.ld32(r[14] + ui::kRectWidth);
    r[0] = f.ld32(r[13] + tools::kFontCellWidth);
    f.call(0x8c0fc218, libc_sdiv, 0x8c02dbca);
columns_counted:
    f.st32(r[14] + tools::kConsoleVisibleColumns, r[0]);
    r[1] = f.ld32(r[14] + ui::kRectHeight);
    r[0] = f.ld32(r[13] + tools::kFontCellHeight);
    f.call(0x8c0fc218, libc_sdiv, 0x8c02dbd8);
rows_counted:
    f.st32(r[14] + tools::kConsoleVisibleRows, r[0]);
    if (f.ld32(r[14] + tools::kConsoleFollowCursor) == 1)
        r[12] = u32(std::max(word(f, tools::kConsoleCursorRow) - word(f, tools::kConsoleVisibleRows), 0));
    else
        r[12] = f.ld32(r[14] + tools::kConsoleScrollRow);
    r[4] = r[13];
    r[5] = r[14] + tools::kTitleTextColour;
    f.call(0x8c016844, fn_8c016844, 0x8c02dc06);
coloured:
    r[4] = r[14];
    r[5] = 2;
    r[6] = 2;
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c02dc14);
placed:
    r[11] = 0;
next_row:
    if (s32(r[11]) >= word(f, tools::kConsoleVisibleRows)) goto done;
    r[10] = 0;
next_cell:
    if (s32(r[10]) < std::min(word(f, tools::kConsoleVisibleColumns), kLineCells)) {
        r[1] = f.ld32(r[14] + tools::kConsoleCells) +
               u32((s32(r[12] + r[11]) * word(f, tools::kConsoleColumns) + word(f, tools::kConsoleScrollColumn) +
                    s32(r[10])) * 4);
        f.st8(r[15] + kLine + r[10], f.ld32(r[1]));
        r[10] += 1;
        f.loop_head(0x8c02dc3a);
        goto next_cell;
    }
    f.st8(r[15] + kLine + r[10], 0);
    r[4] = r[14];
    r[5] = r[15] + kLine;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c02dc76);
line_drawn:
    ctx.fr[4] = 1.0f;
    r[4] = r[14];
    f.call(0x8c0181d8, fn_8c0181d8, 0x8c02dc84);
line_ended:
    r[11] += 1;
    f.loop_head(0x8c02dc20);
    goto next_row;
done:
    r[0] = 0;
    r[15] += kDrawFrame;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02da6c, fn_8c02da6c, 0x8c02dae8),
    TAVUN_ROW(0x8c02dafe, fn_8c02dafe, 0x8c02db14),
    TAVUN_ROW(0x8c02db74, fn_8c02db74, 0x8c02dcd4),
};

}  // namespace orvex::gen
