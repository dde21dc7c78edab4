// The command matcher: for each input update of the actor's frame log, newest first, every
// entry of a command candidate table in order; an entry matches when its buttons were pressed
// (and directions held) in that update, its command and flag conditions hold, both team gauges
// are high enough and the action may start now. A match resets the input history as the entry
// asks and charges its costs; a request entry only raises request bits and the scan goes on,
// the first final entry ends it.
//
// The 64-byte frame below the pushed pr is the native version's: +60 actor, +56 table, +52
// count, +48 latest-only flag, +46 the entry's input word, +44 the two-frame word, +42 the
// single-frame word, +40 held buttons, +38 update f, +36 entry i, +34 updates to scan, +28 the
// entry, +26 allowed buttons, +22 and +20 the gauges, +19 member byte, +16 variant offset, +12
// side, +8 channel, +4 link code, +0 result word.
#include "gen/tavun_part_07/command_matcher.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_07/command_conditions.h"
#include "gen/tavun_part_07/link_codes.h"
#include "gen/tavun_part_09/damage.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_11/variant_pick.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kActor = 60, kTable = 56, kCount = 52, kLatest = 48, kEntryWord = 46,
              kTwoFrameWord = 44, kFrameWord = 42, kHeld = 40, kUpdate = 38, kIndex = 36,
              kUpdates = 34, kCursor = 28, kAllowed = 26, kGauge1 = 22, kGauge0 = 20,
              kMember = 19, kVariant = 16, kSide = 12, kChannel = 8, kLinkCode = 4, kResult = 0;
constexpr u32 kFrame = 64;

// Candidate flag bits.
constexpr u32 kHeightBit0 = 0x1, kHeightBit1 = 0x2, kFarNear = 0x400, kFar = 0x800,
              kVariantOffset = 0x1000, kPlain0 = 0x2000, kPlain1 = 0x4000, kPlain2 = 0x8000,
              kSwitchD0 = 0x100, kSwitchD1 = 0x200, kTwoFrame = 0x10000, kNoAvailability = 0x40000;

u32 entry(Fn& f) { return f.ld32(f.r[15] + kCursor); }
u32 entry_flags(Fn& f) { return f.ld32(entry(f) + command::kCandidateFlags); }
// A frame-log read of the update being examined: r4 channel, r5 selector, r6 the update.
void read_args(Fn& f, u32 selector) {
    f.r[4] = f.ld32(f.r[15] + kChannel);
    f.r[5] = selector;
    f.r[6] = f.ld16(f.r[15] + kUpdate);
}
// r4 actor and r5 choice: a team-switch condition's arguments.
void switch_args(Fn& f, u32 choice) {
    f.r[4] = f.ld32(f.r[15] + kActor);
    f.r[5] = choice;
}
// The team-switch condition's result byte goes to the member byte; true when it is 255.
// The far check's own cycles (see the cycle splits in gen/README.md): 66 beside the section
// look-up, the column choice K, S beside the distance look-up's 59, and 1 more for a near answer.
constexpr u32 kFarCheckEntry = 8;
constexpr u32 far_check_column(u32 buttons) {
    return 58 + ((buttons & 0x100) ? 10 : (buttons & 0x200) ? 16 : (buttons & 0x400) ? 22 : (buttons & 0x800) ? 28 : 27);
}
constexpr u32 far_check_exit(u32 side, bool near) {
    return (side == 0 ? 97 : side == 1 ? 99 : 100) - 59 + (near ? 1 : 0);
}
bool no_switch(Fn& f) {
    f.st8(f.r[15] + kMember, f.r[0]);
    return (f.ld8(f.r[15] + kMember) & 0xff) == 0xff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c07f724) {
    Fn f(ctx, mem, resume_pc, 0x8c07f724);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f724: goto entry;
    case 0x8c07f756: goto channel_found;
    case 0x8c07f798: goto updates_read;
    case 0x8c07f7c4: goto update_pass;
    case 0x8c07f7d8: goto chord_read;
    case 0x8c07f7f2: goto presses_read;
    case 0x8c07f80c: goto two_frame_directions;
    case 0x8c07f82a: goto frame_directions;
    case 0x8c07f850: goto entry_pass;
    case 0x8c07f88c: goto command_checked;
    case 0x8c07f8b6: goto height0_checked;
    case 0x8c07f8e4: goto height1_checked;
    case 0x8c07f906: goto switch_a0_checked;
    case 0x8c07f930: goto switch_a1_checked;
    case 0x8c07f966: goto switch_b0_checked;
    case 0x8c07f990: goto switch_b1_checked;
    case 0x8c07f9ba: goto switch_c0_checked;
    case 0x8c07f9ee: goto switch_c1_checked;
    case 0x8c07fa1a: goto switch_d0_checked;
    case 0x8c07fa46: goto switch_d1_checked;
    case 0x8c07fa82: goto near_checked;
    case 0x8c07faa8: goto far_checked;
    case 0x8c07facc: goto plain0_checked;
    case 0x8c07faf8: goto plain1_checked;
    case 0x8c07fb1a: goto plain2_checked;
    case 0x8c07fb3e: goto gauge0_read;
    case 0x8c07fb4a: goto gauge1_read;
    case 0x8c07fba0: goto held_read;
    case 0x8c07fbfe: goto availability_checked;
    case 0x8c07fc1a: goto history_reset;
    case 0x8c07fc5c: goto variant_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kTable, r[5]);
    f.st32(r[15] + kCount, r[6]);
    f.st32(r[15] + kLatest, r[7]);
    f.st16(r[15] + kAllowed, 0);
    r[3] = 255;
    f.st8(r[15] + kMember, r[3]);
    f.st16(r[15] + kVariant, 0);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.st32(r[15] + kSide, (r[4] >> 2) & 3);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07f756);
