// The voice service step: commit a completed transfer, notice the end of the input, follow the
// play position, start the next data or silence transfer, start the output at the threshold and
// stop it once drained. r14 = the voice.
#include "gen/tavun_part_02/voice_service.h"

#include "gen/records/voice.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_messages.h"
#include "gen/tavun_part_02/voice_parameters.h"
#include "gen/tavun_part_02/voice_play.h"
#include "gen/tavun_part_02/voice_transfers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

u32 byte(Fn& f, u32 off) { return f.ld8(f.r[14] + off) & 0xff; }
void call_on_voice(Fn& f, u32 target, GuestFn fn, u32 ret) {
    f.r[4] = f.r[14];
    f.call(target, fn, ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c037318) {
    Fn f(ctx, mem, resume_pc, 0x8c037318);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037318: goto entry;
    case 0x8c037330: goto input_known;
    case 0x8c037340: goto polled;
    case 0x8c03734c: goto committed;
    case 0x8c037368: goto counted;
    case 0x8c037374: goto ended;
    case 0x8c037380: goto running_known;
    case 0x8c03738c: goto positioned;
    case 0x8c037398: goto input_now;
    case 0x8c0373a4: goto data_started;
    case 0x8c0373b0: goto running_now;
    case 0x8c0373bc: goto silence_polled;
    case 0x8c0373c8: goto silence_committed;
    case 0x8c0373d4: goto silence_started;
    case 0x8c0373e8: goto output_started;
    case 0x8c037400: goto output_stopped;
    case 0x8c03740c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + kBusy) == 1) goto done;
    call_on_voice(f, 0x8c0378a4, fn_8c0378a4, 0x8c037330);
input_known:
    if (r[0] != 1 || byte(f, kTransferPending) != 1) goto end_of_input;
    call_on_voice(f, 0x8c036cba, fn_8c036cba, 0x8c037340);
polled:
    if (r[0] != 1) {
        f.st32(kTransferWaitCount, f.ld32(kTransferWaitCount) + 1);
        goto end_of_input;
    }
    call_on_voice(f, 0x8c036dd2, fn_8c036dd2, 0x8c03734c);
committed:
    f.st8(r[14] + kTransferPending, 0);
    f.st32(kTransferWaitCount, 0);
end_of_input:
    if (byte(f, kEndRequested) != 1 || byte(f, kTransferPending) != 0) goto follow;
    r[4] = f.ld32(r[14] + kSources);
    r[5] = 1;
    f.call_reg(f.ld32(f.ld32(r[4]) + voice_source::kOpLaneCount), 0x8c037368);
counted:
    if (s32(r[0]) > 31) goto follow;
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c036f5e, fn_8c036f5e, 0x8c037374);
ended:
    f.st8(r[14] + kEndRequested, 0);
follow:
    call_on_voice(f, 0x8c0378ca, fn_8c0378ca, 0x8c037380);
running_known:
    if (r[0] == 1) call_on_voice(f, 0x8c036d48, fn_8c036d48, 0x8c03738c);
positioned:
    call_on_voice(f, 0x8c0378a4, fn_8c0378a4, 0x8c037398);
input_now:
    if (r[0] == 1) {
        if (byte(f, kTransferPending) != 0) goto start_check;
        call_on_voice(f, 0x8c0370b0, fn_8c0370b0, 0x8c0373a4);
        goto data_started;
    }
    call_on_voice(f, 0x8c0378ca, fn_8c0378ca, 0x8c0373b0);
    goto running_now;
data_started:
    if (s32(r[0]) > 0) f.st8(r[14] + kTransferPending, 1);
    goto start_check;
running_now:
    if (r[0] != 1 || s32(f.ld32(r[14] + kSilenceTotal)) >= s32(f.ld32(r[14] + kCapacity)))
        goto start_check;
    if (byte(f, kTransferPending) != 1) goto silence_start;
    call_on_voice(f, 0x8c036cba, fn_8c036cba, 0x8c0373bc);
silence_polled:
    if (r[0] != 1) goto silence_start;
    call_on_voice(f, 0x8c036ecc, fn_8c036ecc, 0x8c0373c8);
silence_committed:
    f.st8(r[14] + kTransferPending, 0);
silence_start:
    if (byte(f, kTransferPending) != 0) goto start_check;
    call_on_voice(f, 0x8c03725c, fn_8c03725c, 0x8c0373d4);
silence_started:
    if (s32(r[0]) > 0) f.st8(r[14] + kTransferPending, 1);
start_check:
    if (byte(f, kStateBits) != 5 ||
        s32(f.ld32(r[14] + kFilled)) < s32(f.ld32(r[14] + kStartThreshold)) || byte(f, kPaused) != 0)
        goto drain_check;
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c037036, fn_8c037036, 0x8c0373e8);
output_started:
    f.st32(r[14] + kStartThreshold, 0x7fffffff);
drain_check:
    if (byte(f, kStateBits) != 6 || f.ld32(r[14] + kFilled) != 0) goto done;
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c037036, fn_8c037036, 0x8c037400);
output_stopped:
    call_on_voice(f, 0x8c036be8, fn_8c036be8, 0x8c03740c);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 walks the table; the section's word at r15.
TAVUN_FUNCTION(fn_8c037458) {
    Fn f(ctx, mem, resume_pc, 0x8c037458);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037458: goto entry;
    case 0x8c037466: goto entered;
    case 0x8c03746a: goto record;
    case 0x8c037478: goto next;
    case 0x8c037494: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    section_enter(f, 0x8c037466);
entered:
    r[14] = kTable;
record:
    if ((f.ld8(r[14] + kInUse) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c037318, fn_8c037318, 0x8c037478);
    }
next:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c03746a);
        goto record;
    }
    section_leave(f, 0x8c037494);
left:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c037318, fn_8c037318, 0x8c037458),
    TAVUN_ROW(0x8c037458, fn_8c037458, 0x8c0374a0),
};

}  // namespace orvex::gen
