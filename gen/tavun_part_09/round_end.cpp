// Round-end announcements: the finish or time-over element plays, then the task hands over to
// the result announcement (which shows the winner, its untouched-team form or the draw) and
// reports each stage through fight_flags bits.
#include "gen/tavun_part_09/round_end.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;

void prepare_start(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 1;
    f.r[6] = fd::kElementGroup;
}
void set_state(Fn& f, u32 state) { f.st8(f.r[13] + fd::kAnnounceState, state); }
void raise(Fn& f, u32 bits) { f.st32(fd::kFightFlags, f.ld32(fd::kFightFlags) | bits); }
// The result announcement's creation; its stacked user word 0 is pushed here.
void prepare_create_result(Fn& f) {
    f.push(0);
    f.r[4] = 0x8c0a87c0;
    f.r[5] = fd::kResultTaskName;
    f.r[6] = fd::kAnnounceTaskList;
    f.r[7] = fd::kAnnounceWorkSize;
}
// After the creation: the user word is removed, and the new task's state is set to 0 only when
// a task was created (a full task pool gives 0, and nothing is written through it).
void start_result(Fn& f) {
    f.r[15] += 4;
    if (f.r[0] != 0) f.st8(f.ld32(f.r[0] + task::kData) + fd::kAnnounceState, 0);
}
void or16(Fn& f, u32 a, u32 bits) { f.st16(a, f.ld16(a) | bits); }
u32 state(Fn& f) { return f.ld8(f.r[13] + fd::kAnnounceState) & 0xff; }

// The finish element of states 16-80 (by the winner's b2b, 80 the draw).
u32 finish_element(u32 state) {
    switch (state) {
    case 16: return 9;
    case 32: return 11;
    case 48: return 12;
    case 64: return 13;
    default: return 10;
    }
}
// The result element of states 16-64 (side 0 untouched or not, side 1 untouched or not, a
// winner whose human byte is 2, the draw).
u32 result_element(u32 state) {
    switch (state) {
    case 16: return 19;
    case 17: return 16;
    case 32: return 20;
    case 33: return 17;
    case 48: return 18;
    default: return 15;
    }
}

}  // namespace

