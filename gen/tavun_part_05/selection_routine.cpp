// The selection routine. r14 = the task; the set-up's pick redraw keeps the player in r13, the
// team slot in r12 and the preset row in r11; the task creation (eight steps, each with call
// sites of its own) keeps the step in r12 and the new work area in r13; the hidden-character
// test keeps its answer in r13. The upload list is called by address.
#include "gen/tavun_part_05/selection_routine.h"

#include "gen/fpu.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/char_picks.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace sel = select_scene;

constexpr u32 kUploadList = 0x8c0cfe40;
constexpr u32 kWhite = 0xffffff;
constexpr u32 kTimerStepFrames = 90;
constexpr u32 kClosingStepFrames = 60;
constexpr u32 kBothDone = 3;
constexpr u32 kPickRandom = 1;
constexpr u32 kPickPreset = 2;
constexpr u32 kRandomMoveMode = 4;
constexpr u32 kHiddenElement = 4;
constexpr u32 kClosingElement = 5;
constexpr u32 kSelTaskList = 12;

// The eight selection tasks: handler, name, work size, player, element draw record of their
// float, and the work layout (0: player task, 1: companion with the float at +8, 2: at +12).
struct SelTask {
    u32 handler, name, size, player, draw_record, layout;
};
constexpr SelTask kSelTasks[8] = {
    {0x8c067c98, 0x8c110558, 28, 0, 94, 0},  {0x8c067c98, 0x8c110560, 28, 1, 104, 0},
    {0x8c069364, 0x8c110568, 12, 0, 108, 1}, {0x8c069364, 0x8c110568, 12, 1, 111, 1},
    {0x8c068e1c, 0x8c110570, 12, 0, 114, 1}, {0x8c068e1c, 0x8c11057c, 12, 1, 115, 1},
    {0x8c068b40, 0x8c110588, 16, 0, 3, 2},   {0x8c068b40, 0x8c110590, 16, 1, 5, 2},
};
constexpr u32 kPlayerTaskFirst = 5;  // u16 +4 (and u8 +13) of player 1's selection task
// The creation of task k returns to kCreated + 16 k, its float read to kFloatRead + 16 k.
constexpr u32 kCreated = 0x8c067200;
constexpr u32 kFloatRead = 0x8c067204;
constexpr u32 kTaskStep = 16;

u32 s16_at(Fn& f, u32 a) { return f.ld16(a); }

// Task create arguments of task k, with the stack word 0.
void create_args(Fn& f, u32 k) {
    u32* r = f.r;
    r[4] = kSelTasks[k].handler;
    r[5] = kSelTasks[k].name;
    r[6] = kSelTaskList;
    r[7] = kSelTasks[k].size;
    r[15] -= 4;
    f.st32(r[15], 0);
}

// r13 = the new task's work area; r4/r5 = the draw record of its float.
void float_args(Fn& f, u32 k) {
    u32* r = f.r;
    r[15] += 4;
    r[13] = f.ld32(r[0] + task::kData);
    r[4] = kSelTasks[k].draw_record;
    r[5] = 0;
}

// The work of task k at r13, fr0 its float.
void fill_work(Fn& f, u32 k) {
    const u32 w = f.r[13];
    const SelTask& t = kSelTasks[k];
    f.st32(w, t.player);
    if (t.layout == 0) {
        const u32 first = t.player == 0 ? 0 : kPlayerTaskFirst;
        f.st16(w + 4, first);
        f.st16(w + 6, 0);
        f.st16(w + 8, 0);
        f.st16(w + 10, 0);
        f.st8(w + 12, 0);
        f.st8(w + 13, f.ld16(w + 4));
        f.st8(w + 19, 0);
        f.fst(0, w + 24);
    } else if (t.layout == 1) {
        f.st16(w + 4, 0);
        f.st16(w + 6, 0);
        f.fst(0, w + 8);
    } else {
        f.st16(w + 8, 0);
        f.st16(w + 10, 0);
        f.fst(0, w + 12);
    }
}

void element_args(Fn& f, u32 element, u32 start) {
    f.r[4] = element;
    f.r[5] = start;
    f.r[6] = 0;
}

}  // namespace

