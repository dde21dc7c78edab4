// The prefetch task reads the segments of the commands 21 in list order, one read and one unpack
// at a time, inside the frame budget.
#include "gen/tavun_part_12/segment_prefetch.h"

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_12/scene_package_scan.h"
#include "gen/tavun_part_12/stream_start.h"
#include "gen/tavun_part_12/texture_setup_task.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kPlayerPoll = 0x8c0e921a;      // r4 = &handle: 1 complete, 0 more to read, -1 failed
constexpr u32 kPlayerReadFile = 0x8c0e9048;  // r4 = name, r5 = &handle: buffer or 0
constexpr u32 kPlayerReadAt = 0x8c0e9550;    // r4 = &file, r5 = relative sectors, r6 = count
constexpr u32 kUnpackerIdleTest = 0x8c0ebeda;
constexpr u32 kUnpackStart = 0x8c0ec244;
constexpr u32 kUnpacked = 0x8c0d8260;  // the completion routine handed to the unpacker

s32 sx16(u32 v) { return s32(s16(v)); }
bool has_stream_file(Fn& f) { return f.ld8(kHasStreamFile + u32(sx16(f.ld16(kSceneNumber)))) != 0; }

}  // namespace

// Next segment at the prefetch cursor: -1 past the table, at an empty load side, for a segment
// read or being read (the cursor moves on past one already unpacked).
TAVUN_FUNCTION(fn_8c0d7fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7fe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7fe0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(sx16(f.ld16(kPrefetchCursor)));
    if (s32(r[1]) > sx16(f.ld16(kPairCount))) goto none;
    r[0] = u32(sx16(f.ld16(f.ld32(kSegmentPairs) + kPairSize * r[1] + kLoadSegment)));
    if (r[0] == 0xffffffff) return f.rts();
    if (f.ld8(kSegmentFlags + r[0]) & 0x40) {
        r[1] += 1;
        f.st16(kPrefetchCursor, r[1]);
        goto none;
    }
    if (f.ld32(kSegmentSource + 4 * r[0]) != 0) goto none;
    if (f.ld32(kSegmentData + 4 * r[0]) != 0) goto none;
    return f.rts();
none:
    r[0] = 0xffffffff;
    return f.rts();
}

// The task. r14 = budget, r13 = segment, r12 = its file name (scenes without a stream file).
TAVUN_FUNCTION(fn_8c0d8084) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8084);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8084: goto entry;
    case 0x8c0d80a0: goto step;
    case 0x8c0d80b0: goto poll;
    case 0x8c0d80bc: goto polled;
    case 0x8c0d80c8: goto poll_budget;
    case 0x8c0d80d8: goto read_ended;
    case 0x8c0d80e8: goto chosen;
    case 0x8c0d80f4: goto done;
    case 0x8c0d8110: goto read_started;
    case 0x8c0d8120: goto named;
    case 0x8c0d8130: goto open_retry;
    case 0x8c0d813c: goto open_budget;
    case 0x8c0d8148: goto opened;
    case 0x8c0d8170: goto step_budget;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = f.ld32(kFrameBudgetTicks);
    if (f.ld32(kScenePackage) == 0) goto done;
step:
    if (f.ld8(kSegmentReadPending) == 0) goto choose;
    r[13] = u32(sx16(f.ld16(kSegmentReadIndex)));
poll:
    r[4] = kStreamHandle;
    f.call(kPlayerPoll, fn_8c0e921a, 0x8c0d80bc);
polled:
    if (r[0] != 0) goto finish_read;
    r[4] = r[14];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d80c8);
poll_budget:
    if (r[0] & 0xff) goto done;
    f.loop_head(0x8c0d80b0);
    goto poll;
finish_read:
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c0d8f68, fn_8c0d8f68, 0x8c0d80d8);
read_ended:
    if ((r[0] & 0xffff) == 0) goto done;
    if (sx16(f.ld16(kSegmentUnpackIndex)) >= 0) goto done;
choose:
    f.call(0x8c0d7fe0, fn_8c0d7fe0, 0x8c0d80e8);
chosen:
    r[13] = r[0];
    if (s32(r[13]) >= 0) goto start_read;
    r[1] = 0xffffffff;
    f.st16(kSegmentReadIndex, r[1]);
    r[4] = 0xffffffff;
    f.call(0x8c0d82f0, fn_8c0d82f0, 0x8c0d80f4);
    goto done;

start_read:
    if (!has_stream_file(f)) goto by_name;
    r[4] = kStreamFile;
    r[5] = kSegmentExtents + 8 * r[13];
    f.call(0x8c0d85ec, fn_8c0d85ec, 0x8c0d8110);
read_started:
    f.st32(kSegmentSource + 4 * r[13], r[0]);
    f.st32(kStreamHandle, f.ld32(kStreamFile));
    goto mark_reading;

by_name:
    r[4] = r[13];
    f.call(0x8c0d8670, fn_8c0d8670, 0x8c0d8120);
named:
    r[12] = r[0];
open_retry:
    r[4] = r[14];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d813c);
open_budget:
    if (r[0] & 0xff) goto done;
    r[4] = r[12];
    r[5] = kStreamHandle;
    f.call(kPlayerReadFile, fn_8c0e9048, 0x8c0d8148);
opened:
    f.st32(kSegmentSource + 4 * r[13], r[0]);
    if (f.ld32(kSegmentSource + 4 * r[13]) == 0) {
        f.loop_head(0x8c0d8130);
        goto open_retry;
    }

