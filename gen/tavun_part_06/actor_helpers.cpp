// Small per-actor helpers of the fight: the post-update that runs the side's gauge step for
// controlled actors and then the stage check and the four box routines; the status-bit step
// entry; the finishing class of the current action, recorded for the side's knock-out counts.
#include "gen/tavun_part_06/actor_helpers.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_07/actor_stage_shift.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_10/contact_state.h"
#include "gen/tavun_part_13/status_bits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSideGaugeStep = 0x8c0a5bf0;  // r4 actor: the side's two team gauges
constexpr u32 kStageReaction = 0x8c087caa;  // r4 actor
constexpr u32 kStatusBitStep = 0x8c0dc6b4;  // r4 actor
constexpr u32 kControllerBits = 0x300;      // player 0x100, computer 0x200

}  // namespace

// Pushes pr and r4 and reloads the actor from the stack before each call.
TAVUN_FUNCTION(fn_8c076808) {
    Fn f(ctx, mem, resume_pc, 0x8c076808);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c076808: goto entry;
    case 0x8c076824: goto gauges;
    case 0x8c07682c: goto stage;
    case 0x8c076834: goto box_countdown_1;
    case 0x8c07683c: goto box_countdown_2;
    case 0x8c076844: goto box_handler_1;
    case 0x8c07684c: goto box_handler_2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    if (!(f.ld32(r[4] + actor::kDescriptor) & kControllerBits)) goto gauges;
    r[4] = f.ld32(r[15]);
    f.call(kSideGaugeStep, fn_8c0a5bf0, 0x8c076824);
gauges:
    r[4] = f.ld32(r[15]);
    f.call(kStageReaction, fn_8c087caa, 0x8c07682c);
stage:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1a16, fn_8c0b1a16, 0x8c076834);
box_countdown_1:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1a64, fn_8c0b1a64, 0x8c07683c);
box_countdown_2:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1ab4, fn_8c0b1ab4, 0x8c076844);
box_handler_1:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1b94, fn_8c0b1b94, 0x8c07684c);
box_handler_2:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c075952) {
    Fn f(ctx, mem, resume_pc, 0x8c075952);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075952: goto entry;
    case 0x8c075962: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = f.ld32(r[15]);
    f.call(kStatusBitStep, fn_8c0dc6b4, 0x8c075962);
stepped:
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// A leaf with an 8-byte frame: +4 the actor.
TAVUN_FUNCTION(fn_8c075974) {
    Fn f(ctx, mem, resume_pc, 0x8c075974);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c075974: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[1] = f.ld8(r[4] + actor::kStatClass3ec) & 0xff;
    r[2] = player::kRecords + player::kB2b + ((f.ld32(r[4] + actor::kDescriptor) >> 2) & 3) * player::kRecordSize;
    switch (r[1]) {
    case 0x00:
    case 0x10:
    case 0x20:
    case 0x30: f.st8(r[2], 0); break;
    case 0x40: f.st8(r[2], 1); break;
    case 0x50: f.st8(r[2], 2); break;
    case 0x60: f.st8(r[2], 3); break;
    default: break;
    }
    r[15] += 8;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c075952, fn_8c075952, 0x8c075974),
    TAVUN_ROW(0x8c075974, fn_8c075974, 0x8c075a2c),
    TAVUN_ROW(0x8c076808, fn_8c076808, 0x8c076870),
};

}  // namespace orvex::gen
