// Board time counters: power-on ticks as a 64-bit count that stops at its maximum, play ticks
// that wrap, their conversion to days, hours, minutes and seconds at 60 ticks a second, and the
// game-active flag.
#include "gen/tavun_part_14/board_time.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/runtime_divide.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace tr = board_io::time_record;
namespace du = board_io::duration;
constexpr u32 kLo = tr::kBase + tr::kPowerLo, kHi = tr::kBase + tr::kPowerHi,
              kPlay = tr::kBase + tr::kPlay;

using board_divide::udiv;
using board_divide::umod;

// The steps both conversions share, from the day count on: r8 days, r9 the ticks left over,
// r12 the record. The seven divisions return to `first` and the six addresses 16 bytes apart
// after it; `stage` is the number of divisions already done when a run resumes (0 from the
// start).
constexpr u32 kTailDivisions = 7, kTailStride = 0x10;
void fill_duration(Fn& f, u32 first, int stage) {
    u32* r = f.r;
    const auto ret = [first](u32 i) { return first + kTailStride * i; };
    switch (stage) {
    case 0:
        udiv(f, r[9], tr::kTicksPerDay, ret(0));
        [[fallthrough]];
    case 1:
        f.st16(r[12] + du::kDays, r[8] + r[0]);
        if ((f.ld16(r[12] + du::kDays) & 0xffff) > tr::kMaxDays) f.st16(r[12] + du::kDays, tr::kMaxDays);
        umod(f, r[9], tr::kTicksPerDay, ret(1));
        [[fallthrough]];
    case 2:
        r[9] = r[0];
        udiv(f, r[9], tr::kTicksPerHour, ret(2));
        [[fallthrough]];
    case 3:
        f.st8(r[12] + du::kHours, r[0]);
        umod(f, r[9], tr::kTicksPerHour, ret(3));
        [[fallthrough]];
    case 4:
        r[9] = r[0];
        udiv(f, r[9], tr::kTicksPerMinute, ret(4));
        [[fallthrough]];
    case 5:
        f.st8(r[12] + du::kMinutes, r[0]);
        umod(f, r[9], tr::kTicksPerMinute, ret(5));
        [[fallthrough]];
    case 6:
        r[9] = r[0];
        udiv(f, r[9], tr::kTicksPerSecond, ret(6));
        [[fallthrough]];
    default:
        f.st8(r[12] + du::kSeconds, r[0]);
    }
}

}  // namespace

// r0 = the time record.
TAVUN_FUNCTION(fn_8c0f6524) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6524);
    switch (f.at()) {
    case 0x8c0f6524: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = tr::kBase;
    return f.rts();
}

// Power-on tick.
TAVUN_FUNCTION(fn_8c0f64e6) {
    Fn f(ctx, mem, resume_pc, 0x8c0f64e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f64e6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kLo);
    if (r[1] != 0xffffffffu) {
        f.st32(kLo, r[1] + 1);
        return f.rts();
    }
    r[2] = f.ld32(kHi);
    if (r[2] < 0xffffffffu) {
        f.st32(kHi, r[2] + 1);
        f.st32(kLo, 0);
    }
    return f.rts();
}

// Copies power_ticks_lo, power_ticks_hi and play_ticks to r4 +0, +4, +8.
TAVUN_FUNCTION(fn_8c0f67ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0f67ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f67ac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 0, f.ld32(kLo));
    f.st32(r[4] + 4, f.ld32(kHi));
    f.st32(r[4] + 8, f.ld32(kPlay));
    return f.rts();
}

// Power-on duration: the body with r4 unchanged.
TAVUN_FUNCTION(fn_8c0f6534) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6534);
    switch (f.at()) {
    case 0x8c0f6534: goto entry;
    case 0x8c0f653c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f6654, fn_8c0f6654, 0x8c0f653c);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Power-on duration into r4: r8 days, r9 rest, r10 lo, r11 hi, r12 the record. Each unit of the
