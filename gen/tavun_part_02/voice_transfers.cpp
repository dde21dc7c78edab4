// Voice ring transfers and the play position. Divisions by the sample width go through the C
// runtime (a width of 0 stores its error word); the data commit and the play position update run
// inside the voice critical section (its saved word at r15).
#include "gen/tavun_part_02/voice_transfers.h"

#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/voice_parameters.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_02/voice_messages.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;

// r0 = r1 / r0 through the C runtime.
void divide(Fn& f, u32 dividend, u32 divisor, u32 ret) {
    f.r[1] = dividend;
    f.r[0] = divisor;
    f.call(kSdiv, libc_sdiv, ret);
}
// Operation `op` of the object at `object`, with r4 = the object.
void object_op(Fn& f, u32 object, u32 op, u32 ret) {
    f.r[4] = object;
    f.call_reg(f.ld32(f.ld32(object) + op), ret);
}
s32 field(Fn& f, u32 off) { return s32(f.ld32(f.r[14] + off)); }
u32 channels(Fn& f) { return f.ld8(f.r[14] + kChannels) & 0xff; }
u32 source(Fn& f, u32 c) { return f.ld32(f.r[14] + kSources + 4 * c); }
u32 region(Fn& f, u32 c) { return f.r[14] + kRegion + voice_source::kRegionSize * c; }
s32 smaller(s32 a, s32 b) { return a < b ? a : b; }

