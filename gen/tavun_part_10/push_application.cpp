// Push application. The loop pushes pr under 16 bytes: +0 ActorRecord, +4 TaskRecord, +8 team
// slot, +12 player. One fighter lowers sp by 52 (no pr): +8 own team slot, +12 own side, u8 +19
// sign bits, +20 other ActorRecord, +24 other TaskRecord, i16 +32 largest push, i16 +34 current
// entry, +36 team slot index, +40 player index, +44 r5, +48 the fighter. Every index lives in
// the frame and is read again at each loop head.
#include "gen/tavun_part_10/push_application.h"

#include <cstdlib>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

namespace gs = game_state;
using namespace collision;

namespace {

constexpr u32 kPlayers = 4;
constexpr u32 kSlots = 3;
constexpr u32 kOutOfPhase3 = 0x38;
constexpr u32 kHandsOver = 0x40;

// Entry [k][t] of the push table of the actor at `a`.
u32 push_entry(u32 a, u32 k, u32 t) { return a + actor::kPushTable382 + 6 * k + 2 * t; }

}  // namespace

TAVUN_FUNCTION(fn_8c0b599a) {
    Fn f(ctx, mem, resume_pc, 0x8c0b599a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b599a: goto entry;
    case 0x8c0b59d4: goto next_slot;
    case 0x8c0b59e0: goto slot;
    case 0x8c0b59f0: goto player;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, 0);
player:
    if (f.ld32(r[15] + 12) >= kPlayers) goto done;
    f.st32(r[15] + 8, 0);
slot:
    if (f.ld32(r[15] + 8) >= kSlots) {
        f.st32(r[15] + 12, f.ld32(r[15] + 12) + 1);
        f.loop_head(0x8c0b59f0);
        goto player;
    }
    f.st32(r[15] + 4, f.ld32(fighter_task_word(f.ld32(r[15] + 12), f.ld32(r[15] + 8))));
    r[1] = f.ld32(r[15] + 4);
    if (r[1] == 0) goto next_slot;
    f.st32(r[15], f.ld32(r[1] + actor_context::kTaskData));
    r[1] = f.ld32(r[15]);
    if (f.ld16(r[1] + actor::kContactFlags3a4) & kOutOfPhase3) goto next_slot;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 12);
    f.call(0x8c0b5a10, fn_8c0b5a10, 0x8c0b59d4);
next_slot:
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    f.loop_head(0x8c0b59e0);
    goto slot;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b5a10) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5a10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5a10: goto entry;
    case 0x8c0b5a60: goto scan_player;
    case 0x8c0b5a80: goto scan_slot;
    case 0x8c0b5b00: goto hand_player;
    case 0x8c0b5b20: goto hand_slot;
    case 0x8c0b5c00: goto clear_player;
    case 0x8c0b5c20: goto clear_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 52;
    f.st32(r[15] + 48, r[4]);
    f.st32(r[15] + 44, r[5]);
    f.st16(r[15] + 34, 0);
    f.st16(r[15] + 32, 0);
    f.st8(r[15] + 19, 0);
    r[1] = f.ld8(f.ld32(r[15] + 48) + actor::kDescriptor) & 0xff;
    f.st32(r[15] + 12, (r[1] >> 2) & 3);
    f.st32(r[15] + 8, (r[1] >> 4) & 3);
    if (f.ld16(f.ld32(r[15] + 48) + actor::kContactFlags3a4) & kHandsOver) {
        f.st8(r[15] + 19, 3);
        goto hand_over;
    }
    f.st32(r[15] + 40, 0);
scan_player:
    if (f.ld32(r[15] + 40) >= kPlayers) goto scanned;
    f.st32(r[15] + 36, 0);
