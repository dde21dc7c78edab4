// The file queue record step. The sound-file layer's routines are reached through the call
// runtime until they are translated.
#include "gen/tavun_part_04/file_queue_steps.h"

#include "gen/records/file_queue.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "gen/tavun_part_02/file_queue_service.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/stream_messages.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_queue;

namespace {

constexpr u32 kOpenSectors = 0x8c034cca, kFileBytes = 0x8c03514e, kSetLimits = 0x8c03513c,
              kPosition = 0x8c034e3e, kArm = 0x8c034ebc, kTransferState = 0x8c034e3a,
              kSectorsDone = 0x8c034e68, kEndTransfer = 0x8c034e12;

// The entry at the head of record r14.
u32 head_entry(Fn& f) {
    return f.r[14] + kEntries + kEntrySize * f.ld32(f.r[14] + kHead);
}

}  // namespace

// r14 = the record, r13 = the head entry.
TAVUN_FUNCTION(fn_8c04e768) {
    Fn f(ctx, mem, resume_pc, 0x8c04e768);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e768: goto entry;
    case 0x8c04e784: goto empty_reported;
    case 0x8c04e7a0: goto opened;
    case 0x8c04e7ac: goto open_reported;
    case 0x8c04e7b8: goto measured;
    case 0x8c04e7c4: goto rounded;
    case 0x8c04e7d8: goto limited;
    case 0x8c04e7e4: goto positioned;
    case 0x8c04e7f0: goto armed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = head_entry(f);
    if (s32(f.ld32(r[14] + kCount)) <= 0) {
        if (f.ld32(r[14] + kFile) == 0) goto done;
        message(f, kMsgEmptyWithFile, f.ld32(r[14] + kCount), f.ld32(r[14] + kFile), 0x8c04e784);
        goto empty_reported;
    }
    if (f.ld32(r[14] + kFile) != 0) goto arm;
    r[4] = r[13] + kName;
    r[5] = f.ld32(r[13] + kOpenArg);
    r[6] = f.ld32(r[13] + kStartSector);
    r[7] = f.ld32(r[13] + kSectorCount);
    f.push(f.ld32(r[14] + kSource));
    f.call(kOpenSectors, fn_8c034cca, 0x8c04e7a0);
opened:
    r[15] += 4;
    f.st32(r[14] + kFile, r[0]);
    if (r[0] == 0) {
        message(f, kMsgCannotOpen, r[13] + kName, 0x8c04e7ac);
        goto open_reported;
    }
    r[4] = r[0];
    f.call(kFileBytes, fn_8c03514e, 0x8c04e7b8);
measured:
    r[1] = r[0] + 2047;
    r[0] = 2048;
    f.call(0x8c0fc218, libc_sdiv, 0x8c04e7c4);
rounded:
    f.st32(r[14] + kFileSectors, r[0]);
    f.st8(r[14] + kTransferStarted, 0);
    f.st32(r[13] + kProgress, 0);
arm:
    if (f.ld8(r[14] + kTransferStarted) != 0) goto transferring;
    r[4] = f.ld32(r[14] + kFile);
    r[5] = f.ld32(r[14] + kFillThreshold);
    r[6] = f.ld32(r[14] + kCapacity);
    f.call(kSetLimits, fn_8c03513c, 0x8c04e7d8);
limited:
    r[4] = f.ld32(r[14] + kFile);
    r[5] = 0;
    f.call(kPosition, fn_8c034e3e, 0x8c04e7e4);
positioned:
    r[4] = f.ld32(r[14] + kFile);
    f.call(kArm, fn_8c034ebc, 0x8c04e7f0);
armed:
    f.st8(r[14] + kTransferStarted, 1);
transferring:
    f.st32(r[13] + kEntryState, 1);
    goto done;
open_reported:
    r[15] += 8;
    f.st32(r[13] + kEntryState, 1);
    goto done;
empty_reported:
    r[15] += 12;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the record, r13 = the head entry.
TAVUN_FUNCTION(fn_8c04e818) {
    Fn f(ctx, mem, resume_pc, 0x8c04e818);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e818: goto entry;
    case 0x8c04e830: goto no_file_reported;
    case 0x8c04e840: goto state_read;
    case 0x8c04e870: goto sectors_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = head_entry(f);
    if (f.ld32(r[14] + kFile) == 0) {
        message(f, kMsgNoFile, 0x8c04e830);
        goto no_file_reported;
    }
    r[4] = f.ld32(r[14] + kFile);
    f.call(kTransferState, fn_8c034e3a, 0x8c04e840);
state_read:
    if (r[0] == 4) {
        f.st8(r[14] + kState, 3);
    } else if (r[0] == 2) {
        r[4] = f.ld32(r[14] + kFile);
        f.call(kSectorsDone, fn_8c034e68, 0x8c04e870);
        goto sectors_read;
    } else if (r[0] == 3) {
        f.st32(r[13] + kProgress, f.ld32(r[14] + kFileSectors));
        f.st32(r[13] + kEntryState, 2);
    }
    goto done;
sectors_read:
    f.st32(r[13] + kProgress, r[0]);
    goto done;
no_file_reported:
    r[15] += 4;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the record, r13 = the head entry; for a repeat r11, r10 and r12 keep its open_arg,
// start_sector and sector_count.
TAVUN_FUNCTION(fn_8c04e8a4) {
    Fn f(ctx, mem, resume_pc, 0x8c04e8a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e8a4: goto entry;
    case 0x8c04e8c0: goto ended;
    case 0x8c04e8dc: goto name_kept;
    case 0x8c04e900: goto emptied;
    case 0x8c04e924: goto requeued;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + kFile) == 0) goto done;
    r[4] = f.ld32(r[14] + kFile);
    f.call(kEndTransfer, fn_8c034e12, 0x8c04e8c0);
ended:
    f.st32(r[14] + kFile, 0);
    if (f.ld8(r[14] + kRepeat) != 1) goto dequeue;
    r[13] = head_entry(f);
    r[4] = kRepeatName;
    r[5] = r[13] + kName;
    r[6] = kNameBytes - 1;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c04e8dc);
name_kept:
    r[13] = head_entry(f);
    r[11] = f.ld32(r[13] + kOpenArg);
    r[10] = f.ld32(r[13] + kStartSector);
    r[12] = f.ld32(r[13] + kSectorCount);
dequeue:
    f.st32(r[14] + kCount, f.ld32(r[14] + kCount) - 1);
    f.st32(r[14] + kHead, (f.ld32(r[14] + kHead) + 1) & 15);
    if (s32(f.ld32(r[14] + kCount)) > 0) goto requeue;
    f.call(0x8c0366d2, fn_8c0366d2, 0x8c04e900);
emptied:
    f.st8(r[14] + kState, 1);
requeue:
    if (f.ld8(r[14] + kRepeat) != 1) goto done;
    r[4] = r[14];
    r[5] = kRepeatName;
    r[6] = r[11];
    r[7] = r[10];
    f.push(r[12]);
    f.call(0x8c03623a, fn_8c03623a, 0x8c04e924);
requeued:
    r[15] += 4;
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// One step: follow, then end, then start, each reading the head entry again.
TAVUN_FUNCTION(fn_8c04e93a) {
    Fn f(ctx, mem, resume_pc, 0x8c04e93a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e93a: goto entry;
    case 0x8c04e960: goto followed;
    case 0x8c04e978: goto ended;
    case 0x8c04e990: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(r[14] + kPaused) == 1 || f.ld8(r[14] + kState) != 2 ||
        s32(f.ld32(r[14] + kCount)) < 1)
        goto done;
    if (f.ld32(head_entry(f) + kEntryState) == 1) {
        r[4] = r[14];
        f.call(0x8c04e818, fn_8c04e818, 0x8c04e960);
    }
followed:
    if (f.ld32(head_entry(f) + kEntryState) == 2) {
        r[4] = r[14];
        f.call(0x8c04e8a4, fn_8c04e8a4, 0x8c04e978);
    }
ended:
    if (f.ld32(head_entry(f) + kEntryState) == 0) {
        r[4] = r[14];
        f.call(0x8c04e768, fn_8c04e768, 0x8c04e990);
    }
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04e768, fn_8c04e768, 0x8c04e818),
    TAVUN_ROW(0x8c04e818, fn_8c04e818, 0x8c04e8a4),
    TAVUN_ROW(0x8c04e8a4, fn_8c04e8a4, 0x8c04e93a),
    TAVUN_ROW(0x8c04e93a, fn_8c04e93a, 0x8c04e9b8),
};

}  // namespace orvex::gen
