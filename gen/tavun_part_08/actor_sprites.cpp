// The per-frame drawing of one actor: the entry block works out the anchor, then a loop over the
// three SpriteLayers sets each one up (depth, filter, frame, stamps, palette, colours, placement,
// shadow) and walks its frame's cells by kind into strips of at most 16 cells.
//
// One routine, one body: the fourteen rows are blocks of it, entered as a new call at their
// block; the layer loop, the column and row walks are loops of this body, so the native stack
// stays flat however many columns a frame has. Everything lives in the 332-byte frame, so a
// resumed run finds its state there; the layer's kind byte (rewritten from the frame every
// draw) tells the shared cell walk which kind it is walking.
#include "gen/tavun_part_08/actor_sprites.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/sprite_object.h"
#include "gen/records/tile_strip.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_07/alpha_anim.h"
#include "gen/tavun_part_08/cell_strips.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_12/palette_rows.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ly = actor::layer;

// The rows; a store carries the row its block lies in.
constexpr u32 kEntryRow = 0x8c08e75e;
constexpr u32 kBodyRow = 0x8c08e9c8;
constexpr u32 kKind9Setup = 0x8c090318, kKind9Body = 0x8c09034c, kKind9Test = 0x8c090522;
constexpr u32 kKind9Exit = 0x8c090534;
constexpr u32 kKind10Setup = 0x8c090538, kKind10Body = 0x8c090580, kKind10Test = 0x8c0906e4;
constexpr u32 kKind10Exit = 0x8c0906f6;
constexpr u32 kNextLayer = 0x8c090710, kCountLayer = 0x8c09071a, kLoopTest = 0x8c090724;
constexpr u32 kEpilogue = 0x8c090734;

// Frame slots (offsets from r15 after the prologue).
constexpr u32 kFrameSize = 332;
constexpr u32 kAnchorY = 0x00, kAnchorX = 0x02;   // s16
constexpr u32 kStripSlot = 0x04;
constexpr u32 kFighterActor = 0x08, kFighterContext = 0x0c;
constexpr u32 kFrameWord0 = 0x10, kSlot14 = 0x14;
constexpr u32 kDrawParams = 0x1c;
constexpr u32 kScaleY = 0x20, kScaleX = 0x24;      // f32
constexpr u32 kColumnMask = 0x28;
constexpr u32 kIdCursor = 0x44, kFrameCursor = 0x48;
constexpr u32 kSkipCount = 0x4c;
constexpr u32 kLayerIndex = 0x54;
constexpr u32 kRow = 0x58, kColumn = 0x5c;
constexpr u32 kPaletteRow = 0x60;
constexpr u32 kDepthMode = 0x64, kFilterMode = 0x66;  // u16
constexpr u32 kObjectClass = 0x68;
constexpr u32 kLayerZ = 0x6c;
constexpr u32 kFrameOffset = 0x70;
constexpr u32 kQuad = 0x74;                        // TexturedVertex[4]
constexpr u32 kBlockRows = 0xe4, kVisible = 0xe8;
constexpr u32 kCellDy = 0xec, kCellDx = 0xee;      // s16
constexpr u32 kPosX = 0xf0, kCellX = 0xf2, kPosY = 0xf4, kCellY = 0xf6;  // s16
constexpr u32 kTileBase = 0xf8;
constexpr u32 kRows = 0xfc, kColumns = 0xfe;       // u16
constexpr u32 kFrameTable = 0x100;
constexpr u32 kLayerPtr = 0x104;
constexpr u32 kStrip = 0x108;                      // TileStrip
constexpr u32 kCellH = 0x146, kCellW = 0x147;      // u8
constexpr u32 kRec = 0x148;

constexpr u32 kMaxStrip = 16;
constexpr u32 kNarrowLayers = 0x180000;  // descriptor bits that draw layer 0 only
constexpr u32 kFighterLinked = 0x80000;  // a linked object showing its fighter's sprite
constexpr u32 kWhiteClasses = 0x70000;
constexpr u32 kNoFade = 0x49200 | 0x200000;
constexpr u32 kNotDrawn = 4;             // state_flags_270
constexpr u32 kShadowClasses = 0x300;
constexpr u32 kShadowFloor = 672;
constexpr u32 kShadowDepthSlot = 8;
constexpr u32 kClampUv = 0x18000;
constexpr u32 kBilinear = 0x2000;

// The guest stores a frame slot of this routine.
void put32(Fn& f, u32 pc, u32 slot, u32 v) { f.st32_at(pc, f.r[15] + slot, v); }
void put16(Fn& f, u32 pc, u32 slot, u32 v) { f.st16_at(pc, f.r[15] + slot, v); }
void put8(Fn& f, u32 pc, u32 slot, u32 v) { f.st8_at(pc, f.r[15] + slot, v); }
u32 get32(Fn& f, u32 slot) { return f.ld32(f.r[15] + slot); }
s32 get16(Fn& f, u32 slot) { return s32(f.ld16(f.r[15] + slot)); }
u32 getu16(Fn& f, u32 slot) { return f.ld16(f.r[15] + slot) & 0xffff; }
u32 rec_of(Fn& f) { return get32(f, kRec); }
u32 layer_of(Fn& f) { return get32(f, kLayerPtr); }

// The kind whose cells are being walked, as the set-up copied it into the layer. Read without
// a cycle: the guest keeps it in the code path it runs, not in a load.
u32 walk_kind(Fn& f) { return f.m.read8_fast(f.m.read32_fast(f.r[15] + kLayerPtr) + ly::kKind); }
// The masked kinds read a u32 mask per column and split strips at 16 cells.
bool wide_mask(u32 kind) { return kind == 0 || kind == 5 || kind == 7 || kind == 9; }

