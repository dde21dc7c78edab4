// Per-frame input step. A 36-byte frame below the pushed pr: +0 to +7 the channel owner table
// (signed bytes, -1 unowned), +8 the side mask, +12 the side or channel of the running pass,
// +16 the team slot, +20 the channel, +24 the side's active fighter, +32 the opposite side.
#include "gen/tavun_part_06/input_frame.h"

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/input_copies.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_update.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kOwners = 0, kMask = 8, kSide = 12, kSlot = 16, kChannel = 20, kFighter = 24,
              kOpposite = 32, kFrame = 36;

u32 frame_word(Fn& f, u32 slot) { return f.ld32(f.r[15] + slot); }
u32 owner(Fn& f, u32 channel) { return f.ld8(f.r[15] + kOwners + channel); }
u32 control_of(Fn& f, u32 channel) { return f.ld16(input::live_record(channel) + input::kControl) & 0xffff; }
void mirror_bit(Fn& f, u32 channel, bool set) {
    const u32 control = input::live_record(channel) + input::kControl;
    f.st16(control, set ? (f.ld16(control) | input::kControlMirror) : (f.ld16(control) & 0xfffe));
}

// The mirror rule for the channel in the frame: r0 the opponent's active fighter, +24 the
// side's own. Set while the opponent stands to the left; equal x: facing bit 1 clears it.
void apply_mirror(Fn& f) {
    u32* r = f.r;
    r[1] = frame_word(f, kFighter);
    r[2] = r[0];
    r[3] = frame_word(f, kChannel);
    if (r[1] == 0 || r[2] == 0) return mirror_bit(f, r[3], false);
    r[5] = f.ld16(r[1] + actor::kX);
    r[6] = f.ld16(r[2] + actor::kX);
    if (s32(r[5]) != s32(r[6])) return mirror_bit(f, r[3], s32(r[5]) > s32(r[6]));
    mirror_bit(f, r[3], (f.ld8(r[1] + actor::kFacing) & 2) == 0);
}

}  // namespace

TAVUN_FUNCTION(fn_8c07ab78) {
    Fn f(ctx, mem, resume_pc, 0x8c07ab78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ab78: goto entry;
    case 0x8c07aba0: goto pass1;
    case 0x8c07abac: goto pass1_fighter;
    case 0x8c07abbc: goto pass1_channel;
    case 0x8c07abcc: goto pass1_opposite;
    case 0x8c07abdc: goto pass1_opponent;
    case 0x8c07abf0: goto pass1_next;
    case 0x8c07ac40: goto pass2_slot;
    case 0x8c07ac6c: goto pass2_channel;
    case 0x8c07ac7c: goto pass2_opposite;
    case 0x8c07ac8c: goto pass2_fighter;
    case 0x8c07ac9c: goto pass2_opponent;
    case 0x8c07acb0: goto pass2_next;
    case 0x8c07ad40: goto pass3;
    case 0x8c07ad5c: goto pass3_copied;
    case 0x8c07ad7c: goto pass3_next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st8(r[15] + kMask, f.ld8(game_state::kJoinBits) | f.ld8(game_state::kPlayersInGame));
    for (u32 c = 0; c < input::kChannels; ++c) f.st8(r[15] + kOwners + c, 0xff);

    // Pass 1: the channel of each side's active fighter.
    f.st32(r[15] + kSide, 0);
pass1:
    r[4] = frame_word(f, kSide);
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c07abac);
pass1_fighter:
    f.st32(r[15] + kFighter, r[0]);
    if (r[0] == 0) goto pass1_next;
    r[4] = f.ld32(r[0] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07abbc);
pass1_channel:
    f.st32(r[15] + kChannel, r[0]);
    if (control_of(f, r[0]) & input::kControlMirrorFrozen) goto pass1_owned;
    r[4] = frame_word(f, kSide);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c07abcc);
pass1_opposite:
    f.st32(r[15] + kOpposite, r[0]);
    r[4] = r[0];
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c07abdc);
pass1_opponent:
    apply_mirror(f);
pass1_owned:
    f.st8(r[15] + kOwners + frame_word(f, kChannel), frame_word(f, kSide));
pass1_next:
    f.st32(r[15] + kSide, frame_word(f, kSide) + 1);
    if (frame_word(f, kSide) < 4) {
        f.loop_head(0x8c07aba0);
        goto pass1;
    }

    // Pass 2: the human channel of each side with a fighter in a team slot.
    f.st32(r[15] + kSide, 0);
    f.st32(r[15] + kSlot, 0);
