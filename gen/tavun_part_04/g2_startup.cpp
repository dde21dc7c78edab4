// G2 DMA driver start-up. It runs at SR.IMASK 15 from start to end; its channel loops still poll
// at their heads, where no interrupt is taken at that level. The channel release and the address
// protection are reached through the call runtime by address until they are translated.
#include "gen/tavun_part_04/g2_startup.h"

#include "gen/records/g2.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/kernel_irq.h"
#include "gen/tavun_part_04/g2_channels.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace g2;

namespace {

constexpr u32 kReleaseChannel = 0x8c058480;
constexpr u32 kAddressProtection = 0x8c058630;
constexpr u32 kCompletionHandler = 0x8c04f654;
constexpr u32 kFirstEvent = 0xa60;       // channel i's completion event: + 0x20 i
constexpr u32 kRegistered = 0x8c04f990;  // return of channel i's registration: + 0x10 i

// The 8-byte frame: the entry interrupt level and the address of the irq_handle being filled.
constexpr u32 kFrameLevel = 0, kFrameHandleWord = 4;

}  // namespace

// r14 = the block, r13 = the channel, r12 = its record.
TAVUN_FUNCTION(fn_8c04f83c) {
    Fn f(ctx, mem, resume_pc, 0x8c04f83c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04f83c: goto entry;
    case 0x8c04f870: goto filled;
    case 0x8c04f8e0: goto released;
    case 0x8c04f8a0: goto channel;
    case 0x8c04f930: goto protected_range;
    case 0x8c04f960: goto registration;
    default:
        if (step_at(f.at(), kRegistered, 4, 0x10) >= 0) goto registered;
        return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + kFrameLevel, kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    f.st32(kG2DriverStatePtr, kTransferState);
    r[4] = kTransferState;
    r[5] = 0xff;
    r[6] = kTransferStateSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04f870);
filled:
    r[14] = kTransferState;
    f.st32(r[14] + kDmaRegs, kDmaRegisterBlock);
    f.st32(r[14] + kMaskCopies, 1);
    f.st32(r[14] + kSpare, 0);
    r[13] = 0;
channel:
    r[12] = r[14] + kChannels + kChannelRecordSize * r[13];
    f.st32(r[12] + kChannel, r[13]);
    f.st32(r[12] + kInUse, 0);
    f.st32(r[12] + kBusy, 0);
    f.st32(r[12] + kDone, 0);
    f.st32(r[12] + kG2Address, 0);
    f.st32(r[12] + kSystemAddress, 0);
    f.st32(r[12] + kLengthWord, 0);
    f.st32(r[12] + kDirection, 0);
    f.st32(r[12] + kTriggerBits, 0);
    f.st32(r[12] + kPreset, 3);
    f.st32(r[12] + kCallback, 0);
    f.st32(r[12] + kCallbackArg, 0);
    r[4] = r[12];
    f.call(kReleaseChannel, fn_8c058480, 0x8c04f8e0);
released:
    f.st32(r[14] + kStartCount + 4 * r[13], 0);
    f.st32(r[14] + kStopCount + 4 * r[13], 0);
    f.st32(r[14] + kEndCount + 4 * r[13], 0);
    r[13] += 1;
    if (r[13] != 4) {
        f.loop_head(0x8c04f8a0);
        goto channel;
    }
    f.st32(r[14] + kFifoWaitBit4Count, 0);
    f.st32(r[14] + kFifoWaitBit0Count, 0);
    r[4] = 0x0c000000;
    r[5] = 0x0cffffff;
    f.call(kAddressProtection, fn_8c058630, 0x8c04f930);
protected_range:
    f.st32(r[14] + kMaskCopies, 1);
    r[13] = 0;
registration:
    // Four call sites, one per channel (the last through a register holding the registry).
    r[12] = r[14] + kChannels + kChannelRecordSize * r[13];
    f.st32(r[15] + kFrameHandleWord, r[12] + kIrqHandle);
    r[4] = kFirstEvent + 0x20 * r[13];
    r[5] = kCompletionHandler;
    r[6] = 16;
    r[7] = r[12];
    f.call(0x8c0390fc, registry_register_handler, kRegistered + 0x10 * r[13]);
registered:
    r[1] = f.ld32(r[15] + kFrameHandleWord);
    f.st32(r[1], r[0]);
    r[13] += 1;
    if (r[13] != 4) {
        f.loop_head(0x8c04f960);
        goto registration;
    }
    f.st32(kChannelsSuspended, 0);
    kernel::set_imask(ctx, f.ld32(r[15] + kFrameLevel));
    r[0] = 0;
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04f83c, fn_8c04f83c, 0x8c04fa44),
};

}  // namespace orvex::gen
