// State input candidates. Each keeps its result in a 16-bit frame local that starts at 0xffff
// and returns it sign-extended (the early return of 0x8c08026c excepted). Frames are the
// native versions': 12 bytes below the pushed pr with the actor at +8.
#include "gen/tavun_part_07/state_candidates.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/slot_request.h"
#include "gen/tavun_part_07/command_matcher.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "gen/tavun_part_09/motion_triple.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// Grid A: five rows of three tables, their counts 60 bytes further.
constexpr u32 kGridA = 0x8c12a4e8, kGridCounts = 60;
// Grid B rows of three tables and counts; the fixed tables after them.
constexpr u32 kListRow0 = 0x8c12a470, kListRow3 = 0x8c12a494;
constexpr u32 kVerticalTable = 0x8c129888, kVerticalCount = 5;
constexpr u32 kPlainTable = 0x8c129798, kPlainCount = 10;
// Applies the character's table entry for a row and column (not translated yet).
constexpr u32 kApplyEntry = 0x8c0a5a80;

// r5 = the table and r6 = its count at `cell` of a grid, r4 the actor at +8, r7 = 0.
void grid_args(Fn& f, u32 cell) {
    f.r[4] = f.ld32(f.r[15] + 8);
    f.r[5] = f.ld32(cell);
    f.r[6] = f.ld32(cell + kGridCounts);
    f.r[7] = 0;
}
// The entry application's arguments: the character word, column, row and actor.
void apply_args(Fn& f, u32 column, u32 row) {
    f.r[7] = f.ld32(f.r[15] + 8);
    f.r[4] = f.ld16(f.r[7] + actor::kCharId);
    f.r[5] = column;
    f.r[6] = row;
}

}  // namespace

// Row from state bits 7-11 of +0x48c, column from the motion (or, at rest, the input); the
// entry application follows a match only at rest. Frame: +8 actor, +7 row, +6 column, +4
// result, +2 input word.
TAVUN_FUNCTION(fn_8c080120) {
    Fn f(ctx, mem, resume_pc, 0x8c080120);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080120: goto entry;
    case 0x8c080170: goto column_found;
    case 0x8c080186: goto channel_found;
    case 0x8c080194: goto word_read;
    case 0x8c0801a2: goto column_found;
    case 0x8c0801f0: goto matched;
    case 0x8c080250: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st16(r[15] + 4, 0xffff);
    f.st8(r[15] + 7, 0);
    f.st8(r[15] + 6, 0);
    r[1] = f.ld32(r[4] + actor::kStateFlags48c);
    r[2] = (r[1] & 0x80) ? 0 : (r[1] & 0x100) ? 1 : (r[1] & 0x200) ? 2 : (r[1] & 0x400) ? 3 : (r[1] & 0x800) ? 4 : 0;
    f.st8(r[15] + 7, r[2]);
    if (f.ld32(r[4] + actor::kMotion1c) == 0) goto from_input;
    f.call(0x8c07fe74, fn_8c07fe74, 0x8c080170);
    goto column_found;
from_input:
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c080186);
channel_found:
    r[4] = r[0];
    f.call(0x8c07f67e, fn_8c07f67e, 0x8c080194);
word_read:
    f.st16(r[15] + 2, r[0]);
    r[4] = f.ld16(r[15] + 2);
    f.call(0x8c07feda, fn_8c07feda, 0x8c0801a2);
column_found:
    f.st8(r[15] + 6, r[0]);
    grid_args(f, kGridA + 12 * (f.ld8(r[15] + 7) & 0xff) + 4 * (f.ld8(r[15] + 6) & 0xff));
    f.call(0x8c07f724, fn_8c07f724, 0x8c0801f0);
matched:
    f.st16(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 8);
    if (f.ld32(r[1] + actor::kMotion1c) != 0 || f.ld32(r[1] + actor::kMotion24) != 0) goto done;
    if ((f.ld16(r[15] + 4) & 0xffff) == 0xffff) goto done;
    apply_args(f, f.ld8(r[15] + 6), f.ld8(r[15] + 7));
    f.call(kApplyEntry, fn_8c0a5a80, 0x8c080250);
done:
    r[0] = f.ld16(r[15] + 4);
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Rows 2 and 3 of grid A while bit 1 of +0x498 is set for this call (by extended command 48 or
// state bits 19-21), else rows 0 and 1; the column from the motion. The flag is cleared before
// the return; bit 5 of +0x498 returns 0x0000ffff at once. Frame: +8 actor, +6 input word, +4
// result, +3 row, +2 column.
TAVUN_FUNCTION(fn_8c08026c) {
    Fn f(ctx, mem, resume_pc, 0x8c08026c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08026c: goto entry;
    case 0x8c08028c: goto channel_found;
    case 0x8c080298: goto word_read;
    case 0x8c0802a4: goto column_found;
    case 0x8c0802b0: goto checked;
    case 0x8c080370: goto matched;
    case 0x8c080398: goto applied;
    case 0x8c0803a4: goto followed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st16(r[15] + 4, 0xffff);
    f.st8(r[15] + 3, 0);
    f.st8(r[15] + 2, 0);
    if (f.ld32(r[4] + actor::kActionFlags498) & 0x20) {
        r[0] = 0xffff;
        goto leave;
    }
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c08028c);
channel_found:
    r[4] = r[0];
    f.call(0x8c07f67e, fn_8c07f67e, 0x8c080298);
word_read:
    f.st16(r[15] + 6, r[0]);
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c07fe74, fn_8c07fe74, 0x8c0802a4);
column_found:
    f.st8(r[15] + 2, r[0]);
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c080e40, fn_8c080e40, 0x8c0802b0);
checked:
    r[1] = f.ld32(r[15] + 8);
    if (f.ld32(r[1] + actor::kStateFlags48c) & 0x380000)
        f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) | 0x2);
    r[2] = f.ld16(r[15] + 6);
    if (f.ld32(r[1] + actor::kActionFlags498) & 0x2) r[3] = (r[2] & 0x1) ? 3 : 2;
    else r[3] = (r[2] & 0x3) ? 0 : 1;
    f.st8(r[15] + 3, r[3]);
    grid_args(f, kGridA + 12 * (f.ld8(r[15] + 3) & 0xff) + 4 * (f.ld8(r[15] + 2) & 0xff));
    f.call(0x8c07f724, fn_8c07f724, 0x8c080370);
