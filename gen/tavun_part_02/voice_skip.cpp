// Voice skip and reclaim, pause and resume. r14 = the voice; the voice critical section's saved
// word at r15. Divisions and remainders go through the C runtime (a reclaim with capacity 0 stores
// its error word).
#include "gen/tavun_part_02/voice_skip.h"

#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_messages.h"
#include "gen/tavun_part_02/voice_parameters.h"
#include "gen/tavun_part_02/voice_play.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_02/voice_transfers.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;

void runtime(Fn& f, u32 target, GuestFn fn, u32 dividend, u32 divisor, u32 ret) {
    f.r[1] = dividend;
    f.r[0] = divisor;
    f.call(target, fn, ret);
}
void on_voice(Fn& f, u32 target, GuestFn fn, u32 ret) {
    f.r[4] = f.r[14];
    f.call(target, fn, ret);
}
void object_op(Fn& f, u32 object, u32 op, u32 ret) {
    f.r[4] = object;
    f.call_reg(f.ld32(f.ld32(object) + op), ret);
}
u32 word(Fn& f, u32 off) { return f.ld32(f.r[14] + off); }
void set(Fn& f, u32 off, u32 v) { f.st32(f.r[14] + off, v); }
u32 source(Fn& f, u32 c) { return word(f, kSources + 4 * c); }
u32 channels(Fn& f) { return f.ld8(f.r[14] + kChannels) & 0xff; }

}  // namespace

// r13 = the request, then N; r12 = the unit, then the channel; r11 = the bytes asked, then L;
// r10 = the result. Locals: the section's word at r15, the channels' regions at r15 + 4 and
// r15 + 12, the head at r15 + 20 and the rest at r15 + 28.
TAVUN_FUNCTION(fn_8c03767c) {
    Fn f(ctx, mem, resume_pc, 0x8c03767c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03767c: goto entry;
    case 0x8c037694: goto null_reported;
    case 0x8c03769c: goto running_known;
    case 0x8c0376a8: goto running_reported;
    case 0x8c0376b8: goto waited;
    case 0x8c0376c0: goto input_known;
    case 0x8c0376cc: goto committed;
    case 0x8c0376d8: goto entered;
    case 0x8c0376e4: goto unit_known;
    case 0x8c0376f0: goto request_cut;
    case 0x8c037700: goto position_wrapped;
    case 0x8c03770c: goto skipped;
    case 0x8c037718: goto write_wrapped;
    case 0x8c037724: goto take_channel;
    case 0x8c037734: goto taken;
    case 0x8c037744: goto split_channel;
    case 0x8c037754: goto split;
    case 0x8c037760: goto consumed;
    case 0x8c03776c: goto returned;
    case 0x8c03777c: goto result_known;
    case 0x8c03778c: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 36;
    r[14] = r[4];
    r[13] = r[5];
    r[10] = 0;
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037694);
        goto null_reported;
    }
    on_voice(f, 0x8c0378ca, fn_8c0378ca, 0x8c03769c);
running_known:
    if (r[0] == 1) {
        message(f, kMsgSkipRunning, 0x8c0376a8);
        goto running_reported;
    }
    if (s32(r[13]) < 1) goto done;
    set(f, kBusy, 1);
    if ((f.ld8(r[14] + kTransferPending) & 0xff) != 1) goto finished;
    on_voice(f, 0x8c036f18, fn_8c036f18, 0x8c0376b8);
waited:
    on_voice(f, 0x8c0378a4, fn_8c0378a4, 0x8c0376c0);
input_known:
    if (r[0] == 1) {
        on_voice(f, 0x8c036dd2, fn_8c036dd2, 0x8c0376cc);
    } else {
        on_voice(f, 0x8c036ecc, fn_8c036ecc, 0x8c0376cc);
    }
committed:
    f.st8(r[14] + kTransferPending, 0);
finished:
    section_enter(f, 0x8c0376d8);
entered:
    set(f, kBusy, 0);
    runtime(f, kSdiv, libc_sdiv, 32, word(f, kBits), 0x8c0376e4);
unit_known:
    r[12] = r[0] * 8;
    runtime(f, kSdiv, libc_sdiv, r[13], r[12], 0x8c0376f0);
