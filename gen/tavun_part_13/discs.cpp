// Filled discs: a fan of segments around the centre written as Gouraud strips of five vertices
// (three segments each), then one of three or four for the remaining segments. Every rim point
// is computed afresh from its index: angle = index x step, x and y one fused multiply-add of the
// radius and the cosine or sine with the centre. Arithmetic is single precision.
#include "gen/tavun_part_13/discs.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/gouraud_vertex.h"
#include "gen/records/scene_object.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace gv = gouraud_vertex;

namespace {

constexpr u32 kAngleBase = 0x8c0e1dfc;     // f32: the rim closes when it is pi
constexpr u32 kStripDivisor = 0x8c0e1e04;  // f32: segments per full strip
constexpr u32 kDiscDepthScale = 0x8c0e1d34;
constexpr u32 kSceneSegments = 56;
constexpr u32 kFullStrip = 5;
constexpr u32 kCentreSlot = 2;

// The disc drawer's frame: the five vertices at its bottom, then its locals.
constexpr u32 kVertices = 0;
constexpr u32 kIndex = 80;      // i16 i, the rim point
constexpr u32 kStrip = 82;      // i16 j
constexpr u32 kStrips = 84;     // i16 n
constexpr u32 kRemainder = 86;  // i16 rem
constexpr u32 kStep = 88;       // f32
constexpr u32 kAngle = 92;      // f32
constexpr u32 kAlpha = 96;      // u8
constexpr u32 kColour = 100;    // u32
constexpr u32 kCentreX = 104;   // f32
constexpr u32 kCentreY = 108;   // f32
constexpr u32 kDepth = 112;     // f32
constexpr u32 kRadius = 116;    // f32
constexpr u32 kDiscFrame = 120;

float fb(u32 v) { return fpu::from_bits(v); }

}  // namespace

// Pushes r14 (the vertex slot), r13 (vertices in this strip), r12 (1 for a full strip) and pr,
// then the 120-byte frame. A full strip builds rim(i), rim(i+1), centre, rim(i+2), rim(i+3) and
// leaves i at i+3; the remainder strip rim points each advance i.
TAVUN_FUNCTION(fn_8c0e1d52) {
    Fn f(ctx, mem, resume_pc, 0x8c0e1d52);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e1d52: goto entry;
    case 0x8c0e1d7a: goto remainder_found;
    case 0x8c0e1dd0: goto pushed;
    case 0x8c0e1ddc: goto begun;
    case 0x8c0e1e10: goto next_strip;
    case 0x8c0e1e40: goto vertex;
    case 0x8c0e1e8c: goto cosine;
    case 0x8c0e1eb0: goto sine;
    case 0x8c0e1f20: goto strip_written;
    case 0x8c0e1f40: goto ended;
    case 0x8c0e1f48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kDiscFrame;
    for (u32 n = 0; n < 4; ++n) f.fst(5 + n, r[15] + kCentreX + 4 * n);
    f.st32(r[15] + kColour, r[4]);
    f.fst(4, r[15] + kAngle);  // the alpha factor until the angles start
    f.st16(r[15] + kStrip, r[5]);  // the count until the strips start
    r[1] = u32(s32(s16(r[5])));
    r[0] = 3;
    f.call(0x8c0fc374, libc_smod, 0x8c0e1d7a);
remainder_found:
    f.st16(r[15] + kRemainder, r[0]);
    {
        const float count = float(s32(f.ld16(r[15] + kStrip)));
        f.st16(r[15] + kStrips, fpu::ftrc_value(count / fb(f.ld32(kStripDivisor))));
        f.st32(r[15] + kStep, fpu::bits((fb(f.ld32(kAngleBase)) * 2.0f) / count));
        const u32 colour = f.ld32(r[15] + kColour);
        const u32 alpha = fpu::ftrc_value(float(colour >> 24) * fb(f.ld32(r[15] + kAngle))) & 0xff;
        f.st8(r[15] + kAlpha, alpha);
        f.st32(r[15] + kColour, (alpha << 24) | (colour & 0x00ffffff));
    }
    f.st16(r[15] + kIndex, 0);
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0e1dd0);
pushed:
    r[4] = 0;
    f.call(0x8c014cd8, fn_8c014cd8, 0x8c0e1ddc);
begun:
    f.st16(r[15] + kStrip, 0);
