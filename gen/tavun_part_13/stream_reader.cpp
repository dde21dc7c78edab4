// The stream reader. The opens and the read step keep the file word's address in r14; a slice
// read repeats at once while the file API answers -21 (its loop head polls), so interrupt
// handlers run between the attempts.
#include "gen/tavun_part_13/stream_reader.h"

#include "gen/records/stream_reader.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace sr = stream_reader;

u32 slice_of(u32 sectors) { return s32(sectors) < s32(sr::kSliceSectors) ? sectors : sr::kSliceSectors; }
}  // namespace

TAVUN_FUNCTION(fn_8c0e8fb8) {
    Fn f(ctx, mem, resume_pc, 0x8c0e8fb8);
    switch (f.at()) {
    case 0x8c0e8fb8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(sr::kSectorsDone, 0);
    f.st32(sr::kSectorsTotal, 0);
    f.st8(sr::kBufferReady, 0);
    f.st32(sr::kBuffer, 0);
    f.st8(sr::kDone, 0);
    f.st8(sr::kFirstRead, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e8fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e8fe0);
    switch (f.at()) {
    case 0x8c0e8fe0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(sr::kKeepOpen, 0);
    f.st32(sr::kArena, f.r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9028) {
    Fn f(ctx, mem, resume_pc, 0x8c0e9028);
    switch (f.at()) {
    case 0x8c0e9028: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(sr::kArena, 0);
    return f.rts();
}

// Named open: r14 the file word's address, r13 the name; the whole-file open's r0 is returned.
TAVUN_FUNCTION(fn_8c0e9048) {
    constexpr u32 kCleared = 0x8c0e9058, kOpened = 0x8c0e9064;
    Fn f(ctx, mem, resume_pc, 0x8c0e9048);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9048: goto entry;
    case kCleared: goto cleared;
    case kOpened: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[4];
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kCleared);
cleared:
    r[4] = r[13];
    r[5] = r[14];
    f.call(0x8c0e9080, fn_8c0e9080, kOpened);
opened:
    f.st32(sr::kFileCopy, f.ld32(r[14]));
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Whole-file open: r14 the file word's address, r13 the name and then the buffer, r12 the first
// slice; the size is queried into a local at [r15].
TAVUN_FUNCTION(fn_8c0e9080) {
    constexpr u32 kOpened = 0x8c0e90a4, kFailCleared = 0x8c0e90b4, kSized = 0x8c0e90c8,
                  kAllocated = 0x8c0e90e0, kNoBufferCleared = 0x8c0e90f0,
                  kNoBufferClosed = 0x8c0e90f8, kReadLoop = 0x8c0e9110, kRead = 0x8c0e9120,
                  kCompleteCleared = 0x8c0e9140, kCompleteClosed = 0x8c0e9150;
    Fn f(ctx, mem, resume_pc, 0x8c0e9080);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9080: goto entry;
    case kOpened: goto opened;
    case kFailCleared: goto fail_cleared;
    case kSized: goto sized;
    case kAllocated: goto allocated;
    case kNoBufferCleared: goto no_buffer_cleared;
    case kNoBufferClosed: goto no_buffer_closed;
    case kReadLoop: goto read_loop;
    case kRead: goto read;
    case kCompleteCleared: goto complete_cleared;
    case kCompleteClosed: goto complete_closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[5];
    r[13] = r[4];
    if (f.ld32(r[14]) != 0) {
        r[0] = 0;
        goto done;
    }
    f.st32(sr::kSectorsDone, 0);
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, kOpened);
opened:
    f.st32(r[14], r[0]);
    if (r[0] != 0) goto query;
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kFailCleared);
fail_cleared:
    r[0] = 0;
    goto done;
query:
    f.st32(r[15], 0);
    r[4] = f.ld32(r[14]);
    r[5] = r[15];
    f.call(0x8c0204fe, fn_8c0204fe, kSized);
sized:
    r[4] = u32(s32(f.ld32(r[15]) + 2047) >> sr::kSectorShift);
    f.st32(sr::kSectorsTotal, r[4]);
    r[4] <<= sr::kSectorShift;
    f.call(0x8c0e9740, fn_8c0e9740, kAllocated);
allocated:
    if (r[0] != 0) goto first_slice;
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kNoBufferCleared);
no_buffer_cleared:
    r[4] = f.ld32(r[14]);
    f.call(0x8c020450, fn_8c020450, kNoBufferClosed);
no_buffer_closed:
    f.st8(sr::kDone, 1);
    f.st32(r[14], 0);
    r[0] = 0;
    goto done;
first_slice:
    r[13] = r[0];
    f.st32(sr::kBuffer, r[13]);
    f.st8(sr::kBufferReady, 1);
    r[12] = slice_of(f.ld32(sr::kSectorsTotal));
read_loop:
    r[4] = f.ld32(r[14]);
    r[5] = r[12];
    r[6] = r[13];
    f.call(0x8c02071a, fn_8c02071a, kRead);
read:
    if (r[0] == sr::kTransferFailed) {
        f.loop_head(kReadLoop);
        goto read_loop;
    }
    f.st8(sr::kFirstRead, 1);
    f.st32(sr::kSectorsDone, f.ld32(sr::kSectorsDone) + r[12]);
    if (s32(f.ld32(sr::kSectorsDone)) < s32(f.ld32(sr::kSectorsTotal))) goto buffer;
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kCompleteCleared);
complete_cleared:
    f.st8(sr::kFirstRead, 1);
    f.st8(sr::kDone, 1);
    r[4] = f.ld32(r[14]);
    f.call(0x8c020450, fn_8c020450, kCompleteClosed);
complete_closed:
    f.st32(r[14], 0);
buffer:
    r[0] = r[13];
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e921a) {
    constexpr u32 kStepped = 0x8c0e9226;
    Fn f(ctx, mem, resume_pc, 0x8c0e921a);
    switch (f.at()) {
    case 0x8c0e921a: goto entry;
    case kStepped: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0e9238, fn_8c0e9238, kStepped);
stepped:
    ctx.pr = f.pop();
    return f.rts();
}

