// Input candidates around the command matcher. Each keeps its result in a 16-bit frame local
// that starts at 0xffff and returns it sign-extended, except the two latest-update candidates,
// which return the matcher's word as it is. Frames are the native versions'.
#include "gen/tavun_part_07/input_candidates.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/call_args.h"
#include "gen/tavun_part_07/command_matcher.h"
#include "gen/tavun_part_07/extended_check.h"
#include "gen/tavun_part_07/state_candidates.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// The matcher candidates: a precondition, the matcher over the table, its low half kept at
// +kResult of the frame below the pushed pr (the actor at +kActor) and returned sign-extended.
struct MatcherCandidate {
    u32 table, count;
    u32 frame, actor, result;
    u32 matched;  // the matcher call's return address
};
constexpr MatcherCandidate candidate_of(u32 self) {
    switch (self) {
    case 0x8c07ffd8: return {0x8c12a2a8, 3, 16, 12, 8, 0x8c08000e};
    case 0x8c080cd0: return {0x8c12a338, 2, 8, 4, 2, 0x8c080cf2};
    default: return {0x8c12a3e0, 4, 8, 4, 2, 0x8c080db0};  // 0x8c080d84
    }
}
bool precondition(Fn& f, u32 self) {
    const u32 actor = f.r[4];
    switch (self) {
    case 0x8c07ffd8:
        return !(f.ld32(actor + actor::kActionFlags494) & 0x400) && !(f.ld32(actor + actor::kStateFlags490) & 0x2);
    case 0x8c080d84: return (f.ld32(actor + actor::kActionFlags494) & 0x1) != 0;
    default: return true;
    }
}

template <u32 Self>
void matcher_candidate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr MatcherCandidate kC = candidate_of(Self);
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kC.matched: goto matched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kC.frame;
    f.st32(r[15] + kC.actor, r[4]);
    f.st16(r[15] + kC.result, 0xffff);
    if (!precondition(f, Self)) goto done;
    call_args(f, f.ld32(r[15] + kC.actor), kC.table, kC.count, 0);
    f.call(0x8c07f724, fn_8c07f724, kC.matched);
matched:
    if (Self == 0x8c07ffd8) f.st32(r[15] + 4, r[0]);
    f.st16(r[15] + kC.result, r[0]);
done:
    r[0] = f.ld16(r[15] + kC.result);
    r[15] += kC.frame;
    ctx.pr = f.pop();
    return f.rts();
}

// The latest-update candidates: an 8-byte frame, +4 actor, +0 the low half; r0 is the
// matcher's word.
template <u32 Self>
void latest_candidate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kFirst = Self == 0x8c080dd0;
    constexpr u32 kMatched = kFirst ? 0x8c080df6 : 0x8c080e2e;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kMatched: goto matched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15], 0xffff);
    call_args(f, r[4], kFirst ? 0x8c12a2f0 : 0x8c12a308, kFirst ? 1 : 2, 1);
    f.call(0x8c07f724, fn_8c07f724, kMatched);
matched:
    f.st16(r[15], r[0]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07ffd8) { matcher_candidate<0x8c07ffd8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080cd0) { matcher_candidate<0x8c080cd0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080d84) { matcher_candidate<0x8c080d84>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080dd0) { latest_candidate<0x8c080dd0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080e08) { latest_candidate<0x8c080e08>(ctx, mem, resume_pc); }

