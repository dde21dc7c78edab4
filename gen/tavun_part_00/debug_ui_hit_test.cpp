// Hit testing walks the object tree depth first, later children before earlier ones and
// children before their parent, so the object drawn last on top wins. A window locked to its
// title bar lets only title-bar children take the pointer.
#include "gen/tavun_part_00/debug_ui_hit_test.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;
}  // namespace

// r14 object, r13 point, r12 children left, r11 restricted, r10 kind, r9 child.
TAVUN_FUNCTION(fn_8c01b264) {
    Fn f(ctx, mem, resume_pc, 0x8c01b264);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b264: goto entry;
    case 0x8c01b27a: goto visible_read;
    case 0x8c01b286: goto kind_read;
    case 0x8c01b292: goto lock_read;
    case 0x8c01b2a0: goto next_child;
    case 0x8c01b2b6: goto child_kind_read;
    case 0x8c01b2c4: goto child_tested;
    case 0x8c01b2e0: goto own_tested;
    case 0x8c01b2ec: goto own_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[0] = 0;
    if (r[14] == 0) goto done;
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c01b27a);
visible_read:
    if (r[0] == 0) goto done;
    r[4] = r[14];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c01b286);
kind_read:
    r[10] = r[0];
    r[11] = 0;
    if (r[10] != ui::kKindFrame) goto count;
    r[4] = r[14];
    f.call(tools::kWindowLockModeRead, fn_8c019f94, 0x8c01b292);
lock_read:
    r[11] = r[0] == tools::kLockTitleBarOnly ? 1 : 0;
count:
    r[12] = f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kCount);
next_child:
    if (static_cast<s32>(r[12]) <= 0) goto own;
    r[12] -= 1;
    r[9] = f.ld32(f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kItems) + 4 * r[12]);
    if (r[11] == 0) goto test_child;
    r[4] = r[9];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c01b2b6);
child_kind_read:
    if (r[0] != tools::kKindTitleBar) {
        f.loop_head(0x8c01b2a0);
        goto next_child;
    }
test_child:
    r[4] = r[9];
    r[5] = r[13];
    f.call(0x8c01b264, fn_8c01b264, 0x8c01b2c4);
child_tested:
    if (r[0] != 0) goto done;
    f.loop_head(0x8c01b2a0);
    goto next_child;
own:
    r[4] = r[14];
    r[5] = r[13];
    if (r[10] == ui::kKindFrame)
        f.call(0x8c016dfa, fn_8c016dfa, 0x8c01b2e0);
    else
        f.call(0x8c016dc8, fn_8c016dc8, 0x8c01b2ec);
own_tested:
    r[0] = r[0] != 0 ? r[14] : 0;
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the root, r13 the point, r12 the frame.
TAVUN_FUNCTION(fn_8c01b35c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b35c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b35c: goto entry;
    case 0x8c01b37a: goto layer_tested;
    case 0x8c01b38a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = f.ld32(ui::kRootWord);
    r[12] = f.ld32(r[14] + ui::kDesktop);
    r[4] = f.ld32(r[14] + ui::kOpenPopup);
    if (r[4] == 0) goto frame;
    r[5] = r[13];
    f.call(0x8c01b264, fn_8c01b264, 0x8c01b37a);
layer_tested:
    if (r[0] != 0) goto done;
frame:
    r[4] = r[12];
    r[5] = r[13];
    f.call(0x8c01b264, fn_8c01b264, 0x8c01b38a);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b4d6) {
    Fn f(ctx, mem, resume_pc, 0x8c01b4d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b4d6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld32(r[5]);
    r[2] = f.ld32(r[4]);
    if (static_cast<s32>(r[1]) < static_cast<s32>(r[2])) return f.rts();
    r[3] = f.ld32(r[5] + 4);
    r[6] = f.ld32(r[4] + 4);
    if (static_cast<s32>(r[3]) < static_cast<s32>(r[6])) return f.rts();
    r[2] += f.ld32(r[4] + 8) - 1;
    if (static_cast<s32>(r[1]) > static_cast<s32>(r[2])) return f.rts();
    r[6] += f.ld32(r[4] + 12) - 1;
    if (static_cast<s32>(r[3]) > static_cast<s32>(r[6])) return f.rts();
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01b50c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b50c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b50c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[5] + r[5];
    f.st32(r[4], f.ld32(r[4]) + r[5]);
    f.st32(r[4] + 4, f.ld32(r[4] + 4) + r[5]);
    f.st32(r[4] + 8, f.ld32(r[4] + 8) - r[1]);
    f.st32(r[4] + 12, f.ld32(r[4] + 12) - r[1]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01b264, fn_8c01b264, 0x8c01b35c),
    TAVUN_ROW(0x8c01b35c, fn_8c01b35c, 0x8c01b39c),
    TAVUN_ROW(0x8c01b4d6, fn_8c01b4d6, 0x8c01b50c),
    TAVUN_ROW(0x8c01b50c, fn_8c01b50c, 0x8c01b52a),
};

}  // namespace orvex::gen
