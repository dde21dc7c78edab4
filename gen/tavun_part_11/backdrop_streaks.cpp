// The streak tasks of the backdrop effect: a slanted translucent quad that crosses the view at
// its row height, 40 units a run, pulsing the alpha of its leading edge, starting its successor
// on its 15th run and ending after its 22nd. Every task deletes itself on the first run that
// finds backdrop_active clear. Stores carry the function's own address.
#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "gen/records/backdrop.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/projected_strips.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_11/backdrop.h"
#include "gen/tavun_part_11/backdrop_quads.h"
#include "gen/tavun_part_11/backdrop_view.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace backdrop;

namespace {

// Streak start: r8, pr, then 16 bytes.
constexpr u32 kStartFrame = 16;
constexpr u32 kStartWork = 0, kStartTask = 4, kStartFlag = 11, kStartRow = 12;
// Streak body: pr, then 16 bytes.
constexpr u32 kBodyFrame = 16;
constexpr u32 kBodyResult = 3, kBodyWork = 4, kBodyVertex = 8, kBodyTask = 12;

constexpr u32 kSpeed = 40;
constexpr u32 kTravel = 800;          // divided by the speed: the life in runs
constexpr u32 kSuccessorAt = 5;       // countdown at which the successor starts
constexpr u32 kAlphaStep = 0x20000000;
constexpr u32 kOuterColour = 0x000000ff;
constexpr u32 kInnerColour = 0x800000ff;

// Per vertex: the x before the half travel h (f = 0: -base - h; f = 1: base + h), which y
// constant, and the colour.
struct StreakVertex {
    s32 base;
    bool far_row;
    u32 colour;
};
constexpr StreakVertex kVertices[kQuadVertices] = {
    {256, false, kOuterColour}, {0, false, kInnerColour},
    {384, true, kOuterColour}, {128, true, kInnerColour},
};
// The z and the y offsets of the two directions.
constexpr u32 kZ[2] = {0x8c0c6db4, 0x8c0c6ecc};
constexpr u32 kNearY[2] = {0x8c0c6db8, 0x8c0c6ed0};
constexpr u32 kFarY[2] = {0x8c0c6dc0, 0x8c0c6ed8};

constexpr u32 kCreated = 0x8c0c6c40;
constexpr u32 kDivided = 0x8c0c6c60;
constexpr u32 kVertexWritten = 0x8c0c6d00;  // + 4 v: the writer's return for vertex v

// Sets up the vertex writer for streak vertex v: fr4-fr6, r4, and the destination pushed.
void vertex_arguments(Fn& f, u32 v) {
    u32* r = f.r;
    const StreakVertex& sv = kVertices[v];
    r[2] = f.ld32(r[15] + kStartWork);
    r[1] = f.ld8(r[15] + kStartFlag) & 1;
    r[3] = u32(s32(s16(s32(s8(f.ld8(r[2] + kStep))) * s32(s8(f.ld8(r[2] + kCountdown))))));
    r[3] = u32(s32(r[3]) / 2);
    f.c.fpul = r[1] ? u32(sv.base) + r[3] : u32(-sv.base) - r[3];
    fpu::float_(f.c, 4);
    f.fld(5, r[15] + kStartRow);
    f.fld(0, sv.far_row ? kFarY[r[1]] : kNearY[r[1]]);
    fpu::fadd(f.c, 0, 5);
    f.fld(6, kZ[r[1]]);
    r[4] = sv.colour;
    f.push(r[2] + kVertexSize * v);
}

}  // namespace

