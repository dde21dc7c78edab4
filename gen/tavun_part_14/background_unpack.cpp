// The background unpack. The handler entry, its one-jump back edge and the group loop share one
// native body and one guest frame (slots in records/unpack.h): the back edge is a loop head, so
// the native stack stays flat however many groups a slice decodes, and every value the loop
// needs lives in the frame or the job.
//
// The job record holds no bounds of its buffer, so the starts note each job's buffer here, on the
// host; the loop drops writes outside it and reads 0 for match sources before it. A job with no
// note (set up by other means) runs unbounded. The note goes at completion or cancel. A start
// whose task cannot be created gives its buffer back and returns 0.
#include "gen/tavun_part_14/background_unpack.h"

#include <map>

#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/records/unpack.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/tavun_part_14/unpack_group.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fr = unpack::task_frame;

struct Buffer {
    u32 lo, hi;
};
std::map<u32, Buffer>& job_buffers() {
    static std::map<u32, Buffer> buffers;
    return buffers;
}
void note_buffer(u32 job, u32 buffer, u32 size) { job_buffers()[job] = {buffer, buffer + size}; }
void forget_buffer(u32 job) { job_buffers().erase(job); }

// The job of a start: r10 the work record, r14 the block, r13 the budget, r11 the buffer.
void fill_job(Fn& f, u32 on_done) {
    u32* r = f.r;
    f.st8(r[10] + unpack::kJobFlag, 0);
    f.st32(r[10] + unpack::kJobRemaining, f.ld32(r[14]));
    f.st32(r[10] + unpack::kJobSrc, r[14] + 4);
    f.st32(r[10] + unpack::kJobDst, r[11]);
    f.st32(r[10] + unpack::kJobBudget, r[13]);
    f.st32(r[10] + unpack::kJobOnDone, on_done);
    f.st8(unpack::kStatus, 0);
    note_buffer(r[10], r[11], unpack::buffer_size(f.ld32(r[14])));
}

