// Texture descriptor parameters and data sizes. The size routines share one mipmap chain:
// r0 = the total, r1 and r2 = the level's sides (a, b), r3 = the smaller side; each halves
// all three per level while the smaller side is above 1, then adds the last level.
#include "gen/tavun_part_03/texture_params.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace td = gfx_texture_desc;

constexpr u32 kInvalid = 4;

// r5 = width, r6 = height, r7 = flags of the descriptor at r4.
void load_sides(Fn& f) {
    u32* r = f.r;
    r[5] = f.ld32(r[4] + td::kWidth);
    r[6] = f.ld32(r[4] + td::kHeight);
    r[7] = f.ld32(r[4] + td::kFlags);
}

// The chain's start: a = r5 >> shift, b = r6 >> shift, m = the smaller.
void chain_start(Fn& f, u32 shift) {
    u32* r = f.r;
    r[1] = r[5] >> shift;
    r[2] = r[6] >> shift;
    r[3] = r[1] < r[2] ? r[1] : r[2];
}

// One level of the chain while m > 1: false when the chain has ended.
bool chain_level(Fn& f) {
    u32* r = f.r;
    f.c.t = r[3] > 1;
    if (!f.c.t) return false;
    r[0] += r[1] * r[2];
    r[1] >>= 1;
    r[2] >>= 1;
    r[3] >>= 1;
    return true;
}

// log2(size) - 3 for a side of 8 to 1024, else -1.
int size_code(u32 size) {
    for (int u = 0; u < 8; ++u)
        if (size == (8u << u)) return u;
    return -1;
}

}  // namespace

