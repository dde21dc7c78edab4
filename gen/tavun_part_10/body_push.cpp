// Body push. Frames (offsets from the lowered sp):
// - driver: pr, then 32 bytes: +0 second ActorRecord, +4 first, +8 second TaskRecord, +12
//   first, +16 second team slot, +20 second player, +24 first team slot, +28 first player.
// - pair step: pr, then 56 bytes: +0 and +4 the matrix indices of the second and first
//   fighters, +8 and +12 the second's slot and side, +16 and +20 the first's, u16 +26 the push,
//   +28 and +32 the second and first body boxes, u16 +38 the box test result, +40 r7, +44 r6,
//   +48 the second ActorRecord, +52 the first.
// - push direction: 32 bytes, no pr: +0 claim word, +4 chosen ActorRecord, i16 +10 tie amount,
//   +12 tie flag, i16 +16 and +18 the second and first body-box centres, u8 +20 and +21 their
//   facing bits, i16 +22 the amount, +24 the second ActorRecord, +28 the first. The centres are
//   single-precision (a fused multiply-add with the facing bit set); fr registers are not used.
// Indices live in the frame and are read again at each loop head and call return.
#include "gen/tavun_part_10/body_push.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/box_overlap.h"
#include "gen/tavun_part_10/contact_parties.h"
#include "gen/tavun_part_10/push_application.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;
namespace gs = game_state;

namespace {

constexpr u32 kPlayers = 4;
constexpr u32 kSlots = 3;
constexpr u32 kOutOfPhase3 = 0x38;

void origin_and_scales(Fn& f, u32 base, u32 a) {
    f.st32(base + party::kOrigin, a);
    f.st32(base + party::kScaleX, f.ld32(a + actor::kScaleX));
    f.st32(base + party::kScaleY, f.ld32(a + actor::kScaleY));
}

u32 push_entry(u32 a, u32 side, u32 slot) { return a + actor::kPushTable382 + 6 * side + 2 * slot; }

// The body-box centre of the fighter at `a`, as a 16-bit value.
u32 body_centre(Fn& f, u32 a) {
    const float x = static_cast<float>(s16_of(f.ld16(a + actor::kX)));
    const float o = static_cast<float>(s16_of(f.ld16(a + actor::kBodyBox + box::kDx)));
    const float s = fpu::from_bits(f.ld32(a + actor::kScaleX));
    const float product = o * s;
    const float b = (f.ld8(a + actor::kFacing) & 2) ? std::fmaf(s, o, x) : x - product;
    return fpu::ftrc_value(b) & 0xffff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b5434) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5434);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5434: goto entry;
    case 0x8c0b5444: goto cleared;
    case 0x8c0b5534: goto next_second_slot;
    case 0x8c0b5550: goto second_slot;
    case 0x8c0b5560: goto second_player;
    case 0x8c0b5570: goto first_slot;
    case 0x8c0b5580: goto first_player;
    case 0x8c0b55b4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.call(0x8c0b53dc, fn_8c0b53dc, 0x8c0b5444);
cleared:
    f.st32(r[15] + 28, 0);
first_player:
    if (static_cast<s32>(f.ld32(r[15] + 28)) >= static_cast<s32>(kPlayers)) goto apply;
    f.st32(r[15] + 24, 0);
first_slot:
    if (static_cast<s32>(f.ld32(r[15] + 24)) >= static_cast<s32>(kSlots)) {
        f.st32(r[15] + 28, f.ld32(r[15] + 28) + 1);
        f.loop_head(0x8c0b5580);
        goto first_player;
    }
    f.st32(r[15] + 12, f.ld32(fighter_task_word(f.ld32(r[15] + 28), f.ld32(r[15] + 24))));
    r[1] = f.ld32(r[15] + 12);
    if (r[1] == 0) goto next_first_slot;
    f.st32(r[15] + 4, f.ld32(r[1] + actor_context::kTaskData));
    r[1] = f.ld32(r[15] + 4);
    if (f.ld16(r[1] + actor::kContactFlags3a4) & kOutOfPhase3) goto next_first_slot;
    fill_party(f, kFirstParty, r[1]);
    f.st32(r[15] + 20, 0);
