// DebugUiFrameWindow's messages, commands and drawing. Commands 257 and 259 hand the window's
// screen position to the move as the parent-relative one (a window under the desktop, which
// sits at 0, 0, keeps its place); the drawing always uses the normal bevel.
#include "gen/tavun_part_00/debug_ui_frame_messages.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// 16 bytes from `from` to `to` with the word block copy.
void copy_rect(Fn& f, u32 to, u32 from, u32 ret) {
    f.r[0] = 16;
    f.r[1] = to;
    f.r[2] = from;
    f.call(0x8c0fc4f4, libc_movmem_words, ret);
}

// The message r13 to the child r11 through its on_message.
void deliver(Fn& f, u32 ret) {
    f.r[5] = f.r[13];
    debug_ui_class::call_slot(f, f.r[11], ui::kSlotOnMessage, ret);
}

// The notification bodies: their addresses and the slot each calls (0: none).
constexpr u32 kBodies[ui::kNotifyCodes] = {32, 50, 76, 102, 128, 154, 180,
                                           184, 210, 236, 262, 288, 314, 388};
constexpr u32 kBodySlots[ui::kNotifyCodes] = {21, 23, 24, 25, 26, 22, 0,
                                              27, 28, 31, 32, 29, 30, 33};
constexpr u32 body(int i) { return ui::kNotifyBodies + kBodies[i]; }

}  // namespace

// Messages: r14 the window, r13 the message, r12 the child index, r11 the child; the drawn
// notice {window} at sp.
TAVUN_FUNCTION(fn_8c01a284) {
    Fn f(ctx, mem, resume_pc, 0x8c01a284);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a284: goto entry;
    case 0x8c01a2b0: goto visible_read;
    case 0x8c01a2bc: goto drawn;
    case 0x8c01a2d0: goto notified;
    case 0x8c01a2d4: goto next_child;
    case 0x8c01a2fa: goto title_kind_read;
    case 0x8c01a308: goto child_done_title;
    case 0x8c01a316: goto popup_kind_read;
    case 0x8c01a324: goto child_done;
    case 0x8c01a332: goto child_done;
    case 0x8c01a352: goto done;
    case 0x8c01a36e: goto done;
    case 0x8c01a37a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[0] = 0;
    switch (f.ld32(r[13] + ui::kMsgCode)) {
    case ui::kMsgDraw: goto draw;
    case ui::kMsgNotify: goto notify;
    case ui::kMsgCommand: goto command;
    default: goto other;
    }
draw:
    r[4] = r[14];
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c01a2b0);
visible_read:
    if (r[0] == 0) goto done;
    r[5] = r[13];
    debug_ui_class::call_slot(f, r[14], ui::kSlotOnDraw, 0x8c01a2bc);
drawn:
    f.st32(r[15], r[14]);
    r[4] = f.ld32(r[14] + ui::kFrame);
    r[5] = ui::kMsgNotify;
    r[6] = ui::kNotifyDrawn;
    r[7] = r[15];
    f.call_reg(kSend, 0x8c01a2d0);
notified:
    r[12] = 0;
next_child:
    r[1] = f.ld32(r[14] + ui::kChildren);
    if (s32(r[12]) >= s32(f.ld32(r[1] + ui::kCount))) goto drawn_all;
    r[11] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[12]);
    if (f.ld32(r[14] + ui::kShowState) != ui::kShowMinimized) goto any_child;
    if (r[11] == 0) goto child_done_title;
    r[4] = r[11];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c01a2fa);
title_kind_read:
    if (r[0] != ui::kKindTitleBar) goto child_done_title;
    deliver(f, 0x8c01a308);
child_done_title:
    if (r[11] == 0) goto child_done;
    r[4] = r[11];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c01a316);
popup_kind_read:
    if (r[0] != ui::kKindPopup) goto child_done;
    deliver(f, 0x8c01a324);
    goto child_done;
any_child:
    if (r[11] == 0) goto child_done;
    deliver(f, 0x8c01a332);
child_done:
    r[12] += 1;
    f.loop_head(0x8c01a2d4);
    goto next_child;
drawn_all:
    r[0] = 0;
    goto done;
notify:
    r[5] = f.ld32(r[13] + ui::kMsgArgument1);
    r[6] = f.ld32(r[13] + ui::kMsgArgument2);
    debug_ui_class::call_slot(f, r[14], ui::kSlotOnNotify, 0x8c01a352);
    r[0] = 0;
    goto done;
