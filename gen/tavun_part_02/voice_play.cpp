// Voice play control. Each routine keeps the voice in r14 and the mode in r13; the flag updates
// run inside the voice critical section (its saved word at r15). The input switch finishes an
// outstanding transfer before it masks, with busy set so that the service step leaves the voice
// alone.
#include "gen/tavun_part_02/voice_play.h"

#include "gen/records/voice.h"
#include "gen/tavun_part_02/voice_messages.h"
#include "gen/tavun_part_02/voice_parameters.h"
#include "gen/tavun_part_02/voice_transfers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

void open_frame(Fn& f) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
}
void close_frame(Fn& f) {
    u32* r = f.r;
    r[15] += 4;
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}
u32 state(Fn& f) { return f.ld8(f.r[14] + kStateBits) & 0xff; }
void set_state(Fn& f, u32 v) { f.st8(f.r[14] + kStateBits, v); }
void output_op(Fn& f, u32 op, u32 ret) {
    f.r[4] = f.ld32(f.r[14] + kOutput);
    f.call_reg(f.ld32(f.ld32(f.r[4]) + op), ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c036b9a) {
    Fn f(ctx, mem, resume_pc, 0x8c036b9a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036b9a: goto entry;
    case 0x8c036baa: goto null_reported;
    case 0x8c036bb2: goto entered;
    case 0x8c036bbe: goto stopped;
    case 0x8c036bd0: goto input_on;
    case 0x8c036bd8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c036baa);
        goto null_reported;
    }
    section_enter(f, 0x8c036bb2);
entered:
    if (state(f) != 0) {
        r[4] = r[14];
        f.call(0x8c036bec, fn_8c036bec, 0x8c036bbe);
    }
stopped:
    set_state(f, 4);
    f.st32(r[14] + kStartThreshold, f.ld32(r[14] + kStartThresholdSetting));
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c036f5e, fn_8c036f5e, 0x8c036bd0);
input_on:
    section_leave(f, 0x8c036bd8);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036be8) {
    Fn f(ctx, mem, resume_pc, 0x8c036be8);
    switch (f.at()) {
    case 0x8c036be8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// An idle voice returns at once, the mask untouched.
TAVUN_FUNCTION(fn_8c036bec) {
    Fn f(ctx, mem, resume_pc, 0x8c036bec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036bec: goto entry;
    case 0x8c036bfc: goto null_reported;
    case 0x8c036c04: goto entered;
    case 0x8c036c10: goto output_off;
    case 0x8c036c1c: goto input_off;
    case 0x8c036c24: goto emptied;
    case 0x8c036c30: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c036bfc);
        goto null_reported;
    }
    if (state(f) == 0) goto done;
    section_enter(f, 0x8c036c04);
entered:
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c037036, fn_8c037036, 0x8c036c10);
output_off:
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c036f5e, fn_8c036f5e, 0x8c036c1c);
input_off:
    r[4] = r[14];
    f.call(0x8c036be8, fn_8c036be8, 0x8c036c24);
emptied:
    f.st8(r[14] + kPaused, 0);
    set_state(f, 0);
    section_leave(f, 0x8c036c30);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036c3c) {
    Fn f(ctx, mem, resume_pc, 0x8c036c3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036c3c: goto entry;
    case 0x8c036c4c: goto null_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c036c4c);
        goto null_reported;
    }
    if (f.ld8(r[14] + kEndRequested) != 1) f.st8(r[14] + kEndRequested, 1);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c036f5e) {
    Fn f(ctx, mem, resume_pc, 0x8c036f5e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036f5e: goto entry;
    case 0x8c036f6e: goto null_reported;
    case 0x8c036f7e: goto waited;
    case 0x8c036f86: goto input_known;
    case 0x8c036f92: goto committed;
    case 0x8c036fa2: goto entered;
    case 0x8c036fb2: goto off_known;
    case 0x8c036fd2: goto on_known;
    case 0x8c037022: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c036f6e);
        goto null_reported;
    }
    f.st32(r[14] + kBusy, 1);
    if (f.ld8(r[14] + kTransferPending) != 1) goto finished;
    r[4] = r[14];
    f.call(0x8c036f18, fn_8c036f18, 0x8c036f7e);
