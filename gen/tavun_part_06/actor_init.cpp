// ActorRecord initialisation: the descriptor, character and empty action words, the action-state
// flag words, then the reset of every sub-record in the guest's order, the combat block last but
// one.
#include "gen/tavun_part_06/actor_init.h"

#include "gen/records/actor.h"
#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_10/contact_state.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_13/cpu_work_area.h"
#include "gen/tavun_part_13/status_bits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// Resets owned by code without a translation yet; each takes the record (or a part of it) in r4.
constexpr u32 kCommandInputReset = 0x8c07f328;
constexpr u32 kPaletteBase = 0x8c0cf0d8;   // r4 descriptor: (side * 3 + slot) * 6 + 2
constexpr u32 kPaletteReset = 0x8c0cf110;  // r4 palette record, r5 base
constexpr u32 kHitReset = 0x8c0aaeac;
constexpr u32 kDeferredReset = 0x8c0c5fe0;
constexpr u32 kStatusBitsReset = 0x8c0dc5dc;
constexpr u32 kOpponentBlockReset = 0x8c0e23bc;

constexpr u32 kEmptyAction = 0xffff;
constexpr u32 kNoSignal = 0xff;

// Frame of fn_8c079474: +8 the actor, +4 the outer counter, +0 the inner one.
constexpr u32 kCombatFirstWord = fighter_gauges::kGaugeBase;
constexpr u32 kCombatWords = 26;
constexpr u32 kCombatTable = 0x4da;  // 2 rows of 3 halfwords
constexpr u32 kCombatBytes = 0x4e6;  // six bytes up to kNoKnockOut

}  // namespace

TAVUN_FUNCTION(fn_8c079474) {
    Fn f(ctx, mem, resume_pc, 0x8c079474);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079474: goto entry;
    case 0x8c0795a0: goto inner_test;
    case 0x8c0795b0: goto outer_test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    for (u32 i = 0; i < kCombatWords; ++i) f.st16(f.ld32(r[15] + 8) + kCombatFirstWord + 2 * i, 0);
    f.st32(r[15] + 4, 0);
outer_test:
    if (s32(f.ld32(r[15] + 4)) >= 2) goto bytes;
    f.st32(r[15], 0);
inner_test:
    if (s32(f.ld32(r[15])) >= 3) goto outer_next;
    r[1] = f.ld32(r[15] + 8) + kCombatTable + 6 * f.ld32(r[15] + 4) + 2 * f.ld32(r[15]);
    f.st16(r[1], 0);
    f.st32(r[15], f.ld32(r[15]) + 1);
    f.loop_head(0x8c0795a0);
    goto inner_test;
outer_next:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    f.loop_head(0x8c0795b0);
    goto outer_test;
bytes:
    r[4] = f.ld32(r[15] + 8);
    for (u32 i = 0; i < 6; ++i) f.st8(r[4] + kCombatBytes + i, 0);
    f.st16(r[4] + fighter_gauges::kHitBudget, 0);
    f.st16(r[4] + fighter_gauges::kHitMax, 0);
    r[15] += 12;
    return f.rts();
}

