// Button command routines. Each keeps its arguments and the input channel in its frame; r0 ends
// as 0x220 on every path.
#include "gen/tavun_part_13/cpu_button_commands.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_13/cpu_command_steps.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kEnterCommand = 0x8c08104c;
constexpr u32 kLastField = 0x220;  // r0 on return
constexpr u32 kButtonCountdown = 2;
constexpr u32 kGaugeForPair = 0x700000;  // power gauge that lets kind 3 press two buttons
constexpr u32 kNoCommand = 0xffffffff;

struct Command {
    u32 number, buttons;
};
// Second commands by kind 0-10.
constexpr Command kFirstTable[11] = {{4, 0x400}, {4, 0x800}, {0, 0x2000}, {4, 0x300},
                                     {8, 0x300}, {0, 0x1000}, {4, 0x300}, {8, 0x300},
                                     {0, 0x1000}, {0, 0x500}, {0, 0xa00}};
constexpr Command kSecondTable[11] = {{0, 0xc00}, {0, 0xc00}, {0, 0x2000}, {35, 0},
                                      {36, 0},    {0, 0x1000}, {35, 0},   {kNoCommand, 0},
                                      {0, 0x1000}, {0, 0x1000}, {0, 0x1000}};

// Steps after acting: countdown 2, act word 0, cpu_flags 0.
void acted(Fn& f, u32 actor) {
    f.st16(actor + kCountdown, kButtonCountdown);
    f.st32(actor + kWord214, 0);
    f.st32(actor + kFlags, 0);
}
void finish(Fn& f, u32 actor) {
    settle_word_220(f, actor);
    f.r[0] = kLastField;
}

}  // namespace

// Frame: +4 the kind, +0 the fighter.
TAVUN_FUNCTION(fn_8c0e79fc) {
    constexpr u32 kDone = 0x8c0e7a0c, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e79fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e79fc: goto entry;
    case kDone: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 0, r[5]);
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15] + 0);
    f.call(0x8c0e7bf0, fn_8c0e7bf0, kDone);
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 the kind, +8 the fighter, +4 the channel, +0 the fighter's side.
TAVUN_FUNCTION(fn_8c0e7a14) {
    constexpr u32 kChannelRead = 0x8c0e7a3c, kFirstEntered = 0x8c0e7a90,
                  kSecondEntered = 0x8c0e7bb0, kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e7a14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7a14: goto entry;
    case kChannelRead: goto channel_read;
    case kFirstEntered: goto first_entered;
    case kSecondEntered: goto second_entered;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 0, (f.ld32(r[5] + actor::kDescriptor) >> 2) & 3);
    r[4] = f.ld32(f.ld32(r[15] + 8) + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 8);
    if (f.ld32(r[1] + kWord214) == 0) goto tail;
    arm_watch(f, r[1]);
    shift_clock(f, r[1]);
    command_arguments(f, f.ld32(r[15] + 4), 0, 0);
    f.call(kEnterCommand, fn_8c08104c, kFirstEntered);
first_entered: {
    const u32 kind = f.ld32(r[15] + 12);
    if (kind > 10) goto reset;
    Command c = kSecondTable[kind];
    if (kind == 3) {
        const u32 gauge = player::record(f.ld32(r[15] + 0)) + player::kTeamResource;
        if (s32(f.ld32(gauge)) >= s32(kGaugeForPair)) c = {0, 0x300};
    }
    if (c.number == kNoCommand) goto reset;
    command_arguments(f, f.ld32(r[15] + 4), c.number, c.buttons);
    f.call(kEnterCommand, fn_8c08104c, kSecondEntered);
}
second_entered:
reset:
    acted(f, f.ld32(r[15] + 8));
tail:
    finish(f, f.ld32(r[15] + 8));
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +8 the kind, +4 the fighter, +0 the channel.
TAVUN_FUNCTION(fn_8c0e7bf0) {
    constexpr u32 kChannelRead = 0x8c0e7c10, kFirstEntered = 0x8c0e7c60,
                  kSecondEntered = 0x8c0e7d40, kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e7bf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7bf0: goto entry;
    case kChannelRead: goto channel_read;
    case kFirstEntered: goto first_entered;
    case kSecondEntered: goto second_entered;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 0, r[0]);
    r[1] = f.ld32(r[15] + 4);
    if (f.ld32(r[1] + kWord214) == 0) goto tail;
    arm_watch(f, r[1]);
    shift_clock(f, r[1]);
    command_arguments(f, f.ld32(r[15] + 0), 0, 0);
    f.call(kEnterCommand, fn_8c08104c, kFirstEntered);
