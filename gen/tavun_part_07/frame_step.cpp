// The animation update and frame step, and the side freeze. A = the AnimationState (actor +
// 0x268), H = the first CollisionBox (actor + 0x314, box 4 at H + 40). Values that outlive a
// call live in the guest stack frame.
#include "gen/tavun_part_07/frame_step.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_decoder.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/contact_state.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace an = animation;
constexpr u32 kAnimationSection = 0x8c0bc7b8;
constexpr u32 kBodyEntry = 0x8c0bd30e;
constexpr u32 kFrameDecoder = 0x8c082d78;
constexpr u32 kClearBoxBit0 = 0x8c0b18a4;
constexpr u32 kClearBoxBits12 = 0x8c0b18c0;
constexpr u32 kSideFlags = 0x8c0a42c8;
constexpr u32 kOpponentActor = 0x8c0a3836;
constexpr u32 kDefaultBox4Entry = 0x8c12a7c6;
constexpr u32 kModeFlags = 0x8c27cb84;
constexpr u32 kBox4 = 40;  // from H
constexpr u32 kSlowMotion = 0x8000000;
constexpr u32 kSkipStep = 0x200000;
constexpr u32 kFreeze = 0x3000;
constexpr u32 kLatchA = 0x4000000, kLatchB = 0x2000000;

// frame_timer >= frame_length, both read as signed bytes and compared unsigned.
bool time_up(Fn& f, u32 a) { return f.ld8(a + an::kFrameTimer) >= f.ld8(a + an::kFrameLength); }

// The 8-bit counter at `at` plus one.
void bump8(Fn& f, u32 at) { f.st8(at, f.ld8(at) + 1); }
}  // namespace

// Frame: push pr, 12 bytes: [+8] = the actor, [+4] = the task, [+0] = A.
TAVUN_FUNCTION(fn_8c082616) {
    Fn f(ctx, mem, resume_pc, 0x8c082616);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082638: goto have_section;
    case 0x8c082644: goto started;
    case 0x8c082650: goto stepped;
    case 0x8c082616: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[4] + actor::kAnimationState);
    if ((f.ld32(f.ld32(r[15]) + an::kStateFlags) & an::kStartPending) == 0) goto step;
    r[4] = f.ld16(f.ld32(r[15] + 8) + actor::kCharId);
    f.call(kAnimationSection, fn_8c0bc7b8, 0x8c082638);
have_section:
    r[5] = r[0];
    r[4] = f.ld32(r[15]);
    f.call(0x8c082664, fn_8c082664, 0x8c082644);
started:
step:
    r[4] = f.ld32(r[15] + 8);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0829ac, fn_8c0829ac, 0x8c082650);
stepped:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: push pr, 32 bytes: [+28] = the actor, [+24] = the task, [+20] = A, [+8] = the box
// entry E, [+4] = a halfword scratch, [+0] = H.
TAVUN_FUNCTION(fn_8c0829ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0829ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0829ac: goto entry;
    case 0x8c0829e0: goto a029_emptied;
    case 0x8c0829e8: goto events_emptied;
    case 0x8c082a40: goto have_entry;
    case 0x8c082b00: goto boxes_reset;
    case 0x8c082b80: goto have_section;
    case 0x8c082b90: goto decoded;
    case 0x8c082ba0: goto box_bit_cleared;
    case 0x8c082c00: goto row_moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + 28, r[4]);
    f.st32(r[15] + 24, r[5]);
    f.st32(r[15] + 20, r[4] + actor::kAnimationState);
    f.st32(r[15], r[4] + actor::kCollisionBoxes);
    r[1] = f.ld32(r[15] + 20);
    f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) & ~0x30u);
    f.call(0x8c08249a, fn_8c08249a, 0x8c0829e0);
a029_emptied:
    r[4] = f.ld32(r[15] + 28);
    f.call(0x8c082574, fn_8c082574, 0x8c0829e8);
events_emptied:
    r[1] = f.ld32(r[15] + 20);
    r[2] = f.ld32(r[1] + an::kStateFlags);
    if ((r[2] & an::kAnimationHold) != 0) goto frame_over;
    if ((r[2] & kSkipStep) != 0) {
        f.st32(r[1] + an::kStateFlags, r[2] & ~kSkipStep);
        goto frame_over;
    }
    f.st8(r[1] + 0x19, f.ld8(r[1] + 0x19) & 0x72);  // action_bits
    if ((f.ld16(r[1] + an::kBox4Request) & 0xffff) == 0xffff) {
        r[3] = f.ld8(f.ld32(r[15]) + kBox4 + 9);  // box_source, signed
        if (s32(r[3]) >= 0 && s32(r[3]) < 4) {
            f.st8(r[1] + an::kBoxActive, f.ld8(r[1] + an::kBoxActive) & ~0x10u);
            r[2] = f.ld32(r[15] + 28) + actor::kActiveBoxMask;
            f.st8(r[2], f.ld8(r[2]) & ~0x10u);
        }
        goto frame_end;
    }
    r[4] = f.ld16(f.ld32(r[15] + 28) + actor::kCharId);
    r[5] = 1;
    r[6] = f.ld16(r[1] + an::kBox4Request);
    f.call(kBodyEntry, fn_8c0bd30e, 0x8c082a40);
