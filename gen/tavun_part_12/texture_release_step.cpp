// The release step walks the segments in number order: a segment unpacked, in use and marked
// (0x02) is armed (0x08) in one frame and released in a later one; the walk stops as soon as the
// frame's budget is spent.
#include "gen/tavun_part_12/texture_release_step.h"

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/tavun_part_12/segment_textures.h"
#include "gen/tavun_part_12/texture_setup_task.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kReleaseMask = 0x0a, kDataMask = 0xd3, kEndMask = 0xbc;

void and_flags(Fn& f, u32 segment, u32 mask) {
    f.r[1] = f.ld8(kSegmentFlags + segment) & mask;
    f.st8(kSegmentFlags + segment, f.r[1]);
}

}  // namespace

// r14 = segment count, r13 = budget, r12 = segment, r11 = its texture record, r10 = entry.
TAVUN_FUNCTION(fn_8c0d7dd4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7dd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7dd4: goto entry;
    case 0x8c0d7e10: goto segment;
    case 0x8c0d7e60: goto set_current;
    case 0x8c0d7e80: goto entry_step;
    case 0x8c0d7e90: goto entry_budget;
    case 0x8c0d7ea0: goto entry_released;
    case 0x8c0d7eb0: goto area_freed;
    case 0x8c0d7ec0: goto table_freed;
    case 0x8c0d7ee0: goto data_freed;
    case 0x8c0d7ee8: goto source_freed;
    case 0x8c0d7f00: goto segment_budget;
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
    r[14] = f.ld16(f.ld32(kScenePackage) + kPackageSegmentCount) & 0xffff;
    r[13] = f.ld32(kFrameBudgetTicks);
    if ((f.ld16(kReleaseScanStart) & 0xffff) >= r[14]) {
        r[1] = 0;
        f.st16(kReleaseScanStart, r[1]);
    }
    r[12] = f.ld16(kReleaseScanStart) & 0xffff;
segment:
    if (r[12] >= r[14]) goto scanned;
    r[0] = f.ld8(kSegmentFlags + r[12]);
    if (!(r[0] & 0x40) || !(r[0] & kReleaseMask) || !(r[0] & 0x80)) goto next;
    if (!(r[0] & 0x08)) {
        if (r[0] & 0x02) {
            r[1] = f.ld8(kSegmentFlags + r[12]) | 0x08;
            f.st8(kSegmentFlags + r[12], r[1]);
        }
        goto next;
    }
    r[11] = kSegmentTextures + kSegmentTextureSize * r[12];
    r[4] = f.ld32(r[11] + kTextureSet);
    if (r[4] == 0) goto entries_released;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0d7e60);
set_current:
    r[10] = u32(s32(s16(f.ld16(kReleaseResumeSegment)))) == r[12] ? f.ld16(kReleaseResumeEntry) & 0xffff : 0;
entry_step:
    if (r[10] >= f.ld32(r[11] + kTextureCount)) goto entries_released;
    r[4] = r[13];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d7e90);
entry_budget:
    if (r[0] & 0xff) {
        f.st16(kReleaseResumeEntry, r[10]);
        goto done;
    }
    r[4] = r[10];
    f.call(0x8c0128a6, fn_8c0128a6, 0x8c0d7ea0);
entry_released:
    r[10] += 1;
    f.loop_head(0x8c0d7e80);
    goto entry_step;

entries_released:
    r[1] = 0xffffffff;
    f.st16(kReleaseResumeSegment, r[1]);
    r[1] = 0;
    f.st16(kReleaseResumeEntry, r[1]);
    if (descriptor_area(f, r[11])) f.call(0x8c021a08, fn_8c021a08, 0x8c0d7eb0);
area_freed:
    r[4] = r[11] + kTextureSet;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d7ec0);
table_freed:
    r[1] = 0;
    f.st32(r[11] + kTextureCount, r[1]);
    f.st32(r[11] + kSegmentTag, r[1]);
    r[1] = 1;
    f.st8(kSegmentReleased + r[12], r[1]);
    if (!(f.ld8(kSegmentFlags + r[12]) & 0x02)) goto data_kept;
    r[4] = kSegmentData + 4 * r[12];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d7ee0);
data_freed:
    r[4] = kSegmentSource + 4 * r[12];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d7ee8);
source_freed:
    and_flags(f, r[12], kDataMask);
data_kept:
    and_flags(f, r[12], kEndMask);
    and_flags(f, r[12], 0x7f);
    r[4] = r[13];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d7f00);
segment_budget:
    if (r[0] & 0xff) goto done;
next:
    r[12] += 1;
    f.loop_head(0x8c0d7e10);
    goto segment;

scanned:
    r[1] = 0;
    f.st16(kReleaseScanStart, r[1]);
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d7dd4, fn_8c0d7dd4, 0x8c0d7fe0),
};

}  // namespace orvex::gen
