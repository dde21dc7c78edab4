// One sprite: a SpriteRegion of a texture drawn at a screen position as one textured strip of
// four StripVertex records, scaled about the unscaled sprite's centre, its texture corners
// chosen through the corner mapping table. The arithmetic is single precision (the routines run
// with FPSCR.PR clear); each corner coordinate is a quotient combined in one multiply-add.
#include "gen/tavun_part_13/sprite_strips.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/sprite.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sprite;

namespace {

constexpr u32 kVertices = 4;

// The drawing routine's frame: the four StripVertex records, then the corners' (U, V).
constexpr u32 kCornerUv = kVertices * kVertexSize;     // 112
constexpr u32 kDrawFrame = kCornerUv + 8 * kCorners;   // 144
constexpr u32 kDrawPushes = 20;                        // r14, r13, r12, r11, pr
constexpr u32 kDrawArgs = kDrawFrame + kDrawPushes;    // stack word 0 of the caller

// The set-ups' frame: the arguments, then the SpriteUvScale they reset.
constexpr u32 kSaved = 0;                    // r4, r5, r6, r7, fr4, fr5, fr6, fr7, fr8
constexpr u32 kRecord = 36;
constexpr u32 kSetupFrame = kRecord + kUvScaleSize;  // 76
constexpr u32 kSetupArgs = kSetupFrame + 4;          // above the frame and the pushed pr
constexpr u32 kDrawStack = 8 + kUvScaleSize;         // the two colours and the record

float fbits(u32 v) { return fpu::from_bits(v); }

}  // namespace