struct MaskedKind {
    u32 kind, setup, test, body;
};
// Masked kinds: the set-up (the handler), the column test and the column body. The made-up call
// and loop pcs of a column lie just after its body: +0x10 the blank-run append, +0x20 the cell
// append, +0x30 the split flush, +0x40 the column-end flush, +0x50 the row loop head; kinds 0
// and 1 bind and test the rectangle at their handler + 0x10 and + 0x20.
constexpr MaskedKind kMasked[] = {
    {0, 0x8c08f270, 0x8c08f4a0, 0x8c08f2ec},  {1, 0x8c08f4b8, 0x8c08f692, 0x8c08f538},
    {5, 0x8c08fb42, 0x8c08fd42, 0x8c08fb74},  {6, 0x8c08fd58, 0x8c08fef4, 0x8c08fd90},
    {7, 0x8c08ff20, 0x8c09012a, 0x8c08ff54},  {8, 0x8c090140, 0x8c0902ec, 0x8c090188},
    {9, kKind9Setup, kKind9Test, kKind9Body}, {10, kKind10Setup, kKind10Test, kKind10Body},
};
const MaskedKind& masked(u32 kind) {
    for (const MaskedKind& k : kMasked)
        if (k.kind == kind) return k;
    return kMasked[0];
}
// Stores of a masked kind's set-up and column blocks carry the row they lie in.
u32 setup_row(u32 kind) { return kind == 9 ? kKind9Setup : kind == 10 ? kKind10Setup : kBodyRow; }
u32 walk_row(u32 kind) { return kind == 9 ? kKind9Body : kind == 10 ? kKind10Body : kBodyRow; }

// Kind 2 and 3 blocks and their made-up pcs.
constexpr u32 kKind2 = 0x8c08f6c0, kKind2GridTested = 0x8c08f6d0, kKind2Body = 0x8c08f70a;
constexpr u32 kKind2RowBody = 0x8c08f764, kKind2BlockTested = 0x8c08f780, kKind2SkipLoop = 0x8c08f790;
constexpr u32 kKind2Appended = 0x8c08f7a0, kKind2Flushed = 0x8c08f7b0, kKind2RowTest = 0x8c08f902;
constexpr u32 kKind2ColumnEnd = 0x8c08f914, kKind2EndFlushed = 0x8c08f920, kKind2Test = 0x8c08f95c;
constexpr u32 kKind3 = 0x8c08f972, kKind3Body = 0x8c08f998, kKind3RowBody = 0x8c08f9e8;
constexpr u32 kKind3Appended = 0x8c08fa00, kKind3Flushed = 0x8c08fa10, kKind3RowTest = 0x8c08faca;
constexpr u32 kKind3ColumnEnd = 0x8c08fb02, kKind3EndFlushed = 0x8c08fb10, kKind3Test = 0x8c08fb2c;

// Begin strip: no cells, no blanks, the strip's blocks start at the next free pool block.
void begin_strip(Fn& f, u32 pc) {
    put16(f, pc, kStrip + tile_strip::kCellCount, 0);
    put16(f, pc, kStrip + tile_strip::kBlankRun, 0);
    put32(f, pc, kStripSlot, tile_strip::kCellBlockPool + (f.ld32(tile_strip::kCellBlockCount) << 5));
}
void strip_args(Fn& f) {
    f.r[4] = f.r[15] + kStrip;
    f.r[5] = get32(f, kDrawParams);
}
void flush_args(Fn& f) {
    strip_args(f);
    f.r[6] = get32(f, kStripSlot);
    f.r[7] = get32(f, kPaletteRow);
}
s32 strip_cells(Fn& f) { return get16(f, kStrip + tile_strip::kCellCount); }
s32 strip_blanks(Fn& f) { return get16(f, kStrip + tile_strip::kBlankRun); }
void strip_origin(Fn& f, u32 pc) {
    put16(f, pc, kStrip + tile_strip::kX, u32(get16(f, kCellX)));
    put16(f, pc, kStrip + tile_strip::kY, u32(get16(f, kCellY)));
}
void step_slot16(Fn& f, u32 pc, u32 slot, u32 step_slot) {
    put16(f, pc, slot, u32(get16(f, slot) + get16(f, step_slot)));
}
void step_slot32(Fn& f, u32 pc, u32 slot, u32 step) { put32(f, pc, slot, get32(f, slot) + step); }
// Column end, after its flush: the next column's x and index.
void next_column(Fn& f, u32 pc) {
    step_slot16(f, pc, kCellX, kCellDx);
    step_slot32(f, pc, kColumn, 1);
}

// The filter of an object class met with filter mode 0 or 3; -1 for a value that is not one
// of the 17 classes.
s32 class_filter(u32 object_class) {
    switch (object_class) {
    case 0x100: case 0x200: case 0x80000: case 0x100000: return s32(kBilinear);
    case 0x400: case 0x800: case 0x1000: case 0x2000: case 0x4000: case 0x8000: case 0x10000:
    case 0x20000: case 0x40000: case 0x200000: case 0x400000: case 0x800000: case 0x1000000:
        return 0;
    default: return -1;
    }
}

// One anchor step: trunc(anchor +/- float(offset) * scale), the product rounded first; the low
// 16 bits are stored.
void offset_anchor(Fn& f, u32 slot, u32 offset_field, u32 scale_slot, bool add) {
    const float a = float(get16(f, slot));
    const float p = float(s32(f.ld32(rec_of(f) + offset_field))) * fpu::from_bits(get32(f, scale_slot));
    put16(f, kEntryRow, slot, fpu::ftrc_value(double(add ? a + p : a - p)));
}

