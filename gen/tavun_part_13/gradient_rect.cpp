// The gradient rectangle of a scene object: placed about its pivot, culled against the screen,
// darkened below an active shade (a translucent shade object itself is not drawn), coloured flat
// or by a two-colour gradient in one of eight directions, mirrored, turned about the pivot and
// drawn as one Gouraud strip. Arithmetic is single precision.
#include "gen/tavun_part_13/gradient_rect.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/gouraud_vertex.h"
#include "gen/records/scene_object.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_12/point_rotation.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_object;
namespace gv = gouraud_vertex;

namespace {

constexpr u32 kRotate = 0x8c0d130c;  // r4 centre, r5 point, r6 angles, r7 destination
constexpr u32 kRectDepthScale = 0x8c0e10e4;
constexpr u32 kRectShadeDivisor = 0x8c0e1248;
constexpr s32 kScreenRight = 640;
constexpr s32 kScreenBottom = 480;
constexpr u32 kCorners = 4;

// The frame: the four corners at +0, the centre at +64, the angles at +76, the points at +88.
constexpr u32 kQuad = 0;
constexpr u32 kCentre = 64;
constexpr u32 kAngles = 76;
constexpr u32 kPoints = 88;
constexpr u32 kFrame = kPoints + 12 * kCorners;  // 136

float fb(u32 v) { return fpu::from_bits(v); }

// A colour's channels darkened by the factor: each product truncated, not masked to 8 bits.
u32 darkened(u32 alpha_bits, const u32 rgb[3], float factor) {
    return alpha_bits | fpu::ftrc_value(factor * float(rgb[0])) << 16 | fpu::ftrc_value(factor * float(rgb[1])) << 8 |
           fpu::ftrc_value(factor * float(rgb[2]));
}

// The blend of a diagonal gradient: weight w1 on the first colour, w2 on the second.
u32 blend(u32 alpha_bits, const u32 c1[3], const u32 c2[3], float w1, float w2) {
    u32 out = alpha_bits;
    for (u32 k = 0; k < 3; ++k)
        out |= (fpu::ftrc_value(std::fmaf(w1, float(c1[k]), w2 * float(c2[k]))) & 0xff) << (16 - 8 * k);
    return out;
}

}  // namespace

