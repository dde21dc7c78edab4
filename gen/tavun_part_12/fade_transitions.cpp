// Fade transitions: a task that draws one quad of a single colour, its alpha moving from 255 to
// 0 or from 0 to 255 by a step per frame after a delay, holding the end value and then deleting
// itself. Bit 2 of transition_flags reports the end value reached; bit 3 ends every fade.
#include "gen/records/task.h"
#include "gen/records/transitions.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_12/transitions.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace tr = transitions;
constexpr u32 kFirstFrame = 0x8c0d1668, kLaterFrames = 0x8c0d175c;
}  // namespace

// Fade of table entry r4 (low byte). Pushes pr; the stacked hold word below it.
TAVUN_FUNCTION(fn_8c0d158c) {
    constexpr u32 kStarted = 0x8c0d15ce;
    Fn f(ctx, mem, resume_pc, 0x8c0d158c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d158c: goto entry;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = tr::kFadeTable + tr::kFadeEntrySize * (r[4] & 0xff);
    r[15] -= 4;
    f.st32(r[15], f.ld16(r[1] + tr::kFadeEntryHold));
    r[4] = f.ld8(r[1] + tr::kFadeEntryStep) & 0xff;
    r[5] = f.ld8(r[1] + tr::kFadeEntryMode) & 0xff;
    r[6] = f.ld32(r[1] + tr::kFadeEntryColour);
    r[7] = f.ld16(r[1] + tr::kFadeEntryDelay);
    f.call(0x8c0d15e0, fn_8c0d15e0, kStarted);
started:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Fade from r4 step, r5 mode, r6 colour, r7 delay and the stacked hold. Pushes r14 (the task)
// and pr; a 20-byte frame: +0 the create's stacked user word (0), +4 step, +8 mode, +12
// colour, +16 delay; the hold at +28. A failed create writes nothing and returns 0.
TAVUN_FUNCTION(fn_8c0d15e0) {
    constexpr u32 kCreated = 0x8c0d1616;
    Fn f(ctx, mem, resume_pc, 0x8c0d15e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d15e0: goto entry;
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
    f.st32(r[15], 0);
    r[4] = kFirstFrame;
    r[5] = tr::kFadeName;
    r[6] = tr::kFadeList;
    r[7] = tr::kFadeWorkSize;
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[14] = r[0];
    if (r[14] == 0) goto done;
    r[1] = f.ld32(r[14] + task::kData);
    f.st16(r[1] + tr::kFadeWord0, 0);
    f.st8(r[1] + tr::kFadePhase, 0);
    f.st8(r[1] + tr::kFadeStep, f.ld32(r[15] + 4));
    f.st8(r[1] + tr::kFadeMode, f.ld32(r[15] + 8));
    f.st32(r[1] + tr::kFadeColour, f.ld32(r[15] + 12));
    f.st16(r[1] + tr::kFadeDelay, f.ld32(r[15] + 16));
    f.st16(r[1] + tr::kFadeHold, f.ld32(r[15] + 28));
done:
    r[0] = r[14];
    r[15] += 20;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// First frame (r4 = task): the quad's positions, the starting alpha and the later handler; a
// mode other than 1 and 2 deletes the task. Pushes r14 (the task) and pr; r1 = the work.
TAVUN_FUNCTION(fn_8c0d1668) {
    constexpr u32 kInstalled = 0x8c0d16d6, kDeleted = 0x8c0d16e2;
    Fn f(ctx, mem, resume_pc, 0x8c0d1668);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1668: goto entry;
    case kInstalled: goto done;
    case kDeleted: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + task::kData) + tr::kFadeVertices;
    {
        // x, y, z of the four corners: 0 or W, 0 or H, D (each read at its use).
        const u32 xs[4] = {0, 0, tr::kFadeWidth, tr::kFadeWidth};
        const u32 ys[4] = {0, tr::kFadeHeight, 0, tr::kFadeHeight};
        for (u32 i = 0; i < 4; ++i) {
            f.st32(r[1] + 16 * i, xs[i] ? f.ld32(xs[i]) : 0);
            f.st32(r[1] + 16 * i + 4, ys[i] ? f.ld32(ys[i]) : 0);
            f.st32(r[1] + 16 * i + 8, f.ld32(tr::kFadeDepth));
        }
    }
    r[1] = f.ld32(r[14] + task::kData);
    r[2] = f.ld8(r[1] + tr::kFadeMode);
    if (r[2] == tr::kFadeFalls || r[2] == tr::kFadeRises) {
        f.st16(r[1] + tr::kFadeAlpha, r[2] == tr::kFadeFalls ? 255 : 0);
        f.st8(r[1] + tr::kFadePhase, 0);
        r[4] = kLaterFrames;
        r[5] = r[14];
        f.call(0x8c079b32, fn_8c079b32, kInstalled);
        goto done;
    }
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Later frames (r4 = task): phase step, then the quad drawn with the alpha. Pushes r14 (the
// task) and pr; r1 = the work, r2 = vertex index, r3 = the packed colour.
TAVUN_FUNCTION(fn_8c0d175c) {
    constexpr u32 kEnded = 0x8c0d1778, kReleased = 0x8c0d1808, kColourLoop = 0x8c0d1820,
                  kBegun = 0x8c0d183a, kStripped = 0x8c0d184a, kDrawn = 0x8c0d1852;
    Fn f(ctx, mem, resume_pc, 0x8c0d175c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d175c: goto entry;
    case kEnded: goto done;
    case kReleased: goto done;
    case kColourLoop: goto colour_loop;
    case kBegun: goto begun;
    case kStripped: goto stripped;
    case kDrawn: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if ((f.ld8(tr::kFlags) & tr::kEndFades) != 0) {
        r[4] = r[14];
        f.call(0x8c079a54, fn_8c079a54, kEnded);
        goto done;
    }
    r[1] = f.ld32(r[14] + task::kData);
    switch (f.ld8(r[1] + tr::kFadePhase) & 0xff) {
    case 0:
        f.st16(r[1] + tr::kFadeDelay, f.ld16(r[1] + tr::kFadeDelay) - 1);
        if (s32(f.ld16(r[1] + tr::kFadeDelay)) < 0) f.st8(r[1] + tr::kFadePhase, 1);
        break;
    case 1:
        r[2] = f.ld8(r[1] + tr::kFadeStep) & 0xff;
        if ((f.ld8(r[1] + tr::kFadeMode) & 0xff) == tr::kFadeFalls) {
            f.st16(r[1] + tr::kFadeAlpha, f.ld16(r[1] + tr::kFadeAlpha) - r[2]);
            if (s32(f.ld16(r[1] + tr::kFadeAlpha)) > 0) break;
            f.st16(r[1] + tr::kFadeAlpha, 0);
        } else {
            f.st16(r[1] + tr::kFadeAlpha, f.ld16(r[1] + tr::kFadeAlpha) + r[2]);
            if (s32(f.ld16(r[1] + tr::kFadeAlpha)) < 255) break;
            f.st16(r[1] + tr::kFadeAlpha, 255);
        }
        f.st8(tr::kFlags, f.ld8(tr::kFlags) | tr::kFadeEnded);
        f.st8(r[1] + tr::kFadePhase, 2);
        break;
    case 2:
        f.st16(r[1] + tr::kFadeHold, f.ld16(r[1] + tr::kFadeHold) - 1);
        if (s32(f.ld16(r[1] + tr::kFadeHold)) < 0) {
            r[4] = r[14];
            f.call(0x8c079a54, fn_8c079a54, kReleased);
            goto done;
        }
        break;
    default:
        break;
    }
    r[3] = (f.ld32(r[1] + tr::kFadeColour) & 0x00ffffff) |
           ((f.ld16(r[1] + tr::kFadeAlpha) & 0xffff) << 24);
    r[2] = 0;
colour_loop:
    if (s32(r[2]) < 4) {
        f.st32(r[1] + tr::kFadeVertices + 12 + 16 * r[2], r[3]);
        r[2] += 1;
        f.loop_head(kColourLoop);
        goto colour_loop;
    }
    r[4] = 1;
    f.call(0x8c014cd8, fn_8c014cd8, kBegun);
begun:
    r[4] = f.ld32(r[14] + task::kData) + tr::kFadeVertices;
    r[5] = 4;
    f.call(0x8c014d2c, fn_8c014d2c, kStripped);
stripped:
    f.call(0x8c014d06, fn_8c014d06, kDrawn);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d158c, fn_8c0d158c, 0x8c0d15e0),
    TAVUN_ROW(0x8c0d15e0, fn_8c0d15e0, 0x8c0d1668),
    TAVUN_ROW(0x8c0d1668, fn_8c0d1668, 0x8c0d175c),
    TAVUN_ROW(0x8c0d175c, fn_8c0d175c, 0x8c0d18cc),
};

}  // namespace orvex::gen
