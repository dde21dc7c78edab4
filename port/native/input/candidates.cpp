// The matcher candidates, the dispatcher and the switch and special candidates as their
// translated functions run them (1 at entry, 1 per load or store, 2 per call, 2 for the return;
// the mark clear 12 in all; stores at the routine's own address). Each keeps its result in a
// 16-bit frame word that starts at 0xffff and returns it sign-extended, except the single-frame
// candidate, which returns the matcher's word as it is.
#include "port/native/input/candidates.h"

#include "gen/records/actor.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace act = orvex::gen::actor;

constexpr u32 kMatcher = 0x8c07f724, kSubstateSetter = 0x8c07914e, kMarkClear = 0x8c080828,
              kNextMember = 0x8c0a3cac;

void matcher_args(u32* r, u32 actor, u32 table, u32 count, u32 single) {
    r[4] = actor;
    r[5] = table;
    r[6] = count;
    r[7] = single;
}

// A candidate that runs the matcher over one table when its precondition holds.
struct MatcherCandidate {
    u32 self, table, count, frame, actor, result, matched;
};
constexpr MatcherCandidate kFirstCommands{0x8c07ffd8, 0x8c12a2a8, 3, 16, 12, 8, 0x8c08000e};
constexpr MatcherCandidate kPlainCommands{0x8c080cd0, 0x8c12a338, 2, 8, 4, 2, 0x8c080cf2};
constexpr MatcherCandidate kGuardCommands{0x8c080d84, 0x8c12a3e0, 4, 8, 4, 2, 0x8c080db0};

bool precondition(InputSteps& s, u32 self, u32 actor) {
    switch (self) {
    case 0x8c07ffd8:
        return !(s.ld32(actor + act::kActionFlags494) & 0x400) && !(s.ld32(actor + act::kStateFlags490) & 0x2);
    case 0x8c080d84: return (s.ld32(actor + act::kActionFlags494) & 0x1) != 0;
    default: return true;
    }
}

u32 matcher_candidate(UniSec4Regs* g, UniSec4Calls* calls, const MatcherCandidate& c) {
    InputSteps s(g, calls, c.self);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= c.frame;
    s.st32(r[15] + c.actor, r[4]);
    s.st16(r[15] + c.result, 0xffff);
    if (precondition(s, c.self, r[4])) {
        matcher_args(r, s.ld32(r[15] + c.actor), c.table, c.count, 0);
        s.call(kMatcher, c.matched);
        if (c.self == kFirstCommands.self) s.st32(r[15] + 4, r[0]);
        s.st16(r[15] + c.result, r[0]);
    }
    r[0] = s.ld16s(r[15] + c.result);
    r[15] += c.frame;
    g->pr = s.pop();
    return s.rts();
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c07ffd8(UniSec4Regs* g, UniSec4Calls* calls) { return matcher_candidate(g, calls, kFirstCommands); }
std::uint32_t uni_8c080cd0(UniSec4Regs* g, UniSec4Calls* calls) { return matcher_candidate(g, calls, kPlainCommands); }
std::uint32_t uni_8c080d84(UniSec4Regs* g, UniSec4Calls* calls) { return matcher_candidate(g, calls, kGuardCommands); }

// The newest frame only; an 8-byte frame, +4 actor, +0 the low half; r0 the matcher's word.
std::uint32_t uni_8c080dd0(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080dd0);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 8;
    s.st32(r[15] + 4, r[4]);
    s.st16(r[15], 0xffff);
    matcher_args(r, r[4], 0x8c12a2f0, 1, 1);
    s.call(kMatcher, 0x8c080df6);
    s.st16(r[15], r[0]);
    r[15] += 8;
    g->pr = s.pop();
    return s.rts();
}

// A 16-byte frame: +12 actor, +10 result, +4 the matcher's word, +2 its high half.
std::uint32_t uni_8c080d10(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080d10);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 16;
    s.st32(r[15] + 12, r[4]);
    s.st16(r[15] + 10, 0xffff);
    if (s.ld32(r[4] + act::kStateFlags490) & 0x2) {
        matcher_args(r, r[4], 0x8c12a368, 5, 0);
        s.call(kMatcher, 0x8c080d3a);
        s.st32(r[15] + 4, r[0]);
        s.st16(r[15] + 10, r[0]);
        if (s.ld16u(r[15] + 10) != 0xffff) {
            s.st16(r[15] + 2, s.ld32(r[15] + 4) >> 16);
            if (s.ld16s(r[15] + 2) & 0x7ffd) {
                r[4] = s.ld32(r[15] + 12);
                r[5] = 4;
                r[6] = 8;
                s.call(kSubstateSetter, 0x8c080d6a);
            }
        }
    }
    r[0] = s.ld16s(r[15] + 10);
    r[15] += 16;
    g->pr = s.pop();
    return s.rts();
}

