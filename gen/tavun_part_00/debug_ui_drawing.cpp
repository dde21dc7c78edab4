// Drawing of debug UI objects. A box is {x, y, width, height} relative to the object's rect;
// screen coordinates are float(integer sum) plus an offset constant of the program image,
// read on every call. A box more than 2 pixels outside the object's extent draws nothing and
// takes no depth; the flat style draws no bevels.
#include "gen/tavun_part_00/debug_ui_drawing.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "gen/tavun_part_00/sprite_lines.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kClip = 0x8c01766c;
constexpr u32 kNextDepth = 0x8c0189dc;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void put_real(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }
float as_float(u32 v) { return float(s32(v)); }
// 1 when the alpha byte of the colour word at `a` is below 0xff.
u32 translucent(Fn& f, u32 a) { return (f.ld8(a + 3) & 0xff) != 0xff ? 1 : 0; }

// The clip test of the box r13 against the rect of the object r14 (r4).
void clip_box(Fn& f, u32 ret) {
    f.r[4] = f.r[14];
    f.r[5] = f.r[14] + ui::kRect;
    f.r[6] = f.r[13];
    f.call(kClip, fn_8c01766c, ret);
}

void next_depth(Fn& f, u32 ret) {
    f.r[4] = f.ld32(ui::kRootWord);
    f.call(kNextDepth, fn_8c0189dc, ret);
}

// Gradient quad: r14 the object, r13 the box, r12 the colours, r11 the translucency flag; 64
// bytes of ColourVertex at sp, colour 0's copy at sp + 64. `Flipped` draws the strip from the
// bottom-left corner, so its diagonal runs top-left to bottom-right.
constexpr u32 kColourCopy = 64;
template <u32 Self, bool Flipped>
void gradient_quad(Ctx& ctx, Memory& mem, u32 resume_pc, u32 offset_constant) {
    constexpr u32 kClipped = Self + 0x12, kDepthTaken = Self + 0x2a, kDrawn = Self + 0xd0;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kClipped: goto clipped;
    case kDepthTaken: goto depth_taken;
    case kDrawn: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kColourCopy + 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    clip_box(f, kClipped);
clipped:
    if (r[0] != 0) goto done;
    f.st32(r[15] + kColourCopy, f.ld32(r[12]));
    r[11] = translucent(f, r[15] + kColourCopy);
    next_depth(f, kDepthTaken);
depth_taken:
    {
        const float k = real(f, offset_constant);
        const float x = as_float(f.ld32(r[14] + ui::kRectX) + f.ld32(r[13])) + k;
        const float y = as_float(f.ld32(r[14] + ui::kRectY) + f.ld32(r[13] + 4)) + k;
        const float w = as_float(f.ld32(r[13] + 8)), h = as_float(f.ld32(r[13] + 12));
        const float z = ctx.fr[0];
        struct Corner {
            float x, y;
            u32 colour;  // index into the colours
        };
        const Corner normal[4] = {{x, y, 0}, {x, y + h, 1}, {x + w, y, 2}, {x + w, y + h, 3}};
        const Corner flipped[4] = {{x, y + h, 1}, {x, y, 0}, {x + w, y + h, 3}, {x + w, y, 2}};
        const Corner* corners = Flipped ? flipped : normal;
        for (u32 i = 0; i < 4; ++i) {
            const u32 v = r[15] + 16 * i;
            put_real(f, v, corners[i].x);
            put_real(f, v + 4, corners[i].y);
            put_real(f, v + 8, z);
            const u32 c = corners[i].colour;
            f.st32(v + 12, c == 0 ? f.ld32(r[15] + kColourCopy) : f.ld32(r[12] + 4 * c));
        }
    }
    r[4] = r[15];
    r[5] = 4;
    r[6] = r[11];
    f.call(0x8c013554, fn_8c013554, kDrawn);
done:
    r[15] += kColourCopy + 4;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// Bevel: r14 the object, r13 the box, r12 the colours; three LinePoints at sp, the depth at
// sp + 24. The first line (left and top edges) takes colour `First`, the second (bottom and
// right) the other one.
constexpr u32 kBevelDepth = 24, kBevelFrame = 28;
template <u32 Self, u32 First>
void bevel(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kClipped = Self + 0x1e, kDepthTaken = Self + 0x2a;
    constexpr u32 kFirstBegun = Self + 0x90, kFirstDrawn = Self + 0x9c, kFirstEnded = Self + 0xa4;
    constexpr u32 kSecondBegun = Self + 0xc4, kSecondDrawn = Self + 0xd0, kSecondEnded = Self + 0xd8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kClipped: goto clipped;
    case kDepthTaken: goto depth_taken;
    case kFirstBegun: goto first_begun;
    case kFirstDrawn: goto first_drawn;
    case kFirstEnded: goto first_ended;
    case kSecondBegun: goto second_begun;
    case kSecondDrawn: goto second_drawn;
    case kSecondEnded: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(ui::kConfigFlags) & ui::kFlatStyle) return f.rts();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kBevelFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    clip_box(f, kClipped);
clipped:
    if (r[0] != 0) goto done;
    next_depth(f, kDepthTaken);
depth_taken:
    put_real(f, r[15] + kBevelDepth, ctx.fr[0]);
    {
        const float ka = real(f, ui::kBevelOffsetA), kb = real(f, ui::kBevelOffsetB);
        const u32 x = f.ld32(r[14] + ui::kRectX) + f.ld32(r[13]);
        const u32 y = f.ld32(r[14] + ui::kRectY) + f.ld32(r[13] + 4);
        const float left = as_float(x) + ka, top = as_float(y) + ka;
        const float right = as_float(x + f.ld32(r[13] + 8)) + kb;
        const float bottom = as_float(y + f.ld32(r[13] + 12)) + kb;
        const float points[6] = {left, bottom, left, top, right, top};
        for (u32 i = 0; i < 6; ++i) put_real(f, r[15] + 4 * i, points[i]);
    }
    r[4] = f.ld32(r[12] + 4 * First);
    r[5] = 0;
    ctx.fr[4] = real(f, ui::kBevelOffsetA);
    f.call(0x8c014888, fn_8c014888, kFirstBegun);
first_begun:
    r[4] = r[15];
    r[5] = 3;
    ctx.fr[4] = real(f, r[15] + kBevelDepth);
    f.call(0x8c01486c, fn_8c01486c, kFirstDrawn);
first_drawn:
    f.call(0x8c0148ca, fn_8c0148ca, kFirstEnded);
first_ended:
    // (L, B + Ka), (R, B + Ka), (R, T).
    put_real(f, r[15] + 4, real(f, r[15] + 4) + real(f, ui::kBevelOffsetA));
    f.st32(r[15] + 8, f.ld32(r[15] + 16));
    f.st32(r[15] + 12, f.ld32(r[15] + 4));
    r[4] = f.ld32(r[12] + 4 * (1 - First));
    r[5] = 0;
    ctx.fr[4] = real(f, ui::kBevelOffsetA);
    f.call(0x8c014888, fn_8c014888, kSecondBegun);
second_begun:
    r[4] = r[15];
    r[5] = 3;
    ctx.fr[4] = real(f, r[15] + kBevelDepth);
    f.call(0x8c01486c, fn_8c01486c, kSecondDrawn);
second_drawn:
    f.call(0x8c0148ca, fn_8c0148ca, kSecondEnded);
done:
    r[15] += kBevelFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// A drop-shadow piece (x, y, width, height) at sp with colour group `group`, drawn on the
// object r14 by `fn` at `target`.
void shadow_piece(Fn& f, u32 x, u32 y, u32 w, u32 h, u32 group, u32 target, GuestFn fn, u32 ret) {
    u32* r = f.r;
    f.st32(r[15], x);
    f.st32(r[15] + 4, y);
    f.st32(r[15] + 8, w);
    f.st32(r[15] + 12, h);
    r[4] = r[14];
    r[5] = r[15];
    r[6] = ui::kShadowColours + 16 * group;
    f.call(target, fn, ret);
}
// The box r13's width and height as they were on entry (d = r12 added for the call).
u32 entry_width(Fn& f) { return f.ld32(f.r[13] + 8) - f.r[12]; }
u32 entry_height(Fn& f) { return f.ld32(f.r[13] + 12) - f.r[12]; }

}  // namespace

