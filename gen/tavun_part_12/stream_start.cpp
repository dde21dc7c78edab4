// Entry points of the scene stream module that the root scene task and the prefetch task call.
#include "gen/tavun_part_12/stream_start.h"

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/panel_commands2.h"
#include "gen/tavun_part_12/scene_package_scan.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/tavun_part_12/segment_prefetch.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kUnpackerIdle = 0x8c0ebed0;
constexpr u32 kSceneDisplayReset = 0x8c0d72d6;
constexpr u32 kPlayerDone = 0x8c0e9478;   // r0 = the stream player's done byte
constexpr u32 kPlayerArena = 0x8c0e8fe0;
constexpr u32 kPlayerClose = 0x8c0e9354;  // r4 = &handle
constexpr u32 kPrefetchName = 0x8c11279c;
constexpr u32 kTextureSetupName = 0x8c1127b0;
constexpr u32 kPrefetchTaskCell = 0x8c217680;
constexpr u32 kTextureSetupTaskCell = 0x8c217684;
constexpr u32 kPrefetchList = 254;
constexpr u32 kTextureSetupList = 253;

u32 scene_index(Fn& f) { return u32(s32(s16(f.ld16(kSceneNumber)))); }

}  // namespace

TAVUN_FUNCTION(fn_8c0d8de4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8de4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8de4: goto entry;
    case 0x8c0d8df0: goto heap_released;
    case 0x8c0d8df8: goto idle;
    case 0x8c0d8e00: goto reset;
    case 0x8c0d8e08: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSceneHeapBlock;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0d8df0);
heap_released:
    f.call(kUnpackerIdle, fn_8c0ebed0, 0x8c0d8df8);
idle:
    f.call(0x8c0d7a6c, fn_8c0d7a6c, 0x8c0d8e00);
reset:
    r[1] = 0;
    f.st32(kStreamHandle, r[1]);
    f.call(kSceneDisplayReset, fn_8c0d72d6, 0x8c0d8e08);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d8e0c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8e0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8e0c: goto entry;
    case 0x8c0d8e18: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kPlayerDone, fn_8c0e9478, 0x8c0d8e18);
done:
    r[0] = s32(s8(r[0])) == 1 ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Stream start: package source freed, package scanned, the prefetch and texture set-up tasks
// created, the stream file opened for scenes that keep their segments in one.
TAVUN_FUNCTION(fn_8c0d8e4e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8e4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8e4e: goto entry;
    case 0x8c0d8e5c: goto source_freed;
    case 0x8c0d8e64: goto idle;
    case 0x8c0d8e70: goto scanned;
    case 0x8c0d8e7c: goto player_arena_set;
    case 0x8c0d8e94: goto prefetch_created;
    case 0x8c0d8eb0: goto setup_created;
    case 0x8c0d8ed0: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kScenePackageSource;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d8e5c);
source_freed:
    f.call(kUnpackerIdle, fn_8c0ebed0, 0x8c0d8e64);
idle:
    r[4] = f.ld32(kScenePackage);
    f.call(0x8c0d785a, fn_8c0d785a, 0x8c0d8e70);
scanned:
    r[4] = kSceneArena;
    f.call(kPlayerArena, fn_8c0e8fe0, 0x8c0d8e7c);
player_arena_set:
    r[4] = 0x8c0d8084;
    r[5] = kPrefetchName;
    r[6] = kPrefetchList;
    r[7] = 0;
    f.push(r[7]);
    f.call(0x8c079918, fn_8c079918, 0x8c0d8e94);
prefetch_created:
    r[15] += 4;
    f.st32(kPrefetchTaskCell, r[0]);
    r[4] = 0x8c0d86c0;
    r[5] = kTextureSetupName;
    r[6] = kTextureSetupList;
    r[7] = 0;
    f.push(r[7]);
    f.call(0x8c079918, fn_8c079918, 0x8c0d8eb0);
setup_created:
    r[15] += 4;
    f.st32(kTextureSetupTaskCell, r[0]);
    if (f.ld8(kHasStreamFile + scene_index(f)) == 0) goto done;
    r[4] = f.ld32(kStreamFileNames + 4 * scene_index(f));
    f.call(0x8c0d8460, fn_8c0d8460, 0x8c0d8ed0);
opened:
    f.st32(kStreamFile, r[0]);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// End of a segment read. From the stream file the file stays open and a failed read drops the
// packed block; a segment's own file is closed whatever the status. r14 = segment, r13 = status.
TAVUN_FUNCTION(fn_8c0d8f68) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8f68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8f68: goto entry;
    case 0x8c0d8fc0: goto source_dropped;
    case 0x8c0d8fcc: goto failed_done;
    case 0x8c0d8fd8: goto ok_done;
    case 0x8c0d8ff0: goto closed;
    case 0x8c0d9010: goto ok_done;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(s16(r[4])) < 0) {
        r[0] = r[4];
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = u32(s32(s16(r[4])));
    r[13] = r[5];
    if (f.ld8(kHasStreamFile + scene_index(f)) == 0 || f.ld32(kStreamHandle) != f.ld32(kStreamFile))
        goto own_file;
    r[1] = 0;
    f.st8(kSegmentReadPending, r[1]);
    f.st8(kSegmentReading + r[14], r[1]);
    if (r[13] != 0xffffffff) {
        r[4] = r[14];
        f.call(0x8c0d82f0, fn_8c0d82f0, 0x8c0d8fd8);
        goto ok_done;
    }
    r[4] = kSegmentSource + 4 * r[14];
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d8fc0);
source_dropped:
    r[4] = 0xffffffff;
    f.call(0x8c0d82f0, fn_8c0d82f0, 0x8c0d8fcc);
failed_done:
    r[0] = 0;
    goto done;

own_file:
    if (f.ld32(kStreamHandle) == 0) goto closed;
    r[4] = kStreamHandle;
    f.call(kPlayerClose, fn_8c0e9354, 0x8c0d8ff0);
closed:
    r[1] = 0;
    f.st32(kStreamHandle, r[1]);
    f.st8(kSegmentReading + r[14], r[1]);
    f.st8(kSegmentReadPending, r[1]);
    r[4] = r[14];
    f.call(0x8c0d82f0, fn_8c0d82f0, 0x8c0d9010);
ok_done:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d8de4, fn_8c0d8de4, 0x8c0d8e0c),
    TAVUN_ROW(0x8c0d8e0c, fn_8c0d8e0c, 0x8c0d8e4e),
    TAVUN_ROW(0x8c0d8e4e, fn_8c0d8e4e, 0x8c0d8f18),
    TAVUN_ROW(0x8c0d8f68, fn_8c0d8f68, 0x8c0d9048),
};

}  // namespace orvex::gen
