// The simple action candidates. They charge exact cycles (the totals of their native
// versions): the look-ups and command candidates they call charge their own. T is left as the
// caller had it wherever no total fixes it.
#include "gen/tavun_part_06/action_candidates.h"

#include "gen/records/fighter_control.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "gen/tavun_part_07/linked_response.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;

namespace {

constexpr u32 kMinusOne = 0xffffffff;

u32 sign16(u32 v) { return u32(s32(s16(u16(v)))); }

// The pending word at `field`: 13 cycles while held, 20 when empty, 26 when taken.
template <u32 kSelf, u32 kField>
void pending_candidate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    r[3] = kPendingHeld494;
    if (f.ld32(r[4] + actor::kActionFlags494) & kPendingHeld494) {
        const bool f2 = kField == actor::kSignalF2;
        r[1] = f2 ? r[4] : f.ld32(r[4] + actor::kActionFlags494);
        r[2] = f2 ? f.ld32(r[4] + actor::kActionFlags494) : r[4];
        r[0] = kMinusOne;
        f.charge(13);
        return f.rts();
    }
    r[0] = f.ld16(r[4] + kField);
    r[2] = kNoAction;
    if ((r[0] & 0xffff) == kNoAction) {
        r[1] = kNoAction;
        f.charge(20);
        return f.rts();
    }
    r[1] = kField;
    r[3] = r[4];
    f.st16(r[4] + kField, kNoAction);
    f.charge(26);
    return f.rts();
}

// The command candidate each input wrapper guards. The wrapper pushes pr and r4, calls the
// candidate after 14 cycles (20 for the one with the +0x494 gate) and charges 10 for no
// proposal, 11 for one (19 with the team-state request) after it; blocked, 14 in all.
struct Wrapper {
    u32 callee;
    sh4::GuestFn entry;
    u32 called;  // the call's return address
};
constexpr Wrapper wrapper_of(u32 self) {
    switch (self) {
    case 0x8c0779ec: return {0x8c080a6c, fn_8c080a6c, 0x8c077a0a};
    case 0x8c077a44: return {0x8c080d84, fn_8c080d84, 0x8c077a62};
    case 0x8c077a9c: return {0x8c080d10, fn_8c080d10, 0x8c077aba};
    case 0x8c077bfc: return {0x8c080cd0, fn_8c080cd0, 0x8c077c1a};
    case 0x8c077c4e: return {0x8c080842, fn_8c080842, 0x8c077c6c};
    case 0x8c077cb6: return {0x8c07ffd8, fn_8c07ffd8, 0x8c077cd4};
    case 0x8c077d12: return {0x8c080034, fn_8c080034, 0x8c077d3c};
    default: return {0x8c080dd0, fn_8c080dd0, 0x8c077da0};  // 0x8c077d82
    }
}

template <u32 kSelf>
void input_wrapper(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Wrapper kWrapper = wrapper_of(kSelf);
    constexpr bool kStateGate = kSelf == 0x8c077d12;
    constexpr bool kAsksTeamState = kSelf == 0x8c077c4e;
    Fn f(ctx, mem, resume_pc, kSelf, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kWrapper.called: goto called;
    default: return f.miss();
    }
entry:
    r[0] = kMinusOne;
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) {
        f.charge(14);
        return f.rts();
    }
    if (kStateGate && (f.ld32(r[4] + actor::kActionFlags494) & kInputBlocked494)) {
        f.charge(20);
        return f.rts();
    }
    f.push(ctx.pr);
    f.push(r[4]);
    f.charge(kStateGate ? 20 : 14);
    f.call(kWrapper.callee, kWrapper.entry, kWrapper.called);
called:
    r[3] = kNoAction;
    r[0] &= 0xffff;
    ctx.t = r[0] == kNoAction ? 1 : 0;
    if (r[0] == kNoAction) {
        f.charge(10);
    } else if (kAsksTeamState) {
        r[3] = f.ld32(r[15]);
        f.st8(r[3] + kTeamRequestF6, kCommandTeamState);
        r[2] = 0;
        f.st8(r[3] + kSel57d, 0);
        f.charge(19);
    } else {
        f.charge(11);
    }
    r[0] = sign16(r[0]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07794c) { pending_candidate<0x8c07794c, actor::kSignalF2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07799c) { pending_candidate<0x8c07799c, kSignalF4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0779ec) { input_wrapper<0x8c0779ec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077a44) { input_wrapper<0x8c077a44>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077a9c) { input_wrapper<0x8c077a9c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077bfc) { input_wrapper<0x8c077bfc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077c4e) { input_wrapper<0x8c077c4e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077cb6) { input_wrapper<0x8c077cb6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077d12) { input_wrapper<0x8c077d12>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c077d82) { input_wrapper<0x8c077d82>(ctx, mem, resume_pc); }

