// The team progress check: with fight_flags bit 16 or 17 set, a side whose member now fighting
// is in team state 9 (and passes the team test) or stands in action 0 as its own character in
// state 2 is counted in team_progress, once between two team preparations.
#include "gen/tavun_part_06/team_progress.h"

#include "gen/records/actor_context.h"
#include "gen/records/fighter_gauges.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_09/side_team.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace team_state;

namespace {

constexpr u32 kCountProgress = 0x8c0aab68;  // r4 the team task: team_progress[side] + 1, latched

// The ActorRecord of the member at fighting-order position r2 of PlayerRecord r1, in r0.
void member_in_order(Fn& f) {
    u32* r = f.r;
    r[0] = f.ld8(r[1] + game_state::kOrder + r[2]) & 0xff;
    r[0] = f.ld32(r[1] + game_state::kFighterContext + 4 * r[0]);
    r[0] = f.ld32(r[0] + actor_context::kTaskData);
}
bool knocked_out(Fn& f) {
    return (f.ld8(f.r[0] + fighter_gauges::kGaugeState) & fighter_gauges::kKnockedOut) != 0;
}

}  // namespace

// Pushes pr and r4. r5 = the TeamStateRecord, r1 = the side's PlayerRecord, r7 = point, r6 =
// the state s; the team test walks r2 over the fighting order up to r3 = the team size.
TAVUN_FUNCTION(fn_8c074824) {
    Fn f(ctx, mem, resume_pc, 0x8c074824);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c074824: goto entry;
    case 0x8c074880: goto first_test;
    case 0x8c0748f0: goto second_test;
    case 0x8c074a40: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[5] = f.ld32(r[4] + actor_context::kTaskData);
    if (!(f.ld32(fighter_gauges::kFightFlags) & kTeamProgressBits)) goto not_counted;
    r[0] = f.ld8(r[5] + kSide) & 0xff;
    r[1] = game_state::player_record(r[0]);
    r[7] = f.ld8(r[1] + game_state::kPoint) & 0xff;
    r[6] = f.ld8(r[5] + kState + r[7]) & 0xff;
    if (!(f.ld32(fighter_gauges::kFightFlags) & kTeamTestBit)) goto tested_once;
    // Team test: member 0 standing passes; knocked out, every other member must be too.
    r[2] = 0;
    member_in_order(f);
    if (!knocked_out(f)) goto tested_once;
    r[3] = f.ld8(r[1] + game_state::kSize) & 0xff;
    r[2] = 1;
first_test:
    if (r[2] < r[3]) {
        member_in_order(f);
        if (!knocked_out(f)) goto not_counted;
        r[2] += 1;
        f.loop_head(0x8c074880);
        goto first_test;
    }
tested_once:
    if (r[6] == kStateTeamDown) {
        r[2] = 0;
        member_in_order(f);
        if (!knocked_out(f)) goto count;
        r[3] = f.ld8(r[1] + game_state::kSize) & 0xff;
        r[2] = 1;
        goto second_test;
    }
    if (r[6] != kStateStanding) goto not_counted;
    r[0] = f.ld32(r[1] + game_state::kFighterContext + 4 * r[7]);
    r[0] = f.ld32(r[0] + actor_context::kTaskData);
    if ((f.ld16(r[0] + actor::kActionId) & 0xffff) != 0) goto not_counted;
    r[2] = f.ld8(r[1] + game_state::kTeamSlots + game_state::kTeamSlotSize * r[7] + actor_context::kSlotCharId);
    if ((f.ld16(r[0] + actor::kCharId) & 0xffff) != (r[2] & 0xff)) goto not_counted;
    goto count;
second_test:
    if (r[2] < r[3]) {
        member_in_order(f);
        if (!knocked_out(f)) goto not_counted;
        r[2] += 1;
        f.loop_head(0x8c0748f0);
        goto second_test;
    }
count:
    r[4] = f.ld32(r[15]);
    f.call(kCountProgress, fn_8c0aab68, 0x8c074a40);
counted:
    r[0] = 1;
    goto done;
not_counted:
    r[0] = 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c074824, fn_8c074824, 0x8c074ae8),
};

}  // namespace orvex::gen
