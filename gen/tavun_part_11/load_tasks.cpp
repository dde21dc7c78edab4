// Overlay loading tasks. Frames: the starters push pr under 4 bytes (the creation's stack word,
// 0); the task handlers push pr under 4 bytes holding their TaskRecord. A set-up state of the
// texture load does its work and goes on into its step in the same call. When no task could be
// made, both starters set the load state to 255 and write no task data.
#include "gen/tavun_part_11/load_tasks.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/texture_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

namespace {

constexpr u32 kOverlayTaskName = 0x8c111b60;
constexpr u32 kScriptTaskName = 0x8c111b88;
constexpr u32 kStartDepth = 0x8c0c95b8;      // f32
constexpr u32 kLoadedOverlayValue = 0x8c0c9988;  // f32
constexpr u32 kNoTask = 255;

// The file name and mode of a file step state of the overlay load.
u32 overlay_file(u32 state) {
    switch (state) {
    case 0x21: return 0x8c111b70;
    case 0x31: return 0x8c111b7c;
    case 0x41: return kGlyphTableFile0;
    default: return kGlyphTableFileOther;
    }
}

// State word of a task: its data byte +1.
u32 state_of(Fn& f, u32 task_record) { return f.ld32(task_record + task::kData) + kLoadTaskState; }

}  // namespace

TAVUN_FUNCTION(fn_8c0c9590) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9590);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9590: goto entry;
    case 0x8c0c9604: goto made;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(kGlyphDepth, f.ld32(kStartDepth));
    f.st8(kDrawLoadState, 0);
    for (u32 k = 0; k < 4; ++k) f.st32(kFileBlock + 4 * k, 0);
    f.st32(r[15], 0);
    r[4] = 0x8c0c9634;
    r[5] = kOverlayTaskName;
    r[6] = kLoadTaskList;
    r[7] = kLoadTaskData;
    f.call(0x8c079918, fn_8c079918, 0x8c0c9604);
made:
    if (r[0] == 0) {
        f.st8(kDrawLoadState, kNoTask);
    } else {
        r[1] = f.ld32(r[0] + task::kData);
        f.st8(r[1] + kLoadTaskState, 0);
        f.st8(r[1], 0);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9634) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9634);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9634: goto entry;
    case 0x8c0c9680: goto load_reset;
    case 0x8c0c96a0: goto texture_reset;
    case 0x8c0c96c0: goto file_stepped;
    case 0x8c0c96e0: goto texture_stepped;
    case 0x8c0c9700: goto block_released;
    case 0x8c0c9710: goto set_selected;
    case 0x8c0c9720: goto done;
    case 0x8c0c9740: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[1] = f.ld8(state_of(f, r[4])) & 0xff;
    if (r[1] == 0) {
        f.st8(state_of(f, r[4]), f.ld8(kSettingsByte) == 0 ? 0x20 : 0x30);
        goto done;
    }
    if (r[1] == 0x20 || r[1] == 0x30 || r[1] == 0x40 || r[1] == 0x50) goto load_setup;
    if (r[1] == 0x22 || r[1] == 0x32) goto texture_setup;
    if (r[1] == 0x21 || r[1] == 0x31 || r[1] == 0x41 || r[1] == 0x51) goto file_step;
    if (r[1] == 0x23 || r[1] == 0x33) goto texture_step;
    goto done;
load_setup:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0c9680);
load_reset:
    f.st8(kLoadResult, 0);
    f.st32(kDrawLoadedBlock, 0);
    f.st32(kDrawUnpackedBlock, 0);
    r[2] = state_of(f, f.ld32(r[15]));
    f.st8(r[2], f.ld8(r[2]) + 1);
    goto file_step;
texture_setup:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0c96a0);
texture_reset:
    f.st8(kTextureResult, 0);
    f.st32(kDrawTextureSources, 0);
    f.st32(kDrawTextureEntries, 0);
    f.st8(kTextureSetupDone, 0);
    r[2] = state_of(f, f.ld32(r[15]));
    f.st8(r[2], f.ld8(r[2]) + 1);
    goto texture_step;
file_step:
    r[1] = f.ld8(state_of(f, f.ld32(r[15]))) & 0xff;
    r[4] = overlay_file(r[1]);
    r[5] = r[1] >= 0x40 ? 1 : 0;
    f.call(0x8c0c9ab0, fn_8c0c9ab0, 0x8c0c96c0);
file_stepped:
    f.st8(kLoadResult, r[0]);
    if (r[0] != 1) goto done;
    r[2] = state_of(f, f.ld32(r[15]));
    if ((f.ld8(r[2]) & 0xff) < 0x40) {
        f.st8(r[2], f.ld8(r[2]) + 1);
        goto done;
    }
    f.st32(kGlyphTable, f.ld32(kDrawLoadedBlock));
    f.st32(kDrawLoadedBlock, 0);
    f.st32(kOverlayValue, f.ld32(kLoadedOverlayValue));
    f.st8(kTextStepFlags, 0);
    f.st32(kTextStripKind, 1);
    f.st8(kDrawLoadState, 1);
    r[4] = f.ld32(r[15]);
    f.call(0x8c079a54, fn_8c079a54, 0x8c0c9740);
    goto done;
