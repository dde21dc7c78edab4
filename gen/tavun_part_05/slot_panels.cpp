// Team slot panel task. Frame (984 bytes below pr): +0x008 the QuadList, +0x010 room for ten
// QuadEntries (at most six are used), +0x3d0 the work record, +0x3d4 the TaskRecord. Every quad
// goes through the plain append, in layer order; the panel's texture set is selected and the
// list drawn at the panel's origin on every run.
#include "gen/tavun_part_05/slot_panels.h"

#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sp = slot_panel;
constexpr u32 kFrame = 984;
constexpr u32 kList = 0x008, kEntries = 0x010, kWork = 0x3d0, kTask = 0x3d4;
constexpr u32 kAtlas = 1024;
constexpr u32 kPitch = 152;
constexpr u32 kFlashStep = 18;

QuadArgs cell(u32 src_x, u32 src_y) {
    return {.texture = 0, .x = 0, .y = 0, .src_x = src_x, .src_y = src_y, .width = 144,
            .height = 144, .tex_width = kAtlas, .tex_height = kAtlas};
}
QuadArgs icon(u32 n) {
    QuadArgs a = cell(n == 0 ? 272 : n == 1 ? 336 : 408, 152);
    a.x = n == 1 ? 42 : 43;
    a.y = 41;
    a.z = 2.0f;
    a.width = n == 0 ? 56 : 64;
    a.height = 56;
    return a;
}
u32 field(Fn& f, u32 offset) { return f.ld32(f.ld32(f.r[15] + kWork) + offset); }
void set_field(Fn& f, u32 offset, u32 v) { f.st32(f.ld32(f.r[15] + kWork) + offset, v); }
void release(Fn& f) { f.r[15] += 4 * quad_list::kPlainArgs; }

}  // namespace

TAVUN_FUNCTION(fn_8c06b94c) {
    constexpr u32 kBackdropDone = 0x8c06b9f0, kLabelDone = 0x8c06ba60, kBlinkDone = 0x8c06bb20,
                  kPictureDone = 0x8c06bc10, kOverlayDone = 0x8c06bc80, kIconDone = 0x8c06bd90,
                  kFlashDone = 0x8c06be40, kSetSelected = 0x8c06bee8, kDrawn = 0x8c06bf10;
    Fn f(ctx, mem, resume_pc, 0x8c06b94c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06b94c: goto entry;
    case kBackdropDone: goto backdrop_done;
    case kLabelDone: goto label_done;
    case kBlinkDone: goto blink_done;
    case kPictureDone: goto picture_done;
    case kOverlayDone: goto overlay_done;
    case kIconDone: goto icon_done;
    case kFlashDone: goto flash_done;
    case kSetSelected: goto set_selected;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    f.st32(r[15] + kWork, f.ld32(r[4] + task::kData));
    f.st32(r[15] + kList + quad_list::kCount, 0);
    f.st32(r[15] + kList + quad_list::kEntries, r[15] + kEntries);
    // Backdrop.
    r[1] = field(f, sp::kBackdrop);
    if (s32(r[1]) < 0 || s32(r[1]) > 5) goto label;
    push_quad(f, r[15] + kList, cell(kPitch * r[1], 208));
    f.call(0x8c06de4c, fn_8c06de4c, kBackdropDone);
backdrop_done:
    release(f);
label:
    r[1] = field(f, sp::kLabel);
    if (s32(r[1]) >= 0 && s32(r[1]) <= 5) {
        push_quad(f, r[15] + kList, cell(kPitch * r[1], 360));
        f.call(0x8c06de4c, fn_8c06de4c, kLabelDone);
    label_done:
        release(f);
        goto picture;
    }
    if (r[1] != sp::kBlinkingLabel) goto picture;
    if (r[1] != field(f, sp::kPrevLabel)) set_field(f, sp::kBlink, 1);
    r[2] = field(f, sp::kBlink);
    if (s32(r[2]) % 2 != 0) {
        r[2] = 0;
    } else {
        r[2] = field(f, sp::kPlayer) == 0 ? 152 : 304;
    }
    push_quad(f, r[15] + kList, cell(r[2], 360));
    f.call(0x8c06de4c, fn_8c06de4c, kBlinkDone);
blink_done:
    release(f);
    set_field(f, sp::kBlink, field(f, sp::kBlink) + 1);
picture:
    r[1] = field(f, sp::kPlayer);
    if (r[1] > 3) goto icon;
    {
        QuadArgs a = {.texture = 3 * r[1] + field(f, sp::kSlot) + 1, .x = 8, .y = 8, .src_x = 0,
                      .src_y = 0, .width = 128, .height = 128, .tex_width = 128,
                      .tex_height = 128};
        a.mirror = (r[1] == 0 || r[1] == 2) ? 1 : 0;
        push_quad(f, r[15] + kList, a);
    }
    f.call(0x8c06de4c, fn_8c06de4c, kPictureDone);
picture_done:
    release(f);
icon:
    r[1] = field(f, sp::kIcon);
    if (r[1] > 2) goto flash;
    {
        QuadArgs a = cell(0, 512);
        a.z = 1.0f;
        a.colour = 0x4cffffff;
        push_quad(f, r[15] + kList, a);
    }
    f.call(0x8c06de4c, fn_8c06de4c, kOverlayDone);
overlay_done:
    release(f);
    push_quad(f, r[15] + kList, icon(field(f, sp::kIcon)));
    f.call(0x8c06de4c, fn_8c06de4c, kIconDone);
icon_done:
    release(f);
flash:
    if (field(f, sp::kFlash) != 0) goto draw;
    {
        QuadArgs a = cell(0, 360);
        a.colour = ((field(f, sp::kFlashAlpha) & 0xff) << 24) | 0x00ffffff;
        push_quad(f, r[15] + kList, a);
    }
    f.call(0x8c06de4c, fn_8c06de4c, kFlashDone);
flash_done:
    release(f);
    r[1] = field(f, sp::kFlashAlpha) - kFlashStep;
    set_field(f, sp::kFlashAlpha, r[1]);
    if (s32(r[1]) < 0) {
        set_field(f, sp::kFlashAlpha, 255);
        set_field(f, sp::kFlash, u32(-1));
    }
draw:
    r[4] = select_scene::kPickTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    r[1] = f.ld32(r[15] + kWork);
    set_draw_args(f, f.ld32(r[15] + kList + quad_list::kEntries),
                  f.ld32(r[15] + kList + quad_list::kCount), f.ld16(r[1] + sp::kOriginX),
                  f.ld16(r[1] + sp::kOriginY), f.ld32(r[1] + sp::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    set_field(f, sp::kPrevLabel, field(f, sp::kLabel));
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06b94c, fn_8c06b94c, 0x8c06c2a4),
};

}  // namespace orvex::gen
