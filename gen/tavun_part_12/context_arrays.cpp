// The look-ups of a side's linked-actor arrays. Entry i of PlayerRecord.parent_context (or
// child_context) of side s lies at the record's array + 4 * i; slot k owns entries 2k and 2k + 1.
// No routine bounds its index: past the last entry they read the words that follow.
//
// Frames and registers. The parent-context look-ups form the entry's address as the guest does:
// MACL = side * 504, r0 = MACL, r3 = the side's array (r3 = array of side 0 + r0), r1 = 4 * the
// index byte (fn_8c0d04b0 adds slot * 8 to r3 first), r2 = the side; r0 = the word. Their
// 12-byte frames: +8 the descriptor, byte +7 the index, +0 the side. fn_8c0d0514 pushes pr and keeps +8 the descriptor, byte +4 the index and +0 the context
// in a 12-byte frame. The two searches keep +8 the descriptor, +4 the count (fn_8c0d05ce) or the
// end index slot * 2 + 2 (fn_8c0d063c) and +0 the index i; their loop polls at its head, and T is
// left by the last test (1 at both exits). Stores without a named pc carry the routine's address.
//
// Cycles: fn_8c0d0c60 21; fn_8c0d0514 with fn_8c0d04b0 60 without a parent context, 59 with one
// whose ActorRecord is 0 and 58 with an ActorRecord, of which fn_8c0d04b0 charges 26 and
// fn_8c0d0514 12 before its call and 22, 21 or 20 after it. The searches follow the fixed rule.
#include "gen/tavun_part_12/context_arrays.h"

#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using actor_context::descriptor_side;
using actor_context::descriptor_slot;

constexpr u32 kParentArray = player::record(0) + player::kParentContext;  // 0x8c27cc3c
constexpr u32 kChildArray = player::record(0) + player::kChildContext;    // 0x8c27cc24

// r3 = `array` of `side`, with MACL, r0 and r2 as the guest's multiply leaves them.
void side_array(Fn& f, u32 array, u32 side) {
    u32* r = f.r;
    r[2] = side;
    f.c.macl = side * player::kRecordSize;
    r[0] = f.c.macl;
    r[3] = array + r[0];
}

// The child_context word of index r1 for the descriptor at F+8, in r0; T = (word == 0).
void child_word(Fn& f) {
    u32* r = f.r;
    side_array(f, kChildArray, descriptor_side(f.ld32(r[15] + 8)));
    r[0] = f.ld32(r[3] + 4 * r[1]);
    f.c.t = r[0] == 0;
}

// A parent-context look-up in its 12-byte frame, stored at `pcs` (descriptor, index byte, side):
// r0 = entry (r5 & 0xff) of the side's array, counted from the slot's first entry `by_slot`.
void parent_word(Fn& f, const u32 (&pcs)[3], bool by_slot) {
    u32* r = f.r;
    r[15] -= 12;
    f.st32_at(pcs[0], r[15] + 8, r[4]);
    f.st8_at(pcs[1], r[15] + 7, r[5]);
    f.st32_at(pcs[2], r[15] + 0, descriptor_side(r[4]));
    side_array(f, kParentArray, f.ld32(r[15] + 0));
    if (by_slot) r[3] += descriptor_slot(f.ld32(r[15] + 8)) * 8;
    r[1] = 4 * (f.ld8(r[15] + 7) & 0xff);
    r[0] = f.ld32(r[3] + r[1]);
    r[15] += 12;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0d04b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d04b0, Cycles::exact);
    switch (f.at()) {
    case 0x8c0d04b0: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(26);
    parent_word(f, {f.self, f.self, f.self}, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d0514) {
    constexpr u32 kLookedUp = 0x8c0d0534;
    Fn f(ctx, mem, resume_pc, 0x8c0d0514, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d0514: goto entry;
    case kLookedUp: goto looked_up;
    default: return f.miss();
    }
entry:
    f.charge(12);
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st8(r[15] + 4, r[5]);
    r[4] = f.ld32(r[15] + 8);
    r[5] = f.ld8(r[15] + 4);
    f.call(0x8c0d04b0, fn_8c0d04b0, kLookedUp);
looked_up:
    f.st32(r[15], r[0]);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        f.charge(22);
    } else {
        r[0] = f.ld32(f.ld32(r[15]) + actor_context::kTaskData);
        f.charge(r[0] == 0 ? 21 : 20);
    }
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d05ce) {
    constexpr u32 kLoop = 0x8c0d05e6;
    Fn f(ctx, mem, resume_pc, 0x8c0d05ce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d05ce: goto entry;
    case kLoop: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 0, 2 * descriptor_slot(f.ld32(r[15] + 8)));
test:
    r[1] = f.ld32(r[15] + 0);
    r[2] = 2 * descriptor_slot(f.ld32(r[15] + 8)) + 2;
    ctx.t = s32(r[1]) >= s32(r[2]);
    if (ctx.t) goto done;
    child_word(f);
    if (ctx.t) f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    f.st32(r[15] + 0, f.ld32(r[15] + 0) + 1);
    f.loop_head(kLoop);
    goto test;
done:
    r[0] = f.ld32(r[15] + 4);
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d063c) {
    constexpr u32 kLoop = 0x8c0d0656;
    Fn f(ctx, mem, resume_pc, 0x8c0d063c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d063c: goto entry;
    case kLoop: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 0, 2 * descriptor_slot(f.ld32(r[15] + 8)));
    f.st32(r[15] + 4, f.ld32(r[15] + 0) + 2);
test:
    r[1] = f.ld32(r[15] + 0);
    r[2] = f.ld32(r[15] + 4);
    ctx.t = s32(r[1]) >= s32(r[2]);
    if (ctx.t) {
        r[0] = f.ld32(r[15] + 4);
        goto done;
    }
    child_word(f);
    if (ctx.t) {
        r[0] = f.ld32(r[15] + 0);
        goto done;
    }
    f.st32(r[15] + 0, f.ld32(r[15] + 0) + 1);
    f.loop_head(kLoop);
    goto test;
done:
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d0c60) {
    Fn f(ctx, mem, resume_pc, 0x8c0d0c60, Cycles::exact);
    switch (f.at()) {
    case 0x8c0d0c60: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(21);
    parent_word(f, {0x8c0d0c62, 0x8c0d0c68, 0x8c0d0c70}, false);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d04b0, fn_8c0d04b0, 0x8c0d0514),
    TAVUN_ROW(0x8c0d0514, fn_8c0d0514, 0x8c0d05ce),
    TAVUN_ROW(0x8c0d05ce, fn_8c0d05ce, 0x8c0d063c),
    TAVUN_ROW(0x8c0d063c, fn_8c0d063c, 0x8c0d06a6),
    TAVUN_ROW(0x8c0d0c60, fn_8c0d0c60, 0x8c0d0c98),
};

}  // namespace orvex::gen
