// DebugUiPopupMenu's class routines and its items. A popup is created hidden with order key
// 0x400000 (stored, not sorted) and sized to fit its longest item text less one character and
// its number of items. Its destructor body first closes it when it is visible and clears the
// root's open_popup and its opener's open_submenu where they name it, so nothing keeps pointing
// at the released popup; then it destroys its items.
#include "gen/tavun_part_00/debug_ui_popup.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_menu_item.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kColourSet = 0x8c01b52a;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
float text_scale_y(Fn& f) { return real(f, f.ld32(ui::kRootWord) + ui::kTextScaleY); }

// The height of one item: truncate(factor × text_scale_y + 2), one fused multiply-add.
u32 item_height(Fn& f, u32 factor) {
    return fpu::ftrc_value(std::fmaf(real(f, factor), text_scale_y(f), 2.0f));
}

// The rectangle {0, 0, 0, h} at `a`.
void item_rect(Fn& f, u32 a, u32 h) {
    f.st32(a, 0);
    f.st32(a + 4, 0);
    f.st32(a + 8, 0);
    f.st32(a + 12, h);
}

}  // namespace

TAVUN_FUNCTION(fn_8c019130) {
    debug_ui_lifetime::allocation_entry<0x8c019130>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c019136) { debug_ui_lifetime::release_entry<0x8c019136>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c01913c) { debug_ui_class::zero_operation<0x8c01913c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019140) { debug_ui_class::zero_operation<0x8c019140>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019144) { debug_ui_class::zero_operation<0x8c019144>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019148) { debug_ui_class::zero_operation<0x8c019148>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01914c) { debug_ui_class::zero_operation<0x8c01914c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019150) { debug_ui_class::zero_operation<0x8c019150>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c019154) { debug_ui_class::zero_operation<0x8c019154>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c019158) {
    debug_ui_lifetime::header_only<0x8c019158, 0x8c019162>(ctx, mem, resume_pc, 0x8c01742a,
                                                          fn_8c01742a);
}

TAVUN_FUNCTION(fn_8c01916c) {
    debug_ui_lifetime::constructor<0x8c01916c, 0x8c01917a, ui::kPopupClass>(
        ctx, mem, resume_pc, 0x8c019158, fn_8c019158);
}

// Initialisation: r14 the menu, r13 the descriptor cursor, r12 a colour set; the item
// rectangle at sp.
TAVUN_FUNCTION(fn_8c019182) {
    Fn f(ctx, mem, resume_pc, 0x8c019182);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019182: goto entry;
    case 0x8c019196: goto windowed;
    case 0x8c0191a2: goto named;
    case 0x8c0191be: goto set7;
    case 0x8c0191ca: goto copied7;
    case 0x8c0191d2: goto set2;
    case 0x8c0191de: goto copied2;
    case 0x8c0191e6: goto set8;
    case 0x8c0191f2: goto copied8;
    case 0x8c019210: goto next_desc;
    case 0x8c01921c: goto allocated;
    case 0x8c01922a: goto constructed;
    case 0x8c019234: goto moved;
    case 0x8c019244: goto sized;
    case 0x8c01924e: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[6];
    f.call(0x8c017454, fn_8c017454, 0x8c019196);
windowed:
    r[4] = r[14];
    r[5] = ui::kKindPopup;
    r[6] = ui::kPopupName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c0191a2);
named:
    f.st32(r[14] + ui::kPopupEnabled, 1);
    f.st32(r[14] + ui::kVisible, 0);
    f.st32(r[14] + ui::kOrder, ui::kPopupOrder);
    f.st32(r[14] + ui::kOpenSubmenu, 0);
    r[4] = 7;
    f.call_reg(kColourSet, 0x8c0191be);
set7:
    r[5] = r[0];
    r[4] = r[14] + ui::kHighlightColours;
    r[6] = 4;
    f.call(0x8c022b14, fn_8c022b14, 0x8c0191ca);
