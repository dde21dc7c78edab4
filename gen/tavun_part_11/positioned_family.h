#pragma once

// The family of positioned effect spawners: each makes one effect at a point relative to the
// owner, then runs its own list of body steps (animation, descriptor, program, facing, event,
// position, creation count, fresh state), then enters the effect in the actor list. The steps
// form a step table: each call step returns at its own pc, from which a resumed run finds the
// step to go on with.

#include <array>

#include "gen/guest.h"
#include "gen/records/a029.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/effect_handler.h"

namespace orvex::gen::a029 {

// The frame of the family (offsets from r15 below the saved pr).
namespace family {
inline constexpr u32 kFrame = 36;
inline constexpr u32 kIndex = 35;      // u8
inline constexpr u32 kTarget = 28;
inline constexpr u32 kArea = 24;
inline constexpr u32 kTask = 20;       // T, 0 after a failed allocation
inline constexpr u32 kOwner = 16;
inline constexpr u32 kAnimation = 15;  // u8
inline constexpr u32 kEffect = 8;      // A
inline constexpr u32 kX = 6;           // i16, made absolute
inline constexpr u32 kY = 4;
inline constexpr u32 kDx = 2;          // i16 as read
inline constexpr u32 kDy = 0;
}  // namespace family

enum class Step : u8 {
    anim,        // request the member's animation (a call)
    desc,        // the owner's side bits, then the class bit 0x10000
    data,        // the member's effect program
    facing,      // bit 1 from the owner
    ev,          // the member's event, unless the owner is busy (a call when sent)
    pos,         // the absolute point
    sig,         // no signal, no end request
    count,       // creation selector, then the creation counter (a call)
    count_store, // the counter's fr0 into creation_value_04
    raise,       // layer_298 + 3 when the member says so for n
};

struct Member {
    u32 self;
    u32 program;
    std::array<Step, 12> steps;
    u32 step_count;
    u32 (*animation)(u32 n);  // from the index byte
    bool byte_animation;      // kept in the frame's animation byte and passed zero-extended
    u32 (*event)(u32 n);      // 0: none
    bool (*raise)(u32 n);
    u32 selector;             // of the count step
    bool gated;               // runs only while gate bit 0 is set
    bool keeps_r8;            // r8 saved, holding A + 4 across the creation counter
    bool tail_on_failure;     // a failed allocation still runs the actor-list add
    u32 listed;               // return address of the actor-list add
    u32 tail_row = 0;         // a row entering at the actor-list add, on this frame
};

// What a member's animation function answers when the frame's animation byte stays as it is.
inline constexpr u32 kKeepAnimationByte = 0xffffffff;

inline constexpr u32 kPositioned = 0x10;  // resume offsets from the member's address
inline constexpr u32 kAllocatedAt = 0x14;
inline constexpr u32 kStepReturns = 0x20;

inline u32 frame_index(Fn& f) { return f.ld8(f.r[15] + family::kIndex) & 0xff; }

// n, the target task and the operand area kept in the family frame at r15 + base.
inline void family_keep(Fn& f, u32 base) {
    u32* r = f.r;
    f.st8(r[15] + base + family::kIndex, r[4]);
    f.st32(r[15] + base + family::kTarget, r[5]);
    f.st32(r[15] + base + family::kArea, r[6]);
}

// The owner kept, dx and dy read (each read moves the frame's operand pointer past its slot),
// x and y starting as them, and the position routine's arguments: the owner and &x, &y.
inline void family_position(Fn& f, u32 base) {
    u32* r = f.r;
    const u32 sp = r[15] + base;
    f.st32(sp + family::kOwner, f.ld32(f.ld32(sp + family::kTarget) + task::kData));
    f.st16(sp + family::kDx, operand16(f, f.ld32(sp + family::kArea), 1));
    f.st32(sp + family::kArea, f.ld32(sp + family::kArea) + 4);
    f.st16(sp + family::kDy, operand16(f, f.ld32(sp + family::kArea), 1));
    f.st32(sp + family::kArea, f.ld32(sp + family::kArea) + 4);
    f.st16(sp + family::kX, f.ld16(sp + family::kDx));
    f.st16(sp + family::kY, f.ld16(sp + family::kDy));
    r[4] = f.ld32(sp + family::kOwner);
    r[5] = sp + family::kX;
    r[6] = sp + family::kY;
}

// The actor-list add's arguments: the frame's task, dx and dy (r0 = dx too).
inline void family_tail(Fn& f, u32 base) {
    u32* r = f.r;
    r[6] = f.ld16(r[15] + base + family::kDy);
    r[5] = f.ld16(r[15] + base + family::kDx);
    r[0] = r[5];
    r[4] = f.ld32(r[15] + base + family::kTask);
}

// One step that makes no call, or the arguments of one that does: true when it calls.
template <const Member& M>
bool prepare_step(Fn& f, Step step) {
    u32* r = f.r;
    const u32 a = f.ld32(r[15] + family::kEffect);
    const u32 owner = f.ld32(r[15] + family::kOwner);
    switch (step) {
    case Step::anim:
        if (M.byte_animation) {
            if (M.animation(frame_index(f)) != kKeepAnimationByte)
                f.st8(r[15] + family::kAnimation, M.animation(frame_index(f)));
            r[4] = f.ld8(r[15] + family::kAnimation) & 0xff;
        } else {
            r[4] = M.animation(frame_index(f));
        }
        r[5] = a + kAnimRecord;
        return true;
    case Step::desc: owner_descriptor(f, a, owner, kStandAloneClass); return false;
    case Step::data: f.st32(a + kEffectProgram, M.program); return false;
    case Step::facing: owner_facing(f, a, owner); return false;
    case Step::ev:
        if (f.ld8(owner + kFlags59c) & kFlagBusy) return false;
        r[4] = M.event(frame_index(f));
        if (r[4] == 0) return false;
        r[5] = 0;
        return true;
    case Step::pos:
        f.st16(a + actor::kX, f.ld16(r[15] + family::kX));
        f.st16(a + actor::kY, f.ld16(r[15] + family::kY));
        return false;
    case Step::sig: fresh_effect(f, a); return false;
    case Step::count:
        f.st8(a + kCreationKind, M.selector);
        if (M.keeps_r8) r[8] = a + kCreationOffset;
        r[4] = f.ld32(a + actor::kDescriptor);
        r[5] = f.ld8(a + kCreationKind);
        return true;
    case Step::count_store:
        f.fst(0, M.keeps_r8 ? r[8] : a + kCreationOffset);
        return false;
    case Step::raise:
        if (M.raise(frame_index(f))) f.st8(a + kLayer298, f.ld8(a + kLayer298) + 3);
        return false;
    }
    return false;
}

// The whole member: frame, position, allocation, the steps, the actor-list add. A member with a
// tail row shares this body with it: entered there, it runs the actor-list add on the frame it
// finds and returns through that frame's pr.
template <const Member& M>
void positioned_spawner(Ctx& ctx, Memory& mem, u32 resume_pc, u32 entry_row = M.self) {
    constexpr u32 kPositionedAt = M.self + kPositioned;
    constexpr u32 kAllocated = M.self + kAllocatedAt;
    constexpr u32 kSteps = M.self + kStepReturns;
    Fn f(ctx, mem, resume_pc, entry_row);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case M.self: goto entry;
    case kPositionedAt: goto positioned;
    case kAllocated: goto allocated;
    case M.listed: goto listed;
    default:
        if (step_at(f.at(), M.tail_row, M.tail_row ? 1 : 0) == 0) goto tail;
        if ((step = u32(step_at(f.at(), kSteps, M.step_count))) < M.step_count) {
            step += 1;
            goto steps;
        }
        return f.miss();
    }
entry:
    f.enter();
    if (M.keeps_r8) f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= family::kFrame;
    family_keep(f, 0);
    if (M.gated && (f.ld8(guest_main::kGate) & 1) == 0) {
        r[0] = 0;
        goto done;
    }
    family_position(f, 0);
    f.call(0x8c0bf2b8, fn_8c0bf2b8, kPositionedAt);
positioned:
    if (r[0] == 0) goto done;
    stand_alone_allocation(f, f.ld32(r[15] + family::kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, kAllocated);
allocated:
    r[15] += 8;
    f.st32(r[15] + family::kTask, r[0]);
    if (r[0] == 0) {
        if (M.tail_on_failure) goto tail;
        goto done;
    }
    f.st32(r[15] + family::kEffect, f.ld32(r[0] + task::kData));
steps:
    for (; step < M.step_count; ++step) {
        if (!prepare_step<M>(f, M.steps[step])) continue;
        switch (M.steps[step]) {
        case Step::anim: f.call(0x8c0825e4, fn_8c0825e4, kSteps + 4 * step); break;
        case Step::ev: f.call(0x8c0a2060, fn_8c0a2060, kSteps + 4 * step); break;
        default: f.call(0x8c08d170, fn_8c08d170, kSteps + 4 * step); break;
        }
    }
tail:
    family_tail(f, 0);
    f.call(0x8c0c62d6, fn_8c0c62d6, M.listed);
listed:
    r[0] = f.ld32(r[15] + family::kTask);
done:
    r[15] += family::kFrame;
    ctx.pr = f.pop();
    if (M.keeps_r8) r[8] = f.pop();
    f.rts();
}

inline u32 no_event(u32) { return 0; }
inline bool no_raise(u32) { return false; }

}  // namespace orvex::gen::a029