// Clip test: r0 = 1 when the box r6 reaches more than 2 beyond the extent of the reference r5.
TAVUN_FUNCTION(fn_8c01766c) {
    Fn f(ctx, mem, resume_pc, 0x8c01766c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01766c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 1;
    r[1] = f.ld32(r[6]);
    if (s32(r[1] + 2) < 0) return f.rts();
    r[2] = f.ld32(r[6] + 4);
    if (s32(r[2] + 2) < 0) return f.rts();
    if (s32(r[1] + f.ld32(r[6] + 8)) > s32(f.ld32(r[5] + 8) + 2)) return f.rts();
    if (s32(r[2] + f.ld32(r[6] + 12)) > s32(f.ld32(r[5] + 12) + 2)) return f.rts();
    r[0] = 0;
    return f.rts();
}

// Textured quad: r14 the object, r13 the box, r12 the coordinates, r11 the texture header; 112
// bytes of TexturedVertex at sp, the colour's copy at sp + 112; the caller's stack words (the
// colour's address, the signed byte) above the pushes.
TAVUN_FUNCTION(fn_8c01797c) {
    constexpr u32 kCopy = 112, kFrame = 116, kArgs = kFrame + 20;
    Fn f(ctx, mem, resume_pc, 0x8c01797c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01797c: goto entry;
    case 0x8c017994: goto clipped;
    case 0x8c0179c0: goto depth_taken;
    case 0x8c017a80: goto first_bound;
    case 0x8c017a8c: goto first_drawn;
    case 0x8c017ac4: goto second_bound;
    case 0x8c017ad0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    clip_box(f, 0x8c017994);
clipped:
    if (r[0] != 0) goto done;
    f.st32(r[15] + kCopy, f.ld32(f.ld32(r[15] + kArgs)));
    f.st32(r[15] + kArgs + 4, f.ld8(r[15] + kArgs + 4));
    next_depth(f, 0x8c0179c0);
depth_taken:
    {
        const float k = real(f, ui::kTexturedQuadOffset);
        const float x = as_float(f.ld32(r[14] + ui::kRectX) + f.ld32(r[13])) + k;
        const float y = as_float(f.ld32(r[14] + ui::kRectY) + f.ld32(r[13] + 4)) + k;
        const float w = as_float(f.ld32(r[13] + 8)), h = as_float(f.ld32(r[13] + 12));
        const float xs[4] = {x, x, x + w, x + w}, ys[4] = {y, y + h, y, y + h};
        for (u32 i = 0; i < 4; ++i) {
            const u32 v = r[15] + 28 * i;
            put_real(f, v, xs[i]);
            put_real(f, v + 4, ys[i]);
            put_real(f, v + 8, ctx.fr[0]);
            f.st32(v + 12, f.ld32(r[12] + 8 * i));
            f.st32(v + 16, f.ld32(r[12] + 8 * i + 4));
        }
    }
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[15] + 28 * i + 20, 0);
        f.st32(r[15] + 28 * i + 24, 0);
    }
    r[4] = 0;
    f.call(0x8c024008, fn_8c024008, 0x8c017a80);
first_bound:
    r[4] = r[15];
    r[5] = 4;
    r[6] = 0;
    f.call(0x8c0135f0, fn_8c0135f0, 0x8c017a8c);
first_drawn:
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[15] + 28 * i + 20, f.ld32(r[15] + kCopy));
        f.st32(r[15] + 28 * i + 24, f.ld32(r[15] + kArgs + 4) | ui::kOffsetColourBase);
    }
    r[4] = r[11];
    f.call(0x8c024008, fn_8c024008, 0x8c017ac4);
