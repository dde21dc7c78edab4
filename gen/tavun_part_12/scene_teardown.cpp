// The scene teardown task: streams, package, segments, then the heap block and the scene's
// extra resources, over as many frames as the budget needs. Its phase lives in its 6-byte work
// area and is mirrored in the scene selector byte.
#include "gen/tavun_part_12/scene_teardown.h"

#include "gen/records/scene_stream.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/script_text_resources.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/tavun_part_12/segment_textures.h"
#include "gen/tavun_part_12/texture_setup_task.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/tavun_part_14/load_machine.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kUnpackStop = 0x8c0ec3b6;
constexpr u32 kPlayerClose = 0x8c0e9354;    // r4 = &handle
constexpr u32 kPlayerPackage = 0x8c0e9518;  // r0 = the stream player's block word
constexpr u32 kPlayerDone = 0x8c0e9478;
constexpr u32 kPlayerStop = 0x8c0e9528;
constexpr u32 kPlayerArenaClear = 0x8c0e9028;
constexpr u32 kSegmentRelease = 0x8c0d9048;  // r4 = segment
constexpr u32 kDrawHelperWord = 0x8c35be90;
constexpr u32 kTeardownName = 0x8c11278c;
constexpr u32 kTeardownList = 250;
constexpr u32 kCacheGroup = 3;

// Work area of the task.
constexpr u32 kReleaseEnd = 0, kReleaseNext = 2, kPhase = 4, kWorkSize = 6;

u32 scene_index(Fn& f) { return u32(s32(s16(f.ld16(kSceneNumber)))); }

void set_phase(Fn& f, u32 work, u32 phase) {
    f.r[1] = phase;
    f.st8(work + kPhase, f.r[1]);
    f.st8(kSceneSelectorByte, f.r[1]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0d8b84) {
    Fn f(ctx, mem, resume_pc, 0x8c0d8b84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d8b84: goto entry;
    case 0x8c0d8ba0: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0x8c0d9134;
    r[5] = kTeardownName;
    r[6] = kTeardownList;
    r[7] = kWorkSize;
    r[1] = 0;
    f.push(r[1]);
    f.call(0x8c079918, fn_8c079918, 0x8c0d8ba0);
created:
    r[15] += 4;
    r[2] = f.ld32(r[0] + task::kData);
    r[1] = 0;
    f.st16(r[2] + kReleaseNext, r[1]);
    r[1] = 1;
    f.st8(r[2] + kPhase, r[1]);
    r[1] = 0;
    f.st16(r[2] + kReleaseEnd, r[1]);
    r[1] = 1;
    f.st8(kSceneSelectorByte, r[1]);
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = task, r13 = budget, r12 = work area, r11 = segment (phase 3), r10 = package (phase 2).
TAVUN_FUNCTION(fn_8c0d9134) {
    Fn f(ctx, mem, resume_pc, 0x8c0d9134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d9134: goto entry;
    case 0x8c0d9170: goto unpack_stopped;
    case 0x8c0d9178: goto loader_reset;
    case 0x8c0d9184: goto handle_closed;
    case 0x8c0d9190: goto streams_closed;
    case 0x8c0d91a0: goto phase1_budget;
    case 0x8c0d91b0: goto source_freed;
    case 0x8c0d91c0: goto player_block;
    case 0x8c0d91c8: goto player_done;
    case 0x8c0d91d0: goto player_stopped;
    case 0x8c0d91d8: goto phase4;
    case 0x8c0d91f0: goto helpers_freed;
    case 0x8c0d9200: goto pairs_freed;
    case 0x8c0d9208: goto package_freed;
    case 0x8c0d9218: goto phase2_budget;
    case 0x8c0d9230: goto segment;
    case 0x8c0d9240: goto released;
    case 0x8c0d9248: goto segment_budget;
    case 0x8c0d9270: goto arena_shut;
    case 0x8c0d9278: goto heap_block_freed;
    case 0x8c0d9288: goto helpers_tested;
    case 0x8c0d9290: goto helpers_final;
    case 0x8c0d92a0: goto cache_tested;
    case 0x8c0d92a8: goto cache_released;
    case 0x8c0d92e0: goto deleted;
    case 0x8c0d92e8: goto done;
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
    r[14] = r[4];
    r[13] = f.ld32(kFrameBudgetTicks);
    r[12] = f.ld32(r[14] + task::kData);
    switch (f.ld8(r[12] + kPhase)) {
    case 1: goto phase1;
    case 2: goto phase2;
    case 3: goto phase3;
    default: goto phase4;
    }

phase1:
    f.call(kUnpackStop, fn_8c0ec3b6, 0x8c0d9170);
unpack_stopped:
    f.call(0x8c0f3bf4, fn_8c0f3bf4, 0x8c0d9178);
loader_reset:
    if (f.ld8(kSegmentReadPending) == 0) goto handle_closed;
    r[4] = kStreamHandle;
    f.call(kPlayerClose, fn_8c0e9354, 0x8c0d9184);
handle_closed:
    if (f.ld8(kHasStreamFile + scene_index(f)) == 0) goto streams_closed;
    r[4] = kStreamFile;
    f.call(kPlayerClose, fn_8c0e9354, 0x8c0d9190);
streams_closed:
    set_phase(f, r[12], 2);
    r[4] = r[13];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d91a0);
phase1_budget:
    if (r[0] & 0xff) goto done;

phase2:
    r[4] = kScenePackageSource;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d91b0);
source_freed:
    r[10] = f.ld32(kScenePackage);
    if (r[10] == 0) goto phase4;
    f.call(kPlayerPackage, fn_8c0e9518, 0x8c0d91c0);
player_block:
    if (r[0] != r[10]) goto package_release;
    f.call(kPlayerDone, fn_8c0e9478, 0x8c0d91c8);
player_done:
    if (s32(s8(r[0])) == 1) goto package_release;
    f.call(kPlayerStop, fn_8c0e9528, 0x8c0d91d0);
player_stopped:
    r[4] = kScenePackage;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d91d8);
    goto phase4;
package_release:
    if (f.ld32(r[10] + 20) == 0) goto helpers_released;
    f.call(0x8c0c7488, fn_8c0c7488, 0x8c0d91f0);
helpers_freed:
    r[1] = 0;
    f.st32(kDrawHelperWord, r[1]);
helpers_released:
    f.st16(r[12] + kReleaseEnd, f.ld16(r[10] + kPackageSegmentCount));
    r[4] = kSegmentPairs;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d9200);
pairs_freed:
    r[4] = kScenePackage;
    f.call(0x8c0d77a4, fn_8c0d77a4, 0x8c0d9208);
package_freed:
    set_phase(f, r[12], 3);
    r[4] = r[13];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d9218);