void push_frame(Fn& f, int lowest) {
    for (int n = 14; n >= lowest; --n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void pop_frame(Fn& f, int lowest) {
    f.c.pr = f.pop();
    for (int n = lowest; n <= 14; ++n) f.r[n] = f.pop();
}

}  // namespace

// The output's transfer gets r5-r7 and the count word as this routine received them.
TAVUN_FUNCTION(fn_8c036c64) {
    Fn f(ctx, mem, resume_pc, 0x8c036c64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036c64: goto entry;
    case 0x8c036c94: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.stack_word(0)) < 1) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.push(f.ld32(r[15] + 8));
    object_op(f, f.ld32(r[14] + kOutput), kOutTransfer, 0x8c036c94);
requested:
    r[15] += 4;
    f.st32(r[14] + kCompletionPending, 1);
    r[0] = f.ld32(r[15] + 8);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r13 = the channel asked, r12 = the done flags (bit c for channel c).
TAVUN_FUNCTION(fn_8c036cba) {
    Fn f(ctx, mem, resume_pc, 0x8c036cba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036cba: goto entry;
    case 0x8c036cd4: goto channel;
    case 0x8c036cf0: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 12);
    r[14] = r[4];
    r[0] = 0;
    if (f.ld32(r[14] + kCompletionPending) == 0) goto done;
    r[12] = 3;
    r[13] = 0;
channel:
    if (r[13] >= channels(f)) goto decide;
    r[5] = r[13];
    object_op(f, f.ld32(r[14] + kOutput), kOutChannelDone, 0x8c036cf0);
answered:
    if (r[0] != 1) r[12] &= ~(1u << r[13]);
    r[13] += 1;
    f.loop_head(0x8c036cd4);
    goto channel;
decide:
    if (r[12] == 3) {
        f.st32(r[14] + kCompletionPending, 0);
        r[0] = 1;
    } else {
        r[0] = 0;
    }
done:
    pop_frame(f, 12);
    return f.rts();
}

// r13 = the old play position, r12 = the output's position, r11 = the unit; the section's word
// at r15. The underrun path adds write_pos - old to played_total without a wrap correction.
TAVUN_FUNCTION(fn_8c036d48) {
    Fn f(ctx, mem, resume_pc, 0x8c036d48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036d48: goto entry;
    case 0x8c036d58: goto entered;
    case 0x8c036d64: goto reported;
    case 0x8c036d70: goto unit_known;
    case 0x8c036d7c: goto rounded;
    case 0x8c036da8: goto input_known;
    case 0x8c036dbc: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 11);
    r[15] -= 4;
    r[14] = r[4];
    section_enter(f, 0x8c036d58);
entered:
    r[13] = f.ld32(r[14] + kPlayPos);
    object_op(f, f.ld32(r[14] + kOutput), kOutPlayPosition, 0x8c036d64);
reported:
    r[12] = r[0];
    divide(f, 32, f.ld32(r[14] + kBits), 0x8c036d70);
unit_known:
    r[11] = r[0] * 8;
    divide(f, r[12], r[11], 0x8c036d7c);
rounded:
    f.st32(r[14] + kPlayPos, r[0] * r[11]);
    r[2] = f.ld32(r[14] + kPlayPos) - r[13];
    if (s32(r[2]) < 0) r[2] += f.ld32(r[14] + kCapacity);
    if (field(f, kFilled) - s32(r[2]) >= 0) {
        f.st32(r[14] + kFilled, f.ld32(r[14] + kFilled) - r[2]);
        f.st32(r[14] + kPlayedTotal, f.ld32(r[14] + kPlayedTotal) + r[2]);
        goto leave;
    }
    f.st32(r[14] + kFilled, 0);
    f.st32(r[14] + kPlayedTotal, f.ld32(r[14] + kPlayedTotal) + f.ld32(r[14] + kWritePos) - r[13]);
    r[4] = r[14];
    f.call(0x8c0378a4, fn_8c0378a4, 0x8c036da8);
input_known:
    if (r[0] == 1) {
        f.st32(r[14] + kWritePos, f.ld32(r[14] + kPlayPos));
        f.st8(r[14] + kUnderrun, 1);
    }
leave:
    section_leave(f, 0x8c036dbc);
left:
    r[15] += 4;
    pop_frame(f, 11);
    return f.rts();
}

// r13 = the channel; the section's word at r15, the copied piece at r15 + 4 and the rest at
// r15 + 12.
TAVUN_FUNCTION(fn_8c036dd2) {
    Fn f(ctx, mem, resume_pc, 0x8c036dd2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036dd2: goto entry;
    case 0x8c036de4: goto entered;
    case 0x8c036dec: goto check;
    case 0x8c036e04: goto checked;
    case 0x8c036e14: goto channel;
    case 0x8c036e3c: goto split;
    case 0x8c036e50: goto consumed;
    case 0x8c036e64: goto returned;
    case 0x8c036e80: goto wrapped;
    case 0x8c036eb4: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 13);
    r[15] -= 20;
    r[14] = r[4];
    section_enter(f, 0x8c036de4);
entered:
    r[13] = 0;
check:
    if (r[13] >= channels(f)) goto commit;
    if (source(f, r[13]) == 0) {
        message(f, kMsgNullSourceCommit, 0x8c036e04);
        goto checked;
    }
    goto check_next;
checked:
    r[15] += 4;
check_next:
    r[13] += 1;
    f.loop_head(0x8c036dec);
    goto check;
commit:
    r[13] = 0;
channel:
    if (r[13] >= channels(f)) goto fold;
    if (source(f, r[13]) == 0) goto next;
    r[4] = region(f, r[13]);
    r[5] = u32(s32(f.ld32(r[14] + kXferCount) * f.ld32(r[14] + kBits)) / 8);
    r[6] = r[15] + 4;
    r[7] = r[15] + 12;
    f.call(0x8c038bd4, fn_8c038bd4, 0x8c036e3c);
split:
    r[5] = 0;
    r[6] = r[15] + 4;
    object_op(f, source(f, r[13]), voice_source::kOpPutRegion, 0x8c036e50);
consumed:
    r[5] = 1;
    r[6] = r[15] + 12;
    object_op(f, source(f, r[13]), voice_source::kOpReturnRegion, 0x8c036e64);
returned:
next:
    r[13] += 1;
    f.loop_head(0x8c036e14);
    goto channel;
fold:
    r[1] = f.ld32(r[14] + kWritePos) + f.ld32(r[14] + kXferCount);
    r[0] = f.ld32(r[14] + kCapacity);
    f.call(kSmod, libc_smod, 0x8c036e80);
wrapped:
    f.st32(r[14] + kWritePos, r[0]);
    f.st32(r[14] + kFilled, f.ld32(r[14] + kFilled) + f.ld32(r[14] + kXferCount));
    f.st32(r[14] + kWrittenTotal, f.ld32(r[14] + kWrittenTotal) + f.ld32(r[14] + kXferCount));
    f.st32(r[14] + kXferCount, 0);
    section_leave(f, 0x8c036eb4);
left:
    r[15] += 20;
    pop_frame(f, 13);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036ecc) {
    Fn f(ctx, mem, resume_pc, 0x8c036ecc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036ecc: goto entry;
    case 0x8c036ee4: goto wrapped;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 14);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kSilencePos) + f.ld32(r[14] + kSilenceXferCount);
    r[0] = f.ld32(r[14] + kCapacity);
    f.call(kSmod, libc_smod, 0x8c036ee4);
wrapped:
    f.st32(r[14] + kSilencePos, r[0]);
    f.st32(r[14] + kSilenceTotal, f.ld32(r[14] + kSilenceTotal) + f.ld32(r[14] + kSilenceXferCount));
    f.st32(r[14] + kSilenceXferCount, 0);
    pop_frame(f, 14);
    return f.rts();
}

