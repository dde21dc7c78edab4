// Strip transitions: two solid rectangles, each a task that draws itself and then eases toward
// its target by a 1/d share of the remaining integer distance per frame. Bit 0 of
// transition_flags reports a strip at its target; bit 1 ends every strip.
#include "gen/fpu.h"
#include "gen/records/task.h"
#include "gen/records/transitions.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_12/transitions.h"
#include "gen/tavun_part_13/slide_rect.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace tr = transitions;
constexpr u32 kStripHandler = 0x8c0d1a12;
constexpr u32 kEase = 0x8c0df9cc;

// Loads the description at r14 + `at` into r4-r7 and the five stacked words below r15 (after
// r15 was lowered by 20): width, height, colour, divisor (sign-extended), user word (r13).
void stage_strip(Fn& f, u32 at, u32 size_at) {
    u32* r = f.r;
    r[4] = f.ld16(r[14] + at + tr::kStripStartX);
    r[5] = f.ld16(r[14] + at + tr::kStripStartY);
    r[6] = f.ld16(r[14] + at + tr::kStripTargetX);
    r[7] = f.ld16(r[14] + at + tr::kStripTargetY);
    r[15] -= 20;
    f.st32(r[15], f.ld32(r[14] + size_at));
    f.st32(r[15] + 4, f.ld32(r[14] + size_at + 4));
    f.st32(r[15] + 8, f.ld32(r[14] + size_at + 8));
    f.st32(r[15] + 12, f.ld16(r[14] + size_at + 12));
    f.st32(r[15] + 16, r[13]);
}
}  // namespace

