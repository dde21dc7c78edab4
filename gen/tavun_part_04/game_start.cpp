// The game start-up routine, the frame step, the four saved records (loader, saver, defaults)
// and the debug pause check. Services not translated yet are called through the runtime by
// address.
#include "gen/tavun_part_04/game_start.h"

#include "gen/records/guest_main.h"
#include "gen/tavun_part_00/view_settings.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_06/input_copies.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/scene_script.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_08/palette_load.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_08/texture_readback.h"
#include "gen/tavun_part_09/sound_state.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "gen/tavun_part_10/hit_log.h"
#include "gen/tavun_part_11/char_data_reset.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "gen/tavun_part_12/numbered_files.h"
#include "gen/tavun_part_14/backup_records.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/glyph_uploads.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_entry.h"
#include "gen/tavun_part_14/option_lists.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/menu_hooks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace guest_main;

namespace {

constexpr u32 kTimerGetTicks = 0x8c021dfe;

// Address and size of saved record `id` (1-4).
struct SavedRecord {
    u32 address;
    u32 size;
};
constexpr SavedRecord kRecords[5] = {
    {0, 0}, {kGameSettings, 12}, {kButtonAssignment, 10}, {kRecord3, 160}, {kRecord4, 120}};

}  // namespace

// r8 is the record id of the load loop.
TAVUN_FUNCTION(fn_8c05b18c) {
    Fn f(ctx, mem, resume_pc, 0x8c05b18c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b18c: goto entry;
    case 0x8c05b1a0: goto io_state_done;
    case 0x8c05b1a4: goto c1;
    case 0x8c05b1a8: goto c2;
    case 0x8c05b1ac: goto c3;
    case 0x8c05b1b0: goto c4;
    case 0x8c05b1b4: goto c5;
    case 0x8c05b1b8: goto c6;
    case 0x8c05b1bc: goto backup_started;
    case 0x8c05b1be: goto load_next;
    case 0x8c05b1c0: goto loaded;
    case 0x8c05b1c4: goto defaults_done;
    case 0x8c05b1c8: goto saved;
    case 0x8c05b1cc: goto drawing_loaded;
    case 0x8c05b1d0: goto d1;
    case 0x8c05b1d4: goto d2;
    case 0x8c05b1d8: goto d3;
    case 0x8c05b1dc: goto d4;
    case 0x8c05b1e0: goto d5;
    case 0x8c05b1e4: goto d6;
    case 0x8c05b1e8: goto d7;
    case 0x8c05b1ec: goto d8;
    case 0x8c05b1f0: goto d9;
    case 0x8c05b1f4: goto d10;
    case 0x8c05b1f8: goto d11;
    case 0x8c05b1fc: goto d12;
    case 0x8c05b200: goto d13;
    case 0x8c05b204: goto d14;
    case 0x8c05b208: goto d15;
    case 0x8c05b20c: goto d16;
    case 0x8c05b210: goto d17;
    case 0x8c05b214: goto d18;
    case 0x8c05b218: goto d19;
    case 0x8c05b21c: goto d20;
    case 0x8c05b220: goto d21;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 0, 3);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, 1);
    f.st32(r[15] + 12, 3);
    f.call(0x8c0f99e0, fn_8c0f99e0, 0x8c05b1a0);
io_state_done:
    r[15] += 16;
    r[4] = 0x8c05b668;
    f.call(0x8c0fbb64, fn_8c0fbb64, 0x8c05b1a4);
c1:
    r[4] = 0x8c05bb70;
    f.call(0x8c0fb608, fn_8c0fb608, 0x8c05b1a8);
c2:
    f.call(0x8c0f9944, fn_8c0f9944, 0x8c05b1ac);
c3:
    r[4] = 2;
    f.call(0x8c0f991c, fn_8c0f991c, 0x8c05b1b0);
c4:
    r[4] = 0x1f0;
    f.call(0x8c0f992c, fn_8c0f992c, 0x8c05b1b4);
c5:
    r[4] = 0x8c05b820;
    f.call(0x8c0f9ea4, fn_8c0f9ea4, 0x8c05b1b8);
c6:
    r[4] = kBackupMagic;
    r[5] = kBackupArea;
    f.call(0x8c0f3e4c, fn_8c0f3e4c, 0x8c05b1bc);
backup_started:
    r[8] = 0;
load_next:
    r[4] = r[8];
    f.call(0x8c05b4d8, fn_8c05b4d8, 0x8c05b1c0);
