// The sound request ring and the periodic service. Every step that touches the ring runs with
// SR.IMASK raised to 15; reports follow the restored mask.
#include "gen/tavun_part_02/sound_requests.h"

#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/tavun_part_03/sound_consumer.h"
#include "gen/tavun_part_03/sound_ramps.h"
#include "gen/tavun_part_04/sound_stream_ramps.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kConsumer = 0x8c04b3d4;
constexpr u32 kMidiRamps = 0x8c04c328;
constexpr u32 kShotRamps = 0x8c04cb30;
constexpr u32 kStreamRamps = 0x8c04c6cc;
// The 4-byte store of the enqueue time, which the host's write tracer keys on (r12 = slot).
constexpr u32 kEnqueueTimeStore = 0x8c031f24;

// The library is open and the driver runs.
bool running(Fn& f) {
    f.r[1] = f.ld32(kSystemPointer);
    if (f.r[1] == 0) return false;
    f.r[0] = f.ld32(kDriverStarted);
    return f.r[0] == 1;
}
}  // namespace

// Pump: runs the consumer when the driver runs and requests are pending; r0 = 0 always.
TAVUN_FUNCTION(fn_8c031e54) {
    Fn f(ctx, mem, resume_pc, 0x8c031e54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031e54: goto entry;
    case 0x8c031e8c: goto consumed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    if (running(f) && s32(f.ld32(r[1] + kPending)) > 0) {
        r[4] = r[1];
        f.call(kConsumer, fn_8c04b3d4, 0x8c031e8c);
    }
consumed:
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Submission: r12 holds the ring slot, r14 the code; the frame is r14, r12, pr, saved mask.
TAVUN_FUNCTION(fn_8c031eb0) {
    Fn f(ctx, mem, resume_pc, 0x8c031eb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c031eb0: goto entry;
    case 0x8c031f1a: goto copied;
    case 0x8c031f22: goto timed;
    case 0x8c031f5e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    r[2] = f.ld32(r[1] + kPending);
    if (r[2] == kRingSlots) {
        r[14] = kErrRingFull;
        goto done;
    }
    r[3] = f.ld32(r[1] + kWriteIndex);
    r[0] = r[3] + 1;
    if (r[0] == f.ld32(r[1] + kRingCapacity)) r[0] = 0;
    f.st32(r[1] + kWriteIndex, r[0]);
    r[12] = f.ld32(r[1] + kRing) + kSlotSize * r[3];
    f.st32(r[12] + kSlotState, 1);
    r[0] = kRequestSize;
    r[1] = r[12] + kSlotRequest;
    r[2] = r[4];
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c031f1a);
copied:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c031f22);
timed:
    f.st32_at(kEnqueueTimeStore, r[12] + kSlotTime, r[0]);
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kPending, f.ld32(r[1] + kPending) + 1);
    r[14] = 0;
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c031f5e);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Service tick: the pump, then the transfer poll, while the driver runs; r0 = 0.
TAVUN_FUNCTION(fn_8c0336e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0336e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0336e0: goto entry;
    case 0x8c033710: goto pumped;
    case 0x8c033718: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    if (!running(f)) goto polled;
    f.call(0x8c031e54, fn_8c031e54, 0x8c033710);
pumped:
    f.call(0x8c03205c, fn_8c03205c, 0x8c033718);
polled:
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Periodic handler (event 0x900): the service tick and the three ramp engines.
TAVUN_FUNCTION(fn_8c033740) {
    Fn f(ctx, mem, resume_pc, 0x8c033740);
    switch (f.at()) {
    case 0x8c033740: goto entry;
    case 0x8c033770: goto ticked;
    case 0x8c033778: goto midi;
    case 0x8c033780: goto shot;
    case 0x8c033788: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    if (!running(f)) goto done;
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c033770);
ticked:
    f.call(kMidiRamps, fn_8c04c328, 0x8c033778);
midi:
    f.call(kShotRamps, fn_8c04cb30, 0x8c033780);
shot:
    f.call(kStreamRamps, fn_8c04c6cc, 0x8c033788);
done:
    mask_pop(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Ramp step: the word at r7 = (r5 - r4) / (r6 / 16), both divisions rounding toward zero.
TAVUN_FUNCTION(fn_8c0338cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0338cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0338cc: goto entry;
    case 0x8c0338f8: goto divided;
    case 0x8c033914: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
        report(f, r[14], 0x8c033914);
        goto reported;
    }
    r[14] = r[7];
    r[0] = s32(r[6]) < 0 ? r[6] + 15 : r[6];
    r[0] = u32(s32(r[0]) >> 4);
    r[1] = r[5] - r[4];
    f.call(0x8c0fc218, libc_sdiv, 0x8c0338f8);
divided:
    f.st32(r[14], r[0]);
    r[14] = 0;
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c031e54, fn_8c031e54, 0x8c031eb0),
    TAVUN_ROW(0x8c031eb0, fn_8c031eb0, 0x8c031f78),
    TAVUN_ROW(0x8c0336e0, fn_8c0336e0, 0x8c033740),
    TAVUN_ROW(0x8c033740, fn_8c033740, 0x8c0337b4),
    TAVUN_ROW(0x8c0338cc, fn_8c0338cc, 0x8c033924),
};

}  // namespace orvex::gen
