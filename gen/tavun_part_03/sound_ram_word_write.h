#pragma once

// The body of the library's two sound-RAM word writes (one per library module): a misaligned
// offset is refused with 0x0f010101; an offset at or past the end of sound RAM, or with its top
// bit set, writes nothing and answers 0; otherwise the value goes through a word of the frame
// into the G2-safe copy. Each write is its own row and passes its address and its copy call's
// return address.

#include "gen/records/sound.h"
#include "gen/tavun_part_02/kernel_g2.h"

namespace orvex::gen::sound {

template <u32 Self, u32 CopyReturn>
void word_write(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case CopyReturn: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[4] & 3) != 0) {
        r[0] = kErrMisaligned;
        return f.rts();
    }
    if (r[4] >= kSoundRamSize) {
        r[0] = 0;
        return f.rts();
    }
    f.push(ctx.pr);
    f.push(r[5]);
    f.push(0);  // the destination does not advance
    f.push(0);  // the source does not advance
    r[5] = kSoundRam + r[4];
    r[4] = r[15] + 8;
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a60c, fn_8c03a60c, CopyReturn);
written:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace orvex::gen::sound