texture_step:
    r[4] = kFileSet;
    r[5] = kGlyphPaletteBank;
    r[6] = 16;
    r[7] = 0;
    f.call(0x8c0c9b82, fn_8c0c9b82, 0x8c0c96e0);
texture_stepped:
    f.st8(kTextureResult, r[0]);
    if (r[0] != 1) goto done;
    r[2] = state_of(f, f.ld32(r[15]));
    f.st8(r[2], (f.ld8(r[2]) & 0xff) == 0x23 ? 0x40 : 0x50);
    f.st32(kFileBlock, f.ld32(kDrawUnpackedBlock));
    f.st32(kDrawUnpackedBlock, 0);
    r[4] = f.ld32(kFileBlock);
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c9700);
block_released:
    f.st32(kFileBlock, 0);
    r[4] = kFileSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0c9710);
set_selected:
    r[4] = 0;
    r[5] = kGlyphPaletteBank;
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c0c9720);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c99a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c99a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c99a0: goto entry;
    case 0x8c0c99c8: goto made;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st8(kDrawLoadState, 0);
    f.st32(r[15], 0);
    r[4] = 0x8c0c99f4;
    r[5] = kScriptTaskName;
    r[6] = kLoadTaskList;
    r[7] = kLoadTaskData;
    f.call(0x8c079918, fn_8c079918, 0x8c0c99c8);
made:
    if (r[0] == 0) {
        f.st8(kDrawLoadState, kNoTask);
    } else {
        r[1] = f.ld32(r[0] + task::kData);
        f.st8(r[1] + kLoadTaskState, 0);
        f.st8(r[1], 0);
        f.st8(r[1] + kLoadTaskIndex, f.ld32(r[15] + 4));
    }
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c99f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0c99f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c99f4: goto entry;
    case 0x8c0c9a10: goto reset;
    case 0x8c0c9a30: goto named;
    case 0x8c0c9a40: goto stepped;
    case 0x8c0c9a60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[1] = f.ld8(state_of(f, r[4])) & 0xff;
    if (r[1] == 1) goto step;
    if (r[1] != 0) goto done;
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0c9a10);
reset:
    f.st8(kLoadResult, 0);
    f.st32(kDrawLoadedBlock, 0);
    f.st32(kDrawUnpackedBlock, 0);
    f.st8(state_of(f, f.ld32(r[15])), 1);
step:
    r[4] = f.ld8(f.ld32(f.ld32(r[15]) + task::kData) + kLoadTaskIndex);
    f.call(0x8c0c9eec, fn_8c0c9eec, 0x8c0c9a30);
named:
    r[4] = r[0];
    r[5] = 1;
    f.call(0x8c0c9ab0, fn_8c0c9ab0, 0x8c0c9a40);
stepped:
    f.st8(kLoadResult, r[0]);
    if (f.ld8(kLoadResult) != 1) goto done;
    f.st32(kTextScriptTable, f.ld32(kDrawLoadedBlock));
    f.st32(kDrawLoadedBlock, 0);
    f.st32(kScriptFileBlock, f.ld32(kTextScriptTable));
    f.st8(kDrawLoadState, 1);
    r[4] = f.ld32(r[15]);
    f.call(0x8c079a54, fn_8c079a54, 0x8c0c9a60);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9be6) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9be6);
    switch (f.at()) {
    case 0x8c0c9be6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[1] = f.ld8(kDrawLoadState) & 0xff;
    f.r[0] = f.r[1] <= 1 ? f.r[1] : 0xffffffff;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9eec) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9eec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9eec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(kSettingsByte) & 0xff;
    r[0] = f.ld32(kDrawFileNames + 12 * (r[4] & 0xff) + (r[1] == 0 ? 4 : r[1] == 2 ? 8 : 0));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9f94) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9f94);
    switch (f.at()) {
    case 0x8c0c9f94: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kGlyphDepth, fpu::bits(ctx.fr[4]));
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c9590, fn_8c0c9590, 0x8c0c9634),
    TAVUN_ROW(0x8c0c9634, fn_8c0c9634, 0x8c0c99a0),
    TAVUN_ROW(0x8c0c99a0, fn_8c0c99a0, 0x8c0c99f4),
    TAVUN_ROW(0x8c0c99f4, fn_8c0c99f4, 0x8c0c9ab0),
    TAVUN_ROW(0x8c0c9be6, fn_8c0c9be6, 0x8c0c9c20),
    TAVUN_ROW(0x8c0c9eec, fn_8c0c9eec, 0x8c0c9f94),
    TAVUN_ROW(0x8c0c9f94, fn_8c0c9f94, 0x8c0c9fac),
};

}  // namespace orvex::gen
