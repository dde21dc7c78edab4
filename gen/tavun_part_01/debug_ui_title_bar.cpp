// The title bar draws its caption on a shaded background in a two-colour frame, dimmed while its
// window lacks the focus, and hands every pointer message on to its window, so pressing and
// dragging it moves the window.
#include "gen/tavun_part_01/debug_ui_title_bar.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_root_services.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kKindTitleBar = tools::kKindTitleBar;

// The draw routine's frame: colour copies, then the local rectangle.
constexpr u32 kDrawFrame = 44;
constexpr u32 kBackground = 0, kFrameColours = 16, kCaptionColour = 24, kLocalRect = 28;

u32 half_bright(u32 c) { return (c & 0xff000000u) | ((c & 0x00fefefeu) >> 1); }

// The pass-on routines: slot `slot` of the owner window, as a tail transfer.
void pass_on(Fn& f, u32 slot, u32 site) {
    debug_ui_class::jump_slot(f, f.ld32(f.r[4] + ui::kFrame), slot, site);
}

}  // namespace

// r14 the object, r13-r11 the default records 3, 4 and 5; the copy loop counts in r0.
TAVUN_FUNCTION(fn_8c02d484) {
    Fn f(ctx, mem, resume_pc, 0x8c02d484);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d484: goto entry;
    case 0x8c02d496: goto initialised;
    case 0x8c02d4a2: goto tagged;
    case 0x8c02d4aa: goto record_3;
    case 0x8c02d4b2: goto record_4;
    case 0x8c02d4ba: goto record_5;
    case 0x8c02d4c0: goto copy;
    case 0x8c02d4dc: goto text_copied;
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
    f.call(tools::kObjectInit, fn_8c017454, 0x8c02d496);
initialised:
    r[4] = r[14];
    r[5] = kKindTitleBar;
    r[6] = tools::kTitleBarTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02d4a2);
tagged:
    r[4] = 3;
    f.call(0x8c01b52a, fn_8c01b52a, 0x8c02d4aa);
record_3:
    r[13] = r[0];
    r[4] = 4;
    f.call(0x8c01b52a, fn_8c01b52a, 0x8c02d4b2);
record_4:
    r[12] = r[0];
    r[4] = 5;
    f.call(0x8c01b52a, fn_8c01b52a, 0x8c02d4ba);
record_5:
    r[11] = r[0];
    r[0] = 0;