copied7:
    r[4] = 2;
    f.call_reg(kColourSet, 0x8c0191d2);
set2:
    r[5] = r[0];
    r[4] = r[14] + ui::kItemTextColour;
    r[6] = 1;
    f.call(0x8c022b14, fn_8c022b14, 0x8c0191de);
copied2:
    r[4] = 8;
    f.call_reg(kColourSet, 0x8c0191e6);
set8:
    r[5] = r[0];
    r[4] = r[14] + ui::kHighlightTextColour;
    r[6] = 1;
    f.call(0x8c022b14, fn_8c022b14, 0x8c0191f2);
copied8:
    f.st32(r[14] + ui::kDisabledTextColour, ui::kDisabledText);
    if (r[13] == 0) goto done;
    item_rect(f, r[15], item_height(f, ui::kPopupItemHeight));
next_desc:
    if (f.ld32(r[13]) == 0) goto size;
    r[4] = ui::kMenuItemBytes;
    f.call(0x8c019130, fn_8c019130, 0x8c01921c);
allocated:
    if (r[0] == 0) goto desc_done;
    r[4] = r[0];
    r[5] = r[14];
    r[6] = f.ld32(r[13]);
    f.call(0x8c01978e, fn_8c01978e, 0x8c01922a);
constructed:
    r[4] = r[0];
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c019234);
moved:
desc_done:
    r[13] += 4;
    f.loop_head(0x8c019210);
    goto next_desc;
size:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c01934a, fn_8c01934a, 0x8c019244);
sized:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01924e);
done:
    r[0] = r[14];
    r[15] += 16;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0192b8) {
    debug_ui_lifetime::constructor<0x8c0192b8, 0x8c0192c6, ui::kPopupClass>(
        ctx, mem, resume_pc, 0x8c019182, fn_8c019182);
}

// Destructor body: r14 the menu, r13 the item index; then the window's body by a tail jump.
TAVUN_FUNCTION(fn_8c0192ce) {
    Fn f(ctx, mem, resume_pc, 0x8c0192ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0192ce: goto entry;
    case 0x8c0192dc: goto closed;
    case 0x8c0192e8: goto next_item;
    case 0x8c019300: goto item_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + ui::kVisible) == 0) goto closed;
    r[4] = r[14];
    f.call(0x8c019594, fn_8c019594, 0x8c0192dc);
closed:
    r[1] = f.ld32(ui::kRootWord);
    if (r[1] != 0 && f.ld32(r[1] + ui::kOpenPopup) == r[14]) f.st32(r[1] + ui::kOpenPopup, 0);
    r[1] = f.ld32(r[14] + ui::kParent);  // the item the submenu belongs to
    if (r[1] != 0 && f.ld32(r[1] + ui::kKind) == ui::kKindMenuItem) {
        r[1] = f.ld32(r[1] + ui::kParent);  // the menu that opened it
        if (r[1] != 0 && f.ld32(r[1] + ui::kOpenSubmenu) == r[14])
            f.st32(r[1] + ui::kOpenSubmenu, 0);
    }
    r[13] = 0;
next_item:
    r[1] = f.ld32(r[14] + ui::kChildren);
    if (r[1] == 0 || s32(r[13]) >= s32(f.ld32(r[1] + ui::kCount))) goto items_gone;
    r[2] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[13]);
    if (r[2] == 0) goto item_done;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[2], ui::kSlotDestroy, 0x8c019300);
item_done:
    r[13] += 1;
    f.loop_head(0x8c0192e8);
    goto next_item;
items_gone:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pc = 0x8c019310;
    return f.jump(0x8c0174d4, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c019316) {
    debug_ui_lifetime::deleting_destructor<0x8c019316, 0x8c0192ce, 0x8c019136>(
        ctx, mem, resume_pc, fn_8c0192ce, fn_8c019136);
}

