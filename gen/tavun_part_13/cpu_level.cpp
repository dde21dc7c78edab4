// The computer opponent's level: the sum, capped at 15, of byte terms read from sub-tables 0-4
// of the parameter block by the fight levels, the clock band, the health quarter and lead and
// the teams' losses, plus the matchup byte. The terms go to cpu_level_parts as they are read,
// so a failed look-up leaves the later ones from the previous computation.
#include "gen/tavun_part_13/cpu_level.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_fighter_state.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kBaseLevelRead = 0x8c0e5adc;   // r0 = cpu_base_level, kept at most 7
constexpr u32 kFightLevelRead = 0x8c0e5afa;  // r0 = cpu_fight_level, kept at most 7
constexpr u32 kSideLosses = 0x8c0e5fc0;      // r4 side: r0 = fighters it has lost
constexpr u32 kMatchup = 0x8c0e5fec;         // r4 fighter, r5 opponent: signed matchup byte
constexpr u32 kLevelCap = 15;

// Frame of the level (after pr, 56 bytes).
constexpr u32 kSlotSum = 0, kSlotBase = 4, kSlotFight = 8, kSlotQuarter = 12, kSlotLead = 16,
              kSlotBand = 20, kSlotOwnLost = 24, kSlotOppLost = 28, kSlotMatchup = 32,
              kSlotTable = 36, kSlotActor = 40, kSlotOpponent = 44, kSlotOwnSide = 48,
              kSlotOppSide = 52, kLevelFrame = 56;

u32 slot(Fn& f, u32 s) { return f.ld32(f.r[15] + s); }
u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }
// Adds the unsigned table byte at `index` of the sub-table in the frame to the sum; r0 = it.
void add_term(Fn& f, u32 index) {
    f.r[0] = f.ld8(slot(f, kSlotTable) + index) & 0xff;
    f.st32(f.r[15] + kSlotSum, slot(f, kSlotSum) + f.r[0]);
}
// A byte of cpu_level_parts: set to the term in r0, or with the term in r0 added (wrapping).
void store_part(Fn& f, u32 part) { f.st8(kLevelParts + part, f.r[0]); }
void add_to_part(Fn& f, u32 part) { f.st8(kLevelParts + part, f.ld8(kLevelParts + part) + f.r[0]); }
// A 16-bit health result in r0, sign-extended.
u32 health(const Fn& f) { return u32(s32(s16(f.r[0]))); }
}  // namespace

// pr pushed, then 56 bytes: +0 the sum, +4 base level, +8 fight level, +12 quarter, +16 lead,
// +20 band, +24 own losses, +28 opponent losses, +32 matchup, +36 the current sub-table,
// +40 the fighter, +44 the opponent, +48 own side, +52 opponent side.
TAVUN_FUNCTION(fn_8c0e4e98) {
    constexpr u32 kOpponentFound = 0x8c0e4eb0, kBaseRead = 0x8c0e4ed8, kFightRead = 0x8c0e4ee4,
                  kQuarterRead = 0x8c0e4ef4, kLeadRead = 0x8c0e4f04, kBandRead = 0x8c0e4f10,
                  kOwnLostRead = 0x8c0e4f20, kOppLostRead = 0x8c0e4f30,
                  kMatchupRead = 0x8c0e4f44, kTable0 = 0x8c0e4f58, kTable1 = 0x8c0e4f88,
                  kTable2 = 0x8c0e4fb0, kTable3 = 0x8c0e5000, kTable4 = 0x8c0e5050;
    Fn f(ctx, mem, resume_pc, 0x8c0e4e98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4e98: goto entry;
    case kOpponentFound: goto opponent_found;
    case kBaseRead: goto base_read;
    case kFightRead: goto fight_read;
    case kQuarterRead: goto quarter_read;
    case kLeadRead: goto lead_read;
    case kBandRead: goto band_read;
    case kOwnLostRead: goto own_lost_read;
    case kOppLostRead: goto opp_lost_read;
    case kMatchupRead: goto matchup_read;
    case kTable0: goto table0;
    case kTable1: goto table1;
    case kTable2: goto table2;
    case kTable3: goto table3;
    case kTable4: goto table4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kLevelFrame;
    f.st32(r[15] + kSlotActor, r[4]);
    r[4] = f.ld32(slot(f, kSlotActor) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + kSlotOpponent, r[0]);
    if (slot(f, kSlotOpponent) == 0) {
        r[0] = 0;
        goto done;
    }
    f.st32(r[15] + kSlotOppSide, side_of(f, slot(f, kSlotOpponent)));
    f.st32(r[15] + kSlotOwnSide, side_of(f, slot(f, kSlotActor)));
    f.call(kBaseLevelRead, fn_8c0e5adc, kBaseRead);
base_read:
    f.st32(r[15] + kSlotBase, r[0]);
    f.call(kFightLevelRead, fn_8c0e5afa, kFightRead);
fight_read:
    f.st32(r[15] + kSlotFight, r[0]);
    r[4] = slot(f, kSlotActor);
    f.call(0x8c0e50c8, fn_8c0e50c8, kQuarterRead);
quarter_read:
    f.st32(r[15] + kSlotQuarter, r[0]);
    r[4] = slot(f, kSlotActor);
    f.call(0x8c0e5128, fn_8c0e5128, kLeadRead);
lead_read:
    f.st32(r[15] + kSlotLead, r[0]);
    f.call(0x8c0e5198, fn_8c0e5198, kBandRead);
band_read:
    f.st32(r[15] + kSlotBand, r[0]);
    r[4] = slot(f, kSlotOwnSide);
    f.call(kSideLosses, fn_8c0e5fc0, kOwnLostRead);
own_lost_read:
    f.st32(r[15] + kSlotOwnLost, r[0] & 0xff);
    r[4] = slot(f, kSlotOppSide);
    f.call(kSideLosses, fn_8c0e5fc0, kOppLostRead);
opp_lost_read:
    f.st32(r[15] + kSlotOppLost, r[0] & 0xff);
    r[4] = slot(f, kSlotActor);
    r[5] = slot(f, kSlotOpponent);
    f.call(kMatchup, fn_8c0e5fec, kMatchupRead);
matchup_read:
    f.st32(r[15] + kSlotMatchup, r[0] & 0xff);
    f.st32(r[15] + kSlotSum, 0);
    r[4] = 0;
    f.call(0x8c0bce14, fn_8c0bce14, kTable0);
table0:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotTable, r[0]);
    add_term(f, slot(f, kSlotFight) * 8 + slot(f, kSlotBase));
    store_part(f, 0);
    r[4] = 1;
    f.call(0x8c0bce14, fn_8c0bce14, kTable1);
table1:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotTable, r[0]);
    add_term(f, slot(f, kSlotBase));
    store_part(f, 1);
    r[4] = 2;
    f.call(0x8c0bce14, fn_8c0bce14, kTable2);
