// Each body mirrors its translated function load for load and store for store: the same frame,
// the same registers left behind, stores with the function's own address as their pc. The
// flushes poll after each entry, before reading the count again (the translated loop's head).
#include "port/native/a029_bodies/composition.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/task.h"
#include "port/native/a029_bodies/calling_body.h"

using namespace tavun::a029_bodies;
namespace an = orvex::gen::animation;
namespace actor = orvex::gen::actor;
using std::uint32_t;
using orvex::s8;

namespace {

constexpr u32 kAnimationSection = 0x8c0bc7b8;
constexpr u32 kStart = 0x8c082664;
constexpr u32 kStep = 0x8c0829ac;
constexpr u32 kClearFrame = 0x8c082330;
constexpr u32 kEmptyA029 = 0x8c08249a, kEmptyEvents = 0x8c082574;
constexpr u32 kBodyEntry = 0x8c0bd30e, kDefaultBox4Entry = 0x8c12a7c6;
constexpr u32 kClearBoxBits12 = 0x8c0b18c0, kClearBoxBit0 = 0x8c0b18a4;
constexpr u32 kFrameDecoder = 0x8c082d78, kRowChange = 0x8c08d490;
constexpr u32 kA029Dispatcher = 0x8c0c6338, kEventDispatcher = 0x8c0a2060;
constexpr u32 kBox4 = 40;  // from H
constexpr u32 kSlowMotion = 0x8000000, kSkipStep = 0x200000;

// frame_timer >= frame_length, both read as signed bytes and compared unsigned.
bool time_up(CallingBody& b, u32 a) { return b.ld8(a + an::kFrameTimer) >= b.ld8(a + an::kFrameLength); }
void bump8(CallingBody& b, u32 at) { b.st8(at, b.ld8(at) + 1); }

// A frame end: the counter advances, or restarts and counts a loop in a looping animation.
void restart_if_looping(CallingBody& b, u32 a) {
    if ((b.ld16(a + an::kFrameMode) & 0xc000) != 0) {
        b.st8(a + an::kFrameCount, 0);
        bump8(b, a + an::kLoopCount);
    }
}

// One of the two command queues and the routine its flush hands each entry to.
struct Queue {
    u32 count, entries, entry_size, dispatcher, return_pc, loop_head;
};

// The flush both queues share. Frame: pr pushed, 12 bytes: +8 r4, +4 the index, +0 the entry's
// address. The count is read again before every entry; `arguments` sets up one entry's call
// and answers the bytes it pushed, dropped after the call.
template <class Arguments>
uint32_t flush(CallingBody& b, const Queue& q, Arguments arguments) {
    u32* r = b.r;
    b.enter();
    b.push(b.regs.pr);
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    b.st32(r[15] + 4, 0);
    for (;;) {
        r[1] = b.ld32(r[15] + 4);
        if (s32(r[1]) >= s32(b.ld8(q.count))) break;
        r[2] = q.entries + q.entry_size * r[1];
        b.st32(r[15], r[2]);
        const u32 pushed = arguments(b, r[2]);
        b.call(q.dispatcher, q.return_pc);
        r[15] += pushed;
        b.st32(r[15] + 4, b.ld32(r[15] + 4) + 1);
        b.loop_head(q.loop_head);
    }
    b.st8(q.count, 0);
    r[0] = 0;
    r[15] += 12;
    b.regs.pr = b.pop();
    return b.rts();
}

}  // namespace

extern "C" {

uint32_t uni_a029_0825e4_regs(UniSec4Regs* regs, const UniMemoryCalls* memory) {
    CallingBody b(regs, nullptr, memory, 0x8c0825e4, Loads::read, false);
    u32* r = b.r;
    b.enter();
    r[15] -= 8;
    b.st16(r[15] + 6, r[4]);
    b.st32(r[15], r[5]);
    b.st16(r[5] + an::kRequestedAnim, b.ld16(r[15] + 6));
    r[1] = b.ld32(r[5] + an::kStateFlags) | an::kStartPending;
    b.st32(r[5] + an::kStateFlags, r[1]);
    r[0] = 0;
    r[15] += 8;
    return b.rts();
}

uint32_t uni_a029_082616_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c082616, Loads::read);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    b.st32(r[15] + 4, r[5]);
    b.st32(r[15], r[4] + actor::kAnimationState);
    if ((b.ld32(b.ld32(r[15]) + an::kStateFlags) & an::kStartPending) != 0) {
        r[4] = b.ld16(b.ld32(r[15] + 8) + actor::kCharId);
        b.call(kAnimationSection, 0x8c082638);
        r[5] = r[0];
        r[4] = b.ld32(r[15]);
        b.call(kStart, 0x8c082644);
    }
    r[4] = b.ld32(r[15] + 8);
    r[5] = b.ld32(r[15] + 4);
    b.call(kStep, 0x8c082650);
    r[0] = 0;
    r[15] += 12;
    regs->pr = b.pop();
    return b.rts();
}