// Read step body: r14 the file word's address, r13 the destination, r12 the slice.
TAVUN_FUNCTION(fn_8c0e9238) {
    constexpr u32 kReadLoop = 0x8c0e9280, kRead = 0x8c0e9290, kCleared = 0x8c0e92d0,
                  kClosed = 0x8c0e92f0;
    Fn f(ctx, mem, resume_pc, 0x8c0e9238);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9238: goto entry;
    case kReadLoop: goto read_loop;
    case kRead: goto read;
    case kCleared: goto cleared;
    case kClosed: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(sr::kDone) != 0) {
        r[0] = 1;
        goto done;
    }
    if (f.ld32(r[14]) == 0 || f.ld32(sr::kBuffer) == 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[1] = f.ld32(sr::kSectorsDone);
    r[13] = f.ld32(sr::kBuffer) + (r[1] << sr::kSectorShift);
    r[12] = slice_of(f.ld32(sr::kSectorsTotal) - r[1]);
    if (s32(r[12]) <= 0) goto advance;
read_loop:
    r[4] = f.ld32(r[14]);
    r[5] = r[12];
    r[6] = r[13];
    f.call(0x8c02071a, fn_8c02071a, kRead);
read:
    if (r[0] == sr::kTransferFailed) {
        f.loop_head(kReadLoop);
        goto read_loop;
    }
    if (r[0] != 0) {
        r[0] = u32(-1);
        goto done;
    }
advance:
    f.st32(sr::kSectorsDone, f.ld32(sr::kSectorsDone) + r[12]);
    if (s32(f.ld32(sr::kSectorsDone)) < s32(f.ld32(sr::kSectorsTotal))) {
        r[0] = 0;
        goto done;
    }
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kCleared);
cleared:
    f.st8(sr::kDone, 1);
    r[0] = 1;
    if (f.ld8(sr::kKeepOpen) != 0) goto done;
    r[4] = f.ld32(r[14]);
    f.call(0x8c020450, fn_8c020450, kClosed);
closed:
    f.st32(r[14], 0);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9354) {
    constexpr u32 kClosed = 0x8c0e9370;
    Fn f(ctx, mem, resume_pc, 0x8c0e9354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9354: goto entry;
    case kClosed: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14]) == 0) goto state;
    r[4] = f.ld32(r[14]);
    f.call(0x8c020450, fn_8c020450, kClosed);
closed:
    f.st32(r[14], 0);
