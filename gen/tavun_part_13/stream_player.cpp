// The stream player. Its task ends by clearing stream_file_copy too: the file it names has been
// closed by then, and a later stop must not close it again. A start whose task cannot be created
// opens nothing and reports the stream failed.
#include "gen/tavun_part_13/stream_player.h"

#include "gen/records/guest_main.h"
#include "gen/records/stream_reader.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace sr = stream_reader;
constexpr u32 kFailed = 0xff;
}  // namespace

// r14 the work record (its file word first), r13 the frame's start tick, r12 the budget in
// ticks, r11 the task.
TAVUN_FUNCTION(fn_8c0e93b0) {
    constexpr u32 kBudgetKnown = 0x8c0e93e0, kStepLoop = 0x8c0e93e4, kStepped = 0x8c0e93f0,
                  kNowRead = 0x8c0e93f8, kElapsedRead = 0x8c0e9404, kReleased = 0x8c0e9440,
                  kDeleted = 0x8c0e9450;
    Fn f(ctx, mem, resume_pc, 0x8c0e93b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e93b0: goto entry;
    case kBudgetKnown: goto budget_known;
    case kStepLoop: goto step;
    case kStepped: goto stepped;
    case kNowRead: goto now_read;
    case kElapsedRead: goto elapsed_read;
    case kReleased: goto released;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[11] = r[4];
    r[13] = f.ld32(guest_main::kFrameTicks);
    r[14] = f.ld32(r[11] + task::kData);
    if (f.ld8(sr::kStopRequest) != 0) {
        f.st32(sr::kBuffer, 0);
        f.st32(r[14] + sr::kTaskFile, 0);
        goto end;
    }
    r[4] = f.ld32(r[14] + sr::kTaskBudgetUs);
    f.call(0x8c021e42, fn_8c021e42, kBudgetKnown);
budget_known:
    r[12] = r[0];
step:
    r[4] = r[14] + sr::kTaskFile;
    f.call(0x8c0e921a, fn_8c0e921a, kStepped);
stepped:
    if (s8(r[0]) != 0) goto outcome;
    f.call(0x8c021dfe, timer_get_ticks, kNowRead);
now_read:
    r[5] = r[0];
    r[4] = r[13];
    f.call(0x8c021e08, timer_elapsed_ticks, kElapsedRead);
elapsed_read:
    if (r[0] < r[12]) {
        f.loop_head(kStepLoop);
        goto step;
    }
    goto done;
outcome:
    if (s8(r[0]) == -1) {
        f.st8(sr::kStatus, kFailed);
    } else {
        f.st32(sr::kBuffer, 0);
        f.st8(sr::kStatus, 1);
    }
end:
    r[4] = r[14] + sr::kTaskFile;
    f.call(0x8c0e9354, fn_8c0e9354, kReleased);
released:
    f.st32(sr::kFileCopy, 0);
    r[4] = r[11];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    f.st8(sr::kDone, 1);
    f.st8(sr::kStopRequest, 0);
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9478) {
    Fn f(ctx, mem, resume_pc, 0x8c0e9478);
    switch (f.at()) {
    case 0x8c0e9478: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld8(sr::kStatus);
    return f.rts();
}

// Start: r14 the name, r13 the budget, r12 the work record; the task's user word goes on the
// stack for the create.
TAVUN_FUNCTION(fn_8c0e9498) {
    constexpr u32 kCreated = 0x8c0e94c4, kOpened = 0x8c0e94f0;
    Fn f(ctx, mem, resume_pc, 0x8c0e9498);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e9498: goto entry;
    case kCreated: goto created;
    case kOpened: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    f.st8(sr::kDone, 0);
    r[14] = r[4];
    r[13] = r[6];
    r[6] = r[5] & 0xffff;
    r[4] = 0x8c0e93b0;
    r[5] = sr::kTaskName;
    r[7] = sr::kTaskDataSize;
    f.push(0);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    if (r[0] == 0) {
        f.st8(sr::kStatus, kFailed);
        goto done;
    }
    r[12] = f.ld32(r[0] + task::kData);
    f.st32(r[12] + sr::kTaskBudgetUs, r[13]);
    f.st32(r[12] + sr::kTaskFile, 0);
    f.st8(sr::kStopRequest, 0);
    r[4] = r[14];
    r[5] = r[12] + sr::kTaskFile;
    f.call(0x8c0e9048, fn_8c0e9048, kOpened);
opened:
    f.st32(sr::kBuffer, r[0]);
    f.st8(sr::kStatus, 0);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9518) {
    Fn f(ctx, mem, resume_pc, 0x8c0e9518);
    switch (f.at()) {
    case 0x8c0e9518: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(sr::kBuffer);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e9528) {
    constexpr u32 kReleased = 0x8c0e9534;
    Fn f(ctx, mem, resume_pc, 0x8c0e9528);
    switch (f.at()) {
    case 0x8c0e9528: goto entry;
    case kReleased: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.r[4] = sr::kFileCopy;
    f.call(0x8c0e9354, fn_8c0e9354, kReleased);
released:
    f.st8(sr::kStopRequest, 1);
    f.st8(sr::kDone, 1);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e93b0, fn_8c0e93b0, 0x8c0e9478),
    TAVUN_ROW(0x8c0e9478, fn_8c0e9478, 0x8c0e9498),
    TAVUN_ROW(0x8c0e9498, fn_8c0e9498, 0x8c0e9518),
    TAVUN_ROW(0x8c0e9518, fn_8c0e9518, 0x8c0e9528),
    TAVUN_ROW(0x8c0e9528, fn_8c0e9528, 0x8c0e9550),
};

}  // namespace orvex::gen
