// The debug UI root record. Every component comes from the root's operator new, whose call
// site is the caller the heap records. A component whose allocation fails is left 0, and every
// later step on it is skipped (its constructor, the ring set-up, the pointer's and the
// texture's set-up, a font's set-up, the font list's appends and the font choice, the
// desktop's placement); a missing font stays listed as 0 so the indices keep their sizes, and
// the font choice leaves the text scale alone for it. Destruction goes through each
// component's class, in a fixed order, and leaves the focus and the open popup alone.
#include "gen/tavun_part_00/debug_ui_root.h"

#include "gen/fpu.h"
#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_02/keyboard_console.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kPointerConstructor = 0x8c02cd36;
constexpr u32 kTextureConstructor = 0x8c02c99a;
constexpr u32 kDesktopConstructor = 0x8c02f1c8;
constexpr u32 kPointerTexture = 0x8c02ce3c;
constexpr u32 kPointerBounds = 0x8c02ce58;
constexpr u32 kPointerShapeSet = 0x8c02d40c;
constexpr u32 kTextureLoad = 0x8c02cb2a;
constexpr u32 kFrameStyle = 0x8c019fb0;
constexpr u32 kOpenConsole = 0x8c02fdc2;
constexpr u32 kCloseConsole = 0x8c02fe70;

// The components made one after the other: size, constructor, field.
struct Component {
    u32 size;
    u32 constructor;
    GuestFn translated;  // null: called by address
    u32 field;
};
const Component kComponents[] = {
    {ui::kPointerBytes, kPointerConstructor, nullptr, ui::kPointer},
    {ui::kTextureBytes, kTextureConstructor, nullptr, ui::kTexture},
    {ui::kFontBytes, 0x8c0166f2, fn_8c0166f2, ui::kFontSmall},
    {ui::kFontBytes, 0x8c0166f2, fn_8c0166f2, ui::kFontMedium},
    {ui::kFontBytes, 0x8c0166f2, fn_8c0166f2, ui::kFontLarge},
    {ui::kListBytes, 0x8c02bb60, fn_8c02bb60, ui::kFontList},
    {48, 0x8c02bdc2, fn_8c02bdc2, ui::kMessageRing},
    {ui::kListBytes, 0x8c02bb60, fn_8c02bb60, ui::kUpdateList},
    {96, 0x8c02bfd0, fn_8c02bfd0, ui::kCommandLine},
    {ui::kListBytes, 0x8c02bb60, fn_8c02bb60, ui::kHookIds},
    {ui::kListBytes, 0x8c02bb60, fn_8c02bb60, ui::kHookFunctions},
};
constexpr u32 kComponentCount = 11;
constexpr u32 kComponentSteps = 0x8c018560;  // step k: allocation return +0x10k, constructor +8

// The three fonts over the one texture: sheet origin, pitch, glyph size, cell size.
struct FontSetup {
    u32 field;
    u32 sheet_x, sheet_y, pitch_x, pitch_y, glyph_width, glyph_height, cell_width, cell_height;
};
const FontSetup kFonts[] = {
    {ui::kFontSmall, 0, 192, 5, 8, 5, 8, 5, 8},
    {ui::kFontMedium, 0, 112, 8, 11, 6, 11, 6, 11},
    {ui::kFontLarge, 0, 0, 12, 16, 12, 16, 12, 16},
};
constexpr u32 kFontCount = 3;
constexpr u32 kFontSteps = 0x8c018680;    // step k: texture return +0x10k, metrics +8
constexpr u32 kAppendSteps = 0x8c0186c0;  // step k: append return +4k

// Components destroyed in this order.
const u32 kOwned[] = {ui::kCommandLine, ui::kPointer,    ui::kFontSmall,  ui::kFontMedium,
                      ui::kFontLarge,   ui::kTexture,    ui::kFontList,   ui::kDesktop,
                      ui::kUpdateList,  ui::kMessageRing, ui::kHookIds,   ui::kHookFunctions};
constexpr u32 kOwnedCount = 12;
constexpr u32 kDestroySteps = 0x8c0183a0;  // step k: destroy return +0x10k

// The rectangle {0, 0, screen width, screen height} at r15.
void screen_rect(Fn& f) {
    const u32 root = f.r[14];
    f.st32(f.r[15], 0);
    f.st32(f.r[15] + 4, 0);
    f.st32(f.r[15] + 8, f.ld32(root + ui::kScreenWidth));
    f.st32(f.r[15] + 12, f.ld32(root + ui::kScreenHeight));
}

}  // namespace

