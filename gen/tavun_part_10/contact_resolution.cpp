// Contact resolution: a live taken contact becomes a reaction action, else a live given contact
// against a team fighter a follow-up action; resolving either clears both contact records.

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/script_runner.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/interruption_reset.h"
#include "gen/tavun_part_10/contact_resolution.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/latch_mode.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kEventDispatch = 0x8c0c6338;  // no translation yet: r4 event, operands stacked
constexpr u32 kCharacter38 = 38;
constexpr u32 kCharacterEvent = 224;
constexpr u32 kLive = 2;  // ContactRecord state: to be resolved

constexpr u32 kTaken = actor::kContactReceived36c;
constexpr u32 kGiven = actor::kContactMade35c;
constexpr u32 kTakenIndex = kTaken + collision::contact::kOtherType;     // u8: entry index of the hit item
constexpr u32 kTakenFlags = kTaken + collision::contact::kOtherFlags;    // u8: bit 6 leaves facing bit 1 clear
constexpr u32 kAttacker = kTaken + collision::contact::kOtherActor;      // u32
constexpr u32 kStruck = kGiven + collision::contact::kOtherActor;        // u32
constexpr u32 kGivenIndex = kGiven + collision::contact::kOwnType;       // u8: entry index of the hit item

}  // namespace

// One-shot character event. Frame: r14 then pr pushed; r14 = the actor. The event's three
// operands are pushed below them (target lowest) and removed after the call.
TAVUN_FUNCTION(fn_8c0ad548) {
    Fn f(ctx, mem, resume_pc, 0x8c0ad548);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ad548: goto entry;
    case 0x8c0ad56c: goto fighter_found;
    case 0x8c0ad584: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if ((f.ld16(r[14] + actor::kCharId) & 0xffff) != kCharacter38 || (r[5] & 0xff) != 1) goto done;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0ad56c);
fighter_found:
    f.push(120);
    f.push(0);
    f.push(r[0]);
    r[4] = kCharacterEvent;
    f.call(kEventDispatch, fn_8c0c6338, 0x8c0ad584);
dispatched:
    r[15] += 12;
done:
    r[1] = 0;
    f.st8(r[14] + actor::kScriptByteF7, r[1]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Contact resolution step. Frame: r14, r13, r12, r11 and pr pushed in that order, then 4 bytes
// for the attribute word at [r15] (its address goes to the item lookups). r14 = the actor,
// r13 = the other party, r12 = the result (low 16 bits), r11 = the saved signal_f7.
TAVUN_FUNCTION(fn_8c0ad5a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0ad5a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ad5a8: goto entry;
    case 0x8c0ad5f0: goto substate_cleared;
    case 0x8c0ad600: goto interruption_reset;
    case 0x8c0ad650: goto reaction_found;
    case 0x8c0ad6b0: goto noted;
    case 0x8c0ad6bc: goto character_event_done;
    case 0x8c0ad6d8: goto taken_latch_off;
    case 0x8c0ad6e4: goto taken_records_idle;
    case 0x8c0ad6f4: goto taken_recorded;
    case 0x8c0ad700: goto statistics_done;
    case 0x8c0ad70c: goto taken_chain_done;
    case 0x8c0ad740: goto dropped;
    case 0x8c0ad74c: goto b2b_set;
    case 0x8c0ad758: goto bookkeeping_reset;
    case 0x8c0ad770: goto given_chain_done;
    case 0x8c0ad790: goto follow_up_found;
    case 0x8c0ad7a0: goto follow_up_flagged;
    case 0x8c0ad7ac: goto commands_retargeted;
    case 0x8c0ad7c4: goto given_latch_off;
    case 0x8c0ad7d0: goto given_records_idle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[1] = 0;
    f.st16(r[15], r[1]);
    r[12] = 0xffff;
    if ((f.ld8(r[14] + kTaken) & 0xff) == kLive) goto taken;
    if ((f.ld8(r[14] + kGiven) & 0xff) == kLive) goto given;
    r[0] = u32(-1);
    goto leave;

taken:
    r[13] = f.ld32(r[14] + kAttacker);
    rmw::and32(f, r[14] + actor::kActionFlags498, 0xfffff3ff);
    r[4] = r[14];
    f.call(0x8c079130, fn_8c079130, 0x8c0ad5f0);
substate_cleared:
    r[11] = f.ld8(r[14] + actor::kScriptByteF7);
    r[4] = r[14];
    f.call(0x8c0aaf3c, fn_8c0aaf3c, 0x8c0ad600);
interruption_reset:
    r[1] = 0xffff;
    f.st16(r[14] + actor::kSignalF2, r[1]);
    rmw::and32(f, r[14] + actor::kStateFlags270, 0xffedb7ff);
    f.st32(r[14] + actor::kWord518, r[13]);
    f.st32(r[14] + actor::kWord51c, r[13]);
    if (f.ld16(r[14] + actor::kContactFlags3a4) & 0x200) {
        rmw::or16(f, r[14] + actor::kContactFlags3a4, 0x100);
    }
    r[4] = f.ld32(r[14] + actor::kWord51c);
    r[5] = 1;
    r[6] = f.ld8(r[14] + kTakenIndex) & 0xff;
    r[7] = r[15];
    f.call(0x8c0ac5e8, fn_8c0ac5e8, 0x8c0ad650);
reaction_found:
    r[12] = r[0] & 0xffff;
    if (!(f.ld16(r[15]) & 0x200)) {
        if (f.ld8(r[14] + kTakenFlags) & 0x40) r[1] = f.ld8(r[14] + actor::kFacing) & 0xfd;
        else r[1] = f.ld8(r[14] + actor::kFacing) | 2;
        f.st8(r[14] + actor::kFacing, r[1]);
    }
    rmw::and32(f, r[14] + actor::kObjectFlags530, 0xffefffff);
    if ((f.ld8(r[14] + kTakenIndex) & 0xff) == 1) rmw::or32(f, r[14] + actor::kObjectFlags530, 0x00100000);
    f.st16(r[14] + actor::kActionWord50c, r[12]);
    if (r[12] == 0xffff) goto character_event_done;
    r[4] = r[14];
    f.call(0x8c0ac834, fn_8c0ac834, 0x8c0ad6b0);
noted:
    r[4] = r[14];
    r[5] = r[11];
    f.call(0x8c0ad548, fn_8c0ad548, 0x8c0ad6bc);
character_event_done:
    rmw::or32(f, r[14] + actor::kObjectFlags530, 1);
    r[1] = 0;
    f.st8(r[14] + actor::kLatchMode57e, r[1]);
    f.st8(r[14] + actor::kReactionCountdown57d, r[1]);
    r[4] = r[14];
    r[5] = f.ld8(r[14] + actor::kReactionCountdown57d);
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, 0x8c0ad6d8);
taken_latch_off:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, 0x8c0ad6e4);
taken_records_idle:
    r[1] = f.ld16(r[15]) & 0xffbf;
    f.st16(r[14] + actor::kBits534, r[1]);
    r[4] = r[14];
    r[5] = f.ld16(r[14] + actor::kBits534);
    f.call(0x8c0abf18, fn_8c0abf18, 0x8c0ad6f4);
