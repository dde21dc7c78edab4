// Movement command routines. Each keeps its argument, the fighter and the channel in its frame.
// The completion reset writes the countdown, clears the act word, writes the routine's words
// and shifts the clock, in that order.
#include "gen/tavun_part_13/cpu_move_commands.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_13/cpu_command_steps.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_script_bytes.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kEnterCommand = 0x8c08104c;
constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;
constexpr u32 kForward = 4, kBack = 8, kJump = 6;
constexpr u32 kMotionA = 35, kMotionB = 36, kMotionDash = 48;
constexpr u32 kStanceBit = 0x400000;                       // state_flags_48c bit 22
constexpr u32 kAirborne = 0x2000;                          // state_flags_490 bit 13
constexpr u32 kMoveClass = 6;

// The completion reset with cpu_flags and cpu_word_220 cleared (or cpu_word_220 only).
void complete(Fn& f, u32 actor, u32 delay, bool clear_flags) {
    f.st16(actor + kCountdown, delay);
    f.st32(actor + kWord214, 0);
    if (clear_flags) f.st32(actor + kFlags, 0);
    f.st32(actor + kWord220, 0);
    shift_clock(f, actor);
    f.r[0] = kClock;
}
bool leaning(Fn& f, u32 actor) {
    const u32 a = actor + actor::kStateFlags48c;
    return (f.ld32(a) & 0x80000) != 0 || (f.ld32(a) & 0x100000) != 0 || (f.ld32(a) & 0x200000) != 0;
}

}  // namespace

// Frame: +12 n, +8 the fighter, +4 the channel, +0 n / 5.
TAVUN_FUNCTION(fn_8c0e737a) {
    constexpr u32 kChannelRead = 0x8c0e73b0, kDivided = 0x8c0e73c4, kEntered = 0x8c0e73e4;
    constexpr u32 kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e737a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e737a: goto entry;
    case kChannelRead: goto channel_read;
    case kDivided: goto divided;
    case kEntered: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    if (f.ld32(r[5] + kWord214) != 0) complete(f, r[5], 1, true);
    r[4] = f.ld32(f.ld32(r[15] + 8) + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 12);
    r[0] = 5;
    f.call(kSdiv, libc_sdiv, kDivided);
divided:
    f.st32(r[15] + 0, r[0]);
    if (r[0] == 0) goto done;
    command_arguments(f, f.ld32(r[15] + 4), kJump, 0);
    f.call(kEnterCommand, fn_8c08104c, kEntered);
done:
    r[0] = 0;
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +16 n, +12 the fighter, +8 the channel, +4 q = n / 5, +0 the next script byte.
TAVUN_FUNCTION(fn_8c0e7690) {
    constexpr u32 kChannelRead = 0x8c0e76b4, kDivided = 0x8c0e76c8, kTested = 0x8c0e76f0,
                  kActEntered = 0x8c0e7790, kIdleEntered = 0x8c0e7850;
    constexpr u32 kFrame = 20, kNoLean = 0x48c;
    Fn f(ctx, mem, resume_pc, 0x8c0e7690);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7690: goto entry;
    case kChannelRead: goto channel_read;
    case kDivided: goto divided;
    case kTested: goto tested;
    case kActEntered: goto act_entered;
    case kIdleEntered: goto idle_entered;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 8, r[0]);
    r[1] = f.ld32(r[15] + 16);
    r[0] = 5;
    f.call(kSdiv, libc_sdiv, kDivided);
divided:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 12);
    if (f.ld32(r[1] + kWord214) == 0) goto idle;
    f.st32(r[15] + 0, f.ld8(f.ld32(r[1] + kScript) + 1) & 0xff);
    r[4] = f.ld32(r[15] + 0);
    r[5] = kMoveClass;
    f.call(0x8c0e604c, fn_8c0e604c, kTested);
tested: {
    const u32 actor = f.ld32(r[15] + 12);
    if (r[0] != 0) {
        f.st16(actor + kCountdown, 0);
        f.st32(actor + kWord214, 0);
        f.st32(actor + kFlags, 0);
        r[0] = kFlags;
        goto done;
    }
    u32 command = 0;
    switch (f.ld32(r[15] + 4)) {
    case 0: command = kForward; break;
    case 1: command = kBack; break;
    case 2: command = leaning(f, actor) ? kForward : kMotionA; break;
    case 3: command = (f.ld32(actor + actor::kStateFlags48c) & kStanceBit) != 0 ? 0 : kMotionB; break;
    default: break;
    }
    if (command == 0) goto act_entered;
    command_arguments(f, f.ld32(r[15] + 8), command, 0);
    f.call(kEnterCommand, fn_8c08104c, kActEntered);
}
act_entered:
    complete(f, f.ld32(r[15] + 12), 1, true);
    goto done;
