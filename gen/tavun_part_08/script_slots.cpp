// Value slot opcodes. No first-pass gate: the slot is written on every frame the opcode runs.
#include "gen/tavun_part_08/script_slots.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

// Words 0 and 1 as read, word 2 the scaled third operand, then bit k of bound_bits_46c.
void fill_slot(Fn& f, u32 k) {
    u32* r = f.r;
    open_frame(f);
    load_actor(f);
    r[7] = r[2] + kBoundBranches43c + kBoundBranchSize * k;
    read_operand(f, true);
    f.st16(r[7] + kBoundAction, r[1]);
    read_operand(f, true);
    f.st16(r[7] + kBoundSelector, r[1]);
    read_operand(f, false);
    scale_operand(f, kScaleY);
    f.st16(r[7] + kBoundDistance, r[1]);
    r[1] = f.ld16(r[2] + kBoundBits46c) | (1u << k);
    f.st16(r[2] + kBoundBits46c, r[1]);
    r[0] = 3;
    close_frame(f);
}

}  // namespace

TAVUN_FUNCTION(fn_8c098aae) {
    Fn f(ctx, mem, resume_pc, 0x8c098aae);
    switch (f.at()) {
    case 0x8c098aae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    fill_slot(f, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098b1c) {
    Fn f(ctx, mem, resume_pc, 0x8c098b1c);
    switch (f.at()) {
    case 0x8c098b1c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    fill_slot(f, 5);
    return f.rts();
}

// Cycles 47 in all.
TAVUN_FUNCTION(fn_8c098b8a) {
    Fn f(ctx, mem, resume_pc, 0x8c098b8a, Cycles::exact);
    switch (f.at()) {
    case 0x8c098b8a: goto entry;
    default: return f.miss();
    }
entry:
    fill_slot(f, 3);
    f.charge(47);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098bf8) {
    Fn f(ctx, mem, resume_pc, 0x8c098bf8);
    switch (f.at()) {
    case 0x8c098bf8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    fill_slot(f, 7);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098c68) {
    Fn f(ctx, mem, resume_pc, 0x8c098c68);
    switch (f.at()) {
    case 0x8c098c68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    fill_slot(f, 2);
    return f.rts();
}

// Cycles 47 in all.
TAVUN_FUNCTION(fn_8c098cd6) {
    Fn f(ctx, mem, resume_pc, 0x8c098cd6, Cycles::exact);
    switch (f.at()) {
    case 0x8c098cd6: goto entry;
    default: return f.miss();
    }
entry:
    fill_slot(f, 6);
    f.charge(47);
    return f.rts();
}

// Cycles 47 in all.
TAVUN_FUNCTION(fn_8c098d44) {
    Fn f(ctx, mem, resume_pc, 0x8c098d44, Cycles::exact);
    switch (f.at()) {
    case 0x8c098d44: goto entry;
    default: return f.miss();
    }
entry:
    fill_slot(f, 0);
    f.charge(47);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c098db2) {
    Fn f(ctx, mem, resume_pc, 0x8c098db2);
    switch (f.at()) {
    case 0x8c098db2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    fill_slot(f, 4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c098aae, fn_8c098aae, 0x8c098b1c),
    TAVUN_ROW(0x8c098b1c, fn_8c098b1c, 0x8c098b8a),
    TAVUN_ROW(0x8c098b8a, fn_8c098b8a, 0x8c098bf8),
    TAVUN_ROW(0x8c098bf8, fn_8c098bf8, 0x8c098c68),
    TAVUN_ROW(0x8c098c68, fn_8c098c68, 0x8c098cd6),
    TAVUN_ROW(0x8c098cd6, fn_8c098cd6, 0x8c098d44),
    TAVUN_ROW(0x8c098d44, fn_8c098d44, 0x8c098db2),
    TAVUN_ROW(0x8c098db2, fn_8c098db2, 0x8c098e20),
};

}  // namespace orvex::gen
