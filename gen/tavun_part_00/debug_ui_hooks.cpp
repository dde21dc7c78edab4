// The debug UI root's hooks. The scans re-read the list counts on every pass, so a hook that
// changes the registry while it runs changes what the rest of the scan sees.
#include "gen/tavun_part_00/debug_ui_hooks.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

u32 entry(Fn& f, u32 list, u32 i) { return f.ld32(f.ld32(list + ui::kItems) + 4 * i); }

}  // namespace

// Register: r14 the root, r13 the function.
TAVUN_FUNCTION(fn_8c018c6e) {
    Fn f(ctx, mem, resume_pc, 0x8c018c6e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018c6e: goto entry;
    case 0x8c018c80: goto id_added;
    case 0x8c018c8a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    r[4] = f.ld32(r[14] + ui::kHookIds);
    f.call(0x8c02bc42, fn_8c02bc42, 0x8c018c80);
id_added:
    r[4] = f.ld32(r[14] + ui::kHookFunctions);
    r[5] = r[13];
    f.call(0x8c02bc42, fn_8c02bc42, 0x8c018c8a);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Unregister: r14 the root, r13 the id, r12 the function, r11 the index; after a removal the
// same index is looked at again.
TAVUN_FUNCTION(fn_8c018c94) {
    Fn f(ctx, mem, resume_pc, 0x8c018c94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018c94: goto entry;
    case 0x8c018ca8: goto scan;
    case 0x8c018cc8: goto id_removed;
    case 0x8c018cd4: goto function_removed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
scan:
    if (s32(r[11]) >= s32(f.ld32(f.ld32(r[14] + ui::kHookIds) + ui::kCount))) goto done;
    if (entry(f, f.ld32(r[14] + ui::kHookIds), r[11]) != r[13] ||
        entry(f, f.ld32(r[14] + ui::kHookFunctions), r[11]) != r[12]) {
        r[11] += 1;
        f.loop_head(0x8c018ca8);
        goto scan;
    }
    r[4] = f.ld32(r[14] + ui::kHookIds);
    r[5] = r[11];
    f.call(0x8c02bc78, fn_8c02bc78, 0x8c018cc8);
id_removed:
    r[4] = f.ld32(r[14] + ui::kHookFunctions);
    r[5] = r[11];
    f.call(0x8c02bc78, fn_8c02bc78, 0x8c018cd4);
function_removed:
    f.loop_head(0x8c018ca8);
    goto scan;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Call: r14 the root, r13 the id, r12 the value, r11 the index; each hook gets (id, value).
TAVUN_FUNCTION(fn_8c018cf0) {
    Fn f(ctx, mem, resume_pc, 0x8c018cf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018cf0: goto entry;
    case 0x8c018d04: goto scan;
    case 0x8c018d2a: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
scan:
    if (s32(r[11]) >= s32(f.ld32(f.ld32(r[14] + ui::kHookIds) + ui::kCount))) goto done;
    if (entry(f, f.ld32(r[14] + ui::kHookIds), r[11]) == r[13]) {
        r[1] = entry(f, f.ld32(r[14] + ui::kHookFunctions), r[11]);
        r[4] = r[13];
        r[5] = r[12];
        f.call_reg(r[1], 0x8c018d2a);
    }
called:
    r[11] += 1;
    f.loop_head(0x8c018d04);
    goto scan;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c018c6e, fn_8c018c6e, 0x8c018c94),
    TAVUN_ROW(0x8c018c94, fn_8c018c94, 0x8c018cf0),
    TAVUN_ROW(0x8c018cf0, fn_8c018cf0, 0x8c018d54),
};

}  // namespace orvex::gen
