// The stage loader: a state machine that does one step per call (stage file, stage texture file
// with the palette, common texture file, the stage's sound and data set) and answers 1 once the
// stage is complete; and the stage release, which frees what the loader holds.
//
// The loader's frame, below the saved r14, r13, r12 and pr: +0 the 32-byte name buffer, +32 the
// held-block word of a packed file being freed. The index walks keep the block in r14, the
// entry number in r13 and the count in r12.
#include "gen/tavun_part_07/stage_loader.h"

#include "gen/records/stage_globals.h"
#include "gen/records/stage_loader.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_texture_args.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage_loader;

inline constexpr u32 kFrame = 36;
inline constexpr u32 kFrameScratch = 32;

// The stream player, its done query and the texture queue's registration and idle query.
inline constexpr u32 kStreamStart = 0x8c0e9498;
inline constexpr u32 kStreamDone = 0x8c0e9478;
inline constexpr u32 kSetRegister = 0x8c091f22;
inline constexpr u32 kQueueIdle = 0x8c091e82;

// The handlers of states 0 to 11 and the computed jump into them.
inline constexpr u32 kSite = 0x8c0886ca;
inline constexpr u32 kState[12] = {0x8c0886ec, 0x8c088720, 0x8c0887fc, 0x8c088830,
                                   0x8c0888a0, 0x8c0889e8, 0x8c088a0a, 0x8c088a38,
                                   0x8c088a70, 0x8c088b84, 0x8c088ba6, 0x8c088be0};

u32 stage_number(Fn& f) { return f.ld8(stage::kStageNumber) & 0xff; }

// The stream player on the name in the frame's buffer.
void stream_args(Fn& f) {
    f.r[4] = f.r[15];
    f.r[5] = kStreamTaskList;
    f.r[6] = kStreamBudget;
}

}  // namespace

// r0 = 1 in state 11, else 0; a step that moves on adds 1 to the state word.
TAVUN_FUNCTION(fn_8c0886ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0886ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0886ac: goto entry;
    case 0x8c0886ec: goto state0;
    case 0x8c088700: goto s0_formatted;
    case 0x8c088710: goto s0_started;
    case 0x8c088720: goto state1;
    case 0x8c088728: goto s1_queried;
    case 0x8c088740: goto s1_test;
    case 0x8c0887c4: goto s1_registered;
    case 0x8c0887fc: goto state2;
    case 0x8c08880c: goto s2_formatted;
    case 0x8c08881c: goto s2_started;
    case 0x8c088830: goto state3;
    case 0x8c088838: goto s3_queried;
    case 0x8c088854: goto s3_unpacked;
    case 0x8c088874: goto moved_on;
    case 0x8c0888a0: goto state4;
    case 0x8c0888b4: goto s4_format_set;
    case 0x8c0888c4: goto s4_uploaded;
    case 0x8c0888d0: goto s4_test;
    case 0x8c088904: goto s4_source_filled;
    case 0x8c088924: goto s4_entry_filled;
    case 0x8c0889c4: goto s4_counted;
    case 0x8c0889d4: goto moved_on;
    case 0x8c0889e8: goto state5;
    case 0x8c0889f0: goto s5_queried;
    case 0x8c088a00: goto moved_on;
    case 0x8c088a0a: goto state6;
    case 0x8c088a18: goto s6_formatted;
    case 0x8c088a28: goto s6_started;
    case 0x8c088a38: goto state7;
    case 0x8c088a40: goto s7_queried;
    case 0x8c088a50: goto s7_unpacked;
    case 0x8c088a60: goto moved_on;
    case 0x8c088a70: goto state8;
    case 0x8c088a80: goto s8_test;
    case 0x8c088ab4: goto s8_source_filled;
    case 0x8c088ad4: goto s8_entry_filled;
    case 0x8c088b74: goto moved_on;
    case 0x8c088b84: goto state9;
    case 0x8c088b8c: goto s9_queried;
    case 0x8c088b98: goto moved_on;
    case 0x8c088ba6: goto state10;
    case 0x8c088bb4: goto s10_formatted;
    case 0x8c088bc4: goto s10_loaded;
    case 0x8c088bd4: goto answer0;
    case 0x8c088be0: goto state11;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[0] = f.ld16(stage::kLoadStep) & 0xffff;
    if (r[0] > kLastState) goto answer0;
    r[0] = kDispatchBase + f.ld16(kDispatchTable + 2 * r[0]);
    switch (f.table_jump(kSite, r[0], {kState[0], kState[1], kState[2], kState[3], kState[4],
                                       kState[5], kState[6], kState[7], kState[8], kState[9],
                                       kState[10], kState[11]})) {
    case 0: goto state0;
    case 1: goto state1;
    case 2: goto state2;
    case 3: goto state3;
    case 4: goto state4;
    case 5: goto state5;
    case 6: goto state6;
    case 7: goto state7;
    case 8: goto state8;
    case 9: goto state9;
    case 10: goto state10;
    case 11: goto state11;
    default: return;  // another target took over
    }

state0:  // the stage file into a stream buffer
    push_format(f, 0x8c0886ac, r[15], kStageFileFormat, true, stage_number(f));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088700);
