// The backdrop effect: the start (one effect at a time, guarded by backdrop_active) and the
// backdrop task, which pulses its gradient quad between black and blue, draws it with its
// reflection about the middle of the view, and starts four waves of streaks, one every six
// runs. Stores carry the function's own address.
#include "gen/tavun_part_11/backdrop.h"

#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "gen/records/backdrop.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/projected_strips.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/backdrop_quads.h"
#include "gen/tavun_part_11/backdrop_view.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace backdrop;

namespace {

// Backdrop task: pr, then 176 bytes.
constexpr u32 kTaskFrame = 176;
constexpr u32 kPulseResult = 7, kTaskWork = 8, kHeights = 16, kReflected = 44, kPlain = 108;
constexpr u32 kOwnTask = 172;
constexpr u32 kBluePulse = 0x00000010;
constexpr u32 kWaveGap = 4;
constexpr u32 kWaves = 4;

// The streaks each wave starts (row height indexes), and the return address of each start.
struct Wave {
    u32 count;
    u32 rows[2];
};
constexpr Wave kWaveRows[kWaves] = {{1, {3, 0}}, {2, {2, 4}}, {2, {1, 5}}, {2, {0, 6}}};
constexpr u32 kStreakStarted = 0x8c0c7080;  // + 8 wave + 4 k

// Start: pr, then 12 bytes.
constexpr u32 kStartFrame = 12;
constexpr u32 kStartWork = 0, kStartTask = 4, kStartActor = 8;
constexpr u32 kStartRequest = 0x33;  // entry 51 of the common table
constexpr u32 kSideStep = 4;
constexpr u32 kVertexWritten = 0x8c0c71a0;  // + 4 v

// The four vertices of the gradient quad: program-image addresses of x, y and z, and colour.
struct QuadVertex {
    u32 x, y, z, colour;
};
constexpr QuadVertex kQuad[kQuadVertices] = {
    {0x8c0c71d0, 0x8c0c71cc, 0x8c0c71c8, 0xff000000},
    {0x8c0c71d4, 0x8c0c71cc, 0x8c0c71c8, 0xff000000},
    {0x8c0c71d0, 0x8c0c71dc, 0x8c0c71c8, 0xff0000ff},
    {0x8c0c7254, 0x8c0c7250, 0x8c0c724c, 0xff0000ff},
};

// Sets up streak k of wave w: r4 = mirrored, fr4 = its row height from the frame copy.
void streak_arguments(Fn& f, u32 wave, u32 k) {
    u32* r = f.r;
    r[4] = f.ld8(f.ld32(r[15] + kTaskWork) + kMirrored);
    f.fld(4, r[15] + kHeights + 4 * kWaveRows[wave].rows[k]);
}

// Sets up the vertex writer for quad vertex v of the new work record.
void quad_vertex_arguments(Fn& f, u32 v) {
    u32* r = f.r;
    f.fld(4, kQuad[v].x);
    f.fld(5, kQuad[v].y);
    f.fld(6, kQuad[v].z);
    r[4] = kQuad[v].colour;
    f.push(f.ld32(r[15] + kStartWork) + kVertexSize * v);
}

}  // namespace

// Frame: pr, then 176 bytes (see above).
TAVUN_FUNCTION(fn_8c0c6ee6) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6ee6);
    u32* r = f.r;
    u32 wave = 0, k = 0;
    switch (f.at()) {
    case 0x8c0c6ee6: goto entry;
    case 0x8c0c6f00: goto heights_copied;
    case 0x8c0c6f20: goto done;
    case 0x8c0c6f40: goto first_pulse;
    case 0x8c0c6f50: goto second_pulse;
    case 0x8c0c6f60: goto plain_copied;
    case 0x8c0c6f70: goto reflected;
    case 0x8c0c6f80: goto pushed;
    case 0x8c0c6fa0: goto translated;
    case 0x8c0c6fb0: goto begun;
    case 0x8c0c6fc0: goto plain_drawn;
    case 0x8c0c6fd0: goto reflection_drawn;
    case 0x8c0c6fe0: goto ended;
    case 0x8c0c6ff0: goto popped;
    default: {
        const int at = step_at(f.at(), kStreakStarted, 2 * kWaves);
        if (at < 0) return f.miss();
        wave = u32(at) / 2;
        k = u32(at) % 2;
        goto streak_started;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kTaskFrame;
    f.st32(r[15] + kOwnTask, r[4]);
    r[1] = r[15] + kHeights;
    r[2] = kRowHeights;
    r[0] = 4 * kRowHeightCount;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0c6f00);
heights_copied:
    if (f.ld8(kActive) == 0) {
        f.st8(kActive, 0);
        r[4] = f.ld32(r[15] + kOwnTask);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0c6f20);
        goto done;
    }
    f.st32(r[15] + kTaskWork, f.ld32(f.ld32(r[15] + kOwnTask) + actor_context::kTaskData));
    r[4] = f.ld32(r[15] + kTaskWork);
    r[5] = f.ld8(r[4] + kStep);
    r[6] = 1;
    r[7] = kBluePulse;
    f.call(0x8c0c66a8, fn_8c0c66a8, 0x8c0c6f40);