// Placement on one axis: the layer's offset and the cell size scaled and truncated, mirrored
// when the flip bit is set.
void place_axis(Fn& f, bool flipped, u32 scale_slot, u32 layer_offset, u32 cell_slot, u32 anchor_slot,
                u32 pos_slot, u32 step_slot) {
    const float scale = fpu::from_bits(get32(f, scale_slot));
    const s32 o = s32(fpu::ftrc_value(double(scale * float(s32(f.ld16(layer_of(f) + layer_offset))))));
    const s32 w = s32(fpu::ftrc_value(double(float(f.ld8(f.r[15] + cell_slot) & 0xff) * scale)));
    const s32 anchor = get16(f, anchor_slot);
    put16(f, kBodyRow, pos_slot, u32(flipped ? anchor - o : anchor + o));
    put16(f, kBodyRow, step_slot, u32(flipped ? -w : w));
}

// The body shared by every row; `self` is the row entered.
void actor_sprites(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    Fn f(ctx, mem, resume_pc, self);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08e75e: goto entry;
    case 0x8c08e980: goto selection_done;
    case 0x8c08e990: goto clamped;
    case 0x8c08e9c8: goto layer_body;
    case 0x8c08ea20: goto depth_from_actor;
    case 0x8c08ea40: goto depth_of_mode;
    case 0x8c08eb10: goto stopped;
    case 0x8c08eb20: goto filtered;
    case 0x8c08eb60: goto table_found;
    case 0x8c08eb80: goto table_again;
    case 0x8c08ebc0: goto fighter_found;
    case 0x8c08ec00: goto palette_built;
    case 0x8c08ec40: goto faded;
    case 0x8c08ecc0: goto shadow_depth;
    // masked kinds: handlers, kinds 0 and 1 bound and tested, column tests and bodies
    case 0x8c08f270: case 0x8c08f4b8: goto kind01_setup;
    case 0x8c08f280: case 0x8c08f4c8: goto kind01_bound;
    case 0x8c08f290: case 0x8c08f4d8: goto kind01_tested;
    case 0x8c08fb42: case 0x8c08fd58: case 0x8c08ff20: case 0x8c090140: case 0x8c090318:
    case 0x8c090538: goto masked_setup;
    case 0x8c08f4a0: case 0x8c08f692: case 0x8c08fd42: case 0x8c08fef4: case 0x8c09012a:
    case 0x8c0902ec: case 0x8c090522: case 0x8c0906e4: goto masked_column_test;
    case 0x8c08f2ec: case 0x8c08f538: case 0x8c08fb74: case 0x8c08fd90: case 0x8c08ff54:
    case 0x8c090188: case 0x8c09034c: case 0x8c090580: goto masked_column;
    case 0x8c08f2fc: case 0x8c08f548: case 0x8c08fb84: case 0x8c08fda0: case 0x8c08ff64:
    case 0x8c090198: case 0x8c09035c: case 0x8c090590: goto masked_blanks_appended;
    case 0x8c08f30c: case 0x8c08f558: case 0x8c08fb94: case 0x8c08fdb0: case 0x8c08ff74:
    case 0x8c0901a8: case 0x8c09036c: case 0x8c0905a0: goto masked_cell_appended;
    case 0x8c08f31c: case 0x8c08f568: case 0x8c08fba4: case 0x8c08fdc0: case 0x8c08ff84:
    case 0x8c0901b8: case 0x8c09037c: case 0x8c0905b0: goto masked_split;
    case 0x8c08f32c: case 0x8c08f578: case 0x8c08fbb4: case 0x8c08fdd0: case 0x8c08ff94:
    case 0x8c0901c8: case 0x8c09038c: case 0x8c0905c0: goto masked_column_flushed;
    case 0x8c08f33c: case 0x8c08f588: case 0x8c08fbc4: case 0x8c08fde0: case 0x8c08ffa4:
    case 0x8c0901d8: case 0x8c09039c: case 0x8c0905d0: goto masked_row_test;
    // kind 2
    case 0x8c08f6c0: goto kind2;
    case 0x8c08f6d0: goto kind2_grid_tested;
    case 0x8c08f70a: goto kind2_column;
    case 0x8c08f764: goto kind2_row;
    case 0x8c08f780: goto kind2_block_tested;
    case 0x8c08f790: goto kind2_skip_test;
    case 0x8c08f7a0: goto kind2_appended;
    case 0x8c08f7b0: goto kind2_flushed;
    case 0x8c08f902: goto kind2_row_test;
    case 0x8c08f914: goto kind2_column_end;
    case 0x8c08f920: goto kind2_column_flushed;
    case 0x8c08f95c: goto kind2_column_test;
    // kind 3
    case 0x8c08f972: goto kind3;
    case 0x8c08f998: goto kind3_column;
    case 0x8c08f9e8: goto kind3_row;
    case 0x8c08fa00: goto kind3_appended;
    case 0x8c08fa10: goto kind3_flushed;
    case 0x8c08faca: goto kind3_row_test;
    case 0x8c08fb02: goto kind3_column_end;
    case 0x8c08fb10: goto kind3_column_flushed;
    case 0x8c08fb2c: goto kind3_column_test;
    // exits, loop tail and epilogue
    case 0x8c090534: case 0x8c0906f6: goto next_layer;
    case 0x8c090710: goto next_layer;
    case 0x8c09071a: goto count_layer;
    case 0x8c090724: goto loop_test;
    case 0x8c090734: goto epilogue;
    default: return f.miss();
    }

    // ---- entry block ------------------------------------------------------------------------
