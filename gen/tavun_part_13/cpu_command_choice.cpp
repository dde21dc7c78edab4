// Weighted command choice and command issue. The choice draws once per new step; the command
// routine issues on a new step and reads the follow-up values once the watched action came.
#include "gen/tavun_part_13/cpu_command_choice.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_button_commands.h"
#include "gen/tavun_part_13/cpu_command_steps.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_13/cpu_move_commands.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kIssueHold = 16;        // hold time of the empty command before an issue
constexpr u32 kIssueCountdown = 2;
constexpr u32 kChoiceCountdown = 1;
constexpr u32 kCommandMask = 0x7f, kFollowUpBit = 7;
constexpr u32 kWatchSelector = 2, kFirstFollowUp = 0, kSecondFollowUp = 1;

// r4-r7 for the CharCpuData sub-table `table` of the fighter.
void char_table_arguments(Fn& f, u32 actor, u32 table) {
    f.r[4] = f.ld32(actor + actor::kDescriptor);
    f.r[5] = f.ld16(actor + actor::kCharId) & 0xffff;
    f.r[6] = f.ld8(actor + actor::kScriptByteF7) & 0xff;
    f.r[7] = table;
}
// r4-r7 for a command look-up of the fighter's character: channel, character, command, selector.
void command_arguments4(Fn& f, u32 channel, u32 actor, u32 command, u32 selector) {
    f.r[4] = channel;
    f.r[5] = f.ld16(actor + actor::kCharId);
    f.r[6] = command;
    f.r[7] = selector;
}

}  // namespace

// Frame (below r8 and pr): +24 the command index, +20 the fighter, +16 the sub-table then the
// command byte's address, +12 the channel, byte +11 the command number, +4 the follow-up bit.
TAVUN_FUNCTION(fn_8c0e806c) {
    constexpr u32 kChannelRead = 0x8c0e80c0, kTableRead = 0x8c0e80dc, kCleared = 0x8c0e8110,
                  kEntered = 0x8c0e8130, kWatchRead = 0x8c0e8150, kChannelAgain = 0x8c0e81c0,
                  kTableAgain = 0x8c0e81dc, kFirstRead = 0x8c0e8250, kSecondRead = 0x8c0e8270;
    constexpr u32 kFrame = 28;
    Fn f(ctx, mem, resume_pc, 0x8c0e806c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e806c: goto entry;
    case kChannelRead: goto channel_read;
    case kTableRead: goto table_read;
    case kCleared: goto cleared;
    case kEntered: goto entered;
    case kWatchRead: goto watch_read;
    case kChannelAgain: goto channel_again;
    case kTableAgain: goto table_again;
    case kFirstRead: goto first_read;
    case kSecondRead: goto second_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + 24, r[4]);
    f.st32(r[15] + 20, r[5]);
    if (f.ld32(r[5] + kWord220) != 0) {
        f.st32(r[5] + kFlags, f.ld32(r[5] + kFlags) & kFlagWaitMet);
        r[0] = kWord220;
        f.st32(r[5] + r[0], 0);
        goto done;
    }
    if ((f.ld32(r[5] + kFlags23c) & kIssueStopped) != 0) {
        r[0] = kFlags23c;
        goto done;
    }
    if (f.ld32(r[5] + kWord214) == 0) {
        f.st16(r[5] + kClock, f.ld16(r[5] + kClock) + 1);
        goto follow_up;
    }
    r[4] = f.ld32(r[5] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannelRead);
channel_read:
    f.st32(r[15] + 12, r[0]);
    char_table_arguments(f, f.ld32(r[15] + 20), kCharCommandBytes);
    f.call(0x8c0bcd48, fn_8c0bcd48, kTableRead);
table_read:
    f.st32(r[15] + 16, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 16, r[0] + f.ld32(r[15] + 24));
    f.st8(r[15] + 11, f.ld8(f.ld32(r[15] + 16)) & kCommandMask);
    command_arguments(f, f.ld32(r[15] + 12), 0, 0);
    r[7] = kIssueHold;
    f.call(0x8c08104c, fn_8c08104c, kCleared);
cleared:
    command_arguments4(f, f.ld32(r[15] + 12), f.ld32(r[15] + 20), f.ld8(r[15] + 11) & 0xff, 0);
    f.call(0x8c080e90, fn_8c080e90, kEntered);
entered:
    r[8] = f.ld32(r[15] + 20) + kWatchAction;
    command_arguments4(f, f.ld32(r[15] + 12), f.ld32(r[15] + 20), f.ld8(r[15] + 11) & 0xff,
                       kWatchSelector);
    f.call(0x8c081424, fn_8c081424, kWatchRead);
watch_read:
    f.st16(r[8], r[0]);
    r[1] = f.ld32(r[15] + 20);
    f.st32(r[1] + kFlags23c, f.ld32(r[1] + kFlags23c) | kWatchArmed);
    f.st32(r[1] + kWord214, 0);
    f.st32(r[1] + kFlags, 0);
    shift_clock(f, r[1]);
    f.st16(r[1] + kWord248, 0);
    f.st16(r[1] + kWord24a, 0);
    f.st16(r[1] + kCountdown, kIssueCountdown);
follow_up:
    r[1] = f.ld32(r[15] + 20);
    if ((f.ld32(r[1] + kFlags) & kFlagFollowUpDone) != 0) {
        r[0] = kFlags;
        goto done;
    }
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannelAgain);
channel_again:
    f.st32(r[15] + 12, r[0]);
    char_table_arguments(f, f.ld32(r[15] + 20), kCharCommandBytes);
    f.call(0x8c0bcd48, fn_8c0bcd48, kTableAgain);