// Operator new and delete.
TAVUN_FUNCTION(fn_8c0182f4) {
    debug_ui_lifetime::allocation_entry<0x8c0182f4>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0182fa) {
    debug_ui_lifetime::release_entry<0x8c0182fa>(ctx, mem, resume_pc);
}

// Base initialisation: r14 the root.
TAVUN_FUNCTION(fn_8c018300) {
    Fn f(ctx, mem, resume_pc, 0x8c018300);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018300: goto entry;
    case 0x8c01830e: goto header;
    case 0x8c01831a: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02ba8e, fn_8c02ba8e, 0x8c01830e);
header:
    r[4] = r[14];
    r[5] = ui::kKindRoot;
    r[6] = ui::kRootName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c01831a);
named:
    f.st32(r[14] + ui::kTextureSerial, u32(ui::kFirstTextureSerial));
    for (u32 field : {ui::kInputX, ui::kInputY, ui::kInputStatus, ui::kInputStatus + 4,
                      ui::kInputStatus + 8, ui::kOpenPopup, ui::kPointer, ui::kFontSmall,
                      ui::kFontMedium, ui::kFontLarge, ui::kTexture, ui::kFocus, ui::kDesktop,
                      ui::kRootWord84, ui::kHookIds, ui::kHookFunctions})
        f.st32(r[14] + field, 0);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018358) {
    Fn f(ctx, mem, resume_pc, 0x8c018358);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018358: goto entry;
    case 0x8c018366: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + ui::kClassTable, ui::kRootClass);
    f.call(0x8c018300, fn_8c018300, 0x8c018366);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Destructor body: r14 the root; the console closed, then each owned component destroyed with
// flags 1 (a step per field, worked out again from the resume pc), then the header.
TAVUN_FUNCTION(fn_8c018388) {
    Fn f(ctx, mem, resume_pc, 0x8c018388);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c018388: goto entry;
    case 0x8c018398: goto closed;
    case 0x8c018500: goto done;
    default:
        if ((step = step_at(f.at(), kDestroySteps, kOwnedCount, 0x10)) < 0) return f.miss();
        goto destroyed;
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(ui::kConsole);
    f.call(kCloseConsole, fn_8c02fe70, 0x8c018398);
closed:
    for (step = 0; step < int(kOwnedCount); ++step) {
        r[2] = f.ld32(r[14] + kOwned[step]);
        if (r[2] == 0) continue;
        r[5] = 1;
        debug_ui_class::call_slot(f, r[2], ui::kSlotDestroy, kDestroySteps + 0x10 * u32(step));
    destroyed:
        f.st32(r[14] + kOwned[step], 0);
    }

    r[4] = r[14];
    f.call(0x8c02baba, fn_8c02baba, 0x8c018500);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c018512) {
    debug_ui_lifetime::deleting_destructor<0x8c018512, 0x8c018388, 0x8c0182fa>(
        ctx, mem, resume_pc, fn_8c018388, fn_8c0182fa);
}

TAVUN_FUNCTION(fn_8c018534) {
    debug_ui_lifetime::destructor<0x8c018534, 0x8c018388>(ctx, mem, resume_pc, fn_8c018388);
}