entry:
    f.enter();
    f.push_at(kEntryRow, r[8]);
    f.push_at(kEntryRow, ctx.pr);
    r[15] -= kFrameSize;
    put32(f, kEntryRow, kRec, r[4]);
    put8(f, kEntryRow, kCellW, 8);
    put8(f, kEntryRow, kCellH, 8);
    put32(f, kEntryRow, kFighterContext, 0);
    put32(f, kEntryRow, kFighterActor, 0);
    put32(f, kEntryRow, kScaleX, f.ld32(r[4] + actor::kScaleX));
    put32(f, kEntryRow, kScaleY, f.ld32(r[4] + actor::kScaleY));
    put16(f, kEntryRow, kAnchorX, f.ld16(r[4] + actor::kX));
    put16(f, kEntryRow, kAnchorY, f.ld16(r[4] + actor::kY));
    if (f.ld8(rec_of(f) + actor::kMotionModeX) & 8)
        offset_anchor(f, kAnchorX, actor::kAnchorOffsetX, kScaleX, f.ld8(rec_of(f) + actor::kFacing) & 2);
    if (f.ld8(rec_of(f) + actor::kMotionModeY) & 8)
        offset_anchor(f, kAnchorY, actor::kAnchorOffsetY, kScaleY, f.ld8(rec_of(f) + actor::kFacing) & 1);
    offset_anchor(f, kAnchorX, actor::kDrawOffsetX, kScaleX, f.ld8(rec_of(f) + actor::kFacing) & 2);
    offset_anchor(f, kAnchorY, actor::kDrawOffsetY, kScaleY, f.ld8(rec_of(f) + actor::kFacing) & 1);
    put32(f, kEntryRow, kSlot14, 0);
    put32(f, kEntryRow, kLayerPtr, rec_of(f) + actor::kSpriteLayers);
    put32(f, kEntryRow, kDrawParams, rec_of(f) + actor::kSpriteObject);
    put32(f, kEntryRow, kStrip + tile_strip::kQuadPtr, r[15] + kQuad);
    put32(f, kEntryRow, kStrip + tile_strip::kDrawParams, rec_of(f) + actor::kSpriteObject);
    put32(f, kEntryRow, kStrip + tile_strip::kScaleX, get32(f, kScaleX));
    put32(f, kEntryRow, kStrip + tile_strip::kScaleY, get32(f, kScaleY));
    r[4] = rec_of(f);
    f.call(0x8c0cf588, fn_8c0cf588, 0x8c08e980);
selection_done:
    if (f.ld32(rec_of(f) + actor::kStateFlags270) & kNotDrawn) goto epilogue;
    r[4] = kClampUv;
    f.call(0x8c010550, fn_8c010550, 0x8c08e990);
clamped:
    r[1] = rec_of(f) + actor::kDrawnFlags;
    f.st8_at(kEntryRow, r[1], f.ld8(r[1]) & 0xfe);
    put32(f, kEntryRow, kLayerIndex, 0);
    goto loop_test;

    // ---- layer set-up -----------------------------------------------------------------------
layer_body:
    r[8] = f.ld32(rec_of(f) + actor::kDescriptor);
    if ((r[8] & kNarrowLayers) != 0 && get32(f, kLayerIndex) != 0) goto count_layer;
    if (f.ld8(layer_of(f) + ly::kActive) == 0) goto next_layer;
    if (f.ld8(layer_of(f) + ly::kShown) == 0) goto next_layer;
    r[1] = f.ld8(layer_of(f) + ly::kLayerMode) & 0xff;
    put16(f, kBodyRow, kDepthMode, (r[1] >> 4) & 0xf);
    put16(f, kBodyRow, kFilterMode, r[1] & 3);
    r[5] = getu16(f, kDepthMode);
    if (r[5] > 6) goto depth_done;
    r[4] = f.ld32(rec_of(f) + actor::kDescriptor);
    ctx.fr[4] = fpu::from_bits(f.ld32(rec_of(f) + actor::kDepth));
    if (r[5] == 0) {
        r[5] = f.ld8(rec_of(f) + actor::kDepthSelector);
        f.call(0x8c08d276, fn_8c08d276, 0x8c08ea20);
        goto depth_from_actor;
    }
    f.call(0x8c08d276, fn_8c08d276, 0x8c08ea40);
    goto depth_of_mode;
depth_from_actor:
    f.st32_at(kBodyRow, rec_of(f) + actor::kDepth, fpu::bits(ctx.fr[0]));
    put32(f, kBodyRow, kLayerZ, f.ld32(rec_of(f) + actor::kDepth));
    goto depth_done;
depth_of_mode:
    put32(f, kBodyRow, kLayerZ, fpu::bits(ctx.fr[0]));
depth_done:
    put32(f, kBodyRow, kQuad + world_draw::kZ, get32(f, kLayerZ));
    for (u32 k = 1; k < 4; ++k)
        put32(f, kBodyRow, kQuad + k * world_draw::kTexVertexSize + world_draw::kZ, get32(f, kQuad + world_draw::kZ));
    r[1] = getu16(f, kFilterMode);
    if (r[1] == 1) {
        r[4] = 0;
    } else if (r[1] == 2) {
        r[4] = kBilinear;
    } else {
        put32(f, kBodyRow, kObjectClass, f.ld32(rec_of(f) + actor::kDescriptor) & actor::kClassMask);
        if (class_filter(get32(f, kObjectClass)) < 0) {
            f.call(0x8c0950ee, fn_8c0950ee, 0x8c08eb10);
            goto stopped;
        }
        r[4] = u32(class_filter(get32(f, kObjectClass)));
    }
    f.call(0x8c010516, fn_8c010516, 0x8c08eb20);
    goto filtered;
stopped:
    // The stop loop returns only when something outside clears its flag: the layer then goes
    // on with point sampling.
    r[4] = 0;
    f.call(0x8c010516, fn_8c010516, 0x8c08eb20);
filtered:
    r[4] = f.ld16(rec_of(f) + actor::kCharId);
    f.call(0x8c0bc780, fn_8c0bc780, 0x8c08eb60);
