// Replay of the previous script step. The replay swaps the second step state (cpu_word_218,
// cpu_countdown_2) into the current one around the replayed routines and writes both back.
#include "gen/tavun_part_13/cpu_replay.h"

#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_script_bytes.h"
#include "gen/tavun_part_13/cpu_script_classes.h"
#include "gen/tavun_part_13/cpu_step_checks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kClassOf = 0x8c0e4df4;     // r4 byte: its class
constexpr u32 kRunAction = 0x8c0e4660;   // r4 byte, r5 fighter: the class's action routine
constexpr u32 kRunStep = 0x8c0e46c4;     // r4 byte, r5 fighter: the class's step routine
constexpr u32 kFillerClass = 19, kMoveClass = 6;
constexpr u32 kSwitchedClasses = 16, kFirstSwitchedClass = 3;

// Frame slots of the replay.
constexpr u32 kOffsetSlot = 36, kActorSlot = 32, kModeSlot = 28, kByteSlot = 27, kWordSlot = 20,
              kCountdownSlot = 16, kLookSlot = 12, kClassSlot = 8, kFlagSlot = 4, kClockSlot = 0;

u32 slot(Fn& f, u32 offset) { return f.ld32(f.r[15] + offset); }
// r4 = the byte under examination (sign-extended), r5 = `second`.
void byte_arguments(Fn& f, u32 second) {
    f.r[4] = f.ld8(f.r[15] + kByteSlot);
    f.r[5] = second;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0e84ea) {
    constexpr u32 kLookBack = 0x8c0e8524, kClass7Tested = 0x8c0e8548, kClassRead = 0x8c0e8570,
                  kDispatch = 0x8c0e8590, kClearFlag = 0x8c0e85bc, kKeepFlag = 0x8c0e85c4,
                  kFillerTested = 0x8c0e85e0, kMoveTested = 0x8c0e85f0, kSevenTested = 0x8c0e8600,
                  kActed = 0x8c0e8618, kStepped = 0x8c0e8628;
    constexpr u32 kFrame = 40;
    Fn f(ctx, mem, resume_pc, 0x8c0e84ea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e84ea: goto entry;
    case kLookBack: goto look_back;
    case kClass7Tested: goto class7_tested;
    case kClassRead: goto class_read;
    case kClearFlag: goto clear_flag;
    case kKeepFlag: goto excluded;
    case kFillerTested: goto filler_tested;
    case kMoveTested: goto move_tested;
    case kSevenTested: goto seven_tested;
    case kActed: goto acted;
    case kStepped: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + kOffsetSlot, r[4]);
    f.st32(r[15] + kActorSlot, r[5]);
    f.st32(r[15] + kModeSlot, r[6]);
    f.st32(r[15] + kWordSlot, f.ld32(r[5] + kWord214));
    f.st32(r[5] + kWord214, f.ld32(r[5] + kWord218));
    f.st32(r[15] + kCountdownSlot, f.ld16(r[5] + kCountdown));
    f.st16(r[5] + kCountdown, f.ld16(r[5] + kCountdown2));
    f.st32(r[15] + kClockSlot, f.ld16(r[5] + kClockSaved));
    f.st32(r[15] + kFlagSlot, 1);
    f.st32(r[15] + kLookSlot, 1);
look_back:
    r[1] = slot(f, kActorSlot);
    f.st8(r[15] + kByteSlot, f.ld8(f.ld32(r[1] + kScript) - slot(f, kLookSlot)));
    f.st32(r[15] + kLookSlot, slot(f, kLookSlot) + 1);
    if (s32(slot(f, kLookSlot)) > s32(kLookBackLimit)) {
        r[0] = f.ld8(r[15] + kByteSlot);
        goto done;
    }
    byte_arguments(f, kReplayedClass);
    f.call(0x8c0e604c, fn_8c0e604c, kClass7Tested);
class7_tested:
    if (r[0] != 0) {
        f.loop_head(kLookBack);
        goto look_back;
    }
    if (slot(f, kModeSlot) != 0) goto excluded;
    r[4] = f.ld8(r[15] + kByteSlot);
    f.call(kClassOf, fn_8c0e4df4, kClassRead);
class_read:
    f.st32(r[15] + kClassSlot, r[0]);
    r[1] = r[0] - kFirstSwitchedClass;
    if (r[1] >= kSwitchedClasses) goto excluded;
    r[0] = kReplaySwitchBase + f.ld16(kReplaySwitch + 2 * r[1]);
    switch (f.table_jump(kDispatch, r[0], {kClearFlag, kKeepFlag})) {
    case 0: goto clear_flag;
    case 1: goto excluded;
    default: return;  // an unknown case ran and returned for the replay
    }
clear_flag:
    f.st32(r[15] + kFlagSlot, 0);
excluded:
    byte_arguments(f, kFillerClass);
    f.call(0x8c0e604c, fn_8c0e604c, kFillerTested);
filler_tested:
    if (r[0] != 0) goto excluded_class;
    byte_arguments(f, kMoveClass);
    f.call(0x8c0e604c, fn_8c0e604c, kMoveTested);
move_tested:
    if (r[0] != 0) goto excluded_class;
    byte_arguments(f, kReplayedClass);
    f.call(0x8c0e604c, fn_8c0e604c, kSevenTested);
seven_tested:
    if (r[0] == 0) goto replay;
excluded_class:
    f.st32(r[15] + kFlagSlot, 0);
replay:
    if (slot(f, kFlagSlot) != 1) goto write_back;
    byte_arguments(f, slot(f, kActorSlot));
    f.call(kRunAction, fn_8c0e4660, kActed);
acted:
    byte_arguments(f, slot(f, kActorSlot));
    f.call(kRunStep, fn_8c0e46c4, kStepped);
stepped:
    if (r[0] != 0) f.st32(slot(f, kActorSlot) + kWord214, 1);
write_back:
    r[1] = slot(f, kActorSlot);
    f.st32(r[1] + kWord218, f.ld32(r[1] + kWord214));
    f.st32(r[1] + kWord214, slot(f, kWordSlot));
    f.st16(r[1] + kCountdown2, f.ld16(r[1] + kCountdown));
    f.st16(r[1] + kCountdown, slot(f, kCountdownSlot));
    f.st16(r[1] + kClockSaved, slot(f, kClockSlot));
    r[0] = kClockSaved;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +4 the offset, +0 the fighter.
TAVUN_FUNCTION(fn_8c0e7f2a) {
    constexpr u32 kTested = 0x8c0e7f40, kReplayed = 0x8c0e7f54, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e7f2a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7f2a: goto entry;
    case kTested: goto tested;
    case kReplayed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 0, r[5]);
    r[4] = kMoveClass;
    r[5] = f.ld32(r[15] + 4);
    r[6] = f.ld32(r[15] + 0);
    f.call(0x8c0e8b8c, fn_8c0e8b8c, kTested);
tested:
    if (r[0] != 0) goto done;
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15] + 0);
    r[6] = 1;
    f.call(0x8c0e84ea, fn_8c0e84ea, kReplayed);
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +20 the wait code, +16 the fighter, +0 the wait length.
TAVUN_FUNCTION(fn_8c0e7f64) {
    constexpr u32 kLengthRead = 0x8c0e7f90, kReplayed = 0x8c0e8040, kFrame = 24;
    Fn f(ctx, mem, resume_pc, 0x8c0e7f64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7f64: goto entry;
    case kLengthRead: goto length_read;
    case kReplayed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 20, r[4]);
    f.st32(r[15] + 16, r[5]);
    if (f.ld32(r[5] + kWord220) != 0) f.st32(r[5] + kWord214, 1);
    if (f.ld32(r[5] + kWord214) == 0) goto clamp;
    r[4] = f.ld32(r[15] + 20);
    f.call(0x8c0e5d70, fn_8c0e5d70, kLengthRead);
length_read: {
    f.st32(r[15] + 0, r[0]);
    const u32 actor = f.ld32(r[15] + 16);
    const u32 length = f.ld32(r[15] + 0);
    if ((f.ld32(actor + kFlags) & kFlagWaitMet) != 0) {
        f.st16(actor + kCountdown, length - f.ld16(actor + kClockSaved));
        f.st16(actor + kClockSaved, f.ld16(actor + kClockSaved) - length);
        if (s32(f.ld16(actor + kClockSaved)) < 0) f.st16(actor + kClockSaved, 0);
        if (f.ld16(actor + kClockSaved) == 0) f.st32(actor + kFlags, 0);
        else f.st32(actor + kFlags, f.ld32(actor + kFlags) & kFlagWaitMet);
    } else {
        f.st16(actor + kCountdown, length);
        f.st32(actor + kFlags, 0);
    }
    f.st32(actor + kWord214, 0);
    f.st32(actor + kWord218, 1);
    f.st32(actor + kWord220, 0);
}
clamp:
    r[1] = f.ld32(r[15] + 16);
    if (s32(f.ld16(r[1] + kCountdown)) < 0) {
        r[0] = kCountdown;
        f.st16(r[1] + r[0], 0);
        goto done;
    }
    r[4] = f.ld32(r[15] + 20);
    r[5] = r[1];
    r[6] = 0;
    f.call(0x8c0e84ea, fn_8c0e84ea, kReplayed);
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e7f2a, fn_8c0e7f2a, 0x8c0e7f64),
    TAVUN_ROW(0x8c0e7f64, fn_8c0e7f64, 0x8c0e806c),
    TAVUN_ROW(0x8c0e84ea, fn_8c0e84ea, 0x8c0e8670),
};

}  // namespace orvex::gen
