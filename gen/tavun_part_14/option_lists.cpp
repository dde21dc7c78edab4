// The game's value lists for major_choice and the rows of minor_choice. Each takes its list at
// r15 (count word, then one value word each; low bytes count), stores it, replaces a record
// value the list does not offer by the list's first value and saves the record, then sets the
// list position the option screen steps from. The membership test covers one entry fewer than
// the list can hold; the position search covers all of them.
#include "gen/tavun_part_14/option_lists.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace op = board_menus::option;
}  // namespace

// major_choice list. Frame: the record copy at r15 (8 bytes) below r13, r14 and pr, so the
// list starts at r15 + 20. r14 = i, r13 = found. r0 = -1 for a count above 4, -2 for a value
// above 3; on success r0 is left as the last call's.
TAVUN_FUNCTION(fn_8c0f99e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f99e0);
    u32* r = f.r;
    constexpr u32 kList = 20;
    switch (f.at()) {
    case 0x8c0f99e0: goto entry;
    case 0x8c0f9a10: goto next_value;
    case 0x8c0f9a40: goto copied;
    case 0x8c0f9a48: goto next_member;
    case 0x8c0f9a70: goto have_record;
    case 0x8c0f9a80: goto saved;
    case 0x8c0f9a90: goto copied_again;
    case 0x8c0f9a98: goto next_position;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[15] -= 8;
    f.st8(op::kMajorIndex, 0);
    f.st8(op::kMajorCount, 0);
    r[1] = f.ld8(r[15] + kList) & 0xff;
    if (r[1] > 4) {
        r[0] = u32(-1);
        goto done;
    }
    f.st8(op::kMajorCount, r[1]);
    r[14] = 0;
next_value:
    if (r[14] < (f.ld8(op::kMajorCount) & 0xff)) {
        r[1] = f.ld8(r[15] + kList + 4 + 4 * r[14]) & 0xff;
        f.st8(op::kMajorList + r[14], r[1]);
        if (r[1] > 3) {
            r[0] = u32(-2);
            goto done;
        }
        r[14] += 1;
        f.loop_head(0x8c0f9a10);
        goto next_value;
    }
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0f9a40);
copied:
    r[13] = 0;
    r[14] = 0;
next_member:
    if (f.ld8(op::kMajorList + r[14]) == f.ld8(r[15] + op::kMajor)) r[13] = 1;
    r[14] += 1;
    if (r[14] < 3) {
        f.loop_head(0x8c0f9a48);
        goto next_member;
    }
    if (r[13] != 0) goto position;
    f.call(0x8c0f91ee, fn_8c0f91ee, 0x8c0f9a70);
have_record:
    f.st8(r[0] + op::kMajor, f.ld8(op::kMajorList));
    r[4] = board_io::kOptionOffset;
    f.call(0x8c102ac6, fn_8c102ac6, 0x8c0f9a80);
saved:
position:
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0f9a90);
copied_again:
    r[14] = 0;
next_position:
    if (r[14] < 4 && f.ld8(op::kMajorList + r[14]) != f.ld8(r[15] + op::kMajor)) {
        f.st8(op::kMajorIndex, f.ld8(op::kMajorIndex) + 1);
        r[14] += 1;
        f.loop_head(0x8c0f9a98);
        goto next_position;
    }
done:
    r[15] += 8;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// minor_choice row r4 (low byte). Frame: the record copy at r15 (8 bytes) below r12, r13, r14
// and pr, so the list starts at r15 + 24. r12 = the row's address, r13 = found, r14 = j. r0 =
// -3 for a row above 3 (row 4 would overlay the counts and the major list), -1 for a count
// above 7, -2 for a value above 6; on success r0 is left as the last call's.
TAVUN_FUNCTION(fn_8c0f9b86) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9b86);
    u32* r = f.r;
    constexpr u32 kList = 24;
    switch (f.at()) {
    case 0x8c0f9b86: goto entry;
    case 0x8c0f9bd0: goto next_value;
    case 0x8c0f9c10: goto copied;
    case 0x8c0f9c18: goto next_member;
    case 0x8c0f9c40: goto have_record;
    case 0x8c0f9c50: goto saved;
    case 0x8c0f9c60: goto copied_again;
    case 0x8c0f9c68: goto next_position;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[15] -= 8;
    f.st8(op::kMinorIndex, 0);
    r[1] = r[4] & 0xff;
    if (r[1] > 3) {
        r[0] = u32(-3);
        goto done;
    }
    r[12] = op::kMinorTable + op::kMinorRow * r[1];
    r[13] = op::kMinorCount + r[1];
    f.st8(r[13], 0);
    r[2] = f.ld8(r[15] + kList) & 0xff;
    if (r[2] > op::kMinorRow) {
        r[0] = u32(-1);
        goto done;
    }
    f.st8(r[13], r[2]);
    r[14] = 0;
next_value:
    if (r[14] < (f.ld8(r[13]) & 0xff)) {
        r[1] = f.ld8(r[15] + kList + 4 + 4 * r[14]) & 0xff;
        f.st8(r[12] + r[14], r[1]);
        if (r[1] > 6) {
            r[0] = u32(-2);
            goto done;
        }
        r[14] += 1;
        f.loop_head(0x8c0f9bd0);
        goto next_value;
    }
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0f9c10);
copied:
    r[13] = 0;
    r[14] = 0;
next_member:
    if (f.ld8(r[12] + r[14]) == f.ld8(r[15] + op::kMinor)) r[13] = 1;
    r[14] += 1;
    if (r[14] < 6) {
        f.loop_head(0x8c0f9c18);
        goto next_member;
    }
    if (r[13] != 0) goto position;
    f.call(0x8c0f91ee, fn_8c0f91ee, 0x8c0f9c40);
have_record:
    f.st8(r[0] + op::kMinor, f.ld8(r[12]));
    r[4] = board_io::kOptionOffset;
    f.call(0x8c102ac6, fn_8c102ac6, 0x8c0f9c50);
saved:
position:
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0f9c60);
copied_again:
    r[14] = 0;
next_position:
    if (r[14] < op::kMinorRow && f.ld8(r[12] + r[14]) != f.ld8(r[15] + op::kMinor)) {
        f.st8(op::kMinorIndex, f.ld8(op::kMinorIndex) + 1);
        r[14] += 1;
        f.loop_head(0x8c0f9c68);
        goto next_position;
    }
done:
    r[15] += 8;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f99e0, fn_8c0f99e0, 0x8c0f9b86),
    TAVUN_ROW(0x8c0f9b86, fn_8c0f9b86, 0x8c0f9dac),
};

}  // namespace orvex::gen