// high word counts as 0xffffffff ticks.
TAVUN_FUNCTION(fn_8c0f6654) {
    static constexpr u32 kTail = 0x8c0f66b0;
    Fn f(ctx, mem, resume_pc, 0x8c0f6654);
    u32* r = f.r;
    int stage = 0;
    switch (f.at()) {
    case 0x8c0f6654: goto entry;
    case 0x8c0f6680: goto word_loop;
    case 0x8c0f6690: goto have_days;
    case 0x8c0f66a0: goto have_rest;
    default:
        stage = step_at(f.at(), kTail, kTailDivisions, kTailStride);
        if (stage < 0) return f.miss();
        stage += 1;
        goto tail;
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[8] = 0;
    r[9] = 0;
    r[10] = f.ld32(kLo);
    r[11] = f.ld32(kHi);
word_loop:
    udiv(f, r[10], tr::kTicksPerDay, 0x8c0f6690);
have_days:
    r[8] += r[0];
    umod(f, r[10], tr::kTicksPerDay, 0x8c0f66a0);
have_rest:
    r[9] += r[0];
    if (r[11] != 0) {
        r[11] -= 1;
        r[10] = 0xffffffffu;
        f.loop_head(0x8c0f6680);
        goto word_loop;
    }
tail:
    fill_duration(f, kTail, stage);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Play duration: the body with r4 unchanged.
TAVUN_FUNCTION(fn_8c0f68f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f68f0);
    switch (f.at()) {
    case 0x8c0f68f0: goto entry;
    case 0x8c0f68f8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f6818, fn_8c0f6818, 0x8c0f68f8);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Play duration into r4: the power-on steps over play_ticks alone. r8 days, r9 rest, r12 the
// record.
TAVUN_FUNCTION(fn_8c0f6818) {
    static constexpr u32 kTail = 0x8c0f6850;
    Fn f(ctx, mem, resume_pc, 0x8c0f6818);
    u32* r = f.r;
    int stage = 0;
    switch (f.at()) {
    case 0x8c0f6818: goto entry;
    case 0x8c0f6830: goto have_days;
    case 0x8c0f6840: goto have_rest;
    default:
        stage = step_at(f.at(), kTail, kTailDivisions, kTailStride);
        if (stage < 0) return f.miss();
        stage += 1;
        goto tail;
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[12] = r[4];
    udiv(f, f.ld32(kPlay), tr::kTicksPerDay, 0x8c0f6830);
have_days:
    r[8] = r[0];
    umod(f, f.ld32(kPlay), tr::kTicksPerDay, 0x8c0f6840);
have_rest:
    r[9] = r[0];
tail:
    fill_duration(f, kTail, stage);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// game_active = 1.
TAVUN_FUNCTION(fn_8c0f677a) {
    Fn f(ctx, mem, resume_pc, 0x8c0f677a);
    switch (f.at()) {
    case 0x8c0f677a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(board_io::kGameActive, 1);
    return f.rts();
}

// game_active = 0.
TAVUN_FUNCTION(fn_8c0f6790) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6790);
    switch (f.at()) {
    case 0x8c0f6790: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(board_io::kGameActive, 0);
    return f.rts();
}

// r0 = game_active.
TAVUN_FUNCTION(fn_8c0f679a) {
    Fn f(ctx, mem, resume_pc, 0x8c0f679a);
    switch (f.at()) {
    case 0x8c0f679a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(board_io::kGameActive);
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f64e6, fn_8c0f64e6, 0x8c0f6524),
    TAVUN_ROW(0x8c0f6524, fn_8c0f6524, 0x8c0f6534),
    TAVUN_ROW(0x8c0f6534, fn_8c0f6534, 0x8c0f6548),
    TAVUN_ROW(0x8c0f6654, fn_8c0f6654, 0x8c0f675c),
    TAVUN_ROW(0x8c0f677a, fn_8c0f677a, 0x8c0f6790),
    TAVUN_ROW(0x8c0f6790, fn_8c0f6790, 0x8c0f679a),
    TAVUN_ROW(0x8c0f679a, fn_8c0f679a, 0x8c0f67ac),
    TAVUN_ROW(0x8c0f67ac, fn_8c0f67ac, 0x8c0f6818),
    TAVUN_ROW(0x8c0f6818, fn_8c0f6818, 0x8c0f68f0),
    TAVUN_ROW(0x8c0f68f0, fn_8c0f68f0, 0x8c0f6904),
};

}  // namespace orvex::gen
