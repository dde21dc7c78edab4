// Record state and blocked test. The classification lookup goes by address
// until they are translated.
#include "gen/tavun_part_07/command_state.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_06/command_scan.h"
#include "gen/tavun_part_07/class_masks.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kClassLookup = 0x8c0b6440;
constexpr u32 kFrameCounter = 0x8c27cb84;
constexpr u32 kInputLock = 0x4fe;  // s16

u32 command_input(u32 actor, u32 i) { return actor + actor::kCommandInputs + command::kInputRecordSize * i; }

}  // namespace

// Record state: bit 0/1 record 0 active and blocked/free, bits 2/3 the same for record 1; an
// inactive record (timer 0) is not tested. Frame: +0 actor, +4 the word.
TAVUN_FUNCTION(fn_8c07d750) {
    Fn f(ctx, mem, resume_pc, 0x8c07d750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d750: goto entry;
    case 0x8c07d77a: goto tested_0;
    case 0x8c07d7a6: goto tested_1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, 0);
    if ((f.ld8(command_input(r[4], 0) + command::kInputTimer) & 0xff) == 0) goto record_1;
    r[5] = 0;
    f.call(0x8c07d7cc, fn_8c07d7cc, 0x8c07d77a);
tested_0:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) | (r[0] ? 1 : 2));
record_1:
    r[4] = f.ld32(r[15]);
    if ((f.ld8(command_input(r[4], 1) + command::kInputTimer) & 0xff) == 0) goto done;
    r[5] = 1;
    f.call(0x8c07d7cc, fn_8c07d7cc, 0x8c07d7a6);
tested_1:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) | (r[0] ? 4 : 8));
done:
    r[0] = f.ld32(r[15] + 4);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Blocked test of record r5: every condition runs and ORs into b. Frame: +0 actor, +4 the
// record, +8 b.
TAVUN_FUNCTION(fn_8c07d7cc) {
    Fn f(ctx, mem, resume_pc, 0x8c07d7cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d7cc: goto entry;
    case 0x8c07d804: goto refused;
    case 0x8c07d814: goto held;
    case 0x8c07d834: goto linked;
    case 0x8c07d85c: goto flags_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, command_input(r[4], r[5]));
    r[1] = f.ld32(r[15] + 4);
    r[5] = f.ld16(r[1] + command::kInputAction);
    r[6] = f.ld16(r[1] + command::kInputLinkCode);
    r[7] = f.ld8(r[1] + command::kInputMode);
    f.call(0x8c07da5a, fn_8c07da5a, 0x8c07d804);
refused:
    f.st32(r[15] + 8, r[0]);
    r[4] = f.ld32(r[15]);
    f.call(0x8c07dd12, fn_8c07dd12, 0x8c07d814);
held:
    f.st32(r[15] + 8, f.ld32(r[15] + 8) | r[0]);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld16(f.ld32(r[15] + 4) + command::kInputAction);
    r[6] = 1;
    f.call(kClassLookup, fn_8c0b6440, 0x8c07d834);
linked:
    if ((r[0] & 0xffff) == 0) f.st32(r[15] + 8, f.ld32(r[15] + 8) | 1);
    r[1] = f.ld32(r[15]);
    if (f.ld16(r[1] + kInputLock) != 0) f.st32(r[15] + 8, f.ld32(r[15] + 8) | 1);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c07d85c);
flags_read:
    r[1] = r[0] & 0xffff;
    if ((r[1] & 0x0020) && !(r[1] & 0x0004)) f.st32(r[15] + 8, f.ld32(r[15] + 8) | 1);
    if ((r[1] & 0x2000) && !(r[1] & 0x0400)) f.st32(r[15] + 8, f.ld32(r[15] + 8) | 1);
    if ((r[1] & 0x0200) && (f.ld32(kFrameCounter) & 3)) f.st32(r[15] + 8, f.ld32(r[15] + 8) | 1);
    r[0] = f.ld32(r[15] + 8);
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07d750, fn_8c07d750, 0x8c07d7cc),
    TAVUN_ROW(0x8c07d7cc, fn_8c07d7cc, 0x8c07d8ec),
};

}  // namespace orvex::gen