channel_found:
    f.st32(r[15] + kChannel, r[0]);
    r[1] = f.ld32(r[15] + kActor);
    if (f.ld16(r[1] + actor::kInputLock4fe) & 0xffff) {
        r[0] = command::kNoMatch;
        goto done;
    }
    if (f.ld32(r[15] + kLatest) != 0) {
        f.st16(r[15] + kUpdates, 1);
        goto updates_known;
    }
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = input::kSelectFill;
    r[6] = 0;
    f.call(0x8c07a920, fn_8c07a920, 0x8c07f798);
updates_read:
    f.st16(r[15] + kUpdates, r[0]);
updates_known:
    r[1] = f.ld32(r[15] + kActor);
    r[2] = f.ld32(r[1] + actor::kActionFlags498);
    if (!(r[2] & 0x2000)) f.st32(r[1] + actor::kActionFlags498, r[2] & 0xfffff3ff);
    f.st16(r[15] + kUpdate, 0);
    goto update_test;

update_pass:
    f.st32(r[15] + kCursor, f.ld32(r[15] + kTable));
    read_args(f, input::kSelectChord);
    f.call(0x8c07a920, fn_8c07a920, 0x8c07f7d8);
chord_read:
    f.st16(r[15] + kTwoFrameWord, r[0] & input::kButtonMask);
    read_args(f, input::kSelectPress);
    f.call(0x8c07a920, fn_8c07a920, 0x8c07f7f2);
presses_read:
    f.st16(r[15] + kFrameWord, r[0] & input::kButtonMask);
    read_args(f, input::kSelectState);
    f.call(0x8c07a920, fn_8c07a920, 0x8c07f80c);
two_frame_directions:
    f.st16(r[15] + kTwoFrameWord, f.ld16(r[15] + kTwoFrameWord) | (r[0] & 0xff));
    read_args(f, input::kSelectState);
    f.call(0x8c07a920, fn_8c07a920, 0x8c07f82a);
frame_directions:
    f.st16(r[15] + kFrameWord, f.ld16(r[15] + kFrameWord) | (r[0] & 0xff));
    f.st16(r[15] + kIndex, 0);
    goto entry_test;

entry_pass:
    r[1] = entry_flags(f);
    f.st16(r[15] + kEntryWord, f.ld16(r[15] + ((r[1] & kTwoFrame) ? kTwoFrameWord : kFrameWord)));
    r[5] = f.ld8(entry(f) + command::kCandidateCommand) & 0xff;
    if (r[5] == 0) goto flags_test;
    r[4] = f.ld32(r[15] + kChannel);
    r[6] = 0;
    f.call(0x8c07e3ec, fn_8c07e3ec, 0x8c07f88c);
command_checked:
    if (r[0] == 0) goto next_entry;
flags_test:
    if (entry_flags(f) == 0) goto gauges;
    if (!(entry_flags(f) & kHeightBit0)) goto height1;
    r[4] = f.ld32(r[15] + kActor);
    f.call(0x8c0a4158, fn_8c0a4158, 0x8c07f8b6);
height0_checked:
    if (r[0] == 0) goto next_entry;
height1:
    if (!(entry_flags(f) & kHeightBit1)) goto switch_a0;
    r[4] = f.ld32(r[15] + kActor);
    f.call(0x8c0a4158, fn_8c0a4158, 0x8c07f8e4);
height1_checked:
    if (r[0] == 0) goto next_entry;
