// Synchronous command calls. The service step runs after the command whatever the command
// returned: it catches up on a collection that the command's hold on the lock deferred.
#include "gen/tavun_part_02/periph_commands.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_04/maple_direct.h"
#include "gen/tavun_part_04/maple_locked.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

// Five frame words: r4-r7 as kept, then the entry point's result.
constexpr u32 kFrameSize = 20;
constexpr u32 kFResult = 16;

// A call at `Self` passing `Args` register arguments and `Stacked` stacked words to `Entry`.
template <u32 Self, u32 Entry, GuestFn EntryFn, u32 Args, u32 Stacked>
void command_call(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kQueued = Self + 0x1e;
    constexpr u32 kServiced = Self + 0x2e;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kQueued: goto queued;
    case kServiced: goto serviced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15], r[4]);
    if constexpr (Args >= 2) f.st32(r[15] + 4, r[5]);
    if constexpr (Args >= 3) f.st32(r[15] + 8, r[6]);
    if constexpr (Args >= 4) f.st32(r[15] + 12, r[7]);
    // The caller's stacked words, last first: each push brings the next one to the same distance.
    if constexpr (Stacked >= 1) f.push(f.ld32(r[15] + kFrameSize + 4 * Stacked));
    if constexpr (Stacked >= 2) f.push(f.ld32(r[15] + kFrameSize + 4 * Stacked));
    if constexpr (Stacked >= 3) f.push(f.ld32(r[15] + kFrameSize + 4 * Stacked));
    r[4] = f.ld32(r[15] + 4 * Stacked);
    if constexpr (Args >= 2) r[5] = f.ld32(r[15] + 4 * Stacked + 4);
    if constexpr (Args >= 3) r[6] = f.ld32(r[15] + 4 * Stacked + 8);
    if constexpr (Args >= 4) r[7] = f.ld32(r[15] + 4 * Stacked + 12);
    f.call(Entry, EntryFn, kQueued);
queued:
    r[15] += 4 * Stacked;
    f.st32(r[15] + kFResult, r[0]);
    r[1] = f.ld32(kMapleStatePtr);
    if (f.ld32(r[1] + kServiceDeferred) == 0) goto serviced;
    f.call(0x8c03b1f8, fn_8c03b1f8, kServiced);
serviced:
    r[0] = f.ld32(r[15] + kFResult);
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c03b5b8) {
    command_call<0x8c03b5b8, 0x8c051df0, fn_8c051df0, 1, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b5f4) {
    command_call<0x8c03b5f4, 0x8c051f7c, fn_8c051f7c, 1, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b630) {
    command_call<0x8c03b630, 0x8c051efc, fn_8c051efc, 1, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b66c) {
    command_call<0x8c03b66c, 0x8c051e70, fn_8c051e70, 1, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b6a8) {
    command_call<0x8c03b6a8, 0x8c051d60, fn_8c051d60, 2, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b6e8) {
    command_call<0x8c03b6e8, 0x8c052008, fn_8c052008, 3, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b72c) {
    command_call<0x8c03b72c, 0x8c0520a8, fn_8c0520a8, 4, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b77c) {
    command_call<0x8c03b77c, 0x8c05215c, fn_8c05215c, 4, 3>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b7d4) {
    command_call<0x8c03b7d4, 0x8c052220, fn_8c052220, 4, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b824) {
    command_call<0x8c03b824, 0x8c052354, fn_8c052354, 2, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b864) {
    command_call<0x8c03b864, 0x8c0523f0, fn_8c0523f0, 2, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b8a4) {
    command_call<0x8c03b8a4, 0x8c052484, fn_8c052484, 4, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b8ec) {
    command_call<0x8c03b8ec, 0x8c0522d4, fn_8c0522d4, 1, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c03b928) {
    command_call<0x8c03b928, 0x8c052524, fn_8c052524, 1, 0>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03b5b8, fn_8c03b5b8, 0x8c03b5f4), TAVUN_ROW(0x8c03b5f4, fn_8c03b5f4, 0x8c03b630),
    TAVUN_ROW(0x8c03b630, fn_8c03b630, 0x8c03b66c), TAVUN_ROW(0x8c03b66c, fn_8c03b66c, 0x8c03b6a8),
    TAVUN_ROW(0x8c03b6a8, fn_8c03b6a8, 0x8c03b6e8), TAVUN_ROW(0x8c03b6e8, fn_8c03b6e8, 0x8c03b72c),
    TAVUN_ROW(0x8c03b72c, fn_8c03b72c, 0x8c03b77c), TAVUN_ROW(0x8c03b77c, fn_8c03b77c, 0x8c03b7d4),
    TAVUN_ROW(0x8c03b7d4, fn_8c03b7d4, 0x8c03b824), TAVUN_ROW(0x8c03b824, fn_8c03b824, 0x8c03b864),
    TAVUN_ROW(0x8c03b864, fn_8c03b864, 0x8c03b8a4), TAVUN_ROW(0x8c03b8a4, fn_8c03b8a4, 0x8c03b8ec),
    TAVUN_ROW(0x8c03b8ec, fn_8c03b8ec, 0x8c03b928), TAVUN_ROW(0x8c03b928, fn_8c03b928, 0x8c03b964),
};

}  // namespace orvex::gen