// Pushes r14 (the record), r13 (the corner being turned) and pr, then the 136-byte frame.
TAVUN_FUNCTION(fn_8c0e0fa8) {
    Fn f(ctx, mem, resume_pc, 0x8c0e0fa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e0fa8: goto entry;
    case 0x8c0e1b80: goto turn;
    case 0x8c0e1bc0: goto turned;
    case 0x8c0e1c10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    {
        const u32 slot = f.ld8(r[14] + kSlot) & 0xff;
        const u32 alpha = f.ld8(r[14] + kAlpha) & 0xff;
        const u32 own = kShadeTable + kShadeEntrySize * slot;
        if ((f.ld8(own) & 0xff) == 1 && slot == (f.ld8(kShadeSlot) & 0xff) && alpha != 0xff) goto done;
        const u32 depth = fpu::bits(float(s32(slot + 200)) * fb(f.ld32(kRectDepthScale)));
        f.st32(r[14] + kZ, depth);
        for (u32 i = 0; i < kCorners; ++i) f.st32(r[15] + kQuad + gv::kSize * i + gv::kZ, depth);
        const s32 ox = (s32(s16(f.ld16(r[14] + kPivotX))) * s32(f.ld16(r[14] + kScaleX) & 0xffff)) >> 8;
        const s32 oy = (s32(s16(f.ld16(r[14] + kPivotY))) * s32(f.ld16(r[14] + kScaleY) & 0xffff)) >> 8;
        s32 left = s32(fpu::ftrc_value(fb(f.ld32(r[14] + kX)))) - ox;
        s32 right = left + s32(f.ld16(r[14] + kWidth));
        s32 top = s32(fpu::ftrc_value(fb(f.ld32(r[14] + kY)))) - oy;
        s32 bottom = top + s32(f.ld16(r[14] + kHeight));
        if (right < 0 || left > kScreenRight || bottom < 0 || top > kScreenBottom || alpha == 0) goto done;
        const s32 bw = s32(f.ld16(r[14] + kBaseWidth)), bh = s32(f.ld16(r[14] + kBaseHeight));
        const float t = bw + bh == 0 ? 0.0f : float(bw) / float(bw + bh);
        const float u = 1.0f - t;
        const u32 a = alpha << 24;
        u32 rgb1[3], rgb2[3];
        for (u32 k = 0; k < 3; ++k) {
            rgb1[k] = f.ld8(r[14] + kColour1 + k) & 0xff;
            rgb2[k] = f.ld8(r[14] + kColour2 + k) & 0xff;
        }
        const u32 shade_slot = f.ld8(kShadeSlot);
        bool dark = false;
        float factor = 1.0f;
        if (u32(s32(s8(slot))) < u32(s32(s8(shade_slot)))) {
            const u32 entry = kShadeTable + kShadeEntrySize * (shade_slot & 0xff);
            if ((f.ld8(entry) & 0xff) == 1) {
                dark = true;
                factor = float(s32(255 - (f.ld8(entry + 1) & 0xff))) / fb(f.ld32(kRectShadeDivisor));
            }
        }
        const u32 c1 = dark ? darkened(a, rgb1, factor) : a | rgb1[0] << 16 | rgb1[1] << 8 | rgb1[2];
        u32 colours[kCorners] = {c1, c1, c1, c1};
        if (f.ld8(r[14] + kGradientOn) & 0xff) {
            const u32 c2 = dark ? darkened(a, rgb2, factor) : a | rgb2[0] << 16 | rgb2[1] << 8 | rgb2[2];
            const u32 mix_a = blend(a, rgb1, rgb2, t, u), mix_b = blend(a, rgb1, rgb2, u, t);
            switch (f.ld32(r[14] + kGradientAngle)) {
            case 0: colours[2] = colours[3] = c2; break;
            case 45: colours[1] = mix_a; colours[2] = mix_b; colours[3] = c2; break;
            case 90: colours[1] = colours[3] = c2; break;
            case 135: colours[0] = mix_b; colours[1] = c2; colours[3] = mix_a; break;
            case 180: colours[0] = colours[1] = c2; break;
            case 225: colours[0] = c2; colours[1] = mix_b; colours[2] = mix_a; break;
            case 270: colours[0] = colours[2] = c2; break;
            case 315: colours[0] = mix_a; colours[2] = c2; colours[3] = mix_b; break;
            default: break;
            }
        }
        if (f.ld8(r[14] + kFlipX) & 0xff) {
            right = left;
            left = left + s32(f.ld16(r[14] + kWidth));
        }
        if (f.ld8(r[14] + kFlipY) & 0xff) {
            bottom = top;
            top = top + s32(f.ld16(r[14] + kHeight));
        }
        for (u32 i = 0; i < kCorners; ++i) {
            const u32 v = r[15] + kQuad + gv::kSize * i;
            f.st32(v + gv::kX, fpu::bits(float(i >= 2 ? right : left)));
            f.st32(v + gv::kY, fpu::bits(float((i & 1) ? bottom : top)));
            f.st32(v + gv::kColour, colours[i]);
        }
    }
    if (f.ld32(r[14] + kAngle) == 0) goto draw;
    for (u32 n = 0; n < 3; ++n) f.st32(r[15] + kCentre + 4 * n, f.ld32(r[14] + kX + 4 * n));
    f.st32(r[15] + kAngles, 0);
    f.st32(r[15] + kAngles + 4, 0);
    f.st32(r[15] + kAngles + 8, f.ld32(r[14] + kAngle));
    r[13] = 0;
turn:
    r[7] = r[15] + kQuad + gv::kSize * r[13];
    r[5] = r[15] + kPoints + 12 * r[13];
    for (u32 n = 0; n < 3; ++n) f.st32(r[5] + 4 * n, f.ld32(r[7] + 4 * n));
    r[4] = r[15] + kCentre;
    r[6] = r[15] + kAngles;
    f.call(kRotate, fn_8c0d130c, 0x8c0e1bc0);
turned:
    r[13] += 1;
    if (r[13] < kCorners) {
        f.loop_head(0x8c0e1b80);
        goto turn;
    }
draw:
    r[4] = r[15] + kQuad;
    r[5] = kCorners;
    r[6] = (f.ld8(r[14] + kAlpha) & 0xff) == 0xff ? 0 : 1;
    f.call(0x8c013554, fn_8c013554, 0x8c0e1c10);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e0fa8, fn_8c0e0fa8, 0x8c0e1ca0),
};

}  // namespace orvex::gen
