// The driver debug print and the locked command entry points.
#include "gen/tavun_part_04/maple_locked.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_04/maple_commands.h"
#include "gen/tavun_part_04/maple_lock.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kDebugText = 0x8c159f64;        // 256 bytes: the last formatted line
constexpr u32 kDebugOutputHook = 0x8c1220c8;  // routine taking each line in r4, or 0

// A locked entry point at `Self` around the body at `Body`, which takes r4-r7 and `Stacked`
// words from the stack: those are stacked again, in the same order, for the body. r0 = the
// body's result, or -2 when the lock was held (the byte then keeps its holder's value).
template <u32 Self, u32 Body, GuestFn BodyFn, u32 Stacked>
void locked_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kPrinted = Self + 0x1a;
    constexpr u32 kBodyDone = Self + 0x2c;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kPrinted: goto printed;
    case kBodyDone: goto body_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    test_and_set_lock(f);
    if (ctx.t) goto take;
    f.push(kMarkerBusyText);
    f.call(0x8c050484, fn_8c050484, kPrinted);
printed:
    r[15] += 4;
    r[0] = u32(-2);
    goto out;
take:
    // The caller's stacked words lie above the saved pr, the last one first; each push brings
    // the next one down to the same distance (straight-line code, no guest loop).
    if constexpr (Stacked >= 1) f.push(f.ld32(r[15] + 4 * Stacked));
    if constexpr (Stacked >= 2) f.push(f.ld32(r[15] + 4 * Stacked));
    if constexpr (Stacked >= 3) f.push(f.ld32(r[15] + 4 * Stacked));
    f.call(Body, BodyFn, kBodyDone);
body_done:
    r[15] += 4 * Stacked;
    release_lock(f);
out:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

// When debug printing is on: the format at @r15 with its arguments from r15 + 4, formatted into
// the debug text (unbounded, as the program's texts fit), then handed to the output hook if any.
TAVUN_FUNCTION(fn_8c050484) {
    Fn f(ctx, mem, resume_pc, 0x8c050484);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050484: goto entry;
    case 0x8c0504aa: goto formatted;
    case 0x8c0504ba: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kMapleStatePtr);
    if (f.ld32(r[0] + kDebugPrintEnable) == 0) return f.rts();
    r[6] = r[15] + 4;
    r[5] = f.ld32(r[15]);
    r[4] = kDebugText;
    f.push(ctx.pr);
    f.call(0x8c0fca24, fn_8c0fca24, 0x8c0504aa);
formatted:
    r[1] = f.ld32(kDebugOutputHook);
    if (r[1] == 0) goto out;
    r[4] = kDebugText;
    f.call_reg(r[1], 0x8c0504ba);
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c051d60) {
    locked_entry<0x8c051d60, 0x8c051db8, fn_8c051db8, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c051df0) {
    locked_entry<0x8c051df0, 0x8c051e44, fn_8c051e44, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c051e70) {
    locked_entry<0x8c051e70, 0x8c051ec6, fn_8c051ec6, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c051efc) {
    locked_entry<0x8c051efc, 0x8c051f50, fn_8c051f50, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c051f7c) {
    locked_entry<0x8c051f7c, 0x8c051fd2, fn_8c051fd2, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052008) {
    locked_entry<0x8c052008, 0x8c052064, fn_8c052064, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0520a8) {
    locked_entry<0x8c0520a8, 0x8c05210c, fn_8c05210c, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c05215c) {
    locked_entry<0x8c05215c, 0x8c0521d0, fn_8c0521d0, 3>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052220) {
    locked_entry<0x8c052220, 0x8c052284, fn_8c052284, 1>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0522d4) {
    locked_entry<0x8c0522d4, 0x8c052328, fn_8c052328, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052354) {
    locked_entry<0x8c052354, 0x8c0523b0, fn_8c0523b0, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0523f0) {
    locked_entry<0x8c0523f0, 0x8c052448, fn_8c052448, 0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052484) {
    locked_entry<0x8c052484, 0x8c0524e4, fn_8c0524e4, 0>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c050484, fn_8c050484, 0x8c0504de), TAVUN_ROW(0x8c051d60, fn_8c051d60, 0x8c051db8),
    TAVUN_ROW(0x8c051df0, fn_8c051df0, 0x8c051e44), TAVUN_ROW(0x8c051e70, fn_8c051e70, 0x8c051ec6),
    TAVUN_ROW(0x8c051efc, fn_8c051efc, 0x8c051f50), TAVUN_ROW(0x8c051f7c, fn_8c051f7c, 0x8c051fd2),
    TAVUN_ROW(0x8c052008, fn_8c052008, 0x8c052064), TAVUN_ROW(0x8c0520a8, fn_8c0520a8, 0x8c05210c),
    TAVUN_ROW(0x8c05215c, fn_8c05215c, 0x8c0521d0), TAVUN_ROW(0x8c052220, fn_8c052220, 0x8c052284),
    TAVUN_ROW(0x8c0522d4, fn_8c0522d4, 0x8c052328), TAVUN_ROW(0x8c052354, fn_8c052354, 0x8c0523b0),
    TAVUN_ROW(0x8c0523f0, fn_8c0523f0, 0x8c052448), TAVUN_ROW(0x8c052484, fn_8c052484, 0x8c0524e4),
};

}  // namespace orvex::gen
