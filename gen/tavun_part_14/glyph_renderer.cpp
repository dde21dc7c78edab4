// The glyph renderer: a two-bit bitmap font of JIS X 0208 glyphs in 24 or 16 pixels, expanded
// through a four-colour palette into 16-bit glyph textures, each drawn as one textured strip.
#include "gen/tavun_part_14/glyph_renderer.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/units.h"
#include "gen/tavun_part_14/font_load.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kFontLoad = 0x8c0f20b8;  // r4 file name, r5 task list
constexpr u32 kFontTaskList = 4;
constexpr u32 kStrip = 0x8c0135f0;     // r4 vertices, r5 count, r6 header form
constexpr u32 kOpaqueWhite = 0xffffffff;
}  // namespace

// Font set-up: the default palette with entry 3 opaque white, the geometry and the font load of
// a known size, then the glyph record length from whatever geometry is set. r8 = the size.
TAVUN_FUNCTION(fn_8c0ef9c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0ef9c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ef9c4: goto entry;
    case 0x8c0ef9d4: goto palette_loaded;
    case 0x8c0ef9e0: goto palette_set;
    case 0x8c0efa40: goto loading;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4] & 0xff;
    r[4] = kDefaultPalette;
    f.call(0x8c0eff18, fn_8c0eff18, 0x8c0ef9d4);
palette_loaded:
    r[4] = kOpaqueWhite;
    r[5] = 3;
    f.call(0x8c0eff5c, fn_8c0eff5c, 0x8c0ef9e0);
palette_set:
    if (r[8] != 24 && r[8] != 16) goto record;
    f.st16(kRowBytes, r[8] == 24 ? 6 : 4);
    f.st16(kRows, r[8]);
    f.st16(kTextureWidth, r[8] == 24 ? 32 : 16);
    f.st32(kTextureHeight, r[8] == 24 ? 32 : 16);
    r[4] = r[8] == 24 ? kFont24Name : kFont16Name;
    r[5] = kFontTaskList;
    f.call(kFontLoad, fn_8c0f20b8, 0x8c0efa40);
loading:
    f.st8(kTextSize, r[8]);
    r[1] = f.ld8(game_state::kVariantByte) & 0xff;
    f.st8(kTextAdvance, r[1] == 0 ? r[8] : r[8] == 24 ? 12 : 9);
record:
    r[0] = (f.ld16(kRows) & 0xffff) * (f.ld16(kRowBytes) & 0xffff) + 16;
    f.st32(kRecordBytes, r[0]);
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Palette load: four u16 colours into entries 0-3.
TAVUN_FUNCTION(fn_8c0eff18) {
    Fn f(ctx, mem, resume_pc, 0x8c0eff18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eff18: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 0; k < 4; ++k) {
        r[1] = f.ld16(r[4] + 2 * k);
        f.st16(kPalette + 2 * k, r[1]);
    }
    return f.rts();
}

