// The sprite chain task: each frame (unless the stage is frozen) seven textured sprites of the
// common texture set, white with one opacity chosen from camera_x, laid from the anchor towards
// the moving point, each one depth step further.
//
// The tables of copy textures and sprite sizes are read in place. The frame below the saved r14
// and pr: +0 the four strip vertices, +112 the depth (f32), +116 the colour, +120 and +124 the
// moving point; r14 counts the copies.
#include "gen/tavun_part_07/sprite_chain.h"

#include "gen/fpu.h"
#include "gen/records/stage_effects.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_loader.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage_effects;

inline constexpr u32 kCameraX = 0x8c27caa8;  // s16
inline constexpr u32 kViewTop = 0x8c27cab4;  // s16
inline constexpr u32 kViewLeft = 0x8c27cab8; // s16
inline constexpr u32 kTexturedStrip = 0x8c0932d8;

inline constexpr u32 kFrame = 128;
inline constexpr u32 kFrameDepth = 112, kFrameColour = 116, kFramePointX = 120, kFramePointY = 124;

float ldf(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
s32 lds16(Fn& f, u32 a) { return s32(f.ld16(a)); }
s32 trunc(float v) { return s32(fpu::ftrc_value(double(v))); }

// The moving point of the frame: screen position between start and end by view_left / span,
// plus the view origin.
void moving_point(Fn& f) {
    const s32 view_left = lds16(f, kViewLeft);
    const float share = float(view_left) / ldf(f, kPanSpan);
    const s32 start_x = s32(f.ld32(kChainData + kStartX)), start_y = s32(f.ld32(kChainData + kStartY));
    const s32 end_x = s32(f.ld32(kChainData + kEndX)), end_y = s32(f.ld32(kChainData + kEndY));
    const s32 x = trunc(share * float(end_x - start_x) + float(start_x + view_left));
    const s32 y = trunc(share * float(end_y - start_y) + float(start_y + lds16(f, kViewTop)));
    f.st32(f.r[15] + kFramePointX, u32(x));
    f.st32(f.r[15] + kFramePointY, u32(y));
}

// The opacity of segment i (r1) of the breakpoints, as the colour word.
void segment_colour(Fn& f) {
    const u32 points = kChainData + kAlphaPoints;
    const s32 i = s32(f.r[1]);
    const s32 camera = lds16(f, kCameraX);
    const s32 x0 = lds16(f, points + 4 * (i - 1)), x1 = lds16(f, points + 4 * i);
    const float share = float(camera - x0) / float(x1 - x0);
    s32 value = lds16(f, points + 4 * i + 2);
    if (value < 0) {
        const s32 before = lds16(f, points + 4 * (i - 1) + 2);
        const s32 after = lds16(f, points + 4 * (i + 1) + 2);
        value = trunc(share * float(after - before) + float(before));
    }
    f.st32(f.r[15] + kFrameColour, (u32(value) & 0xff) << 24 | 0x00ffffff);
}

void put_vertex(Fn& f, u32 v, s32 x, s32 y, float u, float v_coord, float depth, u32 colour) {
    f.st32(v + 0, fpu::bits(float(s16(x))));
    f.st32(v + 4, fpu::bits(float(s16(y))));
    f.st32(v + 8, fpu::bits(depth));
    f.st32(v + 12, fpu::bits(u));
    f.st32(v + 16, fpu::bits(v_coord));
    f.st32(v + 20, colour);
    f.st32(v + 24, 0);
}

// Copy r14: its place on the line, the next depth and its four vertices; r4 = its texture entry.
void build_copy(Fn& f) {
    u32* r = f.r;
    const u32 j = r[14];
    const s32 anchor_x = s32(f.ld32(kChainData + kAnchorX)), anchor_y = s32(f.ld32(kChainData + kAnchorY));
    const float position = ldf(f, kChainData + kCopyPosition + 4 * j);
    const s32 px = s32(f.ld32(r[15] + kFramePointX)), py = s32(f.ld32(r[15] + kFramePointY));
    const s32 x = trunc(float(anchor_x) + position * float(px - anchor_x));
    const s32 y = trunc(float(anchor_y) + position * float(py - anchor_y));
    const float depth = ldf(f, r[15] + kFrameDepth) + ldf(f, kDepthStep);
    f.st32(r[15] + kFrameDepth, fpu::bits(depth));
    const u32 entry = f.ld32(kChainTexture + 4 * j);
    const float scale = ldf(f, kChainData + kCopyScale + 4 * j);
    const u32 size = kChainSpriteSize + kSpriteSizeStride * entry;
    const s32 w = s16(trunc(ldf(f, size + kSpriteWidth) * scale));
    const s32 h = s16(trunc(ldf(f, size + kSpriteHeight) * scale));
    const s32 left = s16(x - w / 2), right = s16(x + w / 2);
    const s32 top = s16(y - h / 2), bottom = s16(y + h / 2);
    const u32 colour = f.ld32(r[15] + kFrameColour);
    const u32 v = r[15];
    put_vertex(f, v, left, top, 0.0f, 0.0f, depth, colour);
    put_vertex(f, v + kTexturedVertexSize, left, bottom, 0.0f, 1.0f, depth, colour);
    put_vertex(f, v + 2 * kTexturedVertexSize, right, top, 1.0f, 0.0f, depth, colour);
    put_vertex(f, v + 3 * kTexturedVertexSize, right, bottom, 1.0f, 1.0f, depth, colour);
    r[4] = entry;
}

}  // namespace

// With camera_x past every breakpoint no segment is found; the opacity is then value[9]'s low
// byte (the data places x[9] at or beyond the largest camera_x).
TAVUN_FUNCTION(fn_8c089194) {
    Fn f(ctx, mem, resume_pc, 0x8c089194);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089194: goto entry;
    case 0x8c089200: goto search;
    case 0x8c089280: goto set_chosen;
    case 0x8c08928c: goto filter_set;
    case 0x8c0892c0: goto copy;
    case 0x8c089310: goto bound;
    case 0x8c089320: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    if (f.ld16(stage::kFlags) & stage::kFlagStageHidden) goto leave;
    moving_point(f);
    r[1] = 1;
search:  // the first breakpoint at or beyond camera_x, from entry 1
    if (r[1] > 9) {
        f.st32(r[15] + kFrameColour,
               (f.ld16(kChainData + kAlphaPoints + 4 * 9 + 2) & 0xff) << 24 | 0x00ffffff);
        goto colour_known;
    }
    if (lds16(f, kCameraX) > lds16(f, kChainData + kAlphaPoints + 4 * r[1])) {
        r[1] += 1;
        f.loop_head(0x8c089200);
        goto search;
    }
    segment_colour(f);
colour_known:
    r[4] = stage_loader::kCommonTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c089280);
set_chosen:
    r[4] = kChainFilter;
    f.call(0x8c010516, fn_8c010516, 0x8c08928c);
filter_set:
    f.st32(r[15] + kFrameDepth, f.ld32(kStartDepth));
    r[14] = 0;
copy:
    if (r[14] >= kChainCopies) goto leave;
    build_copy(f);
    f.call(0x8c01307c, fn_8c01307c, 0x8c089310);
bound:
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    r[7] = 0;
    f.call(kTexturedStrip, fn_8c0932d8, 0x8c089320);
drawn:
    r[14] += 1;
    f.loop_head(0x8c0892c0);
    goto copy;
leave:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c089194, fn_8c089194, 0x8c089708),
};

}  // namespace orvex::gen
