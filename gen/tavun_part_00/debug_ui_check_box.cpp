// DebugUiCheckBox's class routines. Marks come from the check-mark table of the program image
// (kinds 1 to 3, anything else entry 0). check_state is left to the creator; setting it neither
// redraws nor notifies, only a click notifies.
#include "gen/tavun_part_00/debug_ui_check_box.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_click.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_textured_rect.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kColourSet = 0x8c01b52a;
constexpr u32 kShrink = 0x8c01b50c;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

}  // namespace

TAVUN_FUNCTION(fn_8c018d54) { debug_ui_lifetime::release_entry<0x8c018d54>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c018d5a) { debug_ui_class::zero_operation<0x8c018d5a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d5e) { debug_ui_class::zero_operation<0x8c018d5e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d62) { debug_ui_class::zero_operation<0x8c018d62>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d66) { debug_ui_class::zero_operation<0x8c018d66>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d6a) { debug_ui_class::zero_operation<0x8c018d6a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d6e) { debug_ui_class::zero_operation<0x8c018d6e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c018d72) { debug_ui_class::zero_operation<0x8c018d72>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c018d76) {
    debug_ui_lifetime::header_only<0x8c018d76, 0x8c018d80>(ctx, mem, resume_pc, 0x8c01742a,
                                                          fn_8c01742a);
}

TAVUN_FUNCTION(fn_8c018d8a) {
    debug_ui_lifetime::constructor<0x8c018d8a, 0x8c018d98, ui::kCheckBoxClass>(
        ctx, mem, resume_pc, 0x8c018d76, fn_8c018d76);
}

// Initialisation: r14 the box.
TAVUN_FUNCTION(fn_8c018da0) {
    Fn f(ctx, mem, resume_pc, 0x8c018da0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018da0: goto entry;
    case 0x8c018dae: goto windowed;
    case 0x8c018dba: goto named;
    case 0x8c018dc6: goto sheet_found;
    case 0x8c018dd8: goto set9;
    case 0x8c018df4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c017454, fn_8c017454, 0x8c018dae);
windowed:
    r[4] = r[14];
    r[5] = ui::kKindCheckBox;
    r[6] = ui::kCheckBoxName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c018dba);
named:
    f.st32(r[14] + ui::kArmed, 0);
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c018a06, fn_8c018a06, 0x8c018dc6);
sheet_found:
    f.st32(r[14] + ui::kBoxIconSheet, r[0]);
    f.st32(r[14] + ui::kRadioGroup, 0xffffffff);
    f.st32(r[14] + ui::kBevelInverted, 1);
    f.st32(r[14] + ui::kNaturalSize, 0);
    r[4] = 9;
    f.call_reg(kColourSet, 0x8c018dd8);
set9:
    for (u32 i = 0; i < 16; i += 4) f.st32(r[14] + ui::kFillColours + i, f.ld32(r[0] + i));
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c018e58, fn_8c018e58, 0x8c018df4);
done:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018e08) {
    debug_ui_lifetime::constructor<0x8c018e08, 0x8c018e16, ui::kCheckBoxClass>(
        ctx, mem, resume_pc, 0x8c018da0, fn_8c018da0);
}