switch_a0:
    if (!(entry_flags(f) & 0x4)) goto switch_a1;
    switch_args(f, 0);
    f.call(0x8c0a3d98, fn_8c0a3d98, 0x8c07f906);
switch_a0_checked:
    if (no_switch(f)) goto next_entry;
switch_a1:
    if (!(entry_flags(f) & 0x8)) goto switch_b0;
    switch_args(f, 1);
    f.call(0x8c0a3d98, fn_8c0a3d98, 0x8c07f930);
switch_a1_checked:
    if (no_switch(f)) goto next_entry;
switch_b0:
    if (!(entry_flags(f) & 0x10)) goto switch_b1;
    switch_args(f, 0);
    f.call(0x8c0a3e64, fn_8c0a3e64, 0x8c07f966);
switch_b0_checked:
    if (no_switch(f)) goto next_entry;
switch_b1:
    if (!(entry_flags(f) & 0x20)) goto switch_c0;
    switch_args(f, 1);
    f.call(0x8c0a3e64, fn_8c0a3e64, 0x8c07f990);
switch_b1_checked:
    if (no_switch(f)) goto next_entry;
switch_c0:
    if (!(entry_flags(f) & 0x40)) goto switch_c1;
    switch_args(f, 0);
    f.call(0x8c0a3f50, fn_8c0a3f50, 0x8c07f9ba);
switch_c0_checked:
    if (no_switch(f)) goto next_entry;
switch_c1:
    if (!(entry_flags(f) & 0x80)) goto switch_d0;
    switch_args(f, 1);
    f.call(0x8c0a3f50, fn_8c0a3f50, 0x8c07f9ee);
switch_c1_checked:
    if (no_switch(f)) goto next_entry;
switch_d0:
    if (!(entry_flags(f) & kSwitchD0)) goto switch_d1;
    switch_args(f, 0);
    f.call(0x8c0a4070, fn_8c0a4070, 0x8c07fa1a);
switch_d0_checked:
    if (no_switch(f)) goto next_entry;
switch_d1:
    if (!(entry_flags(f) & kSwitchD1)) goto near_test;
    switch_args(f, 1);
    f.call(0x8c0a4070, fn_8c0a4070, 0x8c07fa46);
switch_d1_checked:
    if (no_switch(f)) goto next_entry;
near_test:
    if (!(entry_flags(f) & kFarNear)) goto far_test;
    r[4] = f.ld32(r[15] + kActor);
    r[5] = f.ld16(entry(f) + command::kCandidateButtons);
    f.call(0x8c07ff10, fn_8c07ff10, 0x8c07fa82);
near_checked:
    if (r[0] != 0) goto next_entry;
far_test:
    if (!(entry_flags(f) & kFar)) goto plain0;
    r[4] = f.ld32(r[15] + kActor);
    r[5] = f.ld16(entry(f) + command::kCandidateButtons);
    f.call(0x8c07ff10, fn_8c07ff10, 0x8c07faa8);
far_checked:
    if (r[0] != 1) goto next_entry;
plain0:
    if (!(entry_flags(f) & kPlain0)) goto plain1;
    switch_args(f, 0);
    f.call(0x8c0a41a2, fn_8c0a41a2, 0x8c07facc);
plain0_checked:
    if (r[0] == 0) goto next_entry;
plain1:
    if (!(entry_flags(f) & kPlain1)) goto plain2;
    switch_args(f, 0);
    f.call(0x8c0a41a2, fn_8c0a41a2, 0x8c07faf8);
plain1_checked:
    if (r[0] == 0) goto next_entry;
plain2:
    if (!(entry_flags(f) & kPlain2)) goto gauges;
    switch_args(f, 0);
    f.call(0x8c0a41a2, fn_8c0a41a2, 0x8c07fb1a);
plain2_checked:
    if (r[0] == 0) goto next_entry;
gauges:
    r[4] = f.ld32(r[15] + kSide);
    r[5] = 0;
    f.call(0x8c0a5a50, fn_8c0a5a50, 0x8c07fb3e);
gauge0_read:
    f.st16(r[15] + kGauge0, r[0]);
    r[4] = f.ld32(r[15] + kSide);
    r[5] = 1;
    f.call(0x8c0a5a50, fn_8c0a5a50, 0x8c07fb4a);
