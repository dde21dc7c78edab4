// The actor debug overlay: collision-box outlines, position markers and facing arrows, and
// translucent boxes for the first two sprite layers, each group switched on by its own debug
// flag bit. Every shape takes a fresh depth just before it is drawn.
#include "gen/tavun_part_08/actor_debug_overlay.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSelf = 0x8c090758;

// Frame slots (offsets from r15 after the prologue; 188 bytes with the saved pr and r8).
constexpr u32 kFrameSize = 180;
constexpr u32 kUnitY = 0, kUnitX = 2, kQuadX0 = 4, kQuadY0 = 6;  // s16
constexpr u32 kSide = 8;
constexpr u32 kSideColours = 12;   // u32[4]
constexpr u32 kQuad = 28;          // ColourVertex[4]
constexpr u32 kAreaCursor = 108;
constexpr u32 kDepthZ = 112;
constexpr u32 kBoxY = 116, kBoxX = 120;
constexpr u32 kBoxIndex = 124;     // the layer loop's area_index too
constexpr u32 kAnchorY = 128, kAnchorX = 130;  // s16
constexpr u32 kOutline = 132;      // LinePoint[5]
constexpr u32 kUnusedFloat = 172;
constexpr u32 kActor = 176;

constexpr u32 kDebugWord0 = 0x8c35ab38, kDebugWord1 = 0x8c35ab3c;
constexpr u32 kBoxBit = 0x800, kMarkerBit = 0x400, kLayerBoxBit = 2;
constexpr u32 kSideColourData = 0x8c111334;
constexpr u32 kBoxColourTable = 0x8c12abec;
constexpr u32 kYellow = 0x00ffff00, kWhite = 0x00ffffff, kGreen = 0x0000ff00, kRed = 0x00ff0000;
constexpr u32 kArrowClasses = 0x01e0bf00;
constexpr u32 kHeightFactorUp = 0x8c0919b0, kHeightFactorDown = 0x8c091a68;
constexpr float kUnitWidth = 8.0f;
constexpr u32 kHalfWidthOne = 0x3f800000;  // 1.0

// r8 marks which of the first two phases ran in this call (bit 0 boxes, bit 1 markers): the
// layer boxes take the actor's position themselves when neither did.
constexpr u32 kRanBoxes = 1, kRanMarkers = 2;

// CollisionBox fields.
constexpr u32 kBoxOffsetX = 0, kBoxOffsetY = 2, kBoxKind = 4, kBoxHalfWidth = 7, kBoxHalfHeight = 8;
// SpriteLayer fields read by the layer boxes.
constexpr u32 kLayerOffsetX = actor::layer::kOffsetX, kLayerOffsetY = actor::layer::kOffsetY;
constexpr u32 kLayerActive = actor::layer::kActive, kLayerColumns = actor::layer::kColumns;
constexpr u32 kLayerRows = actor::layer::kRows;

u32 actor_of(Fn& f) { return f.ld32(f.r[15] + kActor); }
s32 slot16(Fn& f, u32 slot) { return s32(f.ld16(f.r[15] + slot)); }
float scale(Fn& f, u32 field) { return fpu::from_bits(f.ld32(actor_of(f) + field)); }
bool facing_bit(Fn& f, u32 bit) { return (f.ld8(actor_of(f) + actor::kFacing) & bit) != 0; }
u32 trunc_float(float v) { return fpu::ftrc_value(double(v)); }

// trunc(fma(s, o, a)) when the bit is set, else trunc(a - o * s).
u32 offset_point(float a, float o, float s, bool add) {
    return trunc_float(add ? std::fmaf(s, o, a) : a - o * s);
}

void put_point(Fn& f, u32 k, s32 x, s32 y) {
    f.st32(f.r[15] + kOutline + world_draw::kLinePointSize * k, fpu::bits(float(x)));
    f.st32(f.r[15] + kOutline + world_draw::kLinePointSize * k + 4, fpu::bits(float(y)));
}

