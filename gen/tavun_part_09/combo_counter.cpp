// Combo counter: follows the side's combo hit count, scores the action statistics into a combo
// bonus once no combo runs, and drives the combo display's element chain (opening, refresh on
// every growth, closing, and a final element chosen by the count shown).
#include "gen/tavun_part_09/combo_counter.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kCover = 0x8c0a89cc;
constexpr u32 kSide = 0;     // work bytes
constexpr u32 kState = 1;
constexpr u32 kAwaited = 2;
// Frame: the score table's copy at [r15] (132 bytes), the tens-changed flag at [r15 + 132].
constexpr u32 kTableCopy = 0;
constexpr u32 kTensChanged = 132;
constexpr u32 kFrame = 136;

// Element of side 0, or of side 1 for any other side.
u32 element(Fn& f, u32 side0, u32 side1) { return f.r[13] == 0 ? side0 : side1; }
u32 state(Fn& f) { return f.ld8(f.r[14] + kState) & 0xff; }
void set_state(Fn& f, u32 s) { f.st8(f.r[14] + kState, s); }
void prepare_start(Fn& f, u32 e) {
    f.r[4] = e;
    f.r[5] = 1;
    f.r[6] = fd::kElementGroup;
}
void prepare_done_test(Fn& f) {
    f.r[4] = f.ld8(f.r[14] + kAwaited) & 0xff;
    f.r[5] = fd::kElementGroup;
}
u32 count(Fn& f) { return f.ld8(f.r[12] + player::kComboFlag) & 0xff; }
u32 previous(Fn& f) { return f.ld8(f.r[12] + fd::kComboPrev) & 0xff; }
// The final element by the count shown; 0 below 10.
u32 final_element(Fn& f) {
    const u32 shown = f.ld8(f.r[12] + fd::kComboShown) & 0xff;
    if (shown > 29) return element(f, 22, 29);
    if (shown > 19) return element(f, 21, 28);
    if (shown >= 10) return element(f, 23, 30);
    return 0;
}

// The bonus of the side's action statistics, read with the score table's frame copy at `table`.
u32 bonus(Fn& f, u32 table) {
    u32 sum = 0;
    for (u32 i = 0; i < fd::kActionStatCount; ++i) {
        const u32 stat = f.r[12] + player::kActionStats + fd::kActionStatSize * i;
        const u32 row = table + fd::kComboScoreSize * i;
        const s32 uses = s32(f.ld16(stat));
        if (uses == 0) continue;
        sum += f.ld32(row);
        if (uses >= 2) {
            u32 k = f.ld16(stat + 2) - 1;
            if ((f.ld16(stat + 4) & 0xffff) != 0) k += f.ld32(row + 8);
            sum += k * f.ld32(row + 4);
        }
    }
    return sum;
}

}  // namespace

