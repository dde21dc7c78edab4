// Textured rectangles: one strip of four vertices (top-left, bottom-left, top-right,
// bottom-right) at one fresh depth, translucent when the colour's alpha byte is below 0xff.
// The texel form skips the clip test for the pointer object (kind 7).
#include "gen/tavun_part_00/debug_ui_textured_rect.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSelectTexture = 0x8c02cbfc;

float real(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void put_real(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }
float as_float(u32 v) { return float(s32(v)); }

// The clip test of the box r13 against the rect of the object r14.
void clip_box(Fn& f, u32 ret) {
    f.r[4] = f.r[14];
    f.r[5] = f.r[14] + ui::kRect;
    f.r[6] = f.r[13];
    f.call(0x8c01766c, fn_8c01766c, ret);
}

// The colour word at `from` copied to `copy`; the flag word set to 1 when its alpha is below 0xff.
void copy_colour(Fn& f, u32 from, u32 copy, u32 flag) {
    f.st32(copy, f.ld32(from));
    if ((f.ld8(copy + 3) & 0xff) != 0xff) f.st32(flag, 1);
}

void next_depth(Fn& f, u32 ret) {
    f.r[4] = f.ld32(ui::kRootWord);
    f.call(0x8c0189dc, fn_8c0189dc, ret);
}

}  // namespace

// From texels: r14 the object, r13 the box, r12 the texel rect, r11 the image; four
// PlainTexturedVertex at sp, the colour's copy at sp + 96, the flag at sp + 100.
TAVUN_FUNCTION(fn_8c0176a2) {
    constexpr u32 kCopy = 96, kFlag = 100, kFrame = 104, kArgs = kFrame + 20;
    Fn f(ctx, mem, resume_pc, 0x8c0176a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0176a2: goto entry;
    case 0x8c0176c0: goto kind_read;
    case 0x8c0176d0: goto clipped;
    case 0x8c0176f4: goto depth_taken;
    case 0x8c0177e8: goto selected;
    case 0x8c0177f4: goto done;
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
    f.st32(r[15] + kFlag, 0);
    r[4] = r[14];
    f.call(0x8c02bb0c, fn_8c02bb0c, 0x8c0176c0);
kind_read:
    if (r[0] == ui::kKindPointer) goto colour;
    clip_box(f, 0x8c0176d0);
clipped:
    if (r[0] != 0) goto done;
colour:
    copy_colour(f, f.ld32(r[15] + kArgs), r[15] + kCopy, r[15] + kFlag);
    next_depth(f, 0x8c0176f4);
depth_taken:
    {
        const float k = real(f, ui::kTexelRectOffset);
        const float x = as_float(f.ld32(r[14] + ui::kRectX) + f.ld32(r[13])) + k;
        const float y = as_float(f.ld32(r[14] + ui::kRectY) + f.ld32(r[13] + 4)) + k;
        const float z = ctx.fr[0];
        const float inv_w = real(f, r[11] + ui::kInvWidth), inv_h = real(f, r[11] + ui::kInvHeight);
        const float u0 = as_float(f.ld32(r[12])) * inv_w;
        const float v0 = as_float(f.ld32(r[12] + 4)) * inv_h;
        const float y1 = y + as_float(f.ld32(r[13] + 12));
        const float v1 = std::fmaf(as_float(f.ld32(r[12] + 12)), inv_h, v0);
        const float x2 = x + as_float(f.ld32(r[13] + 8));
        const float u2 = std::fmaf(as_float(f.ld32(r[12] + 8)), inv_w, u0);
        const float vertices[4][5] = {
            {x, y, z, u0, v0}, {x, y1, z, u0, v1}, {x2, y, z, u2, v0}, {x2, y1, z, u2, v1}};
        for (u32 i = 0; i < 4; ++i) {
            const u32 v = r[15] + 24 * i;
            for (u32 j = 0; j < 5; ++j) put_real(f, v + 4 * j, vertices[i][j]);
            f.st32(v + 20, f.ld32(r[15] + kCopy));
        }
    }
    r[4] = r[11];
    f.call_reg(kSelectTexture, 0x8c0177e8);
selected:
    r[4] = r[15];
    r[5] = 4;
    r[6] = f.ld32(r[15] + kFlag);
    f.call(0x8c0136a0, fn_8c0136a0, 0x8c0177f4);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Explicit coordinates: r14 the object, r13 the box, r12 the coordinates; four TexturedVertex
// at sp, the colour's copy at sp + 112, the flag at sp + 116, the header number at sp + 120.
TAVUN_FUNCTION(fn_8c017828) {
    constexpr u32 kCopy = 112, kFlag = 116, kHeader = 120, kFrame = 124, kArgs = kFrame + 16;
    Fn f(ctx, mem, resume_pc, 0x8c017828);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017828: goto entry;
    case 0x8c017848: goto clipped;
    case 0x8c017870: goto depth_taken;
    case 0x8c01793c: goto bound;
    case 0x8c017948: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.st32(r[15] + kHeader, r[7]);
    f.st32(r[15] + kFlag, 0);
    clip_box(f, 0x8c017848);
clipped:
    if (r[0] != 0) goto done;
    copy_colour(f, f.ld32(r[15] + kArgs), r[15] + kCopy, r[15] + kFlag);
    next_depth(f, 0x8c017870);
depth_taken:
    {
        const float k = real(f, ui::kUvRectOffset);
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
            f.st32(v + 20, f.ld32(r[15] + kCopy));
            f.st32(v + 24, 0);
        }
    }
    r[4] = f.ld32(r[15] + kHeader);
    f.call(0x8c024008, fn_8c024008, 0x8c01793c);
bound:
    r[4] = r[15];
    r[5] = 4;
    r[6] = f.ld32(r[15] + kFlag);
    f.call(0x8c0135f0, fn_8c0135f0, 0x8c017948);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0176a2, fn_8c0176a2, 0x8c017828),
    TAVUN_ROW(0x8c017828, fn_8c017828, 0x8c01797c),
};

}  // namespace orvex::gen
