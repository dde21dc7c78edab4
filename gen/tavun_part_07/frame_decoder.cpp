// The frame decoder. Frame (sp = r15 after the prologue): pr at +0x48, r4..r7 at +0x44 down to
// +0x38, the stack arguments at +0x4c (box 0), +0x50 (task) and +0x54 (actor), the cursor at
// +0x34, the layer index at +0x30 and the box index at +0x2c. Header byte 0 is read with pc
// 0x8c082db6 and every layer's effect index stored with pc 0x8c083028 (the probe keys on both).
#include "gen/tavun_part_07/frame_decoder.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace an = animation;
constexpr u32 kState = 0x44, kSection = 0x40, kLayers = 0x3c, kActorArg = 0x38, kCursor = 0x34;
constexpr u32 kLayerIndex = 0x30, kBoxIndex = 0x2c, kBoxes = 0x4c, kTask = 0x50, kActor = 0x54;
constexpr u32 kFrameSize = 0x48;
constexpr u32 kEffectTable = 0x8c12a850, kChannelTable = 0x8c12a7e0;
constexpr u32 kDeferredReset = 0x8c0c5fcc, kBodyEntry = 0x8c0bd30e;
constexpr u32 kDefaultBodyEntry = 0x8c12a7c0;
constexpr u32 kHeaderPc = 0x8c082db6, kIndexStorePc = 0x8c083028;

u32 slot(Fn& f, u32 off) { return f.ld32(f.r[15] + off); }
void set_slot(Fn& f, u32 off, u32 v) { f.st32(f.r[15] + off, v); }
// The next word at the cursor, zero-extended; the cursor advances by 2.
u32 next_word(Fn& f) {
    const u32 c = slot(f, kCursor);
    set_slot(f, kCursor, c + 2);
    return f.ld16(c) & 0xffff;
}
u32 state_byte(Fn& f, u32 off) { return f.ld8(slot(f, kState) + off) & 0xff; }
u32 sext10(u32 w) { return (w & 0x200) ? (w & 0x3ff) | 0xfc00 : w & 0x3ff; }
u32 layer_at(Fn& f, u32 i) { return slot(f, kLayers) + actor::layer::kSize * i; }
u32 box_at(Fn& f, u32 k) { return slot(f, kBoxes) + actor::kCollisionBoxSize * k; }

// Words 1 and 2 of a box descriptor: offsets (doubled signed bytes) and sizes.
void box_tail(Fn& f, u32 box, u32 w1, u32 w2) {
    f.st16(box, u32(s32(s8(w1 >> 8))));
    f.st16(box + 2, u32(s32(s8(w1))));
    f.st16(box, 2 * f.ld16(box));
    f.st16(box + 2, 2 * f.ld16(box + 2));
    f.st8(box + 7, w2 >> 8);
    f.st8(box + 8, w2);
}
}  // namespace

