#pragma once

// The translation both backdrop drawers apply before their strips.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/backdrop.h"

namespace orvex::gen::backdrop {

// fr4 = the middle of the view's x bounds (their sum halved toward zero), fr5 = fr6 = 0 and
// r4 = 0: the arguments of the translate that centres a quad on the view.
inline void middle_translation(Fn& f) {
    f.c.fpul = u32((s32(f.ld16(kViewLeftX)) + s32(f.ld16(kViewRightX))) / 2);
    fpu::float_(f.c, 4);
    f.c.fr[5] = 0.0f;
    f.c.fr[6] = 0.0f;
    f.r[4] = 0;
}

}  // namespace orvex::gen::backdrop
