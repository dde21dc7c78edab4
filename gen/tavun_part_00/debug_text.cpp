// Debug text layer. Every run loads its cursor from the translucent list's write address,
// writes one sprite header, one 64-byte glyph block per character, and commits the cursor
// back into the list. Each word of a block is stored after the cursor word has been set to its
// address, from the block's last word down to its first, and the block is sent with pref.
// The float run with fewer wanted integer digits than the text has draws the text as
// formatted.
#include "gen/tavun_part_00/debug_text.h"

#include <cmath>
#include <utility>

#include "gen/fpu.h"
#include "gen/records/debug_text.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_01/texture_objects.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace dt = debug_text;
namespace rc = render_context;
namespace th = ta_header;

namespace {
constexpr u32 kTextureCreate = 0x8c029d60, kTextureUpload = 0x8c029f00, kTextureRelease = 0x8c029e20;
constexpr u32 kEndOfStrip = 0xf0000000;
constexpr u32 kMinus = '-', kZeroDigit = '0';

float image_float(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
float glyph_size(Fn& f) { return image_float(f, dt::kSize); }
// A word of a block: the cursor word first takes the word's address.
void put(Fn& f, u32 a, u32 v) {
    f.st32(dt::kCursor, a);
    f.st32(a, v);
}

// The run's cursor and commit pointer from the translucent list, then the sprite header;
// r12, r11 = the pen at cell r4.
void run_begin(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(th::kWritePositionPtr) + th::kTranslucentPosition;
    r[2] = f.ld32(r[1]);
    f.st32(dt::kCursor, r[2]);
    f.st32(th::kCommitPointer, r[1]);
    put(f, r[2] + 16, f.ld32(dt::kColour));
    for (u32 off = 12;; off -= 4) {
        put(f, r[2] + off, f.ld32(dt::kMaterial + off));
        if (off == 0) break;
    }
    f.m.pref(r[2]);
    f.st32(dt::kCursor, r[2] + dt::kHeaderBytes);
    const float s = glyph_size(f);
    r[12] = fpu::ftrc_value(float(s16(r[4] >> 16)) * s);
    r[11] = fpu::ftrc_value(float(s16(r[4])) * s);
}
void advance(Fn& f) { f.r[12] += fpu::ftrc_value(glyph_size(f)); }
// Character `code` at the pen, with its return at `ret`.
void glyph(Fn& f, u32 code, u32 ret);
void commit(Fn& f) { f.st32(f.ld32(th::kCommitPointer), f.ld32(dt::kCursor)); }

void push_run_registers(Fn& f) {
    for (int k = 14; k >= 9; --k) f.push(f.r[k]);
    f.push(f.c.pr);
}
void pop_run_registers(Fn& f) {
    f.c.pr = f.pop();
    for (int k = 9; k <= 14; ++k) f.r[k] = f.pop();
}
// The divisor of digit position p (1 the units); every position above the tenth uses 10^9.
u32 place_value(u32 p) {
    u32 v = 1;
    for (u32 k = 1; k < p && k < 10; ++k) v *= 10;
    return v;
}
}  // namespace

TAVUN_FUNCTION(fn_8c0137dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0137dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0137dc: goto entry;
    case 0x8c013800: goto builtin_created;
    case 0x8c01380c: goto uploaded;
    case 0x8c01381c: goto custom_created;
    case 0x8c013826: goto custom_uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st32(dt::kColour, dt::kDefaultColour);
    f.st32(dt::kSize, f.ld32(dt::kDefaultSize));
    r[4] = dt::kFontTexture;
    if (r[14] != 0) {
        r[7] = r[6];
        r[6] = r[5];
        f.call(kTextureCreate, fn_8c029d60, 0x8c01381c);
        goto custom_created;
    }
    r[5] = 128;
    r[6] = 128;
    r[7] = 0x300;
    f.call(kTextureCreate, fn_8c029d60, 0x8c013800);
builtin_created:
    r[4] = dt::kFontTexture;
    r[5] = dt::kFontData;
    f.call(kTextureUpload, fn_8c029f00, 0x8c01380c);
    goto uploaded;
custom_created:
    r[4] = dt::kFontTexture;
    r[5] = r[14];
    f.call(kTextureUpload, fn_8c029f00, 0x8c013826);
custom_uploaded:
uploaded:
    r[1] = f.ld32(dt::kFontTexture + 24);
    f.st32(dt::kMaterial + rc::kPcw, dt::kSpritePcw);
    f.st32(dt::kMaterial + rc::kTsp, f.ld32(dt::kMaterial + rc::kTsp) | (r[1] & 0x3f));
    f.st32(dt::kMaterial + rc::kTcw, (r[1] & 0xffffffc0) | (f.ld32(dt::kFontTexture + 8) & 0xc7ffffff) |
                                         (f.ld32(dt::kFontTexture + 28) >> 3));
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01385a) {
    Fn f(ctx, mem, resume_pc, 0x8c01385a);
    switch (f.at()) {
    case 0x8c01385a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = dt::kFontTexture;
    f.jump_reg(0x8c01385e, kTextureRelease);
}

TAVUN_FUNCTION(fn_8c013862) {
    Fn f(ctx, mem, resume_pc, 0x8c013862);
    switch (f.at()) {
    case 0x8c013862: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(dt::kSize, fpu::bits(float(f.r[4] & 0xffff)));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01386e) {
    Fn f(ctx, mem, resume_pc, 0x8c01386e);
    switch (f.at()) {
    case 0x8c01386e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(dt::kColour, f.r[4]);
    return f.rts();
}

// The texture coordinates go through a 16-byte frame: u left, v top, u right, v bottom.
TAVUN_FUNCTION(fn_8c0138a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0138a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0138a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[11]);
    r[15] -= 16;
    {
        const u32 code = r[6] & 0xff;
        const float k0 = image_float(f, dt::kUvOrigin), k1 = image_float(f, dt::kUvPitch);
        const float k2 = image_float(f, dt::kUvExtent);
        const float u_left = std::fmaf(k1, float(code & 15), k0);
        const float v_top = std::fmaf(k1, float((code >> 4) & 15), k0);
        const float uv[4] = {u_left, v_top, u_left + k2, v_top + k2};
        for (u32 k = 0; k < 4; ++k) f.st32(r[15] + 4 * k, fpu::bits(uv[k]));
        u32 h[4];
        for (u32 k = 0; k < 4; ++k) h[k] = f.ld32(r[15] + 4 * k) >> 16;
        const float s = glyph_size(f);
        const float x = float(s16(r[4])), y = float(s16(r[5]));
        const u32 z = f.ld32(dt::kDepth);
        const u32 p = f.ld32(dt::kCursor);
        const u32 first[8] = {kEndOfStrip, fpu::bits(x), fpu::bits(y), z, fpu::bits(x + s), fpu::bits(y), z,
                              fpu::bits(x + s)};
        for (int k = 7; k >= 0; --k) put(f, p + 4 * u32(k), first[k]);
        f.m.pref(p);
        const std::pair<u32, u32> second[7] = {
            {60, (h[2] << 16) | h[3]}, {56, (h[2] << 16) | h[1]}, {52, (h[0] << 16) | h[1]},
            {44, fpu::bits(y + s)},    {40, fpu::bits(x)},       {36, z},
            {32, fpu::bits(y + s)},
        };
        for (const auto& [off, v] : second) put(f, p + off, v);
        f.m.pref(p + 32);
        f.st32(dt::kCursor, p + dt::kGlyphBytes);
    }
    r[15] += 16;
    r[11] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
void glyph(Fn& f, u32 code, u32 ret) {
    f.r[4] = f.r[12];
    f.r[5] = f.r[11];
    f.r[6] = code;
    f.call(0x8c0138a8, fn_8c0138a8, ret);
}
}  // namespace

// r14 the string, r13 its length, r10 the index.
TAVUN_FUNCTION(fn_8c0139de) {
    Fn f(ctx, mem, resume_pc, 0x8c0139de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0139de: goto entry;
    case 0x8c013a5a: goto measured;
    case 0x8c013a60: goto next;
    case 0x8c013a8a: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    push_run_registers(f);
    r[14] = r[5];
    run_begin(f);
    r[4] = r[14];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c013a5a);
measured:
    r[13] = u32(s32(s16(r[0])));
    r[10] = 0;
next:
    if (s32(r[10]) >= s32(r[13])) goto done;
    glyph(f, f.ld8(r[14] + r[10]), 0x8c013a8a);
drawn:
    advance(f);
    r[10] += 1;
    f.loop_head(0x8c013a60);
    goto next;
done:
    commit(f);
    pop_run_registers(f);
    return f.rts();
}

// The cell at [r15] and a 128-byte text buffer after it.
TAVUN_FUNCTION(fn_8c01401c) {
    Fn f(ctx, mem, resume_pc, 0x8c01401c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01401c: goto entry;
    case 0x8c014040: goto formatted;
    case 0x8c01404c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 132;
    f.st32(r[15], r[4]);
    r[4] = r[15] + 4;
    r[5] = f.ld32(r[15] + 136);
    r[6] = r[15] + 140;
    f.call(0x8c0fca24, fn_8c0fca24, 0x8c014040);
formatted:
    r[4] = f.ld32(r[15]);
    r[5] = r[15] + 4;
    f.call(0x8c0139de, fn_8c0139de, 0x8c01404c);
drawn:
    r[15] += 132;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the remainder, r13 the digit position (1 the units).
TAVUN_FUNCTION(fn_8c013ae4) {
    Fn f(ctx, mem, resume_pc, 0x8c013ae4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c013ae4: goto entry;
    case 0x8c013b5c: goto sign_drawn;
    case 0x8c013b70: goto position;
    case 0x8c013b90: goto units;
    case 0x8c013bb0: goto divided;
    case 0x8c013c90: goto digit_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    push_run_registers(f);
    r[14] = r[5];
    r[13] = r[6];
    run_begin(f);
    if (s32(r[14]) >= 0) goto position;
    glyph(f, kMinus, 0x8c013b5c);
sign_drawn:
    advance(f);
    r[14] = 0 - r[14];
position:
    if (s32(r[13]) < 1) goto done;
    if (r[13] == 1) {
        r[1] = r[14];
        r[0] = 10;
        f.call(0x8c0fc374, libc_smod, 0x8c013b90);
        goto units;
    }
    r[1] = r[14];
    r[0] = place_value(r[13]);
    f.call(0x8c0fc218, libc_sdiv, 0x8c013bb0);
divided:
    r[14] -= r[0] * place_value(r[13]);
units:
    glyph(f, kZeroDigit + (r[0] > 9 ? 0 : r[0]), 0x8c013c90);
digit_drawn:
    advance(f);
    r[13] -= 1;
    f.loop_head(0x8c013b70);
    goto position;
done:
    commit(f);
    pop_run_registers(f);
    return f.rts();
}

namespace {
// Digits of r14 from digit r13 down to 0, `Bits` bits each, most significant first.
template <u32 Self, u32 Bits>
void digits(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x60: goto digit;
    case Self + 0x80: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    push_run_registers(f);
    r[14] = r[5];
    r[13] = r[6] - 1;
    run_begin(f);
digit:
    if (s32(r[13]) < 0) goto done;
    r[1] = (r[14] >> ((Bits * r[13]) & 31)) & ((1u << Bits) - 1);
    glyph(f, Bits == 4 ? f.ld8(dt::kHexDigits + r[1]) : kZeroDigit + r[1], Self + 0x80);
drawn:
    advance(f);
    r[13] -= 1;
    f.loop_head(Self + 0x60);
    goto digit;
done:
    commit(f);
    pop_run_registers(f);
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c013db2) { digits<0x8c013db2, 4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c013cec) { digits<0x8c013cec, 1>(ctx, mem, resume_pc); }

// fr15 the value (saved below the run registers); [r15] the wanted integer digits and a
// 20-byte buffer at r15 + 4; r14 the buffer, r13 the text's length, r10 the index, r9 the
// padding.
TAVUN_FUNCTION(fn_8c013ea4) {
    Fn f(ctx, mem, resume_pc, 0x8c013ea4);
    u32* r = f.r;
    constexpr u32 kFrame = 24;
    switch (f.at()) {
    case 0x8c013ea4: goto entry;
    case 0x8c013f14: goto sign_drawn;
    case 0x8c013f3a: goto formatted;
    case 0x8c013f44: goto measured;
    case 0x8c013f4c: goto find_point;
    case 0x8c013f70: goto shift;
    case 0x8c013f8a: goto fill;
    case 0x8c013fa2: goto next;
    case 0x8c013fc4: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    push_run_registers(f);
    f.push(fpu::bits(ctx.fr[15]));
    r[15] -= kFrame;
    f.st32(r[15], r[5]);
    ctx.fr[15] = ctx.fr[4];
    run_begin(f);
    r[14] = r[15] + 4;
    if (!(ctx.fr[15] < 0.0f)) goto format;
    glyph(f, kMinus, 0x8c013f14);
sign_drawn:
    advance(f);
    ctx.fr[15] = ctx.fr[15] * -1.0f;
format:
    r[15] -= 12;
    f.st32(r[15], dt::kFloatFormat);
    f.st32(r[15] + 4, 5);
    f.st32(r[15] + 8, fpu::bits(ctx.fr[15]));
    r[4] = r[14];
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c013f3a);
formatted:
    r[15] += 12;
    r[4] = r[14];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c013f44);
measured:
    r[13] = r[0];
    r[10] = 0;
find_point:
    if (r[10] < r[13] && f.ld8(r[14] + r[10]) != '.') {
        r[10] += 1;
        f.loop_head(0x8c013f4c);
        goto find_point;
    }
    r[9] = f.ld32(r[15]) - r[10];  // the padding
    if (s32(r[9]) <= 0) {
        r[9] = 0;
        goto draw;
    }
    r[10] = r[13];
shift:
    f.st8(r[14] + r[10] + r[9], f.ld8(r[14] + r[10]));
    if (r[10] != 0) {
        r[10] -= 1;
        f.loop_head(0x8c013f70);
        goto shift;
    }
fill:
    if (r[10] < r[9]) {
        f.st8(r[14] + r[10], kZeroDigit);
        r[10] += 1;
        f.loop_head(0x8c013f8a);
        goto fill;
    }
draw:
    r[13] += r[9];
    r[10] = 0;
next:
    if (r[10] >= r[13]) goto done;
    glyph(f, f.ld8(r[14] + r[10]), 0x8c013fc4);
drawn:
    advance(f);
    r[10] += 1;
    f.loop_head(0x8c013fa2);
    goto next;
done:
    commit(f);
    r[15] += kFrame;
    ctx.fr[15] = fpu::from_bits(f.pop());
    pop_run_registers(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0137dc, fn_8c0137dc, 0x8c01385a),
    TAVUN_ROW(0x8c01385a, fn_8c01385a, 0x8c013862),
    TAVUN_ROW(0x8c013862, fn_8c013862, 0x8c01386e),
    TAVUN_ROW(0x8c01386e, fn_8c01386e, 0x8c013874),
    TAVUN_ROW(0x8c0138a8, fn_8c0138a8, 0x8c0139de),
    TAVUN_ROW(0x8c0139de, fn_8c0139de, 0x8c013aae),
    TAVUN_ROW(0x8c013ae4, fn_8c013ae4, 0x8c013cc6),
    TAVUN_ROW(0x8c013cec, fn_8c013cec, 0x8c013db2),
    TAVUN_ROW(0x8c013db2, fn_8c013db2, 0x8c013e88),
    TAVUN_ROW(0x8c013ea4, fn_8c013ea4, 0x8c013ff6),
    TAVUN_ROW(0x8c01401c, fn_8c01401c, 0x8c01405e),
};

}  // namespace orvex::gen