next_strip:
    if (s32(f.ld16(r[15] + kStrip)) < s32(f.ld16(r[15] + kStrips))) {
        r[12] = 1;
        r[13] = kFullStrip;
    } else {
        r[12] = 0;
        switch (f.ld16(r[15] + kRemainder)) {
        case 1: r[13] = 3; break;
        case 2: r[13] = 4; break;
        default: goto strips_done;
        }
        f.st16(r[15] + kStrip, f.ld16(r[15] + kStrips));  // the remainder is the last strip
    }
    r[14] = 0;
vertex:
    if (r[14] == kCentreSlot) {
        const u32 v = r[15] + kVertices + gv::kSize * r[14];
        f.st32(v + gv::kX, f.ld32(r[15] + kCentreX));
        f.st32(v + gv::kY, f.ld32(r[15] + kCentreY));
        f.st32(v + gv::kZ, f.ld32(r[15] + kDepth));
        f.st32(v + gv::kColour, f.ld32(r[15] + kColour));
        goto vertex_done;
    }
    f.st32(r[15] + kAngle, fpu::bits(float(s32(f.ld16(r[15] + kIndex))) * fb(f.ld32(r[15] + kStep))));
    f.fld(4, r[15] + kAngle);
    f.call(0x8c0fc740, fn_8c0fc740, 0x8c0e1e8c);
cosine:
    f.st32(r[15] + kVertices + gv::kSize * r[14] + gv::kX,
           fpu::bits(std::fmaf(fb(f.ld32(r[15] + kRadius)), ctx.fr[0], fb(f.ld32(r[15] + kCentreX)))));
    f.fld(4, r[15] + kAngle);
    f.call(0x8c0fc8e4, fn_8c0fc8e4, 0x8c0e1eb0);
sine:
    {
        const u32 v = r[15] + kVertices + gv::kSize * r[14];
        f.st32(v + gv::kY, fpu::bits(std::fmaf(fb(f.ld32(r[15] + kRadius)), ctx.fr[0], fb(f.ld32(r[15] + kCentreY)))));
        f.st32(v + gv::kZ, f.ld32(r[15] + kDepth));
        f.st32(v + gv::kColour, f.ld32(r[15] + kColour));
        if (!(r[12] != 0 && r[14] == kFullStrip - 1)) f.st16(r[15] + kIndex, f.ld16(r[15] + kIndex) + 1);
    }
vertex_done:
    r[14] += 1;
    if (r[14] < r[13]) {
        f.loop_head(0x8c0e1e40);
        goto vertex;
    }
    r[4] = r[15] + kVertices;
    r[5] = r[13];
    f.call(0x8c014d2c, fn_8c014d2c, 0x8c0e1f20);
strip_written:
    f.st16(r[15] + kStrip, f.ld16(r[15] + kStrip) + 1);
    if (r[12] != 0) {
        f.loop_head(0x8c0e1e10);
        goto next_strip;
    }
strips_done:
    f.call(0x8c014d06, fn_8c014d06, 0x8c0e1f40);
ended:
    f.call(0x8c013188, fn_8c013188, 0x8c0e1f48);
done:
    r[15] += kDiscFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A scene object's disc: 56 segments, alpha factor 1, its depth from its slot, the radius from
// half its diameter (as u16) times its horizontal scale (as u16), >> 8, the low 16 bits.
TAVUN_FUNCTION(fn_8c0e1ca0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e1ca0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e1ca0: goto entry;
    case 0x8c0e1d14: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    ctx.fr[7] = float(s32((f.ld8(r[4] + scene_object::kSlot) & 0xff) + 200)) * fb(f.ld32(kDiscDepthScale));
    r[1] = (u32(s32(s16(f.ld16(r[4] + scene_object::kBaseHeight))) >> 1) & 0xffff) *
           (f.ld16(r[4] + scene_object::kScaleX) & 0xffff);
    ctx.fr[8] = float(s32(r[1]) >> 8 & 0xffff);
    r[5] = kSceneSegments;
    ctx.fr[4] = 1.0f;
    f.fld(5, r[4] + scene_object::kX);
    f.fld(6, r[4] + scene_object::kY);
    r[4] = 0xff000000 | (f.ld8(r[4] + scene_object::kFillRgb) & 0xff) << 16 |
           (f.ld8(r[4] + scene_object::kFillRgb + 1) & 0xff) << 8 | (f.ld8(r[4] + scene_object::kFillRgb + 2) & 0xff);
    f.call(0x8c0e1d52, fn_8c0e1d52, 0x8c0e1d14);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e1ca0, fn_8c0e1ca0, 0x8c0e1d52),
    TAVUN_ROW(0x8c0e1d52, fn_8c0e1d52, 0x8c0e22b8),
};

}  // namespace orvex::gen