// The outline of box `box_index` around the anchor: its centre truncated, the half-extents not.
void outline_box(Fn& f) {
    const u32 box = actor_of(f) + actor::kCollisionBoxes + actor::kCollisionBoxSize * f.ld32(f.r[15] + kBoxIndex);
    const float sx = scale(f, actor::kScaleX), sy = scale(f, actor::kScaleY);
    f.st32(f.r[15] + kBoxX, offset_point(float(slot16(f, kAnchorX)), float(s32(f.ld16(box + kBoxOffsetX))), sx,
                                         facing_bit(f, 2)));
    f.st32(f.r[15] + kBoxY, offset_point(float(slot16(f, kAnchorY)), float(s32(f.ld16(box + kBoxOffsetY))), sy,
                                         facing_bit(f, 1)));
    const float x = float(s32(f.ld32(f.r[15] + kBoxX))), y = float(s32(f.ld32(f.r[15] + kBoxY)));
    const float w = float(f.ld8(box + kBoxHalfWidth) & 0xff), h = float(f.ld8(box + kBoxHalfHeight) & 0xff);
    const float left = x - w * sx, right = std::fmaf(sx, w, x);
    const float top = y - h * sy, bottom = std::fmaf(sy, h, y);
    const float xs[5] = {left, left, right, right, left};
    const float ys[5] = {top, bottom, bottom, top, top};
    for (u32 k = 0; k < 5; ++k) f.st32(f.r[15] + kOutline + world_draw::kLinePointSize * k, fpu::bits(xs[k]));
    for (u32 k = 0; k < 5; ++k) f.st32(f.r[15] + kOutline + world_draw::kLinePointSize * k + 4, fpu::bits(ys[k]));
}

// The line routines' arguments: colour, the opaque list, the outline, the points, half-width 1.0
// and the depth just taken.
void line_args(Fn& f, u32 colour, u32 points) {
    f.r[4] = colour;
    f.r[5] = 0;
    f.r[6] = f.r[15] + kOutline;
    f.r[7] = points;
    f.c.fr[4] = fpu::from_bits(kHalfWidthOne);
    f.c.fr[5] = fpu::from_bits(f.ld32(f.r[15] + kDepthZ));
}
u32 box_colour(Fn& f) {
    const u32 i = f.ld32(f.r[15] + kBoxIndex);
    if (i >= 6) return kWhite;
    if (i >= 4) return kYellow;
    const u32 box = actor_of(f) + actor::kCollisionBoxes + actor::kCollisionBoxSize * i;
    return f.ld32(kBoxColourTable + 4 * (f.ld8(box + kBoxKind) & 0xff));
}
bool box_selected(Fn& f) {
    return (f.ld8(actor_of(f) + actor::kBoxDrawMask) & (1u << f.ld32(f.r[15] + kBoxIndex))) != 0;
}
void cross(Fn& f) {
    const s32 x = slot16(f, kAnchorX), y = slot16(f, kAnchorY);
    put_point(f, 0, x - 8, y);
    put_point(f, 1, x + 8, y);
    put_point(f, 2, x, y - 8);
    put_point(f, 3, x, y + 8);
}
// A closed triangle P0, P1, P2, P0 around the actor's position.
void triangle(Fn& f, s32 x0, s32 y0, s32 x1, s32 y1, s32 x2, s32 y2) {
    const s32 x = slot16(f, kAnchorX), y = slot16(f, kAnchorY);
    put_point(f, 0, x + x0, y + y0);
    put_point(f, 1, x + x1, y + y1);
    put_point(f, 2, x + x2, y + y2);
    put_point(f, 3, x + x0, y + y0);
}
void store_depth(Fn& f) { f.st32(f.r[15] + kDepthZ, fpu::bits(f.c.fr[0])); }
void vertex(Fn& f, u32 k, s32 x, s32 y) {
    f.st32(f.r[15] + kQuad + world_draw::kColourVertexSize * k + world_draw::kX, fpu::bits(float(x)));
    f.st32(f.r[15] + kQuad + world_draw::kColourVertexSize * k + world_draw::kY, fpu::bits(float(y)));
}

}  // namespace