// Pushes pr and the actor; the first state bit that holds picks the selector, each called from
// its own site.
std::uint32_t uni_8c080034(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080034);
    u32* r = g->r;
    s.push(g->pr);
    s.push(r[4]);
    r[1] = s.ld32(r[4] + act::kStateFlags48c);
    if (s.ld32(r[4] + act::kStateFlags490) & 0x2000) r[2] = 0;
    else if (r[1] & 0x20) r[2] = 1;
    else if (r[1] & 0x1000) r[2] = 2;
    else if (r[1] & 0x10) r[2] = 3;
    else if (r[1] & 0x8) r[2] = 4;
    else if (r[1] & 0x4) r[2] = 5;
    else if (r[1] & 0x380000) r[2] = 6;
    else r[2] = 7;
    r[4] = s.ld32(r[15]);
    constexpr u32 kSelectors[] = {0x8c080120, 0x8c08026c, 0x8c0803d8, 0x8c080488,
                                  0x8c080534, 0x8c0805e0, 0x8c080688, 0x8c080764};
    s.call(kSelectors[r[2]], 0x8c0800d0 + 8 * r[2]);
    r[15] += 4;
    g->pr = s.pop();
    return s.rts();
}

// Clears the five command marks of +0x4a0 with r4 pushed; 12 cycles, r0 = 0x4a0.
std::uint32_t uni_8c080828(UniSec4Regs* g, UniSec4Calls*) {
    constexpr u32 pc = 0x8c080828;
    u32* r = g->r;
    r[15] -= 4;
    view::st32(pc, r[15], r[4]);
    r[0] = act::kPendingInput4a0;
    r[1] = view::ld32(r[15]);
    view::st32(pc, r[1] + r[0], view::ld32(r[1] + r[0]) & 0xffffffe0);
    r[4] = view::ld32(r[15]);
    r[15] += 4;
    g->cycles += 12;
    g->pc = g->pr;
    return r[0];
}

// Pushes r8 and pr; an 8-byte frame: +4 actor, +2 result. r8 carries the member byte's address
// across the next-member call, then the fixed result across the mark clear.
std::uint32_t uni_8c080842(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080842);
    u32* r = g->r;
    s.push(r[8]);
    s.push(g->pr);
    r[15] -= 8;
    s.st32(r[15] + 4, r[4]);
    s.st16(r[15] + 2, 0xffff);
    if ((s.ld32(r[4] + act::kActionFlags494) & 0x600) == 0x600) {
        bool matched = true;
        if (s32(s.ld8s(r[4] + act::kOption4f1)) >= 0) {
            matcher_args(r, r[4], 0x8c12a1e8, 8, 0);
            s.call(kMatcher, 0x8c0808a8);
        } else if (s32(s.ld8s(r[4] + act::kOption4f2)) >= 0) {
            matcher_args(r, r[4], 0x8c12a128, 8, 0);
            s.call(kMatcher, 0x8c0808c8);
        } else if (s32(s.ld8s(r[4] + act::kOption4f3)) >= 0) {
            matcher_args(r, r[4], 0x8c12a080, 7, 0);
            s.call(kMatcher, 0x8c0808e8);
        } else {
            matched = false;
        }
        if (matched) s.st16(r[15] + 2, r[0]);
        r[1] = s.ld32(r[15] + 4);
        if (!(s.ld32(r[1] + act::kActionFlags494) & 0x8000000)) {
            r[2] = s.ld32(r[1] + act::kPendingInput4a0);
            if (r[2] & 0x1f) {
                s.st16(r[1] + act::kPendingWindow39a, 0);
                s.st16(r[1] + act::kPendingWindow39c, 0);
                if (r[2] & 0x1) r[8] = 61;
                else if (r[2] & 0x2) r[8] = 62;
                else if (r[2] & 0x4) r[8] = 167;
                if (!(r[2] & 0x7)) {
                    r[8] = r[1] + act::kSwitchMember507;
                    r[4] = (s.ld32(r[1] + act::kDescriptor) >> 2) & 3;
                    r[5] = (r[2] & 0x8) ? 0 : 1;
                    s.call(kNextMember, (r[2] & 0x8) ? 0x8c080990 : 0x8c0809b0);
                    s.st8(r[8], r[0]);
                    r[8] = 70;
                }
                r[4] = s.ld32(r[15] + 4);
                s.call(kMarkClear, 0x8c0809d0);
                s.st16(r[15] + 2, r[8]);
            }
        }
    }
    if (s.ld16u(r[15] + 2) != 0xffff) {
        r[4] = s.ld32(r[15] + 4);
        s.st16(r[4] + act::kPendingWindow39a, 0);
        s.st16(r[4] + act::kPendingWindow39c, 8);
        r[5] = 1;
        r[6] = 8;
        s.call(kSubstateSetter, 0x8c080a40);
    }
    r[0] = s.ld16s(r[15] + 2);
    r[15] += 8;
    g->pr = s.pop();
    r[8] = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c07ffd8)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080034)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080842)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080cd0)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080d10)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080d84)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080dd0)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080828)
}  // namespace tavun
