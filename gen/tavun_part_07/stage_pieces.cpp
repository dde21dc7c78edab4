// Stage pieces: the creator builds one StagePieceRecord per list-10 item; the handler queues the
// piece's quad on the frame's sprite draw list.
#include "gen/tavun_part_07/stage_pieces.h"

#include "gen/fpu.h"
#include "gen/records/stage_data.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_piece.h"
#include "gen/records/stage_quad.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_locals.h"
#include "gen/tavun_part_07/stage_quad_draw.h"
#include "gen/tavun_part_07/stage_quads.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
using namespace stage_locals;
using namespace stage_piece;
namespace sq = stage_quad;

// The creator's frame below the pushed r14-r10 and pr.
inline constexpr u32 kArg0 = 0;          // outgoing stack word: user word / colour 3
inline constexpr u32 kArg1 = 4;          // outgoing stack word: alpha
inline constexpr u32 kItem = 8;          // StagePieceItem
inline constexpr u32 kParentItem = 28;   // StagePieceItem of the parent
inline constexpr u32 kAnchor = 48;       // {u8 bits, s16 x, s16 y}
inline constexpr u32 kOffset = 56;       // {u8 bits, s16 x, s16 y}
inline constexpr u32 kColourRect = 64;   // ColourRect
inline constexpr u32 kTexturePiece = 84; // TexturePiece
inline constexpr u32 kTextureSize = 96;  // TextureSize
inline constexpr u32 kFrame = 100;

u32 item(Fn& f, u32 field) { return f.r[15] + kItem + field; }
u32 flags_of(Fn& f) { return f.ld8(item(f, kPiPieceFlags)) & 0xff; }
u32 quad(Fn& f) { return f.r[11] + kQuad; }



}  // namespace

