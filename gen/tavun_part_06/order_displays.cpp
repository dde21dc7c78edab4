// Order display task. Frame (184 bytes below pr): +0 `order_mark_columns` (u32[3][3]), +36
// `order_step_elements` (u32[2][3]), +60 `order_mark_elements` (u32[2][3][3]), +132 the team
// slot, +136 the element being started, +140 the mark column, +150 the team slot (byte), +151
// its flags byte (0 on entry), +152 the work record, +164 the element sequence task's work,
// +168 the order input task's work, +172 the TaskRecord looked up, +176 the position counter
// of the final marks, +180 r4. The tables are copied on every call, before the step runs.
#include "gen/tavun_part_06/order_displays.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_cues.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/order_inputs.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace od = order_display;
namespace sel = select_scene;

constexpr u32 kFrame = 184;
constexpr u32 kColumns = 0, kSteps = 36, kMarksTable = 60, kSlot = 132, kStarting = 136,
              kColumn = 140, kSlotByte = 150, kFlags = 151, kWork = 152, kSeqWork = 164,
              kInputWork = 168, kLookedUp = 172, kMarkCounter = 176, kTask = 180;

u32 work(Fn& f) { return f.ld32(f.r[15] + kWork); }
u32 phase(Fn& f) { return f.ld8(work(f) + od::kPhase) & 0xff; }
void set_phase(Fn& f, u32 v) { f.st8(work(f) + od::kPhase, v); }
u32 player_of(Fn& f) { return f.ld8(work(f) + od::kPlayer) & 0xff; }
u32 size_of(Fn& f) { return f.ld8(player::record(player_of(f)) + player::kSize) & 0xff; }
void post(Fn& f, u32 cue) { f.st8(f.ld32(f.r[15] + kSeqWork) + element_cue::kCue, cue); }
u32 step_element(Fn& f) { return f.ld32(f.r[15] + kSteps + 4 * (3 * player_of(f) + size_of(f) - 1)); }
// The mark of position k for team slot s.
u32 mark_element(Fn& f, u32 s, u32 k) {
    f.st32(f.r[15] + kColumn, f.ld32(f.r[15] + kColumns + 4 * (3 * (size_of(f) - 1) + s)));
    return f.ld32(f.r[15] + kMarksTable + 4 * (9 * player_of(f) + 3 * f.ld32(f.r[15] + kColumn) + k));
}
// The position the step of `phase` works on: 1 -> 0, 17 -> 1, 33 -> 2.
u32 position_of(u32 phase) { return phase >> 4; }

}  // namespace

