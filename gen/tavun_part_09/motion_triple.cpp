// Motion triple set-up: the character's three values (entry 2 of its parameter table, else the
// template), the first dropped, kept or mirrored by the direction mode, the first two scaled by
// the scale mode, go to channel 1 (operation 3) and channel 2 (operation 4).
#include "gen/tavun_part_09/motion_triple.h"

#include "gen/fpu.h"
#include "gen/tavun_part_07/channel_ops.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kTemplate = 0x8c1114ac;  // s16[3]
// Scale factors in the code's constant area.
constexpr u32 kScaleB1 = 0x8c0a5b5c;
constexpr u32 kScaleA2 = 0x8c0a5be0;
constexpr u32 kScaleB2 = 0x8c0a5be4;
constexpr u32 kScaleA4 = 0x8c0a5be8;

// The s16 value times the factor in single precision, truncated (FTRC), low 16 bits kept.
// fr0 and fr1 and fpul are left as scratch.
u32 scale(Fn& f, u32 value, u32 factor) {
    f.c.fpul = u32(s32(s16(value)));
    fpu::float_(f.c, 1);
    f.fld(0, factor);
    fpu::fmul(f.c, 0, 1);
    fpu::ftrc(f.c, 1);
    return f.c.fpul & 0xffff;
}

}  // namespace

// Frame: 8 bytes, the template copy at [r15] (three halfwords) and two unused bytes.
// r14 = direction mode, r13 = scale mode, r12 = actor, r11/r10/r9 = a, b, c (16-bit values).
// A direction mode above 2 sets none of a, b and c: they keep 0 (set at entry), so channel 1
// gets 0 and channel 2 gets 0, 0 (scaled zeros stay 0).
TAVUN_FUNCTION(fn_8c0a5a80) {
    constexpr u32 kLooked = 0x8c0a5ab8;
    constexpr u32 kChannel1 = 0x8c0a5b24;
    constexpr u32 kChannel2 = 0x8c0a5b44;
    Fn f(ctx, mem, resume_pc, 0x8c0a5a80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5a80: goto entry;
    case kLooked: goto looked;
    case kChannel1: goto channel1;
    case kChannel2: goto channel2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[5] & 0xff;
    r[13] = r[6] & 0xff;
    r[12] = r[7];
    r[11] = 0;
    r[10] = 0;
    r[9] = 0;
    f.st16(r[15], f.ld16(kTemplate));
    f.st16(r[15] + 2, f.ld16(kTemplate + 2));
    f.st16(r[15] + 4, f.ld16(kTemplate + 4));
    r[4] &= 0xffff;
    r[5] = 2;
    f.call(0x8c0bcf20, fn_8c0bcf20, kLooked);
looked:
    if (r[0] == 0) r[0] = r[15];
    switch (r[14]) {
    case 0:
        r[11] = 0;
        break;
    case 1:
        r[11] = f.ld16(r[0]) & 0xffff;
        break;
    case 2:
        r[11] = (0 - f.ld16(r[0])) & 0xffff;
        break;
    default:
        goto scaling;
    }
    r[10] = f.ld16(r[0] + 2) & 0xffff;
    r[9] = f.ld16(r[0] + 4) & 0xffff;
scaling:
    switch (r[13]) {
    case 1:
        r[10] = scale(f, r[10], kScaleB1);
        break;
    case 2:
        r[11] = scale(f, r[11], kScaleA2);
        r[10] = scale(f, r[10], kScaleB2);
        break;
    case 3:
        r[11] = scale(f, r[11], kScaleA4);
        break;
    default:
        break;
    }
    f.push(r[12]);
    r[4] = 1;
    r[5] = 3;
    r[6] = r[11];
    r[7] = 0;
    f.call(0x8c084038, fn_8c084038, kChannel1);
channel1:
    r[15] += 4;
    f.push(r[12]);
    r[4] = 2;
    r[5] = 4;
    r[6] = r[10];
    r[7] = r[9];
    f.call(0x8c084038, fn_8c084038, kChannel2);
channel2:
    r[15] += 4 + 8;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a5a80, fn_8c0a5a80, 0x8c0a5bf0),
};

}  // namespace orvex::gen
