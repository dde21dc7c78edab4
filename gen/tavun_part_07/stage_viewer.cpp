// The debug stage viewer: the per-frame step, the keyboard display and the teardown.
#include "gen/tavun_part_07/stage_viewer.h"

#include "gen/fpu.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_loader.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
namespace sq = stage_quad;

// The keyboard tables: key c is bit (c & 31) of word (c >> 5).
inline constexpr u32 kKeysHeld = 0x8c18929c, kKeysPressed = 0x8c1892b0;
inline constexpr u32 kKeyZ = 0x20000000, kKeyX = 0x8000000, kKeyC = 0x40;     // word 0
inline constexpr u32 kKey1 = 0x40000000, kKey2 = 0x80000000;                   // word 0
inline constexpr u32 kKey3 = 0x1, kKey4 = 0x2, kKey5 = 0x4, kKeyEnter = 0x100;  // word 1
inline constexpr u32 kKeyUp = 0x40000, kKeyDown = 0x20000, kKeyLeft = 0x10000;  // word 2
inline constexpr u32 kKeyRight = 0x8000, kKeyPageUp = 0x800, kKeyPageDown = 0x4000;

inline constexpr u32 kLayerFlags = 0x8c217d1d;  // u8 pairs: layer i, column k at + 2i + k
inline constexpr u32 kLayerFlagRoom = 16;
inline constexpr u32 kSelection = 0x8c12a91c;   // s8
inline constexpr u32 kSpriteAltPath = 0x8c12b080;
inline constexpr u32 kCameraVector = 0x8c131a98;  // f32 x, y, z
inline constexpr u32 kCameraZoom = 0x8c27caac;    // f32
inline constexpr u32 kViewBottom = 0x8c27cab6, kViewLeft = 0x8c27cab8, kViewRight = 0x8c27caba;
inline constexpr u32 kZoomWidthFactor = 0x8c088318, kZoomHeightFactor = 0x8c088328;
inline constexpr u32 kOutlineDepth = 0x8c0880ac;
inline constexpr u32 kVectorDefaults = 0x8c088650;  // f32 x, y, z
inline constexpr u32 kHeaderColumn0 = 0x8c1111e0, kHeaderColumn1 = 0x8c1111e8;
inline constexpr u32 kLayerOn = 0x8c1111f0, kLayerOff = 0x8c111200, kFooter = 0x8c111210;
inline constexpr u32 kVectorHeader = 0x8c11121c, kPositionFormat = 0x8c111224;
inline constexpr u32 kWhite = 0xffffffff, kRed = 0xffff0000;
inline constexpr u32 kCameraUpdate = 0x8c0db580, kPolyline = 0x8c093654, kStageRelease = 0x8c08900c;

// The display's frame below the pushed r14 and pr: +0 to +15 outgoing stack words, +16 the page,
// +20 the flag column, +24 the step, +28 the 64-byte text buffer.
inline constexpr u32 kPage = 16, kColumn = 20, kStep = 24, kText = 28, kDisplayFrame = 92;
// The step's frame below the pushed pr: five points (f32 x, y).
inline constexpr u32 kStepFrame = 40;

u32 local(Fn& f, u32 at) { return f.r[15] + at; }

// Outgoing stack words of the text routine: column, row, format, value.
void text_args(Fn& f, u32 column, u32 row, u32 format, u32 value = 0) {
    f.st32(local(f, 0), column);
    f.st32(local(f, 4), row);
    f.st32(local(f, 8), format);
    f.st32(local(f, 12), value);
}

// The flag byte of the selected layer, column k: only selections 0 to 15 have one.
void toggle_selected(Fn& f) {
    u32 sel = f.ld8(kSelection);
    if (sel >= kLayerFlagRoom) return;
    u32 a = kLayerFlags + 2 * sel + f.ld32(local(f, kColumn));
    f.st8(a, f.ld8(a) ^ 1);
}

