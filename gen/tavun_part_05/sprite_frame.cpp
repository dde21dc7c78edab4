// Kind-0x80 sprite drawing. r14 = the sprite, r13 = its element slot, r12 = its element record,
// r11 = the frame entry, r10 = the frame's image; the 32 bytes of size factors sit at r15 below
// the saved registers, and the quad helpers' stack words go below them for each call. The draw
// list append and the camera recomputation are called by address.
#include "gen/tavun_part_05/sprite_frame.h"

#include "gen/fpu.h"
#include "gen/records/draw_record.h"
#include "gen/records/elements.h"
#include "gen/records/scene_values.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/frame_lookup.h"
#include "gen/tavun_part_05/quad_colours.h"
#include "gen/tavun_part_05/quad_placement.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;
using namespace draw_record;

namespace {

constexpr u32 kSizeFactors = 0x8c1104a0;  // f32[8] of the program image
constexpr u32 kFactorBytes = 32;
constexpr u32 kRecomputeCamera = 0x8c0db580;
constexpr u32 kScrollX = 0x8c27caa8;  // u16
constexpr u32 kScrollY = 0x8c27caaa;  // u16
constexpr u32 kElementQuad = 0x8c359ed0;  // x, y, z of four vertices, then the u16 alpha
constexpr u32 kElementQuadAlpha = 48;

// SpriteElementData fields beside those of elements.h.
constexpr u32 kDepth = kSubtaskDepth;                   // f32
constexpr u32 kFrameTable = kSubtaskState + kSeqImageEntries;
constexpr u32 kScriptFlags = kSubtaskState + kSeqFlags;  // u16
constexpr u32 kElement = kSubtaskState + kSeqElement;    // u16
constexpr u32 kGroup = kSubtaskState + kSeqGroup;        // u16
constexpr u32 kSpaceClass = kSubtaskState + kSeqOriginMode;
constexpr u32 kSpaceParam = kSubtaskState + kSeqLayer;
constexpr u32 kFrameFilter = 0x02;  // s16 of the FrameEntry
constexpr u32 kImageEntrySize = 4;  // u16 width, u16 height

constexpr u32 kModeStill = 0;
constexpr u32 kModeScroll = 280;
constexpr u32 kModeCapture = 281;
constexpr u32 kNoFrame = 0xffff;
constexpr u32 kScrollBaseX = 766;
constexpr u32 kScrollBaseY = 352;
constexpr u32 kBilinear = 0x2000;
// The image words of the modes 1 to 4 (the loading scene's counts).
constexpr u32 kModeImage[4] = {scene_values::kImageWords + 4, scene_values::kImageWords + 6,
                               scene_values::kImageWords + 8, scene_values::kImageWords + 2};

u32 u16_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }
u32 record(Fn& f) { return f.r[14] + kSpriteDrawRecord; }

// The element's args: r4 = element, r5 = group.
void element_args(Fn& f) {
    f.r[4] = f.ld16(f.r[14] + kElement);
    f.r[5] = f.ld16(f.r[14] + kGroup);
}

// fpul = FTRC of the float at `a`.
u32 float_to_int(Fn& f, u32 a) {
    f.fld(2, a);
    fpu::ftrc(f.c, 2);
    return f.c.fpul;
}

// Texture coordinates: r4 = quad, r5/r6 = cell corner, r7 = cell width; stack: cell height,
// texture width and height, colour. Sets up the call; the caller drops the four words.
void texture_args(Fn& f, u32 u, u32 v) {
    u32* r = f.r;
    const u32 entry = f.ld32(r[12] + kTextureSizes) + kImageEntrySize * r[10];
    r[4] = record(f) + kVertices;
    r[5] = u;
    r[6] = v;
    r[7] = u16_at(f, r[11] + kFrameCellW);
    r[15] -= 16;
    f.st32(r[15], u16_at(f, r[11] + kFrameCellH));
    f.st32(r[15] + 4, u16_at(f, entry));
    f.st32(r[15] + 8, u16_at(f, entry + 2));
    f.st32(r[15] + 12, f.ld32(r[14] + kSpriteQuadColour));
}

// filter_bits by the frame's filter: 0 and 1 point sampling, 2 bilinear, others unchanged.
void frame_filter(Fn& f) {
    const u32 filter = f.ld16(f.r[11] + kFrameFilter);
    if (filter == 0 || filter == 1) f.st32(record(f) + kFilterBits, 0);
    if (filter == 2) f.st32(record(f) + kFilterBits, kBilinear);
}

