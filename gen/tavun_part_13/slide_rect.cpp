// The sliding rectangle: an opaque rectangle drawn every frame whose top-left corner covers a
// fixed fraction of the remaining distance to its target per frame (16.16 fixed point).
#include "gen/tavun_part_13/slide_rect.h"

#include "gen/fpu.h"
#include "gen/records/effect_tasks.h"
#include "gen/records/gouraud_vertex.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace effect_tasks::slide_rect;

namespace {

constexpr u32 kFirstDepth = 0x8c0dffd0;  // f32 z of vertex 0
constexpr u32 kOtherDepth = 0x8c0e0088;  // f32 z of vertices 1-3
constexpr u32 kCorners = 4;
constexpr u32 kFrameSize = kCorners * gouraud_vertex::kSize;

// An integer pixel position as the single-precision vertex coordinate.
u32 float_bits(s32 v) { return fpu::bits(float(v)); }

}  // namespace

// Moves the value at r5 by ((target >> 16) - (value >> 16)) << 16 divided by r6, or sets it to
// the target when the integer parts agree. Pushes pr; r2 keeps the value's address across the
// division, which leaves r2 alone.
TAVUN_FUNCTION(fn_8c0df9cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0df9cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0df9cc: goto entry;
    case 0x8c0dfa14: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[2] = r[5];
    r[3] = f.ld32(r[2]);
    if ((s32(r[4]) >> 16) == (s32(r[3]) >> 16)) {
        f.st32(r[2], r[4]);
        r[0] = 1;
        goto done;
    }
    r[1] = u32((s32(r[4]) >> 16) - (s32(r[3]) >> 16)) << 16;
    r[0] = r[6];
    f.call(0x8c0fc218, libc_sdiv, 0x8c0dfa14);
divided:
    f.st32(r[2], f.ld32(r[2]) + r[0]);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes r14 to r11 (the four positions) and pr; the stack arguments lie 20 bytes up. When the
// task cannot be created, nothing is written and r0 = 0.
TAVUN_FUNCTION(fn_8c0dfeb8) {
    Fn f(ctx, mem, resume_pc, 0x8c0dfeb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dfeb8: goto entry;
    case 0x8c0dfef0: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.push(f.ld32(r[15] + 20 + 16));  // the user word
    r[4] = 0x8c0dff4c;
    r[5] = effect_tasks::kTaskName;
    r[6] = kTaskList;
    r[7] = kSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0dfef0);
created:
    r[15] += 4;
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + task::kData);
    f.st32(r[1] + kX, r[14] << 16);
    f.st32(r[1] + kY, r[13] << 16);
    f.st32(r[1] + kTargetX, r[12] << 16);
    f.st32(r[1] + kTargetY, r[11] << 16);
    f.st32(r[1] + kWidth, f.ld32(r[15] + 20));
    f.st32(r[1] + kHeight, f.ld32(r[15] + 24));
    f.st32(r[1] + kColour, f.ld32(r[15] + 28));
    f.st32(r[1] + kEaseDivisor, u32(s32(s16(f.ld32(r[15] + 32)))));
done:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Pushes r14 (the work record) and pr, then a 64-byte frame with the four corners in strip order
// (vertex i at +16 i, each stored x, y, z, colour). Draws first, then steps x and y.
TAVUN_FUNCTION(fn_8c0dff4c) {
    Fn f(ctx, mem, resume_pc, 0x8c0dff4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dff4c: goto entry;
    case 0x8c0e0010: goto begun;
    case 0x8c0e001c: goto written;
    case 0x8c0e0024: goto ended;
    case 0x8c0e0036: goto x_stepped;
    case 0x8c0e0048: goto y_stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[14] = f.ld32(r[4] + task::kData);
    r[1] = u32(s32(f.ld32(r[14] + kX)) >> 16);
    r[2] = u32(s32(f.ld32(r[14] + kY)) >> 16);
    r[3] = f.ld32(r[14] + kWidth);
    r[5] = f.ld32(r[14] + kHeight);
    r[6] = f.ld32(r[14] + kColour);
    for (u32 i = 0; i < kCorners; ++i) {
        const u32 v = r[15] + gouraud_vertex::kSize * i;
        f.st32(v + gouraud_vertex::kX, float_bits(s32(r[1] + (i >= 2 ? r[3] : 0))));
        f.st32(v + gouraud_vertex::kY, float_bits(s32(r[2] + ((i & 1) ? r[5] : 0))));
        f.st32(v + gouraud_vertex::kZ, f.ld32(i == 0 ? kFirstDepth : kOtherDepth));
        f.st32(v + gouraud_vertex::kColour, r[6]);
    }
    r[4] = 0;
    f.call(0x8c014cd8, fn_8c014cd8, 0x8c0e0010);
begun:
    r[4] = r[15];
    r[5] = kCorners;
    f.call(0x8c014d2c, fn_8c014d2c, 0x8c0e001c);
written:
    f.call(0x8c014d06, fn_8c014d06, 0x8c0e0024);
ended:
    r[4] = f.ld32(r[14] + kTargetX);
    r[5] = r[14] + kX;
    r[6] = f.ld32(r[14] + kEaseDivisor);
    f.call(0x8c0df9cc, fn_8c0df9cc, 0x8c0e0036);
x_stepped:
    r[4] = f.ld32(r[14] + kTargetY);
    r[5] = r[14] + kY;
    r[6] = f.ld32(r[14] + kEaseDivisor);
    f.call(0x8c0df9cc, fn_8c0df9cc, 0x8c0e0048);
y_stepped:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0df9cc, fn_8c0df9cc, 0x8c0dfa58),
    TAVUN_ROW(0x8c0dfeb8, fn_8c0dfeb8, 0x8c0dff4c),
    TAVUN_ROW(0x8c0dff4c, fn_8c0dff4c, 0x8c0e0172),
};

}  // namespace orvex::gen
