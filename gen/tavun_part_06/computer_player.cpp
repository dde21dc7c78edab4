// The computer-player task of a side: when the side's active fighter is computer-controlled and
// its slot's team state selects the run block through the state jump table (offsets from
// 0x8c074548, read at run time), it runs the computer opponent's step (unless bits 0x08000100 of
// flags_49c hold the fighter) and then the command-input step of the fighter's channel.
#include "gen/tavun_part_06/computer_player.h"

#include "gen/records/actor.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/input_frame.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_13/cpu_step.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kOpponentStep = 0x8c0e24e4;  // r4 actor: the computer opponent's frame
constexpr u32 kStateTable = 0x8c07455c;    // 14 s16 offsets from kStateBase
constexpr u32 kStateBase = 0x8c074548;
constexpr u32 kStateCount = 14;
constexpr u32 kRunBlock = 0x8c074578;
constexpr u32 kIdleBlock = 0x8c0745a6;
constexpr u32 kComputerControlled = 0x200;
constexpr u32 kOpponentHeld49c = 0x08000100;
constexpr u32 kTaskOff = 0x8000;

}  // namespace

// Pushes pr, then 12 bytes: +8 the side, +4 the team state record, +0 the active fighter.
TAVUN_FUNCTION(fn_8c0744e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0744e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0744e0: goto entry;
    case 0x8c074500: goto team_found;
    case 0x8c074510: goto actor_found;
    case kRunBlock: goto run;
    case 0x8c074586: goto opponent_stepped;
    case 0x8c074592: goto channel_found;
    case 0x8c07459e: goto done;
    case kIdleBlock: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, f.ld16(f.ld32(r[4] + task::kData)));
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c0a374a, fn_8c0a374a, 0x8c074500);
team_found:
    f.st32(r[15] + 4, r[0]);
    if (r[0] == 0) goto done;
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c074510);
actor_found:
    f.st32(r[15], r[0]);
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + actor::kDescriptor);
    if (!(r[1] & kComputerControlled)) goto done;
    if (f.ld32(guest_main::kDebugFlagWords) & kTaskOff) goto done;
    r[2] = f.ld8(f.ld32(r[15] + 4) + team_state::kState + ((r[1] >> 4) & 3)) & 0xff;
    if (r[2] >= kStateCount) goto done;
    r[1] = kStateBase + f.ld16(kStateTable + 2 * r[2]);
    switch (f.table_jump(0x8c074544, r[1], {kRunBlock, kIdleBlock})) {
    case 0: goto run;
    case 1: goto done;
    default: return;
    }
run:
    r[4] = f.ld32(r[15]);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kOpponentHeld49c) goto opponent_stepped;
    f.call(kOpponentStep, fn_8c0e24e4, 0x8c074586);
opponent_stepped:
    r[4] = f.ld32(f.ld32(r[15]) + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c074592);
channel_found:
    r[4] = r[0];
    f.call(0x8c07af22, fn_8c07af22, 0x8c07459e);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c0744e0, fn_8c0744e0, 0x8c0745c8),
};

}  // namespace orvex::gen