first_entered: {
    const u32 kind = f.ld32(r[15] + 8);
    if (kind > 10) goto reset;
    command_arguments(f, f.ld32(r[15] + 0), kFirstTable[kind].number, kFirstTable[kind].buttons);
    f.call(kEnterCommand, fn_8c08104c, kSecondEntered);
}
second_entered:
reset:
    acted(f, f.ld32(r[15] + 4));
tail:
    finish(f, f.ld32(r[15] + 4));
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +20 n, +16 the fighter, +12 the channel, +8 (n - 1) % 5, +4 (n - 1) / 5, +0 the
// direction command.
TAVUN_FUNCTION(fn_8c0e7d7e) {
    constexpr u32 kChannelRead = 0x8c0e7da4, kQuotient = 0x8c0e7dc4, kRemainder = 0x8c0e7dd4,
                  kFirstEntered = 0x8c0e7e30, kSecondEntered = 0x8c0e7ef0, kFrame = 24;
    constexpr u32 kButtonGroup = 5, kMovingDirection = 6;
    Fn f(ctx, mem, resume_pc, 0x8c0e7d7e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e7d7e: goto entry;
    case kChannelRead: goto channel_read;
    case kQuotient: goto quotient;
    case kRemainder: goto remainder;
    case kFirstEntered: goto first_entered;
    case kSecondEntered: goto second_entered;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 20, r[4]);
    f.st32(r[15] + 16, r[5]);
    if (f.ld32(r[5] + kWord214) == 0) goto tail;
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 12, r[0]);
    if (f.ld32(r[15] + 20) == 0) {
        r[1] = f.ld32(r[15] + 16);
        arm_watch(f, r[1]);
        f.st16(r[1] + kWord248, 0);
        f.st16(r[1] + kWord24a, 0);
        goto reset;
    }
    r[1] = f.ld32(r[15] + 20) - 1;
    r[0] = kButtonGroup;
    f.call(0x8c0fc218, libc_sdiv, kQuotient);
quotient:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 20) - 1;
    r[0] = kButtonGroup;
    f.call(0x8c0fc374, libc_smod, kRemainder);
remainder:
    f.st32(r[15] + 8, r[0]);
    f.st32(r[15] + 0, f.ld32(r[15] + 4) != 0 ? kMovingDirection : 0);
    r[1] = f.ld32(r[15] + 16);
    arm_watch(f, r[1]);
    shift_clock(f, r[1]);
    command_arguments(f, f.ld32(r[15] + 12), f.ld32(r[15] + 0), 0);
    f.call(kEnterCommand, fn_8c08104c, kFirstEntered);
first_entered:
    r[1] = f.ld32(r[15] + 8);
    if (r[1] >= kButtonGroup) goto reset;  // negative remainders included
    command_arguments(f, f.ld32(r[15] + 12), f.ld32(r[15] + 0), 0x100u << r[1]);
    f.call(kEnterCommand, fn_8c08104c, kSecondEntered);
second_entered:
reset:
    r[1] = f.ld32(r[15] + 16);
    acted(f, r[1]);
    f.st32(r[1] + kFlags, f.ld32(r[1] + kFlags) | kFlagKeptByAction);
tail:
    finish(f, f.ld32(r[15] + 16));
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e79fc, fn_8c0e79fc, 0x8c0e7a14),
    TAVUN_ROW(0x8c0e7a14, fn_8c0e7a14, 0x8c0e7bf0),
    TAVUN_ROW(0x8c0e7bf0, fn_8c0e7bf0, 0x8c0e7d7e),
    TAVUN_ROW(0x8c0e7d7e, fn_8c0e7d7e, 0x8c0e7f2a),
};

}  // namespace orvex::gen