void vector_step(Fn& f, u32 element, bool add, unsigned by) {
    f.fld(2, kCameraVector + element);
    if (add) fpu::fadd(f.c, by, 2);
    else fpu::fsub(f.c, by, 2);
    f.fst(2, kCameraVector + element);
}

void outline_point(Fn& f, u32 n, u32 x_word, u32 y_word) {
    f.c.fpul = f.ld16(x_word);
    fpu::float_(f.c, 1);
    f.fst(1, f.r[15] + 8 * n);
    f.c.fpul = f.ld16(y_word);
    fpu::float_(f.c, 1);
    f.fst(1, f.r[15] + 8 * n + 4);
}

}  // namespace

// Display, camera update, then the view rectangle as a closed red polyline.
TAVUN_FUNCTION(fn_8c088010) {
    Fn f(ctx, mem, resume_pc, 0x8c088010);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c088010: goto entry;
    case 0x8c088020: goto displayed;
    case 0x8c088028: goto camera_updated;
    case 0x8c088090: goto outlined;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kStepFrame;
    f.call(0x8c0880f8, fn_8c0880f8, 0x8c088020);
displayed:
    f.call(kCameraUpdate, fn_8c0db580, 0x8c088028);
camera_updated:
    outline_point(f, 0, kViewLeft, sq::kViewTop);
    outline_point(f, 1, kViewLeft, kViewBottom);
    outline_point(f, 2, kViewRight, kViewBottom);
    outline_point(f, 3, kViewRight, sq::kViewTop);
    outline_point(f, 4, kViewLeft, sq::kViewTop);
    r[4] = 0x00ff0000;
    r[5] = 0;
    r[6] = r[15];
    r[7] = 5;
    ctx.fr[4] = 1.0f;
    f.fld(5, kOutlineDepth);
    f.call(kPolyline, fn_8c093654, 0x8c088090);
outlined:
    r[15] += kStepFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0880b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0880b8);
    switch (f.at()) {
    case 0x8c0880b8: goto entry;
    case 0x8c0880c4: goto tasks_reset;
    case 0x8c0880cc: goto sounds_stopped;
    case 0x8c0880d4: goto stream_stopped;
    case 0x8c0880dc: goto slots_released;
    case 0x8c0880e4: goto elements_released;
    case 0x8c0880ec: goto stage_released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c079850, fn_8c079850, 0x8c0880c4);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0880cc);
sounds_stopped:
    f.call(0x8c0a2038, fn_8c0a2038, 0x8c0880d4);
stream_stopped:
    f.call(0x8c0a9c54, fn_8c0a9c54, 0x8c0880dc);
slots_released:
    f.call(0x8c060e54, fn_8c060e54, 0x8c0880e4);
elements_released:
    f.call(kStageRelease, fn_8c08900c, 0x8c0880ec);