// Only the start path calls guest code, so only it needs invoke_regs.
uint32_t uni_a029_082664_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c082664, Loads::read, false);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 16;
    b.st32(r[15] + 12, r[4]);
    b.st32(r[15] + 8, r[5]);
    b.st32(r[15] + 4, r[5]);
    b.st16(r[15] + 2, b.ld32(r[5]));
    r[0] = u32(-1);
    if ((b.ld32(r[4] + an::kStateFlags) & an::kAnimationHold) == 0) {
        r[1] = b.ld16(r[4] + an::kRequestedAnim);
        if (b.ld16(r[15] + 2) >= r[1]) {  // both sign-extended, compared unsigned
            b.st8(an::kA029Count, 0);
            r[2] = b.ld32(r[15] + 4) + 4 + 4 * (r[1] & 0xffff);
            r[2] = b.ld32(r[2]);
            b.st32(r[4] + an::kFrameOffset, r[2]);
            b.st32(r[4] + an::kLoopOffset, r[2]);
            r[1] = b.ld32(r[4] + an::kStateFlags) & ~an::kFinished;
            b.st32(r[4] + an::kStateFlags, r[1]);
            b.call(kClearFrame, 0x8c0826d0);
            r[0] = 1;
        }
    }
    r[15] += 16;
    regs->pr = b.pop();
    return b.rts();
}

uint32_t uni_a029_0829ac_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c0829ac, Loads::read);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 32;
    b.st32(r[15] + 28, r[4]);
    b.st32(r[15] + 24, r[5]);
    b.st32(r[15] + 20, r[4] + actor::kAnimationState);
    b.st32(r[15], r[4] + actor::kCollisionBoxes);
    r[1] = b.ld32(r[15] + 20);
    b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) & ~0x30u);
    b.call(kEmptyA029, 0x8c0829e0);
    r[4] = b.ld32(r[15] + 28);
    b.call(kEmptyEvents, 0x8c0829e8);
    r[1] = b.ld32(r[15] + 20);
    r[2] = b.ld32(r[1] + an::kStateFlags);
    if ((r[2] & an::kAnimationHold) != 0) goto frame_over;
    if ((r[2] & kSkipStep) != 0) {
        b.st32(r[1] + an::kStateFlags, r[2] & ~kSkipStep);
        goto frame_over;
    }
    b.st8(r[1] + 0x19, b.ld8(r[1] + 0x19) & 0x72);
    if ((b.ld16(r[1] + an::kBox4Request) & 0xffff) == 0xffff) {
        r[3] = b.ld8(b.ld32(r[15]) + kBox4 + 9);  // the entry's source, signed
        if (s32(r[3]) >= 0 && s32(r[3]) < 4) {
            b.st8(r[1] + an::kBoxActive, b.ld8(r[1] + an::kBoxActive) & ~0x10u);
            r[2] = b.ld32(r[15] + 28) + actor::kActiveBoxMask;
            b.st8(r[2], b.ld8(r[2]) & ~0x10u);
        }
    } else {
        r[4] = b.ld16(b.ld32(r[15] + 28) + actor::kCharId);
        r[5] = 1;
        r[6] = b.ld16(r[1] + an::kBox4Request);
        b.call(kBodyEntry, 0x8c082a40);
        b.st32(r[15] + 8, r[0] != 0 ? r[0] : kDefaultBox4Entry);
        const u32 e = b.ld32(r[15] + 8), box4 = b.ld32(r[15]) + kBox4;
        b.st16(r[15] + 4, b.ld16(e));
        r[2] = b.ld16(r[15] + 4) & 0xffff;
        b.st8(box4 + 4, r[2] >> 8);
        b.st8(box4 + 6, r[2]);
        b.st8(box4 + 5, 0);
        b.st16(r[15] + 4, b.ld16(e + 2));
        r[2] = b.ld16(r[15] + 4) & 0xffff;
        b.st16(box4, u32(s32(s8(r[2] >> 8))));
        b.st16(box4 + 2, u32(s32(s8(r[2]))));
        b.st16(box4, 2 * b.ld16(box4));
        b.st16(box4 + 2, 2 * b.ld16(box4 + 2));
        b.st16(r[15] + 4, b.ld16(e + 4));
        r[2] = b.ld16(r[15] + 4) & 0xffff;
        b.st8(box4 + 7, r[2] >> 8);
        b.st8(box4 + 8, r[2]);
        b.st8(box4 + 9, b.ld16(b.ld32(r[15] + 20) + an::kBox4Request));
    }
    r[1] = b.ld32(r[15] + 20);
    if (time_up(b, r[1])) {
        if ((b.ld32(r[1] + an::kStateFlags) & an::kStartPending) != 0) {
            r[4] = b.ld32(r[15]);
            b.call(kClearBoxBits12, 0x8c082b00);
            r[1] = b.ld32(r[15] + 20);
            b.st8(r[1] + an::kFrameTimer, 0);
            b.st8(r[1] + an::kFrameCount, 0);
            restart_if_looping(b, r[1]);
            b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) & ~an::kStartPending);
            b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) | 0x10);
            r[2] = b.ld32(r[15] + 28) + actor::kActionFlags494;
            b.st32(r[2], b.ld32(r[2]) & 0xff81ffff);
        } else {
            b.st8(r[1] + an::kFrameTimer, 0);
            bump8(b, r[1] + an::kFrameCount);
            restart_if_looping(b, r[1]);
        }
        r[1] = b.ld32(r[15] + 20);
        b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) | 0x20);
        r[2] = b.ld32(r[15] + 28);
        b.push(r[2]);
        b.push(b.ld32(r[15] + 4 + 24));
        b.push(b.ld32(r[15] + 8));
        b.push(r[2]);
        b.push(r[2] + actor::kSpriteLayers);
        r[4] = b.ld16(r[2] + actor::kCharId);
        b.call(kAnimationSection, 0x8c082b80);
        r[5] = r[0];
        r[4] = b.ld32(r[15] + 20 + 20);
        r[6] = b.pop();
        r[7] = b.pop();
        b.call(kFrameDecoder, 0x8c082b90);
        r[15] += 12;
        r[4] = b.ld32(r[15]);
        b.call(kClearBoxBit0, 0x8c082ba0);
    }
    r[1] = b.ld32(r[15] + 20);
    if ((b.ld16(r[1] + an::kBox4Request) & 0xffff) != 0xffff) {
        b.st16(r[1] + an::kBox4Request, 0xffff);
        b.st8(r[1] + an::kBoxActive, b.ld8(r[1] + an::kBoxActive) | 0x10);
        r[2] = b.ld32(r[15] + 28) + actor::kActiveBoxMask;
        b.st8(r[2], b.ld8(r[2]) | (b.ld8(r[1] + an::kBoxActive) & 0x10));
    }
    r[2] = b.ld8(r[1] + an::kCollisionBits);
    if (((r[2] ^ b.ld8(r[1] + an::kCollisionBitsPrev)) & 0x20) != 0) {
        r[4] = b.ld32(b.ld32(r[15] + 28) + actor::kDescriptor);
        r[5] = (r[2] & 0x20) != 0 ? 1 : 0;
        b.call(kRowChange, 0x8c082c00);
    }
    r[1] = b.ld32(r[15] + 20);
    b.st8(r[1] + an::kCollisionBitsPrev, b.ld8(r[1] + an::kCollisionBits));
    r[2] = (b.ld16(r[1] + an::kFrameMode) & an::kFastTimer) != 0 ? 5 : 1;
    b.st8(r[1] + an::kFrameTimer, b.ld8(r[1] + an::kFrameTimer) + r[2]);
    if ((b.ld32(b.ld32(r[15] + 28) + actor::kActionFlags494) & kSlowMotion) != 0)
        b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) | kSkipStep);
