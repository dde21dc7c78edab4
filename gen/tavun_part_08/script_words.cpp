// Script word table opcodes and owner state tests. The holder (the actor or its owner) is in
// r0 when a word is touched; an absent owner changes nothing and signals nothing. Indices are
// unsigned and unbounded; updates wrap at 16 bits. Signals go to the acting actor.
#include "gen/tavun_part_08/script_words.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

enum class Update { set, add, subtract };

// Word w0 of the holder r0's table gets w1 (set) or its 16-bit sum or difference with w1.
void update_word(Fn& f, Update op) {
    u32* r = f.r;
    if (r[0] == 0) return;
    r[7] = r[0];
    operand_at(f, 0);
    r[6] = r[7] + kScriptWords406 + 2 * (r[1] & 0xffff);
    operand_at(f, 1);
    if (op == Update::add) r[1] = f.ld16(r[6]) + r[1];
    if (op == Update::subtract) r[1] = f.ld16(r[6]) - r[1];
    f.st16(r[6], r[1]);
}

// The compare's arguments for the holder r0: r4 = word[w1], r5 = w2, r6 = w3, zero-extended.
void compare_arguments(Fn& f) {
    u32* r = f.r;
    r[7] = r[0];
    operand_at(f, 1);
    r[4] = f.ld16(r[7] + kScriptWords406 + 2 * (r[1] & 0xffff)) & 0xffff;
    operand_at(f, 2);
    r[5] = r[1] & 0xffff;
    operand_at(f, 3);
    r[6] = r[1] & 0xffff;
}

}  // namespace

// Cycles 28 in all.
TAVUN_FUNCTION(fn_8c099846) {
    Fn f(ctx, mem, resume_pc, 0x8c099846, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099846: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    r[0] = r[2];
    update_word(f, Update::set);
    r[0] = 2;
    close_frame(f);
    f.charge(28);
    return f.rts();
}

// Cycles 30 in all.
TAVUN_FUNCTION(fn_8c099886) {
    Fn f(ctx, mem, resume_pc, 0x8c099886, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099886: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    r[0] = r[2];
    update_word(f, Update::add);
    r[0] = 2;
    close_frame(f);
    f.charge(30);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0998ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0998ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0998ca: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    r[0] = r[2];
    update_word(f, Update::subtract);
    r[0] = 2;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09990e) {
    Fn f(ctx, mem, resume_pc, 0x8c09990e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09990e: goto entry;
    case 0x8c099960: goto compared;
    case 0x8c099990: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[0] = r[2];
    compare_arguments(f);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c099960);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c099990);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099b4c) {
    Fn f(ctx, mem, resume_pc, 0x8c099b4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099b4c: goto entry;
    case 0x8c099b70: goto holder;
    case 0x8c099ba0: goto compared;
    case 0x8c099bd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c099b70);
holder:
    if (r[0] == 0) goto done;
    compare_arguments(f);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c099ba0);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c099bd0);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0999a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0999a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0999a8: goto entry;
    case 0x8c0999c4: goto owner;
    case 0x8c0999e0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c0999c4);
owner:
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + kStateFlags270);
    if ((r[1] & 0x10) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c0999e0);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0999f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0999f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0999f8: goto entry;
    case 0x8c099a14: goto owner;
    case 0x8c099a30: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c099a14);
owner:
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + kStateFlags270);
    if ((r[1] & 0x20) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c099a30);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 34 plus the owner look-up's own (see gen/README.md, Cycle splits).
TAVUN_FUNCTION(fn_8c099a48) {
    Fn f(ctx, mem, resume_pc, 0x8c099a48, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099a48: goto entry;
    case 0x8c099a70: goto owner;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.charge(34);
    f.call(0x8c096792, fn_8c096792, 0x8c099a70);
owner:
    update_word(f, Update::set);
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099a9c) {
    Fn f(ctx, mem, resume_pc, 0x8c099a9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099a9c: goto entry;
    case 0x8c099ac4: goto owner;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c099ac4);
owner:
    update_word(f, Update::add);
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099af4) {
    Fn f(ctx, mem, resume_pc, 0x8c099af4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099af4: goto entry;
    case 0x8c099b1c: goto owner;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c099b1c);
owner:
    update_word(f, Update::subtract);
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c099846, fn_8c099846, 0x8c099886),
    TAVUN_ROW(0x8c099886, fn_8c099886, 0x8c0998ca),
    TAVUN_ROW(0x8c0998ca, fn_8c0998ca, 0x8c09990e),
    TAVUN_ROW(0x8c09990e, fn_8c09990e, 0x8c0999a8),
    TAVUN_ROW(0x8c0999a8, fn_8c0999a8, 0x8c0999f8),
    TAVUN_ROW(0x8c0999f8, fn_8c0999f8, 0x8c099a48),
    TAVUN_ROW(0x8c099a48, fn_8c099a48, 0x8c099a9c),
    TAVUN_ROW(0x8c099a9c, fn_8c099a9c, 0x8c099af4),
    TAVUN_ROW(0x8c099af4, fn_8c099af4, 0x8c099b4c),
    TAVUN_ROW(0x8c099b4c, fn_8c099b4c, 0x8c099bf4),
};

}  // namespace orvex::gen
