// Start-up: configuration, work area, serial console, the debug UI heap, the root, the report
// routines, the standard windows and last the pointer-input handler; shut-down undoes it in the
// opposite order and frees only a work area it allocated. Without a work area the start-up
// stops before the fill; without a root it skips the root's members and its windows.
#include "gen/tavun_part_00/debug_ui_startup.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_focus.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_print.h"
#include "gen/tavun_part_00/debug_ui_root.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/exception_forwarders.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_02/keyboard_console.h"
#include "gen/tavun_part_02/monitor_mailbox.h"
#include "gen/tavun_part_02/serial_port.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

// Serial console routines.
constexpr u32 kSerialClear = 0x8c02fac0, kSerialStart = 0x8c02ff24, kSerialMode = 0x8c0300f6;
constexpr u32 kMonitorStart = 0x8c0307f8, kExceptionCatchers = 0x8c030ed4;
constexpr u32 kExceptionRestore = 0x8c031050, kSerialStop = 0x8c030006;
constexpr u32 kSerialBitRate = 13;
constexpr u32 kActivateWindow = 0x8c018b50;  // (root, window, 1)

u32 config(Fn& f, u32 offset) { return f.ld32(ui::kConfig + offset); }
bool flag(Fn& f, u32 bits) { return (config(f, tools::kConfigFlagsWord) & bits) != 0; }

// The format (and value) for the formatted output, in the 8-byte frame.
void print_args(Fn& f, u32 format, u32 value) {
    f.st32(f.r[15], format);
    f.st32(f.r[15] + 4, value);
}

}  // namespace

TAVUN_FUNCTION(fn_8c01aac8) { debug_ui_lifetime::allocation_entry<0x8c01aac8>(ctx, mem, resume_pc); }

// r13 the root, r12 the root's frame; an 8-byte frame for the formatted output.
TAVUN_FUNCTION(fn_8c01ad98) {
    Fn f(ctx, mem, resume_pc, 0x8c01ad98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ad98: goto entry;
    case 0x8c01adb0: goto copied;
    case 0x8c01adda: goto allocated;
    case 0x8c01adec: goto cleared;
    case 0x8c01adfe: goto filled;
    case 0x8c01ae10: goto serial_started;
    case 0x8c01ae18: goto serial_ready;
    case 0x8c01ae2c: goto printed_1;
    case 0x8c01ae36: goto printed_2;
    case 0x8c01ae44: goto printed_3;
    case 0x8c01ae56: goto heap_ready;
    case 0x8c01ae66: goto monitor_announced;
    case 0x8c01ae6e: goto monitor_started;
    case 0x8c01ae7e: goto monitor_reported;
    case 0x8c01ae8a: goto root_allocated;
    case 0x8c01ae96: goto root_constructed;
    case 0x8c01aea4: goto members_built;
    case 0x8c01aeb4: goto graphics_handler_set;
    case 0x8c01aec0: goto catchers_set;
    case 0x8c01aecc: goto frame_found;
    case 0x8c01aee0: goto window_1;
    case 0x8c01aef0: goto window_2;
    case 0x8c01af00: goto window_3;
    case 0x8c01af10: goto window_4;
    case 0x8c01af20: goto window_5;
    case 0x8c01af30: goto window_6;
    case 0x8c01af4a: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(ui::kConfig + tools::kConfigSize, 0);
    f.st32(tools::kWorkAreaExternal, 1);
    if (r[4] == 0) goto defaults;
    r[0] = tools::kConfigBytes;
    r[1] = ui::kConfig;
    r[2] = r[4];
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c01adb0);
copied:
defaults:
    if (config(f, tools::kConfigSize) != tools::kConfigBytes) {
        f.st32(ui::kConfig + tools::kConfigFlagsWord, tools::kDefaultFlags);
        f.st32(ui::kConfig + tools::kConfigWorkArea, 0);
        f.st32(ui::kConfig + tools::kConfigPointerSetting, 0);
        f.st32(ui::kConfig + tools::kConfigTextSize, tools::kDefaultTextSize);
    }
    if (config(f, tools::kConfigWorkArea) != 0) goto have_area;
    r[4] = tools::kDefaultWorkAreaSize;
    f.call(0x8c02193a, fn_8c02193a, 0x8c01adda);
allocated:
    f.st32(ui::kConfig + tools::kConfigWorkArea, r[0]);
    f.st32(ui::kConfig + tools::kConfigWorkAreaSize, tools::kDefaultWorkAreaSize);
    f.st32(tools::kWorkAreaExternal, 0);
    r[0] = 0;
    if (config(f, tools::kConfigWorkArea) == 0) goto done;  // no work area: nothing to build on
have_area:
    if (!flag(f, tools::kConfigClearSerial)) goto fill;
    f.call(kSerialClear, fn_8c02fac0, 0x8c01adec);
cleared:
fill:
    r[4] = config(f, tools::kConfigWorkArea);
    r[5] = 0;
    r[6] = u32(s32(config(f, tools::kConfigWorkAreaSize)) / 8);
    f.call(0x8c022bb4, fn_8c022bb4, 0x8c01adfe);
filled:
    if (!flag(f, tools::kConfigSerialCopy)) goto announce;
    r[4] = config(f, tools::kConfigWorkArea);
    r[5] = tools::kSerialBufferBytes;
    f.call(kSerialStart, fn_8c02ff24, 0x8c01ae10);
serial_started:
    r[4] = kSerialBitRate;
    f.call(kSerialMode, fn_8c0300f6, 0x8c01ae18);
serial_ready:
announce:
    print_args(f, tools::kStartupFormats[0], tools::kStartupName);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ae2c);
printed_1:
    f.st32(r[15], tools::kStartupFormats[1]);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ae36);
