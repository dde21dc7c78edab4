// The rank-mode line on the fight screen (one-player games only) and the advance of rank_mode.
#include "gen/tavun_part_12/rank_mode.h"

#include "gen/records/fight_scene.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// The formatted-text call's six stack words.
constexpr u32 kTextArgs = 24;
constexpr u32 kTextX = 16, kTextY = 28, kTextAdvance = 12;

}  // namespace

TAVUN_FUNCTION(fn_8c0cc1ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc1ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc1ec: goto entry;
    case 0x8c0cc204: goto coloured;
    case 0x8c0cc238: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld8(game_state::kJoinBits) & 3;
    if (r[1] != 1 && r[1] != 2) goto done;
    r[4] = 0xffffffff;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0cc204);
coloured:
    r[15] -= kTextArgs;
    f.st32(r[15] + 0, kTextX);
    f.st32(r[15] + 4, kTextY);
    f.st32(r[15] + 8, f.ld32(kRankModeDepth));
    f.st32(r[15] + 12, kTextAdvance);
    f.st32(r[15] + 16, kRankModeFormat);
    f.st32(r[15] + 20, f.ld8(kRankMode) + 1);
    f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0cc238);
drawn:
    r[15] += kTextArgs;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0cd7b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0cd7b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd7b0: goto entry;
    case 0x8c0cd7bc: goto queried;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3b50, fn_8c0a3b50, 0x8c0cd7bc);
queried:
    if (r[0] == 0) f.st8(kRankMode, f.ld8(kRankMode) + 1);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cc1ec, fn_8c0cc1ec, 0x8c0cc254),
    TAVUN_ROW(0x8c0cd7b0, fn_8c0cd7b0, 0x8c0cd84c),
};

}  // namespace orvex::gen
