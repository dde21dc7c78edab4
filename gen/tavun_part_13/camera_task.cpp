// The per-frame camera task: the camera requests of every team member whose fighter exists, the
// one of highest precedence per axis, the move it selects through the two in-code branch tables,
// the clamps and the view recompute. The values of a frame lie in the task's stack frame. A
// rule that follows a target actor the frame did not find makes no move.
#include "gen/tavun_part_13/camera_task.h"

#include "gen/records/camera.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/camera_steps.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_13/camera_clamps.h"
#include "gen/tavun_part_13/camera_midpoint.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace camera;

// Frame of the task.
constexpr u32 kXMode = 0, kYMode = 1, kXActor = 4, kYActor = 8, kXValue = 12, kYValue = 14, kXStep = 16,
              kYStep = 20, kFrame = 24;
constexpr u32 kKindTable = 0x8c0dc090, kKindBranch = 0x8c0dc07e;
constexpr u32 kRuleTable = 0x8c0dc228, kRuleBranch = 0x8c0dc224;
constexpr u32 kLead = 288;
constexpr u32 kFollowLift = 240;

s32 sx16(u32 v) { return s32(s16(v)); }
u32 slot_address(Fn& f) { return team_slot(f.r[13], f.r[12]); }

// r4 = the stage x a following rule moves toward: f, or f -/+ 288 by the target's facing bit
// (`lead` 0: f; 1: f - 288 when the bit is set, else f + 288; 2: the other way round).
void follow_target(Fn& f, int lead) {
    const u32 actor = f.ld32(f.r[15] + kXActor);
    const s32 x = sx16(f.ld16(actor + kFocusX));
    const bool facing = (f.ld8(actor + kFacing) & 0x02) != 0;
    s32 t = x;
    if (lead == 1) t = facing ? x - s32(kLead) : x + s32(kLead);
    if (lead == 2) t = facing ? x + s32(kLead) : x - s32(kLead);
    f.r[4] = u32(t);
}
bool no_target(Fn& f) { return f.ld32(f.r[15] + kXActor) == 0; }

// The precedence look-ups: the list copied into the frame, then the index of r4 in it.
template <u32 Self, u32 List, u32 Count, u32 Copied, u32 Loop>
void precedence(Ctx& ctx, Memory& mem, u32 resume_pc, GuestFn copy, u32 copy_address) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Copied: goto copied;
    case Loop: goto compare;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4 * Count;
    r[14] = r[4];
    r[0] = 4 * Count;
    r[1] = r[15];
    r[2] = List;
    f.call(copy_address, copy, Copied);
copied:
    r[13] = 0;
compare:
    if (f.ld32(r[15] + 4 * r[13]) == r[14]) {
        r[0] = r[13];
        goto done;
    }
    r[13] += 1;
    if (r[13] < Count) {
        f.loop_head(Loop);
        goto compare;
    }
    r[0] = 0;
done:
    r[15] += 4 * Count;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0dbeb6) {
    precedence<0x8c0dbeb6, kCameraXPrecedence, 16, 0x8c0dbed8, 0x8c0dbee0>(ctx, mem, resume_pc, libc_movmem_words,
                                                                          0x8c0fc4f4);
}

TAVUN_FUNCTION(fn_8c0dbf2c) {
    precedence<0x8c0dbf2c, kCameraYPrecedence, 5, 0x8c0dbf4c, 0x8c0dbf54>(ctx, mem, resume_pc, fn_8c0fc500,
                                                                         0x8c0fc500);
}

