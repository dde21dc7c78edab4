#pragma once

// The general exception entry at VBR+0x100 (code the guest copies there), and the steps it
// shares with the TLB-miss entry at VBR+0x400 and the interrupt entry at VBR+0x600.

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

}  // namespace vector_entry
}  // namespace orvex::gen