phase2_budget:
    if (r[0] & 0xff) goto done;

phase3:
    r[11] = f.ld16(r[12] + kReleaseNext) & 0xffff;
segment:
    if (r[11] >= (f.ld16(r[12] + kReleaseEnd) & 0xffff)) goto segments_done;
    r[4] = r[11];
    f.call(kSegmentRelease, fn_8c0d9048, 0x8c0d9240);
released:
    r[4] = r[13];
    f.call(0x8c0d8f18, fn_8c0d8f18, 0x8c0d9248);
segment_budget:
    r[11] += 1;
    if (r[0] & 0xff) {
        f.st16(r[12] + kReleaseNext, r[11]);
        goto done;
    }
    f.loop_head(0x8c0d9230);
    goto segment;
segments_done:
    set_phase(f, r[12], 4);

phase4:
    if (f.ld32(kSceneHeapBlock) == 0) goto heap_freed;
    r[4] = kSceneArena;
    f.call(0x8c0235d6, fn_8c0235d6, 0x8c0d9270);
arena_shut:
    r[4] = f.ld32(kSceneHeapBlock);
    f.call(0x8c021a08, fn_8c021a08, 0x8c0d9278);
heap_block_freed:
    r[1] = 0;
    f.st32(kSceneHeapBlock, r[1]);
heap_freed:
    r[4] = scene_index(f);
    f.call(0x8c0d7836, fn_8c0d7836, 0x8c0d9288);
helpers_tested:
    if (r[0] == 0) goto helpers_final;
    r[1] = 0;
    f.st32(kDrawHelperWord, r[1]);
    f.call(0x8c0c7488, fn_8c0c7488, 0x8c0d9290);
helpers_final:
    r[4] = scene_index(f);
    f.call(0x8c0d77f6, fn_8c0d77f6, 0x8c0d92a0);
cache_tested:
    if (r[0] == 0) goto cache_released;
    r[4] = kCacheGroup;
    f.call(0x8c0bea54, fn_8c0bea54, 0x8c0d92a8);
cache_released:
    r[1] = 0xffffffff;
    f.st16(kSegmentUnpackIndex, r[1]);
    r[1] = 0;
    f.st8(kSegmentReadPending, r[1]);
    r[1] = 0xffffffff;
    f.st16(kTextureSetupIndex, r[1]);
    r[1] = 0;
    f.st32(kStreamHandle, r[1]);
    r[1] = 0xffffffff;
    f.st16(kSegmentReadIndex, r[1]);
    set_phase(f, r[12], 5);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0d92e0);
deleted:
    f.call(kPlayerArenaClear, fn_8c0e9028, 0x8c0d92e8);
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d93d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d93d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d93d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    f.st8(kSceneSelectorByte, r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d93da) {
    Fn f(ctx, mem, resume_pc, 0x8c0d93da);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d93da: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kSceneSelectorByte);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d8b84, fn_8c0d8b84, 0x8c0d8bd4),
    TAVUN_ROW(0x8c0d9134, fn_8c0d9134, 0x8c0d93d0),
    TAVUN_ROW(0x8c0d93d0, fn_8c0d93d0, 0x8c0d93da),
    TAVUN_ROW(0x8c0d93da, fn_8c0d93da, 0x8c0d93ec),
};

}  // namespace orvex::gen
