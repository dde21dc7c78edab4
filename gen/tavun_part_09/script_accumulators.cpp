// Accumulator changes, linked-actor placement and requests 9 and 10. The looked-up actors wait
// 4 bytes above the handler's arguments across the next call. A missing fighter or linked actor
// (0) has nothing written, so nothing is written near 0; a missing owner is read near 0, as the
// game does.
#include "gen/tavun_part_09/script_accumulators.h"

#include "gen/records/actor_script.h"
#include "gen/records/fighter_gauges.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kLookedUp = kHandlerFrameSize;  // u32 ActorRecord, 4 bytes above the arguments
constexpr u32 kLinkedActor = 0x8c0d0514;      // r4 descriptor, r5 index; r0 ActorRecord

// By selector w0.
constexpr u32 kAccumulators[6] = {
    fighter_gauges::kHealthAccumulator, fighter_gauges::kLimitAccumulator,
    fighter_gauges::kAccumulator4da,    fighter_gauges::kGuardAccumulator,
    kAccumulator4e0,                    fighter_gauges::kStunAccumulator,
};

enum Timing : u32 { kFirstPassOnly = 0, kEveryPass = 1, kEveryNthStop = 2 };

// Accumulator w0 of the saved fighter += w1, wrapping at 16 bits; other selectors change
// nothing.
void add_to_accumulator(Fn& f) {
    u32* r = f.r;
    r[2] = f.ld32(r[15] + kLookedUp);
    if (r[2] == 0) return;
    operand_at(f, 0);
    r[1] &= 0xffff;
    if (r[1] >= 6) return;
    r[2] += kAccumulators[r[1]];
    operand_at(f, 1);
    f.st16(r[2], f.ld16(r[2]) + r[1]);
}

// The linked actor (r0) placed at the saved owner's position, offsets w1 and w2 scaled by the
// owner's scales and turned by its facing bits 1 and 0.
void place_linked(Fn& f) {
    u32* r = f.r;
    if (r[0] == 0) return;
    r[7] = r[0];
    r[2] = f.ld32(r[15] + kLookedUp);
    r[6] = f.ld8(r[2] + kFacing);
    operand_at(f, 1);
    scaled_position(f, f.ld16(r[2] + kX), r[1], r[2] + kScaleX, (r[6] & 0x02) != 0);
    f.st16(r[7] + kX, r[1]);
    operand_at(f, 2);
    scaled_position(f, f.ld16(r[2] + kY), r[1], r[2] + kScaleY, (r[6] & 0x01) != 0);
    f.st16(r[7] + kY, r[1]);
    f.st32(r[7] + kFractionX, 0);
    f.st32(r[7] + kFractionY, 0);
}

}  // namespace

// The target is looked up on every pass, before the timing test; a period of 0 makes the
// remainder 0 (the runtime records the division error) and the change applies.
TAVUN_FUNCTION(fn_8c09ce90) {
    Fn f(ctx, mem, resume_pc, 0x8c09ce90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ce90: goto entry;
    case 0x8c09cec0: goto target;
    case 0x8c09ced4: goto target;
    case 0x8c09cf40: goto remainder;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    operand_at(f, 4);
    if ((r[1] & 0xffff) != 0) goto opponent;
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c09cec0);
    goto target;
opponent:
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09ced4);
target:
    f.st32(r[15] + kLookedUp, r[0]);
    operand_at(f, 2);
    r[1] &= 0xffff;
    if (r[1] == kEveryPass) goto apply;
    if (r[1] == kFirstPassOnly) {
        if (first_pass(f)) goto apply;
        goto done;
    }
    if (r[1] != kEveryNthStop) goto done;
    operand_at(f, 3);
    r[0] = r[1];
    load_actor(f);
    r[1] = f.ld16(r[2] + kScriptWait404) & 0xffff;
    f.call(0x8c0fc374, libc_smod, 0x8c09cf40);
remainder:
    if (r[0] != 0) goto done;
apply:
    add_to_accumulator(f);
done:
    r[0] = 5;
    close_frame(f);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Only on the first pass: no operand is read otherwise. The owner is looked up first, then the
// linked actor of index w0 (its low 8 bits).
TAVUN_FUNCTION(fn_8c09d024) {
    Fn f(ctx, mem, resume_pc, 0x8c09d024);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d024: goto entry;
    case 0x8c09d058: goto owner;
    case 0x8c09d07c: goto linked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    open_frame(f);
    if (!first_pass(f)) goto done;
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09d058);
owner:
    f.st32(r[15] + kLookedUp, r[0]);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    operand_at(f, 0);
    r[5] = r[1];
    f.call(kLinkedActor, fn_8c0d0514, 0x8c09d07c);
linked:
    place_linked(f);
done:
    r[0] = 3;
    close_frame(f);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09d164) {
    Fn f(ctx, mem, resume_pc, 0x8c09d164);
    switch (f.at()) {
    case 0x8c09d164: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 10);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09d19c) {
    Fn f(ctx, mem, resume_pc, 0x8c09d19c);
    switch (f.at()) {
    case 0x8c09d19c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 9);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09ce90, fn_8c09ce90, 0x8c09d024),
    TAVUN_ROW(0x8c09d024, fn_8c09d024, 0x8c09d164),
    TAVUN_ROW(0x8c09d164, fn_8c09d164, 0x8c09d19c),
    TAVUN_ROW(0x8c09d19c, fn_8c09d19c, 0x8c09d1d4),
};

}  // namespace orvex::gen
