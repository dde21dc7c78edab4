// Action-candidate selectors. Every selector pushes pr and keeps a 20-byte frame below it, the
// selection record: +0x00 the table, +0x04 the count, +0x08 the index (u32), +0x0e the last
// result (u16), +0x10 the actor. Before each call the index goes into candidate_index (a byte
// store) and r0 = the candidate, r1 = the index, r2 = the table, r3 = candidate_index's address;
// when all decline r1 = r2 = r3 = the count and T = 1.
//
// fn_8c0a4410 reads its field offsets, mask, tables and the index byte's address from its
// literal pool and charges the guest's cycles: 33, 40 or 39 before the first call (6, 8 or 21
// candidates), 23 before each further one, 9 after a proposal and 17 when all declined.
#include "gen/tavun_part_09/action_selectors.h"

#include "gen/records/actor_context.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;

namespace {

// Below the pushed pr: the selection record for `table` with `count` candidates.
void open_record(Fn& f, u32 table, u32 count) {
    u32* r = f.r;
    const u32 actor = r[4];
    r[15] -= 20;
    f.st32(r[15] + 0x10, actor);
    f.st32(r[15] + 0x00, table);
    f.st32(r[15] + 0x04, count);
    f.st32(r[15] + 0x08, 0);
}

// The candidate at the record's index into r0, r1-r4 as the call wants them; the index byte
// stored at `index_pc`.
void next_candidate(Fn& f, u32 index_pc, u32 index_byte) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + 0x08);
    r[3] = index_byte;
    f.st8_at(index_pc, r[3], r[1]);
    r[2] = f.ld32(r[15] + 0x00);
    r[0] = f.ld32(r[2] + 4 * r[1]);
    r[4] = f.ld32(r[15] + 0x10);
}

// After a candidate's return: true with r0 the proposal, or with r0 = -1 when it was the last;
// false when the next one is to be asked (the index advanced).
bool candidate_answered(Fn& f, u32 result_pc) {
    u32* r = f.r;
    f.st16_at(result_pc, r[15] + 0x0e, r[0]);
    r[0] = f.ld16(r[15] + 0x0e);
    if (r[0] != 0xffffffff) {
        f.c.t = 0;
        return true;
    }
    r[1] = f.ld32(r[15] + 0x08) + 1;
    f.st32(r[15] + 0x08, r[1]);
    if (s32(r[1]) < s32(f.ld32(r[15] + 0x04))) return false;
    r[1] = r[2] = r[3] = f.ld32(r[15] + 0x04);
    f.c.t = 1;
    return true;
}

void close_record(Fn& f) {
    f.r[15] += 20;
    f.c.pr = f.pop();
}

}  // namespace

// The selectors with immediate tables call from base + 0x20 and loop at base + 0x16.
namespace {

void choose_by_494(Fn& f, u32 set_table, u32 set_count, u32 clear_table, u32 clear_count) {
    if ((f.ld32(f.r[4] + kActionFlags494) & 1) != 0)
        open_record(f, set_table, set_count);
    else
        open_record(f, clear_table, clear_count);
}

}  // namespace

// Bit 0 of action_flags_494 picks 5 candidates, else 8.
TAVUN_FUNCTION(fn_8c0a4390) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4390);
    switch (f.at()) {
    case 0x8c0a4390: goto entry;
    case 0x8c0a43a6: goto ask;
    case 0x8c0a43b4: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    choose_by_494(f, 0x8c12b3c8, 5, 0x8c12b3a8, 8);
ask:
    next_candidate(f, 0x8c0a4390, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a43b4);
answered:
    if (!candidate_answered(f, 0x8c0a4390)) {
        f.loop_head(0x8c0a43a6);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a44b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0a44b4);
    switch (f.at()) {
    case 0x8c0a44b4: goto entry;
    case 0x8c0a44ca: goto ask;
    case 0x8c0a44d8: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b468, 4);
ask:
    next_candidate(f, 0x8c0a44b4, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a44d8);
answered:
    if (!candidate_answered(f, 0x8c0a44b4)) {
        f.loop_head(0x8c0a44ca);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4518) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4518);
    switch (f.at()) {
    case 0x8c0a4518: goto entry;
    case 0x8c0a452e: goto ask;
    case 0x8c0a453c: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b478, 4);
ask:
    next_candidate(f, 0x8c0a4518, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a453c);
answered:
    if (!candidate_answered(f, 0x8c0a4518)) {
        f.loop_head(0x8c0a452e);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4580) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4580);
    switch (f.at()) {
    case 0x8c0a4580: goto entry;
    case 0x8c0a4596: goto ask;
    case 0x8c0a45a4: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b488, 6);