idle: {
    const u32 q = f.ld32(r[15] + 4);
    u32 command = 0;
    if (q == 0) command = kForward;
    else if (q == 1) command = kBack;
    else if (q == 2 && leaning(f, r[1])) command = kForward;
    if (command == 0) {
        r[0] = q == 2 ? kNoLean : q;
        goto done;
    }
    command_arguments(f, f.ld32(r[15] + 8), command, 0);
    f.call(kEnterCommand, fn_8c08104c, kIdleEntered);
}
idle_entered:
    r[0] = 0;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +20 v, +16 the fighter, +12 the channel, +8 d = v / 3, +4 m = v % 3, +0 the direction
// (left as the stack held it for a negative remainder).
TAVUN_FUNCTION(fn_8c0e7898) {
    constexpr u32 kChannelRead = 0x8c0e78b8, kDivided = 0x8c0e78c8, kRemainder = 0x8c0e78d8,
                  kIdleFirst = 0x8c0e7910, kIdleSecond = 0x8c0e7920, kNearFirst = 0x8c0e7950,
                  kNearSecond = 0x8c0e7960, kFarFirst = 0x8c0e7980, kFarDash = 0x8c0e7990,
                  kFarSecond = 0x8c0e79a0;
    constexpr u32 kFrame = 24, kDelay = 6;
    constexpr u32 kDirections[3] = {2, 3, 9};
    Fn f(ctx, mem, resume_pc, 0x8c0e7898);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7898: goto entry;
    case kChannelRead: goto channel_read;
    case kDivided: goto divided;
    case kRemainder: goto remainder;
    case kIdleFirst: goto idle_first;
    case kIdleSecond: goto idle_second;
    case kNearFirst: goto near_first;
    case kNearSecond: goto near_second;
    case kFarFirst: goto far_first;
    case kFarDash: goto far_dash;
    case kFarSecond: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 20, r[4]);
    f.st32(r[15] + 16, r[5]);
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 12, r[0]);
    r[1] = f.ld32(r[15] + 20);
    r[0] = 3;
    f.call(kSdiv, libc_sdiv, kDivided);
divided:
    f.st32(r[15] + 8, r[0]);
    r[1] = f.ld32(r[15] + 20);
    r[0] = 3;
    f.call(kSmod, libc_smod, kRemainder);
remainder:
    f.st32(r[15] + 4, r[0]);
    if (r[0] < 3) f.st32(r[15] + 0, kDirections[r[0]]);
    r[1] = f.ld32(r[15] + 16);
    if (f.ld32(r[1] + kWord214) == 0 || (f.ld32(r[1] + actor::kStateFlags490) & kAirborne) != 0) {
        r[0] = f.ld32(r[15] + 8);
        if (r[0] != 0 && r[0] != 3) goto done;
        command_arguments(f, f.ld32(r[15] + 12), 0, 0);
        f.call(kEnterCommand, fn_8c08104c, kIdleFirst);
        goto idle_first;
    }
    r[0] = f.ld32(r[15] + 8);
    if (r[0] == 0 || r[0] == 1) {
        command_arguments(f, f.ld32(r[15] + 12), 0, 0);
        f.call(kEnterCommand, fn_8c08104c, kNearFirst);
        goto near_first;
    }
    if (r[0] == 2 || r[0] == 3) {
        command_arguments(f, f.ld32(r[15] + 12), 0, 0);
        f.call(kEnterCommand, fn_8c08104c, kFarFirst);
        goto far_first;
    }
    goto reset;
idle_first:
    command_arguments(f, f.ld32(r[15] + 12), f.ld32(r[15] + 0), 0);
    f.call(kEnterCommand, fn_8c08104c, kIdleSecond);
idle_second:
    r[0] = 0;
    goto done;
near_first:
    command_arguments(f, f.ld32(r[15] + 12), f.ld32(r[15] + 0), 0);
    f.call(kEnterCommand, fn_8c08104c, kNearSecond);
near_second:
    f.st32(f.ld32(r[15] + 16) + kFlags, 0);
    goto reset;
far_first:
    command_arguments(f, f.ld32(r[15] + 12), kMotionDash, 0);
    f.call(kEnterCommand, fn_8c08104c, kFarDash);
far_dash:
    command_arguments(f, f.ld32(r[15] + 12), f.ld32(r[15] + 0), 0);
    f.call(kEnterCommand, fn_8c08104c, kFarSecond);
reset:
    complete(f, f.ld32(r[15] + 16), kDelay, false);
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e737a, fn_8c0e737a, 0x8c0e7410),
    TAVUN_ROW(0x8c0e7690, fn_8c0e7690, 0x8c0e7898),
    TAVUN_ROW(0x8c0e7898, fn_8c0e7898, 0x8c0e79fc),
};

}  // namespace orvex::gen
