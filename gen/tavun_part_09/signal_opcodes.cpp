// Signal, status-bit and team-slot opcodes. Each keeps the runner's arguments at the top of its
// own frame (opcode_frame.h) and returns the operand words it consumed on every path. A fighter
// or opponent look-up that finds no actor skips the test or store that needs it; 0xA089 with a
// selector other than 0 or 1 selects no actor and ends nothing.
#include "gen/tavun_part_09/signal_opcodes.h"

#include "gen/records/action_branches.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/opcode_frame.h"
#include "gen/tavun_part_13/status_bits.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace branches;
using namespace script;

namespace {

constexpr u32 kEndStatusBits = 0x8c0dcaa8;  // r4 actor, r5 mask
constexpr u32 kFighterLookup = 0x8c0a3806;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kSetSignal = 0x8c097d08;

// 0xA089: pr, then 28 bytes.
constexpr u32 kEndFrame = 28;
constexpr u32 kEndMask = 4;       // u32: the first operand, then the mask
constexpr u32 kEndSelector = 2;   // u16
constexpr u32 kEndTarget = 8;     // u32
constexpr u32 kEndOwner = 12;     // u32

// 0xA090 and 0xA094: pr, then 20 bytes.
constexpr u32 kSignalFrame = 20;
constexpr u32 kSignalValue = 2;   // u16
constexpr u32 kSignalOperand = 0; // u16: selector (0xA090) or mask (0xA094)
constexpr u32 kSignalActor = 4;   // u32: the tested fighter or opponent

// 0xA092 and 0xA093: pr, then 16 bytes.
constexpr u32 kBitsFrame = 16;
constexpr u32 kBitsFighter = 0;   // u32

// 0xA099: 28 bytes, no pr.
constexpr u32 kSlotFrame = 28;
constexpr u32 kSlotFirst = 14;    // u16
constexpr u32 kSlotSecond = 12;   // u16
constexpr u32 kSlotSide = 8;      // u32
constexpr u32 kSlotIndex = 4;     // u32
constexpr u32 kSlotAddress = 0;   // u32: the TeamSlot

// r4 = the descriptor of the saved actor.
void descriptor_argument(Fn& f, u32 size) {
    f.r[4] = f.ld32(frame_actor(f, size) + kDescriptor);
}

// 0xA092 and 0xA093: the fighter looked up first, then the operand ORed into its u16 at `word`.
// Frame: pr pushed, then 16 bytes: +12 r4, +8 r5, +4 r6, +0 the fighter. r0 = 1. 0xA093 charges
// 26 cycles of its own beside the look-up's (66 in all with a fighter, 64 without).
template <u32 kSelf, u32 kWord>
void fighter_bits(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kExact = kWord == kFighterBits488;
    constexpr u32 kFound = kSelf + 0x1c;
    Fn f(ctx, mem, resume_pc, kSelf, kExact ? Cycles::exact : Cycles::rule);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kBitsFrame);
    descriptor_argument(f, kBitsFrame);
    if (kExact) f.charge(10);
    f.call(kFighterLookup, fn_8c0a3806, kFound);
found:
    f.st32(r[15] + kBitsFighter, r[0]);
    next_operand(f, kBitsFrame);
    r[2] = f.ld32(r[15] + kBitsFighter);
    if (r[2] != 0) {
        r[3] = f.ld16(r[2] + kWord) | r[1];
        f.st16(r[2] + kWord, r[3]);
    }
    r[0] = 1;
    close_top_frame(f, kBitsFrame);
    ctx.pr = f.pop();
    if (kExact) f.charge(16);
    return f.rts();
}

}  // namespace

// Frame: pr pushed, then 28 bytes: +24 r4, +20 r5, +16 r6, +4 the mask, +2 the selector, +8
// the selected actor, +12 its owner. r0 = 3.
TAVUN_FUNCTION(fn_8c09d1d4) {
    Fn f(ctx, mem, resume_pc, 0x8c09d1d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d1d4: goto entry;
    case 0x8c09d22a: goto opponent_found;
    case 0x8c09d24e: goto owner_found;
    case 0x8c09d27a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kEndFrame);
    next_operand(f, kEndFrame);
    f.st32(r[15] + kEndMask, r[1] & 0xffff);
    next_operand(f, kEndFrame);
    r[1] = (r[1] << 16) | f.ld32(r[15] + kEndMask);
    f.st32(r[15] + kEndMask, r[1]);
    operand_to(f, kEndFrame, kEndSelector);
    if (!fresh_position(f, kEndFrame)) goto done;
    r[1] = f.ld16(r[15] + kEndSelector);
    if (r[1] == 0) {
        f.st32(r[15] + kEndTarget, frame_actor(f, kEndFrame));
        goto selected;
    }
    if (r[1] != 1) goto done;
    descriptor_argument(f, kEndFrame);
    f.call(kOpponentLookup, fn_8c0a3836, 0x8c09d22a);
opponent_found:
    f.st32(r[15] + kEndTarget, r[0]);
    if (r[0] == 0) goto done;
selected:
    r[1] = f.ld32(frame_actor(f, kEndFrame) + kDescriptor);
    if ((r[1] & kCreatedClasses) == 0) {
        r[4] = f.ld32(r[15] + kEndTarget);
        goto end_bits;
    }
    r[4] = f.ld32(r[15] + kEndTarget);
    f.call(kOwnerLookup, fn_8c096792, 0x8c09d24e);
owner_found:
    f.st32(r[15] + kEndOwner, r[0]);
    r[4] = f.ld32(r[15] + kEndOwner);
end_bits:
    if (r[4] == 0) goto done;
    r[5] = f.ld32(r[15] + kEndMask);
    f.call(kEndStatusBits, fn_8c0dcaa8, 0x8c09d27a);
done:
    r[0] = 3;
    close_top_frame(f, kEndFrame);
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: pr pushed, then 20 bytes: +16 r4, +12 r5, +8 r6, +2 the signal, +0 the selector, +4
// the tested actor. r0 = 2.
TAVUN_FUNCTION(fn_8c09d774) {
    Fn f(ctx, mem, resume_pc, 0x8c09d774);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d774: goto entry;
    case 0x8c09d7a6: goto found;
    case 0x8c09d7b0: goto found;
    case 0x8c09d7da: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kSignalFrame);
    operand_to(f, kSignalFrame, kSignalValue);
    operand_to(f, kSignalFrame, kSignalOperand);
    r[1] = f.ld16(r[15] + kSignalOperand);
    descriptor_argument(f, kSignalFrame);
    if (r[1] == 0) {
        f.call(kFighterLookup, fn_8c0a3806, 0x8c09d7a6);
    } else {
        f.call(kOpponentLookup, fn_8c0a3836, 0x8c09d7b0);
    }
found:
    f.st32(r[15] + kSignalActor, r[0]);
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + kStateFlags48c);
    if ((r[1] & kStateBit17) == 0) goto done;
    r[4] = frame_actor(f, kSignalFrame);
    r[5] = f.ld16(r[15] + kSignalValue);
    f.call(kSetSignal, fn_8c097d08, 0x8c09d7da);
