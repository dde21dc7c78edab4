// The command condition check. The cancel kind from the current action to the command's is
// worked out first; then the entry's switch index picks a case of the routine's own 16-way
// switch (its halfwords lie in the program image at 0x8c07c8b8): the case at 0x8c07c8d8 (and an
// index of 16 or more) goes on with the condition flags, any other case through the runtime's
// indirect transfer to 0x8c07c8aa + h. The flags are tested in bit order, the first that fails
// refusing.
//
// A 12-byte frame below the pushed pr: +8 actor, +4 entry, +0 the cancel kind.
#include "gen/tavun_part_06/command_condition.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/player.h"
#include "gen/tavun_part_07/cancel_kinds.h"
#include "gen/tavun_part_07/class_masks.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kSwitchTable = 0x8c07c8b8, kSwitchBase = 0x8c07c8aa, kSwitchSite = 0x8c07c8a6;
constexpr u32 kConditionsCase = 0x8c07c8d8;
constexpr u32 kDebugFlags2 = 0x8c35ab3c;  // the second debug flag word
constexpr u32 kAnySlot = 0x20000000;      // its bit lifting the team-slot condition

// Condition bits 3-6: a pattern of the action flag word, as the bits it tests (0x20000,
// 0x80000, 0x100000, 0x200000, 0x8000000 among them) and the values they must have.
struct Pattern {
    u32 tested, wanted;
};
constexpr Pattern kPatterns[4] = {
    {0x08080000 | 0x20000, 0x08080000 | 0x20000},
    {0x08380000 | 0x20000, 0x08000000 | 0x20000},
    {0x08080000 | 0x20000, 0x00080000 | 0x20000},
    {0x08380000 | 0x20000, 0x20000},
};

}  // namespace

TAVUN_FUNCTION(fn_8c07c854) {
    Fn f(ctx, mem, resume_pc, 0x8c07c854);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07c854: goto entry;
    case 0x8c07c87c: goto classified;
    case kConditionsCase: goto conditions;
    case 0x8c07c9f0: goto member_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.push(f.ld32(r[4] + actor::kStatusBitsF8));
    r[7] = f.ld16(r[5] + command::kAction);
    r[6] = f.ld16(r[4] + actor::kActionId);
    r[5] = f.ld8(r[4] + actor::kScriptByteF7);
    r[4] = f.ld16(r[4] + actor::kCharId) & 0xffff;
    f.call(0x8c07ee94, fn_8c07ee94, 0x8c07c87c);
classified:
    r[15] += 4;
    f.st32(r[15], r[0] & 0xff);
    r[1] = f.ld8(f.ld32(r[15] + 4) + command::kSwitchIndex) & 0xff;
    if (r[1] < 16) {
        r[2] = kSwitchBase + (f.ld16(kSwitchTable + 2 * r[1]) & 0xffff);
        if (f.table_jump(kSwitchSite, r[2], {kConditionsCase}) < 0) return;
    }
conditions:
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld16(r[1] + command::kConditionFlags) & 0xffff;
    r[3] = f.ld32(r[15]);
    if ((r[2] & 0x1) && !(r[3] & 1)) goto refuse;
    if ((r[2] & 0x2) && !(r[3] & 2)) goto refuse;
    r[1] = f.ld32(r[15] + 8);
    if ((r[2] & 0x4) && !(f.ld32(kDebugFlags2) & kAnySlot)) {
        r[3] = f.ld32(r[1] + actor::kDescriptor);
        if (((r[3] >> 4) & 3) != (f.ld8(player::record((r[3] >> 2) & 3) + player::kB1) & 0xff)) goto refuse;
    }
    for (u32 n = 0; n < 4; ++n)  // bits 3-6: four fixed tests on the flag word, no calls
        if ((r[2] & (0x8u << n)) && (f.ld32(r[1] + actor::kActionFlags494) & kPatterns[n].tested) != kPatterns[n].wanted)
            goto refuse;
    if (!(r[2] & 0x80)) goto status_bits;
    r[4] = r[1];
    r[6] = (f.ld8(f.ld32(r[15] + 4) + command::kMode) & 0x2) ? 1 : 0;
    r[5] = f.ld16(f.ld32(r[15] + 4) + command::kAction);
    f.call(0x8c07d8ec, fn_8c07d8ec, 0x8c07c9f0);
member_tested:
    if (r[0] == 0) goto refuse;
status_bits:
    r[1] = f.ld32(r[15] + 8);
    r[2] = f.ld16(f.ld32(r[15] + 4) + command::kConditionFlags) & 0xffff;
    r[3] = f.ld8(r[1] + actor::kStatusByteFc) & 0x20;
    if ((r[2] & 0x200) && !r[3]) goto refuse;
    if ((r[2] & 0x400) && r[3]) goto refuse;
    r[0] = 1;
    goto done;
refuse:
    r[0] = 0;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07c854, fn_8c07c854, 0x8c07cb70),
};

}  // namespace orvex::gen