TAVUN_FUNCTION(fn_8c082d78) {
    Fn f(ctx, mem, resume_pc, 0x8c082d78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082d78: goto entry;
    case 0x8c082e80: goto next_box;
    case 0x8c082e9c: goto box_word0;
    case 0x8c082f40: goto next_effect;
    case 0x8c082f5c: goto effect_done;
    case 0x8c082f80: goto channel1_done;
    case 0x8c082f90: goto channel2_done;
    case 0x8c082fa0: goto next_command;
    case 0x8c082fbc: goto command_queued;
    case 0x8c082fd0: goto next_event;
    case 0x8c082fec: goto event_queued;
    case 0x8c083000: goto deferred_reset;
    case 0x8c083010: goto have_body_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    set_slot(f, kState, r[4]);
    set_slot(f, kSection, r[5]);
    set_slot(f, kLayers, r[6]);
    set_slot(f, kActorArg, r[7]);
    f.st16(r[4] + an::kFrameMode, 0);
    f.st16(r[4] + an::kFrameOps, 0);
    set_slot(f, kCursor, r[5] + f.ld32(r[4] + an::kFrameOffset));
    {
        const u32 a = slot(f, kState), c = slot(f, kCursor);
        f.st8(a + an::kFrameLength, f.ld8_at(kHeaderPc, c));
        f.st16(a + an::kFrameMode, f.ld16(a + an::kFrameMode) | ((f.ld8(c + 1) << 8) & 0xe000));
        if (f.ld16(a + an::kFrameMode) & 0x2000) f.st32(a + an::kLoopOffset, f.ld32(a + an::kFrameOffset));
        for (u32 i = 2; i < 12; ++i) f.st8(a + 0x14 + i, f.ld8(c + i));
        set_slot(f, kCursor, c + 12);
    }
    // Layers: 0 always, 1 and 2 by layer_bits bits 4 and 5.
    for (u32 i = 0; i < 3; ++i) {
        namespace l = actor::layer;
        const u32 layer = layer_at(f, i);
        f.st8(layer + l::kActive, 0);
        if (i > 0 && (state_byte(f, 0x1e) & (0x10 << (i - 1))) == 0) continue;
        f.st8(layer + l::kActive, 1);
        f.st8(layer + l::kFlipBits, 0);
        const u32 w0 = next_word(f);
        f.st8(layer + l::kDrawBits, ((w0 >> 10) & 3) | ((w0 >> 8) & 0xf0));
        f.st16(layer + l::kOffsetX, sext10(w0));
        const u32 w1 = next_word(f);
        f.st16(layer + l::kOffsetY, sext10(w1));
        f.st16(layer + l::kOffsetY, 0u - f.ld16(layer + l::kOffsetY));
        const u32 w2 = next_word(f);
        f.st8(layer + l::kFlipBits, f.ld8(layer + l::kFlipBits) | ((w2 >> 10) & 3));
        f.st8_at(kIndexStorePc, layer + l::kEffect, (w2 >> 12) & 15);
        f.st16(layer + l::kFrameWord, w2 & 0x3ff);
    }
    f.st16(slot(f, kState) + an::kFrameOps, next_word(f));
    // Boxes 0-3: word 0 through the operand reader.
    set_slot(f, kBoxIndex, 0);
next_box:
    r[1] = slot(f, kBoxIndex);
    if (r[1] >= 4) goto far_boxes;
    if ((state_byte(f, 0x1c) & (1u << r[1])) == 0) goto box_done;
    r[4] = r[15] + kCursor;
    f.call(0x8c082310, fn_8c082310, 0x8c082e9c);
box_word0: {
    const u32 box = box_at(f, slot(f, kBoxIndex)), w0 = r[0] & 0xffff;
    f.st8(box + 4, (w0 >> 8) & 0x7f);
    f.st8(box + 5, ((w0 >> 13) & 4) | ((w0 >> 6) & 3));
    f.st8(box + 6, w0 & 0x3f);
    const u32 w1 = next_word(f), w2 = next_word(f);
    box_tail(f, box, w1, w2);
    f.st8(box + 9, 0xff);
}
box_done:
    set_slot(f, kBoxIndex, slot(f, kBoxIndex) + 1);
    f.loop_head(0x8c082e80);
    goto next_box;
far_boxes:
    for (u32 k = 4; k < 6; ++k) {
        if ((state_byte(f, 0x1c) & (1u << k)) == 0) continue;
        const u32 box = box_at(f, k), w0 = next_word(f);
        f.st8(box + 4, w0 >> 8);
        f.st8(box + 6, w0);
        f.st8(box + 5, 0);
        const u32 w1 = next_word(f), w2 = next_word(f);
        box_tail(f, box, w1, w2);
        f.st8(box + 9, 0xff);
    }
    // Layer effects of the layers present, in mode 0 while the flags hold 0x180.
    set_slot(f, kLayerIndex, 0);
next_effect:
    r[1] = slot(f, kLayerIndex);
    if (r[1] >= 3) goto channels;
    if ((f.ld8(layer_at(f, r[1]) + actor::layer::kActive) & 0xff) == 0) goto effect_skipped;
    r[5] = layer_at(f, r[1]) + actor::layer::kEffect;
    r[2] = f.ld32(kEffectTable + 4 * (f.ld8(r[5]) & 0xff));
    r[6] = (f.ld32(slot(f, kState) + an::kStateFlags) & 0x180) != 0 ? 0 : 1;
    r[4] = slot(f, kCursor);
    f.call_reg(r[2], 0x8c082f5c);
effect_done:
    set_slot(f, kCursor, slot(f, kCursor) + r[0]);
effect_skipped:
    set_slot(f, kLayerIndex, slot(f, kLayerIndex) + 1);
    f.loop_head(0x8c082f40);
    goto next_effect;
channels:
    r[6] = (f.ld32(slot(f, kState) + an::kStateFlags) & 0x4800) != 0 ? 0 : 1;
    r[2] = f.ld32(kChannelTable + 4 * ((f.ld16(slot(f, kState) + an::kFrameOps) >> 4) & 15));
    r[5] = slot(f, kActorArg);
    r[4] = slot(f, kCursor);
    f.call_reg(r[2], 0x8c082f80);
channel1_done:
    set_slot(f, kCursor, slot(f, kCursor) + r[0]);
    r[6] = (f.ld32(slot(f, kState) + an::kStateFlags) & 0x4800) != 0 ? 0 : 2;
    r[2] = f.ld32(kChannelTable + 4 * (f.ld16(slot(f, kState) + an::kFrameOps) & 15));
    r[5] = slot(f, kActorArg);
    r[4] = slot(f, kCursor);
    f.call_reg(r[2], 0x8c082f90);
channel2_done:
    set_slot(f, kCursor, slot(f, kCursor) + r[0]);
    if ((f.ld16(slot(f, kState) + an::kFrameOps) & 0x4000) == 0) goto events;
next_command: {
    const u32 w1 = next_word(f), w2 = next_word(f);
    u32 x = (((w1 >> 8) & 0xff) * 2) | (w2 >> 15), y = ((w1 & 0xff) * 2) | ((w2 >> 14) & 1);
    if (x & 0x100) x |= 0xff00;
    if (y & 0x100) y |= 0xff00;
    r[4] = slot(f, kTask);
    r[5] = w2;
    r[6] = u32(s32(s16(x))) * 2;
    r[7] = u32(s32(s16(y))) * 2;
    f.call(0x8c082408, fn_8c082408, 0x8c082fbc);
}
command_queued:
    if (f.ld16(slot(f, kCursor) - 2) & 0x2000) {
        f.loop_head(0x8c082fa0);
        goto next_command;
    }
events:
    if ((f.ld16(slot(f, kState) + an::kFrameOps) & 0x8000) == 0) goto reset_deferred;
next_event: {
    const u32 w1 = next_word(f), w2 = next_word(f);
    r[4] = slot(f, kTask);
    r[5] = (w2 << 16) | w1;
    f.call(0x8c082528, fn_8c082528, 0x8c082fec);
}
event_queued:
    if (f.ld16(slot(f, kCursor) - 2) & 0x8000) {
        f.loop_head(0x8c082fd0);
        goto next_event;
    }
reset_deferred:
    r[4] = slot(f, kActor);
    f.call(kDeferredReset, fn_8c0c5fcc, 0x8c083000);
deferred_reset:
    r[4] = f.ld16(slot(f, kActor) + actor::kCharId);
    r[5] = 0;
    r[6] = state_byte(f, 0x16) & 7;
    f.call(kBodyEntry, fn_8c0bd30e, 0x8c083010);
have_body_entry: {
    const u32 e = r[0] != 0 ? r[0] : kDefaultBodyEntry;
    const u32 box = box_at(f, 6), e0 = f.ld16(e) & 0xffff, e1 = f.ld16(e + 2) & 0xffff,
              e2 = f.ld16(e + 4) & 0xffff;
    f.st8(box + 4, e0 >> 8);
    f.st8(box + 6, 0);
    box_tail(f, box, e1, e2);
}
    {
        const u32 a = slot(f, kState), mode = f.ld16(a + an::kFrameMode) & 0xffff;
        if (mode < 0x4000) {
            f.st32(a + an::kFrameOffset, slot(f, kCursor) - slot(f, kSection));
        } else if ((mode & 0xc000) == 0x8000) {
            f.st32(a + an::kLoopOffset, f.ld32(a + an::kFrameOffset));
        } else {
            f.st32(a + an::kFrameOffset, f.ld32(a + an::kLoopOffset));
        }
        const u32 actor_at = slot(f, kActor), collision = state_byte(f, 0x1b), layer_bits = state_byte(f, 0x1e);
        f.st8(actor_at + actor::kActiveBoxMask, (state_byte(f, 0x1d) & 0x3f) | (collision & 0xc0));
        f.st8(actor_at + actor::kBoxBits3a1, ((collision >> 6) & 3) | ((layer_bits >> 4) & 0x0c));
        f.st8(actor_at + actor::kBoxState3a0, state_byte(f, 0x18));
        f.st8(actor_at + actor::kBoxBits3a2, collision & 0x0f);
        u32 flags = f.ld16(actor_at + actor::kBoxFlags3a4) & ~0x48u;
        if (collision & 0x10) flags |= 0x08;
        if (state_byte(f, 0x1f) & 0x10) flags |= 0x40;
        f.st16(actor_at + actor::kBoxFlags3a4, flags);
        const u32 action_bits = state_byte(f, 0x19);
        u32 f498 = f.ld32(actor_at + actor::kActionFlags498);
        u32 f49c = f.ld32(actor_at + actor::kActionFlags49c) & ~0x20000u;
        if ((f498 & 0x4000) != 0 && (action_bits & 2) == 0) f49c |= 0x20000;
        f.st32(actor_at + actor::kActionFlags49c, f49c);
        f498 = (f498 & ~0x4000u) | ((action_bits & 2) << 13);
        f.st32(actor_at + actor::kActionFlags498, f498);
        const u32 body = state_byte(f, 0x16);
        f49c = f.ld32(actor_at + actor::kActionFlags49c) & ~0xc00u;
        if (body & 0x80) f49c |= 0x400;
        if (body & 0x08) f49c |= 0x800;
        f.st32(actor_at + actor::kActionFlags49c, f49c);
        for (u32 k = 0; k < 6; ++k) {
            const u32 box = box_at(f, k);
            const u32 bf = f.ld8(box + 5) & 0xff;
            f.st8(box + 5, (action_bits & 0x40) ? bf | 0x20 : bf & ~0x20u);
        }
        if (action_bits & 1) f.st8(actor_at + actor::kFacing, f.ld8(actor_at + actor::kFacing) ^ 2);
    }
    r[0] = 0;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c082d78, fn_8c082d78, 0x8c083904),
};

}  // namespace orvex::gen
