// Report commands of the debug console. Each is a shell handler (word count r4, argument slots
// r5) returning 0; output goes through the debug UI's text output, the variadic one taking its
// format and values on the stack.
#include "gen/tavun_part_01/debug_console_reports.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_print.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_search.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kNewline = 10;
constexpr u32 kLineBytes = 256, kLongestCount = 254;

// The shell's command list, found anew through the root.
u32 command_list(Fn& f) {
    return f.ld32(f.ld32(f.ld32(ui::kRootWord) + ui::kCommandLine) + tools::kShellCommandList);
}

}  // namespace

// r14 the index; a 12-byte frame for the format and two values.
TAVUN_FUNCTION(fn_8c02c162) {
    Fn f(ctx, mem, resume_pc, 0x8c02c162);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c162: goto entry;
    case 0x8c02c176: goto headed;
    case 0x8c02c1b6: goto next;
    case 0x8c02c1c4: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[4] = tools::kCommandListHeading;
    f.call(0x8c01b42e, fn_8c01b42e, 0x8c02c176);
headed:
    r[14] = 0;
listed:
    r[1] = command_list(f);
    if (s32(r[14]) >= s32(f.ld32(r[1] + ui::kCount))) goto done;
    r[1] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[14]);
    f.st32(r[15], tools::kCommandLineFormat);
    f.st32(r[15] + 4, r[1] + ui::kName);
    f.st32(r[15] + 8, r[1] + tools::kCommandHelp);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c1b6);
next:
    r[14] += 1;
    f.loop_head(0x8c02c1c4);
    goto listed;
done:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the line address, r13 the buffer, r12 and r11 the two markers found; a 20-byte frame.
TAVUN_FUNCTION(fn_8c02c1f8) {
    Fn f(ctx, mem, resume_pc, 0x8c02c1f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c1f8: goto entry;
    case 0x8c02c212: goto first_found;
    case 0x8c02c21e: goto second_found;
    case 0x8c02c22a: goto walk;
    case 0x8c02c24a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[13];
    r[5] = tools::kScanMarkerA;
    f.call(0x8c107734, fn_8c107734, 0x8c02c212);
first_found:
    r[12] = r[0];
    r[4] = r[13];
    r[5] = tools::kScanMarkerB;
    f.call(0x8c107734, fn_8c107734, 0x8c02c21e);
second_found:
    r[11] = r[0];
    if (r[12] == 0 || r[11] == 0) goto done;
    r[2] = r[12];
walk:
    if (u8(f.ld8(r[2])) != kNewline) {
        r[2] -= 1;
        f.loop_head(0x8c02c22a);
        goto walk;
    }
    f.st8(r[11] - 1, 0);
    f.st8(r[12] - 1, 0);
    f.st32(r[15], tools::kScanFoundFormat);
    f.st32(r[15] + 4, r[14]);
    f.st32(r[15] + 8, r[2] + 1);
    f.st32(r[15] + 12, r[12]);
    f.st32(r[15] + 16, r[11] + 5);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c24a);
done:
    r[15] += 20;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the scan address, r13 the line's length; the 256-byte line buffer at sp.
TAVUN_FUNCTION(fn_8c02c256) {
    Fn f(ctx, mem, resume_pc, 0x8c02c256);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c256: goto entry;
    case 0x8c02c26a: goto scan;
    case 0x8c02c282: goto count;
    case 0x8c02c2aa: goto cleared;
    case 0x8c02c2b8: goto copied;
    case 0x8c02c2c4: goto checked;
    case 0x8c02c2fa: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kLineBytes;
    r[14] = tools::kRamStart;
scan:
    if (r[14] >= tools::kRamEnd) goto finish;
    if (u8(f.ld8(r[14])) != kNewline) {
        r[14] += 1;
        f.loop_head(0x8c02c26a);
        goto scan;
    }
    r[13] = 0;
count:
    if (r[13] < kLongestCount && u8(f.ld8(r[14] + 1 + r[13])) != kNewline) {
        r[13] += 1;
        f.loop_head(0x8c02c282);
        goto count;
    }
    if (r[13] >= kLongestCount) {
        r[14] += kLineBytes;
        f.loop_head(0x8c02c26a);
        goto scan;
    }
    r[4] = r[15];
    r[5] = 0;
    r[6] = kLineBytes;
    f.call(0x8c022be0, fn_8c022be0, 0x8c02c2aa);
cleared:
    r[4] = r[15];
    r[5] = r[14];
    r[6] = r[13] + 1;
    f.call(0x8c022b34, fn_8c022b34, 0x8c02c2b8);
copied:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c02c1f8, fn_8c02c1f8, 0x8c02c2c4);
checked:
    r[14] += 1;
    f.loop_head(0x8c02c26a);
    goto scan;
finish:
    r[4] = tools::kScanEnd;
    f.call(0x8c01b42e, fn_8c01b42e, 0x8c02c2fa);
done:
    r[0] = 0;
    r[15] += kLineBytes;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A 16-byte frame: format, value, then the total and largest words the statistics fill.
TAVUN_FUNCTION(fn_8c02c314) {
    Fn f(ctx, mem, resume_pc, 0x8c02c314);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c314: goto entry;
    case 0x8c02c322: goto system_counted;
    case 0x8c02c32e: goto system_printed;
    case 0x8c02c338: goto debug_counted;
    case 0x8c02c344: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[4] = r[15] + 8;
    r[5] = r[15] + 12;
    f.call(0x8c0218ca, fn_8c0218ca, 0x8c02c322);
system_counted:
    f.st32(r[15], tools::kSystemHeapFormat);
    f.st32(r[15] + 4, f.ld32(r[15] + 8));
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c32e);
system_printed:
    r[4] = r[15] + 8;
    r[5] = r[15] + 12;
    f.call(0x8c016332, fn_8c016332, 0x8c02c338);
debug_counted:
    f.st32(r[15], tools::kDebugHeapFormat);
    f.st32(r[15] + 4, f.ld32(r[15] + 8));
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c344);
done:
    r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02c6b4) {
    Fn f(ctx, mem, resume_pc, 0x8c02c6b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c6b4: goto entry;
    case 0x8c02c6be: goto requested;
    case 0x8c02c6cc: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[4] = f.ld32(r[5] + 4);
    f.call(0x8c02058c, fn_8c02058c, 0x8c02c6be);
requested:
    if (r[0] == 0) goto done;
    f.st32(r[15], tools::kFileRequestFailed);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c6cc);
reported:
done:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// A 72-byte frame: format and seven values, the weekday table (28 bytes), the calendar (12).
TAVUN_FUNCTION(fn_8c02c6d8) {
    constexpr u32 kFrame = 72, kTable = 32, kCalendar = 60;
    Fn f(ctx, mem, resume_pc, 0x8c02c6d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c6d8: goto entry;
    case 0x8c02c6ec: goto copied;
    case 0x8c02c6f4: goto refreshed;
    case 0x8c02c700: goto queried;
    case 0x8c02c760: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[0] = 28;
    r[1] = r[15] + kTable;
    r[2] = tools::kWeekdayNames;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c02c6ec);
copied:
    f.call(0x8c039e78, fn_8c039e78, 0x8c02c6f4);
refreshed:
    r[4] = r[15] + kCalendar;
    f.call(0x8c039ea2, fn_8c039ea2, 0x8c02c700);
queried: {
    const u32 cal = r[15] + kCalendar;
    f.st32(r[15], tools::kDateFormat);
    f.st32(r[15] + 4, f.ld16(cal) & 0xffff);
    f.st32(r[15] + 8, f.ld8(cal + 2) & 0xff);
    f.st32(r[15] + 12, f.ld8(cal + 3) & 0xff);
    f.st32(r[15] + 16, f.ld32(r[15] + kTable + 4 * (f.ld8(cal + 7) & 0xff)));
    f.st32(r[15] + 20, f.ld8(cal + 4) & 0xff);
    f.st32(r[15] + 24, f.ld8(cal + 5) & 0xff);
    f.st32(r[15] + 28, f.ld8(cal + 6) & 0xff);
}
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c02c760);
done:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02c920) {
    Fn f(ctx, mem, resume_pc, 0x8c02c920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02c920: goto entry;
    case 0x8c02c92a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c04ea6a, fn_8c04ea6a, 0x8c02c92a);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02c162, fn_8c02c162, 0x8c02c1f8),
    TAVUN_ROW(0x8c02c1f8, fn_8c02c1f8, 0x8c02c256),
    TAVUN_ROW(0x8c02c256, fn_8c02c256, 0x8c02c314),
    TAVUN_ROW(0x8c02c314, fn_8c02c314, 0x8c02c34e),
    TAVUN_ROW(0x8c02c6b4, fn_8c02c6b4, 0x8c02c6d8),
    TAVUN_ROW(0x8c02c6d8, fn_8c02c6d8, 0x8c02c780),
    TAVUN_ROW(0x8c02c920, fn_8c02c920, 0x8c02c960),
};

}  // namespace orvex::gen
