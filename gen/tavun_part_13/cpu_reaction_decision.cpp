// The reaction decision: a chance test, then a choice 0-2 from the level's choice tables that
// three tables of the other actor's action category may veto. A veto makes the next call retry
// without the chance test.
#include "gen/tavun_part_13/cpu_reaction_decision.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kChanceTest = 0x8c0e5b58;    // r4 column of the level row: non-zero = pass
constexpr u32 kWeightedChoice = 0x8c0e5be0;  // r4 sub-table, r5 weights: the index drawn
constexpr u32 kCategoryPick = 0x8c0e5c90;  // r4 actor: 0-3 by its category's weight set
constexpr u32 kChanceColumn = 7;
constexpr u32 kChoiceTable = 4, kChoiceWeights = 3;
constexpr u32 kTimerReload = 500;

// Frame slots (after pr and a 40-byte frame).
constexpr u32 kSlotFighter = 36, kSlotOther = 32, kSlotChoice = 20, kSlotPick = 12,
              kSlotWeightSet = 8, kSlotKind = 4, kSlotVeto = 0;

// One read-modify-write of the fighter's cpu_flags_23c.
void update_flags(Fn& f, u32 clear, u32 set) {
    f.r[1] = f.ld32(f.r[15] + kSlotFighter);
    f.r[2] = f.ld32(f.r[1] + kFlags23c);
    f.st32(f.r[1] + kFlags23c, (f.r[2] & ~clear) | set);
}
void write_reaction(Fn& f, u32 v) {
    f.r[1] = f.ld32(f.r[15] + kSlotFighter);
    f.st16(f.r[1] + kReaction, v);
}
}  // namespace

// pr pushed, then 40 bytes: +36 the fighter, +32 the other actor, +20 the choice, +12 the
// weighted pick, +8 the weight-set byte, +4 the kind byte, +0 the veto byte.
TAVUN_FUNCTION(fn_8c0e42d4) {
    constexpr u32 kChanceDrawn = 0x8c0e42f0, kChosen = 0x8c0e4310, kPicked = 0x8c0e43e0;
    Fn f(ctx, mem, resume_pc, 0x8c0e42d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e42d4: goto entry;
    case kChanceDrawn: goto chance_drawn;
    case kChosen: goto chosen;
    case kPicked: goto picked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 40;
    f.st32(r[15] + kSlotFighter, r[4]);
    f.st32(r[15] + kSlotOther, r[5]);
    r[4] = kChanceColumn;
    f.call(kChanceTest, fn_8c0e5b58, kChanceDrawn);
chance_drawn:
    if (r[0] == 0) {
        r[1] = f.ld32(r[15] + kSlotFighter);
        if ((f.ld32(r[1] + kFlags23c) & kRetryDecision) == 0) {
            r[0] = 0;
            goto done;
        }
    }
    r[4] = kChoiceTable;
    r[5] = kChoiceWeights;
    f.call(kWeightedChoice, fn_8c0e5be0, kChosen);
chosen:
    f.st32(r[15] + kSlotChoice, r[0]);
    update_flags(f, 0, kReactionUnderWay);
    f.st16(r[1] + kReactionTimer, kTimerReload);
    r[2] = f.ld32(r[15] + kSlotOther);
    r[3] = f.ld8(r[2] + actor::kActionCategory) & 0xff;
    f.st32(r[15] + kSlotWeightSet, f.ld8(kCategoryWeightSet + r[3]) & 0xff);
    f.st32(r[15] + kSlotKind, f.ld8(kCategoryKind + r[3]) & 0xff);
    f.st32(r[15] + kSlotVeto, f.ld8(kCategoryVeto + r[3]) & 0xff);
    switch (f.ld32(r[15] + kSlotChoice)) {
    case 0:
        if (f.ld32(r[15] + kSlotVeto) == 5) goto give_up;
        write_reaction(f, 0);
        goto settle;
    case 1:
        if (f.ld32(r[15] + kSlotWeightSet) == 4) goto give_up;
        r[2] = f.ld32(r[15] + kSlotVeto);
        if (r[2] == 2 || r[2] == 9) goto give_up;
        write_reaction(f, 1);
        goto settle;
    case 2:
        r[2] = f.ld32(r[15] + kSlotWeightSet);
        if (r[2] == 4 || r[2] == 3) goto give_up;
        if (f.ld32(r[15] + kSlotVeto) == 4) goto give_up;
        if (f.ld32(r[15] + kSlotKind) == 1) goto give_up;
        r[2] = f.ld32(r[15] + kSlotVeto);
        if (r[2] == 8 || r[2] == 9) goto give_up;
        update_flags(f, kBit40, 0);
        r[4] = f.ld32(r[15] + kSlotOther);
        f.call(kCategoryPick, fn_8c0e5c90, kPicked);
        goto picked;
    default:
        goto settle;  // the reaction stays as it was
    }
picked:
    f.st32(r[15] + kSlotPick, r[0]);
    write_reaction(f, f.ld32(r[15] + kSlotPick) + 2);
    goto settle;
give_up:
    update_flags(f, kReactionStarted, 0);
    update_flags(f, kReactionUnderWay, 0);
    update_flags(f, 0, kRetryDecision);
    r[0] = 0;
    goto done;
settle:
    update_flags(f, kRetryDecision, 0);
    r[0] = 1;
done:
    r[15] += 40;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e42d4, fn_8c0e42d4, 0x8c0e44ae),
};

}  // namespace orvex::gen
