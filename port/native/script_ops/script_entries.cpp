// The script-operation entries, step for step as their translated twins: the handler frame and
// its store pcs, the callee calls through the runtime, every register left as the twin leaves it
// and the twin's cycle shares (callees charge their own).
#include "port/native/script_ops/script_entries.h"

#include <cstdio>

#include "port/native/script_ops/script_steps.h"

namespace tavun {
namespace {

using script::ScriptSteps;

constexpr u32 kRequests410 = 0x410, kExitMask42e = 0x42e, kSlots43c = 0x43c, kSlotSize = 6, kSlotBits46c = 0x46c;
constexpr u32 kScriptWords406 = 0x406, kScriptByteF7 = 0xf7, kActionFlags498 = 0x498, kBoxRefresh39f = 0x39f,
              kStateFlags270 = 0x270, kFighterBits488 = 0x488, kY = 0x02, kFractionY = 0x4c;
constexpr u32 kViewBottom = 0x8c27ca82, kStageBottom = 0x8c21799a, kRoundClock = 0x8c27cb78;
constexpr u32 kSideByte = 0x8c0db530, kParentActor = 0x8c0d0514, kOwner = 0x8c096792, kReversal = 0x8c0a4b3c,
              kCompare = 0x8c097d7c, kFighterActor = 0x8c0a3806;
constexpr u32 kObjectClasses = 0x1e03c00;
constexpr u32 kScaleX = 0x90, kCreateEffect = 0x8c0967f0, kCreateProjectile = 0x8c096ab0;

bool g_a002_entered = false;
bool g_a003_entered = false;

// The entry's "tavun C override entered: " line, on every call.
void announce(u32 address, const char* name) { announce_entry(address, name); }

// Operands 0 and 1 as read, operand 2 scaled by +0x94, into motion slot k; bit k of +0x46c.
void fill_slot(ScriptSteps& f, u32 k) {
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    r[7] = r[2] + kSlots43c + kSlotSize * k;
    f.read_operand(true);
    f.st16(r[7] + 0, r[1]);
    f.read_operand(true);
    f.st16(r[7] + 2, r[1]);
    f.read_operand(false);
    f.scale_operand(script::kScaleY);
    f.st16(r[7] + 4, r[1]);
    r[1] = f.ld16(r[2] + kSlotBits46c) | (1u << k);
    f.st16(r[2] + kSlotBits46c, r[1]);
    r[0] = 3;
    f.close_frame();
}

// Word operand 0 of the holder r0's script word table := operand 1, or += it; nothing without
// a holder.
void update_word(ScriptSteps& f, bool add) {
    u32* r = f.r;
    if (r[0] == 0) return;
    r[7] = r[0];
    f.operand_at(0);
    r[6] = r[7] + kScriptWords406 + 2 * (r[1] & 0xffff);
    f.operand_at(1);
    if (add) r[1] = f.ld16(r[6]) + r[1];
    f.st16(r[6], r[1]);
}

// A handler that sets or clears bit 19 of +0x270.
void state_bit19(ScriptSteps& f, bool set) {
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    const u32 flags = f.ld32(r[2] + kStateFlags270);
    f.st32(r[2] + kStateFlags270, set ? flags | 0x80000 : flags & ~0x80000u);
    r[0] = 0;
    f.close_frame();
    f.charge(14);
}

// a006 and a078: request bit k with operand 0 as its parameter.
void request(Ctx& ctx, Memory& mem, u32 address, const char* name, u32 k, u32 cycles) {
    ScriptSteps f(ctx, mem, address, name);
    f.raise_request(k);
    f.charge(cycles);
    announce(address, name);
    f.rts();
}

void motion_slot(Ctx& ctx, Memory& mem, u32 address, const char* name, u32 k) {
    ScriptSteps f(ctx, mem, address, name);
    fill_slot(f, k);
    f.charge(47);
    announce(address, name);
    f.rts();
}

// r4 = w0, r5 = w1, r6 = w2, r7 = w3 scaled by +0x90; r1 = w4 scaled by +0x94. The saved
// cursor is left on w4 (`more` steps it on to w5).
void creation_arguments(ScriptSteps& f, bool more) {
    u32* r = f.r;
    f.read_operand(true);
    r[4] = r[1];
    f.read_operand(true);
    r[5] = r[1];
    f.read_operand(true);
    r[6] = r[1];
    f.read_operand(true);
    f.scale_operand(kScaleX);
    r[7] = r[1];
    f.read_operand(more);
    f.scale_operand(script::kScaleY);
}

}  // namespace

// First frame only: an effect object from five operand words, the scaled w4 and the actor
// stacked below the frame. r0 = 5.
void uni_script_a002_cpu(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c097ea0, "uni_script_a002_cpu");
    u32* r = f.r;
    f.enter();
    f.push(ctx.pr);
    f.open_frame();
    if (f.first_pass()) {
        creation_arguments(f, false);
        r[15] -= 8;
        f.st32(r[15], r[1]);
        f.st32(r[15] + 4, r[2]);
        f.call(kCreateEffect, 0x8c097f34);
        r[15] += 8;
    }
    r[0] = 5;
    f.close_frame();
    ctx.pr = f.pop();
    announce_entry_once(g_a002_entered, 0x8c097ea0, "uni_script_a002_cpu");
    f.rts();
}

