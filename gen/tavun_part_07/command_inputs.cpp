// Command-input sub-records. Record 0 buffers commands of kinds 0 and 2, record 1 those of
// kinds 1 and 3; a record is active while its timer runs. Every store is in the guest's order.
#include "gen/tavun_part_07/command_inputs.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace command;

u32 input_record(u32 actor, u32 index) { return actor + actor::kCommandInputs + kInputRecordSize * index; }

// The fields the reset clears, in order; the clear starts with the same stores.
void reset_fields(Fn& f, u32 rec) {
    f.st8(rec + kInputCost0, 0);
    f.st8(rec + kInputCost1, 0);
    f.st8(rec + kInputMode, 0);
    f.st8(rec + kInputTimer, 0);
    f.st16(rec + kInputLinkCode, 0);
    f.st8(rec + kInputGroupBit, 0);
    f.st32(rec + kInputConditionFlags, 0);
    f.st32(rec + kInputOptions, 0);
}

}  // namespace

TAVUN_FUNCTION(fn_8c07f0c4) {
    Fn f(ctx, mem, resume_pc, 0x8c07f0c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f0c4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[5] + kKind) & 0xff;
    r[2] = input_record(r[4], (r[1] == 1 || r[1] == 3) ? 1 : 0);
    f.st8(r[2] + kInputCost0, f.ld8(r[5] + kCost0));
    f.st8(r[2] + kInputCost1, f.ld8(r[5] + kCost1));
    f.st8(r[2] + kInputMode, r[6]);
    f.st16(r[2] + kInputAction, f.ld16(r[5] + kAction));
    f.st16(r[2] + kInputSecondAction, f.ld16(r[5] + kSecondAction));
    f.st8(r[2] + kInputTimer, kInputTimerStart);
    f.st16(r[2] + kInputLinkCode, f.ld16(r[5] + kLinkCode));
    f.st16(r[2] + kInputButtons, f.ld16(r[5] + kButtons));
    f.st8(r[2] + kInputCommand, f.ld16(r[5] + kCommand));
    f.st8(r[2] + kInputGroupBit, 1u << (f.ld8(r[5] + kGroup) & 31));
    f.st32(r[2] + kInputConditionFlags, f.ld16(r[5] + kConditionFlags) & 0xffff);
    f.st32(r[2] + kInputOptions, 0);
    f.st16(r[2] + kInputOriginAction, f.ld16(r[4] + actor::kActionId));
    if (f.ld16(r[5] + kFlags) & 1) f.st32(r[2] + kInputOptions, f.ld32(r[2] + kInputOptions) | 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07f26a) {
    Fn f(ctx, mem, resume_pc, 0x8c07f26a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f26a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = input_record(r[4], r[5]);
    reset_fields(f, r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07f328) {
    Fn f(ctx, mem, resume_pc, 0x8c07f328);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f328: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + actor::kFlags3e8, 0);
    f.st8(r[4] + actor::kScriptBit3e9, 0);
    for (u32 i = 0; i < 2; ++i) {  // both records, unrolled
        r[1] = input_record(r[4], i);
        reset_fields(f, r[1]);
        f.st16(r[1] + kInputOriginAction, 0xffff);
        f.st16(r[1] + kInputAction, 0xffff);
        f.st16(r[1] + kInputSecondAction, 0);
        f.st16(r[1] + kInputButtons, 0);
        f.st8(r[1] + kInputCommand, 0);
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07f47e) {
    Fn f(ctx, mem, resume_pc, 0x8c07f47e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f47e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 2; ++i) {  // both records, unrolled
        r[1] = input_record(r[4], i);
        if (f.ld16(r[1] + kInputAction) == f.ld16(r[4] + actor::kActionId))
            f.st16(r[1] + kInputAction, r[5]);
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07f0c4, fn_8c07f0c4, 0x8c07f26a),
    TAVUN_ROW(0x8c07f26a, fn_8c07f26a, 0x8c07f328),
    TAVUN_ROW(0x8c07f328, fn_8c07f328, 0x8c07f47e),
    TAVUN_ROW(0x8c07f47e, fn_8c07f47e, 0x8c07f4dc),
};

}  // namespace orvex::gen
