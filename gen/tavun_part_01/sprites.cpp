// Sprite list writers. Blocks are stored in descending address order and flushed with pref,
// which sends a store-queue block on and does nothing for a position in RAM.
#include "gen/tavun_part_01/sprites.h"

#include "gen/fpu.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;

namespace {
constexpr u32 kTaWritePos = 0x8c13da38;
constexpr u32 kTaListWord = 0x8c13da3c;
constexpr u32 kTaOutput = 0x8c13d7d0;
constexpr u32 kSpriteListSelect = 0x8c13db3c;
constexpr u32 kLoadAndBind = 0x8c0129c8;

// The header at ta_write_pos from the current context; `offset_colour` selects the variant
// with the offset colour (r6) at +20. r4 = base colour.
void write_header(Fn& f, bool offset_colour) {
    u32* r = f.r;
    const bool translucent = f.ld32(kSpriteListSelect) != 0;
    r[1] = f.ld32(kTaWritePos);
    r[2] = f.ld32(kCurrentRenderContext);
    if (offset_colour) f.st32(r[1] + 20, r[6]);
    f.st32(r[1] + 16, r[4]);
    f.st32(r[1] + 12, f.ld32(r[2] + 12));
    r[3] = f.ld32(r[2] + 8);
    f.st32(r[1] + 8, translucent ? (r[3] & 0xfff7ffff) | 0x00100000 : (r[3] & 0x03efffff) | 0x20080000);
    f.st32(r[1] + 4, f.ld32(r[2] + 4));
    r[3] = (f.ld32(r[2] + 0) & 0x00030080) | (translucent ? 0xa2800009 : 0xa0800009);
    if (offset_colour) r[3] |= 4;
    f.st32(r[1] + 0, r[3]);
    f.m.pref(r[1]);
    f.st32(kTaWritePos, r[1] + 32);
}

u32 pack(float u, float v) { return (fpu::bits(u) & 0xffff0000) | (fpu::bits(v) >> 16); }

// The 64-byte block at ta_write_pos: words[k] at +4k; +48 is not written.
void write_block(Fn& f, const u32* words) {
    const u32 p = f.ld32(kTaWritePos);
    for (int k = 7; k >= 0; --k) f.st32(p + 4 * u32(k), words[k]);
    f.m.pref(p);
    for (int k = 15; k >= 8; --k) {
        if (k != 12) f.st32(p + 4 * u32(k), words[k]);
    }
    f.m.pref(p + 32);
    f.st32(kTaWritePos, p + 64);
}
}  // namespace

TAVUN_FUNCTION(fn_8c025674) {
    Fn f(ctx, mem, resume_pc, 0x8c025674);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025674: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kSpriteListSelect, r[4]);
    r[1] = f.ld32(kTaOutput) + (r[4] == 0 ? 0 : 8);
    f.st32(kTaWritePos, f.ld32(r[1]));
    f.st32(kTaListWord, r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025698) {
    Fn f(ctx, mem, resume_pc, 0x8c025698);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025698: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = f.ld32(kTaWritePos);
    return f.jump(0x8c023f3e, fn_8c023f3e);
}