pass2_slot:
    r[1] = game_state::player_record(frame_word(f, kSide)) + game_state::kFighterContext;
    if (f.ld32(r[1] + 4 * frame_word(f, kSlot)) == 0) goto pass2_next;
    r[2] = frame_word(f, kSide);
    r[4] = ((r[2] << 2) & 0xc) | ((frame_word(f, kSlot) << 4) & 0x30) | (r[2] & 3) | 0x100;
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07ac6c);
pass2_channel:
    f.st32(r[15] + kChannel, r[0]);
    if (s32(owner(f, r[0])) != -1) goto pass2_next;
    if (control_of(f, frame_word(f, kChannel)) & input::kControlMirrorFrozen) goto pass2_next;
    r[4] = frame_word(f, kSide);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c07ac7c);
pass2_opposite:
    f.st32(r[15] + kOpposite, r[0]);
    r[4] = frame_word(f, kSide);
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c07ac8c);
pass2_fighter:
    f.st32(r[15] + kFighter, r[0]);
    r[4] = frame_word(f, kOpposite);
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c07ac9c);
pass2_opponent:
    apply_mirror(f);
    f.st8(r[15] + kOwners + frame_word(f, kChannel), frame_word(f, kSide));
pass2_next:
    f.st32(r[15] + kSlot, frame_word(f, kSlot) + 1);
    if (frame_word(f, kSlot) >= 3) {
        f.st32(r[15] + kSlot, 0);
        f.st32(r[15] + kSide, frame_word(f, kSide) + 1);
    }
    if (frame_word(f, kSide) < 4) {
        f.loop_head(0x8c07ac40);
        goto pass2_slot;
    }

    // Pass 3: repeat timers, raw copies, unowned channels, the fed flags, the record updates.
    f.st32(r[15] + kChannel, 0);
pass3:
    r[1] = input::live_record(frame_word(f, kChannel));
    f.st16(r[1] + input::kRepeatTimer, f.ld16(r[1] + input::kRepeatTimer) + 1);
    if (f.ld16(r[1] + input::kRepeatTimer) >= f.ld16(r[1] + input::kRepeatDelay)) {
        f.st16(r[1] + input::kRepeatTimer, 0);
        f.st16(r[1] + input::kRepeatDelay, 8);
    }
    r[4] = frame_word(f, kChannel);
    f.call(0x8c07af54, fn_8c07af54, 0x8c07ad5c);
pass3_copied:
    r[4] = frame_word(f, kChannel);
    if (s32(owner(f, r[4])) == -1) {
        f.st8(r[15] + kOwners + r[4], r[4]);
        mirror_bit(f, r[4], false);
    }
    f.st16(input::live_record(r[4]) + input::kFed, 0);
    r[2] = owner(f, r[4]);
    if ((f.ld8(r[15] + kMask) >> (r[2] & 31)) & 1 && r[4] < 4)
        f.call(0x8c07b0f2, fn_8c07b0f2, 0x8c07ad7c);
pass3_next:
    f.st32(r[15] + kChannel, frame_word(f, kChannel) + 1);
    if (frame_word(f, kChannel) < input::kChannels) {
        f.loop_head(0x8c07ad40);
        goto pass3;
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Hold-counter step for channels 0 to 7; the channel in a 4-byte frame.
TAVUN_FUNCTION(fn_8c07aefa) {
    Fn f(ctx, mem, resume_pc, 0x8c07aefa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07aefa: goto entry;
    case 0x8c07af04: goto next;
    case 0x8c07af0c: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], 0);
next:
    r[4] = f.ld32(r[15]);
    f.call(0x8c07bad8, fn_8c07bad8, 0x8c07af0c);
stepped:
    f.st32(r[15], f.ld32(r[15]) + 1);
    if (f.ld32(r[15]) < input::kChannels) {
        f.loop_head(0x8c07af04);
        goto next;
    }
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Record update of channel r4 unless the command-input feed wrote the record this frame.
TAVUN_FUNCTION(fn_8c07af22) {
    Fn f(ctx, mem, resume_pc, 0x8c07af22);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07af22: goto entry;
    case 0x8c07af3a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld16(input::live_record(r[4]) + input::kFed) != 0) goto done;
    f.call(0x8c07b0f2, fn_8c07b0f2, 0x8c07af3a);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07ab78, fn_8c07ab78, 0x8c07aefa),
    TAVUN_ROW(0x8c07aefa, fn_8c07aefa, 0x8c07af22),
    TAVUN_ROW(0x8c07af22, fn_8c07af22, 0x8c07af54),
};

}  // namespace orvex::gen
