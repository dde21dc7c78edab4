#pragma once

// The random variable operations of the object scripts: script variable `index` of the object
// (or of its parent) set to, raised or lowered by (rand() x range) x K, truncated after the sum
// and stored as 16 bits; one rand() call on every run. The frame keeps the arguments
// (object_ops.h) and, at +12, the target record across the calls.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/object_ops.h"
#include "gen/tavun_part_15/libc_mem.h"

namespace orvex::gen::object_ops {

enum class RandomApply { set, add, sub };

inline constexpr u32 kRandomParentReturn = 0x20, kRandomDrawReturn = 0x30;
inline constexpr u32 kFrameTarget = 12;

template <u32 Self, u32 K, bool Parent, RandomApply Apply>
void random_var(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + kRandomParentReturn: goto parent_found;
    case Self + kRandomDrawReturn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    f.st32(r[15] + kFrameTarget, object(f));
    if (!Parent) goto target_known;
    r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, Self + kRandomParentReturn);
parent_found:
    f.st32(r[15] + kFrameTarget, r[0]);
target_known:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, Self + kRandomDrawReturn);
drawn:
    {
        const u32 index = operand(f, 0) & 0xffff, range = operand(f, 1) & 0xffff;
        const float amount = (float(s32(r[0])) * float(range)) * fpu::from_bits(f.ld32(K));
        const u32 at = f.ld32(r[15] + kFrameTarget) + stage_object::kScriptVars + 2 * index;
        float value = amount;
        if (Apply == RandomApply::add) value = float(f.ld16(at) & 0xffff) + amount;
        if (Apply == RandomApply::sub) value = float(f.ld16(at) & 0xffff) - amount;
        f.st16(at, fpu::ftrc_value(double(value)));
    }
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x02;
    f.rts();
}

}  // namespace orvex::gen::object_ops
