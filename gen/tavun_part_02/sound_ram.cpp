// Sound-RAM fill and word read. Offsets are bytes from the start of sound RAM; neither routine
// reports or changes the interrupt level.
#include "gen/tavun_part_02/sound_ram.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kFillWord = 0x8c118bb4;  // program image
}

// Fill: r5 / 4 words (rounded toward zero), the source staying on the fill word.
TAVUN_FUNCTION(fn_8c0328fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0328fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0328fc: goto entry;
    case 0x8c03292c: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 1);
    r[7] = u32((s32(r[5]) < 0 ? s32(r[5] + 3) : s32(r[5])) >> 2);
    r[5] = kSoundRam + r[4];
    r[4] = kFillWord;
    r[6] = 4;
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c03292c);
filled:
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Word read: a misaligned offset is an error; an offset at or past the end (signed) reads
// nothing and still succeeds.
TAVUN_FUNCTION(fn_8c03293c) {
    Fn f(ctx, mem, resume_pc, 0x8c03293c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03293c: goto entry;
    case 0x8c03297a: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[4] & 3) != 0) {
        r[0] = kErrMisaligned;
        return f.rts();
    }
    if (s32(r[4]) >= s32(kSoundRamSize)) {
        r[0] = 0;
        return f.rts();
    }
    f.push(ctx.pr);
    r[15] -= 8;
    r[0] = 0;
    f.st32(r[15], r[0]);
    f.st32(r[15] + 4, r[0]);
    r[4] = kSoundRam + r[4];
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c03297a);
read:
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0328fc, fn_8c0328fc, 0x8c03293c),
    TAVUN_ROW(0x8c03293c, fn_8c03293c, 0x8c03298c),
};

}  // namespace orvex::gen