frame_over:
    r[1] = b.ld32(r[15] + 20);
    r[2] = b.ld16(r[1] + an::kFrameMode) & 0xffff;
    if ((r[2] & 0xc000) == 0 || !time_up(b, r[1])) {
        b.st16(r[1] + an::kFrameMode, r[2] & 0xff7f);
    } else {
        b.st16(r[1] + an::kFrameMode, r[2] | 0x80);
        if ((r[2] & 0xc000) == 0xc000)
            b.st32(r[1] + an::kStateFlags, b.ld32(r[1] + an::kStateFlags) | an::kFinished);
    }
    r[0] = 0;
    r[15] += 32;
    regs->pr = b.pop();
    return b.rts();
}

uint32_t uni_a029_0824b8_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c0824b8, Loads::read);
    return flush(b, {an::kA029Count, an::kA029Queue, an::kA029EntrySize, kA029Dispatcher, 0x8c0824f0, 0x8c0824c6},
                 [](CallingBody& f, u32 entry) {
                     f.push(f.ld16(entry + 10));
                     f.push(f.ld16(entry + 8));
                     f.push(f.ld32(entry));
                     f.r[4] = f.ld32(entry + 4);
                     return 12u;
                 });
}

uint32_t uni_a029_08258c_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c08258c, Loads::read);
    return flush(b, {an::kEventCount, an::kEventQueue, an::kEventEntrySize, kEventDispatcher, 0x8c0825ba, 0x8c0825a0},
                 [](CallingBody& f, u32 entry) {
                     f.r[5] = f.ld32(f.ld32(entry) + orvex::gen::task::kData);
                     f.r[4] = f.ld32(entry + 4);
                     return 0u;
                 });
}

}  // extern "C"