// Both strips of table entry r4 (low byte), user word r5; r0 = the second strip's task. Pushes
// r14 (the entry), r13 (the user word) and pr.
TAVUN_FUNCTION(fn_8c0d18cc) {
    constexpr u32 kFirst = 0x8c0d1916, kSecond = 0x8c0d195a;
    Fn f(ctx, mem, resume_pc, 0x8c0d18cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d18cc: goto entry;
    case kFirst: goto first;
    case kSecond: goto second;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = tr::kStripTable + tr::kStripEntrySize * (r[4] & 0xff);
    r[13] = r[5];
    stage_strip(f, 0, 8);
    f.call(0x8c0d1974, fn_8c0d1974, kFirst);
first:
    r[15] += 20;
    stage_strip(f, tr::kSecondStrip, 32);
    f.call(0x8c0d1974, fn_8c0d1974, kSecond);
second:
    r[15] += 20;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// One strip. Pushes r14 (the task) and pr; a 20-byte frame: +0 the create's stacked user word,
// +4 start x, +8 start y, +12 target x, +16 target y; the caller's stacked words from +28:
// width, height, colour, divisor, user word. A failed create writes nothing and returns 0.
TAVUN_FUNCTION(fn_8c0d1974) {
    constexpr u32 kCreated = 0x8c0d19b4;
    Fn f(ctx, mem, resume_pc, 0x8c0d1974);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1974: goto entry;
    case kCreated: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 12, r[6]);
    f.st32(r[15] + 16, r[7]);
    f.st8(tr::kFlags, 0);
    f.st32(r[15], f.ld32(r[15] + 44));
    r[4] = kStripHandler;
    r[5] = tr::kStripName;
    r[6] = tr::kStripList;
    r[7] = tr::kStripWorkSize;
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[14] = r[0];
    if (r[14] == 0) goto done;
    r[1] = f.ld32(r[14] + task::kData);
    f.st32(r[1] + tr::kStripX, u32(s32(s16(f.ld32(r[15] + 4)))) << 16);
    f.st32(r[1] + tr::kStripY, u32(s32(s16(f.ld32(r[15] + 8)))) << 16);
    f.st32(r[1] + tr::kStripToX, u32(s32(s16(f.ld32(r[15] + 12)))) << 16);
    f.st32(r[1] + tr::kStripToY, u32(s32(s16(f.ld32(r[15] + 16)))) << 16);
    f.st32(r[1] + tr::kStripWidth, f.ld32(r[15] + 28));
    f.st32(r[1] + tr::kStripHeight, f.ld32(r[15] + 32));
    f.st32(r[1] + tr::kStripColour, f.ld32(r[15] + 36));
    f.st32(r[1] + tr::kStripDivisor, u32(s32(s16(f.ld32(r[15] + 40)))));
done:
    r[0] = r[14];
    r[15] += 20;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Strip task (r4 = task). Pushes r14 (the task) and pr; a 72-byte frame: the four vertices
// (f32 x, y, z, u32 colour) from +0, +64 the first approach's result, +68 the variant.
TAVUN_FUNCTION(fn_8c0d1a12) {
    constexpr u32 kEnded = 0x8c0d1a2e, kBegun = 0x8c0d1ab6, kStripped = 0x8c0d1ac2,
                  kDrawn = 0x8c0d1aca, kMovedX = 0x8c0d1ada, kMovedY = 0x8c0d1ae6;
    Fn f(ctx, mem, resume_pc, 0x8c0d1a12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1a12: goto entry;
    case kEnded: goto done;
    case kBegun: goto begun;
    case kStripped: goto stripped;
    case kDrawn: goto drawn;
    case kMovedX: goto moved_x;
    case kMovedY: goto moved_y;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 72;
    r[14] = r[4];
    if ((f.ld8(tr::kFlags) & tr::kEndStrips) != 0) {
        r[4] = r[14];
        f.call(0x8c079a54, fn_8c079a54, kEnded);
        goto done;
    }
    r[1] = f.ld32(r[14] + task::kData);
    f.st32(r[15] + 68, 0);
    if ((f.ld32(tr::kDebugFlags2) & tr::kClearedStrips) != 0) {
        f.st32(r[1] + tr::kStripColour, 0);
        f.st32(r[15] + 68, 1);
    }
    {
        // No call before the vertices are complete.
        const s32 xi = s32(f.ld32(r[1] + tr::kStripX)) >> 16;
        const s32 yi = s32(f.ld32(r[1] + tr::kStripY)) >> 16;
        const u32 w = f.ld32(r[1] + tr::kStripWidth), h = f.ld32(r[1] + tr::kStripHeight);
        const u32 c = f.ld32(r[1] + tr::kStripColour);
        const s32 xs[4] = {xi, xi, s32(u32(xi) + w), s32(u32(xi) + w)};
        const s32 ys[4] = {yi, s32(u32(yi) + h), yi, s32(u32(yi) + h)};
        const u32 zs[4] = {tr::kStripDepth1, tr::kStripDepth1, tr::kStripDepth2, tr::kStripDepth2};
        for (u32 i = 0; i < 4; ++i) {
            f.st32(r[15] + 16 * i, fpu::bits(float(xs[i])));
            f.st32(r[15] + 16 * i + 4, fpu::bits(float(ys[i])));
            f.st32(r[15] + 16 * i + 8, f.ld32(zs[i]));
            f.st32(r[15] + 16 * i + 12, c);
        }
    }
    r[4] = f.ld32(r[15] + 68);
    f.call(0x8c014cd8, fn_8c014cd8, kBegun);
begun:
    r[4] = r[15];
    r[5] = 4;
    f.call(0x8c014d2c, fn_8c014d2c, kStripped);
stripped:
    f.call(0x8c014d06, fn_8c014d06, kDrawn);
drawn:
    r[1] = f.ld32(r[14] + task::kData);
    r[4] = f.ld32(r[1] + tr::kStripToX);
    r[5] = r[1] + tr::kStripX;
    r[6] = f.ld32(r[1] + tr::kStripDivisor);
    f.call(kEase, fn_8c0df9cc, kMovedX);
moved_x:
    f.st32(r[15] + 64, r[0]);
    r[1] = f.ld32(r[14] + task::kData);
    r[4] = f.ld32(r[1] + tr::kStripToY);
    r[5] = r[1] + tr::kStripY;
    r[6] = f.ld32(r[1] + tr::kStripDivisor);
    f.call(kEase, fn_8c0df9cc, kMovedY);
moved_y:
    if (((f.ld32(r[15] + 64) + r[0]) & 0xff) == 2) f.st8(tr::kFlags, f.ld8(tr::kFlags) | tr::kStripArrived);
done:
    r[15] += 72;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d18cc, fn_8c0d18cc, 0x8c0d1974),
    TAVUN_ROW(0x8c0d1974, fn_8c0d1974, 0x8c0d1a12),
    TAVUN_ROW(0x8c0d1a12, fn_8c0d1a12, 0x8c0d1bf8),
};

}  // namespace orvex::gen
