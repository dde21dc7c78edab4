// The wall action candidate: action 36 when the fighter stands near an edge of the visible
// area, low enough, and the pressed word is exactly the one its facing, the edge and the turn
// flag ask for; proposing it turns the fighter toward that edge.
#include "gen/tavun_part_06/wall_candidate.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/callees.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;
using namespace fighter_callees;

namespace {

constexpr u32 kAction = 36;
constexpr s32 kHighestY = 608;
constexpr s32 kLeftEdge = -1;
constexpr u32 kFacingBit = 2;
constexpr u32 kWordAhead = 5;   // button 0x1 with direction 0x4
constexpr u32 kWordBehind = 9;  // button 0x1 with direction 0x8

// Frame slots (u16 unless noted): the required word Q and the other Q', the pressed word P, the
// edge E, and the actor (u32).
constexpr u32 kQ = 0;
constexpr u32 kQOther = 2;
constexpr u32 kP = 4;
constexpr u32 kE = 6;
constexpr u32 kA = 8;

void swap_words(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld16(r[15] + kQ);
    r[2] = f.ld16(r[15] + kQOther);
    f.st16(r[15] + kQ, r[2]);
    f.st16(r[15] + kQOther, r[1]);
}

}  // namespace

// Frame: pr pushed, then 12 bytes at the offsets above; Q = 5, Q' = 9, P = 0 at entry.
TAVUN_FUNCTION(fn_8c078556) {
    Fn f(ctx, mem, resume_pc, 0x8c078556);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078556: goto entry;
    case 0x8c07856a: goto channel_found;
    case 0x8c078576: goto pressed_read;
    case 0x8c0785a0: goto gated;
    case 0x8c0785b0: goto edge_found;
    case 0x8c0785f0: goto turn_flag_read;
    case 0x8c078690: goto turn_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + kA, r[4]);
    f.st16(r[15] + kQ, kWordAhead);
    f.st16(r[15] + kQOther, kWordBehind);
    f.st16(r[15] + kP, 0);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto refused;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c07856a);
channel_found:
    r[4] = r[0];
    r[5] = kPressedField;
    f.call(kInputWord, fn_8c07a47e, 0x8c078576);
pressed_read:
    f.st16(r[15] + kP, r[0]);
    r[4] = f.ld32(r[15] + kA);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto refused;
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) goto refused;
    f.call(0x8c078700, fn_8c078700, 0x8c0785a0);
gated:
    if (r[0] & 0xff) goto refused;
    r[4] = f.ld32(r[15] + kA);
    f.call(0x8c0a4fbc, fn_8c0a4fbc, 0x8c0785b0);
edge_found:
    f.st16(r[15] + kE, r[0]);
    if ((r[0] & 0xffff) == 0) goto refused;
    r[4] = f.ld32(r[15] + kA);
    if (s32(f.ld16(r[4] + kY)) > kHighestY) goto refused;
    if (!(f.ld8(r[4] + kFacing) & kFacingBit)) swap_words(f);
    if (s32(f.ld16(r[15] + kE)) == kLeftEdge) swap_words(f);
    r[4] = f.ld32(r[15] + kA);
    f.call(0x8c0a4b16, fn_8c0a4b16, 0x8c0785f0);
turn_flag_read:
    if (r[0] & 0xff) swap_words(f);
    if (f.ld16(r[15] + kP) != f.ld16(r[15] + kQ)) goto refused;
    r[4] = f.ld32(r[15] + kA);
    r[5] = f.ld16(r[15] + kE);
    f.call(0x8c0786b0, fn_8c0786b0, 0x8c078690);
turn_tested:
    if (r[0] & 0xff) {
        r[4] = f.ld32(r[15] + kA);
        f.st8(r[4] + kFacing, f.ld8(r[4] + kFacing) ^ kFacingBit);
    }
    r[0] = kAction;
    goto done;
refused:
    r[0] = 0xffffffff;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// At the left edge the fighter must face with bit 1 set, elsewhere with it clear.
TAVUN_FUNCTION(fn_8c0786b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0786b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0786b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4] + kFacing) & kFacingBit;
    if (s32(s16(u16(r[5]))) == kLeftEdge)
        r[0] = r[1] ? 0 : 0xffffffff;
    else
        r[0] = r[1] ? 0xffffffff : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c078700) {
    Fn f(ctx, mem, resume_pc, 0x8c078700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078700: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if (f.ld32(r[4] + kStateFlags48c) & 0x840) return f.rts();
    if (f.ld32(r[4] + actor::kStateFlags490) & 3) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags494) & 0x08000400) return f.rts();
    if (f.ld8(r[4] + kCandidateEnable4a4) & 0x80) r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c078556, fn_8c078556, 0x8c0786b0),
    TAVUN_ROW(0x8c0786b0, fn_8c0786b0, 0x8c078700),
    TAVUN_ROW(0x8c078700, fn_8c078700, 0x8c078768),
};

}  // namespace orvex::gen
