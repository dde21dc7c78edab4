// Side, context and actor look-ups. Only the descriptor's side (bits 2-3) and slot (bits 4-5)
// are read. An actor look-up returns the context's data word (+0x10), or 0 without reading it
// when the context is 0. Routines without a stated frame keep their values in registers; r1
// is left as the looked-up word's address where one is read.
#include "gen/tavun_part_09/actor_context.h"

#include "gen/records/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;
namespace gs = game_state;

namespace {

// r0 = the word at `address`, r1 its address.
void load_word(Fn& f, u32 address) {
    f.r[1] = address;
    f.r[0] = f.ld32(address);
}

// r0 = the data word of the context in r0, or 0.
void context_actor(Fn& f) {
    if (f.r[0] != 0) f.r[0] = f.ld32(f.r[0] + kTaskData);
}

}  // namespace

// The whole word is compared with 0.
TAVUN_FUNCTION(fn_8c0a3614) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3614);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3614: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] == 0 ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3644) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3644);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3644: goto entry;
    case 0x8c0a3656: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = descriptor_side(r[4]);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0a3656);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

// A 12-byte leaf frame: +8 the descriptor, +4 the side, +0 the slot; 20 cycles.
TAVUN_FUNCTION(fn_8c0a3668) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3668, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3668: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(20);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, descriptor_side(r[4]));
    f.st32(r[15] + 0, descriptor_slot(r[4]));
    load_word(f, player_word(f.ld32(r[15] + 4), gs::kContext58));
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a369c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a369c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a369c: goto entry;
    case 0x8c0a36a6: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0a36a6);
returned:
    load_word(f, player_word(r[0] & 0xff, gs::kContext58));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a36c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0a36c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a36c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    load_word(f, player_word(r[4], gs::kContext58));
    return f.rts();
}

// Pushes pr, then an 8-byte frame: +4 the descriptor, +0 the context.
TAVUN_FUNCTION(fn_8c0a36ea) {
    Fn f(ctx, mem, resume_pc, 0x8c0a36ea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a36ea: goto entry;
    case 0x8c0a36f8: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.call(0x8c0a3668, fn_8c0a3668, 0x8c0a36f8);
returned:
    f.st32(r[15], r[0]);
    context_actor(f);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a371a) {
    Fn f(ctx, mem, resume_pc, 0x8c0a371a);
    switch (f.at()) {
    case 0x8c0a371a: goto entry;
    case 0x8c0a3724: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a369c, fn_8c0a369c, 0x8c0a3724);
returned:
    context_actor(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a374a) {
    Fn f(ctx, mem, resume_pc, 0x8c0a374a);
    switch (f.at()) {
    case 0x8c0a374a: goto entry;
    case 0x8c0a3754: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a36c6, fn_8c0a36c6, 0x8c0a3754);
returned:
    context_actor(f);
    ctx.pr = f.pop();
    return f.rts();
}

// A 12-byte leaf frame as fn_8c0a3668's; 24 cycles.
// A 12-byte leaf frame: +8 the descriptor, +4 the side, +0 the slot; 24 cycles. Leaves r1 =
// slot * 4, r2 = side 0's first fighter-context word, r3 = the record size and MACL = side *
// the record size, as the guest's indexed load does.
TAVUN_FUNCTION(fn_8c0a377a) {
    Fn f(ctx, mem, resume_pc, 0x8c0a377a, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a377a: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(24);
    r[15] -= 12;
    f.st32_at(0x8c0a377c, r[15] + 8, r[4]);
    f.st32_at(0x8c0a3784, r[15] + 4, descriptor_side(r[4]));
    f.st32_at(0x8c0a378e, r[15] + 0, descriptor_slot(r[4]));
    r[3] = gs::kPlayerRecordSize;
    r[2] = f.ld32(r[15] + 4);
    ctx.macl = r[2] * r[3];
    r[0] = ctx.macl;
    r[1] = f.ld32(r[15]) * 4;
    r[2] = player_word(0, gs::kFighterContext);
    r[0] = f.ld32(r[0] + r[1] + r[2]);
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a37b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a37b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a37b8: goto entry;
    case 0x8c0a37c2: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0a37c2);
returned:
    load_word(f, player_word(r[0] & 0xff, gs::kActiveContext));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a37e2) {
    Fn f(ctx, mem, resume_pc, 0x8c0a37e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a37e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    load_word(f, player_word(r[4], gs::kActiveContext));
    return f.rts();
}

// Pushes pr, then an 8-byte frame: +4 the descriptor, +0 the context. 40 cycles with
// fn_8c0a377a's 24 when the context exists, 38 when it is 0: 6 before the call, 3 after it,
// then 7 or 5. T = (context == 0).
TAVUN_FUNCTION(fn_8c0a3806) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3806, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3806: goto entry;
    case 0x8c0a3812: goto returned;
    default: return f.miss();
    }
entry:
    f.charge(6);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32_at(0x8c0a380a, r[15] + 4, r[4]);
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0a3812);
returned:
    f.st32_at(0x8c0a3812, r[15], r[0]);
    ctx.t = r[0] == 0;
    f.charge(3);
    if (!ctx.t) {
        f.charge(1);
        r[0] = f.ld32(f.ld32(r[15]) + kTaskData);
    }
    r[15] += 8;
    ctx.pr = f.pop();
    f.charge(ctx.t ? 5 : 6);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3836) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3836);
    switch (f.at()) {
    case 0x8c0a3836: goto entry;
    case 0x8c0a3840: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c0a3840);