// r14 = the member's fighter, r13 = player, r12 = team slot, r11 = precedence of the mode held.
TAVUN_FUNCTION(fn_8c0dbf8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0dbf8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dbf8c: goto entry;
    case 0x8c0dbfa0: goto member;
    case 0x8c0dbfb0: goto looked_up;
    case 0x8c0dbfc0: goto x_held;
    case 0x8c0dbfcc: goto x_asked;
    case 0x8c0dc0ae: goto kind_member;
    case 0x8c0dc0ba: goto kind_member_found;
    case 0x8c0dc0c2: goto kind_opponent;
    case 0x8c0dc0ce: goto kind_opponent_found;
    case 0x8c0dc0d2: goto kind_value;
    case 0x8c0dc100: goto vertical_request;
    case 0x8c0dc110: goto y_held;
    case 0x8c0dc11c: goto y_asked;
    case 0x8c0dc130: goto y_member_found;
    case 0x8c0dc140: goto y_opponent_found;
    case 0x8c0dc200: goto default_x_step;
    case 0x8c0dc20c: goto vertical_move;
    case 0x8c0dc248: goto rule_default;
    case 0x8c0dc254: goto rule_default_step;
    case 0x8c0dc25e: goto rule_follow_a;
    case 0x8c0dc26a: goto stepped_clamp;
    case 0x8c0dc27a: goto rule_follow_b;
    case 0x8c0dc286: goto stepped_clamp;
    case 0x8c0dc296: goto rule_hold;
    case 0x8c0dc29e: goto rule_value;
    case 0x8c0dc2aa: goto stepped_clamp;
    case 0x8c0dc2b8: goto rule_midpoint;
    case 0x8c0dc2c4: goto stepped_clamp;
    case 0x8c0dc2ce: goto rule_behind_a;
    case 0x8c0dc2da: goto stepped_clamp;
    case 0x8c0dc314: goto rule_behind_b;
    case 0x8c0dc320: goto stepped_clamp;
    case 0x8c0dc352: goto rule_ahead_a;
    case 0x8c0dc35e: goto stepped_clamp;
    case 0x8c0dc39c: goto rule_ahead_b;
    case 0x8c0dc3a8: goto stepped_clamp;
    case 0x8c0dc3da: goto rule_free_follow_a;
    case 0x8c0dc3e6: goto stepped_free;
    case 0x8c0dc3f2: goto rule_free_follow_b;
    case 0x8c0dc3fe: goto stepped_free;
    case 0x8c0dc414: goto rule_free_behind_a;
    case 0x8c0dc420: goto stepped_free;
    case 0x8c0dc44e: goto rule_free_behind_b;
    case 0x8c0dc45a: goto stepped_free;
    case 0x8c0dc488: goto rule_free_ahead_a;
    case 0x8c0dc494: goto stepped_free;
    case 0x8c0dc4cc: goto rule_free_ahead_b;
    case 0x8c0dc4d8: goto stepped_free;
    case 0x8c0dc51c: goto vertical_move;
    case 0x8c0dc530: goto y_stepped;
    case 0x8c0dc540: goto y_stepped;
    case 0x8c0dc550: goto y_clamped;
    case 0x8c0dc560: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[1] = 0;
    f.st8(r[15] + kXMode, r[1]);
    f.st8(r[15] + kYMode, r[1]);
    f.st32(r[15] + kXStep, r[1]);
    f.st32(r[15] + kYStep, r[1]);
    f.st32(r[15] + kXActor, r[1]);
    f.st32(r[15] + kYActor, r[1]);
    r[13] = 0;
    r[12] = 0;
member:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0dbfb0);
looked_up:
    r[14] = r[0];
    if (r[14] == 0) goto next_member;
    if (f.ld8(r[14] + kFacing) & 0x08) goto vertical_request;
    r[4] = f.ld8(r[15] + kXMode) & 0xff;
    f.call(0x8c0dbeb6, fn_8c0dbeb6, 0x8c0dbfc0);
x_held:
    r[11] = r[0];
    r[4] = f.ld8(slot_address(f) + kCameraXMode) & 0xff;
    f.call(0x8c0dbeb6, fn_8c0dbeb6, 0x8c0dbfcc);
