// The fade cover: a task that draws a blended rectangle over the screen each frame, waits, fades
// its alpha in equal steps (mode 1 from full to nothing, mode 2 from nothing to full), holds, and
// then deletes itself. The corners and alpha limits are constants in the routines' code.
#include "gen/tavun_part_13/fade_cover.h"

#include "gen/fpu.h"
#include "gen/records/effect_tasks.h"
#include "gen/records/gouraud_vertex.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace effect_tasks::fade_cover;

namespace {

constexpr u32 kDepth = 0x8c0dfcdc;      // f32 z of every corner
constexpr u32 kBottom = 0x8c0dfce0;     // f32 y of vertices 1 and 3
constexpr u32 kRight = 0x8c0dfce4;      // f32 x of vertices 2 and 3
constexpr u32 kFullAlpha = 0x8c0dfd78;  // f32
constexpr u32 kCoverAlpha = 0x8c0dfe5c; // f32: the alpha mode 2 ends at
constexpr u32 kCorners = 4;
constexpr u32 kModeClear = 1;
constexpr u32 kModeCover = 2;
enum Phase : u32 { kDelay = 0, kFade = 1, kHold = 2 };

}  // namespace

// Pushes r14 to r11 (the fade, mode, colour and delay arguments) and pr; the hold word lies 20
// bytes up. When the task cannot be created, nothing is written and r0 = 0.
TAVUN_FUNCTION(fn_8c0dfbcc) {
    Fn f(ctx, mem, resume_pc, 0x8c0dfbcc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dfbcc: goto entry;
    case 0x8c0dfbfc: goto created;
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
    f.push(0);  // the user word
    r[4] = 0x8c0dfc44;
    r[5] = effect_tasks::kTaskName;
    r[6] = kTaskList;
    r[7] = kSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0dfbfc);
created:
    r[15] += 4;
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + task::kData);
    f.st8(r[1] + kPhase, kDelay);
    f.st8(r[1] + kMode, r[13]);
    f.st32(r[1] + kRgb, r[12]);
    f.st32(r[1] + kFadeCount, r[14]);
    f.st32(r[1] + kDelayCount, r[11]);
    f.st32(r[1] + kHoldCount, f.ld32(r[15] + 20));
done:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Pushes r14 (the work record), r13 (the task) and pr. The quad's corners (x, y, z each), then
// the start alpha and the step full / fade frames in the guest's precision mode (fr1, fr2).
TAVUN_FUNCTION(fn_8c0dfc44) {
    Fn f(ctx, mem, resume_pc, 0x8c0dfc44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dfc44: goto entry;
    case 0x8c0dfd3a: goto done;
    case 0x8c0dfd5c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = f.ld32(r[13] + task::kData);
    for (u32 i = 0; i < kCorners; ++i) {
        const u32 v = r[14] + kQuad + gouraud_vertex::kSize * i;
        f.st32(v + gouraud_vertex::kX, i >= 2 ? f.ld32(kRight) : 0);
        f.st32(v + gouraud_vertex::kY, (i & 1) ? f.ld32(kBottom) : 0);
        f.st32(v + gouraud_vertex::kZ, f.ld32(kDepth));
    }
    r[1] = f.ld8(r[14] + kMode) & 0xff;
    if (r[1] != kModeClear && r[1] != kModeCover) {
        r[4] = r[13];
        f.call(0x8c079a54, fn_8c079a54, 0x8c0dfd3a);
        goto done;
    }
    f.fld(1, kFullAlpha);
    ctx.fpul = f.ld32(r[14] + kFadeCount);
    fpu::float_(ctx, 2);
    fpu::fdiv(ctx, 2, 1);
    if (r[1] == kModeClear) {
        fpu::fneg(ctx, 1);
        f.fld(0, kFullAlpha);
    } else {
        ctx.fr[0] = 0.0f;
    }
    f.fst(0, r[14] + kAlpha);
    f.fst(1, r[14] + kAlphaStep);
    f.st8(r[14] + kPhase, kDelay);
    r[4] = 0x8c0dfd88;
    r[5] = r[13];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0dfd5c);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pushes r14 (the work record), r13 (the task), r12 (1 when the hold has run out) and pr. The
// phase step, then the quad drawn with alpha trunc(alpha) << 24 over the colour's low 24 bits,
// then the delete at the end of the hold.
TAVUN_FUNCTION(fn_8c0dfd88) {
    Fn f(ctx, mem, resume_pc, 0x8c0dfd88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dfd88: goto entry;
    case 0x8c0dfe40: goto begun;
    case 0x8c0dfe4c: goto written;
    case 0x8c0dfe54: goto ended;
    case 0x8c0dfe60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = f.ld32(r[13] + task::kData);
    r[12] = 0;
    switch (f.ld8(r[14] + kPhase) & 0xff) {
    case kDelay:
        r[1] = f.ld32(r[14] + kDelayCount) - 1;
        f.st32(r[14] + kDelayCount, r[1]);
        if (s32(r[1]) < 0) f.st8(r[14] + kPhase, kFade);
        break;
    case kFade:
        f.fld(0, r[14] + kAlpha);
        f.fld(1, r[14] + kAlphaStep);
        fpu::fadd(ctx, 1, 0);
        f.fst(0, r[14] + kAlpha);
        r[1] = f.ld32(r[14] + kFadeCount) - 1;
        f.st32(r[14] + kFadeCount, r[1]);
        if (s32(r[1]) <= 0) {
            f.st32(r[14] + kAlpha, (f.ld8(r[14] + kMode) & 0xff) == kModeClear ? 0 : f.ld32(kCoverAlpha));
            f.st8(r[14] + kPhase, kHold);
        }
        break;
    case kHold:
        r[1] = f.ld32(r[14] + kHoldCount) - 1;
        f.st32(r[14] + kHoldCount, r[1]);
        if (s32(r[1]) < 0) r[12] = 1;
        break;
    default:
        break;
    }
    f.fld(0, r[14] + kAlpha);
    fpu::ftrc(ctx, 0);
    r[2] = (ctx.fpul << 24) | (f.ld32(r[14] + kRgb) & 0x00ffffff);
    for (u32 i = 0; i < kCorners; ++i)
        f.st32(r[14] + kQuad + gouraud_vertex::kSize * i + gouraud_vertex::kColour, r[2]);
    r[4] = 1;
    f.call(0x8c014cd8, fn_8c014cd8, 0x8c0dfe40);
begun:
    r[4] = r[14] + kQuad;
    r[5] = kCorners;
    f.call(0x8c014d2c, fn_8c014d2c, 0x8c0dfe4c);
written:
    f.call(0x8c014d06, fn_8c014d06, 0x8c0dfe54);
ended:
    if (r[12] == 0) goto done;
    r[4] = r[13];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0dfe60);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dfbcc, fn_8c0dfbcc, 0x8c0dfc44),
    TAVUN_ROW(0x8c0dfc44, fn_8c0dfc44, 0x8c0dfd88),
    TAVUN_ROW(0x8c0dfd88, fn_8c0dfd88, 0x8c0dfeb8),
};

}  // namespace orvex::gen
