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

// A `SoundStreamBuffer` operation: `op` of the buffer r4 with r5 = side, r6, r7.
inline void call_buffer_op(Fn& f, u32 op, u32 side, u32 r6, u32 r7, u32 ret) {
    f.r[5] = side;
    f.r[6] = r6;
    f.r[7] = r7;
    call_source_method(f, op, ret);
}

}  // namespace orvex::gen
