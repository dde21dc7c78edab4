// Team panel: starts the side's first panel element (by side and whether the team has one
// member) and waits on it; the PlayerRecord's panel flag switches to the four-element panel.
#include "gen/tavun_part_09/team_panel.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
namespace pw = fight_display::panel_work;

// Panel elements: side 0, else side 1; a one-member team has its own first two.
u32 first_element(u32 side, bool single) { return side == 0 ? (single ? 54 : 43) : (single ? 56 : 48); }
u32 four_elements(u32 side) { return side == 0 ? 44 : 49; }  // and the three after it

void prepare_start(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 1;
    f.r[6] = fd::kElementGroup;
}
bool single(Fn& f) { return (f.ld8(f.r[12] + player::kSize) & 0xff) == 1; }

}  // namespace

// r14 = work record, r13 = side, r12 = its PlayerRecord; r0-r7 are left as scratch.
TAVUN_FUNCTION(fn_8c0a6f8c) {
    constexpr u32 kStart = 0x8c06154c;
    constexpr u32 kFirstStarted = 0x8c0a6ff4;
    constexpr u32 kTested = 0x8c0a7014;
    constexpr u32 kSecondStarted = 0x8c0a7044;
    constexpr u32 kFour1 = 0x8c0a7074;
    constexpr u32 kFour2 = 0x8c0a7084;
    constexpr u32 kFour3 = 0x8c0a7094;
    constexpr u32 kFour4 = 0x8c0a70a4;
    Fn f(ctx, mem, resume_pc, 0x8c0a6f8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a6f8c: goto entry;
    case kFirstStarted: goto first_started;
    case kTested: goto tested;
    case kSecondStarted: goto second_started;
    case kFour1: goto four1;
    case kFour2: goto four2;
    case kFour3: goto four3;
    case kFour4: goto four4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + task::kData);
    r[13] = f.ld32(r[14] + pw::kSide);
    r[12] = player::record(r[13]);
    if ((f.ld32(r[12] + player::kFlags0c) & fd::kFlagsPanel) != 0) f.st8(r[14] + pw::kState, 32);
    switch (f.ld8(r[14] + pw::kState) & 0xff) {
    case 0:
        r[4] = first_element(r[13], single(f));
        f.st8(r[14] + pw::kElement, r[4]);
        prepare_start(f, r[4]);
        f.call(kStart, fn_8c06154c, kFirstStarted);
    first_started:
        f.st8(r[14] + pw::kState, 1);
        [[fallthrough]];
    case 1:
        r[4] = f.ld8(r[14] + pw::kElement) & 0xff;
        r[5] = fd::kElementGroup;
        f.call(0x8c06175a, fn_8c06175a, kTested);
    tested:
        if (r[0] != 0) f.st8(r[14] + pw::kState, 1);
        break;
    case 16:
        prepare_start(f, first_element(r[13], single(f)) + 1);
        f.call(kStart, fn_8c06154c, kSecondStarted);
    second_started:
        f.st8(r[14] + pw::kState, 17);
        break;
    case 32:
        prepare_start(f, four_elements(r[13]));
        f.call(kStart, fn_8c06154c, kFour1);
    four1:
        prepare_start(f, four_elements(r[13]) + 1);
        f.call(kStart, fn_8c06154c, kFour2);
    four2:
        prepare_start(f, four_elements(r[13]) + 2);
        f.call(kStart, fn_8c06154c, kFour3);
    four3:
        prepare_start(f, four_elements(r[13]) + 3);
        f.call(kStart, fn_8c06154c, kFour4);
    four4:
        f.st8(r[14] + pw::kState, 33);
        break;
    default:
        break;
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a6f8c, fn_8c0a6f8c, 0x8c0a71bc),
};

}  // namespace orvex::gen
