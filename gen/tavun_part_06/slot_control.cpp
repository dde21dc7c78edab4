// Slot-control routines driven by the action-candidate selectors, and the out-of-view check.
// Every routine: the frame of slot_control_steps.h, the fighter F from the slot's descriptor,
// the per-frame fighter control, its own checks (team-state requests), the selector's action
// started through the fighter action switch, then the status-bit step. Call sites return to
// self + 4k, each a resume point naming the block after it.
#include "gen/tavun_part_06/slot_control.h"

#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/frame_control.h"
#include "gen/tavun_part_06/slot_control_steps.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/action_selectors.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace slot_control;

namespace {

constexpr u32 kActionSwitch = 0x8c06e3a8;
constexpr u32 kLeaveState = 8;
constexpr u32 kStandingState = 2;
constexpr u32 kOutOfViewState = 5;
constexpr u32 kOutOfViewAction = 0x57;
constexpr u32 kHeldMask = 0x2020;       // PlayerRecord.flags_12: request groups A and C active
constexpr u32 kViewMargin = 128;

// The slot's side, from the kept descriptor.
u32 slot_side(Fn& f) { return (f.ld32(f.r[15] + kDescriptor) >> 2) & 3; }

// TeamStateRecord.callin_flags &= 0xfc.
void clear_callin(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + kTeam) + team_state::kCallinFlags;
    r[2] = f.ld8(r[1]) & 0xfc;
    f.st8(r[1], r[2]);
}

// The steps 5 alternatives after the animation-bound actions: action 0 or 5, bit 9 of
// action_flags_494, and (where asked) bit 1 of state_flags_490.
bool standing_alternatives(Fn& f, bool with_490) {
    u32* r = f.r;
    r[2] = f.ld16(fighter(f) + actor::kActionId);
    if (s32(r[2]) == 0 || s32(r[2]) == 5) return true;
    if (f.ld32(fighter(f) + actor::kActionFlags494) & 0x200) return true;
    return with_490 && (f.ld32(fighter(f) + actor::kStateFlags490) & 0x2);
}

// The selector routines after the two above: optional checks before the selection (team
// state 2 when the fighter's state ends), optional out-of-view check after it.
struct Selecting {
    u32 self;
    bool through_task;     // F from the fighter-context task, else from the fighter look-up
    bool checks;           // the standing checks before the selection
    u32 bound[3];          // the animation-bound actions (0 ends the list)
    bool with_490;         // bit 1 of state_flags_490 also requests
    bool clear_facing;     // bits 0x3c of the facing byte cleared with the request
    bool out_of_view;      // the out-of-view check after the selection
    u32 selector;
    sh4::GuestFn selector_fn;
};

constexpr Selecting kSelecting[] = {
    {0x8c076004, true, true, {65, 69, 77}, false, false, false, 0x8c0a4518, fn_8c0a4518},
    {0x8c0761c0, false, true, {84, 0, 0}, true, true, false, 0x8c0a45e4, fn_8c0a45e4},
    {0x8c07636c, false, true, {73, 0, 0}, false, false, false, 0x8c0a46d0, fn_8c0a46d0},
    {0x8c076154, false, false, {0, 0, 0}, false, false, true, 0x8c0a4580, fn_8c0a4580},
    {0x8c076304, false, false, {0, 0, 0}, false, false, true, 0x8c0a466c, fn_8c0a466c},
    {0x8c076450, false, false, {0, 0, 0}, false, false, true, 0x8c0a4734, fn_8c0a4734},
};

constexpr const Selecting& selecting_of(u32 self) {
    for (const Selecting& row : kSelecting)
        if (row.self == self) return row;
    throw "no row for this routine";
}

bool is_bound(const Selecting& c, u32 action) {
    for (u32 b : c.bound)
        if (b != 0 && s32(action) == s32(b)) return true;
    return false;
}

}  // namespace

// The routine given at creation: identity switch, per-frame control, the fighter's x for its
// side, an action from the main selector (held in signal_f4 while request group A or C is
// active), status bits.
TAVUN_FUNCTION(fn_8c075a2c) {
    constexpr u32 kSelf = 0x8c075a2c;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 4: goto after_lookup;
    case kSelf + 8: goto after_char;
    case kSelf + 12: goto after_data;
    case kSelf + 16: goto after_identity;
    case kSelf + 20: goto after_control;
    case kSelf + 24: goto after_select;
    case kSelf + 28: goto after_flags;
    case kSelf + 32: goto after_start;
    case kSelf + 36: goto after_status;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a377a, fn_8c0a377a, kSelf + 4);
