// The gated absolute-position effect. The handler and its eleven inner rows are one body on the
// handler's 36-byte frame: each inner row enters at its block as a fresh call (no entry cycle)
// and returns through the pr the frame holds, and going on into the next row's code is a jump
// inside the body, so an override installed on an inner row is not consulted on the way. Stores
// carry the address of the innermost row their block lies in.
#include "gen/tavun_part_11/gated_effect.h"

#include "gen/records/a029.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kProgram = 0x8c12ca6c;
constexpr u32 kClassBit = 0x40000;
constexpr u32 kFirstAnimation = 26;

// The frame below the saved pr.
constexpr u32 kFrame = 36;
constexpr u32 kSlotPr = 36;
constexpr u32 kSlotIndex = 35;    // u8
constexpr u32 kSlotTarget = 28;
constexpr u32 kSlotPointer = 24;  // the operand pointer
constexpr u32 kSlotResult = 20;
constexpr u32 kSlotOwner = 16;
constexpr u32 kSlotAnimation = 15;  // u8
constexpr u32 kSlotEffect = 8;
constexpr u32 kSlotX = 6;         // i16
constexpr u32 kSlotY = 4;         // i16
constexpr u32 kSlotKind = 3;      // u8

// The rows of the body.
constexpr u32 kHandler = 0x8c0c17c8;
constexpr u32 kStorePointer2 = 0x8c0c1830;
constexpr u32 kBack2 = 0x8c0c1842;
constexpr u32 kReadY = 0x8c0c1846;
constexpr u32 kOddPointer = 0x8c0c185a;
constexpr u32 kStorePointer3 = 0x8c0c185e;
constexpr u32 kBack1 = 0x8c0c1870;
constexpr u32 kReadKind = 0x8c0c1874;
constexpr u32 kKindAnimation = 0x8c0c18b2;
constexpr u32 kPlainAnimation = 0x8c0c18c2;
constexpr u32 kSetUp = 0x8c0c18d4;
constexpr u32 kClose = 0x8c0c1946;
constexpr u32 kAllocated = 0x8c0c18a0;
constexpr u32 kAnimated = 0x8c0c18e0;

void gated_body(Ctx& ctx, Memory& mem, u32 resume_pc, u32 entry_row) {
    Fn f(ctx, mem, resume_pc, entry_row);
    u32* r = f.r;
    switch (f.at()) {
    case kHandler: goto entry;
    case kStorePointer2: goto store_pointer2;
    case kBack2: goto back2;
    case kReadY: goto read_y;
    case kOddPointer: goto odd_pointer;
    case kStorePointer3: goto store_pointer3;
    case kBack1: goto back1;
    case kReadKind: goto read_kind;
    case kAllocated: goto allocated;
    case kKindAnimation: goto kind_animation;
    case kPlainAnimation: goto plain_animation;
    case kSetUp: goto set_up;
    case kAnimated: goto animated;
    case kClose: goto close;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kHandler, ctx.pr);
    r[15] -= kFrame;
    f.st8_at(kHandler, r[15] + kSlotIndex, r[4]);
    f.st32_at(kHandler, r[15] + kSlotTarget, r[5]);
    f.st32_at(kHandler, r[15] + kSlotPointer, r[6]);
    if ((f.ld8(guest_main::kGate) & 1) == 0) {
        f.st32_at(kHandler, r[15] + kSlotResult, 0);
        goto close;
    }
    f.st32_at(kHandler, r[15] + kSlotOwner,
              f.ld32(f.ld32(r[15] + kSlotTarget) + task::kData));
    // x: the pointer moves on by 2 from 2 mod 4, else by 4.
    r[0] = f.ld32(r[15] + kSlotPointer);
    r[0] += (r[0] & 3) == 2 ? 2 : 4;
    f.st32_at(kHandler, r[15] + kSlotPointer, r[0]);
    r[0] -= (r[0] & 3) == 2 ? 2 : 4;
    f.st16_at(kHandler, r[15] + kSlotX, f.ld16(r[0]));
    r[0] = f.ld32(r[15] + kSlotPointer);
    r[0] += (r[0] & 3) == 2 ? 2 : 4;
store_pointer2:
    f.st32_at(kStorePointer2, r[15] + kSlotPointer, r[0]);
    ctx.t = (r[0] & 3) == 2;
    if (ctx.t) goto back2;
    r[0] -= 4;
    goto read_y;
back2:
    r[0] = f.ld32(r[15] + kSlotPointer) - 2;
read_y:
    f.st16_at(kReadY, r[15] + kSlotY, f.ld16(r[0]));
    r[0] = f.ld32(r[15] + kSlotPointer);
    if ((r[0] & 3) == 3) goto odd_pointer;
    r[0] += 4;
    goto store_pointer3;
odd_pointer:
    r[0] = f.ld32(r[15] + kSlotPointer) + 1;
store_pointer3:
    f.st32_at(kStorePointer3, r[15] + kSlotPointer, r[0]);
    ctx.t = (r[0] & 3) == 1;
    if (ctx.t) goto back1;
    r[0] -= 4;
    goto read_kind;
back1:
    r[0] = f.ld32(r[15] + kSlotPointer) - 1;
read_kind:
    f.st8_at(kReadKind, r[15] + kSlotKind, f.ld8(r[0]));
    r[4] = f.ld32(r[15] + kSlotTarget);
    r[5] = 0;
    r[6] = kEffectStep;
    r[7] = 0;
    r[15] -= 8;
    f.st32_at(kReadKind, r[15], 0);
    f.st32_at(kReadKind, r[15] + 4, 0);
    f.call(0x8c0b16d4, fn_8c0b16d4, kAllocated);
allocated:
    r[15] += 8;
    f.st32_at(kReadKind, r[15] + kSlotResult, r[0]);
    if (r[0] == 0) goto close;
    f.st32_at(kReadKind, r[15] + kSlotEffect, f.ld32(r[0] + task::kData));
    r[1] = f.ld8(r[15] + kSlotKind) & 3;
    if (r[1] == 0 || r[1] == 3) goto plain_animation;
kind_animation:
    f.st8_at(kKindAnimation, r[15] + kSlotAnimation, (f.ld8(r[15] + kSlotKind) & 3) + kFirstAnimation);
    goto set_up;
plain_animation:
    f.st8_at(kPlainAnimation, r[15] + kSlotAnimation, kFirstAnimation);
set_up:
    r[4] = f.ld8(r[15] + kSlotAnimation) & 0xff;
    r[5] = f.ld32(r[15] + kSlotEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, kAnimated);
animated:
    r[1] = f.ld32(r[15] + kSlotEffect);
    r[2] = f.ld32(r[15] + kSlotOwner);
    f.st32_at(kSetUp, r[1] + actor::kDescriptor, f.ld32(r[2] + actor::kDescriptor) & 0x3f);
    f.st32_at(kSetUp, r[1] + actor::kDescriptor, f.ld32(r[1] + actor::kDescriptor) | kClassBit);
    f.st32_at(kSetUp, r[1] + kEffectProgram, kProgram);
    f.st8_at(kSetUp, r[1] + actor::kFacing, f.ld8(r[1] + actor::kFacing) & ~2u);
    f.st8_at(kSetUp, r[1] + actor::kFacing,
             f.ld8(r[1] + actor::kFacing) | (f.ld8(r[2] + actor::kFacing) & 2));
    f.st16_at(kSetUp, r[1] + actor::kX, f.ld16(r[15] + kSlotX));
    f.st16_at(kSetUp, r[1] + actor::kY, f.ld16(r[15] + kSlotY));
    f.st16_at(kSetUp, r[1] + actor::kSignalF2, 0xffff);
    f.st16_at(kSetUp, r[1] + kEffectState, 0);
close:
    r[0] = f.ld32(r[15] + kSlotResult);
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

static_assert(kSlotPr == kFrame);

}  // namespace

