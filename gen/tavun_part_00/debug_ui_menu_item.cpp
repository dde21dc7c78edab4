// DebugUiMenuItem's class routines and draw. item_text takes at most 255 characters and the
// terminator (longer texts are cut). The item owns its submenu (whose parent is the item) and
// destroys it with itself. Command ids of 4096 or more go out as msg_notify, the others as
// msg_command.
#include "gen/tavun_part_00/debug_ui_menu_item.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_click.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_popup.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/debug_ui_textured_rect.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

}  // namespace

TAVUN_FUNCTION(fn_8c0196ac) {
    debug_ui_lifetime::header_only<0x8c0196ac, 0x8c0196b6>(ctx, mem, resume_pc, 0x8c01742a,
                                                          fn_8c01742a);
}

TAVUN_FUNCTION(fn_8c0196c0) {
    debug_ui_lifetime::constructor<0x8c0196c0, 0x8c0196ce, ui::kMenuItemClass>(
        ctx, mem, resume_pc, 0x8c0196ac, fn_8c0196ac);
}

// Initialisation: r14 the item, r13 the descriptor.
TAVUN_FUNCTION(fn_8c0196d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0196d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0196d6: goto entry;
    case 0x8c0196e6: goto windowed;
    case 0x8c0196f2: goto named;
    case 0x8c019742: goto text_set;
    case 0x8c01974e: goto allocated;
    case 0x8c01975a: goto constructed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    f.call(0x8c017454, fn_8c017454, 0x8c0196e6);
windowed:
    r[4] = r[14];
    r[5] = ui::kKindMenuItem;
    r[6] = ui::kMenuItemName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c0196f2);
named:
    if (r[13] == 0) goto done;
    f.st32(r[14] + ui::kArmed, 0);
    f.st32(r[14] + ui::kDock, ui::kDockTop);
    f.st32(r[14] + ui::kEnabled, f.ld32(r[13] + ui::kDescEnabled));
    f.st32(r[14] + ui::kVisible, f.ld32(r[13] + ui::kDescVisible));
    f.st32(r[14] + ui::kIconIndex, f.ld32(r[13] + ui::kDescIcon));
    f.st32(r[14] + ui::kWord92, f.ld32(r[13] + ui::kDescWord92));
    f.st32(r[14] + ui::kItemWord184, f.ld32(r[13] + ui::kDescWord184));
    f.st32(r[14] + ui::kCommandId, f.ld32(r[13] + ui::kDescCommand));
    f.st32(r[14] + ui::kSubmenu, 0);
    r[4] = r[14];
    r[5] = f.ld32(r[13] + ui::kDescText);
    f.call(0x8c01980e, fn_8c01980e, 0x8c019742);
text_set:
    if (f.ld32(r[13] + ui::kDescSubItems) == 0) goto done;
    r[4] = ui::kPopupBytes;
    f.call(0x8c019130, fn_8c019130, 0x8c01974e);
allocated:
    if (r[0] == 0) goto constructed;
    r[4] = r[0];
    r[5] = r[14];
    r[6] = f.ld32(r[13] + ui::kDescSubItems);
    f.call(0x8c0192b8, fn_8c0192b8, 0x8c01975a);
constructed:
    f.st32(r[14] + ui::kSubmenu, r[0]);
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01978e) {
    debug_ui_lifetime::constructor<0x8c01978e, 0x8c01979c, ui::kMenuItemClass>(
        ctx, mem, resume_pc, 0x8c0196d6, fn_8c0196d6);
}

// Destructor body: r14 the item; the submenu destroyed with flags 1, then the window's body by
// a tail jump.
TAVUN_FUNCTION(fn_8c0197a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0197a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0197a4: goto entry;
    case 0x8c0197c4: goto submenu_gone;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[2] = f.ld32(r[14] + ui::kSubmenu);
    if (r[2] == 0) goto body;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[2], ui::kSlotDestroy, 0x8c0197c4);
submenu_gone:
    f.st32(r[14] + ui::kSubmenu, 0);
body:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c0197d4;
    return f.jump(0x8c0174d4, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c0197da) {
    debug_ui_lifetime::deleting_destructor<0x8c0197da, 0x8c0197a4, 0x8c019136>(
        ctx, mem, resume_pc, fn_8c0197a4, fn_8c019136);
}

TAVUN_FUNCTION(fn_8c0197fc) {
    debug_ui_lifetime::destructor<0x8c0197fc, 0x8c0197a4>(ctx, mem, resume_pc, fn_8c0197a4);
}

// Text: at most 255 characters copied (the rest of the 256 bytes zero), the last byte 0.
TAVUN_FUNCTION(fn_8c01980e) {
    Fn f(ctx, mem, resume_pc, 0x8c01980e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01980e: goto entry;
    case 0x8c019818: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4] + ui::kItemText;
    r[4] = r[14];
    r[6] = ui::kItemTextBytes - 1;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c019818);
