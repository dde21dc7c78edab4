// The sound memory-block table and the transfer queue. The set-ups, put and take run with
// SR.IMASK raised to 15 and report after the mask is back; the setters report nothing of their
// own (the block check already did).
#include "gen/tavun_part_03/sound_block_queue.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_system_word.h"
#include "gen/tavun_part_04/g2_channels.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kBlockCheck = 0x8c031f78;
constexpr u32 kSetChannelHandOver = 0x8c04ce08;
constexpr u32 kOpenG2Channel = 0x8c058368;
constexpr u32 kErrQueueFull = 0x06000101;
constexpr u32 kLogEntrySize = 32;
constexpr u32 kQueueEntrySize = 8;

// A field setter: checks the block r4 and, when the check passes, stores r5 (and r6) into it.
// Frame r14 (block), r13, r12 (values), pr.
template <u32 Self, u32 Field, u32 SecondField = 0>
void block_setter(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x14: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(kBlockCheck, fn_8c031f78, Self + 0x14);
checked:
    if (r[0] == 0) {
        f.st32(r[14] + Field, r[13]);
        if constexpr (SecondField != 0) f.st32(r[14] + SecondField, r[12]);
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}
}  // namespace

// Completion callback call: checks the block r4 and calls its callback (when there is one) with
// its argument; r0 = 0 or the check's code, reported.
TAVUN_FUNCTION(fn_8c04b7e0) {
    Fn f(ctx, mem, resume_pc, 0x8c04b7e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b7e0: goto entry;
    case 0x8c04b7f0: goto checked;
    case 0x8c04b800: goto called;
    case 0x8c04b810: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kBlockCheck, fn_8c031f78, 0x8c04b7f0);
checked:
    r[13] = r[0];
    if (r[13] != 0) {
        report(f, r[13], 0x8c04b810);
        goto reported;
    }
    r[1] = f.ld32(r[14] + mb::kXferCallback);
    if (r[1] != 0 && r[1] != 0xffffffff) {
        r[4] = f.ld32(r[14] + mb::kXferCallbackArg);
        f.call_reg(r[1], 0x8c04b800);
    }
called:
    r[13] = 0;
reported:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Block table set-up: fills the table and the transfer log with 0xff, records them, frees every
// block and opens the library's G2 transfer channel. Frame r14 (control block), r13 (table),
// r12 (block count), r11 (log), r10 (log entries), r9 (block index, then the code), pr, level.
TAVUN_FUNCTION(fn_8c04b828) {
    Fn f(ctx, mem, resume_pc, 0x8c04b828);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b828: goto entry;
    case 0x8c04b860: goto table_filled;
    case 0x8c04b870: goto log_filled;
    case 0x8c04b8a0: goto hand_over_set;
    case 0x8c04b8c0: goto free_block;
    case 0x8c04b900: goto opened;
    case 0x8c04b960: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    r[14] = f.ld32(kSystemPointer);
    r[0] = kErrNotOpen;
    if (r[14] == 0) goto unmask;
    r[0] = kErrNullResult;
    if (r[13] == 0 || r[11] == 0) goto unmask;
    r[4] = r[13];
    r[5] = 0xff;
    r[6] = r[12] * mb::kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04b860);
table_filled:
    r[4] = r[11];
    r[5] = 0xff;
    r[6] = r[10] * kLogEntrySize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04b870);
log_filled:
    f.st32(r[14] + kMemoryBlocks, r[13]);
    f.st32(r[14] + kMemoryBlockCount, r[12]);
    f.st32(r[14] + kMemoryBlocksAllocated, 0);
    f.st32(r[14] + kTransferLog, r[11]);
    f.st32(r[14] + kTransferLogCount, r[10]);
    f.st32(r[14] + kTransfersStarted, 0);
    f.st32(r[14] + kTransfersCompleted, 0);
    f.st32(r[14] + kDmaBusy, 0);
    r[4] = 1;
    f.call(kSetChannelHandOver, fn_8c04ce08, 0x8c04b8a0);
