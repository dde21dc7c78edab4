// The queue source. Comparisons are signed; region copies between records go through the C
// runtime's word copy. take, put and return run between the kind's mask raise and restore.
#include "gen/tavun_part_02/queue_source.h"

#include "gen/records/queue_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/voice_source_frame.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace queue_source;
using namespace voice_source;

namespace {

constexpr MaskPair kMask = {0x8c038704, fn_8c038704, 0x8c03871c, fn_8c03871c};
constexpr u32 kCopyWords = 0x8c0fc4f4;

u32 head_of(Fn& f, u32 lane) { return f.r[14] + kLaneHeads + 4 * lane; }
bool merging(Fn& f) { return (f.ld8(f.r[14] + kMergeMode) & 0xff) == 1; }

// The 8 bytes at r2 to r1, returning to `ret`.
void copy_region(Fn& f, u32 to, u32 from, u32 ret) {
    f.r[1] = to;
    f.r[2] = from;
    f.r[0] = kRegionSize;
    f.call(kCopyWords, libc_movmem_words, ret);
}

}  // namespace

// r14 = the pool entry being tested, then the new source.
TAVUN_FUNCTION(fn_8c038774) {
    Fn f(ctx, mem, resume_pc, 0x8c038774);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038774: goto entry;
    case 0x8c038780: goto scan;
    case 0x8c0387c4: goto was_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kQueuePool.base;
scan:
    if ((f.ld8(r[14] + kInUse) & 0xff) != 0) {
        r[14] += kSize;
        if (r[14] < kQueuePool.base + kQueuePool.entries * kSize) {
            f.loop_head(0x8c038780);
            goto scan;
        }
        r[0] = 0;
        goto done;
    }
    f.st8(r[14] + kInUse, 1);
    f.st32(r[14] + kOps, kQueuePool.ops);
    f.st32(r[14] + kIdentity, kQueuePool.identity);
    f.st8(r[14] + kMergeMode, r[4]);
    f.st32(r[14] + kNodeArea, r[5]);
    f.st32(r[14] + kNodeCount, r[6] >> 4);
    f.st32(r[14] + kErrorHandler, kDefaultErrorHandler);
    f.st32(r[14] + kErrorArg, r[14]);
    r[4] = r[14];
    f.call(0x8c038806, fn_8c038806, 0x8c0387c4);
was_reset:
    r[0] = r[14];
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r1 = the node being linked, r2 = its index.
TAVUN_FUNCTION(fn_8c038806) {
    Fn f(ctx, mem, resume_pc, 0x8c038806);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038806: goto entry;
    case 0x8c038816: goto link;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kNodeArea);
    f.st32(r[4] + kFreeNodes, r[1]);
    r[2] = 0;
link:
    if (s32(r[2]) < s32(f.ld32(r[4] + kNodeCount)) - 1) {
        f.st32(r[1] + kNextNode, r[1] + kNodeSize);
        f.st32(r[1] + kNodeRegion + kRegionAddress, 0);
        f.st32(r[1] + kNodeRegion + kRegionLength, 0);
        r[1] += kNodeSize;
        r[2] += 1;
        f.loop_head(0x8c038816);
        goto link;
    }
    f.st32(r[1] + kNextNode, 0);
    f.st32(r[1] + kNodeRegion + kRegionAddress, 0);
    f.st32(r[1] + kNodeRegion + kRegionLength, 0);
    for (u32 lane = 0; lane < kLanes; ++lane) f.st32(r[4] + kLaneHeads + 4 * lane, 0);
    return f.rts();
}

// r0 = the sum, r1 = the node.
TAVUN_FUNCTION(fn_8c038874) {
    Fn f(ctx, mem, resume_pc, 0x8c038874);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038874: goto entry;
    case 0x8c038884: goto walk;
    case 0x8c0388a4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] >= kLanes) {
        f.push(r[14]);
        f.push(ctx.pr);
        r[14] = r[4];
        report_error(f, kErrorHandler, 0x8c0388a4);
        goto reported;
    }
    r[0] = 0;
    r[1] = f.ld32(r[4] + kLaneHeads + 4 * r[5]);
