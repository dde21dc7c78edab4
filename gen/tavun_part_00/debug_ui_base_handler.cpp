// The base on_message. Each handled code calls its class operation with (object, message), then
// notifies the frame (msg_notify, argument1 the notification code, argument2 a 12-byte record
// {object, argument1, argument2} in the handler's frame, only the listed words written). The
// event operations' results are ignored; the handler returns 0.
#include "gen/tavun_part_00/debug_ui_base_handler.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_popup.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kOpenPopupAt = 0x8c019410;
constexpr u32 kRecordBytes = 12;

// Class operation `slot` of the object r14 with the message r13.
void operation(Fn& f, u32 slot, u32 ret) {
    f.r[5] = f.r[13];
    debug_ui_class::call_slot(f, f.r[14], slot, ret);
}

// The notification record at sp with `words` of {object, argument1, argument2}, sent to the
// object's frame.
void notify(Fn& f, u32 code, int words, u32 ret) {
    u32* r = f.r;
    f.st32(r[15], r[14]);
    if (words >= 2) f.st32(r[15] + 4, f.ld32(r[13] + ui::kMsgArgument1));
    if (words >= 3) f.st32(r[15] + 8, f.ld32(r[13] + ui::kMsgArgument2));
    r[4] = f.ld32(r[14] + ui::kFrame);
    r[5] = ui::kMsgNotify;
    r[6] = code;
    r[7] = r[15];
    f.call_reg(kSend, ret);
}

}  // namespace

// r14 the object, r13 the message, r12 the child index of the draw pass.
TAVUN_FUNCTION(fn_8c017058) {
    Fn f(ctx, mem, resume_pc, 0x8c017058);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017058: goto entry;
    case 0x8c017080: goto updated;
    case 0x8c017084: goto done;
    case 0x8c017090: goto draw_visible;
    case 0x8c017094: goto drawn;
    case 0x8c017098: goto draw_notified;
    case 0x8c01709c: goto child_test;
    case 0x8c0170a0: goto child_done;
    case 0x8c0170b0: goto code4_enabled;
    case 0x8c0170b4: goto code4_handled;
    case 0x8c0170b8: goto code4_notified;
    case 0x8c0170bc: goto under_pointer;
    case 0x8c0170c0: goto under_pointer_kind;
    case 0x8c0170c4: goto release_any;
    case 0x8c0170c8: goto done;
    case 0x8c0170d0: goto code5_enabled;
    case 0x8c0170d4: goto code5_handled;
    case 0x8c0170d8: goto code5_notified;
    case 0x8c0170dc: goto position_read;
    case 0x8c0170e0: goto done;
    case 0x8c0170e8: goto pointer_enabled;
    case 0x8c0170ec: goto pointer_handled;
    case 0x8c0170f0: goto done;
    case 0x8c0170f8: goto key_enabled;
    case 0x8c0170fc: goto key_handled;
    case 0x8c017100: goto done;
    case 0x8c017108: goto event8_enabled;
    case 0x8c01710c: goto event8_handled;
    case 0x8c017110: goto done;
    case 0x8c017118: goto event9_handled;
    case 0x8c01711c: goto done;
    case 0x8c017120: goto resized_handled;
    case 0x8c017124: goto done;
    case 0x8c017128: goto shown;
    case 0x8c01712c: goto done;
    case 0x8c017130: goto hidden;
    case 0x8c017134: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kRecordBytes;
    r[14] = r[4];
    r[13] = r[5];
    switch (f.ld32(r[13] + ui::kMsgCode)) {
    case ui::kMsgUpdate: goto update;
    case ui::kMsgDraw: goto draw;
    case ui::kMsgCode4: goto code4;
    case ui::kMsgCode5: goto code5;
    case ui::kMsgPointer: goto pointer;
    case ui::kMsgKey: goto key;
    case ui::kMsgEvent8: goto event8;
    case ui::kMsgEvent9: goto event9;
    case ui::kMsgResized: goto resized;
    case ui::kMsgShow: goto show;
    case ui::kMsgHide: goto hide;
    default: goto done;
    }

update:
    operation(f, ui::kSlotOnUpdate, 0x8c017080);
updated:
    notify(f, ui::kNotifyUpdate, 2, 0x8c017084);
    goto done;

draw:
    r[4] = r[14];
    f.call(0x8c016fc8, fn_8c016fc8, 0x8c017090);
draw_visible:
    if (r[0] == 0) goto done;
    operation(f, ui::kSlotOnDraw, 0x8c017094);
drawn:
    notify(f, ui::kNotifyDrawn, 1, 0x8c017098);
draw_notified:
    r[12] = 0;
child_test:
    r[1] = f.ld32(r[14] + ui::kChildren);
    if (s32(r[12]) >= s32(f.ld32(r[1] + ui::kCount))) goto done;
    r[2] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[12]);
    if (r[2] == 0) goto child_done;
    r[5] = r[13];
    debug_ui_class::call_slot(f, r[2], ui::kSlotOnMessage, 0x8c0170a0);