// Task create for the unpack handler, with the user word 0 on the stack.
void create_task(Fn& f, u32 ret) {
    u32* r = f.r;
    r[4] = 0x8c0ec3dc;
    r[5] = unpack::kTaskName;
    r[6] = unpack::kTaskList;
    r[7] = unpack::kJobSize;
    f.push(0);
    f.call(0x8c079918, fn_8c079918, ret);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ebed0) {
    Fn f(ctx, mem, resume_pc, 0x8c0ebed0);
    switch (f.at()) {
    case 0x8c0ebed0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(unpack::kStatus, unpack::kFinished);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ebeda) {
    Fn f(ctx, mem, resume_pc, 0x8c0ebeda);
    switch (f.at()) {
    case 0x8c0ebeda: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld8(unpack::kStatus) & unpack::kFinished;
    return f.rts();
}

// Start from the heap: r14 the block, r13 the budget, r11 the buffer, r10 the job.
TAVUN_FUNCTION(fn_8c0ec168) {
    constexpr u32 kAllocated = 0x8c0ec18c, kCleared = 0x8c0ec1b0, kCreated = 0x8c0ec1d0,
                  kReleased = 0x8c0ec1e0;
    Fn f(ctx, mem, resume_pc, 0x8c0ec168);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ec168: goto entry;
    case kAllocated: goto allocated;
    case kCleared: goto cleared;
    case kCreated: goto created;
    case kReleased: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = unpack::buffer_size(f.ld32(r[14]));
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    f.st8(unpack::kCancel, 0);
    if (r[0] == 0) goto done;
    r[11] = r[0];
    r[4] = r[11];
    r[5] = 0;
    r[6] = (f.ld32(r[14]) + 32) >> 5;
    f.call(0x8c022b78, fn_8c022b78, kCleared);
cleared:
    create_task(f, kCreated);
created:
    r[15] += 4;
    if (r[0] == 0) {
        r[4] = r[11];
        f.call(0x8c021a08, fn_8c021a08, kReleased);
        goto released;
    }
    r[10] = f.ld32(r[0] + task::kData);
    fill_job(f, 0);
    r[0] = r[11];
    goto done;
released:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Start from an arena: as from the heap, with r12 the on_done routine and r9 the arena.
TAVUN_FUNCTION(fn_8c0ec244) {
    constexpr u32 kAllocated = 0x8c0ec270, kCleared = 0x8c0ec290, kCreated = 0x8c0ec2b0,
                  kReleased = 0x8c0ec2c0;
    Fn f(ctx, mem, resume_pc, 0x8c0ec244);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ec244: goto entry;
    case kAllocated: goto allocated;
    case kCleared: goto cleared;
    case kCreated: goto created;
    case kReleased: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[9] = r[6];
    r[4] = r[6];
    r[5] = unpack::buffer_size(f.ld32(r[14]));
    f.call(0x8c02364e, fn_8c02364e, kAllocated);
allocated:
    if (r[0] == 0) goto done;
    r[11] = r[0];
    f.st8(unpack::kCancel, 0);
    r[4] = r[11];
    r[5] = 0;
    r[6] = (f.ld32(r[14]) + 32) >> 5;
    f.call(0x8c022b78, fn_8c022b78, kCleared);
cleared:
    create_task(f, kCreated);
created:
    r[15] += 4;
    if (r[0] == 0) {
        r[4] = r[9];
        r[5] = r[11];
        f.call(0x8c0236fc, fn_8c0236fc, kReleased);
        goto released;
    }
    r[10] = f.ld32(r[0] + task::kData);
    fill_job(f, r[12]);
    r[0] = r[11];
    goto done;
released:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Deferred start: r14 the task, r13 the pending block.
TAVUN_FUNCTION(fn_8c0ec31e) {
    constexpr u32 kAllocated = 0x8c0ec344, kHandedOver = 0x8c0ec380;
    Fn f(ctx, mem, resume_pc, 0x8c0ec31e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ec31e: goto entry;
    case kAllocated: goto allocated;
    case kHandedOver: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(unpack::kPendingBlock);
    f.st32(unpack::kPendingBlock, 0);
    f.st32(f.ld32(r[14] + task::kData) + unpack::kJobRemaining, f.ld32(r[13]));
    r[4] = unpack::buffer_size(f.ld32(r[13]));
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    if (r[0] == 0) {
        f.st8(unpack::kStatus, f.ld8(unpack::kStatus) | unpack::kNoMemory);
        r[4] = 0x8c0ed4de;
    } else {
        f.st32(unpack::kBuffer, r[0]);
        r[1] = f.ld32(r[14] + task::kData);
        f.st32(r[1] + unpack::kJobDst, r[0]);
        f.st32(r[1] + unpack::kJobSrc, r[13] + 4);
        note_buffer(r[1], r[0], unpack::buffer_size(f.ld32(r[13])));
        r[4] = 0x8c0ec3dc;
    }
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandedOver);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ec3b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0ec3b6);
    switch (f.at()) {
    case 0x8c0ec3b6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(unpack::kCancel, 1);
    f.st8(unpack::kStatus, f.ld8(unpack::kStatus) | unpack::kFinished);
    return f.rts();
}

namespace {
constexpr u32 kEntry = 0x8c0ec3dc, kLoop = 0x8c0ec46c, kBackEdge = 0x8c0ed4d0;
// Call returns: the cancel path's delete in the entry's row, the rest in the loop's.
constexpr u32 kCancelDeleted = 0x8c0ec440, kNowRead = 0x8c0ed400, kElapsedRead = 0x8c0ed410,
              kDeleted = 0x8c0ed480, kDoneCalled = 0x8c0ed4a0;

// The handler: its entry builds the frame, the loop decodes a group per pass and ends the
// handler. Stores carry the address of the row their block lies in.
void unpack_handler(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case kEntry: goto entry;
    case kCancelDeleted: goto cancel_deleted;
    case kLoop: goto group;
    case kNowRead: goto now_read;
    case kElapsedRead: goto elapsed_read;
    case kDeleted: goto deleted;
    case kDoneCalled: goto leave;
    case kBackEdge: goto back_edge;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kEntry, ctx.pr);
    r[15] -= fr::kSize;
    f.st32_at(kEntry, r[15] + fr::kTask, r[4]);
    f.st32_at(kEntry, r[15] + fr::kFrameStart, f.ld32(guest_main::kFrameTicks));
    f.st32_at(kEntry, r[15] + fr::kStatusBase, unpack::kStatusBase);
    r[1] = f.ld32(r[4] + task::kData);
    if (f.ld8(unpack::kCancel) != 0) {
        f.st8_at(kEntry, unpack::kStatus, f.ld8(unpack::kStatus) | unpack::kFinished);
        f.st8_at(kEntry, r[1] + unpack::kJobFlag, 0);
        for (u32 field : {unpack::kJobRemaining, unpack::kJobSrc, unpack::kJobBudget,
                          unpack::kJobSpare, unpack::kJobOnDone})
            f.st32_at(kEntry, r[1] + field, 0);
        forget_buffer(r[1]);
        f.call(0x8c079a54, fn_8c079a54, kCancelDeleted);
        goto cancel_deleted;
    }
    f.st32_at(kEntry, r[15] + fr::kJob, r[1]);
    f.st32_at(kEntry, r[15] + fr::kBudget, f.ld32(r[1] + unpack::kJobBudget));
    f.st32_at(kEntry, r[15] + fr::kInput, f.ld32(r[1] + unpack::kJobSrc));
    f.st32_at(kEntry, r[15] + fr::kOutput, f.ld32(r[1] + unpack::kJobDst));
back_edge:
    // pr as the handler's caller left it, so that a run resumed at the loop head (a fresh call
    // of the loop's row) ends with an ordinary return.
    ctx.pr = f.ld32(r[15] + fr::kSize);
    r[1] = kLoop;
    f.loop_head(kLoop);
group: {
    r[2] = f.ld32(r[15] + fr::kJob);
    const auto known = job_buffers().find(r[2]);
    GroupPlaces places{};
    places.pc = kLoop;
    places.input = r[15] + fr::kInput;
    places.output = r[15] + fr::kOutput;
    places.source = r[15] + fr::kSource;
    places.control = r[15] + fr::kControl;
    places.match_byte = r[15] + fr::kMatchByte;
    places.length = r[15] + fr::kMatchLength;
    places.remaining = r[2] + unpack::kJobRemaining;
    places.bounded = known != job_buffers().end();
    if (places.bounded) {
        places.lo = known->second.lo;
        places.hi = known->second.hi;
    }
    decode_group(f, places);
}
    r[2] = f.ld32(r[15] + fr::kJob);
    if (s32(f.ld32(r[2] + unpack::kJobRemaining)) <= 0) goto complete;
    f.call(0x8c021dfe, timer_get_ticks, kNowRead);
now_read:
    r[5] = r[0];
    r[4] = f.ld32(r[15] + fr::kFrameStart);
    f.call(0x8c021e08, timer_elapsed_ticks, kElapsedRead);
elapsed_read:
    f.st32_at(kLoop, r[15] + fr::kElapsed, r[0]);
    if (r[0] < f.ld32(r[15] + fr::kBudget)) goto back_edge;
    r[2] = f.ld32(r[15] + fr::kJob);
    f.st32_at(kLoop, r[2] + unpack::kJobDst, f.ld32(r[15] + fr::kOutput));
    f.st32_at(kLoop, r[2] + unpack::kJobSrc, f.ld32(r[15] + fr::kInput));
    goto leave;
complete:
    f.st32_at(kLoop, r[2] + unpack::kJobDst, f.ld32(r[15] + fr::kOutput));
    r[1] = f.ld32(r[15] + fr::kStatusBase);
    f.st8_at(kLoop, r[1] + unpack::kStatusOffset, f.ld8(r[1] + unpack::kStatusOffset) | unpack::kFinished);
    // on_done outlives the job: it waits in the match source slot, unused from here on.
    f.st32_at(kLoop, r[15] + fr::kSource, f.ld32(r[2] + unpack::kJobOnDone));
    for (u32 field : {unpack::kJobBudget, unpack::kJobSpare, unpack::kJobRemaining})
        f.st32_at(kLoop, r[2] + field, 0);
    f.st8_at(kLoop, r[2] + unpack::kJobFlag, 0);
    f.st32_at(kLoop, r[2] + unpack::kJobOnDone, 0);
    f.st32_at(kLoop, r[2] + unpack::kJobSrc, 0);
    forget_buffer(r[2]);
    r[4] = f.ld32(r[15] + fr::kTask);
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    r[0] = f.ld32(r[15] + fr::kSource);
    if (r[0] != 0) f.call_reg(r[0], kDoneCalled);
    goto leave;
cancel_deleted:
leave:
    r[15] += fr::kSize;
    ctx.pr = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ec3dc) { shared_row<kEntry, unpack_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ec46c) { shared_row<kLoop, unpack_handler>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ed4d0) { shared_row<kBackEdge, unpack_handler>(ctx, mem, resume_pc); }

// Empty handler: its one store is the argument into a local nothing reads.
TAVUN_FUNCTION(fn_8c0ed4de) {
    Fn f(ctx, mem, resume_pc, 0x8c0ed4de);
    switch (f.at()) {
    case 0x8c0ed4de: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[15] - 4, f.r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ebed0, fn_8c0ebed0, 0x8c0ebeda),
    TAVUN_ROW(0x8c0ebeda, fn_8c0ebeda, 0x8c0ebeec),
    TAVUN_ROW(0x8c0ec168, fn_8c0ec168, 0x8c0ec244),
    TAVUN_ROW(0x8c0ec244, fn_8c0ec244, 0x8c0ec31e),
    TAVUN_ROW(0x8c0ec31e, fn_8c0ec31e, 0x8c0ec3b6),
    TAVUN_ROW(0x8c0ec3b6, fn_8c0ec3b6, 0x8c0ec3dc),
    TAVUN_ROW(0x8c0ec3dc, fn_8c0ec3dc, 0x8c0ec46c),
    TAVUN_ROW(0x8c0ec46c, fn_8c0ec46c, 0x8c0ed4d0),
    TAVUN_ROW(0x8c0ed4d0, fn_8c0ed4d0, 0x8c0ed4de),
    TAVUN_ROW(0x8c0ed4de, fn_8c0ed4de, 0x8c0ed4f4),
};

}  // namespace orvex::gen