// r4 = the actor, fr4 = a float kept in the frame and never read.
TAVUN_FUNCTION(fn_8c090758) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c090758: goto entry;
    case 0x8c090770: goto colours_copied;
    case 0x8c09077a: goto boxes;
    case 0x8c0907f0: goto low_box_test;
    case 0x8c090800: goto low_box_depth;
    case 0x8c090810: goto low_box_drawn;
    case 0x8c0909f0: goto high_box_test;
    case 0x8c090a00: goto high_box_depth;
    case 0x8c090a10: goto high_box_drawn;
    case 0x8c090c00: goto body_box_depth;
    case 0x8c090c10: goto markers;
    case 0x8c09131e: goto markers;
    case 0x8c09132c: goto offset_point_test;
    case 0x8c091348: goto offset_point_position;
    case 0x8c091446: goto green_cross;
    case 0x8c091470: goto green_depth;
    case 0x8c0914b0: goto position_cross;
    case 0x8c0914cc: goto position_cross;
    case 0x8c091500: goto red_depth;
    case 0x8c091580: goto arrow_test;
    case 0x8c091590: goto arrow_test;
    case 0x8c0915a2: goto x_arrow;
    case 0x8c091600: goto x_arrow_depth;
    case 0x8c0916f0: goto y_arrow;
    case 0x8c091704: goto y_arrow;
    case 0x8c091780: goto y_arrow_depth;
    case 0x8c091850: goto hand_over;
    case 0x8c09185c: goto hand_over;
    case 0x8c091868: goto layer_boxes;
    case 0x8c0918b8: goto layer_box;
    case 0x8c0918c8: goto layer_box_horizontal;
    case 0x8c09195a: goto layer_box_vertical;
    case 0x8c0919ec: goto layer_box_quad;
    case 0x8c091a00: goto layer_box_depth;
    case 0x8c091af0: goto layer_box_next;
    case 0x8c091b00: goto layer_box_next;
    case 0x8c091b14: goto layer_box_test;
    case 0x8c091b2a: goto exit;
    default: return f.miss();
    }

entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kUnusedFloat, fpu::bits(ctx.fr[4]));
    r[8] = 0;
    r[0] = 16;
    r[1] = r[15] + kSideColours;
    r[2] = kSideColourData;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c090770);
colours_copied:
    if ((f.ld32(kDebugWord0) & kBoxBit) == 0) goto markers;
boxes:
    r[8] |= kRanBoxes;
    f.st16(r[15] + kAnchorX, f.ld16(actor_of(f) + actor::kX));
    f.st16(r[15] + kAnchorY, f.ld16(actor_of(f) + actor::kY));
    f.st32(r[15] + kBoxIndex, 0);
low_box_test:
    if (s32(f.ld32(r[15] + kBoxIndex)) >= 4) goto high_boxes;
    if (!box_selected(f)) goto low_box_next;
    outline_box(f);
    f.call(0x8c08d452, fn_8c08d452, 0x8c090800);
low_box_depth:
    store_depth(f);
    line_args(f, box_colour(f), 5);
    f.call(0x8c093654, fn_8c093654, 0x8c090810);
low_box_drawn:
low_box_next:
    f.st32(r[15] + kBoxIndex, f.ld32(r[15] + kBoxIndex) + 1);
    f.loop_head(0x8c0907f0);
    goto low_box_test;
high_boxes:
    f.st32(r[15] + kBoxIndex, 4);
high_box_test:
    if (s32(f.ld32(r[15] + kBoxIndex)) >= 6) goto body_box;
    if (!box_selected(f)) goto high_box_next;
    outline_box(f);
    f.call(0x8c08d452, fn_8c08d452, 0x8c090a00);
high_box_depth:
    store_depth(f);
    line_args(f, kYellow, 5);
    f.call(0x8c093654, fn_8c093654, 0x8c090a10);
