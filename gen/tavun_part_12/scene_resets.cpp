// The scene resets. Both forms run the same eleven steps; the long form adds four table resets.
#include "gen/tavun_part_12/scene_resets.h"

#include "gen/records/scene_flow.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_08/texture_readback.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_14/load_machine.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_flow;

constexpr u32 kLoadCountsCopy = 0x8c091e38;
constexpr u32 kLoadTableReset = 0x8c091ea0;
constexpr u32 kUpdateQueueReset = 0x8c092a60;
constexpr u32 kPaletteListReset = 0x8c0cfde6;
constexpr u32 kTable25b254Reset = 0x8c092cb0;

// One body for both rows; the calls return to Self + 0x0c ... Self + 0x70.
template <u32 Self, bool Long>
void scene_reset(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0c: goto cleared;
    case Self + 0x14: goto tasks_reset;
    case Self + 0x1c: goto stream_stopped;
    case Self + 0x24: goto sounds_stopped;
    case Self + 0x2c: goto slots_released;
    case Self + 0x34: goto loader_reset;
    case Self + 0x50: goto counts_copied;
    case Self + 0x58: goto load_table_reset;
    case Self + 0x60: goto queue_reset;
    case Self + 0x68: goto palettes_reset;
    case Self + 0x70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, Self + 0x0c);
cleared:
    f.call(0x8c079850, fn_8c079850, Self + 0x14);
tasks_reset:
    f.call(0x8c0a2038, fn_8c0a2038, Self + 0x1c);
stream_stopped:
    f.call(0x8c0a0906, fn_8c0a0906, Self + 0x24);
sounds_stopped:
    f.call(0x8c0a9c54, fn_8c0a9c54, Self + 0x2c);
slots_released:
    f.call(0x8c0f3bf4, fn_8c0f3bf4, Self + 0x34);
loader_reset:
    r[1] = 0;
    f.st8(kLoadByteB0ac, r[1]);
    f.st8(kStreamLoadState, r[1]);
    r[1] = 0xffffffff;
    f.st32(kTextureLoadState, r[1]);
    f.st32(kTileLoadPhase, r[1]);
    f.call(kLoadCountsCopy, fn_8c091e38, Self + 0x50);
counts_copied:
    if (!Long) goto done;
    f.call(kLoadTableReset, fn_8c091ea0, Self + 0x58);
load_table_reset:
    f.call(kUpdateQueueReset, fn_8c092a60, Self + 0x60);
queue_reset:
    f.call(kPaletteListReset, fn_8c0cfde6, Self + 0x68);
palettes_reset:
    f.call(kTable25b254Reset, fn_8c092cb0, Self + 0x70);
done:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0db304) { scene_reset<0x8c0db304, false>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0db380) { scene_reset<0x8c0db380, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0db304, fn_8c0db304, 0x8c0db380),
    TAVUN_ROW(0x8c0db380, fn_8c0db380, 0x8c0db424),
};

}  // namespace orvex::gen
