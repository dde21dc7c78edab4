// Creation counters: every request hands out base ± count × step for its row, selector and
// direction and advances that byte counter. Rows 0-5 follow the fighting order; a row move
// shifts the members between the old and the new place and restarts selectors 0-8. The guest
// checks neither the row nor the selector: rows of sides 2 and 3 and selectors above 10 index
// past the tables, as they do on the guest.
#include "gen/tavun_part_08/creation_counters.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kStopLoop = 0x8c0950ee;
constexpr u32 kCounterBytes = objects::kRows * objects::kSelectors * 2;  // 132
constexpr u32 kRowEntries = 12;                                            // 4 sides x 3 slots

// The row table entry of the descriptor's side (bits 2-3) and team slot (bits 4-5).
constexpr u32 member_index(u32 descriptor) { return ((descriptor >> 2) & 3) * 3 + ((descriptor >> 4) & 3); }
}  // namespace

// Start: r1 walks the counters, r2 the row entries, r3 the fighting-order members, r6 the next
// free row.
TAVUN_FUNCTION(fn_8c08cf0c) {
    Fn f(ctx, mem, resume_pc, 0x8c08cf0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08cf0c: goto entry;
    case 0x8c08cf20: goto clear_counter;
    case 0x8c08cf60: goto mark_entry;
    case 0x8c08cfa0: goto order_entry;
    case 0x8c08d040: goto spare_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 0;
clear_counter:
    f.st8(objects::kCounters + r[1], r[0]);
    r[1] += 1;
    if (r[1] < kCounterBytes) {
        f.loop_head(0x8c08cf20);
        goto clear_counter;
    }
    r[2] = 0;
mark_entry:
    r[0] = objects::kRowlessRow;
    f.st8(objects::kCreationRow + r[2], r[0]);
    f.st8(objects::kCreationRowSaved + r[2], r[0]);
    r[2] += 1;
    if (r[2] < kRowEntries) {
        f.loop_head(0x8c08cf60);
        goto mark_entry;
    }
    r[3] = 0;
order_entry:
    // Side r3 / 3 (0 or 1), slot r3 % 3: row 2 × order + side, the leader bit doubled away.
    r[1] = f.ld8(objects::kTeamSlotOrder + objects::kPlayerStride * (r[3] / 3) +
                 objects::kTeamSlotStride * (r[3] % 3));
    r[0] = (2 * r[1] + r[3] / 3) & 0xff;
    f.st8(objects::kCreationRow + r[3], r[0]);
    f.st8(objects::kCreationRowSaved + r[3], r[0]);
    r[3] += 1;
    if (r[3] < 6) {
        f.loop_head(0x8c08cfa0);
        goto order_entry;
    }
    r[6] = 6;
    r[2] = 0;
spare_entry:
    r[0] = f.ld8(objects::kCreationRow + r[2]) & 0xff;
    if (r[0] == objects::kRowlessRow) {
        f.st8(objects::kCreationRow + r[2], r[6]);
        f.st8(objects::kCreationRowSaved + r[2], r[6]);
        r[6] += 1;
    }
    r[2] += 1;
    if (r[2] < kRowEntries) {
        f.loop_head(0x8c08d040);
        goto spare_entry;
    }
    r[0] = 0;
    f.st8(objects::kReorderFlag, r[0]);
    f.st8(objects::kPlainCount, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08d0f4) {
    Fn f(ctx, mem, resume_pc, 0x8c08d0f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d0f4: goto entry;
    case 0x8c08d108: goto clear_counter;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = 0;
clear_counter:
    f.st8(objects::kCounters + r[1], r[0]);
    r[1] += 1;
    if (r[1] < kCounterBytes) {
        f.loop_head(0x8c08d108);
        goto clear_counter;
    }
    f.st8(objects::kReorderFlag, r[0]);
    f.st8(objects::kPlainCount, r[0]);
    return f.rts();
}

// Creation counter: a 16-byte frame F holding the arguments, the selector's parts, the row, the
// old count and the float value, each stored at its own pc. FR2 = the step factor, FR3 = count ×
// factor, FR1 = the result, FR0 the result read back from the frame.
TAVUN_FUNCTION(fn_8c08d170) {
    Fn f(ctx, mem, resume_pc, 0x8c08d170);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d170: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 16;
    f.st32_at(0x8c08d172, r[15] + 12, r[4]);
    f.st8_at(0x8c08d178, r[15] + 11, r[5]);
    r[0] = r[5] & 0x7f;
    f.st8_at(0x8c08d182, r[15] + 9, r[0]);
    r[1] = (r[5] & 0xff) >> 7;
    f.st8_at(0x8c08d18e, r[15] + 7, r[1]);
    if (r[0] == 10) {
        f.st8_at(0x8c08d19a, r[15] + 10, 0);
    } else if (r[0] == 9) {
        f.st8_at(0x8c08d1aa, r[15] + 10, 0);
    } else {
        r[2] = f.ld8(objects::kCreationRow + member_index(r[4])) & 0xff;
        f.st8_at(0x8c08d1ca, r[15] + 10, r[2]);
    }
    r[2] = f.ld8(r[15] + 10) & 0xff;  // the row
    r[3] = 22;
    ctx.macl = r[2] * r[3];
    r[1] = objects::kCounters + ctx.macl + 2 * r[0] + ((r[5] & 0xff) >> 7);
    r[2] = f.ld8(r[1]) & 0xff;
    f.st8_at(0x8c08d1ec, r[1], r[2] + 1);
    f.st8_at(0x8c08d1f2, r[15] + 8, r[2]);
    ctx.fpul = r[2];
    f.fld(2, objects::kCounterStep);
    fpu::float_(ctx, 3);
    fpu::fmul(ctx, 2, 3);
    ctx.t = (r[5] & 0x80) == 0;
    f.fst_at(ctx.t ? 0x8c08d20a : 0x8c08d23a, 3, r[15]);
    r[2] = 44;
    ctx.macl = (f.ld8(r[15] + 10) & 0xff) * r[2];
    r[0] = 4 * (r[5] & 0x7f);
    r[1] = objects::kOffsets + ctx.macl;
    f.fld(1, r[1] + r[0]);
    if (ctx.t) {
        fpu::fadd(ctx, 3, 1);
        f.fst_at(0x8c08d224, 1, r[15]);
    } else {
        fpu::fsub(ctx, 3, 1);
        f.fst_at(0x8c08d254, 1, r[15]);
    }
    f.fld(0, r[15]);
    r[15] += 16;
    return f.rts();
}

// Creation counter with class check: frame [r15+8] = r4, [r15+4] = r5, [r15] = fr4 across the
// class test. Adding is one fused multiply-add; subtracting rounds the product first.
TAVUN_FUNCTION(fn_8c08d276) {
    Fn f(ctx, mem, resume_pc, 0x8c08d276);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d276: goto entry;
    case 0x8c08d28a: goto tested;
    case 0x8c08d292: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.fst(4, r[15]);
    f.call(0x8c08d738, fn_8c08d738, 0x8c08d28a);
tested:
    if (r[0] != 0) f.call(kStopLoop, fn_8c0950ee, 0x8c08d292);
checked:
    r[4] = f.ld32(r[15] + 8);
    r[5] = f.ld32(r[15] + 4);
    f.fld(4, r[15]);
    if ((r[4] & actor::kClassMask) == 0x4000) {
        ctx.fr[0] = ctx.fr[4];
        goto done;
    }
    r[0] = r[5] & 0x7f;
    r[2] = (r[0] == 9 || r[0] == 10) ? 0 : f.ld8(objects::kCreationRow + member_index(r[4])) & 0xff;
    r[1] = objects::kCounters + 22 * r[2] + 2 * r[0] + ((r[5] & 0xff) >> 7);
    r[6] = f.ld8(r[1]) & 0xff;
    f.st8(r[1], r[6] + 1);
    ctx.fpul = r[6];
    fpu::float_(ctx, 0);
    f.fld(2, objects::kClassCheckedStep);
    f.fld(1, objects::kOffsets + 44 * r[2] + 4 * r[0]);
    if ((r[5] & 0x80) == 0) {
        fpu::fmac(ctx, 2, 1);
    } else {
        fpu::fmul(ctx, 2, 0);
        fpu::fsub(ctx, 0, 1);
    }
    ctx.fr[0] = ctx.fr[1];
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08d452) {
    Fn f(ctx, mem, resume_pc, 0x8c08d452);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d452: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(objects::kPlainCount) & 0xff;
    f.st8(objects::kPlainCount, r[1] + 1);
    ctx.fpul = r[1];
    fpu::float_(ctx, 0);
    f.fld(1, objects::kPlainStep);
    f.fld(2, objects::kPlainBase);
    fpu::fmac(ctx, 1, 2);
    ctx.fr[0] = ctx.fr[2];
    return f.rts();
}

// Raise (r5 != 0): save the row and move it two places up; restore (r5 = 0): move it back to
// the saved row. r4 stays the descriptor for the move.
TAVUN_FUNCTION(fn_8c08d490) {
    Fn f(ctx, mem, resume_pc, 0x8c08d490);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d490: goto entry;
    case 0x8c08d4c4: goto moved;
    case 0x8c08d4e8: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = member_index(r[4]);
    if (r[5] != 0) {
        r[2] = f.ld8(objects::kCreationRow + r[1]) & 0xff;
        f.st8(objects::kCreationRowSaved + r[1], r[2]);
        r[5] = r[2] - 2;
        f.call(0x8c08d528, fn_8c08d528, 0x8c08d4c4);
    } else {
        r[5] = f.ld8(objects::kCreationRowSaved + r[1]) & 0xff;
        f.call(0x8c08d528, fn_8c08d528, 0x8c08d4e8);
    }
moved:
    ctx.pr = f.pop();
    return f.rts();
}

// Move row: r6 = own row, r7 = target (signed bytes); r2 walks the twelve entries, then the
// counters of selectors 0-8 of rows 0-5 (18 of each row's 22 bytes) are cleared.
TAVUN_FUNCTION(fn_8c08d528) {
    Fn f(ctx, mem, resume_pc, 0x8c08d528);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d528: goto entry;
    case 0x8c08d580: goto shift_entry;
    case 0x8c08d6c0: goto clear_counter;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld8(objects::kCreationRow + member_index(r[4]));
    r[7] = s32(r[5]) < 0 ? 0 : u32(s32(s8(r[5])));
    r[2] = 0;
shift_entry:
    r[0] = f.ld8(objects::kCreationRow + r[2]);
    if (s32(r[7]) < s32(r[6])) {
        if (s32(r[7]) <= s32(r[0]) && s32(r[0]) < s32(r[6])) f.st8(objects::kCreationRow + r[2], r[0] + 1);
        else if (r[0] == r[6]) f.st8(objects::kCreationRow + r[2], r[7]);
    } else if (s32(r[7]) > s32(r[6])) {
        if (s32(r[6]) < s32(r[0]) && s32(r[0]) <= s32(r[7])) f.st8(objects::kCreationRow + r[2], r[0] - 1);
        else if (r[0] == r[6]) f.st8(objects::kCreationRow + r[2], r[7]);
    }
    r[2] += 1;
    if (r[2] < kRowEntries) {
        f.loop_head(0x8c08d580);
        goto shift_entry;
    }
    r[0] = 1;
    f.st8(objects::kReorderFlag, r[0]);
    r[0] = 0;
    r[1] = 0;
clear_counter:
    f.st8(objects::kCounters + 22 * (r[1] / 18) + r[1] % 18, r[0]);
    r[1] += 1;
    if (r[1] < objects::kRows * 18) {
        f.loop_head(0x8c08d6c0);
        goto clear_counter;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08d71c) {
    Fn f(ctx, mem, resume_pc, 0x8c08d71c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d71c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st8(objects::kReorderFlag, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08cf0c, fn_8c08cf0c, 0x8c08d0f4),
    TAVUN_ROW(0x8c08d0f4, fn_8c08d0f4, 0x8c08d170),
    TAVUN_ROW(0x8c08d170, fn_8c08d170, 0x8c08d276),
    TAVUN_ROW(0x8c08d276, fn_8c08d276, 0x8c08d452),
    TAVUN_ROW(0x8c08d452, fn_8c08d452, 0x8c08d490),
    TAVUN_ROW(0x8c08d490, fn_8c08d490, 0x8c08d528),
    TAVUN_ROW(0x8c08d528, fn_8c08d528, 0x8c08d71c),
    TAVUN_ROW(0x8c08d71c, fn_8c08d71c, 0x8c08d738),
};

}  // namespace orvex::gen
