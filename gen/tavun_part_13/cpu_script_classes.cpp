// Script bytes of the computer opponent. A byte belongs to the first class whose bound in
// `cpu_class_bounds` reaches it; its offset is its distance from the class's first byte. The
// locals live in each routine's stack frame, as the guest keeps them.
#include "gen/tavun_part_13/cpu_script_classes.h"

#include "gen/records/cpu_opponent.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

// Frame of 8 bytes: +7 the byte, +0 the index. Leaves r1 = the last bound read, r2 = the byte.
TAVUN_FUNCTION(fn_8c0e4df4) {
    constexpr u32 kNextBound = 0x8c0e4e10;
    Fn f(ctx, mem, resume_pc, 0x8c0e4df4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4df4: goto entry;
    case kNextBound: goto next_bound;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st8(r[15] + 7, r[4]);
    f.st32(r[15], 0);
next_bound:
    r[0] = f.ld32(r[15]);
    if (s32(r[0]) < s32(kClassCount)) {
        r[1] = f.ld32(kClassBounds + 4 * r[0]);
        r[2] = f.ld8(r[15] + 7) & 0xff;
        if (s32(r[1]) < s32(r[2])) {
            f.st32(r[15], r[0] + 1);
            f.loop_head(kNextBound);
            goto next_bound;
        }
    }
    if (f.ld32(r[15]) == kClassCount) f.st32(r[15], kClassCount - 1);
    r[0] = f.ld32(r[15]);
    r[15] += 8;
    return f.rts();
}

// Frame of 12 bytes: +11 the byte, +4 the class, +0 the result. Leaves r1 = the bound read
// (the class when it is 0 or less), r2 = the byte.
TAVUN_FUNCTION(fn_8c0e4e4a) {
    Fn f(ctx, mem, resume_pc, 0x8c0e4e4a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4e4a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st8(r[15] + 11, r[4]);
    f.st32(r[15] + 4, r[5]);
    r[1] = f.ld32(r[15] + 4);
    if (s32(r[1]) >= s32(kClassCount)) f.st32(r[15], 0);
    r[2] = f.ld8(r[15] + 11) & 0xff;
    if (s32(r[1]) > 0) {
        // No upper check: a class of 21 or more reads the words after the table.
        r[1] = f.ld32(kClassBounds + 4 * (r[1] - 1));
        f.st32(r[15], r[2] + ~r[1]);
    } else {
        f.st32(r[15], r[2]);
    }
    r[0] = f.ld32(r[15]);
    r[15] += 12;
    return f.rts();
}

// pr pushed, then a frame of 16 bytes: +15 the byte, +8 the actor, +4 the class, +0 the offset.
// A positive `cpu_countdown` goes down by one; anything else becomes 0.
TAVUN_FUNCTION(fn_8c0e4660) {
    constexpr u32 kClassFound = 0x8c0e4678, kOffsetFound = 0x8c0e4688, kActionDone = 0x8c0e46b4;
    Fn f(ctx, mem, resume_pc, 0x8c0e4660);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4660: goto entry;
    case kClassFound: goto class_found;
    case kOffsetFound: goto offset_found;
    case kActionDone: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st8(r[15] + 15, r[4]);
    f.st32(r[15] + 8, r[5]);
    r[4] = f.ld8(r[15] + 15);
    f.call(0x8c0e4df4, fn_8c0e4df4, kClassFound);
class_found:
    f.st32(r[15] + 4, r[0]);
    r[4] = f.ld8(r[15] + 15);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0e4e4a, fn_8c0e4e4a, kOffsetFound);
offset_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 8);
    r[2] = f.ld16(r[1] + kCountdown);
    f.st16(r[1] + kCountdown, s32(r[2]) > 0 ? r[2] - 1 : 0);
    r[3] = f.ld32(r[15] + 4);
    r[2] = f.ld32(kActionRoutineTable + 4 * r[3]);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 8);
    f.call_reg(r[2], kActionDone);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then a frame of 20 bytes: +19 the byte, +12 r5, +4 the class, +8 the offset, +0
// the step routine's result.
TAVUN_FUNCTION(fn_8c0e46c4) {
    constexpr u32 kClassFound = 0x8c0e46dc, kOffsetFound = 0x8c0e46ec, kStepDone = 0x8c0e4700;
    Fn f(ctx, mem, resume_pc, 0x8c0e46c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e46c4: goto entry;
    case kClassFound: goto class_found;
    case kOffsetFound: goto offset_found;
    case kStepDone: goto step_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st8(r[15] + 19, r[4]);
    f.st32(r[15] + 12, r[5]);
    r[4] = f.ld8(r[15] + 19);
    f.call(0x8c0e4df4, fn_8c0e4df4, kClassFound);
class_found:
    f.st32(r[15] + 4, r[0]);
    r[4] = f.ld8(r[15] + 19);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0e4e4a, fn_8c0e4e4a, kOffsetFound);
offset_found:
    f.st32(r[15] + 8, r[0]);
    r[4] = f.ld32(r[15] + 4);
    r[2] = f.ld32(kStepRoutineTable + 4 * r[4]);
    r[5] = f.ld32(r[15] + 8);
    r[6] = f.ld32(r[15] + 12);
    f.call_reg(r[2], kStepDone);
step_done:
    f.st32(r[15], r[0]);
    r[0] = f.ld32(r[15]);
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e4660, fn_8c0e4660, 0x8c0e46c4),
    TAVUN_ROW(0x8c0e46c4, fn_8c0e46c4, 0x8c0e4710),
    TAVUN_ROW(0x8c0e4df4, fn_8c0e4df4, 0x8c0e4e4a),
    TAVUN_ROW(0x8c0e4e4a, fn_8c0e4e4a, 0x8c0e4e98),
};

}  // namespace orvex::gen
