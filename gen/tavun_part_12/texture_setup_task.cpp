// The texture set-up task: it takes the segment at the display cursor, builds its texture table,
// loads the entries one per step within the frame budget and then keeps only the segment's
// 48-byte header. What it must remember between frames lies in texture_setup_index and
// texture_setup_entry.
#include "gen/tavun_part_12/texture_setup_task.h"

#include "gen/records/guest_main.h"
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/tavun_part_12/segment_textures.h"
#include "gen/tavun_part_14/load_machine.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kEntryLoad = 0x8c0d8cb8;       // r4 = texture record, r5 = entry: r0 = -10, -1 or other
constexpr u32 kTableAllocate = 0x8c0d8bd4;   // r4 = segment: r0 = 0 when no table could be made
constexpr u32 kEntriesBuild = 0x8c0d89d4;    // r4 = texture record
constexpr u32 kHeaderBytes = 48;
constexpr u32 kMemoryShort = u32(-10);

// The show segment of pair `cursor`, sign-extended.
u32 show_segment(Fn& f, u32 cursor) {
    return u32(s32(s16(f.ld16(f.ld32(kSegmentPairs) + kPairSize * cursor + kShowSegment))));
}

void advance_display(Fn& f) {
    f.r[1] = f.ld16(kDisplayCursor) + 1;
    f.st16(kDisplayCursor, f.r[1]);
}

}  // namespace

// Budget check: elapsed ticks since the frame's start tick against r4 (reached counts as spent).
// r14 = budget, r13 = start tick.
TAVUN_FUNCTION(fn_8c0d8f18) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8f18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8f18: goto entry;
    case 0x8c0d8f30: goto ticked;
    case 0x8c0d8f3c: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(guest_main::kFrameTicks);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0d8f30);
ticked:
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c0d8f3c);
measured:
    r[0] = r[0] >= r[14] ? 0xffffffff : 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Next segment to set up at the display cursor; the cursor moves past segments that are ready,
// that have a table already, or that were released before they arrived.
TAVUN_FUNCTION(fn_8c0d88f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d88f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d88f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(s16(f.ld16(kDisplayCursor))));
    if (s32(r[1]) > s32(s16(f.ld16(kPairCount)))) goto none;
    r[2] = show_segment(f, r[1]);
    if (r[2] == 0xffffffff) goto none;
    if (f.ld8(kSegmentFlags + r[2]) & 0x20) goto advance;
    if (f.ld32(kSegmentData + 4 * r[2]) == 0) {
        if (f.ld8(kSegmentReleased + r[2]) == 0) goto none;
        goto advance;
    }
    if (f.ld8(kSegmentUnpackBusy + r[2]) != 0) goto none;
    if (f.ld32(kSegmentTextures + kSegmentTextureSize * r[2] + kTextureSet) == 0) {
        r[0] = r[2];
        return f.rts();
    }
advance:
    advance_display(f);
none:
    r[0] = 0xffffffff;
    return f.rts();
}

// The task. r14 = budget, r13 = the segment in hand, r12 = its texture record, r11 = its
// table as it was when the step began, r10 = its entry count.
TAVUN_FUNCTION(fn_8c0d86c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d86c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d86c0: goto entry;
    case 0x8c0d86f0: goto segment_step;
    case 0x8c0d86f8: goto entry_step;
    case 0x8c0d8700: goto entry_budget;
    case 0x8c0d8710: goto entry_loaded;
    case 0x8c0d8730: goto loader_reset;
    case 0x8c0d8740: goto textures_released;
    case 0x8c0d8748: goto area_freed;
    case 0x8c0d8750: goto table_freed;
    case 0x8c0d8770: goto cut;
    case 0x8c0d8790: goto picked;
    case 0x8c0d87a0: goto allocated;
    case 0x8c0d87b0: goto built;
    case 0x8c0d87c0: goto data_freed;
    case 0x8c0d87c8: goto table_dropped;
    case 0x8c0d87d0: goto segment_budget;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = f.ld32(kFrameBudgetTicks);
    r[13] = u32(s32(s16(f.ld16(kTextureSetupIndex))));
segment_step:
    if (s32(r[13]) < 0) goto pick;
    r[12] = kSegmentTextures + kSegmentTextureSize * r[13];
    r[11] = f.ld32(r[12] + kTextureSet);
    r[10] = f.ld32(r[12] + kTextureCount);
entry_step:
    r[4] = r[14];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d8700);
entry_budget:
    if (r[0] & 0xff) goto done;
    r[4] = r[12];
    r[5] = f.ld16(kTextureSetupEntry) & 0xffff;
    f.call(kEntryLoad, fn_8c0d8cb8, 0x8c0d8710);
