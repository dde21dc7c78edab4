// The object table: each frame the objects' own routines register them, the draw walk draws
// them in registration order and empties the count but leaves the pointers, which the host tools
// read between frames. A bad object or a full table is a fatal error: the stop loop.
#include "gen/tavun_part_08/object_table.h"

#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_08/actor_sprites.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kStopLoop = 0x8c0950ee;
constexpr u32 kReleaseTextureSet = 0x8c012928;
constexpr u32 kFillFogTable = 0x8c013796;
constexpr u32 kTableFog = 0x8c013756;
constexpr u32 kNoFog = 0x8c01375c;
constexpr u32 kDrawObject = 0x8c08e75e;
}  // namespace

// Class test: r1 = the class bits, compared with each single bit from 0x100 to 0x1000000.
TAVUN_FUNCTION(fn_8c08d738) {
    Fn f(ctx, mem, resume_pc, 0x8c08d738);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d738: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] & actor::kClassMask;
    r[0] = 1;
    for (u32 bit = objects::kFirstClass; bit <= objects::kLastClass; bit <<= 1) {
        if (r[1] == bit) r[0] = 0;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08d7fe) {
    Fn f(ctx, mem, resume_pc, 0x8c08d7fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d7fe: goto entry;
    case 0x8c08d80a: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = objects::kObjectTextureSet;
    f.call(kReleaseTextureSet, fn_8c012928, 0x8c08d80a);
released:
    ctx.pr = f.pop();
    return f.rts();
}

// Reset: the sprite-object words, the count, all 128 entries upwards, then the four words at
// 0x8c25b240. r1 walks the entries, r2 counts them.
TAVUN_FUNCTION(fn_8c08d818) {
    Fn f(ctx, mem, resume_pc, 0x8c08d818);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d818: goto entry;
    case 0x8c08d83c: goto clear_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st32(objects::kSpriteRing, r[0]);
    f.st32(objects::kSpriteRingPrev, r[0]);
    f.st32(objects::kSpriteWord1fc, r[0]);
    f.st32(objects::kObjectCount, r[0]);
    r[1] = objects::kObjects;
    r[2] = objects::kCapacity;
clear_entry:
    f.st32(r[1], r[0]);
    r[1] += 4;
    r[2] -= 1;
    if (r[2] != 0) {
        f.loop_head(0x8c08d83c);
        goto clear_entry;
    }
    for (u32 i = 0; i < 4; ++i) f.st32(objects::kSpriteWords240 + 4 * i, r[0]);
    return f.rts();
}

// Register: frame [r15] = the object across the class test. Each refusal enters the stop loop
// from its own site; should the stop loop ever return, nothing is stored and r0 = 0.
TAVUN_FUNCTION(fn_8c08d898) {
    Fn f(ctx, mem, resume_pc, 0x8c08d898);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d898: goto entry;
    case 0x8c08d8ac: goto refused;
    case 0x8c08d8c0: goto refused;
    case 0x8c08d8d0: goto tested;
    case 0x8c08d8d8: goto refused;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    if (r[4] == 0) {
        f.call(kStopLoop, fn_8c0950ee, 0x8c08d8ac);
        goto refused;
    }
    r[1] = f.ld32(objects::kObjectCount);
    if (r[1] >= objects::kCapacity) {
        f.call(kStopLoop, fn_8c0950ee, 0x8c08d8c0);
        goto refused;
    }
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c08d738, fn_8c08d738, 0x8c08d8d0);
tested:
    if (r[0] != 0) {
        f.call(kStopLoop, fn_8c0950ee, 0x8c08d8d8);
        goto refused;
    }
    r[4] = f.ld32(r[15]);
    r[1] = f.ld32(objects::kObjectCount);
    f.st32(objects::kObjects + 4 * r[1], r[4]);
    r[1] += 1;
    f.st32(objects::kObjectCount, r[1]);
    r[0] = objects::kObjects;
    goto done;
refused:
    r[0] = 0;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Draw walk: r8 is the index, r9 the object; the count is read again before every object.
TAVUN_FUNCTION(fn_8c08d900) {
    Fn f(ctx, mem, resume_pc, 0x8c08d900);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08d900: goto entry;
    case 0x8c08d910: goto next_object;
    case 0x8c08d928: goto fog;
    case 0x8c08d93c: goto fog_filled;
    case 0x8c08d940: goto fogged;
    case 0x8c08d950: goto drawn;
    case 0x8c08d960: goto object_done;
    case 0x8c08d9a0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = 0;
next_object:
    r[1] = f.ld32(objects::kObjectCount);
    if (r[8] >= r[1]) goto walked;
    r[9] = f.ld32(objects::kObjects + 4 * r[8]);
    r[1] = f.ld32(r[9] + actor::kDescriptor);
    if (r[1] == 0) f.call(kStopLoop, fn_8c0950ee, 0x8c08d928);
fog:
    r[1] = f.ld8(objects::kFogFlags);
    if ((r[1] & 1) == 0) goto fogged;
    f.fld(4, objects::kFogDensity);
    f.call(kFillFogTable, fn_8c013796, 0x8c08d93c);
fog_filled:
    f.call(kTableFog, fn_8c013756, 0x8c08d940);
fogged:
    r[4] = r[9];
    f.call(kDrawObject, fn_8c08e75e, 0x8c08d950);
drawn:
    r[1] = f.ld8(objects::kFogFlags);
    if ((r[1] & 2) == 0) goto object_done;
    f.call(kNoFog, fn_8c01375c, 0x8c08d960);
object_done:
    r[8] += 1;
    f.loop_head(0x8c08d910);
    goto next_object;
walked:
    r[1] = f.ld32(objects::kSpriteRing);
    f.st32(objects::kSpriteRingPrev, r[1]);
    r[0] = 0;
    f.st32(objects::kSpriteWord1fc, r[0]);
    f.st32(objects::kObjectCount, r[0]);
    f.call(0x8c08d71c, fn_8c08d71c, 0x8c08d9a0);
cleared:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08d738, fn_8c08d738, 0x8c08d7fe),
    TAVUN_ROW(0x8c08d7fe, fn_8c08d7fe, 0x8c08d818),
    TAVUN_ROW(0x8c08d818, fn_8c08d818, 0x8c08d898),
    TAVUN_ROW(0x8c08d898, fn_8c08d898, 0x8c08d900),
    TAVUN_ROW(0x8c08d900, fn_8c08d900, 0x8c08d9c8),
};

}  // namespace orvex::gen
