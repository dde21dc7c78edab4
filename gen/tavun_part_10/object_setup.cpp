// Object record set-up and placement. The set-up keeps r14 the record, r13 the owner, r12 the
// kind bits, r11 the creation-record index of its loops (record i at +0x29c + 40 * i) and r10 the
// record's descriptor for the cell identity; r10-r14 are saved with pr. With an owner the depth
// is stored twice: the owner's depth plus the routine's step constant, then, after the creation
// kind, the creation counter's value. When the cell identity is to come from the fighter of a
// descriptor that has none, the look-up answers 0 and the descriptor is read through it, as the
// game does.
#include "gen/tavun_part_10/object_setup.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kIdentity = 0x3f;
constexpr u32 kFacingObject = 0x3c;
constexpr u32 kDepthStep = 0x8c0b0e08;     // f32 in the routine's literals
constexpr u32 kDefaultTable = 0x8c12f154;
constexpr u32 kDefaultDescriptor = 0x10000, kDefaultCharacter = 48;
constexpr u32 kDefaultX = 320, kDefaultY = 240;
constexpr u32 kDefaultCell = 38;
constexpr u32 kWhite = 0x00ffffff;
constexpr u32 kOwnedKind = 1, kUnownedKind = 9;
constexpr u32 kTaggedClasses = 0x1e03c00, kFighterClasses = 0x1e08000;
constexpr u32 kTagged = 0x8000;
constexpr u32 kCellByte = 12;  // in the cell record
constexpr u32 kCellNumber = 0x8c0cf0d8, kCellReset = 0x8c0cf110;
constexpr u32 kLayerOperation = 1;

u32 layer(u32 record, u32 i) { return record + actor::kSpriteLayers + actor::layer::kSize * i; }
}  // namespace

TAVUN_FUNCTION(fn_8c0b0ccc) {
    constexpr u32 kInitialised = 0x8c0b0cf6, kCounted = 0x8c0b0d5a, kCellNumbered = 0x8c0b0dca,
                  kCellsReset = 0x8c0b0dd6, kLayerLoop = 0x8c0b0dd8, kLayerCopied = 0x8c0b0de8,
                  kLayerDispatched = 0x8c0b0dfc, kFighterFound = 0x8c0b0e22,
                  kCellRenumbered = 0x8c0b0e32, kCellsSet = 0x8c0b0e3e,
                  kPlainInitialised = 0x8c0b0e5a, kPlainCounted = 0x8c0b0e7e,
                  kPlainLoop = 0x8c0b0ed0, kPlainLayer = 0x8c0b0ee0;
    Fn f(ctx, mem, resume_pc, 0x8c0b0ccc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b0ccc: goto entry;
    case kInitialised: goto initialised;
    case kCounted: goto counted;
    case kCellNumbered: goto cell_numbered;
    case kCellsReset: goto layers;
    case kLayerLoop: goto layer_loop;
    case kLayerCopied: goto layer_copied;
    case kLayerDispatched: goto layer_dispatched;
    case kFighterFound: goto fighter_found;
    case kCellRenumbered: goto cell_renumbered;
    case kCellsSet: goto done;
    case kPlainInitialised: goto plain_initialised;
    case kPlainCounted: goto plain_counted;
    case kPlainLoop: goto plain_loop;
    case kPlainLayer: goto plain_layer;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + task::kData);
    r[13] = r[5];
    r[12] = r[6];
    if (r[13] == 0) goto plain;
    r[4] = (f.ld32(r[13] + actor::kDescriptor) & kIdentity) | r[12];
    r[5] = f.ld16(r[13] + actor::kCharId);
    r[6] = r[14];
    f.call(0x8c07961e, fn_8c07961e, kInitialised);
initialised:
    f.st32(r[14] + actor::kDescriptorE4, (f.ld32(r[13] + actor::kDescriptorE4) & kIdentity) | r[12]);
    f.st8(r[14] + actor::kSel5f1, f.ld8(r[13] + actor::kSel5f1));
    f.st32(r[14] + actor::kScaleX, f.ld32(r[13] + actor::kScaleX));
    f.st32(r[14] + actor::kScaleY, f.ld32(r[13] + actor::kScaleY));
    f.st8(r[14] + actor::kFacing, f.ld8(r[13] + actor::kFacing));
    f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) | kFacingObject);
    f.st16(r[14] + actor::kX, f.ld16(r[13] + actor::kX));
    f.st16(r[14] + actor::kY, f.ld16(r[13] + actor::kY));
    f.st32(r[14] + actor::kFractionX, 0);
    f.st32(r[14] + actor::kFractionY, 0);
    f.fld(1, r[13] + actor::kDepth);
    f.fld(2, kDepthStep);
    fpu::fadd(ctx, 2, 1);
    f.fst(1, r[14] + actor::kDepth);
    f.st8(r[14] + actor::kDepthSelector, kOwnedKind);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = kOwnedKind;
    f.call(0x8c08d170, fn_8c08d170, kCounted);
