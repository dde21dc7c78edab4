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

}  // namespace orvex::gen::debug_ui_class
