// Box pair rules (HitBox is the CollisionBox record of the actor). The entries forward as a call
// with pr pushed. The rules make no frame: r1 and r2 hold the two type offsets, r3 the table
// bytes or the descriptor tested, r6 the first party's actor.
#include "gen/tavun_part_10/box_pair_rules.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kNo = 0xffffffff;

// ActorRecord.action_flags_494 of the first party's actor: AND `and_mask`, OR `or_mask`.
void change_action_flags(Fn& f, u32 and_mask, u32 or_mask) {
    f.r[6] = f.ld32(kPairActors);
    f.r[3] = (f.ld32(f.r[6] + actor::kActionFlags494) & and_mask) | or_mask;
    f.st32(f.r[6] + actor::kActionFlags494, f.r[3]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b4b04) {
    Fn f(ctx, mem, resume_pc, 0x8c0b4b04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b4b04: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = ((f.ld8(r[4] + box::kType) & 0xff) - 15) & 0xffff;
    r[2] = ((f.ld8(r[5] + box::kType) & 0xff) - 15) & 0xffff;
    if (r[1] > kRankedBand) goto no;
    change_action_flags(f, ~kActsOnProjectile, 0);
    r[1] &= 15;
    r[2] &= 15;
    if ((f.ld8(kBoxRankTable + r[1]) & 0xff) < (f.ld8(kBoxRankTable + r[2]) & 0xff)) goto no;
    if (r[1] == kRankedBand && r[2] == kRankedBand) goto no;
    r[3] = f.ld32(kFirstParty + party::kDescriptor);
    if (r[3] & kRankClasses) goto yes;
    r[3] = f.ld32(kSecondParty + party::kDescriptor);
    if ((r[3] & kRankClasses) == 0) goto no;
    change_action_flags(f, 0xffffffff, kActsOnProjectile);
yes:
    r[0] = 0;
    return f.rts();
no:
    r[0] = kNo;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b4c02) {
    Fn f(ctx, mem, resume_pc, 0x8c0b4c02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b4c02: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = ((f.ld8(r[4] + box::kType) & 0xff) - 15) & 0xffff;
    r[2] = ((f.ld8(r[5] + box::kType) & 0xff) - kFirstLevelType) & 0xffff;
    r[0] = kNo;
    if (r[1] > kLevelledBand) return f.rts();
    r[3] = f.ld32(kSecondParty + party::kDescriptor);
    if (r[3] & kLevelRefused) return f.rts();
    r[3] = f.ld8(kBoxRankTable + r[1]) & 0xff;
    if (r[2] >= r[3]) r[0] = 0;
    return f.rts();
}

// An entry: r4 and r5 passed on, the rule's r0 returned.
template <u32 kSelf, u32 kRule, sh4::GuestFn kRuleFn>
void rule_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kReturned = kSelf + 0x14;
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kReturned: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kRule, kRuleFn, kReturned);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

constexpr u32 kRank = 0x8c0b4b04;
constexpr u32 kLevel = 0x8c0b4c02;

TAVUN_FUNCTION(fn_8c0b4964) { rule_entry<0x8c0b4964, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4984) { rule_entry<0x8c0b4984, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b49a4) { rule_entry<0x8c0b49a4, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b49c4) { rule_entry<0x8c0b49c4, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b49e4) { rule_entry<0x8c0b49e4, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4a04) { rule_entry<0x8c0b4a04, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4a24) { rule_entry<0x8c0b4a24, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4a44) { rule_entry<0x8c0b4a44, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4a64) { rule_entry<0x8c0b4a64, kRank, fn_8c0b4b04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4a84) { rule_entry<0x8c0b4a84, kLevel, fn_8c0b4c02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4aa4) { rule_entry<0x8c0b4aa4, kLevel, fn_8c0b4c02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4ac4) { rule_entry<0x8c0b4ac4, kLevel, fn_8c0b4c02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b4ae4) { rule_entry<0x8c0b4ae4, kLevel, fn_8c0b4c02>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b4964, fn_8c0b4964, 0x8c0b4984),
    TAVUN_ROW(0x8c0b4984, fn_8c0b4984, 0x8c0b49a4),
    TAVUN_ROW(0x8c0b49a4, fn_8c0b49a4, 0x8c0b49c4),
    TAVUN_ROW(0x8c0b49c4, fn_8c0b49c4, 0x8c0b49e4),
    TAVUN_ROW(0x8c0b49e4, fn_8c0b49e4, 0x8c0b4a04),
    TAVUN_ROW(0x8c0b4a04, fn_8c0b4a04, 0x8c0b4a24),
    TAVUN_ROW(0x8c0b4a24, fn_8c0b4a24, 0x8c0b4a44),
    TAVUN_ROW(0x8c0b4a44, fn_8c0b4a44, 0x8c0b4a64),
    TAVUN_ROW(0x8c0b4a64, fn_8c0b4a64, 0x8c0b4a84),
    TAVUN_ROW(0x8c0b4a84, fn_8c0b4a84, 0x8c0b4aa4),
    TAVUN_ROW(0x8c0b4aa4, fn_8c0b4aa4, 0x8c0b4ac4),
    TAVUN_ROW(0x8c0b4ac4, fn_8c0b4ac4, 0x8c0b4ae4),
    TAVUN_ROW(0x8c0b4ae4, fn_8c0b4ae4, 0x8c0b4b04),
    TAVUN_ROW(0x8c0b4b04, fn_8c0b4b04, 0x8c0b4c02),
    TAVUN_ROW(0x8c0b4c02, fn_8c0b4c02, 0x8c0b4c86),
};

}  // namespace orvex::gen