stage_released:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the layer being listed. The page, column and step are worked out again every frame.
// The flag toggle acts only for selections 0 to 15, the pairs stage_layer_flags has.
TAVUN_FUNCTION(fn_8c0880f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0880f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0880f8: goto entry;
    case 0x8c088200: goto width_divided;
    case 0x8c088220: goto height_divided;
    case 0x8c088240: goto panned;
    case 0x8c088300: goto headed;
    case 0x8c088310: goto list;
    case 0x8c088320: goto coloured;
    case 0x8c088330: goto listed;
    case 0x8c088340: goto footer_coloured;
    case 0x8c088350: goto footed;
    case 0x8c088400: goto vector_headed;
    case 0x8c088410: goto formatted;
    case 0x8c088420: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kDisplayFrame;
    f.st32(local(f, kPage), 0);
    if (f.ld32(kKeysHeld) & kKeyZ) {
        f.st32(local(f, kPage), 1);
        f.st32(local(f, kColumn), 0);
    }
    if (f.ld32(kKeysHeld) & kKeyX) {
        f.st32(local(f, kPage), 2);
        f.st32(local(f, kColumn), 1);
    }
    if (f.ld32(kKeysHeld) & kKeyC) f.st32(local(f, kPage), 3);
    f.st32(local(f, kStep), 1);
    if (f.ld32(kKeysHeld) & kKey1) f.st32(local(f, kStep), 8);
    if (f.ld32(kKeysHeld) & kKey2) f.st32(local(f, kStep), 16);
    if (f.ld32(kKeysHeld + 4) & kKey3) f.st32(local(f, kStep), 32);
    if (f.ld32(kKeysHeld + 4) & kKey4) f.st32(local(f, kStep), 48);
    if (f.ld32(kKeysHeld + 4) & kKey5) f.st32(local(f, kStep), 52);
    if (f.ld32(kKeysPressed + 4) & kKeyEnter) f.st8(kSpriteAltPath, (f.ld8(kSpriteAltPath) ^ 1) & 1);
    r[1] = f.ld32(local(f, kPage));
    if (r[1] == 1 || r[1] == 2) goto flag_page;
    if (r[1] == 3) goto vector_page;

    // Pan page.
    r[2] = f.ld32(local(f, kStep));
    if (f.ld32(kKeysHeld + 8) & kKeyUp) f.st16(sq::kCameraY, f.ld16(sq::kCameraY) - r[2]);
    if (f.ld32(kKeysHeld + 8) & kKeyDown) f.st16(sq::kCameraY, f.ld16(sq::kCameraY) + r[2]);
    if (f.ld32(kKeysHeld + 8) & kKeyLeft) f.st16(sq::kCameraX, f.ld16(sq::kCameraX) - r[2]);
    if (f.ld32(kKeysHeld + 8) & kKeyRight) f.st16(sq::kCameraX, f.ld16(sq::kCameraX) + r[2]);
    ctx.fpul = f.ld16(kWidth) & 0xffff;
    fpu::float_(ctx, 1);
    f.fld(2, kCameraZoom);
    f.fld(3, kZoomWidthFactor);
    fpu::fmul(ctx, 3, 2);
    if (!(ctx.fr[1] <= ctx.fr[2])) goto width_zoomed;
    r[1] = f.ld16(kWidth) & 0xffff;
    r[0] = 640;
    f.call(0x8c0fc218, libc_sdiv, 0x8c088200);
width_divided:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fst(1, kCameraZoom);
width_zoomed:
    ctx.fpul = f.ld16(kHeight) & 0xffff;
    fpu::float_(ctx, 1);
    f.fld(2, kCameraZoom);
    f.fld(3, kZoomHeightFactor);
    fpu::fmul(ctx, 3, 2);
    if (!(ctx.fr[1] <= ctx.fr[2])) goto height_zoomed;
    r[1] = f.ld16(kHeight) & 0xffff;
    r[0] = 480;
    f.call(0x8c0fc218, libc_sdiv, 0x8c088220);
height_divided:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fst(1, kCameraZoom);
height_zoomed:
    if (s32(f.ld16(sq::kCameraX)) <= 0) f.st16(sq::kCameraX, 0);
    r[1] = (f.ld16(kWidth) & 0xffff) - 640;
    if (s32(f.ld16(sq::kCameraX)) >= s32(r[1])) f.st16(sq::kCameraX, r[1]);
    if (s32(f.ld16(sq::kCameraY)) <= 0) f.st16(sq::kCameraY, 0);
    r[1] = (f.ld16(kHeight) & 0xffff) - 480;
    if (s32(f.ld16(sq::kCameraY)) >= s32(r[1])) f.st16(sq::kCameraY, r[1]);
    f.call(kCameraUpdate, fn_8c0db580, 0x8c088240);
panned:
    goto leave;

flag_page:
    if (f.ld32(kKeysPressed + 8) & kKeyUp) {
        f.st8(kSelection, f.ld8(kSelection) - 1);
        if (s32(f.ld8(kSelection)) < 0) f.st8(kSelection, (f.ld8(kLayerCount) & 0xff) - 1);
    }
    if (f.ld32(kKeysPressed + 8) & kKeyDown) {
        f.st8(kSelection, f.ld8(kSelection) + 1);
        if (s32(f.ld8(kSelection)) >= s32(f.ld8(kLayerCount) & 0xff)) f.st8(kSelection, 0);
    }
    if (f.ld32(kKeysPressed + 8) & kKeyLeft) toggle_selected(f);
    if (f.ld32(kKeysPressed + 8) & kKeyRight) toggle_selected(f);
    text_args(f, 5, 4, f.ld32(local(f, kColumn)) == 0 ? kHeaderColumn0 : kHeaderColumn1);
    f.call(0x8c0c8774, fn_8c0c8774, 0x8c088300);
headed:
    r[14] = 0;
list:
    if (s32(r[14]) >= s32(f.ld8(kLayerCount) & 0xff)) goto footer;
    r[4] = r[14] == f.ld8(kSelection) ? kRed : kWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c088320);
