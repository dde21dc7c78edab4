// Actor state entries and per-frame step pieces. The per-frame pieces keep their arguments in
// a stack frame and reload them before every call, so a callee that changes r4/r5 changes no
// later call's arguments.
#include "gen/tavun_part_09/actor_steps.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/motion_step.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "gen/tavun_part_13/status_bits.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kBit27 = 0x08000000;
constexpr u32 kStateBits9And10 = 0x600;

// Form A (with the state bits) and form B: r0 works the read-modify-writes; the countdown
// record is cleared by its own routine.
template <u32 Self, bool ClearStateBits>
void state_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kCleared = Self + 0x14;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kCleared: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = f.ld32(r[4] + actor::kActionFlags494) & ~kBit27;
    f.st32(r[4] + actor::kActionFlags494, r[0]);
    if (ClearStateBits) {
        r[0] = f.ld32(r[4] + actor::kStateFlags270) & ~kStateBits9And10;
        f.st32(r[4] + actor::kStateFlags270, r[0]);
    }
    r[4] += actor::kShake;
    f.call(0x8c0849a0, fn_8c0849a0, kCleared);
cleared:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0aa4a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0aa4a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aa4a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + actor::kActionFlags494) | kBit27;
    f.st32(r[4] + actor::kActionFlags494, r[0]);
    return f.rts();
}
TAVUN_FUNCTION(fn_8c0aa4c8) { state_entry<0x8c0aa4c8, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa50c) { state_entry<0x8c0aa50c, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa550) { state_entry<0x8c0aa550, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa594) { state_entry<0x8c0aa594, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa5d8) { state_entry<0x8c0aa5d8, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa60c) { state_entry<0x8c0aa60c, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa650) { state_entry<0x8c0aa650, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa694) { state_entry<0x8c0aa694, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa6d8) { state_entry<0x8c0aa6d8, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa71c) { state_entry<0x8c0aa71c, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa760) { state_entry<0x8c0aa760, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa7a4) { state_entry<0x8c0aa7a4, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa7e8) { state_entry<0x8c0aa7e8, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0aa82c) { state_entry<0x8c0aa82c, false>(ctx, mem, resume_pc); }

// Animation part: [r15] = actor, [r15 + 4] = task, reloaded for each of the six calls.
TAVUN_FUNCTION(fn_8c0aac9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0aac9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aac9c: goto entry;
    case 0x8c0aacb0: goto animated;
    case 0x8c0aacbc: goto requested;
    case 0x8c0aacd0: goto moved;
    case 0x8c0aace0: goto counted;
    case 0x8c0aacec: goto flushed;
    case 0x8c0aacf8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.call(0x8c082712, fn_8c082712, 0x8c0aacb0);
animated:
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c082616, fn_8c082616, 0x8c0aacbc);
requested:
    r[4] = f.ld32(r[15]);
    r[5] = r[4] + actor::kAnimationState;
    r[6] = f.ld8(r[4] + actor::kFacing);
    f.call(0x8c0844fc, fn_8c0844fc, 0x8c0aacd0);
moved:
    r[4] = f.ld32(r[15]) + actor::kShake;
    f.call(0x8c084a34, fn_8c084a34, 0x8c0aace0);
counted:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0824b8, fn_8c0824b8, 0x8c0aacec);
flushed:
    r[4] = f.ld32(r[15]);
    f.call(0x8c08258c, fn_8c08258c, 0x8c0aacf8);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Registration: r0 of the object table's registration passes through.
TAVUN_FUNCTION(fn_8c0aad10) {
    Fn f(ctx, mem, resume_pc, 0x8c0aad10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aad10: goto entry;
    case 0x8c0aad1e: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[4] = f.ld32(r[15]);
    f.call(0x8c08d898, fn_8c08d898, 0x8c0aad1e);
registered:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Tail of the frame: post-update, status bits, contact candidate, pending sub-state.
TAVUN_FUNCTION(fn_8c0aad2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0aad2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aad2c: goto entry;
    case 0x8c0aad3c: goto updated;
    case 0x8c0aad44: goto stepped;
    case 0x8c0aad4c: goto registered;
    case 0x8c0aad54: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    f.call(0x8c076808, fn_8c076808, 0x8c0aad3c);
updated:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0dc6b4, fn_8c0dc6b4, 0x8c0aad44);
stepped:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1804, fn_8c0b1804, 0x8c0aad4c);
registered:
    r[4] = f.ld32(r[15]);
    f.call(0x8c078f80, fn_8c078f80, 0x8c0aad54);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0aa4a8, fn_8c0aa4a8, 0x8c0aa4c8), TAVUN_ROW(0x8c0aa4c8, fn_8c0aa4c8, 0x8c0aa50c),
    TAVUN_ROW(0x8c0aa50c, fn_8c0aa50c, 0x8c0aa550), TAVUN_ROW(0x8c0aa550, fn_8c0aa550, 0x8c0aa594),
    TAVUN_ROW(0x8c0aa594, fn_8c0aa594, 0x8c0aa5d8), TAVUN_ROW(0x8c0aa5d8, fn_8c0aa5d8, 0x8c0aa60c),
    TAVUN_ROW(0x8c0aa60c, fn_8c0aa60c, 0x8c0aa650), TAVUN_ROW(0x8c0aa650, fn_8c0aa650, 0x8c0aa694),
    TAVUN_ROW(0x8c0aa694, fn_8c0aa694, 0x8c0aa6d8), TAVUN_ROW(0x8c0aa6d8, fn_8c0aa6d8, 0x8c0aa71c),
    TAVUN_ROW(0x8c0aa71c, fn_8c0aa71c, 0x8c0aa760), TAVUN_ROW(0x8c0aa760, fn_8c0aa760, 0x8c0aa7a4),
    TAVUN_ROW(0x8c0aa7a4, fn_8c0aa7a4, 0x8c0aa7e8), TAVUN_ROW(0x8c0aa7e8, fn_8c0aa7e8, 0x8c0aa82c),
    TAVUN_ROW(0x8c0aa82c, fn_8c0aa82c, 0x8c0aa854), TAVUN_ROW(0x8c0aac9c, fn_8c0aac9c, 0x8c0aad10),
    TAVUN_ROW(0x8c0aad10, fn_8c0aad10, 0x8c0aad2c), TAVUN_ROW(0x8c0aad2c, fn_8c0aad2c, 0x8c0aad5a),
};

}  // namespace orvex::gen
