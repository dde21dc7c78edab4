// The stage data: the two list lookups, the stage globals writer and the list readers. A reader
// keeps its arguments in r14 (and r13, r12) across the lookup call, pushed with pr on entry and
// popped before the return. Each call's pc is the row's address + 4 (+ 8 for a second call);
// loops poll at a pc of their own inside the row.
#include "gen/tavun_part_07/stage_data.h"

#include "gen/fpu.h"
#include "gen/records/stage_data.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

// r0 = block + (u16 at block + 2 × (r4 & 0xff)), or 0 when the block pointer is 0; r1 the offset.
void list_lookup(Fn& f, u32 pointer) {
    u32* r = f.r;
    r[0] = f.ld32(pointer);
    if (r[0] == 0) return;
    r[1] = (r[4] & 0xff) << 1;
    r[0] += f.ld16(r[0] + r[1]) & 0xffff;
}

// The reader's frame: r14, r13 (and r12) and pr, the arguments moved into them.
void save_args(Fn& f, bool with_r12 = false) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    if (with_r12) f.push(r[12]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (with_r12) r[12] = r[6];
}
void restore_args(Fn& f, bool with_r12 = false) {
    u32* r = f.r;
    f.c.pr = f.pop();
    if (with_r12) r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}

// After the lookup of an item list: r1 = the count, r2 = the first item; false when the index
// r13 lies above the count (signed compare), with r0 = -1.
bool item_in_list(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld16(r[0]) & 0xffff;
    r[2] = r[0] + 2;
    if (s32(r[1]) < s32(r[13])) {
        r[0] = 0xffffffffu;
        return false;
    }
    return true;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0871d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0871d4);
    switch (f.at()) {
    case 0x8c0871d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    list_lookup(f, kDescription);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c087a96) {
    Fn f(ctx, mem, resume_pc, 0x8c087a96);
    switch (f.at()) {
    case 0x8c087a96: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    list_lookup(f, kScriptIndex);
    return f.rts();
}

// Each derived value is read back from the field just written; r0 = 0.
TAVUN_FUNCTION(fn_8c08721c) {
    Fn f(ctx, mem, resume_pc, 0x8c08721c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08721c: goto entry;
    case 0x8c087224: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kListSize;
    f.call(0x8c0871d4, fn_8c0871d4, 0x8c087224);
looked:
    f.st16(kWidth, f.ld16(r[0]));
    f.st16(kHeight, f.ld16(r[0] + 2));
    if ((f.ld16(kWidth) & 0xffff) == 0) f.st16(kWidth, kDefaultWidth);
    if ((f.ld16(kHeight) & 0xffff) == 0) f.st16(kHeight, kDefaultHeight);
    f.st16(kCentreX, (f.ld16(kWidth) & 0xffff) >> 1);
    f.st16(kCentreY, (f.ld16(kHeight) & 0xffff) >> 1);
    f.st16(kExtentX, (f.ld16(kWidth) & 0xffff) >> 1);
    f.st16(kExtentY, (f.ld16(kHeight) & 0xffff) - 240);
    f.st16(kLeft, 0);
    f.st16(kRight, f.ld16(kWidth));
    f.st16(kTop, 0);
    f.st16(kBottom, f.ld16(kHeight));
    f.st16(kInnerTop, f.ld16(kTop));
    f.st16(kInnerBottom, f.ld16(kBottom) - kInnerMargin);
    f.st16(kInnerLeft, f.ld16(kLeft) + kInnerMargin);
    f.st16(kInnerRight, f.ld16(kRight) - kInnerMargin);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Background fill: the three colours of list 3 to the full-screen triangle; r0 = 0.
TAVUN_FUNCTION(fn_8c08733c) {
    Fn f(ctx, mem, resume_pc, 0x8c08733c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08733c: goto entry;
    case 0x8c087344: goto looked;
    case 0x8c087348: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kListBackground;
    f.call(0x8c0871d4, fn_8c0871d4, 0x8c087344);
looked:
    r[4] = f.ld32(r[0] + kBgFillColour);
    r[5] = f.ld32(r[0] + kBgFillColour + 4);
    r[6] = f.ld32(r[0] + kBgFillColour + 8);
    f.call(0x8c010978, fn_8c010978, 0x8c087348);
filled:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Shade values; the factor in fr1 (the divisor in fr2); r0 = 0.
TAVUN_FUNCTION(fn_8c087390) {
    Fn f(ctx, mem, resume_pc, 0x8c087390);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087390: goto entry;
    case 0x8c087398: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kListBackground;
    f.call(0x8c0871d4, fn_8c0871d4, 0x8c087398);
looked:
    r[1] = r[0] + kBgShadeMode;
    f.st8(kShadeMode, f.ld8(r[1]));
    r[2] = f.ld16(r[1] + 2) & 0xffff;
    ctx.fpul = r[2] >> 8;
    fpu::float_(ctx, 1);
    f.fld(2, kShadeDivisor);
    fpu::fdiv(ctx, 2, 1);
    f.fst(1, kShadeFactor);
    f.st8(kShadeLevel, r[2] & 0xff);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Layer table: r14 = the next item, r13 = i; the count read back from stage_layer_count on every
// pass. fr1 the depth factor, fr2 the converted value.
TAVUN_FUNCTION(fn_8c087404) {
    Fn f(ctx, mem, resume_pc, 0x8c087404);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087404: goto entry;
    case 0x8c08740c: goto looked;
    case 0x8c087424: goto pass;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f);
    r[4] = kListLayers;
    f.call(0x8c0871d4, fn_8c0871d4, 0x8c08740c);
looked:
    f.st8(kLayerCount, f.ld8(r[0]));
    r[14] = r[0] + 2;
    r[13] = 0;
pass:
    if (s32(r[13]) >= s32(f.ld8(kLayerCount) & 0xff)) goto done;
    r[1] = layer_at(r[13]);
    f.st32(r[1] + kLiParallaxX, f.ld32(r[14] + kLayerParallaxX));
    f.st32(r[1] + kLiParallaxY, f.ld32(r[14] + kLayerParallaxY));
    r[2] = f.ld16(r[14] + kLayerWord) & 0xffff;
    ctx.fpul = r[2] & 0x7fff;
    fpu::float_(ctx, 2);
    f.fst(2, r[1] + kLiLayerValue);
    f.st8(r[1] + kLiLayerFlag, r[2] >> 15);
    r[2] = f.ld16(r[14] + kLayerSteps) & 0xffff;
    f.fld(1, kDepthStepFactor);
    ctx.fpul = r[2] & 0xff;
    fpu::float_(ctx, 2);
    fpu::fmul(ctx, 1, 2);
    f.fst(2, r[1] + kLiObjectDepthBase);
    ctx.fpul = r[2] >> 8;
    fpu::float_(ctx, 2);
    fpu::fmul(ctx, 1, 2);
    f.fst(2, r[1] + kLiPieceDepthBase);
    f.st8(r[1] + kLiPieceDepthCount, 0);
    f.st8(r[1] + kLiObjectDepthCount, 0);
    r[14] += kLayerItemSize;
    r[13] += 1;
    f.loop_head(0x8c087424);
    goto pass;
done:
    r[0] = 0;
    restore_args(f);
    return f.rts();
}

namespace {

// The u16 count of description list `List`, zero-extended.
template <u32 Self, u32 List>
void list_count(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kLooked = Self + 8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLooked: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = List;
    f.call(0x8c0871d4, fn_8c0871d4, kLooked);
looked:
    r[0] = f.ld16(r[0]) & 0xffff;
    ctx.pr = f.pop();
    f.rts();
}

// Item r4 of description list `List` (16-byte items), item 0 above the count.
template <u32 Self, u32 List>
void item_address(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kLooked = Self + 8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLooked: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f);
    r[4] = List;
    f.call(0x8c0871d4, fn_8c0871d4, kLooked);
looked:
    r[1] = f.ld16(r[0]) & 0xffff;
    r[0] += 2;
    if (s32(r[1]) >= s32(r[14])) r[0] += kTextureItemSize * r[14];
    restore_args(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c08750c) { list_count<0x8c08750c, kListObjects>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c087530) { list_count<0x8c087530, kListPieces>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c087550) { list_count<0x8c087550, kListTextures>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c087570) { item_address<0x8c087570, kListTextures>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0875b4) { item_address<0x8c0875b4, kListUnread>(ctx, mem, resume_pc); }

namespace {

// An item reader: list `List`, item r13 into the buffer r14 by `Unpack` (r2 the item); -1
// and nothing written above the count.
template <u32 Self, u32 List, u32 ItemSize, void (*Unpack)(Fn&)>
void item_reader(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kLooked = Self + 8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kLooked: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f);
    r[4] = List;
    f.call(0x8c0871d4, fn_8c0871d4, kLooked);
looked:
    if (item_in_list(f)) {
        r[2] += ItemSize * r[13];
        Unpack(f);
        r[0] = 0;
    }
    restore_args(f);
    f.rts();
}

// List-10 item r13 unpacked into the StagePieceItem r14, field by field in record order.
void unpack_8c0875f8(Fn& f) {
    u32* r = f.r;
    f.st16(r[14] + kPiLayer, (f.ld16(r[2]) & 0xffff) & 0x1f);
    f.st16(r[14] + kPiX, f.ld16(r[2] + 2));
    f.st16(r[14] + kPiY, f.ld16(r[2] + 4));
    f.st16(r[14] + kPiShape, (f.ld16(r[2] + 6) & 0xffff) & 0xff);
    f.st16(r[14] + kPiScaleXPercent, f.ld16(r[2] + 8));
    f.st16(r[14] + kPiScaleYPercent, f.ld16(r[2] + 10));
    f.st8(r[14] + kPiAnchor, (f.ld16(r[2]) & 0xffff) >> 12);
    f.st8(r[14] + kPiAlpha, (f.ld16(r[2] + 12) & 0xffff) & 0xff);
    f.st8(r[14] + kPiHeaderBit, (f.ld16(r[2] + 12) & 0xffff) & 0x8000 ? 0x80 : 0);
    f.st8(r[14] + kPiPieceFlags, (f.ld16(r[2] + 6) & 0xffff) >> 10);
    f.st8(r[14] + kPiFlip, ((f.ld16(r[2] + 6) & 0xffff) >> 8) & 3);
    f.st8(r[14] + kPiParent, ((f.ld16(r[2] + 12) & 0xffff) >> 8) & 0x7f);
}

// List-11 item r13 unpacked into the StageObjectItem r14, field by field in record order.
void unpack_8c087710(Fn& f) {
    u32* r = f.r;
    f.st16(r[14] + kOiLayer, (f.ld16(r[2]) & 0xffff) & 0x1f);
    f.st16(r[14] + kOiX, f.ld16(r[2] + 2));
    f.st16(r[14] + kOiY, f.ld16(r[2] + 4));
    f.st16(r[14] + kOiPattern, (f.ld16(r[2] + 6) & 0xffff) & 0x3fff);
    f.st16(r[14] + kOiMode, (f.ld16(r[2] + 6) & 0xffff) >> 14);
    f.st16(r[14] + kOiParent, (f.ld16(r[2] + 8) & 0xffff) & 0x3fff);
    f.st8(r[14] + kOiObjectFlags, (f.ld16(r[2] + 8) & 0xffff) >> 14);
    f.st8(r[14] + kOiAnchor, (f.ld16(r[2]) & 0xffff) >> 12);
    f.st8(r[14] + kOiObjectBits, ((f.ld16(r[2]) & 0xffff) >> 10) & 3);
}

// List-9 item r13 copied into the ColourRect r14: two u16, four u32.
void unpack_8c087800(Fn& f) {
    u32* r = f.r;
    f.st16(r[14] + kCrWidth, f.ld16(r[2] + kCrWidth));
    f.st16(r[14] + kCrHeight, f.ld16(r[2] + kCrHeight));
    f.st32(r[14] + kCrCornerColour, f.ld32(r[2] + kCrCornerColour));
    f.st32(r[14] + kCrCornerColour + 4, f.ld32(r[2] + kCrCornerColour + 4));
    f.st32(r[14] + kCrCornerColour + 8, f.ld32(r[2] + kCrCornerColour + 8));
    f.st32(r[14] + kCrCornerColour + 12, f.ld32(r[2] + kCrCornerColour + 12));
}

// List-8 item r13 into the TexturePiece r14: the five words copied, then word 0 split into
// texture and texture_bit.
void unpack_8c0878b0(Fn& f) {
    u32* r = f.r;
    f.st16(r[14] + kTpTexture, f.ld16(r[2]));
    f.st16(r[14] + kTpU, f.ld16(r[2] + 2));
    f.st16(r[14] + kTpV, f.ld16(r[2] + 4));
    f.st16(r[14] + kTpWidth, f.ld16(r[2] + 6));
    f.st16(r[14] + kTpHeight, f.ld16(r[2] + 8));
    r[3] = f.ld16(r[14] + kTpTexture) & 0xffff;
    f.st16(r[14] + kTpTexture, r[3] & 0x7fff);
    f.st16(r[14] + kTpTextureBit, r[3] >> 15);
}

// List-6 item r13 into the TextureSize r14.
void unpack_8c08796c(Fn& f) {
    u32* r = f.r;
    f.st16(r[14] + kTsWidth, f.ld16(r[2] + kTsWidth));
    f.st16(r[14] + kTsHeight, f.ld16(r[2] + kTsHeight));
}

}  // namespace

TAVUN_FUNCTION(fn_8c0875f8) {
    item_reader<0x8c0875f8, kListPieces, kPieceItemSize, unpack_8c0875f8>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c087710) {
    item_reader<0x8c087710, kListObjects, kObjectItemSize, unpack_8c087710>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c087800) {
    item_reader<0x8c087800, kListColourRects, kColourRectSize, unpack_8c087800>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0878b0) {
    item_reader<0x8c0878b0, kListTexturePieces, kTexturePieceItemSize, unpack_8c0878b0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c08796c) {
    item_reader<0x8c08796c, kListTextureSizes, kTextureSizeSize, unpack_8c08796c>(ctx, mem, resume_pc);
}

// Floor test: r14 = test number, r13 = the point, r12 = margin; r1 = segments left, r2 = the
// segment, r3 = x. Segments are tried in order, both ends of a range inclusive.
TAVUN_FUNCTION(fn_8c0879d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0879d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0879d6: goto entry;
    case 0x8c0879de: goto looked;
    case 0x8c0879f6: goto segment;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f, true);
    r[4] = kListFloor;
    f.call(0x8c0871d4, fn_8c0871d4, 0x8c0879de);
looked:
    r[1] = f.ld16(r[0]) & 0xffff;
    r[2] = r[0] + 2;
segment:
    if (r[1] == 0) {
        r[0] = 0;
        goto leave;
    }
    r[3] = f.ld16(r[13]);
    if (s32(f.ld16(r[2] + kSegXFrom) & 0xffff) <= s32(r[3]) &&
        s32(r[3]) <= s32(f.ld16(r[2] + kSegXTo) & 0xffff)) {
        r[7] = (f.ld16(kHeight) & 0xffff) - (f.ld16(r[2] + kSegLevel + 2 * r[14]) & 0xffff) - r[12];
        if (s32(f.ld16(r[13] + 2)) >= s32(r[7])) {
            r[0] = 1;
            goto leave;
        }
    }
    r[2] += kFloorSegmentSize;
    r[1] -= 1;
    f.loop_head(0x8c0879f6);
    goto segment;
leave:
    restore_args(f, true);
    return f.rts();
}

// Alternative pick: r14 = the group (its four slots after the count test), r13 = j, r1 = t.
// A negative j reads the slot its negative remainder addresses, before the group.
TAVUN_FUNCTION(fn_8c087adc) {
    Fn f(ctx, mem, resume_pc, 0x8c087adc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087adc: goto entry;
    case 0x8c087ae4: goto looked;
    case 0x8c087ae8: goto drawn;
    case 0x8c087b1c: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f);
    r[14] = r[4] & 0xffff;
    r[4] = kIndexGroups;
    f.call(0x8c087a96, fn_8c087a96, 0x8c087ae4);
looked:
    r[1] = f.ld16(r[0]) & 0xffff;
    if (u32(s32(s16(r[1]))) < u32(s32(s16(r[14])))) {
        r[0] = 0;
        goto leave;
    }
    r[14] = r[0] + 2 + kGroupSize * r[14];
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c087ae8);
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fld(2, kPickFactor);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[13] = u32(s32(s16(ctx.fpul)));
    r[1] = 0;
slot:
    r[2] = u32(s32(r[13] + r[1]) % 4);
    r[0] = f.ld16(r[14] + 2 * r[2]) & 0xffff;
    if (r[0] == kEmptySlot) {
        r[1] += 1;
        if (s32(r[1]) < 4) {
            f.loop_head(0x8c087b1c);
            goto slot;
        }
    }
    r[0] = u32(s32(s16(r[0])));
leave:
    restore_args(f);
    return f.rts();
}

// Entry r4 of script index list 1, zero-extended; -1 above the count.
TAVUN_FUNCTION(fn_8c087b98) {
    Fn f(ctx, mem, resume_pc, 0x8c087b98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087b98: goto entry;
    case 0x8c087ba0: goto looked;
    default: return f.miss();
    }
entry:
    f.enter();
    save_args(f);
    r[14] = r[4] & 0xffff;
    r[4] = kIndexScripts;
    f.call(0x8c087a96, fn_8c087a96, 0x8c087ba0);
looked:
    r[1] = f.ld16(r[0]) & 0xffff;
    if (u32(s32(s16(r[1]))) < u32(s32(s16(r[14])))) r[0] = 0xffffffffu;
    else r[0] = f.ld16(r[0] + 2 + 2 * r[14]) & 0xffff;
    restore_args(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0871d4, fn_8c0871d4, 0x8c08721c),
    TAVUN_ROW(0x8c08721c, fn_8c08721c, 0x8c08733c),
    TAVUN_ROW(0x8c08733c, fn_8c08733c, 0x8c087390),
    TAVUN_ROW(0x8c087390, fn_8c087390, 0x8c087404),
    TAVUN_ROW(0x8c087404, fn_8c087404, 0x8c08750c),
    TAVUN_ROW(0x8c08750c, fn_8c08750c, 0x8c087530),
    TAVUN_ROW(0x8c087530, fn_8c087530, 0x8c087550),
    TAVUN_ROW(0x8c087550, fn_8c087550, 0x8c087570),
    TAVUN_ROW(0x8c087570, fn_8c087570, 0x8c0875b4),
    TAVUN_ROW(0x8c0875b4, fn_8c0875b4, 0x8c0875f8),
    TAVUN_ROW(0x8c0875f8, fn_8c0875f8, 0x8c087710),
    TAVUN_ROW(0x8c087710, fn_8c087710, 0x8c087800),
    TAVUN_ROW(0x8c087800, fn_8c087800, 0x8c0878b0),
    TAVUN_ROW(0x8c0878b0, fn_8c0878b0, 0x8c08796c),
    TAVUN_ROW(0x8c08796c, fn_8c08796c, 0x8c0879d6),
    TAVUN_ROW(0x8c0879d6, fn_8c0879d6, 0x8c087a96),
    TAVUN_ROW(0x8c087a96, fn_8c087a96, 0x8c087adc),
    TAVUN_ROW(0x8c087adc, fn_8c087adc, 0x8c087b98),
    TAVUN_ROW(0x8c087b98, fn_8c087b98, 0x8c087be8),
};

}  // namespace orvex::gen