table_found:
    put32(f, kBodyRow, kFrameTable, r[0]);
    if ((f.ld16(layer_of(f) + ly::kFrame) & 0xffff) >= f.ld32(get32(f, kFrameTable)))
        f.st16_at(kBodyRow, layer_of(f) + ly::kFrame, 0);
    put32(f, kBodyRow, kFrameOffset,
          f.ld32(get32(f, kFrameTable) + 4 + 4 * (f.ld16(layer_of(f) + ly::kFrame) & 0xffff)));
    r[4] = f.ld16(rec_of(f) + actor::kCharId);
    f.call(0x8c0bc780, fn_8c0bc780, 0x8c08eb80);
table_again:
    put32(f, kBodyRow, kFrameCursor, r[0] + get32(f, kFrameOffset));
    f.st32_at(kBodyRow, layer_of(f) + ly::kStamp, f.ld32(tile_strip::kDrawStamp));
    if ((f.ld8(get32(f, kDrawParams) + sprite_object::kLinked) & 0xff) == 0) goto header;
    put32(f, kBodyRow, kStrip + tile_strip::kEntryBase, 0);
    put32(f, kBodyRow, kStrip + tile_strip::kLinkedStamp, 0xffffffff);
    if ((f.ld32(rec_of(f) + actor::kDescriptor) & kFighterLinked) == 0) goto header;
    r[4] = f.ld32(rec_of(f) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c08ebc0);
fighter_found:
    put32(f, kBodyRow, kFighterContext, r[0]);
    put32(f, kBodyRow, kFighterActor, f.ld32(r[0] + 0x10));
    put32(f, kBodyRow, kStrip + tile_strip::kLinkedStamp,
          f.ld32(get32(f, kFighterActor) + actor::kSpriteLayers + ly::kSize * get32(f, kLayerIndex)));
header:
    put32(f, kBodyRow, kFrameWord0, f.ld32(get32(f, kFrameCursor)));
    step_slot32(f, kBodyRow, kFrameCursor, 4);
    r[1] = get32(f, kFrameWord0);
    f.st8_at(kBodyRow, layer_of(f) + ly::kFrameByte0, r[1]);
    f.st8_at(kBodyRow, layer_of(f) + ly::kKind, r[1] >> 8);
    put16(f, kBodyRow, kColumns, (r[1] >> 16) & 0xff);
    put16(f, kBodyRow, kRows, r[1] >> 24);
    f.st8_at(kBodyRow, layer_of(f) + ly::kColumns, r[1] >> 16);
    f.st8_at(kBodyRow, layer_of(f) + ly::kRows, r[1] >> 24);
    r[4] = rec_of(f);
    r[5] = layer_of(f);
    r[6] = f.ld8(rec_of(f) + actor::kPaletteArg);
    r[7] = f.ld16(rec_of(f) + actor::kPaletteSelection);
    f.call(0x8c0cf628, fn_8c0cf628, 0x8c08ec00);
palette_built:
    put32(f, kBodyRow, kPaletteRow, u32(s32(s16(r[0]))));
    for (u32 k = 0; k < 4; ++k)
        put32(f, kBodyRow, kQuad + k * world_draw::kTexVertexSize + world_draw::kOffsetColour,
              f.ld32(get32(f, kDrawParams) + sprite_object::kOffsetColours + 4 * k));
    r[1] = f.ld8(layer_of(f) + ly::kAlphaOverride) & 0xff;
    if (r[1] == 255) r[1] = f.ld8(layer_of(f) + ly::kAlpha) & 0xff;
    for (u32 k = 0; k < 4; ++k)
        put32(f, kBodyRow, kQuad + k * world_draw::kTexVertexSize + world_draw::kBaseColour,
              f.ld32(get32(f, kDrawParams) + sprite_object::kBaseColours + 4 * k) + (r[1] << 24));
    if (f.ld32(rec_of(f) + actor::kStateFlags270) & kNoFade) goto faded;
    r[4] = layer_of(f) + ly::kEffect;
    f.call(0x8c08552e, fn_8c08552e, 0x8c08ec40);
faded:
    if (f.ld32(rec_of(f) + actor::kDescriptor) & kWhiteClasses) {
        for (u32 k = 0; k < 4; ++k) {
            put32(f, kBodyRow, kQuad + k * world_draw::kTexVertexSize + world_draw::kBaseColour, 0xffffffff);
            put32(f, kBodyRow, kQuad + k * world_draw::kTexVertexSize + world_draw::kOffsetColour, 0);
        }
    }
    put32(f, kBodyRow, kStrip + tile_strip::kFrameNum, f.ld16(layer_of(f) + ly::kFrame) & 0xffff);
    put8(f, kBodyRow, kStrip + tile_strip::kFlip,
         f.ld8(layer_of(f) + ly::kFlip) ^ f.ld8(rec_of(f) + actor::kFacing));
    place_axis(f, f.ld8(r[15] + kStrip + tile_strip::kFlip) & 2, kScaleX, ly::kOffsetX, kCellW, kAnchorX,
               kPosX, kCellDx);
    place_axis(f, f.ld8(r[15] + kStrip + tile_strip::kFlip) & 1, kScaleY, ly::kOffsetY, kCellH, kAnchorY,
               kPosY, kCellDy);
    put8(f, kBodyRow, kStrip + tile_strip::kShadowFlag, 1);
    put16(f, kBodyRow, kStrip + tile_strip::kShadowX, f.ld16(rec_of(f) + actor::kX));
    put16(f, kBodyRow, kStrip + tile_strip::kShadowY, f.ld16(rec_of(f) + actor::kY));
    r[4] = f.ld32(rec_of(f) + actor::kDescriptor);
    r[5] = kShadowDepthSlot;
    ctx.fr[4] = fpu::from_bits(f.ld32(rec_of(f) + actor::kDepth));
    f.call(0x8c08d276, fn_8c08d276, 0x8c08ecc0);
