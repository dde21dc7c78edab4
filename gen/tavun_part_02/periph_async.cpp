// Asynchronous command calls. A second call for the same unit in the same transfer phase
// overwrites the pending record, whose routine is then never called.
#include "gen/tavun_part_02/periph_async.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_04/maple_commands.h"
#include "gen/tavun_part_04/maple_lock.h"
#include "gen/tavun_part_04/maple_locked.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kAsyncBusyText = 0x8c10aeb8;  // game data: the busy message

// Frame: the caller's r4-r7, then the body's result.
constexpr u32 kFrameSize = 20;
constexpr u32 kFResult = 16;
// The caller's stacked words above the frame and the saved pr.
constexpr u32 kCallerStack = kFrameSize + 4;

// A call at `Self` around `Body`, which takes `Stacked` stacked words; the completion routine is
// argument `Routine` (0-3: r4-r7, 4 on: the caller's stacked words).
template <u32 Self, u32 Body, GuestFn BodyFn, u32 Stacked, u32 Routine>
void async_call(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kPrinted = Self + 0x1a;
    constexpr u32 kQueued = Self + 0x30;
    constexpr u32 kRecorded = Self + 0x44;
    constexpr u32 kServiced = Self + 0x58;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kPrinted: goto printed;
    case kQueued: goto queued;
    case kRecorded: goto recorded;
    case kServiced: goto serviced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    f.st32(r[15] + 12, r[7]);
    test_and_set_lock(f);
    if (ctx.t) goto take;
    f.push(kAsyncBusyText);
    f.call(0x8c050484, fn_8c050484, kPrinted);
printed:
    r[15] += 4;
    r[0] = u32(-2);
    goto out;
take:
    // The caller's stacked words, last first: each push brings the next one to the same distance.
    if constexpr (Stacked >= 1) f.push(f.ld32(r[15] + kCallerStack + 4 * (Stacked - 1)));
    if constexpr (Stacked >= 2) f.push(f.ld32(r[15] + kCallerStack + 4 * (Stacked - 1)));
    if constexpr (Stacked >= 3) f.push(f.ld32(r[15] + kCallerStack + 4 * (Stacked - 1)));
    r[4] = f.ld32(r[15] + 4 * Stacked);
    r[5] = f.ld32(r[15] + 4 * Stacked + 4);
    r[6] = f.ld32(r[15] + 4 * Stacked + 8);
    r[7] = f.ld32(r[15] + 4 * Stacked + 12);
    f.call(Body, BodyFn, kQueued);
queued:
    r[15] += 4 * Stacked;
    f.st32(r[15] + kFResult, r[0]);
    if (s32(r[0]) <= 0) goto recorded;
    r[6] = r[0];
    r[4] = f.ld32(r[15]);
    if constexpr (Routine < 4)
        r[5] = f.ld32(r[15] + 4 * Routine);
    else
        r[5] = f.ld32(r[15] + kCallerStack + 4 * (Routine - 4));
    f.call(0x8c03bf58, fn_8c03bf58, kRecorded);
recorded:
    release_lock(f);
    r[1] = f.ld32(kMapleStatePtr);
    if (f.ld32(r[1] + kServiceDeferred) == 0) goto serviced;
    f.call(0x8c03b1f8, fn_8c03b1f8, kServiced);
serviced:
    r[0] = f.ld32(r[15] + kFResult);
out:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

// Record 2 * unit + transfer_phase = {unit, ticket, routine}, stored routine first.
TAVUN_FUNCTION(fn_8c03bf58) {
    Fn f(ctx, mem, resume_pc, 0x8c03bf58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03bf58: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(f.ld32(kMapleStatePtr) + kTransferPhase);
    r[2] = kCompletions + kCompletionSize * (2 * r[4] + r[1]);
    f.st32(r[2] + kCompletionRoutine, r[5]);
    f.st32(r[2] + kCompletionTicket, r[6]);
    f.st32(r[2] + kCompletionUnit, r[4]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03bfaa) {
    async_call<0x8c03bfaa, 0x8c051e44, fn_8c051e44, 0, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c02c) {
    async_call<0x8c03c02c, 0x8c051fd2, fn_8c051fd2, 0, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c0ac) {
    async_call<0x8c03c0ac, 0x8c051f50, fn_8c051f50, 0, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c130) {
    async_call<0x8c03c130, 0x8c051ec6, fn_8c051ec6, 0, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c1b0) {
    async_call<0x8c03c1b0, 0x8c051db8, fn_8c051db8, 0, 2>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c23c) {
    async_call<0x8c03c23c, 0x8c052064, fn_8c052064, 0, 3>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c2c8) {
    async_call<0x8c03c2c8, 0x8c05210c, fn_8c05210c, 1, 5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c364) {
    async_call<0x8c03c364, 0x8c0521d0, fn_8c0521d0, 3, 7>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c408) {
    async_call<0x8c03c408, 0x8c052284, fn_8c052284, 1, 5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c4a4) {
    async_call<0x8c03c4a4, 0x8c0523b0, fn_8c0523b0, 0, 2>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c52c) {
    async_call<0x8c03c52c, 0x8c052448, fn_8c052448, 0, 2>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03c5b8) {
    async_call<0x8c03c5b8, 0x8c0524e4, fn_8c0524e4, 0, 4>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03bf58, fn_8c03bf58, 0x8c03bfaa), TAVUN_ROW(0x8c03bfaa, fn_8c03bfaa, 0x8c03c02c),
    TAVUN_ROW(0x8c03c02c, fn_8c03c02c, 0x8c03c0ac), TAVUN_ROW(0x8c03c0ac, fn_8c03c0ac, 0x8c03c130),
    TAVUN_ROW(0x8c03c130, fn_8c03c130, 0x8c03c1b0), TAVUN_ROW(0x8c03c1b0, fn_8c03c1b0, 0x8c03c23c),
    TAVUN_ROW(0x8c03c23c, fn_8c03c23c, 0x8c03c2c8), TAVUN_ROW(0x8c03c2c8, fn_8c03c2c8, 0x8c03c364),
    TAVUN_ROW(0x8c03c364, fn_8c03c364, 0x8c03c408), TAVUN_ROW(0x8c03c408, fn_8c03c408, 0x8c03c4a4),
    TAVUN_ROW(0x8c03c4a4, fn_8c03c4a4, 0x8c03c52c), TAVUN_ROW(0x8c03c52c, fn_8c03c52c, 0x8c03c5b8),
    TAVUN_ROW(0x8c03c5b8, fn_8c03c5b8, 0x8c03c648),
};

}  // namespace orvex::gen