// Each corner's fractions (0, 0), then the scales (1, 1). Pushes r14 (the record) and pr.
TAVUN_FUNCTION(fn_8c0df1dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0df1dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df1dc: goto entry;
    case 0x8c0df1ee: goto corner1;
    case 0x8c0df1f8: goto corner2;
    case 0x8c0df202: goto corner3;
    case 0x8c0df20c: goto scales;
    case 0x8c0df21a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    ctx.fr[4] = ctx.fr[5] = 0.0f;
    r[5] = 0;
    f.call(0x8c0df224, fn_8c0df224, 0x8c0df1ee);
corner1:
    r[4] = r[14];
    r[5] = 1;
    ctx.fr[4] = ctx.fr[5] = 0.0f;
    f.call(0x8c0df224, fn_8c0df224, 0x8c0df1f8);
corner2:
    r[4] = r[14];
    r[5] = 2;
    ctx.fr[4] = ctx.fr[5] = 0.0f;
    f.call(0x8c0df224, fn_8c0df224, 0x8c0df202);
corner3:
    r[4] = r[14];
    r[5] = 3;
    ctx.fr[4] = ctx.fr[5] = 0.0f;
    f.call(0x8c0df224, fn_8c0df224, 0x8c0df20c);
scales:
    r[4] = r[14];
    ctx.fr[4] = ctx.fr[5] = 1.0f;
    f.call(0x8c0df26e, fn_8c0df26e, 0x8c0df21a);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Corner r5 (low byte) gets (fr4, fr5); a corner above 3 is ignored.
TAVUN_FUNCTION(fn_8c0df224) {
    Fn f(ctx, mem, resume_pc, 0x8c0df224);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df224: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xff;
    if (r[5] < kCorners) {
        f.fst(4, r[4] + kCornerSize * r[5]);
        f.fst(5, r[4] + kCornerSize * r[5] + 4);
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0df26e) {
    Fn f(ctx, mem, resume_pc, 0x8c0df26e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df26e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.fst(4, r[4] + kScaleX);
    f.fst(5, r[4] + kScaleY);
    return f.rts();
}

// Pushes r14 (the region), r13 (the texture set), r12 (the mapping code), r11 (the strip kind)
// and pr, then a 144-byte frame: the four StripVertex records at +0 and the corners' (U, V) at
// +112. The caller's stack words start 164 bytes up: the two colours, then the SpriteUvScale.
TAVUN_FUNCTION(fn_8c0df292) {
    Fn f(ctx, mem, resume_pc, 0x8c0df292);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df292: goto entry;
    case 0x8c0df73a: goto set_bound;
    case 0x8c0df746: goto texture_bound;
    case 0x8c0df752: goto begun;
    case 0x8c0df760: goto written;
    case 0x8c0df768: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kDrawFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6] & 0xff;
    r[11] = r[7];
    {
        const u32 uv = r[15] + kDrawArgs + 8;
        const s32 x = s32(f.ld16(r[14] + kRegionX)), y = s32(f.ld16(r[14] + kRegionY));
        const s32 w = s32(f.ld16(r[14] + kRegionW)), h = s32(f.ld16(r[14] + kRegionH));
        const float tw = ctx.fr[7], th = ctx.fr[8];
        for (u32 c = 0; c < kCorners; ++c) {
            const float fu = fbits(f.ld32(uv + kCornerSize * c)), fv = fbits(f.ld32(uv + kCornerSize * c + 4));
            const bool far_u = c >= 2 && fu == 0.0f, far_v = (c & 1) && fv == 0.0f;
            const float u = far_u ? float(x + w) / tw : std::fmaf(float(w) / tw, fu, float(x) / tw);
            const float v = far_v ? float(y + h) / th : std::fmaf(float(h) / th, fv, float(y) / th);
            f.st32(r[15] + kCornerUv + 8 * c, fpu::bits(u));
            f.st32(r[15] + kCornerUv + 8 * c + 4, fpu::bits(v));
        }
        const float cx = ctx.fr[4] + float(w) / 2.0f, cy = ctx.fr[5] + float(h) / 2.0f;
        const float hw = (float(w) * fbits(f.ld32(uv + kScaleX))) / 2.0f;
        const float hh = (float(h) * fbits(f.ld32(uv + kScaleY))) / 2.0f;
        for (u32 i = 0; i < kVertices; ++i) {
            const u32 v = r[15] + kVertexSize * i;
            const u32 entry = kCornerMapTable + kCornerMapEntrySize * (r[12] * 4 + i);
            f.st32(v + kX, fpu::bits(i >= 2 ? cx + hw : cx - hw));
            f.st32(v + kY, fpu::bits((i & 1) ? cy + hh : cy - hh));
            f.st32(v + kZ, fpu::bits(ctx.fr[6]));
            f.st32(v + kU, f.ld32(r[15] + kCornerUv + 8 * f.ld32(entry)));
            f.st32(v + kV, f.ld32(r[15] + kCornerUv + 8 * f.ld32(entry + 4) + 4));
            f.st32(v + kBaseColour, f.ld32(r[15] + kDrawArgs));
            f.st32(v + kOffsetColour, f.ld32(r[15] + kDrawArgs + 4));
        }
    }
    r[4] = r[13];
    f.call(0x8c01306a, fn_8c01306a, 0x8c0df73a);
set_bound:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, 0x8c0df746);
texture_bound:
    r[4] = r[11];
    f.call(0x8c015570, fn_8c015570, 0x8c0df752);
begun:
    r[4] = r[15];
    r[5] = kVertices;
    f.call(0x8c0155c4, fn_8c0155c4, 0x8c0df760);
written:
    f.call(0x8c01559e, fn_8c01559e, 0x8c0df768);
done:
    r[15] += kDrawFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The set-ups. Pushes pr, then a 76-byte frame: r4-r7 and fr4-fr8 at +0 (fr8 only kept by the
// separate-sizes entry), the reset SpriteUvScale at +36. The drawing routine's 48 stack bytes
// go below it: the record copied to +8, then the caller's two colour words at +0 and +4.
template <u32 Self, bool separate_sizes>
void sprite_setup(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x30: goto reset;
    case Self + 0x48: goto copied;
    case Self + 0x70: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kSetupFrame;
    for (u32 n = 0; n < 4; ++n) f.st32(r[15] + kSaved + 4 * n, r[4 + n]);
    for (u32 n = 0; n < (separate_sizes ? 5u : 4u); ++n) f.fst(4 + n, r[15] + kSaved + 16 + 4 * n);
    r[4] = r[15] + kRecord;
    f.call(0x8c0df1dc, fn_8c0df1dc, Self + 0x30);
reset:
    r[15] -= kDrawStack;
    r[1] = r[15] + 8;
    r[2] = r[15] + kDrawStack + kRecord;
    r[0] = kUvScaleSize;
    f.call(0x8c0fc4f4, libc_movmem_words, Self + 0x48);
copied:
    f.st32(r[15], f.ld32(r[15] + kDrawStack + kSetupArgs));
    f.st32(r[15] + 4, f.ld32(r[15] + kDrawStack + kSetupArgs + 4));
    for (u32 n = 0; n < 4; ++n) r[4 + n] = f.ld32(r[15] + kDrawStack + kSaved + 4 * n);
    r[6] &= 0xff;
    for (u32 n = 0; n < 4; ++n) f.fld(4 + n, r[15] + kDrawStack + kSaved + 16 + 4 * n);
    f.fld(8, r[15] + kDrawStack + kSaved + (separate_sizes ? 32 : 28));
    f.call(0x8c0df292, fn_8c0df292, Self + 0x70);
drawn:
    r[15] += kDrawStack + kSetupFrame;
    ctx.pr = f.pop();
    f.rts();
}

TAVUN_FUNCTION(fn_8c0df798) { sprite_setup<0x8c0df798, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0df820) { sprite_setup<0x8c0df820, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0df1dc, fn_8c0df1dc, 0x8c0df224),
    TAVUN_ROW(0x8c0df224, fn_8c0df224, 0x8c0df26e),
    TAVUN_ROW(0x8c0df26e, fn_8c0df26e, 0x8c0df292),
    TAVUN_ROW(0x8c0df292, fn_8c0df292, 0x8c0df798),
    TAVUN_ROW(0x8c0df798, fn_8c0df798, 0x8c0df820),
    TAVUN_ROW(0x8c0df820, fn_8c0df820, 0x8c0df8ac),
};

}  // namespace orvex::gen
