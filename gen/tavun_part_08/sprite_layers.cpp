// SpriteLayer records. The single initialiser leaves byte_5 and the middle words of the
// LayerEffect alone; the bulk initialiser adds the LayerEffect's own full reset; the copy skips
// +0x04, +0x10, +0x16 and the LayerEffect's byte_5 to word_12.
#include "gen/tavun_part_08/sprite_layers.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/units.h"

namespace orvex::gen {

// r8 = the record, r9 = the layers left (signed).
TAVUN_FUNCTION(fn_8c08d9c8) {
    Fn f(ctx, mem, resume_pc, 0x8c08d9c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d9c8: goto entry;
    case 0x8c08d9e0: goto next_layer;
    case 0x8c08d9ec: goto initialised;
    case 0x8c08d9f8: goto effect_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
next_layer:
    if (s32(r[9]) <= 0) goto done;
    r[4] = r[8];
    f.call(0x8c08da18, fn_8c08da18, 0x8c08d9ec);
initialised:
    r[4] = r[8] + actor::layer::kEffect;
    f.call(0x8c0854e0, fn_8c0854e0, 0x8c08d9f8);
effect_reset:
    r[8] += actor::layer::kSize;
    r[9] -= 1;
    f.loop_head(0x8c08d9e0);
    goto next_layer;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08da18) {
    Fn f(ctx, mem, resume_pc, 0x8c08da18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08da18: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    namespace l = actor::layer;
    r[0] = 0;
    r[1] = 1;
    f.st8(r[4] + l::kByte10, r[1]);
    f.st8(r[4] + l::kActive, r[0]);
    f.st16(r[4] + l::kFrameWord, 0xffff);
    f.st8(r[4] + l::kDrawBits, r[0]);
    f.st16(r[4] + l::kHalf0a, r[0]);
    f.st16(r[4] + l::kOffsetX, r[0]);
    f.st16(r[4] + l::kOffsetY, r[0]);
    f.st8(r[4] + l::kByte13, r[0]);
    f.st8(r[4] + l::kByte14, r[0]);
    f.st8(r[4] + l::kFlipBits, r[0]);
    f.st32(r[4] + l::kWord00, r[0]);
    for (u32 i = 0; i < 4; ++i) f.st8(r[4] + l::kEffect + i, r[0]);
    f.st8(r[4] + l::kEffect + actor::effect::kByte4, 0xff);
    f.st16(r[4] + l::kEffect + actor::effect::kWord14, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08daae) {
    Fn f(ctx, mem, resume_pc, 0x8c08daae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08daae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    namespace l = actor::layer;
    f.st8(r[4] + l::kActive, f.ld8(r[5] + l::kActive));
    f.st16(r[4] + l::kFrameWord, f.ld16(r[5] + l::kFrameWord));
    f.st8(r[4] + l::kDrawBits, f.ld8(r[5] + l::kDrawBits));
    for (u32 off : {l::kHalf0a, l::kOffsetX, l::kOffsetY}) f.st16(r[4] + off, f.ld16(r[5] + off));
    for (u32 off : {l::kByte13, l::kByte14, l::kFlipBits}) f.st8(r[4] + off, f.ld8(r[5] + off));
    f.st32(r[4] + l::kWord00, f.ld32(r[5] + l::kWord00));
    for (u32 i = 0; i <= actor::effect::kByte4; ++i) f.st8(r[4] + l::kEffect + i, f.ld8(r[5] + l::kEffect + i));
    r[1] = f.ld16(r[5] + l::kEffect + actor::effect::kWord14);
    f.st16(r[4] + l::kEffect + actor::effect::kWord14, r[1]);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08d9c8, fn_8c08d9c8, 0x8c08da18),
    TAVUN_ROW(0x8c08da18, fn_8c08da18, 0x8c08daae),
    TAVUN_ROW(0x8c08daae, fn_8c08daae, 0x8c08db72),
};

}  // namespace orvex::gen