void fixed_words(Fn& f, u32 kind) {
    const u32 s = record(f);
    f.st32(s + kQuadCount, 1);
    f.st16(s + kImage, f.r[10]);
    f.st16(s + kWord86, 0);
    f.st16(s + kWord88, 0);
    f.st8(s + kByte8a, 0);
    f.st8(s + kDrawKind, kind);
    f.st8(s + kByte8c, 0);
}

// factor[index at `index_field`] x (size / (float)(s16 cell size)), converted to integer.
u32 scaled(Fn& f, u32 index_field, u32 size_field, u32 cell_field) {
    sh4::Ctx& c = f.c;
    f.fld(4, f.r[14] + size_field);
    c.fpul = f.ld16(f.r[11] + cell_field);
    fpu::float_(c, 6);
    fpu::fdiv(c, 6, 4);
    f.fld(6, f.r[15] + 4 * (f.ld8(record(f) + index_field) & 0xff));
    fpu::fmul(c, 6, 4);
    fpu::ftrc(c, 4);
    return c.fpul;
}

// Mode 281: the quad's vertices relative to the camera and the alpha into the element quad.
void capture(Fn& f) {
    sh4::Ctx& c = f.c;
    for (u32 i = 0; i < 4; ++i) {
        const u32 v = vertex(record(f), i);
        const u32 out = kElementQuad + 12 * i;
        f.fld(4, v + kVertexX);
        c.fpul = f.ld16(kCameraX);
        fpu::float_(c, 6);
        fpu::fsub(c, 6, 4);
        f.fst(4, out);
        f.fld(4, v + kVertexY);
        c.fpul = f.ld16(kCameraY);
        fpu::float_(c, 6);
        fpu::fsub(c, 6, 4);
        f.fst(4, out + 4);
        f.st32(out + 8, f.ld32(v + kVertexZ));
    }
    f.st16(kElementQuad + kElementQuadAlpha, f.ld8(f.r[14] + kSpriteAlpha));
}

}  // namespace

TAVUN_FUNCTION(fn_8c064788) {
    Fn f(ctx, mem, resume_pc, 0x8c064788);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064788: goto entry;
    case 0x8c0647a0: goto copied;
    case 0x8c0647ac: goto group_base;
    case 0x8c0647b8: goto have_slot;
    case 0x8c0647c4: goto have_record;
    case 0x8c0647e0: goto have_frame;
    case 0x8c064820: goto done;
    case 0x8c064880: goto cell_textured;
    case 0x8c0648c0: goto cell_placed;
    case 0x8c0648e0: goto cell_alpha;
    case 0x8c064960: goto image_textured;
    case 0x8c0649c0: goto image_placed;
    case 0x8c0649e0: goto image_alpha;
    case 0x8c064a80: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= kFactorBytes;
    r[14] = r[4];
    r[0] = kFactorBytes;
    r[1] = r[15];
    r[2] = kSizeFactors;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0647a0);
copied:
    r[4] = f.ld16(r[14] + kGroup);
    f.call(0x8c060abc, fn_8c060abc, 0x8c0647ac);
group_base:
    element_args(f);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0647b8);
have_slot:
    r[13] = r[0];
    element_args(f);
    f.call(0x8c060b10, fn_8c060b10, 0x8c0647c4);
have_record:
    r[12] = r[0];
    if (f.ld16(r[13] + kSlotHide) != 0) goto done;
    if (u16_at(f, r[14] + kSpriteMode) == kModeStill) goto place;
    r[4] = f.ld16(r[14] + kSpriteMode);
    r[5] = f.ld16(r[14] + kSpriteFrame);
    f.call(0x8c062e20, fn_8c062e20, 0x8c0647e0);
have_frame:
    f.st16(r[14] + kSpriteFrame, r[0]);
