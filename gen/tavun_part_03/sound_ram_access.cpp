// Sound-RAM accessors. Sound RAM lies behind the G2 bus, so every access goes through the
// G2-safe copies; an offset past its end (or negative) is ignored with result 0, and only the
// word accessors refuse a misaligned offset. Nothing here masks interrupts.
#include "gen/tavun_part_03/sound_ram_access.h"

#include "gen/records/sound.h"
#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_03/sound_ram_word_write.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {

// Byte and halfword reads: the aligned word is read into a local stack word, and the value at
// the offset's position in it is stored into the destination. Frame r14 (offset), r13
// (destination), pr, the local word.
template <u32 Self, u32 Width>
void small_read(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] >= kSoundRamSize) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[14] & ~3u;
    r[5] = r[15];
    f.call(0x8c03293c, fn_8c03293c, Self + 0x20);
read:
    if constexpr (Width == 1) {
        f.st8(r[13], f.ld8(r[15] + (r[14] & 3)));
    } else {
        f.st16(r[13], f.ld16(r[15] + (r[14] & 2)));
    }
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

// Word read: copies the word at the offset into the word at r5.
TAVUN_FUNCTION(fn_8c04bd40) {
    Fn f(ctx, mem, resume_pc, 0x8c04bd40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04bd40: goto entry;
    case 0x8c04bd80: goto read;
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
    f.push(0);  // the destination does not advance
    f.push(0);  // the source does not advance
    r[4] = kSoundRam + r[4];
    r[6] = 4;
    r[7] = 1;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c04bd80);
read:
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04bd90) { small_read<0x8c04bd90, 1>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c04bdcc) { small_read<0x8c04bdcc, 2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c04be14) { small_read<0x8c04be14, 1>(ctx, mem, resume_pc); }

// Word write: the value r5 goes through a word of the routine's own frame.
TAVUN_FUNCTION(fn_8c04be50) { word_write<0x8c04be50, 0x8c04be90>(ctx, mem, resume_pc); }

// Data slot check: 0 for an allocated slot, else the code, reported.
TAVUN_FUNCTION(fn_8c04bea8) {
    Fn f(ctx, mem, resume_pc, 0x8c04bea8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04bea8: goto entry;
    case 0x8c04bed0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
    } else if (r[4] == 0xffffffff || f.ld32(r[4] + data_slot::kInUse) != 1) {
        r[14] = kErrBadHandle;
    }
    if (r[14] != 0) report(f, r[14], 0x8c04bed0);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04bd40, fn_8c04bd40, 0x8c04bd90),
    TAVUN_ROW(0x8c04bd90, fn_8c04bd90, 0x8c04bdcc),
    TAVUN_ROW(0x8c04bdcc, fn_8c04bdcc, 0x8c04be14),
    TAVUN_ROW(0x8c04be14, fn_8c04be14, 0x8c04be50),
    TAVUN_ROW(0x8c04be50, fn_8c04be50, 0x8c04bea8),
    TAVUN_ROW(0x8c04bea8, fn_8c04bea8, 0x8c04bef0),
};

}  // namespace orvex::gen
