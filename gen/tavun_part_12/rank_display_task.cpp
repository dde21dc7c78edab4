// The rank display task. Its loading program reads and unpacks the two packed files, sets up
// their textures, waits for the texture set and the data set and registers element group 0;
// its presentation program shows the two rank entries as a fixed element sequence. Both move
// on through the step byte and run once per frame with r4 = the task (kept in r14).
#include "gen/tavun_part_12/rank_display_task.h"

#include "gen/fpu.h"
#include "gen/records/char_data.h"
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_flow;

constexpr u32 kUnpack = 0x8c0ebeec;           // packed block (first word the size) to a new block
constexpr u32 kTextureSetRegister = 0x8c091f22;
constexpr u32 kTextureSetIdle = 0x8c091e82;   // r0 = 1 when no texture-set load is in progress
constexpr u32 kTextureControl = 0x40800000;
constexpr u32 kFirstTextureNumber = 16;
constexpr u32 kWhite = 0x00ffffff;

}  // namespace

// Loading program. Frame: r14, r13, pr, then the loaded file's block word at r15.
TAVUN_FUNCTION(fn_8c0d971c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d971c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d971c: goto entry;
    case 0x8c0d9740: goto ramp_set;
    case 0x8c0d9750: goto load_next;
    case 0x8c0d9760: goto loaded;
    case 0x8c0d9768: goto unpacked;
    case 0x8c0d9770: goto file_freed;
    case 0x8c0d9790: goto fill_next;
    case 0x8c0d97a0: goto filled;
    case 0x8c0d97c0: goto registered;
    case 0x8c0d97d0: goto load_state_read;
    case 0x8c0d97dc: goto first_freed;
    case 0x8c0d97e4: goto second_freed;
    case 0x8c0d97f0: goto slots_reset;
    case 0x8c0d97f8: goto held_cleared;
    case 0x8c0d9800: goto done;
    case 0x8c0d9810: goto data_set_polled;
    case 0x8c0d9820: goto group_registered;
    case 0x8c0d9828: goto data_held_cleared;
    case 0x8c0d9834: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[0] = f.ld8(kRankDisplayStep) & 0xff;
    switch (r[0]) {
    case 0: goto step_ramp;
    case 1: goto step_files;
    case 2: goto step_textures;
    case 3: goto step_register;
    case 4: goto step_wait_textures;
    case 5: goto step_data_set;
    default: goto done;
    }

step_ramp:  // float field of element records 1-100: 0, s, 2 s, ...
    r[4] = 1;
    r[5] = 100;
    ctx.fr[4] = 0.0f;
    f.fld(5, kRankStepValue);
    f.call(0x8c061084, fn_8c061084, 0x8c0d9740);
ramp_set:
    r[1] = 1;
    f.st8(kRankDisplayStep, r[1]);

step_files:  // r13 = file index; a file that fails to load is not unpacked and leaves block 0
    r[13] = 0;
load_next:
    r[4] = f.ld32(kRankDisplayFiles + 4 * r[13]);
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c0d9760);
loaded:
    f.st32(r[15], r[0]);
    if (r[0] == 0) {
        f.st32(kRankDisplayBlocks + 4 * r[13], r[0]);
        goto file_freed;
    }
    r[4] = r[0];
    f.call(kUnpack, fn_8c0ebeec, 0x8c0d9768);
unpacked:
    f.st32(kRankDisplayBlocks + 4 * r[13], r[0]);
    r[4] = r[15];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d9770);
file_freed:
    r[13] += 1;
    if (r[13] < 2) {
        f.loop_head(0x8c0d9750);
        goto load_next;
    }

step_textures:  // texture entry r13: data block, control word, texture number 16 + r13
    r[13] = 0;
fill_next:
    r[4] = kRankDisplayTextures + kTextureEntrySize * r[13];
    r[5] = f.ld32(kRankDisplayBlocks + 4 * r[13]);
    r[6] = kFirstTextureNumber + r[13];
    r[7] = kTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0d97a0);
