// The fight music follows one player's team group: the first picking human of a two-player game,
// else the first player that is not human. With r4 = 0 the music changes in every fight but the
// final (rank 7); otherwise only in the final.
#include "gen/tavun_part_12/fight_music.h"

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/team_groups.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kGroupsByMember = 18;  // team groups 18-20 take the named member's group
constexpr u32 kGroupsEnd = 21;

}  // namespace

// r14 the case, r13 the player, then the music table entry.
TAVUN_FUNCTION(fn_8c0cbea0) {
    Fn f(ctx, mem, resume_pc, 0x8c0cbea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cbea0: goto entry;
    case 0x8c0cbf1c: goto have_group;
    case 0x8c0cbf30: goto have_index;
    case 0x8c0cbf60: goto stopped;
    case 0x8c0cbf70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    if ((f.ld8(game_state::kJoinBits) & 3) == 3) {
        for (u32 i = 0; i < player::kRecordCount; ++i) {
            if ((f.ld8(player::record(i) + player::kHuman) & 0xff) == 1 &&
                (f.ld8(fight_scene::kPlayerPickBits) & (1u << i)) != 0) {
                r[13] = i;
                break;
            }
        }
    } else {
        for (u32 i = 0; i < player::kRecordCount; ++i) {
            if ((f.ld8(player::record(i) + player::kHuman) & 0xff) != 1) {
                r[13] = i;
                break;
            }
        }
    }
    r[4] = r[13];
    f.call(0x8c0a396a, fn_8c0a396a, 0x8c0cbf1c);
have_group:
    r[0] &= 0xff;
    if (r[0] >= kGroupsByMember && r[0] < kGroupsEnd) {
        r[4] = r[13];
        f.call(0x8c0a4b98, fn_8c0a4b98, 0x8c0cbf30);
    }
have_index:
    r[13] = f.ld16(fight_scene::kMusicTable + 2 * (r[0] & 0xff));
    r[1] = f.ld8(game_state::kRank) & 0xff;
    if ((r[14] != 0) != (r[1] == fight_scene::kRankOfFinal)) goto done;
    f.call(0x8c0a2038, fn_8c0a2038, 0x8c0cbf60);
stopped:
    r[4] = fight_scene::kMusicRequest | (r[13] & 0xff);
    f.call(0x8c0a1e8c, fn_8c0a1e8c, 0x8c0cbf70);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cbea0, fn_8c0cbea0, 0x8c0cbfde),
};

}  // namespace orvex::gen
