// Reaction countdown and pending action steps: task handlers of a fighter's TaskRecord. Both
// work on the fighter actor F of the descriptor of the task's data record.

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/frame_control.h"
#include "gen/tavun_part_09/action_selectors.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/reaction_steps.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// Callees with no translation yet: reached by address.
constexpr u32 kFighterControl = 0x8c076870;  // r4 fighter actor
constexpr u32 kActionSwitch = 0x8c06e3a8;    // r4 fighter actor: switches to new_actionID
constexpr u32 kLinkedActor = 0x8c0d0514;     // r4 descriptor, r5 index: r0 actor or 0

constexpr u32 kNoAction = 0xffff;
constexpr u32 kTeamDown = 0x20000;    // fight_flags
constexpr u32 kEventRaised = 0x4000;  // object_flags_538: event 3 raised for this fighter
constexpr u32 kGameEvent3 = 3;
constexpr u32 kCountdown57c = 60;

u32 descriptor(Fn& f) { return f.ld32(f.r[14] + actor::kDescriptor); }

}  // namespace

// Reaction countdown step. Frame: r14 then pr pushed; r14 = F once the fighter context is known.
TAVUN_FUNCTION(fn_8c0ac13c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac13c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac13c: goto entry;
    case 0x8c0ac150: goto fighter_found;
    case 0x8c0ac1a0: goto controlled;
    case 0x8c0ac1e0: goto recorded;
    case 0x8c0ac23c: goto selected;
    case 0x8c0ac25c: goto switched;
    case 0x8c0ac268: goto status_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(f.ld32(r[4] + task::kData) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0ac150);
fighter_found:
    r[14] = f.ld32(r[0] + task::kData);
    r[1] = f.ld8(r[14] + actor::kLatchMode57e);
    if (s32(r[1]) > 0) {
        r[1] -= 1;
        f.st8(r[14] + actor::kLatchMode57e, r[1]);
        if ((r[1] & 0xff) == 0) {
            rmw::or32(f, r[14] + actor::kStateFlags270, 0x600);
            r[2] = 0xff;
            f.st8(r[14] + actor::kLatchMode57e, r[2]);
            rmw::or16(f, r[14] + actor::kBits534, 0x400);
        }
    }
    r[4] = r[14];
    f.call(kFighterControl, fn_8c076870, 0x8c0ac1a0);
controlled:
    r[1] = (f.ld8(r[14] + actor::kReactionCountdown57d) - 1) & 0xff;
    f.st8(r[14] + actor::kReactionCountdown57d, r[1]);
    if (r[1] != 0) goto select;
    if (!(f.ld16(r[14] + actor::kBits534) & 0x40)) goto recorded;
    rmw::and16(f, r[14] + actor::kBits534, 0xffbf);
    rmw::or16(f, r[14] + actor::kBits534, 0x2000);
    r[4] = r[14];
    r[5] = f.ld16(r[14] + actor::kBits534);
    f.call(0x8c0abf18, fn_8c0abf18, 0x8c0ac1e0);
recorded:
    if (f.ld32(r[14] + actor::kActionFlags494) & 1) rmw::or32(f, r[14] + actor::kObjectFlags530, 0x80000000);
    if (f.ld32(r[14] + actor::kActionFlags494) & 0x200) r[1] = 2;
    else r[1] = f.ld8(r[14] + actor::kLatchedValue);
    f.st8(r[14] + actor::kSignalF6, r[1]);
select:
    r[4] = r[14];
    f.call(0x8c0a4390, fn_8c0a4390, 0x8c0ac23c);
selected:
    if ((r[0] & 0xffff) == kNoAction) goto switched;
    f.st16(r[14] + actor::kRequestedActionF0, r[0]);
    r[4] = r[14];
    f.call(kActionSwitch, fn_8c06e3a8, 0x8c0ac25c);
switched:
    r[4] = r[14];
    f.call(0x8c075952, fn_8c075952, 0x8c0ac268);
status_done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pending action step. Frame: r14 then pr pushed; r14 = F once the fighter context is known.
// The two linked actors are looked up from two call sites, one per index.
TAVUN_FUNCTION(fn_8c0ac334) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac334);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac334: goto entry;
    case 0x8c0ac348: goto fighter_found;
    case 0x8c0ac36c: goto switched;
    case 0x8c0ac394: goto total_known;
    case 0x8c0ac3e4: goto event_raised;
    case 0x8c0ac414: goto linked_0;
    case 0x8c0ac434: goto linked_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(f.ld32(r[4] + task::kData) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0ac348);
fighter_found:
    r[14] = f.ld32(r[0] + task::kData);
    r[1] = f.ld16(r[14] + actor::kSignalF2) & 0xffff;
    if (r[1] == kNoAction) goto done;
    f.st16(r[14] + actor::kRequestedActionF0, r[1]);
    r[4] = r[14];
    f.call(kActionSwitch, fn_8c06e3a8, 0x8c0ac36c);
switched:
    r[1] = kNoAction;
    f.st16(r[14] + actor::kSignalF2, r[1]);
    r[4] = actor_context::descriptor_side(descriptor(f));
    f.call(0x8c0a3a60, fn_8c0a3a60, 0x8c0ac394);
total_known:
    r[1] = player::record(actor_context::descriptor_side(descriptor(f)));
    r[0] = u32(s32(s16(r[0]))) + (f.ld8(r[1] + player::kSize) & 0xff);
    if (r[0] == 0) {
        r[2] = f.ld32(actor_context::kFightFlags);
        if (!(r[2] & kTeamDown)) f.st32(actor_context::kFightFlags, r[2] | kTeamDown);
        goto done;
    }
    if (f.ld32(r[14] + actor::kObjectFlags538) & kEventRaised) goto done;
    r[4] = kGameEvent3;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0ac3e4);
event_raised:
    rmw::or32(f, player::record(actor_context::descriptor_side(descriptor(f))) + player::kFlags0c, 2);
    r[2] = kCountdown57c;
    f.st8(r[14] + actor::kByte57c, r[2]);
    r[4] = descriptor(f);
    r[5] = 0;
    f.call(kLinkedActor, fn_8c0d0514, 0x8c0ac414);
linked_0:
    if (r[0] != 0) {
        r[2] = kCountdown57c;
        f.st8(r[0] + actor::kByte57c, r[2]);
    }
    r[4] = descriptor(f);
    r[5] = 1;
    f.call(kLinkedActor, fn_8c0d0514, 0x8c0ac434);
linked_1:
    if (r[0] != 0) {
        r[2] = kCountdown57c;
        f.st8(r[0] + actor::kByte57c, r[2]);
    }
    rmw::or32(f, r[14] + actor::kObjectFlags538, kEventRaised);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ac13c, fn_8c0ac13c, 0x8c0ac298),
    TAVUN_ROW(0x8c0ac334, fn_8c0ac334, 0x8c0ac4c2),
};

}  // namespace orvex::gen