mark_reading:
    r[1] = f.ld32(kSegmentSource + 4 * r[13]) != 0 ? 1 : 0;
    f.st8(kSegmentReading + r[13], r[1]);
    r[1] = f.ld8(kSegmentReading + r[13]);
    f.st8(kSegmentReadPending, r[1]);
    if (r[1] != 0) f.st16(kSegmentReadIndex, r[13]);
    r[4] = r[14];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d8170);
step_budget:
    if (r[0] & 0xff) goto done;
    f.loop_head(0x8c0d80a0);
    goto step;

done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Unpack completion: the packed block goes back to the arena and the prefetch cursor moves on.
// The segment's cells are touched only while the unpack index names a segment (0-127).
TAVUN_FUNCTION(fn_8c0d8260) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8260);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8260: goto entry;
    case 0x8c0d8290: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = u32(sx16(f.ld16(kSegmentUnpackIndex)));
    if (r[14] >= kSegmentCount) goto advance;
    if (f.ld8(kSegmentUnpackBusy + r[14]) == 0) goto advance;
    r[5] = f.ld32(kSegmentSource + 4 * r[14]);
    if (r[5] == 0) goto unpacked;
    r[4] = kSceneArena;
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c0d8290);
freed:
    r[1] = 0;
    f.st32(kSegmentSource + 4 * r[14], r[1]);
unpacked:
    r[1] = 0;
    f.st8(kSegmentUnpackBusy + r[14], r[1]);
    r[1] = f.ld8(kSegmentFlags + r[14]) | 0x40;
    f.st8(kSegmentFlags + r[14], r[1]);
    r[1] = f.ld8(kSegmentFlags + r[14]) & 0xef;
    f.st8(kSegmentFlags + r[14], r[1]);
    r[1] = 0xffffffff;
    f.st16(kSegmentUnpackIndex, r[1]);
advance:
    r[1] = f.ld16(kPrefetchCursor) + 1;
    f.st16(kPrefetchCursor, r[1]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Unpack start. r14 = segment, r13 = the package's segment count, r12 = scan index.
TAVUN_FUNCTION(fn_8c0d82f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d82f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d82f0: goto entry;
    case 0x8c0d8320: goto idle_tested;
    case 0x8c0d8340: goto scan;
    case 0x8c0d83a0: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = u32(sx16(r[4]));
    r[13] = f.ld16(f.ld32(kScenePackage) + kPackageSegmentCount) & 0xffff;
    if (s32(r[14]) < -1 || s32(r[14]) >= s32(r[13])) goto done;
    f.call(kUnpackerIdleTest, fn_8c0ebeda, 0x8c0d8320);
idle_tested:
    if (r[0] == 0) goto done;
    if (sx16(f.ld16(kSegmentUnpackIndex)) >= 0) goto done;
    if (r[14] != 0xffffffff) goto chosen;
    r[12] = 0;
    if (r[13] == 0) goto done;
scan:
    if (f.ld32(kSegmentSource + 4 * r[12]) != 0 && f.ld8(kSegmentReading + r[12]) == 0) {
        r[14] = r[12];
        goto chosen;
    }
    r[12] += 1;
    if (s32(r[12]) < s32(r[13])) {
        f.loop_head(0x8c0d8340);
        goto scan;
    }
    goto done;
chosen:
    if (f.ld32(kSegmentData + 4 * r[14]) != 0) goto done;
    r[4] = f.ld32(kSegmentSource + 4 * r[14]);
    r[5] = f.ld32(kFrameBudgetTicks);
    r[6] = kSceneArena;
    r[7] = kUnpacked;
    f.call(kUnpackStart, fn_8c0ec244, 0x8c0d83a0);
started:
    f.st32(kSegmentData + 4 * r[14], r[0]);
    if (r[0] != 0) {
        r[1] = 1;
        f.st8(kSegmentUnpackBusy + r[14], r[1]);
        r[1] = f.ld8(kSegmentFlags + r[14]) | 0x10;
        f.st8(kSegmentFlags + r[14], r[1]);
        f.st16(kSegmentUnpackIndex, r[14]);
    } else {
        r[1] = 0;
        f.st8(kSegmentUnpackBusy + r[14], r[1]);
        r[1] = f.ld8(kSegmentFlags + r[14]) & 0xef;
        f.st8(kSegmentFlags + r[14], r[1]);
        r[1] = 0xffffffff;
        f.st16(kSegmentUnpackIndex, r[1]);
    }
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Read of a segment from the stream file: the stream player seeks by start - here sectors from
// the file's position and reads count sectors into an arena buffer. r14 = &stream_file,
// r13 = count, r12 = start.
TAVUN_FUNCTION(fn_8c0d85ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0d85ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d85ec: goto entry;
    case 0x8c0d8620: goto positioned;
    case 0x8c0d8634: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[0] = 0;
    if (f.ld32(r[14]) == 0) goto done;
    r[13] = (f.ld32(r[5] + 0) + 2047) >> 11;
    r[12] = (f.ld32(r[5] + 4) + 2047) >> 11;
    r[4] = f.ld32(r[14]);
    f.call(0x8c020660, fn_8c020660, 0x8c0d8620);
positioned:
    r[4] = r[14];
    r[5] = r[12] - r[0];
    r[6] = r[13];
    f.call(kPlayerReadAt, fn_8c0e9550, 0x8c0d8634);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d7fe0, fn_8c0d7fe0, 0x8c0d8084),
    TAVUN_ROW(0x8c0d8084, fn_8c0d8084, 0x8c0d8260),
    TAVUN_ROW(0x8c0d8260, fn_8c0d8260, 0x8c0d82f0),
    TAVUN_ROW(0x8c0d82f0, fn_8c0d82f0, 0x8c0d8460),
    TAVUN_ROW(0x8c0d85ec, fn_8c0d85ec, 0x8c0d8670),
};

}  // namespace orvex::gen
