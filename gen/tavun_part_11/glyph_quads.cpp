// Glyph quads. Frame (both members): pr pushed, then 188 bytes: four GlyphVertex records at
// sp+0, the local matrix at sp+96, the point at sp+160, the transform result at sp+172. The
// vertices are filled first; then each goes through the default transform in three calls (the
// matrix reset, the unit scale, the transform), a step table whose resume pc names the step;
// a transform's result is stored back before the next vertex's first call.
#include "gen/tavun_part_11/glyph_quads.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

namespace {

constexpr u32 kFrame = 188;
constexpr u32 kMatrix = 96;
constexpr u32 kPoint = 160;
constexpr u32 kResult = 172;
constexpr u32 kVertexSize = 24;
constexpr u32 kTransformSteps = 12;  // three calls per vertex
constexpr u32 kFirstStepReturn = 0x1c;  // from the row's address; steps 4 bytes apart
constexpr u32 kWriterReturn = 0x58;

// Where a member reads its depth (0: the caller's fr4) and its texture divisor, per vertex.
struct GlyphConstants {
    u32 depth[4];
    u32 divisor[4];
};

constexpr GlyphConstants kFixedDepth = {
    {0x8c0c8d54, 0x8c0c8e3c, 0x8c0c8e3c, 0x8c0c8e3c},
    {0x8c0c8d58, 0x8c0c8e40, 0x8c0c8e40, 0x8c0c8e40},
};
constexpr GlyphConstants kGivenDepth = {
    {0, 0, 0, 0},
    {0x8c0c9014, 0x8c0c90ec, 0x8c0c90ec, 0x8c0c9130},
};

void fill_vertices(Ctx& ctx, Fn& f, const GlyphConstants& k) {
    u32* r = f.r;
    const u32 i = (r[6] - 32) & 0xff;
    const s32 u0 = s32(16 * (i & 15));
    const s32 v0 = s32(s8(u8(i))) & ~15;
    for (u32 n = 0; n < 4; ++n) {
        const u32 v = r[15] + kVertexSize * n;
        const u32 dx = n >= 2 ? 16 : 0;
        const u32 dy = n & 1 ? 16 : 0;
        const float z = k.depth[n] ? fpu::from_bits(f.ld32(k.depth[n])) : ctx.fr[4];
        f.st32(v, fpu::bits(float(s32(r[4] + dx))));
        f.st32(v + 4, fpu::bits(float(s32(r[5] + dy))));
        f.st32(v + 8, fpu::bits(z));
        const float u = float(u0 + s32(dx)) / fpu::from_bits(f.ld32(k.divisor[n]));
        f.st32(v + 12, fpu::bits(u));
        const float tv = float(v0 + s32(dy)) / fpu::from_bits(f.ld32(k.divisor[n]));
        f.st32(v + 16, fpu::bits(tv));
        f.st32(v + 20, f.ld32(kTextColour));
    }
}

void store_result(Fn& f, u32 vertex) {
    for (u32 c = 0; c < 3; ++c) f.st32(vertex + 4 * c, f.ld32(f.r[15] + kResult + 4 * c));
}

template <u32 Self>
void glyph_quad(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    const GlyphConstants& k = Self == 0x8c0c8ca8 ? kFixedDepth : kGivenDepth;
    u32* r = f.r;
    u32 step = 0;  // the transform call to make next, named by the resume pc
    switch (f.at()) {
    case Self: goto entry;
    case Self + kWriterReturn: goto written;
    default:
        if (int s = step_at(f.at(), Self + kFirstStepReturn, kTransformSteps); s >= 0) {
            step = u32(s) + 1;
            goto transform;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    fill_vertices(ctx, f, k);
transform:
    for (; step < kTransformSteps; ++step) {
        const u32 vertex = r[15] + kVertexSize * (step / 3);
        const u32 ret = Self + kFirstStepReturn + 4 * step;
        switch (step % 3) {
        case 0:
            if (step != 0) store_result(f, vertex - kVertexSize);
            for (u32 c = 0; c < 3; ++c) f.st32(r[15] + kPoint + 4 * c, f.ld32(vertex + 4 * c));
            r[4] = r[15] + kMatrix;
            f.call(0x8c013454, fn_8c013454, ret);
            break;
        case 1:
            r[4] = r[15] + kMatrix;
            ctx.fr[4] = ctx.fr[5] = ctx.fr[6] = 1.0f;
            f.call(0x8c01334c, fn_8c01334c, ret);
            break;
        default:
            r[4] = r[15] + kMatrix;
            r[5] = r[15] + kPoint;
            r[6] = r[15] + kResult;
            f.call(0x8c0131f0, fn_8c0131f0, ret);
            break;
        }
    }
    store_result(f, r[15] + 3 * kVertexSize);
    r[4] = r[15];
    r[5] = 4;
    f.call(0x8c015684, fn_8c015684, Self + kWriterReturn);
written:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c8ca8) { glyph_quad<0x8c0c8ca8>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0c8f68) { glyph_quad<0x8c0c8f68>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c8ca8, fn_8c0c8ca8, 0x8c0c8f68),
    TAVUN_ROW(0x8c0c8f68, fn_8c0c8f68, 0x8c0c9230),
};

}  // namespace orvex::gen