second_bound:
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    f.call(0x8c0135f0, fn_8c0135f0, 0x8c017ad0);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c017b0c) {
    gradient_quad<0x8c017b0c, false>(ctx, mem, resume_pc, ui::kGradientOffset);
}

TAVUN_FUNCTION(fn_8c017c04) {
    gradient_quad<0x8c017c04, true>(ctx, mem, resume_pc, ui::kFlippedGradientOffset);
}

TAVUN_FUNCTION(fn_8c017cf8) { bevel<0x8c017cf8, 0>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c017df2) { bevel<0x8c017df2, 1>(ctx, mem, resume_pc); }

// Drop shadow: r14 the object, r13 the box, r12 the width d; the pieces' boxes at sp. The box
// grows by d for the call, so pieces just outside it pass their clip tests.
TAVUN_FUNCTION(fn_8c017eec) {
    Fn f(ctx, mem, resume_pc, 0x8c017eec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017eec: goto entry;
    case 0x8c017f20: goto right_drawn;
    case 0x8c017f40: goto bottom_drawn;
    case 0x8c017f5c: goto top_right_drawn;
    case 0x8c017f78: goto bottom_left_drawn;
    case 0x8c017f94: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.st32(r[13] + 8, f.ld32(r[13] + 8) + r[12]);
    f.st32(r[13] + 12, f.ld32(r[13] + 12) + r[12]);
    {
        const u32 d = r[12], w = entry_width(f), h = entry_height(f);
        shadow_piece(f, w, d, d, h - d, 0, 0x8c017b0c, fn_8c017b0c, 0x8c017f20);
    }
right_drawn:
    shadow_piece(f, r[12], entry_height(f), entry_width(f) - r[12], r[12], 1, 0x8c017b0c,
                 fn_8c017b0c, 0x8c017f40);
bottom_drawn:
    shadow_piece(f, entry_width(f), 0, r[12], r[12], 2, 0x8c017c04, fn_8c017c04, 0x8c017f5c);
top_right_drawn:
    shadow_piece(f, 0, entry_height(f), r[12], r[12], 3, 0x8c017c04, fn_8c017c04, 0x8c017f78);
bottom_left_drawn:
    {
        const u32 w = entry_width(f), h = entry_height(f);
        shadow_piece(f, w, h, r[12], r[12], 4, 0x8c017c04, fn_8c017c04, 0x8c017f94);
    }
done:
    f.st32(r[13] + 8, f.ld32(r[13] + 8) - r[12]);
    f.st32(r[13] + 12, f.ld32(r[13] + 12) - r[12]);
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01766c, fn_8c01766c, 0x8c0176a2),
    TAVUN_ROW(0x8c01797c, fn_8c01797c, 0x8c017b0c),
    TAVUN_ROW(0x8c017b0c, fn_8c017b0c, 0x8c017c04),
    TAVUN_ROW(0x8c017c04, fn_8c017c04, 0x8c017cf8),
    TAVUN_ROW(0x8c017cf8, fn_8c017cf8, 0x8c017df2),
    TAVUN_ROW(0x8c017df2, fn_8c017df2, 0x8c017eec),
    TAVUN_ROW(0x8c017eec, fn_8c017eec, 0x8c017fc8),
};

}  // namespace orvex::gen
