// Actor command scan. Calls into the command-input records, their state and costs and the
// cancel application go by address until those routines are translated.
#include "gen/tavun_part_06/command_scan.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/command_costs.h"
#include "gen/tavun_part_06/command_table.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_07/command_state.h"
#include "gen/tavun_part_07/cancel_kinds.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kRecordState = 0x8c07d750, kChargeCosts = 0x8c07d548, kRegister = 0x8c07f0c4,
              kResetRecord = 0x8c07f26a, kApplyCancel = 0x8c07efaa;

u32 command_input(u32 actor, u32 i) { return actor + actor::kCommandInputs + command::kInputRecordSize * i; }

// Scan frame (80 bytes below the pushed pr): +0 actor, +4 mode, +8 found, +12 channel, +16 count
// of input updates, +20 k, +24 list cursor, +28 record state, +32 result, +36 the scan entry.
constexpr u32 kActor = 0, kMode = 4, kFound = 8, kChannel = 12, kCount = 16, kBack = 20,
              kCursor = 24, kState = 28, kResult = 32, kScanEntry = 36, kScanFrame = 80;

u32 word(Fn& f, u32 slot) { return f.ld32(f.r[15] + slot); }
void put(Fn& f, u32 slot, u32 v) { f.st32(f.r[15] + slot, v); }
// r4 = the actor, r5 = record i, for the record reset.
void reset_args(Fn& f, u32 i) {
    f.r[4] = word(f, kActor);
    f.r[5] = i;
}
// A record counts down while it belongs to modes 0-1: whether it expired.
bool count_down(Fn& f, u32 i) {
    const u32 rec = command_input(word(f, kActor), i);
    if ((f.ld8(rec + command::kInputTimer) & 0xff) != 0)
        f.st8(rec + command::kInputTimer, f.ld8(rec + command::kInputTimer) - 1);
    return (f.ld8(rec + command::kInputTimer) & 0xff) == 0;
}
bool left_its_action(Fn& f, u32 i) {
    const u32 actor = word(f, kActor);
    return s16(f.ld16(command_input(actor, i) + command::kInputOriginAction)) != s16(f.ld16(actor + actor::kActionId));
}
bool counts_down(Fn& f, u32 i) {
    return (f.ld8(command_input(word(f, kActor), i) + command::kInputMode) & 0xff) <= 1;
}

}  // namespace