filled:
    r[13] += 1;
    if (r[13] < 2) {
        f.loop_head(0x8c0d9790);
        goto fill_next;
    }
    goto next_step;

step_register:
    r[4] = kRankDisplayTextureSet;
    f.call(kTextureSetRegister, fn_8c091f22, 0x8c0d97c0);
registered:
    goto next_step;

step_wait_textures:
    f.call(kTextureSetIdle, fn_8c091e82, 0x8c0d97d0);
load_state_read:
    if (r[0] == 0) goto done;
    r[4] = kRankDisplayBlocks;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d97dc);
first_freed:
    r[4] = kRankDisplayBlocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d97e4);
second_freed:
    r[0] = (f.ld8(kRankDisplayStep) + 1) & 0xff;
    f.st8(kRankDisplayStep, r[0]);
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0d97f0);
slots_reset:
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0d97f8);
held_cleared:
    f.call(0x8c060b48, fn_8c060b48, 0x8c0d9800);
    goto done;

step_data_set:
    r[4] = kRankDisplayDataSet;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c0d9810);
data_set_polled:
    if ((r[0] & 0xffff) == 0) goto done;
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = kRankDisplayTextureSet;
    r[7] = 0;
    f.push(r[5]);
    f.call(0x8c060d00, fn_8c060d00, 0x8c0d9820);
group_registered:
    r[15] += 4;
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0d9828);
data_held_cleared:
    r[1] = 0;
    f.st8(kRankDisplayStep, r[1]);
    r[4] = 0x8c0d992a;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d9834);
    goto done;

next_step:
    r[0] = (f.ld8(kRankDisplayStep) + 1) & 0xff;
    f.st8(kRankDisplayStep, r[0]);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Presentation program. Frame: r14, pr, then element tables A (r15) and B (r15 + 44), copied
// from the guest data at every call. Elements start with r5 = 1 in group 0.
TAVUN_FUNCTION(fn_8c0d992a) {
    Fn f(ctx, mem, resume_pc, 0x8c0d992a);
    u32* r = f.r;
    constexpr u32 kTableBytes = 4 * kRankElementCount;
    switch (f.at()) {
    case 0x8c0d992a: goto entry;
    case 0x8c0d9940: goto copied_a;
    case 0x8c0d994c: goto copied_b;
    case 0x8c0d9960: goto s0_flags;
    case 0x8c0d9968: goto s0_white;
    case 0x8c0d9970: goto s0_records;
    case 0x8c0d9978: goto s0_started;
    case 0x8c0d9980: goto s1_tested;
    case 0x8c0d9988: goto s1_reset;
    case 0x8c0d9990: goto s2_started;
    case 0x8c0d9998: goto s3_tested;
    case 0x8c0d99a0: goto s3_reset;
    case 0x8c0d99a8: goto s4_started;
    case 0x8c0d99b0: goto s5_tested;
    case 0x8c0d99b8: goto s5_reset;
    case 0x8c0d99c0: goto s5_black;
    case 0x8c0d99c8: goto s16_white;
    case 0x8c0d99d0: goto s16_records;
    case 0x8c0d99d8: goto s16_started;
    case 0x8c0d99e0: goto s17_tested;
    case 0x8c0d99e8: goto s17_reset;
    case 0x8c0d99f0: goto s18_started;
    case 0x8c0d99f8: goto s19_tested;
    case 0x8c0d9a00: goto s19_reset;
    case 0x8c0d9a08: goto s20_started;
    case 0x8c0d9a10: goto s21_tested;
    case 0x8c0d9a18: goto s21_black;
    case 0x8c0d9a20: goto s21_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 2 * kTableBytes;
    r[14] = r[4];
    r[0] = kTableBytes;
    r[1] = r[15];
    r[2] = kRankElementsA;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0d9940);
copied_a:
    r[0] = kTableBytes;
    r[1] = r[15] + kTableBytes;
    r[2] = kRankElementsB;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0d994c);