// Frame: r8, pr, then 16 bytes: +0 the work record, +4 the task, +11 the flag, +12 the row
// height. A flag other than 0 or 1 leaves the quad zero.
TAVUN_FUNCTION(fn_8c0c6c14) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6c14);
    u32* r = f.r;
    u32 v = 0;
    switch (f.at()) {
    case 0x8c0c6c14: goto entry;
    case kCreated: goto created;
    case kDivided: goto divided;
    default: {
        const int at = step_at(f.at(), kVertexWritten, kQuadVertices);
        if (at < 0) return f.miss();
        v = u32(at);
        goto vertex_written;
    }
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kStartFrame;
    f.st8(r[15] + kStartFlag, r[4]);
    f.fst(4, r[15] + kStartRow);
    f.push(0);
    r[4] = 0x8c0c6a8a;
    r[5] = kTaskName;
    r[6] = kTaskList;
    r[7] = kWorkSize;
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    f.st32(r[15] + kStartTask, r[0]);
    if (r[0] == 0) goto done;
    r[2] = f.ld32(r[0] + actor_context::kTaskData);
    f.st32(r[15] + kStartWork, r[2]);
    f.st32(r[2] + kRowY, f.ld32(r[15] + kStartRow));
    f.st8(r[2] + kStep, kSpeed);
    r[1] = kTravel;
    r[0] = f.ld8(r[2] + kStep);
    f.call(0x8c0fc218, libc_sdiv, kDivided);
divided:
    r[2] = f.ld32(r[15] + kStartWork);
    f.st8(r[2] + kCountdown, r[0]);
    f.st8(r[2] + kPhase, 0xff);
    f.st8(r[2] + kMirrored, f.ld8(r[15] + kStartFlag));
    r[1] = f.ld8(r[15] + kStartFlag);
    if (r[1] > 1) goto done;
vertices:
    for (; v < kQuadVertices; ++v) {
        vertex_arguments(f, v);
        f.call(0x8c0c64fe, fn_8c0c64fe, kVertexWritten + 4 * v);
    vertex_written:
        r[15] += 4;
    }
done:
    r[15] += kStartFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame: pr, then 16 bytes: +3 the colour step's result, +4 the work record, +8 the vertex
// index, +12 the own task.
TAVUN_FUNCTION(fn_8c0c6a8a) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6a8a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c6a8a: goto entry;
    case 0x8c0c6ab0: goto finished;
    case 0x8c0c6ad0: goto move;
    case 0x8c0c6b20: goto pulsed;
    case 0x8c0c6b40: goto pushed;
    case 0x8c0c6b60: goto translated;
    case 0x8c0c6b70: goto begun;
    case 0x8c0c6b80: goto drawn;
    case 0x8c0c6b90: goto ended;
    case 0x8c0c6ba0: goto popped;
    case 0x8c0c6bd0: goto finished;
    case 0x8c0c6bf0: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kBodyFrame;
    f.st32(r[15] + kBodyTask, r[4]);
    if (f.ld8(kActive) == 0) {
        f.st8(kActive, 0);
        r[4] = f.ld32(r[15] + kBodyTask);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0c6ab0);
        goto finished;
    }
    f.st32(r[15] + kBodyWork, f.ld32(f.ld32(r[15] + kBodyTask) + actor_context::kTaskData));
    f.st32(r[15] + kBodyVertex, 0);
move:
    r[1] = f.ld32(r[15] + kBodyVertex);
    if (s32(r[1]) < 4) {
        r[2] = f.ld32(r[15] + kBodyWork);
        r[3] = r[2] + kVertexSize * r[1] + kVertexX;
        ctx.fpul = u32(s32(s8(f.ld8(r[2] + kStep))));
        fpu::float_(ctx, 1);
        f.fld(0, r[3]);
        if (f.ld8(r[2] + kMirrored) == 0) {
            fpu::fadd(ctx, 1, 0);
        } else {
            fpu::fsub(ctx, 1, 0);
        }
        f.fst(0, r[3]);
        f.st32(r[15] + kBodyVertex, f.ld32(r[15] + kBodyVertex) + 1);
        f.loop_head(0x8c0c6ad0);
        goto move;
    }
    r[2] = f.ld32(r[15] + kBodyWork);
    r[4] = r[2];
    r[5] = f.ld8(r[2] + kPhase);
    r[6] = f.ld8(r[2] + kMirrored) == 0 ? 2 : 3;
    r[7] = kAlphaStep;
    f.call(0x8c0c66a8, fn_8c0c66a8, 0x8c0c6b20);
pulsed:
    f.st8(r[15] + kBodyResult, r[0]);
    if (f.ld8(r[15] + kBodyResult) != 0) {
        r[2] = f.ld32(r[15] + kBodyWork);
        f.st8(r[2] + kPhase, s32(s16(f.ld8(r[2] + kPhase))) * -1);
    }
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0c6b40);
pushed:
    middle_translation(f);
    f.call(0x8c0133ec, fn_8c0133ec, 0x8c0c6b60);
translated:
    r[4] = 1;
    f.call(0x8c015478, fn_8c015478, 0x8c0c6b70);
begun:
    r[4] = f.ld32(r[15] + kBodyWork);
    r[5] = kQuadVertices;
    f.call(0x8c0154c0, fn_8c0154c0, 0x8c0c6b80);
drawn:
    f.call(0x8c015560, fn_8c015560, 0x8c0c6b90);
ended:
    f.call(0x8c013188, fn_8c013188, 0x8c0c6ba0);
popped:
    r[2] = f.ld32(r[15] + kBodyWork);
    r[1] = f.ld8(r[2] + kCountdown);
    f.st8(r[2] + kCountdown, r[1] - 1);
    if (s32(r[1]) < 0) {
        r[4] = f.ld32(r[15] + kBodyTask);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0c6bd0);
        goto finished;
    }
    if (s32(f.ld8(r[2] + kCountdown)) != s32(kSuccessorAt)) goto finished;
    r[4] = f.ld8(r[2] + kMirrored);
    f.fld(4, r[2] + kRowY);
    f.call(0x8c0c6c14, fn_8c0c6c14, 0x8c0c6bf0);
finished:
    r[15] += kBodyFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c6a8a, fn_8c0c6a8a, 0x8c0c6c14),
    TAVUN_ROW(0x8c0c6c14, fn_8c0c6c14, 0x8c0c6ee6),
};

}  // namespace orvex::gen
