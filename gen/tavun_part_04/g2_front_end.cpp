// The G2 transfer driver's front end. Every routine reads the driver state through
// g2_transfer_state_ptr at each use; the channel routines of the driver proper are reached
// through the call runtime until they are translated.
#include "gen/tavun_part_04/g2_front_end.h"

#include "gen/records/g2.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_04/g2_channels.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace g2;
using kernel::imask;
using kernel::set_imask;

namespace {

constexpr u32 kIstnrm = 0xa05f6900;
constexpr u32 kFifoBit0Test = 0x8c058354;
constexpr u32 kFifoBit4Test = 0x8c0587f0;
constexpr u32 kSuspendChannel = 0x8c0586cc;
constexpr u32 kResumeChannel = 0x8c058578;
constexpr u32 kStopAll = 0x8c058694;

u32 state(Fn& f) { return f.ld32(kG2DriverStatePtr); }
// Register block of channel `i`.
u32 regs(Fn& f, u32 i) { return f.ld32(state(f) + kDmaRegs) + 32 * i; }

// Suspend or resume all: r14 = the channel, `callee` on each record, then g2_suspended.
template <u32 Base>
void each_channel(Fn& f, u32 callee, u32 suspended) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto channel;
    case Base + 0x1c: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 0;
channel:
    r[4] = state(f) + kChannels + kChannelRecordSize * r[14];
    f.call_reg(callee, Base + 0x1c);
called:
    r[14] += 1;
    if (r[14] < 4) {
        f.loop_head(Base + 0x10);
        goto channel;
    }
    f.st32(kChannelsSuspended, suspended);
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}

// A FIFO wait: `test` fills the local word at r15 until it reads 1, then the wait is counted at
// state + `counter`.
template <u32 Base>
void fifo_wait(Fn& f, u32 test, u32 counter) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x0c: goto test_again;
    case Base + 0x14: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
test_again:
    r[4] = r[15];
    f.call_reg(test, Base + 0x14);
tested:
    if (f.ld32(r[15]) != 1) {
        f.loop_head(Base + 0x0c);
        goto test_again;
    }
    r[1] = state(f) + counter;
    f.st32(r[1], f.ld32(r[1]) + 1);
    if (f.ld32(r[15]) != 1) {
        f.loop_head(Base + 0x0c);
        goto test_again;
    }
    r[15] += 4;
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c04f618) {
    Fn f(ctx, mem, resume_pc, 0x8c04f618);
    fifo_wait<0x8c04f618>(f, kFifoBit0Test, kFifoWaitBit0Count);
}

TAVUN_FUNCTION(fn_8c04f7b8) {
    Fn f(ctx, mem, resume_pc, 0x8c04f7b8);
    fifo_wait<0x8c04f7b8>(f, kFifoBit4Test, kFifoWaitBit4Count);
}

// r14 = the channel record, r1 = its index; the level in the word at r15 + 4, the two status
// reads in the word at r15.
TAVUN_FUNCTION(fn_8c04f654) {
    Fn f(ctx, mem, resume_pc, 0x8c04f654);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f654: goto entry;
    case 0x8c04f6c4: goto called_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, imask(ctx));
    set_imask(ctx, 15);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kChannel);
    f.st32(regs(f, r[1]) + kChannelEnable, 0);
    f.st32(r[14] + kBusy, 0);
    f.st32(r[14] + kDone, 1);
    r[2] = state(f) + kEndCount + 4 * r[1];
    f.st32(r[2], f.ld32(r[2]) + 1);
    f.st32(kIstnrm, 1u << (r[1] + 15));
    f.st32(r[15], f.ld32(kIstnrm));
    f.st32(r[15], f.ld32(kIstnrm));
    r[0] = f.ld32(r[14] + kCallback);
    if (r[0] != 0) {
        r[4] = f.ld32(r[14] + kCallbackArg);
        f.call_reg(r[0], 0x8c04f6c4);
    }
called_back:
    set_imask(ctx, f.ld32(r[15] + 4) & 15);
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the level before, r2 = the channel's ST.
TAVUN_FUNCTION(fn_8c04f6e0) {
    Fn f(ctx, mem, resume_pc, 0x8c04f6e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f6e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = imask(ctx);
    set_imask(ctx, 15);
    r[2] = f.ld32(regs(f, f.ld32(r[4])) + 24);
    f.st32(r[5], r[2] & 1);
    set_imask(ctx, r[1]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04f730) {
    Fn f(ctx, mem, resume_pc, 0x8c04f730);
    each_channel<0x8c04f730>(f, kResumeChannel, 0);
}

TAVUN_FUNCTION(fn_8c04f774) {
    Fn f(ctx, mem, resume_pc, 0x8c04f774);
    each_channel<0x8c04f774>(f, kSuspendChannel, 1);
}

// r14 = the channel whose interrupt handler goes.
TAVUN_FUNCTION(fn_8c04f7f4) {
    Fn f(ctx, mem, resume_pc, 0x8c04f7f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f7f4: goto entry;
    case 0x8c04f804: goto stopped;
    case 0x8c04f808: goto channel;
    case 0x8c04f818: goto removed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    f.call(kStopAll, fn_8c058694, 0x8c04f804);
stopped:
    r[14] = 0;
channel:
    r[4] = f.ld32(state(f) + kChannels + kChannelRecordSize * r[14] + kIrqHandle);
    f.call(0x8c0394b4, fn_8c0394b4, 0x8c04f818);
removed:
    r[14] += 1;
    if (r[14] < 4) {
        f.loop_head(0x8c04f808);
        goto channel;
    }
    f.st32(kG2DriverStatePtr, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04f618, fn_8c04f618, 0x8c04f654),
    TAVUN_ROW(0x8c04f654, fn_8c04f654, 0x8c04f6e0),
    TAVUN_ROW(0x8c04f6e0, fn_8c04f6e0, 0x8c04f730),
    TAVUN_ROW(0x8c04f730, fn_8c04f730, 0x8c04f774),
    TAVUN_ROW(0x8c04f774, fn_8c04f774, 0x8c04f7b8),
    TAVUN_ROW(0x8c04f7b8, fn_8c04f7b8, 0x8c04f7f4),
    TAVUN_ROW(0x8c04f7f4, fn_8c04f7f4, 0x8c04f83c),
};

}  // namespace orvex::gen