TAVUN_FUNCTION(fn_8c019338) {
    debug_ui_lifetime::destructor<0x8c019338, 0x8c0192ce>(ctx, mem, resume_pc, fn_8c0192ce);
}

// Size to contents: r14 the menu, r13 the rectangle, r12 the index, r11 the longest text less
// one, r10 the item count.
TAVUN_FUNCTION(fn_8c01934a) {
    Fn f(ctx, mem, resume_pc, 0x8c01934a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01934a: goto entry;
    case 0x8c01936c: goto next_item;
    case 0x8c01937c: goto text_found;
    case 0x8c019384: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[10] = f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kCount);
    r[11] = 0;
    r[12] = 0;
next_item:
    if (s32(r[12]) >= s32(r[10])) goto sizes;
    r[4] = f.ld32(f.ld32(f.ld32(r[14] + ui::kChildren) + ui::kItems) + 4 * r[12]);
    f.call(0x8c019820, fn_8c019820, 0x8c01937c);
text_found:
    r[4] = r[0];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c019384);
measured:
    if (s32(r[0] - 1) > s32(r[11])) r[11] = r[0] - 1;
    r[12] += 1;
    f.loop_head(0x8c01936c);
    goto next_item;
sizes:
    {
        const u32 root = f.ld32(ui::kRootWord);
        const float scale_x = real(f, root + ui::kTextScaleX);
        const float width = std::fmaf(scale_x, float(s32(6 * r[11] + 8)),
                                      real(f, ui::kPopupWidthOffset));
        f.st32(r[13] + 8, fpu::ftrc_value(width));
        const float row = std::fmaf(real(f, ui::kPopupSizeItemHeight), text_scale_y(f), 2.0f);
        f.st32(r[13] + 12, fpu::ftrc_value(std::fmaf(float(s32(r[10])), row, 2.0f)));
    }
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Open at a point: r14 the popup, r13 the point; [sp] the rect copy's destination argument,
// R at sp + 4, the screen S at sp + 20.
TAVUN_FUNCTION(fn_8c019410) {
    constexpr u32 kR = 4, kS = 20;
    Fn f(ctx, mem, resume_pc, 0x8c019410);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019410: goto entry;
    case 0x8c01942a: goto copied;
    case 0x8c019436: goto desktop_found;
    case 0x8c019440: goto screen_read;
    case 0x8c01944a: goto closed;
    case 0x8c0194a0: goto converted;
    case 0x8c0194ac: goto moved;
    case 0x8c0194b4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 36;
    r[14] = r[4];
    r[13] = r[5];
    r[0] = 16;
    r[1] = r[15] + kR;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c01942a);
copied:
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189f4, fn_8c0189f4, 0x8c019436);
desktop_found:
    r[4] = r[0];
    f.st32(r[15], r[15] + kS);
    f.call(0x8c016e56, fn_8c016e56, 0x8c019440);
screen_read:
    r[4] = r[14];
    f.call(0x8c019594, fn_8c019594, 0x8c01944a);
closed:
    f.st32(r[15] + kR, f.ld32(r[13]));
    f.st32(r[15] + kR + 4, f.ld32(r[13] + 4));
    if (s32(f.ld32(r[15] + kR) + f.ld32(r[15] + kR + 8)) > s32(f.ld32(r[15] + kS + 8)))
        f.st32(r[15] + kR, f.ld32(r[15] + kR) - f.ld32(r[15] + kR + 8));
    if (s32(f.ld32(r[15] + kR + 4) + f.ld32(r[15] + kR + 12)) > s32(f.ld32(r[15] + kS + 12)))
        f.st32(r[15] + kR + 4, f.ld32(r[15] + kR + 4) - f.ld32(r[15] + kR + 12));
    r[4] = f.ld32(r[14] + ui::kParent);
    if (r[4] == 0) goto converted;
    r[5] = r[15] + kR;
    f.call(0x8c016e32, fn_8c016e32, 0x8c0194a0);
