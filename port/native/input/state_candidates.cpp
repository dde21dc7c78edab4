// The state candidate selectors as their translated functions run them (1 at entry, 1 per load
// or store, 2 per call, 2 for the return; stores at the routine's own address, but for the two
// initial stores of 0x8c080764 at 0x8c080786 and 0x8c08078e). Each keeps a 12-byte frame with
// the actor at +8 and its result at +4, which starts at 0xffff and is returned sign-extended
// (the early return of 0x8c08026c excepted). A grid cell's table is read at its address, the
// entry count 60 bytes further.
#include "gen/records/actor.h"
#include "port/native/input/candidates.h"
#include "port/native/input/input_steps.h"
#include "port/native/input/row_entry.h"

namespace tavun {
namespace {
namespace act = orvex::gen::actor;

constexpr u32 kMatcher = 0x8c07f724, kChannelOf = 0x8c07a3e2, kInputWord = 0x8c07f67e, kInputColumn = 0x8c07feda,
              kMotionColumn = 0x8c07fe74, kApplyEntry = 0x8c0a5a80;
constexpr u32 kGrid = 0x8c12a4e8, kCounts = 60, kListRow0 = 0x8c12a470, kListRow3 = 0x8c12a494;
constexpr u32 kVerticalTable = 0x8c129888, kVerticalCount = 5, kPlainTable = 0x8c129798, kPlainCount = 10;
constexpr u32 kActor = 8, kResult = 4;

// r4 the actor, r5 the table and r6 the count of `cell`, r7 = 0.
void cell_args(InputSteps& s, u32 cell) {
    u32* r = s.r();
    r[4] = s.ld32(r[15] + kActor);
    r[5] = s.ld32(cell);
    r[6] = s.ld32(cell + kCounts);
    r[7] = 0;
}
// The entry application's arguments: char_id, column, row and the actor.
void apply_args(InputSteps& s, u32 column, u32 row) {
    u32* r = s.r();
    r[7] = s.ld32(r[15] + kActor);
    r[4] = s.ld16s(r[7] + act::kCharId);
    r[5] = column;
    r[6] = row;
}
void leave(InputSteps& s, UniSec4Regs* g) {
    g->r[15] += 12;
    g->pr = s.pop();
}

// The direction list selectors at `self`.
u32 direction_lists(UniSec4Regs* g, UniSec4Calls* calls, u32 self) {
    const bool needs_forward = self == 0x8c080688;
    const u32 list_row = self == 0x8c0805e0 ? kListRow3 : kListRow0;
    const bool watched = self == 0x8c080764;
    InputSteps s(g, calls, self);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 12;
    s.st32(r[15] + kActor, r[4]);
    s.st16_at(watched ? 0x8c080786 : self, r[15] + kResult, 0xffff);
    s.st8_at(watched ? 0x8c08078e : self, r[15] + 3, 0);
    if (!(needs_forward && (s.ld32(r[4] + act::kStateFlags48c) & 0x80000))) {
        r[4] = s.ld32(r[4] + act::kDescriptor);
        s.call(kChannelOf, self + 0x34);
        r[4] = r[0];
        s.call(kInputWord, self + 0x40);
        s.st16(r[15] + 6, r[0]);
        r[4] = s.ld16s(r[15] + 6);
        s.call(kInputColumn, self + 0x4c);
        s.st8(r[15] + 3, r[0]);
        r[2] = s.ld16s(r[15] + 6);
        if (needs_forward ? (r[2] & 0x9) == 0x9 : (r[2] & 0x1) != 0) {
            cell_args(s, list_row + 4 * s.ld8u(r[15] + 3));
            s.call(kMatcher, self + 0x70);
        } else if (r[2] & 0x2) {
            cell_args(s, 0);
            r[5] = kVerticalTable;
            r[6] = kVerticalCount;
            s.call(kMatcher, self + 0x80);
        } else {
            cell_args(s, 0);
            r[5] = kPlainTable;
            r[6] = kPlainCount;
            s.call(kMatcher, self + 0x90);
        }
        s.st16(r[15] + kResult, r[0]);
    }
    r[0] = s.ld16s(r[15] + kResult);
    leave(s, g);
    return s.rts();
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

// Frame: +8 actor, +7 row, +6 column, +4 result, +2 input word.
std::uint32_t uni_8c080120(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c080120);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 12;
    s.st32(r[15] + kActor, r[4]);
    s.st16(r[15] + kResult, 0xffff);
    s.st8(r[15] + 7, 0);
    s.st8(r[15] + 6, 0);
    r[1] = s.ld32(r[4] + act::kStateFlags48c);
    r[2] = (r[1] & 0x80) ? 0 : (r[1] & 0x100) ? 1 : (r[1] & 0x200) ? 2 : (r[1] & 0x400) ? 3 : (r[1] & 0x800) ? 4 : 0;
    s.st8(r[15] + 7, r[2]);
    if (s.ld32(r[4] + act::kMotion1c) != 0) {
        s.call(kMotionColumn, 0x8c080170);
    } else {
        r[4] = s.ld32(r[4] + act::kDescriptor);
        s.call(kChannelOf, 0x8c080186);
        r[4] = r[0];
        s.call(kInputWord, 0x8c080194);
        s.st16(r[15] + 2, r[0]);
        r[4] = s.ld16s(r[15] + 2);
        s.call(kInputColumn, 0x8c0801a2);
    }
    s.st8(r[15] + 6, r[0]);
    const u32 row = s.ld8u(r[15] + 7);
    cell_args(s, kGrid + 12 * row + 4 * s.ld8u(r[15] + 6));
    s.call(kMatcher, 0x8c0801f0);
    s.st16(r[15] + kResult, r[0]);
    r[1] = s.ld32(r[15] + kActor);
    if (s.ld32(r[1] + act::kMotion1c) == 0 && s.ld32(r[1] + act::kMotion24) == 0 &&
        s.ld16u(r[15] + kResult) != 0xffff) {
        const u32 column = s.ld8s(r[15] + 6);
        apply_args(s, column, s.ld8s(r[15] + 7));
        s.call(kApplyEntry, 0x8c080250);
    }
    r[0] = s.ld16s(r[15] + kResult);
    leave(s, g);
    return s.rts();
}

// Frame: +8 actor, +6 input word, +4 result, +3 row, +2 column. Bit 0x2 of +0x498 chooses the
// rows for this call and is cleared before the return.
std::uint32_t uni_8c08026c(UniSec4Regs* g, UniSec4Calls* calls) {
    InputSteps s(g, calls, 0x8c08026c);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 12;
    s.st32(r[15] + kActor, r[4]);
    s.st16(r[15] + kResult, 0xffff);
    s.st8(r[15] + 3, 0);
    s.st8(r[15] + 2, 0);
    if (s.ld32(r[4] + act::kActionFlags498) & 0x20) {
        r[0] = 0xffff;
        leave(s, g);
        return s.rts();
    }
    r[4] = s.ld32(r[4] + act::kDescriptor);
    s.call(kChannelOf, 0x8c08028c);
    r[4] = r[0];
    s.call(kInputWord, 0x8c080298);
    s.st16(r[15] + 6, r[0]);
    r[4] = s.ld32(r[15] + kActor);
    s.call(kMotionColumn, 0x8c0802a4);
    s.st8(r[15] + 2, r[0]);
    r[4] = s.ld32(r[15] + kActor);
    s.call(0x8c080e40, 0x8c0802b0);
    r[1] = s.ld32(r[15] + kActor);
    if (s.ld32(r[1] + act::kStateFlags48c) & 0x380000)
        s.st32(r[1] + act::kActionFlags498, s.ld32(r[1] + act::kActionFlags498) | 0x2);
    r[2] = s.ld16s(r[15] + 6);
    if (s.ld32(r[1] + act::kActionFlags498) & 0x2) r[3] = (r[2] & 0x1) ? 3 : 2;
    else r[3] = (r[2] & 0x3) ? 0 : 1;
    s.st8(r[15] + 3, r[3]);
    const u32 row = s.ld8u(r[15] + 3);
    cell_args(s, kGrid + 12 * row + 4 * s.ld8u(r[15] + 2));
    s.call(kMatcher, 0x8c080370);
    s.st16(r[15] + kResult, r[0]);
    if (s.ld16u(r[15] + kResult) != 0xffff) {
        const u32 column = s.ld8s(r[15] + 2);
        apply_args(s, column, s.ld8s(r[15] + 3));
        s.call(kApplyEntry, 0x8c080398);
        r[4] = s.ld32(r[15] + kActor);
        s.call(0x8c077f92, 0x8c0803a4);
    }
    r[1] = s.ld32(r[15] + kActor);
    s.st32(r[1] + act::kActionFlags498, s.ld32(r[1] + act::kActionFlags498) & ~0x2u);
    r[0] = s.ld16s(r[15] + kResult);
    leave(s, g);
    return s.rts();
}

std::uint32_t uni_8c0803d8(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c0803d8); }
std::uint32_t uni_8c080488(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c080488); }
std::uint32_t uni_8c080534(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c080534); }
std::uint32_t uni_8c0805e0(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c0805e0); }
std::uint32_t uni_8c080688(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c080688); }
std::uint32_t uni_8c080764(UniSec4Regs* g, UniSec4Calls* calls) { return direction_lists(g, calls, 0x8c080764); }

}  // extern "C"

namespace tavun {
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080120)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c08026c)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c0803d8)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080488)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080534)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c0805e0)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080688)
TAVUN_TRANSCRIBED_ROW_ENTRY(8c080764)
}  // namespace tavun
