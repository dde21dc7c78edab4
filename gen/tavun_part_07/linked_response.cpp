// The linked actor command response: while the fighter's state allows it and the linked actor's
// action is open to it, a new press of exactly the buttons of one of the linked actor's buffered
// commands for its current action (or no input at all, with bit 2 of +0x287) puts the fighter
// into action 288 and switches the linked actor to 290 at once.
//
// The 76-byte frame below the pushed pr is the native version's: +72 actor, +64 the linked
// actor, +20 a CommandEntry for the button test (its +28 condition flags never written, so
// they are whatever the stack held), +16 update d, +12 record j, +8 the test's answer, +4 the
// updates to scan, +0 channel.
#include "gen/tavun_part_07/linked_response.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_07/button_tests.h"
#include "gen/tavun_part_09/interruption_reset.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kActor = 72, kLinked = 64, kEntry = 20, kUpdate = 16, kRecord = 12, kAnswer = 8,
              kUpdates = 4, kChannel = 0, kFrame = 76;
constexpr u32 kFighterAction = 288, kLinkedAction = 290;
constexpr u32 kActionUpdate = 0x8c06e3a8;  // the fighter action update

// The linked actor's command-input record j.
u32 input_record(Fn& f) {
    return f.ld32(f.r[15] + kLinked) + actor::kCommandInputs + command::kInputRecordSize * f.ld32(f.r[15] + kRecord);
}

}  // namespace

TAVUN_FUNCTION(fn_8c080a6c) {
    Fn f(ctx, mem, resume_pc, 0x8c080a6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080a6c: goto entry;
    case 0x8c080a8a: goto channel_found;
    case 0x8c080b5a: goto updates_read;
    case 0x8c080b72: goto update_pass;
    case 0x8c080b98: goto record_pass;
    case 0x8c080c20: goto tested;
    case 0x8c080c4a: goto reset;
    case 0x8c080c7a: goto fighter_set_up;
    case 0x8c080c86: goto linked_set_up;
    case 0x8c080c92: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kAnswer, 0);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c080a8a);
channel_found:
    f.st32(r[15] + kChannel, r[0]);
    r[1] = f.ld32(r[15] + kActor);
    f.st32(r[15] + kLinked, f.ld32(r[1] + actor::kLinkedActor51c));
    if (!(f.ld32(r[1] + actor::kActionFlags494) & 0x1)) goto none;
    r[2] = f.ld32(r[15] + kLinked);
    if (r[2] == 0) goto none;
    if (f.ld16(r[1] + actor::kLinkedFlags3a4) & 0x100) goto none;
    if (!(f.ld32(r[2] + actor::kActionFlags498) & 0x4000)) goto none;
    if (f.ld8(r[1] + actor::kFlags287) & 0x4) goto respond;
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = input::kSelectFill;
    r[6] = 0;
    f.call(0x8c07a920, fn_8c07a920, 0x8c080b5a);
updates_read:
    f.st32(r[15] + kUpdates, r[0] & 0xffff);
    f.st32(r[15] + kUpdate, 0);
    goto update_test;

update_pass:
    f.st8(r[15] + kEntry + command::kScanIndex, f.ld32(r[15] + kUpdate));
    f.st32(r[15] + kAnswer, 0);
    f.st32(r[15] + kRecord, 0);
    goto record_test;
record_pass:
    r[1] = input_record(f);
    r[2] = r[15] + kEntry;
    r[3] = f.ld16(r[1] + command::kInputButtons);
    f.st16(r[2] + command::kButtons, r[3]);
    f.st16(r[2] + command::kButtonSet, r[3]);
    f.st16(r[2] + command::kCommand, f.ld8(r[1] + command::kInputCommand) & 0xff);
    f.st16(r[2] + command::kFlags, 2);
    f.st16(r[2] + command::kConditionMode, 0);
    if (f.ld16(r[1] + command::kInputAction) != f.ld16(f.ld32(r[15] + kLinked) + actor::kActionId)) goto next_record;
    r[4] = f.ld32(r[15] + kActor);
    r[5] = r[2];
    f.call(0x8c07dd9c, fn_8c07dd9c, 0x8c080c20);
tested:
    f.st32(r[15] + kAnswer, r[0]);
    if (r[0] != 0) goto respond;
next_record:
    f.st32(r[15] + kRecord, f.ld32(r[15] + kRecord) + 1);
record_test:
    if (s32(f.ld32(r[15] + kRecord)) < 2) {
        f.loop_head(0x8c080b98);
        goto record_pass;
    }
    f.st32(r[15] + kUpdate, f.ld32(r[15] + kUpdate) + 1);
update_test:
    if (s32(f.ld32(r[15] + kUpdate)) < s32(f.ld32(r[15] + kUpdates))) {
        f.loop_head(0x8c080b72);
        goto update_pass;
    }
none:
    r[0] = 0xffff;
    goto done;

respond:
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = 4;
    f.call(0x8c07a210, fn_8c07a210, 0x8c080c4a);
reset:
    r[1] = f.ld32(r[15] + kActor);
    r[2] = f.ld32(r[15] + kLinked);
    f.st16(r[1] + actor::kReactionAction50c, kFighterAction);
    f.st16(r[2] + actor::kReactionAction50c, kLinkedAction);
    f.st16(r[2] + actor::kRequestedActionF0, kLinkedAction);
    r[4] = r[1];
    f.call(0x8c0aaf3c, fn_8c0aaf3c, 0x8c080c7a);
fighter_set_up:
    r[4] = f.ld32(r[15] + kLinked);
    f.call(0x8c0aaf3c, fn_8c0aaf3c, 0x8c080c86);
linked_set_up:
    r[4] = f.ld32(r[15] + kLinked);
    f.call(kActionUpdate, fn_8c06e3a8, 0x8c080c92);
switched:
    r[0] = kFighterAction;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c080a6c, fn_8c080a6c, 0x8c080cd0),
};

}  // namespace orvex::gen
