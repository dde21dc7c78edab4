// The computer opponent's per-frame step: the work-area upkeep, the skill index, the checks that
// may take the frame over, the start phases of a new command program and the command loop,
// whose input command is issued at the end. And the debug program load beside it.
#include "gen/tavun_part_13/cpu_step.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_action_watch.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/tavun_part_13/cpu_checks.h"
#include "gen/tavun_part_13/cpu_command_issue.h"
#include "gen/tavun_part_13/cpu_level.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/tavun_part_13/cpu_script_classes.h"
#include "gen/tavun_part_13/cpu_script_selection.h"
#include "gen/tavun_part_13/cpu_work_area.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kSkillIndex = 0x8c0e4e98;     // r4 fighter: the skill index 0-15
constexpr u32 kStartDelayRead = 0x8c0e6f74; // the start delay of the level and difficulty
constexpr u32 kChooseProgram = 0x8c0e44ae;  // r4 fighter: loads the next command program
constexpr u32 kEventCollect = 0x8c0e6290;   // r4 fighter
constexpr u32 kPrepare = 0x8c0e4660;        // r4 command byte, r5 fighter
constexpr u32 kRun = 0x8c0e46c4;            // r4 command byte, r5 fighter: 0 running, 1, 2 done
constexpr u32 kIssueInput = 0x8c0e483c;     // r4 fighter
constexpr u32 kSituation = 0x8c0e5e5a;      // r4 fighter: situation index
constexpr u32 kRefreshRange = 0x8c0e532c;     // r4 fighter
constexpr u32 kVariantChanged = 0x40;       // action_flags_498
constexpr u32 kHeld494 = 0x1;               // action_flags_494 bit 0
constexpr u32 kGuard494 = 0x200;            // action_flags_494 bit 9
constexpr u32 kBusy490 = 0x2;               // state_flags_490 bit 1
constexpr u32 kFree48c = 0x2000;            // state_flags_48c bit 13
constexpr u32 kBlocked48c = 0x4000;         // state_flags_48c bit 14
constexpr s32 kCommandFrameLimit = 2400;
constexpr u32 kCommandsPerFrame = 11;
constexpr u32 kRunAgain = 2;

bool has(Fn& f, u32 address, u32 bits) { return (f.ld32(address) & bits) != 0; }

// kScript is 0 or points at the end byte.
bool program_over(Fn& f, u32 actor) {
    const u32 program = f.ld32(actor + kScript);
    return program == 0 || (f.ld8(program) & 0xff) == kNoScriptByte;
}

}  // namespace

// Pushes r14 (the fighter), r13 (commands finished this frame), r12 (the command byte) and pr.
// The restart and continue marks are tested where they are set and need no frame.
TAVUN_FUNCTION(fn_8c0e24e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0e24e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e24e4: goto entry;
    case 0x8c0e2500: goto opponent;
    case 0x8c0e252c: goto variant_reset;
    case 0x8c0e2558: goto skilled;
    case 0x8c0e25c2: goto placed;
    case 0x8c0e25d8: goto reaction_checked;
    case 0x8c0e25f6: goto threat_checked;
    case 0x8c0e264a: goto delay_read;
    case 0x8c0e26c0: goto program_chosen;
    case 0x8c0e26c8: goto events;
    case 0x8c0e26d4: goto collected;
    case 0x8c0e26e0: goto command_loop;
    case 0x8c0e2712: goto prepared;
    case 0x8c0e2720: goto run;
    case 0x8c0e2792: goto issued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (r[14] == 0) goto done;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e2500);
opponent:
    if (r[0] == 0) goto done;
    if (!has(f, r[14] + actor::kActionFlags498, kVariantChanged)) goto counted;
    if ((f.ld8(r[14] + kVariant) & 0xff) == (f.ld8(r[14] + actor::kScriptByteF7) & 0xff)) goto counted;
    r[4] = r[14];
    f.call(0x8c0e23bc, fn_8c0e23bc, 0x8c0e252c);