s0_formatted:
    r[15] += 8;
    stream_args(f);
    f.call(kStreamStart, fn_8c0e9498, 0x8c088710);
s0_started:
    f.st32(kStageFileBlock, r[0]);
    goto moved_on;

state1:  // once read, the section pointers and the element group from the index
    f.call(kStreamDone, fn_8c0e9478, 0x8c088728);
s1_queried:
    if (r[0] != 1) goto answer0;
    r[14] = f.ld32(kStageFileBlock);
    r[12] = f.ld32(r[14]);
    r[13] = 0;
s1_test:
    if (r[13] >= r[12]) goto moved_on;
    index_entry(f, r[14], r[13]);
    if (r[1] == 0) f.st32(stage::kDescription, r[14] + r[0]);
    else if (r[1] == 1) f.st32(stage::kScriptIndex, r[14] + r[0]);
    else if (r[1] == 2) f.st32(stage::kScriptTable, r[14] + r[0]);
    else if (r[1] == kKindElements) {
        r[4] = r[14];
        r[5] = kElementFirstEntry;
        r[6] = kStageTextureSet;
        r[7] = kElementGroup;
        f.push(kElementGroupWord);
        f.call(0x8c060d00, fn_8c060d00, 0x8c0887c4);
        goto s1_registered;
    }
    goto s1_next;
s1_registered:
    r[15] += 4;
s1_next:
    r[13] += 1;
    f.loop_head(0x8c088740);
    goto s1_test;

state2:  // the stage texture file into a stream buffer
    push_format(f, 0x8c0886ac, r[15], kStageTextureFormat, true, stage_number(f));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c08880c);
s2_formatted:
    r[15] += 8;
    stream_args(f);
    f.call(kStreamStart, fn_8c0e9498, 0x8c08881c);
s2_started:
    f.st32(kStageWorkBlock, r[0]);
    goto moved_on;

state3:  // once read, unpacked; the packed block is freed
    f.call(kStreamDone, fn_8c0e9478, 0x8c088838);
s3_queried:
    if (r[0] != 1) goto answer0;
    r[4] = f.ld32(kStageWorkBlock);
    f.st32(r[15] + kFrameScratch, r[4]);
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c088854);
s3_unpacked:
    f.st32(kStageWorkBlock, r[0]);
    r[4] = r[15] + kFrameScratch;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088874);
    goto moved_on;

state4:  // the stage palette, then the stage texture set
    r[4] = 0;
    f.call(0x8c012530, fn_8c012530, 0x8c0888b4);
s4_format_set:
    r[0] = f.ld32(kStageWorkBlock);
    r[4] = kPaletteFirst;
    r[5] = kPaletteCount;
    r[6] = r[0] + (f.ld32(r[0] + 4) & kIndexOffsetMask) + kPaletteHeader;
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c0888c4);
s4_uploaded:
    r[14] = f.ld32(kStageWorkBlock);
    r[12] = f.ld32(r[14]);
    r[13] = 1;
s4_test:
    if (r[13] >= r[12]) goto s4_filled;
    stage_texture_source(f, 0x8c0886ac);
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c088904);
s4_source_filled:
    stage_texture_entry(f);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c088924);
s4_entry_filled:
    r[13] += 1;
    f.loop_head(0x8c0888d0);
    goto s4_test;
s4_filled:
    f.call(0x8c087550, fn_8c087550, 0x8c0889c4);
s4_counted:
    f.st32(kStageTextureSet + kSetCount, r[0]);
    r[4] = kStageTextureSet;
    f.call(kSetRegister, fn_8c091f22, 0x8c0889d4);
    goto moved_on;

state5:  // once the texture queue is idle, the unpacked stage texture file is freed
    f.call(kQueueIdle, fn_8c091e82, 0x8c0889f0);
s5_queried:
    if (r[0] == 0) goto answer0;
    r[4] = kStageWorkBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088a00);
    goto moved_on;