// Frame below the saved pr: +12 the descriptor, +10 the character's low half, +4 the actor, +0
// the loop counter.
TAVUN_FUNCTION(fn_8c07961e) {
    Fn f(ctx, mem, resume_pc, 0x8c07961e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07961e: goto entry;
    case 0x8c079680: goto first_test;
    case 0x8c079690: goto second_test;
    case 0x8c0796a4: goto command_reset;
    case 0x8c0796ac: goto palette_base;
    case 0x8c0796b4: goto palette_reset;
    case 0x8c0796bc: goto sprite_layers;
    case 0x8c0796c4: goto animation_state;
    case 0x8c0796cc: goto motion;
    case 0x8c0796d4: goto hits;
    case 0x8c0796dc: goto deferred;
    case 0x8c0796e4: goto script;
    case 0x8c0796ec: goto status_bits;
    case 0x8c0796f4: goto opponent_block;
    case 0x8c0796fc: goto substate;
    case 0x8c079704: goto contact;
    case 0x8c07970c: goto combat;
    case 0x8c079714: goto countdown;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st16(r[15] + 10, r[5]);
    f.st32(r[15] + 4, r[6]);
    f.st32(f.ld32(r[15] + 4) + actor::kDescriptor, f.ld32(r[15] + 12));
    f.st16(f.ld32(r[15] + 4) + actor::kCharId, f.ld16(r[15] + 10));
    f.st16(f.ld32(r[15] + 4) + actor::kActionId, 0);
    f.st16(f.ld32(r[15] + 4) + actor::kRequestedActionF0, kEmptyAction);
    f.st16(f.ld32(r[15] + 4) + actor::kSignalF2, kEmptyAction);
    f.st16(f.ld32(r[15] + 4) + actor::kActionF4, kEmptyAction);
    f.st8(f.ld32(r[15] + 4) + actor::kSignalF6, kNoSignal);
    f.st8(f.ld32(r[15] + 4) + actor::kScriptByteF7, 0);
    f.st16(f.ld32(r[15] + 4) + actor::kObjectWord5e2, 0);
    f.st32(r[15], 0);
first_test:
    if (s32(f.ld32(r[15])) >= 3) goto second;
    f.st32(f.ld32(r[15] + 4) + actor::kStateFlags48c + 4 * f.ld32(r[15]), 0);
    f.st32(r[15], f.ld32(r[15]) + 1);
    f.loop_head(0x8c079680);
    goto first_test;
second:
    f.st32(r[15], 0);
second_test:
    if (s32(f.ld32(r[15])) >= 3) goto flags_done;
    f.st32(f.ld32(r[15] + 4) + actor::kActionFlags498 + 4 * f.ld32(r[15]), 0);
    f.st32(r[15], f.ld32(r[15]) + 1);
    f.loop_head(0x8c079690);
    goto second_test;
flags_done:
    f.st8(f.ld32(r[15] + 4) + actor::kStatus4f0, 0);
    r[4] = f.ld32(r[15] + 4);
    f.call(kCommandInputReset, fn_8c07f328, 0x8c0796a4);
command_reset:
    r[4] = f.ld32(f.ld32(r[15] + 4) + actor::kDescriptor);
    f.call(kPaletteBase, fn_8c0cf0d8, 0x8c0796ac);
palette_base:
    r[5] = r[0];
    r[4] = f.ld32(r[15] + 4) + actor::kCells28c;
    f.call(kPaletteReset, fn_8c0cf110, 0x8c0796b4);
palette_reset:
    r[4] = f.ld32(r[15] + 4) + actor::kSpriteLayers;
    r[5] = 3;
    f.call(0x8c08d9c8, fn_8c08d9c8, 0x8c0796bc);
sprite_layers:
    r[4] = f.ld32(r[15] + 4) + actor::kAnimationState;
    f.call(0x8c0823c0, fn_8c0823c0, 0x8c0796c4);
animation_state:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c08408c, fn_8c08408c, 0x8c0796cc);
motion:
    r[4] = f.ld32(r[15] + 4);
    f.call(kHitReset, fn_8c0aaeac, 0x8c0796d4);
hits:
    r[4] = f.ld32(r[15] + 4);
    f.call(kDeferredReset, fn_8c0c5fe0, 0x8c0796dc);
deferred:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c095b80, fn_8c095b80, 0x8c0796e4);
script:
    r[4] = f.ld32(r[15] + 4);
    f.call(kStatusBitsReset, fn_8c0dc5dc, 0x8c0796ec);
status_bits:
    r[4] = f.ld32(r[15] + 4);
    f.call(kOpponentBlockReset, fn_8c0e23bc, 0x8c0796f4);
opponent_block:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c079108, fn_8c079108, 0x8c0796fc);
substate:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0b18f4, fn_8c0b18f4, 0x8c079704);
contact:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c079474, fn_8c079474, 0x8c07970c);
combat:
    r[4] = f.ld32(r[15] + 4) + actor::kShake;
    f.call(0x8c0849a0, fn_8c0849a0, 0x8c079714);
countdown:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c079474, fn_8c079474, 0x8c07961e),
    TAVUN_ROW(0x8c07961e, fn_8c07961e, 0x8c0797c4),
};

}  // namespace orvex::gen