gauge1_read:
    f.st16(r[15] + kGauge1, r[0]);
    r[1] = entry(f);
    if (s32(f.ld16(r[15] + kGauge0)) < s32(f.ld16(r[1] + command::kCandidateMeterMin))) goto next_entry;
    if (s32(f.ld16(r[15] + kGauge1)) < s32(f.ld16(r[1] + command::kCandidateGauge2Min))) goto next_entry;
    r[2] = f.ld16(r[1] + command::kCandidateButtons) & 0xffff;
    if ((f.ld16(r[15] + kEntryWord) & r[2] & 0xffff) != r[2]) goto next_entry;
    if (r[2] == 0) goto availability;
    read_args(f, input::kSelectState);
    f.call(0x8c07a920, fn_8c07a920, 0x8c07fba0);
held_read:
    f.st16(r[15] + kHeld, r[0] & input::kButtonMask);
    r[1] = entry(f);
    f.st16(r[15] + kAllowed, f.ld16(r[1] + command::kCandidateExtraButtons) |
                                 f.ld16(r[1] + command::kCandidateButtons));
    if (f.ld16(r[15] + kHeld) & ~f.ld16(r[15] + kAllowed) & 0xffff) goto next_entry;
availability:
    if (entry_flags(f) & kNoAvailability) {
        f.st32(r[15] + kLinkCode, 1);
        goto available;
    }
    r[4] = f.ld32(r[15] + kActor);
    r[5] = f.ld16(entry(f) + command::kCandidateAction);
    f.call(0x8c07f6c0, fn_8c07f6c0, 0x8c07fbfe);
availability_checked:
    f.st32(r[15] + kLinkCode, r[0] & 0xffff);
available:
    if (f.ld32(r[15] + kLinkCode) == 0) goto next_entry;
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = f.ld8(entry(f) + command::kCandidateHistoryMode);
    f.call(0x8c07a210, fn_8c07a210, 0x8c07fc1a);
history_reset:
    r[1] = f.ld32(r[15] + kActor);
    r[2] = entry(f);
    f.st16(r[1] + actor::kResourceChange4da,
           f.ld16(r[1] + actor::kResourceChange4da) - f.ld16(r[2] + command::kCandidateMeterCost));
    f.st16(r[1] + actor::kResourceChange4e0,
           f.ld16(r[1] + actor::kResourceChange4e0) - f.ld16(r[2] + command::kCandidateGauge2Cost));
    if (!(entry_flags(f) & kVariantOffset)) goto result;
    r[4] = 1;
    r[5] = f.ld32(f.ld32(r[15] + kActor) + actor::kDescriptor);
    r[6] = f.ld16(f.ld32(r[15] + kActor) + actor::kCharId);
    f.call(0x8c0bd39e, fn_8c0bd39e, 0x8c07fc5c);
variant_found:
    f.st16(r[15] + kVariant, r[0] & 0xff);
result:
    f.st32(r[15] + kResult, f.ld32(r[15] + kLinkCode) << 16 |
                                ((f.ld16(entry(f) + command::kCandidateAction) & 0xffff) +
                                 f.ld16(r[15] + kVariant)));
    r[1] = f.ld32(r[15] + kActor);
    r[2] = entry_flags(f);
    if (r[2] & (kHeightBit0 | kHeightBit1)) {
        if (r[2] & kHeightBit0) f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) | 0x400);
        if (r[2] & kHeightBit1) f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) | 0x800);
        goto next_entry;
    }
    if (r[2] & kPlain0) r[3] = 0x01;
    else if (r[2] & kPlain1) r[3] = 0x02;
    else if (r[2] & kPlain2) r[3] = 0x04;
    else if (r[2] & kSwitchD0) r[3] = 0x08;
    else if (r[2] & kSwitchD1) r[3] = 0x10;
    else goto final_match;
    r[0] = f.ld8(r[1] + actor::kSelectorByte57d) + 3;
    f.st16(r[1] + actor::kPendingWindow39a, r[0]);
    f.st16(r[1] + actor::kPendingWindow39c, r[0]);
    f.st32(r[1] + actor::kPendingInput4a0, f.ld32(r[1] + actor::kPendingInput4a0) | r[3]);
next_entry:
    f.st32(r[15] + kCursor, entry(f) + command::kCandidateSize);
    f.st16(r[15] + kIndex, f.ld16(r[15] + kIndex) + 1);
entry_test:
    if (s32(f.ld16(r[15] + kIndex) & 0xffff) < s32(f.ld32(r[15] + kCount))) {
        f.loop_head(0x8c07f850);
        goto entry_pass;
    }
    f.st16(r[15] + kUpdate, f.ld16(r[15] + kUpdate) + 1);
update_test:
    if (f.ld16(r[15] + kUpdate) < f.ld16(r[15] + kUpdates)) {
        f.loop_head(0x8c07f7c4);
        goto update_pass;
    }
    r[0] = command::kNoMatch;
    goto done;

