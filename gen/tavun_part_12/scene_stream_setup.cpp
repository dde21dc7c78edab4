// The scene stream module's reset and set-up. Every block of a scene comes from the scene
// arena, set up over one heap block sized by the scene's table entry.
#include "gen/tavun_part_12/scene_stream_setup.h"

#include "gen/records/scene_stream.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_12/command_lists.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_stream;

constexpr u32 kVariantStore = 0x8c0d6614;   // r4 = work record: variant byte at +0xbd
constexpr u32 kPlayerArena = 0x8c0e8fe0;    // r4 = arena: the stream player allocates from it
constexpr u32 kPlayerRead = 0x8c0e9498;     // r4 name, r5 list, r6 budget: r0 = block or 0
constexpr u32 kUnpackerIdle = 0x8c0ebed0;
constexpr u32 kUnpackStart = 0x8c0ec244;    // r4 source, r5 budget, r6 arena, r7 completion
constexpr u32 kSceneEleven = 11;

// The scene-flag tests: r0 = flags of the low byte of r4, masked.
template <u32 Self, u32 Mask>
void scene_flag_test(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(kSceneFlags + (r[4] & 0xff)) & Mask;
    return f.rts();
}

}  // namespace

// Free-and-clear of an arena block cell; a cell holding 0 is left alone.
TAVUN_FUNCTION(fn_8c0d77a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d77a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d77a4: goto entry;
    case 0x8c0d77bc: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = f.ld32(r[14]);
    if (r[5] == 0) goto done;
    r[4] = kSceneArena;
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c0d77bc);
freed:
    r[1] = 0;
    f.st32(r[14], r[1]);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d77cc) { scene_flag_test<0x8c0d77cc, 0x01>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0d77f6) { scene_flag_test<0x8c0d77f6, 0x02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0d7818) { scene_flag_test<0x8c0d7818, 0x04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0d7836) { scene_flag_test<0x8c0d7836, 0x08>(ctx, mem, resume_pc); }

// Module reset: per-segment tables empty, indices -1, the frame budget from 13200 us.
TAVUN_FUNCTION(fn_8c0d7a6c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7a6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7a6c: goto entry;
    case 0x8c0d7a80: goto budget;
    case 0x8c0d7ab0: goto reading_cleared;
    case 0x8c0d7ab8: goto busy_cleared;
    case 0x8c0d7ac0: goto flags_cleared;
    case 0x8c0d7ac8: goto released_cleared;
    case 0x8c0d7ad0: goto textures_cleared;
    case 0x8c0d7ad8: goto data_cleared;
    case 0x8c0d7ae0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = 0;
    f.st32(kStreamFile, r[1]);
    r[4] = kUnpackBudgetTicks;
    f.call(0x8c021e42, fn_8c021e42, 0x8c0d7a80);
budget:
    f.st32(kFrameBudgetTicks, r[0]);
    r[1] = 0xffffffff;
    f.st16(kSegmentReadIndex, r[1]);
    f.st16(kSegmentUnpackIndex, r[1]);
    r[1] = 0;
    f.st32(kScenePackage, r[1]);
    f.st32(kSceneLoopRequest, r[1]);
    f.st32(kSceneLoopCommand, r[1]);
    r[4] = kSegmentReading;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d7ab0);
reading_cleared:
    r[4] = kSegmentUnpackBusy;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d7ab8);
busy_cleared:
    r[4] = kSegmentFlags;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d7ac0);
flags_cleared:
    r[4] = kSegmentReleased;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d7ac8);
released_cleared:
    r[4] = kSegmentTextures;
    r[5] = 0;
    r[6] = kSegmentCount * kSegmentTextureSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d7ad0);
textures_cleared:
    r[4] = kSegmentData;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0d7ad8);
data_cleared:
    r[4] = kSegmentSource;
    r[5] = 0;
    r[6] = kSegmentCount;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0d7ae0);