high_box_drawn:
high_box_next:
    f.st32(r[15] + kBoxIndex, f.ld32(r[15] + kBoxIndex) + 1);
    f.loop_head(0x8c0909f0);
    goto high_box_test;
body_box:
    f.st32(r[15] + kBoxIndex, 6);
    outline_box(f);
    f.call(0x8c08d452, fn_8c08d452, 0x8c090c00);
body_box_depth:
    store_depth(f);
    line_args(f, kWhite, 5);
    f.call(0x8c093654, fn_8c093654, 0x8c090c10);

    // ---- position markers and facing arrows -----------------------------------------------------
markers:
    if ((f.ld32(kDebugWord0) & kMarkerBit) == 0) goto hand_over;
    r[8] |= kRanMarkers;
offset_point_test:
    if (f.ld32(actor_of(f) + actor::kAnchorOffsetX) == 0 && f.ld32(actor_of(f) + actor::kAnchorOffsetY) == 0)
        goto position_cross;
offset_point_position:
    f.st16(r[15] + kAnchorX,
           offset_point(float(s32(f.ld16(actor_of(f) + actor::kX))), float(s32(f.ld32(actor_of(f) + actor::kAnchorOffsetX))),
                        scale(f, actor::kScaleX), facing_bit(f, 2)));
    f.st16(r[15] + kAnchorY,
           offset_point(float(s32(f.ld16(actor_of(f) + actor::kY))), float(s32(f.ld32(actor_of(f) + actor::kAnchorOffsetY))),
                        scale(f, actor::kScaleY), facing_bit(f, 1)));
green_cross:
    cross(f);
    f.call(0x8c08d452, fn_8c08d452, 0x8c091470);
green_depth:
    store_depth(f);
    line_args(f, kGreen, 4);
    f.call(0x8c0934ae, fn_8c0934ae, 0x8c0914b0);
position_cross:
    f.st16(r[15] + kAnchorX, f.ld16(actor_of(f) + actor::kX));
    f.st16(r[15] + kAnchorY, f.ld16(actor_of(f) + actor::kY));
    cross(f);
    f.call(0x8c08d452, fn_8c08d452, 0x8c091500);
red_depth:
    store_depth(f);
    line_args(f, kRed, 4);
    f.call(0x8c0934ae, fn_8c0934ae, 0x8c091580);
arrow_test:
    if ((f.ld32(actor_of(f) + actor::kDescriptor) & kArrowClasses) == 0) goto hand_over;
x_arrow:
    if (facing_bit(f, 2)) triangle(f, 8, 8, 8, -8, 16, 0);
    else triangle(f, -8, 8, -8, -8, -16, 0);
    f.call(0x8c08d452, fn_8c08d452, 0x8c091600);
x_arrow_depth:
    store_depth(f);
    line_args(f, kRed, 4);
    f.call(0x8c093654, fn_8c093654, 0x8c0916f0);
y_arrow:
    if (facing_bit(f, 1)) triangle(f, -8, 8, 8, 8, 0, 16);
    else triangle(f, -8, -8, 8, -8, 0, -16);
    f.call(0x8c08d452, fn_8c08d452, 0x8c091780);
y_arrow_depth:
    store_depth(f);
    line_args(f, kRed, 4);
    f.call(0x8c093654, fn_8c093654, 0x8c091850);
hand_over:
    if ((f.ld32(kDebugWord1) & kLayerBoxBit) == 0) goto exit;

    // ---- layer boxes ------------------------------------------------------------------------------
layer_boxes:
    if (r[8] == 0) {
        // Neither phase above ran: the anchor slots hold nothing of this call yet.
        f.st16(r[15] + kAnchorX, f.ld16(actor_of(f) + actor::kX));
        f.st16(r[15] + kAnchorY, f.ld16(actor_of(f) + actor::kY));
    }
    f.st32(r[15] + kSide, (f.ld32(actor_of(f) + actor::kDescriptor) >> 2) & 3);
    f.st32(r[15] + kAreaCursor, actor_of(f) + actor::kSpriteLayers);
    f.st32(r[15] + kBoxIndex, 0);
