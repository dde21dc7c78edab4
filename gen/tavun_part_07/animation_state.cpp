// The AnimationState. A request only records the number and the start-pending bit; the start
// (from the per-frame update) refuses under an animation hold or past the index's bound,
// otherwise points the state at the animation's first FrameRecord and resets the frame part.
#include "gen/tavun_part_07/animation_state.h"

#include "gen/records/animation.h"
#include "gen/units.h"

namespace orvex::gen {

TAVUN_FUNCTION(fn_8c082310) {
    Fn f(ctx, mem, resume_pc, 0x8c082310);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082310: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4]);
    f.st32(r[4], r[1] + 2);
    r[0] = f.ld16(r[1]);
    return f.rts();
}

// Bytes +0x12 to +0x1f upwards, then frame_mode and frame_ops.
TAVUN_FUNCTION(fn_8c082330) {
    Fn f(ctx, mem, resume_pc, 0x8c082330);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082330: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    for (u32 off = animation::kFrameCount; off < animation::kFramePartEnd; ++off) f.st8(r[4] + off, r[0]);
    f.st16(r[4] + animation::kFrameMode, r[0]);
    f.st16(r[4] + animation::kFrameOps, r[0]);
    return f.rts();
}

// The fields in this order, then the frame reset on the same record.
TAVUN_FUNCTION(fn_8c0823c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0823c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0823c0: goto entry;
    case 0x8c0823f8: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = 0;
    f.st32(r[4] + animation::kFrameOffset, r[0]);
    f.st32(r[4] + animation::kLoopOffset, r[0]);
    f.st32(r[4] + animation::kStateFlags, r[0]);
    f.st16(r[4] + animation::kRequestedAnim, r[0]);
    f.st8(r[4] + animation::kCollisionBitsPrev, r[0]);
    f.st16(r[4] + animation::kBox4Request, 0xffff);
    f.call(0x8c082330, fn_8c082330, 0x8c0823f8);
reset:
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: 8 bytes, u16 [+6] = r4, [+0] = r5.
TAVUN_FUNCTION(fn_8c0825e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0825e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0825e4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st16(r[15] + 6, r[4]);
    f.st32(r[15], r[5]);
    f.st16(r[5] + animation::kRequestedAnim, f.ld16(r[15] + 6));
    r[1] = f.ld32(r[5] + animation::kStateFlags) | animation::kStartPending;
    f.st32(r[5] + animation::kStateFlags, r[1]);
    r[0] = 0;
    r[15] += 8;
    return f.rts();
}

// Frame: push pr, 16 bytes: [+12] = the state, [+8] and [+4] = the section, u16 [+2] = the bound.
TAVUN_FUNCTION(fn_8c082664) {
    Fn f(ctx, mem, resume_pc, 0x8c082664);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082664: goto entry;
    case 0x8c0826d0: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 4, r[5]);
    f.st16(r[15] + 2, f.ld32(r[5]));
    r[0] = u32(-1);
    if ((f.ld32(r[4] + animation::kStateFlags) & animation::kAnimationHold) != 0) goto done;
    r[1] = f.ld16(r[4] + animation::kRequestedAnim);
    if (f.ld16(r[15] + 2) < r[1]) goto done;  // both sign-extended: the unsigned 16-bit order
    f.st8(animation::kA029Count, 0);
    r[2] = f.ld32(r[15] + 4) + 4 + 4 * (r[1] & 0xffff);
    r[2] = f.ld32(r[2]);
    f.st32(r[4] + animation::kFrameOffset, r[2]);
    f.st32(r[4] + animation::kLoopOffset, r[2]);
    r[1] = f.ld32(r[4] + animation::kStateFlags) & ~animation::kFinished;
    f.st32(r[4] + animation::kStateFlags, r[1]);
    f.call(0x8c082330, fn_8c082330, 0x8c0826d0);
reset:
    r[0] = 1;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0826e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0826e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0826e4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + animation::kFrameMode);
    r[1] = r[5] != 0 ? r[1] | animation::kFastTimer : r[1] & ~animation::kFastTimer;
    f.st16(r[4] + animation::kFrameMode, r[1]);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c082310, fn_8c082310, 0x8c082330),
    TAVUN_ROW(0x8c082330, fn_8c082330, 0x8c0823c0),
    TAVUN_ROW(0x8c0823c0, fn_8c0823c0, 0x8c082408),
    TAVUN_ROW(0x8c0825e4, fn_8c0825e4, 0x8c082616),
    TAVUN_ROW(0x8c082664, fn_8c082664, 0x8c0826e4),
    TAVUN_ROW(0x8c0826e4, fn_8c0826e4, 0x8c082712),
};

}  // namespace orvex::gen
