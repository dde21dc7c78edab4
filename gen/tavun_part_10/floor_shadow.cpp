// Floor shadow. The opacity is the stage's shadow opacity at the floor line, lowered by a
// constant per unit of height above it, truncated and never below 0. The shadow object is
// rebuilt every frame from its fighter as a copy standing on the floor line; it is registered
// for drawing only while its debug flag is set.
#include "gen/tavun_part_10/floor_shadow.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/debug_flags.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kShadowBaseAlpha = 0x8c35ab34;  // u8: the stage's shadow opacity
constexpr u32 kFadePerHeight = 0x8c0b7aec;    // f32 in the constant pool
constexpr u32 kScaleFactor = 0x8c0b7b98;      // f32 in the constant pool
constexpr u32 kFloorLine = 672;
constexpr u32 kOutOfFight4f0 = 0x80;
constexpr u32 kHidden48c = 0x8000;
constexpr u32 kShadowFacing = 0x3d;
constexpr u32 kLayerSize = 40;
constexpr u32 kLayerOpacity = 28;
constexpr u32 kLayerIndex298 = 0x298;

}  // namespace

// Leaf: fr1 the opacity before truncation, fr2 the height term, fr3 the constant.
TAVUN_FUNCTION(fn_8c0b7a9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b7a9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b7a9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fpul = f.ld8(kShadowBaseAlpha) & 0xff;
    fpu::float_(ctx, 1);
    ctx.fpul = kFloorLine - u32(s32(s16(r[4])));
    fpu::float_(ctx, 2);
    f.fld(3, kFadePerHeight);
    fpu::fmul(ctx, 3, 2);
    fpu::fsub(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[0] = u32(s32(s16(ctx.fpul)));
    if (s32(r[0]) < 0) r[0] = 0;
    return f.rts();
}

// Pushes pr, then a 20-byte frame: +0 T, +4 the shadow S, +8 the fighter F, +12 the layer,
// +16 the opacity byte.
TAVUN_FUNCTION(fn_8c0b7af0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b7af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b7af0: goto entry;
    case 0x8c0b7b04: goto have_fighter;
    case 0x8c0b7b14: goto initialised;
    case 0x8c0b7b24: goto animation_reset;
    case 0x8c0b7b34: goto sprite_filled;
    case 0x8c0b7b44: goto sprite_words;
    case 0x8c0b7b54: goto have_opacity;
    case 0x8c0b7b64: goto layer;
    case 0x8c0b7b74: goto layer_copied;
    case 0x8c0b7b84: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15], r[4]);
    r[1] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + 4, r[1]);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0b7b04);
have_fighter:
    f.st32(r[15] + 8, r[0]);
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[15] + 4);
    if (((f.ld32(r[1] + actor::kDescriptor) ^ f.ld32(r[0] + actor::kDescriptor)) & 0xc) != 0)
        goto done;
    if (f.ld32(r[0] + actor::kStateFlags48c) & kHidden48c) goto done;
    if (f.ld8(r[0] + actor::kStatus4f0) & kOutOfFight4f0) goto done;
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld16(r[0] + actor::kCharId);
    r[6] = r[1];
    f.call(0x8c07961e, fn_8c07961e, 0x8c0b7b14);
initialised:
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld32(r[15] + 8);
    f.st32(r[1] + actor::kScaleX, f.ld32(r[2] + actor::kScaleX));
    f.fld(2, r[2] + actor::kScaleY);
    f.fld(3, kScaleFactor);
    fpu::fmul(ctx, 3, 2);
    f.fst(2, r[1] + actor::kScaleY);
    f.st8(r[1] + actor::kFacing, f.ld8(r[2] + actor::kFacing) | kShadowFacing);
    f.st16(r[1] + 0, f.ld16(r[2] + 0));
    f.st16(r[1] + 2, kFloorLine);
    f.st32(r[1] + actor::kFractionX, 0);
    f.st32(r[1] + actor::kFractionY, 0);
    r[4] = r[1] + actor::kAnimationState;
    f.call(0x8c0823c0, fn_8c0823c0, 0x8c0b7b24);
animation_reset:
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld32(r[15] + 8);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld16(r[2] + actor::kCharId) & 0xffff;
    r[6] = r[1] + actor::kWord9c;
    r[7] = r[2] + actor::kWord9c;
    f.call(0x8c093e18, fn_8c093e18, 0x8c0b7b34);
sprite_filled:
    // r6 is what the filler left, its own argument: the second word group gets the record's
    // address rather than 0.
    r[4] = f.ld32(r[15] + 4) + actor::kWord9c;
    r[5] = 0;
    f.call(0x8c0939de, fn_8c0939de, 0x8c0b7b44);
sprite_words:
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld32(r[15] + 8);
    f.st8(r[1] + kLayerIndex298, f.ld8(r[2] + kLayerIndex298));
    r[4] = f.ld16(r[2] + 2);
    f.call(0x8c0b7a9c, fn_8c0b7a9c, 0x8c0b7b54);
have_opacity:
    f.st32(r[15] + 16, r[0] & 0xff);
    f.st32(r[15] + 12, 0);
layer:
    r[1] = kLayerSize * f.ld32(r[15] + 12);
    r[4] = f.ld32(r[15] + 4) + actor::kSpriteLayers + r[1];
    r[5] = f.ld32(r[15] + 8) + actor::kSpriteLayers + r[1];
    f.call(0x8c08daae, fn_8c08daae, 0x8c0b7b74);
layer_copied:
    f.st8(f.ld32(r[15] + 4) + actor::kSpriteLayers + kLayerSize * f.ld32(r[15] + 12) +
              kLayerOpacity,
          f.ld32(r[15] + 16));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + 1);
    if (f.ld32(r[15] + 12) < 3) {
        f.loop_head(0x8c0b7b64);
        goto layer;
    }
    if (f.ld32(debug_flags::kWord1) & debug_flags::kFloorShadows) {
        r[4] = f.ld32(r[15] + 4);
        f.call(0x8c08d898, fn_8c08d898, 0x8c0b7b84);
    }
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b7a9c, fn_8c0b7a9c, 0x8c0b7af0),
    TAVUN_ROW(0x8c0b7af0, fn_8c0b7af0, 0x8c0b7cd4),
};

}  // namespace orvex::gen
