// Position conditions: r0 = 1 when the condition holds, else 0; nothing is written. Limits are
// signed 16-bit, margins unsigned 16-bit, sums formed in 32 bits. The opponent conditions scale
// their distance word by the actor's scale_x and keep the low 16 bits of the truncated product.
#include "gen/tavun_part_08/position_conditions.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kOpponentContext = 0x8c0a37b8;
constexpr u32 kFacingForwardX = 0x2;

// r1 = the limit at `edge` of the view (selector r5 low 16 bits 0) or stage limits, r6 = margin.
void edge_limit(Fn& f, u32 edge) {
    u32* r = f.r;
    r[1] = f.ld16(((r[5] & 0xffff) == 0 ? objects::kViewLimits : objects::kStageLimits) + edge);
    r[6] &= 0xffff;
}

// r0 = 1 when the coordinate r2 lies at or before (low) or at or beyond (high) the limit.
void low_test(Fn& f) { f.r[0] = s32(f.r[2]) <= s32(f.r[1] + f.r[6]) ? 1 : 0; }
void high_test(Fn& f) { f.r[0] = s32(f.r[2]) >= s32(f.r[1] - f.r[6]) ? 1 : 0; }

// Operand word 1 at r5 scaled by the actor r4's scale_x into r9 (signed 16-bit).
void scaled_distance(Fn& f) {
    Ctx& c = f.c;
    c.fpul = f.ld16(f.r[5] + 2) & 0xffff;
    fpu::float_(c, 2);
    f.fld(0, f.r[4] + actor::kScaleX);
    fpu::fmul(c, 0, 2);
    fpu::ftrc(c, 2);
    f.r[9] = u32(s32(s16(c.fpul)));
}
}  // namespace

TAVUN_FUNCTION(fn_8c097b00) {
    Fn f(ctx, mem, resume_pc, 0x8c097b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097b00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (s32(f.ld32(r[4] + actor::kVelocityY)) <= 0) return f.rts();
    edge_limit(f, objects::kTop);
    r[2] = f.ld16(r[4] + actor::kY);
    low_test(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c097924) {
    Fn f(ctx, mem, resume_pc, 0x8c097924);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097924: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (s32(f.ld32(r[4] + actor::kVelocityY)) >= 0) return f.rts();
    edge_limit(f, objects::kBottom);
    r[2] = f.ld16(r[4] + actor::kY);
    high_test(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09798e) {
    Fn f(ctx, mem, resume_pc, 0x8c09798e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09798e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = f.ld8(r[4] + actor::kFacing) & kFacingForwardX;
    r[2] = f.ld16(r[4] + actor::kX);
    edge_limit(f, r[3] ? objects::kLeft : objects::kRight);
    if (r[3]) low_test(f);
    else high_test(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c097a48) {
    Fn f(ctx, mem, resume_pc, 0x8c097a48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097a48: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = f.ld8(r[4] + actor::kFacing) & kFacingForwardX;
    r[2] = f.ld16(r[4] + actor::kX);
    edge_limit(f, r[3] ? objects::kRight : objects::kLeft);
    if (r[3]) high_test(f);
    else low_test(f);
    return f.rts();
}

// r8 = the actor, r9 = d across the opponent look-up.
TAVUN_FUNCTION(fn_8c097b6a) {
    Fn f(ctx, mem, resume_pc, 0x8c097b6a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097b6a: goto entry;
    case 0x8c097ba0: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    scaled_distance(f);
    r[4] = f.ld32(r[8] + actor::kDescriptor);
    f.call(kOpponentContext, fn_8c0a37b8, 0x8c097ba0);
found:
    r[3] = f.ld32(r[0] + task::kData);
    r[3] = f.ld16(r[3] + actor::kX);  // the opponent's x
    r[1] = f.ld16(r[8] + actor::kX);
    r[2] = f.ld8(r[8] + actor::kFacing) & kFacingForwardX ? r[1] + r[9] : r[1] - r[9];
    r[2] = u32(s32(s16(r[2])));  // the point d ahead
    if (s32(r[2]) >= s32(r[1])) r[0] = s32(r[1]) <= s32(r[3]) && s32(r[3]) <= s32(r[2]);
    else r[0] = s32(r[2]) <= s32(r[3]) && s32(r[3]) <= s32(r[1]);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c097c3e) {
    Fn f(ctx, mem, resume_pc, 0x8c097c3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097c3e: goto entry;
    case 0x8c097c74: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    scaled_distance(f);
    r[4] = f.ld32(r[8] + actor::kDescriptor);
    f.call(kOpponentContext, fn_8c0a37b8, 0x8c097c74);
found:
    r[3] = f.ld32(r[0] + task::kData);
    r[3] = f.ld16(r[3] + actor::kX);
    r[1] = f.ld16(r[8] + actor::kX);
    r[2] = f.ld8(r[8] + actor::kFacing) & kFacingForwardX ? r[3] - r[1] : r[1] - r[3];
    r[2] = u32(s32(s16(r[2])));  // forward distance
    if (s32(r[9]) >= 0) r[0] = s32(r[2]) >= s32(r[9]);
    else r[0] = s32(r[2]) <= s32(r[9]);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c097924, fn_8c097924, 0x8c09798e),
    TAVUN_ROW(0x8c09798e, fn_8c09798e, 0x8c097a48),
    TAVUN_ROW(0x8c097a48, fn_8c097a48, 0x8c097b00),
    TAVUN_ROW(0x8c097b00, fn_8c097b00, 0x8c097b6a),
    TAVUN_ROW(0x8c097b6a, fn_8c097b6a, 0x8c097c3e),
    TAVUN_ROW(0x8c097c3e, fn_8c097c3e, 0x8c097d08),
};

}  // namespace orvex::gen