variant_reset:
    f.st8(r[14] + kVariant, f.ld8(r[14] + actor::kScriptByteF7));
counted:
    f.st16(r[14] + kCommandFrames, f.ld16(r[14] + kCommandFrames) + 1);
    f.st32(r[14] + kFlags23c, f.ld32(r[14] + kFlags23c) & ~kFrameLatch);
    r[4] = r[14];
    f.call(kSkillIndex, fn_8c0e4e98, 0x8c0e2558);
skilled:
    f.st8(kLevel, r[0]);
    if (has(f, r[14] + actor::kActionFlags494, kHeld494) || has(f, r[14] + actor::kStateFlags48c, kFree48c))
        f.st32(r[14] + kFlags, f.ld32(r[14] + kFlags) | kFlagHeld);
    if (has(f, r[14] + actor::kActionFlags494, kHeld494)) {
        if (!has(f, r[14] + kFlags23c, kHeldLatch)) {
            f.st32(r[14] + kScript, 0);
            f.st32(r[14] + kFlags23c, f.ld32(r[14] + kFlags23c) | kHeldLatch);
        }
    } else {
        f.st32(r[14] + kFlags23c, f.ld32(r[14] + kFlags23c) & ~kHeldLatch);
    }
    if (!has(f, r[14] + actor::kStateFlags48c, kFree48c)) goto checks;
    r[4] = r[14];
    f.call(0x8c096722, fn_8c096722, 0x8c0e25c2);
placed:
    if (u16(r[0]) != 0) f.st32(r[14] + kScript, 0);
checks:
    r[4] = r[14];
    f.call(0x8c0e2b00, fn_8c0e2b00, 0x8c0e25d8);
reaction_checked:
    if (r[0] != 0) goto taken_over;
    if (has(f, r[14] + kFlags, kFlagActing)) goto restart_test;
    r[4] = r[14];
    f.call(0x8c0e2cc8, fn_8c0e2cc8, 0x8c0e25f6);
threat_checked:
    if (r[0] != 0) goto taken_over;
restart_test:
    if (s32(f.ld16(r[14] + kCommandFrames)) <= kCommandFrameLimit && !program_over(f, r[14])) goto events;
    switch (f.ld8(r[14] + kStartPhase) & 0xff) {
    case 0: goto phase0;
    case 1: goto phase1;
    case 2: goto phase2;
    default: goto events;
    }
phase0:
    f.call(kStartDelayRead, fn_8c0e6f74, 0x8c0e264a);
delay_read:
    f.st8(r[14] + kStartDelay, r[0]);
    f.st8(r[14] + kStartPhase, 1);
phase1:
    r[1] = f.ld8(r[14] + kStartDelay) & 0xff;
    if (r[1] != 0) {
        f.st8(r[14] + kStartDelay, r[1] - 1);
        goto done;
    }
    f.st8(r[14] + kStartPhase, 2);
phase2:
    if (has(f, r[14] + actor::kStateFlags490, kBusy490) && !has(f, r[14] + actor::kStateFlags48c, kFree48c) &&
        !has(f, r[14] + actor::kActionFlags494, kHeld494 | kGuard494))
        goto done;
    r[4] = r[14];
    f.call(kChooseProgram, fn_8c0e44ae, 0x8c0e26c0);
program_chosen:
    r[4] = r[14];
    f.call(0x8c0e2a4a, fn_8c0e2a4a, 0x8c0e26c8);
events:
    r[4] = r[14];
    f.call(kEventCollect, fn_8c0e6290, 0x8c0e26d4);
collected:
    r[13] = 0;
command_loop:
    if (r[13] >= kCommandsPerFrame) goto issue;
    r[1] = f.ld32(r[14] + kScript);
    r[12] = r[1] == 0 ? kNoScriptByte : f.ld8(r[1]) & 0xff;
    f.st8(r[14] + kScriptByte, r[12]);
    r[4] = r[12];
    r[5] = r[14];
    f.call(kPrepare, fn_8c0e4660, 0x8c0e2712);
