#pragma once

// Steps every sound library routine shares: the masked section (SR.IMASK saved in a stack word
// and raised to 15) and the library-open test.

#include "gen/guest.h"
#include "gen/records/sound.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/sound_errors.h"

namespace orvex::gen::sound {

// Pushes the current SR.IMASK and raises it to 15.
inline void mask_push(Fn& f) {
    f.r[15] -= 4;
    f.st32(f.r[15], kernel::imask(f.c));
    kernel::set_imask(f.c, 15);
}
// Restores the level pushed by mask_push.
inline void mask_pop(Fn& f) {
    kernel::set_imask(f.c, f.ld32(f.r[15]) & 15);
    f.r[15] += 4;
}

// Reports `code` under the routine's own entry address (or `as`); `ret` is the call's return
// address.
inline void report(Fn& f, u32 code, u32 ret, u32 as = 0) {
    f.r[4] = as != 0 ? as : f.self;
    f.r[5] = code;
    f.call(0x8c0336a8, fn_8c0336a8, ret);
}

}  // namespace orvex::gen::sound
