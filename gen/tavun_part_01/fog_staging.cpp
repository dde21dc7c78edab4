// Fog parameter staging. Each setter stores its image before it sets the pending bit, so a
// flush that clears the bit first never loses a value.
#include "gen/tavun_part_01/fog_staging.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kUpdateFlags = 0x8c148e40;
constexpr u32 kFogColour = 0x8c148e48;
constexpr u32 kFogDensity = 0x8c148e4c;
constexpr u32 kFogTable = 0x8c148c40;     // 128 words
constexpr u32 kTableScale = 0x8c025e84;  // single-precision constant of the program image

void set_pending(Fn& f, u32 bit) { f.st32(kUpdateFlags, f.ld32(kUpdateFlags) | bit); }

// b(i): table[i] x k truncated (saturating), low byte; k in fr1, the product through fr0.
u32 fog_byte(Fn& f, u32 table, u32 i) {
    f.fld(0, table + 4 * i);
    fpu::fmul(f.c, 1, 0);
    fpu::ftrc(f.c, 0);
    return f.c.fpul & 0xff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c025da0) {
    Fn f(ctx, mem, resume_pc, 0x8c025da0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025da0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kFogDensity, r[4]);
    set_pending(f, 0x2);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c025de0) {
    Fn f(ctx, mem, resume_pc, 0x8c025de0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025de0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kFogColour, f.stack_word(0));
    set_pending(f, 0x1);
    r[0] = 0;
    return f.rts();
}

// Fog table, built from the last entry down: r5 = i, r6 = b(i + 1), r7 = b(i).
TAVUN_FUNCTION(fn_8c025e20) {
    Fn f(ctx, mem, resume_pc, 0x8c025e20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025e20: goto entry;
    case 0x8c025e4c: goto lower_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.fld(1, kTableScale);
    r[5] = 127;
    r[6] = fog_byte(f, r[4], r[5]);
    f.st32(kFogTable + 4 * r[5], (r[6] << 8) | r[6]);
    r[5] = 126;
lower_entry:
    r[7] = fog_byte(f, r[4], r[5]);
    f.st32(kFogTable + 4 * r[5], (r[7] << 8) | r[6]);
    r[6] = r[7];
    if (r[5] != 0) {
        r[5] -= 1;
        f.loop_head(0x8c025e4c);
        goto lower_entry;
    }
    set_pending(f, 0x4);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025da0, fn_8c025da0, 0x8c025de0),
    TAVUN_ROW(0x8c025de0, fn_8c025de0, 0x8c025e20),
    TAVUN_ROW(0x8c025e20, fn_8c025e20, 0x8c025ea0),
};

}  // namespace orvex::gen