// With state bit 1 of +0x490: the matcher over table 0x8c12a368; a match whose link code has
// any bit of 0x7ffd also requests sub-state 4 for 8. A 16-byte frame below the pushed pr: +12
// actor, +10 result, +4 the matcher's word, +2 its high half.
TAVUN_FUNCTION(fn_8c080d10) {
    Fn f(ctx, mem, resume_pc, 0x8c080d10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080d10: goto entry;
    case 0x8c080d3a: goto matched;
    case 0x8c080d6a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st16(r[15] + 10, 0xffff);
    if (!(f.ld32(r[4] + actor::kStateFlags490) & 0x2)) goto done;
    call_args(f, r[4], 0x8c12a368, 5, 0);
    f.call(0x8c07f724, fn_8c07f724, 0x8c080d3a);
matched:
    f.st32(r[15] + 4, r[0]);
    f.st16(r[15] + 10, r[0]);
    if ((f.ld16(r[15] + 10) & 0xffff) == 0xffff) goto done;
    f.st16(r[15] + 2, f.ld32(r[15] + 4) >> 16);
    if (!(f.ld16(r[15] + 2) & 0x7ffd)) goto done;
    r[4] = f.ld32(r[15] + 12);
    r[5] = 4;
    r[6] = 8;
    f.call(0x8c07914e, fn_8c07914e, 0x8c080d6a);
done:
    r[0] = f.ld16(r[15] + 10);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// The state candidate for the actor's flags; pushes pr and the actor, returns its r0.
TAVUN_FUNCTION(fn_8c080034) {
    Fn f(ctx, mem, resume_pc, 0x8c080034);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080034: goto entry;
    default:
        if (step_at(f.at(), 0x8c0800d0, 8, 8) >= 0) goto done;
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[1] = f.ld32(r[4] + actor::kStateFlags48c);
    if (f.ld32(r[4] + actor::kStateFlags490) & 0x2000) r[2] = 0;
    else if (r[1] & 0x20) r[2] = 1;
    else if (r[1] & 0x1000) r[2] = 2;
    else if (r[1] & 0x10) r[2] = 3;
    else if (r[1] & 0x8) r[2] = 4;
    else if (r[1] & 0x4) r[2] = 5;
    else if (r[1] & 0x380000) r[2] = 6;
    else r[2] = 7;
    r[4] = f.ld32(r[15]);
    switch (r[2]) {  // each from its own call site, all going on at the exit
    case 0: f.call(0x8c080120, fn_8c080120, 0x8c0800d0); break;
    case 1: f.call(0x8c08026c, fn_8c08026c, 0x8c0800d8); break;
    case 2: f.call(0x8c0803d8, fn_8c0803d8, 0x8c0800e0); break;
    case 3: f.call(0x8c080488, fn_8c080488, 0x8c0800e8); break;
    case 4: f.call(0x8c080534, fn_8c080534, 0x8c0800f0); break;
    case 5: f.call(0x8c0805e0, fn_8c0805e0, 0x8c0800f8); break;
    case 6: f.call(0x8c080688, fn_8c080688, 0x8c080100); break;
    default: f.call(0x8c080764, fn_8c080764, 0x8c080108); break;
    }
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Extended command 48 on the actor's channel sets bit 1 of +0x498; always -1. An 8-byte frame
// below the pushed pr: +4 actor, +0 channel.
TAVUN_FUNCTION(fn_8c080e40) {
    Fn f(ctx, mem, resume_pc, 0x8c080e40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080e40: goto entry;
    case 0x8c080e52: goto channel_found;
    case 0x8c080e62: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c080e52);
channel_found:
    f.st32(r[15], r[0]);
    r[4] = r[0];
    r[5] = 48;
    f.call(0x8c07e470, fn_8c07e470, 0x8c080e62);
checked:
    if (r[0] != 0) {
        r[1] = f.ld32(r[15] + 4);
        f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) | 0x2);
    }
    r[0] = 0xffffffff;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Clears the request bits 0-4 of +0x4a0: pushes r4, 12 cycles, r0 = 0x4a0.
TAVUN_FUNCTION(fn_8c080828) {
    Fn f(ctx, mem, resume_pc, 0x8c080828, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080828: goto entry;
    default: return f.miss();
    }
entry:
    f.push(r[4]);
    r[0] = actor::kPendingInput4a0;
    r[1] = f.ld32(r[15]);
    f.st32(r[1] + r[0], f.ld32(r[1] + r[0]) & 0xffffffe0);
    r[4] = f.pop();
    f.charge(12);
    return f.rts();
}

// Switch and special actions: the matcher over the table the option bytes choose, then the
// lowest pending request overrides it (61, 62, 167, or 70 with the member a switch brings in).
// Any action arms pending sub-state 1 for 8. Pushes r8 and pr; an 8-byte frame: +4 actor, +2
// result.
TAVUN_FUNCTION(fn_8c080842) {
    Fn f(ctx, mem, resume_pc, 0x8c080842);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080842: goto entry;
    case 0x8c0808a8: goto matched;
    case 0x8c0808c8: goto matched;
    case 0x8c0808e8: goto matched;
    case 0x8c080990: goto member_chosen;
    case 0x8c0809b0: goto member_chosen;
    case 0x8c0809d0: goto requests_cleared;
    case 0x8c080a40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15] + 2, 0xffff);
    if ((f.ld32(r[4] + actor::kActionFlags494) & 0x600) != 0x600) goto armed;
    if (s32(f.ld8(r[4] + actor::kOption4f1)) >= 0) {
        call_args(f, r[4], 0x8c12a1e8, 8, 0);
        f.call(0x8c07f724, fn_8c07f724, 0x8c0808a8);
    } else if (s32(f.ld8(r[4] + actor::kOption4f2)) >= 0) {
        call_args(f, r[4], 0x8c12a128, 8, 0);
        f.call(0x8c07f724, fn_8c07f724, 0x8c0808c8);
    } else if (s32(f.ld8(r[4] + actor::kOption4f3)) >= 0) {
        call_args(f, r[4], 0x8c12a080, 7, 0);
        f.call(0x8c07f724, fn_8c07f724, 0x8c0808e8);
    } else {
        goto requests;
    }
matched:
    f.st16(r[15] + 2, r[0]);
requests:
    r[1] = f.ld32(r[15] + 4);
    if (f.ld32(r[1] + actor::kActionFlags494) & 0x8000000) goto armed;
    r[2] = f.ld32(r[1] + actor::kPendingInput4a0);
    if (!(r[2] & 0x1f)) goto armed;
    f.st16(r[1] + actor::kPendingWindow39a, 0);
    f.st16(r[1] + actor::kPendingWindow39c, 0);
    // r8 carries the request's action across the clear (and first the member's address).
    if (r[2] & 0x1) r[8] = 61;
    else if (r[2] & 0x2) r[8] = 62;
    else if (r[2] & 0x4) r[8] = 167;
    if (r[2] & 0x7) goto clear;
    r[8] = r[1] + actor::kSwitchMember507;
    r[4] = (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3;
    if (r[2] & 0x8) {
        r[5] = 0;
        f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c080990);
    } else {
        r[5] = 1;
        f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c0809b0);
    }