after_lookup:
    keep_fighter_of_task(f);
    if (!(f.ld32(fighter(f) + actor::kActionFlags498) & fighter_control::kIdentitySwitch)) goto after_identity;
    if (f.ld16(fighter(f) + actor::kActionId) != 0) goto after_identity;
    identity_source(f);
    f.call(0x8c0a4a38, fn_8c0a4a38, kSelf + 8);
after_char:
    identity_char(f);
    f.call(0x8c0bca62, fn_8c0bca62, kSelf + 12);
after_data:
    identity_data(f);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 16);
after_identity:
    pass_fighter(f);
    f.call(kFighterControl, fn_8c076870, kSelf + 20);
after_control:
    r[1] = player::record(slot_side(f)) + player::kField1f0;
    f.st16(r[1], f.ld16(fighter(f) + actor::kX));
    pass_fighter(f);
    f.call(0x8c0a4410, fn_8c0a4410, kSelf + 24);
after_select:
    if (!proposed(r[0])) goto after_start;
    set_local(f, r[0]);
    r[4] = f.ld32(fighter(f) + actor::kDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, kSelf + 28);
after_flags:
    if (r[0] & kHeldMask) {
        f.st16(fighter(f) + fighter_control::kSignalF4, local(f));
        goto after_start;
    }
    set_next_action(f, local(f));
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 32);
after_start:
    pass_fighter(f);
    f.call(0x8c075952, fn_8c075952, kSelf + 36);
after_status:
    close_frame(f);
    return f.rts();
}

// Leave and call-in decisions before the selection: team state 8 to leave, 2 back to standing,
// and no selection once the fighter leaves.
TAVUN_FUNCTION(fn_8c075b82) {
    constexpr u32 kSelf = 0x8c075b82;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 4: goto after_lookup;
    case kSelf + 8: goto after_team;
    case kSelf + 12: goto after_control;
    case kSelf + 16: goto after_leave_start;
    case kSelf + 20: goto after_select;
    case kSelf + 24: goto after_start;
    case kSelf + 28: goto after_status;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a377a, fn_8c0a377a, kSelf + 4);
after_lookup:
    keep_fighter_of_task(f);
    set_local(f, 1);
    r[4] = f.ld32(fighter(f) + actor::kDescriptor);
    f.call(0x8c0a36ea, fn_8c0a36ea, kSelf + 8);
after_team:
    f.st32(r[15] + kTeam, r[0]);
    r[1] = f.ld32(player::record(slot_side(f)) + player::kActiveContext);
    f.st32(r[15] + kActive, f.ld32(r[1] + task::kData));
    pass_fighter(f);
    f.call(kFighterControl, fn_8c076870, kSelf + 12);
after_control:
    r[2] = f.ld16(fighter(f) + actor::kActionId);
    if (s32(r[2]) == 81) {
        request_state(f, kLeaveState);
        goto select;
    }
    if (s32(r[2]) == 159 || (f.ld32(fighter(f) + actor::kActionFlags498) & fighter_control::kLeaveRequest498)) {
        if (f.ld32(r[15] + kActive) != fighter(f)) goto leave;
        request_state(f, kStandingState);
        set_next_action(f, 0);
        f.call(kActionSwitch, fn_8c06e3a8, kSelf + 16);
        goto after_leave_start;
    }
    if (s32(r[2]) == 0 || s32(r[2]) == 5) {
        if (f.ld32(r[15] + kActive) != fighter(f)) goto leave;
        request_state(f, kStandingState);
        clear_callin(f);
        goto select;
    }
    if (f.ld32(fighter(f) + actor::kActionFlags494) & 0x201) {
        request_state(f, kStandingState);
        clear_callin(f);
    }
    goto select;
after_leave_start:
    fighter_word(f, actor::kActionFlags498, ~fighter_control::kLeaveRequest498, 0);
    clear_callin(f);
    set_local(f, 0);
    goto select;
leave:
    fighter_word(f, actor::kActionFlags498, ~fighter_control::kLeaveRequest498, 0);
    request_state(f, kLeaveState);
    set_local(f, 0);
select:
    if (local(f) == 0) goto after_start;
    pass_fighter(f);
    f.call(0x8c0a44b4, fn_8c0a44b4, kSelf + 20);
after_select:
    if (!proposed(r[0])) goto after_start;
    set_next_action(f, r[0]);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 24);
after_start:
    pass_fighter(f);
    f.call(0x8c075952, fn_8c075952, kSelf + 28);
after_status:
    close_frame(f);
    return f.rts();
}

