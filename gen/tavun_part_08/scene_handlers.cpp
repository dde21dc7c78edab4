// System-task handlers of the restart and message scenes. They run as the handler of the
// system pseudo-task, which outlives the task-system reset they make. r8 = the task record.
#include "gen/tavun_part_08/scene_handlers.h"

#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kStopGameSounds = 0x8c0a0906;
constexpr u32 kFullScreenTriangle = 0x8c010978;  // r4-r6 = the vertex colours
constexpr u32 kBoardFlagClear = 0x8c0f6790;
constexpr u32 kGameStateReset = 0x8c0d9d60;
constexpr u32 kDispatcherHandler = 0x8c0cdb98;
constexpr u32 kDrawResourceSetUp = 0x8c0c86e4;
constexpr u32 kSetTextWord = 0x8c0c8758;
constexpr u32 kDrawText = 0x8c0c8774;  // stack: column, row, format
constexpr u32 kMessageText = 0x8c111378;
constexpr u32 kRestartScene = 5;
constexpr u32 kMessageScene = 6;
}  // namespace

namespace {
// The first handler of both chains: task-system reset, game sounds off, black screen, the
// scene number, (for the message scene) the draw helpers' resources, then the next handler on
// the task's own record. r8 = the task.
template <u32 Self, u32 Scene, u32 Next, bool SetsUpResources>
void clear_for_scene(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0c: goto reset_done;
    case Self + 0x10: goto silent;
    case Self + 0x1c: goto blank;
    case Self + 0x24: goto scene_set;
    case Self + 0x28: goto resources;
    case Self + 0x30: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    f.call(0x8c079850, fn_8c079850, Self + 0x0c);
reset_done:
    f.call(kStopGameSounds, fn_8c0a0906, Self + 0x10);
silent:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(kFullScreenTriangle, fn_8c010978, Self + 0x1c);
blank:
    r[4] = Scene;
    f.call(0x8c0950cc, fn_8c0950cc, Self + 0x24);
scene_set:
    if (SetsUpResources) f.call(kDrawResourceSetUp, fn_8c0c86e4, Self + 0x28);
resources:
    r[4] = Next;
    r[5] = r[8];
    f.call(0x8c079b32, fn_8c079b32, Self + 0x30);
switched:
    r[8] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0951d8) {
    clear_for_scene<0x8c0951d8, kRestartScene, 0x8c09520e, false>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c09525c) {
    clear_for_scene<0x8c09525c, kMessageScene, 0x8c0952b0, true>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c09520e) {
    Fn f(ctx, mem, resume_pc, 0x8c09520e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09520e: goto entry;
    case 0x8c09521a: goto flag_cleared;
    case 0x8c095222: goto state_reset;
    case 0x8c09522e: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    f.call(kBoardFlagClear, fn_8c0f6790, 0x8c09521a);
flag_cleared:
    f.call(kGameStateReset, fn_8c0d9d60, 0x8c095222);
state_reset:
    r[4] = kDispatcherHandler;
    r[5] = r[8];
    f.call(0x8c079b32, fn_8c079b32, 0x8c09522e);
switched:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0952b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0952b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0952b0: goto entry;
    case 0x8c0952ba: goto word_set;
    case 0x8c0952d0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0xffffffff;
    f.call(kSetTextWord, fn_8c0c8758, 0x8c0952ba);
word_set:
    r[15] -= 12;
    f.st32(r[15], 15);
    f.st32(r[15] + 4, 16);
    f.st32(r[15] + 8, kMessageText);
    f.call(kDrawText, fn_8c0c8774, 0x8c0952d0);
drawn:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0951d8, fn_8c0951d8, 0x8c09520e),
    TAVUN_ROW(0x8c09520e, fn_8c09520e, 0x8c09525c),
    TAVUN_ROW(0x8c09525c, fn_8c09525c, 0x8c0952b0),
    TAVUN_ROW(0x8c0952b0, fn_8c0952b0, 0x8c0952da),
};

}  // namespace orvex::gen