// Empty query: looks up the descriptor's context actor and the record addresses; r0 = 0.
TAVUN_FUNCTION(fn_8c07cb70) {
    Fn f(ctx, mem, resume_pc, 0x8c07cb70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cb70: goto entry;
    case 0x8c07cb84: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c07cb84);
looked_up:
    r[1] = f.ld32(r[15]);
    r[2] = (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3;
    r[3] = command_input(r[1], 0);
    r[5] = command_input(r[1], 1);
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Command candidate: scan mode m + 2 first when flags_281 bit 4 asks for it, then mode m (m = 1
// in state_flags_490 bit 13, else 0) when that gave exactly -1; negative answers become -1.
// Frame: +0 actor, +4 m, +8 result.
TAVUN_FUNCTION(fn_8c07cc98) {
    Fn f(ctx, mem, resume_pc, 0x8c07cc98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cc98: goto entry;
    case 0x8c07cd00: goto first_scanned;
    case 0x8c07cd1c: goto second_scanned;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if (f.ld32(r[4] + actor::kActionFlags49c) & 0x08000100) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) return f.rts();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st16(r[4] + actor::kSecondAction288, 0xffff);
    f.st32(r[15] + 4, (f.ld32(r[4] + actor::kStateFlags490) & 0x2000) ? 1 : 0);
    f.st32(r[15] + 8, 0xffffffff);
    if ((f.ld8(r[4] + actor::kFlags281) & 0x10) == 0) goto second;
    r[5] = f.ld32(r[15] + 4) + 2;
    f.call(0x8c07cd44, fn_8c07cd44, 0x8c07cd00);
first_scanned:
    f.st32(r[15] + 8, r[0]);
second:
    if (f.ld32(r[15] + 8) != 0xffffffff) goto done;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c07cd44, fn_8c07cd44, 0x8c07cd1c);
second_scanned:
    f.st32(r[15] + 8, r[0]);
done:
    r[0] = f.ld32(r[15] + 8);
    if (s32(r[0]) < 0) r[0] = 0xffffffff;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07cd44) {
    Fn f(ctx, mem, resume_pc, 0x8c07cd44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cd44: goto entry;
    case 0x8c07cd60: goto channel_found;
    case 0x8c07cd80: goto dropped_0;
    case 0x8c07cd90: goto dropped_1;
    case 0x8c07cda0: goto state_read;
    case 0x8c07cdb0: goto handed_over;
    case 0x8c07cdc0: goto fill_read;
    case 0x8c07cdd0: goto back_pass;
    case 0x8c07cde0: goto list_found;
    case 0x8c07cdf0: goto word_pass;
    case 0x8c07ce00: goto looked_up;
    case 0x8c07ce10: goto checked;
    case 0x8c07ce20: goto registered;
    case 0x8c07ce30: goto state_again;
    case 0x8c07ce40: goto handed_over_again;
    case 0x8c07ce60: goto queried;
    case 0x8c07ce70: goto cancel_applied;
    case 0x8c07ce80: goto costs_charged;
    case 0x8c07ce90: goto restarted;
    case 0x8c07cea0: goto fill_cleared;
    case 0x8c07ceb0: goto reset_0;
    case 0x8c07cec0: goto reset_1;
    case 0x8c07ced0: goto held;
    case 0x8c07cee0: goto expired_0;
    case 0x8c07cef0: goto left_0;
    case 0x8c07cf00: goto expired_1;
    case 0x8c07cf10: goto left_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kScanFrame;
    put(f, kActor, r[4]);
    put(f, kMode, r[5] & 0xff);
    put(f, kFound, 0xffffffff);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07cd60);
channel_found:
    put(f, kChannel, r[0]);
    // Records of the other group go unless flags_281 keeps them.
    if (word(f, kMode) >= 2 || (f.ld8(word(f, kActor) + actor::kFlags281) & 0x30) != 0) goto dropped_1;
    if ((f.ld8(command_input(word(f, kActor), 0) + command::kInputMode) & 0xff) >= 2) {
        reset_args(f, 0);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cd80);
    }
dropped_0:
    if ((f.ld8(command_input(word(f, kActor), 1) + command::kInputMode) & 0xff) >= 2) {
        reset_args(f, 1);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cd90);
    }
dropped_1:
    r[4] = word(f, kActor);
    f.call(kRecordState, fn_8c07d750, 0x8c07cda0);
state_read:
    put(f, kState, r[0]);
    if ((r[0] & 0x0c) == 8) {
        r[4] = word(f, kActor);
        f.call(0x8c07d51a, fn_8c07d51a, 0x8c07cdb0);
    }
handed_over:
    if ((word(f, kState) & 3) == 2) {
        put(f, kFound, 0);
        goto execute;
    }
    r[4] = word(f, kChannel);
    r[5] = input::kSelectFill;
    r[6] = 0;
    f.call(0x8c07a920, fn_8c07a920, 0x8c07cdc0);
fill_read:
    put(f, kCount, r[0] & 0xffff);
    put(f, kBack, 0);
back_pass:
    if (!(s32(word(f, kBack)) < s32(word(f, kCount)))) goto scanned;
    put(f, kFound, 0xffffffff);
    r[4] = f.ld16(word(f, kActor) + actor::kCharId) & 0xffff;
    r[5] = u32(s32(s8(word(f, kMode))));
    f.call(0x8c07d494, fn_8c07d494, 0x8c07cde0);
list_found:
    put(f, kCursor, r[0]);
word_pass:
    r[1] = word(f, kCursor);
    r[2] = f.ld16(r[1]) & 0xffff;
    if (r[2] == command::kListEnd) {
        put(f, kBack, word(f, kBack) + 1);
        f.loop_head(0x8c07cdd0);
        goto back_pass;
    }
    put(f, kCursor, r[1] + 2);
    r[3] = f.ld8(word(f, kActor) + actor::kScriptByteF7) & 0xff;
    if (r[3] < 8 && (r[2] & (0x80u >> r[3]))) goto next_word_jump;
    r[4] = f.ld16(word(f, kActor) + actor::kCharId) & 0xffff;
    r[5] = r[2] >> 8;
    r[6] = r[15] + kScanEntry;
    f.call(0x8c07d114, fn_8c07d114, 0x8c07ce00);
looked_up:
    f.st8(r[15] + kScanEntry + command::kScanIndex, word(f, kBack));
    f.st8(r[15] + kScanEntry + command::kMode, word(f, kMode));
    r[4] = word(f, kActor);
    r[5] = r[15] + kScanEntry;
    f.call(0x8c07dd38, fn_8c07dd38, 0x8c07ce10);
checked:
    if (r[0] == 0) goto next_word_jump;
    r[4] = word(f, kActor);
    r[5] = r[15] + kScanEntry;
    r[6] = u32(s32(s8(word(f, kMode))));
    f.call(kRegister, fn_8c07f0c4, 0x8c07ce20);
registered:
    r[4] = word(f, kActor);
    f.call(kRecordState, fn_8c07d750, 0x8c07ce30);
state_again:
    put(f, kState, r[0]);
    if ((r[0] & 0x0c) == 4) goto next_word_jump;
    if ((r[0] & 0x0c) == 8 && f.ld16(word(f, kActor) + actor::kTimer502) == 0) {
        r[4] = word(f, kActor);
        f.call(0x8c07d51a, fn_8c07d51a, 0x8c07ce40);
    }
handed_over_again:
    if ((word(f, kState) & 3) == 1) put(f, kFound, 0xfffffffe);
    else if ((word(f, kState) & 3) == 2) put(f, kFound, 0);
    if (word(f, kFound) != 0xffffffff) goto scanned;
next_word_jump:
    f.loop_head(0x8c07cdf0);
    goto word_pass;

scanned:
    if (word(f, kFound) != 0) goto not_executed;
execute:
    if (s8(f.ld8(command_input(word(f, kActor), 0) + command::kInputMode)) != s8(word(f, kMode))) {
        r[0] = 0xffffffff;
        goto done;
    }
    r[4] = word(f, kActor);
    f.call(0x8c07cb70, fn_8c07cb70, 0x8c07ce60);
queried:
    put(f, kResult, r[0] & 0xffff);
    if ((r[0] & 0xffff) == 0)
        put(f, kResult, f.ld16(command_input(word(f, kActor), 0) + command::kInputAction) & 0xffff);
    r[4] = word(f, kActor);
    f.call(kApplyCancel, fn_8c07efaa, 0x8c07ce70);
cancel_applied:
    r[4] = word(f, kActor);
    f.call(kChargeCosts, fn_8c07d548, 0x8c07ce80);
costs_charged:
    r[1] = word(f, kActor);
    f.st8(r[1] + actor::kFlags3e8, f.ld8(command_input(r[1], 0) + command::kInputGroupBit));
    if (f.ld8(command_input(r[1], 0) + command::kInputOptions) & 1) {
        r[4] = word(f, kChannel);
        r[5] = 2;
        f.call(0x8c07a210, fn_8c07a210, 0x8c07ce90);
    }
restarted:
    r[4] = word(f, kChannel);
    r[5] = 4;
    f.call(0x8c07a210, fn_8c07a210, 0x8c07cea0);
fill_cleared:
    reset_args(f, 0);
    f.call(kResetRecord, fn_8c07f26a, 0x8c07ceb0);
reset_0:
    reset_args(f, 1);
    f.call(kResetRecord, fn_8c07f26a, 0x8c07cec0);
reset_1:
    r[0] = word(f, kResult);
    goto done;

not_executed:
    r[4] = word(f, kActor);
    f.call(0x8c07dd12, fn_8c07dd12, 0x8c07ced0);
held:
    if (r[0] == 1) goto left_1;
    if (!counts_down(f, 0)) goto left_0;
    if (count_down(f, 0)) {
        reset_args(f, 0);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cee0);
    }
