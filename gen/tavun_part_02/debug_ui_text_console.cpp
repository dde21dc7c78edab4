// The text console keeps a fixed grid of character cells and a write cursor. Printable bytes
// fill the grid line by line, a line feed or a full line moves to the next line, and running
// off the bottom scrolls the whole grid up one line. Other bytes are skipped. A scroll by no
// lines (or fewer) changes nothing; formatted text stops at 1023 characters and the terminator.
#include "gen/tavun_part_02/debug_ui_text_console.h"

#include <algorithm>

#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace tools = debug_ui_tools;

s32 word(Fn& f, u32 offset) { return s32(f.ld32(f.r[14] + offset)); }

}  // namespace

// r14 the console, r13 the lines to scroll.
TAVUN_FUNCTION(fn_8c02dcd4) {
    Fn f(ctx, mem, resume_pc, 0x8c02dcd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02dcd4: goto entry;
    case 0x8c02dd1a: goto moved;
    case 0x8c02dd40: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = u32(std::min(s32(r[5]), word(f, tools::kConsoleCursorRow)));
    if (s32(r[13]) <= 0) goto done;
    r[6] = u32((word(f, tools::kConsoleRows) - s32(r[13])) * word(f, tools::kConsoleColumns));
    if (s32(r[6]) <= 0) goto moved;
    r[4] = f.ld32(r[14] + tools::kConsoleCells);
    r[5] = r[4] + r[13] * u32(word(f, tools::kConsoleColumns)) * 4;
    f.call(0x8c022b14, fn_8c022b14, 0x8c02dd1a);
moved:
    r[6] = r[13] * u32(word(f, tools::kConsoleColumns));
    if (s32(r[6]) <= 0) goto cleared;
    r[4] = f.ld32(r[14] + tools::kConsoleCells) +
           u32(word(f, tools::kConsoleRows) - s32(r[13])) * u32(word(f, tools::kConsoleColumns)) * 4;
    r[5] = 0;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c02dd40);
cleared:
    f.st32(r[14] + tools::kConsoleCursorRow, f.ld32(r[14] + tools::kConsoleCursorRow) - r[13]);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the console.
TAVUN_FUNCTION(fn_8c02dd5e) {
    Fn f(ctx, mem, resume_pc, 0x8c02dd5e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02dd5e: goto entry;
    case 0x8c02dd78: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(r[14] + tools::kConsoleCursorColumn, 0);
    f.st32(r[14] + tools::kConsoleCursorRow, f.ld32(r[14] + tools::kConsoleCursorRow) + 1);
    if (word(f, tools::kConsoleCursorRow) < word(f, tools::kConsoleRows)) goto done;
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c02dcd4, fn_8c02dcd4, 0x8c02dd78);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02dd80) {
    Fn f(ctx, mem, resume_pc, 0x8c02dd80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02dd80: goto entry;
    case 0x8c02ddb2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + tools::kConsoleScrollColumn, 0);
    f.st32(r[4] + tools::kConsoleScrollRow, 0);
    f.st32(r[4] + tools::kConsoleCursorColumn, 0);
    f.st32(r[4] + tools::kConsoleCursorRow, 0);
    r[6] = f.ld32(r[4] + tools::kConsoleRows) * f.ld32(r[4] + tools::kConsoleColumns);
    if (s32(r[6]) <= 0) goto done;
    r[4] = f.ld32(r[4] + tools::kConsoleCells);
    r[5] = 0;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c02ddb2);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the console, r13 the next byte of the text.
TAVUN_FUNCTION(fn_8c02ddba) {
    Fn f(ctx, mem, resume_pc, 0x8c02ddba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02ddba: goto entry;
    case 0x8c02ddd0: goto next_byte;
    case 0x8c02ddde: goto wrapped;
    case 0x8c02de2a: goto wrapped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
next_byte:
    r[1] = f.ld8(r[13]);
    if (r[1] == 0) goto done;
    r[13] += 1;
    if (r[1] == 10) {
        r[4] = r[14];
        f.call(0x8c02dd5e, fn_8c02dd5e, 0x8c02ddde);
        goto wrapped;
    }
    if (s32(r[1]) < 32 || s32(r[1]) > 126) goto wrapped;
    f.st32(f.ld32(r[14] + tools::kConsoleCells) +
               u32(word(f, tools::kConsoleCursorRow) * word(f, tools::kConsoleColumns) +
                   word(f, tools::kConsoleCursorColumn)) * 4,
           r[1]);
    f.st32(r[14] + tools::kConsoleCursorColumn, f.ld32(r[14] + tools::kConsoleCursorColumn) + 1);
    if (word(f, tools::kConsoleCursorColumn) < word(f, tools::kConsoleColumns)) goto wrapped;
    r[4] = r[14];
    f.call(0x8c02dd5e, fn_8c02dd5e, 0x8c02de2a);
wrapped:
    f.loop_head(0x8c02ddd0);
    goto next_byte;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A 1028-byte frame: [sp] the console, [sp+4] the 1024-byte buffer; the format is the caller's
// first stack word (sp + 1032) and the values follow it. The formatting core runs in its
// bounded string mode, with the argument cursor pushed as its stack word.
TAVUN_FUNCTION(fn_8c02de48) {
    Fn f(ctx, mem, resume_pc, 0x8c02de48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02de48: goto entry;
    case 0x8c02de6c: goto formatted;
    case 0x8c02de78: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 1028;
    f.st32(r[15], r[4]);
    f.push(r[15] + 1036);
    bounded_string_args(r, r[15] + 8, 1024, f.ld32(r[15] + 1036));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c02de6c);
formatted:
    r[15] += 4;
    r[4] = f.ld32(r[15]);
    r[5] = r[15] + 4;
    f.call(0x8c02ddba, fn_8c02ddba, 0x8c02de78);
written:
    r[15] += 1028;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c02dcd4, fn_8c02dcd4, 0x8c02dd5e),
    TAVUN_ROW(0x8c02dd5e, fn_8c02dd5e, 0x8c02dd80),
    TAVUN_ROW(0x8c02dd80, fn_8c02dd80, 0x8c02ddba),
    TAVUN_ROW(0x8c02ddba, fn_8c02ddba, 0x8c02de48),
    TAVUN_ROW(0x8c02de48, fn_8c02de48, 0x8c02de94),
};

}  // namespace orvex::gen
