// DebugUiFrameWindow's class routines. Configuration destroys the previous parts and builds
// those of the new style; a part whose allocation failed is skipped in the later steps, and the
// slot-4 call goes only to system menu items that exist. title_text takes at most 255
// characters and the terminator. Destroyed parts are not taken out of their parents' child
// lists (destructors do not detach).
#include "gen/tavun_part_00/debug_ui_frame_window.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_popup.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_title_button.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kTitleBarInit = 0x8c02d4ee, kTitleBarText = 0x8c02d53e, kButtonImage = 0x8c02d826,
              kButtonSource = 0x8c02d82c;

// The title-bar buttons in the order they are built.
struct ButtonRow {
    u32 style_bit, word, dock, icon_x, kind, menu_item;
};
constexpr ButtonRow kButtons[3] = {
    {ui::kStyleMaximize, ui::kMaximizeButton, ui::kDockRight, 200, ui::kButtonMaximize, 1},
    {ui::kStyleMinimize, ui::kMinimizeButton, ui::kDockRight, 208, ui::kButtonMinimize, 2},
    {ui::kStyleClose, ui::kCloseButton, ui::kDockLeft, 192, ui::kButtonClose, 3},
};

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// Item `index` of the popup's children, 0 where the popup, its list or the item is missing.
u32 menu_item(Fn& f, u32 popup, u32 index) {
    if (popup == 0) return 0;
    const u32 list = f.ld32(popup + ui::kChildren);
    if (list == 0 || s32(index) >= s32(f.ld32(list + ui::kCount))) return 0;
    return f.ld32(f.ld32(list + ui::kItems) + 4 * index);
}

// Destroys the part in word `word` of the window r14 with flags 1.
void destroy_part(Fn& f, u32 word, u32 ret) {
    f.r[5] = 1;
    debug_ui_class::call_slot(f, f.ld32(f.r[14] + word), ui::kSlotDestroy, ret);
}

}  // namespace

// Initialisation: r14 the window.
TAVUN_FUNCTION(fn_8c019db2) {
    Fn f(ctx, mem, resume_pc, 0x8c019db2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019db2: goto entry;
    case 0x8c019dbe: goto windowed;
    case 0x8c019dca: goto named;
    case 0x8c019e00: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c017454, fn_8c017454, 0x8c019dbe);
windowed:
    r[4] = r[14];
    r[5] = ui::kKindFrame;
    r[6] = ui::kFrameWindowName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c019dca);
named:
    f.st32(r[14] + ui::kFrame, r[14]);
    f.st32(r[14] + ui::kStyle, 0);
    f.st32(r[14] + ui::kResizeEdges, 0);
    f.st32(r[14] + ui::kResizing, 0);
    f.st32(r[14] + ui::kShowState, 0);
    f.st32(r[14] + ui::kOrder, ui::kFrameOrder);
    f.st32(r[14] + ui::kVisible, 0);
    f.st32(r[14] + ui::kKeyTarget, 0);
    f.st32(r[14] + ui::kTitleBar, 0);
    f.st32(r[14] + ui::kMaximizeButton, 0);
    f.st32(r[14] + ui::kMinimizeButton, 0);
    f.st32(r[14] + ui::kCloseButton, 0);
    f.st32(r[14] + ui::kSystemMenu, 0);
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[14];
    f.call(0x8c018ae8, fn_8c018ae8, 0x8c019e00);
listed:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019e10) {
    debug_ui_lifetime::constructor<0x8c019e10, 0x8c019e1e, ui::kFrameWindowClass>(
        ctx, mem, resume_pc, 0x8c019db2, fn_8c019db2);
}