command:
    r[5] = f.ld32(r[13] + ui::kMsgArgument1);
    r[6] = f.ld32(r[13] + ui::kMsgArgument2);
    debug_ui_class::call_slot(f, r[14], ui::kSlotOnCommand, 0x8c01a36e);
    r[0] = 0;
    goto done;
other:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c01750e, fn_8c01750e, 0x8c01a37a);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Notifications: r14 the window, r13 the record; each body calls its slot (one calls none) and
// all return 0.
TAVUN_FUNCTION(fn_8c01a3c8) {
    Fn f(ctx, mem, resume_pc, 0x8c01a3c8);
    u32* r = f.r;
    int slot_body = 0;
    switch (f.at()) {
    case 0x8c01a3c8: goto entry;
    case body(0): slot_body = 0; goto run_body;
    case body(1): slot_body = 1; goto run_body;
    case body(2): slot_body = 2; goto run_body;
    case body(3): slot_body = 3; goto run_body;
    case body(4): slot_body = 4; goto run_body;
    case body(5): slot_body = 5; goto run_body;
    case body(6): slot_body = 6; goto run_body;
    case body(7): slot_body = 7; goto run_body;
    case body(8): slot_body = 8; goto run_body;
    case body(9): slot_body = 9; goto run_body;
    case body(10): slot_body = 10; goto run_body;
    case body(11): slot_body = 11; goto run_body;
    case body(12): slot_body = 12; goto run_body;
    case body(13): slot_body = 13; goto run_body;
    case body(0) + 0x10: goto done;
    case body(1) + 0x10: goto done;
    case body(2) + 0x10: goto done;
    case body(3) + 0x10: goto done;
    case body(4) + 0x10: goto done;
    case body(5) + 0x10: goto done;
    case body(7) + 0x10: goto done;
    case body(8) + 0x10: goto done;
    case body(9) + 0x10: goto done;
    case body(10) + 0x10: goto done;
    case body(11) + 0x10: goto done;
    case body(12) + 0x10: goto done;
    case body(13) + 0x10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    r[1] = r[5] - ui::kFirstNotify;
    if (r[1] >= ui::kNotifyCodes) goto done;
    r[2] = ui::kNotifyBodies + u32(s32(s16(f.ld16(ui::kNotifyTable + 2 * r[1]))));
    slot_body = f.table_jump(0x8c01a3ec, r[2],
                             {body(0), body(1), body(2), body(3), body(4), body(5), body(6),
                              body(7), body(8), body(9), body(10), body(11), body(12), body(13)});
    if (slot_body < 0) return;
run_body:
    if (kBodySlots[slot_body] == 0) goto done;
    r[5] = r[13];
    debug_ui_class::call_slot(f, r[14], kBodySlots[slot_body], body(slot_body) + 0x10);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Commands: r14 the window, r13 the argument record; [sp] the rect copy's destination
// argument, R at sp + 4, the desktop's rect D at sp + 20.
TAVUN_FUNCTION(fn_8c01a596) {
    constexpr u32 kR = 4, kD = 20, kFrame = 36;
    Fn f(ctx, mem, resume_pc, 0x8c01a596);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a596: goto entry;
    case 0x8c01a5c0: goto done;
    case 0x8c01a5d8: goto min_saved;
    case 0x8c01a5e4: goto min_copied;
    case 0x8c01a60c: goto min_moved;
    case 0x8c01a620: goto max_desktop;
    case 0x8c01a62c: goto max_read;
    case 0x8c01a64c: goto max_saved;
    case 0x8c01a658: goto max_moved;
    case 0x8c01a680: goto restored;
    case 0x8c01a6a4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[6];
    switch (r[5]) {
    case ui::kCommandClose: goto close;
    case ui::kCommandMinimize: goto minimize;
    case ui::kCommandMaximize: goto maximize;
    case ui::kCommandRestore: goto restore;
    case ui::kCommandFocus: goto activate;
    default: goto done;
    }
close:
    r[4] = r[14];
    f.call(0x8c016fae, fn_8c016fae, 0x8c01a5c0);
    goto done;
minimize:
    if (f.ld32(r[14] + ui::kShowState) == ui::kShowMinimized) goto done;
    if (f.ld32(r[14] + ui::kShowState) != ui::kShowNormal) goto min_saved;
    copy_rect(f, r[14] + ui::kRestoreRect, r[14] + ui::kRect, 0x8c01a5d8);
min_saved:
    copy_rect(f, r[15] + kR, r[14] + ui::kRect, 0x8c01a5e4);
min_copied:
    {
        const u32 root = f.ld32(ui::kRootWord);
        f.st32(r[15] + kR + 8, fpu::ftrc_value(real(f, root + ui::kTextScaleX) *
                                                real(f, ui::kMinimizedWidth)));
        f.st32(r[15] + kR + 12, fpu::ftrc_value(real(f, root + ui::kTextScaleY) *
                                                 real(f, ui::kMinimizedHeight)));
    }
    r[4] = r[14];
    r[5] = r[15] + kR;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01a60c);
min_moved:
    f.st32(r[14] + ui::kShowState, ui::kShowMinimized);
    goto done;
maximize:
    if (f.ld32(r[14] + ui::kShowState) == ui::kShowMaximized) goto done;
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189f4, fn_8c0189f4, 0x8c01a620);
max_desktop:
    r[4] = r[0];
    f.st32(r[15], r[15] + kD);
    f.call(0x8c016e56, fn_8c016e56, 0x8c01a62c);
max_read:
    f.st32(r[15] + kR, 0);
    f.st32(r[15] + kR + 4, 0);
    f.st32(r[15] + kR + 8, f.ld32(r[15] + kD + 8));
    f.st32(r[15] + kR + 12, f.ld32(r[15] + kD + 12));
    if (f.ld32(r[14] + ui::kShowState) != ui::kShowNormal) goto max_saved;
    copy_rect(f, r[14] + ui::kRestoreRect, r[14] + ui::kRect, 0x8c01a64c);
max_saved:
    r[4] = r[14];
    r[5] = r[15] + kR;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01a658);