// r13 = the polls left, r1 = the delay counter.
TAVUN_FUNCTION(fn_8c036f18) {
    Fn f(ctx, mem, resume_pc, 0x8c036f18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036f18: goto entry;
    case 0x8c036f26: goto poll;
    case 0x8c036f30: goto polled;
    case 0x8c036f38: goto delay;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 13);
    r[14] = r[4];
    f.st32(kWaitSpins, 0);
    r[13] = 200;
poll:
    r[4] = r[14];
    f.call(0x8c036cba, fn_8c036cba, 0x8c036f30);
polled:
    if (r[0] == 1) goto done;
    r[1] = 5000;
delay:
    f.spin(0x8c036f38, r[1], rule::kLoopHead);
    f.st32(kWaitSpins, f.ld32(kWaitSpins) + 1);
    r[13] -= 1;
    if (r[13] != 0) {
        f.loop_head(0x8c036f26);
        goto poll;
    }
done:
    pop_frame(f, 13);
    return f.rts();
}

// r11 = the unit, r10 = the room, r12 = the samples, r13 = the channel.
TAVUN_FUNCTION(fn_8c0370b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0370b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0370b0: goto entry;
    case 0x8c0370c8: goto unit_known;
    case 0x8c0370d8: goto room_known;
    case 0x8c0370e4: goto take_channel;
    case 0x8c0370f4: goto take_reported;
    case 0x8c037110: goto taken;
    case 0x8c037130: goto bytes_divided;
    case 0x8c037150: goto samples_rounded;
    case 0x8c037160: goto request_channel;
    case 0x8c037170: goto started;
    case 0x8c037190: goto requested;
    case 0x8c0371a0: goto ended;
    case 0x8c0371c0: goto give_channel;
    case 0x8c0371d0: goto give_reported;
    case 0x8c0371f0: goto given;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 10);
    r[14] = r[4];
    divide(f, 32, f.ld32(r[14] + kBits), 0x8c0370c8);
unit_known:
    r[11] = r[0] * 8;
    divide(f, f.ld32(r[14] + kCapacity) - f.ld32(r[14] + kFilled), r[11], 0x8c0370d8);
room_known:
    r[10] = r[0] * r[11];
    r[13] = 0;
take_channel:
    if (r[13] >= channels(f)) goto measure;
    if (source(f, r[13]) == 0) {
        message(f, kMsgNullSourceTake, 0x8c0370f4);
        goto take_reported;
    }
    r[5] = 1;
    r[6] = u32(s32(r[10] * f.ld32(r[14] + kBits)) / 8);
    r[7] = region(f, r[13]);
    object_op(f, source(f, r[13]), voice_source::kOpTakeRegion, 0x8c037110);
    goto taken;
take_reported:
    r[15] += 4;
taken:
    r[13] += 1;
    f.loop_head(0x8c0370e4);
    goto take_channel;
measure:
    r[1] = f.ld32(region(f, 0) + voice_source::kRegionLength);
    if (channels(f) == 2)
        r[1] = u32(smaller(s32(r[1]), s32(f.ld32(region(f, 1) + voice_source::kRegionLength))));
    divide(f, r[1], f.ld32(r[14] + kBits), 0x8c037130);
bytes_divided:
    r[12] = u32(smaller(s32(r[0] * 8), s32(r[10])));
    r[12] = u32(smaller(s32(r[12]), field(f, kCapacity) - field(f, kWritePos)));
    divide(f, r[12], r[11], 0x8c037150);
samples_rounded:
    r[12] = r[0] * r[11];
    r[13] = 0;
    if (s32(r[12]) <= 0) goto give_channel;
