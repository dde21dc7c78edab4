// Slot-control routines that take their fighter's action from a fixed chain of sources (the
// per-frame object step, the script step, the pending signal_f2) instead of a selector, and the
// off-screen hold that keeps a fighter 320 beyond the view edge it passed. A local go flag
// (frame +0) turns 0 once an action is started; a source is asked only while it is 1. Call
// sites return to self + 4k, each a resume point naming the block after it.
#include <cstddef>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/frame_control.h"
#include "gen/tavun_part_06/slot_control.h"
#include "gen/tavun_part_06/slot_control_steps.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/action_branches.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/tavun_part_10/fighter_contact.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace slot_control;

namespace {

constexpr u32 kActionSwitch = 0x8c06e3a8;
constexpr u32 kCallInState = 6;
constexpr u32 kCallInAction = 80;
constexpr u32 kCallInStart = 149;
constexpr u32 kHoldDistance = 320;

// The off-screen hold up to the command-input clear: flags_3a4 |= 0x20, r4 = F.
void hold_flags(Fn& f) {
    u32* r = f.r;
    r[1] = fighter(f) + actor::kBoxFlags3a4;
    r[2] = f.ld16(r[1]) | 0x20;
    f.st16(r[1], r[2]);
    pass_fighter(f);
}

// The rest of the hold: state_flags_270 |= 4, the facing bits where asked, and F.x moved 320
// beyond the edge it is past (a fighter between the edges stays).
void hold_position(Fn& f, bool facing_bits) {
    u32* r = f.r;
    fighter_word(f, actor::kStateFlags270, ~0u, 0x4);
    if (facing_bits) facing_byte(f, 0xff, 0x3c);
    r[1] = f.ld16(fighter(f) + actor::kX);
    r[2] = f.ld16(actor_context::kViewLeftX);
    if (s32(r[1]) < s32(r[2])) {
        f.st16(fighter(f) + actor::kX, r[2] - kHoldDistance);
        return;
    }
    r[2] = f.ld16(actor_context::kViewRightX);
    if (s32(r[1]) > s32(r[2])) f.st16(fighter(f) + actor::kX, r[2] + kHoldDistance);
}

// The pending signal_f2 (read unsigned), 0xffff when none.
u32 pending_signal(Fn& f) { return f.ld16(fighter(f) + actor::kSignalF2) & 0xffff; }

struct Sourced {
    u32 self;
    bool through_task;    // F from the fighter-context task, else from the fighter look-up
    bool call_in_lead;    // action 80 with its animation run out: team state 6 and action 149
    bool hold;            // the off-screen hold (without the facing bits) and the identity switch
    bool view_when_idle;  // the out-of-view check when no source started an action
};

constexpr Sourced kSourced[] = {
    {0x8c075dc8, true, true, false, false},
    {0x8c075f0c, true, false, false, true},
    {0x8c07655c, false, false, true, false},
};

constexpr const Sourced& sourced_of(u32 self) {
    for (const Sourced& s : kSourced)
        if (s.self == self) return s;
    throw "no row for this routine";
}

}  // namespace

template <u32 kSelf>
void sourced_routine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Sourced& kS = sourced_of(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 4: goto after_lookup;
    case kSelf + 8: goto after_control;
    case kSelf + 12: goto after_input_clear;
    case kSelf + 16: goto after_char;
    case kSelf + 20: goto after_data;
    case kSelf + 24: goto after_identity;
    case kSelf + 28: goto after_animation;
    case kSelf + 32: goto after_lead;
    case kSelf + 36: goto after_object;
    case kSelf + 40: goto after_object_start;
    case kSelf + 44: goto after_script;
    case kSelf + 48: goto after_script_start;
    case kSelf + 52: goto after_signal_start;
    case kSelf + 56: goto after_view;
    case kSelf + 60: goto after_status;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    set_local(f, 1);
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
    if (!kS.hold) goto lead;
    hold_flags(f);
    f.call(0x8c07f328, fn_8c07f328, kSelf + 12);
after_input_clear:
    hold_position(f, false);
    if (!(f.ld32(fighter(f) + actor::kActionFlags498) & fighter_control::kIdentitySwitch)) goto chain;
    identity_source(f);
    f.call(0x8c0a4a38, fn_8c0a4a38, kSelf + 16);
after_char:
    identity_char(f);
    f.call(0x8c0bca62, fn_8c0bca62, kSelf + 20);
after_data:
    identity_data(f);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 24);
