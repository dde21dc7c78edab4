// The loading task of scene 0x308: the tally, five picture files loaded and unpacked, their
// images turned into texture entries and image records, the texture set queued, the element data
// and the table block loaded, two draw-helper tasks started and waited for; then the task is
// handed to the scene's element-manager routine. One step per frame on scene308_step, except
// that steps 0, 6 and 8 go straight on into the next.
//
// A picture block that failed to load (word 0) is skipped: it adds no entry and its grid is
// 0 x 0. No entry is made past the 64 the tables hold. Valid data is handled as the guest does.
#include "gen/tavun_part_12/scene308_loading.h"

#include "gen/records/char_data.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/load_tasks.h"
#include "gen/tavun_part_12/score_tally.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = scene_tasks;
namespace ld = scene_tasks::scene308_load;
namespace tl = scene_tasks::score_tally;
// The frame: the stage file name (64 bytes), a character file name (32), the packed buffer word.
constexpr u32 kFrame = 100;
constexpr u32 kStageName = 0, kCharName = 64, kPacked = 96;

u32 entry_base(Fn& f, u32 b) { return f.ld16(ld::kEntryBase + 2 * b) & 0xffff; }

}  // namespace

// r14 the task, r13 the block, r12 the image, r11 the block's image count, r10 the block.
TAVUN_FUNCTION(fn_8c0d1f20) {
    Fn f(ctx, mem, resume_pc, 0x8c0d1f20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d1f20: goto entry;
    case 0x8c0d1f60: goto tallied;
    case 0x8c0d1f64: goto ramp_set;
    case 0x8c0d1f70: goto load_block;         // loop head
    case 0x8c0d1f74: goto name_printed;
    case 0x8c0d1f78: goto file_loaded;
    case 0x8c0d1f7c: goto unpacked;
    case 0x8c0d1f80: goto packed_freed;
    case 0x8c0d1f90: goto entry0_made;
    case 0x8c0d1fa0: goto next_block;         // loop head
    case 0x8c0d1fb0: goto next_image;         // loop head
    case 0x8c0d1fb4: goto image_made;
    case 0x8c0d1fb8: goto entry_made;
    case 0x8c0d1fc0: goto queued;
    case 0x8c0d1fc4: goto slots_reset;
    case 0x8c0d1fd0: goto load_state;
    case 0x8c0d1fd8: goto free_block;         // loop head
    case 0x8c0d1fdc: goto block_freed;
    case 0x8c0d1fe0: goto elements_reset;
    case 0x8c0d1fe4: goto held_forgotten_3;
    case 0x8c0d1ff0: goto elements_state;
    case 0x8c0d1ff4: goto group_registered;
    case 0x8c0d1ff8: goto held_forgotten_4;
    case 0x8c0d2000: goto table_state;
    case 0x8c0d2004: goto held_forgotten_5;
    case 0x8c0d2010: goto first_helper_started;
    case 0x8c0d2014: goto first_helper_state;
    case 0x8c0d2020: goto second_helper_started;
    case 0x8c0d2024: goto second_helper_state;
    case 0x8c0d2028: goto done;               // handed over
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    r[15] -= kFrame;
    r[14] = r[4];
    switch (f.ld8(st::kScene308Step) & 0xff) {
    case 0: goto step0;
    case 1: goto step1;
    case 2: goto step2;
    case 3: goto step3;
    case 4: goto step4;
    case 5: goto step5;
    case 6: goto step6;
    case 7: goto step7;
    case 8: goto step8;
    case 9: goto step9;
    default: goto done;
    }

step0:
    f.call(0x8c0d2dfa, fn_8c0d2dfa, 0x8c0d1f60);
tallied:
    r[4] = 1;
    r[5] = 100;
    ctx.fr[4] = 0.0f;
    f.fld(5, ld::kRampStep);
    f.call(0x8c061084, fn_8c061084, 0x8c0d1f64);
ramp_set:
    f.st8(st::kScene308Step, 1);

step1:
    r[13] = 0;
load_block:
    if (r[13] >= ld::kBlockCount) {
        f.st8(st::kScene308Step, 2);
        goto done;
    }
    if (r[13] == 0) {
        r[4] = ld::kBlock0Name;
        goto name_ready;
    }
    if (r[13] == 1) {
        r[4] = r[15] + kStageName;
        f.push(f.ld8(ld::kStageNumber) & 0xff);
        f.push(ld::kStageFormat);
    } else {
        r[4] = r[15] + kCharName;
        f.push(f.ld8(tl::kBase + tl::kOwnChars + 4 - r[13]) & 0xff);
        f.push(ld::kCharFormats[r[13] - 2]);
    }
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0d1f74);
name_printed:
    r[15] += 8;
    r[4] = r[15] + (r[13] == 1 ? kStageName : kCharName);
name_ready:
    f.call(0x8c0bd75e, fn_8c0bd75e, 0x8c0d1f78);
file_loaded:
    f.st32(r[15] + kPacked, r[0]);
    r[4] = r[0];
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c0d1f7c);
unpacked:
    f.st32(ld::kBlocks + 4 * r[13], r[0]);
    r[4] = r[15] + kPacked;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d1f80);
packed_freed:
    r[13] += 1;
    f.loop_head(0x8c0d1f70);
    goto load_block;

step2:
    for (u32 b = 0; b < ld::kBlockCount; ++b) f.st16(ld::kEntryBase + 2 * b, 0);
    r[10] = f.ld32(ld::kBlocks);
    if (r[10] == 0) {
        f.st16(ld::kEntryBase + 2, entry_base(f, 0));
        goto blocks;
    }
    r[4] = ld::kTextureEntries;
    r[5] = r[10];
    r[6] = ld::kFirstEntryWord;
    r[7] = ld::kTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0d1f90);
