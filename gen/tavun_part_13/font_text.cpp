// Formatted text with the 16 x 16 pixel font of texture 0 of font_texture_set: the text is
// formatted into a 128-byte buffer (unbounded, as the guest's other printers) and drawn one
// blended glyph quad per character, a newline going down 16 pixels to the first column.
#include "gen/tavun_part_13/font_text.h"

#include "gen/fpu.h"
#include "gen/records/textured_vertex.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace tv = textured_vertex;

namespace {

constexpr u32 kFontTextureSet = 0x8c35be94;
constexpr u32 kBufferSize = 128;
constexpr u32 kTextPushes = 24;  // r14, r13, r12, r11, r10, pr
constexpr u32 kTextArgs = kBufferSize + kTextPushes;  // the caller's stack word +0
constexpr u32 kNewline = 0x0a;
constexpr u32 kGlyph = 16;
constexpr u32 kCorners = 4;
// Per corner: the f32 depth and the f32 texel divisor, literals of the routine's code.
constexpr u32 kDepth[kCorners] = {0x8c0e0538, 0x8c0e0620, 0x8c0e0620, 0x8c0e0684};
constexpr u32 kDivisor[kCorners] = {0x8c0e053c, 0x8c0e0624, 0x8c0e0624, 0x8c0e0688};

// The glyph routine's frame.
constexpr u32 kMatrix = 0;
constexpr u32 kPoint = 64;
constexpr u32 kTransformed = 76;
constexpr u32 kQuad = 88;
constexpr u32 kGlyphFrame = kQuad + kCorners * tv::kSize;  // 184

}  // namespace

// Pushes r14 (the alpha), r13 (the character index), r12 (the length), r11 (the first x), r10
// (y) and pr, then the 128-byte buffer. The running x lives in the caller's stack word +0.
TAVUN_FUNCTION(fn_8c0e0304) {
    Fn f(ctx, mem, resume_pc, 0x8c0e0304);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e0304: goto entry;
    case 0x8c0e0334: goto formatted;
    case 0x8c0e0340: goto set_bound;
    case 0x8c0e034c: goto texture_bound;
    case 0x8c0e0354: goto pushed;
    case 0x8c0e035c: goto next_char;
    case 0x8c0e03a4: goto drawn;
    case 0x8c0e03c8: goto popped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kBufferSize;
    r[14] = r[4];
    r[11] = f.ld32(r[15] + kTextArgs);
    r[10] = f.ld32(r[15] + kTextArgs + 4);
    r[4] = r[15];
    r[5] = f.ld32(r[15] + kTextArgs + 8);
    r[6] = r[15] + kTextArgs + 12;
    f.call(0x8c0fca24, fn_8c0fca24, 0x8c0e0334);
formatted:
    r[12] = r[0];
    r[4] = kFontTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0e0340);
set_bound:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, 0x8c0e034c);
texture_bound:
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0e0354);
pushed:
    r[13] = 0;
next_char:
    if (s32(r[13]) >= s32(r[12])) goto text_done;
    r[6] = f.ld8(r[15] + r[13]) & 0xff;
    if (r[6] == kNewline) {
        r[10] += kGlyph;
        f.st32(r[15] + kTextArgs, r[11]);
        goto char_done;
    }
    r[4] = f.ld32(r[15] + kTextArgs);
    r[5] = r[10];
    r[7] = r[14];
    f.call(0x8c0e0484, fn_8c0e0484, 0x8c0e03a4);
drawn:
    f.st32(r[15] + kTextArgs, f.ld32(r[15] + kTextArgs) + kGlyph);
char_done:
    r[13] += 1;
    f.loop_head(0x8c0e035c);
    goto next_char;
text_done:
    f.call(0x8c013188, fn_8c013188, 0x8c0e03c8);
popped:
    r[0] = r[12];
    r[15] += kBufferSize;
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Pushes r14 (the corner) and pr, then a 184-byte frame: the matrix at +0, the point at +64, its
// transform at +76 and the four TexturedVertex corners at +88. Each corner goes through a copy of
// the default matrix scaled by 1.0 before the strip is written.
TAVUN_FUNCTION(fn_8c0e0484) {
    Fn f(ctx, mem, resume_pc, 0x8c0e0484);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e0484: goto entry;
    case 0x8c0e0540: goto corner;
    case 0x8c0e0550: goto defaulted;
    case 0x8c0e0564: goto scaled;
    case 0x8c0e0590: goto transformed;
    case 0x8c0e05c0: goto begun;
    case 0x8c0e05ce: goto written;
    case 0x8c0e05d6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kGlyphFrame;
    {
        const s32 k = s32(s8(r[6])) - 32;
        const u32 tu = (u32(k << 4) & 0xff) | 0x100;
        const u32 tvv = u32(s32(s8(k & 0xff))) & 0xfffffff0u;
        const u32 colour = (r[7] << 24) | 0x00ffffff;
        for (u32 i = 0; i < kCorners; ++i) {
            const u32 v = r[15] + kQuad + tv::kSize * i;
            const u32 dx = i >= 2 ? kGlyph : 0, dy = (i & 1) ? kGlyph : 0;
            const float d = fpu::from_bits(f.ld32(kDivisor[i]));
            f.st32(v + tv::kX, fpu::bits(float(s32(r[4] + dx))));
            f.st32(v + tv::kY, fpu::bits(float(s32(r[5] + dy))));
            f.st32(v + tv::kZ, f.ld32(kDepth[i]));
            f.st32(v + tv::kU, fpu::bits(float(s32(tu + dx)) / d));
            f.st32(v + tv::kV, fpu::bits(float(s32(tvv + dy)) / d));
            f.st32(v + tv::kColour, colour);
        }
    }
    r[14] = 0;
corner:
    r[4] = r[15] + kMatrix;
    f.call(0x8c013454, fn_8c013454, 0x8c0e0550);
defaulted:
    r[4] = r[15] + kMatrix;
    ctx.fr[4] = ctx.fr[5] = ctx.fr[6] = 1.0f;
    f.call(0x8c01334c, fn_8c01334c, 0x8c0e0564);
scaled:
    r[1] = r[15] + kQuad + tv::kSize * r[14];
    for (u32 n = 0; n < 3; ++n) f.st32(r[15] + kPoint + 4 * n, f.ld32(r[1] + 4 * n));
    r[4] = r[15] + kMatrix;
    r[5] = r[15] + kPoint;
    r[6] = r[15] + kTransformed;
    f.call(0x8c0131f0, fn_8c0131f0, 0x8c0e0590);
transformed:
    r[1] = r[15] + kQuad + tv::kSize * r[14];
    for (u32 n = 0; n < 3; ++n) f.st32(r[1] + 4 * n, f.ld32(r[15] + kTransformed + 4 * n));
    r[14] += 1;
    if (r[14] < kCorners) {
        f.loop_head(0x8c0e0540);
        goto corner;
    }
    r[4] = 1;
    f.call(0x8c015630, fn_8c015630, 0x8c0e05c0);
begun:
    r[4] = r[15] + kQuad;
    r[5] = kCorners;
    f.call(0x8c015684, fn_8c015684, 0x8c0e05ce);
written:
    f.call(0x8c01565e, fn_8c01565e, 0x8c0e05d6);
done:
    r[15] += kGlyphFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e0304, fn_8c0e0304, 0x8c0e0484),
    TAVUN_ROW(0x8c0e0484, fn_8c0e0484, 0x8c0e07a0),
};

}  // namespace orvex::gen