// Palette entry set: the top five bits of each channel as ARGB1555, opaque except entry 0.
TAVUN_FUNCTION(fn_8c0eff5c) {
    Fn f(ctx, mem, resume_pc, 0x8c0eff5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eff5c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xff;
    r[1] = ((r[4] >> 19) & 0x1f) << 10 | ((r[4] >> 11) & 0x1f) << 5 | ((r[4] >> 3) & 0x1f);
    if (r[5] != 0) r[1] |= 0x8000;
    f.st16(kPalette + 2 * r[5], r[1]);
    f.st32(kPaletteChanged, 1);
    return f.rts();
}

// Glyph index: (row - 0x21) * 94 + (cell - 0x21), signed.
TAVUN_FUNCTION(fn_8c0efb54) {
    Fn f(ctx, mem, resume_pc, 0x8c0efb54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0efb54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (((r[4] >> 8) & 0xff) - 0x21) * 94 + ((r[4] & 0xff) - 0x21);
    return f.rts();
}

// Glyph expansion: each byte four pixels from the left (bits 7-6 first) through the palette.
// r1 = source, r2 = row start, r3 = pixel, r6 = row, r7 = byte of the row.
TAVUN_FUNCTION(fn_8c0efb8a) {
    Fn f(ctx, mem, resume_pc, 0x8c0efb8a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0efb8a: goto entry;
    case 0x8c0efbb0: goto row;
    case 0x8c0efbc0: goto byte;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kFontData) + u32(s32(s16(r[4]))) * f.ld32(kRecordBytes) + 16;
    r[2] = r[5];
    r[6] = 0;
row:
    if (s32(r[6]) >= s32(f.ld16(kRows) & 0xffff)) return f.rts();
    r[3] = r[2];
    r[7] = 0;
byte:
    if (s32(r[7]) < s32(f.ld16(kRowBytes) & 0xffff)) {
        r[0] = f.ld8(r[1]) & 0xff;
        r[1] += 1;
        for (int shift = 6; shift >= 0; shift -= 2) {
            f.st16(r[3], f.ld16(kPalette + 2 * ((r[0] >> shift) & 3)));
            r[3] += 2;
        }
        r[7] += 1;
        f.loop_head(0x8c0efbc0);
        goto byte;
    }
    r[2] += 2 * (f.ld16(kTextureWidth) & 0xffff);
    r[6] += 1;
    f.loop_head(0x8c0efbb0);
    goto row;
}

namespace {
// The glyph quad's frame: four 28-byte vertices, then the corner list (four u, v pairs).
constexpr u32 kVertexSize = 28;
constexpr u32 kCorners = 112;
constexpr u32 kQuadFrame = 144;
}  // namespace

// Glyph quad: the bound texture drawn as one strip of four vertices at (x, y) of the given
// size; texture extent s = size / texture width, corners picked by a corner-order row.
TAVUN_FUNCTION(fn_8c0f08a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f08a4);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0f08a4: goto entry;
    case 0x8c0f0bb0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kQuadFrame;
    // s into fr0, the size into fr1.
    ctx.fpul = r[6] & 0xffff;
    fpu::float_(ctx, 1);
    ctx.fpul = f.ld16(kTextureWidth) & 0xffff;
    fpu::float_(ctx, 2);
    fr[0] = fr[1];
    fpu::fdiv(ctx, 2, 0);
    fr[3] = 0.0f;
    for (u32 c = 0; c < 4; ++c) {
        f.fst(c >= 2 ? 0 : 3, r[15] + kCorners + 8 * c);
        f.fst((c & 1) ? 0 : 3, r[15] + kCorners + 8 * c + 4);
    }
    r[0] = (r[4] << 24) | (r[7] & 0xffffff);
    r[1] = f.ld32(r[15] + kQuadFrame + 4);                                       // offset colour
    r[2] = kUvOrders + 32 * (f.ld32(r[15] + kQuadFrame + 8) & 0xff);             // the row
    fr[7] = fr[4];
    fpu::fadd(ctx, 1, 7);  // x + size
    fr[8] = fr[5];
    fpu::fadd(ctx, 1, 8);  // y + size
    for (u32 k = 0; k < 4; ++k) {
        const u32 v = r[15] + kVertexSize * k;
        f.fst(k >= 2 ? 7 : 4, v + 0);
        f.fst((k & 1) ? 8 : 5, v + 4);
        f.fst(6, v + 8);
        r[3] = f.ld32(r[2] + 8 * k);
        f.st32(v + 12, f.ld32(r[15] + kCorners + 8 * r[3]));
        r[3] = f.ld32(r[2] + 8 * k + 4);
        f.st32(v + 16, f.ld32(r[15] + kCorners + 8 * r[3] + 4));
        f.st32(v + 20, r[0]);
        f.st32(v + 24, r[1]);
    }
    r[6] = r[5];
    r[4] = r[15];
    r[5] = 4;
    f.call(kStrip, fn_8c0135f0, 0x8c0f0bb0);
drawn:
    r[15] += kQuadFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ef9c4, fn_8c0ef9c4, 0x8c0efae0),
    TAVUN_ROW(0x8c0efb54, fn_8c0efb54, 0x8c0efb8a),
    TAVUN_ROW(0x8c0efb8a, fn_8c0efb8a, 0x8c0efcc4),
    TAVUN_ROW(0x8c0eff18, fn_8c0eff18, 0x8c0eff5c),
    TAVUN_ROW(0x8c0eff5c, fn_8c0eff5c, 0x8c0f0184),
    TAVUN_ROW(0x8c0f08a4, fn_8c0f08a4, 0x8c0f0bd0),
};

}  // namespace orvex::gen