entry0_made:
    f.st16(ld::kEntryBase + 2, entry_base(f, 0) + 1);
blocks:
    r[13] = 1;
block_test:
    if (r[13] > 4) goto entries_made;
    r[10] = f.ld32(ld::kBlocks + 4 * r[13]);
    r[11] = 0;
    if (r[10] != 0)
        r[11] = ((f.ld8(r[10] + ld::kColumns) & 0xff) * (f.ld8(r[10] + ld::kRows) & 0xff)) & 0xffff;
    r[12] = 0;
image_test:
    if (r[12] >= r[11] || entry_base(f, r[13]) + r[12] >= ld::kMaxEntries) goto block_done;
    r[1] = entry_base(f, r[13]) + r[12];  // k
    r[4] = ld::kImageRecords + ld::kImageSize * r[1];
    r[2] = u32(s32(f.ld16(r[10] + ld::kWidth)) * s32(f.ld16(r[10] + ld::kHeight)));
    r[5] = r[10] + f.ld32(r[10] + ld::kPixelOffset) + 2 * r[12] * r[2];
    r[6] = ld::kImageStride;
    r[7] = f.ld16(r[10] + ld::kWidth);
    f.push(f.ld16(r[10] + ld::kHeight));
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0d1fb4);
image_made:
    r[15] += 4;
    r[1] = entry_base(f, r[13]) + r[12];
    r[4] = ld::kTextureEntries + ld::kEntrySize * r[1];
    r[5] = ld::kImageRecords + ld::kImageSize * r[1];
    r[6] = r[1] + ld::kEntryWordBias;
    r[7] = ld::kTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0d1fb8);
entry_made:
    r[12] += 1;
    f.loop_head(0x8c0d1fb0);
next_image:
    goto image_test;
block_done:
    r[1] = entry_base(f, r[13]) + r[11];
    if (r[1] > ld::kMaxEntries && entry_base(f, r[13]) <= ld::kMaxEntries) r[1] = ld::kMaxEntries;
    f.st16(ld::kEntryBase + 2 * (r[13] + 1), r[1]);
    if (r[13] >= 2) {
        r[2] = ld::kGridDims + 4 * (r[13] - 2);
        f.st16(r[2], r[10] ? f.ld8(r[10] + ld::kColumns) & 0xff : 0);
        f.st16(r[2] + 2, r[10] ? f.ld8(r[10] + ld::kRows) & 0xff : 0);
    }
    r[13] += 1;
    f.loop_head(0x8c0d1fa0);
next_block:
    goto block_test;
entries_made:
    f.st32(ld::kTextureSetCount, f.ld16(ld::kEntryBase + 10));
    r[4] = ld::kTextureSet;
    f.call(0x8c091f22, fn_8c091f22, 0x8c0d1fc0);
queued:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0d1fc4);
slots_reset:
    f.st8(st::kScene308Step, 3);
    goto done;

step3:
    f.call(0x8c091e82, fn_8c091e82, 0x8c0d1fd0);
load_state:
    if (r[0] == 0) goto done;
    r[13] = 0;
free_block:
    r[4] = ld::kBlocks + 4 * r[13];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d1fdc);
block_freed:
    r[13] += 1;
    if (r[13] < ld::kBlockCount) {
        f.loop_head(0x8c0d1fd8);
        goto free_block;
    }
    f.call(0x8c060b48, fn_8c060b48, 0x8c0d1fe0);
elements_reset:
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0d1fe4);
held_forgotten_3:
    f.st8(st::kScene308Step, 4);
    goto done;

step4:
    r[4] = ld::kElementList;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c0d1ff0);
elements_state:
    if ((r[0] & 0xffff) == 0) goto done;
    r[4] = f.ld32(ld::kHeldBlock0);
    r[5] = 0;
    r[6] = ld::kTextureSet;
    r[7] = ld::kElementWord;
    f.push(0);  // group word
    f.push(0);  // group index
    f.push(ld::kElementStackWord);
    f.call(0x8c060bf8, fn_8c060bf8, 0x8c0d1ff4);
group_registered:
    r[15] += 12;
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0d1ff8);
held_forgotten_4:
    f.st8(st::kScene308Step, 5);
    goto done;

step5:
    r[4] = ld::kTableList;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, 0x8c0d2000);
table_state:
    if ((r[0] & 0xffff) == 0) goto done;
    f.st32(ld::kTextureSetBlock, f.ld32(ld::kHeldBlock0));
    f.call(0x8c0beb96, fn_8c0beb96, 0x8c0d2004);
held_forgotten_5:
    f.st8(st::kScene308Step, 6);
    goto done;

step6:
    f.call(0x8c0c9590, fn_8c0c9590, 0x8c0d2010);
first_helper_started:
    f.st8(st::kScene308Step, 7);
step7:
    f.call(0x8c0c9be6, fn_8c0c9be6, 0x8c0d2014);
first_helper_state:
    if ((r[0] & 0xff) != 1) goto done;
    f.st8(st::kScene308Step, 8);
    goto done;

step8:
    r[4] = 0;
    f.call(0x8c0c99a0, fn_8c0c99a0, 0x8c0d2020);
second_helper_started:
    f.st8(st::kScene308Step, 9);
step9:
    f.call(0x8c0c9be6, fn_8c0c9be6, 0x8c0d2024);
second_helper_state:
    if ((r[0] & 0xff) != 1) goto done;
    f.st8(st::kScene308Step, 0);
    r[4] = 0x8c0d277c;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, 0x8c0d2028);
done:
    r[15] += kFrame;
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d1f20, fn_8c0d1f20, 0x8c0d277c),
};

}  // namespace orvex::gen