have_entry: {
    f.st32(r[15] + 8, r[0] != 0 ? r[0] : kDefaultBox4Entry);
    const u32 e = f.ld32(r[15] + 8), box4 = f.ld32(r[15]) + kBox4;
    f.st16(r[15] + 4, f.ld16(e));
    r[2] = f.ld16(r[15] + 4) & 0xffff;
    f.st8(box4 + 4, r[2] >> 8);
    f.st8(box4 + 6, r[2]);
    f.st8(box4 + 5, 0);
    f.st16(r[15] + 4, f.ld16(e + 2));
    r[2] = f.ld16(r[15] + 4) & 0xffff;
    f.st16(box4, u32(s32(s8(r[2] >> 8))));
    f.st16(box4 + 2, u32(s32(s8(r[2]))));
    f.st16(box4, 2 * f.ld16(box4));
    f.st16(box4 + 2, 2 * f.ld16(box4 + 2));
    f.st16(r[15] + 4, f.ld16(e + 4));
    r[2] = f.ld16(r[15] + 4) & 0xffff;
    f.st8(box4 + 7, r[2] >> 8);
    f.st8(box4 + 8, r[2]);
    f.st8(box4 + 9, f.ld16(f.ld32(r[15] + 20) + an::kBox4Request));
}
frame_end:
    r[1] = f.ld32(r[15] + 20);
    if (!time_up(f, r[1])) goto request_consumed;
    if ((f.ld32(r[1] + an::kStateFlags) & an::kStartPending) != 0) {
        r[4] = f.ld32(r[15]);
        f.call(kClearBoxBits12, fn_8c0b18c0, 0x8c082b00);
        goto boxes_reset;
    }
    f.st8(r[1] + an::kFrameTimer, 0);
    bump8(f, r[1] + an::kFrameCount);
    if ((f.ld16(r[1] + an::kFrameMode) & 0xc000) != 0) {
        f.st8(r[1] + an::kFrameCount, 0);
        bump8(f, r[1] + an::kLoopCount);
    }
    goto decode;
boxes_reset:
    r[1] = f.ld32(r[15] + 20);
    f.st8(r[1] + an::kFrameTimer, 0);
    f.st8(r[1] + an::kFrameCount, 0);
    if ((f.ld16(r[1] + an::kFrameMode) & 0xc000) != 0) {
        f.st8(r[1] + an::kFrameCount, 0);
        bump8(f, r[1] + an::kLoopCount);
    }
    f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) & ~an::kStartPending);
    f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) | 0x10);
    r[2] = f.ld32(r[15] + 28) + actor::kActionFlags494;
    f.st32(r[2], f.ld32(r[2]) & 0xff81ffff);
decode:
    r[1] = f.ld32(r[15] + 20);
    f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) | 0x20);
    r[2] = f.ld32(r[15] + 28);
    f.push(r[2]);
    f.push(f.ld32(r[15] + 4 + 24));
    f.push(f.ld32(r[15] + 8));
    f.push(r[2]);
    f.push(r[2] + actor::kSpriteLayers);
    r[4] = f.ld16(r[2] + actor::kCharId);
    f.call(kAnimationSection, fn_8c0bc7b8, 0x8c082b80);
have_section:
    r[5] = r[0];
    r[4] = f.ld32(r[15] + 20 + 20);
    r[6] = f.pop();
    r[7] = f.pop();
    f.call(kFrameDecoder, fn_8c082d78, 0x8c082b90);
decoded:
    r[15] += 12;
    r[4] = f.ld32(r[15]);
    f.call(kClearBoxBit0, fn_8c0b18a4, 0x8c082ba0);
box_bit_cleared:
request_consumed:
    r[1] = f.ld32(r[15] + 20);
    if ((f.ld16(r[1] + an::kBox4Request) & 0xffff) != 0xffff) {
        f.st16(r[1] + an::kBox4Request, 0xffff);
        f.st8(r[1] + an::kBoxActive, f.ld8(r[1] + an::kBoxActive) | 0x10);
        r[2] = f.ld32(r[15] + 28) + actor::kActiveBoxMask;
        f.st8(r[2], f.ld8(r[2]) | (f.ld8(r[1] + an::kBoxActive) & 0x10));
    }
    r[2] = f.ld8(r[1] + an::kCollisionBits);
    if (((r[2] ^ f.ld8(r[1] + an::kCollisionBitsPrev)) & 0x20) != 0) {
        r[4] = f.ld32(f.ld32(r[15] + 28) + actor::kDescriptor);
        r[5] = (r[2] & 0x20) != 0 ? 1 : 0;
        f.call(0x8c08d490, fn_8c08d490, 0x8c082c00);
    }