second_player:
    if (static_cast<s32>(f.ld32(r[15] + 20)) >= static_cast<s32>(kPlayers)) goto next_first_slot;
    f.st32(r[15] + 16, 0);
second_slot:
    if (static_cast<s32>(f.ld32(r[15] + 16)) >= static_cast<s32>(kSlots)) {
        f.st32(r[15] + 20, f.ld32(r[15] + 20) + 1);
        f.loop_head(0x8c0b5560);
        goto second_player;
    }
    f.st32(r[15] + 8, f.ld32(fighter_task_word(f.ld32(r[15] + 20), f.ld32(r[15] + 16))));
    r[1] = f.ld32(r[15] + 8);
    if (r[1] == 0) goto next_second_slot;
    f.st32(r[15], f.ld32(r[1] + actor_context::kTaskData));
    if (f.ld32(r[15] + 8) == f.ld32(r[15] + 12)) goto next_second_slot;
    r[1] = f.ld32(r[15]);
    if (f.ld16(r[1] + actor::kContactFlags3a4) & kOutOfPhase3) goto next_second_slot;
    fill_party(f, kSecondParty, r[1]);
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 28);
    r[7] = f.ld32(r[15] + 20);
    f.call(0x8c0b55ce, fn_8c0b55ce, 0x8c0b5534);
next_second_slot:
    f.st32(r[15] + 16, f.ld32(r[15] + 16) + 1);
    f.loop_head(0x8c0b5550);
    goto second_slot;
next_first_slot:
    f.st32(r[15] + 24, f.ld32(r[15] + 24) + 1);
    f.loop_head(0x8c0b5570);
    goto first_slot;
apply:
    f.call(kPushApplication, fn_8c0b599a, 0x8c0b55b4);
done:
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b55ce) {
    Fn f(ctx, mem, resume_pc, 0x8c0b55ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b55ce: goto entry;
    case 0x8c0b5704: goto tested;
    case 0x8c0b5744: goto directed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 56;
    f.st32(r[15] + 52, r[4]);
    f.st32(r[15] + 48, r[5]);
    f.st32(r[15] + 44, r[6]);
    f.st32(r[15] + 40, r[7]);
    r[1] = f.ld8(f.ld32(r[15] + 52) + actor::kDescriptor) & 0xff;
    f.st32(r[15] + 20, (r[1] >> 2) & 3);
    f.st32(r[15] + 16, (r[1] >> 4) & 3);
    r[1] = f.ld8(f.ld32(r[15] + 48) + actor::kDescriptor) & 0xff;
    f.st32(r[15] + 12, (r[1] >> 2) & 3);
    f.st32(r[15] + 8, (r[1] >> 4) & 3);
    f.st32(r[15] + 4, 4 * f.ld32(r[15] + 20) + f.ld32(r[15] + 16));
    f.st32(r[15], 4 * f.ld32(r[15] + 12) + f.ld32(r[15] + 8));
    origin_and_scales(f, kFirstParty, f.ld32(r[15] + 52));
    origin_and_scales(f, kSecondParty, f.ld32(r[15] + 48));
    r[1] = push_entry(f.ld32(r[15] + 52), f.ld32(r[15] + 12), f.ld32(r[15] + 8));
    if (f.ld16(r[1]) != 0) goto out;
    r[1] = push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 20), f.ld32(r[15] + 16));
    if (f.ld16(r[1]) != 0) goto out;
    f.st32(r[15] + 32, f.ld32(r[15] + 52) + actor::kBodyBox);
    f.st32(r[15] + 28, f.ld32(r[15] + 48) + actor::kBodyBox);
    r[4] = f.ld32(r[15] + 32);
    r[5] = f.ld32(r[15] + 28);
    r[6] = 0;
    f.call(0x8c0b4dc0, fn_8c0b4dc0, 0x8c0b5704);