// Component construction: r14 the root, a 16-byte rectangle at r15. The components, the fonts
// and the appends are step tables whose step the resume pc gives back.
TAVUN_FUNCTION(fn_8c018554) {
    Fn f(ctx, mem, resume_pc, 0x8c018554);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c018554: goto entry;
    case 0x8c018630: goto display_word;
    case 0x8c018640: goto ring_set_up;
    case 0x8c018648: goto ring_reset;
    case 0x8c018660: goto pointer_texture;
    case 0x8c018668: goto pointer_bounds;
    case 0x8c018670: goto pointer_shape;
    case 0x8c018678: goto texture_loaded;
    case 0x8c0186e0: goto font_chosen;
    case 0x8c0186f0: goto desktop_allocated;
    case 0x8c0186f8: goto desktop_made;
    case 0x8c018700: goto desktop_moved;
    case 0x8c018708: goto desktop_docked;
    case 0x8c018710: goto desktop_styled;
    case 0x8c018720: goto console_opened;
    default:
        if ((step = step_at(f.at(), kComponentSteps, kComponentCount, 0x10)) >= 0) goto allocated;
        if ((step = step_at(f.at(), kComponentSteps + 8, kComponentCount, 0x10)) >= 0) goto constructed;
        if ((step = step_at(f.at(), kFontSteps, kFontCount, 0x10)) >= 0) goto font_shared;
        if ((step = step_at(f.at(), kFontSteps + 8, kFontCount, 0x10)) >= 0) goto font_sized;
        if ((step = step_at(f.at(), kAppendSteps, kFontCount)) >= 0) goto appended;
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    for (step = 0; step < int(kComponentCount); ++step) {
        r[4] = kComponents[step].size;
        f.call(0x8c0182f4, fn_8c0182f4, kComponentSteps + 0x10 * u32(step));
    allocated:
        if (r[0] != 0) {
            r[4] = r[0];
            r[5] = 0;
            if (kComponents[step].translated != nullptr)
                f.call(kComponents[step].constructor, kComponents[step].translated,
                       kComponentSteps + 0x10 * u32(step) + 8);
            else
                f.call_reg(kComponents[step].constructor, kComponentSteps + 0x10 * u32(step) + 8);
        }
    constructed:
        f.st32(r[14] + kComponents[step].field, r[0]);
    }
    // The screen and its scale.
    f.st32(r[14] + ui::kScreenWidth, fpu::ftrc_value(fpu::from_bits(f.ld32(ui::kRenderView + 40))));
    f.st32(r[14] + ui::kScreenHeight, fpu::ftrc_value(fpu::from_bits(f.ld32(ui::kRenderView + 44))));
    f.st32(r[14] + ui::kScaleX, fpu::bits(1.0f));
    f.st32(r[14] + ui::kScaleY, fpu::bits(1.0f));
    if (f.ld32(r[14] + ui::kScreenWidth) == 1280) f.st32(r[14] + ui::kScaleX, fpu::bits(2.0f));
    if (f.ld32(ui::kDisplayMode) != 0xffffffffu) goto display_chosen;
    f.st32(ui::kDisplayMode, 1);
    f.call(0x8c0115a8, fn_8c0115a8, 0x8c018630);
display_word: {
    const bool small = f.ld32(r[14] + ui::kScreenWidth) == 320 || f.ld32(r[14] + ui::kScreenHeight) == 240;
    if ((r[0] & 1) != 0) {
        if (small) f.st32(ui::kDisplayMode, 0);
    } else if (!small) {
        f.st32(ui::kDisplayMode, 2);
    }
}
display_chosen:
    r[4] = f.ld32(r[14] + ui::kMessageRing);
    if (r[4] == 0) goto ring_reset;
    r[5] = ui::kMessageBytes;
    r[6] = 256;
    f.call(0x8c02be38, fn_8c02be38, 0x8c018640);
ring_set_up:
    r[4] = f.ld32(r[14] + ui::kMessageRing);
    f.call(0x8c02be64, fn_8c02be64, 0x8c018648);
ring_reset:
    f.st32(r[14] + ui::kIconSheet, f.ld32(r[14] + ui::kTexture));
    r[4] = f.ld32(r[14] + ui::kPointer);
    if (r[4] == 0) goto pointer_shape;
    r[5] = f.ld32(r[14] + ui::kTexture);
    f.call_reg(kPointerTexture, 0x8c018660);
pointer_texture:
    screen_rect(f);
    r[4] = f.ld32(r[14] + ui::kPointer);
    r[5] = r[15];
    f.call_reg(kPointerBounds, 0x8c018668);
pointer_bounds:
    r[4] = f.ld32(r[14] + ui::kPointer);
    r[5] = 0;
    f.call_reg(kPointerShapeSet, 0x8c018670);
pointer_shape:
    r[4] = f.ld32(r[14] + ui::kTexture);
    if (r[4] == 0) goto texture_loaded;
    r[5] = ui::kTextureList;
    f.call_reg(kTextureLoad, 0x8c018678);
texture_loaded:
    for (step = 0; step < int(kFontCount); ++step) {
        if (f.ld32(r[14] + kFonts[step].field) == 0) continue;
        f.push(kFonts[step].pitch_y);
        f.push(kFonts[step].pitch_x);
        r[4] = f.ld32(r[14] + kFonts[step].field);
        r[5] = f.ld32(r[14] + ui::kTexture);
        r[6] = kFonts[step].sheet_x;
        r[7] = kFonts[step].sheet_y;
        f.call(0x8c016808, fn_8c016808, kFontSteps + 0x10 * u32(step));
    font_shared:
        r[15] += 8;
        f.push(kFonts[step].cell_height);
        r[4] = f.ld32(r[14] + kFonts[step].field);
        r[5] = kFonts[step].glyph_width;
        r[6] = kFonts[step].glyph_height;
        r[7] = kFonts[step].cell_width;
        f.call(0x8c01684c, fn_8c01684c, kFontSteps + 0x10 * u32(step) + 8);
    font_sized:
        r[15] += 4;
    }
    if (f.ld32(r[14] + ui::kFontList) == 0) goto font_chosen;
    for (step = 0; step < int(kFontCount); ++step) {
        r[4] = f.ld32(r[14] + ui::kFontList);
        r[5] = f.ld32(r[14] + kFonts[step].field);
        f.call(0x8c02bc42, fn_8c02bc42, kAppendSteps + 4 * u32(step));
    appended:;
    }
    r[4] = r[14];
    r[5] = f.ld32(ui::kDisplayMode);
    f.call(0x8c018c34, fn_8c018c34, 0x8c0186e0);
font_chosen:
    r[4] = 552;
    f.call(0x8c0182f4, fn_8c0182f4, 0x8c0186f0);
desktop_allocated:
    if (r[0] != 0) {
        r[4] = r[0];
        r[5] = 0;
        f.call_reg(kDesktopConstructor, 0x8c0186f8);
    }
desktop_made:
    f.st32(r[14] + ui::kDesktop, r[0]);
    if (r[0] == 0) goto desktop_styled;
    screen_rect(f);
    r[4] = f.ld32(r[14] + ui::kDesktop);
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c018700);
desktop_moved:
    r[4] = f.ld32(r[14] + ui::kDesktop);
    r[5] = ui::kDockNone;
    f.call(0x8c016f58, fn_8c016f58, 0x8c018708);