done:
    r[0] = 2;
    close_top_frame(f, kSignalFrame);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09d8a2) { fighter_bits<0x8c09d8a2, kFighterBits486>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09d8e8) { fighter_bits<0x8c09d8e8, kFighterBits488>(ctx, mem, resume_pc); }

// Frame: pr pushed, then 20 bytes: +16 r4, +12 r5, +8 r6, +2 the signal, +0 the mask, +4 the
// fighter. r0 = 2.
TAVUN_FUNCTION(fn_8c09d92c) {
    Fn f(ctx, mem, resume_pc, 0x8c09d92c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d92c: goto entry;
    case 0x8c09d952: goto found;
    case 0x8c09d976: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kSignalFrame);
    operand_to(f, kSignalFrame, kSignalValue);
    operand_to(f, kSignalFrame, kSignalOperand);
    descriptor_argument(f, kSignalFrame);
    f.call(kFighterLookup, fn_8c0a3806, 0x8c09d952);
found:
    f.st32(r[15] + kSignalActor, r[0]);
    if (r[0] == 0) goto done;
    r[1] = f.ld16(r[0] + kFighterBits484);
    r[2] = f.ld16(r[15] + kSignalOperand);
    if ((r[1] & r[2] & 0xffff) == 0) goto done;
    r[4] = frame_actor(f, kSignalFrame);
    r[5] = f.ld16(r[15] + kSignalValue);
    f.call(kSetSignal, fn_8c097d08, 0x8c09d976);
done:
    r[0] = 2;
    close_top_frame(f, kSignalFrame);
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: 28 bytes: +24 r4 (the fourth operand is read without moving it), +20 r5, +16 r6, +14
// and +12 the first two operands, +8 side, +4 team slot, +0 the TeamSlot. An operand n of 0
// leaves its byte, any other stores n - 1. r0 = 4.
TAVUN_FUNCTION(fn_8c09db8c) {
    Fn f(ctx, mem, resume_pc, 0x8c09db8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09db8c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kSlotFrame);
    operand_to(f, kSlotFrame, kSlotFirst);
    operand_to(f, kSlotFrame, kSlotSecond);
    r[1] = f.ld32(frame_actor(f, kSlotFrame) + kDescriptor);
    f.st32(r[15] + kSlotSide, actor_context::descriptor_side(r[1]));
    f.st32(r[15] + kSlotIndex, actor_context::descriptor_slot(r[1]));
    r[2] = actor_context::team_slot(f.ld32(r[15] + kSlotSide), f.ld32(r[15] + kSlotIndex));
    f.st32(r[15] + kSlotAddress, r[2]);
    r[1] = f.ld16(r[15] + kSlotFirst);
    if (r[1] != 0) f.st8(f.ld32(r[15] + kSlotAddress) + kSlotByte18, r[1] - 1);
    r[1] = f.ld16(r[15] + kSlotSecond);
    if (r[1] != 0) f.st8(f.ld32(r[15] + kSlotAddress) + kSlotByte19, r[1] - 1);
    next_operand(f, kSlotFrame);
    f.st16(f.ld32(r[15] + kSlotAddress) + kSlotWord1a, r[1]);
    next_operand(f, kSlotFrame, false);
    f.st16(f.ld32(r[15] + kSlotAddress) + kSlotWord1c, r[1]);
    r[0] = 4;
    close_top_frame(f, kSlotFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09d1d4, fn_8c09d1d4, 0x8c09d298),
    TAVUN_ROW(0x8c09d774, fn_8c09d774, 0x8c09d7fc),
    TAVUN_ROW(0x8c09d8a2, fn_8c09d8a2, 0x8c09d8e8),
    TAVUN_ROW(0x8c09d8e8, fn_8c09d8e8, 0x8c09d92c),
    TAVUN_ROW(0x8c09d92c, fn_8c09d92c, 0x8c09d994),
    TAVUN_ROW(0x8c09db8c, fn_8c09db8c, 0x8c09dc38),
};

}  // namespace orvex::gen