table2:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotTable, r[0]);
    add_term(f, slot(f, kSlotBand));
    store_part(f, 2);
    add_term(f, 5 * slot(f, kSlotLead) + slot(f, kSlotBand));
    add_to_part(f, 2);
    r[4] = 3;
    f.call(0x8c0bce14, fn_8c0bce14, kTable3);
table3:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotTable, r[0]);
    add_term(f, slot(f, kSlotQuarter));
    store_part(f, 3);
    add_term(f, 4 * slot(f, kSlotLead) + slot(f, kSlotQuarter));
    add_to_part(f, 3);
    r[4] = 4;
    f.call(0x8c0bce14, fn_8c0bce14, kTable4);
table4:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kSlotTable, r[0]);
    add_term(f, slot(f, kSlotOwnLost) + 3 * slot(f, kSlotOppLost));
    store_part(f, 4);
    r[0] = slot(f, kSlotMatchup);
    store_part(f, 5);
    f.st32(r[15] + kSlotSum, slot(f, kSlotSum) + r[0]);
    r[0] = slot(f, kSlotSum);
    if (s32(r[0]) > s32(kLevelCap)) r[0] = kLevelCap;
done:
    r[15] += kLevelFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 4 bytes: +0 the fighter. Health 84, 56 and 28 start quarters 0, 1 and 2.
TAVUN_FUNCTION(fn_8c0e50c8) {
    constexpr u32 kHealthRead = 0x8c0e50e0;
    Fn f(ctx, mem, resume_pc, 0x8c0e50c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e50c8: goto entry;
    case kHealthRead: goto health_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[4] = f.ld32(f.ld32(r[15]) + actor::kDescriptor);
    f.call(0x8c0a3a18, fn_8c0a3a18, kHealthRead);
health_read:
    r[1] = health(f);
    r[0] = s32(r[1]) >= 84 ? 0 : s32(r[1]) >= 56 ? 1 : s32(r[1]) >= 28 ? 2 : 3;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 12 bytes: +8 the fighter, +4 the opponent, +0 the fighter's health. Without
// an opponent the fighter counts as ahead.
TAVUN_FUNCTION(fn_8c0e5128) {
    constexpr u32 kOpponentFound = 0x8c0e5140, kOwnRead = 0x8c0e5154, kOppRead = 0x8c0e5168;
    Fn f(ctx, mem, resume_pc, 0x8c0e5128);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5128: goto entry;
    case kOpponentFound: goto opponent_found;
    case kOwnRead: goto own_read;
    case kOppRead: goto opp_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[4] = f.ld32(f.ld32(r[15] + 8) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 4, r[0]);
    if (f.ld32(r[15] + 4) == 0) {
        r[0] = 1;
        goto done;
    }
    r[4] = f.ld32(f.ld32(r[15] + 8) + actor::kDescriptor);
    f.call(0x8c0a3a18, fn_8c0a3a18, kOwnRead);
own_read:
    f.st32(r[15], health(f));
    r[4] = f.ld32(f.ld32(r[15] + 4) + actor::kDescriptor);
    f.call(0x8c0a3a18, fn_8c0a3a18, kOppRead);
opp_read:
    r[1] = health(f);
    r[0] = s32(f.ld32(r[15])) > s32(r[1]) ? 1 : 2;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// A leaf: r1 = the clock. 50 seconds and more give band 0, then one band per ten seconds.
TAVUN_FUNCTION(fn_8c0e5198) {
    Fn f(ctx, mem, resume_pc, 0x8c0e5198);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5198: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(kClockGlobal) & 0xffff;
    r[0] = r[1] >= 50 ? 0 : r[1] >= 40 ? 1 : r[1] >= 30 ? 2 : r[1] >= 20 ? 3 : 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e4e98, fn_8c0e4e98, 0x8c0e50c8),
    TAVUN_ROW(0x8c0e50c8, fn_8c0e50c8, 0x8c0e5128),
    TAVUN_ROW(0x8c0e5128, fn_8c0e5128, 0x8c0e5198),
    TAVUN_ROW(0x8c0e5198, fn_8c0e5198, 0x8c0e51ec),
};

}  // namespace orvex::gen
