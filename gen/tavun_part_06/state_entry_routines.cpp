// Entry routines of the table-driven action states that open with the common action-state step.
// All thirteen run one body over a member table: a 12-byte frame (pr, the TaskRecord, the actor
// from its data word at r15), then the common step, the state flags, the optional motion set-up
// and countdowns, the 0x270 mask, the opposing side's combo clear, the optional 0x270 bit 14,
// the common entry step, the optional team clears, the script reset and the optional repeat
// count. Each call site has a fixed return address (self + 8 .. self + 28) that names the block
// after it, so a resumed run carries on there; every step re-reads the actor from the frame.
#include "gen/tavun_part_06/state_entry_routines.h"

#include "gen/records/actor.h"
#include "gen/records/fighter_control.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/state_steps.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_09/motion_triple.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kCommonStep = 0x8c06ef54;
constexpr u32 kMotionSetup = 0x8c0a5a80;  // r4 char word, r5 mode, r6 scaling, r7 actor
constexpr u32 kOpposingSide = 0x8c0a3644;
constexpr u32 kEntryStep = 0x8c0ab14e;
constexpr u32 kSideByte = 0x8c0db530;     // r4 side, r5 value
constexpr u32 kScriptReset = 0x8c095d36;

constexpr int kNone = -1;

struct Member {
    u32 self;
    u32 and48c;
    u32 or48c;         // 0: no OR step
    int motion_mode;   // kNone: no motion set-up
    int countdown_4fe; // kNone: not stored
    int countdown_500; // kNone: not stored
    bool bit14;        // state_flags_270 |= 0x4000
    bool team_clears;  // the side byte and the two TeamSlot flags
    bool repeat_clear; // repeat_count_264 = 0
};

constexpr Member kMembers[] = {
    {0x8c06f170, 0x80800000, 0, kNone, 0, 0, false, true, false},
    {0x8c06f288, 0xa0800002, 0x20000002, kNone, kNone, kNone, false, false, false},
    {0x8c06f320, 0xc0800000, 0x40000002, kNone, kNone, kNone, false, false, false},
    {0x8c06f3b8, 0x84800000, 0x04000000, kNone, 60, kNone, false, false, false},
    {0x8c06f458, 0x80800004, 0x00000004, kNone, kNone, kNone, false, false, false},
    {0x8c06f4e8, 0x80800008, 0x00000008, kNone, 0, 0, false, false, false},
    {0x8c06f58c, 0x80800010, 0x00000010, kNone, kNone, kNone, false, false, false},
    {0x8c06f61c, 0x80800020, 0x00000020, kNone, kNone, kNone, false, false, true},
    {0x8c06f6b8, 0xa0b80020, 0x20000020, kNone, kNone, kNone, false, false, true},
    {0x8c06f758, 0xc0800020, 0x40000020, kNone, kNone, kNone, false, false, true},
    {0x8c06f7f8, 0x80800080, 0x00000080, 0, kNone, kNone, true, false, false},
    {0x8c06f8b0, 0xa0800080, 0x20000080, 1, kNone, kNone, true, false, false},
    {0x8c06f96c, 0xa0800080, 0x40000080, 2, kNone, kNone, true, false, false},
};

constexpr const Member& member_of(u32 self) {
    for (const Member& m : kMembers)
        if (m.self == self) return m;
    throw "no member for this entry routine";
}

// Read-modify-write of a u32 of the actor kept at r15.
void actor_word(Fn& f, u32 field, u32 and_mask, u32 or_bits) {
    u32* r = f.r;
    r[1] = f.ld32(r[15]) + field;
    r[2] = (f.ld32(r[1]) & and_mask) | or_bits;
    f.st32(r[1], r[2]);
}

// The actor's own TeamSlot, side and slot from its descriptor read afresh (r1).
u32 own_team_slot(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(f.ld32(r[15]) + actor::kDescriptor);
    return player::team_slot((r[1] >> 2) & 3, (r[1] >> 4) & 3);
}

}  // namespace