TAVUN_FUNCTION(fn_8c0c17c8) { gated_body(ctx, mem, resume_pc, kHandler); }
TAVUN_FUNCTION(fn_8c0c1830) { gated_body(ctx, mem, resume_pc, kStorePointer2); }
TAVUN_FUNCTION(fn_8c0c1842) { gated_body(ctx, mem, resume_pc, kBack2); }
TAVUN_FUNCTION(fn_8c0c1846) { gated_body(ctx, mem, resume_pc, kReadY); }
TAVUN_FUNCTION(fn_8c0c185a) { gated_body(ctx, mem, resume_pc, kOddPointer); }
TAVUN_FUNCTION(fn_8c0c185e) { gated_body(ctx, mem, resume_pc, kStorePointer3); }
TAVUN_FUNCTION(fn_8c0c1870) { gated_body(ctx, mem, resume_pc, kBack1); }
TAVUN_FUNCTION(fn_8c0c1874) { gated_body(ctx, mem, resume_pc, kReadKind); }
TAVUN_FUNCTION(fn_8c0c18b2) { gated_body(ctx, mem, resume_pc, kKindAnimation); }
TAVUN_FUNCTION(fn_8c0c18c2) { gated_body(ctx, mem, resume_pc, kPlainAnimation); }
TAVUN_FUNCTION(fn_8c0c18d4) { gated_body(ctx, mem, resume_pc, kSetUp); }
TAVUN_FUNCTION(fn_8c0c1946) { gated_body(ctx, mem, resume_pc, kClose); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c17c8, fn_8c0c17c8, 0x8c0c195a),
    TAVUN_ROW(0x8c0c1830, fn_8c0c1830, 0x8c0c1842),
    TAVUN_ROW(0x8c0c1842, fn_8c0c1842, 0x8c0c1846),
    TAVUN_ROW(0x8c0c1846, fn_8c0c1846, 0x8c0c1950),
    TAVUN_ROW(0x8c0c185a, fn_8c0c185a, 0x8c0c185e),
    TAVUN_ROW(0x8c0c185e, fn_8c0c185e, 0x8c0c1870),
    TAVUN_ROW(0x8c0c1870, fn_8c0c1870, 0x8c0c1874),
    TAVUN_ROW(0x8c0c1874, fn_8c0c1874, 0x8c0c1950),
    TAVUN_ROW(0x8c0c18b2, fn_8c0c18b2, 0x8c0c18c2),
    TAVUN_ROW(0x8c0c18c2, fn_8c0c18c2, 0x8c0c18ca),
    TAVUN_ROW(0x8c0c18d4, fn_8c0c18d4, 0x8c0c1950),
    TAVUN_ROW(0x8c0c1946, fn_8c0c1946, 0x8c0c1950),
};

}  // namespace orvex::gen