// First frame only: a projectile from six operand words, the scaled w4, w5 and the actor
// stacked below the frame. r0 = 6.
void uni_script_a003_cpu(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c097f58, "uni_script_a003_cpu");
    u32* r = f.r;
    f.enter();
    f.push(ctx.pr);
    f.open_frame();
    if (f.first_pass()) {
        creation_arguments(f, true);
        r[0] = r[1];
        f.read_operand(false);
        r[15] -= 12;
        f.st32(r[15], r[0]);
        f.st32(r[15] + 4, r[1]);
        f.st32(r[15] + 8, r[2]);
        f.call(kCreateProjectile, 0x8c097ffc);
        r[15] += 12;
    }
    r[0] = 6;
    f.close_frame();
    ctx.pr = f.pop();
    announce_entry_once(g_a003_entered, 0x8c097f58, "uni_script_a003_cpu");
    f.rts();
}

// +0xf2 := operand 0 with the frame's named store pcs; 13 cycles.
void call_script_a000(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c097e38, "uni_script_a000");
    u32* r = f.r;
    f.open_frame(0x8c097e3a, 0x8c097e3c, 0x8c097e3e);
    f.load_actor();
    f.read_operand(false);
    r[0] = script::kSignalF2;
    f.st16_at(0x8c097e48, r[2] + r[0], r[1]);
    r[0] = 1;
    f.close_frame();
    f.charge(13);
    announce(0x8c097e38, "uni_script_a000");
    f.rts();
}

void call_script_a006(Ctx& ctx, Memory& mem) { request(ctx, mem, 0x8c098094, "uni_script_a006", 2, 24); }
void call_script_a078(Ctx& ctx, Memory& mem) { request(ctx, mem, 0x8c09c8f8, "uni_script_a078", 8, 22); }

// The side byte through its setter (r4 the side, r5 operand 0); 30 before the call, 6 after.
void call_script_a009(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09811a, "uni_script_a009");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    f.load_actor();
    r[4] = (f.ld32(r[2] + script::kDescriptor) >> 2) & 3;
    f.read_operand(false);
    r[5] = r[1];
    f.charge(30);
    f.call(kSideByte, 0x8c098144);
    r[0] = 1;
    f.close_frame();
    ctx.pr = f.pop();
    f.charge(6);
    announce(0x8c09811a, "uni_script_a009");
    f.rts();
}

// +0x42e := operand 0, then its top four bits set; 22 cycles.
void call_script_a011(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c0987cc, "uni_script_a011");
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    f.read_operand(false);
    f.st16(r[2] + kExitMask42e, r[1]);
    r[1] = f.ld16(r[2] + kExitMask42e) | 0xf000;
    f.st16(r[2] + kExitMask42e, r[1]);
    r[0] = 1;
    f.close_frame();
    f.charge(22);
    announce(0x8c0987cc, "uni_script_a011");
    f.rts();
}

void call_script_a01e(Ctx& ctx, Memory& mem) { motion_slot(ctx, mem, 0x8c098b8a, "uni_script_a01e", 3); }
void call_script_a021(Ctx& ctx, Memory& mem) { motion_slot(ctx, mem, 0x8c098cd6, "uni_script_a021", 6); }
void call_script_a022(Ctx& ctx, Memory& mem) { motion_slot(ctx, mem, 0x8c098d44, "uni_script_a022", 0); }