expired_0:
    if (left_its_action(f, 0)) {
        reset_args(f, 0);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cef0);
    }
left_0:
    if (!counts_down(f, 1)) goto left_1;
    if (count_down(f, 1)) {
        reset_args(f, 1);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cf00);
    }
expired_1:
    if (left_its_action(f, 1)) {
        reset_args(f, 1);
        f.call(kResetRecord, fn_8c07f26a, 0x8c07cf10);
    }
left_1:
    r[0] = word(f, kFound);
done:
    r[15] += kScanFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Record-1 hand-over: its second action into ActorRecord +0x288, then record 1 is reset.
TAVUN_FUNCTION(fn_8c07d51a) {
    Fn f(ctx, mem, resume_pc, 0x8c07d51a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d51a: goto entry;
    case 0x8c07d534: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st16(r[4] + actor::kSecondAction288, f.ld16(command_input(r[4], 1) + command::kInputSecondAction));
    r[5] = 1;
    f.call(kResetRecord, fn_8c07f26a, 0x8c07d534);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Hold test: 1 while action_flags_494 bit 27 holds the records, else 0.
TAVUN_FUNCTION(fn_8c07dd12) {
    Fn f(ctx, mem, resume_pc, 0x8c07dd12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07dd12: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + actor::kActionFlags494) & 0x08000000) ? 1 : 0;
    return f.rts();
}

// Command check runner: every routine of the check table with r4 actor, r5 entry, until one
// answers 0. Frame: +0 actor, +4 entry, +8 the routine index.
TAVUN_FUNCTION(fn_8c07dd38) {
    Fn f(ctx, mem, resume_pc, 0x8c07dd38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07dd38: goto entry;
    case 0x8c07dd50: goto pass;
    case 0x8c07dd6c: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, 0);
pass:
    r[1] = f.ld32(r[15] + 8);
    if (!(s32(r[1]) < s32(f.ld32(command::kCheckCount)))) {
        r[0] = 1;
        goto done;
    }
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call_reg(f.ld32(command::kCheckRoutines + 4 * r[1]), 0x8c07dd6c);
checked:
    if (r[0] == 0) goto done;
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    f.loop_head(0x8c07dd50);
    goto pass;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07cb70, fn_8c07cb70, 0x8c07cbd8),
    TAVUN_ROW(0x8c07cc98, fn_8c07cc98, 0x8c07cd44),
    TAVUN_ROW(0x8c07cd44, fn_8c07cd44, 0x8c07d114),
    TAVUN_ROW(0x8c07d51a, fn_8c07d51a, 0x8c07d548),
    TAVUN_ROW(0x8c07dd12, fn_8c07dd12, 0x8c07dd38),
    TAVUN_ROW(0x8c07dd38, fn_8c07dd38, 0x8c07dd9c),
};

}  // namespace orvex::gen