after_identity:
    set_local(f, 0);
    goto chain;
lead:
    if (!kS.call_in_lead) goto chain;
    if (s32(f.ld16(fighter(f) + actor::kActionId)) != s32(kCallInAction)) goto chain;
    r[4] = fighter(f) + fighter_control::kAnimationRecord;
    f.call(0x8c083904, fn_8c083904, kSelf + 28);
after_animation:
    if (s32(r[0]) <= 0) goto chain;
    request_state(f, kCallInState);
    set_next_action(f, kCallInStart);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 32);
after_lead:
    set_local(f, 0);
chain:
    if (local(f) == 0) goto tail;
    pass_fighter(f);
    f.call(kObjectStep, fn_8c0ae4ee, kSelf + 36);
after_object:
    if (!proposed(r[0])) goto script;
    set_next_action(f, r[0]);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 40);
after_object_start:
    set_local(f, 0);
script:
    if (local(f) == 0) goto tail;
    pass_fighter(f);
    f.call(kScriptStep, fn_8c09df02, kSelf + 44);
after_script:
    if (!proposed(r[0])) goto signal;
    set_next_action(f, r[0]);
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 48);
after_script_start:
    set_local(f, 0);
signal:
    if (local(f) == 0) goto tail;
    if (pending_signal(f) == kNoAction) goto tail;
    set_next_action(f, pending_signal(f));
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 52);
after_signal_start:
    set_local(f, 0);
tail:
    if (!kS.view_when_idle || local(f) == 0) goto after_view;
    pass_fighter(f);
    f.call(0x8c0764b8, fn_8c0764b8, kSelf + 56);
after_view:
    pass_fighter(f);
    f.call(0x8c075952, fn_8c075952, kSelf + 60);
after_status:
    close_frame(f);
    f.rts();
}

TAVUN_FUNCTION(fn_8c075dc8) { sourced_routine<0x8c075dc8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c075f0c) { sourced_routine<0x8c075f0c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07655c) { sourced_routine<0x8c07655c>(ctx, mem, resume_pc); }

// The off-screen hold with the facing bits, and only the pending signal as a source.
TAVUN_FUNCTION(fn_8c076728) {
    constexpr u32 kSelf = 0x8c076728;
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 4: goto after_lookup;
    case kSelf + 8: goto after_control;
    case kSelf + 12: goto after_input_clear;
    case kSelf + 16: goto after_start;
    case kSelf + 20: goto after_status;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a3806, fn_8c0a3806, kSelf + 4);
after_lookup:
    keep_fighter(f);
    pass_fighter(f);
    f.call(kFighterControl, fn_8c076870, kSelf + 8);
after_control:
    hold_flags(f);
    f.call(0x8c07f328, fn_8c07f328, kSelf + 12);
after_input_clear:
    hold_position(f, true);
    if (pending_signal(f) == kNoAction) goto after_start;
    set_next_action(f, pending_signal(f));
    f.call(kActionSwitch, fn_8c06e3a8, kSelf + 16);
after_start:
    pass_fighter(f);
    f.call(0x8c075952, fn_8c075952, kSelf + 20);
after_status:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c075dc8, fn_8c075dc8, 0x8c075f0c),
    TAVUN_ROW(0x8c075f0c, fn_8c075f0c, 0x8c076004),
    TAVUN_ROW(0x8c07655c, fn_8c07655c, 0x8c076728),
    TAVUN_ROW(0x8c076728, fn_8c076728, 0x8c076808),
};

}  // namespace orvex::gen