table_again:
    f.st32(r[15] + 16, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 16, r[0] + f.ld32(r[15] + 24));
    f.st8(r[15] + 11, f.ld8(f.ld32(r[15] + 16)) & kCommandMask);
    r[1] = (f.ld8(f.ld32(r[15] + 16)) & 0xff) >> kFollowUpBit;
    if (r[1] == 0) {
        r[0] = f.ld8(r[15] + 11) & 0xff;
        goto done;
    }
    f.st32(r[15] + 4, r[1]);
    r[1] = f.ld32(r[15] + 20);
    if ((f.ld32(r[1] + kFlags) & kFlagCommandStarted) == 0) {
        r[0] = kFlags;
        goto done;
    }
    f.st32(r[1] + kFlags, f.ld32(r[1] + kFlags) | kFlagFollowUpDone);
    r[8] = r[1] + kWord248;
    command_arguments4(f, f.ld32(r[15] + 12), r[1], f.ld8(r[15] + 11) & 0xff, kFirstFollowUp);
    f.call(0x8c081424, fn_8c081424, kFirstRead);
first_read:
    f.st16(r[8], r[0]);
    r[8] = f.ld32(r[15] + 20) + kWord24a;
    command_arguments4(f, f.ld32(r[15] + 12), f.ld32(r[15] + 20), f.ld8(r[15] + 11) & 0xff,
                       kSecondFollowUp);
    f.call(0x8c081424, fn_8c081424, kSecondRead);
second_read:
    f.st16(r[8], r[0]);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame: +76 the row, then the argument handed on; +72 the fighter; +68 the sub-table, then the