counted:
    f.fst(0, r[14] + actor::kDepth);
    f.st16(r[14] + actor::kContactTag, f.ld16(r[13] + actor::kContactTag));
    f.st32(r[14] + actor::kWord9c, f.ld32(r[13] + actor::kWord9c));
    f.st32(r[14] + actor::kTableA0, f.ld32(r[13] + actor::kTableA0));
    f.st32(r[14] + actor::kWordA4, 0);
    f.st32(r[14] + actor::kWordA8, f.ld32(r[13] + actor::kWordA8));
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[14] + actor::kColourB4 + 4 * i, f.ld32(r[13] + actor::kColourB4 + 4 * i));
        f.st32(r[14] + actor::kColourC4 + 4 * i, f.ld32(r[13] + actor::kColourC4 + 4 * i));
    }
    f.st32(r[14] + actor::kWordAc, f.ld32(r[13] + actor::kWordAc));
    f.st16(r[14] + actor::kHalfD4, f.ld16(r[13] + actor::kHalfD4));
    f.st16(r[14] + actor::kHalfD6, f.ld16(r[13] + actor::kHalfD6));
    f.st8(r[14] + actor::kByteD8, f.ld8(r[13] + actor::kByteD8));
    f.st8(r[14] + actor::kByteD9, f.ld8(r[13] + actor::kByteD9));
    r[4] = f.ld32(r[13] + actor::kDescriptor);
    f.call(kCellNumber, fn_8c0cf0d8, kCellNumbered);
cell_numbered:
    r[4] = r[14] + actor::kCells28c;
    r[5] = r[0];
    f.call(kCellReset, fn_8c0cf110, kCellsReset);
layers:
    r[11] = 0;
layer_loop:
    r[4] = layer(r[14], r[11]);
    r[5] = layer(r[13], r[11]);
    f.call(0x8c08daae, fn_8c08daae, kLayerCopied);
layer_copied:
    f.push(layer(r[14], r[11]) + actor::layer::kEffect);
    r[4] = kLayerOperation;
    r[5] = 0;
    r[6] = 0;
    r[7] = 0;
    f.call(0x8c084e28, fn_8c084e28, kLayerDispatched);
layer_dispatched:
    r[15] += 4;
    r[11] += 1;
    if (r[11] < actor::kSpriteLayerCount) {
        f.loop_head(kLayerLoop);
        goto layer_loop;
    }
    f.st32(r[14] + actor::kCreator, r[13]);
    // The identity whose side and slot give the cell number.
    r[10] = f.ld32(r[14] + actor::kDescriptor);
    if ((r[10] & kTaggedClasses) && (f.ld16(r[14] + actor::kContactTag) & kTagged)) {
        r[4] = f.ld16(r[14] + actor::kContactTag) & kIdentity;
        goto renumber;
    }
    r[4] = r[10];
    if ((r[10] & kFighterClasses) == 0) goto renumber;
    f.call(0x8c0a3806, fn_8c0a3806, kFighterFound);
