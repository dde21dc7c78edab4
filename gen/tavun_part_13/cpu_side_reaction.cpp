// Reaction to the opposing side. The object tests only decide whether an array is scanned; the
// scans count every live object of the array, the last one becoming the target.
#include "gen/tavun_part_13/cpu_side_reaction.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/tavun_part_13/cpu_command_issue.h"
#include "gen/tavun_part_13/cpu_command_steps.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kSideFighterPasses = 0x8c0b8096;  // r4 actor, r5 side: a fighter passes the test
constexpr u32 kSideParentPasses = 0x8c0b8104;   // the same over the parent tasks
constexpr u32 kSideObjectPasses = 0x8c0b8174;   // the same over the object tasks
constexpr u32 kRangeClassOf = 0x8c0e54bc;       // r4 actor, r5 object: range class
constexpr u32 kRecordTarget = 0x8c0e4710;       // r4 actor, r5 target (0 allowed)
constexpr u32 kReactToTarget = 0x8c0e47a0;      // r4 actor, r5 target
constexpr u32 kEnterCommand = 0x8c08104c;
constexpr u32 kParentTasks = 6, kObjectTasks = 8;
constexpr u32 kReactionMark = 0x40;   // kFlags: the side check found something
constexpr u32 kTargetMode = 0x80;     // kFlags23c: the reaction went to the target recorder
constexpr u32 kLive = 0x1;            // state_flags_490 bit 0

// Frame slots.
constexpr u32 kModeSlot = 48, kActorSlot = 44, kChannelSlot = 40, kOpponentSlot = 36,
              kFoundSlot = 32, kIndexSlot = 28, kTaskSlot = 24, kObjectSlot = 20, kSideSlot = 16,
              kRangeSlot = 8, kClassSlot = 4, kTargetSlot = 0;

u32 slot(Fn& f, u32 offset) { return f.ld32(f.r[15] + offset); }
// r4 = the fighter, r5 = the opponent's side: the arguments of the side tests.
void side_test_arguments(Fn& f) {
    f.r[4] = slot(f, kActorSlot);
    f.r[5] = slot(f, kSideSlot);
}
// Loads entry i of the task array at `array` in the opponent's PlayerRecord; true when it holds
// a live object (then at kObjectSlot).
bool live_object(Fn& f, u32 array) {
    const u32 i = slot(f, kIndexSlot);
    f.st32(f.r[15] + kTaskSlot, f.ld32(player::record(slot(f, kSideSlot)) + array + 4 * i));
    if (slot(f, kTaskSlot) == 0) return false;
    f.st32(f.r[15] + kObjectSlot, f.ld32(slot(f, kTaskSlot) + task::kData));
    if (slot(f, kObjectSlot) == 0) return false;
    return (f.ld32(slot(f, kObjectSlot) + actor::kStateFlags490) & kLive) != 0;
}
void next_index(Fn& f) { f.st32(f.r[15] + kIndexSlot, slot(f, kIndexSlot) + 1); }

}  // namespace

TAVUN_FUNCTION(fn_8c0e7410) {
    constexpr u32 kChannelRead = 0x8c0e7440, kOpponentFound = 0x8c0e7454,
                  kStepEntered = 0x8c0e7480, kFightersTested = 0x8c0e7494,
                  kParentsTested = 0x8c0e74b4, kParentLoop = 0x8c0e74c0,
                  kParentRange = 0x8c0e74f4, kParentClass = 0x8c0e7504,
                  kObjectsTested = 0x8c0e7544, kObjectLoop = 0x8c0e7550,
                  kObjectRange = 0x8c0e7584, kObjectClass = 0x8c0e7594,
                  kTargetRecorded = 0x8c0e75d4, kCommandEntered = 0x8c0e7624,
                  kTargetReacted = 0x8c0e7644;
    constexpr u32 kFrame = 52;
    Fn f(ctx, mem, resume_pc, 0x8c0e7410);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7410: goto entry;
    case kChannelRead: goto channel_read;
    case kOpponentFound: goto opponent_found;
    case kStepEntered: goto fighters;
    case kFightersTested: goto fighters_tested;
    case kParentsTested: goto parents_tested;
    case kParentLoop: goto parent_loop;
    case kParentRange: goto parent_range;
    case kParentClass: goto parent_class;
    case kObjectsTested: goto objects_tested;
    case kObjectLoop: goto object_loop;
    case kObjectRange: goto object_range;
    case kObjectClass: goto object_class;
    case kTargetRecorded: goto target_recorded;
    case kCommandEntered: goto settle;
    case kTargetReacted: goto settle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kModeSlot, r[4]);
    f.st32(r[15] + kActorSlot, r[5]);
    f.st32(r[15] + kFoundSlot, 0);
    f.st32(r[15] + kTargetSlot, 0);
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + kChannelSlot, r[0]);
    r[4] = f.ld32(slot(f, kActorSlot) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + kOpponentSlot, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSideSlot, (f.ld32(r[0] + actor::kDescriptor) >> 2) & 3);
    if (slot(f, kModeSlot) == 1) {
        command_arguments(f, slot(f, kChannelSlot), 6, 0);
        f.call(kEnterCommand, fn_8c08104c, kStepEntered);
    }