template <u32 kSelf>
void state_entry_routine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Member& kM = member_of(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 8: goto after_common_step;
    case kSelf + 12: goto after_motion;
    case kSelf + 16: goto after_opposing;
    case kSelf + 20: goto after_entry_step;
    case kSelf + 24: goto after_side_byte;
    case kSelf + 28: goto after_script_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[15] -= 4;
    f.st32(r[15], f.ld32(r[4] + task::kData));
    r[4] = f.ld32(r[15]);
    f.call(kCommonStep, fn_8c06ef54, kSelf + 8);
after_common_step:
    actor_word(f, actor::kStateFlags48c, kM.and48c, 0);
    if (kM.or48c != 0) actor_word(f, actor::kStateFlags48c, ~0u, kM.or48c);
    if (kM.motion_mode != kNone) {
        r[7] = f.ld32(r[15]);
        r[4] = f.ld16(r[7] + actor::kCharId);
        r[5] = u32(kM.motion_mode);
        r[6] = 0;
        f.call(kMotionSetup, fn_8c0a5a80, kSelf + 12);
    }
after_motion:
    if (kM.countdown_4fe != kNone) f.st16(f.ld32(r[15]) + actor::kTimer4fe, u32(kM.countdown_4fe));
    if (kM.countdown_500 != kNone) f.st16(f.ld32(r[15]) + actor::kTimer500, u32(kM.countdown_500));
    actor_word(f, actor::kStateFlags270, 0x600, 0);
    r[4] = f.ld32(f.ld32(r[15]) + actor::kDescriptor);
    f.call(kOpposingSide, fn_8c0a3644, kSelf + 16);
after_opposing:
    r[1] = player::record(r[0]) + player::kComboFlag;
    f.st8(r[1], 0);
    if (kM.bit14) actor_word(f, actor::kStateFlags270, ~0u, 0x4000);
    r[4] = f.ld32(r[15]);
    f.call(kEntryStep, fn_8c0ab14e, kSelf + 20);
after_entry_step:
    if (kM.team_clears) {
        r[4] = (f.ld32(f.ld32(r[15]) + actor::kDescriptor) >> 2) & 3;
        r[5] = 0;
        f.call(kSideByte, fn_8c0db530, kSelf + 24);
    }
after_side_byte:
    if (kM.team_clears) {
        f.st8(own_team_slot(f) + player::kSlotField18, 0);
        f.st8(own_team_slot(f) + player::kSlotField19, 0);
    }
    r[4] = f.ld32(r[15]);
    f.call(kScriptReset, fn_8c095d36, kSelf + 28);
after_script_reset:
    if (kM.repeat_clear) f.st8(f.ld32(r[15]) + fighter_control::kRepeatCount264, 0);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c06f170) { state_entry_routine<0x8c06f170>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f288) { state_entry_routine<0x8c06f288>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f320) { state_entry_routine<0x8c06f320>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f3b8) { state_entry_routine<0x8c06f3b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f458) { state_entry_routine<0x8c06f458>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f4e8) { state_entry_routine<0x8c06f4e8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f58c) { state_entry_routine<0x8c06f58c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f61c) { state_entry_routine<0x8c06f61c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f6b8) { state_entry_routine<0x8c06f6b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f758) { state_entry_routine<0x8c06f758>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f7f8) { state_entry_routine<0x8c06f7f8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f8b0) { state_entry_routine<0x8c06f8b0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06f96c) { state_entry_routine<0x8c06f96c>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06f170, fn_8c06f170, 0x8c06f288),
    TAVUN_ROW(0x8c06f288, fn_8c06f288, 0x8c06f320),
    TAVUN_ROW(0x8c06f320, fn_8c06f320, 0x8c06f3b8),
    TAVUN_ROW(0x8c06f3b8, fn_8c06f3b8, 0x8c06f458),
    TAVUN_ROW(0x8c06f458, fn_8c06f458, 0x8c06f4e8),
    TAVUN_ROW(0x8c06f4e8, fn_8c06f4e8, 0x8c06f58c),
    TAVUN_ROW(0x8c06f58c, fn_8c06f58c, 0x8c06f61c),
    TAVUN_ROW(0x8c06f61c, fn_8c06f61c, 0x8c06f6b8),
    TAVUN_ROW(0x8c06f6b8, fn_8c06f6b8, 0x8c06f758),
    TAVUN_ROW(0x8c06f758, fn_8c06f758, 0x8c06f7f8),
    TAVUN_ROW(0x8c06f7f8, fn_8c06f7f8, 0x8c06f8b0),
    TAVUN_ROW(0x8c06f8b0, fn_8c06f8b0, 0x8c06f96c),
    TAVUN_ROW(0x8c06f96c, fn_8c06f96c, 0x8c06fa28),
};

}  // namespace orvex::gen
