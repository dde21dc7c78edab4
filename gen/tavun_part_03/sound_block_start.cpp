// Memory-block copy starts. Both run with SR.IMASK raised to 15 and name the completion service
// as the routine to run, with the block as argument, once the copy has landed.
#include "gen/tavun_part_03/sound_block_start.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_04/g2_channels.h"
#include "gen/tavun_part_04/sound_transfer_completion.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kBlockCheck = 0x8c031f78;
constexpr u32 kSoundRamBlockWrite = 0x8c05597c;
constexpr u32 kCompletionService = 0x8c055800;
constexpr u32 kChannelFill = 0x8c058598;
constexpr u32 kChannelStart = 0x8c058714;
constexpr u32 kG2SoundRam = 0xa0800000;
constexpr u32 kErrBadLength = 0x03000002;
}  // namespace

// Processor copy start: records the block as running, counts the start and copies through the
// sound-RAM block write, which runs the completion service before it returns. Frame r14
// (block, then the code), r13 (offset), pr, level.
TAVUN_FUNCTION(fn_8c04b598) {
    Fn f(ctx, mem, resume_pc, 0x8c04b598);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b598: goto entry;
    case 0x8c04b5b0: goto checked;
    case 0x8c04b5e0: goto copied;
    case 0x8c04b610: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[14] = r[4];
    r[13] = r[5];
    f.call(kBlockCheck, fn_8c031f78, 0x8c04b5b0);
checked:
    if (r[0] != 0) goto unmask;
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kDmaBusy, r[14]);
    f.st32(r[1] + kTransfersStarted, f.ld32(r[1] + kTransfersStarted) + 1);
    r[4] = f.ld32(r[14] + mb::kXferSrc);
    r[5] = r[13];
    r[6] = f.ld32(r[14] + mb::kXferSize);
    r[7] = kCompletionService;
    f.push(r[14]);
    f.call(kSoundRamBlockWrite, fn_8c05597c, 0x8c04b5e0);
copied:
    r[15] += 4;
unmask:
    mask_pop(f);
    r[14] = r[0];
    if (r[14] != 0) report(f, r[14], 0x8c04b610);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// DMA start: fills and starts the library's G2 channel (a failing call is counted, not
// returned), records the block as running and writes the transfer log entry. Frame r14 (block),
// r13 (offset, then the code), r12 (control block), pr, level.
TAVUN_FUNCTION(fn_8c04b630) {
    Fn f(ctx, mem, resume_pc, 0x8c04b630);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b630: goto entry;
    case 0x8c04b650: goto checked;
    case 0x8c04b690: goto filled;
    case 0x8c04b6a0: goto fill_counted;
    case 0x8c04b6b0: goto have_ticks;
    case 0x8c04b6c0: goto scaled;
    case 0x8c04b6d0: goto started;
    case 0x8c04b6e0: goto start_counted;
    case 0x8c04b7a0: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[14] = r[4];
    r[13] = r[5];
    f.call(kBlockCheck, fn_8c031f78, 0x8c04b650);
checked:
    if (r[0] != 0) goto unmask;
    r[0] = kErrBadLength;
    if ((f.ld32(r[14] + mb::kXferSize) & 31) != 0) goto unmask;
    f.st32(kTransferResult, 0);
    r[12] = f.ld32(kSystemPointer);
    r[4] = f.ld32(r[12] + kTransferChannel);
    r[5] = kG2SoundRam + r[13];
    r[6] = f.ld32(r[14] + mb::kXferSrc);
    r[7] = f.ld32(r[14] + mb::kXferSize);
    f.push(r[14]);               // completion argument
    f.push(kCompletionService);  // completion routine
    f.push(1);                   // trigger-select bit 2
    f.push(1);                   // trigger-select bit 0
    f.push(0);                   // direction: main memory to the G2 device
    f.call(kChannelFill, fn_8c058598, 0x8c04b690);
filled:
    r[15] += 20;
    f.st32(kTransferResult, r[0]);
    if (r[0] != 0) f.call(0x8c04b7c6, fn_8c04b7c6, 0x8c04b6a0);
fill_counted:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c04b6b0);
have_ticks:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c04b6c0);
scaled:
    f.st32(r[14] + mb::kXferStartTicks, r[0]);
    r[4] = f.ld32(r[12] + kTransferChannel);
    r[5] = 0;
    f.call(kChannelStart, fn_8c058714, 0x8c04b6d0);
started:
    f.st32(kTransferResult, r[0]);
    if (r[0] != 0) f.call(0x8c04b7c6, fn_8c04b7c6, 0x8c04b6e0);
start_counted:
    f.st32(r[12] + kDmaBusy, r[14]);
    f.st32(r[12] + kTransfersStarted, f.ld32(r[12] + kTransfersStarted) + 1);
    {
        namespace le = mb::log_entry;
        r[1] = f.ld32(kTransferLogNext);
        r[2] = f.ld32(r[12] + kTransferLog) + le::kRecordSize * r[1];
        f.st32(r[2] + le::kNumber, f.ld32(r[12] + kTransfersStarted));
        f.st32(r[2] + le::kDestination, kG2SoundRam + r[13]);
        f.st32(r[2] + le::kSource, f.ld32(r[14] + mb::kXferSrc));
        f.st32(r[2] + le::kSize, f.ld32(r[14] + mb::kXferSize));
        f.st32(r[2] + le::kStartTicks, f.ld32(r[14] + mb::kXferStartTicks));
        f.st32(r[2] + le::kResult, f.ld32(kTransferResult));
        f.st32(kTransferLogNext, (r[1] + 1) % le::kCount);
    }
    r[0] = 0;
unmask:
    mask_pop(f);
    r[13] = r[0];
    if (r[13] != 0) report(f, r[13], 0x8c04b7a0);
reported:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Fault count: one more failed G2 channel call.
TAVUN_FUNCTION(fn_8c04b7c6) {
    Fn f(ctx, mem, resume_pc, 0x8c04b7c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b7c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kChannelFaults;
    r[0] = f.ld32(r[1]) + 1;
    f.st32(r[1], r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04b598, fn_8c04b598, 0x8c04b630),
    TAVUN_ROW(0x8c04b630, fn_8c04b630, 0x8c04b7c6),
    TAVUN_ROW(0x8c04b7c6, fn_8c04b7c6, 0x8c04b7e0),
};

}  // namespace orvex::gen