fighters:
    side_test_arguments(f);
    f.call(kSideFighterPasses, fn_8c0b8096, kFightersTested);
fighters_tested:
    if (r[0] != 0) {
        f.st32(r[15] + kFoundSlot, 1);
        f.st32(r[15] + kTargetSlot, slot(f, kOpponentSlot));
    }
    side_test_arguments(f);
    f.call(kSideParentPasses, fn_8c0b8104, kParentsTested);
parents_tested:
    if (r[0] == 0) goto objects;
    f.st32(r[15] + kIndexSlot, 0);
parent_loop:
    if (s32(slot(f, kIndexSlot)) >= s32(kParentTasks)) goto objects;
    if (!live_object(f, player::kParentContext)) goto parent_next;
    r[4] = slot(f, kActorSlot);
    r[5] = slot(f, kObjectSlot);
    f.call(kRangeClassOf, fn_8c0e54bc, kParentRange);
parent_range:
    f.st32(r[15] + kRangeSlot, r[0]);
    r[4] = slot(f, kActorSlot);
    r[5] = slot(f, kObjectSlot);
    f.call(0x8c0e5b20, fn_8c0e5b20, kParentClass);
parent_class:
    f.st32(r[15] + kClassSlot, r[0]);
    f.st32(r[15] + kFoundSlot, 1);
    f.st32(r[15] + kTargetSlot, slot(f, kObjectSlot));
parent_next:
    next_index(f);
    f.loop_head(kParentLoop);
    goto parent_loop;
objects:
    side_test_arguments(f);
    f.call(kSideObjectPasses, fn_8c0b8174, kObjectsTested);
objects_tested:
    if (r[0] == 0) goto record;
    f.st32(r[15] + kIndexSlot, 0);
object_loop:
    if (s32(slot(f, kIndexSlot)) >= s32(kObjectTasks)) goto record;
    if (!live_object(f, player::kPartnerSlot)) goto object_next;
    r[4] = slot(f, kActorSlot);
    r[5] = slot(f, kObjectSlot);
    f.call(kRangeClassOf, fn_8c0e54bc, kObjectRange);
object_range:
    f.st32(r[15] + kRangeSlot, r[0]);
    r[4] = slot(f, kActorSlot);
    r[5] = slot(f, kObjectSlot);
    f.call(0x8c0e5b20, fn_8c0e5b20, kObjectClass);
object_class:
    f.st32(r[15] + kClassSlot, r[0]);
    f.st32(r[15] + kFoundSlot, 1);
    f.st32(r[15] + kTargetSlot, slot(f, kObjectSlot));
object_next:
    next_index(f);
    f.loop_head(kObjectLoop);
    goto object_loop;
record:
    r[4] = slot(f, kActorSlot);
    r[5] = slot(f, kTargetSlot);
    f.call(kRecordTarget, fn_8c0e4710, kTargetRecorded);
target_recorded: {
    if (slot(f, kFoundSlot) == 0) goto done;
    const u32 actor = slot(f, kActorSlot);
    f.st32(actor + kFlags, f.ld32(actor + kFlags) | kReactionMark);
    switch (slot(f, kModeSlot)) {
    case 0:
    case 1:
        f.st32(actor + kFlags23c, f.ld32(actor + kFlags23c) & ~kTargetMode);
        command_arguments(f, slot(f, kChannelSlot), slot(f, kModeSlot) == 0 ? 8 : 7, 0);
        f.call(kEnterCommand, fn_8c08104c, kCommandEntered);
        goto settle;
    case 2:
        f.st32(actor + kFlags23c, f.ld32(actor + kFlags23c) | kTargetMode);
        r[4] = actor;
        r[5] = slot(f, kTargetSlot);
        f.call(kReactToTarget, fn_8c0e47a0, kTargetReacted);
        goto settle;
    default: goto settle;
    }
}
settle: {
    const u32 actor = slot(f, kActorSlot);
    if (f.ld16(actor + kCountdown) != 0) f.st16(actor + kCountdown, 1);
    shift_clock(f, actor);
    r[0] = kClock;
}
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e7410, fn_8c0e7410, 0x8c0e7690),
};

}  // namespace orvex::gen
