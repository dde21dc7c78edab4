// Slot record requests: each fills the record of the fighter's team-slot task (through the
// filler, which skips an empty task) and marks bit 0x200 of ActorRecord.action_flags_498; no
// request while bit 0x20000000 is set.
#include "gen/tavun_part_06/slot_request.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;

namespace {
constexpr u32 kSlotRecordFill = 0x8c0b6db0;  // r4 descriptor, r5-r7, two stack words
}  // namespace

// Pushes pr and the two stack arguments 5 and 0.
TAVUN_FUNCTION(fn_8c077f92) {
    Fn f(ctx, mem, resume_pc, 0x8c077f92);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077f92: goto entry;
    case 0x8c077fba: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!(f.ld32(r[4] + actor::kActionFlags498) & kExtendedCommand498)) goto done;
    f.push(0);
    f.push(5);
    r[5] = 2;
    r[6] = 2;
    r[7] = 15;
    f.call(0x8c0797c4, fn_8c0797c4, 0x8c077fba);
requested:
    r[15] += 8;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr and r4; the stack arguments d and e (then at +8 and +12) are pushed again for the
// filler.
TAVUN_FUNCTION(fn_8c0797c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0797c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0797c4: goto entry;
    case 0x8c0797ec: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    if (f.ld32(r[4] + actor::kActionFlags498) & kSlotRequestsOff498) goto done;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.push(f.ld32(r[15] + 12));
    f.push(f.ld32(r[15] + 12));
    f.call(kSlotRecordFill, fn_8c0b6db0, 0x8c0797ec);
filled:
    r[15] += 8;
    r[1] = f.ld32(r[15]);
    f.st32(r[1] + actor::kActionFlags498, f.ld32(r[1] + actor::kActionFlags498) | kSlotRequested498);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c077f92, fn_8c077f92, 0x8c077fdc),
    TAVUN_ROW(0x8c0797c4, fn_8c0797c4, 0x8c07981c),
};

}  // namespace orvex::gen