// r14 = the stage task, r13 = i, r12 = the count (its low byte), r11 = the piece's work area,
// r10 = the layer's layer_flag across the depth step. A reader that fails leaves its buffer as
// the stack holds it, and the piece is built from that.
TAVUN_FUNCTION(fn_8c085d20) {
    Fn f(ctx, mem, resume_pc, 0x8c085d20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c085d20: goto entry;
    case 0x8c085d2c: goto counted;
    case 0x8c085d30: goto next_item;
    case 0x8c085d40: goto item_read;
    case 0x8c085d60: goto created;
    case 0x8c085d80: goto depth_given;
    case 0x8c085da0: goto scale_x_divided;
    case 0x8c085dac: goto scale_y_divided;
    case 0x8c085dc0: goto parent_read;
    case 0x8c085de0: goto placed;
    case 0x8c085e00: goto rect_read;
    case 0x8c085e10: goto rect_mapped;
    case 0x8c085e40: goto texture_piece_read;
    case 0x8c085e50: goto texture_size_read;
    case 0x8c085e60: goto texture_mapped;
    case 0x8c085e80: goto coloured;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.call(0x8c087530, fn_8c087530, 0x8c085d2c);
counted:
    r[12] = r[0] & 0xff;
    r[13] = 0;
next_item:
    if (s32(r[13]) >= s32(r[12])) goto done;
    r[4] = r[15] + kItem;
    r[5] = r[13];
    f.call(0x8c0875f8, fn_8c0875f8, 0x8c085d40);
item_read:
    if (flags_of(f) & kFlagNoPiece) goto advance;
    r[4] = 0x8c08617c;
    r[5] = (flags_of(f) & kFlagColourRect) ? kNameColourRect : kNameTexturePiece;
    r[6] = kTaskList;
    r[7] = kSize;
    f.st32(r[15] + kArg0, r[14]);
    f.call(0x8c079918, fn_8c079918, 0x8c085d60);
created:
    if (r[0] == 0) goto advance;
    r[11] = f.ld32(r[0] + task::kData);
    f.st8(r[11] + kLayer, f.ld16(item(f, kPiLayer)));
    f.st16(r[11] + kShape, f.ld16(item(f, kPiShape)));
    r[10] = f.ld8(layer_at(f.ld8(r[11] + kLayer) & 0xff) + kLiLayerFlag) & 0xff;
    r[4] = f.ld8(r[11] + kLayer) & 0xff;
    r[5] = 0;
    f.call(0x8c0858c4, fn_8c0858c4, 0x8c085d80);
depth_given:
    f.fld(1, r[10] != 0 ? kDepthFlagged : kDepthUnflagged);
    fpu::fsub(ctx, 0, 1);
    f.fst(1, r[11] + kDepth);
    r[1] = f.ld16(item(f, kPiScaleXPercent)) & 0xffff;
    r[0] = 100;
    f.call(0x8c0fc218, libc_sdiv, 0x8c085da0);
scale_x_divided:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fst(1, r[11] + kScaleX);
    r[1] = f.ld16(item(f, kPiScaleYPercent)) & 0xffff;
    r[0] = 100;
    f.call(0x8c0fc218, libc_sdiv, 0x8c085dac);
scale_y_divided:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fst(1, r[11] + kScaleY);
    f.st8(r[11] + kByte02, 0);
    f.st32(quad(f) + sq::kTextureSet, kStageTextureSet);
    f.st32(quad(f) + sq::kFilterWord, 0);
    f.st32(quad(f) + sq::kFilterWord, ((flags_of(f) >> 2) & 3) == 2 ? kFilterMode2 : 0);
    f.st16(quad(f) + sq::kOffsetX, 0);
    f.st32(quad(f) + sq::kHeaderSelect, (f.ld8(item(f, kPiHeaderBit)) & 0xff) ? 1 : 0);
    f.st8(quad(f) + sq::kFlipBits, f.ld8(item(f, kPiFlip)) & 3);
    if ((flags_of(f) & kFlagParent) == 0) {
        point(f, kAnchor, f.ld8(item(f, kPiAnchor)), f.ld16(item(f, kPiX)), f.ld16(item(f, kPiY)));
        point(f, kOffset, 0, 0, 0);
        r[4] = f.ld8(r[11] + kLayer) & 0xff;
        goto place;
    }
    r[4] = r[15] + kParentItem;
    r[5] = f.ld8(item(f, kPiParent)) & 0xff;
    f.call(0x8c0875f8, fn_8c0875f8, 0x8c085dc0);
parent_read:
    point(f, kAnchor, f.ld8(r[15] + kParentItem + kPiAnchor), f.ld16(r[15] + kParentItem + kPiX),
          f.ld16(r[15] + kParentItem + kPiY));
    point(f, kOffset, f.ld8(item(f, kPiAnchor)), f.ld16(item(f, kPiX)), f.ld16(item(f, kPiY)));
    r[4] = f.ld16(r[15] + kParentItem + kPiLayer) & 0xffff;
place:
    r[5] = r[15] + kAnchor;
    r[6] = r[15] + kOffset;
    r[7] = r[11] + kPosX;
    f.call(0x8c085c10, fn_8c085c10, 0x8c085de0);
placed:
    if ((flags_of(f) & kFlagColourRect) == 0) goto texture_piece;
    r[4] = r[15] + kColourRect;
    r[5] = f.ld16(r[11] + kShape) & 0xffff;
    f.call(0x8c087800, fn_8c087800, 0x8c085e00);
rect_read:
    f.st16(quad(f) + sq::kWidth, f.ld16(r[15] + kColourRect + kCrWidth));
    f.st16(quad(f) + sq::kHeight, f.ld16(r[15] + kColourRect + kCrHeight));
    f.st8(quad(f) + sq::kUntextured, 1);
    f.st16(quad(f) + sq::kTexture, 0);
    ctx.fr[4] = 0.0f;
    ctx.fr[5] = 0.0f;
    float_u16(f, 6, r[15] + kColourRect + kCrWidth);
    float_u16(f, 7, r[15] + kColourRect + kCrHeight);
    ctx.fr[8] = ctx.fr[6];
    ctx.fr[9] = ctx.fr[7];
    r[4] = quad(f) + sq::kVertices;
    f.call(0x8c085aa4, fn_8c085aa4, 0x8c085e10);
rect_mapped:
    r[5] = f.ld32(r[15] + kColourRect + kCrCornerColour);
    r[6] = f.ld32(r[15] + kColourRect + kCrCornerColour + 4);
    r[7] = f.ld32(r[15] + kColourRect + kCrCornerColour + 8);
    f.st32(r[15] + kArg0, f.ld32(r[15] + kColourRect + kCrCornerColour + 12));
    goto colour;
texture_piece:
    r[4] = r[15] + kTexturePiece;
    r[5] = f.ld16(r[11] + kShape) & 0xffff;
    f.call(0x8c0878b0, fn_8c0878b0, 0x8c085e40);
texture_piece_read:
    r[4] = r[15] + kTextureSize;
    r[5] = f.ld16(r[15] + kTexturePiece + kTpTexture) & 0xffff;
    f.call(0x8c08796c, fn_8c08796c, 0x8c085e50);
texture_size_read:
    f.st16(quad(f) + sq::kWidth, f.ld16(r[15] + kTexturePiece + kTpWidth));
    f.st16(quad(f) + sq::kHeight, f.ld16(r[15] + kTexturePiece + kTpHeight));
    f.st8(quad(f) + sq::kUntextured, 0);
    f.st16(quad(f) + sq::kTexture, f.ld16(r[15] + kTexturePiece + kTpTexture));
    float_u16(f, 4, r[15] + kTexturePiece + kTpU);
    float_u16(f, 5, r[15] + kTexturePiece + kTpV);
    float_u16(f, 6, r[15] + kTexturePiece + kTpWidth);
    float_u16(f, 7, r[15] + kTexturePiece + kTpHeight);
    float_u16(f, 8, r[15] + kTextureSize + kTsWidth);
    float_u16(f, 9, r[15] + kTextureSize + kTsHeight);
    r[4] = quad(f) + sq::kVertices;
    f.call(0x8c085aa4, fn_8c085aa4, 0x8c085e60);
texture_mapped:
    r[5] = 0xffffff;
    r[6] = 0xffffff;
    r[7] = 0xffffff;
    f.st32(r[15] + kArg0, 0xffffff);
colour:
    f.st32(r[15] + kArg1, f.ld8(item(f, kPiAlpha)) & 0xff);
    r[4] = quad(f) + sq::kVertices;
    f.call(0x8c085b90, fn_8c085b90, 0x8c085e80);
coloured:
advance:
    r[13] += 1;
    f.loop_head(0x8c085d30);
    goto next_item;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Queues the piece's quad (mode 0) with its scales, unless the stage is hidden.
TAVUN_FUNCTION(fn_8c08617c) {
    Fn f(ctx, mem, resume_pc, 0x8c08617c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08617c: goto entry;
    case 0x8c0861b0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld16(kFlags) & kFlagStageHidden) goto leave;
    r[1] = f.ld32(r[4] + task::kData);
    r[4] = r[1] + kPosX;
    r[5] = r[1] + kQuad;
    r[6] = f.ld8(r[1] + kLayer);
    r[7] = 0;
    f.fld(4, r[1] + kScaleX);
    f.fld(5, r[1] + kScaleY);
    f.call(0x8c08660c, fn_8c08660c, 0x8c0861b0);
drawn:
leave:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c085d20, fn_8c085d20, 0x8c08617c),
    TAVUN_ROW(0x8c08617c, fn_8c08617c, 0x8c0861d0),
};

}  // namespace orvex::gen
