// Fighter set-up helpers: two animation channel operations in one call, and the fight gauge
// set-up that loads the regeneration timers' periods and amounts from the character data.
#include "gen/tavun_part_06/fighter_setup.h"

#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_07/channel_ops.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_gauges;

// Frame: pr pushed, then 12 bytes: u16 a, b, c, d at +0 to +6 and the stack argument at +8.
// r0 = the second channel operation's result.
TAVUN_FUNCTION(fn_8c078edc) {
    Fn f(ctx, mem, resume_pc, 0x8c078edc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078edc: goto entry;
    case 0x8c078f08: goto first_done;
    case 0x8c078f24: goto second_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, f.ld32(r[15] + 16));
    f.st16(r[15] + 0, r[4]);
    f.st16(r[15] + 2, r[5]);
    f.st16(r[15] + 4, r[6]);
    f.st16(r[15] + 6, r[7]);
    r[4] = 1;
    r[5] = 3;
    r[6] = f.ld16(r[15] + 0);
    r[7] = f.ld16(r[15] + 2);
    f.push(f.ld32(r[15] + 8));
    f.call(0x8c084038, fn_8c084038, 0x8c078f08);
first_done:
    r[15] += 4;
    r[4] = 2;
    r[5] = 4;
    r[6] = f.ld16(r[15] + 4);
    r[7] = f.ld16(r[15] + 6);
    f.push(f.ld32(r[15] + 8));
    f.call(0x8c084038, fn_8c084038, 0x8c078f24);
second_done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr and the ActorRecord as the stack argument.
TAVUN_FUNCTION(fn_8c078f38) {
    Fn f(ctx, mem, resume_pc, 0x8c078f38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078f38: goto entry;
    case 0x8c078f60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = 0x1000;
    r[5] = 0;
    r[6] = 0x0c00;
    r[7] = 0xfffff092;
    f.call(0x8c078edc, fn_8c078edc, 0x8c078f60);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// The parameter elements in the order they are looked up, each with its gauge block field.
struct Element {
    u32 number;
    u32 field;
    bool byte;
};
constexpr Element kElements[] = {
    {10, kHealthRegenPeriod, false}, {11, kHealthRegenAmount, false},
    {6, kStunRegenPeriod, false},    {7, kStunRegenAmount, false},
    {3, kGuardRegenPeriod, false},   {4, kGuardRegenAmount, false},
    {8, kTagFillPeriod, false},      {9, kTagFillAmount, false},
    {0, kCharParamBytes, true},      {1, kCharParamBytes + 1, true},
    {5, kCharParamBytes + 2, true},  {2, kCharParamBytes + 3, true},
};
constexpr u32 kElementCount = std::size(kElements);
constexpr u32 kFirstLookupReturn = 0x8c079300;  // the look-ups return 8 bytes apart

void store_element(Fn& f, u32 step) {
    const Element& e = kElements[step];
    if (e.byte)
        f.st8(f.r[8] + (e.field - kGaugeBase), f.r[0]);
    else
        f.st16(f.r[8] + (e.field - kGaugeBase), f.r[0]);
}

}  // namespace

// Pushes r8 and pr; frame of 12 bytes: +8 the selector r4, +4 the character r5, +0 the byte r7
// (kept, unused). r8 = the gauge block; each element is looked up afresh and stored at once.
TAVUN_FUNCTION(fn_8c07929a) {
    Fn f(ctx, mem, resume_pc, 0x8c07929a);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c07929a: goto entry;
    default: {
        const int at = step_at(f.at(), kFirstLookupReturn, kElementCount, 8);
        if (at < 0) return f.miss();
        step = u32(at);
        goto looked_up;
    }
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st8(r[15], r[7]);
    r[8] = r[6] + kGaugeBase;
    f.st16(r[8], kSetupWord4a6Start);
    for (u32 field : {kHealthAccumulator, kLimitAccumulator, kStunAccumulator, kGuardAccumulator})
        f.st16(r[8] + (field - kGaugeBase), 0);
    for (u32 k = 0; k < 6; ++k) f.st16(r[8] + (kAccumulator4da - kGaugeBase) + 2 * k, 0);
    f.st16(r[8] + (kSetupWord4b8 - kGaugeBase), kSetupWord4b8Start);
    goto lookups;
looked_up:
    store_element(f, step);
    ++step;
lookups:
    for (; step < kElementCount; ++step) {
        r[4] = f.ld32(r[15] + 8);
        r[5] = f.ld32(r[15] + 4);
        r[6] = kElements[step].number;
        f.call(0x8c0bcf8c, fn_8c0bcf8c, kFirstLookupReturn + 8 * step);
        store_element(f, step);
    }
    f.st16(r[8] + (kSetupWord4d4 - kGaugeBase), 0);
    f.st16(r[8] + (kSetupWord4d8 - kGaugeBase), kSetupWord4d8Start);
    f.st8(r[8] + (kNoKnockOut - kGaugeBase), 0);
    f.st16(r[8] + (kLimitDriftPeriod - kGaugeBase), 1);
    f.st16(r[8] + (kLimitDriftAmount - kGaugeBase), 0xffff);
    r[15] += 12;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c078edc, fn_8c078edc, 0x8c078f38),
    TAVUN_ROW(0x8c078f38, fn_8c078f38, 0x8c078f80),
    TAVUN_ROW(0x8c07929a, fn_8c07929a, 0x8c079474),
};

}  // namespace orvex::gen
