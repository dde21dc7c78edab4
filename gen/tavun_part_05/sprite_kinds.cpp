// Sprite draw kinds. Every kind switch first releases an element the sprite placed (its script
// task is marked finished, its sprites marked for deletion), then replaces the kind bits of
// the sprite's script flags. Operations: r4 = the first operand, r5 = the sprite's work
// (SpriteElementData); they keep r14 = the sprite and r13 = the operands across calls.
#include "gen/tavun_part_05/sprite_kinds.h"

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

constexpr u32 kPlacedDepthStep = 0x8c0659a0;  // f32 of the program image
constexpr u32 kFlags = kSubtaskState + kSeqFlags;
constexpr u32 kGroup = kSubtaskState + kSeqGroup;
constexpr u32 kSpaceClass = kSubtaskState + kSeqOriginMode;
constexpr u32 kSpaceParam = kSubtaskState + kSeqLayer;
constexpr u32 kPlaced = kSubtaskState + kSeqPlaceElement;
constexpr u32 kFrameTable = kSubtaskState + kSeqImageEntries;

u32 u16_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }

// Saves r14, r13 and pr, keeps the sprite and the operands, and calls the placement release.
void release_placement(Fn& f, u32 ret) {
    u32* r = f.r;
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[14] = r[5];
    r[13] = r[4];
    r[4] = r[5];
    f.call(0x8c0654b6, fn_8c0654b6, ret);
}

void set_kind(Fn& f, u32 kind) {
    const u32 d = f.r[14];
    f.st16(d + kFlags, (f.ld16(d + kFlags) & kDrawKindMask) | kind);
}

void restore(Fn& f, u32 result) {
    f.r[0] = result;
    f.c.pr = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

// (high << 16) | low of two unsigned operand words.
u32 colour(Fn& f, u32 high_at) { return (u16_at(f, high_at) << 16) | u16_at(f, high_at + 2); }

// A signed operand word as a float at `a`.
void store_coordinate(Fn& f, u32 operand_at, u32 a) {
    f.c.fpul = f.ld16(operand_at);
    fpu::float_(f.c, 0);
    f.fst(0, a);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0654b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0654b6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0654b6: goto entry;
    case 0x8c0654da: goto found;
    case 0x8c065504: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!(f.ld16(r[4] + kFlags) & kFlagPlace)) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld16(r[14] + kPlaced);
    r[5] = f.ld16(r[14] + kGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0654da);
found:
    r[1] = f.ld32(r[0] + kSlotTask);
    if (r[1] == 0) goto done;
    r[2] = f.ld32(r[1] + task::kData);
    f.st16(r[2] + kSeqFlags, f.ld16(r[2] + kSeqFlags) | kFlagEnded);
    r[4] = f.ld16(r[14] + kPlaced);
    r[5] = f.ld16(r[14] + kGroup);
    f.call(0x8c061440, fn_8c061440, 0x8c065504);
released:
done:
    r[0] = 1;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065728) {
    Fn f(ctx, mem, resume_pc, 0x8c065728);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065728: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[5] + kFrameTable) + kFrameEntrySize * u16_at(f, r[5] + kSpriteFrame);
    f.st8(r[5] + kSpriteAlpha, 0xff);
    ctx.fpul = u16_at(f, r[1] + kFrameCellW);
    fpu::float_(ctx, 0);
    f.fst(0, r[5] + kSpriteWidth);
    ctx.fpul = u16_at(f, r[1] + kFrameCellH);
    fpu::float_(ctx, 0);
    f.fst(0, r[5] + kSpriteHeight);
    if (f.ld16(r[1] + kFrameType) != 0) {
        r[2] = r[5] + kSpriteDrawRecord;
        f.st8(r[2] + kDrawCellU, f.ld16(r[1] + kFrameCellU));
        f.st8(r[2] + kDrawCellV, f.ld16(r[1] + kFrameCellV));
        r[3] = u16_at(f, r[1] + kFrameImage);
        f.st8(r[2] + kDrawWidthFactor, (r[3] >> 8) & 0xf);
        f.st8(r[2] + kDrawHeightFactor, (r[3] >> 12) & 0xf);
    }
    f.st16(r[5] + kSpriteAngle, 0);
    f.st32(r[5] + kSpriteQuadColour, 0xffffffff);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065828) {
    Fn f(ctx, mem, resume_pc, 0x8c065828);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065828: goto entry;
    case 0x8c065840: goto released;
    default: return f.miss();
    }
entry:
    release_placement(f, 0x8c065840);
released:
    set_kind(f, kFlagDrawFrame);
    f.st16(r[14] + kSpriteFrame, f.ld16(r[13]));
    f.st16(r[14] + kSpriteMode, f.ld16(r[13] + 2));
    restore(f, 0x0002);
    return f.rts();
}