walk:
    if (r[1] != 0) {
        r[0] += f.ld32(r[1] + kNodeRegion + kRegionLength);
        r[1] = f.ld32(r[1] + kNextNode);
        f.loop_head(0x8c038884);
        goto walk;
    }
    return f.rts();
reported:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r11 = the region to fill, r12 = the wanted count; the head node's region is copied to the
// pair at r15 (the kept level then at r15 + 8).
TAVUN_FUNCTION(fn_8c0388ba) {
    Fn f(ctx, mem, resume_pc, 0x8c0388ba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0388ba: goto entry;
    case 0x8c0388d6: goto reported;
    case 0x8c0388ee: goto masked;
    case 0x8c038912: goto copied;
    case 0x8c03892e: goto handed_out;
    case 0x8c038956: goto split;
    case 0x8c038976: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[13] >= kLanes) {
        report_error(f, kErrorHandler, 0x8c0388d6);
        goto reported;
    }
    raise_mask(f, kMask, 0x8c0388ee);
masked:
    keep_level(f);
    r[15] -= 8;
    if (f.ld32(head_of(f, r[13])) == 0) {
        empty_region(f, r[11]);
        goto taken;
    }
    copy_region(f, r[15], f.ld32(head_of(f, r[13])) + kNodeRegion, 0x8c038912);
copied:
    if (s32(r[12]) >= s32(f.ld32(r[15] + kRegionLength))) {
        copy_region(f, r[11], r[15], 0x8c03892e);
        goto handed_out;
    }
    if (!merging(f)) {
        empty_region(f, r[11]);
        goto taken;
    }
    r[4] = r[15];
    r[5] = r[12];
    r[6] = r[11];
    r[7] = f.ld32(head_of(f, r[13])) + kNodeRegion;
    f.call(0x8c038bd4, fn_8c038bd4, 0x8c038956);
    goto taken;
handed_out:
    // The node leaves the lane for the front of the free list.
    r[1] = f.ld32(head_of(f, r[13]));
    f.st32(head_of(f, r[13]), f.ld32(r[1] + kNextNode));
    f.st32(r[1] + kNextNode, f.ld32(r[14] + kFreeNodes));
    f.st32(r[14] + kFreeNodes, r[1]);
split:
taken:
    r[15] += 8;
    restore_mask(f, kMask, 0x8c038976);
    goto restored;
reported:
    f.st32(r[11] + kRegionAddress, 0);
    f.st32(r[11] + kRegionLength, 0);
restored:
    close_frame(f);
    return f.rts();
}

// r12 = the region put; r11 = the link to patch (the lane's head word, or the last node's
// next_node); r13 = the node taken from the free list.
TAVUN_FUNCTION(fn_8c038986) {
    Fn f(ctx, mem, resume_pc, 0x8c038986);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038986: goto entry;
    case 0x8c0389a2: goto done;
    case 0x8c0389b6: goto masked;
    case 0x8c0389c4: goto walk;
    case 0x8c038a14: goto recorded;
    case 0x8c038a28: goto reported;
    case 0x8c038a3c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[13] >= kLanes) {
        report_error(f, kErrorHandler, 0x8c0389a2);
        goto done;
    }
    if (s32(f.ld32(r[12] + kRegionLength)) <= 0 || f.ld32(r[12] + kRegionAddress) == 0) goto done;
    raise_mask(f, kMask, 0x8c0389b6);
masked:
    keep_level(f);
    r[11] = head_of(f, r[13]);
walk:
    if (f.ld32(r[11]) != 0) {
        r[11] = f.ld32(r[11]);
        f.loop_head(0x8c0389c4);
        goto walk;
    }
    if (merging(f) && r[11] != head_of(f, r[13]) &&
        f.ld32(r[11] + kNodeRegion + kRegionAddress) + f.ld32(r[11] + kNodeRegion + kRegionLength) ==
            f.ld32(r[12] + kRegionAddress)) {
        f.st32(r[11] + kNodeRegion + kRegionLength,
               f.ld32(r[11] + kNodeRegion + kRegionLength) + f.ld32(r[12] + kRegionLength));
        goto reported;
    }
    r[13] = f.ld32(r[14] + kFreeNodes);
    if (r[13] == 0) {
        report_error(f, kErrorHandler, 0x8c038a28);
        goto reported;
    }
    f.st32(r[14] + kFreeNodes, f.ld32(r[13] + kNextNode));
    f.st32(r[13] + kNextNode, 0);
    copy_region(f, r[13] + kNodeRegion, r[12], 0x8c038a14);
