// Sprite lines: each segment is one sprite vertex parameter at the open-primitive write
// position.
#include "gen/tavun_part_00/sprite_lines.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/sprite_block.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kOpenPosition = 0x8c13da38;
constexpr u32 kHalfWidth = 0x8c13dabc;
constexpr u32 kVertexControl = 0x8c014864;  // program image
constexpr u32 kOpaqueMode = 0x00080000, kTranslucentMode = 0x02100000;

}  // namespace

// r14 the colour, r13 the list; the half-width waits at [r15].
TAVUN_FUNCTION(fn_8c014888) {
    Fn f(ctx, mem, resume_pc, 0x8c014888);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c014888: goto entry;
    case 0x8c0148a4: goto folded;
    case 0x8c0148ae: goto written;
    case 0x8c0148b2: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.push(fpu::bits(ctx.fr[4]));
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[13] == 0 ? kOpaqueMode : kTranslucentMode;
    f.call(0x8c023f88, fn_8c023f88, 0x8c0148a4);
folded:
    r[4] = r[14];
    if (r[13] == 0) f.call(0x8c023dd8, fn_8c023dd8, 0x8c0148ae);
    else f.call(0x8c023e48, fn_8c023e48, 0x8c0148b2);
written:
    f.st32(kOpenPosition, r[0]);
    f.st32(kHalfWidth, f.pop());
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 the write position, r2 the vertex control word, fr8 the half-width, fr9 the depth; r4
// walks the points, r5 counts the segments.
TAVUN_FUNCTION(fn_8c0147b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0147b4);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0147b4: goto entry;
    case 0x8c0147c6: goto segment;
    default: return f.miss();
    }
entry:
    f.enter();
    fr[8] = fpu::from_bits(f.ld32(kHalfWidth));
    fr[9] = fr[4];
    r[1] = f.ld32(kOpenPosition);
    r[2] = f.ld32(kVertexControl);
segment:
    {
        const float x0 = fpu::from_bits(f.ld32(r[4])), y0 = fpu::from_bits(f.ld32(r[4] + 4));
        const float x1 = fpu::from_bits(f.ld32(r[4] + 8)), y1 = fpu::from_bits(f.ld32(r[4] + 12));
        const float dx = x1 - x0, dy = y1 - y0;
        const float dx2 = dx * dx;
        fr[10] = dy * dy + dx2;
        fpu::fsrra(ctx, 10);
        const float nx = (dx * fr[8]) * fr[10], ny = (fr[8] * dy) * fr[10];
        sprite_block::store(f, r[1], r[2], sprite_block::segment(x0, y0, fr[9], x1, y1, fr[9], nx, ny));
    }
    r[1] += 64;
    r[4] += r[6];
    r[5] -= 1;
    if (r[5] != 0) {
        f.loop_head(0x8c0147c6);
        goto segment;
    }
    f.st32(kOpenPosition, r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01486c) {
    Fn f(ctx, mem, resume_pc, 0x8c01486c);
    switch (f.at()) {
    case 0x8c01486c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[5] -= 1;
    f.r[6] = 8;
    return f.jump(0x8c0147b4, fn_8c0147b4);
}

TAVUN_FUNCTION(fn_8c014878) {
    Fn f(ctx, mem, resume_pc, 0x8c014878);
    switch (f.at()) {
    case 0x8c014878: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[5] = u32(s32(f.r[5]) >> 1);
    f.r[6] = 16;
    return f.jump(0x8c0147b4, fn_8c0147b4);
}

TAVUN_FUNCTION(fn_8c0148ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0148ca);
    switch (f.at()) {
    case 0x8c0148ca: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = f.ld32(kOpenPosition);
    return f.jump(0x8c023f3e, fn_8c023f3e);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0147b4, fn_8c0147b4, 0x8c014856),
    TAVUN_ROW(0x8c01486c, fn_8c01486c, 0x8c014878),
    TAVUN_ROW(0x8c014878, fn_8c014878, 0x8c014884),
    TAVUN_ROW(0x8c014888, fn_8c014888, 0x8c0148ca),
    TAVUN_ROW(0x8c0148ca, fn_8c0148ca, 0x8c0148d2),
};

}  // namespace orvex::gen