// r12 keeps the started task across the depth ramp of a stage-layer element.
TAVUN_FUNCTION(fn_8c065880) {
    Fn f(ctx, mem, resume_pc, 0x8c065880);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065880: goto entry;
    case 0x8c065898: goto released;
    case 0x8c0658d0: goto started;
    case 0x8c065910: goto started_on_layer;
    case 0x8c065940: goto ramped;
    default: return f.miss();
    }
entry:
    release_placement(f, 0x8c065898);
released:
    set_kind(f, kFlagPlace);
    r[1] = u16_at(f, r[14] + kSpaceClass);
    if (r[1] == kStoppingClass) goto on_layer;
    if (r[1] > 1) goto done;
    r[4] = u16_at(f, r[13]);
    r[5] = r[1];
    r[6] = f.ld16(r[14] + kGroup);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0658d0);
started:
    if (r[0] == 0) goto done;
    f.st16(f.ld32(r[0] + task::kData) + kSeqLayer, f.ld16(r[14] + kSpaceParam));
    f.st16(r[14] + kPlaced, f.ld16(r[13]));
    goto done;
on_layer:
    f.push(r[12]);
    r[4] = u16_at(f, r[13]);
    r[5] = kStoppingClass;
    r[6] = f.ld16(r[14] + kGroup);
    f.call(0x8c06154c, fn_8c06154c, 0x8c065910);
started_on_layer:
    if (r[0] == 0) goto layer_done;
    r[12] = r[0];
    r[4] = u16_at(f, r[13]);
    r[5] = kStoppingClass;
    r[6] = f.ld16(r[14] + kGroup);
    f.fld(4, r[14] + kSubtaskDepth);
    f.fld(5, kPlacedDepthStep);
    f.call(0x8c061128, fn_8c061128, 0x8c065940);
ramped:
    f.st16(f.ld32(r[12] + task::kData) + kSeqLayer, f.ld16(r[14] + kSpaceParam));
    f.st16(r[14] + kPlaced, f.ld16(r[13]));
layer_done:
    r[12] = f.pop();
done:
    restore(f, 0x0001);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0659a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0659a8);
    switch (f.at()) {
    case 0x8c0659a8: goto entry;
    case 0x8c0659c0: goto released;
    default: return f.miss();
    }
entry:
    release_placement(f, 0x8c0659c0);
released:
    set_kind(f, 0);
    restore(f, 0x0000);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065b6c) {
    Fn f(ctx, mem, resume_pc, 0x8c065b6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065b6c: goto entry;
    case 0x8c065b84: goto released;
    default: return f.miss();
    }
entry:
    release_placement(f, 0x8c065b84);
released:
    set_kind(f, kFlagDrawQuad);
    f.st16(r[14] + kSpriteDrawSelect, f.ld16(r[13]));
    f.st32(r[14] + kSpriteRgb, colour(f, r[13] + 2));
    f.st16(r[14] + kSpriteMode, f.ld16(r[13] + 6));
    restore(f, 0x0004);
    return f.rts();
}

// Operands 0-13 are read; the fifteenth word is stepped over unread.
TAVUN_FUNCTION(fn_8c065bf4) {
    Fn f(ctx, mem, resume_pc, 0x8c065bf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065bf4: goto entry;
    case 0x8c065c0c: goto released;
    default: return f.miss();
    }
entry:
    release_placement(f, 0x8c065c0c);
released: {
    set_kind(f, kFlagDrawAnchored);
    const auto corner = [&](u32 k) { return r[14] + kSpriteCorners + kCornerSize * k; };
    f.st16(r[14] + kSpriteAnchorW, f.ld16(r[13]));
    f.st16(r[14] + kSpriteAnchorH, f.ld16(r[13] + 2));
    f.st32(corner(0) + kCornerRgb, colour(f, r[13] + 4));
    f.st32(corner(1) + kCornerRgb, colour(f, r[13] + 4));
    f.st32(corner(2) + kCornerRgb, colour(f, r[13] + 8));
    f.st32(corner(3) + kCornerRgb, colour(f, r[13] + 8));
    const u32 order[] = {0, 2, 3, 1};  // operands 6-13, two per corner
    for (u32 i = 0; i < 4; ++i) {
        store_coordinate(f, r[13] + 12 + 4 * i, corner(order[i]) + kCornerX);
        store_coordinate(f, r[13] + 14 + 4 * i, corner(order[i]) + kCornerY);
    }
}
    restore(f, 0x000f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0654b6, fn_8c0654b6, 0x8c065536), TAVUN_ROW(0x8c065728, fn_8c065728, 0x8c065828),
    TAVUN_ROW(0x8c065828, fn_8c065828, 0x8c065880), TAVUN_ROW(0x8c065880, fn_8c065880, 0x8c0659a8),
    TAVUN_ROW(0x8c0659a8, fn_8c0659a8, 0x8c0659dc), TAVUN_ROW(0x8c065b6c, fn_8c065b6c, 0x8c065bf4),
    TAVUN_ROW(0x8c065bf4, fn_8c065bf4, 0x8c065d8e),
};

}  // namespace orvex::gen
