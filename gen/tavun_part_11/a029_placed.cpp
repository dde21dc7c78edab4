// Effect spawners that place the effect themselves: the two offsets become an absolute point
// by the owner's position and facing (fn_8c0bf2b8) before anything is allocated. Three create
// stand-alone effects (no owner given to the allocation) stamped with the owner's side and
// slot; fn_8c0c5854 ties its effect to the owner. Stores carry the function's own address.
#include "gen/tavun_part_11/a029_placed.h"

#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

// The 36-byte local area.
constexpr u32 kArea = 36;
constexpr u32 kCopyY = 0, kCopyX = 2, kY = 4, kX = 6;  // i16
constexpr u32 kEffect = 8;
constexpr u32 kAnimation16 = 14;  // u16 (fn_8c0c5854)
constexpr u32 kAnimation8 = 15;   // u8 (the others)
constexpr u32 kOwnerActor = 16;
constexpr u32 kNewTaskSlot = 20;
constexpr u32 kCursorSlot = 24;
constexpr u32 kOwnerTaskSlot = 28;
constexpr OffsetSlots kPlacedSlots = {kCursorSlot, kX, kY, kCopyX, kCopyY};
constexpr u32 kIndexSlot = 35;

constexpr u32 kStandaloneY = 672;
constexpr u32 kComputerControl = 0x200;
constexpr u32 kFacingRight = 0x02;

enum class Member { at_672, by_controller, doubled, tied };

constexpr Member member_of(u32 self) {
    switch (self) {
    case 0x8c0c3f04: return Member::at_672;
    case 0x8c0c40d0: return Member::by_controller;
    case 0x8c0c43d2: return Member::doubled;
    default: return Member::tied;
    }
}

// Facing bit 1 of the effect from the owner: cleared, then the owner's ORed in.
void facing_from_owner(Fn& f) {
    u32* r = f.r;
    r[2] = f.ld32(r[15] + kEffect);
    r[3] = f.ld8(r[2] + actor::kFacing) & ~kFacingRight;
    f.st8(r[2] + actor::kFacing, r[3]);
    r[1] = f.ld8(f.ld32(r[15] + kOwnerActor) + actor::kFacing) & kFacingRight;
    r[3] = f.ld8(r[2] + actor::kFacing) | r[1];
    f.st8(r[2] + actor::kFacing, r[3]);
}

// Cycles of the program choice of fn_8c0c5854: the index against 1, then 0, then 2.
u32 chain_cycles(u32 index) {
    switch (index) {
    case 1: return 20;
    case 0: return 22;
    case 2: return 24;
    default: return 25;
    }
}

// The shared body. Return addresses: kSelf + 0x60 position, + 0x70 allocation, + 0x80
// animation, + 0x90 creation counter, + 0xa0 list add.
template <u32 kSelf>
void placed_spawner(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Member kMember = member_of(kSelf);
    constexpr bool kSavesR8 = kMember == Member::at_672;
    constexpr bool kStandalone = kMember != Member::tied;
    constexpr u32 kPlaced = kSelf + 0x60;
    constexpr u32 kAllocated = kSelf + 0x70;
    constexpr u32 kAnimated = kSelf + 0x80;
    constexpr u32 kCounted = kSelf + 0x90;
    constexpr u32 kAdded = kSelf + 0xa0;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kPlaced: goto placed;
    case kAllocated: goto allocated_block;
    case kAnimated: goto animated;
    case kCounted: goto counted;
    case kAdded: goto added;
    default: return f.miss();
    }
entry:
    f.enter();
    if (kSavesR8) f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kArea;
    f.st8(r[15] + kIndexSlot, r[4]);
    f.st32(r[15] + kOwnerTaskSlot, r[5]);
    f.st32(r[15] + kCursorSlot, r[6]);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerTaskSlot) + actor_context::kTaskData);
    f.st32(r[15] + kOwnerActor, r[3]);
    if ((kMember == Member::by_controller || kMember == Member::doubled) && r[3] == 0) {
        r[0] = 0;
        goto done;
    }
    read_offsets_into(f, kPlacedSlots);
    position_arguments(f, kOwnerActor, kPlacedSlots);
    f.call(0x8c0bf2b8, fn_8c0bf2b8, kPlaced);
placed:
    if (r[0] == 0) goto done;
    f.push(kStandalone ? 0 : f.ld32(r[15] + kOwnerActor));
    f.push(kStandalone ? 0 : f.ld16(r[15] + 4 + kCopyY));
    r[7] = kStandalone ? 0 : f.ld16(r[15] + 8 + kCopyX);
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = f.ld32(r[15] + 8 + kOwnerTaskSlot);
    f.call(kAllocate, fn_8c0b16d4, kAllocated);