copied:
    f.st8(r[14] + ui::kItemTextBytes - 1, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019820) {
    Fn f(ctx, mem, resume_pc, 0x8c019820);
    switch (f.at()) {
    case 0x8c019820: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.r[4] + ui::kItemText;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019826) {
    Fn f(ctx, mem, resume_pc, 0x8c019826);
    switch (f.at()) {
    case 0x8c019826: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + ui::kIconIndex, f.r[5]);
    return f.rts();
}

// Add a sub-item: r14 the item, r13 the descriptor.
TAVUN_FUNCTION(fn_8c019832) {
    Fn f(ctx, mem, resume_pc, 0x8c019832);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019832: goto entry;
    case 0x8c01984c: goto allocated;
    case 0x8c019858: goto constructed;
    case 0x8c01986c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (f.ld32(r[14] + ui::kSubmenu) != 0) goto append;
    r[4] = ui::kPopupBytes;
    f.call(0x8c019130, fn_8c019130, 0x8c01984c);
allocated:
    if (r[0] == 0) goto constructed;
    r[4] = r[0];
    r[5] = r[14];
    r[6] = 0;
    f.call(0x8c0192b8, fn_8c0192b8, 0x8c019858);
constructed:
    f.st32(r[14] + ui::kSubmenu, r[0]);
    f.st32(r[14] + ui::kEnabled, 1);
append:
    r[0] = 0;
    r[4] = f.ld32(r[14] + ui::kSubmenu);
    if (r[4] == 0) goto done;
    r[5] = r[13];
    f.call(0x8c0195ba, fn_8c0195ba, 0x8c01986c);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Remove a sub-item: r14 the item; the submenu goes with its last sub-item.
TAVUN_FUNCTION(fn_8c01988c) {
    Fn f(ctx, mem, resume_pc, 0x8c01988c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01988c: goto entry;
    case 0x8c0198a2: goto removed;
    case 0x8c0198bc: goto destroyed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + ui::kSubmenu);
    if (r[4] == 0) goto done;
    f.call(0x8c019642, fn_8c019642, 0x8c0198a2);
removed:
    r[2] = f.ld32(r[14] + ui::kSubmenu);
    if (f.ld32(f.ld32(r[2] + ui::kChildren) + ui::kCount) != 0) goto done;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[2], ui::kSlotDestroy, 0x8c0198bc);
destroyed:
    f.st32(r[14] + ui::kSubmenu, 0);
    f.st32(r[14] + ui::kEnabled, 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Draw: r14 the item, r13 the icon sheet, r12 the font, r11 the chosen colour word's address,
// r10 1 under the pointer. [sp] the textured rectangle's colour argument, the pointer point at
// sp + 4, the icon source at sp + 12, the work rectangle at sp + 28.
TAVUN_FUNCTION(fn_8c0198de) {
    constexpr u32 kPoint = 4, kSource = 12, kWork = 28, kFrame = 44;
    Fn f(ctx, mem, resume_pc, 0x8c0198de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0198de: goto entry;
    case 0x8c0198fa: goto sheet_found;
    case 0x8c019904: goto font_found;
    case 0x8c019910: goto pointer_read;
    case 0x8c019960: goto hover_tested;
    case 0x8c019976: goto bar_copied;
    case 0x8c019988: goto bar_drawn;
    case 0x8c0199ae: goto colour_set;
    case 0x8c0199e6: goto origin_set;
    case 0x8c0199f2: goto text_drawn;
    case 0x8c019a3c: goto icon_drawn;
    case 0x8c019a50: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a06, fn_8c018a06, 0x8c0198fa);
sheet_found:
    r[13] = r[0];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c019904);
font_found:
    r[12] = r[0];
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[15] + kPoint;
    f.call(0x8c018a0a, fn_8c018a0a, 0x8c019910);
pointer_read:
    {
        const s32 i = s32(f.ld32(r[14] + ui::kIconIndex));
        f.st32(r[15] + kSource, u32(s32(ui::kIconCellsX) + s32(ui::kIconCell) * (i % 8)));
        f.st32(r[15] + kSource + 4, u32(s32(ui::kIconCellsY) + s32(ui::kIconCell) * (i / 8)));
        f.st32(r[15] + kSource + 8, ui::kIconCell);
        f.st32(r[15] + kSource + 12, ui::kIconCell);
    }
    r[4] = r[14];
    r[5] = r[15] + kPoint;
    f.call(0x8c016dc8, fn_8c016dc8, 0x8c019960);
hover_tested:
    r[10] = r[0] == 1 ? 1 : 0;
    if (r[10] == 0) goto colour;
    r[0] = 16;
    r[1] = r[15] + kWork;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c019976);
bar_copied:
    f.st32(r[15] + kWork, 0);
    f.st32(r[15] + kWork + 4, 0);
    r[4] = r[14];
    r[5] = r[15] + kWork;
    r[6] = f.ld32(r[14] + ui::kParent) + ui::kHighlightColours;
    f.call(0x8c017b0c, fn_8c017b0c, 0x8c019988);
bar_drawn:
colour:
    r[11] = f.ld32(r[14] + ui::kParent);
    if (f.ld32(r[14] + ui::kEnabled) != 1)
        r[11] += ui::kDisabledTextColour;
    else
        r[11] += r[10] ? ui::kHighlightTextColour : ui::kItemTextColour;
    r[4] = r[12];
    r[5] = r[11];
    f.call(0x8c016844, fn_8c016844, 0x8c0199ae);
colour_set:
    {
        const float scale_x = real(f, f.ld32(ui::kRootWord) + ui::kTextScaleX);
        const float indent = real(f, ui::kItemIconSize) * scale_x + real(f, ui::kItemTextGap);
        r[5] = fpu::ftrc_value(indent);
    }
    r[4] = r[14];
    r[6] = 0;
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c0199e6);
origin_set:
    r[4] = r[14];
    r[5] = r[14] + ui::kItemText;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c0199f2);