loaded:
    if (r[0] == 0) goto record_done;
    switch (r[8]) {
    case 1: f.call(0x8c05b748, fn_8c05b748, 0x8c05b1c4); break;
    case 2: f.call(0x8c05b7e8, fn_8c05b7e8, 0x8c05b1c4); break;
    case 3: f.call(0x8c05b6a8, fn_8c05b6a8, 0x8c05b1c4); break;
    case 4: f.call(0x8c05b6e6, fn_8c05b6e6, 0x8c05b1c4); break;
    default: break;
    }
defaults_done:
    r[4] = r[8];
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c05b1c8);
saved:
record_done:
    r[8] += 1;
    if (r[8] < 5) {
        f.loop_head(0x8c05b1be);  // not 0x8c05b1bc, the backup call's return
        goto load_next;
    }
    f.call(0x8c091e4c, fn_8c091e4c, 0x8c05b1cc);
drawing_loaded:
    if (r[0] != 0) {
        r[0] = 0xffffffff;
        goto out;
    }
    f.call(0x8c0d9f10, fn_8c0d9f10, 0x8c05b1d0);
d1:
    f.call(0x8c0d9c58, fn_8c0d9c58, 0x8c05b1d4);
d2:
    r[4] = (f.ld8(kGate) & 4) ? 0 : 1;
    f.call(0x8c0fb55c, fn_8c0fb55c, 0x8c05b1d8);
d3:
    f.call(0x8c091ea0, fn_8c091ea0, 0x8c05b1dc);
d4:
    f.call(0x8c092a60, fn_8c092a60, 0x8c05b1e0);
d5:
    f.call(0x8c081530, fn_8c081530, 0x8c05b1e4);
d6:
    f.call(0x8c0b91d4, fn_8c0b91d4, 0x8c05b1e8);
d7:
    f.call(0x8c0bbde4, fn_8c0bbde4, 0x8c05b1ec);
d8:
    r[4] = kSystemTaskHandler;
    r[5] = 0;
    r[6] = 4;
    r[7] = 0;
    r[15] -= 4;
    f.st32(r[15], 0);
    f.call(0x8c07a07c, fn_8c07a07c, 0x8c05b1f0);
d9:
    r[15] += 4;
    f.call(0x8c079850, fn_8c079850, 0x8c05b1f4);
d10:
    f.call(0x8c0b17b0, fn_8c0b17b0, 0x8c05b1f8);
d11:
    r[4] = 32;
    f.call(0x8c0146dc, fn_8c0146dc, 0x8c05b1fc);
d12:
    r[4] = 0xffffffff;
    r[5] = 2048;
    f.call(0x8c0146e2, fn_8c0146e2, 0x8c05b200);
d13:
    f.call(0x8c08d818, fn_8c08d818, 0x8c05b204);
d14:
    f.call(0x8c086ae8, fn_8c086ae8, 0x8c05b208);
d15:
    f.call(0x8c07a1e4, fn_8c07a1e4, 0x8c05b20c);
d16:
    f.st8(kStartupClearedByte, 0);
    f.call(0x8c0f1f76, fn_8c0f1f76, 0x8c05b210);
d17:
    f.call(kTimerGetTicks, timer_get_ticks, 0x8c05b214);
d18:
    r[4] = r[0];
    f.call(0x8c0fc970, fn_8c0fc970, 0x8c05b218);
d19:
    f.call(0x8c0a007c, fn_8c0a007c, 0x8c05b21c);
d20:
    f.call(0x8c0cbfde, fn_8c0cbfde, 0x8c05b220);