x_asked:
    if (s32(r[11]) >= s32(r[0])) goto vertical_request;
    r[1] = f.ld8(slot_address(f) + kCameraXMode) & 0xff;
    f.st8(r[15] + kXMode, r[1]);
    if (r[1] - 1 >= 15) goto vertical_request;
    r[0] = f.ld16(kKindTable + 2 * (r[1] - 1));
    switch (f.table_jump(kKindBranch, kKindBranch + 4 + r[0], {0x8c0dc0ae, 0x8c0dc0c2, 0x8c0dc0d2, 0x8c0dc100})) {
    case 0: goto kind_member;
    case 1: goto kind_opponent;
    case 2: goto kind_value;
    case 3: goto vertical_request;
    default: return;
    }
kind_member:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0dc0ba);
kind_member_found:
    f.st32(r[15] + kXActor, r[0]);
    goto vertical_request;
kind_opponent:
    r[4] = r[13];
    f.call(0x8c0a3894, fn_8c0a3894, 0x8c0dc0ce);
kind_opponent_found:
    f.st32(r[15] + kXActor, r[0]);
    goto vertical_request;
kind_value:
    f.st16(r[15] + kXValue, f.ld16(slot_address(f) + kCameraXTarget));

vertical_request:
    if (f.ld8(r[14] + kFacing) & 0x04) goto next_member;
    r[4] = f.ld8(r[15] + kYMode) & 0xff;
    f.call(0x8c0dbf2c, fn_8c0dbf2c, 0x8c0dc110);
y_held:
    r[11] = r[0];
    r[4] = f.ld8(slot_address(f) + kCameraYMode) & 0xff;
    f.call(0x8c0dbf2c, fn_8c0dbf2c, 0x8c0dc11c);
y_asked:
    if (s32(r[11]) >= s32(r[0])) goto next_member;
    r[1] = f.ld8(slot_address(f) + kCameraYMode) & 0xff;
    f.st8(r[15] + kYMode, r[1]);
    if (r[1] == 1) {
        r[4] = r[13];
        r[5] = r[12];
        f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0dc130);
        goto y_member_found;
    }
    if (r[1] == 2) {
        r[4] = r[13];
        f.call(0x8c0a3894, fn_8c0a3894, 0x8c0dc140);
        goto y_opponent_found;
    }
    if (r[1] == 4) f.st16(r[15] + kYValue, f.ld16(slot_address(f) + kCameraYTarget));
    goto next_member;
y_member_found:
y_opponent_found:
    f.st32(r[15] + kYActor, r[0]);

next_member:
    r[12] += 1;
    if (r[12] >= 3) {
        r[12] = 0;
        r[13] += 1;
    }
    if (r[13] < 4) {
        f.loop_head(0x8c0dbfa0);
        goto member;
    }

    // Horizontal move.
    r[1] = f.ld8(r[15] + kXMode) & 0xff;
    if (r[1] >= 16) {
        f.call(0x8c0db6e8, fn_8c0db6e8, 0x8c0dc200);
        goto default_x_step;
    }
    r[0] = f.ld16(kRuleTable + 2 * r[1]);
    switch (f.table_jump(kRuleBranch, kRuleTable + r[0],
                         {0x8c0dc248, 0x8c0dc25e, 0x8c0dc27a, 0x8c0dc296, 0x8c0dc29e, 0x8c0dc2b8, 0x8c0dc2ce,
                          0x8c0dc314, 0x8c0dc352, 0x8c0dc39c, 0x8c0dc3da, 0x8c0dc3f2, 0x8c0dc414, 0x8c0dc44e,
                          0x8c0dc488, 0x8c0dc4cc})) {
    case 0: goto rule_default;
    case 1: goto rule_follow_a;
    case 2: goto rule_follow_b;
    case 3: goto rule_hold;
    case 4: goto rule_value;
    case 5: goto rule_midpoint;
    case 6: goto rule_behind_a;
    case 7: goto rule_behind_b;
    case 8: goto rule_ahead_a;
    case 9: goto rule_ahead_b;
    case 10: goto rule_free_follow_a;
    case 11: goto rule_free_follow_b;
    case 12: goto rule_free_behind_a;
    case 13: goto rule_free_behind_b;
    case 14: goto rule_free_ahead_a;
    case 15: goto rule_free_ahead_b;
    default: return;
    }