tested:
    f.st16(r[15] + 38, r[0]);
    if (s16_of(f.ld16(r[15] + 38)) == -1) goto out;
    r[4] = f.ld32(r[15] + 52);
    r[5] = f.ld32(r[15] + 48);
    r[6] = static_cast<u32>(std::abs(s16_of(f.ld16(kOverlapX))));
    f.call(0x8c0b57b8, fn_8c0b57b8, 0x8c0b5744);
directed:
    f.st16(r[15] + 26, r[0]);
    r[2] = static_cast<u32>(s16_of(f.ld16(r[15] + 26)) / 2);
    f.st16(push_entry(f.ld32(r[15] + 52), f.ld32(r[15] + 12), f.ld32(r[15] + 8)), r[2]);
    f.st16(push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 20), f.ld32(r[15] + 16)), 0 - r[2]);
    f.st16(kPairMatrix + 24 * f.ld32(r[15] + 4) + 2 * f.ld32(r[15]), r[2]);
    f.st16(kPairMatrix + 24 * f.ld32(r[15]) + 2 * f.ld32(r[15] + 4), 0 - r[2]);
out:
    r[15] += 56;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b57b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0b57b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b57b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 32;
    f.st32(r[15] + 28, r[4]);
    f.st32(r[15] + 24, r[5]);
    f.st16(r[15] + 22, r[6]);
    f.st16(r[15] + 18, body_centre(f, f.ld32(r[15] + 28)));
    f.st16(r[15] + 16, body_centre(f, f.ld32(r[15] + 24)));
    f.st8(r[15] + 21, f.ld8(f.ld32(r[15] + 28) + actor::kFacing) & 2);
    f.st8(r[15] + 20, f.ld8(f.ld32(r[15] + 24) + actor::kFacing) & 2);
    r[1] = f.ld16(r[15] + 22);
    if (s16_of(f.ld16(r[15] + 18)) < s16_of(f.ld16(r[15] + 16))) {
        f.st16(r[15] + 22, 0 - r[1]);
        goto out;
    }
    if (s16_of(f.ld16(r[15] + 16)) < s16_of(f.ld16(r[15] + 18))) goto out;
    if (f.ld8(r[15] + 21) != f.ld8(r[15] + 20)) {
        if (f.ld8(r[15] + 21) != 0) f.st16(r[15] + 22, 0 - r[1]);
        goto out;
    }
    r[2] = f.ld32(r[15] + 28);
    if (f.ld32(r[2] + actor::kDescriptor) & 0xc) r[2] = f.ld32(r[15] + 24);
    f.st32(r[15] + 4, r[2]);
    f.st32(r[15] + 12, 2);
    f.st16(r[15] + 10, r[1]);
    f.st32(r[15], f.ld32(kEdgeClaimRight));
    r[3] = static_cast<u32>((s16_of(f.ld16(actor_context::kViewRightX)) -
                             s16_of(f.ld16(actor_context::kViewLeftX))) / 2);
    if (s16_of(f.ld16(f.ld32(r[15] + 4) + actor::kX)) < static_cast<s32>(r[3])) {
        f.st32(r[15] + 12, 0);
        f.st16(r[15] + 10, 0 - r[1]);
        f.st32(r[15], f.ld32(kEdgeClaimLeft));
    }
    if ((f.ld32(r[15] + 12) ^ f.ld8(f.ld32(r[15] + 4) + actor::kFacing)) & 2)
        f.st16(r[15] + 10, 0 - f.ld16(r[15] + 10));
    r[2] = f.ld32(r[15]) & 0xc;
    r[3] = f.ld32(f.ld32(r[15] + 28) + actor::kDescriptor) & 0xc;
    f.st16(r[15] + 22, r[2] == r[3] ? f.ld16(r[15] + 10) : 0 - f.ld16(r[15] + 10));
out:
    r[0] = f.ld16(r[15] + 22);
    r[15] += 32;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b5434, fn_8c0b5434, 0x8c0b55ce),
    TAVUN_ROW(0x8c0b55ce, fn_8c0b55ce, 0x8c0b57b8),
    TAVUN_ROW(0x8c0b57b8, fn_8c0b57b8, 0x8c0b599a),
};

}  // namespace orvex::gen