scan_slot:
    if (f.ld32(r[15] + 36) >= kSlots) {
        f.st32(r[15] + 40, f.ld32(r[15] + 40) + 1);
        f.loop_head(0x8c0b5a60);
        goto scan_player;
    }
    r[1] = push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 40), f.ld32(r[15] + 36));
    f.st16(r[15] + 34, f.ld16(r[1]));
    r[2] = f.ld16(r[15] + 34);
    if (s16_of(r[2]) < 0) f.st8(r[15] + 19, f.ld8(r[15] + 19) | 2);
    if (s16_of(r[2]) > 0) f.st8(r[15] + 19, f.ld8(r[15] + 19) | 1);
    r[3] = static_cast<u32>(std::abs(s16_of(r[2])));
    if (!(s16_of(f.ld16(r[15] + 32)) > static_cast<s32>(r[3]))) f.st16(r[15] + 32, r[3]);
    f.st32(r[15] + 36, f.ld32(r[15] + 36) + 1);
    f.loop_head(0x8c0b5a80);
    goto scan_slot;
scanned:
    if ((f.ld8(r[15] + 19) & 0xff) == 3) goto hand_over;
    if (s16_of(f.ld16(r[15] + 32)) == 0) goto out;
    r[1] = f.ld32(r[15] + 48);
    r[2] = f.ld16(r[1] + actor::kX);
    r[3] = f.ld16(r[15] + 32);
    f.st16(r[1] + actor::kX, (f.ld8(r[15] + 19) & 1) ? r[2] + r[3] : r[2] - r[3]);
    if (s16_of(f.ld16(r[1] + actor::kX)) < s16_of(f.ld16(gs::kViewXMin)))
        f.st16(r[1] + actor::kX, f.ld16(gs::kViewXMin));
    if (s16_of(f.ld16(gs::kViewXMax)) < s16_of(f.ld16(r[1] + actor::kX)))
        f.st16(r[1] + actor::kX, f.ld16(gs::kViewXMax));
    f.st32(r[15] + 40, 0);
clear_player:
    if (f.ld32(r[15] + 40) >= kPlayers) goto out;
    f.st32(r[15] + 36, 0);
clear_slot:
    if (f.ld32(r[15] + 36) >= kSlots) {
        f.st32(r[15] + 40, f.ld32(r[15] + 40) + 1);
        f.loop_head(0x8c0b5c00);
        goto clear_player;
    }
    f.st16(push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 40), f.ld32(r[15] + 36)), 0);
    f.st32(r[15] + 36, f.ld32(r[15] + 36) + 1);
    f.loop_head(0x8c0b5c20);
    goto clear_slot;
hand_over:
    f.st32(r[15] + 40, 0);
hand_player:
    if (f.ld32(r[15] + 40) >= kPlayers) goto out;
    f.st32(r[15] + 36, 0);
hand_slot:
    if (f.ld32(r[15] + 36) >= kSlots) {
        f.st32(r[15] + 40, f.ld32(r[15] + 40) + 1);
        f.loop_head(0x8c0b5b00);
        goto hand_player;
    }
    r[1] = push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 40), f.ld32(r[15] + 36));
    f.st16(r[15] + 34, f.ld16(r[1]));
    f.st32(r[15] + 24, f.ld32(fighter_task_word(f.ld32(r[15] + 40), f.ld32(r[15] + 36))));
    r[2] = f.ld32(r[15] + 24);
    if (r[2] != 0) {
        f.st32(r[15] + 20, f.ld32(r[2] + actor_context::kTaskData));
        r[2] = push_entry(f.ld32(r[15] + 20), f.ld32(r[15] + 12), f.ld32(r[15] + 8));
        f.st16(r[2], f.ld16(r[2]) - f.ld16(r[15] + 34));
    }
    f.st16(push_entry(f.ld32(r[15] + 48), f.ld32(r[15] + 40), f.ld32(r[15] + 36)), 0);
    f.st32(r[15] + 36, f.ld32(r[15] + 36) + 1);
    f.loop_head(0x8c0b5b20);
    goto hand_slot;
out:
    r[15] += 52;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b599a, fn_8c0b599a, 0x8c0b5a10),
    TAVUN_ROW(0x8c0b5a10, fn_8c0b5a10, 0x8c0b5ce4),
};

}  // namespace orvex::gen
