// A UI step reports each damaged guard area, and with the configuration's fatal bit shows a
// message on the framebuffer and stops there, still serving interrupts. The drawing runs with
// the render flag word cleared and the UI's render state selected, and puts both back.
#include "gen/tavun_part_00/debug_ui_step.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "gen/tavun_part_00/debug_ui_print.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/fb_console.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kFramebufferText = 0x8c031d00;  // (text r4)
constexpr u32 kFatalBytes = 1024;

u32 root(Fn& f) { return f.ld32(ui::kRootWord); }
u32 guard_name(Fn& f, u32 index) { return f.ld32(tools::kGuardNames + 4 * index); }

}  // namespace

// r14 the guard status, r13 the fatal message buffer; an 8-byte frame for the variadic calls.
TAVUN_FUNCTION(fn_8c01b07e) {
    Fn f(ctx, mem, resume_pc, 0x8c01b07e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b07e: goto entry;
    case 0x8c01b08e: goto checked;
    case 0x8c01b0a6: goto first_reported;
    case 0x8c01b0be: goto second_reported;
    case 0x8c01b0d6: goto allocated;
    case 0x8c01b0f6: goto formatted;
    case 0x8c01b102: goto shown;
    case 0x8c01b10c: goto released;
    case 0x8c01b110: goto stopped;
    case 0x8c01b14a: goto processed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.call(0x8c01b7b2, fn_8c01b7b2, 0x8c01b08e);
checked:
    r[14] = r[0];
    if ((r[14] & 1) == 0) goto second;
    f.st32(r[15], tools::kGuardReportFormat);
    f.st32(r[15] + 4, guard_name(f, 1));
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01b0a6);
first_reported:
second:
    if ((r[14] & 2) == 0) goto fatal_test;
    f.st32(r[15], tools::kGuardReportFormat);
    f.st32(r[15] + 4, guard_name(f, 2));
    f.call(0x8c01b49c, fn_8c01b49c, 0x8c01b0be);
second_reported:
fatal_test:
    if (r[14] == 0 || (f.ld32(ui::kConfigFlags) & tools::kConfigGuardFatal) == 0) goto process;
    r[4] = kFatalBytes;
    f.call(0x8c01b82c, fn_8c01b82c, 0x8c01b0d6);
allocated:
    r[13] = r[0];
    r[15] -= 4;
    f.st32(r[15], tools::kGuardFatalFormat);
    f.st32(r[15] + 4, guard_name(f, (r[14] & 1) ? 1 : 0));
    f.st32(r[15] + 8, guard_name(f, (r[14] & 2) ? 2 : 0));
    r[4] = r[13];
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c01b0f6);
formatted:
    r[15] += 4;
    r[4] = r[13];
    f.call(kFramebufferText, fn_8c031d00, 0x8c01b102);
shown:
    r[4] = r[13];
    f.call(0x8c01647e, fn_8c01647e, 0x8c01b10c);
released:
stopped:
    f.loop_head(0x8c01b110);
    goto stopped;
process:
    r[4] = root(f);
    f.call(0x8c0188a4, fn_8c0188a4, 0x8c01b14a);
processed:
    r[0] = f.ld32(root(f) + ui::kFrameStatus);
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b16c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b16c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b16c: goto entry;
    case 0x8c01b17e: goto selected;
    case 0x8c01b188: goto drawn;
    case 0x8c01b190: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(tools::kSavedRenderFlags, f.ld32(tools::kRenderFlags));
    f.st32(tools::kRenderFlags, 0);
    r[4] = 2;
    f.call(0x8c01049c, fn_8c01049c, 0x8c01b17e);
selected:
    r[4] = root(f);
    f.call(0x8c0189b8, fn_8c0189b8, 0x8c01b188);
drawn:
    r[4] = 0;
    f.call(0x8c01049c, fn_8c01049c, 0x8c01b190);
restored:
    f.st32(tools::kRenderFlags, f.ld32(tools::kSavedRenderFlags));
    r[0] = f.ld32(root(f) + ui::kFrameStatus);
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the tick count at the start.
TAVUN_FUNCTION(fn_8c01b1a4) {
    Fn f(ctx, mem, resume_pc, 0x8c01b1a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b1a4: goto entry;
    case 0x8c01b1b0: goto started;
    case 0x8c01b1b8: goto processed;
    case 0x8c01b1c0: goto drawn;
    case 0x8c01b1c8: goto ended;
    case 0x8c01b1d0: goto elapsed;
    case 0x8c01b1d8: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01b1b0);
started:
    r[14] = r[0];
    f.call(0x8c01b07e, fn_8c01b07e, 0x8c01b1b8);
processed:
    f.call(0x8c01b16c, fn_8c01b16c, 0x8c01b1c0);
drawn:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01b1c8);
ended:
    r[4] = r[14];
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c01b1d0);
elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c01b1d8);
scaled:
    r[1] = root(f);
    f.st32(r[1] + ui::kFrameTime, r[0]);
    r[0] = f.ld32(r[1] + ui::kFrameStatus);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01b07e, fn_8c01b07e, 0x8c01b16c),
    TAVUN_ROW(0x8c01b16c, fn_8c01b16c, 0x8c01b1a4),
    TAVUN_ROW(0x8c01b1a4, fn_8c01b1a4, 0x8c01b1ec),
};

}  // namespace orvex::gen