TAVUN_FUNCTION(fn_8c066f5e) {
    Fn f(ctx, mem, resume_pc, 0x8c066f5e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066f5e: goto entry;
    case 0x8c066f84: goto flags_cleared;
    case 0x8c066f8c: goto set_current;
    case 0x8c066f94: goto palette_format;
    case 0x8c066f9c: goto first_upload;
    case 0x8c066fa4: goto second_upload;
    case 0x8c066fac: goto entry_7;
    case 0x8c066fb4: goto entry_12;
    case 0x8c066fbc: goto white;
    case 0x8c066fc4: goto elements_reset;
    case 0x8c066fcc: goto started_1;
    case 0x8c066fd4: goto started_0;
    case 0x8c066fdc: goto started_3;
    case 0x8c066fe4: goto started_2;
    case 0x8c066fec: goto first_event;
    case 0x8c066ff4: goto second_event;
    case 0x8c067010: goto pick_player;
    case 0x8c067018: goto row_drawn;
    case 0x8c067030: goto pick_slot;
    case 0x8c067048: goto moved;
    case 0x8c067104: goto element_0_asked;
    case 0x8c067304: goto hidden_asked;
    case 0x8c06730c: goto element_4_asked;
    case 0x8c067314: goto hidden_shown;
    case 0x8c06731c: goto hidden_shown;
    case 0x8c067324: goto last_second;
    case 0x8c06732c: goto timed_out;
    case 0x8c067334: goto both_done;
    case 0x8c067404: goto faded;
    case 0x8c06740c: goto closing_started;
    case 0x8c067504: goto element_5_asked;
    case 0x8c067604: goto done;
    default:
        if (step_at(f.at(), kCreated, 8, kTaskStep) >= 0) goto created;
        if (step_at(f.at(), kFloatRead, 8, kTaskStep) >= 0) goto float_read;
        return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[0] = f.ld32(sel::kSelPhase);
    if (r[0] == sel::kPhaseSetUp) goto set_up;
    if (r[0] == sel::kPhaseWaitElement) goto wait_element;
    if (r[0] == sel::kPhaseCreateTasks) goto create_tasks;
    if (r[0] == sel::kPhaseSelect) goto select;
    if (r[0] == sel::kPhaseClosing) goto closing;
    if (r[0] == sel::kPhaseCloseElement) goto close_element;
    if (r[0] == sel::kPhaseWaitClose) goto wait_close;
    if (r[0] == sel::kPhaseDone) goto finished;
    goto done;

set_up:
    f.call(0x8c095750, fn_8c095750, 0x8c066f84);
flags_cleared:
    r[4] = sel::kSelTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c066f8c);
set_current:
    r[4] = 0;
    f.call(0x8c012530, fn_8c012530, 0x8c066f94);
palette_format:
    r[4] = 256;
    r[5] = 256;
    r[6] = f.ld32(sel::kSelDataBlock);
    f.call(kUploadList, fn_8c0cfe40, 0x8c066f9c);
first_upload:
    r[4] = 512;
    r[5] = 256;
    r[6] = f.ld32(sel::kSelDataBlock) + 2560;
    f.call(kUploadList, fn_8c0cfe40, 0x8c066fa4);
second_upload:
    r[4] = 7;
    r[5] = 16;
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c066fac);
entry_7:
    r[4] = 12;
    r[5] = 32;
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c066fb4);
entry_12:
    r[4] = kWhite;
    r[5] = kWhite;
    r[6] = kWhite;
    f.call(0x8c010978, fn_8c010978, 0x8c066fbc);
white:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c066fc4);
elements_reset:
    element_args(f, 1, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c066fcc);
started_1:
    element_args(f, 0, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c066fd4);
started_0:
    element_args(f, 3, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c066fdc);
started_3:
    element_args(f, 2, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c066fe4);
started_2:
    r[4] = 0x40a;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c066fec);
first_event:
    r[4] = 0x164;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c066ff4);
second_event:
    for (u32 p = 0; p < 4; ++p)
        for (u32 j = 0; j < player::kSlotCount; ++j) f.st16(sel::kPicks + sel::kPicksPerPlayer * p + 2 * j, 255);
    r[13] = 0;
pick_player:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c067018);
row_drawn:
    scaled_random(f, sel::kPresetRowScale);
    r[11] = ctx.fpul;
    if (f.ld8(player::record(r[13]) + player::kFlags50) & player::kKeepPicks) goto next_player;
    r[12] = 0;
pick_slot:
    r[0] = f.ld8(player::team_slot(r[13], r[12]) + player::kSlotCharId) & 0xff;
    if (r[0] == player::kNoChar) goto next_slot;
    r[1] = f.ld8(player::team_slot(r[13], r[12]) + player::kSlotPickMode) & 0xff;
    if (r[1] == kPickPreset) {
        f.st8(player::team_slot(r[13], r[12]) + player::kSlotCharId,
              f.ld8(sel::kTeamPresets + 3 * r[11] + r[12]));
        goto next_slot;
    }
    if (r[1] != kPickRandom) goto next_slot;
    r[4] = r[13];
    r[5] = r[0];
    r[6] = kRandomMoveMode;
    f.call(0x8c0679f0, fn_8c0679f0, 0x8c067048);
moved:
    f.st8(player::team_slot(r[13], r[12]) + player::kSlotCharId, r[0]);
next_slot:
    r[12] += 1;
    if (r[12] < player::kSlotCount) {
        f.loop_head(0x8c067030);
        goto pick_slot;
    }
next_player:
    r[13] += 1;
    if (r[13] < player::kRecordCount) {
        f.loop_head(0x8c067010);
        goto pick_player;
    }
    f.st32(sel::kSelPhase, sel::kPhaseWaitElement);
    goto done;

wait_element:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c067104);
element_0_asked:
    if (r[0] == 0) goto done;
    f.st32(sel::kSelPhase, sel::kPhaseCreateTasks);
create_tasks:
    r[12] = 0;
