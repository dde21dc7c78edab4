// The positioned handler with event codes. Its branch (animation, the 0x103 call, the event
// code and the side's event word) follows from the mode, kind and variant operands, which stay
// in the frame, so each continuation works it out again.
#include "gen/tavun_part_11/event_code_handler.h"

#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kProgram = 0x8c12ca64;
constexpr u32 kClassBit = 0x40000;
constexpr u32 kFighterEntry = 0x105;
constexpr u32 kPositionEvent = 0x103;
constexpr u32 kEventCall = 0x106;

// Frame (offsets from r15): the handler's arguments, what it works out, and the replay count.
constexpr u32 kTarget = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kArea = 8;
constexpr u32 kNewTask = 12;
constexpr u32 kEffect = 16;
constexpr u32 kX = 20;
constexpr u32 kY = 24;
constexpr u32 kVariant = 28;
constexpr u32 kKind = 32;
constexpr u32 kMode = 36;
constexpr u32 kEvent = 40;
constexpr u32 kOpponent = 44;
constexpr u32 kSide = 48;
constexpr u32 kReplayed = 52;
constexpr u32 kIndex = 59;  // u8
constexpr u32 kFrame = 60;

struct Branch {
    bool made = false;       // an animation and an event code at all
    u32 animation = 0;
    bool position_call = false;
    u32 event = 0;
    u32 side_word = 0;
};

constexpr u32 kVariantEvents[8] = {257, 259, 259, 265, 261, 263, 263, 265};

Branch branch_of(u32 mode, u32 kind, u32 variant) {
    const u32 a = (variant & 3) == 3 ? 2 : variant & 3;
    if (mode >= 1 && mode <= 3) return {true, a, false, 269, 274};
    if (mode == 4) return {true, 8, false, 270, 271};
    if (kind == 1) return {true, a + 4, true, (variant & 3) == 0 ? 266u : 267u, 271};
    if (kind == 3) return {true, a, false, (variant & 3) == 0 ? 300u : 301u, 271};
    if (kind == 0 || kind == 2 || kind == 4)
        return {true, a, false, variant < 8 ? kVariantEvents[variant] : 257u, 271};
    return {};
}

Branch frame_branch(Fn& f) {
    const u32 sp = f.r[15];
    return branch_of(f.ld32(sp + kMode), f.ld32(sp + kKind), f.ld32(sp + kVariant));
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c0ae6) {
    Fn f(ctx, mem, resume_pc, 0x8c0c0ae6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c0ae6: goto entry;
    case 0x8c0c0b10: goto opponent_found;
    case 0x8c0c0b40: goto replay;
    case 0x8c0c0b80: goto replayed;
    case 0x8c0c0ba0: goto fighter_found;
    case 0x8c0c0bc0: goto fighter_entered;
    case 0x8c0c0be0: goto allocated;
    case 0x8c0c0d00: goto animated;
    case 0x8c0c0d20: goto positioned;
    case 0x8c0c0d40: goto event_sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_handler_frame(f, {kFrame, kIndex, kTarget, kArea});
    f.st32(r[15] + kOwnerSlot, r[5] != 0 ? f.ld32(r[5] + task::kData) : 0);
    if (r[5] == 0) goto allocate;
    r[4] = f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0c0b10);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    f.st32(r[15] + kSide, side_of(f, r[2]));
    f.st32(r[2] + kWord5a0, kNoWord);
    if ((f.ld8(r[2] + kFlags59c) & kFlagPending) == 0) goto fighter_entry;
    f.st32(r[15] + kReplayed, 0);
replay:
    r[2] = f.ld32(r[15] + kOwnerSlot);
    r[1] = f.ld32(r[15] + kReplayed);
    if (s32(r[1]) >= s32(f.ld8(r[2] + kQueueCount) & 0xff)) goto fighter_entry;
    r[3] = r[2] + kQueue + kEntrySize * r[1];
    push_args(f, {f.ld32(r[3] + kEntryTarget), f.ld16(r[3] + kEntryFirst),
                  f.ld16(r[3] + kEntrySecond)});
    r[4] = f.ld16(r[3] + kEntryRequest);
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c0b80);
replayed:
    r[15] += 12;
    f.st32(r[15] + kReplayed, f.ld32(r[15] + kReplayed) + 1);
    f.loop_head(0x8c0c0b40);
    goto replay;
fighter_entry:
    r[4] = f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0c0ba0);
fighter_found:
    push_args(f, {r[0], 0});
    r[4] = kFighterEntry;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c0bc0);
fighter_entered:
    r[15] += 8;
allocate:
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c0be0);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + kEffect, f.ld32(r[0] + task::kData));
    r[6] = f.ld32(r[15] + kArea);
    f.st32(r[15] + kX, operand16(f, r[6], 1));
    f.st32(r[15] + kY, operand16(f, r[6], 2));
    f.st32(r[15] + kVariant, operand8(f, r[6], 3));
    f.st32(r[15] + kKind, operand8(f, r[6], 4));
    f.st32(r[15] + kMode, operand8(f, r[6], 5));
    // Facing: the owner's bit 1, then the side's combo bits mirror it.
    r[1] = f.ld32(r[15] + kEffect);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    owner_facing(f, r[1], r[2]);
    r[3] = f.ld8(player::record(side_of(f, r[2])) + player::kComboFlag) & 3;
    if (r[3] == 0 || r[3] == 2) f.st8(r[1] + actor::kFacing, f.ld8(r[1] + actor::kFacing) ^ 2);
    if (r[3] == 2 || r[3] == 3) f.st8(r[1] + actor::kFacing, f.ld8(r[1] + actor::kFacing) ^ 1);
    if (!frame_branch(f).made) goto finish;
    r[4] = frame_branch(f).animation;
    r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c0d00);
animated:
    if (!frame_branch(f).position_call) goto event;
    push_args(f, {f.ld32(r[15] + kTarget), f.ld32(r[15] + kX), f.ld32(r[15] + kY),
                  f.ld32(r[15] + kVariant)});
    r[4] = kPositionEvent;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c0d20);
positioned:
    r[15] += 16;
event:
    f.st32(r[15] + kEvent, frame_branch(f).event);
    r[2] = side_record(side_of(f, f.ld32(r[15] + kOwnerSlot)));
    f.st32(r[2] + kSideEvent10, frame_branch(f).side_word);
    push_args(f, {f.ld32(r[15] + kTarget), 0, f.ld32(r[15] + kEvent)});
    r[4] = kEventCall;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c0d40);
event_sent:
    r[15] += 12;
finish:
    r[1] = f.ld32(r[15] + kEffect);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    f.st16(r[1] + actor::kX, f.ld32(r[15] + kX));
    f.st16(r[1] + actor::kY, f.ld32(r[15] + kY));
    owner_descriptor(f, r[1], r[2], kClassBit);
    f.st32(r[1] + kEffectProgram, kProgram);
    fresh_effect(f, r[1]);
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c0ae6, fn_8c0c0ae6, 0x8c0c11ea),
};

}  // namespace orvex::gen
