// The request pump entry point and the fixed driver commands. None of them masks interrupts:
// the submission and the pump step mask for their own work.
#include "gen/tavun_part_00/sound_driver_requests.h"

#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_02/sound_streams.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
// Static requests, copied by the submission so that each can be reused at once.
constexpr u32 kDivisionRequest = 0x8c132a10;
constexpr u32 kRequest85 = 0x8c132984;
constexpr u32 kLevelRequest = 0x8c132998;  // 0x84, then 0x82
constexpr u32 kResetRequest = 0x8c1329ac;  // 0x80

constexpr u32 kStreamSlots = 0x2060;  // in the slot area
constexpr u32 kStreamSlotCount = 16;
constexpr u32 kStreamSlotSize = 112;
constexpr u32 kChannelBudget = 64;
constexpr u32 kStreamChannelLimit = 16;

void submit(Fn& f, u32 request, u32 ret) {
    f.r[4] = request;
    f.call(0x8c031eb0, fn_8c031eb0, ret);
}
}  // namespace

// Command 0x85: r14 = code.
TAVUN_FUNCTION(fn_8c01bc88) {
    Fn f(ctx, mem, resume_pc, 0x8c01bc88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bc88: goto entry;
    case 0x8c01bcac: goto submitted;
    case 0x8c01bcc4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    f.st32(kRequest85, 0x85);
    submit(f, kRequest85, 0x8c01bcac);
submitted:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c01bcc4);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Commands 0x84 and 0x82: r13 and r12 = their values (low bytes, 0 to 127), r14 = code.
TAVUN_FUNCTION(fn_8c01bcd8) {
    Fn f(ctx, mem, resume_pc, 0x8c01bcd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bcd8: goto entry;
    case 0x8c01bd10: goto first_sent;
    case 0x8c01bd28: goto second_sent;
    case 0x8c01bd48: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (s8(r[13]) < 0 || s8(r[12]) < 0) {
        r[14] = kErrBadValue;
        goto done;
    }
    f.st32(kLevelRequest, 0x84);
    f.st8(kLevelRequest + 4, r[13]);
    submit(f, kLevelRequest, 0x8c01bd10);
first_sent:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    f.st32(kLevelRequest, 0x82);
    f.st8(kLevelRequest + 4, r[12]);
    submit(f, kLevelRequest, 0x8c01bd28);
second_sent:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c01bd48);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Command 0x80, then the stream reset of the 16 "PSTM" slots: r13 = slot, r12 = slots done,
// r14 = code.
TAVUN_FUNCTION(fn_8c01bd64) {
    Fn f(ctx, mem, resume_pc, 0x8c01bd64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bd64: goto entry;
    case 0x8c01bd9c: goto sent;
    case 0x8c01bdb4: goto reset;
    case 0x8c01bdc4: goto next;
    case 0x8c01bdf0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    f.st32(kResetRequest, 0x80);
    for (u32 n = 4; n < 8; ++n) f.st8(kResetRequest + n, 1);
    f.st8(kResetRequest + 8, 0);
    f.st8(kResetRequest + 9, 0);
    submit(f, kResetRequest, 0x8c01bd9c);
sent:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[13] = f.ld32(f.ld32(kSystemPointer) + kDataSlots) + kStreamSlots;
    r[12] = 0;
reset:
    if (r[12] >= kStreamSlotCount) goto done;
    r[4] = r[13];
    f.call(0x8c032c90, fn_8c032c90, 0x8c01bdc4);
next:
    r[13] += kStreamSlotSize;
    r[12] += 1;
    f.loop_head(0x8c01bdb4);
    goto reset;
done:
    if (r[14] != 0) report(f, r[14], 0x8c01bdf0);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pump: r14 = mode, r13 = the last pump step result. A negative pending count returns 0 at once.
TAVUN_FUNCTION(fn_8c01d66c) {
    Fn f(ctx, mem, resume_pc, 0x8c01d66c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d66c: goto entry;
    case 0x8c01d690: goto stepped_once;
    case 0x8c01d698: goto retry;
    case 0x8c01d6a0: goto retried;
    case 0x8c01d6b0: goto drain;
    case 0x8c01d6b8: goto drain_step;
    case 0x8c01d6c0: goto drain_stepped;
    case 0x8c01d6dc: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    if (s32(f.ld32(f.ld32(kSystemPointer) + kPending)) < 0) goto reported;
    if (r[14] == 0) {
        f.call(0x8c031e54, fn_8c031e54, 0x8c01d690);
        goto stepped_once;
    }
    if (r[14] == 1) goto retry;
    if (r[14] == 2) goto drain;
    goto done;
stepped_once:
    r[13] = r[0];
    goto done;
retry:
    f.call(0x8c031e54, fn_8c031e54, 0x8c01d6a0);
retried:
    r[13] = r[0];
    if (r[13] == kErrDriverBusy) {
        f.loop_head(0x8c01d698);
        goto retry;
    }
    goto done;
drain:
    if (s32(f.ld32(f.ld32(kSystemPointer) + kPending)) <= 0) goto done;
drain_step:
    f.call(0x8c031e54, fn_8c031e54, 0x8c01d6c0);
drain_stepped:
    r[13] = r[0];
    if (r[13] == kErrDriverBusy) {
        f.loop_head(0x8c01d6b8);
        goto drain_step;
    }
    f.loop_head(0x8c01d6b0);
    goto drain;
done:
    if (r[13] != 0) report(f, r[13], 0x8c01d6dc);
reported:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Channel division: r13, r12, r11 = the three counts, r14 = code; the state keeps them only
// once the driver has the request.
TAVUN_FUNCTION(fn_8c01d6f0) {
    Fn f(ctx, mem, resume_pc, 0x8c01d6f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d6f0: goto entry;
    case 0x8c01d758: goto submitted;
    case 0x8c01d7a0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    if (f.ld32(kSystemPointer) == 0 || f.ld32(kDriverStarted) != 1) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (s32(r[13]) < 0 || s32(r[13]) > s32(kChannelBudget) || s32(r[12]) < 0 ||
        s32(r[12]) > s32(kChannelBudget) || s32(r[11]) < 0 || s32(r[11]) > s32(kStreamChannelLimit) ||
        s32(r[13] + r[12] + r[11]) > s32(kChannelBudget)) {
        r[14] = kErrBadValue;
        goto done;
    }
    f.st32(kDivisionRequest, 0x8d);
    f.st8(kDivisionRequest + 4, r[13]);
    f.st8(kDivisionRequest + 5, r[12]);
    f.st8(kDivisionRequest + 6, r[11]);
    submit(f, kDivisionRequest, 0x8c01d758);
submitted:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[1] = f.ld32(kSystemPointer);
    f.st8(r[1] + kChannelSplit, r[13]);
    f.st8(r[1] + kChannelSplit + 1, r[12]);
    f.st8(r[1] + kChannelSplit + 2, r[11]);
done:
    if (r[14] != 0) report(f, r[14], 0x8c01d7a0);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01bc88, fn_8c01bc88, 0x8c01bcd8),
    TAVUN_ROW(0x8c01bcd8, fn_8c01bcd8, 0x8c01bd64),
    TAVUN_ROW(0x8c01bd64, fn_8c01bd64, 0x8c01be14),
    TAVUN_ROW(0x8c01d66c, fn_8c01d66c, 0x8c01d6f0),
    TAVUN_ROW(0x8c01d6f0, fn_8c01d6f0, 0x8c01d7c2),
};

}  // namespace orvex::gen
