// Focus and window order. An order key's high half is the layer, its low half marks the front
// window of the layer: raising clears every desktop child's low half and adds 1 to the raised
// object's key, which re-sorts its parent's children. The windows menu mark walks desktop ->
// context menu -> first item -> its submenu -> entry at the window's word +92; where a link of
// that chain is 0 the mark is skipped.
#include "gen/tavun_part_00/debug_ui_focus.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_menu_item.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_tree.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kSetIcon = 0x8c019826;

// Entry `index` of the child list of `object`, 0 where the object or its list is missing.
u32 child(Fn& f, u32 object, u32 index) {
    if (object == 0) return 0;
    const u32 list = f.ld32(object + ui::kChildren);
    if (list == 0) return 0;
    const u32 items = f.ld32(list + ui::kItems);
    if (items == 0) return 0;
    return f.ld32(items + 4 * index);
}

// Command 260 to `target` with the record {0, flag} at sp.
void focus_command(Fn& f, u32 target, u32 flag, u32 ret) {
    u32* r = f.r;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, flag);
    r[4] = target;
    r[5] = ui::kMsgCommand;
    r[6] = ui::kCommandFocus;
    r[7] = r[15];
    f.call_reg(kSend, ret);
}

}  // namespace

// Set focus: r14 the root, r13 the object; the command record at sp.
TAVUN_FUNCTION(fn_8c018a56) {
    Fn f(ctx, mem, resume_pc, 0x8c018a56);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018a56: goto entry;
    case 0x8c018a80: goto lost;
    case 0x8c018aa0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = f.ld32(r[14] + ui::kFocus);
    if (r[4] == r[13]) goto done;
    if (r[4] != 0) focus_command(f, r[4], 0, 0x8c018a80);
lost:
    f.st32(r[14] + ui::kFocus, r[13]);
    if (r[13] != 0) focus_command(f, r[13], 1, 0x8c018aa0);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Raise: r14 the root, r13 the object, r12 the index into the desktop's children.
TAVUN_FUNCTION(fn_8c018b00) {
    Fn f(ctx, mem, resume_pc, 0x8c018b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018b00: goto entry;
    case 0x8c018b1a: goto next_child;
    case 0x8c018b40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (r[13] == 0 || r[13] == f.ld32(r[14] + ui::kDesktop)) goto done;
    r[12] = 0;
next_child:
    r[1] = f.ld32(f.ld32(r[14] + ui::kDesktop) + ui::kChildren);
    if (s32(r[12]) < s32(f.ld32(r[1] + ui::kCount))) {
        r[2] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[12]);
        f.st32(r[2] + ui::kOrder, f.ld32(r[2] + ui::kOrder) & 0xffff0000);
        r[12] += 1;
        f.loop_head(0x8c018b1a);
        goto next_child;
    }
    r[4] = r[13];
    r[5] = f.ld32(r[13] + ui::kOrder) + 1;
    f.call(0x8c016d40, fn_8c016d40, 0x8c018b40);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Show with the menu mark: r14 the root, r13 the window, r12 show, r11 the windows menu entry
// (0 when the chain to it breaks).
TAVUN_FUNCTION(fn_8c018b50) {
    Fn f(ctx, mem, resume_pc, 0x8c018b50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018b50: goto entry;
    case 0x8c018b8a: goto shown;
    case 0x8c018b94: goto focused;
    case 0x8c018b9e: goto raised;
    case 0x8c018bb0: goto hidden;
    case 0x8c018bbc: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (r[13] == 0) goto done;
    {
        const u32 desktop = f.ld32(r[14] + ui::kDesktop);
        const u32 menu = desktop ? f.ld32(desktop + ui::kContextMenu) : 0;
        const u32 submenu = child(f, child(f, menu, 0), 0);
        r[11] = child(f, submenu, f.ld32(r[13] + ui::kWord92));
    }
    r[4] = r[13];
    if (r[12] != 1) {
        f.call(0x8c016fae, fn_8c016fae, 0x8c018bb0);
        goto hidden;
    }
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c018b8a);
shown:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c018a56, fn_8c018a56, 0x8c018b94);
focused:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c018b00, fn_8c018b00, 0x8c018b9e);
raised:
hidden:
    if (r[11] == 0) goto done;
    r[4] = r[11];
    r[5] = r[12] == 1 ? ui::kIconShown : ui::kIconHidden;
    f.call(kSetIcon, fn_8c019826, 0x8c018bbc);
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Show with focus and raise: r14 the root, r13 the object.
TAVUN_FUNCTION(fn_8c018bd8) {
    Fn f(ctx, mem, resume_pc, 0x8c018bd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018bd8: goto entry;
    case 0x8c018bfc: goto shown;
    case 0x8c018c06: goto focused;
    case 0x8c018c10: goto done;
    case 0x8c018c1a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (r[13] == 0) goto done;
    r[4] = r[13];
    if (r[6] != 1) {
        f.call(0x8c016fae, fn_8c016fae, 0x8c018c1a);
        goto done;
    }
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c018bfc);
shown:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c018a56, fn_8c018a56, 0x8c018c06);
focused:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c018b00, fn_8c018b00, 0x8c018c10);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c018a56, fn_8c018a56, 0x8c018ab4),
    TAVUN_ROW(0x8c018b00, fn_8c018b00, 0x8c018b50),
    TAVUN_ROW(0x8c018b50, fn_8c018b50, 0x8c018bd8),
    TAVUN_ROW(0x8c018bd8, fn_8c018bd8, 0x8c018c34),
};

}  // namespace orvex::gen