converted:
    r[4] = r[14];
    r[5] = r[15] + kR;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c0194ac);
moved:
    r[4] = r[14];
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c0194b4);
done:
    r[15] += 36;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Open beside an item: r14 the menu, r13 the item, r12 the submenu; [sp] the rect copy's
// destination argument, S at sp + 4, I at sp + 20, M at sp + 36, the anchor at sp + 52.
TAVUN_FUNCTION(fn_8c0194d8) {
    constexpr u32 kS = 4, kI = 20, kM = 36, kP = 52, kFrame = 60;
    Fn f(ctx, mem, resume_pc, 0x8c0194d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0194d8: goto entry;
    case 0x8c0194f0: goto old_closing;
    case 0x8c019500: goto desktop_found;
    case 0x8c01950a: goto screen_read;
    case 0x8c019514: goto item_read;
    case 0x8c01951e: goto submenu_read;
    case 0x8c01957c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = f.ld32(r[14] + ui::kOpenSubmenu);
    if (r[4] == 0) goto old_closed;
    f.call(0x8c019594, fn_8c019594, 0x8c0194f0);
old_closing:
    f.st32(r[14] + ui::kOpenSubmenu, 0);
old_closed:
    f.st32(r[14] + ui::kOpenSubmenu, r[12]);
    if (r[12] == 0) goto done;
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189f4, fn_8c0189f4, 0x8c019500);
desktop_found:
    r[4] = r[0];
    f.st32(r[15], r[15] + kS);
    f.call(0x8c016e56, fn_8c016e56, 0x8c01950a);
screen_read:
    r[4] = r[13];
    f.st32(r[15], r[15] + kI);
    f.call(0x8c016e56, fn_8c016e56, 0x8c019514);
item_read:
    r[4] = r[12];
    f.st32(r[15], r[15] + kM);
    f.call(0x8c016e56, fn_8c016e56, 0x8c01951e);
submenu_read:
    f.st32(r[15] + kP, f.ld32(r[15] + kI) + f.ld32(r[15] + kI + 8));
    f.st32(r[15] + kP + 4, f.ld32(r[15] + kI + 4));
    if (s32(f.ld32(r[15] + kS + 8)) < s32(f.ld32(r[15] + kP) + f.ld32(r[15] + kM + 8)))
        f.st32(r[15] + kP, f.ld32(r[15] + kI) - f.ld32(r[15] + kM + 8));
    r[4] = r[12];
    r[5] = r[15] + kP;
    f.call(0x8c019410, fn_8c019410, 0x8c01957c);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Close: r14 the popup; visible = 0 directly, then the open submenu the same way.
TAVUN_FUNCTION(fn_8c019594) {
    Fn f(ctx, mem, resume_pc, 0x8c019594);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019594: goto entry;
    case 0x8c0195a8: goto sub_closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(r[14] + ui::kVisible, 0);
    r[4] = f.ld32(r[14] + ui::kOpenSubmenu);
    if (r[4] == 0) goto done;
    f.call(0x8c019594, fn_8c019594, 0x8c0195a8);
sub_closed:
    f.st32(r[14] + ui::kOpenSubmenu, 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Append: r14 the popup, r13 the descriptor, r12 the item; the rectangle at sp.
TAVUN_FUNCTION(fn_8c0195ba) {
    Fn f(ctx, mem, resume_pc, 0x8c0195ba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0195ba: goto entry;
    case 0x8c0195e0: goto allocated;
    case 0x8c0195ec: goto constructed;
    case 0x8c0195f6: goto moved;
    case 0x8c019600: goto sized;
    case 0x8c01960a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    item_rect(f, r[15], item_height(f, ui::kAppendItemHeight));
    r[4] = ui::kMenuItemBytes;
    f.call(0x8c019130, fn_8c019130, 0x8c0195e0);
allocated:
    r[12] = r[0];
    if (r[12] == 0) goto moved;
    r[4] = r[0];
    r[5] = r[14];
    r[6] = r[13];
    f.call(0x8c01978e, fn_8c01978e, 0x8c0195ec);
constructed:
    r[12] = r[0];
    if (r[12] == 0) goto moved;
    r[4] = r[12];
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c0195f6);
moved:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c01934a, fn_8c01934a, 0x8c019600);
sized:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01960a);
done:
    r[0] = r[12];
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Remove: r14 the item; it is destroyed even when the list did not hold it.
TAVUN_FUNCTION(fn_8c019642) {
    Fn f(ctx, mem, resume_pc, 0x8c019642);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019642: goto entry;
    case 0x8c019654: goto removed;
    case 0x8c01966a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[4] = f.ld32(r[4] + ui::kChildren);
    f.call(0x8c02bcc8, fn_8c02bcc8, 0x8c019654);
removed:
    if (r[14] == 0) goto done;
    r[5] = 1;
    debug_ui_class::call_slot(f, r[14], ui::kSlotDestroy, 0x8c01966a);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Draw: the drop shadow (not in the flat style), then the window; r14 the popup, r13 the
// message.
TAVUN_FUNCTION(fn_8c019678) {
    Fn f(ctx, mem, resume_pc, 0x8c019678);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019678: goto entry;
    case 0x8c019692: goto shadowed;
    case 0x8c01969c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (f.ld32(ui::kConfigFlags) & ui::kFlatStyle) goto shadowed;
    r[4] = r[14];
    r[5] = r[14] + ui::kRect;
    r[6] = ui::kPopupShadow;
    f.call(0x8c017eec, fn_8c017eec, 0x8c019692);
shadowed:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c017544, fn_8c017544, 0x8c01969c);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c019130, fn_8c019130, 0x8c019136),
    TAVUN_ROW(0x8c019136, fn_8c019136, 0x8c01913c),
    TAVUN_ROW(0x8c01913c, fn_8c01913c, 0x8c019140),
    TAVUN_ROW(0x8c019140, fn_8c019140, 0x8c019144),
    TAVUN_ROW(0x8c019144, fn_8c019144, 0x8c019148),
    TAVUN_ROW(0x8c019148, fn_8c019148, 0x8c01914c),
    TAVUN_ROW(0x8c01914c, fn_8c01914c, 0x8c019150),
    TAVUN_ROW(0x8c019150, fn_8c019150, 0x8c019154),
    TAVUN_ROW(0x8c019154, fn_8c019154, 0x8c019158),
    TAVUN_ROW(0x8c019158, fn_8c019158, 0x8c01916c),
    TAVUN_ROW(0x8c01916c, fn_8c01916c, 0x8c019182),
    TAVUN_ROW(0x8c019182, fn_8c019182, 0x8c0192b8),
    TAVUN_ROW(0x8c0192b8, fn_8c0192b8, 0x8c0192ce),
    TAVUN_ROW(0x8c0192ce, fn_8c0192ce, 0x8c019316),
    TAVUN_ROW(0x8c019316, fn_8c019316, 0x8c019338),
    TAVUN_ROW(0x8c019338, fn_8c019338, 0x8c01934a),
    TAVUN_ROW(0x8c01934a, fn_8c01934a, 0x8c019410),
    TAVUN_ROW(0x8c019410, fn_8c019410, 0x8c0194d8),
    TAVUN_ROW(0x8c0194d8, fn_8c0194d8, 0x8c019594),
    TAVUN_ROW(0x8c019594, fn_8c019594, 0x8c0195ba),
    TAVUN_ROW(0x8c0195ba, fn_8c0195ba, 0x8c019642),
    TAVUN_ROW(0x8c019642, fn_8c019642, 0x8c019678),
    TAVUN_ROW(0x8c019678, fn_8c019678, 0x8c0196ac),
};

}  // namespace orvex::gen
