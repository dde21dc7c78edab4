// Commands entered on computer-controlled channels. A basic command goes to the command-input
// feed; an extended command's sequence is first written straight into the channel's change log
// and frame log (newest step nearest the head), then its buttons are entered as basic command
// 0. The computer opponent picks its commands from the character's command table.
#include "gen/tavun_part_07/computer_commands.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/command_table.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/call_args.h"
#include "gen/tavun_part_07/command_feed.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// The direction value written for a step's value: the first of its bits 0-7 names one.
u32 written_direction(u32 value) {
    constexpr u32 kDirections[8] = {1, 2, 4, 8, 5, 9, 6, 10};
    for (u32 bit = 0; bit < 8; ++bit)
        if (value & (1u << bit)) return kDirections[bit];
    return 0;
}

}  // namespace

// Command entry. A 20-byte frame below the pushed pr: +16 channel, +12 number, +8 buttons, +4
// duration, +0 the command block. The block is not tested: without one the count is read at
// guest 0.
TAVUN_FUNCTION(fn_8c08104c) {
    Fn f(ctx, mem, resume_pc, 0x8c08104c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08104c: goto entry;
    case 0x8c08107a: goto done;
    case 0x8c081090: goto block_found;
    case 0x8c0810e0: goto written;
    case 0x8c081100: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    f.st32(r[15] + 8, r[6] & input::kButtonMask);
    f.st32(r[15] + 4, r[7] & 0xffff);
    if (s32(r[5]) >= s32(command::kFirstExtended)) goto extended;
    call_args(f, r[4], r[5], f.ld32(r[15] + 8), f.ld32(r[15] + 4));
    f.call(0x8c08111c, fn_8c08111c, 0x8c08107a);
    goto done;
extended:
    f.call(0x8c0bc664, fn_8c0bc664, 0x8c081090);
block_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 12) - command::kFirstExtended;
    if (!(s32(r[1]) < s32(f.ld16(r[0] + command::kBlockEntryCount) & 0xffff))) goto done;
    r[5] = r[0] + (f.ld16(r[0] + command::kBlockOffsets + 2 * r[1]) & 0xfffe);
    r[4] = input::live_record(f.ld32(r[15] + 16));
    r[6] = 0;
    f.call(0x8c0811f8, fn_8c0811f8, 0x8c0810e0);
written:
    call_args(f, f.ld32(r[15] + 16), 0, f.ld32(r[15] + 8), f.ld32(r[15] + 4));
    f.call(0x8c08111c, fn_8c08111c, 0x8c081100);
done:
    r[0] = 0;
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// Sequence writer. A 28-byte frame below the pushed pr: +24 record, +20 read position, +16
// nested flag, +12 step count, +8 step j, +6 and +4 the frame-log and change-log bases.
TAVUN_FUNCTION(fn_8c0811f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0811f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0811f8: goto entry;
    case 0x8c081230: goto step;
    case 0x8c081260: goto next_step;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 28;
    f.st32(r[15] + 24, r[4]);
    f.st32(r[15] + 16, r[6]);
    r[1] = f.ld16(r[5] + command::kStepCount) & 0xffff;
    f.st32(r[15] + 12, r[1]);
    f.st32(r[15] + 20, r[5] + command::kSteps);
    f.st16(r[15] + 4, f.ld16(r[4] + input::kChangeHead) + r[1]);
    f.st16(r[15] + 6, f.ld16(r[4] + input::kFrameHead) + r[1]);
    f.st32(r[15] + 8, 0);
    goto step_test;
step:
    r[1] = f.ld32(r[15] + 20);
    r[2] = f.ld16(r[1] + command::kStepWord) & 0xffff;
    r[3] = f.ld16(r[1] + command::kStepValue) & 0xffff;
    f.st32(r[15] + 20, r[1] + command::kStepSize);
    if (r[2] & command::kStepSubSequence) {
        if (f.ld32(r[15] + 16) != 0) {
            r[0] = 0;
            goto done;
        }
        r[4] = f.ld32(r[15] + 24);
        r[5] = command::kWrittenSubSequence;
        r[6] = 1;
        f.call(0x8c0811f8, fn_8c0811f8, 0x8c081260);
        goto next_step;
    }
    r[2] = ((r[2] >> command::kStepHoldShift) & command::kStepHoldMask) + 1;  // frames and mark
    r[3] = written_direction(r[3]);
    r[1] = f.ld32(r[15] + 24);
    r[0] = u32(s32((f.ld16(r[15] + 4) & 0xffff) - f.ld32(r[15] + 8) + 64) % 64);
    f.st16(r[1] + input::kChangeLog + input::kEntrySize * r[0] + input::kEntryState, r[3]);
    f.st16(r[1] + input::kChangeLog + input::kEntrySize * r[0] + input::kEntryCount, r[2]);
    f.st16(r[1] + input::kChangeHead, (f.ld16(r[1] + input::kChangeHead) + 1) & 63);
    r[0] = u32(s32((f.ld16(r[15] + 6) & 0xffff) - f.ld32(r[15] + 8) + 64) % 64);
    f.st16(r[1] + input::kFrameLog + input::kEntrySize * r[0] + input::kEntryState, r[3]);
    f.st16(r[1] + input::kFrameLog + input::kEntrySize * r[0] + input::kEntryCount, r[2]);
    f.st16(r[1] + input::kFrameHead, (f.ld16(r[1] + input::kFrameHead) + 1) & 63);
next_step:
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
step_test:
    if (s32(f.ld32(r[15] + 8)) < s32(f.ld32(r[15] + 12))) {
        f.loop_head(0x8c081230);
        goto step;
    }
    r[0] = 1;
done:
    r[15] += 28;
    ctx.pr = f.pop();
    return f.rts();
}

// The computer opponent's reaction: basic command 4 for one update with the buttons of the
// opponent's first command-input record whose action is the opponent's current one. A 12-byte
// frame below the pushed pr: +8 actor, +4 opponent, +0 channel. Without an opponent r0 = 0;
// otherwise r0 keeps its last value.
TAVUN_FUNCTION(fn_8c08148c) {
    Fn f(ctx, mem, resume_pc, 0x8c08148c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08148c: goto entry;
    case 0x8c0814a2: goto opponent_found;
    case 0x8c0814b4: goto channel_found;
    case 0x8c0814e8: goto done;
    case 0x8c08150c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0814a2);
opponent_found:
    f.st32(r[15] + 4, r[0]);
    if (r[0] == 0) goto done;
    r[4] = f.ld32(f.ld32(r[15] + 8) + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c0814b4);
channel_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 4);
    r[2] = r[1] + actor::kCommandInputs;
    r[0] = f.ld16(r[1] + actor::kActionId);
    if (f.ld16(r[2] + command::kInputAction) == r[0]) {
        call_args(f, f.ld32(r[15]), 4, f.ld16(r[2] + command::kInputButtons) & 0xffff, 1);
        f.call(0x8c08104c, fn_8c08104c, 0x8c0814e8);
        goto done;
    }
    r[2] += command::kInputRecordSize;
    if (f.ld16(r[2] + command::kInputAction) == r[0]) {
        call_args(f, f.ld32(r[15]), 4, f.ld16(r[2] + command::kInputButtons) & 0xffff, 1);
        f.call(0x8c08104c, fn_8c08104c, 0x8c08150c);
    }
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// The frame of the computer opponent's command routines: the CommandEntry at +0.
constexpr u32 kEntry = 0, kButtonWords = 44, kPicks = 56, kPickCount = 68, kChannel = 72,
              kIndex = 76;
constexpr u32 kRandomButtonTable = 0x8c110f74;  // six u16 button words
constexpr u32 kRandomPickScale = 0x8c081048;    // f32
constexpr u32 kRapidPresses = 9;                // buttons, none, buttons, ... buttons

// The command-table look-up into the frame's CommandEntry: r4 character (sign-extended), r5
// index, r6 the entry.
void lookup_args(Fn& f, u32 character, u32 index) {
    f.r[4] = u32(s32(s16(u16(character))));
    f.r[5] = index;
    f.r[6] = f.r[15] + kEntry;
}

}  // namespace

