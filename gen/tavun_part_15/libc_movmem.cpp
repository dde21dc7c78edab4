// Block moves. The word copies jump through an entry table in guest memory into an unrolled run
// of steps; a table word that names one of the steps is a plain jump, any other word goes
// through the runtime's indirect transfer.
#include "gen/tavun_part_15/libc_movmem.h"

#include "gen/records/libc.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The unrolled word steps: step k at kWordStep0 + 4k (k = 0 to 15), then the return.
constexpr u32 kWordStep0 = 0x8c0fc512;
constexpr u32 kWordReturn = 0x8c0fc550;
// The long copy's steps, at kLongStep0 + 4k (k = 0 to 15), then its return.
constexpr u32 kLongStep0 = 0x8c0fc5ae;
constexpr u32 kLongReturn = 0x8c0fc5ee;

// The step index of a table target, or -1 when it is no step (the return is step 16).
int step_of(u32 target, u32 step0) {
    const u32 d = target - step0;
    if (d % 4 != 0 || d > 64) return -1;
    return int(d / 4);
}

// Word steps from `step` to the return, shared by the two word entries: each step loads the
// word below before it stores the one it holds, r3 and r0 taking turns. Stores from the
// highest offset down; the return restores r3 and returns as the function that jumped here.
void word_steps(Fn& f, int step) {
    u32* r = f.r;
    for (int k = step; k < 15; ++k) {
        const u32 pc = kWordStep0 + 4 * k;
        if (k % 2 == 0) {
            r[3] = f.ld32(r[2] + 56 - 4 * k);
            f.st32_at(pc + 2, r[1] + 60 - 4 * k, r[0]);
        } else {
            r[0] = f.ld32(r[2] + 56 - 4 * k);
            f.st32_at(pc + 2, r[1] + 60 - 4 * k, r[3]);
        }
    }
    if (step <= 15) f.st32_at(kWordStep0 + 60, r[1], r[3]);
    r[3] = f.pop();
    f.rts();
}

// Entry of both word copies: save r3, look the count up, jump with the last word loaded into
// `last` (r0 for even word counts, r3 for odd ones).
void word_entry(Fn& f, u32 jump_site, unsigned last) {
    u32* r = f.r;
    f.enter();
    f.push(r[3]);
    r[3] = f.ld32(libc::kMovmemWordTable + r[0]);
    r[0] -= 4;
    // JMP @r3 takes its target before the delay slot loads the last word (into r3 itself for
    // odd word counts).
    const u32 target = r[3];
    r[last] = f.ld32(r[2] + r[0]);
    const int step = step_of(target, kWordStep0);
    if (step < 0) return f.jump_reg(jump_site, target);
    word_steps(f, step);
}

}  // namespace

TAVUN_FUNCTION(libc_movmem_words) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc4f4);
    switch (f.at()) {
    case 0x8c0fc4f4: goto entry;
    default: return f.miss();
    }
entry:
    word_entry(f, 0x8c0fc4fc, 0);
}

TAVUN_FUNCTION(fn_8c0fc500) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc500);
    int step = -1;
    switch (f.at()) {
    case 0x8c0fc500: goto entry;
    default:
        if ((step = step_at(f.at(), kWordStep0, 17)) < 0) return f.miss();
        goto steps;
    }
entry:
    return word_entry(f, 0x8c0fc508, 3);
steps:
    word_steps(f, step);
}

// The first word of the entry table decodes as MOV.W @(0xa0,GBR),R0 and an undefined word.
TAVUN_FUNCTION(fn_8c0fc554) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc554);
    switch (f.at()) {
    case 0x8c0fc554: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld16_gbr(0xa0);
    f.unimplemented(0x8c0fc556, 0x8c0f);
}

TAVUN_FUNCTION(fn_8c0fc598) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc598);
    u32* r = f.r;
    int step = -1;
    switch (f.at()) {
    case 0x8c0fc598: goto entry;
    case 0x8c0fc638: goto long_copy;
    case 0x8c0fc63e: goto loop;
    default:
        if ((step = step_at(f.at(), kLongStep0, 17)) < 0) return f.miss();
        goto steps;
    }
entry:
    f.enter();
    f.push(r[3]);
    r[3] = 64;
    ctx.t = r[3] >= r[0];
    if (!ctx.t) goto long_copy;
    r[3] = f.ld32(libc::kMovmemLongTable + r[0]);
    step = step_of(r[3], kLongStep0);
    if (step < 0) return f.jump_reg(0x8c0fc5a8, r[3]);
steps:
    // Step k copies the word at offset 60 - 4k through r0; the words go highest first.
    for (int k = step; k < 16; ++k) {
        r[0] = f.ld32(r[2] + 60 - 4 * k);
        f.st32_at(kLongStep0 + 4 * k + 2, r[1] + 60 - 4 * k, r[0]);
    }
    r[3] = f.pop();
    return f.rts();
long_copy:
    f.push_at(0x8c0fc638, r[2]);
    r[3] = r[2] + r[0];
loop:
    // Two words a pass, upwards; a word is stored only when its end does not pass the source
    // end, so the load one past the end is never stored.
    r[0] = f.ld32(r[2]);
    r[2] += 4;
    ctx.t = r[3] >= r[2];
    if (!ctx.t) goto done;
    f.st32_at(0x8c0fc644, r[1], r[0]);
    r[0] = f.ld32(r[2]);
    r[2] += 4;
    ctx.t = r[3] >= r[2];
    if (!ctx.t) goto done;
    f.st32_at(0x8c0fc64c, r[1] + 4, r[0]);
    r[1] += 8;
    f.loop_head(0x8c0fc63e);
    goto loop;
done:
    r[2] = f.pop();
    r[3] = f.pop();
    return f.rts();
}

// Cycles: 7 for the entry block, 4 per byte moved plus 1 for each taken branch in the loop
// (18 for a pass that loops, 17 for a last pass), 4 for the exit.
TAVUN_FUNCTION(libc_movmem_bytes) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc658, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc658: goto entry;
    case 0x8c0fc666: goto loop;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c0fc658, r[2]);
    f.push_at(0x8c0fc65a, r[3]);
    f.push_at(0x8c0fc65c, r[4]);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        f.charge(6 + 1);
        goto done;
    }
    f.charge(7);
    r[4] = r[2] + r[0];
loop:
    for (u32 k = 0; k < 4; ++k) {
        r[0] = f.ld8(r[2]);
        r[2] += 1;
        f.st8_at(0x8c0fc668 + 8 * k, r[1] + k, r[0]);
        if (k == 3) break;
        ctx.t = r[4] > r[2];
        if (!ctx.t) {
            f.charge(4 * (k + 1) + 1);
            goto done;
        }
    }
    ctx.t = r[4] > r[2];
    r[1] += 4;
    if (ctx.t) {
        f.charge(18);
        f.poll(0x8c0fc666);
        goto loop;
    }
    f.charge(17);
done:
    r[4] = f.pop();
    r[3] = f.pop();
    r[2] = f.pop();
    f.charge(4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc4f4, libc_movmem_words, 0x8c0fc500),
    TAVUN_ROW(0x8c0fc500, fn_8c0fc500, 0x8c0fc554),
    TAVUN_ROW(0x8c0fc554, fn_8c0fc554, 0x8c0fc598),
    TAVUN_ROW(0x8c0fc598, fn_8c0fc598, 0x8c0fc658),
    TAVUN_ROW(0x8c0fc658, libc_movmem_bytes, 0x8c0fc690),
};

}  // namespace orvex::gen