// First frame only: the parent context's actor (r4 the descriptor, r5 operand 0) gets +0xf2 :=
// operand 1. 17 cycles outside the first frame, else 41 beside the look-up's own.
void call_script_a02f(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c0995ee, "uni_script_a02f");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    if (!f.first_pass()) {
        f.charge(17);
    } else {
        r[4] = f.ld32(r[2] + script::kDescriptor);
        f.operand_at(0);
        r[5] = r[1];
        f.charge(41);
        f.call(kParentActor, 0x8c099630);
        if (r[0] != 0) {
            f.operand_at(1);
            f.st16(r[0] + script::kSignalF2, r[1]);
        }
    }
    r[0] = 2;
    f.close_frame();
    ctx.pr = f.pop();
    announce(0x8c0995ee, "uni_script_a02f");
    f.rts();
}

// The related object (the actor itself without an object class) gets +0xf7 := operand 0 and
// +0x498 bit 6. 32 cycles without a class, else 38 beside the owner look-up's own.
void call_script_a031(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c099684, "uni_script_a031");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    f.load_actor();
    r[1] = f.ld32(r[2] + script::kDescriptor);
    if ((r[1] & kObjectClasses) == 0) {
        r[0] = r[2];
        f.charge(32);
    } else {
        r[4] = r[2];
        f.charge(38);
        f.call(kOwner, 0x8c0996c0);
    }
    if (r[0] != 0) {
        f.operand_at(0);
        f.st8(r[0] + kScriptByteF7, r[1]);
        r[1] = f.ld32(r[0] + kActionFlags498) | 0x40;
        f.st32(r[0] + kActionFlags498, r[1]);
    }
    r[0] = 1;
    f.close_frame();
    ctx.pr = f.pop();
    announce(0x8c099684, "uni_script_a031");
    f.rts();
}

// y := the view's (operand 0 = 0) or the stage's bottom + scaled operand 1; +0x4c := 0. 45
// cycles, 44 for the view.
void call_script_a033(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c0997cc, "uni_script_a033");
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    f.operand_at(1);
    f.scale_operand(script::kScaleY);
    r[7] = r[1];
    f.operand_at(0);
    r[3] = r[1] == 0 ? kViewBottom : kStageBottom;
    f.charge(r[1] == 0 ? 44 : 45);
    r[1] = f.ld16(r[3]) + r[7];
    f.st16(r[2] + kY, r[1]);
    f.st32(r[2] + kFractionY, 0);
    r[0] = 2;
    f.close_frame();
    announce(0x8c0997cc, "uni_script_a033");
    f.rts();
}

// Script word operand 0 := operand 1 (28 cycles), or += operand 1 (30 cycles).
static void own_word(Ctx& ctx, Memory& mem, u32 address, const char* name, bool add) {
    ScriptSteps f(ctx, mem, address, name);
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    r[0] = r[2];
    update_word(f, add);
    r[0] = 2;
    f.close_frame();
    f.charge(add ? 30 : 28);
    announce(address, name);
    f.rts();
}

void call_script_a034(Ctx& ctx, Memory& mem) { own_word(ctx, mem, 0x8c099846, "uni_script_a034", false); }
void call_script_a035(Ctx& ctx, Memory& mem) { own_word(ctx, mem, 0x8c099886, "uni_script_a035", true); }

// The owner's script word operand 0 := operand 1; 34 cycles beside the look-up's own.
void call_script_a03a(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c099a48, "uni_script_a03a");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    f.load_actor();
    r[4] = r[2];
    f.charge(34);
    f.call(kOwner, 0x8c099a70);
    update_word(f, false);
    r[0] = 2;
    f.close_frame();
    ctx.pr = f.pop();
    announce(0x8c099a48, "uni_script_a03a");
    f.rts();
}

// First frame only: the facing reversal routine on the actor. 12 cycles outside the first
// frame, else 32 beside the reversal's own (39 in all, the "helper" branch of its message).
void call_script_a03f(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c099e34, "uni_script_a03f");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    const bool first = f.first_pass();
    if (!first) {
        f.charge(12);
    } else {
        r[4] = r[2];
        f.charge(32);
        f.call(kReversal, 0x8c099e56);
    }
    r[0] = 0;
    f.close_frame();
    ctx.pr = f.pop();
    std::fprintf(stderr, "tavun C override entered: 0x%08x uni_script_a03f cycles=%u branch=%s\n", 0x8c099e34u,
                 first ? 39u : 12u, first ? "helper" : "skip");
    f.rts();
}