copy:
    f.st32(r[14] + tools::kTitleBackground + 4 * r[0], f.ld32(r[13] + 4 * r[0]));
    f.st32(r[14] + tools::kTitleFrame + 4 * r[0], f.ld32(r[12] + 4 * r[0]));
    r[0] += 1;
    if (r[0] < 4) {
        f.loop_head(0x8c02d4c0);
        goto copy;
    }
    f.st32(r[14] + tools::kTitleTextColour, f.ld32(r[11]));
    r[0] = r[14] + tools::kTitleText;
    r[1] = tools::kTitleBarDefaultText;
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c02d4dc);
text_copied:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d504) {
    Fn f(ctx, mem, resume_pc, 0x8c02d504);
    switch (f.at()) {
    case 0x8c02d504: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c02d506;
    return f.jump(tools::kObjectDestroyBody, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c02d53e) {
    Fn f(ctx, mem, resume_pc, 0x8c02d53e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d53e: goto entry;
    case 0x8c02d54c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = r[4] + tools::kTitleText;
    r[1] = r[5];
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c02d54c);
copied:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the object, r13 the text style.
TAVUN_FUNCTION(fn_8c02d588) {
    Fn f(ctx, mem, resume_pc, 0x8c02d588);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d588: goto entry;
    case 0x8c02d59a: goto style_found;
    case 0x8c02d5a8: goto background_copied;
    case 0x8c02d5b6: goto frame_copied;
    case 0x8c02d5c8: goto focus_read;
    case 0x8c02d5f6: goto rect_copied;
    case 0x8c02d606: goto background_drawn;
    case 0x8c02d614: goto frame_drawn;
    case 0x8c02d620: goto coloured;
    case 0x8c02d66a: goto placed;
    case 0x8c02d676: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kDrawFrame;
    r[14] = r[4];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c02d59a);
style_found:
    r[13] = r[0];
    r[4] = r[15] + kBackground;
    r[5] = r[14] + tools::kTitleBackground;
    r[6] = 4;
    f.call(0x8c022b14, fn_8c022b14, 0x8c02d5a8);
background_copied:
    r[4] = r[15] + kFrameColours;
    r[5] = r[14] + tools::kTitleFrame;
    r[6] = 2;
    f.call(0x8c022b14, fn_8c022b14, 0x8c02d5b6);
frame_copied:
    f.st32(r[15] + kCaptionColour, f.ld32(r[14] + tools::kTitleTextColour));
    r[4] = f.ld32(r[14] + ui::kFrame);
    if (r[4] == 0) goto undimmed;
    f.call(tools::kWindowHasFocus, fn_8c01a27e, 0x8c02d5c8);
focus_read:
    if (r[0] != 0) goto undimmed;
    for (u32 i = 0; i < 6; ++i) {  // four background and two frame colours
        const u32 a = r[15] + kBackground + 4 * i;
        f.st32(a, half_bright(f.ld32(a)));
    }
    f.st32(r[15] + kCaptionColour, f.ld32(r[15] + kCaptionColour) & 0x80ffffffu);
undimmed:
    r[0] = 16;
    r[1] = r[15] + kLocalRect;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c02d5f6);
rect_copied:
    f.st32(r[15] + kLocalRect, 0);
    f.st32(r[15] + kLocalRect + 4, 0);
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[15] + kBackground;
    f.call(tools::kFillQuad, fn_8c017b0c, 0x8c02d606);
background_drawn:
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[15] + kFrameColours;
    f.call(tools::kFrameRect, fn_8c017cf8, 0x8c02d614);
frame_drawn:
    r[4] = r[13];
    r[5] = r[15] + kCaptionColour;
    f.call(0x8c016844, fn_8c016844, 0x8c02d620);
coloured: {
    const s32 fx = s32(f.ld32(r[14] + tools::kFreeArea)), fy = s32(f.ld32(r[14] + tools::kFreeArea + 4));
    const s32 fh = s32(f.ld32(r[14] + tools::kFreeArea + 12));
    const s32 x = s32(f.ld32(r[14] + ui::kRectX)), y = s32(f.ld32(r[14] + ui::kRectY));
    const s32 height = s32(f.ld32(r[13] + tools::kFontGlyphHeight));
    r[4] = r[14];
    r[5] = u32(fx - x + 2);
    r[6] = u32(fy + fh / 2 - y - height / 2);
}
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c02d66a);
placed:
    r[4] = r[14];
    r[5] = r[14] + tools::kTitleText;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c02d676);
done:
    r[0] = 0;
    r[15] += kDrawFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d6a8) {
    Fn f(ctx, mem, resume_pc, 0x8c02d6a8);
    switch (f.at()) {
    case 0x8c02d6a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return pass_on(f, ui::kSlotOnCode4, 0x8c02d6b6);
}

TAVUN_FUNCTION(fn_8c02d6c8) {
    Fn f(ctx, mem, resume_pc, 0x8c02d6c8);
    switch (f.at()) {
    case 0x8c02d6c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return pass_on(f, ui::kSlotOnCode5, 0x8c02d6d6);
}

TAVUN_FUNCTION(fn_8c02d728) {
    Fn f(ctx, mem, resume_pc, 0x8c02d728);
    switch (f.at()) {
    case 0x8c02d728: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return pass_on(f, ui::kSlotOnPointer, 0x8c02d736);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02d484, fn_8c02d484, 0x8c02d4ee),
    TAVUN_ROW(0x8c02d504, fn_8c02d504, 0x8c02d50a),
    TAVUN_ROW(0x8c02d53e, fn_8c02d53e, 0x8c02d588),
    TAVUN_ROW(0x8c02d588, fn_8c02d588, 0x8c02d6a8),
    TAVUN_ROW(0x8c02d6a8, fn_8c02d6a8, 0x8c02d6c8),
    TAVUN_ROW(0x8c02d6c8, fn_8c02d6c8, 0x8c02d728),
    TAVUN_ROW(0x8c02d728, fn_8c02d728, 0x8c02d74c),
};

}  // namespace orvex::gen