taken_recorded:
    r[4] = r[13];
    r[5] = 1;
    f.call(0x8c095918, fn_8c095918, 0x8c0ad700);
statistics_done:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = 1;
    f.call(0x8c08d528, fn_8c08d528, 0x8c0ad70c);
taken_chain_done:
    r[1] = 0;
    f.st8(r[14] + actor::kByte28a, r[1]);
    r[0] = u32(s32(s16(r[12])));
    goto leave;

given:
    r[13] = f.ld32(r[14] + kStruck);
    if ((f.ld32(r[13] + actor::kDescriptor) & actor::kTeamFighterClasses) != 0) goto team_fighter;
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, 0x8c0ad740);
dropped:
    r[0] = u32(-1);
    goto leave;
team_fighter:
    r[4] = r[14];
    f.call(0x8c075974, fn_8c075974, 0x8c0ad74c);
b2b_set:
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, 0x8c0ad758);
bookkeeping_reset:
    f.st32(r[14] + actor::kWord518, r[13]);
    f.st32(r[14] + actor::kWord51c, r[13]);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = 0;
    f.call(0x8c08d528, fn_8c08d528, 0x8c0ad770);
given_chain_done:
    r[1] = 0;
    f.st8(r[14] + actor::kByte28a, r[1]);
    r[4] = r[14];
    r[5] = 1;
    r[6] = f.ld8(r[14] + kGivenIndex) & 0xff;
    r[7] = r[15];
    f.call(0x8c0ac53c, fn_8c0ac53c, 0x8c0ad790);
follow_up_found:
    r[12] = r[0] & 0xffff;
    if (r[12] == 0xffff) goto commands_retargeted;
    r[4] = r[14];
    f.call(0x8c0ac7ec, fn_8c0ac7ec, 0x8c0ad7a0);
follow_up_flagged:
    r[4] = r[14];
    r[5] = u32(s32(s16(r[12])));
    f.call(0x8c07f47e, fn_8c07f47e, 0x8c0ad7ac);
commands_retargeted:
    r[1] = 0;
    f.st8(r[14] + actor::kLatchMode57e, r[1]);
    f.st8(r[14] + actor::kReactionCountdown57d, r[1]);
    r[4] = r[14];
    r[5] = f.ld8(r[14] + actor::kReactionCountdown57d);
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, 0x8c0ad7c4);
given_latch_off:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, 0x8c0ad7d0);
given_records_idle:
    r[0] = u32(s32(s16(r[12])));
leave:
    r[15] += 4;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ad548, fn_8c0ad548, 0x8c0ad5a8),
    TAVUN_ROW(0x8c0ad5a8, fn_8c0ad5a8, 0x8c0ad8ae),
};

}  // namespace orvex::gen