first_pulse:
    f.st8(r[15] + kPulseResult, r[0]);
    r[4] = f.ld32(r[15] + kTaskWork);
    r[5] = u32(-s32(f.ld8(r[4] + kStep)));
    r[6] = 0;
    r[7] = kBluePulse;
    f.call(0x8c0c66a8, fn_8c0c66a8, 0x8c0c6f50);
second_pulse:
    f.st8(r[15] + kPulseResult, r[0]);
    if (f.ld8(r[15] + kPulseResult) != 0) {
        r[2] = f.ld32(r[15] + kTaskWork);
        f.st8(r[2] + kStep, u32(-s32(f.ld8(r[2] + kStep))));
    }
    r[4] = r[15] + kPlain;
    r[5] = f.ld32(r[15] + kTaskWork);
    r[6] = 0;
    f.call(0x8c0c6894, fn_8c0c6894, 0x8c0c6f60);
plain_copied:
    r[4] = r[15] + kReflected;
    r[5] = f.ld32(r[15] + kTaskWork);
    r[6] = 1;
    f.call(0x8c0c6894, fn_8c0c6894, 0x8c0c6f70);
reflected:
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0c6f80);
pushed:
    middle_translation(f);
    f.call(0x8c0133ec, fn_8c0133ec, 0x8c0c6fa0);
translated:
    r[4] = 0;
    f.call(0x8c015478, fn_8c015478, 0x8c0c6fb0);
begun:
    r[4] = r[15] + kPlain;
    r[5] = kQuadVertices;
    f.call(0x8c0154c0, fn_8c0154c0, 0x8c0c6fc0);
plain_drawn:
    r[4] = r[15] + kReflected;
    r[5] = kQuadVertices;
    f.call(0x8c0154c0, fn_8c0154c0, 0x8c0c6fd0);
reflection_drawn:
    f.call(0x8c015560, fn_8c015560, 0x8c0c6fe0);
ended:
    f.call(0x8c013188, fn_8c013188, 0x8c0c6ff0);
popped:
    r[2] = f.ld32(r[15] + kTaskWork);
    r[1] = f.ld8(r[2] + kCountdown);
    f.st8(r[2] + kCountdown, r[1] - 1);
    if (s32(r[1]) >= 0) goto done;
    f.st8(r[2] + kCountdown, kWaveGap);
    wave = f.ld8(r[2] + kPhase);
    if (wave >= kWaves) goto done;
    f.st8(r[2] + kPhase, wave + 1);
    for (k = 0; k < kWaveRows[wave].count; ++k) {
        streak_arguments(f, wave, k);
        f.call(0x8c0c6c14, fn_8c0c6c14, kStreakStarted + 8 * wave + 4 * k);
    streak_started:;
    }
done:
    r[15] += kTaskFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: pr, then 12 bytes: +0 the work record, +4 the new task, +8 the fighter.
TAVUN_FUNCTION(fn_8c0c70f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c70f0);
    u32* r = f.r;
    u32 v = 0;
    switch (f.at()) {
    case 0x8c0c70f0: goto entry;
    case 0x8c0c7120: goto created;
    case 0x8c0c7140: goto fighter_found;
    case 0x8c0c7160: goto requested;
    default: {
        const int at = step_at(f.at(), kVertexWritten, kQuadVertices);
        if (at < 0) return f.miss();
        v = u32(at);
        goto vertex_written;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kStartFrame;
    f.st32(r[15] + kStartActor, r[4]);
    if (f.ld8(kActive) != 0) goto done;
    f.push(0);
    r[4] = 0x8c0c6ee6;
    r[5] = kTaskName;
    r[6] = kTaskList;
    r[7] = kWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0c7120);
created:
    r[15] += 4;
    f.st32(r[15] + kStartTask, r[0]);
    if (r[0] == 0) goto done;
    f.push(0);
    f.push(0);
    r[4] = f.ld32(f.ld32(r[15] + 8 + kStartActor) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0c7140);
fighter_found:
    f.push(r[0]);
    r[4] = kStartRequest;
    f.call(0x8c0c6338, fn_8c0c6338, 0x8c0c7160);
requested:
    r[15] += 12;
    r[1] = actor_context::descriptor_side(f.ld32(f.ld32(r[15] + kStartActor) + actor::kDescriptor));
    f.st8(a029::kSideBytes + r[1], f.ld8(a029::kSideBytes + r[1]) + kSideStep);
    f.st8(kActive, 1);
    f.st32(r[15] + kStartWork, f.ld32(f.ld32(r[15] + kStartTask) + actor_context::kTaskData));
    for (; v < kQuadVertices; ++v) {
        quad_vertex_arguments(f, v);
        f.call(0x8c0c64fe, fn_8c0c64fe, kVertexWritten + 4 * v);
    vertex_written:
        r[15] += 4;
    }
    r[2] = f.ld32(r[15] + kStartWork);
    f.st8(r[2] + kStep, 1);
    f.st8(r[2] + kCountdown, kWaveGap);
    f.st8(r[2] + kPhase, 0);
    r[1] = f.ld8(f.ld32(r[15] + kStartActor) + actor::kFacing);
    f.st8(r[2] + kMirrored, (r[1] & 2) ? 1 : 0);
done:
    r[15] += kStartFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c6ee6, fn_8c0c6ee6, 0x8c0c70f0),
    TAVUN_ROW(0x8c0c70f0, fn_8c0c70f0, 0x8c0c7258),
};

}  // namespace orvex::gen