shadow_depth:
    put32(f, kBodyRow, kStrip + tile_strip::kShadowZ, fpu::bits(ctx.fr[0]));
    if ((f.ld32(rec_of(f) + actor::kDescriptor) & kShadowClasses) == 0 ||
        (f.ld32(rec_of(f) + actor::kStateFlags48c) & 0x8000) != 0 ||
        (f.ld8(rec_of(f) + actor::kStatus4f0) & 0x80) != 0 || get32(f, kLayerIndex) != 0 ||
        (f.ld8(layer_of(f) + ly::kAlpha) & 0xff) == 0 || (f.ld16(rec_of(f) + actor::kY) & 0xffff) != kShadowFloor ||
        (f.ld32(rec_of(f) + actor::kActionFlags498) & 0x100) != 0)
        put8(f, kBodyRow, kStrip + tile_strip::kShadowFlag, 0);

    // The kind dispatch: a chain of equality tests.
    switch (f.ld8(layer_of(f) + ly::kKind) & 0xff) {
    case 0: case 1: goto kind01_setup;
    case 2: goto kind2;
    case 3: goto kind3;
    case 5: case 6: case 7: case 8: case 9: case 10: goto masked_setup;
    default: goto next_layer;
    }

    // ---- masked kinds (0, 1 and 5-10) -------------------------------------------------------
kind01_setup:
    put32(f, kBodyRow, kTileBase, f.ld32(get32(f, kFrameCursor)));
    step_slot32(f, kBodyRow, kFrameCursor, 4);
    put16(f, kBodyRow, kCellX, u32(get16(f, kPosX)));
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, masked(walk_kind(f)).setup + 0x10);
kind01_bound:
    r[4] = u32(get16(f, kPosX));
    r[5] = u32(get16(f, kPosY));
    r[6] = getu16(f, kColumns) * u32(get16(f, kCellDx));
    r[7] = getu16(f, kRows) * u32(get16(f, kCellDy));
    f.call(0x8c08e690, fn_8c08e690, masked(walk_kind(f)).setup + 0x20);
kind01_tested:
    put32(f, kBodyRow, kVisible, r[0]);
    if (r[0] == 0) goto next_layer;
    put32(f, kBodyRow, kColumn, 0);
    goto masked_column_test;
masked_setup:
    if (walk_kind(f) >= 7) {
        put32(f, setup_row(walk_kind(f)), kTileBase, f.ld32(get32(f, kFrameCursor)));
        step_slot32(f, setup_row(walk_kind(f)), kFrameCursor, 4);
    }
    r[1] = getu16(f, kColumns);
    put32(f, setup_row(walk_kind(f)), kIdCursor,
          get32(f, kFrameCursor) + (wide_mask(walk_kind(f)) ? 4 * r[1] : (2 * r[1] + 2) & ~3u));
    put16(f, setup_row(walk_kind(f)), kCellX, u32(get16(f, kPosX)));
    put32(f, setup_row(walk_kind(f)), kColumn, 0);
masked_column_test:
    if (s32(get32(f, kColumn)) >= s32(getu16(f, kColumns))) goto next_layer;  // kinds 9, 10: their exit
    f.loop_head(masked(walk_kind(f)).body);
masked_column:
    if (wide_mask(walk_kind(f))) {
        put32(f, walk_row(walk_kind(f)), kColumnMask, f.ld32(get32(f, kFrameCursor)));
        step_slot32(f, walk_row(walk_kind(f)), kFrameCursor, 4);
    } else {
        put32(f, walk_row(walk_kind(f)), kColumnMask, f.ld16(get32(f, kFrameCursor)) & 0xffff);
        step_slot32(f, walk_row(walk_kind(f)), kFrameCursor, 2);
    }
    put16(f, walk_row(walk_kind(f)), kCellY, u32(get16(f, kPosY)));
    begin_strip(f, walk_row(walk_kind(f)));
    put32(f, walk_row(walk_kind(f)), kRow, 0);
masked_row_test:
    if (s32(get32(f, kRow)) >= s32(getu16(f, kRows))) goto masked_column_end;
    if (get32(f, kColumnMask) == 0) goto masked_column_end;
    if ((get32(f, kColumnMask) & 1) == 0) {
        if (strip_cells(f) != 0)
            put16(f, walk_row(walk_kind(f)), kStrip + tile_strip::kBlankRun, u32(strip_blanks(f) + 1));
        goto masked_row_step;
    }
    if (strip_cells(f) == 0) strip_origin(f, walk_row(walk_kind(f)));
    if (strip_blanks(f) == 0) goto masked_cell;
    put32(f, walk_row(walk_kind(f)), kStrip + tile_strip::kCell, 0);
    strip_args(f);
    f.call(0x8c08e400, fn_8c08e400, masked(walk_kind(f)).body + 0x10);
masked_blanks_appended:
    put16(f, walk_row(walk_kind(f)), kStrip + tile_strip::kCellCount, u32(strip_cells(f) + strip_blanks(f)));
    put16(f, walk_row(walk_kind(f)), kStrip + tile_strip::kBlankRun, 0);
masked_cell:
    switch (walk_kind(f)) {
    case 5: case 6:
        put32(f, walk_row(walk_kind(f)), kTileBase, f.ld32(get32(f, kIdCursor)));
        step_slot32(f, walk_row(walk_kind(f)), kIdCursor, 4);
        r[1] = get32(f, kTileBase);
        break;
    case 7: case 8:
        r[1] = get32(f, kTileBase) + (f.ld16(get32(f, kIdCursor)) & 0xffff);
        step_slot32(f, walk_row(walk_kind(f)), kIdCursor, 2);
        break;
    case 9: case 10:
        r[1] = get32(f, kTileBase) + (f.ld8(get32(f, kIdCursor)) & 0xff);
        step_slot32(f, walk_row(walk_kind(f)), kIdCursor, 1);
        break;
    default:
        r[1] = get32(f, kTileBase);
        break;
    }
    put32(f, walk_row(walk_kind(f)), kStrip + tile_strip::kCell, r[1]);
    strip_args(f);
    f.call(0x8c08e400, fn_8c08e400, masked(walk_kind(f)).body + 0x20);