coloured:
    text_args(f, 5, 5 + r[14],
              (f.ld8(kLayerFlags + 2 * r[14] + f.ld32(local(f, kColumn))) & 1) ? kLayerOn : kLayerOff, r[14]);
    f.call(0x8c0c8774, fn_8c0c8774, 0x8c088330);
listed:
    r[14] += 1;
    f.loop_head(0x8c088310);
    goto list;
footer:
    r[4] = kWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c088340);
footer_coloured:
    text_args(f, 5, 5 + (f.ld8(kLayerCount) & 0xff), kFooter, f.ld32(kObjectCount));
    f.call(0x8c0c8774, fn_8c0c8774, 0x8c088350);
footed:
    goto leave;

vector_page:
    ctx.fpul = f.ld32(local(f, kStep));
    fpu::float_(ctx, 1);
    ctx.fpul = 10 * f.ld32(local(f, kStep));
    fpu::float_(ctx, 3);
    if (f.ld32(kKeysHeld + 8) & kKeyUp) vector_step(f, 4, false, 1);
    if (f.ld32(kKeysHeld + 8) & kKeyDown) vector_step(f, 4, true, 1);
    if (f.ld32(kKeysHeld + 8) & kKeyLeft) vector_step(f, 0, false, 1);
    if (f.ld32(kKeysHeld + 8) & kKeyRight) vector_step(f, 0, true, 1);
    if (f.ld32(kKeysHeld + 8) & kKeyPageUp) vector_step(f, 8, false, 3);
    if (f.ld32(kKeysHeld + 8) & kKeyPageDown) vector_step(f, 8, true, 3);
    if (f.ld32(kKeysHeld + 4) & kKeyEnter) {
        f.st32(kCameraVector, f.ld32(kVectorDefaults));
        f.st32(kCameraVector + 4, f.ld32(kVectorDefaults + 4));
        f.st32(kCameraVector + 8, f.ld32(kVectorDefaults + 8));
    }
    text_args(f, 5, 4, kVectorHeader);
    f.call(0x8c0c8774, fn_8c0c8774, 0x8c088400);
vector_headed:
    r[4] = local(f, kText);
    f.st32(local(f, 0), kPositionFormat);
    f.st32(local(f, 4), f.ld16(sq::kCameraX));
    f.st32(local(f, 8), f.ld16(sq::kCameraY));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088410);
formatted:
    text_args(f, 5, 5, local(f, kText));
    f.call(0x8c0c8774, fn_8c0c8774, 0x8c088420);
positioned:
leave:
    r[15] += kDisplayFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c088010, fn_8c088010, 0x8c0880b8),
    TAVUN_ROW(0x8c0880b8, fn_8c0880b8, 0x8c0880f8),
    TAVUN_ROW(0x8c0880f8, fn_8c0880f8, 0x8c0886ac),
};

}  // namespace orvex::gen