returned:
    context_actor(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3866) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3866);
    switch (f.at()) {
    case 0x8c0a3866: goto entry;
    case 0x8c0a3870: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a37e2, fn_8c0a37e2, 0x8c0a3870);
returned:
    context_actor(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3894) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3894);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3894: goto entry;
    case 0x8c0a389e: goto other_side;
    case 0x8c0a38a6: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0a389e);
other_side:
    r[4] = r[0] & 0xff;
    f.call(0x8c0a37e2, fn_8c0a37e2, 0x8c0a38a6);
returned:
    context_actor(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a38ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0a38ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a38ca: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    load_word(f, player_word(r[4], gs::kFighterContext) + 4 * r[5]);
    context_actor(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a3614, fn_8c0a3614, 0x8c0a3644),
    TAVUN_ROW(0x8c0a3644, fn_8c0a3644, 0x8c0a3668),
    TAVUN_ROW(0x8c0a3668, fn_8c0a3668, 0x8c0a369c),
    TAVUN_ROW(0x8c0a369c, fn_8c0a369c, 0x8c0a36c6),
    TAVUN_ROW(0x8c0a36c6, fn_8c0a36c6, 0x8c0a36ea),
    TAVUN_ROW(0x8c0a36ea, fn_8c0a36ea, 0x8c0a371a),
    TAVUN_ROW(0x8c0a371a, fn_8c0a371a, 0x8c0a374a),
    TAVUN_ROW(0x8c0a374a, fn_8c0a374a, 0x8c0a377a),
    TAVUN_ROW(0x8c0a377a, fn_8c0a377a, 0x8c0a37b8),
    TAVUN_ROW(0x8c0a37b8, fn_8c0a37b8, 0x8c0a37e2),
    TAVUN_ROW(0x8c0a37e2, fn_8c0a37e2, 0x8c0a3806),
    TAVUN_ROW(0x8c0a3806, fn_8c0a3806, 0x8c0a3836),
    TAVUN_ROW(0x8c0a3836, fn_8c0a3836, 0x8c0a3866),
    TAVUN_ROW(0x8c0a3866, fn_8c0a3866, 0x8c0a3894),
    TAVUN_ROW(0x8c0a3894, fn_8c0a3894, 0x8c0a38ca),
    TAVUN_ROW(0x8c0a38ca, fn_8c0a38ca, 0x8c0a3940),
};

}  // namespace orvex::gen
