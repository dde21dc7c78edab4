// The task runner and the system pseudo-task. The runner reads each task's handler when it
// calls it and remembers the successor beforehand, so handlers may create, delete and switch
// tasks (their own included) while it walks.
#include "gen/tavun_part_06/task_runner.h"

#include "gen/records/task.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/task_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace task;

// Runner: r8 = list number, r9 = the current record, r10 = the record to go on with.
TAVUN_FUNCTION(fn_8c079b80) {
    Fn f(ctx, mem, resume_pc, 0x8c079b80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079b80: goto entry;
    case 0x8c079b96: goto list;
    case 0x8c079ba0: goto walk;
    case 0x8c079bc0: goto handled;
    case 0x8c079c50: goto merged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 10; n >= 8; --n) f.push(r[n]);
    f.st32(kRunTotal, 0);
    r[8] = 0;
list:
    r[9] = f.ld32(list_at(r[8]) + kListHead);
    f.st32(kRunCounts + 4 * r[8], 0);
walk:
    if (r[9] != 0) {
        r[10] = f.ld32(r[9] + kNext);
        r[0] = f.ld16(r[9] + kAge);
        if ((r[0] & 0xffff) != kAgeDeleted) {
            r[4] = r[9];
            r[0] = f.ld32(r[9] + kCallback);
            f.call_reg(r[0], 0x8c079bc0);
        handled:
            r[0] = f.ld16(r[9] + kAge);
            if (s32(r[0]) >= 0) {
                r[0] += 1;
                if (s32(r[0]) >= s32(kAgeLimit)) r[0] = kAgeLimit;
                f.st16(r[9] + kAge, r[0]);
            }
            r[1] = f.ld32(kRunCounts + 4 * r[8]);
            f.st32(kRunCounts + 4 * r[8], r[1] + 1);
            r[1] = f.ld32(kRunTotal);
            f.st32(kRunTotal, r[1] + 1);
            r[0] = f.ld16(r[9] + kAge);
            if ((r[0] & 0xffff) != kAgeDeleted) {
                r[1] = f.ld32(r[9] + kNext);
                if (r[1] != r[10]) r[10] = r[1];
            }
        }
        r[9] = r[10];
        f.loop_head(0x8c079ba0);
        goto walk;
    }
    r[8] += 1;
    if (r[8] < kListCount) {
        f.loop_head(0x8c079b96);
        goto list;
    }
    f.call(0x8c079ed8, fn_8c079ed8, 0x8c079c50);
merged:
    for (int n = 8; n <= 10; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// System pseudo-task run: its handler with r4 = the record.
TAVUN_FUNCTION(fn_8c079c62) {
    Fn f(ctx, mem, resume_pc, 0x8c079c62);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079c62: goto entry;
    case 0x8c079c72: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSystemTask;
    r[0] = f.ld32(kSystemTask + kCallback);
    f.call_reg(r[0], 0x8c079c72);
handled:
    ctx.pr = f.pop();
    return f.rts();
}

// Set-up: r8 = handler, r9 = work size, r10 = initial contents, r11 = the work area; pr and
// r8-r11 saved (20 bytes), the user word above them. A former work area is not released.
TAVUN_FUNCTION(fn_8c07a07c) {
    Fn f(ctx, mem, resume_pc, 0x8c07a07c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a07c: goto entry;
    case 0x8c07a0a4: goto allocated;
    case 0x8c07a0f4: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[9] = r[6];
    r[10] = r[7];
    r[11] = 0;
    if (r[9] != 0) {
        r[4] = 1;
        r[5] = (r[9] + 31) & ~31u;
        f.call(0x8c021c5c, fn_8c021c5c, 0x8c07a0a4);
    allocated:
        r[11] = r[0];
        if (r[11] == 0) goto out;
    }
    f.st32(kSystemTask + kCallback, r[8]);
    f.st32(kSystemTask + kData, r[11]);
    r[1] = f.ld32(r[15] + 20);
    f.st32(kSystemTask + kUser, r[1]);
    f.st32(kSystemTask + kSavedCallback, 0);
    if (r[10] != 0 && r[11] != 0) {
        r[4] = r[11];
        r[5] = r[10];
        r[6] = r[9];
        f.call(0x8c022b34, fn_8c022b34, 0x8c07a0f4);
    }
copied:
    r[0] = 1;
out:
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The saved handler of the system pseudo-task; r0 = 1.
TAVUN_FUNCTION(fn_8c07a118) {
    Fn f(ctx, mem, resume_pc, 0x8c07a118);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a118: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kSystemTask + kSavedCallback, r[4]);
    r[0] = 1;
    return f.rts();
}

// The handler of the system pseudo-task, run from its next run on; r0 = 1.
TAVUN_FUNCTION(fn_8c07a134) {
    Fn f(ctx, mem, resume_pc, 0x8c07a134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a134: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kSystemTask + kCallback, r[4]);
    r[0] = 1;
    return f.rts();
}

// The name of the system pseudo-task: at most 15 characters and a zero byte; r0 = 1.
TAVUN_FUNCTION(fn_8c07a156) {
    Fn f(ctx, mem, resume_pc, 0x8c07a156);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a156: goto entry;
    case 0x8c07a16a: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = kSystemTask + kName;
    r[6] = kNameLength;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c07a16a);
named:
    f.st8(kSystemTask + kNameLast, 0);
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

// The system pseudo-task switched to a fixed scene program through set handler.
TAVUN_FUNCTION(fn_8c07a190) {
    Fn f(ctx, mem, resume_pc, 0x8c07a190);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a190: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kSceneProgram218;
    r[5] = kSystemTask;
    return f.jump(0x8c079b32, fn_8c079b32);
}

TAVUN_FUNCTION(fn_8c07a1b0) {
    Fn f(ctx, mem, resume_pc, 0x8c07a1b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a1b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kSceneProgram078;
    r[5] = kSystemTask;
    return f.jump(0x8c079b32, fn_8c079b32);
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c079b80, fn_8c079b80, 0x8c079c62),
    TAVUN_ROW(0x8c079c62, fn_8c079c62, 0x8c079c7c),
    TAVUN_ROW(0x8c07a07c, fn_8c07a07c, 0x8c07a118),
    TAVUN_ROW(0x8c07a118, fn_8c07a118, 0x8c07a134),
    TAVUN_ROW(0x8c07a134, fn_8c07a134, 0x8c07a156),
    TAVUN_ROW(0x8c07a156, fn_8c07a156, 0x8c07a190),
    TAVUN_ROW(0x8c07a190, fn_8c07a190, 0x8c07a1b0),
    TAVUN_ROW(0x8c07a1b0, fn_8c07a1b0, 0x8c07a1d0),
};

}  // namespace orvex::gen