// The computer opponent enters command r6 of character r5's table on channel r4: nine
// alternating presses for a rapid-input command (r0 = 1), else the command with all its buttons
// or one of them at random (r0 = the command entry's 0). An 88-byte frame below the pushed pr:
// +0 the CommandEntry, +44 the six button words, +56 the picks, +68 their count, +72 channel,
// +76 the pass over the button words, +80 character, +84 index.
TAVUN_FUNCTION(fn_8c080e90) {
    Fn f(ctx, mem, resume_pc, 0x8c080e90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c080e90: goto entry;
    case 0x8c080eb4: goto copied;
    case 0x8c080ec4: goto looked_up;
    case 0x8c080f40: goto pick_pass;
    case 0x8c080f70: goto drawn;
    case 0x8c080fa4: goto done;
    default:
        if (const int press = step_at(f.at(), 0x8c080ee0, kRapidPresses, 4); press >= 0) {
            f.st32(r[15] + kIndex, u32(press) + 1);
            goto rapid;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 88;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + 80, r[5]);
    f.st32(r[15] + 84, r[6]);
    r[1] = r[15] + kButtonWords;
    r[2] = kRandomButtonTable;
    r[0] = 12;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c080eb4);
copied:
    f.st32(r[15] + kPickCount, 0);
    lookup_args(f, f.ld32(r[15] + 80), f.ld32(r[15] + 84));
    f.call(0x8c07d114, fn_8c07d114, 0x8c080ec4);
looked_up:
    if ((f.ld8(r[15] + kEntry + command::kRapidInput) & 0xff) == 0) goto choose;
    f.st32(r[15] + kIndex, 0);
rapid:
    // Each press from its own call site; the pass is worked out again from the return address.
    r[1] = f.ld32(r[15] + kIndex);
    if (r[1] < kRapidPresses) {
        call_args(f, f.ld32(r[15] + kChannel), f.ld16(r[15] + kEntry + command::kCommand) & 0xffff,
                  (r[1] & 1) ? 0 : f.ld16(r[15] + kEntry + command::kButtons) & 0xffff, 1);
        f.call(0x8c08111c, fn_8c08111c, 0x8c080ee0 + 4 * r[1]);
        f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
        goto rapid;
    }
    r[0] = 1;
    goto leave;
choose:
    if (f.ld16(r[15] + kEntry + command::kFlags) & 0x2) {
        r[6] = f.ld16(r[15] + kEntry + command::kButtons) & 0xffff;
        goto enter;
    }
    f.st32(r[15] + kIndex, 0);
pick_pass:
    r[1] = f.ld16(r[15] + kButtonWords + 2 * f.ld32(r[15] + kIndex));
    if (f.ld16(r[15] + kEntry + command::kButtons) & r[1] & 0xffff) {
        f.st16(r[15] + kPicks + 2 * f.ld32(r[15] + kPickCount), r[1]);
        f.st32(r[15] + kPickCount, f.ld32(r[15] + kPickCount) + 1);
    }
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (s32(f.ld32(r[15] + kIndex)) < 6) {
        f.loop_head(0x8c080f40);
        goto pick_pass;
    }
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c080f70);
drawn:
    // j = trunc(scale x (k x r)), in single precision under the guest's mode.
    ctx.fpul = f.ld32(r[15] + kPickCount);
    fpu::float_(ctx, 2);
    ctx.fpul = r[0];
    fpu::float_(ctx, 4);
    fpu::fmul(ctx, 4, 2);
    f.fld(4, kRandomPickScale);
    fpu::fmul(ctx, 4, 2);
    fpu::ftrc(ctx, 2);
    r[6] = f.ld16(r[15] + kPicks + 2 * ctx.fpul) & 0xffff;
