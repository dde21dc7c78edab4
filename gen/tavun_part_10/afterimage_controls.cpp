// The afterimage task's start and the controls on its record. The record is found through the
// fighter's word of PlayerRecord.afterimage_task; a fighter without one is left alone.
#include "gen/tavun_part_10/afterimage_controls.h"

#include "gen/records/afterimage.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace afterimage;

// The record of the descriptor's side (bits 2-3) and team slot (bits 4-5).
TAVUN_FUNCTION(fn_8c0b6cec) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6cec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6cec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = task_word((r[4] >> 2) & 3, (r[4] >> 4) & 3);
    r[0] = f.ld32(r[1]);
    if (r[0] != 0) r[0] = f.ld32(r[0] + task::kData);
    return f.rts();
}

// Pushes pr, then a 16-byte frame: +0 the user word handed to the create, +4 the descriptor,
// +8 the fighter task, +12 the new task. When no task could be created it stores nothing and
// returns 0 (the caller then keeps no afterimage task for the fighter).
TAVUN_FUNCTION(fn_8c0b6d3c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6d3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6d3c: goto entry;
    case 0x8c0b6d62: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[4]);
    r[4] = kHandler;
    r[5] = kTaskName;
    r[6] = kTaskList;
    r[7] = kRecordSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0b6d62);
created:
    f.st32(r[15] + 12, r[0]);
    if (r[0] != 0) {
        r[1] = f.ld32(r[0] + task::kData);
        f.st32(r[1] + kDescriptor, f.ld32(r[15] + 4));
        f.st16(r[1] + kMode, 0);
        f.st16(r[1] + kLifetime, 0);
        f.st16(r[1] + kSpawnTimer, 0);
        f.st16(r[1] + kSpawnInterval, 0);
        f.st16(r[1] + kTrailCount, 0);
        f.st16(r[1] + kCellMode, 1);
        f.st8(r[1] + kFlags, 0);
        r[0] = f.ld32(r[15] + 12);
    }
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, then a 12-byte frame: +0 r7, +4 r6, +8 r5; the two stack arguments lie at +16
// and +20.
TAVUN_FUNCTION(fn_8c0b6db0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6db0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6db0: goto entry;
    case 0x8c0b6dc4: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 4, r[6]);
    f.st32(r[15], r[7]);
    f.call(0x8c0b6cec, fn_8c0b6cec, 0x8c0b6dc4);
found:
    if (r[0] != 0) {
        f.st16(r[0] + kMode, f.ld32(r[15] + 4));
        f.st16(r[0] + kLifetime, f.ld32(r[15]));
        f.st16(r[0] + kSpawnTimer, 1);
        f.st16(r[0] + kTrailCount, 0);
        f.st16(r[0] + kSpawnInterval, f.ld32(r[15] + 16));
        f.st16(r[0] + kCellMode, f.ld32(r[15] + 8));
        f.st8(r[0] + kFlags, 0);
        f.st16(r[0] + kTrailIndex, 0);
        f.st16(r[0] + kSpawnCount, 0);
        if (f.ld32(r[15] + 20) != 0) f.st8(r[0] + kFlags, f.ld8(r[0] + kFlags) | kCopyBoxes);
    }
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr only.
TAVUN_FUNCTION(fn_8c0b6e26) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6e26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6e26: goto entry;
    case 0x8c0b6e32: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0b6cec, fn_8c0b6cec, 0x8c0b6e32);
found:
    if (r[0] != 0) f.st8(r[0] + kFlags, f.ld8(r[0] + kFlags) | kHold);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b6cec, fn_8c0b6cec, 0x8c0b6d3c),
    TAVUN_ROW(0x8c0b6d3c, fn_8c0b6d3c, 0x8c0b6db0),
    TAVUN_ROW(0x8c0b6db0, fn_8c0b6db0, 0x8c0b6e26),
    TAVUN_ROW(0x8c0b6e26, fn_8c0b6e26, 0x8c0b6e54),
};

}  // namespace orvex::gen
