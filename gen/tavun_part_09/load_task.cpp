// Asynchronous named loads. One load reads at a time (load_busy); its task opens the stream,
// then issues at most one read request per frame, restarting a load whose request stalls.
#include "gen/tavun_part_09/load_task.h"

#include "gen/records/load_slots.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace ls = load_slots;
namespace lr = load_record;

constexpr u32 kSector = 2048;

bool ready(u32 state) { return state == 3 || state == 1; }

// Pops the stream stack: when load_busy is not 0, decrements it and clears that entry.
void pop_stream(Fn& f) {
    f.r[1] = f.ld32(ls::kLoadBusy);
    if (f.r[1] == 0) return;
    f.r[1] -= 1;
    f.st32(ls::kLoadBusy, f.r[1]);
    f.st32(ls::kLoadStreams + 4 * f.r[1], 0);
}

void store_status(Fn& f, u32 record, u32 code) {
    f.r[1] = f.ld32(record + lr::kStatus);
    if (f.r[1] != 0) f.st32(f.r[1], code);
}

// Starters: r14 = name, r13 = status pointer, r12 = destination, r11 = the LoadRecord.
template <u32 Self, u32 Mode>
void start_load(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kCreated = Self + 0x2c;
    constexpr u32 kCleared = Self + 0x4c;
    constexpr u32 kCopied = Self + 0x58;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kCreated: goto created;
    case kCleared: goto cleared;
    case kCopied: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.push(0);  // the user word
    r[4] = 0x8c0aa1f4;
    r[5] = lr::kTaskName;
    r[6] = lr::kTaskList;
    r[7] = lr::kWorkSize;
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    if (r[0] == 0) {
        if (r[13] != 0) f.st32(r[13], ls::kNotStarted);
        goto done;
    }
    r[11] = f.ld32(r[0] + task::kData);
    f.st32(r[11] + lr::kStream, 0);
    f.st8(r[11] + lr::kMode, Mode);
    r[4] = r[11] + lr::kName;
    r[5] = 0;
    r[6] = lr::kNameSize;
    f.call(0x8c022be0, fn_8c022be0, kCleared);
cleared:
    r[4] = r[11] + lr::kName;
    r[5] = r[14];
    f.call(0x8c0fc990, fn_8c0fc990, kCopied);
copied:
    f.st32(r[11] + lr::kDest, r[12]);
    f.st32(r[11] + lr::kStatus, r[13]);
    if (r[13] != 0) f.st32(r[13], ls::kPending);
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0aa340) { start_load<0x8c0aa340, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa3fc) { start_load<0x8c0aa3fc, 1>(ctx, mem, resume_pc); }