// r14 keeps the base colour across the binder.
TAVUN_FUNCTION(fn_8c0256a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0256a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0256a0: goto entry;
    case 0x8c0256ae: goto bound;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    f.call(0x8c023fd8, fn_8c023fd8, 0x8c0256ae);
bound:
    r[4] = r[14];
    write_header(f, false);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025724) {
    Fn f(ctx, mem, resume_pc, 0x8c025724);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025724: goto entry;
    case 0x8c025732: goto bound;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    f.call(kLoadAndBind, fn_8c0129c8, 0x8c025732);
bound:
    r[4] = r[14];
    write_header(f, false);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0257a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0257a8);
    switch (f.at()) {
    case 0x8c0257a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    write_header(f, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025814) {
    Fn f(ctx, mem, resume_pc, 0x8c025814);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025814: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    float in[8];
    for (u32 k = 0; k < 8; ++k) in[k] = fpu::from_bits(f.ld32(r[4] + 4 * k));
    {
        const u32 z = fpu::bits(ctx.fr[4]);
        const u32 x0 = fpu::bits(in[0]), y0 = fpu::bits(in[1]), x1 = fpu::bits(in[2]),
                  y1 = fpu::bits(in[3]);
        const u32 words[16] = {0xffff0000, x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, 0,
                               pack(in[4], in[5]), pack(in[6], in[5]), pack(in[6], in[7])};
        write_block(f, words);
    }
    return f.rts();
}

// Parallelogram: r14 and fr12 saved, 8 bytes below them move each U/V pair to integer
// registers (C, then B, then A).
TAVUN_FUNCTION(fn_8c025868) {
    Fn f(ctx, mem, resume_pc, 0x8c025868);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025868: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(fpu::bits(ctx.fr[12]));
    r[15] -= 8;
    {
        float in[13];  // +28 is not read
        for (u32 k = 0; k < 13; ++k) in[k] = fpu::from_bits(f.ld32(r[4] + (k < 7 ? 4 * k : 4 * k + 4)));
        const float x = in[0], y = in[1], e1x = in[3], e1y = in[4], e2x = in[5], e2y = in[6];
        const float u = in[7], v = in[8], du1 = in[9], dv1 = in[10], du2 = in[11], dv2 = in[12];
        const float bx = x + e1x, by = y + e1y;
        const float ub = u + du1, vb = v + dv1;
        const float uc = ub + du2, vc = vb + dv2;
        u32 packed[3];
        const float pairs[3][2] = {{uc, vc}, {ub, vb}, {u, v}};
        for (u32 k = 0; k < 3; ++k) {
            f.st32(r[15], fpu::bits(pairs[k][0]));
            f.st32(r[15] + 4, fpu::bits(pairs[k][1]));
            packed[k] = pack(fpu::from_bits(f.ld32(r[15])), fpu::from_bits(f.ld32(r[15] + 4)));
        }
        const u32 z = fpu::bits(in[2]);
        const u32 words[16] = {0xf0000000, fpu::bits(x), fpu::bits(y), z, fpu::bits(bx),
                               fpu::bits(by), z, fpu::bits(bx + e2x), fpu::bits(by + e2y), z,
                               fpu::bits(x + e2x), fpu::bits(y + e2y), 0, packed[2], packed[1],
                               packed[0]};
        write_block(f, words);
    }
    r[15] += 8;
    ctx.fr[12] = fpu::from_bits(f.pop());
    r[14] = f.pop();
    return f.rts();
}

// r14 and r13 keep the two colours across the binder.
TAVUN_FUNCTION(fn_8c02595c) {
    Fn f(ctx, mem, resume_pc, 0x8c02595c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02595c: goto entry;
    case 0x8c02596e: goto bound;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[6];
    f.call(0x8c023fd8, fn_8c023fd8, 0x8c02596e);
bound:
    r[4] = r[14];
    r[6] = r[13];
    write_header(f, true);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025674, fn_8c025674, 0x8c025698),
    TAVUN_ROW(0x8c025698, fn_8c025698, 0x8c0256a0),
    TAVUN_ROW(0x8c0256a0, fn_8c0256a0, 0x8c025724),
    TAVUN_ROW(0x8c025724, fn_8c025724, 0x8c0257a8),
    TAVUN_ROW(0x8c0257a8, fn_8c0257a8, 0x8c025814),
    TAVUN_ROW(0x8c025814, fn_8c025814, 0x8c025868),
    TAVUN_ROW(0x8c025868, fn_8c025868, 0x8c02595c),
    TAVUN_ROW(0x8c02595c, fn_8c02595c, 0x8c025b4e),
};

}  // namespace orvex::gen