request_channel:
    if (r[13] >= channels(f)) goto requests_done;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c037170);
started:
    f.st32(kXferStartTicks, r[0]);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[14] + kWritePos);
    r[7] = f.ld32(region(f, r[13]) + voice_source::kRegionAddress);
    f.push(r[12]);
    f.call(0x8c036c64, fn_8c036c64, 0x8c037190);
requested:
    r[15] += 4;
    f.st32(r[14] + kXferCount, r[0]);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0371a0);
ended:
    f.st32(kXferEndTicks, r[0]);
    r[13] += 1;
    f.loop_head(0x8c037160);
    goto request_channel;
requests_done:
    r[0] = f.ld32(r[14] + kXferCount);
    goto done;
give_channel:
    if (r[13] >= channels(f)) goto nothing;
    if (source(f, r[13]) == 0) {
        message(f, kMsgNullSourceTake, 0x8c0371d0);
        goto give_reported;
    }
    r[5] = 1;
    r[6] = region(f, r[13]);
    object_op(f, source(f, r[13]), voice_source::kOpReturnRegion, 0x8c0371f0);
    goto given;
give_reported:
    r[15] += 4;
given:
    r[13] += 1;
    f.loop_head(0x8c0371c0);
    goto give_channel;
nothing:
    r[0] = 0;
done:
    pop_frame(f, 10);
    return f.rts();
}

// r11 = the unit, r12 = the samples, r13 = the channel.
TAVUN_FUNCTION(fn_8c03725c) {
    Fn f(ctx, mem, resume_pc, 0x8c03725c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03725c: goto entry;
    case 0x8c037270: goto unit_known;
    case 0x8c037284: goto room_known;
    case 0x8c037298: goto cap_known;
    case 0x8c0372ac: goto rounded;
    case 0x8c0372b8: goto request_channel;
    case 0x8c0372e0: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    push_frame(f, 11);
    r[14] = r[4];
    divide(f, 32, f.ld32(r[14] + kBits), 0x8c037270);
unit_known:
    r[11] = r[0] * 8;
    divide(f, f.ld32(r[14] + kCapacity) - f.ld32(r[14] + kFilled) - f.ld32(r[14] + kSilenceTotal),
           r[11], 0x8c037284);
room_known:
    r[12] = u32(smaller(s32(r[0] * r[11]), field(f, kCapacity) - field(f, kSilencePos)));
    divide(f, 2048, f.ld32(r[14] + kBits), 0x8c037298);
cap_known:
    r[12] = u32(smaller(s32(r[12]), s32(r[0] * 8)));
    divide(f, r[12], r[11], 0x8c0372ac);
rounded:
    r[12] = r[0] * r[11];
    if (s32(r[12]) < 1) {
        r[0] = 0;
        goto done;
    }
    r[13] = 0;
request_channel:
    if (r[13] >= channels(f)) goto requests_done;
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[14] + kSilencePos);
    r[7] = f.ld32(r[14] + kBits) == 4 ? kSilenceAdpcmRead : kSilencePcmRead;
    f.push(r[12]);
    f.call(0x8c036c64, fn_8c036c64, 0x8c0372e0);
requested:
    r[15] += 4;
    f.st32(r[14] + kSilenceXferCount, r[0]);
    r[13] += 1;
    f.loop_head(0x8c0372b8);
    goto request_channel;
requests_done:
    r[0] = f.ld32(r[14] + kSilenceXferCount);
done:
    pop_frame(f, 11);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c036c64, fn_8c036c64, 0x8c036cba),
    TAVUN_ROW(0x8c036cba, fn_8c036cba, 0x8c036d48),
    TAVUN_ROW(0x8c036d48, fn_8c036d48, 0x8c036dd2),
    TAVUN_ROW(0x8c036dd2, fn_8c036dd2, 0x8c036ecc),
    TAVUN_ROW(0x8c036ecc, fn_8c036ecc, 0x8c036f18),
    TAVUN_ROW(0x8c036f18, fn_8c036f18, 0x8c036f5e),
    TAVUN_ROW(0x8c0370b0, fn_8c0370b0, 0x8c03725c),
    TAVUN_ROW(0x8c03725c, fn_8c03725c, 0x8c037318),
};

}  // namespace orvex::gen
