#pragma once

// Sound objects of the sound server layer: creation, release and the rearm with a source.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01d984);  // create: r4 channels, r5 block, r6 size; r0 = object or 0
TAVUN_DECLARE(fn_8c01db56);  // release the object r4 (0: nothing)
TAVUN_DECLARE(fn_8c01dc7a);  // release every object in use
TAVUN_DECLARE(fn_8c01dcac);  // rearm the object r4 with the source r5

// Calls the method at `method` of the source object r4 (r1 = its method table, then the
// method), returning to `ret`.
inline void call_source_method(Fn& f, u32 method, u32 ret) {
    f.r[1] = f.ld32(f.r[4]);
    f.r[1] = f.ld32(f.r[1] + method);
    f.call_reg(f.r[1], ret);
}

}  // namespace orvex::gen