// r14 = the task, r13 = its work record.
TAVUN_FUNCTION(fn_8c0a8430) {
    constexpr u32 kStarted = 0x8c0a8460;
    constexpr u32 kTested = 0x8c0a8474;
    constexpr u32 kCreated = 0x8c0a84a0;
    constexpr u32 kDeleted = 0x8c0a84bc;
    Fn f(ctx, mem, resume_pc, 0x8c0a8430);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a8430: goto entry;
    case kStarted: goto started;
    case kTested: goto tested;
    case kCreated: goto created;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    switch (state(f)) {
    case 0: goto start;
    case 1: goto wait;
    case 2: goto hand_over;
    default: goto out;
    }
start:
    prepare_start(f, 14);
    f.call(0x8c06154c, fn_8c06154c, kStarted);
started:
    set_state(f, 1);
wait:
    r[4] = 14;
    r[5] = fd::kElementGroup;
    f.call(0x8c06175a, fn_8c06175a, kTested);
tested:
    if (r[0] != 0) set_state(f, 2);
    goto out;
hand_over:
    prepare_create_result(f);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    start_result(f);
    raise(f, fd::kTimeOverRan);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the task, r13 = its work record.
TAVUN_FUNCTION(fn_8c0a84d8) {
    constexpr u32 kStreamStopped = 0x8c0a8584;
    constexpr u32 kOpeningStarted = 0x8c0a85c4;
    constexpr u32 kFinishStarted = 0x8c0a85e4;
    constexpr u32 kTested = 0x8c0a8624;
    constexpr u32 kCreated = 0x8c0a86c4;
    constexpr u32 kDeleted = 0x8c0a86e4;
    Fn f(ctx, mem, resume_pc, 0x8c0a84d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a84d8: goto entry;
    case kStreamStopped: goto out;
    case kOpeningStarted: goto opening_started;
    case kFinishStarted: goto finish_started;
    case kTested: goto tested;
    case kCreated: goto created;
    case kDeleted: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    switch (state(f)) {
    case 0: goto choose;
    case 16:
    case 32:
    case 48:
    case 64:
    case 80: goto show;
    case 96: goto wait;
    case 112: goto hand_over;
    default: goto out;
    }
choose:
    // The finish element by the winner's b2b (0-3), or the draw's; b2b above 3 chooses nothing.
    r[1] = f.ld8(fd::kRoundResult) & 0xff;
    if (r[1] <= 1) {
        r[2] = f.ld8(player::record(r[1]) + player::kB2b) & 0xff;
        if (r[2] <= 3) set_state(f, 16 * (r[2] + 1));
    } else {
        set_state(f, 80);
    }
    or16(f, fd::kStageFlags, fd::kStageHold);
    or16(f, player::record(0) + player::kFlags12, fd::kFinishShown);
    or16(f, player::record(1) + player::kFlags12, fd::kFinishShown);
    f.st32(fd::kPaletteCycleHold, f.ld32(fd::kPaletteCycleHold) | 1);
    f.call(0x8c0a2038, fn_8c0a2038, kStreamStopped);
    goto out;
show:
    prepare_start(f, 53);
    f.call(0x8c06154c, fn_8c06154c, kOpeningStarted);
opening_started:
    prepare_start(f, finish_element(state(f)));
    f.call(0x8c06154c, fn_8c06154c, kFinishStarted);
finish_started:
    f.st8(r[13] + fd::kAnnounceAwaited, finish_element(state(f)));
    set_state(f, 96);
    goto out;
wait:
    r[4] = f.ld8(r[13] + fd::kAnnounceAwaited) & 0xff;
    r[5] = fd::kElementGroup;
    f.call(0x8c06175a, fn_8c06175a, kTested);
tested:
    if (r[0] == 0) goto out;
    set_state(f, 112);
    or16(f, player::record(0) + player::kFlags12, fd::kFinishEnded);
    or16(f, player::record(1) + player::kFlags12, fd::kFinishEnded);
    f.st16(fd::kStageFlags, f.ld16(fd::kStageFlags) & 0xffdf);
    f.st32(fd::kPaletteCycleHold, f.ld32(fd::kPaletteCycleHold) & 0xfffffffe);
    goto out;
hand_over:
    if ((f.ld32(fd::kFightFlags) & fd::kFinishMayEnd) == 0) goto out;
    prepare_create_result(f);
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    start_result(f);
    raise(f, fd::kFinishRan);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the task, r13 = its work record, r12 = the winning side while choosing.
TAVUN_FUNCTION(fn_8c0a87c0) {
    constexpr u32 kTotalled = 0x8c0a8844;
    constexpr u32 kStarted = 0x8c0a88e4;
    constexpr u32 kTested = 0x8c0a8924;
    constexpr u32 kDeleted = 0x8c0a8964;
    Fn f(ctx, mem, resume_pc, 0x8c0a87c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a87c0: goto entry;
    case kTotalled: goto totalled;
    case kStarted: goto started;
    case kTested: goto tested;
    case kDeleted: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    switch (state(f)) {
    case 0: goto choose;
    case 16:
    case 17:
    case 32:
    case 33:
    case 48:
    case 64: goto show;
    case 80: goto wait;
    case 96: goto end;
    default: goto out;
    }
choose:
    r[12] = f.ld8(fd::kRoundResult) & 0xff;
    if (r[12] > 1) {
        set_state(f, 64);
        goto chosen;
    }
    if ((f.ld8(player::record(r[12]) + player::kHuman) & 0xff) == 2) {
        set_state(f, 48);
        goto chosen;
    }
    r[4] = r[12];
    f.call(0x8c0a3a60, fn_8c0a3a60, kTotalled);
totalled:
    set_state(f, 16 * (r[12] + 1) + ((r[0] & 0xffff) == fd::kUntouchedTeam ? 0 : 1));
chosen:
    raise(f, fd::kResultChosen);
    goto out;
show:
    prepare_start(f, result_element(state(f)));
    f.call(0x8c06154c, fn_8c06154c, kStarted);
started:
    f.st8(r[13] + fd::kAnnounceAwaited, result_element(state(f)));
    set_state(f, 80);
    goto out;
wait:
    r[4] = f.ld8(r[13] + fd::kAnnounceAwaited) & 0xff;
    r[5] = fd::kElementGroup;
    f.call(0x8c06175a, fn_8c06175a, kTested);
tested:
    if (r[0] != 0) set_state(f, 96);
    goto out;
end:
    raise(f, fd::kResultEnded);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
out:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a8430, fn_8c0a8430, 0x8c0a84d8),
    TAVUN_ROW(0x8c0a84d8, fn_8c0a84d8, 0x8c0a87c0),
    TAVUN_ROW(0x8c0a87c0, fn_8c0a87c0, 0x8c0a89cc),
};

}  // namespace orvex::gen