// Pushes pr and r4; 9 cycles before the team-state look-up, then 12 in action 78, else 25 with
// the call-in ready, 26 with only bit 0, 20 without it. r1 = the offset last tested.
TAVUN_FUNCTION(fn_8c077b92) {
    Fn f(ctx, mem, resume_pc, 0x8c077b92, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077b92: goto entry;
    case 0x8c077ba4: goto looked_up;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.charge(9);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c077ba4);
looked_up:
    r[3] = f.ld32(r[15]);
    if ((f.ld16(r[3] + actor::kActionId) & 0xffff) == kCallInAction) {
        r[1] = actor::kActionId;
        r[0] = 0;
        f.charge(12);
    } else {
        r[1] = team_state::kCallinFlags;
        r[0] = f.ld8(r[0] + team_state::kCallinFlags) & 0xff;
        if (!(r[0] & 1)) {
            r[0] = kMinusOne;
            f.charge(20);
        } else {
            r[2] = team_state::kCallinFlags;
            const bool ready = (r[0] & 2) != 0;
            r[0] = ready ? 0 : kMinusOne;
            f.charge(ready ? 25 : 26);
        }
    }
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr and r4 and keeps the team state record at [sp]. 9 cycles before its look-up, 4
// before the state test (whose look-up follows); then 9 when the test refuses, 26 with the
// call-in ready, else 18 (24 with only bit 0 of the call-in flags) before the animation test
// and 20 or 26 after it.
TAVUN_FUNCTION(fn_8c077af4) {
    Fn f(ctx, mem, resume_pc, 0x8c077af4, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077af4: goto entry;
    case 0x8c077b06: goto looked_up;
    case 0x8c077b12: goto tested;
    case 0x8c077b4e: goto animation_tested;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    f.push(r[4]);
    r[15] -= 4;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.charge(9);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c077b06);
looked_up:
    f.st32(r[15], r[0]);
    r[4] = f.ld32(r[15] + 4);
    f.charge(4);
    f.call(0x8c077b92, fn_8c077b92, 0x8c077b12);
tested:
    if ((r[0] & 0xffff) != 0) {
        r[0] = kMinusOne;
        f.charge(9);
        goto done;
    }
    r[1] = f.ld32(r[15]);
    r[0] = f.ld8(r[1] + team_state::kCallinFlags) & 0xff;
    if ((r[0] & team_state::kCallinReady) == team_state::kCallinReady) {
        r[2] = f.ld32(r[15] + 4);
        f.st8(r[2] + kTeamRequestF6, kCallInTeamState);
        r[0] = kMinusOne;
        f.charge(26);
        goto done;
    }
    f.charge((r[0] & 1) ? 24 : 18);
    r[4] = f.ld32(r[15] + 4) + kAnimationRecord;
    f.call(0x8c083904, fn_8c083904, 0x8c077b4e);
animation_tested:
    if ((r[0] & 0xffff) == 0) {
        r[0] = kMinusOne;
        f.charge(20);
        goto done;
    }
    r[2] = f.ld32(r[15] + 4);
    r[3] = kCallInTeamState;
    f.st8(r[2] + kTeamRequestF6, r[3]);
    r[1] = team_state::kCallinFlags;
    r[4] = r[2] + kAnimationRecord;
    r[0] = kCallInProposal;
    f.charge(26);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07794c, fn_8c07794c, 0x8c07799c),
    TAVUN_ROW(0x8c07799c, fn_8c07799c, 0x8c0779ec),
    TAVUN_ROW(0x8c0779ec, fn_8c0779ec, 0x8c077a44),
    TAVUN_ROW(0x8c077a44, fn_8c077a44, 0x8c077a9c),
    TAVUN_ROW(0x8c077a9c, fn_8c077a9c, 0x8c077af4),
    TAVUN_ROW(0x8c077af4, fn_8c077af4, 0x8c077b92),
    TAVUN_ROW(0x8c077b92, fn_8c077b92, 0x8c077bfc),
    TAVUN_ROW(0x8c077bfc, fn_8c077bfc, 0x8c077c4e),
    TAVUN_ROW(0x8c077c4e, fn_8c077c4e, 0x8c077cb6),
    TAVUN_ROW(0x8c077cb6, fn_8c077cb6, 0x8c077d12),
    TAVUN_ROW(0x8c077d12, fn_8c077d12, 0x8c077d82),
    TAVUN_ROW(0x8c077d82, fn_8c077d82, 0x8c077de4),
};

}  // namespace orvex::gen