allocated_block:
    r[15] += 8;
    f.st32(r[15] + kNewTaskSlot, r[0]);
    if (r[0] == 0) {
        if (kMember == Member::at_672) goto done;
        goto list_add;
    }
    r[2] = f.ld32(r[0] + actor_context::kTaskData);
    f.st32(r[15] + kEffect, r[2]);
    r[1] = f.ld8(r[15] + kIndexSlot) & 0xff;
    switch (kMember) {
    case Member::at_672:
        f.st8(r[15] + kAnimation8, r[1] + 250);
        break;
    case Member::by_controller:
        f.st8(r[15] + kAnimation8, r[1] + 252);
        r[3] = f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor);
        if (r[3] & kComputerControl) {
            f.st8(r[15] + kAnimation8, f.ld8(r[15] + kAnimation8) + 2);
        } else if (actor_context::descriptor_side(r[3]) != 0) {
            f.st8(r[15] + kAnimation8, f.ld8(r[15] + kAnimation8) + 1);
        }
        break;
    case Member::doubled:
        f.st8(r[15] + kAnimation8, 2 * (r[1] + 181) + 70);
        break;
    case Member::tied:
        f.st16(r[15] + kAnimation16, r[1] + 202);
        break;
    }
    if (kMember == Member::tied) {
        r[4] = f.ld16(r[15] + kAnimation16);
    } else {
        r[4] = f.ld8(r[15] + kAnimation8) & 0xff;
    }
    r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, kAnimated);
animated:
    r[2] = f.ld32(r[15] + kEffect);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
    f.st32(r[2] + actor::kDescriptor, r[3]);
    r[3] = f.ld32(r[2] + actor::kDescriptor) | (kStandalone ? kStandaloneFlag : kTiedFlag);
    f.st32(r[2] + actor::kDescriptor, r[3]);
    r[1] = f.ld8(r[15] + kIndexSlot) & 0xff;
    switch (kMember) {
    case Member::at_672:
        facing_from_owner(f);
        r[1] = f.ld8(r[15] + kIndexSlot) & 0xff;
        f.st32(r[2] + kEffectProgram, r[1] == 60 ? 0x8c12cacf : 0x8c12cad1);
        f.st16(r[2] + actor::kX, f.ld16(r[15] + kX));
        f.st16(r[2] + actor::kY, kStandaloneY);
        f.st8(r[2] + kCreationKind, kSpriteKind);
        break;
    case Member::by_controller:
        f.st32(r[2] + kEffectProgram, 0x8c12cad4);
        break;
    case Member::doubled:
        f.st32(r[2] + kEffectProgram, 0x8c12cae1);
        facing_from_owner(f);
        break;
    case Member::tied:
        f.charge(chain_cycles(r[1]));
        f.st32(r[2] + kEffectProgram, r[1] == 1 ? 0x8c12cc81 : 0x8c12cc7c);
        break;
    }
    if (kMember != Member::at_672) goto position;
    r[8] = r[2] + kCreationOffset;
    r[5] = f.ld8(r[2] + kCreationKind);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
    f.call(0x8c08d170, fn_8c08d170, kCounted);
counted:
    f.fst(0, r[8]);
    r[2] = f.ld32(r[15] + kEffect);
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
    r[0] = f.ld32(r[15] + kNewTaskSlot);
    goto done;
position:
    r[2] = f.ld32(r[15] + kEffect);
    f.st16(r[2] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[2] + actor::kY, f.ld16(r[15] + kY));
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
list_add:
    r[6] = f.ld16(r[15] + kCopyY);
    r[5] = f.ld16(r[15] + kCopyX);
    r[4] = f.ld32(r[15] + kNewTaskSlot);
    f.call(0x8c0c62d6, fn_8c0c62d6, kAdded);
added:
    r[0] = f.ld32(r[15] + kNewTaskSlot);
done:
    r[15] += kArea;
    ctx.pr = f.pop();
    if (kSavesR8) r[8] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c3f04) { placed_spawner<0x8c0c3f04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c40d0) { placed_spawner<0x8c0c40d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c43d2) { placed_spawner<0x8c0c43d2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c5854) { placed_spawner<0x8c0c5854>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c3f04, fn_8c0c3f04, 0x8c0c40d0),
    TAVUN_ROW(0x8c0c40d0, fn_8c0c40d0, 0x8c0c428a),
    TAVUN_ROW(0x8c0c43d2, fn_8c0c43d2, 0x8c0c4576),
    TAVUN_ROW(0x8c0c5854, fn_8c0c5854, 0x8c0c59e0),
};

}  // namespace orvex::gen