text_drawn:
    if (s32(f.ld32(r[14] + ui::kIconIndex)) < 0) goto icon_drawn;
    {
        const u32 root = f.ld32(ui::kRootWord);
        const float size = real(f, ui::kItemIconSize);
        f.st32(r[15] + kWork, 1);
        f.st32(r[15] + kWork + 4, 1);
        f.st32(r[15] + kWork + 8, fpu::ftrc_value(real(f, root + ui::kTextScaleX) * size));
        f.st32(r[15] + kWork + 12, fpu::ftrc_value(real(f, root + ui::kTextScaleY) * size));
    }
    f.st32(r[15], r[11]);
    r[4] = r[14];
    r[5] = r[15] + kWork;
    r[6] = r[15] + kSource;
    r[7] = r[13];
    f.call(0x8c0176a2, fn_8c0176a2, 0x8c019a3c);
icon_drawn:
    if (r[10] == 0) goto done;
    r[4] = f.ld32(r[14] + ui::kParent);
    r[5] = r[14];
    r[6] = f.ld32(r[14] + ui::kSubmenu);
    f.call(0x8c0194d8, fn_8c0194d8, 0x8c019a50);
done:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019b38) { debug_ui_click::press<0x8c019b38>(ctx, mem, resume_pc); }

// Release: the command when armed is 1, there is no submenu and enabled is exactly 1; the
// popups close first. r14 the item; its address in the word at sp.
TAVUN_FUNCTION(fn_8c019b48) {
    Fn f(ctx, mem, resume_pc, 0x8c019b48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019b48: goto entry;
    case 0x8c019b70: goto closed;
    case 0x8c019b8e: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    if ((f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) == 0) goto done;
    if (f.ld32(r[14] + ui::kArmed) != 1) goto done;
    if (f.ld32(r[14] + ui::kSubmenu) != 0) goto done;
    if (f.ld32(r[14] + ui::kEnabled) != 1) goto done;
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a2e, fn_8c018a2e, 0x8c019b70);
closed:
    f.st32(r[14] + ui::kArmed, 0);
    f.st32(r[15], r[14]);
    r[6] = f.ld32(r[14] + ui::kCommandId);
    r[5] = s32(r[6]) >= s32(ui::kFirstNotifyCommand) ? ui::kMsgNotify : ui::kMsgCommand;
    r[4] = f.ld32(r[14] + ui::kFrame);
    r[7] = r[15];
    f.call_reg(kSend, 0x8c019b8e);
done:
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c019ba8) {
    debug_ui_click::pointer_report<0x8c019ba8, 0x8c019bd0>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0196ac, fn_8c0196ac, 0x8c0196c0),
    TAVUN_ROW(0x8c0196c0, fn_8c0196c0, 0x8c0196d6),
    TAVUN_ROW(0x8c0196d6, fn_8c0196d6, 0x8c01978e),
    TAVUN_ROW(0x8c01978e, fn_8c01978e, 0x8c0197a4),
    TAVUN_ROW(0x8c0197a4, fn_8c0197a4, 0x8c0197da),
    TAVUN_ROW(0x8c0197da, fn_8c0197da, 0x8c0197fc),
    TAVUN_ROW(0x8c0197fc, fn_8c0197fc, 0x8c01980e),
    TAVUN_ROW(0x8c01980e, fn_8c01980e, 0x8c019820),
    TAVUN_ROW(0x8c019820, fn_8c019820, 0x8c019826),
    TAVUN_ROW(0x8c019826, fn_8c019826, 0x8c019832),
    TAVUN_ROW(0x8c019832, fn_8c019832, 0x8c01988c),
    TAVUN_ROW(0x8c01988c, fn_8c01988c, 0x8c0198de),
    TAVUN_ROW(0x8c0198de, fn_8c0198de, 0x8c019b38),
    TAVUN_ROW(0x8c019b38, fn_8c019b38, 0x8c019b48),
    TAVUN_ROW(0x8c019b48, fn_8c019b48, 0x8c019ba8),
    TAVUN_ROW(0x8c019ba8, fn_8c019ba8, 0x8c019bfc),
};

}  // namespace orvex::gen