state6:  // the common texture file into a stream buffer
    push_format(f, 0x8c0886ac, r[15], kCommonTextureFormat, false, 0);
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088a18);
s6_formatted:
    r[15] += 4;
    stream_args(f);
    f.call(kStreamStart, fn_8c0e9498, 0x8c088a28);
s6_started:
    f.st32(kStageWorkBlock, r[0]);
    goto moved_on;

state7:  // as state 3
    f.call(kStreamDone, fn_8c0e9478, 0x8c088a40);
s7_queried:
    if (r[0] != 1) goto answer0;
    r[4] = f.ld32(kStageWorkBlock);
    f.st32(r[15] + kFrameScratch, r[4]);
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c088a50);
s7_unpacked:
    f.st32(kStageWorkBlock, r[0]);
    r[4] = r[15] + kFrameScratch;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088a60);
    goto moved_on;

state8:  // the common texture set from every image of the file; its count is always 4
    r[14] = f.ld32(kStageWorkBlock);
    r[12] = f.ld32(r[14]);
    r[13] = 0;
s8_test:
    if (r[13] >= r[12]) goto s8_filled;
    index_entry(f, r[14], r[13]);
    f.st32(stage::kTextureChunks + 4 * r[13], r[14] + r[0]);
    source_args(f, 0x8c0886ac, kCommonTextureSources, r[13], r[14] + r[0]);
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c088ab4);
s8_source_filled:
    r[15] += 4;
    entry_args(f, kCommonTextureEntries, kCommonTextureSources, r[13], r[13] + kFirstCommonTexture);
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c088ad4);
s8_entry_filled:
    r[13] += 1;
    f.loop_head(0x8c088a80);
    goto s8_test;
s8_filled:
    f.st32(kCommonTextureSet + kSetCount, kCommonCount);
    r[4] = kCommonTextureSet;
    f.call(kSetRegister, fn_8c091f22, 0x8c088b74);
    goto moved_on;

state9:  // as state 5
    f.call(kQueueIdle, fn_8c091e82, 0x8c088b8c);
s9_queried:
    if (r[0] == 0) goto answer0;
    r[4] = kStageWorkBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c088b98);
    goto moved_on;

state10:  // the sound and data set; the load slots are reset once it is in
    push_format(f, 0x8c0886ac, r[15], kStageSetFormat, true, stage_number(f));
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c088bb4);
s10_formatted:
    r[15] += 8;
    r[4] = kSharedSetName;
    r[5] = r[15];
    r[6] = kSetLoadMode;
    f.call(0x8c0bc214, fn_8c0bc214, 0x8c088bc4);
s10_loaded:
    if (r[0] == 0) goto answer0;
    f.st16(stage::kLoadStep, f.ld16(stage::kLoadStep) + 1);
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c088bd4);
    goto answer0;

state11:
    r[0] = 1;
    goto leave;

moved_on:
    f.st16(stage::kLoadStep, f.ld16(stage::kLoadStep) + 1);
answer0:
    r[0] = 0;
leave:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Common blocks, work block, stage file block; the file word and the sections cleared; the
// sound and data set of group 2; the resident textures of both sets.
TAVUN_FUNCTION(fn_8c08900c) {
    Fn f(ctx, mem, resume_pc, 0x8c08900c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08900c: goto entry;
    case 0x8c08901c: goto common1;
    case 0x8c089024: goto common2;
    case 0x8c08902c: goto common3;
    case 0x8c089034: goto work;
    case 0x8c08903c: goto file;
    case 0x8c089044: goto cleared;
    case 0x8c089064: goto group_freed;
    case 0x8c08906c: goto stage_released;
    case 0x8c089074: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kCommonTextureBlocks;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c08901c);
common1:
    r[4] = kCommonTextureBlocks + 4;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c089024);
common2:
    r[4] = kCommonTextureBlocks + 8;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c08902c);
common3:
    r[4] = kCommonTextureBlocks + 12;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c089034);
work:
    r[4] = kStageWorkBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c08903c);
file:
    r[4] = kStageFileBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c089044);
cleared:
    f.st32(kStageFileBlock, 0);
    f.st32(stage::kDescription, 0);
    f.st32(stage::kScriptIndex, 0);
    f.st32(stage::kScriptTable, 0);
    r[4] = kReleaseGroup;
    f.call(0x8c0bea54, fn_8c0bea54, 0x8c089064);
group_freed:
    r[4] = kStageTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c08906c);
stage_released:
    r[4] = kCommonTextureSet;
    f.call(0x8c012928, fn_8c012928, 0x8c089074);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0886ac, fn_8c0886ac, 0x8c088c24),
    TAVUN_ROW(0x8c08900c, fn_8c08900c, 0x8c0890a8),
};

}  // namespace orvex::gen
