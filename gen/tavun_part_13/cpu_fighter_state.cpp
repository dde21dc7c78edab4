// State queries of the computer opponent. The partner-switch questions stop at the first
// condition that allows a switch (any answer but 255).
#include "gen/tavun_part_13/cpu_fighter_state.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kStanceLow = 0x20000000, kStanceHigh = 0x40000000;  // state_flags_48c bits 29, 30
constexpr u32 kTeamSize = 3;
constexpr u32 kNoSwitch = 255;
constexpr u32 kStageLeftX = 0x8c21799c;   // i16
constexpr u32 kStageRightX = 0x8c21799e;  // i16


}  // namespace

// Frame: +8 the fighter.
TAVUN_FUNCTION(fn_8c0e5a30) {
    constexpr u32 kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e5a30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5a30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    f.st32(r[15] + 8, r[4]);
    r[1] = f.ld32(f.ld32(r[15] + 8) + actor::kStateFlags48c);
    r[0] = (r[1] & kStanceLow) != 0 ? 0 : (r[1] & kStanceHigh) != 0 ? 1 : 2;
    r[15] += kFrame;
    return f.rts();
}

// Frame: +4 the side, +0 its fighters in play.
TAVUN_FUNCTION(fn_8c0e5fc0) {
    constexpr u32 kCounted = 0x8c0e5fd0, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e5fc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5fc0: goto entry;
    case kCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    f.call(0x8c0a3bbe, fn_8c0a3bbe, kCounted);
counted:
    f.st32(r[15] + 0, r[0]);
    r[0] = kTeamSize - f.ld32(r[15] + 0);
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +4 the fighter, byte +3 the position, byte +2 the last condition's answer.
TAVUN_FUNCTION(fn_8c0e60c6) {
    constexpr u32 kFirstAsked = 0x8c0e60e4, kSecondAsked = 0x8c0e6104, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e60c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e60c6: goto entry;
    case kFirstAsked: goto first_asked;
    case kSecondAsked: goto second_asked;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    f.st8(r[15] + 3, r[5]);
    f.st8(r[15] + 2, kNoSwitch);
    r[5] = f.ld8(r[15] + 3);
    f.call(0x8c0a3f50, fn_8c0a3f50, kFirstAsked);
first_asked:
    f.st8(r[15] + 2, r[0]);
    if ((f.ld8(r[15] + 2) & 0xff) != kNoSwitch) goto possible;
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld8(r[15] + 3);
    f.call(0x8c0a4070, fn_8c0a4070, kSecondAsked);
second_asked:
    f.st8(r[15] + 2, r[0]);
    if ((f.ld8(r[15] + 2) & 0xff) != kNoSwitch) goto possible;
    r[0] = 0;
    goto done;
possible:
    r[0] = 1;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +4 the fighter, byte +3 the last condition's answer.
TAVUN_FUNCTION(fn_8c0e6134) {
    constexpr u32 kFirstAsked = 0x8c0e614c, kSecondAsked = 0x8c0e616c, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6134: goto entry;
    case kFirstAsked: goto first_asked;
    case kSecondAsked: goto second_asked;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 4, r[4]);
    f.st8(r[15] + 3, kNoSwitch);
    r[5] = 0;
    f.call(0x8c0a3e64, fn_8c0a3e64, kFirstAsked);
first_asked:
    f.st8(r[15] + 3, r[0]);
    if ((f.ld8(r[15] + 3) & 0xff) != kNoSwitch) goto possible;
    r[4] = f.ld32(r[15] + 4);
    r[5] = 1;
    f.call(0x8c0a3e64, fn_8c0a3e64, kSecondAsked);
second_asked:
    f.st8(r[15] + 3, r[0]);
    if ((f.ld8(r[15] + 3) & 0xff) != kNoSwitch) goto possible;
    r[0] = 0;
    goto done;
possible:
    r[0] = 1;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +0 the actor's x word, +4 the opponent's, +8 margin m6, +12 margin m7. The left limit
// is tried first; the nearer fighter to the wall decides 2 (opponent) or 1 (actor).
TAVUN_FUNCTION(fn_8c0e6194) {
    constexpr u32 kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e6194);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6194: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    r[15] -= kFrame;
    f.st32(r[15] + 0, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    f.st32(r[15] + 12, r[7]);
    const s32 a = s32(f.ld16(f.ld32(r[15] + 0)));
    const s32 b = s32(f.ld16(f.ld32(r[15] + 4)));
    const s32 left = s32(f.ld16(kStageLeftX));
    const s32 right = s32(f.ld16(kStageRightX));
    const u32 m6 = f.ld32(r[15] + 8), m7 = f.ld32(r[15] + 12);
    auto near_left = [&](u32 m) { s32 bound = s32(u32(left) + m); return a <= bound && b <= bound; };
    auto near_right = [&](u32 m) { s32 bound = s32(u32(right) - m); return a >= bound && b >= bound; };
    if (near_left(m6) && b < a) r[0] = 2;
    else if (near_left(m7) && a < b) r[0] = 1;
    else if (near_right(m6) && a < b) r[0] = 2;
    else if (near_right(m7) && b < a) r[0] = 1;
    else r[0] = 0;
    r[15] += kFrame;
    return f.rts();
}
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e5a30, fn_8c0e5a30, 0x8c0e5a74),
    TAVUN_ROW(0x8c0e5fc0, fn_8c0e5fc0, 0x8c0e5fec),
    TAVUN_ROW(0x8c0e60c6, fn_8c0e60c6, 0x8c0e6134),
    TAVUN_ROW(0x8c0e6134, fn_8c0e6134, 0x8c0e6194),
    TAVUN_ROW(0x8c0e6194, fn_8c0e6194, 0x8c0e6290),
};

}  // namespace orvex::gen