printed_2:
    print_args(f, tools::kStartupFormats[2], tools::kSerialBufferBytes);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ae44);
printed_3:
    r[4] = config(f, tools::kConfigWorkArea) + tools::kSerialBufferBytes;
    r[5] = config(f, tools::kConfigWorkAreaSize) - tools::kSerialBufferBytes;
    r[6] = 0x8c01ac5c;
    f.call(0x8c016188, fn_8c016188, 0x8c01ae56);
heap_ready:
    if (!flag(f, tools::kConfigMonitor)) goto make_root;
    f.st32(r[15], tools::kMonitorFormat);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ae66);
monitor_announced:
    f.call(kMonitorStart, fn_8c0307f8, 0x8c01ae6e);
monitor_started:
    f.st32(r[15], r[0] == 1 ? tools::kMonitorStarted : tools::kMonitorFailed);
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01ae7e);
monitor_reported:
make_root:
    r[4] = ui::kRootBytes;
    f.call(0x8c01aac8, fn_8c01aac8, 0x8c01ae8a);
root_allocated:
    r[13] = 0;
    if (r[0] == 0) goto root_made;
    r[4] = r[0];
    f.call(0x8c018358, fn_8c018358, 0x8c01ae96);
root_constructed:
    r[13] = r[0];
root_made:
    f.st32(ui::kRootWord, r[13]);
    if (r[13] == 0) goto reports;
    r[4] = r[13];
    f.call(0x8c018554, fn_8c018554, 0x8c01aea4);
members_built:
reports:
    if (!flag(f, tools::kConfigGuardFatal)) goto windows;
    r[4] = 0x8c01aace;
    f.call(0x8c026e20, fn_8c026e20, 0x8c01aeb4);
graphics_handler_set:
    r[4] = 0x8c01ab4c;
    f.call(kExceptionCatchers, fn_8c030ed4, 0x8c01aec0);
catchers_set:
windows:
    if (r[13] == 0) goto register_input;
    r[4] = r[13];
    f.call(0x8c0189f4, fn_8c0189f4, 0x8c01aecc);
frame_found:
    r[12] = r[0];
    if (flag(f, tools::kStandardWindows[0][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[0][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01aee0);
    }
window_1:
    if (flag(f, tools::kStandardWindows[1][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[1][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01aef0);
    }
window_2:
    if (flag(f, tools::kStandardWindows[2][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[2][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01af00);
    }
window_3:
    if (flag(f, tools::kStandardWindows[3][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[3][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01af10);
    }
window_4:
    if (flag(f, tools::kStandardWindows[4][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[4][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01af20);
    }
window_5:
    if (flag(f, tools::kStandardWindows[5][0])) {
        r[4] = r[13];
        r[5] = f.ld32(r[12] + tools::kStandardWindows[5][1]);
        r[6] = 1;
        f.call(kActivateWindow, fn_8c018b50, 0x8c01af30);
    }
window_6:
register_input:
    r[4] = tools::kInputEventCode;
    r[5] = 0x8c01aca2;
    r[6] = tools::kInputHandlerFlags;
    r[7] = 0;
    f.call(0x8c0390fc, registry_register_handler, 0x8c01af4a);
registered:
    f.st32(tools::kInputIrqHandle, r[0]);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the tick count when the settling wait began.
TAVUN_FUNCTION(fn_8c01afe0) {
    Fn f(ctx, mem, resume_pc, 0x8c01afe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01afe0: goto entry;
    case 0x8c01afec: goto removed;
    case 0x8c01aff6: goto exceptions_restored;
    case 0x8c01b000: goto graphics_handler_cleared;
    case 0x8c01b014: goto destroyed;
    case 0x8c01b022: goto heap_down;
    case 0x8c01b02a: goto wait_started;
    case 0x8c01b02c: goto wait;
    case 0x8c01b032: goto ticks_read;
    case 0x8c01b03a: goto scaled;
    case 0x8c01b04a: goto serial_stopped;
    case 0x8c01b056: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(tools::kInputIrqHandle);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c01afec);
removed:
    if (!flag(f, tools::kConfigGuardFatal)) goto destroy;
    f.call(kExceptionRestore, fn_8c031050, 0x8c01aff6);
exceptions_restored:
    r[4] = 0;
    f.call(0x8c026e20, fn_8c026e20, 0x8c01b000);
graphics_handler_cleared:
destroy:
    r[1] = f.ld32(ui::kRootWord);
    if (r[1] == 0) goto heap;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[1], ui::kSlotDestroy, 0x8c01b014);
destroyed:
    f.st32(ui::kRootWord, 0);
heap:
    f.call(0x8c016270, fn_8c016270, 0x8c01b022);
heap_down:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01b02a);
wait_started:
    r[14] = r[0];
wait:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01b032);
ticks_read:
    r[4] = r[0] - r[14];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c01b03a);
scaled:
    if (r[0] < tools::kSettleScaledTicks) {
        f.loop_head(0x8c01b02c);
        goto wait;
    }
    if (!flag(f, tools::kConfigSerialCopy)) goto release;
    f.call(kSerialStop, fn_8c030006, 0x8c01b04a);
serial_stopped:
release:
    if (f.ld32(tools::kWorkAreaExternal) != 0) goto done;
    r[4] = config(f, tools::kConfigWorkArea);
    f.call(0x8c021a08, fn_8c021a08, 0x8c01b056);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01aac8, fn_8c01aac8, 0x8c01aace),
    TAVUN_ROW(0x8c01ad98, fn_8c01ad98, 0x8c01afe0),
    TAVUN_ROW(0x8c01afe0, fn_8c01afe0, 0x8c01b07e),
};

}  // namespace orvex::gen
