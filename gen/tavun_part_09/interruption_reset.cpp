// Interruption reset. The descriptor is read afresh from the actor for each step. The side's
// one-time effect is stopped here without ending its task: its flash type and the busy byte stay
// for the effect's own end.
#include "gen/tavun_part_09/interruption_reset.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/command_inputs.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// Callees with no translation yet: reached by address.
constexpr u32 kSpecialObjectMarker = 0x8c0b6e26;  // r4 descriptor
constexpr u32 kSideSignal = 0x8c0db530;           // r4 side, r5 byte
constexpr u32 kCommandEntryClear = 0x8c07f26a;    // r4 actor, r5 sub-record 0 or 1
constexpr u32 kEventDispatch = 0x8c0c6338;        // r4 event, the target and operands stacked

constexpr u32 kSideEffectActive = 0x8c35bde4;     // u8 per side
constexpr u32 kSideEffectRecords = 0x8c35bdec;    // SideEffectRecord, 36 bytes per side
constexpr u32 kSideEffectSize = 36;
constexpr u32 kSideEffectState = 0;               // u8
constexpr u32 kSideEffectValue = 4;               // f32
constexpr u32 kEffectEndEvent = 52;
constexpr u32 kInputBit4 = 0x10;
constexpr u32 kContext58Bits = 0x16;              // u8 of the context-58 actor

u32 descriptor(Fn& f) { return f.ld32(f.r[14] + actor::kDescriptor); }
u32 side(Fn& f) { return (descriptor(f) >> 2) & 3; }

}  // namespace

// Frame: r14 then pr pushed; r14 = the actor. The event's three operands are pushed below them
// (target lowest) and removed after the call.
TAVUN_FUNCTION(fn_8c0aaf3c) {
    Fn f(ctx, mem, resume_pc, 0x8c0aaf3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aaf3c: goto entry;
    case 0x8c0aaf4a: goto bookkeeping_reset;
    case 0x8c0aaf5e: goto marked;
    case 0x8c0aaf6a: goto input_cleared;
    case 0x8c0aaf76: goto signal_cleared;
    case 0x8c0aaf86: goto command_0_cleared;
    case 0x8c0aaf92: goto commands_cleared;
    case 0x8c0aaf9e: goto flags_read;
    case 0x8c0aafaa: goto flags_written;
    case 0x8c0aafe2: goto fighter_found;
    case 0x8c0ab002: goto event_dispatched;
    case 0x8c0ab01a: goto context_actor_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0ac774, fn_8c0ac774, 0x8c0aaf4a);
bookkeeping_reset:
    r[1] = f.ld8(r[14] + actor::kFacing) & 0x3f;
    f.st8(r[14] + actor::kFacing, r[1]);
    r[4] = descriptor(f);
    f.call(kSpecialObjectMarker, fn_8c0b6e26, 0x8c0aaf5e);
marked:
    r[4] = side(f);
    r[5] = kInputBit4;
    f.call(0x8c07bbe0, fn_8c07bbe0, 0x8c0aaf6a);
input_cleared:
    r[4] = side(f);
    r[5] = 0;
    f.call(kSideSignal, fn_8c0db530, 0x8c0aaf76);
signal_cleared:
    if (f.ld32(r[14] + actor::kActionFlags494) & 1) goto commands_cleared;
    r[4] = r[14];
    r[5] = 0;
    f.call(kCommandEntryClear, fn_8c07f26a, 0x8c0aaf86);
command_0_cleared:
    r[4] = r[14];
    r[5] = 1;
    f.call(kCommandEntryClear, fn_8c07f26a, 0x8c0aaf92);
commands_cleared:
    r[4] = descriptor(f);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0aaf9e);
flags_read:
    r[5] = (r[0] | 0x10) & 0xdfdf;
    r[4] = descriptor(f);
    f.call(0x8c0a42f0, fn_8c0a42f0, 0x8c0aafaa);
flags_written:
    r[1] = side(f);
    if (f.ld8(kSideEffectActive + r[1]) == 0 &&
        f.ld8(kSideEffectRecords + kSideEffectSize * r[1] + kSideEffectState) == 0)
        goto effect_checked;
    r[2] = 0;
    f.st8(kSideEffectActive + r[1], r[2]);
    f.st8(kSideEffectRecords + kSideEffectSize * r[1] + kSideEffectState, r[2]);
    f.st32(kSideEffectRecords + kSideEffectSize * r[1] + kSideEffectValue, r[2]);  // 0.0f
    r[4] = descriptor(f);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0aafe2);
fighter_found:
    f.push(0);
    f.push(0);
    f.push(r[0]);
    r[4] = kEffectEndEvent;
    f.call(kEventDispatch, fn_8c0c6338, 0x8c0ab002);
event_dispatched:
    r[15] += 12;
effect_checked:
    r[4] = side(f);
    f.call(0x8c0a374a, fn_8c0a374a, 0x8c0ab01a);
context_actor_found:
    if (r[0] != 0) {
        r[1] = f.ld8(r[0] + kContext58Bits) & 0xfc;
        f.st8(r[0] + kContext58Bits, r[1]);
    }
    r[1] = player::team_slot(side(f), (descriptor(f) >> 4) & 3);
    r[2] = 0;
    f.st8(r[1] + player::kSlotField18, r[2]);
    f.st8(r[1] + player::kSlotField19, r[2]);
    f.st16(r[14] + actor::kContactLock39a, r[2]);
    f.st16(r[14] + actor::kContactLock39c, r[2]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0aaf3c, fn_8c0aaf3c, 0x8c0ab14e),
};

}  // namespace orvex::gen