// row cursor; +60 the draw; +56 the running sum; +52 the entry index; +48 the kind; +44 the
// fighter's side.
TAVUN_FUNCTION(fn_8c0e82d0) {
    constexpr u32 kIdleIssued = 0x8c0e8310, kTableRead = 0x8c0e8334, kDrawn = 0x8c0e8344,
                  kLoop = 0x8c0e8350, kMoved = 0x8c0e8384, kPressed = 0x8c0e8388,
                  kPressedHigh = 0x8c0e838c, kButtoned = 0x8c0e8390, kIssued = 0x8c0e8394;
    constexpr u32 kFrame = 80, kWeights = 4;
    Fn f(ctx, mem, resume_pc, 0x8c0e82d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e82d0: goto entry;
    case kIdleIssued: goto done;
    case kTableRead: goto table_read;
    case kDrawn: goto drawn;
    case kLoop: goto loop;
    case kMoved: goto dispatched;
    case kPressed: goto dispatched;
    case kPressedHigh: goto dispatched;
    case kButtoned: goto dispatched;
    case kIssued: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 76, r[4]);
    f.st32(r[15] + 72, r[5]);
    settle_word_220(f, r[5]);
    r[1] = f.ld32(r[15] + 72);
    if (f.ld32(r[1] + kWord214) == 0) {
        r[2] = f.ld8(r[1] + kCmdKind) & 0xff;
        if (r[2] < kCommandKindBase) {
            r[0] = kCmdKind;
            goto done;
        }
        f.st32(r[15] + 76, r[2] - kCommandKindBase);
        r[4] = f.ld32(r[15] + 76);
        r[5] = r[1];
        f.call(0x8c0e806c, fn_8c0e806c, kIdleIssued);
        goto done;
    }
    f.st32(r[15] + 44, (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3);
    char_table_arguments(f, r[1], kCharKindRows);
    f.call(0x8c0bcd48, fn_8c0bcd48, kTableRead);
table_read:
    f.st32(r[15] + 68, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 68, r[0] + kKindRowSize * f.ld32(r[15] + 76));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
drawn:
    f.st32(r[15] + 60, scaled_draw(f, kKindDrawScale));
    f.st32(r[15] + 56, 0);
    f.st32(r[15] + 52, 0);
loop:
    if (s32(f.ld32(r[15] + 52)) < s32(kWeights)) {
        f.st32(r[15] + 56, f.ld32(r[15] + 56) + (f.ld8(f.ld32(r[15] + 68)) & 0xff));
        if (s32(f.ld32(r[15] + 56)) < s32(f.ld32(r[15] + 60))) {
            f.st32(r[15] + 68, f.ld32(r[15] + 68) + 2);
            f.st32(r[15] + 52, f.ld32(r[15] + 52) + 1);
            f.loop_head(kLoop);
            goto loop;
        }
    }
    f.st32(r[15] + 48, f.ld8(f.ld32(r[15] + 68) + 1) & 0xff);
    f.st32(f.ld32(r[15] + 72) + kFlags, 0);
    r[2] = f.ld32(r[15] + 48);
    r[4] = s32(r[2]) <= 1 ? 5 * r[2] + 10
           : s32(r[2]) <= 7 ? r[2] - 2
           : s32(r[2]) <= 9 ? r[2] + 1
           : s32(r[2]) < s32(kCommandKindBase) ? r[2] - 9
                                                : r[2] - kCommandKindBase;
    f.st32(r[15] + 76, r[4]);
    r[5] = f.ld32(r[15] + 72);
    if (s32(r[2]) <= 1) f.call(0x8c0e7690, fn_8c0e7690, kMoved);
    else if (s32(r[2]) <= 7) f.call(0x8c0e79fc, fn_8c0e79fc, kPressed);
    else if (s32(r[2]) <= 9) f.call(0x8c0e79fc, fn_8c0e79fc, kPressedHigh);
    else if (s32(r[2]) < s32(kCommandKindBase)) f.call(0x8c0e7d7e, fn_8c0e7d7e, kButtoned);
    else f.call(0x8c0e806c, fn_8c0e806c, kIssued);
dispatched:
    r[1] = f.ld32(r[15] + 72);
    f.st8(r[1] + kCmdKind, f.ld32(r[15] + 48));
    f.st32(r[1] + kWord214, 0);
    r[0] = kCountdown;
    f.st16(r[1] + r[0], kChoiceCountdown);
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e806c, fn_8c0e806c, 0x8c0e82d0),
    TAVUN_ROW(0x8c0e82d0, fn_8c0e82d0, 0x8c0e84de),
};

}  // namespace orvex::gen