matched:
    f.st16(r[15] + 4, r[0]);
    if ((f.ld16(r[15] + 4) & 0xffff) == 0xffff) goto flag_cleared;
    apply_args(f, f.ld8(r[15] + 2), f.ld8(r[15] + 3));
    f.call(kApplyEntry, fn_8c0a5a80, 0x8c080398);
applied:
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c077f92, fn_8c077f92, 0x8c0803a4);
followed:
flag_cleared:
    r[1] = f.ld32(r[15] + 8);
    f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) & ~0x2u);
    r[0] = f.ld16(r[15] + 4);
leave:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// The direction-list candidates at `Self`: the list row's table for the input's column when
// the input has bit 0 (bits 0 and 3 for 0x8c080688), else the vertical table for bit 1, else
// the plain table. Frame: +8 actor, +6 input word, +4 result, +3 column.
template <u32 Self>
void direction_lists(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kNeedsForward = Self == 0x8c080688;
    constexpr u32 kRow = Self == 0x8c0805e0 ? kListRow3 : kListRow0;
    // The two initial stores of 0x8c080764 are at 0x8c080786 and 0x8c08078e (a probe watches
    // them); the others store at their own address.
    constexpr bool kProbed = Self == 0x8c080764;
    constexpr u32 kResultInitPc = kProbed ? 0x8c080786 : Self, kColumnInitPc = kProbed ? 0x8c08078e : Self;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x34: goto channel_found;
    case Self + 0x40: goto word_read;
    case Self + 0x4c: goto column_found;
    case Self + 0x70: goto matched;
    case Self + 0x80: goto matched;
    case Self + 0x90: goto matched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st16_at(kResultInitPc, r[15] + 4, 0xffff);
    f.st8_at(kColumnInitPc, r[15] + 3, 0);
    if (kNeedsForward && (f.ld32(r[4] + actor::kStateFlags48c) & 0x80000)) goto done;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, Self + 0x34);
channel_found:
    r[4] = r[0];
    f.call(0x8c07f67e, fn_8c07f67e, Self + 0x40);
word_read:
    f.st16(r[15] + 6, r[0]);
    r[4] = f.ld16(r[15] + 6);
    f.call(0x8c07feda, fn_8c07feda, Self + 0x4c);
column_found:
    f.st8(r[15] + 3, r[0]);
    r[2] = f.ld16(r[15] + 6);
    if (kNeedsForward ? (r[2] & 0x9) == 0x9 : (r[2] & 0x1) != 0) {
        grid_args(f, kRow + 4 * (f.ld8(r[15] + 3) & 0xff));
        f.call(0x8c07f724, fn_8c07f724, Self + 0x70);
    } else if (r[2] & 0x2) {
        grid_args(f, 0);
        r[5] = kVerticalTable;
        r[6] = kVerticalCount;
        f.call(0x8c07f724, fn_8c07f724, Self + 0x80);
    } else {
        grid_args(f, 0);
        r[5] = kPlainTable;
        r[6] = kPlainCount;
        f.call(0x8c07f724, fn_8c07f724, Self + 0x90);
    }
matched:
    f.st16(r[15] + 4, r[0]);
done:
    r[0] = f.ld16(r[15] + 4);
    r[15] += 12;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0803d8) { direction_lists<0x8c0803d8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080488) { direction_lists<0x8c080488>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080534) { direction_lists<0x8c080534>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0805e0) { direction_lists<0x8c0805e0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080688) { direction_lists<0x8c080688>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c080764) { direction_lists<0x8c080764>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c080120, fn_8c080120, 0x8c08026c),
    TAVUN_ROW(0x8c08026c, fn_8c08026c, 0x8c0803d8),
    TAVUN_ROW(0x8c0803d8, fn_8c0803d8, 0x8c080488),
    TAVUN_ROW(0x8c080488, fn_8c080488, 0x8c080534),
    TAVUN_ROW(0x8c080534, fn_8c080534, 0x8c0805e0),
    TAVUN_ROW(0x8c0805e0, fn_8c0805e0, 0x8c080688),
    TAVUN_ROW(0x8c080688, fn_8c080688, 0x8c080764),
    TAVUN_ROW(0x8c080764, fn_8c080764, 0x8c080828),
};

}  // namespace orvex::gen