desktop_docked:
    r[4] = f.ld32(r[14] + ui::kDesktop);
    r[5] = 0;
    f.call(kFrameStyle, fn_8c019fb0, 0x8c018710);
desktop_styled:
    r[4] = 0;
    f.call(kOpenConsole, fn_8c02fdc2, 0x8c018720);
console_opened:
    f.st32(ui::kConsole, r[0]);
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Font choice: r14 the root; a mode past the font list selects index 1.
TAVUN_FUNCTION(fn_8c018c34) {
    Fn f(ctx, mem, resume_pc, 0x8c018c34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c018c34: goto entry;
    case 0x8c018c50: goto font_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (s32(r[5]) >= s32(f.ld32(f.ld32(r[14] + ui::kFontList) + ui::kCount))) r[5] = 1;
    f.st32(r[14] + ui::kFontIndex, r[5]);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c018c50);
font_found:
    if (r[0] == 0) goto done;
    ctx.fr[1] = fpu::from_bits(f.ld32(r[0] + ui::kCellWidthF)) /
                fpu::from_bits(f.ld32(ui::kTextScaleXDivisor));
    f.st32(r[14] + ui::kTextScaleX, fpu::bits(ctx.fr[1]));
    ctx.fr[1] = fpu::from_bits(f.ld32(r[0] + ui::kLineHeightF)) /
                fpu::from_bits(f.ld32(ui::kTextScaleYDivisor));
    f.st32(r[14] + ui::kTextScaleY, fpu::bits(ctx.fr[1]));
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0182f4, fn_8c0182f4, 0x8c0182fa),
    TAVUN_ROW(0x8c0182fa, fn_8c0182fa, 0x8c018300),
    TAVUN_ROW(0x8c018300, fn_8c018300, 0x8c018358),
    TAVUN_ROW(0x8c018358, fn_8c018358, 0x8c018388),
    TAVUN_ROW(0x8c018388, fn_8c018388, 0x8c018512),
    TAVUN_ROW(0x8c018512, fn_8c018512, 0x8c018534),
    TAVUN_ROW(0x8c018534, fn_8c018534, 0x8c018554),
    TAVUN_ROW(0x8c018554, fn_8c018554, 0x8c018850),
    TAVUN_ROW(0x8c018c34, fn_8c018c34, 0x8c018c6e),
};

}  // namespace orvex::gen