create_task:
    create_args(f, r[12]);
    f.call(0x8c079918, fn_8c079918, kCreated + 16 * r[12]);
created:
    float_args(f, r[12]);
    f.call(0x8c0610ec, fn_8c0610ec, kFloatRead + 16 * r[12]);
float_read:
    fill_work(f, r[12]);
    r[12] += 1;
    if (r[12] < 8) goto create_task;
    f.st32(sel::kSelPhase, sel::kPhaseSelect);
    goto done;

select:
    f.call(0x8c0676c0, fn_8c0676c0, 0x8c067304);
hidden_asked:
    r[13] = r[0];
    r[4] = kHiddenElement;
    r[5] = 0;
    f.call(0x8c0617a4, fn_8c0617a4, 0x8c06730c);
element_4_asked:
    if (r[13] != 0 && r[0] == 0) {
        element_args(f, kHiddenElement, 1);
        f.call(0x8c06154c, fn_8c06154c, 0x8c067314);
    } else if (r[13] == 0 && r[0] != 0) {
        r[4] = kHiddenElement;
        r[5] = 0;
        f.call(0x8c061622, fn_8c061622, 0x8c06731c);
    }
hidden_shown:
    f.st16(sel::kSelTimerFrames, s16_at(f, sel::kSelTimerFrames) - 1);
    if (s32(s16_at(f, sel::kSelTimerFrames)) < 0) {
        f.st16(sel::kSelTimerFrames, kTimerStepFrames);
        f.st16(sel::kSelTimer, s16_at(f, sel::kSelTimer) - 1);
    }
    if (s16_at(f, sel::kSelTimer) != 0 || s16_at(f, sel::kSelTimerFrames) != 0) goto last_second;
    f.call(0x8c095800, fn_8c095800, 0x8c067324);
last_second:
    if (s32(s16_at(f, sel::kSelTimer)) >= 0) goto expired;
    f.call(0x8c095800, fn_8c095800, 0x8c06732c);
timed_out:
    f.st16(sel::kTimeOver, 1);
    f.st16(sel::kSelTimer, 0);
expired:
    if ((f.ld8(sel::kDoneBits) & 0xff) != kBothDone) goto done;
    f.call(0x8c095800, fn_8c095800, 0x8c067334);
both_done:
    f.st16(sel::kOrderWaitFrames, kClosingStepFrames);
    f.st16(sel::kOrderWaitSeconds, 0);
    f.st16(sel::kTimeOver, 0);
    f.st32(sel::kSelPhase, sel::kPhaseClosing);
    goto done;

closing:
    f.st16(sel::kOrderWaitFrames, s16_at(f, sel::kOrderWaitFrames) - 1);
    if (s32(s16_at(f, sel::kOrderWaitFrames)) < 0) {
        f.st16(sel::kOrderWaitFrames, kClosingStepFrames);
        f.st16(sel::kOrderWaitSeconds, s16_at(f, sel::kOrderWaitSeconds) - 1);
    }
    if (s32(s16_at(f, sel::kOrderWaitSeconds)) < 0) {
        f.st16(sel::kTimeOver, 1);
        f.st16(sel::kOrderWaitSeconds, 0);
    }
    if (s16_at(f, sel::kTimeOver) != 0) f.st32(sel::kSelPhase, sel::kPhaseCloseElement);
    goto done;

close_element:
    f.call(0x8c0a1d8e, fn_8c0a1d8e, 0x8c067404);
faded:
    element_args(f, kClosingElement, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c06740c);
closing_started:
    f.st32(sel::kSelPhase, sel::kPhaseWaitClose);
    goto done;

wait_close:
    r[4] = kClosingElement;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c067504);
element_5_asked:
    if (r[0] != 0) f.st32(sel::kSelPhase, sel::kPhaseDone);
    goto done;

finished:
    f.st32(sel::kSelDone, 1);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c067604);
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 walks the image words.
TAVUN_FUNCTION(fn_8c067658) {
    Fn f(ctx, mem, resume_pc, 0x8c067658);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c067658: goto entry;
    case 0x8c067660: goto image;
    case 0x8c067668: goto image_freed;
    case 0x8c067674: goto textures_released;
    case 0x8c06767c: goto data_freed;
    case 0x8c067684: goto groups_released;
    case 0x8c06768c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
image:
    r[4] = sel::kSelImages + 4 * r[14];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c067668);
image_freed:
    r[14] += 1;
    if (r[14] < sel::kSelImageCount) {
        f.loop_head(0x8c067660);
        goto image;
    }
    r[4] = sel::kSelTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c067674);
textures_released:
    r[4] = sel::kSelDataBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c06767c);
data_freed:
    f.call(0x8c060e54, fn_8c060e54, 0x8c067684);
groups_released:
    f.call(0x8c0bec9c, fn_8c0bec9c, 0x8c06768c);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c066f5e, fn_8c066f5e, 0x8c067658),
    TAVUN_ROW(0x8c067658, fn_8c067658, 0x8c0676c0),
};

}  // namespace orvex::gen
