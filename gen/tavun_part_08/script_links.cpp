// Linked-actor, status-bit and vertical position opcodes. Stores into other actors are direct
// (no finish request); a look-up that finds no actor skips the store or call.
#include "gen/tavun_part_08/script_links.h"

#include "gen/records/actor_script.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/tavun_part_13/status_bits.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kLinkedActor = 0x8c0d0514;   // r4 descriptor, r5 index
constexpr u32 kStartStatusBits = 0x8c0dc65a;  // r4 actor, r5 mask
constexpr u32 kObjectClasses = 0x1e03c00;
constexpr u32 kEndingClasses = 0x1e73c00;
constexpr u32 kByteHanded = 0x40;  // action_flags_498

}  // namespace

// Cycles: 17 outside the first pass; 41 with the look-up, which charges its own (see
// gen/README.md, Cycle splits).
TAVUN_FUNCTION(fn_8c0995ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0995ee, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0995ee: goto entry;
    case 0x8c099630: goto found;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) {
        f.charge(17);
        goto done;
    }
    r[4] = f.ld32(r[2] + kDescriptor);
    operand_at(f, 0);
    r[5] = r[1];
    f.charge(41);
    f.call(kLinkedActor, fn_8c0d0514, 0x8c099630);
found:
    if (r[0] == 0) goto done;
    operand_at(f, 1);
    f.st16(r[0] + kSignalF2, r[1]);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c099654) {
    Fn f(ctx, mem, resume_pc, 0x8c099654);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099654: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    r[1] = f.ld32(r[2] + kDescriptor);
    r[0] = (r[1] & kEndingClasses) ? kResultEnd : 0;
    close_frame(f);
    return f.rts();
}

// Cycles: 32 for an actor of no object class; 38 with the owner look-up, which charges its
// own (49, or 62 / 60).
TAVUN_FUNCTION(fn_8c099684) {
    Fn f(ctx, mem, resume_pc, 0x8c099684, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099684: goto entry;
    case 0x8c0996c0: goto recipient;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[1] = f.ld32(r[2] + kDescriptor);
    if ((r[1] & kObjectClasses) == 0) {
        r[0] = r[2];
        f.charge(32);
        goto recipient;
    }
    r[4] = r[2];
    f.charge(38);
    f.call(0x8c096792, fn_8c096792, 0x8c0996c0);
recipient:
    if (r[0] == 0) goto done;
    operand_at(f, 0);
    f.st8(r[0] + kScriptByteF7, r[1]);
    r[1] = f.ld32(r[0] + kActionFlags498) | kByteHanded;
    f.st32(r[0] + kActionFlags498, r[1]);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// The class test is made on the acting actor, the owner looked up for the target.
TAVUN_FUNCTION(fn_8c099704) {
    Fn f(ctx, mem, resume_pc, 0x8c099704);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c099704: goto entry;
    case 0x8c099740: goto target;
    case 0x8c099760: goto recipient;
    case 0x8c0997a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    r[0] = r[2];
    operand_at(f, 2);
    if (r[1] != 1) goto target;
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c099740);
target:
    load_actor(f);
    r[1] = f.ld32(r[2] + kDescriptor);
    if ((r[1] & kObjectClasses) == 0) goto recipient;
    r[4] = r[0];
    f.call(0x8c096792, fn_8c096792, 0x8c099760);
recipient:
    if (r[0] == 0) goto done;
    r[4] = r[0];
    operand_at(f, 1);
    r[5] = r[1] << 16;
    operand_at(f, 0);
    r[5] |= r[1] & 0xffff;
    f.call(kStartStatusBits, fn_8c0dc65a, 0x8c0997a0);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 45, or 44 for the view's limit (w0 = 0).
TAVUN_FUNCTION(fn_8c0997cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0997cc, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0997cc: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    operand_at(f, 1);
    scale_operand(f, kScaleY);
    r[7] = r[1];
    operand_at(f, 0);
    r[3] = (r[1] == 0 ? objects::kViewLimits : objects::kStageLimits) + objects::kBottom;
    f.charge(r[1] == 0 ? 44 : 45);
    r[1] = f.ld16(r[3]) + r[7];
    f.st16(r[2] + kY, r[1]);
    f.st32(r[2] + kFractionY, 0);
    r[0] = 2;
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0995ee, fn_8c0995ee, 0x8c099654),
    TAVUN_ROW(0x8c099654, fn_8c099654, 0x8c099684),
    TAVUN_ROW(0x8c099684, fn_8c099684, 0x8c099704),
    TAVUN_ROW(0x8c099704, fn_8c099704, 0x8c0997cc),
    TAVUN_ROW(0x8c0997cc, fn_8c0997cc, 0x8c099846),
};

}  // namespace orvex::gen
