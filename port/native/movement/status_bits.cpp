// The actor status bits as their translated functions run them. The step keeps its values in a
// 24-byte frame (+20 actor, +16 loop counter, +14 entry conditions, +8 ended mask, +4 opponent,
// +3 paused byte), the end in a 12-byte one (+8 actor, +4 mask, +0 counter); both loops poll
// before every pass. An actor without an opponent meets no opponent condition and gets no
// opponent mark.
#include "port/native/movement/status_bits.h"

#include "port/native/movement/guest_steps.h"
#include "port/native/movement/transcribed.h"

namespace tavun {
namespace {
constexpr u32 kDescriptor = 0xdc, kStatusBits = 0xf8, kStatusFlagsFc = 0xfc, kState270 = 0x270;
constexpr u32 kPaletteRequests = 0x28c, kDrawRecords = 0x29c, kDrawRecordSize = 40;
constexpr u32 kFlags48c = 0x48c, kFlags494 = 0x494, kFlags498 = 0x498, kFlags49c = 0x49c, kState4f0 = 0x4f0;
constexpr u32 kStepTable = 0x8c131b28, kEndTable = 0x8c131ba8, kFightFlags = 0x8c35bf24;
constexpr u32 kConditions = 0, kReasons = 2, kTimer = 4;
constexpr u32 kPauseFields[4] = {0x600, 0x3000, 0x18000, 0xc0000};
constexpr u32 kStepActor = 20, kStepCounter = 16, kStepConditions = 14, kStepEnded = 8, kStepOpponent = 4,
              kStepPaused = 3, kStepFrame = 24;
constexpr u32 kActor = 8, kMask = 4, kCounter = 0, kEndFrame = 12;

constexpr u32 entry(u32 actor, u32 bit) { return actor + 0x100 + 8 * bit; }

// Bit r5 ends with `reason`: its bit in the ended mask, the reason in the entry at r2.
void end_with(GuestSteps& s, u32 reason) {
    u32* r = s.r();
    r[3] = reason;
    s.st32(r[15] + kStepEnded, s.ld32(r[15] + kStepEnded) | 1u << r[5]);
    s.st16(r[2] + kReasons, s.ld16s(r[2] + kReasons) | r[3]);
}

// After an opponent look-up: the opponent kept, actor, bit, entry and conditions reloaded.
void reload_after_opponent(GuestSteps& s) {
    u32* r = s.r();
    s.st32(r[15] + kStepOpponent, r[0]);
    r[4] = s.ld32(r[15] + kStepActor);
    r[5] = s.ld32(r[15] + kStepCounter);
    r[2] = entry(r[4], r[5]);
    r[7] = s.ld16s(r[15] + kStepConditions) & 0xffff;
}

// The end tests of bit r5 of the actor r4 (entry r2), in their order.
void end_tests(GuestSteps& s) {
    u32* r = s.r();
    r[7] = s.ld16s(r[15] + kStepConditions) & 0xffff;
    if ((r[7] & 0x001) && (s.ld32(r[4] + kFlags48c) & 0x8000)) end_with(s, 0x001);
    if (r[7] & 0x002) {
        r[1] = 0;
        s.st8(r[15] + kStepPaused, r[1]);
        for (u32 mask : kPauseFields) {
            if ((s.ld32(r[4] + kState270) & mask) == mask) {
                r[1] = 1;
                s.st8(r[15] + kStepPaused, r[1]);
            }
        }
        if (s.ld8s(r[15] + kStepPaused) == 0) s.st16(r[2] + kTimer, s.ld16s(r[2] + kTimer) - 1);
        if (s32(s.ld16s(r[2] + kTimer)) < 0) end_with(s, 0x002);
    }
    if ((r[7] & 0x00c) == 0x00c && (s.ld32(r[4] + kFlags494) & 1)) end_with(s, 0x004);
    if ((r[7] & 0x030) == 0x030) {
        r[4] = s.ld32(r[4] + kDescriptor);
        s.call(0x8c0a3836, 0x8c0dc918);
        reload_after_opponent(s);
        if (r[0] != 0 && (s.ld32(r[0] + kFlags494) & 1)) end_with(s, 0x010);
    }
    if ((r[7] & 0x200) && (s.ld32(r[4] + kFlags48c) & 0x20000)) end_with(s, 0x200);
    if ((r[7] & 0x040) && (s.ld8s(r[4] + kState4f0) & 0x80)) end_with(s, 0x040);
    if (r[7] & 0x080) {
        r[4] = s.ld32(r[4] + kDescriptor);
        s.call(0x8c0a3836, 0x8c0dc9d8);
        reload_after_opponent(s);
        if (r[0] != 0 && (s.ld8s(r[0] + kState4f0) & 0x80)) end_with(s, 0x080);
    }
    if ((r[7] & 0x400) && (s.ld32(kFightFlags) & 0x10100)) end_with(s, 0x400);
}
}  // namespace
}  // namespace tavun

using namespace tavun;