// Destructor body: r14 the window; the window's body by a tail jump.
TAVUN_FUNCTION(fn_8c019e26) {
    Fn f(ctx, mem, resume_pc, 0x8c019e26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019e26: goto entry;
    case 0x8c019e30: goto released;
    case 0x8c019e3a: goto unlisted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c019eb0, fn_8c019eb0, 0x8c019e30);
released:
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[14];
    f.call(0x8c018af4, fn_8c018af4, 0x8c019e3a);
unlisted:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c019e3e;
    return f.jump(0x8c0174d4, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c019e42) {
    debug_ui_lifetime::deleting_destructor<0x8c019e42, 0x8c019e26, 0x8c019c02>(
        ctx, mem, resume_pc, fn_8c019e26, fn_8c019c02);
}

TAVUN_FUNCTION(fn_8c019e64) {
    debug_ui_lifetime::destructor<0x8c019e64, 0x8c019e26>(ctx, mem, resume_pc, fn_8c019e26);
}

// Release the parts: r14 the window; title bar, system menu, maximize, minimize, close.
TAVUN_FUNCTION(fn_8c019eb0) {
    Fn f(ctx, mem, resume_pc, 0x8c019eb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019eb0: goto entry;
    case 0x8c019ece: goto title_bar_gone;
    case 0x8c019ee2: goto menu_gone;
    case 0x8c019ef6: goto maximize_gone;
    case 0x8c019f0a: goto minimize_gone;
    case 0x8c019f1e: goto close_gone;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + ui::kTitleBar) == 0) goto menu;
    destroy_part(f, ui::kTitleBar, 0x8c019ece);
title_bar_gone:
    f.st32(r[14] + ui::kTitleBar, 0);
menu:
    if (f.ld32(r[14] + ui::kSystemMenu) == 0) goto maximize;
    destroy_part(f, ui::kSystemMenu, 0x8c019ee2);
menu_gone:
    f.st32(r[14] + ui::kSystemMenu, 0);
maximize:
    if (f.ld32(r[14] + ui::kMaximizeButton) == 0) goto minimize;
    destroy_part(f, ui::kMaximizeButton, 0x8c019ef6);
maximize_gone:
    f.st32(r[14] + ui::kMaximizeButton, 0);
minimize:
    if (f.ld32(r[14] + ui::kMinimizeButton) == 0) goto close;
    destroy_part(f, ui::kMinimizeButton, 0x8c019f0a);
minimize_gone:
    f.st32(r[14] + ui::kMinimizeButton, 0);
close:
    if (f.ld32(r[14] + ui::kCloseButton) == 0) goto done;
    destroy_part(f, ui::kCloseButton, 0x8c019f1e);
close_gone:
    f.st32(r[14] + ui::kCloseButton, 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Set the title: r14 the window, r13 the text; the title bar's copy by a tail jump.
TAVUN_FUNCTION(fn_8c019f66) {
    Fn f(ctx, mem, resume_pc, 0x8c019f66);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019f66: goto entry;
    case 0x8c019f7a: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[14] + ui::kTitleText;
    r[6] = ui::kTitleTextBytes - 1;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c019f7a);
copied:
    f.st8(r[14] + ui::kTitleText + ui::kTitleTextBytes - 1, 0);
    r[4] = f.ld32(r[14] + ui::kTitleBar);
    r[5] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    if (r[4] == 0) return f.rts();
    f.jump_reg(0x8c019f8e, kTitleBarText);
}

TAVUN_FUNCTION(fn_8c019f94) {
    debug_ui_class::get_field<0x8c019f94, ui::kShowState>(ctx, mem, resume_pc);
}

// Configuration: r14 the window, r13 the icon sheet, r12 the title bar's size, r11 the button
// row; R (the parts' rectangle) at sp, S (a button's icon source) at sp + 16.
TAVUN_FUNCTION(fn_8c019fb0) {
    constexpr u32 kR = 0, kS = 16, kFrame = 32;
    Fn f(ctx, mem, resume_pc, 0x8c019fb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019fb0: goto entry;
    case 0x8c019fc2: goto released;
    case 0x8c019fd4: goto sheet_found;
    case 0x8c01a018: goto bar_allocated;
    case 0x8c01a024: goto bar_constructed;
    case 0x8c01a032: goto bar_moved;
    case 0x8c01a03e: goto bar_docked;
    case 0x8c01a04a: goto bar_titled;
    case 0x8c01a056: goto menu_allocated;
    case 0x8c01a064: goto menu_constructed;
    case 0x8c01a0a0: goto next_button;
    case 0x8c01a0b4: goto button_allocated;
    case 0x8c01a0c0: goto button_constructed;
    case 0x8c01a0d8: goto button_moved;
    case 0x8c01a0e4: goto button_docked;
    case 0x8c01a0f0: goto button_imaged;
    case 0x8c01a0fc: goto button_sourced;
    case 0x8c01a108: goto button_done;
    case 0x8c01a120: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];  // the style until it is stored
    r[4] = r[14];
    f.call(0x8c019eb0, fn_8c019eb0, 0x8c019fc2);
released:
    f.st32(r[14] + ui::kStyle, r[13]);
    if ((r[13] & ui::kStyleTitle) == 0) goto layout;
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a06, fn_8c018a06, 0x8c019fd4);
sheet_found:
    r[13] = r[0];
    {
        const u32 root = f.ld32(ui::kRootWord);
        const float k = real(f, ui::kTitleBarSize);
        f.st32(r[15] + kR, 0);
        f.st32(r[15] + kR + 4, 0);
        f.st32(r[15] + kR + 8,
               fpu::ftrc_value(std::fmaf(k, real(f, root + ui::kTextScaleX), 2.0f)));
        f.st32(r[15] + kR + 12,
               fpu::ftrc_value(std::fmaf(k, real(f, root + ui::kTextScaleY), 2.0f)));
    }
    r[4] = ui::kTitleBarBytes;
    f.call(0x8c019bfc, fn_8c019bfc, 0x8c01a018);
bar_allocated:
    if (r[0] == 0) goto bar_constructed;
    r[4] = r[0];
    r[5] = r[14];
    f.call_reg(kTitleBarInit, 0x8c01a024);
bar_constructed:
    f.st32(r[14] + ui::kTitleBar, r[0]);
    if (r[0] == 0) goto menu;
    r[4] = r[0];
    r[5] = r[15] + kR;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01a032);
bar_moved:
    r[4] = f.ld32(r[14] + ui::kTitleBar);
    r[5] = ui::kDockTop;
    f.call(0x8c016f58, fn_8c016f58, 0x8c01a03e);
