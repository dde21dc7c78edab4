// The team task's handlers. The team step collects the members' team-state requests, moves the
// pending states into the requested ones for every slot below the team size, applies the team
// flag masks, runs the call-in and member-switch checks (which write requested states
// directly), applies the requested states and runs the progress check, in that order, so a
// request left during frame n is applied in the team step of frame n + 1.
#include "gen/tavun_part_06/team_task.h"

#include "gen/tavun_part_06/member_switch.h"
#include "gen/tavun_part_06/team_call_in.h"
#include "gen/tavun_part_06/team_members.h"
#include "gen/tavun_part_06/team_progress.h"
#include "gen/tavun_part_09/script_passes.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace team_members;

namespace {

constexpr u32 kMaskedFlagStep = 0x8c09eb60;  // r4 the u16 triple: set mask, then clear mask

// The rows of the team step, one body: stores carry the address of the row their block lies in.
constexpr u32 kStepRow = 0x8c074768, kBodyRow = 0x8c0747a0, kHeadRow = 0x8c0747cc;

// The team step's frame below the pushed pr.
constexpr u32 kProgressSlot = 2, kRecordSlot = 4, kIndexSlot = 8, kTaskSlot = 12, kStepFrame = 16;

// The team step entered at its entry, its loop body or its loop head. The two inner rows run on
// the frame the entry built, so everything they need is read from that frame.
void team_step(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c074768: goto entry;
    case 0x8c074796: goto gathered;
    case 0x8c0747a0: goto body;
    case 0x8c0747cc: goto head;
    case 0x8c0747e2: goto masks_applied;
    case 0x8c0747ec: goto called_in;
    case 0x8c0747f6: goto switched;
    case 0x8c074800: goto states_applied;
    case 0x8c07480a: goto progressed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kStepRow, ctx.pr);
    r[15] -= kStepFrame;
    f.st32_at(kStepRow, r[15] + kTaskSlot, r[4]);
    f.st32_at(kStepRow, r[15] + kRecordSlot, task_data(f, r[4]));
    r[4] = f.ld32(r[15] + kRecordSlot);
    f.st8_at(kStepRow, player_of(f, r[4]) + player::kTeamRequest10, 0);
    f.call(0x8c0aa934, fn_8c0aa934, 0x8c074796);
gathered:
    f.st32_at(kStepRow, r[15] + kIndexSlot, 0);
    goto head;
body:
    r[4] = f.ld32(r[15] + kRecordSlot);
    r[1] = f.ld32(r[15] + kIndexSlot);
    f.st8_at(kBodyRow, r[4] + team_state::kRequestedState + r[1],
             f.ld8(r[4] + team_state::kPendingState + r[1]));
    f.st8_at(kBodyRow, r[4] + team_state::kPendingState + r[1], team_state::kNoState);
    f.st32_at(kBodyRow, r[15] + kIndexSlot, f.ld32(r[15] + kIndexSlot) + 1);
head:
    r[4] = f.ld32(r[15] + kRecordSlot);
    r[1] = f.ld8(player_of(f, r[4]) + player::kSize) & 0xff;
    if (s32(f.ld32(r[15] + kIndexSlot)) < s32(r[1])) {
        f.loop_head(0x8c0747a0);
        goto body;
    }
    r[4] = f.ld32(r[15] + kRecordSlot) + team_state::kTeamFlags;
    f.call(kMaskedFlagStep, fn_8c09eb60, 0x8c0747e2);
masks_applied:
    r[4] = f.ld32(r[15] + kTaskSlot);
    f.call(0x8c074ae8, fn_8c074ae8, 0x8c0747ec);
called_in:
    r[4] = f.ld32(r[15] + kTaskSlot);
    f.call(0x8c075006, fn_8c075006, 0x8c0747f6);
switched:
    r[4] = f.ld32(r[15] + kRecordSlot);
    f.call(0x8c0aaa50, fn_8c0aaa50, 0x8c074800);
states_applied:
    r[4] = f.ld32(r[15] + kTaskSlot);
    f.call(0x8c074824, fn_8c074824, 0x8c07480a);
progressed:
    f.st16_at(kHeadRow, r[15] + kProgressSlot, r[0]);
    r[15] += kStepFrame;
    ctx.pr = f.pop();
    f.rts();
}

// A row of the team step: a fresh call at its own block (only the entry costs the entry
// cycle), or a resume point of the step.
void team_step_row(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    Fn f(ctx, mem, resume_pc, self);
    team_step(f);
}

}  // namespace

// Pushes pr and r4; does not test the side's active_context for 0.
TAVUN_FUNCTION(fn_8c074710) {
    Fn f(ctx, mem, resume_pc, 0x8c074710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074710: goto entry;
    case 0x8c07475a: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[1] = player_of(f, task_data(f, r[4]));
    r[1] = task_data(f, f.ld32(r[1] + player::kActiveContext));
    update_3a4(f, r[1], ~kContactReset3a4);
    r[4] = f.ld32(r[15]);
    f.call(0x8c0aab68, fn_8c0aab68, 0x8c07475a);
counted:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c074768) { team_step_row(ctx, mem, resume_pc, kStepRow); }
TAVUN_FUNCTION(fn_8c0747a0) { team_step_row(ctx, mem, resume_pc, kBodyRow); }
TAVUN_FUNCTION(fn_8c0747cc) { team_step_row(ctx, mem, resume_pc, kHeadRow); }

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c074710, fn_8c074710, 0x8c074768),
    TAVUN_ROW(0x8c074768, fn_8c074768, 0x8c074824),  // the whole step, over its rows
    TAVUN_ROW(0x8c0747a0, fn_8c0747a0, 0x8c0747cc),
    TAVUN_ROW(0x8c0747cc, fn_8c0747cc, 0x8c074824),
};

}  // namespace orvex::gen