extern "C" {

std::uint32_t uni_8c0dc6b4(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c0dc6b4);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kStepFrame;
    s.st32(r[15] + kStepActor, r[4]);
    r[1] = 0;
    s.st32(r[15] + kStepEnded, r[1]);
    s.st8(r[4] + kStatusFlagsFc, r[1]);
    s.st32(r[4] + kFlags49c, s.ld32(r[4] + kFlags49c) | 0x00080000);
    s.st32(r[4] + kFlags498, s.ld32(r[4] + kFlags498) & 0xdfffffff);
    s.st32(r[4] + kFlags49c, s.ld32(r[4] + kFlags49c) & 0xfc3fffff);
    s.st32(r[4] + kFlags49c, s.ld32(r[4] + kFlags49c) & 0xffffff87);
    r[4] += kPaletteRequests;
    r[5] = 0;
    r[6] = 0;
    s.call(0x8c0cf610, 0x8c0dc714);
    r[1] = 0;
    s.st32(r[15] + kStepCounter, r[1]);
    for (;;) {
        s.loop_head(0x8c0dc734);
        r[1] = s.ld32(r[15] + kStepCounter);
        if (r[1] >= 3) break;
        r[2] = s.ld32(r[15] + kStepActor) + kDrawRecords + kDrawRecordSize * r[1];
        r[3] = 1;
        s.st8(r[2] + 0x10, r[3]);
        r[3] = 0xff;
        s.st8(r[2] + 0x1d, r[3]);
        s.st32(r[15] + kStepCounter, r[1] + 1);
    }
    r[1] = 0;
    s.st32(r[15] + kStepCounter, r[1]);
    for (;;) {
        s.loop_head(0x8c0dc784);
        r[5] = s.ld32(r[15] + kStepCounter);
        if (r[5] >= 32) break;
        r[4] = s.ld32(r[15] + kStepActor);
        if (s.ld32(r[4] + kStatusBits) >> r[5] & 1) {
            s.call(0x8c0dcb04, 0x8c0dc7a0);
            r[4] = s.ld32(r[15] + kStepActor);
            r[5] = s.ld32(r[15] + kStepCounter);
            r[2] = entry(r[4], r[5]);
            s.st16(r[15] + kStepConditions, s.ld16s(r[2] + kConditions));
            r[1] = 0;
            s.st16(r[2] + kReasons, r[1]);
            end_tests(s);
            if (!(s.ld32(r[15] + kStepEnded) >> r[5] & 1)) {
                r[4] = s.ld32(r[15] + kStepActor);
                s.call(s.ld32(kStepTable + 4 * r[5]), 0x8c0dca6e);
            }
        }
        r[1] = s.ld32(r[15] + kStepCounter) + 1;
        s.st32(r[15] + kStepCounter, r[1]);
    }
    r[5] = s.ld32(r[15] + kStepEnded);
    if (r[5] != 0) {
        r[4] = s.ld32(r[15] + kStepActor);
        s.call(0x8c0dcaa8, 0x8c0dca8e);
    }
    r[15] += kStepFrame;
    g->pr = s.pop();
    return s.rts();
}

std::uint32_t uni_8c0dcaa8(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c0dcaa8);
    u32* r = g->r;
    s.push(g->pr);
    r[15] -= kEndFrame;
    s.st32(r[15] + kActor, r[4]);
    s.st32(r[15] + kMask, r[5]);
    r[1] = s.ld32(r[4] + kStatusBits) & ~r[5];
    s.st32(r[4] + kStatusBits, r[1]);
    r[1] = 0;
    s.st32(r[15] + kCounter, r[1]);
    for (;;) {
        s.loop_head(0x8c0dcac6);
        r[5] = s.ld32(r[15] + kCounter);
        if (r[5] >= 32) break;
        if (s.ld32(r[15] + kMask) >> r[5] & 1) {
            r[4] = s.ld32(r[15] + kActor);
            s.call(s.ld32(kEndTable + 4 * r[5]), 0x8c0dcae8);
        }
        r[1] = s.ld32(r[15] + kCounter) + 1;
        s.st32(r[15] + kCounter, r[1]);
    }
    r[15] += kEndFrame;
    g->pr = s.pop();
    return s.rts();
}

// Pushes pr and r4, then 8 more bytes: +4 the bit, +0 the opponent.
std::uint32_t uni_8c0dcb04(UniSec4Regs* g, UniSec4Calls* calls) {
    GuestSteps s(g, calls, 0x8c0dcb04);
    u32* r = g->r;
    s.push(g->pr);
    s.push(r[4]);
    r[15] -= 8;
    s.st32(r[15] + 4, r[5]);
    if (!(s.ld32(r[4] + kFlags494) & 1)) {
        r[2] = entry(r[4], r[5]);
        r[1] = s.ld16s(r[2] + kConditions) | 0x08;
        s.st16(r[2] + kConditions, r[1]);
    }
    r[4] = s.ld32(r[4] + kDescriptor);
    s.call(0x8c0a3836, 0x8c0dcb3a);
    s.st32(r[15] + 0, r[0]);
    if (r[0] != 0 && !(s.ld32(r[0] + kFlags494) & 1)) {
        r[2] = entry(s.ld32(r[15] + 8), s.ld32(r[15] + 4));
        r[1] = s.ld16s(r[2] + kConditions) | 0x20;
        s.st16(r[2] + kConditions, r[1]);
    }
    r[15] += 8;
    r[4] = s.pop();
    g->pr = s.pop();
    return s.rts();
}

}  // extern "C"

namespace tavun {
void call_transcribed_8c0dc6b4(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0dc6b4>(0x8c0dc6b4, "uni_8c0dc6b4", ctx, mem);
}
void call_transcribed_8c0dcaa8(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0dcaa8>(0x8c0dcaa8, "uni_8c0dcaa8", ctx, mem);
}
void call_transcribed_8c0dcb04(Ctx& ctx, Memory& mem) {
    call_transcribed<uni_8c0dcb04>(0x8c0dcb04, "uni_8c0dcb04", ctx, mem);
}
}  // namespace tavun
