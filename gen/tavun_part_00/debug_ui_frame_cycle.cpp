// The debug UI's frame. The function-key table's values come with the program image; an entry
// equal to entry 0 (key 241, the lowest case of the compiled table) hands its key on to the
// desktop's tool window toggle, any other value does nothing. Messages posted while the ring
// drains are delivered in the same drain.
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/keyboard_console.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kTakeMessage = 0x8c01b3fa;
constexpr u32 kPointerStep = 0x8c02ced0;
constexpr u32 kReadKey = 0x8c02fe80;
constexpr u32 kKeyTarget = 0x8c01a278;
constexpr u32 kToggleToolWindow = 0x8c02f88a;
constexpr u32 kDrawPointer = 0x8c02d314;

}  // namespace

// Main step: r14 the root, r13 the update index and then the key, a 16-byte message buffer at
// r15.
TAVUN_FUNCTION(fn_8c0188a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0188a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0188a4: goto entry;
    case 0x8c0188b2: goto started;
    case 0x8c0188bc: goto update;
    case 0x8c0188d8: goto updated;
    case 0x8c0188e4: goto pointed;
    case 0x8c0188f0: goto key_read;
    case 0x8c018900: goto target_found;
    case 0x8c018910: goto function_keys;
    case 0x8c018940: goto drain;
    case 0x8c01896a: goto drain;
    case 0x8c018976: goto taken;
    case 0x8c018992: goto sent;
    case 0x8c01899e: goto ended;
    case 0x8c0189aa: goto timed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= ui::kMessageBytes;
    r[14] = r[4];
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0188b2);
started:
    f.st32(r[14] + ui::kStepStart, r[0]);
    f.st32(r[14] + ui::kFrameStatus, 0);
    r[13] = 0;
update:
    r[1] = f.ld32(r[14] + ui::kUpdateList);
    if (s32(r[13]) >= s32(f.ld32(r[1] + ui::kCount))) goto pointer;
    r[4] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[13]);
    if (r[4] != 0) {
        r[5] = ui::kMsgUpdate;
        r[6] = 0;
        r[7] = 0;
        f.call_reg(kSend, 0x8c0188d8);
    }
updated:
    r[13] += 1;
    f.loop_head(0x8c0188bc);
    goto update;
pointer:
    r[4] = f.ld32(r[14] + ui::kPointer);
    f.call_reg(kPointerStep, 0x8c0188e4);
pointed:
    r[4] = f.ld32(ui::kConsole);
    f.call(kReadKey, fn_8c02fe80, 0x8c0188f0);
key_read:
    r[13] = r[0] & 0xffff;
    if (r[13] == 0) goto drain;
    r[4] = f.ld32(r[14] + ui::kFocus);
    if (r[4] == 0) goto function_keys;
    f.call(kKeyTarget, fn_8c01a278, 0x8c018900);
target_found:
    if (r[0] == 0) goto function_keys;
    r[4] = r[0];
    r[5] = ui::kMsgKey;
    r[6] = r[13];
    r[7] = 0;
    f.call_reg(kSend, 0x8c018910);
function_keys:
    r[5] = r[13] - ui::kFirstFunctionKey;
    if (r[5] >= ui::kFunctionKeys) goto drain;
    if (f.ld16(ui::kFunctionKeyTable + 2 * r[5]) != f.ld16(ui::kFunctionKeyTable)) goto drain;
    r[4] = f.ld32(r[14] + ui::kDesktop);
    f.call_reg(kToggleToolWindow, 0x8c018940);
drain:
    r[4] = r[15];
    f.call_reg(kTakeMessage, 0x8c018976);
taken:
    if (r[0] == 0) goto finish;
    r[4] = f.ld32(r[15] + ui::kMsgTarget);
    r[5] = f.ld32(r[15] + ui::kMsgCode);
    r[6] = f.ld32(r[15] + ui::kMsgArgument1);
    r[7] = f.ld32(r[15] + ui::kMsgArgument2);
    f.call_reg(kSend, 0x8c018992);
sent:
    f.loop_head(0x8c01896a);
    goto drain;
finish:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c01899e);
ended:
    f.st32(r[14] + ui::kStepEnd, r[0]);
    r[4] = f.ld32(r[14] + ui::kStepStart);
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c0189aa);
timed:
    f.st32(r[14] + ui::kStepTicks, r[0]);
    r[15] += ui::kMessageBytes;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Draw pass: r14 the root; the first depth, the desktop's draw message, the pointer last.
TAVUN_FUNCTION(fn_8c0189b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0189b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0189b8: goto entry;
    case 0x8c0189c6: goto depth_set;
    case 0x8c0189d0: goto drawn;
    case 0x8c0189d8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    ctx.fr[4] = fpu::from_bits(f.ld32(ui::kFirstDepth));
    f.call(0x8c0189ee, fn_8c0189ee, 0x8c0189c6);
depth_set:
    r[4] = f.ld32(r[14] + ui::kDesktop);
    r[5] = ui::kMsgDraw;
    r[6] = 0;
    r[7] = 0;
    f.call_reg(kSend, 0x8c0189d0);
drawn:
    r[4] = f.ld32(r[14] + ui::kPointer);
    f.call_reg(kDrawPointer, 0x8c0189d8);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The next depth, 0.01 in front of the last, in single precision.
TAVUN_FUNCTION(fn_8c0189dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0189dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0189dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[0] = fpu::from_bits(f.ld32(r[4] + ui::kDrawDepth)) + 0.01f;
    f.st32(r[4] + ui::kDrawDepth, fpu::bits(ctx.fr[0]));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0189ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0189ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0189ee: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kDrawDepth, fpu::bits(ctx.fr[4]));
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0188a4, fn_8c0188a4, 0x8c0189b8),
    TAVUN_ROW(0x8c0189b8, fn_8c0189b8, 0x8c0189dc),
    TAVUN_ROW(0x8c0189dc, fn_8c0189dc, 0x8c0189ee),
    TAVUN_ROW(0x8c0189ee, fn_8c0189ee, 0x8c0189f4),
};

}  // namespace orvex::gen