TAVUN_FUNCTION(fn_8c018e1e) {
    Fn f(ctx, mem, resume_pc, 0x8c018e1e);
    switch (f.at()) {
    case 0x8c018e1e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c018e20;
    return f.jump(0x8c0174d4, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c018e24) {
    debug_ui_lifetime::deleting_destructor<0x8c018e24, 0x8c018e1e, 0x8c018d54>(
        ctx, mem, resume_pc, fn_8c018e1e, fn_8c018d54);
}

TAVUN_FUNCTION(fn_8c018e46) {
    debug_ui_lifetime::destructor<0x8c018e46, 0x8c018e1e>(ctx, mem, resume_pc, fn_8c018e1e);
}

// Mark kind: the kind kept as given, the source from entry kind (1 to 3) or 0.
TAVUN_FUNCTION(fn_8c018e58) {
    Fn f(ctx, mem, resume_pc, 0x8c018e58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018e58: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kMarkKind, r[5]);
    r[1] = (r[5] >= 1 && r[5] <= 3) ? r[5] : 0;
    r[2] = ui::kCheckMarkTable + 8 * r[1];
    f.st32(r[4] + ui::kMarkSource, f.ld32(r[2]));
    f.st32(r[4] + ui::kMarkSource + 4, f.ld32(r[2] + 4));
    f.st32(r[4] + ui::kMarkSource + 8, ui::kMarkSize);
    f.st32(r[4] + ui::kMarkSource + 12, ui::kMarkSize);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018ede) {
    Fn f(ctx, mem, resume_pc, 0x8c018ede);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018ede: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + ui::kCheckState, r[5]);
    if (r[5] == 0) return f.rts();
    ctx.pc = 0x8c018ee6;
    return f.jump(0x8c0190a6, fn_8c0190a6);
}

TAVUN_FUNCTION(fn_8c018ef0) {
    debug_ui_class::get_field<0x8c018ef0, ui::kCheckState>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c018ef6) {
    debug_ui_class::set_field<0x8c018ef6, ui::kRadioGroup>(ctx, mem, resume_pc, true, 0);
}
TAVUN_FUNCTION(fn_8c018efc) {
    debug_ui_class::get_field<0x8c018efc, ui::kRadioGroup>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c018f02) {
    debug_ui_class::set_field<0x8c018f02, ui::kNaturalSize>(ctx, mem, resume_pc, true, 0);
}

// Draw: the window, then the mark when checked. r14 the box; [sp] the colour argument of the
// textured rectangle, the colour at sp + 4, the destination at sp + 8.
TAVUN_FUNCTION(fn_8c018f0e) {
    constexpr u32 kColour = 4, kDest = 8, kFrame = 24;
    Fn f(ctx, mem, resume_pc, 0x8c018f0e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018f0e: goto entry;
    case 0x8c018f20: goto window_drawn;
    case 0x8c018f2e: goto enabled_read;
    case 0x8c018f48: goto copied;
    case 0x8c018f5a: goto placed;
    case 0x8c018fb4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.call(0x8c017544, fn_8c017544, 0x8c018f20);
window_drawn:
    if (f.ld32(r[14] + ui::kCheckState) == 0) goto done;
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c018f2e);
enabled_read:
    f.st32(r[15] + kColour, r[0] == 1 ? f.ld32(r[14] + ui::kForegroundColour) : ui::kDisabledText);
    r[0] = 16;
    r[1] = r[15] + kDest;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c018f48);
copied:
    f.st32(r[15] + kDest, 0);
    f.st32(r[15] + kDest + 4, 0);
    if (f.ld32(r[14] + ui::kNaturalSize) == 0) {
        r[4] = r[15] + kDest;
        r[5] = 2;
        f.call_reg(kShrink, 0x8c018f5a);
        goto placed;
    }
    {
        const u32 root = f.ld32(ui::kRootWord);
        const u32 w = fpu::ftrc_value(float(s32(f.ld32(r[14] + ui::kMarkSource + 8))) *
                                      real(f, root + ui::kTextScaleX));
        const u32 h = fpu::ftrc_value(float(s32(f.ld32(r[14] + ui::kMarkSource + 12))) *
                                      real(f, root + ui::kTextScaleY));
        const u32 d = r[15] + kDest;
        f.st32(d, u32(s32(f.ld32(d + 8) - w) >> 1));
        f.st32(d + 4, u32(s32(f.ld32(d + 12) - h) >> 1));
        f.st32(d + 8, w);
        f.st32(d + 12, h);
    }
placed:
    f.st32(r[15], r[15] + kColour);
    r[4] = r[14];
    r[5] = r[15] + kDest;
    r[6] = r[14] + ui::kMarkSource;
    r[7] = f.ld32(r[14] + ui::kBoxIconSheet);
    f.call(0x8c0176a2, fn_8c0176a2, 0x8c018fb4);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018fd0) { debug_ui_click::press<0x8c018fd0>(ctx, mem, resume_pc); }

// Release: r14 the box; the click toggles (or marks a radio box and clears its group), then
// notifies with the 32-byte notice at sp.
TAVUN_FUNCTION(fn_8c019014) {
    Fn f(ctx, mem, resume_pc, 0x8c019014);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c019014: goto entry;
    case 0x8c019040: goto marked;
    case 0x8c01905a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= ui::kNoticeBytes;
    r[14] = r[4];
    if ((f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) == 0) goto done;
    if (f.ld32(r[14] + ui::kArmed) != 1) goto done;
    f.st32(r[14] + ui::kArmed, 0);
    if (s32(f.ld32(r[14] + ui::kRadioGroup)) >= 0) {
        f.st32(r[14] + ui::kCheckState, 1);
        r[4] = r[14];
        f.call(0x8c0190a6, fn_8c0190a6, 0x8c019040);
    } else {
        f.st32(r[14] + ui::kCheckState, f.ld32(r[14] + ui::kCheckState) == 0 ? 1 : 0);
    }
marked:
    f.st32(r[15], r[14]);
    r[4] = f.ld32(r[14] + ui::kFrame);
    r[5] = ui::kMsgNotify;
    r[6] = ui::kNotifyClick;
    r[7] = r[15];
    f.call_reg(kSend, 0x8c01905a);
done:
    r[0] = 0;
    r[15] += ui::kNoticeBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01906e) {
    debug_ui_click::pointer_report<0x8c01906e, 0x8c019096>(ctx, mem, resume_pc);
}

