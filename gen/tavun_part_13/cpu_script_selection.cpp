// The computer opponent's choice of its next byte script: by the category it reacts to and the
// opponent's range column, through sub-tables 4, 3 and 5 of the character's computer-opponent
// data. A missing sub-table stops the choice and keeps the old script.
#include "gen/tavun_part_13/cpu_script_selection.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_13/cpu_action_pick.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kReactedCategory = 0x8c0e5e5a;  // r4 fighter: category reacted to, 255 none
constexpr u32 kRangeColumn = 0x8c0e532c;      // r4 fighter: range column of the opponent
constexpr u32 kPickScript = 0x8c0e51ec;       // r4 fighter, r5 candidate record: script number

// Frame slots (after pr and a 36-byte frame).
constexpr u32 kSlotActor = 32, kSlotColumn = 28, kSlotOpponent = 24, kSlotCategory = 20,
              kSlotAddress = 16, kSlotEntry = 12, kSlotGroup = 4, kSlotPick = 0;

}  // namespace

// pr pushed, then 36 bytes: +32 the fighter, +28 the range column, +24 the opponent, +20 the
// category, +16 the running address (group row, candidate record, second sub-table 5, script),
// +12 sub-table 5 then the offset entry, +4 the group, +0 the script number.
TAVUN_FUNCTION(fn_8c0e44ae) {
    constexpr u32 kOpponentFound = 0x8c0e44c4, kCategoryFound = 0x8c0e44d8,
                  kColumnFound = 0x8c0e44f8, kGroupsFound = 0x8c0e4510,
                  kCandidatesFound = 0x8c0e4540, kPicked = 0x8c0e4564, kScriptsFound = 0x8c0e4590,
                  kScriptsAgain = 0x8c0e45c0;
    Fn f(ctx, mem, resume_pc, 0x8c0e44ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e44ae: goto entry;
    case kOpponentFound: goto opponent_found;
    case kCategoryFound: goto category_found;
    case kColumnFound: goto column_found;
    case kGroupsFound: goto groups_found;
    case kCandidatesFound: goto candidates_found;
    case kPicked: goto picked;
    case kScriptsFound: goto scripts_found;
    case kScriptsAgain: goto scripts_again;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 36;
    f.st32(r[15] + kSlotActor, r[4]);
    r[1] = f.ld32(r[15] + kSlotActor);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + kSlotOpponent, r[0]);
    if (f.ld32(r[15] + kSlotOpponent) == 0) goto done;
    r[4] = f.ld32(r[15] + kSlotActor);
    f.call(kReactedCategory, fn_8c0e5e5a, kCategoryFound);
category_found:
    f.st32(r[15] + kSlotCategory, r[0] & 0xff);
    r[1] = f.ld32(r[15] + kSlotActor);
    f.st8(r[1] + kReactCategory, f.ld32(r[15] + kSlotCategory));
    if (f.ld32(r[15] + kSlotCategory) == kNoCategory) {
        f.st32(r[1] + kScript, 0);
        goto done;
    }
    r[4] = f.ld32(r[15] + kSlotActor);
    f.call(kRangeColumn, fn_8c0e532c, kColumnFound);
column_found:
    f.st32(r[15] + kSlotColumn, r[0]);
    look_up_cpu_data(f, kSlotActor, kGroupTable, kGroupsFound);
groups_found:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotAddress,
           r[0] + kSubTableHead + kGroupRowSize * f.ld32(r[15] + kSlotCategory));
    r[2] = f.ld32(r[15] + kSlotAddress) + f.ld32(r[15] + kSlotColumn);
    f.st32(r[15] + kSlotGroup, f.ld8(r[2]) & 0xff);
    r[1] = f.ld32(r[15] + kSlotActor);
    f.st16(r[1] + kScriptGroup, f.ld32(r[15] + kSlotGroup));
    look_up_cpu_data(f, kSlotActor, kCandidateTable, kCandidatesFound);
candidates_found:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotAddress, r[0] + kSubTableHead + kCandidateSize * f.ld32(r[15] + kSlotGroup));
    r[4] = f.ld32(r[15] + kSlotActor);
    r[5] = f.ld32(r[15] + kSlotAddress);
    f.call(kPickScript, fn_8c0e51ec, kPicked);
picked:
    f.st32(r[15] + kSlotPick, r[0] & 0xff);
    r[1] = f.ld32(r[15] + kSlotActor);
    f.st16(r[1] + kScriptPick, f.ld32(r[15] + kSlotPick));
    look_up_cpu_data(f, kSlotActor, kScriptTable, kScriptsFound);
scripts_found:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotEntry, r[0]);
    f.st32(r[15] + kSlotEntry, f.ld32(r[15] + kSlotEntry) + kSubTableHead + 2 * f.ld32(r[15] + kSlotPick));
    look_up_cpu_data(f, kSlotActor, kScriptTable, kScriptsAgain);
scripts_again:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotAddress, r[0]);
    r[2] = f.ld16(f.ld32(r[15] + kSlotEntry)) & 0xffff;
    f.st32(r[15] + kSlotAddress, f.ld32(r[15] + kSlotAddress) + r[2]);
    r[1] = f.ld32(r[15] + kSlotActor);
    f.st32(r[1] + kScript, f.ld32(r[15] + kSlotAddress));
done:
    r[15] += 36;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e44ae, fn_8c0e44ae, 0x8c0e4660),
};

}  // namespace orvex::gen
