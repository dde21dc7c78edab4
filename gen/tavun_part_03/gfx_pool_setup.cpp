// The texture memory pool's set-up. The reserved range sits at the top of area 0; in one-area
// mode area 1 starts at the end of texture memory and is empty.
#include "gen/tavun_part_03/gfx_pool_setup.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {
constexpr u32 kTextControl = 0xe4;
constexpr u32 kNoNode = 3;
constexpr u32 kLarge = 0x1000000;

// Node r0 becomes the only block of area `area`'s free list: [start, start + size).
void free_area(Fn& f, u32 area, u32 start_field, u32 size_field) {
    u32* r = f.r;
    const u32 lists = kBase + kAreaLists + kPoolSize * area;
    f.st32(r[0] + kStart, f.ld32(kBase + start_field));
    f.st32(r[0] + kLength, f.ld32(kBase + size_field));
    f.st32(r[0] + kNext, f.ld32(lists + kFreeHead));
    f.st32(lists + kFreeHead, r[0]);
    f.st32(r[0] + kPrev, f.ld32(lists + kFreeTail));
    f.st32(lists + kFreeTail, r[0]);
}
}  // namespace

// Set-up: r1 = the area size T or H, r2 = R while the layout is computed.
TAVUN_FUNCTION(fn_8c042700) {
    Fn f(ctx, mem, resume_pc, 0x8c042700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042700: goto entry;
    case 0x8c0427ec: goto text_control;
    case 0x8c0427f4: goto reset;
    case 0x8c042800: goto first_node;
    case 0x8c042820: goto second_node;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kBase + kNodeCount, r[5]);
    f.st32(kBase + kNodes, r[6]);
    f.st32(kBase + kPageCount, r[7]);
    f.st32(kBase + kPageTable, f.stack_word(0));
    f.push(ctx.pr);
    r[2] = f.ld32(kBase + kReserveSize);
    if ((r[2] & 31) != 0) {
        r[2] = (r[2] + 32) & ~31u;
        f.st32(kBase + kReserveSize, r[2]);
    }
    f.st32(kBase + kVramSize, r[4]);
    if (f.ld32(kBase + kMode) == 1) {
        r[1] = r[4] == kLarge ? kLarge : kLarge / 2;
        f.st32(kBase + kReserveStart, r[1] - r[2]);
        f.st32(kBase + kArea0Start, 0);
        f.st32(kBase + kArea0Size, f.ld32(kBase + kReserveStart));
        f.st32(kBase + kArea1Start, r[1]);
        f.st32(kBase + kArea1Size, 0);
    } else {
        r[1] = r[4] == kLarge ? kLarge / 2 : kLarge / 4;
        f.st32(kBase + kReserveStart, r[1] - r[2]);
        f.st32(kBase + kArea0Start, 0);
        f.st32(kBase + kArea0Size, f.ld32(kBase + kReserveStart));
        f.st32(kBase + kArea1Start, r[1]);
        f.st32(kBase + kArea1Size, r[1]);
    }
    r[4] = kTextControl;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0427ec);
text_control:
    f.call(0x8c042852, fn_8c042852, 0x8c0427f4);
reset:
    f.call(kNodeTake, fn_8c0541c4, 0x8c042800);
first_node:
    if (r[0] == 0) goto no_node;
    free_area(f, 0, kArea0Start, kArea0Size);
    if (f.ld32(kBase + kMode) != 1) {
        f.call(kNodeTake, fn_8c0541c4, 0x8c042820);
    second_node:
        if (r[0] == 0) goto no_node;
        free_area(f, 1, kArea1Start, kArea1Size);
    }
    if (f.ld32(kBase + kReserveSize) != 0) f.st32(f.ld32(kBase + kReserveOwner), f.ld32(kBase + kReserveStart));
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
no_node:
    r[0] = kNoNode;
    ctx.pr = f.pop();
    return f.rts();
}

// Reset: r1 walks a table, r3 counts, r2 = its entry count.
TAVUN_FUNCTION(fn_8c042852) {
    Fn f(ctx, mem, resume_pc, 0x8c042852);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042852: goto entry;
    case 0x8c042860: goto nodes;
    case 0x8c0428a0: goto pages;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kBase + kNodeCount);
    r[1] = f.ld32(kBase + kNodes);
    r[3] = 0;
nodes:
    if (r[3] < r[2]) {
        f.st16(r[1] + kNodeFlags, 0);
        r[1] += kNodeSize;
        r[3] += 1;
        f.loop_head(0x8c042860);
        goto nodes;
    }
    for (u32 w = 0; w < 32; w += 4) f.st32(kBase + kAreaLists + w, 0);
    r[2] = f.ld32(kBase + kPageCount);
    r[1] = f.ld32(kBase + kPageTable);
    r[3] = 0;
pages:
    if (r[3] < r[2]) {
        f.st16(r[1] + kPageFlags, 0);
        r[1] += kPageRecordSize;
        r[3] += 1;
        f.loop_head(0x8c0428a0);
        goto pages;
    }
    f.st32(kBase + kPageList, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c042700, fn_8c042700, 0x8c042852),
    TAVUN_ROW(0x8c042852, fn_8c042852, 0x8c0428e0),
};

}  // namespace orvex::gen
