// The per-frame fighter control, the out-of-play and counter step and the turn check, step for
// step as their translated functions run: every flag change is its own load and store of the
// guest word, r0 holds the offset of the word a step works on, r1 the word.
#include "port/native/movement/fighter_control.h"

#include "port/native/movement/guest_steps.h"
#include "port/native/movement/transcribed.h"

namespace tavun {
namespace {
constexpr u32 kX = 0x00, kFacing = 0x8c, kDescriptor = 0xdc, kState270 = 0x270;
constexpr u32 kPalette292 = 0x292, kPaletteSeen294 = 0x294, kMaskTriple = 0x484;
constexpr u32 kFlags494 = 0x494, kFlags498 = 0x498, kFlags49c = 0x49c;
constexpr u32 kGaugeBase = 0x4a6, kStunBlockTimer = 0x4ba, kOutOfPlay4f0 = 0x4f0, kCountdown502 = 0x502;
constexpr u32 kFightFlags = 0x8c35bf24, kFightFrozen = 0x10100, kFightInput = 0x4;
constexpr u32 kPlayerRecords = 0x8c27cba4, kPlayerRecordSize = 0x1f8, kTeamSlots = 0xfc, kTeamSlotSize = 0x20;
constexpr u32 kFrozen270 = 0xdb600, kStunBlocked49c = 0x200, kKnockedOut = 0x80;

// The word at r4 + offset read, changed and stored back: AND `keep`, then OR `add`.
void update32(GuestSteps& s, u32 offset, u32 keep, u32 add = 0) {
    u32* r = s.r();
    r[0] = offset;
    r[1] = (s.ld32(r[4] + r[0]) & keep) | add;
    s.st32(r[4] + r[0], r[1]);
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

// Pushes pr and r4; r4 is reloaded from its slot before each call that takes the fighter.
std::uint32_t uni_8c076870(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c076870);
    u32* r = g->r;
    s.push(g->pr);
    s.push(r[4]);
    update32(s, kFlags498, ~0x40000000u);
    if (s.ld32(r[4] + kFlags498) & 0x20) update32(s, kFlags498, ~0u, 0x40000000);
    for (u32 bit : {0x80000000u, 0x20u, 0x40u, 0x80u}) update32(s, kFlags498, ~bit);
    update32(s, kFlags49c, ~0x04000000u);
    r[0] = kPalette292;
    r[1] = s.ld16s(r[4] + r[0]);
    s.st16(r[4] + kPaletteSeen294, r[1]);
    update32(s, kFlags494, ~0x00840000u);
    s.call(0x8c0773f8, 0x8c07693a);
    r[4] = s.ld32(r[15]);
    s.call(0x8c076eac, 0x8c076940);
    r[4] = s.ld32(r[15]);
    s.call(0x8c076ede, 0x8c076946);
    r[4] = s.ld32(r[15]);
    update32(s, kFlags49c, ~0u, 0x100);
    if ((s.ld32(kFightFlags) & kFightFrozen) == 0 && (s.ld32(kFightFlags) & kFightInput) != 0)
        update32(s, kFlags49c, ~0x100u);
    update32(s, kFlags49c, ~0x08000000u);
    if (s.ld32(r[4] + kFlags498) & 0x08000000) update32(s, kFlags49c, ~0u, 0x08000000);
    s.call(0x8c0a4a78, 0x8c0769a8);
    r[4] = s.ld32(r[15]) + kMaskTriple;
    s.call(0x8c09eb60, 0x8c0769b4);
    s.call(0x8c07cbd8, 0x8c0769ba);
    r[4] = s.ld32(r[15]);
    r[0] = kCountdown502;
    if ((s.ld32(r[4] + kState270) & kFrozen270) == 0) s.st16(r[4] + r[0], s.ld16s(r[4] + r[0]) - 1);
    if (s32(s.ld16s(r[4] + r[0])) <= 0) s.st16(r[4] + r[0], 0);
    r[4] = s.pop();
    g->pr = s.pop();
    return s.rts();
}

// Leaf with a 28-byte frame: +24 the fighter, +16 side, +12 slot, +8 the PlayerRecord, +4 the
// TeamSlot, +0 the gauge block; r1, r2, r3, r5 and r6 keep those values.
std::uint32_t uni_8c0773f8(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c0773f8);
    u32* r = g->r;
    r[15] -= 28;
    s.st32(r[15] + 24, r[4]);
    r[0] = s.ld32(r[4] + kDescriptor);
    r[1] = (r[0] >> 2) & 3;
    r[2] = (r[0] >> 4) & 3;
    r[3] = kPlayerRecords + kPlayerRecordSize * r[1];
    r[5] = r[3] + kTeamSlots + kTeamSlotSize * r[2];
    r[6] = r[4] + kGaugeBase;
    s.st32(r[15] + 16, r[1]);
    s.st32(r[15] + 12, r[2]);
    s.st32(r[15] + 8, r[3]);
    s.st32(r[15] + 4, r[5]);
    s.st32(r[15], r[6]);
    r[0] = s.ld8u(r[4] + kOutOfPlay4f0);
    if ((r[0] & kKnockedOut) == 0 && (s.ld32(kFightFlags) & kFightFrozen) == 0) {
        s.st32(r[4] + kFlags49c, s.ld32(r[4] + kFlags49c) | kStunBlocked49c);
        r[1] = s.ld32(r[15]);
        r[0] = s.ld16s(r[1] + (kStunBlockTimer - kGaugeBase));
        if (r[0] != 0) s.st16(r[1] + (kStunBlockTimer - kGaugeBase), r[0] - 1);
        r[0] = s.ld8u(r[4] + kOutOfPlay4f0);
        if (r[0] < 64) {
            r[0] = s.ld16s(r[1] + (kStunBlockTimer - kGaugeBase));
            if (r[0] == 0) {
                s.st32(r[4] + kFlags49c, s.ld32(r[4] + kFlags49c) & ~kStunBlocked49c);
                r[0] = kFlags49c;
            }
        }
    }
    r[15] += 28;
    return s.rts();
}

// Pushes pr, then a 16-byte frame: +12 the fighter, +8 and +0 the opponent, +4 the fighter.
std::uint32_t uni_8c0a4a78(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c0a4a78);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= 16;
    s.st32(r[15] + 12, r[4]);
    r[4] = s.ld32(r[4] + kDescriptor);
    s.call(0x8c0a3836, 0x8c0a4a8a);
    s.st32(r[15] + 8, r[0]);
    s.st32(r[15] + 4, s.ld32(r[15] + 12));
    s.st32(r[15] + 0, s.ld32(r[15] + 8));
    r[1] = s.ld32(r[15] + 4);
    r[0] = kFlags498;
    s.st32(r[1] + r[0], s.ld32(r[1] + r[0]) & ~1u);
    r[2] = s.ld16s(r[1] + kX);
    r[3] = s.ld16s(s.ld32(r[15] + 0) + kX);
    if (r[2] != r[3]) {
        r[0] = s.ld8u(r[1] + kFacing);
        const bool behind = (r[0] & 2) != 0 ? s32(r[2]) > s32(r[3]) : s32(r[3]) > s32(r[2]);
        if (behind) {
            r[0] = s.ld32(r[1] + kFlags498) | 1;
            s.st32(r[1] + kFlags498, r[0]);
        }
    }
    r[15] += 16;
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
void call_transcribed_8c076870(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c076870>(0x8c076870, "uni_8c076870", ctx, mem);
}
void call_transcribed_8c0773f8(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0773f8>(0x8c0773f8, "uni_8c0773f8", ctx, mem);
}
void call_transcribed_8c0a4a78(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0a4a78>(0x8c0a4a78, "uni_8c0a4a78", ctx, mem);
}
}  // namespace tavun