default_x_step:
    f.st32(r[15] + kXStep, r[0]);
    f.st16(kCameraX, f.ld16(kCameraX) + f.ld32(r[15] + kXStep));
    f.call(0x8c0dbd2c, fn_8c0dbd2c, 0x8c0dc20c);
    goto vertical_move;

rule_default:
    f.call(0x8c0db6e8, fn_8c0db6e8, 0x8c0dc254);
rule_default_step:
    goto stepped_clamp;
rule_follow_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 0);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc26a);
    goto stepped_clamp;
rule_follow_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 0);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc286);
    goto stepped_clamp;
rule_hold:
    r[0] = f.ld32(r[15] + kXStep);
    goto stepped_clamp;
rule_value:
    r[4] = u32(sx16(f.ld16(r[15] + kXValue)));
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc2aa);
    goto stepped_clamp;
rule_midpoint:
    f.call(0x8c0dbcb4, fn_8c0dbcb4, 0x8c0dc2c4);
    goto stepped_clamp;
rule_behind_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 1);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc2da);
    goto stepped_clamp;
rule_behind_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 1);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc320);
    goto stepped_clamp;
rule_ahead_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 2);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc35e);
    goto stepped_clamp;
rule_ahead_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_clamp;
    follow_target(f, 2);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc3a8);
    goto stepped_clamp;
rule_free_follow_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 0);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc3e6);
    goto stepped_free;
rule_free_follow_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 0);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc3fe);
    goto stepped_free;
rule_free_behind_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 1);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc420);
    goto stepped_free;
rule_free_behind_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 1);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc45a);
    goto stepped_free;
rule_free_ahead_a:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 2);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc494);
    goto stepped_free;
rule_free_ahead_b:
    r[0] = 0;
    if (no_target(f)) goto stepped_free;
    follow_target(f, 2);
    f.call(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dc4d8);
    goto stepped_free;

stepped_clamp:
    f.st32(r[15] + kXStep, r[0]);
    f.st16(kCameraX, f.ld16(kCameraX) + f.ld32(r[15] + kXStep));
    f.call(0x8c0dbd2c, fn_8c0dbd2c, 0x8c0dc51c);
    goto vertical_move;
stepped_free:
    f.st32(r[15] + kXStep, r[0]);
    f.st16(kCameraX, f.ld16(kCameraX) + f.ld32(r[15] + kXStep));

vertical_move:
    r[1] = f.ld8(r[15] + kYMode) & 0xff;
    if (r[1] == 1 || r[1] == 2) {
        r[2] = f.ld32(r[15] + kYActor);
        if (r[2] != 0) f.st16(kCameraY, f.ld16(r[2] + kFocusY) - kFollowLift);
        goto y_clamp;
    }
    if (r[1] == 3) goto y_clamp;
    if (r[1] == 4) {
        r[4] = u32(sx16(f.ld16(r[15] + kYValue)));
        f.call(0x8c0dbaf0, fn_8c0dbaf0, 0x8c0dc530);
        goto y_stepped;
    }
    f.call(0x8c0db9e0, fn_8c0db9e0, 0x8c0dc540);
y_stepped:
    f.st32(r[15] + kYStep, r[0]);
    f.st16(kCameraY, f.ld16(kCameraY) + f.ld32(r[15] + kYStep));
y_clamp:
    f.call(0x8c0dbd64, fn_8c0dbd64, 0x8c0dc550);
y_clamped:
    f.call(0x8c0db580, fn_8c0db580, 0x8c0dc560);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dbeb6, fn_8c0dbeb6, 0x8c0dbf2c),
    TAVUN_ROW(0x8c0dbf2c, fn_8c0dbf2c, 0x8c0dbf8c),
    TAVUN_ROW(0x8c0dbf8c, fn_8c0dbf8c, 0x8c0dc5dc),
};

}  // namespace orvex::gen