row_moved:
    r[1] = f.ld32(r[15] + 20);
    f.st8(r[1] + an::kCollisionBitsPrev, f.ld8(r[1] + an::kCollisionBits));
    r[2] = (f.ld16(r[1] + an::kFrameMode) & an::kFastTimer) != 0 ? 5 : 1;
    f.st8(r[1] + an::kFrameTimer, f.ld8(r[1] + an::kFrameTimer) + r[2]);
    if ((f.ld32(f.ld32(r[15] + 28) + actor::kActionFlags494) & kSlowMotion) != 0)
        f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) | kSkipStep);
frame_over:
    r[1] = f.ld32(r[15] + 20);
    r[2] = f.ld16(r[1] + an::kFrameMode) & 0xffff;
    if ((r[2] & 0xc000) == 0 || !time_up(f, r[1])) {
        f.st16(r[1] + an::kFrameMode, r[2] & 0xff7f);
    } else {
        f.st16(r[1] + an::kFrameMode, r[2] | 0x80);
        if ((r[2] & 0xc000) == 0xc000)
            f.st32(r[1] + an::kStateFlags, f.ld32(r[1] + an::kStateFlags) | an::kFinished);
    }
    r[0] = 0;
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

// Side freeze. Frame: push pr, 16 bytes: [+12] = the actor, [+8] = the task, [+4] = the own
// side's flag word, [+0] = the freeze word f.
TAVUN_FUNCTION(fn_8c082712) {
    Fn f(ctx, mem, resume_pc, 0x8c082712);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082712: goto entry;
    case 0x8c082730: goto have_own;
    case 0x8c0827c0: goto have_opponent;
    case 0x8c0827d0: goto have_opponent_flags;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15], 0);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kSideFlags, fn_8c0a42c8, 0x8c082730);
have_own: {
    f.st32(r[15] + 4, r[0] & 0xffff);
    const u32 a = f.ld32(r[15] + 12), w = f.ld32(r[15] + 4);
    r[1] = f.ld32(a + actor::kActionFlags498) & ~kLatchA;
    if ((w & 0x2000) != 0 && (w & 0x400) == 0) r[1] |= kLatchA;
    f.st32(a + actor::kActionFlags498, r[1]);
    r[2] = f.ld32(a + actor::kDescriptor);
    if ((r[2] & actor::kTeamFighterClasses) != 0) {
        r[1] &= ~kLatchB;
        if ((w & 0x20) != 0 && (w & 0x4) == 0) r[1] |= kLatchB;
        f.st32(a + actor::kActionFlags498, r[1]);
        f.st32(r[15], w);
        goto decide;
    }
    if ((r[2] & actor::kSideLinkedClasses) == 0) {
        f.st32(a + actor::kActionFlags498, r[1] & ~kLatchB);
        goto decide;
    }
    r[4] = r[2];
    f.call(kOpponentActor, fn_8c0a3836, 0x8c0827c0);
}
have_opponent:
    r[4] = f.ld32(r[0] + actor::kDescriptor);
    f.call(kSideFlags, fn_8c0a42c8, 0x8c0827d0);
have_opponent_flags: {
    const u32 a = f.ld32(r[15] + 12), opp = r[0] & 0xffff;
    r[1] = f.ld32(a + actor::kActionFlags498);
    if ((f.ld16(f.ld32(r[15] + 8) + task::kAge) & 0xffff) == 0) r[1] &= ~kLatchB;
    else if ((r[1] & kLatchB) == 0 && (opp & 0x20) == 0) r[1] |= kLatchB;
    f.st32(a + actor::kActionFlags498, r[1]);
    f.st32(r[15], opp | f.ld32(r[15] + 4));
}
decide: {
    const u32 a = f.ld32(r[15] + 12), fw = f.ld32(r[15]);
    const u32 flags = a + actor::kStateFlags270;
    f.st32(flags, f.ld32(flags) & ~kFreeze);
    r[1] = f.ld32(a + actor::kActionFlags498);
    if (((r[1] & kLatchA) != 0 && (fw & 0x2000) != 0) || ((r[1] & kLatchB) != 0 && (fw & 0x20) != 0) ||
        ((f.ld32(r[15] + 4) & 0x200) != 0 && (f.ld32(kModeFlags) & 3) != 0))
        f.st32(flags, f.ld32(flags) | kFreeze);
}
    r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c082616, fn_8c082616, 0x8c082664),
    TAVUN_ROW(0x8c082712, fn_8c082712, 0x8c0829ac),
    TAVUN_ROW(0x8c0829ac, fn_8c0829ac, 0x8c082d78),
};

}  // namespace orvex::gen