enter:
    call_args(f, f.ld32(r[15] + kChannel), f.ld16(r[15] + kEntry + command::kCommand) & 0xffff, r[6],
              f.ld16(r[15] + kEntry + command::kHoldCount) + 1);
    f.call(0x8c08104c, fn_8c08104c, 0x8c080fa4);
done:
leave:
    r[15] += 88;
    ctx.pr = f.pop();
    return f.rts();
}

// Field r7 of command r6 in character r5's table: 0 buttons, 1 condition, 2 action, each
// sign-extended; any other selector 0. A 48-byte frame below the pushed pr: +0 the
// CommandEntry, +44 the selector.
TAVUN_FUNCTION(fn_8c081424) {
    Fn f(ctx, mem, resume_pc, 0x8c081424);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081424: goto entry;
    case 0x8c08143e: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 48;
    f.st32(r[15] + 44, r[7]);
    lookup_args(f, r[5], r[6]);
    f.call(0x8c07d114, fn_8c07d114, 0x8c08143e);
looked_up:
    switch (f.ld32(r[15] + 44)) {
    case 0: r[0] = f.ld16(r[15] + command::kButtons); break;
    case 1: r[0] = f.ld16(r[15] + command::kCondition); break;
    case 2: r[0] = f.ld16(r[15] + command::kAction); break;
    default: r[0] = 0; break;
    }
    r[15] += 48;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c080e90, fn_8c080e90, 0x8c08104c),
    TAVUN_ROW(0x8c08104c, fn_8c08104c, 0x8c08111c),
    TAVUN_ROW(0x8c0811f8, fn_8c0811f8, 0x8c081424),
    TAVUN_ROW(0x8c081424, fn_8c081424, 0x8c08148c),
    TAVUN_ROW(0x8c08148c, fn_8c08148c, 0x8c081530),
};

}  // namespace orvex::gen
