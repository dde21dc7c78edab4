// The main frame is the top-level window: shown from the start, laid out without a margin, and
// owner of nine children (bottom bar, menu, six panels, message box) that the builder creates.
// Its teardown takes the children off its child list and then destroys each that exists.
#include "gen/tavun_part_02/debug_ui_main_frame.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kChildWords = 9;

}  // namespace

// r14 the frame.
TAVUN_FUNCTION(fn_8c02f17a) {
    Fn f(ctx, mem, resume_pc, 0x8c02f17a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02f17a: goto entry;
    case 0x8c02f186: goto window_ready;
    case 0x8c02f190: goto tagged;
    case 0x8c02f198: goto record_found;
    case 0x8c02f1b6: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c019db2, fn_8c019db2, 0x8c02f186);
window_ready:
    r[4] = r[14];
    r[5] = ui::kKindFrame;
    r[6] = tools::kMainFrameTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02f190);
tagged:
    r[4] = 6;
    f.call(0x8c01b52a, fn_8c01b52a, 0x8c02f198);
record_found:
    for (u32 i = 0; i < 16; i += 4) f.st32(r[14] + tools::kMainFrameBlock + i, f.ld32(r[0] + i));
    f.st32(r[14] + tools::kMainFrameSelf, r[14]);
    f.st32(r[14] + tools::kLayoutMargin, 0);
    f.st32(r[14] + tools::kMainFrameWord160, 0);
    f.st32(r[14] + ui::kVisible, 1);
    r[4] = r[14];
    f.call_reg(tools::kMainFrameBuild, 0x8c02f1b6);
built:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02f1de) {
    Fn f(ctx, mem, resume_pc, 0x8c02f1de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02f1de: goto entry;
    case 0x8c02f1e8: goto torn_down;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02f6e0, fn_8c02f6e0, 0x8c02f1e8);
torn_down:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c02f1ea;
    return f.jump(0x8c019e26, fn_8c019e26);
}

// r14 the frame, r13 the index of the child word in the current pass.
TAVUN_FUNCTION(fn_8c02f6e0) {
    Fn f(ctx, mem, resume_pc, 0x8c02f6e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02f6e0: goto entry;
    case 0x8c02f6f8: goto removal;
    case 0x8c02f70c: goto removed;
    case 0x8c02f720: goto destruction;
    case 0x8c02f73a: goto destroyed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
removal:
    if (r[13] >= kChildWords) goto second_pass;
    r[4] = f.ld32(r[14] + ui::kChildren);
    r[5] = f.ld32(r[14] + tools::kMainFrameChildren[r[13]]);
    f.call(0x8c02bcc8, fn_8c02bcc8, 0x8c02f70c);
removed:
    r[13] += 1;
    f.loop_head(0x8c02f6f8);
    goto removal;
second_pass:
    r[13] = 0;
destruction:
    if (r[13] >= kChildWords) goto done;
    r[1] = f.ld32(r[14] + tools::kMainFrameChildren[r[13]]);
    if (r[1] == 0) goto next;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[1], ui::kSlotDestroy, 0x8c02f73a);
destroyed:
    f.st32(r[14] + tools::kMainFrameChildren[r[13]], 0);
next:
    r[13] += 1;
    f.loop_head(0x8c02f720);
    goto destruction;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c02f17a, fn_8c02f17a, 0x8c02f1c8),
    TAVUN_ROW(0x8c02f1de, fn_8c02f1de, 0x8c02f1ee),
    TAVUN_ROW(0x8c02f6e0, fn_8c02f6e0, 0x8c02f88a),
};

}  // namespace orvex::gen
