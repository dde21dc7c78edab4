#pragma once

// The board menus' shared pattern. A menu keeps a cursor word, a running word and a handler
// table; while the running word is set it only calls the cursor row's handler once per frame and
// keeps its "run again" result. Hook slots hold a guest routine address or 0.

#include "gen/guest.h"

namespace orvex::gen {

// When the word at `slot` is nonzero, reads it again and calls the routine there (return address
// `ret`) and answers true; answers false without a call when it is 0.
inline bool call_hook(Fn& f, u32 slot, u32 ret) {
    if (f.ld32(slot) == 0) return false;
    f.r[1] = f.ld32(slot);
    f.call_reg(f.r[1], ret);
    return true;
}

// While the word at `running` is set: calls handler [cursor] of the table at `handlers`
// (return address `ret`) and answers true; the menu then goes on with handler_done.
inline bool call_running_handler(Fn& f, u32 running, u32 handlers, u32 cursor, u32 ret) {
    if (f.ld32(running) == 0) return false;
    f.r[1] = f.ld32(handlers + 4 * f.ld32(cursor));
    f.call_reg(f.r[1], ret);
    return true;
}
// The handler's r0 becomes the running word; the menu answers 1.
inline void handler_done(Fn& f, u32 running) {
    f.st32(running, f.r[0]);
    f.r[0] = 1;
}

// r4, r5 for a text list: its items and the count word's value.
inline void list_args(Fn& f, u32 items, u32 count_word) {
    f.r[4] = items;
    f.r[5] = f.ld32(count_word);
}
// r4, r5 for one text item.
inline void item_args(Fn& f, u32 item) {
    f.r[4] = item;
    f.r[5] = 1;
}

// Step: the cursor word + 1, back to 0 above `last_row`.
inline void step_cursor(Fn& f, u32 cursor, u32 last_row) {
    f.r[1] = f.ld32(cursor) + 1;
    f.st32(cursor, f.r[1] > last_row ? 0 : f.r[1]);
}

}  // namespace orvex::gen
