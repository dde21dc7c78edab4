// Transfer start and completion poll. The start keeps the completion poll switch (+112) off
// while it works and on during its wait for a DMA transfer, and gives it back on every path.
#include "gen/tavun_part_02/sound_transfer.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "gen/tavun_part_03/sound_block_start.h"
#include "gen/tavun_part_04/g2_front_end.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kPollSwitchGet = 0x8c04cd90;
constexpr u32 kPollSwitchSet = 0x8c04ce08;
constexpr u32 kStateGet = 0x8c01bae0;
constexpr u32 kCopyStart = 0x8c04b598;
constexpr u32 kQueueAppend = 0x8c04bb98;
constexpr u32 kQueueTake = 0x8c04bab0;
constexpr u32 kDmaStart = 0x8c04b630;
constexpr u32 kChannelBusy = 0x8c04f6e0;
constexpr u32 kChannelComplete = 0x8c04f654;

// Locals of the start, below the saved mask word at r15 + 16.
constexpr u32 kSavedSwitch = 0;
constexpr u32 kQueuedHandle = 4;
constexpr u32 kQueuedOffset = 8;
constexpr u32 kWord = 12;  // the state read, then the channel's busy flag
constexpr u32 kMaskWord = 16;
}  // namespace

// Completion poll: with SR.IMASK already 15, runs the channel completion by hand when the
// switch is on, the channel is idle and a transfer is in flight.
TAVUN_FUNCTION(fn_8c03205c) {
    Fn f(ctx, mem, resume_pc, 0x8c03205c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03205c: goto entry;
    case 0x8c032094: goto flag_read;
    case 0x8c0320b8: goto completed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    if ((f.ld32(r[15]) & 15) != 15) {
        mask_pop(f);
        r[0] = 0;
        ctx.pr = f.pop();
        return f.rts();
    }
    r[15] -= 4;
    r[4] = f.ld32(f.ld32(kSystemPointer) + kTransferChannel);
    r[5] = r[15];
    f.call(kChannelBusy, fn_8c04f6e0, 0x8c032094);
flag_read:
    r[1] = f.ld32(kSystemPointer);
    if (f.ld32(r[1] + kTransferPollEnabled) == 1 && f.ld32(r[15]) != 1 &&
        f.ld32(r[1] + kDmaBusy) != 0) {
        r[4] = f.ld32(r[1] + kTransferChannel);
        f.call(kChannelComplete, fn_8c04f654, 0x8c0320b8);
    }
completed:
    r[15] += 4;
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Start: r14 = code, r13 = handle, r12 = offset, r10 = 1 once the mask is restored.
TAVUN_FUNCTION(fn_8c0320dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0320dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0320dc: goto entry;
    case 0x8c032104: goto switch_read;
    case 0x8c03210c: goto switch_off;
    case 0x8c032114: goto validated;
    case 0x8c032120: goto state_read;
    case 0x8c032130: goto state_set;
    case 0x8c03213c: goto copied;
    case 0x8c032148: goto queued;
    case 0x8c032158: goto taken;
    case 0x8c032164: goto dma_started;
    case 0x8c032178: goto wait_switch_on;
    case 0x8c03217c: goto wait;
    case 0x8c032188: goto busy_read;
    case 0x8c032190: goto ticked;
    case 0x8c0321a0: goto wait_switch_back;
    case 0x8c0321b0: goto switch_back;
    case 0x8c032212: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 16;
    r[13] = r[4];
    r[12] = r[5];
    r[10] = 0;
    r[4] = r[15] + kSavedSwitch;
    f.call(kPollSwitchGet, fn_8c04cd90, 0x8c032104);
switch_read:
    r[4] = 0;
    f.call(kPollSwitchSet, fn_8c04ce08, 0x8c03210c);
switch_off:
    r[4] = r[13];
    f.call(0x8c031f78, fn_8c031f78, 0x8c032114);
validated:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    r[5] = r[15] + kWord;
    f.call(kStateGet, fn_8c01bae0, 0x8c032120);
state_read:
    if (f.ld32(r[15] + kWord) == mb::kStateRunning) {
        r[14] = kErrTransferRunning;
        goto done;
    }
    f.st32(kTransferResult, 0);
    r[4] = r[13];
    r[5] = mb::kStateRunning;
    f.call(0x8c032510, fn_8c032510, 0x8c032130);
state_set:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[0] = f.ld32(f.ld32(kSystemPointer) + kTransferMode);
    if (r[0] == 0) {
        r[4] = r[13];
        r[5] = r[12];
        f.call(kCopyStart, fn_8c04b598, 0x8c03213c);
        goto copied;
    }
    if (r[0] != 1) {
        r[14] = 0;
        goto done;
    }
    r[4] = r[13];
    r[5] = r[12];
    f.call(kQueueAppend, fn_8c04bb98, 0x8c032148);
queued:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    if (f.ld32(f.ld32(kSystemPointer) + kDmaBusy) != 0) goto done;  // its completion starts us
    r[4] = r[15] + kQueuedHandle;
    r[5] = r[15] + kQueuedOffset;
    f.call(kQueueTake, fn_8c04bab0, 0x8c032158);
taken:
    r[4] = f.ld32(r[15] + kQueuedHandle);
    r[5] = f.ld32(r[15] + kQueuedOffset);
    f.call(kDmaStart, fn_8c04b630, 0x8c032164);
dma_started:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    if (f.ld32(r[13] + mb::kXferCallback) != 0xffffffff) {
        kernel::set_imask(ctx, f.ld32(r[15] + kMaskWord) & 15);
        r[10] = 1;
        goto done;
    }
    r[4] = 1;
    f.call(kPollSwitchSet, fn_8c04ce08, 0x8c032178);
wait_switch_on:
wait:
    r[4] = f.ld32(f.ld32(kSystemPointer) + kTransferChannel);
    r[5] = r[15] + kWord;
    f.call(kChannelBusy, fn_8c04f6e0, 0x8c032188);
busy_read:
    f.call(0x8c03223a, fn_8c03223a, 0x8c032190);
ticked:
    if (f.ld32(r[15] + kWord) == 1) {
        f.loop_head(0x8c03217c);
        goto wait;
    }
    r[4] = f.ld32(r[15] + kSavedSwitch);
    f.call(kPollSwitchSet, fn_8c04ce08, 0x8c0321a0);
wait_switch_back:
    kernel::set_imask(ctx, f.ld32(r[15] + kMaskWord) & 15);
    r[10] = 1;
    goto done;
copied:
    r[14] = r[0];
done:
    r[4] = f.ld32(r[15] + kSavedSwitch);
    f.call(kPollSwitchSet, fn_8c04ce08, 0x8c0321b0);
switch_back:
    r[15] += 16;
    if (r[10] == 0) {
        mask_pop(f);
    } else {
        r[15] += 4;
    }
    if (r[14] != 0) report(f, r[14], 0x8c032212);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03223a) {
    Fn f(ctx, mem, resume_pc, 0x8c03223a);
    switch (f.at()) {
    case 0x8c03223a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c0336e0, fn_8c0336e0);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03205c, fn_8c03205c, 0x8c0320dc),
    TAVUN_ROW(0x8c0320dc, fn_8c0320dc, 0x8c03223a),
    TAVUN_ROW(0x8c03223a, fn_8c03223a, 0x8c032260),
};

}  // namespace orvex::gen
