#pragma once

// The body of the library's getters that copy one `SoundRequestSystem` word into the word at r4
// (r0 = 0), or report 0x0d000001 when the library is not open. Each getter is its own row and
// passes its address, the field and its report call's return address.

#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_common.h"

namespace orvex::gen::sound {

template <u32 Self, u32 Field, u32 ReportReturn>
void copy_system_word(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case ReportReturn: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        report(f, kErrNotOpen, ReportReturn);
        goto reported;
    }
    f.st32(r[4], f.ld32(r[1] + Field));
    r[0] = 0;
    goto done;
reported:
    r[0] = kErrNotOpen;
done:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace orvex::gen::sound
