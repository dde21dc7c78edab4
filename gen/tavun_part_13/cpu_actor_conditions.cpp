// Actor condition routines. Both are leaves: the code at +4 and the fighter at +0 of an 8-byte
// frame, read back from there.
#include "gen/tavun_part_13/cpu_actor_conditions.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kFrame = 8, kCodeSlot = 4, kActorSlot = 0;
constexpr u32 kAirborne = 0x2000, kRising = 0x2;  // state_flags_490 bits 13 and 1
constexpr u32 kFlagStateCondition = 0x100;        // kFlags: the last state condition held
constexpr u32 kFlagWatched20000 = kSituationOwn1000000;

void keep_arguments(Fn& f) {
    f.r[15] -= kFrame;
    f.st32(f.r[15] + kCodeSlot, f.r[4]);
    f.st32(f.r[15] + kActorSlot, f.r[5]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0e6d26) {
    Fn f(ctx, mem, resume_pc, 0x8c0e6d26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6d26: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    keep_arguments(f);
    const u32 actor = f.ld32(r[15] + kActorSlot);
    bool holds;
    switch (f.ld32(r[15] + kCodeSlot)) {
    case 0: holds = (f.ld32(actor + actor::kStateFlags490) & kAirborne) != 0; break;
    case 1: holds = (f.ld32(actor + actor::kStateFlags490) & kRising) == 0; break;
    case 2: holds = (f.ld8(actor + actor::kClassMask282) & 0xff) != 0; break;
    case 3: holds = (f.ld8(actor + actor::kFlags281) & 0x10) != 0; break;
    case 4: holds = s32(f.ld32(actor + actor::kVelocityY)) < 0; break;
    case 5: holds = (f.ld32(actor + actor::kStateFlags490) & kAirborne) == 0; break;
    default: holds = false; break;
    }
    const u32 flags = actor + kFlags;
    if (holds) f.st32(flags, f.ld32(flags) | kFlagStateCondition);
    else f.st32(flags, f.ld32(flags) & ~kFlagStateCondition);
    r[0] = holds ? 1 : 0;
    r[15] += kFrame;
    return f.rts();
}
}

TAVUN_FUNCTION(fn_8c0e6e50) {
    Fn f(ctx, mem, resume_pc, 0x8c0e6e50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6e50: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    keep_arguments(f);
    const u32 code = f.ld32(r[15] + kCodeSlot);
    r[0] = code;
    if (code == 0 || code == 1) {
        const u32 actor = f.ld32(r[15] + kActorSlot);
        const bool set = (f.ld32(actor + kFlags) & kFlagWatched20000) != 0;
        const u32 bits = actor + kFlags234;
        // Code 0 holds while the bit is set; code 1 reports the bit itself and answers 0.
        const bool mark = code == 0 ? !set : set;
        if (mark) f.st16(bits, f.ld16(bits) | kConditionFlag20000);
        else f.st16(bits, f.ld16(bits) & ~kConditionFlag20000);
        r[0] = code == 0 && set ? 1 : 0;
    }
    r[15] += kFrame;
    return f.rts();
}
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e6d26, fn_8c0e6d26, 0x8c0e6e50),
    TAVUN_ROW(0x8c0e6e50, fn_8c0e6e50, 0x8c0e6ef0),
};

}  // namespace orvex::gen