hand_over_set:
    f.st32(kMemoryBlocksNote, r[14] + kMemoryBlocks);
    r[9] = 0;
    if (s32(r[9]) >= s32(r[12])) goto blocks_freed;
free_block:
    r[1] = r[13] + mb::kRecordSize * r[9];
    f.st32(r[1] + mb::kTag, mb::kTagFree);
    f.st32(r[1] + mb::kIndex, r[9]);
    f.st32(r[1] + mb::kState, 0);
    f.st32(r[1] + mb::kXferStartTicks, 0xffffffff);
    f.st32(r[1] + mb::kXferDoneTicks, 0);
    r[9] += 1;
    if (s32(r[9]) < s32(r[12])) {
        f.loop_head(0x8c04b8c0);
        goto free_block;
    }
blocks_freed:
    r[4] = r[14] + kTransferChannel;
    r[5] = 0;
    f.call(kOpenG2Channel, fn_8c058368, 0x8c04b900);
opened:
    r[0] = 0;
unmask:
    mask_pop(f);
    r[9] = r[0];
    if (r[9] != 0) report(f, r[9], 0x8c04b960);
reported:
    r[0] = r[9];
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Queue fill: stores the number of queued entries into the word at r4.
TAVUN_FUNCTION(fn_8c04b980) {
    copy_system_word<0x8c04b980, kTransferQueueCount, 0x8c04b9a0>(ctx, mem, resume_pc);
}

// Queue set-up: records the queue, empties it and copies the entry template into every entry.
// Frame r14 (control block), r13 (queue), r12 (capacity), r11 (entry index), pr, level.
TAVUN_FUNCTION(fn_8c04b9c0) {
    Fn f(ctx, mem, resume_pc, 0x8c04b9c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b9c0: goto entry;
    case 0x8c04b9f0: goto filled;
    case 0x8c04ba00: goto copy_entry;
    case 0x8c04ba10: goto copied;
    case 0x8c04ba60: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    r[12] = r[5];
    r[14] = f.ld32(kSystemPointer);
    r[0] = kErrNotOpen;
    if (r[14] == 0) goto unmask;
    f.st32(r[14] + kTransferQueue, r[13]);
    f.st32(r[14] + kTransferQueueCapacity, r[12]);
    f.st32(r[14] + kTransferQueueWrite, 0);
    f.st32(r[14] + kTransferQueueRead, 0);
    f.st32(r[14] + kTransferQueueCount, 0);
    f.st32(kTransferQueueFieldNote, r[14] + kTransferQueue);
    f.st32(kTransferQueueNote, r[13]);
    f.st32(kTransferQueueCapacityNote, r[12]);
    r[4] = r[13];
    r[5] = 0xff;
    r[6] = r[12] * kQueueEntrySize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04b9f0);
filled:
    r[11] = 0;
    if (s32(r[11]) >= s32(r[12])) goto done;
copy_entry:
    r[1] = r[13] + kQueueEntrySize * r[11];
    r[2] = kDefaultQueueEntry;
    r[0] = kQueueEntrySize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c04ba10);
copied:
    r[11] += 1;
    if (s32(r[11]) < s32(r[12])) {
        f.loop_head(0x8c04ba00);
        goto copy_entry;
    }
done:
    r[0] = 0;
unmask:
    mask_pop(f);
    if (r[0] != 0) {
        report(f, r[0], 0x8c04ba60);
        goto reported;
    }
    goto epilogue;
reported:
    r[0] = kErrNotOpen;