layer_box_test:
    if (s32(f.ld32(r[15] + kBoxIndex)) >= 2) goto exit;
    f.loop_head(0x8c0918b8);
layer_box:
    if ((f.ld8(f.ld32(r[15] + kAreaCursor) + kLayerActive) & 0xff) == 0) goto layer_box_next;
layer_box_horizontal: {
    const float sx = scale(f, actor::kScaleX);
    const s32 d = s32(trunc_float(float(s32(f.ld16(f.ld32(r[15] + kAreaCursor) + kLayerOffsetX))) * sx));
    const s32 u = s32(trunc_float(sx * kUnitWidth));
    const s32 x = slot16(f, kAnchorX);
    f.st16(r[15] + kQuadX0, u32(facing_bit(f, 2) ? x - d : d + x));
    f.st16(r[15] + kUnitX, u32(facing_bit(f, 2) ? -u : u));
}
layer_box_vertical: {
    const float sy = scale(f, actor::kScaleY);
    const s32 d = s32(trunc_float(float(s32(f.ld16(f.ld32(r[15] + kAreaCursor) + kLayerOffsetY))) * sy));
    const s32 y = slot16(f, kAnchorY);
    if (facing_bit(f, 1)) {
        f.st16(r[15] + kQuadY0, u32(y - d));
        f.st16(r[15] + kUnitY, u32(-s32(trunc_float(sy * fpu::from_bits(f.ld32(kHeightFactorUp))))));
    } else {
        f.st16(r[15] + kQuadY0, u32(d + y));
        f.st16(r[15] + kUnitY, trunc_float(sy * fpu::from_bits(f.ld32(kHeightFactorDown))));
    }
}
layer_box_quad:
    vertex(f, 0, slot16(f, kQuadX0), slot16(f, kQuadY0));
    f.call(0x8c08d452, fn_8c08d452, 0x8c091a00);
layer_box_depth: {
    const u32 z = fpu::bits(ctx.fr[0]);
    const s32 x0 = slot16(f, kQuadX0), y0 = slot16(f, kQuadY0);
    const u32 area = f.ld32(r[15] + kAreaCursor);
    const s32 w = s32(s16(slot16(f, kUnitX))) * s32(s16(f.ld8(area + kLayerColumns) & 0xff));
    const s32 h = s32(s16(slot16(f, kUnitY))) * s32(s16(f.ld8(area + kLayerRows) & 0xff));
    f.st32(r[15] + kQuad + world_draw::kZ, z);
    vertex(f, 1, x0, y0 + h);
    f.st32(r[15] + kQuad + world_draw::kColourVertexSize + world_draw::kZ, z);
    vertex(f, 2, x0 + w, y0);
    f.st32(r[15] + kQuad + 2 * world_draw::kColourVertexSize + world_draw::kZ, z);
    vertex(f, 3, x0 + w, y0 + h);
    f.st32(r[15] + kQuad + 3 * world_draw::kColourVertexSize + world_draw::kZ, z);
    const u32 colour = f.ld32(r[15] + kSideColours + 4 * f.ld32(r[15] + kSide));
    for (u32 k = 0; k < 4; ++k)
        f.st32(r[15] + kQuad + world_draw::kColourVertexSize * k + world_draw::kColour, colour);
}
    r[4] = r[15] + kQuad;
    r[5] = 4;
    r[6] = 1;
    f.call(0x8c0937f8, fn_8c0937f8, 0x8c091af0);
layer_box_next:
    f.st32(r[15] + kAreaCursor, f.ld32(r[15] + kAreaCursor) + actor::layer::kSize);
    f.st32(r[15] + kBoxIndex, f.ld32(r[15] + kBoxIndex) + 1);
    goto layer_box_test;

exit:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c090758, fn_8c090758, 0x8c091b36),
};

}  // namespace orvex::gen