d21:
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b404) {
    Fn f(ctx, mem, resume_pc, 0x8c05b404);
    switch (f.at()) {
    case 0x8c05b404: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b40e) {
    static constexpr u32 kSteps[] = {0x8c07ab78, 0x8c0d4784, 0x8c0da0dc, 0x8c0dadfc,
                                     0x8c092cb0, 0x8c079c62, 0x8c079b80, 0x8c092dee,
                                     0x8c086b16, 0x8c0cf4da, 0x8c08d900, 0x8c07aefa};
    constexpr u32 kStepReturn0 = 0x8c05b420;  // return of step k: + 4k
    constexpr u32 kCount = sizeof kSteps / sizeof kSteps[0];
    Fn f(ctx, mem, resume_pc, 0x8c05b40e);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c05b40e: goto entry;
    case 0x8c05b450: goto asked;
    default:
        if ((step = step_at(f.at(), kStepReturn0, kCount)) < 0) return f.miss();
        step += 1;  // the step after the one that returned
        goto steps;
    }
entry:
    f.enter();
    f.push(ctx.pr);
steps:
    for (; step < int(kCount); ++step) f.call_reg(kSteps[step], kStepReturn0 + 4 * step);
    r[1] = f.ld32(kScene) & 0xffff;
    if (r[1] == 0 || r[1] == 1 || r[1] == 0x30e || r[1] == 0x30f) {
        r[0] = 0;
        goto out;
    }
    f.call(0x8c0f62a8, fn_8c0f62a8, 0x8c05b450);
asked:
out:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// Where a record 2 check starts: from its first entry, at its loop head (r8 = the next entry),
// or after a defaults call (r8 = the entry that called it).
enum class ButtonCheck { first, loop_head, after_defaults };

// The record 2 check of the loader and the saver: every entry of 5 or more (unsigned 16-bit)
// writes the defaults, and the check goes on over the new values. r8 walks the entries; the loop
// head polls at `head` and the defaults call returns to `ret`.
void check_buttons(Fn& f, u32 head, u32 ret, ButtonCheck from) {
    u32* r = f.r;
    if (from == ButtonCheck::after_defaults) goto next;
    if (from == ButtonCheck::first) r[8] = 0;
loop:
    r[1] = f.ld16(kButtonAssignment + 2 * r[8]) & 0xffff;
    if (r[1] >= 5) f.call(0x8c05b7e8, fn_8c05b7e8, ret);
next:
    r[8] += 1;
    if (r[8] < 5) {
        f.loop_head(head);
        goto loop;
    }
}

}  // namespace

TAVUN_FUNCTION(fn_8c05b4d8) {
    Fn f(ctx, mem, resume_pc, 0x8c05b4d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b4d8: goto entry;
    case 0x8c05b500: goto loaded;
    case 0x8c05b510: goto check_head;
    case 0x8c05b520: goto defaults_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[0] = 0;
        goto out;
    }
    if (r[4] > 4) goto out;  // not a record: r0 as it stands
    r[5] = kRecords[r[4]].address;
    r[6] = kRecords[r[4]].size;
    r[9] = r[4];
    f.call(0x8c0f4410, fn_8c0f4410, 0x8c05b500);
loaded:
    if (r[9] == 2) {
        f.push(r[0]);
        check_buttons(f, 0x8c05b510, 0x8c05b520, ButtonCheck::first);
        r[0] = f.pop();
    }
    goto out;
check_head:
    check_buttons(f, 0x8c05b510, 0x8c05b520, ButtonCheck::loop_head);
    r[0] = f.pop();
    goto out;
defaults_written:
    check_buttons(f, 0x8c05b510, 0x8c05b520, ButtonCheck::after_defaults);
    r[0] = f.pop();
out:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b5a4) {
    Fn f(ctx, mem, resume_pc, 0x8c05b5a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b5a4: goto entry;
    case 0x8c05b5c0: goto check_head;
    case 0x8c05b5d0: goto defaults_written;
    case 0x8c05b5f0: goto saved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[9] = r[4];
    if (r[9] == 2) check_buttons(f, 0x8c05b5c0, 0x8c05b5d0, ButtonCheck::first);
    goto save;
check_head:
    check_buttons(f, 0x8c05b5c0, 0x8c05b5d0, ButtonCheck::loop_head);
    goto save;
defaults_written:
    check_buttons(f, 0x8c05b5c0, 0x8c05b5d0, ButtonCheck::after_defaults);
save:
    if (r[9] < 1 || r[9] > 4) goto out;
    r[4] = r[9];
    r[5] = kRecords[r[9]].address;
    r[6] = kRecords[r[9]].size;
    f.call(0x8c0f46ec, fn_8c0f46ec, 0x8c05b5f0);
saved:
out:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b668) {
    Fn f(ctx, mem, resume_pc, 0x8c05b668);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b668: goto entry;
    case 0x8c05b674: goto d3;
    case 0x8c05b678: goto d4;
    case 0x8c05b67c: goto s3;
    case 0x8c05b680: goto s4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c05b6a8, fn_8c05b6a8, 0x8c05b674);
d3:
    f.call(0x8c05b6e6, fn_8c05b6e6, 0x8c05b678);
d4:
    r[4] = 3;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c05b67c);
s3:
    r[4] = 4;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c05b680);
s4:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b68c) {
    Fn f(ctx, mem, resume_pc, 0x8c05b68c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b68c: goto entry;
    case 0x8c05b698: goto s3;
    case 0x8c05b69c: goto s4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 3;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c05b698);
s3:
    r[4] = 4;
    f.call(0x8c05b5a4, fn_8c05b5a4, 0x8c05b69c);
s4:
    ctx.pr = f.pop();
    return f.rts();
}