final_match:
    f.st8(r[1] + actor::kSwitchMember507, f.ld8(r[15] + kMember));
    r[0] = f.ld32(r[15] + kResult);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// The far normal attack check: the range of the attack button from entry 5 of the character's
// tables, against the horizontal distance to the opponent as an unsigned 16-bit value. A
// 16-byte frame below the pushed pr: +0x0c actor, +0x0a buttons, +8 the distance (stored at
// 0x8c07ff98), +4 the range table, +3 its column. Exact cycles: its own share of the native
// version's total B + K + S + z (the section look-up and the distance charge their own).
TAVUN_FUNCTION(fn_8c07ff10) {
    Fn f(ctx, mem, resume_pc, 0x8c07ff10, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ff10: goto entry;
    case 0x8c07ff2e: goto table_found;
    case 0x8c07ff94: goto distance_found;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 0x0c, r[4]);
    f.st16(r[15] + 0x0a, r[5]);
    r[4] = f.ld16(r[4] + actor::kCharId) & 0xffff;
    r[5] = 5;
    f.charge(kFarCheckEntry);
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c07ff2e);
table_found:
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld16(r[15] + 0x0a);
    if (r[1] & 0x100) r[2] = 0;
    else if (r[1] & 0x200) r[2] = 1;
    else if (r[1] & 0x400) r[2] = 2;
    else if (r[1] & 0x800) r[2] = 3;
    else r[2] = 0;
    f.st8(r[15] + 3, r[2]);
    r[4] = f.ld32(f.ld32(r[15] + 0x0c) + actor::kDescriptor);
    f.charge(far_check_column(r[1]));
    f.call(0x8c0a422e, fn_8c0a422e, 0x8c07ff94);
distance_found:
    f.st16_at(0x8c07ff98, r[15] + 8, r[0]);
    r[1] = f.ld16(r[15] + 8) & 0xffff;
    r[2] = f.ld16(f.ld32(r[15] + 4) + 2 * (f.ld8(r[15] + 3) & 0xff)) & 0xffff;
    r[0] = r[1] < 2 * r[2] ? 0 : 1;
    r[3] = (f.ld32(f.ld32(r[15] + 0x0c) + actor::kDescriptor) >> 2) & 3;
    f.charge(far_check_exit(r[3], r[0] == 0));
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// (press edges & 0x3f00) | (state & 0x00ff) of live record r4, read through the field reader.
// An 8-byte frame below the pushed pr: +4 channel, +0 the press edges.
TAVUN_FUNCTION(fn_8c07f67e) {
    Fn f(ctx, mem, resume_pc, 0x8c07f67e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f67e: goto entry;
    case 0x8c07f692: goto presses_read;
    case 0x8c07f6a2: goto state_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[5] = input::kSelectPress;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c07f692);
presses_read:
    f.st16(r[15], r[0]);
    r[4] = f.ld32(r[15] + 4);
    r[5] = input::kSelectState;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c07f6a2);
state_read:
    r[0] = (f.ld16(r[15]) & input::kButtonMask) | (r[0] & 0xff);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// 1 for state bit 29, 2 for bit 30, else by the sign of the horizontal motion: 2 negative,
// 1 positive, 0 zero.
TAVUN_FUNCTION(fn_8c07fe74) {
    Fn f(ctx, mem, resume_pc, 0x8c07fe74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07fe74: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + actor::kStateFlags48c);
    if (r[1] & 0x20000000) {
        r[0] = 1;
    } else if (r[1] & 0x40000000) {
        r[0] = 2;
    } else {
        r[2] = f.ld32(r[4] + actor::kMotion18);
        r[0] = s32(r[2]) < 0 ? 2 : r[2] != 0 ? 1 : 0;
    }
    return f.rts();
}

// 1 for input bit 3, else 2 for bit 2, else 0.
TAVUN_FUNCTION(fn_8c07feda) {
    Fn f(ctx, mem, resume_pc, 0x8c07feda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07feda: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (r[4] & 0x8) ? 1 : (r[4] & 0x4) ? 2 : 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07f67e, fn_8c07f67e, 0x8c07f6c0),
    TAVUN_ROW(0x8c07f724, fn_8c07f724, 0x8c07fe74),
    TAVUN_ROW(0x8c07fe74, fn_8c07fe74, 0x8c07feda),
    TAVUN_ROW(0x8c07feda, fn_8c07feda, 0x8c07ff10),
    TAVUN_ROW(0x8c07ff10, fn_8c07ff10, 0x8c07ffd8),
};

}  // namespace orvex::gen