copied_b:
    r[0] = f.ld8(kRankDisplayStep) & 0xff;
    switch (r[0]) {
    case 0: goto s0;
    case 1: goto s1;
    case 2: goto s2;
    case 3: goto s3;
    case 4: goto s4;
    case 5: goto s5;
    case 16: goto s16;
    case 17: goto s17;
    case 18: goto s18;
    case 19: goto s19;
    case 20: goto s20;
    case 21: goto s21;
    case 32: goto s32;
    default: goto done;
    }

s0:
    f.call(0x8c095750, fn_8c095750, 0x8c0d9960);
s0_flags:
    r[4] = kWhite;
    r[5] = kWhite;
    r[6] = kWhite;
    f.call(0x8c010978, fn_8c010978, 0x8c0d9968);
s0_white:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d9970);
s0_records:
    r[4] = 24;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d9978);
s0_started:
    r[0] = 1;
    goto set_step;

s1:
    r[4] = 24;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d9980);
s1_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d9988);
s1_reset:
    r[0] = 2;
    f.st8(kRankDisplayStep, r[0]);
s2:
    r[4] = f.ld32(r[15] + 4 * (f.ld8(kRankEntry1) & 0xff));
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d9990);
s2_started:
    r[0] = 3;
    goto set_step;

s3:
    r[4] = f.ld32(r[15] + 4 * (f.ld8(kRankEntry1) & 0xff));
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d9998);
s3_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d99a0);
s3_reset:
    r[0] = 4;
    f.st8(kRankDisplayStep, r[0]);
s4:
    r[4] = 25;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d99a8);
s4_started:
    r[0] = 5;
    goto set_step;

s5:
    r[4] = 25;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d99b0);
s5_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d99b8);
s5_reset:
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d99c0);
s5_black:
    r[0] = 16;
    f.st8(kRankDisplayStep, r[0]);
s16:
    r[4] = kWhite;
    r[5] = kWhite;
    r[6] = kWhite;
    f.call(0x8c010978, fn_8c010978, 0x8c0d99c8);
s16_white:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d99d0);
s16_records:
    r[4] = 11;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d99d8);
s16_started:
    r[0] = 17;
    goto set_step;

s17:
    r[4] = 11;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d99e0);
s17_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d99e8);
s17_reset:
    r[0] = 18;
    f.st8(kRankDisplayStep, r[0]);
s18:
    r[4] = f.ld32(r[15] + kTableBytes + 4 * (f.ld8(kRankEntry2) & 0xff));
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d99f0);
s18_started:
    r[0] = 19;
    goto set_step;

s19:
    r[4] = f.ld32(r[15] + kTableBytes + 4 * (f.ld8(kRankEntry2) & 0xff));
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d99f8);
s19_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d9a00);
s19_reset:
    r[0] = 20;
    f.st8(kRankDisplayStep, r[0]);
s20:
    r[4] = 12;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d9a08);
s20_started:
    r[0] = 21;
    goto set_step;

s21:
    r[4] = 12;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d9a10);
s21_tested:
    if (r[0] == 0) goto done;
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0d9a18);
s21_black:
    f.call(0x8c061388, fn_8c061388, 0x8c0d9a20);
s21_reset:
    r[0] = 32;
    f.st8(kRankDisplayStep, r[0]);
s32:
    r[0] = 1;
    f.st8(kRankDisplayDone, r[0]);
    goto done;

set_step:
    f.st8(kRankDisplayStep, r[0]);
done:
    r[15] += 2 * kTableBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d971c, fn_8c0d971c, 0x8c0d992a),
    TAVUN_ROW(0x8c0d992a, fn_8c0d992a, 0x8c0d9bdc),
};

}  // namespace orvex::gen
