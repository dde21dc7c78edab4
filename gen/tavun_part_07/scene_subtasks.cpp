// Script sub-tasks (a command list of their own, drawn each frame, ended by command 12 or 13)
// and the start of the script's side task.
#include "gen/records/game_state.h"
#include "gen/records/scene_script.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/scene_script.h"
#include "gen/tavun_part_12/command_lists.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_script;

namespace {
constexpr u32 kInterpreter = 0x8c0d66d0;
constexpr u32 kDrawers[] = {0x8c0e07a0, 0x8c0e0fa8, 0x8c0e1ca0};
constexpr u32 kSideTaskHandler = 0x8c0c75a0;
constexpr u32 kEndSubTask = 12;
constexpr u32 kEndSubTaskAndParent = 13;
}  // namespace

// Sub-task: r8 = the task, r9 = the work area, r10 = where the interpreter stopped.
TAVUN_FUNCTION(fn_8c081954) {
    Fn f(ctx, mem, resume_pc, 0x8c081954);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081954: goto entry;
    case 0x8c081970: goto ran;
    case 0x8c0819a0: goto drawn;
    case 0x8c0819a8: goto drawn;
    case 0x8c0819b0: goto drawn;
    case 0x8c081a40: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 10; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[9] = f.ld32(r[8] + task::kData);
    r[4] = r[9];
    f.call(kInterpreter, fn_8c0d66d0, 0x8c081970);
ran:
    r[10] = r[0];
    if ((f.ld32(r[9] + kWorkFlags) & 0x40) == 0) {
        r[1] = f.ld8(r[9] + kWorkDrawKind) & 0xff;
        r[4] = r[9];
        if (r[1] < 3) f.call_reg(kDrawers[r[1]], 0x8c0819a0 + 8 * r[1]);
    }
drawn:
    r[1] = f.ld32(r[9] + kWorkFlags);
    if (r[1] & 0x80) f.st32(r[9] + kWorkFlags, (r[1] | 0x40) & ~0x80u);
    r[0] = f.ld16(r[10]);
    if (r[0] == kEndSubTaskAndParent) {
        r[1] = f.ld32(f.ld32(r[9] + kWorkParent) + task::kData);
        r[2] = f.ld32(r[1] + kWorkFlags) | 1;
        f.st32(r[1] + kWorkFlags, r[2]);
    }
    if (r[0] == kEndSubTaskAndParent || r[0] == kEndSubTask) {
        r[1] = f.ld8(r[9] + kWorkSlot) & 0xff;
        f.st32(kTaskSlots + 4 * r[1], 0);
        r[4] = r[8];
        f.call(0x8c079a54, fn_8c079a54, 0x8c081a40);
    }
out:
    for (int n = 8; n <= 10; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Side-task start: only for a script with a side-task table. r8 = the task.
TAVUN_FUNCTION(fn_8c0817d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0817d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0817d0: goto entry;
    case 0x8c081850: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[1] = f.ld32(kScriptBlock);
    r[2] = f.ld32(r[1] + kHeaderSideTable);
    if (r[2] == 0) goto out;
    f.st8(kScriptStarted, 1);
    f.st32(kSideTaskTable, r[1] + r[2]);
    r[1] = f.ld32(kSideStatus) & ~kSideFinished;
    f.st32(kSideStatus, r[1]);
    r[15] -= 4;
    f.st32(r[15], 0);
    r[4] = kSideTaskHandler;
    r[5] = kSideTaskName;
    r[6] = kSideTaskList;
    r[7] = kSideTaskWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c081850);
created:
    r[15] += 4;
    r[8] = r[0];
    f.st32(kSideTask, r[8]);
    r[1] = f.ld32(r[8] + task::kData);
    f.st16(r[1] + 0x00, 0x10);
    f.st16(r[1] + 0x02, 0x17c);
    r[2] = f.ld8(game_state::kVariantByte) & 0xff;
    if (r[2] == 0) f.st16(r[1] + 0x26, 1);
    else if (r[2] == 1) f.st16(r[1] + 0x26, 0);
    else if (r[2] == 2) f.st16(r[1] + 0x26, 2);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0817d0, fn_8c0817d0, 0x8c0818b0),
    TAVUN_ROW(0x8c081954, fn_8c081954, 0x8c081a74),
};

}  // namespace orvex::gen