// Radio exclusion: r14 the box, r13 the index into the parent's children, r12 the sibling.
TAVUN_FUNCTION(fn_8c0190a6) {
    Fn f(ctx, mem, resume_pc, 0x8c0190a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0190a6: goto entry;
    case 0x8c0190c0: goto next_sibling;
    case 0x8c0190d8: goto kind_read;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + ui::kParent);
    if (r[1] == 0 || f.ld32(r[1] + ui::kChildren) == 0) goto done;
    r[13] = 0;
next_sibling:
    r[1] = f.ld32(f.ld32(r[14] + ui::kParent) + ui::kChildren);
    if (s32(r[13]) >= s32(f.ld32(r[1] + ui::kCount))) goto done;
    r[12] = f.ld32(f.ld32(r[1] + ui::kItems) + 4 * r[13]);
    if (r[12] == 0) goto sibling_done;
    r[4] = r[12];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c0190d8);
kind_read:
    if (r[0] != ui::kKindCheckBox) goto sibling_done;
    r[2] = f.ld32(r[12] + ui::kRadioGroup);
    if (r[2] != f.ld32(r[14] + ui::kRadioGroup) || s32(r[2]) < 0 || r[12] == r[14])
        goto sibling_done;
    f.st32(r[12] + ui::kCheckState, 0);
sibling_done:
    r[13] += 1;
    f.loop_head(0x8c0190c0);
    goto next_sibling;
done:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c018d54, fn_8c018d54, 0x8c018d5a),
    TAVUN_ROW(0x8c018d5a, fn_8c018d5a, 0x8c018d5e),
    TAVUN_ROW(0x8c018d5e, fn_8c018d5e, 0x8c018d62),
    TAVUN_ROW(0x8c018d62, fn_8c018d62, 0x8c018d66),
    TAVUN_ROW(0x8c018d66, fn_8c018d66, 0x8c018d6a),
    TAVUN_ROW(0x8c018d6a, fn_8c018d6a, 0x8c018d6e),
    TAVUN_ROW(0x8c018d6e, fn_8c018d6e, 0x8c018d72),
    TAVUN_ROW(0x8c018d72, fn_8c018d72, 0x8c018d76),
    TAVUN_ROW(0x8c018d76, fn_8c018d76, 0x8c018d8a),
    TAVUN_ROW(0x8c018d8a, fn_8c018d8a, 0x8c018da0),
    TAVUN_ROW(0x8c018da0, fn_8c018da0, 0x8c018e08),
    TAVUN_ROW(0x8c018e08, fn_8c018e08, 0x8c018e1e),
    TAVUN_ROW(0x8c018e1e, fn_8c018e1e, 0x8c018e24),
    TAVUN_ROW(0x8c018e24, fn_8c018e24, 0x8c018e46),
    TAVUN_ROW(0x8c018e46, fn_8c018e46, 0x8c018e58),
    TAVUN_ROW(0x8c018e58, fn_8c018e58, 0x8c018ede),
    TAVUN_ROW(0x8c018ede, fn_8c018ede, 0x8c018ef0),
    TAVUN_ROW(0x8c018ef0, fn_8c018ef0, 0x8c018ef6),
    TAVUN_ROW(0x8c018ef6, fn_8c018ef6, 0x8c018efc),
    TAVUN_ROW(0x8c018efc, fn_8c018efc, 0x8c018f02),
    TAVUN_ROW(0x8c018f02, fn_8c018f02, 0x8c018f0e),
    TAVUN_ROW(0x8c018f0e, fn_8c018f0e, 0x8c018fd0),
    TAVUN_ROW(0x8c018fd0, fn_8c018fd0, 0x8c019014),
    TAVUN_ROW(0x8c019014, fn_8c019014, 0x8c01906e),
    TAVUN_ROW(0x8c01906e, fn_8c01906e, 0x8c0190a6),
    TAVUN_ROW(0x8c0190a6, fn_8c0190a6, 0x8c019130),
};

}  // namespace orvex::gen
