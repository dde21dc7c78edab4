// The stage object registry and the drawing of registered objects.
#include "gen/tavun_part_07/stage_registry.h"

#include "gen/fpu.h"
#include "gen/records/guest_main.h"
#include "gen/records/layer_part.h"
#include "gen/records/stage_data.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/stage_quad.h"
#include "gen/records/stage_registry.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/tavun_part_07/alpha_anim.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_locals.h"
#include "gen/tavun_part_07/stage_quad_draw.h"
#include "gen/tavun_part_07/stage_quads.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
using namespace stage_locals;
namespace so = stage_object;
namespace sq = stage_quad;
namespace lp = layer_part;

inline constexpr u32 kFullText = 0x8c1111b0;      // format text of the full-registry report
inline constexpr u32 kFullTextCell = 0x0005000f;  // column 5, row 15
inline constexpr u32 kMarkerBit = 0x400;          // debug flag word 0: marker crosses
inline constexpr u32 kMarkerColour = 0x00ff00ff;
inline constexpr u32 kMarkerDepthBias = 0x8c086c40;  // f32
inline constexpr u32 kLineList = 0x8c0934ae;
inline constexpr u32 kStageTextureSet = 0x8c12a914;

// The object drawing's frame below the pushed r14-r12 and pr.
inline constexpr u32 kArg0 = 0, kArg1 = 4;  // outgoing stack words
inline constexpr u32 kPoints = 8;           // 4 x (f32 x, f32 y)
inline constexpr u32 kPicture = 40;         // TexturePiece
inline constexpr u32 kTextureSize = 52;     // TextureSize
inline constexpr u32 kFrame = 56;

u32 quad(Fn& f) { return f.r[14] + so::kSprite; }

void marker_point(Fn& f, u32 n, s32 x, s32 y) {
    f.c.fpul = u32(x);
    fpu::float_(f.c, 1);
    f.fst(1, f.r[15] + kPoints + 8 * n);
    f.c.fpul = u32(y);
    fpu::float_(f.c, 1);
    f.fst(1, f.r[15] + kPoints + 8 * n + 4);
}

// fr4 = (float) the s16 at `value` × the f32 at `scale`: the argument of the truncation.
void scaled_offset(Fn& f, u32 value, u32 scale) {
    f.c.fpul = f.ld16(value);
    fpu::float_(f.c, 4);
    f.fld(1, scale);
    fpu::fmul(f.c, 1, 4);
}

// The truncated fr0 as an integer, negated when `flip` is set in the quad's flip bits.
void store_offset(Fn& f, u32 field, u32 flip) {
    fpu::ftrc(f.c, 0);
    u32 n = f.c.fpul;
    if (f.ld8(quad(f) + sq::kFlipBits) & flip) n = 0u - n;
    f.st16(quad(f) + field, n);
}


}  // namespace