// Read advance: r14 = the LoadRecord. Phase 0 requests 32 sectors (or the rest) whenever the
// stream is ready and counts busy steps; the 31st restarts the load as a mode-1 load.
TAVUN_FUNCTION(fn_8c0a9f0e) {
    constexpr u32 kPolledWhole = 0x8c0a9f30;
    constexpr u32 kRequestedWhole = 0x8c0a9f50;
    constexpr u32 kPolled = 0x8c0a9f70;
    constexpr u32 kRequestedChunk = 0x8c0a9fa0;
    constexpr u32 kRequestedRest = 0x8c0a9fd0;
    constexpr u32 kReleased = 0x8c0aa010;
    constexpr u32 kRestarted = 0x8c0aa030;
    Fn f(ctx, mem, resume_pc, 0x8c0a9f0e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9f0e: goto entry;
    case kPolledWhole: goto polled_whole;
    case kRequestedWhole: goto requested_whole;
    case kPolled: goto polled;
    case kRequestedChunk: goto requested_chunk;
    case kRequestedRest: goto requested_rest;
    case kReleased: goto released;
    case kRestarted: goto restarted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld8(lr::kLoadPhase) & 0xff;
    r[4] = f.ld32(r[14] + lr::kStream);
    if (r[1] == 2) {
        f.call(0x8c01fc20, fn_8c01fc20, kPolledWhole);
        goto polled_whole;
    }
    if (r[1] == 1) {
        r[5] = f.ld32(r[14] + lr::kSectorsLeft);
        r[6] = f.ld32(f.ld32(r[14] + lr::kDest));
        f.call(0x8c01f892, fn_8c01f892, kRequestedWhole);
        goto requested_whole;
    }
    f.call(0x8c01fc20, fn_8c01fc20, kPolled);
    goto polled;
polled_whole:
    if (ready(r[0])) {
        f.st8(lr::kLoadPhase, 1);
        r[0] = 1;
    } else {
        r[0] = 0;
    }
    goto done;
requested_whole:
    f.st8(lr::kLoadPhase, 2);
    r[0] = 0;
    goto done;
polled:
    if (ready(r[0])) {
        r[1] = f.ld32(r[14] + lr::kSectorsLeft);
        r[4] = f.ld32(r[14] + lr::kStream);
        r[6] = f.ld32(f.ld32(r[14] + lr::kDest)) + f.ld32(r[14] + lr::kOffset);
        if (s32(r[1]) >= s32(lr::kChunkSectors)) {
            r[5] = lr::kChunkSectors;
            f.call(0x8c01f892, fn_8c01f892, kRequestedChunk);
            goto requested_chunk;
        }
        if (s32(r[1]) > 0) {
            r[5] = r[1];
            f.call(0x8c01f892, fn_8c01f892, kRequestedRest);
            goto requested_rest;
        }
        r[0] = 1;
        goto done;
    }
    r[1] = (f.ld16(r[14] + lr::kStallCount) + 1) & 0xffff;
    f.st16(r[14] + lr::kStallCount, r[1]);
    if (r[1] <= lr::kStallLimit) {
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(r[14] + lr::kStream);
    f.call(0x8c01f6cc, fn_8c01f6cc, kReleased);
released:
    r[4] = r[14] + lr::kName;
    r[5] = f.ld32(r[14] + lr::kStatus);
    r[6] = f.ld32(r[14] + lr::kDest);
    f.call(0x8c0aa3fc, fn_8c0aa3fc, kRestarted);
restarted:
    pop_stream(f);
    r[0] = 0;
    goto done;
requested_chunk:
    f.st32(r[14] + lr::kOffset, f.ld32(r[14] + lr::kOffset) + lr::kChunkSectors * kSector);
    f.st32(r[14] + lr::kSectorsLeft, f.ld32(r[14] + lr::kSectorsLeft) - lr::kChunkSectors);
    f.st16(r[14] + lr::kStallCount, 0);
    r[0] = 0;
    goto done;
requested_rest:
    f.st32(r[14] + lr::kOffset, f.ld32(r[14] + lr::kOffset) + f.ld32(r[14] + lr::kSectorsLeft) * kSector);
    f.st32(r[14] + lr::kSectorsLeft, 0);
    f.st16(r[14] + lr::kStallCount, 0);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load step: r14 = the task, r13 = its LoadRecord.
TAVUN_FUNCTION(fn_8c0aa158) {
    constexpr u32 kAdvanced = 0x8c0aa170;
    constexpr u32 kSized = 0x8c0aa180;
    constexpr u32 kReleased = 0x8c0aa194;
    constexpr u32 kDeleted = 0x8c0aa1a0;
    constexpr u32 kStalledDeleted = 0x8c0aa1c4;
    Fn f(ctx, mem, resume_pc, 0x8c0aa158);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aa158: goto entry;
    case kAdvanced: goto advanced;
    case kSized: goto sized;
    case kReleased: goto released;
    case kDeleted: goto deleted;
    case kStalledDeleted: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[4] = r[13];
    f.call(0x8c0a9f0e, fn_8c0a9f0e, kAdvanced);
advanced:
    if ((r[0] & 0xff) == 0) {
        if ((f.ld16(r[13] + lr::kStallCount) & 0xffff) > lr::kStallLimit) {
            r[4] = r[14];
            f.call(0x8c079a54, fn_8c079a54, kStalledDeleted);
        }
        goto done;
    }
    r[4] = f.ld32(r[13] + lr::kStream);
    f.call(0x8c01fb9c, fn_8c01fb9c, kSized);
sized:
    store_status(f, r[13], r[0] * kSector);
    r[4] = f.ld32(r[13] + lr::kStream);
    f.call(0x8c01f6cc, fn_8c01f6cc, kReleased);
released:
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    pop_stream(f);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// First routine: r14 = the task, r13 = its LoadRecord, r12 = opens tried this frame.
TAVUN_FUNCTION(fn_8c0aa1f4) {
    constexpr u32 kOpen = 0x8c0aa208;
    constexpr u32 kOpened = 0x8c0aa214;
    constexpr u32 kGaveUp = 0x8c0aa230;
    constexpr u32 kSized = 0x8c0aa244;
    constexpr u32 kOldReleased = 0x8c0aa264;
    constexpr u32 kAllocated = 0x8c0aa278;
    constexpr u32 kStreamDropped = 0x8c0aa28c;
    constexpr u32 kNoMemoryDeleted = 0x8c0aa298;
    constexpr u32 kAdvanced0 = 0x8c0aa2a8;
    constexpr u32 kAdvanced1 = 0x8c0aa2b8;
    constexpr u32 kStepSet = 0x8c0aa2f0;
    Fn f(ctx, mem, resume_pc, 0x8c0aa1f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aa1f4: goto entry;
    case kOpen: goto open;
    case kOpened: goto opened;
    case kGaveUp: goto done;
    case kSized: goto sized;
    case kOldReleased: goto old_released;
    case kAllocated: goto allocated;
    case kStreamDropped: goto stream_dropped;
    case kNoMemoryDeleted: goto done;
    case kAdvanced0: goto push_stream;
    case kAdvanced1: goto push_stream;
    case kStepSet: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(ls::kLoadBusy) != 0) goto done;
    r[13] = f.ld32(r[14] + task::kData);
    r[12] = 0;
open:
    r[4] = r[13] + lr::kName;
    r[5] = 0;
    f.call(0x8c01f542, fn_8c01f542, kOpened);
opened:
    f.st32(r[13] + lr::kStream, r[0]);
    if (r[0] == 0) {
        r[12] += 1;
        if (r[12] < lr::kOpenAttempts) {
            f.loop_head(kOpen);
            goto open;
        }
        store_status(f, r[13], ls::kOpenFailed);
        r[4] = r[14];
        f.call(0x8c079a54, fn_8c079a54, kGaveUp);
        goto done;
    }
    f.st16(r[13] + lr::kStallCount, 0);
    r[4] = r[0];
    f.call(0x8c01fb9c, fn_8c01fb9c, kSized);
sized:
    f.st32(r[13] + lr::kSectorsLeft, r[0]);
    f.st32(r[13] + lr::kOffset, 0);
    r[1] = f.ld8(r[13] + lr::kMode) & 0xff;
    if (r[1] == 1) {
        r[4] = r[13];
        f.call(0x8c0a9f0e, fn_8c0a9f0e, kAdvanced1);
        goto push_stream;
    }
    if (r[1] != 0) goto push_stream;
    r[4] = f.ld32(f.ld32(r[13] + lr::kDest));
    if (r[4] == 0) goto allocate;
    f.call(0x8c021a08, fn_8c021a08, kOldReleased);
old_released:
    f.st32(f.ld32(r[13] + lr::kDest), 0);
allocate:
    r[4] = f.ld32(r[13] + lr::kSectorsLeft) * kSector;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    f.st32(f.ld32(r[13] + lr::kDest), r[0]);
    if (r[0] == 0) {
        store_status(f, r[13], ls::kNoMemory);
        r[4] = f.ld32(r[13] + lr::kStream);
        f.call(0x8c01f6cc, fn_8c01f6cc, kStreamDropped);
    stream_dropped:
        r[4] = r[14];
        f.call(0x8c079a54, fn_8c079a54, kNoMemoryDeleted);
        goto done;
    }
    r[4] = r[13];
    f.call(0x8c0a9f0e, fn_8c0a9f0e, kAdvanced0);
push_stream:
    r[1] = f.ld32(ls::kLoadBusy);
    f.st32(ls::kLoadStreams + 4 * r[1], f.ld32(r[13] + lr::kStream));
    f.st32(ls::kLoadBusy, r[1] + 1);
    r[4] = 0x8c0aa158;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kStepSet);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a9f0e, fn_8c0a9f0e, 0x8c0aa158),
    TAVUN_ROW(0x8c0aa158, fn_8c0aa158, 0x8c0aa1f4),
    TAVUN_ROW(0x8c0aa1f4, fn_8c0aa1f4, 0x8c0aa340),
    TAVUN_ROW(0x8c0aa340, fn_8c0aa340, 0x8c0aa3fc),
    TAVUN_ROW(0x8c0aa3fc, fn_8c0aa3fc, 0x8c0aa4a8),
};

}  // namespace orvex::gen
