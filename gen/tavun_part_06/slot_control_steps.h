#pragma once

// Blocks shared by the slot-control routines (the handlers of a team slot's slot-control task).
// Each routine keeps its locals in one guest frame below the saved pr: +0 a local (the go or
// select flag, or a proposed action), +4 the fighter F, +8 the slot's descriptor d, +12 the
// side's TeamStateRecord, +16 the side's active fighter. None of these blocks calls guest code;
// the routines make their calls themselves, each with its own return address.

#include "gen/guest.h"
#include "gen/records/actor.h"
#include "gen/records/fighter_control.h"
#include "gen/records/task.h"

namespace orvex::gen::slot_control {

inline constexpr u32 kFrame = 20;
inline constexpr u32 kLocal = 0;
inline constexpr u32 kFighter = 4;
inline constexpr u32 kDescriptor = 8;
inline constexpr u32 kTeam = 12;
inline constexpr u32 kActive = 16;

// Guest routines the slot control calls that have no translation yet: reached by address.
inline constexpr u32 kFighterControl = 0x8c076870;  // r4 F: the per-frame fighter control
inline constexpr u32 kObjectStep = 0x8c0ae4ee;      // r4 F: s16 action proposed, or -1
inline constexpr u32 kScriptStep = 0x8c09df02;      // r4 F: s16 action proposed, or -1

inline constexpr u32 kNoAction = fighter_control::kNoAction;

// pr pushed, the frame made, d kept; r4 = d for the fighter look-up.
inline void open_frame(Fn& f) {
    u32* r = f.r;
    f.push(f.c.pr);
    r[15] -= kFrame;
    r[1] = f.ld32(r[4] + task::kData);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.st32(r[15] + kDescriptor, r[4]);
}

inline void close_frame(Fn& f) {
    f.r[15] += kFrame;
    f.c.pr = f.pop();
}

inline u32 fighter(Fn& f) { return f.ld32(f.r[15] + kFighter); }
inline u32 local(Fn& f) { return f.ld32(f.r[15] + kLocal); }
inline void set_local(Fn& f, u32 v) { f.st32(f.r[15] + kLocal, v); }

// F from the fighter-context look-up's TaskRecord (r0), or from a look-up that answers F itself.
inline void keep_fighter_of_task(Fn& f) { f.st32(f.r[15] + kFighter, f.ld32(f.r[0] + task::kData)); }
inline void keep_fighter(Fn& f) { f.st32(f.r[15] + kFighter, f.r[0]); }

// r4 = F, for the next call.
inline void pass_fighter(Fn& f) { f.r[4] = fighter(f); }

// The selector's or a source's result is an action unless its low 16 bits are 0xffff.
inline bool proposed(u32 r0) { return (r0 & 0xffff) != kNoAction; }

// The team-state request byte of F.
inline void request_state(Fn& f, u32 state) { f.st8(fighter(f) + fighter_control::kTeamRequestF6, state); }

// The first half of starting an action: F.next_action_f0 = action; r4 = F for the switch call.
inline void set_next_action(Fn& f, u32 action) {
    f.r[4] = fighter(f);
    f.st16(f.r[4] + actor::kNextActionId, action);
}

// F's current action as a signed 16-bit number.
inline s32 current_action(Fn& f) { return s32(f.ld16(fighter(f) + actor::kActionId)); }

// Read-modify-write of a u32 of F.
inline void fighter_word(Fn& f, u32 field, u32 and_mask, u32 or_bits) {
    u32* r = f.r;
    r[1] = fighter(f) + field;
    r[2] = (f.ld32(r[1]) & and_mask) | or_bits;
    f.st32(r[1], r[2]);
}

// Read-modify-write of the low byte of F's facing word.
inline void facing_byte(Fn& f, u32 and_mask, u32 or_bits) {
    u32* r = f.r;
    r[1] = fighter(f) + actor::kFacing;
    r[2] = (f.ld8(r[1]) & and_mask) | or_bits;
    f.st8(r[1], r[2]);
}

// The identity switch in three blocks around its two look-ups and the action switch:
// char_source_e4 = next_char_source_e0, r4 = it for the TeamSlot character look-up;
inline void identity_source(Fn& f) {
    u32* r = f.r;
    r[1] = fighter(f);
    r[4] = f.ld32(r[1] + fighter_control::kNextCharSourceE0);
    f.st32(r[1] + fighter_control::kCharSourceE4, r[4]);
}
// char_id = the id byte (r0) zero-extended, r4 = char_id read back signed for the record look-up;
inline void identity_char(Fn& f) {
    u32* r = f.r;
    r[1] = fighter(f) + actor::kCharId;
    f.st16(r[1], r[0] & 0xff);
    r[4] = f.ld16(r[1]);
}
// char_data_9c = the record (r0), bit 27 of action_flags_498 cleared, the switch action set up.
inline void identity_data(Fn& f) {
    f.st32(fighter(f) + fighter_control::kCharData9c, f.r[0]);
    fighter_word(f, actor::kActionFlags498, ~fighter_control::kIdentitySwitch, 0);
    set_next_action(f, f.ld16(fighter(f) + fighter_control::kCharSwitchActionE8));
}

}  // namespace orvex::gen::slot_control