fighter_found:
    r[4] = f.ld32(r[0] + actor::kDescriptor);
renumber:
    f.call(kCellNumber, fn_8c0cf0d8, kCellRenumbered);
cell_renumbered:
    r[4] = r[14] + actor::kCells28c;
    r[5] = r[0];
    f.call(kCellReset, fn_8c0cf110, kCellsSet);
    goto done;

plain:
    r[4] = kDefaultDescriptor;
    r[5] = kDefaultCharacter;
    r[6] = r[14];
    f.call(0x8c07961e, fn_8c07961e, kPlainInitialised);
plain_initialised:
    f.st8(r[14] + actor::kSel5f1, 0);
    f.st32(r[14] + actor::kScaleX, fpu::bits(2.0f));
    f.st32(r[14] + actor::kScaleY, fpu::bits(2.0f));
    f.st8(r[14] + actor::kFacing, 0);
    f.st16(r[14] + actor::kX, kDefaultX);
    f.st16(r[14] + actor::kY, kDefaultY);
    f.st32(r[14] + actor::kFractionX, 0);
    f.st32(r[14] + actor::kFractionY, 0);
    f.st8(r[14] + actor::kDepthSelector, kUnownedKind);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = kUnownedKind;
    f.call(0x8c08d170, fn_8c08d170, kPlainCounted);
plain_counted:
    f.fst(0, r[14] + actor::kDepth);
    f.st8(r[14] + actor::kCells28c + kCellByte, kDefaultCell);
    f.st32(r[14] + actor::kWordA4, 0);
    f.st32(r[14] + actor::kTableA0, kDefaultTable);
    f.st32(r[14] + actor::kWord9c, 0);
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[14] + actor::kColourB4 + 4 * i, kWhite);
        f.st32(r[14] + actor::kColourC4 + 4 * i, 0);
    }
    f.st32(r[14] + actor::kWordAc, 0);
    f.st8(r[14] + actor::kByteD9, 0);
    f.st32(r[14] + actor::kWordA8, 1);
    r[11] = 0;
plain_loop:
    r[4] = layer(r[14], r[11]);
    f.call(0x8c08da18, fn_8c08da18, kPlainLayer);
plain_layer:
    r[11] += 1;
    if (r[11] < actor::kSpriteLayerCount) {
        f.loop_head(kPlainLoop);
        goto plain_loop;
    }
    f.st32(r[14] + actor::kCreator, 0);
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r0 = 1 when the object is 0, 0 when only the owner is; r1 the owner's facing byte, r2/r3 the
// offsets as applied.
TAVUN_FUNCTION(fn_8c0b1370) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1370);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b1370: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 1;
        return f.rts();
    }
    if (r[5] == 0) {
        r[0] = 0;
        return f.rts();
    }
    r[1] = f.ld8(r[5] + actor::kFacing);
    r[2] = f.ld16(r[4] + actor::kPlacementDx);
    if ((r[1] & 2) == 0) r[2] = 0 - r[2];
    r[3] = f.ld16(r[4] + actor::kPlacementDy);
    if ((r[1] & 1) == 0) r[3] = 0 - r[3];
    f.st16(r[4] + actor::kX, f.ld16(r[5] + actor::kX) + r[2]);
    f.st16(r[4] + actor::kY, f.ld16(r[5] + actor::kY) + r[3]);
    f.st32(r[4] + actor::kFractionX, 0);
    f.st32(r[4] + actor::kFractionY, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b0ccc, fn_8c0b0ccc, 0x8c0b114c),
    TAVUN_ROW(0x8c0b1370, fn_8c0b1370, 0x8c0b13fc),
};

}  // namespace orvex::gen