place:
    f.st16(r[14] + kSpriteScreenX, f.ld16(r[14] + kSpritePosX) + u16_at(f, r[13] + kSlotPosX));
    f.st16(r[14] + kSpriteScreenY, f.ld16(r[14] + kSpritePosY) + u16_at(f, r[13] + kSlotPosY));
    if (u16_at(f, r[14] + kSpriteFrame) == kNoFrame) {
        if (u16_at(f, r[14] + kSpriteMode) != kModeScroll) goto done;
        f.st16(kScrollX, kScrollBaseX - f.ld16(r[14] + kSpriteScreenX));
        f.st16(kScrollY, kScrollBaseY - f.ld16(r[14] + kSpriteScreenY));
        f.call(kRecomputeCamera, fn_8c0db580, 0x8c064820);
        goto done;
    }
    r[11] = f.ld32(r[14] + kFrameTable) + kFrameEntrySize * u16_at(f, r[14] + kSpriteFrame);
    f.st32(record(f) + kWord00, 0);
    f.st32(record(f) + kImageSet, f.ld32(r[12] + kDrawRecord));
    r[10] = u16_at(f, r[11] + kFrameImage);
    if (u16_at(f, r[11] + kFrameType) != 0) goto scaled_image;

    texture_args(f, u16_at(f, r[11] + kFrameCellU), u16_at(f, r[11] + kFrameCellV));
    f.call(0x8c0617dc, fn_8c0617dc, 0x8c064880);
cell_textured:
    r[15] += 16;
    r[4] = record(f) + kVertices;
    r[5] = f.ld16(r[14] + kSpriteScreenX);
    r[6] = f.ld16(r[14] + kSpriteScreenY);
    r[7] = float_to_int(f, r[14] + kSpriteWidth);
    f.fld(4, r[14] + kDepth);
    r[15] -= 20;
    f.st32(r[15], float_to_int(f, r[14] + kSpriteHeight));
    f.st32(r[15] + 4, u16_at(f, r[14] + kScriptFlags));
    f.st32(r[15] + 8, u16_at(f, r[14] + kSpaceClass));
    f.st32(r[15] + 12, u16_at(f, r[14] + kSpaceParam));
    f.st32(r[15] + 16, u16_at(f, r[14] + kSpriteAngle));
    f.call(0x8c0618ee, fn_8c0618ee, 0x8c0648c0);
cell_placed:
    r[15] += 20;
    r[4] = record(f) + kVertices;
    r[5] = f.ld8(r[14] + kSpriteAlpha);
    f.call(0x8c061fba, fn_8c061fba, 0x8c0648e0);
cell_alpha:
    if (u16_at(f, r[14] + kSpriteAngle) != 0)
        f.st32(record(f) + kFilterBits, kBilinear);
    else
        frame_filter(f);
    fixed_words(f, 0);
    goto by_mode;

scaled_image:
    texture_args(f, 0, 0);
    f.call(0x8c0617dc, fn_8c0617dc, 0x8c064960);
image_textured:
    r[15] += 16;
    f.st16(record(f) + kScaledWidth, scaled(f, kDrawWidthFactor, kSpriteWidth, kFrameCellW));
    f.st16(record(f) + kScaledHeight, scaled(f, kDrawHeightFactor, kSpriteHeight, kFrameCellH));
    r[4] = record(f) + kVertices;
    r[5] = f.ld16(r[14] + kSpriteScreenX);
    r[6] = f.ld16(r[14] + kSpriteScreenY);
    r[7] = u16_at(f, r[11] + kFrameCellW);
    f.fld(4, r[14] + kDepth);
    r[15] -= 24;
    f.st32(r[15], u16_at(f, r[11] + kFrameCellH));
    f.st32(r[15] + 4, u16_at(f, record(f) + kScaledWidth));
    f.st32(r[15] + 8, u16_at(f, record(f) + kScaledHeight));
    f.st32(r[15] + 12, u16_at(f, r[14] + kScriptFlags));
    f.st32(r[15] + 16, u16_at(f, r[14] + kSpaceClass));
    f.st32(r[15] + 20, u16_at(f, r[14] + kSpaceParam));
    f.call(0x8c061dae, fn_8c061dae, 0x8c0649c0);
image_placed:
    r[15] += 24;
    r[4] = record(f) + kVertices;
    r[5] = f.ld8(r[14] + kSpriteAlpha);
    f.call(0x8c061fba, fn_8c061fba, 0x8c0649e0);
image_alpha:
    frame_filter(f);
    fixed_words(f, 3);

by_mode:
    r[0] = u16_at(f, r[14] + kSpriteMode);
    if (r[0] >= 1 && r[0] <= 4) f.st16(record(f) + kImage, f.ld16(kModeImage[r[0] - 1]));
    if (r[0] == kModeCapture) {
        capture(f);
        goto done;
    }
    r[4] = record(f);
    r[5] = 1;
    f.call(kAppend, fn_8c092cfc, 0x8c064a80);
done:
    r[15] += kFactorBytes;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c064788, fn_8c064788, 0x8c064e28),
};

}  // namespace orvex::gen
