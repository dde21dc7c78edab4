// Animation queries, motion block helpers, the fixed-point multiply and the shake countdown.
#include "gen/tavun_part_07/motion_helpers.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_07/operation_frame.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
// ShakeCountdown fields.
constexpr u32 kCount = 0x0, kAmplitudeX = 0x2, kAmplitudeY = 0x4, kOffsetX = 0x8, kOffsetY = 0xc;
constexpr u32 kShakeSteps = 20;
constexpr u32 kFrameOver = 0x80;
constexpr u32 kFrameDecoded = 0x20;
}  // namespace

TAVUN_FUNCTION(fn_8c083904) {
    Fn f(ctx, mem, resume_pc, 0x8c083904);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c083904: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld16(r[4] + animation::kFrameMode) & kFrameOver) != 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08392a) {
    Fn f(ctx, mem, resume_pc, 0x8c08392a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08392a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + animation::kStateFlags) & kFrameDecoded) != 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08394c) {
    Fn f(ctx, mem, resume_pc, 0x8c08394c);
    switch (f.at()) {
    case 0x8c08394c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    operation_frame::open(f, 12);
    operation_frame::close(f, 12, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08408c) {
    Fn f(ctx, mem, resume_pc, 0x8c08408c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08408c: goto entry;
    case 0x8c0840a0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 0;
    r[6] = actor::kMotionBlockSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0840a0);
cleared:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0840ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0840ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0840ac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + actor::kAnchorX, r[5]);
    f.st16(r[4] + actor::kAnchorY, r[6]);
    f.st16(r[4] + actor::kX, f.ld16(r[4] + actor::kAnchorX));
    f.st16(r[4] + actor::kY, f.ld16(r[4] + actor::kAnchorY));
    r[0] = 0;
    f.st32(r[4] + actor::kFractionX, r[0]);
    f.st32(r[4] + actor::kFractionY, r[0]);
    return f.rts();
}

// 16.16 multiply in three partial products, each kept to 32 bits. A 20-byte frame holds r4
// (+16), r5 (+12) and the products (+8 whole part, +4 bits 8-15, +0 bits 0-7); MACL is the last
// product; 33 cycles.
TAVUN_FUNCTION(fn_8c0840fa) {
    Fn f(ctx, mem, resume_pc, 0x8c0840fa, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0840fa: goto entry;
    default: return f.miss();
    }
entry:
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    ctx.macl = r[5] * u32(s32(r[4]) >> 16);
    f.st32(r[15] + 8, ctx.macl);
    ctx.macl = r[5] * ((r[4] >> 8) & 0xff);
    f.st32(r[15] + 4, ctx.macl);
    ctx.macl = r[5] * (r[4] & 0xff);
    f.st32(r[15], ctx.macl);
    r[3] = f.ld32(r[15] + 8);
    r[2] = f.ld32(r[15] + 4) >> 8;
    r[1] = f.ld32(r[15]) >> 16;
    r[0] = r[3] + r[2] + r[1];
    r[15] += 20;
    f.charge(33);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0849a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0849a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0849a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st16(r[4] + kCount, r[0]);
    f.st16(r[4] + kAmplitudeX, r[0]);
    f.st16(r[4] + kAmplitudeY, r[0]);
    f.st32(r[4] + kOffsetX, r[0]);
    f.st32(r[4] + kOffsetY, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0849c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0849c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0849c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] <= 2) {
        f.st16(r[4] + kCount, kShakeSteps);
        f.st16(r[4] + kAmplitudeX, r[5] == 2 ? u32(-2) : u32(-1));
        f.st16(r[4] + kAmplitudeY, 0);
    }
    r[0] = 0;
    f.st32(r[4] + kOffsetX, r[0]);
    f.st32(r[4] + kOffsetY, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084a34) {
    Fn f(ctx, mem, resume_pc, 0x8c084a34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084a34: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + kCount);
    if (r[1] != 0 && s32(r[1]) % 2 != 0) {
        f.st32(r[4] + kOffsetX, f.ld16(r[4] + kAmplitudeX));
        f.st32(r[4] + kOffsetY, f.ld16(r[4] + kAmplitudeY));
    } else {
        f.st32(r[4] + kOffsetX, 0);
        f.st32(r[4] + kOffsetY, 0);
    }
    if (r[1] != 0) f.st16(r[4] + kCount, r[1] - 1);
    r[0] = f.ld32(r[4] + kOffsetY);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c083904, fn_8c083904, 0x8c08392a),
    TAVUN_ROW(0x8c08392a, fn_8c08392a, 0x8c08394c),
    TAVUN_ROW(0x8c08394c, fn_8c08394c, 0x8c083966),
    TAVUN_ROW(0x8c08408c, fn_8c08408c, 0x8c0840ac),
    TAVUN_ROW(0x8c0840ac, fn_8c0840ac, 0x8c0840fa),
    TAVUN_ROW(0x8c0840fa, fn_8c0840fa, 0x8c084142),
    TAVUN_ROW(0x8c0849a0, fn_8c0849a0, 0x8c0849c8),
    TAVUN_ROW(0x8c0849c8, fn_8c0849c8, 0x8c084a34),
    TAVUN_ROW(0x8c084a34, fn_8c084a34, 0x8c084aa0),
};

}  // namespace orvex::gen