// Ten 16-byte copies with the word block move (r1 destination, r2 source, r0 count); r8 counts.
TAVUN_FUNCTION(fn_8c05b6a8) {
    Fn f(ctx, mem, resume_pc, 0x8c05b6a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b6a8: goto entry;
    case 0x8c05b6b4: goto next;
    case 0x8c05b6c8: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = 0;
next:
    r[1] = kRecord3 + 16 * r[8];
    r[2] = kRecord3Defaults + 16 * r[8];
    r[0] = 16;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c05b6c8);
copied:
    r[8] += 1;
    if (r[8] < 10) {
        f.loop_head(0x8c05b6b4);
        goto next;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Ten 12-byte copies with the byte block move; r8 counts.
TAVUN_FUNCTION(fn_8c05b6e6) {
    Fn f(ctx, mem, resume_pc, 0x8c05b6e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b6e6: goto entry;
    case 0x8c05b6f2: goto next;
    case 0x8c05b70a: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = 0;
next:
    r[1] = kRecord4 + 12 * r[8];
    r[2] = kRecord4Defaults + 12 * r[8];
    r[0] = 12;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c05b70a);
copied:
    r[8] += 1;
    if (r[8] < 10) {
        f.loop_head(0x8c05b6f2);
        goto next;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Record 1 defaults; byte +7 is 0 when byte 1 of the board's five state bytes is 1.
TAVUN_FUNCTION(fn_8c05b748) {
    static constexpr u8 kDefaults[12] = {0, 2, 1, 3, 0, 1, 1, 1, 1, 0, 3, 3};
    Fn f(ctx, mem, resume_pc, 0x8c05b748);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b748: goto entry;
    case 0x8c05b760: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c05b760);
copied:
    for (u32 i = 0; i < 12; ++i) f.st8(kGameSettings + i, kDefaults[i]);
    r[1] = f.ld8(r[15] + 1);
    if (r[1] == 1) f.st8(kGameSettings + 7, 0);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05b7e8) {
    static constexpr u16 kDefaults[5] = {0, 3, 1, 4, 2};
    Fn f(ctx, mem, resume_pc, 0x8c05b7e8);
    switch (f.at()) {
    case 0x8c05b7e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 5; ++i) f.st16(kButtonAssignment + 2 * i, kDefaults[i]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c05aff8) {
    Fn f(ctx, mem, resume_pc, 0x8c05aff8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05aff8: goto entry;
    case 0x8c05b00c: goto refreshed0;
    case 0x8c05b010: goto refreshed1;
    case 0x8c05b014: goto field0;
    case 0x8c05b018: goto field1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c07c620, fn_8c07c620, 0x8c05b00c);
refreshed0:
    r[4] = 1;
    f.call(0x8c07c620, fn_8c07c620, 0x8c05b010);
refreshed1:
    r[4] = 0;
    r[5] = 2;
    f.call(0x8c07c7c2, fn_8c07c7c2, 0x8c05b014);
field0:
    if (r[0] & 0x2000) {
        r[1] = f.ld32(kDebugFlagWords) ^ 0x100;
        f.st32(kDebugFlagWords, r[1]);
    }
    r[1] = f.ld32(kDebugFlagWords);
    if (!(r[1] & 0x100)) {
        r[0] = 1;
        goto out;
    }
    r[4] = 1;
    r[5] = 2;
    f.call(0x8c07c7c2, fn_8c07c7c2, 0x8c05b018);
field1:
    r[0] = (r[0] & 0x2000) ? 1 : 0;
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05aff8, fn_8c05aff8, 0x8c05b098),
    TAVUN_ROW(0x8c05b18c, fn_8c05b18c, 0x8c05b404),
    TAVUN_ROW(0x8c05b404, fn_8c05b404, 0x8c05b40e),
    TAVUN_ROW(0x8c05b40e, fn_8c05b40e, 0x8c05b4d8),
    TAVUN_ROW(0x8c05b4d8, fn_8c05b4d8, 0x8c05b5a4),
    TAVUN_ROW(0x8c05b5a4, fn_8c05b5a4, 0x8c05b668),
    TAVUN_ROW(0x8c05b668, fn_8c05b668, 0x8c05b68c),
    TAVUN_ROW(0x8c05b68c, fn_8c05b68c, 0x8c05b6a8),
    TAVUN_ROW(0x8c05b6a8, fn_8c05b6a8, 0x8c05b6e6),
    TAVUN_ROW(0x8c05b6e6, fn_8c05b6e6, 0x8c05b748),
    TAVUN_ROW(0x8c05b748, fn_8c05b748, 0x8c05b7e8),
    TAVUN_ROW(0x8c05b7e8, fn_8c05b7e8, 0x8c05b820),
};

}  // namespace orvex::gen