// r14 = the result, r1 = the data-format code, r2 = the pixel-format code, r3 = the size code.
TAVUN_FUNCTION(fn_8c047080) {
    Fn f(ctx, mem, resume_pc, 0x8c047080);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c047080: goto entry;
    case 0x8c047370: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
    r[1] = (r[7] >> 8) & 0xff;
    r[2] = r[7] & 0xff;
    f.st32(r[4] + td::kKind, (r[1] == 0x10 || r[1] == 0x11) ? td::kKindSmallVq : 2);
    f.st32(r[4] + td::kTexelCode, 1);
    if (r[1] == 0x05 || r[1] == 0x06) {
        f.st32(r[4] + td::kPixelFormat, td::kPalette4);
    } else if (r[1] == 0x07 || r[1] == 0x08) {
        f.st32(r[4] + td::kPixelFormat, td::kPalette8);
    } else if (r[2] <= 4) {
        f.st32(r[4] + td::kPixelFormat, r[2] << 27);
    } else {
        r[14] = kInvalid;
    }
    f.st32(r[4] + td::kWidth, r[5]);
    f.st32(r[4] + td::kHeight, r[6]);
    {
        const int u = size_code(r[5]), v = size_code(r[6]);
        if (u < 0 || v < 0) r[14] = kInvalid;
        r[3] = (u32(u < 0 ? 0 : u) << 3) | u32(v < 0 ? 0 : v);
    }
    if (!(r[1] == 0x09 || r[1] == 0x0b || r[1] == 0x0d || r[1] == 0x05 || r[1] == 0x07) &&
        r[5] != r[6])
        r[14] = kInvalid;
    {
        const u32 d = r[1];
        const auto add = [&](u32 bits) {
            f.st32(r[4] + td::kFlags, f.ld32(r[4] + td::kFlags) | bits);
        };
        f.st32(r[4] + td::kFlags, 0);
        if (d == 0x0f || d == 0x02 || d == 0x12 || d == 0x04 || d == 0x11 || d == 0x06 || d == 0x08)
            add(td::kMipmapped);
        if (d == 0x12) add(td::kFormat12);
        if (d == 0x0b || d == 0x09) add(td::kScanOrder);
        if (d == 0x03 || d == 0x04 || d == 0x10 || d == 0x11) add(td::kVq);
        if (d == 0x0b) add(td::kStride);
        if (d == 0x05 || d == 0x06 || d == 0x07 || d == 0x08) add(td::kPalettised);
        add(r[3]);
    }
    f.call(0x8c0474b0, fn_8c0474b0, 0x8c047370);
sized:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// m = the smaller of r4 and r5 (signed, r5 on a tie); r1 = the side compared.
TAVUN_FUNCTION(fn_8c047388) {
    Fn f(ctx, mem, resume_pc, 0x8c047388);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c047388: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
    if (s32(r[4]) >= s32(r[5])) r[0] = r[5];
    for (u32 k = 0; k <= 10; ++k) {
        r[1] = 1u << k;
        if (r[0] == r[1]) {
            r[0] = k;
            return f.rts();
        }
    }
    r[0] = 3;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04742e) {
    Fn f(ctx, mem, resume_pc, 0x8c04742e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04742e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + td::kWidth);
    switch (r[1]) {
    case 8: r[0] = 1; break;
    case 16: r[0] = 3; break;
    case 32: r[0] = 5; break;
    case 64: r[0] = 7; break;
    default: r[0] = 5; return f.rts();
    }
    if (f.ld32(r[4] + td::kFlags) & td::kMipmapped) r[0] += 1;
    return f.rts();
}

// r14 = the descriptor.
TAVUN_FUNCTION(fn_8c0474b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0474b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0474b0: goto entry;
    case 0x8c0474d0:
    case 0x8c0474dc:
    case 0x8c0474e8:
    case 0x8c0474f4: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if ((f.ld32(r[14] + td::kKind) & 0xffff) == td::kKindSmallVq) {
        f.call(0x8c04769c, fn_8c04769c, 0x8c0474d0);
    } else if (f.ld32(r[14] + td::kFlags) & td::kVq) {
        f.call(0x8c047572, fn_8c047572, 0x8c0474dc);
    } else if (f.ld32(r[14] + td::kFlags) & td::kPalettised) {
        f.call(0x8c0475f6, fn_8c0475f6, 0x8c0474e8);
    } else {
        f.call(0x8c047520, fn_8c047520, 0x8c0474f4);
    }
sized:
    f.st32(r[14] + td::kDataSize, r[0]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// 16-bit texels: texels of every level, then bytes.
TAVUN_FUNCTION(fn_8c047520) {
    Fn f(ctx, mem, resume_pc, 0x8c047520);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c047520: goto entry;
    case 0x8c047540: goto level;
    default: return f.miss();
    }
entry:
    f.enter();
    load_sides(f);
    r[0] = r[5] * r[6];
    if (!(r[7] & td::kMipmapped)) goto bytes;
    chain_start(f, 1);
level:
    if (chain_level(f)) {
        f.loop_head(0x8c047540);
        goto level;
    }
    r[0] += r[1] == r[2] ? 4 : r[1] * r[2];
bytes:
    r[0] *= f.ld32(r[4] + td::kTexelCode) == 1 ? 2 : 4;
    return f.rts();
}

// VQ: index bytes of every level and the 2048-byte codebook.
TAVUN_FUNCTION(fn_8c047572) {
    Fn f(ctx, mem, resume_pc, 0x8c047572);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c047572: goto entry;
    case 0x8c047596: goto level;
    default: return f.miss();
    }
entry:
    f.enter();
    load_sides(f);
    r[0] = (r[5] >> 1) * (r[6] >> 1);
    if (!(r[7] & td::kMipmapped)) {
        if (r[5] == 8 && r[6] == 8) r[0] += 16;
        goto codebook;
    }
    chain_start(f, 2);
level:
    if (chain_level(f)) {
        f.loop_head(0x8c047596);
        goto level;
    }
    r[0] += r[1] == r[2] ? 12 : r[1] * r[2] + 10;
codebook:
    r[0] += 2048;
    return f.rts();
}

// Palettised: one byte per texel, halved for 4-bit texels (a total of 1 stays 1).
TAVUN_FUNCTION(fn_8c0475f6) {
    Fn f(ctx, mem, resume_pc, 0x8c0475f6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0475f6: goto entry;
    case 0x8c047616: goto level;
    default: return f.miss();
    }
entry:
    f.enter();
    load_sides(f);
    r[0] = r[5] * r[6];
    if (!(r[7] & td::kMipmapped)) goto halve;
    chain_start(f, 1);
level:
    if (chain_level(f)) {
        f.loop_head(0x8c047616);
        goto level;
    }
    r[0] += r[1] == r[2] ? 1 : r[1] * r[2];
    r[0] += f.ld32(r[4] + td::kPixelFormat) == td::kPalette4 ? 43 : 11;
halve:
    if (f.ld32(r[4] + td::kPixelFormat) == td::kPalette4 && r[0] != 1) r[0] >>= 1;
    return f.rts();
}

// Small VQ: index bytes of every level and the codebook of the texture's size class; r14 keeps
// the descriptor, r13 the total across the size exponent.
TAVUN_FUNCTION(fn_8c04769c) {
    Fn f(ctx, mem, resume_pc, 0x8c04769c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04769c: goto entry;
    case 0x8c0476bc: goto level;
    case 0x8c0476f0: goto exponent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    load_sides(f);
    r[0] = (r[5] >> 1) * (r[6] >> 1);
    if (!(r[7] & td::kMipmapped)) goto codebook;
    chain_start(f, 2);
level:
    if (chain_level(f)) {
        f.loop_head(0x8c0476bc);
        goto level;
    }
    r[0] += r[1] == r[2] ? 2 : r[1] * r[2];
    r[0] += 10;
codebook:
    r[13] = r[0];
    r[4] = f.ld32(r[14] + td::kWidth);
    r[5] = f.ld32(r[14] + td::kHeight);
    f.call(0x8c047388, fn_8c047388, 0x8c0476f0);
exponent:
    r[1] = (f.ld32(r[14] + td::kFlags) & td::kMipmapped) ? td::kSmallVqCodebookMip
                                                          : td::kSmallVqCodebook;
    r[0] = r[13] + f.ld32(r[1] + 4 * r[0]);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c047080, fn_8c047080, 0x8c047388),
    TAVUN_ROW(0x8c047388, fn_8c047388, 0x8c04742e),
    TAVUN_ROW(0x8c04742e, fn_8c04742e, 0x8c0474b0),
    TAVUN_ROW(0x8c0474b0, fn_8c0474b0, 0x8c047520),
    TAVUN_ROW(0x8c047520, fn_8c047520, 0x8c047572),
    TAVUN_ROW(0x8c047572, fn_8c047572, 0x8c0475f6),
    TAVUN_ROW(0x8c0475f6, fn_8c0475f6, 0x8c04769c),
    TAVUN_ROW(0x8c04769c, fn_8c04769c, 0x8c047760),
};

}  // namespace orvex::gen