bar_docked:
    r[4] = f.ld32(r[14] + ui::kTitleBar);
    r[5] = r[14] + ui::kTitleText;
    f.call_reg(kTitleBarText, 0x8c01a04a);
bar_titled:
menu:
    r[4] = ui::kPopupBytes;
    f.call(0x8c019bfc, fn_8c019bfc, 0x8c01a056);
menu_allocated:
    if (r[0] == 0) goto menu_constructed;
    r[4] = r[0];
    r[5] = r[14];
    r[6] = ui::kSystemMenuItems;
    f.call(0x8c0192b8, fn_8c0192b8, 0x8c01a064);
menu_constructed:
    f.st32(r[14] + ui::kSystemMenu, r[0]);
    r[1] = f.ld32(r[14] + ui::kTitleBar);
    if (r[1] != 0) f.st32(r[1] + ui::kContextMenu, r[0]);
    f.st32(r[15] + kS + 4, ui::kIconCellsY);
    f.st32(r[15] + kS + 8, ui::kIconCell);
    f.st32(r[15] + kS + 12, ui::kIconCell);
    f.st32(r[15] + kR + 8, f.ld32(r[15] + kR + 8) - 2);
    f.st32(r[15] + kR + 12, f.ld32(r[15] + kR + 12) - 2);
    r[11] = 0;
next_button:
    if (r[11] >= 3) goto layout;
    if ((f.ld32(r[14] + ui::kStyle) & kButtons[r[11]].style_bit) == 0) goto button_done;
    r[4] = ui::kTitleButtonBytes;
    f.call(0x8c019bfc, fn_8c019bfc, 0x8c01a0b4);
button_allocated:
    if (r[0] == 0) goto button_constructed;
    r[4] = r[0];
    r[5] = f.ld32(r[14] + ui::kTitleBar);
    f.call(0x8c019c96, fn_8c019c96, 0x8c01a0c0);
button_constructed:
    f.st32(r[14] + kButtons[r[11]].word, r[0]);
    if (r[0] == 0) goto button_done;
    r[4] = r[0];
    r[5] = r[15] + kR;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01a0d8);
button_moved:
    r[4] = f.ld32(r[14] + kButtons[r[11]].word);
    r[5] = kButtons[r[11]].dock;
    f.call(0x8c016f58, fn_8c016f58, 0x8c01a0e4);
button_docked:
    r[4] = f.ld32(r[14] + kButtons[r[11]].word);
    r[5] = r[13];
    f.call_reg(kButtonImage, 0x8c01a0f0);
button_imaged:
    f.st32(r[15] + kS, kButtons[r[11]].icon_x);
    r[4] = f.ld32(r[14] + kButtons[r[11]].word);
    r[5] = r[15] + kS;
    f.call_reg(kButtonSource, 0x8c01a0fc);
button_sourced:
    f.st32(f.ld32(r[14] + kButtons[r[11]].word) + ui::kButtonKind, kButtons[r[11]].kind);
    r[2] = menu_item(f, f.ld32(r[14] + ui::kSystemMenu), kButtons[r[11]].menu_item);
    if (r[2] == 0) goto button_done;
    debug_ui_class::call_slot(f, r[2], ui::kSlotSystemItem, 0x8c01a108);
button_done:
    r[11] += 1;
    f.loop_head(0x8c01a0a0);
    goto next_button;
layout:
    debug_ui_class::call_slot(f, r[14], ui::kSlotLayout, 0x8c01a120);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01a272) {
    debug_ui_class::set_field<0x8c01a272, ui::kKeyTarget>(ctx, mem, resume_pc, true, 0);
}
TAVUN_FUNCTION(fn_8c01a278) {
    debug_ui_class::get_field<0x8c01a278, ui::kKeyTarget>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c01a27e) {
    debug_ui_class::get_field<0x8c01a27e, ui::kActive>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c019db2, fn_8c019db2, 0x8c019e10),
    TAVUN_ROW(0x8c019e10, fn_8c019e10, 0x8c019e26),
    TAVUN_ROW(0x8c019e26, fn_8c019e26, 0x8c019e42),
    TAVUN_ROW(0x8c019e42, fn_8c019e42, 0x8c019e64),
    TAVUN_ROW(0x8c019e64, fn_8c019e64, 0x8c019eb0),
    TAVUN_ROW(0x8c019eb0, fn_8c019eb0, 0x8c019f66),
    TAVUN_ROW(0x8c019f66, fn_8c019f66, 0x8c019f94),
    TAVUN_ROW(0x8c019f94, fn_8c019f94, 0x8c019fb0),
    TAVUN_ROW(0x8c019fb0, fn_8c019fb0, 0x8c01a272),
    TAVUN_ROW(0x8c01a272, fn_8c01a272, 0x8c01a278),
    TAVUN_ROW(0x8c01a278, fn_8c01a278, 0x8c01a27e),
    TAVUN_ROW(0x8c01a27e, fn_8c01a27e, 0x8c01a284),
};

}  // namespace orvex::gen