done:
    r[1] = 0xffffffff;
    f.st16(kTextureSetupIndex, r[1]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d7b54) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7b54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7b54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xff;
    return f.jump(0x8c0d7836, fn_8c0d7836);
}

// Scene set-up. r14 = work record, r13 = key, r12 = variant (-1 without one), r11 = package
// file name, r10 = table index during the scans, then the heap size, then the extra-data value.
TAVUN_FUNCTION(fn_8c0d7b76) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7b76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7b76: goto entry;
    case 0x8c0d7ba0: goto variant_tested;
    case 0x8c0d7bb0: goto variant_stored;
    case 0x8c0d7bc0: goto variant_scan;
    case 0x8c0d7c10: goto key_scan;
    case 0x8c0d7c80: goto allocated;
    case 0x8c0d7c90: goto arena_set;
    case 0x8c0d7ca0: goto extra_tested;
    case 0x8c0d7cb0: goto extra_found;
    case 0x8c0d7cb8: goto slots_reset;
    case 0x8c0d7cc8: goto extra_loaded;
    case 0x8c0d7cd8: goto player_arena_set;
    case 0x8c0d7ce8: goto read_started;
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
    r[13] = f.ld8(r[14] + kWorkSceneNumber) & 0xff;
    r[12] = 0xffffffff;
    r[11] = 0;
    r[4] = r[13];
    f.call(0x8c0d77cc, fn_8c0d77cc, 0x8c0d7ba0);
variant_tested:
    if (r[0] == 0) goto by_key;
    r[4] = r[14];
    f.call(kVariantStore, fn_8c0d6614, 0x8c0d7bb0);
variant_stored:
    r[12] = f.ld8(r[14] + kWorkVariant) & 0xff;
    r[10] = 0;
variant_scan:
    r[1] = kPackageTable + kPackageEntrySize * r[10];
    if ((f.ld8(r[1] + 4) & 0xff) == r[13] && (f.ld8(r[1] + 5) & 0xff) == r[12]) {
        r[11] = f.ld32(r[1]);
        goto looked_up;
    }
    r[10] += 1;
    if (r[10] < kPackageEntries) {
        f.loop_head(0x8c0d7bc0);
        goto variant_scan;
    }
    goto looked_up;

by_key:
    r[10] = 0;
key_scan:
    r[1] = kPackageTable + kPackageEntrySize * r[10];
    if ((f.ld8(r[1] + 4) & 0xff) == r[13]) {
        if (r[13] == kSceneEleven && f.ld8(kVariantSceneByte) != 0) r[1] += kPackageEntrySize;
        r[11] = f.ld32(r[1]);
        goto looked_up;
    }
    r[10] += 1;
    if (r[10] < kPackageEntries) {
        f.loop_head(0x8c0d7c10);
        goto key_scan;
    }

looked_up:
    if (r[11] == 0) {
        r[1] = 0;
        f.st32(kScenePackage, r[1]);
        f.st32(kScenePackageSource, r[1]);
        goto done;
    }
    r[10] = (f.ld32(kSceneHeapSizes + 4 * r[13]) + 31) & ~31u;
    r[4] = r[10];
    f.call(0x8c02193a, fn_8c02193a, 0x8c0d7c80);
allocated:
    f.st32(kSceneHeapBlock, r[0]);
    if (r[0] == 0) goto done;
    r[4] = kSceneArena;
    r[5] = r[0];
    r[6] = r[10];
    f.call(0x8c023584, fn_8c023584, 0x8c0d7c90);
arena_set:
    r[4] = r[13];
    f.call(0x8c0d77f6, fn_8c0d77f6, 0x8c0d7ca0);
extra_tested:
    if (r[0] == 0) goto player_arena;
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0d93ec, fn_8c0d93ec, 0x8c0d7cb0);
extra_found:
    r[10] = r[0];
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0d7cb8);
slots_reset:
    r[4] = kExtraDataRecord;
    r[5] = r[10];
    r[6] = 3;
    f.call(0x8c0bc214, fn_8c0bc214, 0x8c0d7cc8);
