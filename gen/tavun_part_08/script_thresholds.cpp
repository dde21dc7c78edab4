// Threshold signals and the weighted random signal. The threshold family signals through the
// shared setter; the random pick stores into signal_f2 directly, so 0xffff is a plain value.
#include "gen/tavun_part_08/script_thresholds.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kPickScale = 0x8c0995a8;  // f32 literal of the random pick's code

// r1 = true when the s32 field compares with T = w1 << 16 (`at_most`: F <= T, else F >= T);
// r4, r5 = the signal call's arguments.
bool threshold_holds(Fn& f, u32 field, bool at_most) {
    u32* r = f.r;
    load_actor(f);
    operand_at(f, 1);
    r[3] = r[1] << 16;
    r[1] = f.ld32(r[2] + field);
    const bool holds = at_most ? s32(r[1]) <= s32(r[3]) : s32(r[1]) >= s32(r[3]);
    operand_at(f, 0);
    r[4] = r[2];
    r[5] = r[1];
    return holds;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0993b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0993b6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0993b6: goto entry;
    case 0x8c0993f0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (threshold_holds(f, kVelocityX, true)) f.call(0x8c097d08, fn_8c097d08, 0x8c0993f0);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099404) {
    Fn f(ctx, mem, resume_pc, 0x8c099404);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099404: goto entry;
    case 0x8c09943c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (threshold_holds(f, kVelocityX, false)) f.call(0x8c097d08, fn_8c097d08, 0x8c09943c);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099450) {
    Fn f(ctx, mem, resume_pc, 0x8c099450);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099450: goto entry;
    case 0x8c099488: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (threshold_holds(f, kVelocityY, true)) f.call(0x8c097d08, fn_8c097d08, 0x8c099488);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09949c) {
    Fn f(ctx, mem, resume_pc, 0x8c09949c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09949c: goto entry;
    case 0x8c0994d4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (threshold_holds(f, kVelocityY, false)) f.call(0x8c097d08, fn_8c097d08, 0x8c0994d4);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// P = trunc(rand * K), low 16 bits; the first k with P <= c0 + ... + ck (16-bit sums, both
// sign-extended and compared unsigned) wins, none gives s0: so does any P of 0x8000 and above.
// r6 = the index, r7 = the running sum; the loop polls at its head.
TAVUN_FUNCTION(fn_8c0994e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0994e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0994e8: goto entry;
    case 0x8c099510: goto drawn;
    case 0x8c099530: goto sum;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c099510);
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fld(2, kPickScale);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[5] = ctx.fpul & 0xffff;
    r[6] = 0;
    r[7] = 0;
sum:
    operand_at(f, 4 + (r[6] >> 1));
    r[1] = (r[6] & 1) ? (r[1] & 0xff) : ((r[1] >> 8) & 0xff);
    r[7] = (r[7] + r[1]) & 0xffff;
    if (u32(s32(s16(r[5]))) > u32(s32(s16(r[7])))) {
        r[6] += 1;
        if (r[6] <= 3) {
            f.loop_head(0x8c099530);
            goto sum;
        }
    }
    r[6] &= 3;
    load_actor(f);
    operand_at(f, r[6]);
    f.st16(r[2] + kSignalF2, r[1]);
    r[0] = 6;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0993b6, fn_8c0993b6, 0x8c099404),
    TAVUN_ROW(0x8c099404, fn_8c099404, 0x8c099450),
    TAVUN_ROW(0x8c099450, fn_8c099450, 0x8c09949c),
    TAVUN_ROW(0x8c09949c, fn_8c09949c, 0x8c0994e8),
    TAVUN_ROW(0x8c0994e8, fn_8c0994e8, 0x8c0995ee),
};

}  // namespace orvex::gen