// Team state 2 asked for when the fighter's state ends (an animation-bound action whose
// animation ran out, action 0 or 5, or the listed flag bits); the selection; the out-of-view
// check whether or not an action was started.
template <u32 kSelf>
void selecting_routine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Selecting& kS = selecting_of(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 4: goto after_lookup;
    case kSelf + 8: goto after_control;
    case kSelf + 12: goto after_animation;
    case kSelf + 16: goto after_select;
    case kSelf + 20: goto after_start;
    case kSelf + 24: goto after_view;
    case kSelf + 28: goto after_status;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (kS.through_task) {
        f.call(0x8c0a377a, fn_8c0a377a, kSelf + 4);
    } else {
        f.call(0x8c0a3806, fn_8c0a3806, kSelf + 4);
    }
after_lookup:
    if (kS.through_task) {
        keep_fighter_of_task(f);
    } else {
        keep_fighter(f);
    }
    pass_fighter(f);
    f.call(kFighterControl, fn_8c076870, kSelf + 8);
after_control:
    if (!kS.checks) goto select;
    r[2] = f.ld16(fighter(f) + actor::kActionId);
    if (is_bound(kS, r[2])) {
        r[4] = fighter(f) + fighter_control::kAnimationRecord;
        f.call(0x8c083904, fn_8c083904, kSelf + 12);
        goto after_animation;
    }
    if (standing_alternatives(f, kS.with_490)) goto request;
    goto select;
after_animation:
    if (r[0] == 0) goto select;
request:
    if (kS.clear_facing) facing_byte(f, 0xc3, 0);
    request_state(f, kStandingState);
select:
    pass_fighter(f);
    f.call(kS.selector, kS.selector_fn, kSelf + 16);
after_select:
    if (!proposed(r[0])) goto after_start;
    set_next_action(f, r[0]);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 20);
after_start:
    if (!kS.out_of_view) goto after_view;
    pass_fighter(f);
    f.call(0x8c0764b8, fn_8c0764b8, kSelf + 24);
after_view:
    pass_fighter(f);
    f.call(0x8c075952, fn_8c075952, kSelf + 28);
after_status:
    close_frame(f);
    f.rts();
}

TAVUN_FUNCTION(fn_8c076004) { selecting_routine<0x8c076004>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0761c0) { selecting_routine<0x8c0761c0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07636c) { selecting_routine<0x8c07636c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c076154) { selecting_routine<0x8c076154>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c076304) { selecting_routine<0x8c076304>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c076450) { selecting_routine<0x8c076450>(ctx, mem, resume_pc); }

// Out-of-view check of F (r4): bits 0x30 of the facing byte set; more than 128 beyond either
// edge of the view, team state 5 and action 0x57. Frame: pr, then F.
TAVUN_FUNCTION(fn_8c0764b8) {
    constexpr u32 kSelf = 0x8c0764b8;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x40: goto after_start;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[2] = u32(s32(s16(f.ld16(actor_context::kViewLeftX) - kViewMargin)));
    r[3] = u32(s32(s16(f.ld16(actor_context::kViewRightX) + kViewMargin)));
    r[1] = f.ld32(r[15]) + actor::kFacing;
    f.st8(r[1], f.ld8(r[1]) | 0x30);
    r[1] = f.ld16(f.ld32(r[15]) + actor::kX);
    if (s32(r[1]) >= s32(r[2]) && s32(r[1]) <= s32(r[3])) goto after_start;
    r[4] = f.ld32(r[15]);
    f.st8(r[4] + fighter_control::kTeamRequestF6, kOutOfViewState);
    f.st16(r[4] + actor::kNextActionId, kOutOfViewAction);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 0x40);
after_start:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c075a2c, fn_8c075a2c, 0x8c075b82),
    TAVUN_ROW(0x8c075b82, fn_8c075b82, 0x8c075dc8),
    TAVUN_ROW(0x8c076004, fn_8c076004, 0x8c076154),
    TAVUN_ROW(0x8c076154, fn_8c076154, 0x8c0761c0),
    TAVUN_ROW(0x8c0761c0, fn_8c0761c0, 0x8c076304),
    TAVUN_ROW(0x8c076304, fn_8c076304, 0x8c07636c),
    TAVUN_ROW(0x8c07636c, fn_8c07636c, 0x8c076450),
    TAVUN_ROW(0x8c076450, fn_8c076450, 0x8c0764b8),
    TAVUN_ROW(0x8c0764b8, fn_8c0764b8, 0x8c07655c),
};

}  // namespace orvex::gen