request_cut:
    r[13] = r[0] * r[12];
    if (s32(word(f, kFilled)) < s32(r[13])) goto from_sources;
    runtime(f, kSmod, libc_smod, word(f, kPlayPos) + r[13], word(f, kCapacity), 0x8c037700);
position_wrapped:
    r[5] = r[0];
    object_op(f, word(f, kOutput), kOutSkip, 0x8c03770c);
skipped:
    r[10] = r[0];
    set(f, kFilled, word(f, kFilled) - r[10]);
    runtime(f, kSmod, libc_smod, word(f, kFilled), word(f, kCapacity), 0x8c037718);
write_wrapped:
    set(f, kWritePos, r[0]);
    goto finish;
from_sources:
    r[11] = u32(s32((r[13] - word(f, kFilled)) * word(f, kBits)) / 8);
    r[12] = 0;
take_channel:
    if (r[12] >= channels(f)) goto measure;
    r[5] = 1;
    r[6] = r[11];
    r[7] = r[15] + 4 + 8 * r[12];
    object_op(f, source(f, r[12]), voice_source::kOpTakeRegion, 0x8c037734);
taken:
    r[12] += 1;
    f.loop_head(0x8c037724);
    goto take_channel;
measure:
    r[11] = f.ld32(r[15] + 8);
    if (channels(f) == 2 && s32(f.ld32(r[15] + 16)) < s32(r[11])) r[11] = f.ld32(r[15] + 16);
    r[12] = 0;
split_channel:
    if (r[12] >= channels(f)) goto emptied;
    r[4] = r[15] + 4 + 8 * r[12];
    r[5] = r[11];
    r[6] = r[15] + 20;
    r[7] = r[15] + 28;
    f.call(0x8c038bd4, fn_8c038bd4, 0x8c037754);
split:
    r[5] = 0;
    r[6] = r[15] + 20;
    object_op(f, source(f, r[12]), voice_source::kOpPutRegion, 0x8c037760);
consumed:
    r[5] = 1;
    r[6] = r[15] + 28;
    object_op(f, source(f, r[12]), voice_source::kOpReturnRegion, 0x8c03776c);
returned:
    r[12] += 1;
    f.loop_head(0x8c037744);
    goto split_channel;
emptied:
    set(f, kWritePos, 0);
    set(f, kFilled, 0);
    runtime(f, kSdiv, libc_sdiv, r[11], word(f, kBits), 0x8c03777c);
result_known:
    r[10] = word(f, kCapacity) + r[0] * 8;
finish:
    set(f, kPlayPos, 0);
    section_leave(f, 0x8c03778c);
left:
    goto done;
running_reported:
null_reported:
    r[15] += 4;
done:
    r[0] = r[10];
    r[15] += 36;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r13 = n; the section's word at r15, m at r15 + 4.
TAVUN_FUNCTION(fn_8c0375ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0375ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0375ac: goto entry;
    case 0x8c0375bc: goto null_reported;
    case 0x8c0375c4: goto entered;
    case 0x8c0375d0: goto input_known;
    case 0x8c0375dc: goto committed;
    case 0x8c0375fc: goto reclaimed;
    case 0x8c03760c: goto silence_wrapped;
    case 0x8c03761c: goto write_wrapped;
    case 0x8c037640: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c0375bc);
        goto null_reported;
    }
    section_enter(f, 0x8c0375c4);
entered:
    if ((f.ld8(r[14] + kTransferPending) & 0xff) != 1) goto check;
    on_voice(f, 0x8c0378a4, fn_8c0378a4, 0x8c0375d0);
input_known:
    if (r[0] == 1) {
        on_voice(f, 0x8c036dd2, fn_8c036dd2, 0x8c0375dc);
    } else {
        on_voice(f, 0x8c036ecc, fn_8c036ecc, 0x8c0375dc);
    }
committed:
    f.st8(r[14] + kTransferPending, 0);
check:
    if (word(f, kPlayPos) == 0 || s32(word(f, kFilled)) <= 0) goto leave;
    r[5] = word(f, kPlayPos);
    r[6] = r[15] + 4;
    object_op(f, word(f, kOutput), kOutReclaim, 0x8c0375fc);
reclaimed:
    r[13] = r[0];
    if (word(f, kSavedState) != 2) goto write_back;
    runtime(f, kSmod, libc_smod, word(f, kSilencePos) + word(f, kCapacity) - f.ld32(r[15] + 4),
            word(f, kCapacity), 0x8c03760c);
