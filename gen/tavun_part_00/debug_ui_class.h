#pragma once

// Calling a class operation of a debug UI record: slot N of its class table holds the routine
// (+8N) and the this-adjustment (+8N+4) added to the record's address to form r4. r1 holds the
// class table; r5-r7 are the slot's further arguments, set by the caller.

#include "gen/guest.h"
#include "gen/records/debug_ui_framework.h"

namespace orvex::gen::debug_ui_class {

// Calls slot `n` of `object`, returning to `ret`.
inline void call_slot(Fn& f, u32 object, u32 n, u32 ret) {
    namespace ui = debug_ui_framework;
    f.r[1] = f.ld32(object + ui::kClassTable);
    f.r[4] = object + f.ld32(f.r[1] + ui::slot_adjustment(n));
    f.r[1] = f.ld32(f.r[1] + ui::slot_routine(n));
    f.call_reg(f.r[1], ret);
}

// Tail-transfers to slot `n` of `object` from `site`; `return jump_slot(...)`.
inline void jump_slot(Fn& f, u32 object, u32 n, u32 site) {
    namespace ui = debug_ui_framework;
    f.r[1] = f.ld32(object + ui::kClassTable);
    f.r[4] = object + f.ld32(f.r[1] + ui::slot_adjustment(n));
    f.r[1] = f.ld32(f.r[1] + ui::slot_routine(n));
    f.jump_reg(site, f.r[1]);
}

// A default operation of a class table: r0 = 0, nothing read or written.
template <u32 Self>
void zero_operation(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    f.rts();
}

// A word of the object at r4 stored from `value`.
template <u32 Self, u32 Field>
void set_field(Ctx& ctx, Memory& mem, u32 resume_pc, bool from_r5, u32 value) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + Field, from_r5 ? f.r[5] : value);
    f.rts();
}

// r0 = a word of the object at r4.
template <u32 Self, u32 Field>
void get_field(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + Field);
    f.rts();
}

}  // namespace orvex::gen::debug_ui_class
