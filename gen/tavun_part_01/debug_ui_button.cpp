// A push button shows a label or a part of a texture, centred on a shaded background in a
// two-colour frame; while pressed the frame swaps its look and the content moves by a pixel.
// A disabled button shows its content in grey. Float sizes truncate and saturate.
#include "gen/tavun_part_01/debug_ui_button.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_object.h"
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
namespace tools = debug_ui_tools;

// The draw routine's frame: the picture routine's stack argument, R, the content rectangle and
// the content colour.
constexpr u32 kDrawFrame = 40;
constexpr u32 kStackArg = 0, kLocalRect = 4, kContentRect = 20, kContentColour = 36;

// fr1 = fr1 x the float at `a`, truncated into the result.
u32 scaled(Fn& f, u32 a) {
    f.fld(2, a);
    fpu::fmul(f.c, 2, 1);
    fpu::ftrc(f.c, 1);
    return f.c.fpul;
}

}  // namespace

// r14 the object.
TAVUN_FUNCTION(fn_8c02d798) {
    Fn f(ctx, mem, resume_pc, 0x8c02d798);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d798: goto entry;
    case 0x8c02d7a6: goto initialised;
    case 0x8c02d7b0: goto tagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(tools::kObjectInit, fn_8c017454, 0x8c02d7a6);
initialised:
    r[4] = r[14];
    r[5] = tools::kKindButton;
    r[6] = tools::kButtonTag;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c02d7b0);
tagged:
    f.st32(r[14] + tools::kButtonPicture, 0);
    f.st32(r[14] + tools::kButtonPressed, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d7d4) {
    Fn f(ctx, mem, resume_pc, 0x8c02d7d4);
    switch (f.at()) {
    case 0x8c02d7d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c02d7d6;
    return f.jump(tools::kObjectDestroyBody, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c02d80e) {
    Fn f(ctx, mem, resume_pc, 0x8c02d80e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d80e: goto entry;
    case 0x8c02d81c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = r[4] + tools::kButtonLabel;
    r[1] = r[5];
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c02d81c);
copied:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d826) {
    Fn f(ctx, mem, resume_pc, 0x8c02d826);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d826: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + tools::kButtonPicture, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02d82c) {
    Fn f(ctx, mem, resume_pc, 0x8c02d82c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d82c: goto entry;
    case 0x8c02d83c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = 16;
    r[1] = r[4] + tools::kButtonPictureRect;
    r[2] = r[5];
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c02d83c);
copied:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the button, r13 the text style, r12 and r11 the content's width and height.
TAVUN_FUNCTION(fn_8c02d86c) {
    Fn f(ctx, mem, resume_pc, 0x8c02d86c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02d86c: goto entry;
    case 0x8c02d884: goto style_found;
    case 0x8c02d896: goto rect_copied;
    case 0x8c02d8a6: goto background_drawn;
    case 0x8c02d8f0: goto measured;
    case 0x8c02d94e: goto framed;
    case 0x8c02d96a: goto framed;
    case 0x8c02d976: goto enabled_read;
    case 0x8c02d9a2: goto content_drawn;
    case 0x8c02d9b2: goto coloured;
    case 0x8c02d9c2: goto placed;
    case 0x8c02d9ce: goto content_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kDrawFrame;
    r[14] = r[4];
    r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c02d884);
style_found:
    r[13] = r[0];
    r[0] = 16;
    r[1] = r[15] + kLocalRect;
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c02d896);
rect_copied:
    f.st32(r[15] + kLocalRect, 0);
    f.st32(r[15] + kLocalRect + 4, 0);
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[14] + tools::kTitleBackground;
    f.call(tools::kFillQuad, fn_8c017b0c, 0x8c02d8a6);
background_drawn:
    if (f.ld32(r[14] + tools::kButtonPicture) == 0) goto label_size;
    ctx.fpul = f.ld32(r[14] + tools::kButtonPictureRect + 8);
    fpu::float_(ctx, 1);
    r[12] = scaled(f, f.ld32(ui::kRootWord) + ui::kTextScaleX);
    ctx.fpul = f.ld32(r[14] + tools::kButtonPictureRect + 12);
    fpu::float_(ctx, 1);
    r[11] = scaled(f, f.ld32(ui::kRootWord) + ui::kTextScaleY);
    goto place;
label_size:
    r[4] = r[14] + tools::kButtonLabel;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c02d8f0);
measured:
    ctx.fr[1] = float(r[0]);  // the length, unsigned
    r[12] = scaled(f, r[13] + tools::kFontAdvance);
    f.fld(1, r[13] + tools::kFontLineHeight);
    fpu::ftrc(ctx, 1);
    r[11] = ctx.fpul;
place: {
    const u32 pressed = f.ld32(r[14] + tools::kButtonPressed) == 1 ? 1 : 0;
    const s32 w = s32(f.ld32(r[14] + ui::kRectWidth)), h = s32(f.ld32(r[14] + ui::kRectHeight));
    f.st32(r[15] + kContentRect, u32((w - s32(r[12])) / 2 + s32(pressed)));
    f.st32(r[15] + kContentRect + 4, u32((h - s32(r[11])) / 2 + s32(pressed)));
    f.st32(r[15] + kContentRect + 8, r[12]);
    f.st32(r[15] + kContentRect + 12, r[11]);
    r[4] = r[14];
    r[5] = r[15] + kLocalRect;
    r[6] = r[14] + tools::kTitleFrame;
    if (pressed) goto pressed_frame;
}
    f.call(tools::kFrameRect, fn_8c017cf8, 0x8c02d94e);
    goto framed;
pressed_frame:
    f.call(tools::kPressedFrameRect, fn_8c017df2, 0x8c02d96a);
framed:
    r[4] = r[14];
    f.call(0x8c016fce, fn_8c016fce, 0x8c02d976);
enabled_read:
    f.st32(r[15] + kContentColour,
           r[0] == 1 ? f.ld32(r[14] + tools::kTitleTextColour) : tools::kDisabledColour);
    r[7] = f.ld32(r[14] + tools::kButtonPicture);
    if (r[7] == 0) goto label;
    f.st32(r[15] + kStackArg, r[15] + kContentColour);
    r[4] = r[14];
    r[5] = r[15] + kContentRect;
    r[6] = r[14] + tools::kButtonPictureRect;
    f.call(tools::kDrawPicture, fn_8c0176a2, 0x8c02d9a2);
    goto content_drawn;
label:
    r[4] = r[13];
    r[5] = r[15] + kContentColour;
    f.call(0x8c016844, fn_8c016844, 0x8c02d9b2);
coloured:
    r[4] = r[14];
    r[5] = f.ld32(r[15] + kContentRect);
    r[6] = f.ld32(r[15] + kContentRect + 4);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c02d9c2);
placed:
    r[4] = r[14];
    r[5] = r[14] + tools::kButtonLabel;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c02d9ce);
content_drawn:
    r[0] = 0;
    r[15] += kDrawFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02d798, fn_8c02d798, 0x8c02d7be),
    TAVUN_ROW(0x8c02d7d4, fn_8c02d7d4, 0x8c02d7da),
    TAVUN_ROW(0x8c02d80e, fn_8c02d80e, 0x8c02d826),
    TAVUN_ROW(0x8c02d826, fn_8c02d826, 0x8c02d82c),
    TAVUN_ROW(0x8c02d82c, fn_8c02d82c, 0x8c02d86c),
    TAVUN_ROW(0x8c02d86c, fn_8c02d86c, 0x8c02da20),
};

}  // namespace orvex::gen