state:
    f.st32(sr::kSectorsDone, 0);
    f.st32(sr::kSectorsTotal, 0);
    f.st8(sr::kBufferReady, 0);
    f.st32(sr::kBuffer, 0);
    f.st8(sr::kKeepOpen, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9550) {
    constexpr u32 kOpened = 0x8c0e955c;
    Fn f(ctx, mem, resume_pc, 0x8c0e9550);
    switch (f.at()) {
    case 0x8c0e9550: goto entry;
    case kOpened: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0e95ac, fn_8c0e95ac, kOpened);
opened:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e956e) {
    constexpr u32 kOpened = 0x8c0e9584;
    Fn f(ctx, mem, resume_pc, 0x8c0e956e);
    switch (f.at()) {
    case 0x8c0e956e: goto entry;
    case kOpened: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st8(sr::kKeepOpen, 1);
    f.r[5] = 0;
    f.call(0x8c020168, fn_8c020168, kOpened);
opened:
    ctx.pr = f.pop();
    return f.rts();
}

// Range open body: r14 the file word's address, r13 the offset, r12 the count, r11 the first
// slice, r10 the buffer.
TAVUN_FUNCTION(fn_8c0e95ac) {
    constexpr u32 kCleared = 0x8c0e95c8, kNoFileCleared = 0x8c0e95d4, kAllocated = 0x8c0e95e8,
                  kFilled = 0x8c0e9610, kSought = 0x8c0e9628, kReadLoop = 0x8c0e9630,
                  kRead = 0x8c0e9640;
    Fn f(ctx, mem, resume_pc, 0x8c0e95ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e95ac: goto entry;
    case kCleared: goto cleared;
    case kNoFileCleared: goto no_file_cleared;
    case kAllocated: goto allocated;
    case kFilled: goto filled;
    case kSought: goto sought;
    case kReadLoop: goto read_loop;
    case kRead: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kCleared);
cleared:
    if (f.ld32(r[14]) != 0) goto sized;
    f.call(0x8c0e8fb8, fn_8c0e8fb8, kNoFileCleared);
no_file_cleared:
    r[0] = 0;
    goto done;
sized:
    f.st32(sr::kSectorsTotal, r[12]);
    r[4] = r[12] << sr::kSectorShift;
    f.call(0x8c0e9740, fn_8c0e9740, kAllocated);
allocated:
    if (r[0] == 0) goto done;
    r[10] = r[0];
    f.st32(sr::kBuffer, r[10]);
    f.st8(sr::kBufferReady, 1);
    r[11] = slice_of(r[12]);
    if (r[12] == 0) goto seek;
    r[4] = r[10];
    r[5] = 0;
    r[6] = r[12] << 6;  // 32-byte blocks
    f.call(0x8c022b78, fn_8c022b78, kFilled);
filled:
seek:
    r[4] = f.ld32(r[14]);
    r[5] = r[13];
    r[6] = 1;
    f.call(0x8c0208b8, fn_8c0208b8, kSought);
sought:
read_loop:
    r[4] = f.ld32(r[14]);
    r[5] = r[11];
    r[6] = r[10];
    f.call(0x8c02071a, fn_8c02071a, kRead);
read:
    if (r[0] == sr::kTransferFailed) {
        f.loop_head(kReadLoop);
        goto read_loop;
    }
    f.st8(sr::kFirstRead, 1);
    f.st32(sr::kSectorsDone, f.ld32(sr::kSectorsDone) + r[11]);
    if (s32(f.ld32(sr::kSectorsDone)) >= s32(f.ld32(sr::kSectorsTotal))) {
        f.st8(sr::kFirstRead, 1);
        f.st8(sr::kDone, 1);
    }
    r[0] = r[10];
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e96f2) {
    constexpr u32 kArenaFreed = 0x8c0e9710, kHeapFreed = 0x8c0e971c;
    Fn f(ctx, mem, resume_pc, 0x8c0e96f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e96f2: goto entry;
    case kArenaFreed: goto freed;
    case kHeapFreed: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14]) == 0) goto done;
    r[5] = f.ld32(r[14]);
    r[4] = f.ld32(sr::kArena);
    if (r[4] != 0) {
        f.call(0x8c0236fc, fn_8c0236fc, kArenaFreed);
    } else {
        r[4] = r[5];
        f.call(0x8c021a08, fn_8c021a08, kHeapFreed);
    }
freed:
    f.st32(r[14], 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9740) {
    constexpr u32 kArenaAllocated = 0x8c0e9760, kHeapAllocated = 0x8c0e976c;
    Fn f(ctx, mem, resume_pc, 0x8c0e9740);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9740: goto entry;
    case kArenaAllocated: goto allocated;
    case kHeapAllocated: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = f.ld32(sr::kArena);
    if (r[4] != 0) {
        f.call(0x8c02364e, fn_8c02364e, kArenaAllocated);
    } else {
        r[4] = r[5];
        f.call(0x8c02193a, fn_8c02193a, kHeapAllocated);
    }
allocated:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e8fb8, fn_8c0e8fb8, 0x8c0e8fe0),
    TAVUN_ROW(0x8c0e8fe0, fn_8c0e8fe0, 0x8c0e9028),
    TAVUN_ROW(0x8c0e9028, fn_8c0e9028, 0x8c0e9048),
    TAVUN_ROW(0x8c0e9048, fn_8c0e9048, 0x8c0e9080),
    TAVUN_ROW(0x8c0e9080, fn_8c0e9080, 0x8c0e921a),
    TAVUN_ROW(0x8c0e921a, fn_8c0e921a, 0x8c0e9238),
    TAVUN_ROW(0x8c0e9238, fn_8c0e9238, 0x8c0e9354),
    TAVUN_ROW(0x8c0e9354, fn_8c0e9354, 0x8c0e93b0),
    TAVUN_ROW(0x8c0e9550, fn_8c0e9550, 0x8c0e956e),
    TAVUN_ROW(0x8c0e956e, fn_8c0e956e, 0x8c0e95ac),
    TAVUN_ROW(0x8c0e95ac, fn_8c0e95ac, 0x8c0e96f2),
    TAVUN_ROW(0x8c0e96f2, fn_8c0e96f2, 0x8c0e9740),
    TAVUN_ROW(0x8c0e9740, fn_8c0e9740, 0x8c0e978c),
};

}  // namespace orvex::gen