member_chosen:
    f.st8(r[8], r[0]);
    r[8] = 70;
clear:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c080828, fn_8c080828, 0x8c0809d0);
requests_cleared:
    f.st16(r[15] + 2, r[8]);
armed:
    if ((f.ld16(r[15] + 2) & 0xffff) == 0xffff) goto done;
    r[4] = f.ld32(r[15] + 4);
    f.st16(r[4] + actor::kPendingWindow39a, 0);
    f.st16(r[4] + actor::kPendingWindow39c, 8);
    r[5] = 1;
    r[6] = 8;
    f.call(0x8c07914e, fn_8c07914e, 0x8c080a40);
done:
    r[0] = f.ld16(r[15] + 2);
    r[15] += 8;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07ffd8, fn_8c07ffd8, 0x8c080034),
    TAVUN_ROW(0x8c080034, fn_8c080034, 0x8c080120),
    TAVUN_ROW(0x8c080828, fn_8c080828, 0x8c080842),
    TAVUN_ROW(0x8c080842, fn_8c080842, 0x8c080a6c),
    TAVUN_ROW(0x8c080cd0, fn_8c080cd0, 0x8c080d10),
    TAVUN_ROW(0x8c080d10, fn_8c080d10, 0x8c080d84),
    TAVUN_ROW(0x8c080d84, fn_8c080d84, 0x8c080dd0),
    TAVUN_ROW(0x8c080dd0, fn_8c080dd0, 0x8c080e08),
    TAVUN_ROW(0x8c080e08, fn_8c080e08, 0x8c080e40),
    TAVUN_ROW(0x8c080e40, fn_8c080e40, 0x8c080e90),
};

}  // namespace orvex::gen
