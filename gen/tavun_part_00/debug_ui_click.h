#pragma once

// The click operations the window and its derived classes share: a press with button 0x4 arms
// the object, and a pointer report with 0x4 held keeps it armed only while the pointer (words
// +228, +232 of the record argument2 names) lies inside its rect. Both return 0.

#include "gen/guest.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"

namespace orvex::gen::debug_ui_click {

template <u32 Self>
void press(Ctx& ctx, Memory& mem, u32 resume_pc) {
    namespace ui = debug_ui_framework;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) f.st32(r[4] + ui::kArmed, 1);
    r[0] = 0;
    f.rts();
}

// r14 the object; the point at sp; the hit test returns to `Ret`.
template <u32 Self, u32 Ret>
void pointer_report(Ctx& ctx, Memory& mem, u32 resume_pc) {
    namespace ui = debug_ui_framework;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Ret: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    if ((f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) == 0) goto done;
    r[2] = f.ld32(r[5] + ui::kMsgArgument2);
    f.st32(r[15], f.ld32(r[2] + ui::kPointerX));
    f.st32(r[15] + 4, f.ld32(r[2] + ui::kPointerY));
    r[5] = r[15];
    f.call(0x8c016dc8, fn_8c016dc8, Ret);
tested:
    f.st32(r[14] + ui::kArmed, r[0]);
done:
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace orvex::gen::debug_ui_click
