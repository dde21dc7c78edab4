#pragma once

// The general exception entry at VBR+0x100 (code the guest copies there), the steps it shares
// with the TLB-miss entry at VBR+0x400 and the interrupt entry at VBR+0x600, and the hook
// sequence of the hooked entries. The image copies of the vector code use the same steps at
// their own addresses.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c00f500_8c00f500);

namespace vector_entry {

// From the instruction at `step` (the push of r1): push r1, keep r0 in the scratch word, store
// the event code read from `event_register` into the word the code literal names, then jump to
// the handler literal with r0 restored. The literals and the scratch word sit at fixed offsets
// from `base`, the entry's address (+0x28 code word, +0x2c scratch, +0x34 handler for the
// exception entries; the interrupt entry passes its own).
struct Words {
    u32 code_literal;
    u32 scratch;
    u32 handler_literal;
};

inline void run(Fn& f, u32 step, u32 event_register, const Words& w) {
    u32* r = f.r;
    f.push_at(step, r[1]);
    r[1] = r[0];
    r[0] = w.scratch;
    f.st32_at(step + 0x6, r[0], r[1]);
    r[1] = f.ld32(event_register);
    r[0] = f.ld32(w.code_literal);
    f.st32_at(step + 0x14, r[0], r[1]);
    r[1] = f.ld32(w.handler_literal);
    r[0] = f.ld32(w.scratch);
    f.jump_reg(step + 0x1a, r[1]);
}

// The hook sequence of the hooked entries, from the instruction at `at`: pr, r0, r4 and r5
// pushed (at, at + 2, at + 4, at + 6), r4, r0 and r5 loaded from their literals, and a call of
// the routine in r0 that returns to `hook_return(at)`.
struct HookWords {
    u32 arg1;
    u32 arg2;
    u32 routine;
};
inline constexpr u32 hook_return(u32 at) { return at + 0x12; }

inline void call_hook(Fn& f, u32 at, const HookWords& w) {
    u32* r = f.r;
    f.push_at(at, f.c.pr);
    f.push_at(at + 2, r[0]);
    f.push_at(at + 4, r[4]);
    f.push_at(at + 6, r[5]);
    r[4] = f.ld32(w.arg1);
    r[0] = f.ld32(w.routine);
    r[5] = f.ld32(w.arg2);
    f.call_reg(r[0], hook_return(at));
}
// After the hook: r5, r4, r0 and pr popped.
inline void pop_hook(Fn& f) {
    u32* r = f.r;
    r[5] = f.pop();
    r[4] = f.pop();
    r[0] = f.pop();
    f.c.pr = f.pop();
}

}  // namespace vector_entry
}  // namespace orvex::gen
