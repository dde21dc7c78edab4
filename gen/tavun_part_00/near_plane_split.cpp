// Near-plane splitting and clipping of projected Gouraud strips. Blocks are filled +24, +12,
// +8, +4, +0 with 32-bit moves and sent with pref; +16, +20 and +28 are not written.
#include "gen/tavun_part_00/near_plane_split.h"

#include "gen/fpu.h"
#include "gen/records/ta_header.h"
#include "gen/units.h"

namespace orvex::gen {

namespace th = ta_header;

namespace {
constexpr u32 kVertexWord = 0xe0000000, kEndWord = 0xf0000000;
// Projected strip vertex: colour, q, Y, X.
constexpr u32 kColour = 0, kQ = 4, kY = 8, kX = 12, kVertexSize = 16;

float word(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// The projected vertex at `v` as a block at `p`; returns the next write address.
u32 write_vertex(Fn& f, u32 v, u32 p, u32 control) {
    f.st32(p + 24, f.ld32(v + kColour));
    f.st32(p + 12, f.ld32(v + kQ));
    f.st32(p + 8, f.ld32(v + kY));
    f.st32(p + 4, f.ld32(v + kX));
    f.st32(p, control);
    f.m.pref(p);
    return p + 32;
}
}  // namespace

// r14 corner A (B and C follow), r12 the write address, r11 the open flag, fr15 1/near; the
// next C's address at [r15] and the triangles left at [r15 + 4].
TAVUN_FUNCTION(fn_8c014ecc) {
    Fn f(ctx, mem, resume_pc, 0x8c014ecc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014ecc: goto entry;
    case 0x8c014f10: goto triangle;
    case 0x8c014fd4: goto clipped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int k = 14; k >= 8; --k) f.push(r[k]);
    f.push(fpu::bits(ctx.fr[15]));
    f.push(ctx.pr);
    r[15] -= 8;
    ctx.fr[15] = 1.0f / word(f, th::kNearDistance);
    r[11] = 0;
    r[12] = r[6];
    r[14] = r[4];
    if (s32(r[5]) <= 2) goto close;
    f.st32(r[15], r[4] + 2 * kVertexSize);
    f.st32(r[15] + 4, r[5] - 2);
triangle:
    {
        const auto in_range = [&](u32 v) {
            const float q = word(f, v + kQ);
            return 0.0f < q && q < ctx.fr[15];
        };
        const u32 a = r[14], b = r[14] + kVertexSize, c = f.ld32(r[15]);
        if (in_range(a) && in_range(b) && in_range(c)) {
            if (r[11] == 0) {
                r[12] = write_vertex(f, a, r[12], kVertexWord);
                r[11] = 1;
            }
            r[12] = write_vertex(f, b, r[12], kVertexWord);
            goto next;
        }
        if (r[11] != 0) {
            r[12] = write_vertex(f, b, r[12], kEndWord);
            r[11] = 0;
        }
        if (!(in_range(a) || in_range(b) || in_range(c))) goto next;
        r[4] = a;
        r[5] = b;
        r[6] = c;
        r[7] = r[12];
    }
    f.call(0x8c015038, fn_8c015038, 0x8c014fd4);
clipped:
    r[12] = r[0];
next:
    r[14] += kVertexSize;
    f.st32(r[15], f.ld32(r[15]) + kVertexSize);
    f.st32(r[15] + 4, f.ld32(r[15] + 4) - 1);
    if (f.ld32(r[15] + 4) != 0) {
        f.loop_head(0x8c014f10);
        goto triangle;
    }
close:
    if (r[11] != 0) r[12] = write_vertex(f, r[14] + kVertexSize, r[12], kEndWord);
    r[0] = r[12];
    r[15] += 8;
    ctx.pr = f.pop();
    ctx.fr[15] = fpu::from_bits(f.pop());
    for (int k = 8; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

namespace {
// Clip vertex record in the clipper's frame.
constexpr u32 kRecordSize = 28, kRecords = 0, kOutput = 4 * kRecordSize;
constexpr u32 kRecX = 0, kRecY = 4, kRecQ = 8, kViewX = 12, kViewY = 16, kDepth = 20, kRecColour = 24;
constexpr u32 kFrame = 216;

struct View {
    float sx, sy, cx, cy, isx, isy;
};

void build_record(Fn& f, const View& v, u32 corner, u32 rec) {
    const float x = word(f, corner + kX), y = word(f, corner + kY), q = word(f, corner + kQ);
    const float d = 1.0f / q;
    f.st32(rec + kRecX, fpu::bits(x));
    f.st32(rec + kRecY, fpu::bits(y));
    f.st32(rec + kRecQ, fpu::bits(q));
    f.st32(rec + kViewX, fpu::bits(((x - v.cx) * d) * v.isx));
    f.st32(rec + kViewY, fpu::bits(((y - v.cy) * d) * v.isy));
    f.st32(rec + kDepth, fpu::bits(d));
    f.st32(rec + kRecColour, f.ld32(corner + kColour));
}
// Each 8-bit channel interpolated as float and truncated.
u32 mix_colour(u32 from, u32 to, float t) {
    u32 out = 0;
    for (u32 shift = 0; shift < 32; shift += 8) {
        const float a = float((from >> shift) & 0xff), b = float((to >> shift) & 0xff);
        out |= (fpu::ftrc_value(t * (b - a) + a) & 0xff) << shift;
    }
    return out;
}
void put_output(Fn& f, u32 e, u32 colour, float q, float y, float x) {
    f.st32(e + kColour, colour);
    f.st32(e + kQ, fpu::bits(q));
    f.st32(e + kY, fpu::bits(y));
    f.st32(e + kX, fpu::bits(x));
}
}  // namespace

// Records R0-R3 at r15, the output polygon after them; a leaf that only reads its inputs.
TAVUN_FUNCTION(fn_8c015038) {
    Fn f(ctx, mem, resume_pc, 0x8c015038);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c015038: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    for (int k = 12; k >= 8; --k) f.push(r[k]);
    for (int k = 15; k >= 12; --k) f.push(fpu::bits(ctx.fr[k]));
    r[15] -= kFrame;
    {
        const u32 base = th::kViewBlock;
        const View v{word(f, base), word(f, base + 4), word(f, base + 8), word(f, base + 12),
                     word(f, base + th::kViewInvScaleX), word(f, base + th::kViewInvScaleY)};
        const u32 corners[4] = {r[4], r[5], r[6], r[4]};
        for (u32 k = 0; k < 4; ++k) build_record(f, v, corners[k], r[15] + kRecords + kRecordSize * k);
        const float near = word(f, th::kNearDistance);
        const float inv_near = 1.0f / near;
        const float kx = v.sx * inv_near, ky = v.sy * inv_near;
        u32 count = 0;
        for (u32 k = 1; k < 4; ++k) {
            const u32 prev = r[15] + kRecordSize * (k - 1), cur = r[15] + kRecordSize * k;
            const float pd = word(f, prev + kDepth), cd = word(f, cur + kDepth);
            const bool prev_in = pd > near, cur_in = cd > near;
            if (prev_in != cur_in) {
                const float t = (near - pd) / (cd - pd);
                const float pvx = word(f, prev + kViewX), pvy = word(f, prev + kViewY);
                const float vx = t * (word(f, cur + kViewX) - pvx) + pvx;
                const float vy = t * (word(f, cur + kViewY) - pvy) + pvy;
                put_output(f, r[15] + kOutput + kVertexSize * count,
                           mix_colour(f.ld32(prev + kRecColour), f.ld32(cur + kRecColour), t), inv_near,
                           vy * ky + v.cy, vx * kx + v.cx);
                ++count;
            }
            if (cur_in) {
                put_output(f, r[15] + kOutput + kVertexSize * count, f.ld32(cur + kRecColour), word(f, cur + kRecQ),
                           word(f, cur + kRecY), word(f, cur + kRecX));
                ++count;
            }
        }
        const u32 e = r[15] + kOutput;
        r[7] = write_vertex(f, e, r[7], kVertexWord);
        r[7] = write_vertex(f, e + kVertexSize, r[7], kVertexWord);
        if (count != 3) r[7] = write_vertex(f, e + 3 * kVertexSize, r[7], kVertexWord);
        r[7] = write_vertex(f, e + 2 * kVertexSize, r[7], kEndWord);
    }
    r[0] = r[7];
    r[15] += kFrame;
    for (int k = 12; k <= 15; ++k) ctx.fr[k] = fpu::from_bits(f.pop());
    for (int k = 8; k <= 12; ++k) r[k] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c014ecc, fn_8c014ecc, 0x8c01502a),
    TAVUN_ROW(0x8c015038, fn_8c015038, 0x8c01546a),
};

}  // namespace orvex::gen