// The advance bit; 14 cycles.
void call_script_a042(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09a126, "uni_script_a042");
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    r[1] = f.ld8(r[2] + script::kScriptFlags438) | script::kAdvance;
    f.st8(r[2] + script::kScriptFlags438, r[1]);
    r[0] = 0;
    f.close_frame();
    f.charge(14);
    announce(0x8c09a126, "uni_script_a042");
    f.rts();
}

// +0x39f loses the low byte of operand 0; 23 cycles.
void call_script_a04d(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09a92c, "uni_script_a04d");
    u32* r = f.r;
    f.open_frame();
    f.load_actor();
    f.operand_at(0);
    f.st8(r[2] + kBoxRefresh39f, f.ld8(r[2] + kBoxRefresh39f) & ~(r[1] & 0xff));
    r[0] = 1;
    f.close_frame();
    f.charge(23);
    announce(0x8c09a92c, "uni_script_a04d");
    f.rts();
}

void call_script_a060(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09b860, "uni_script_a060");
    state_bit19(f, true);
    announce(0x8c09b860, "uni_script_a060");
    f.rts();
}

void call_script_a061(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09b892, "uni_script_a061");
    state_bit19(f, false);
    announce(0x8c09b892, "uni_script_a061");
    f.rts();
}

// The round clock against operand 1 by relation operand 2 through the compare routine; when it
// holds, the signal of operand 0. 60 before the compare; then 10 for a relation above 6, 2 + 2k
// when it fails, else 21 + 2k (29 for "always") before the signal.
void call_script_a075(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09c6b8, "uni_script_a075");
    u32* r = f.r;
    f.push(ctx.pr);
    f.open_frame();
    r[0] = f.ld16(kRoundClock);
    r[4] = r[0];
    f.operand_at(1);
    r[5] = r[1] & 0xffff;
    f.operand_at(2);
    r[6] = r[1] & 0xffff;
    f.charge(60);
    f.call(kCompare, 0x8c09c6e8);
    f.operand_at(2);
    r[1] &= 0xffff;
    if (r[1] > 6) {
        f.charge(10);
    } else if (r[0] == 0) {
        f.charge(2 + 2 * r[1]);
    } else {
        f.charge(r[1] == 6 ? 29 : 21 + 2 * r[1]);
        f.signal_arguments();
        f.call(script::kSetSignal, 0x8c09c708);
    }
    r[0] = 3;
    f.close_frame();
    ctx.pr = f.pop();
    announce(0x8c09c6b8, "uni_script_a075");
    f.rts();
}

// The fighter's +0x488 |= operand 0. Pushes pr, then 16 bytes: +12 the cursor, +8 the actor,
// +4 the task, +0 the fighter; 10 before the look-up, 16 at the end.
void call_script_a093(Ctx& ctx, Memory& mem) {
    ScriptSteps f(ctx, mem, 0x8c09d8e8, "uni_script_a093");
    u32* r = f.r;
    constexpr u32 kFrame = 16, kCursor = 12, kActor = 8, kTask = 4, kFighter = 0;
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kCursor, r[4]);
    f.st32(r[15] + kActor, r[5]);
    f.st32(r[15] + kTask, r[6]);
    r[2] = f.ld32(r[15] + kActor);
    r[4] = f.ld32(r[2] + script::kDescriptor);
    f.charge(10);
    f.call(kFighterActor, 0x8c09d904);
    f.st32(r[15] + kFighter, r[0]);
    r[3] = f.ld32(r[15] + kCursor);
    r[1] = f.ld16(r[3]);
    f.st32(r[15] + kCursor, r[3] + 2);
    r[2] = f.ld32(r[15] + kFighter);
    if (r[2] != 0) {
        r[3] = f.ld16(r[2] + kFighterBits488) | r[1];
        f.st16(r[2] + kFighterBits488, r[3]);
    }
    r[0] = 1;
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.charge(16);
    announce(0x8c09d8e8, "uni_script_a093");
    f.rts();
}

}  // namespace tavun