silence_wrapped:
    set(f, kSilencePos, r[0]);
write_back:
    runtime(f, kSmod, libc_smod, word(f, kWritePos) + word(f, kCapacity) - f.ld32(r[15] + 4),
            word(f, kCapacity), 0x8c03761c);
write_wrapped:
    set(f, kWritePos, r[0]);
    set(f, kPlayPos, word(f, kPlayPos) + r[13] - f.ld32(r[15] + 4));
    set(f, kFilled, word(f, kFilled) - r[13]);
leave:
    section_leave(f, 0x8c037640);
    goto done;
null_reported:
    r[15] += 4;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r13 = twice output_running, then saved_state.
TAVUN_FUNCTION(fn_8c0374a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0374a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0374a0: goto entry;
    case 0x8c0374ac: goto null_reported;
    case 0x8c0374b4: goto entered;
    case 0x8c0374c0: goto running_known;
    case 0x8c0374c8: goto input_known;
    case 0x8c0374d4: goto positioned;
    case 0x8c0374e0: goto stopped;
    case 0x8c0374ec: goto opened;
    case 0x8c0374f4: goto waited;
    case 0x8c0374fc: goto masked_again;
    case 0x8c037508: goto reclaimed;
    case 0x8c037514: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c0374ac);
        goto null_reported;
    }
    section_enter(f, 0x8c0374b4);
entered:
    if ((f.ld8(r[14] + kPaused) & 0xff) != 0) goto leave;
    on_voice(f, 0x8c0378ca, fn_8c0378ca, 0x8c0374c0);
running_known:
    r[13] = r[0] * 2;
    on_voice(f, 0x8c0378a4, fn_8c0378a4, 0x8c0374c8);
input_known:
    set(f, kSavedState, r[13] + r[0]);
    on_voice(f, 0x8c036d48, fn_8c036d48, 0x8c0374d4);
positioned:
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c037036, fn_8c037036, 0x8c0374e0);
stopped:
    f.st8(r[14] + kPaused, 1);
    if ((f.ld8(r[14] + kTransferPending) & 0xff) != 1) goto reclaim;
    set(f, kBusy, 1);
    section_leave(f, 0x8c0374ec);
opened:
    on_voice(f, 0x8c036f18, fn_8c036f18, 0x8c0374f4);
waited:
    section_enter(f, 0x8c0374fc);
masked_again:
    set(f, kBusy, 0);
reclaim:
    on_voice(f, 0x8c0375ac, fn_8c0375ac, 0x8c037508);
reclaimed:
leave:
    section_leave(f, 0x8c037514);
    goto done;
null_reported:
    r[15] += 4;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03751e) {
    Fn f(ctx, mem, resume_pc, 0x8c03751e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03751e: goto entry;
    case 0x8c03752e: goto null_reported;
    case 0x8c037536: goto entered;
    case 0x8c03754a: goto started;
    case 0x8c03755a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c03752e);
        goto null_reported;
    }
    section_enter(f, 0x8c037536);
entered:
    if ((f.ld8(r[14] + kPaused) & 0xff) != 1) goto leave;
    if (word(f, kSavedState) == 0 || word(f, kSavedState) == 1) goto started;
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c037036, fn_8c037036, 0x8c03754a);
started:
    f.st8(r[14] + kPaused, 0);
leave:
    section_leave(f, 0x8c03755a);
    goto done;
null_reported:
    r[15] += 4;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03758c) {
    Fn f(ctx, mem, resume_pc, 0x8c03758c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03758c: goto entry;
    case 0x8c03759c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        r[0] = f.ld8(r[4] + kPaused) & 0xff;
        return f.rts();
    }
    f.push(ctx.pr);
    message(f, kMsgNullVoice, 0x8c03759c);
reported:
    r[15] += 4;
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c0374a0, fn_8c0374a0, 0x8c03751e),
    TAVUN_ROW(0x8c03751e, fn_8c03751e, 0x8c03758c),
    TAVUN_ROW(0x8c03758c, fn_8c03758c, 0x8c0375ac),
    TAVUN_ROW(0x8c0375ac, fn_8c0375ac, 0x8c03767c),
    TAVUN_ROW(0x8c03767c, fn_8c03767c, 0x8c037844),
};

}  // namespace orvex::gen