prepared:
    r[4] = r[12];
    r[5] = r[14];
    f.call(kRun, fn_8c0e46c4, 0x8c0e2720);
run:
    if (r[0] == 0) goto issue;
    r[2] = 0;  // the continue mark
    r[1] = f.ld32(r[14] + kScript);
    if (r[1] != 0) {
        f.st32(r[14] + kScript, r[1] + 1);
        r[13] += 1;
        r[2] = r[0] == kRunAgain;
    }
    f.st16(r[14] + kActionCount, 0);
    f.st16(r[14] + kPreviousFrames, f.ld16(r[14] + kCommandFrames));
    f.st16(r[14] + kCommandFrames, 0);
    if (r[2] != 0) {
        f.loop_head(0x8c0e26e0);
        goto command_loop;
    }
issue:
    r[4] = r[14];
    f.call(kIssueInput, fn_8c0e483c, 0x8c0e2792);
issued:
    goto done;
taken_over:
    f.st16(r[14] + kWord248, 0);
    f.st16(r[14] + kWord24a, 0);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pushes r14 (the fighter), r13 (the mode), r12 (1 when a new program is needed) and pr. Mode 0
// loads program kDebugProgram of the bank, mode 1 the debug buffer, others nothing new.
TAVUN_FUNCTION(fn_8c0e2890) {
    Fn f(ctx, mem, resume_pc, 0x8c0e2890);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e2890: goto entry;
    case 0x8c0e28aa: goto opponent;
    case 0x8c0e28e6: goto situated;
    case 0x8c0e28f2: goto ranged;
    case 0x8c0e2964: goto bank_found;
    case 0x8c0e29ae: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[14] = r[5];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e28aa);
opponent:
    if (r[0] == 0) goto busy;
    if (has(f, r[14] + actor::kActionFlags494, kHeld494)) {
        f.st32(r[14] + kScript, 0);
        goto idle;
    }
    r[12] = program_over(f, r[14]);
    r[4] = r[14];
    f.call(kSituation, fn_8c0e5e5a, 0x8c0e28e6);
situated:
    f.st8(r[14] + kReactCategory, r[0]);
    r[4] = r[14];
    f.call(kRefreshRange, fn_8c0e532c, 0x8c0e28f2);
ranged:
    if (r[12] == 0) goto idle;
    if (has(f, r[14] + actor::kStateFlags490, kBusy490)) {
        r[1] = f.ld32(r[14] + actor::kStateFlags48c);
        if (!(r[1] & kFree48c) || (r[1] & kBlocked48c)) goto busy;
    }
    if (r[13] == 1) {
        f.st32(r[14] + kScript, kDebugProgramBuffer);
        f.st16(r[14] + kScriptPick, 0);
        goto load_done;
    }
    if (r[13] != 0) goto load_done;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = f.ld16(r[14] + actor::kCharId) & 0xffff;
    r[6] = f.ld8(r[14] + actor::kScriptByteF7) & 0xff;
    r[7] = kProgramBankEntry;
    f.call(0x8c0bcd48, fn_8c0bcd48, 0x8c0e2964);
bank_found:
    if (r[0] == 0) goto load_done;
    r[1] = f.ld16(kDebugProgram) & 0xffff;
    f.st32(r[14] + kScript, r[0] + f.ld16(r[0] + 2 + 2 * r[1]));
    f.st16(r[14] + kScriptPick, r[1]);
load_done:
    r[4] = r[14];
    f.call(0x8c0e2a4a, fn_8c0e2a4a, 0x8c0e29ae);
reset:
idle:
    r[0] = 0;
    goto done;
busy:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e24e4, fn_8c0e24e4, 0x8c0e2890),
    TAVUN_ROW(0x8c0e2890, fn_8c0e2890, 0x8c0e2a4a),
};

}  // namespace orvex::gen