epilogue:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Queue take: hands out the entry at the read index and frees it; the fill is not looked at.
TAVUN_FUNCTION(fn_8c04bab0) {
    Fn f(ctx, mem, resume_pc, 0x8c04bab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04bab0: goto entry;
    case 0x8c04bb60: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    mask_push(f);
    r[1] = f.ld32(kSystemPointer);
    r[0] = kErrNotOpen;
    if (r[1] != 0) {
        r[2] = f.ld32(r[1] + kTransferQueueRead);
        r[3] = f.ld32(r[1] + kTransferQueue) + kQueueEntrySize * r[2];
        f.st32(r[4], f.ld32(r[3]));
        f.st32(r[5], f.ld32(r[3] + 4));
        f.st32(r[3], 0);
        f.st32(r[3] + 4, 0);
        r[2] += 1;
        if (r[2] == f.ld32(r[1] + kTransferQueueCapacity)) r[2] = 0;
        f.st32(r[1] + kTransferQueueRead, r[2]);
        f.st32(r[1] + kTransferQueueCount, f.ld32(r[1] + kTransferQueueCount) - 1);
        r[0] = 0;
    }
    mask_pop(f);
    if (r[0] != 0) {
        report(f, r[0], 0x8c04bb60);
        goto reported;
    }
    goto epilogue;
reported:
    r[0] = kErrNotOpen;
epilogue:
    ctx.pr = f.pop();
    return f.rts();
}

// Queue put: checks the block, then appends {block, offset} at the write index unless the queue
// is full (0x06000101). Frame r14 (block, then the code), r13 (offset), pr, level.
TAVUN_FUNCTION(fn_8c04bb98) {
    Fn f(ctx, mem, resume_pc, 0x8c04bb98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04bb98: goto entry;
    case 0x8c04bbb0: goto checked;
    case 0x8c04bc50: goto reported;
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
    f.call(kBlockCheck, fn_8c031f78, 0x8c04bbb0);
checked:
    if (r[0] != 0) goto unmask;
    r[1] = f.ld32(kSystemPointer);
    r[0] = kErrQueueFull;
    if (s32(f.ld32(r[1] + kTransferQueueCount)) >= s32(f.ld32(r[1] + kTransferQueueCapacity)))
        goto unmask;
    r[2] = f.ld32(r[1] + kTransferQueueWrite);
    r[3] = f.ld32(r[1] + kTransferQueue) + kQueueEntrySize * r[2];
    f.st32(r[3], r[14]);
    f.st32(r[3] + 4, r[13]);
    r[2] += 1;
    if (r[2] == f.ld32(r[1] + kTransferQueueCapacity)) r[2] = 0;
    f.st32(r[1] + kTransferQueueWrite, r[2]);
    f.st32(r[1] + kTransferQueueCount, f.ld32(r[1] + kTransferQueueCount) + 1);
    r[0] = 0;
unmask:
    mask_pop(f);
    r[14] = r[0];
    if (r[14] != 0) report(f, r[14], 0x8c04bc50);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04bc70) { block_setter<0x8c04bc70, mb::kXferSrc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c04bc98) { block_setter<0x8c04bc98, mb::kXferSize>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c04bcc0) {
    block_setter<0x8c04bcc0, mb::kCallback, mb::kCallbackArg>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c04bcf0) { block_setter<0x8c04bcf0, mb::kSrc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c04bd18) { block_setter<0x8c04bd18, mb::kSize>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04b7e0, fn_8c04b7e0, 0x8c04b828),
    TAVUN_ROW(0x8c04b828, fn_8c04b828, 0x8c04b980),
    TAVUN_ROW(0x8c04b980, fn_8c04b980, 0x8c04b9c0),
    TAVUN_ROW(0x8c04b9c0, fn_8c04b9c0, 0x8c04bab0),
    TAVUN_ROW(0x8c04bab0, fn_8c04bab0, 0x8c04bb98),
    TAVUN_ROW(0x8c04bb98, fn_8c04bb98, 0x8c04bc70),
    TAVUN_ROW(0x8c04bc70, fn_8c04bc70, 0x8c04bc98),
    TAVUN_ROW(0x8c04bc98, fn_8c04bc98, 0x8c04bcc0),
    TAVUN_ROW(0x8c04bcc0, fn_8c04bcc0, 0x8c04bcf0),
    TAVUN_ROW(0x8c04bcf0, fn_8c04bcf0, 0x8c04bd18),
    TAVUN_ROW(0x8c04bd18, fn_8c04bd18, 0x8c04bd40),
};

}  // namespace orvex::gen
