// Transfer completion and the processor's sound-RAM block copies. The completion service runs
// masked, from the G2 DMA completion or nested inside a processor copy, and starts the next
// queued transfer; the copies go through the G2-safe copies and leave their result in the
// library's last-transfer-result word.
#include "gen/tavun_part_04/sound_transfer_completion.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "gen/tavun_part_03/sound_block_start.h"
#include "gen/tavun_part_03/sound_system_word.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kErrBadCopy = 0x7fffffff;
constexpr u32 kTransferModeProcessor = 0;
constexpr u32 kTransferModeDma = 1;
}  // namespace

// Completion service: marks the block complete, runs its completion callback, counts the
// completion and starts the oldest queued transfer in the current mode. Frame r14 (block), pr,
// then 16 bytes: [sp] the next entry's block, [sp+4] its offset, [sp+8] the queue fill, [sp+12]
// the interrupt level.
TAVUN_FUNCTION(fn_8c055800) {
    Fn f(ctx, mem, resume_pc, 0x8c055800);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055800: goto entry;
    case 0x8c055820: goto have_ticks;
    case 0x8c055828: goto scaled;
    case 0x8c055838: goto called_back;
    case 0x8c055850: goto have_fill;
    case 0x8c055860: goto taken;
    case 0x8c055870: goto unmask;
    case 0x8c055878: goto unmask;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    r[14] = r[4];
    if (f.ld32(r[14] + mb::kState) == mb::kStateDone) goto unmask;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c055820);
have_ticks:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c055828);
scaled:
    f.st32(r[14] + mb::kXferDoneTicks, r[0]);
    f.st32(r[14] + mb::kState, mb::kStateDone);
    r[4] = r[14];
    f.call(0x8c031fe8, fn_8c031fe8, 0x8c055838);
called_back:
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kDmaBusy, 0);
    f.st32(r[1] + kTransfersCompleted, f.ld32(r[1] + kTransfersCompleted) + 1);
    r[4] = r[15] + 8;
    f.call(0x8c04b980, fn_8c04b980, 0x8c055850);
have_fill:
    if (s32(f.ld32(r[15] + 8)) < 1) goto unmask;
    r[4] = r[15];
    r[5] = r[15] + 4;
    f.call(0x8c04bab0, fn_8c04bab0, 0x8c055860);
taken:
    r[0] = f.ld32(f.ld32(kSystemPointer) + kTransferMode);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    if (r[0] == kTransferModeProcessor) {
        f.call(0x8c04b598, fn_8c04b598, 0x8c055870);
    } else if (r[0] == kTransferModeDma) {
        f.call(0x8c04b630, fn_8c04b630, 0x8c055878);
    }
unmask:
    kernel::set_imask(ctx, f.ld32(r[15] + 12));
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Transfer-mode getter.
TAVUN_FUNCTION(fn_8c0558c8) {
    copy_system_word<0x8c0558c8, kTransferMode, 0x8c0558f0>(ctx, mem, resume_pc);
}

// Block read: r6 / 4 words from sound RAM at the offset into the destination; the offset is
// tested neither for range nor alignment.
TAVUN_FUNCTION(fn_8c055908) {
    Fn f(ctx, mem, resume_pc, 0x8c055908);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055908: goto entry;
    case 0x8c055940: goto copied;
    case 0x8c055960: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((r[5] & 3) != 0 || (r[6] & 3) != 0) {
        report(f, kErrBadCopy, 0x8c055960);
        goto reported;
    }
    f.push(1);  // the destination advances
    f.push(1);  // the source advances
    r[4] = kSoundRam + r[4];
    r[7] = u32(s32(r[6]) / 4);
    r[6] = 4;
    f.call(0x8c03a4a0, fn_8c03a4a0, 0x8c055940);
copied:
    r[15] += 8;
    f.st32(kTransferResult, r[0]);
    r[0] = 0;
    goto done;
reported:
    r[0] = kErrBadCopy;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Block write: r6 / 4 words from the source into sound RAM at the offset, then the callback r7
// (when there is one) with the stacked argument. Frame r14 (source, then the code), r13
// (offset), r12 (count), r11 (callback), pr; the callback argument stays above it.
TAVUN_FUNCTION(fn_8c05597c) {
    Fn f(ctx, mem, resume_pc, 0x8c05597c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05597c: goto entry;
    case 0x8c0559c0: goto copied;
    case 0x8c0559e0: goto called_back;
    case 0x8c055a00: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    if (s32(r[13]) < 0 || s32(r[13]) > s32(kSoundRamSize) || s32(r[12]) < 0 ||
        s32(r[12]) > s32(kSoundRamSize) || (r[14] & 3) != 0 || (r[12] & 3) != 0) {
        r[14] = kErrBadValue;
        report(f, r[14], 0x8c055a00);
        goto reported;
    }
    f.push(1);  // the destination advances
    f.push(1);  // the source advances
    r[4] = r[14];
    r[5] = kSoundRam + r[13];
    r[6] = 4;
    r[7] = u32(s32(r[12]) / 4);
    f.call(0x8c03a60c, fn_8c03a60c, 0x8c0559c0);
copied:
    r[15] += 8;
    f.st32(kTransferResult, r[0]);
    if (r[11] != 0 && r[11] != 0xffffffff) {
        r[4] = f.ld32(r[15] + 20);
        f.call_reg(r[11], 0x8c0559e0);
    }
called_back:
    r[14] = 0;
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c055800, fn_8c055800, 0x8c0558c8),
    TAVUN_ROW(0x8c0558c8, fn_8c0558c8, 0x8c055908),
    TAVUN_ROW(0x8c055908, fn_8c055908, 0x8c05597c),
    TAVUN_ROW(0x8c05597c, fn_8c05597c, 0x8c055a1c),
};

}  // namespace orvex::gen