TAVUN_FUNCTION(fn_8c06d068) {
    constexpr u32 kMarksCopied = 0x8c06d0a0, kStepsCopied = 0x8c06d0b4,
                  kColumnsCopied = 0x8c06d0c8, kStepStarted = 0x8c06d260,
                  kMarkStarted = 0x8c06d2e0, kWaitTested = 0x8c06d3a0,
                  kFinalStarted = 0x8c06d440, kFinalLoop = 0x8c06d460,
                  kFinalMarkStarted = 0x8c06d4c0, kMarksTested = 0x8c06d540;
    Fn f(ctx, mem, resume_pc, 0x8c06d068);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06d068: goto entry;
    case kMarksCopied: goto marks_copied;
    case kStepsCopied: goto steps_copied;
    case kColumnsCopied: goto columns_copied;
    case kStepStarted: goto step_started;
    case kMarkStarted: goto mark_started;
    case kWaitTested: goto wait_tested;
    case kFinalStarted: goto final_started;
    case kFinalLoop: goto final_loop;
    case kFinalMarkStarted: goto final_mark_started;
    case kMarksTested: goto marks_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    f.st8(r[15] + kFlags, 0);
    r[0] = 72;
    r[1] = r[15] + kMarksTable;
    r[2] = 0x8c1107f8;
    f.call(0x8c0fc598, fn_8c0fc598, kMarksCopied);
marks_copied:
    r[0] = 24;
    r[1] = r[15] + kSteps;
    r[2] = 0x8c110840;
    f.call(0x8c0fc4f4, libc_movmem_words, kStepsCopied);
steps_copied:
    r[0] = 36;
    r[1] = r[15] + kColumns;
    r[2] = 0x8c110858;
    f.call(0x8c0fc500, fn_8c0fc500, kColumnsCopied);
columns_copied:
    f.st32(r[15] + kWork, f.ld32(f.ld32(r[15] + kTask) + task::kData));
    f.st32(r[15] + kLookedUp, f.ld32(sel::kSeqTasks + 4 * player_of(f)));
    f.st32(r[15] + kSeqWork, f.ld32(f.ld32(r[15] + kLookedUp) + task::kData));
    f.st32(r[15] + kLookedUp, f.ld32(sel::kOrderInputTasks + 4 * player_of(f)));
    f.st32(r[15] + kInputWork, f.ld32(f.ld32(r[15] + kLookedUp) + task::kData));
    switch (phase(f)) {
    case 0: case 16: case 32:
        post(f, 0x10 + phase(f));
        set_phase(f, phase(f) + 1);
        goto position;
    case 1: case 17: case 33: goto position;
    case 48: goto all_placed;
    case 49: goto wait_step;
    case od::kMarks: goto final_marks;
    case 65: goto wait_marks;
    default: goto done;
    }

position:
    r[1] = position_of(phase(f));
    if (s32(s8(u8(f.ld8(f.ld32(r[15] + kInputWork) + order_choice::kCount)))) < s32(r[1] + 1))
        goto done;
    f.st32(work(f) + od::kWord4, 0);
    r[2] = f.ld8(player::record(player_of(f)) + player::kOrder + r[1]) & 0xff;
    f.st32(r[15] + kSlot, r[2]);
    f.st8(r[15] + kSlotByte, r[2]);
    f.st8(r[15] + kFlags, f.ld8(player::team_slot(player_of(f), r[2]) + player::kSlotFlags));
    f.st32(r[15] + kStarting, step_element(f));
    r[4] = f.ld32(r[15] + kStarting);
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kStepStarted);
step_started:
    f.st32(work(f) + od::kElement, f.ld32(r[15] + kStarting));
    if ((f.ld8(r[15] + kFlags) & player::kLeader) == 0) goto position_done;
    r[4] = mark_element(f, f.ld32(r[15] + kSlot), position_of(phase(f)));
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kMarkStarted);
mark_started:
position_done:
    r[1] = phase(f);
    if (r[1] == 33 || f.ld8(f.ld32(r[15] + kInputWork) + order_choice::kDone) != 0) {
        set_phase(f, 48);
    } else {
        set_phase(f, r[1] + 15);
    }
    goto done;

all_placed:
    post(f, element_cue::kCueServed);
    set_phase(f, 49);
wait_step:
    r[4] = f.ld32(work(f) + od::kElement);
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kWaitTested);
wait_tested:
    if (r[0] != 0) set_phase(f, od::kShown);
    goto done;

final_marks:
    f.st32(r[15] + kStarting, step_element(f));
    r[4] = f.ld32(r[15] + kStarting);
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kFinalStarted);
final_started:
    f.st32(work(f) + od::kElement, f.ld32(r[15] + kStarting));
    f.st32(r[15] + kMarkCounter, 0);
    if (s32(size_of(f)) <= 0) goto marks_started;
final_loop:
    r[1] = f.ld32(r[15] + kMarkCounter);
    r[4] = mark_element(f, f.ld8(player::record(player_of(f)) + player::kOrder + r[1]) & 0xff, r[1]);
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kFinalMarkStarted);
final_mark_started:
    r[1] = f.ld32(r[15] + kMarkCounter) + 1;
    f.st32(r[15] + kMarkCounter, r[1]);
    if (s32(r[1]) < s32(size_of(f))) {
        f.loop_head(kFinalLoop);
        goto final_loop;
    }
marks_started:
    set_phase(f, 65);
wait_marks:
    r[4] = f.ld32(work(f) + od::kElement);
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kMarksTested);
marks_tested:
    if (r[0] != 0) set_phase(f, od::kFinished);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06d068, fn_8c06d068, 0x8c06d89c),
};

}  // namespace orvex::gen
