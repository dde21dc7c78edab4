// Text output goes to the debug console window's text widget whenever the UI has one, and also
// to the serial console when the configuration's serial-copy bit is set (even without a UI).
// Formatted output expands into a 1024-byte buffer in its own frame, stopping at 1023
// characters and the terminator.
#include "gen/tavun_part_00/debug_ui_print.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_02/debug_ui_text_console.h"
#include "gen/tavun_part_02/serial_port.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kConsoleWrite = 0x8c02ddba;  // (console r4, text r5)
constexpr u32 kSerialWrite = 0x8c0304ee;   // (text r4), line feeds sent as 13, 10
constexpr u32 kBufferBytes = 1024;

}  // namespace

// r14 the text.
TAVUN_FUNCTION(fn_8c01b42e) {
    Fn f(ctx, mem, resume_pc, 0x8c01b42e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b42e: goto entry;
    case 0x8c01b468: goto serial;
    case 0x8c01b48a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(ui::kRootWord);
    if (r[1] == 0) goto serial;
    r[1] = f.ld32(f.ld32(r[1] + ui::kDesktop) + tools::kMainFrameConsoleWindow);
    if (r[1] == 0) goto serial;
    r[4] = f.ld32(r[1] + tools::kConsoleWindowConsole);
    if (r[4] == 0) goto serial;
    r[5] = r[14];
    f.call(kConsoleWrite, fn_8c02ddba, 0x8c01b468);
serial:
    if ((f.ld32(ui::kConfigFlags) & tools::kConfigSerialCopy) == 0) goto done;
    r[4] = r[14];
    f.call(kSerialWrite, fn_8c0304ee, 0x8c01b48a);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A 1024-byte buffer below the saved pr; the format is the caller's first stack word and the
// values follow it. The formatting core runs in its bounded string mode, with the argument
// cursor pushed as its stack word.
TAVUN_FUNCTION(fn_8c01b49c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b49c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b49c: goto entry;
    case 0x8c01b4b8: goto formatted;
    case 0x8c01b4c4: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kBufferBytes;
    f.push(r[15] + kBufferBytes + 8);
    bounded_string_args(r, r[15] + 4, kBufferBytes, f.ld32(r[15] + 4 + kBufferBytes + 4));
    f.call(0x8c1056d4, fn_8c1056d4, 0x8c01b4b8);
formatted:
    r[15] += 4;
    r[4] = r[15];
    f.call(0x8c01b42e, fn_8c01b42e, 0x8c01b4c4);
written:
    r[15] += kBufferBytes;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01b42e, fn_8c01b42e, 0x8c01b49c),
    TAVUN_ROW(0x8c01b49c, fn_8c01b49c, 0x8c01b4d6),
};

}  // namespace orvex::gen