masked_cell_appended:
    put16(f, walk_row(walk_kind(f)), kStrip + tile_strip::kCellCount, u32(strip_cells(f) + 1));
    if (walk_kind(f) <= 1) step_slot32(f, walk_row(walk_kind(f)), kTileBase, 1);
masked_row_step:
    put32(f, walk_row(walk_kind(f)), kColumnMask, get32(f, kColumnMask) >> 1);
    step_slot16(f, walk_row(walk_kind(f)), kCellY, kCellDy);
    if (!wide_mask(walk_kind(f)) || strip_cells(f) + strip_blanks(f) < s32(kMaxStrip)) goto masked_row_next;
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, masked(walk_kind(f)).body + 0x30);
masked_split:
    begin_strip(f, walk_row(walk_kind(f)));
masked_row_next:
    step_slot32(f, walk_row(walk_kind(f)), kRow, 1);
    f.loop_head(masked(walk_kind(f)).body + 0x50);
    goto masked_row_test;
masked_column_end:
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, masked(walk_kind(f)).body + 0x40);
masked_column_flushed:
    next_column(f, walk_row(walk_kind(f)));
    goto masked_column_test;

    // ---- kind 2: a u32 cell number per cell, 0 ends the strip ---------------------------------
kind2:
    put16(f, kBodyRow, kCellX, u32(get16(f, kPosX)));
    r[4] = u32(get16(f, kPosX));
    r[5] = u32(get16(f, kPosY));
    r[6] = u32(get16(f, kCellDx)) * getu16(f, kColumns);
    r[7] = u32(get16(f, kCellDy)) * getu16(f, kRows);
    f.call(0x8c08e690, fn_8c08e690, kKind2GridTested);
kind2_grid_tested:
    put32(f, kBodyRow, kVisible, r[0]);
    if (r[0] == 0) goto next_layer;
    put32(f, kBodyRow, kColumn, 0);
kind2_column_test:
    if (s32(get32(f, kColumn)) >= s32(getu16(f, kColumns))) goto next_layer;
    f.loop_head(kKind2Body);
kind2_column:
    put16(f, kBodyRow, kCellY, u32(get16(f, kPosY)));
    begin_strip(f, kBodyRow);
    put32(f, kBodyRow, kRow, 0);
kind2_row_test:
    if (s32(get32(f, kRow)) >= s32(getu16(f, kRows))) goto kind2_column_end;
    f.loop_head(kKind2RowBody);
kind2_row:
    if (strip_cells(f) != 0) goto kind2_cell;
    strip_origin(f, kBodyRow);
    r[1] = getu16(f, kRows) - get32(f, kRow);
    put32(f, kBodyRow, kBlockRows, s32(get32(f, kRow) + kMaxStrip) >= s32(getu16(f, kRows)) ? r[1] : kMaxStrip);
    r[4] = u32(get16(f, kCellX));
    r[5] = u32(get16(f, kCellY));
    r[6] = u32(get16(f, kCellDx));
    r[7] = get32(f, kBlockRows) * u32(get16(f, kCellDy));
    f.call(0x8c08e690, fn_8c08e690, kKind2BlockTested);
kind2_block_tested:
    put32(f, kBodyRow, kVisible, r[0]);
    if (r[0] != 0) goto kind2_cell;
    put32(f, kBodyRow, kSkipCount, 0);
kind2_skip_test:
    if (s32(get32(f, kSkipCount)) < s32(get32(f, kBlockRows))) {
        put32(f, kBodyRow, kTileBase, f.ld32(get32(f, kFrameCursor)));
        step_slot32(f, kBodyRow, kFrameCursor, 4);
        step_slot16(f, kBodyRow, kCellY, kCellDy);
        step_slot32(f, kBodyRow, kSkipCount, 1);
        f.loop_head(kKind2SkipLoop);
        goto kind2_skip_test;
    }
    step_slot32(f, kBodyRow, kRow, get32(f, kBlockRows));
    goto kind2_row_test;
kind2_cell:
    put32(f, kBodyRow, kTileBase, f.ld32(get32(f, kFrameCursor)));
    step_slot32(f, kBodyRow, kFrameCursor, 4);
    put32(f, kBodyRow, kStrip + tile_strip::kCell, get32(f, kTileBase));
    if (get32(f, kStrip + tile_strip::kCell) == 0) {
        if (strip_cells(f) != 0) put16(f, kBodyRow, kStrip + tile_strip::kBlankRun, kMaxStrip);
        goto kind2_split_test;
    }
    put16(f, kBodyRow, kStrip + tile_strip::kBlankRun, 0);
    strip_args(f);
    f.call(0x8c08e400, fn_8c08e400, kKind2Appended);
kind2_appended:
    put16(f, kBodyRow, kStrip + tile_strip::kCellCount, u32(strip_cells(f) + 1));
kind2_split_test:
    if (strip_cells(f) + strip_blanks(f) < s32(kMaxStrip)) goto kind2_row_step;
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, kKind2Flushed);
kind2_flushed:
    begin_strip(f, kBodyRow);
kind2_row_step:
    step_slot16(f, kBodyRow, kCellY, kCellDy);
    step_slot32(f, kBodyRow, kRow, 1);
    goto kind2_row_test;
kind2_column_end:
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, kKind2EndFlushed);
kind2_column_flushed:
    next_column(f, kBodyRow);
    goto kind2_column_test;

    // ---- kind 3: u16 offsets from a base, 0 is a blank cell inside the strip -------------------
kind3:
    put16(f, kBodyRow, kCellX, u32(get16(f, kPosX)));
    put32(f, kBodyRow, kTileBase, f.ld32(get32(f, kFrameCursor)));
    step_slot32(f, kBodyRow, kFrameCursor, 4);
    put32(f, kBodyRow, kColumn, 0);