entry_loaded:
    if (r[0] == kMemoryShort) {
        r[1] = 1;
        f.st32(kSceneLoopRequest, r[1]);
        goto done;
    }
    if (r[0] == 0xffffffff) {
        f.call(0x8c0f3bf4, fn_8c0f3bf4, 0x8c0d8730);
        goto loader_reset;
    }
    r[1] = (f.ld16(kTextureSetupEntry) + 1) & 0xffff;
    f.st16(kTextureSetupEntry, r[1]);
    if (s32(r[1]) < s32(r[10])) {
        f.loop_head(0x8c0d86f8);
        goto entry_step;
    }
    r[4] = kSceneArena;
    r[5] = f.ld32(kSegmentData + 4 * r[13]);
    r[6] = kHeaderBytes;
    f.call(0x8c0237a2, fn_8c0237a2, 0x8c0d8770);
cut:
    f.st32(kSegmentData + 4 * r[13], r[0]);
    r[1] = f.ld8(kSegmentFlags + r[13]) & 0xfe;
    f.st8(kSegmentFlags + r[13], r[1]);
    r[1] = f.ld8(kSegmentFlags + r[13]) | 0x20;
    f.st8(kSegmentFlags + r[13], r[1]);
    r[1] = 0xffffffff;
    f.st16(kTextureSetupIndex, r[1]);
    advance_display(f);
    goto pick;

loader_reset:
    r[4] = r[12];
    f.call(0x8c012928, fn_8c012928, 0x8c0d8740);
textures_released:
    if (r[11] == 0) goto failed;
    if (descriptor_area(f, r[12])) f.call(0x8c021a08, fn_8c021a08, 0x8c0d8748);
area_freed:
    r[4] = kSceneArena;
    r[5] = r[11];
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c0d8750);
table_freed:
    r[1] = 0;
    f.st32(r[12] + kTextureSet, r[1]);
failed:
    advance_display(f);
    r[1] = 0xffffffff;
    f.st16(kTextureSetupIndex, r[1]);
    goto done;

pick:
    r[1] = 0;
    f.st16(kTextureSetupEntry, r[1]);
    f.call(0x8c0d88f8, fn_8c0d88f8, 0x8c0d8790);
picked:
    f.st16(kTextureSetupIndex, r[0]);
    r[13] = r[0];
    if (s32(r[13]) < 0) goto done;
    r[4] = r[13];
    f.call(kTableAllocate, fn_8c0d8bd4, 0x8c0d87a0);
allocated:
    if (r[0] == 0) goto done;
    r[12] = kSegmentTextures + kSegmentTextureSize * r[13];
    if ((f.ld32(r[12] + kSegmentTag) >> 12) - 1 == r[13]) {
        r[4] = r[12];
        f.call(kEntriesBuild, fn_8c0d89d4, 0x8c0d87b0);
        goto built;
    }
    r[1] = 0xffffffff;
    f.st16(kTextureSetupIndex, r[1]);
    r[1] = f.ld8(kSegmentFlags + r[13]) | 0x80;
    f.st8(kSegmentFlags + r[13], r[1]);
    r[4] = kSegmentData + 4 * r[13];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d87c0);
data_freed:
    r[4] = r[12] + kTextureSet;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d87c8);
table_dropped:
    advance_display(f);
built:
    r[4] = r[14];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d87d0);
segment_budget:
    if (r[0] & 0xff) goto done;
    r[13] = u32(s32(s16(f.ld16(kTextureSetupIndex))));
    f.loop_head(0x8c0d86f0);
    goto segment_step;

done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Readiness query: the loop command once texture memory ran short or no show segment is due.
TAVUN_FUNCTION(fn_8c0d94b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d94b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d94b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kSceneLoopRequest) != 0) goto ready;
    if (show_segment(f, u32(s32(s16(f.ld16(kDisplayCursor))))) != 0xffffffff) {
        r[0] = 0;
        return f.rts();
    }
ready:
    r[0] = f.ld32(kSceneLoopCommand);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d86c0, fn_8c0d86c0, 0x8c0d88f8),
    TAVUN_ROW(0x8c0d88f8, fn_8c0d88f8, 0x8c0d89d4),
    TAVUN_ROW(0x8c0d8f18, fn_8c0d8f18, 0x8c0d8f68),
    TAVUN_ROW(0x8c0d94b8, fn_8c0d94b8, 0x8c0d94fc),
};

}  // namespace orvex::gen
