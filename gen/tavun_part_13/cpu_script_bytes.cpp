// Script-byte helpers of the computer opponent. A byte's class comes from 20 signed bounds:
// class 0 holds the bytes up to bound 0, class k those above bound k-1 up to bound k.
#include "gen/tavun_part_13/cpu_script_bytes.h"

#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_script_classes.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kOffsetInClass = 0x8c0e4e4a;  // r4 byte, r5 class: the byte's offset in the class
constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kSdiv = 0x8c0fc218;

s32 bound(Fn& f, u32 k) { return s32(f.ld32(kClassBounds + 4 * k)); }

}  // namespace

// Frame: byte +7 the byte, +0 the class.
TAVUN_FUNCTION(fn_8c0e604c) {
    constexpr u32 kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e604c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e604c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    f.st8(r[15] + 7, r[4]);
    f.st32(r[15] + 0, r[5]);
    r[1] = f.ld8(r[15] + 7) & 0xff;
    r[2] = f.ld32(r[15] + 0);
    if (r[2] == 0) {
        r[0] = s32(r[1]) <= bound(f, 0) ? 1 : 0;
    } else if (s32(r[2]) >= s32(kClassCount)) {
        r[0] = 0;
    } else {
        r[0] = s32(r[1]) > bound(f, r[2] - 1) && s32(r[1]) <= bound(f, r[2]) ? 1 : 0;
    }
    r[15] += kFrame;
    return f.rts();
}

// Frame: byte +11 the byte, +4 its offset in class 2, +0 the offset / 5.
TAVUN_FUNCTION(fn_8c0e5a74) {
    constexpr u32 kTested = 0x8c0e5a8c, kOffsetRead = 0x8c0e5a9c, kDivided = 0x8c0e5aac;
    constexpr u32 kFrame = 12, kClass = 2;
    Fn f(ctx, mem, resume_pc, 0x8c0e5a74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5a74: goto entry;
    case kTested: goto tested;
    case kOffsetRead: goto offset_read;
    case kDivided: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st8(r[15] + 11, r[4]);
    r[4] = f.ld8(r[15] + 11);
    r[5] = kClass;
    f.call(0x8c0e604c, fn_8c0e604c, kTested);
tested:
    if (r[0] == 0) {
        r[0] = 2;
        goto done;
    }
    r[4] = f.ld8(r[15] + 11);
    r[5] = kClass;
    f.call(kOffsetInClass, fn_8c0e4e4a, kOffsetRead);
offset_read:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 4);
    r[0] = 5;
    f.call(kSdiv, libc_sdiv, kDivided);
divided:
    f.st32(r[15] + 0, r[0]);
    r[0] = r[0] == 1 || r[0] == 3 ? 1 : 0;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 the operand, +8 the length, +4 the draw + 1 (drawn lengths), +0 the base of the
// short drawn lengths.
TAVUN_FUNCTION(fn_8c0e5d70) {
    constexpr u32 kShortDrawn = 0x8c0e5da4, kLongDrawn = 0x8c0e5dd4;
    constexpr u32 kShortScale = 0x8c0e5dc4, kLongScale = 0x8c0e5e28;
    constexpr u32 kFrame = 16, kExact = 30, kShort = 36;
    Fn f(ctx, mem, resume_pc, 0x8c0e5d70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5d70: goto entry;
    case kShortDrawn: goto short_drawn;
    case kLongDrawn: goto long_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    if (s32(r[4]) < s32(kExact)) {
        f.st32(r[15] + 8, r[4] + 1);
        goto done;
    }
    if (s32(r[4]) >= s32(kShort)) {
        f.call(kRand, fn_8c0fc8b8, kLongDrawn);
        goto long_drawn;
    }
    f.st32(r[15] + 0, (r[4] - kExact) * 10);
    f.call(kRand, fn_8c0fc8b8, kShortDrawn);
short_drawn:
    f.st32(r[15] + 4, scaled_draw(f, kShortScale) + 1);
    f.st32(r[15] + 8, f.ld32(r[15] + 0) + f.ld32(r[15] + 4));
    goto done;
long_drawn:
    f.st32(r[15] + 4, scaled_draw(f, kLongScale) + 1);
    r[1] = f.ld32(r[15] + 4);
    if (f.ld32(r[15] + 12) == kShort) r[1] += kExact;
    f.st32(r[15] + 8, r[1]);
done:
    r[0] = f.ld32(r[15] + 8);
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e5a74, fn_8c0e5a74, 0x8c0e5adc),
    TAVUN_ROW(0x8c0e5d70, fn_8c0e5d70, 0x8c0e5e02),
    TAVUN_ROW(0x8c0e604c, fn_8c0e604c, 0x8c0e60c6),
};

}  // namespace orvex::gen