kind3_column_test:
    if (s32(get32(f, kColumn)) >= s32(getu16(f, kColumns))) goto next_layer;
    f.loop_head(kKind3Body);
kind3_column:
    put16(f, kBodyRow, kCellY, u32(get16(f, kPosY)));
    put16(f, kBodyRow, kStrip + tile_strip::kCellCount, 0);
    put16(f, kBodyRow, kStrip + tile_strip::kBlankRun, 1);
    put32(f, kBodyRow, kStripSlot, tile_strip::kCellBlockPool + (f.ld32(tile_strip::kCellBlockCount) << 5));
    put32(f, kBodyRow, kRow, 0);
kind3_row_test:
    if (s32(get32(f, kRow)) >= s32(getu16(f, kRows))) goto kind3_column_end;
    f.loop_head(kKind3RowBody);
kind3_row:
    if (strip_cells(f) == 0) strip_origin(f, kBodyRow);
    put32(f, kBodyRow, kStrip + tile_strip::kCell,
          get32(f, kTileBase) + (f.ld16(get32(f, kFrameCursor)) & 0xffff));
    step_slot32(f, kBodyRow, kFrameCursor, 2);
    put16(f, kBodyRow, kStrip + tile_strip::kBlankRun, get32(f, kStrip + tile_strip::kCell) != 0 ? 0 : 1);
    strip_args(f);
    f.call(0x8c08e400, fn_8c08e400, kKind3Appended);
kind3_appended:
    put16(f, kBodyRow, kStrip + tile_strip::kCellCount, u32(strip_cells(f) + 1));
    step_slot16(f, kBodyRow, kCellY, kCellDy);
    if (strip_cells(f) + strip_blanks(f) < s32(kMaxStrip)) goto kind3_row_step;
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, kKind3Flushed);
kind3_flushed:
    begin_strip(f, kBodyRow);
kind3_row_step:
    step_slot32(f, kBodyRow, kRow, 1);
    goto kind3_row_test;
kind3_column_end:
    flush_args(f);
    f.call(0x8c08e6e4, fn_8c08e6e4, kKind3EndFlushed);
kind3_column_flushed:
    next_column(f, kBodyRow);
    goto kind3_column_test;

    // ---- loop tail and epilogue ----------------------------------------------------------------
next_layer:
    step_slot32(f, kNextLayer, kLayerPtr, ly::kSize);
count_layer:
    step_slot32(f, kCountLayer, kLayerIndex, 1);
loop_test:
    if (s32(get32(f, kLayerIndex)) < 3) {
        f.loop_head(kBodyRow);
        goto layer_body;
    }
epilogue:
    r[0] = 1;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c08e75e) { actor_sprites(ctx, mem, resume_pc, kEntryRow); }
TAVUN_FUNCTION(fn_8c08e9c8) { actor_sprites(ctx, mem, resume_pc, kBodyRow); }
TAVUN_FUNCTION(fn_8c090318) { actor_sprites(ctx, mem, resume_pc, kKind9Setup); }
TAVUN_FUNCTION(fn_8c09034c) { actor_sprites(ctx, mem, resume_pc, kKind9Body); }
TAVUN_FUNCTION(fn_8c090522) { actor_sprites(ctx, mem, resume_pc, kKind9Test); }
TAVUN_FUNCTION(fn_8c090534) { actor_sprites(ctx, mem, resume_pc, kKind9Exit); }
TAVUN_FUNCTION(fn_8c090538) { actor_sprites(ctx, mem, resume_pc, kKind10Setup); }
TAVUN_FUNCTION(fn_8c090580) { actor_sprites(ctx, mem, resume_pc, kKind10Body); }
TAVUN_FUNCTION(fn_8c0906e4) { actor_sprites(ctx, mem, resume_pc, kKind10Test); }
TAVUN_FUNCTION(fn_8c0906f6) { actor_sprites(ctx, mem, resume_pc, kKind10Exit); }
TAVUN_FUNCTION(fn_8c090710) { actor_sprites(ctx, mem, resume_pc, kNextLayer); }
TAVUN_FUNCTION(fn_8c09071a) { actor_sprites(ctx, mem, resume_pc, kCountLayer); }
TAVUN_FUNCTION(fn_8c090724) { actor_sprites(ctx, mem, resume_pc, kLoopTest); }
TAVUN_FUNCTION(fn_8c090734) { actor_sprites(ctx, mem, resume_pc, kEpilogue); }

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08e75e, fn_8c08e75e, 0x8c08e99c),
    TAVUN_ROW(0x8c08e9c8, fn_8c08e9c8, 0x8c090724),
    TAVUN_ROW(0x8c090318, fn_8c090318, 0x8c09034c),
    TAVUN_ROW(0x8c09034c, fn_8c09034c, 0x8c090522),
    TAVUN_ROW(0x8c090522, fn_8c090522, 0x8c090724),
    TAVUN_ROW(0x8c090534, fn_8c090534, 0x8c090724),
    TAVUN_ROW(0x8c090538, fn_8c090538, 0x8c090570),
    TAVUN_ROW(0x8c090580, fn_8c090580, 0x8c0906e4),
    TAVUN_ROW(0x8c0906e4, fn_8c0906e4, 0x8c090724),
    TAVUN_ROW(0x8c0906f6, fn_8c0906f6, 0x8c0906fa),
    TAVUN_ROW(0x8c090710, fn_8c090710, 0x8c090724),
    TAVUN_ROW(0x8c09071a, fn_8c09071a, 0x8c090724),
    TAVUN_ROW(0x8c090724, fn_8c090724, 0x8c090742),
    TAVUN_ROW(0x8c090734, fn_8c090734, 0x8c090742),
};

}  // namespace orvex::gen
