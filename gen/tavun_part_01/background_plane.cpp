// The background plane dispatchers. The header's float colours become packed colours through
// the unsigned conversion (threshold 2^31); the converter of the vertex type fills the
// background block, and only then is its dirty bit set.
#include "gen/tavun_part_01/background_plane.h"

#include "gen/fpu.h"
#include "gen/records/frame_scheduler.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;

constexpr u32 kHeaderCopy = 0x8c13dbd4;
constexpr u32 kFaceColour = kHeaderCopy + 16;
constexpr u32 kFaceOffsetColour = kHeaderCopy + 20;
constexpr u32 kVertexTable = 0x8c118578;
constexpr u32 kScaleGeneral = 0x8c02a368, kScalePair = 0x8c02a5f0;
constexpr u32 kBackgroundDirty = 0x100;

// A packed colour of the four floats at a (alpha first), scaled by k.
u32 packed_colour(Fn& f, u32 a, float k) {
    u32 colour = 0;
    for (u32 ch = 0; ch < 4; ++ch) {
        const float p = fpu::from_bits(f.ld32(a + 4 * ch)) * k;
        colour |= (fpu::ftrc_unsigned(p) & 0xff) << (24 - 8 * ch);
    }
    return colour;
}

void mark_plane_changed(Fn& f) {
    f.st32(fs::kParamsBlock + fs::kDirty, f.ld32(fs::kParamsBlock + fs::kDirty) | kBackgroundDirty);
}

}  // namespace

// General entry: r14 keeps the converter's result.
TAVUN_FUNCTION(fn_8c02a260) {
    Fn f(ctx, mem, resume_pc, 0x8c02a260);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a260: goto entry;
    case 0x8c02a34c: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st32(kHeaderCopy, f.ld32(r[4]) & 0xffffff3f);
    for (u32 w = 1; w < 4; ++w) f.st32(kHeaderCopy + 4 * w, f.ld32(r[4] + 4 * w));
    if (r[5] == 7 || r[5] == 8 || r[5] == 2 || r[5] == 10 || r[5] == 13 || r[5] == 14) {
        if ((f.ld8(kHeaderCopy) & 0x30) != 0x20) {
            f.st32(kFaceColour, 0xffffffff);
            f.st32(kFaceOffsetColour, 0xffffffff);
        } else {
            ctx.fr[3] = fpu::from_bits(f.ld32(kScaleGeneral));
            if ((f.ld32(kHeaderCopy) & 4) || r[5] == 10) {
                f.st32(kFaceOffsetColour, packed_colour(f, r[4] + 48, ctx.fr[3]));
                f.st32(kFaceColour, packed_colour(f, r[4] + 32, ctx.fr[3]));
            } else {
                f.st32(kFaceColour, packed_colour(f, r[4] + 16, ctx.fr[3]));
            }
        }
    } else if (r[5] == 15 || r[5] == 16) {
        f.st32(kFaceColour, f.ld32(r[4] + 16));
        f.st32(kFaceOffsetColour, f.ld32(r[4] + 20));
    }
    r[1] = f.ld32(kVertexTable + 4 * r[5]);
    r[5] = r[6];
    r[6] = r[7];
    r[7] = f.ld32(r[15] + 8);  // the first stacked argument, above the two pushes
    f.call_reg(r[1], 0x8c02a34c);
converted:
    r[14] = r[0];
    mark_plane_changed(f);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02a4c0) {
    Fn f(ctx, mem, resume_pc, 0x8c02a4c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a4c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 w = 0; w < 4; ++w) f.st32(kHeaderCopy + 4 * w, f.ld32(r[4] + 144 + 4 * w));
    ctx.fr[3] = fpu::from_bits(f.ld32(kScalePair));
    f.st32(kFaceColour, packed_colour(f, r[4] + 112, ctx.fr[3]));
    f.st32(kFaceOffsetColour, packed_colour(f, r[4] + 128, ctx.fr[3]));
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02a600) {
    Fn f(ctx, mem, resume_pc, 0x8c02a600);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a600: goto entry;
    case 0x8c02a630: goto converted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kVertexTable + 4 * r[5]);
    r[5] = f.ld32(r[4]);
    r[6] = f.ld32(r[4] + 4);
    r[7] = f.ld32(r[4] + 8);
    r[4] = kHeaderCopy;
    f.call_reg(r[1], 0x8c02a630);
converted:
    r[14] = r[0];
    mark_plane_changed(f);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02a260, fn_8c02a260, 0x8c02a4c0),
    TAVUN_ROW(0x8c02a4c0, fn_8c02a4c0, 0x8c02a600),
    TAVUN_ROW(0x8c02a600, fn_8c02a600, 0x8c02a680),
};

}  // namespace orvex::gen