waited:
    r[4] = r[14];
    f.call(0x8c0378a4, fn_8c0378a4, 0x8c036f86);
input_known:
    r[4] = r[14];
    if (r[0] == 1) {
        f.call(0x8c036dd2, fn_8c036dd2, 0x8c036f92);
    } else {
        f.call(0x8c036ecc, fn_8c036ecc, 0x8c036f92);
    }
committed:
    f.st8(r[14] + kTransferPending, 0);
finished:
    section_enter(f, 0x8c036fa2);
entered:
    f.st32(r[14] + kBusy, 0);
    if (r[13] == 0) {
        r[4] = r[14];
        f.call(0x8c0378a4, fn_8c0378a4, 0x8c036fb2);
        goto off_known;
    }
    if (r[13] == 1) {
        r[4] = r[14];
        f.call(0x8c0378a4, fn_8c0378a4, 0x8c036fd2);
        goto on_known;
    }
    goto leave;
off_known:
    if (r[0] == 1) {
        f.st32(r[14] + kSilencePos, f.ld32(r[14] + kWritePos));
        f.st32(r[14] + kSilenceTotal, 0);
        f.st32(r[14] + kSilenceXferCount, 0);
        set_state(f, state(f) & 6);
    }
    goto leave;
on_known:
    if (r[0] == 0) {
        for (u32 off : {kWritePos, kPlayPos, kFilled, kCompletionPending, kPlayedTotal,
                        kWrittenTotal, kXferCount, kSilencePos, kSilenceTotal})
            f.st32(r[14] + off, 0);
        f.st8(r[14] + kEndRequested, 0);
        f.st8(r[14] + kUnderrun, 0);
        set_state(f, state(f) | 1);
    }
leave:
    section_leave(f, 0x8c037022);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// Masked from the null test to the end.
TAVUN_FUNCTION(fn_8c037036) {
    Fn f(ctx, mem, resume_pc, 0x8c037036);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037036: goto entry;
    case 0x8c037046: goto entered;
    case 0x8c037052: goto null_reported;
    case 0x8c03705a: goto running_known;
    case 0x8c03706e: goto switched_off;
    case 0x8c037082: goto switched_on;
    case 0x8c03709a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    section_enter(f, 0x8c037046);
entered:
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037052);
        goto null_reported;
    }
    if (r[13] > 1) goto leave;
    r[4] = r[14];
    f.call(0x8c0378ca, fn_8c0378ca, 0x8c03705a);
running_known:
    if (r[13] == 0 && r[0] == 1) {
        output_op(f, kOutStop, 0x8c03706e);
        goto switched_off;
    }
    if (r[13] == 1 && r[0] == 0) {
        output_op(f, kOutStart, 0x8c037082);
        goto switched_on;
    }
    goto leave;
switched_off:
    set_state(f, state(f) & 5);
    goto leave;
switched_on:
    set_state(f, state(f) | 2);
    goto leave;
null_reported:
    r[15] += 4;
leave:
    section_leave(f, 0x8c03709a);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c036b9a, fn_8c036b9a, 0x8c036be8),
    TAVUN_ROW(0x8c036be8, fn_8c036be8, 0x8c036bec),
    TAVUN_ROW(0x8c036bec, fn_8c036bec, 0x8c036c3c),
    TAVUN_ROW(0x8c036c3c, fn_8c036c3c, 0x8c036c64),
    TAVUN_ROW(0x8c036f5e, fn_8c036f5e, 0x8c037036),
    TAVUN_ROW(0x8c037036, fn_8c037036, 0x8c0370b0),
};

}  // namespace orvex::gen