ask:
    next_candidate(f, 0x8c0a4580, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a45a4);
answered:
    if (!candidate_answered(f, 0x8c0a4580)) {
        f.loop_head(0x8c0a4596);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a466c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a466c);
    switch (f.at()) {
    case 0x8c0a466c: goto entry;
    case 0x8c0a4682: goto ask;
    case 0x8c0a4690: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b4c8, 4);
ask:
    next_candidate(f, 0x8c0a466c, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a4690);
answered:
    if (!candidate_answered(f, 0x8c0a466c)) {
        f.loop_head(0x8c0a4682);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a46d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0a46d0);
    switch (f.at()) {
    case 0x8c0a46d0: goto entry;
    case 0x8c0a46e6: goto ask;
    case 0x8c0a46f4: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b4d8, 4);
ask:
    next_candidate(f, 0x8c0a46d0, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a46f4);
answered:
    if (!candidate_answered(f, 0x8c0a46d0)) {
        f.loop_head(0x8c0a46e6);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4734) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4734);
    switch (f.at()) {
    case 0x8c0a4734: goto entry;
    case 0x8c0a474a: goto ask;
    case 0x8c0a4758: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_record(f, 0x8c12b4e8, 4);
ask:
    next_candidate(f, 0x8c0a4734, kCandidateIndex);
    f.call_reg(f.r[0], 0x8c0a4758);
answered:
    if (!candidate_answered(f, 0x8c0a4734)) {
        f.loop_head(0x8c0a474a);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

// The outcode of the actor's position picks the table; the actor waits in r14 across it.
TAVUN_FUNCTION(fn_8c0a45e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0a45e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a45e4: goto entry;
    case 0x8c0a45f2: goto outcode;
    case 0x8c0a45fa: goto ask;
    case 0x8c0a4608: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c096722, fn_8c096722, 0x8c0a45f2);
outcode:
    r[4] = r[14];
    r[14] = f.pop();
    if ((r[0] & 0xffff) == 0)
        open_record(f, 0x8c12b4a0, 6);
    else
        open_record(f, 0x8c12b4b8, 4);
ask:
    next_candidate(f, 0x8c0a45e4, kCandidateIndex);
    f.call_reg(r[0], 0x8c0a4608);
answered:
    if (!candidate_answered(f, 0x8c0a45e4)) {
        f.loop_head(0x8c0a45fa);
        goto ask;
    }
    close_record(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4410) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4410, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4410: goto entry;
    case 0x8c0a4458: goto ask;
    case 0x8c0a4460: goto ask;  // the index store
    case 0x8c0a4470: goto answered;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    if ((f.ld32(r[4] + (f.ld16(0x8c0a442c) & 0xffff)) & 1) != 0) {
        f.charge(33);
        open_record(f, f.ld32(0x8c0a4430), 6);
    } else if ((f.ld32(r[4] + (f.ld16(0x8c0a449a) & 0xffff)) & f.ld32(0x8c0a449c)) != 0) {
        f.charge(40);
        open_record(f, f.ld32(0x8c0a44a0), 8);
    } else {
        f.charge(39);
        open_record(f, f.ld32(0x8c0a44a4), 21);
    }
ask:
    next_candidate(f, 0x8c0a4460, f.ld32(0x8c0a44a8));
    f.call_reg(r[0], 0x8c0a4470);
answered:
    if (!candidate_answered(f, 0x8c0a4470)) {
        f.charge(23);
        f.loop_head(0x8c0a4458);
        goto ask;
    }
    f.charge(ctx.t != 0 ? 17 : 9);
    close_record(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a4390, fn_8c0a4390, 0x8c0a4410),
    TAVUN_ROW(0x8c0a4410, fn_8c0a4410, 0x8c0a44b4),
    TAVUN_ROW(0x8c0a44b4, fn_8c0a44b4, 0x8c0a4518),
    TAVUN_ROW(0x8c0a4518, fn_8c0a4518, 0x8c0a4580),
    TAVUN_ROW(0x8c0a4580, fn_8c0a4580, 0x8c0a45e4),
    TAVUN_ROW(0x8c0a45e4, fn_8c0a45e4, 0x8c0a466c),
    TAVUN_ROW(0x8c0a466c, fn_8c0a466c, 0x8c0a46d0),
    TAVUN_ROW(0x8c0a46d0, fn_8c0a46d0, 0x8c0a4734),
    TAVUN_ROW(0x8c0a4734, fn_8c0a4734, 0x8c0a479c),
};

}  // namespace orvex::gen