// r14 = the value (1 while element 7 or 8 is in use), r13 = the element.
TAVUN_FUNCTION(fn_8c0a89cc) {
    constexpr u32 kTested7 = 0x8c0a89e4;
    constexpr u32 kTested8 = 0x8c0a89f8;
    constexpr u32 kElementHead = 0x8c0a8a10;
    constexpr u32 kSet = 0x8c0a8a24;
    Fn f(ctx, mem, resume_pc, 0x8c0a89cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a89cc: goto entry;
    case kTested7: goto tested7;
    case kTested8: goto tested8;
    case kElementHead: goto set;
    case kSet: goto was_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[4] = 7;
    r[5] = fd::kElementGroup;
    f.call(0x8c0617a4, fn_8c0617a4, kTested7);
tested7:
    r[14] = 1;
    if (r[0] != 0) goto elements;
    r[4] = 8;
    r[5] = fd::kElementGroup;
    f.call(0x8c0617a4, fn_8c0617a4, kTested8);
tested8:
    r[14] = r[0] != 0 ? 1 : 0;
elements:
    r[13] = 21;
set:
    r[4] = r[13];
    r[5] = r[14];
    r[6] = fd::kElementGroup;
    f.call(0x8c0611f8, fn_8c0611f8, kSet);
was_set:
    r[13] += 1;
    if (r[13] <= 36) {
        f.loop_head(kElementHead);
        goto set;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = work, r13 = side (the work byte sign-extended), r12 = its PlayerRecord, r11 = the
// count's tens digit, then the bonus; r0-r7 are scratch.
TAVUN_FUNCTION(fn_8c0a8b88) {
    constexpr u32 kCopied = 0x8c0a8bb4;
    constexpr u32 kCountDivided = 0x8c0a8c34;
    constexpr u32 kCountTens = 0x8c0a8c44;
    constexpr u32 kPreviousDivided = 0x8c0a8c54;
    constexpr u32 kPreviousTens = 0x8c0a8c64;
    constexpr u32 kAccumulated = 0x8c0a8d04;
    constexpr u32 kStatsCleared = 0x8c0a8d14;
    constexpr u32 kOpeningStarted = 0x8c0a8e04;
    constexpr u32 kOpeningCovered = 0x8c0a8e14;
    constexpr u32 kOpeningTested = 0x8c0a8e24;
    constexpr u32 kRefreshStarted = 0x8c0a8e44;
    constexpr u32 kRefresh2Started = 0x8c0a8e54;
    constexpr u32 kTensStarted = 0x8c0a8e64;
    constexpr u32 kRefreshCovered = 0x8c0a8e74;
    constexpr u32 kRefreshTested = 0x8c0a8e84;
    constexpr u32 kShownCovered = 0x8c0a8e94;
    constexpr u32 kClosingStarted = 0x8c0a8ea4;
    constexpr u32 kClosingCovered = 0x8c0a8eb4;
    constexpr u32 kClosingTested = 0x8c0a8ec4;
    constexpr u32 kFinalStarted = 0x8c0a8ed4;
    constexpr u32 kFinalCovered = 0x8c0a8ee4;
    constexpr u32 kFinalTested = 0x8c0a8ef4;
    Fn f(ctx, mem, resume_pc, 0x8c0a8b88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a8b88: goto entry;
    case kCopied: goto copied;
    case kCountDivided: goto count_divided;
    case kCountTens: goto count_tens;
    case kPreviousDivided: goto previous_divided;
    case kPreviousTens: goto previous_tens;
    case kAccumulated: goto accumulated;
    case kStatsCleared: goto display;
    case kOpeningStarted: goto opening_started;
    case kOpeningCovered: goto opening_covered;
    case kOpeningTested: goto opening_tested;
    case kRefreshStarted: goto refresh_started;
    case kRefresh2Started: goto refresh2_started;
    case kTensStarted: goto tens_started;
    case kRefreshCovered: goto refresh_covered;
    case kRefreshTested: goto refresh_tested;
    case kShownCovered: goto done;
    case kClosingStarted: goto closing_started;
    case kClosingCovered: goto closing_covered;
    case kClosingTested: goto closing_tested;
    case kFinalStarted: goto final_started;
    case kFinalCovered: goto final_covered;
    case kFinalTested: goto final_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = f.ld32(r[4] + task::kData);
    r[0] = fd::kComboScoreSize * fd::kActionStatCount;
    r[1] = r[15] + kTableCopy;
    r[2] = fd::kComboScoreTable;
    f.call(0x8c0fc598, fn_8c0fc598, kCopied);
copied:
    f.st32(r[15] + kTensChanged, 0);
    r[13] = f.ld8(r[14] + kSide);
    r[12] = player::record(r[13]);
    // The count update: the first matching case.
    if (count(f) == 2 && previous(f) == 1) {
        f.st8(r[12] + fd::kComboShown, count(f));
        set_state(f, 0);
        goto bonus;
    }
    if (count(f) >= 3 && count(f) != previous(f)) {
        if (count(f) > fd::kComboMax) f.st8(r[12] + player::kComboFlag, fd::kComboMax);
        f.st8(r[12] + fd::kComboShown, count(f));
        if (state(f) == 0 || state(f) == 1) goto bonus;
        set_state(f, 16);
        r[1] = f.ld8(r[12] + player::kComboFlag);
        r[0] = 10;
        f.call(0x8c0fc218, libc_sdiv, kCountDivided);
    count_divided:
        r[1] = r[0];
        r[0] = 10;
        f.call(0x8c0fc374, libc_smod, kCountTens);
    count_tens:
        r[11] = r[0];
        r[1] = f.ld8(r[12] + fd::kComboPrev);
        r[0] = 10;
        f.call(0x8c0fc218, libc_sdiv, kPreviousDivided);
    previous_divided:
        r[1] = r[0];
        r[0] = 10;
        f.call(0x8c0fc374, libc_smod, kPreviousTens);
    previous_tens:
        if (r[0] != r[11]) f.st32(r[15] + kTensChanged, 1);
        goto bonus;
    }
    if (count(f) == 0) {
        if (previous(f) >= 2) f.st8(r[12] + fd::kComboShown, previous(f));
        if (state(f) == 18) set_state(f, 32);
    }
bonus:
    if (count(f) != 0) goto display;
    r[11] = bonus(f, r[15] + kTableCopy);
    if (r[11] == 0) goto display;
    r[4] = r[13];
    r[5] = r[11];
    f.call(0x8c0a5e94, fn_8c0a5e94, kAccumulated);
accumulated:
    f.st32(r[12] + fd::kBonus, r[11]);
    r[4] = r[13];
    f.call(0x8c094958, fn_8c094958, kStatsCleared);
display:
    switch (state(f)) {
    case 0: goto opening;
    case 1: goto opening_wait;
    case 16: goto refresh;
    case 17: goto refresh_wait;
    case 18: goto shown;
    case 32: goto closing;
    case 33: goto closing_wait;
    case 48: goto final;
    case 49: goto final_wait;
    default: goto done;
    }
opening:
    prepare_start(f, element(f, 25, 32));
    f.call(kStart, fn_8c06154c, kOpeningStarted);
opening_started:
    f.st8(r[14] + kAwaited, element(f, 25, 32));
    set_state(f, 1);
opening_wait:
    r[4] = r[14];
    f.call(kCover, fn_8c0a89cc, kOpeningCovered);
opening_covered:
    prepare_done_test(f);
    f.call(kDone, fn_8c06175a, kOpeningTested);
opening_tested:
    if (r[0] != 0) set_state(f, 16);
    goto done;
refresh:
    prepare_start(f, element(f, 35, 36));
    f.call(kStart, fn_8c06154c, kRefreshStarted);
refresh_started:
    prepare_start(f, element(f, 24, 31));
    f.call(kStart, fn_8c06154c, kRefresh2Started);
refresh2_started:
    if (f.ld32(r[15] + kTensChanged) != 0) {
        prepare_start(f, element(f, 27, 34));
        f.call(kStart, fn_8c06154c, kTensStarted);
    }
tens_started:
    f.st8(r[14] + kAwaited, element(f, 24, 31));
    set_state(f, 17);
refresh_wait:
    r[4] = r[14];
    f.call(kCover, fn_8c0a89cc, kRefreshCovered);
refresh_covered:
    prepare_done_test(f);
    f.call(kDone, fn_8c06175a, kRefreshTested);
refresh_tested:
    if (r[0] != 0) set_state(f, 18);
    goto done;
shown:
    r[4] = r[14];
    f.call(kCover, fn_8c0a89cc, kShownCovered);
    goto done;
closing:
    prepare_start(f, element(f, 26, 33));
    f.call(kStart, fn_8c06154c, kClosingStarted);
closing_started:
    f.st8(r[14] + kAwaited, element(f, 26, 33));
    set_state(f, 33);
closing_wait:
    r[4] = r[14];
    f.call(kCover, fn_8c0a89cc, kClosingCovered);
closing_covered:
    prepare_done_test(f);
    f.call(kDone, fn_8c06175a, kClosingTested);
closing_tested:
    if (r[0] != 0) set_state(f, 48);
    goto done;
final:
    if (final_element(f) != 0) {
        prepare_start(f, final_element(f));
        f.call(kStart, fn_8c06154c, kFinalStarted);
    final_started:
        f.st8(r[14] + kAwaited, final_element(f));
    }
    set_state(f, 49);
final_wait:
    r[4] = r[14];
    f.call(kCover, fn_8c0a89cc, kFinalCovered);
final_covered:
    prepare_done_test(f);
    f.call(kDone, fn_8c06175a, kFinalTested);
final_tested:
    if (r[0] != 0) set_state(f, 64);
done:
    f.st8(r[12] + fd::kComboPrev, count(f));
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a89cc, fn_8c0a89cc, 0x8c0a8b88),
    TAVUN_ROW(0x8c0a8b88, fn_8c0a8b88, 0x8c0a9318),
};

}  // namespace orvex::gen
