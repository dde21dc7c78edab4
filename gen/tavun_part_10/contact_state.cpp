// Contact state of an actor. Frames: the reset lowers sp by 12 (+8 the actor, +4 the outer
// index, +0 the inner one, both kept in the frame across the loop heads); the flag clears by 4
// (+0 the box block); the countdowns and the handlers that change nothing by 12 (+8 the actor,
// +4 its box block, +0 its animation record); the handlers that change bits by 8 (+4 the actor,
// +0 the box block); the dispatchers push pr under 12 bytes (+8 the actor, +6 the u16 table
// index, +0 the box block, written only when the dispatch runs). Every read-modify-write reads
// the flags word again. Registers: r1 the record in use, r2 the value read, r0 the last value
// stored (or what a handler leaves).
#include "gen/tavun_part_10/contact_state.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

// The u16 flags word of the box block at `block`: AND `and_mask`, OR `or_mask`, stored.
void change_flags(Fn& f, u32 block, u32 and_mask, u32 or_mask) {
    f.r[2] = f.ld16(block + kBlockFlags);
    f.r[0] = (f.r[2] & and_mask) | or_mask;
    f.st16(block + kBlockFlags, f.r[0]);
}

// The flag clears: r4 is the box block.
void clear_flags(Fn& f, u32 and_mask) {
    f.enter();
    f.r[15] -= 4;
    f.st32(f.r[15], f.r[4]);
    f.r[1] = f.ld32(f.r[15]);
    change_flags(f, f.r[1], and_mask, 0);
    f.r[15] += 4;
}

// The 12-byte frame of the countdowns and the idle handlers; r1 = the box block.
void lay_actor_frame(Fn& f) {
    f.r[15] -= 12;
    f.st32(f.r[15] + 8, f.r[4]);
    f.st32(f.r[15] + 4, f.r[4] + actor::kCollisionBoxes);
    f.st32(f.r[15], f.r[4] + actor::kAnimationState);
    f.r[1] = f.ld32(f.r[15] + 4);
}

// A lock at `lock` of the box block: down by one unless 0 or paused by the animation.
void count_down(Fn& f, u32 lock) {
    f.enter();
    lay_actor_frame(f);
    f.r[2] = f.ld16(f.r[1] + lock);
    if ((f.r[2] & 0xffff) != 0) {
        f.r[1] = f.ld32(f.r[15]);
        f.r[2] = f.ld32(f.r[1] + 8);
        if ((f.r[2] & kLockPauseBits) == 0) {
            f.r[1] = f.ld32(f.r[15] + 4);
            f.r[0] = f.ld16(f.r[1] + lock) - 1;
            f.st16(f.r[1] + lock, f.r[0]);
        }
    }
    f.r[15] += 12;
}

// A handler that changes nothing.
void idle_handler(Fn& f) {
    f.enter();
    lay_actor_frame(f);
    f.r[15] += 12;
}

// A handler that changes the flags word in one store, or (`two_steps`) ORs `or_mask` in one
// store and ANDs `and_mask` in a second.
void flag_handler(Fn& f, u32 and_mask, u32 or_mask, bool two_steps) {
    f.enter();
    f.r[15] -= 8;
    f.st32(f.r[15] + 4, f.r[4]);
    f.st32(f.r[15], f.r[4] + actor::kCollisionBoxes);
    f.r[1] = f.ld32(f.r[15]);
    if (two_steps) {
        change_flags(f, f.r[1], 0xffff, or_mask);
        change_flags(f, f.r[1], and_mask, 0);
    } else {
        change_flags(f, f.r[1], and_mask, or_mask);
    }
    f.r[15] += 8;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b18a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b18a4);
    switch (f.at()) {
    case 0x8c0b18a4: goto entry;
    default: return f.miss();
    }
entry:
    clear_flags(f, 0xfffe);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b18c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b18c0);
    switch (f.at()) {
    case 0x8c0b18c0: goto entry;
    default: return f.miss();
    }
entry:
    clear_flags(f, 0xfff9);
    return f.rts();
}

// The push table is cleared as four rows of four halfwords 6 bytes apart, so each row also
// clears the first word of the next and the last one contact_lock_39a.
TAVUN_FUNCTION(fn_8c0b18f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b18f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b18f4: goto entry;
    case 0x8c0b1960: goto inner;
    case 0x8c0b1970: goto outer;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[1] = f.ld32(r[15] + 8);
    r[0] = 0;
    for (u32 off : {0x35du, 0x35fu, 0x35cu, 0x36du, 0x36fu, 0x36cu}) f.st8(r[1] + off, r[0]);
    f.st16(r[1] + actor::kContactPoint37c, r[0]);
    f.st16(r[1] + actor::kContactPoint37c + 2, r[0]);
    f.st8(r[1] + actor::kContactFlip380, r[0]);
    f.st8(r[1] + actor::kContactParam381, r[0]);
    f.st32(r[15] + 4, 0);
outer:
    r[2] = f.ld32(r[15] + 4);
    if (static_cast<s32>(r[2]) >= 4) goto table_done;
    f.st32(r[15], 0);
inner:
    r[3] = f.ld32(r[15]);
    if (static_cast<s32>(r[3]) < 4) {
        r[1] = f.ld32(r[15] + 8);
        r[2] = f.ld32(r[15] + 4);
        r[0] = 0;
        f.st16(r[1] + actor::kPushTable382 + 6 * r[2] + 2 * r[3], r[0]);
        f.st32(r[15], r[3] + 1);
        f.loop_head(0x8c0b1960);
        goto inner;
    }
    r[2] = f.ld32(r[15] + 4);
    f.st32(r[15] + 4, r[2] + 1);
    f.loop_head(0x8c0b1970);
    goto outer;
table_done:
    r[1] = f.ld32(r[15] + 8);
    r[0] = 0;
    f.st16(r[1] + actor::kContactLock39a, r[0]);
    f.st16(r[1] + actor::kContactLock39c, r[0]);
    for (u32 off = actor::kActiveBoxMask; off <= actor::kBoxBits3a2; ++off) f.st8(r[1] + off, r[0]);
    f.st16(r[1] + actor::kContactFlags3a4, r[0]);
    r[0] = f.ld16(r[1] + actor::kContactFlags3a4) | actor::kContactFlagsReset;
    f.st16(r[1] + actor::kContactFlags3a4, r[0]);
    f.st8(r[1] + actor::kContactSwapped3a6, 0);
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1a16) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1a16);
    switch (f.at()) {
    case 0x8c0b1a16: goto entry;
    default: return f.miss();
    }
