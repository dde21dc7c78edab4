// The name-entry scene (0x30c): the entry sets the name entry up for the qualifying players, the
// wait holds until no player below player_count has an entry pending (the mode step runs the
// entries themselves earlier in each frame), and the exit resets the scene by itself and restores
// the progression routine in the same frame. No scene-root task, no scene change.
#include "gen/records/high_scores.h"
#include "gen/records/scene_program.h"
#include "gen/scene_program.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_14/high_scores.h"
#include "gen/tavun_part_14/scene_programs.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_step;
namespace sp = scene_program;

TAVUN_FUNCTION(fn_8c0ead2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ead2c);
    switch (f.at()) {
    case 0x8c0ead2c: goto entry;
    case 0x8c0ead38: goto scene_set;
    case 0x8c0ead40: goto players_reset;
    case 0x8c0ead48: goto reset;
    case 0x8c0ead50: goto silent;
    case 0x8c0ead58: goto covered;
    case 0x8c0ead60: goto named;
    case 0x8c0ead68: goto set_up;
    case 0x8c0ead70: goto installed;
    default: return f.miss();
    }
entry:
    open_frame(f);
    set_scene(f, sp::kSceneNameEntry, 0x8c0ead38);
scene_set:
    f.call(0x8c095854, fn_8c095854, 0x8c0ead40);
players_reset:
    task_reset(f, 0x8c0ead48);
reset:
    stop_sounds(f, 0x8c0ead50);
silent:
    triangle(f, kBlack, 0x8c0ead58);
covered:
    name_successor(f, sp::kProgression, 0x8c0ead60);
named:
    f.call(0x8c0eae3e, fn_8c0eae3e, 0x8c0ead68);
set_up:
    install(f, 0x8c0ead9c, 0x8c0ead70);
installed:
    close_frame(f);
    return f.rts();
}

// r2 = pending entries (a byte), r3 = the player.
TAVUN_FUNCTION(fn_8c0ead9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ead9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ead9c: goto entry;
    case 0x8c0eada6: goto next_player;
    case 0x8c0eadd8: goto switched;
    case 0x8c0eade0: goto done;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[2] = 0;
    r[3] = 0;
next_player:
    if (r[3] < (f.ld8(game_state::kPlayerCount) & 0xff)) {
        if ((f.ld8(high_scores::kEntryFlags + r[3]) & 3) != 0) r[2] = (r[2] + 1) & 0xff;
        r[3] += 1;
        f.loop_head(0x8c0eada6);
        goto next_player;
    }
    if (r[2] != 0) goto done;
    f.call(0x8c095814, fn_8c095814, 0x8c0eadd8);
switched:
    install(f, 0x8c0eae04, 0x8c0eade0);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0eae04) {
    Fn f(ctx, mem, resume_pc, 0x8c0eae04);
    switch (f.at()) {
    case 0x8c0eae04: goto entry;
    case 0x8c0eae14: goto reset;
    case 0x8c0eae1c: goto silent;
    case 0x8c0eae2c: goto done;
    default: return f.miss();
    }
entry:
    open_frame(f);
    f.st8(game_state::kSceneGate, 0xff);
    task_reset(f, 0x8c0eae14);
reset:
    stop_sounds(f, 0x8c0eae1c);
silent:
    f.st16(high_scores::kSideBits, f.ld16(high_scores::kSideBits) & 0xfffc);
    restore(f, 0x8c0eae2c);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ead2c, fn_8c0ead2c, 0x8c0ead9c),
    TAVUN_ROW(0x8c0ead9c, fn_8c0ead9c, 0x8c0eae04),
    TAVUN_ROW(0x8c0eae04, fn_8c0eae04, 0x8c0eae3e),
};

}  // namespace orvex::gen