// A full registry prints the text at column 5, row 15 and enters the stop loop; the registry is
// left as it is.
TAVUN_FUNCTION(fn_8c086a8a) {
    Fn f(ctx, mem, resume_pc, 0x8c086a8a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086a8a: goto entry;
    case 0x8c086aba: goto reported;
    case 0x8c086ac2: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(kRegistryCount) < kRegistryRoom) {
        f.st32(kRegistryEntries + 4 * f.ld32(kRegistryCount), r[4]);
        f.st32(kRegistryCount, f.ld32(kRegistryCount) + 1);
        goto leave;
    }
    r[15] -= 4;
    f.st32(r[15], kFullText);
    r[4] = kFullTextCell;
    f.call(0x8c01401c, fn_8c01401c, 0x8c086aba);
reported:
    f.call(0x8c0950ee, fn_8c0950ee, 0x8c086ac2);
stopped:
    r[15] += 4;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// r1 = the slot index, r2 = the slot.
TAVUN_FUNCTION(fn_8c086ae8) {
    Fn f(ctx, mem, resume_pc, 0x8c086ae8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086ae8: goto entry;
    case 0x8c086af8: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kRegistryCount, 0);
    r[1] = 0;
    r[2] = kRegistryEntries;
slot:
    f.st32(r[2], 0);
    r[2] += 4;
    r[1] += 1;
    if (s32(r[1]) < s32(kRegistryRoom)) {
        f.loop_head(0x8c086af8);
        goto slot;
    }
    return f.rts();
}

// r14 = i; the count is read again before every object, so one registered during the pass is
// drawn in it.
TAVUN_FUNCTION(fn_8c086b16) {
    Fn f(ctx, mem, resume_pc, 0x8c086b16);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086b16: goto entry;
    case 0x8c086b2c: goto next;
    case 0x8c086b3c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
next:
    if (r[14] >= f.ld32(kRegistryCount)) goto done;
    r[4] = f.ld32(kRegistryEntries + 4 * r[14]);
    f.call(0x8c086b6c, fn_8c086b6c, 0x8c086b3c);
drawn:
    r[14] += 1;
    f.loop_head(0x8c086b2c);
    goto next;
done:
    f.st32(kObjectCount, f.ld32(kRegistryCount));
    f.st32(kRegistryCount, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the object, r13 = i, r12 = part i. Every pass sets the quad's texture set and header
// selector; an active part then loads the quad with its picture, offsets, flips, filter and
// alpha and draws it. A reader that fails leaves its record as the stack holds it.
TAVUN_FUNCTION(fn_8c086b6c) {
    Fn f(ctx, mem, resume_pc, 0x8c086b6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086b6c: goto entry;
    case 0x8c086bd0: goto marked;
    case 0x8c086c08: goto part;
    case 0x8c086c30: goto x_truncated;
    case 0x8c086c50: goto y_truncated;
    case 0x8c086c70: goto picture_read;
    case 0x8c086c80: goto size_read;
    case 0x8c086ca0: goto mapped;
    case 0x8c086cb0: goto animated;
    case 0x8c086cd0: goto coloured;
    case 0x8c086ce0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    if ((f.ld32(guest_main::kDebugFlagWords) & kMarkerBit) == 0) goto parts;
    r[1] = f.ld16(r[14] + so::kPosX);
    r[2] = f.ld16(r[14] + so::kPosY);
    marker_point(f, 0, s32(r[1]) - 8, s32(r[2]));
    marker_point(f, 1, s32(r[1]) + 8, s32(r[2]));
    marker_point(f, 2, s32(r[1]), s32(r[2]) - 8);
    marker_point(f, 3, s32(r[1]), s32(r[2]) + 8);
    r[4] = kMarkerColour;
    r[5] = 0;
    r[6] = r[15] + kPoints;
    r[7] = 4;
    ctx.fr[4] = 1.0f;
    f.fld(5, r[14] + so::kDepth);
    f.fld(1, kMarkerDepthBias);
    fpu::fadd(ctx, 1, 5);
    f.call(kLineList, fn_8c0934ae, 0x8c086bd0);
marked:
parts:
    r[13] = 0;
part:
    f.st32(quad(f) + sq::kTextureSet, kStageTextureSet);
    f.st32(quad(f) + sq::kHeaderSelect, 1);
    r[12] = r[14] + so::kParts + lp::kSize * r[13];
    if ((f.ld8(r[12] + lp::kActive) & 0xff) == 0) goto next_part;
    f.st8(quad(f) + sq::kFlipBits, f.ld8(r[14] + so::kDirection) ^ f.ld8(r[12] + lp::kPartFlip));
    scaled_offset(f, r[12] + lp::kOffsetX, r[14] + so::kScaleX);
    f.call(0x8c0134d0, fn_8c0134d0, 0x8c086c30);
x_truncated:
    store_offset(f, sq::kOffsetX, 2);
    scaled_offset(f, r[12] + lp::kOffsetY, r[14] + so::kScaleY);
    f.call(0x8c0134d0, fn_8c0134d0, 0x8c086c50);
y_truncated:
    store_offset(f, sq::kOffsetY, 1);
    r[4] = r[15] + kPicture;
    r[5] = f.ld16(r[12] + lp::kCell) & 0xffff;
    f.call(0x8c0878b0, fn_8c0878b0, 0x8c086c70);
picture_read:
    r[4] = r[15] + kTextureSize;
    r[5] = f.ld16(r[15] + kPicture + kTpTexture);
    f.call(0x8c08796c, fn_8c08796c, 0x8c086c80);
size_read:
    f.st32(quad(f) + sq::kFilterWord, (f.ld8(r[12] + lp::kDrawMode) & 0xff) == 2 ? 0x2000 : 0);
    f.st16(quad(f) + sq::kWidth, f.ld16(r[15] + kPicture + kTpWidth));
    f.st16(quad(f) + sq::kHeight, f.ld16(r[15] + kPicture + kTpHeight));
    f.st8(quad(f) + sq::kUntextured, 0);
    f.st16(quad(f) + sq::kTexture, f.ld16(r[15] + kPicture + kTpTexture));
    float_u16(f, 4, r[15] + kPicture + kTpU);
    float_u16(f, 5, r[15] + kPicture + kTpV);
    float_u16(f, 6, r[15] + kPicture + kTpWidth);
    float_u16(f, 7, r[15] + kPicture + kTpHeight);
    float_u16(f, 8, r[15] + kTextureSize + kTsWidth);
    float_u16(f, 9, r[15] + kTextureSize + kTsHeight);
    r[4] = quad(f) + sq::kVertices;
    f.call(0x8c085aa4, fn_8c085aa4, 0x8c086ca0);
mapped:
    r[4] = r[12] + lp::kAlphaAnim;
    f.call(0x8c08552e, fn_8c08552e, 0x8c086cb0);
animated:
    r[4] = quad(f) + sq::kVertices;
    r[5] = 0xffffff;
    r[6] = 0xffffff;
    r[7] = 0xffffff;
    f.st32(r[15] + kArg0, 0xffffff);
    f.st32(r[15] + kArg1, f.ld8(r[12] + lp::kPartAlpha) & 0xff);
    f.call(0x8c085b90, fn_8c085b90, 0x8c086cd0);
coloured:
    r[4] = r[14];
    f.call(0x8c086efc, fn_8c086efc, 0x8c086ce0);
drawn:
next_part:
    r[13] += 1;
    if (s32(r[13]) < s32(so::kPartCount)) {
        f.loop_head(0x8c086c08);
        goto part;
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The quad drawn at once (mode 1) with the object's layer (a signed byte) and scales.
TAVUN_FUNCTION(fn_8c086efc) {
    Fn f(ctx, mem, resume_pc, 0x8c086efc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086efc: goto entry;
    case 0x8c086f20: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4] + so::kSprite;
    r[6] = f.ld8(r[4] + so::kInherit79);
    r[7] = 1;
    f.fld(4, r[4] + so::kScaleX);
    f.fld(5, r[4] + so::kScaleY);
    f.call(0x8c08660c, fn_8c08660c, 0x8c086f20);
drawn:
    ctx.pr = f.pop();
    return f.rts();
}

// Filter 0, the stage texture set, header selector 1, no flips, no offset; the rest kept.
TAVUN_FUNCTION(fn_8c086f9c) {
    Fn f(ctx, mem, resume_pc, 0x8c086f9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086f9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + sq::kFilterWord, 0);
    f.st32(r[4] + sq::kTextureSet, kStageTextureSet);
    f.st32(r[4] + sq::kHeaderSelect, 1);
    f.st8(r[4] + sq::kFlipBits, 0);
    f.st16(r[4] + sq::kOffsetX, 0);
    f.st16(r[4] + sq::kOffsetY, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c086a8a, fn_8c086a8a, 0x8c086ae8),
    TAVUN_ROW(0x8c086ae8, fn_8c086ae8, 0x8c086b16),
    TAVUN_ROW(0x8c086b16, fn_8c086b16, 0x8c086b6c),
    TAVUN_ROW(0x8c086b6c, fn_8c086b6c, 0x8c086efc),
    TAVUN_ROW(0x8c086efc, fn_8c086efc, 0x8c086f54),
    TAVUN_ROW(0x8c086f9c, fn_8c086f9c, 0x8c086fe0),
};

}  // namespace orvex::gen