extra_loaded:
player_arena:
    r[4] = kSceneArena;
    f.call(kPlayerArena, fn_8c0e8fe0, 0x8c0d7cd8);
player_arena_set:
    r[4] = r[11];
    r[5] = kStreamPlayerList;
    r[6] = kUnpackBudgetTicks;
    f.call(kPlayerRead, fn_8c0e9498, 0x8c0d7ce8);
read_started:
    f.st32(kScenePackageSource, r[0]);
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d7d80) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7d80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7d80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kScenePackageSource) != 0 ? 1 : 0;
    return f.rts();
}

// Package unpack start: background unpack into a new arena block, 13200 ticks per frame.
TAVUN_FUNCTION(fn_8c0d7d9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d7d9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d7d9c: goto entry;
    case 0x8c0d7dac: goto idle;
    case 0x8c0d7dc0: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kUnpackerIdle, fn_8c0ebed0, 0x8c0d7dac);
idle:
    r[4] = f.ld32(kScenePackageSource);
    r[5] = kUnpackBudgetTicks;
    r[6] = kSceneArena;
    r[7] = 0;
    f.call(kUnpackStart, fn_8c0ec244, 0x8c0d7dc0);
started:
    f.st32(kScenePackage, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

// Extra-data look-up: r0 = the +0 word of the first entry matching the scene (and the variant
// when the scene's flags have 0x04), else 0. r4, r5 = the keys as signed bytes, r6 = the entry
// index; table bytes compare as unsigned values.
TAVUN_FUNCTION(fn_8c0d93ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0d93ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d93ec: goto entry;
    case 0x8c0d9408: goto tested;
    case 0x8c0d9420: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = u32(s32(s8(r[4])));
    r[13] = u32(s32(s8(r[5])));
    r[4] = r[14];
    f.call(0x8c0d7818, fn_8c0d7818, 0x8c0d9408);
tested:
    r[6] = 0;
scan:
    r[1] = kExtraDataTable + 8 * r[6];
    if ((f.ld8(r[1] + 4) & 0xff) == r[14] && (r[0] == 0 || (f.ld8(r[1] + 5) & 0xff) == r[13])) {
        r[0] = f.ld32(r[1]);
        goto done;
    }
    r[6] += 1;
    if (r[6] < kExtraDataEntries) {
        f.loop_head(0x8c0d9420);
        goto scan;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d94fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d94fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d94fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(kSceneNumber, r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d77a4, fn_8c0d77a4, 0x8c0d77cc),
    TAVUN_ROW(0x8c0d77cc, fn_8c0d77cc, 0x8c0d77f6),
    TAVUN_ROW(0x8c0d77f6, fn_8c0d77f6, 0x8c0d7818),
    TAVUN_ROW(0x8c0d7818, fn_8c0d7818, 0x8c0d7836),
    TAVUN_ROW(0x8c0d7836, fn_8c0d7836, 0x8c0d785a),
    TAVUN_ROW(0x8c0d7a6c, fn_8c0d7a6c, 0x8c0d7b54),
    TAVUN_ROW(0x8c0d7b54, fn_8c0d7b54, 0x8c0d7b76),
    TAVUN_ROW(0x8c0d7b76, fn_8c0d7b76, 0x8c0d7d80),
    TAVUN_ROW(0x8c0d7d80, fn_8c0d7d80, 0x8c0d7d9c),
    TAVUN_ROW(0x8c0d7d9c, fn_8c0d7d9c, 0x8c0d7dd4),
    TAVUN_ROW(0x8c0d93ec, fn_8c0d93ec, 0x8c0d94b8),
    TAVUN_ROW(0x8c0d94fc, fn_8c0d94fc, 0x8c0d9520),
};

}  // namespace orvex::gen