recorded:
    f.st32(r[11], r[13]);
reported:
    restore_mask(f, kMask, 0x8c038a3c);
done:
    close_frame(f);
    return f.rts();
}

// r12 = the region returned; r13 = the node taken from the free list once the lane is known.
TAVUN_FUNCTION(fn_8c038a4e) {
    Fn f(ctx, mem, resume_pc, 0x8c038a4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038a4e: goto entry;
    case 0x8c038a6a: goto done;
    case 0x8c038a7e: goto masked;
    case 0x8c038ae4: goto recorded;
    case 0x8c038b00: goto reported;
    case 0x8c038b16: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[13] >= kLanes) {
        report_error(f, kErrorHandler, 0x8c038a6a);
        goto done;
    }
    if (s32(f.ld32(r[12] + kRegionLength)) <= 0 || f.ld32(r[12] + kRegionAddress) == 0) goto done;
    raise_mask(f, kMask, 0x8c038a7e);
masked:
    keep_level(f);
    r[11] = r[13];  // the lane
    r[1] = f.ld32(head_of(f, r[11]));
    if (merging(f) && r[1] != 0 &&
        f.ld32(r[12] + kRegionAddress) + f.ld32(r[12] + kRegionLength) ==
            f.ld32(r[1] + kNodeRegion + kRegionAddress)) {
        f.st32(r[1] + kNodeRegion + kRegionAddress, f.ld32(r[12] + kRegionAddress));
        f.st32(r[1] + kNodeRegion + kRegionLength,
               f.ld32(r[1] + kNodeRegion + kRegionLength) + f.ld32(r[12] + kRegionLength));
        goto reported;
    }
    r[13] = f.ld32(r[14] + kFreeNodes);
    if (r[13] == 0) {
        report_error(f, kErrorHandler, 0x8c038b00);
        goto reported;
    }
    f.st32(r[14] + kFreeNodes, f.ld32(r[13] + kNextNode));
    copy_region(f, r[13] + kNodeRegion, r[12], 0x8c038ae4);
recorded:
    f.st32(r[13] + kNextNode, f.ld32(head_of(f, r[11])));
    f.st32(head_of(f, r[11]), r[13]);
reported:
    restore_mask(f, kMask, 0x8c038b16);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c038b2a) {
    Fn f(ctx, mem, resume_pc, 0x8c038b2a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038b2a: goto entry;
    case 0x8c038b4a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[7], 0);
    if (r[5] >= kLanes) {
        f.push(r[14]);
        f.push(ctx.pr);
        r[14] = r[4];
        report_error(f, kErrorHandler, 0x8c038b4a);
        goto reported;
    }
    r[1] = f.ld32(r[4] + kLaneHeads + 4 * r[5]);
    if (r[1] == 0) {
        r[0] = 0;
        return f.rts();
    }
    r[2] = f.ld32(r[1] + kNodeRegion + kRegionLength);
    f.st32(r[7], r[2]);
    if ((f.ld8(r[4] + kMergeMode) & 0xff) == 1) {
        r[0] = s32(r[2]) >= s32(r[6]) ? 1 : 0;
    } else {
        r[0] = r[2] == r[6] ? 1 : 0;
    }
    return f.rts();
reported:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c038774, fn_8c038774, 0x8c0387de),
    TAVUN_ROW(0x8c038806, fn_8c038806, 0x8c038874),
    TAVUN_ROW(0x8c038874, fn_8c038874, 0x8c0388ba),
    TAVUN_ROW(0x8c0388ba, fn_8c0388ba, 0x8c038986),
    TAVUN_ROW(0x8c038986, fn_8c038986, 0x8c038a4e),
    TAVUN_ROW(0x8c038a4e, fn_8c038a4e, 0x8c038b2a),
    TAVUN_ROW(0x8c038b2a, fn_8c038b2a, 0x8c038bd4),
};

}  // namespace orvex::gen
