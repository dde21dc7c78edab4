// Screen backdrops. The record keeps four colour words at +164..+176; the triangle's three
// corners take the first three, the fourth is kept but never drawn.
#include "gen/tavun_part_00/debug_ui_backdrop.h"

#include "gen/fpu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSelectTexture = 0x8c02cbfc;
constexpr u32 kVertexBytes = 28;

}  // namespace

// Textured: r14 the record, r13 the texture; three TexturedVertex at sp (84 bytes), their
// positions unwritten.
TAVUN_FUNCTION(fn_8c01821a) {
    Fn f(ctx, mem, resume_pc, 0x8c01821a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01821a: goto entry;
    case 0x8c018270: goto selected;
    case 0x8c018278: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 3 * kVertexBytes;
    r[14] = r[4];
    r[13] = r[5];
    {
        const float u1 = fpu::from_bits(f.ld32(r[13] + ui::kInvWidth)) *
                         fpu::from_bits(f.ld32(ui::kBackdropU));
        const float v2 = fpu::from_bits(f.ld32(r[13] + ui::kInvHeight)) *
                         fpu::from_bits(f.ld32(ui::kBackdropV));
        const float uv[3][2] = {{0.0f, 0.0f}, {u1, 0.0f}, {0.0f, v2}};
        for (u32 k = 0; k < 3; ++k) {
            const u32 v = r[15] + kVertexBytes * k;
            f.st32(v + 12, fpu::bits(uv[k][0]));
            f.st32(v + 16, fpu::bits(uv[k][1]));
            f.st32(v + 20, f.ld32(r[14] + ui::kBackdropColours + 4 * k));
            f.st32(v + 24, 0);
        }
    }
    r[4] = r[13];
    f.call_reg(kSelectTexture, 0x8c018270);
selected:
    r[4] = r[15];
    f.call(0x8c010a38, fn_8c010a38, 0x8c018278);
done:
    r[15] += 3 * kVertexBytes;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Gouraud: the four colours copied in rising order, then the triangle by a tail call with the
// first three.
TAVUN_FUNCTION(fn_8c01828c) {
    Fn f(ctx, mem, resume_pc, 0x8c01828c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01828c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 16; i += 4) f.st32(r[4] + ui::kBackdropColours + i, f.ld32(r[5] + i));
    r[6] = f.ld32(r[4] + ui::kBackdropColours + 8);
    r[5] = f.ld32(r[4] + ui::kBackdropColours + 4);
    r[4] = f.ld32(r[4] + ui::kBackdropColours);
    ctx.pc = 0x8c0182b0;
    return f.jump(0x8c010978, fn_8c010978);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01821a, fn_8c01821a, 0x8c01828c),
    TAVUN_ROW(0x8c01828c, fn_8c01828c, 0x8c0182f4),
};

}  // namespace orvex::gen