max_moved:
    f.st32(r[14] + ui::kShowState, ui::kShowMaximized);
    goto done;
restore:
    if (f.ld32(r[14] + ui::kShowState) == ui::kShowNormal) goto done;
    r[4] = r[14];
    r[5] = r[14] + ui::kRestoreRect;
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c01a680);
restored:
    f.st32(r[14] + ui::kShowState, ui::kShowNormal);
    goto done;
activate:
    f.st32(r[14] + ui::kActive, f.ld32(r[13] + 4));
    f.st32(r[13], r[14]);
    r[4] = r[14];
    r[5] = ui::kMsgNotify;
    r[6] = ui::kNotifyActive;
    r[7] = r[13];
    f.call_reg(kSend, 0x8c01a6a4);
done:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Drawing: r14 the window; B at sp.
TAVUN_FUNCTION(fn_8c01a700) {
    Fn f(ctx, mem, resume_pc, 0x8c01a700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a700: goto entry;
    case 0x8c01a72c: goto shadowed;
    case 0x8c01a738: goto copied;
    case 0x8c01a74a: goto filled;
    case 0x8c01a758: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[1] = f.ld32(r[14] + ui::kStyle);
    if ((r[1] & ui::kStyleBody) == 0) goto done;
    if ((r[1] & ui::kStyleShadow) == 0 || (f.ld32(ui::kConfigFlags) & ui::kFlatStyle) != 0)
        goto shadowed;
    r[4] = r[14];
    r[5] = r[14] + ui::kRect;
    r[6] = f.ld32(r[14] + ui::kShowState) == ui::kShowMinimized ? ui::kShadowMinimized
                                                                 : ui::kShadowNormal;
    f.call(0x8c017eec, fn_8c017eec, 0x8c01a72c);
shadowed:
    copy_rect(f, r[15], r[14] + ui::kRect, 0x8c01a738);
copied:
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = r[14];
    r[5] = r[15];
    r[6] = r[14] + ui::kFillColours;
    f.call(0x8c017b0c, fn_8c017b0c, 0x8c01a74a);
filled:
    r[4] = r[14];
    r[5] = r[15];
    r[6] = r[14] + ui::kBevelColours;
    f.call(0x8c017cf8, fn_8c017cf8, 0x8c01a758);
done:
    r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Button press: resizing = 1 on button 0x4 while the pointer is on a border.
TAVUN_FUNCTION(fn_8c01a770) {
    Fn f(ctx, mem, resume_pc, 0x8c01a770);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01a770: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(r[4] + ui::kResizeEdges) != 0 &&
        (f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) != 0)
        f.st32(r[4] + ui::kResizing, 1);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01a284, fn_8c01a284, 0x8c01a3c8),
    TAVUN_ROW(0x8c01a3c8, fn_8c01a3c8, 0x8c01a596),
    TAVUN_ROW(0x8c01a596, fn_8c01a596, 0x8c01a700),
    TAVUN_ROW(0x8c01a700, fn_8c01a700, 0x8c01a770),
    TAVUN_ROW(0x8c01a770, fn_8c01a770, 0x8c01a7c0),
};

}  // namespace orvex::gen