entry:
    count_down(f, kBlockLock39a);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1a64) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1a64);
    switch (f.at()) {
    case 0x8c0b1a64: goto entry;
    default: return f.miss();
    }
entry:
    count_down(f, kBlockLock39c);
    return f.rts();
}

namespace {

// The dispatch before the call: r0 = the state flags word when bit 5 is clear (false), else
// r4 = the actor and r2 = the handler picked from `table` by index `n` of the box block byte.
bool pick_handler(Fn& f, u32 table, u32 byte, int shift) {
    f.enter();
    f.push(f.c.pr);
    f.r[15] -= 12;
    f.st32(f.r[15] + 8, f.r[4]);
    f.r[0] = f.ld32(f.r[4] + actor::kStateFlags270);
    if ((f.r[0] & kBoxModeEnable) == 0) return false;
    f.st32(f.r[15], f.r[4] + actor::kCollisionBoxes);
    f.r[1] = f.ld32(f.r[15]);
    f.r[3] = ((f.ld8(f.r[1] + byte) & 0xff) >> shift) & 3;
    f.st16(f.r[15] + 6, f.r[3]);
    f.r[3] = f.ld16(f.r[15] + 6) & 0xffff;
    f.r[2] = f.ld32(table + 4 * f.r[3]);
    f.r[4] = f.ld32(f.r[15] + 8);
    return true;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b1ab4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1ab4);
    switch (f.at()) {
    case 0x8c0b1ab4: goto entry;
    case 0x8c0b1af0: goto out;
    default: return f.miss();
    }
entry:
    if (pick_handler(f, kBoxModeHandlers39e, kBlockBoxMask, 6))
        f.call_reg(f.r[2], 0x8c0b1af0);
out:
    f.r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1b94) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1b94);
    switch (f.at()) {
    case 0x8c0b1b94: goto entry;
    case 0x8c0b1bd0: goto out;
    default: return f.miss();
    }
entry:
    if (pick_handler(f, kBoxModeHandlers3a1, kBlockBoxSelect, 2))
        f.call_reg(f.r[2], 0x8c0b1bd0);
out:
    f.r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1b00) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1b00);
    switch (f.at()) {
    case 0x8c0b1b00: goto entry;
    default: return f.miss();
    }
entry:
    idle_handler(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1b1e) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1b1e);
    switch (f.at()) {
    case 0x8c0b1b1e: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xfff9, 0, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1b44) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1b44);
    switch (f.at()) {
    case 0x8c0b1b44: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xffff, 0x0004, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1b64) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1b64);
    switch (f.at()) {
    case 0x8c0b1b64: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xfffd, 0x0004, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1be0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1be0);
    switch (f.at()) {
    case 0x8c0b1be0: goto entry;
    default: return f.miss();
    }
entry:
    idle_handler(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1bfe) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1bfe);
    switch (f.at()) {
    case 0x8c0b1bfe: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xfcff, 0, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1c24) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1c24);
    switch (f.at()) {
    case 0x8c0b1c24: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xffff, 0x0200, false);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1c46) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1c46);
    switch (f.at()) {
    case 0x8c0b1c46: goto entry;
    default: return f.miss();
    }
entry:
    flag_handler(f, 0xfeff, 0x0200, true);
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b18a4, fn_8c0b18a4, 0x8c0b18c0),
    TAVUN_ROW(0x8c0b18c0, fn_8c0b18c0, 0x8c0b18f4),
    TAVUN_ROW(0x8c0b18f4, fn_8c0b18f4, 0x8c0b1a16),
    TAVUN_ROW(0x8c0b1a16, fn_8c0b1a16, 0x8c0b1a64),
    TAVUN_ROW(0x8c0b1a64, fn_8c0b1a64, 0x8c0b1ab4),
    TAVUN_ROW(0x8c0b1ab4, fn_8c0b1ab4, 0x8c0b1b00),
    TAVUN_ROW(0x8c0b1b00, fn_8c0b1b00, 0x8c0b1b1e),
    TAVUN_ROW(0x8c0b1b1e, fn_8c0b1b1e, 0x8c0b1b44),
    TAVUN_ROW(0x8c0b1b44, fn_8c0b1b44, 0x8c0b1b64),
    TAVUN_ROW(0x8c0b1b64, fn_8c0b1b64, 0x8c0b1b94),
    TAVUN_ROW(0x8c0b1b94, fn_8c0b1b94, 0x8c0b1be0),
    TAVUN_ROW(0x8c0b1be0, fn_8c0b1be0, 0x8c0b1bfe),
    TAVUN_ROW(0x8c0b1bfe, fn_8c0b1bfe, 0x8c0b1c24),
    TAVUN_ROW(0x8c0b1c24, fn_8c0b1c24, 0x8c0b1c46),
    TAVUN_ROW(0x8c0b1c46, fn_8c0b1c46, 0x8c0b1c78),
};

}  // namespace orvex::gen
