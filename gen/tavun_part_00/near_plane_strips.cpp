// Near-plane strip writer. A vertex is valid when 0 < q < 1 / near limit (ordered, so a NaN q
// is invalid). Registers: r8, r9, r10 = records A, B, C of the triangle, r11 = triangle
// counter (triangle i while it is i + 2), r12 = triangles in the open strip, r13 = write
// position, fr15 = 1 / near limit (saved with r8-r14 and pr); the frame's words hold the next record (r15) and the count
// (r15 + 4).
#include "gen/tavun_part_00/near_plane_strips.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/near_plane_clipper.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kNearLimit = 0x8c13d640;
constexpr u32 kClipper = 0x8c0159f4;
constexpr u32 kRecord = 28;
constexpr u32 kVertexWord = 0xe0000000;
constexpr u32 kEndWord = 0xf0000000;

bool valid(Fn& f, u32 record) {
    const float q = fpu::from_bits(f.ld32(record + 16));
    return q > 0.0f && q < f.c.fr[15];
}

// The block of `record` at the write position: words +28 down to +4 pre-decrementing, then
// the control word; pref; the position moves on by 32.
void write_vertex(Fn& f, u32 record, u32 control) {
    u32* r = f.r;
    r[1] = r[13] + 32;
    for (u32 off = 0; off <= 24; off += 4) {
        r[1] -= 4;
        f.st32(r[1], f.ld32(record + off));
    }
    f.st32(r[13], control);
    f.m.pref(r[13]);
    r[13] += 32;
}
}  // namespace

TAVUN_FUNCTION(fn_8c015844) {
    Fn f(ctx, mem, resume_pc, 0x8c015844);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c015844: goto entry;
    case 0x8c015890: goto triangle;
    case 0x8c01592a: goto clipped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    f.push(fpu::bits(ctx.fr[15]));
    r[15] -= 8;
    ctx.fr[1] = 1.0f;
    ctx.fr[0] = fpu::from_bits(f.ld32(kNearLimit));
    fpu::fdiv(ctx, 0, 1);
    ctx.fr[15] = ctx.fr[1];
    r[8] = r[4];
    r[9] = r[4] + kRecord;
    f.st32(r[15], r[4] + 2 * kRecord);
    f.st32(r[15] + 4, r[5]);
    r[11] = 2;
    r[12] = 0;
    r[13] = r[6];
triangle:
    if (s32(r[11]) >= s32(f.ld32(r[15] + 4))) goto finish;
    r[10] = f.ld32(r[15]);
    if (valid(f, r[8]) && valid(f, r[9]) && valid(f, r[10])) {
        if (r[12] == 0) write_vertex(f, r[8], kVertexWord);
        write_vertex(f, r[9], kVertexWord);
        r[12] += 1;
        goto advance;
    }
    if (r[12] != 0) {
        write_vertex(f, r[9], kEndWord);
        r[12] = 0;
    }
    if (valid(f, r[8]) || valid(f, r[9]) || valid(f, r[10])) {
        r[4] = r[8];
        r[5] = r[9];
        r[6] = r[10];
        r[7] = r[13];
        f.call(kClipper, fn_8c0159f4, 0x8c01592a);
    clipped:
        r[13] = r[0];
    }
advance:
    r[11] += 1;
    r[8] = r[9];
    r[9] = r[10];
    f.st32(r[15], f.ld32(r[15]) + kRecord);
    f.loop_head(0x8c015890);
    goto triangle;
finish:
    if (r[12] != 0) write_vertex(f, r[10], kEndWord);
    r[0] = r[13];
    r[15] += 8;
    ctx.fr[15] = fpu::from_bits(f.pop());
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c015844, fn_8c015844, 0x8c0159f4),
};

}  // namespace orvex::gen
