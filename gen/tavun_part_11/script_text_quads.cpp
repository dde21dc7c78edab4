// Scripted-text glyph quad and textured rectangle: one strip of four GlyphVertex records each,
// built on the stack and sent through the default transform vertex by vertex, in three calls
// per vertex (the matrix reset, the scale, the transform). Those calls and the jitter's
// truncations form a step table whose resume pc names the step; each step first stores the
// result of the step before it.
#include "gen/tavun_part_11/script_text_quads.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;
namespace st = script_text;

namespace {

// The frame below the pushed registers: four vertices, the local matrix, the input point, the
// transform's output point, and (glyph quad) the jitter amount.
constexpr u32 kVertexSize = 24;
constexpr u32 kMatrix = 96;
constexpr u32 kPoint = 160;
constexpr u32 kResult = 172;
constexpr u32 kJitter = 188;
constexpr u32 kGlyphFrame = 192;
constexpr u32 kRectFrame = 188;

// Program-image data of the glyph quad.
constexpr u32 kDivisorK1 = 0x8c0c8090;  // f32
constexpr u32 kDivisorK2 = 0x8c0c818c;  // f32
constexpr u32 kColourTable = 0x8c12ef70;  // u32 packed colour per slot colour
constexpr u32 kJitterTable = 0x8c12efa0;  // f32[4]
constexpr u32 kJitterStyle = 0x02;        // ScriptTextSlot.style

constexpr u32 kTruncSteps = 8;       // x and y of each vertex, jitter only
constexpr u32 kTransformSteps = 12;  // three calls per vertex

float fld(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void fst(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }

void put_vertex(Fn& f, u32 n, float x, float y, float z, float u, float v, u32 colour) {
    const u32 a = f.r[15] + kVertexSize * n;
    fst(f, a, x);
    fst(f, a + 4, y);
    fst(f, a + 8, z);
    fst(f, a + 12, u);
    fst(f, a + 16, v);
    f.st32(a + 20, colour);
}

// The point of vertex n copied to the input point, then the first transform call.
void begin_transform(Fn& f, u32 n, u32 ret) {
    u32* r = f.r;
    for (u32 c = 0; c < 3; ++c) f.st32(r[15] + kPoint + 4 * c, f.ld32(r[15] + kVertexSize * n + 4 * c));
    r[4] = r[15] + kMatrix;
    f.call(0x8c013454, fn_8c013454, ret);
}

// The second or third call of a vertex's transform: the scale by (s, s, 1.0), s read from
// `scale_at` (1.0 when it is 0), or the point through the matrix into the output point.
void transform_call(Fn& f, u32 call, u32 scale_at, u32 ret) {
    u32* r = f.r;
    r[4] = r[15] + kMatrix;
    if (call == 1) {
        f.c.fr[4] = scale_at ? fld(f, scale_at) : 1.0f;
        f.c.fr[5] = f.c.fr[4];
        f.c.fr[6] = 1.0f;
        f.call(0x8c01334c, fn_8c01334c, ret);
        return;
    }
    r[5] = r[15] + kPoint;
    r[6] = r[15] + kResult;
    f.call(0x8c0131f0, fn_8c0131f0, ret);
}

// The transformed vertex n of a glyph quad, moved by the slot's place (r13) and the record's
// scroll (r14).
void place_glyph_vertex(Fn& f, u32 n) {
    u32* r = f.r;
    const u32 v = r[15] + kVertexSize * n;
    const s32 ox = s32(f.ld32(r[14] + st::kScrollX)) >> 16;
    const s32 oy = s32(f.ld32(r[14] + st::kScrollY)) >> 16;
    fst(f, v, (fld(f, r[15] + kResult) + float(s32(f.ld16(r[13] + st::kSlotX)))) + float(ox));
    fst(f, v + 4, (fld(f, r[15] + kResult + 4) + float(s32(f.ld16(r[13] + st::kSlotY)))) + float(oy));
    f.st32(v + 8, f.ld32(r[15] + kResult + 8));
}

// The transformed vertex n of the rectangle: the output point as it is.
void place_rect_vertex(Fn& f, u32 n) {
    for (u32 c = 0; c < 3; ++c)
        f.st32(f.r[15] + kVertexSize * n + 4 * c, f.ld32(f.r[15] + kResult + 4 * c));
}

}  // namespace

// Glyph quad. Frame: r14, r13 and pr pushed in that order, then 192 bytes (vertices at sp+0,
// matrix sp+96, point sp+160, output sp+172, jitter sp+188). r14 = the ScriptTextRecord,
// r13 = the slot. Steps 0-7 truncate the jittered coordinates, steps 8-19 transform.
TAVUN_FUNCTION(fn_8c0c7fd4) {
    Fn f(ctx, mem, resume_pc, 0x8c0c7fd4);
    u32* r = f.r;
    constexpr u32 kRandReturn = 0x8c0c80a0;
    constexpr u32 kFirstStepReturn = 0x8c0c80b0;
    constexpr u32 kBeginReturn = 0x8c0c8110;
    constexpr u32 kWriterReturn = 0x8c0c811c;
    constexpr u32 kEndReturn = 0x8c0c8124;
    u32 step = 0;  // the call to make next, named by the resume pc
    switch (f.at()) {
    case 0x8c0c7fd4: goto entry;
    case kRandReturn: goto jitter_picked;
    case kBeginReturn: goto begun;
    case kWriterReturn: goto written;
    case kEndReturn: goto ended;
    default:
        if (int s = step_at(f.at(), kFirstStepReturn, kTruncSteps + kTransformSteps); s >= 0) {
            step = u32(s) + 1;
            goto steps;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kGlyphFrame;
    r[14] = f.ld32(r[4] + task::kData);
    r[13] = r[14] + st::kSlots + st::kSlotSize * r[5];
    {
        const u32 g = f.ld32(kGlyphTable) + 6 * (f.ld16(r[13] + st::kSlotCode) & 0xffff);
        const s32 gu = s32(f.ld16(g)), gv = s32(f.ld16(g + 2)), width = s32(f.ld16(g + 4));
        const s32 cell = s32(f.ld16(r[14] + st::kCellSize));
        const float z = fld(f, kGlyphDepth);
        const u32 colour = f.ld32(kColourTable + 4 * (f.ld8(r[13] + st::kSlotColour) & 0xff));
        const float u0 = float(gu) / fld(f, kDivisorK1);
        const float v0 = float(gv) / fld(f, kDivisorK1);
        const float v1 = float(gv + cell) / fld(f, kDivisorK2);
        const float u2 = float(gu + width) / fld(f, kDivisorK2);
        put_vertex(f, 0, 0.0f, 0.0f, z, u0, v0, colour);
        put_vertex(f, 1, 0.0f, float(cell), z, u0, v1, colour);
        put_vertex(f, 2, float(width), 0.0f, z, u2, v0, colour);
        put_vertex(f, 3, float(width), float(cell), z, u2, v1, colour);
    }
    step = kTruncSteps;
    if (!(f.ld8(r[13] + st::kSlotStyle) & kJitterStyle)) goto steps;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kRandReturn);
jitter_picked:
    f.st32(r[15] + kJitter, f.ld32(kJitterTable + 4 * (r[0] & 3)));
    step = 0;
steps:
    for (; step < kTruncSteps + kTransformSteps; ++step) {
        const u32 ret = kFirstStepReturn + 4 * step;
        if ((step > 0 && step < kTruncSteps) ||
            (step == kTruncSteps && (f.ld8(r[13] + st::kSlotStyle) & kJitterStyle))) {
            // The truncated coordinate of the step before.
            fst(f, r[15] + kVertexSize * ((step - 1) / 2) + 4 * ((step - 1) % 2), ctx.fr[0]);
        }
        if (step < kTruncSteps) {
            const u32 v = r[15] + kVertexSize * (step / 2);
            if (step % 2 == 0) {
                fst(f, v, fld(f, v) + fld(f, r[15] + kJitter));
                fst(f, v + 4, fld(f, v + 4) + fld(f, r[15] + kJitter));
            }
            ctx.fr[4] = fld(f, v + 4 * (step % 2));
            f.call(0x8c0134d0, fn_8c0134d0, ret);
            continue;
        }
        const u32 t = step - kTruncSteps;
        const u32 n = t / 3;
        if (t % 3 != 0) {
            transform_call(f, t % 3, r[13] + st::kSlotScale, ret);
            continue;
        }
        if (n > 0) place_glyph_vertex(f, n - 1);
        begin_transform(f, n, ret);
    }
    place_glyph_vertex(f, 3);
    r[4] = f.ld32(kTextStripKind);
    f.call(0x8c015630, fn_8c015630, kBeginReturn);
begun:
    r[4] = r[15];
    r[5] = 4;
    f.call(0x8c015684, fn_8c015684, kWriterReturn);
written:
    f.call(0x8c01565e, fn_8c01565e, kEndReturn);
ended:
    r[15] += kGlyphFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Textured rectangle. Frame: r14, r13, r12, r11 and pr pushed in that order, then 188 bytes
// (vertices, matrix, point, output as above). r14 = x, r13 = y, r12 = left, r11 = top; the
// stacked right, bottom, z and divisor lie 208 bytes above the frame.
TAVUN_FUNCTION(fn_8c0c9230) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9230);
    u32* r = f.r;
    constexpr u32 kSetReturn = 0x8c0c9260;
    constexpr u32 kBindReturn = 0x8c0c9268;
    constexpr u32 kFilterReturn = 0x8c0c9270;
    constexpr u32 kPushReturn = 0x8c0c9278;
    constexpr u32 kFirstStepReturn = 0x8c0c9400;
    constexpr u32 kBeginReturn = 0x8c0c9440;
    constexpr u32 kWriterReturn = 0x8c0c944c;
    constexpr u32 kEndReturn = 0x8c0c9454;
    constexpr u32 kPopReturn = 0x8c0c945c;
    constexpr u32 kArgs = 20 + kRectFrame;  // right, bottom, z, divisor
    u32 step = 0;  // the transform call to make next, named by the resume pc
    switch (f.at()) {
    case 0x8c0c9230: goto entry;
    case kSetReturn: goto set_selected;
    case kBindReturn: goto bound;
    case kFilterReturn: goto filtered;
    case kPushReturn: goto pushed;
    case kBeginReturn: goto begun;
    case kWriterReturn: goto written;
    case kEndReturn: goto ended;
    case kPopReturn: goto popped;
    default:
        if (int s = step_at(f.at(), kFirstStepReturn, kTransformSteps); s >= 0) {
            step = u32(s) + 1;
            goto transform;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kRectFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[4] = kFileSet;
    f.call(0x8c01306a, fn_8c01306a, kSetReturn);
set_selected:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, kBindReturn);
bound:
    r[4] = 0;
    f.call(0x8c010516, fn_8c010516, kFilterReturn);
filtered:
    f.call(0x8c0131b8, fn_8c0131b8, kPushReturn);
pushed:
    {
        const s32 right = s32(f.ld32(r[15] + kArgs)), bottom = s32(f.ld32(r[15] + kArgs + 4));
        const float z = float(s32(f.ld32(r[15] + kArgs + 8)));
        const float d = float(s32(f.ld32(r[15] + kArgs + 12)));
        const s32 x = s32(r[14]), y = s32(r[13]), left = s32(r[12]), top = s32(r[11]);
        const float x2 = float(x - left + right), y2 = float(y - top + bottom);
        put_vertex(f, 0, float(x), float(y), z, float(left) / d, float(top) / d, f.ld32(kTextColour));
        put_vertex(f, 1, float(x), y2, z, float(left) / d, float(bottom) / d, f.ld32(kTextColour));
        put_vertex(f, 2, x2, float(y), z, float(right) / d, float(top) / d, f.ld32(kTextColour));
        put_vertex(f, 3, x2, y2, z, float(right) / d, float(bottom) / d, f.ld32(kTextColour));
    }
transform:
    for (; step < kTransformSteps; ++step) {
        const u32 n = step / 3;
        const u32 ret = kFirstStepReturn + 4 * step;
        if (step % 3 != 0) {
            transform_call(f, step % 3, 0, ret);
            continue;
        }
        if (n > 0) place_rect_vertex(f, n - 1);
        begin_transform(f, n, ret);
    }
    place_rect_vertex(f, 3);
    r[4] = 1;
    f.call(0x8c015630, fn_8c015630, kBeginReturn);
begun:
    r[4] = r[15];
    r[5] = 4;
    f.call(0x8c015684, fn_8c015684, kWriterReturn);
written:
    f.call(0x8c01565e, fn_8c01565e, kEndReturn);
ended:
    f.call(0x8c013188, fn_8c013188, kPopReturn);
popped:
    r[15] += kRectFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c7fd4, fn_8c0c7fd4, 0x8c0c83f4),
    TAVUN_ROW(0x8c0c9230, fn_8c0c9230, 0x8c0c9590),
};

}  // namespace orvex::gen