child_done:
    r[12] += 1;
    f.loop_head(0x8c01709c);
    goto child_test;

code4:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c0170b0);
code4_enabled:
    if (r[0] == 0) goto release_any;
    operation(f, ui::kSlotOnCode4, 0x8c0170b4);
code4_handled:
    notify(f, ui::kNotifyRelease, 3, 0x8c0170b8);
code4_notified:
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a4e, fn_8c018a4e, 0x8c0170bc);
under_pointer:
    if (r[0] == 0) goto close_popups;
    r[4] = r[0];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c0170c0);
under_pointer_kind:
    if (r[0] == ui::kKindMenuItem) goto release_any;
close_popups:
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a2e, fn_8c018a2e, 0x8c0170c4);
release_any:
    operation(f, ui::kSlotOnReleaseAny, 0x8c0170c8);
    goto done;

code5:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c0170d0);
code5_enabled:
    if (r[0] == 0) goto done;
    operation(f, ui::kSlotOnCode5, 0x8c0170d4);
code5_handled:
    notify(f, ui::kNotifyPress, 3, 0x8c0170d8);
code5_notified:
    r[1] = f.ld32(r[14] + ui::kContextMenu);
    if (r[1] == 0) goto done;
    if ((f.ld32(r[13] + ui::kMsgArgument1) & ui::kContextButton) == 0) goto done;
    if (f.ld32(r[1] + ui::kPopupEnabled) == 0) goto done;
    // The point takes the record's first two words.
    r[4] = f.ld32(ui::kRootWord);
    r[5] = r[15];
    f.call(0x8c018a0a, fn_8c018a0a, 0x8c0170dc);
position_read:
    f.st32(f.ld32(ui::kRootWord) + ui::kOpenPopup, f.ld32(r[14] + ui::kContextMenu));
    r[4] = f.ld32(r[14] + ui::kContextMenu);
    r[5] = r[15];
    f.call(kOpenPopupAt, fn_8c019410, 0x8c0170e0);
    goto done;

pointer:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c0170e8);
pointer_enabled:
    if (r[0] == 0) goto done;
    operation(f, ui::kSlotOnPointer, 0x8c0170ec);
pointer_handled:
    notify(f, ui::kNotifyPointer, 3, 0x8c0170f0);
    goto done;

key:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c0170f8);
key_enabled:
    if (r[0] == 0) goto done;
    operation(f, ui::kSlotOnKey, 0x8c0170fc);
key_handled:
    notify(f, ui::kNotifyKey, 2, 0x8c017100);
    goto done;

event8:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c017108);
event8_enabled:
    if (r[0] == 0) goto done;
    operation(f, ui::kSlotOnEvent8, 0x8c01710c);
event8_handled:
    notify(f, ui::kNotifyEvent8, 2, 0x8c017110);
    goto done;

event9:
    operation(f, ui::kSlotOnUpdate, 0x8c017118);
event9_handled:
    notify(f, ui::kNotifyEvent9, 2, 0x8c01711c);
    goto done;

resized:
    operation(f, ui::kSlotOnResized, 0x8c017120);
resized_handled:
    notify(f, ui::kNotifyResized, 1, 0x8c017124);
    goto done;

show:
    if (f.ld32(r[14] + ui::kVisible) != 0) goto done;
    f.st32(r[14] + ui::kVisible, 1);
    operation(f, ui::kSlotOnShow, 0x8c017128);
shown:
    notify(f, ui::kNotifyShown, 1, 0x8c01712c);
    goto done;

hide:
    if (f.ld32(r[14] + ui::kVisible) != 1) goto done;
    f.st32(r[14] + ui::kVisible, 0);
    operation(f, ui::kSlotOnHide, 0x8c017130);
hidden:
    notify(f, ui::kNotifyHidden, 1, 0x8c017134);

done:
    r[0] = 0;
    r[15] += kRecordBytes;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Notifies 0x100c with {object, argument1} from an 8-byte record.
TAVUN_FUNCTION(fn_8c0173c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0173c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0173c0: goto entry;
    case 0x8c0173e4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, f.ld32(r[5] + ui::kMsgArgument1));
    r[4] = f.ld32(r[4] + ui::kFrame);
    r[5] = ui::kMsgNotify;
    r[6] = ui::kNotifyBaseEvent;
    r[7] = r[15];
    f.call_reg(kSend, 0x8c0173e4);
done:
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c017058, fn_8c017058, 0x8c0173c0),
    TAVUN_ROW(0x8c0173c0, fn_8c0173c0, 0x8c017408),
};

}  // namespace orvex::gen
