// Effect and projectile creation: the owner context and class from the creator, the allocator
// (which also initialises and places the record), the first action, creation offsets, the depth
// from the creation counter, and the first action switch. Frames, store pcs and call sites are
// the guest routines' own; the frame is F (r15 after the prologue), the entry r15 is S.
#include "gen/tavun_part_08/creation.h"

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_10/projectile_pair.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kParentContext = 0x8c0d0c60;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kEffectAllocator = 0x8c0b16d4;
constexpr u32 kProjectileAllocator = 0x8c0b13fc;
constexpr u32 kEffectActionSwitch = 0x8c06eddc;
constexpr u32 kProjectileActionSwitch = 0x8c06eae4;
constexpr u32 kScriptRunner = 0x8c096074;
constexpr u32 kProjectileStep = 0x8c095aa0;
constexpr u32 kNewProjectile = 0x20;

// One allocation block: class bits, push pcs, call site and result store pc.
struct Allocation {
    u32 class_bits;
    u32 push[3];
    u32 call;
    u32 result;
};
// Index: 2 x (object owner) + (class variant non-zero).
constexpr Allocation kEffectAllocations[4] = {
    {0x1000, {0x8c0968de, 0x8c0968e4}, 0x8c0968f2, 0x8c0968f8},
    {0x2000, {0x8c0968a8, 0x8c0968ae}, 0x8c0968bc, 0x8c0968c2},
    {0x800000, {0x8c096872, 0x8c096878}, 0x8c096886, 0x8c09688c},
    {0x1000000, {0x8c096836, 0x8c09683c}, 0x8c09684a, 0x8c096850},
};
constexpr Allocation kProjectileAllocations[4] = {
    {0x400, {0x8c096bb2, 0x8c096bb8, 0x8c096bbe}, 0x8c096bca, 0x8c096bd0},
    {0x800, {0x8c096b74, 0x8c096b7a, 0x8c096b80}, 0x8c096b8c, 0x8c096b92},
    {0x200000, {0x8c096b3a, 0x8c096b40, 0x8c096b46}, 0x8c096b52, 0x8c096b58},
    {0x400000, {0x8c096af6, 0x8c096afc, 0x8c096b02}, 0x8c096b0e, 0x8c096b14},
};

// Depth selector of orientation codes 0-5: byte store pcs (team fighter, other) and the
// counter's call site; its result is stored at the return address.
struct Orientation {
    u32 byte_fighter, byte_other, call;
};
constexpr Orientation kEffectOrientations[6] = {
    {0x8c09695c, 0x8c09697e, 0x8c096994}, {0x8c0969ae, 0x8c0969bc, 0x8c0969d2},
    {0x8c0969e0, 0x8c0969e0, 0x8c0969f6}, {0x8c096a10, 0x8c096a10, 0x8c096a26},
    {0x8c096a34, 0x8c096a34, 0x8c096a4a}, {0x8c096a58, 0x8c096a58, 0x8c096a6e},
};
constexpr Orientation kProjectileOrientations[6] = {
    {0x8c096c58, 0x8c096c64, 0x8c096c7a}, {0x8c096c94, 0x8c096ca2, 0x8c096cb8},
    {0x8c096cc6, 0x8c096cc6, 0x8c096cdc}, {0x8c096cf4, 0x8c096cf4, 0x8c096d0a},
    {0x8c096d18, 0x8c096d18, 0x8c096d2e}, {0x8c096d3c, 0x8c096d3c, 0x8c096d52},
};

// The allocation block of the creator r1 and the class variant r2 (low 16 bits).
int allocation_index(u32 creator_descriptor, u32 variant) {
    return 2 * ((creator_descriptor & actor::kObjectMadeClasses) != 0) + ((variant & 0xffff) != 0);
}

// The depth selector for orientation code `code` (0-5) of a creator with descriptor d and
// selector byte own; stored at a + 8 with its pc.
void store_depth_selector(Fn& f, const Orientation& o, u32 code, u32 a, u32 d, u32 own) {
    const bool fighter = (d & actor::kTeamFighterClasses) != 0;
    u32 v;
    switch (code) {
    case 0: v = fighter ? 1 : own; break;
    case 1: v = fighter ? 0x82 : own | 0x80; break;
    default: v = code + 1; break;
    }
    f.r[0] = v;
    f.st8_at(fighter ? o.byte_fighter : o.byte_other, a + actor::kDepthSelector, v);
}

// Creation counter for the new actor a: r8 = a + 4, r5 = the selector byte, r4 = descriptor.
void counter_arguments(Fn& f, u32 a) {
    u32* r = f.r;
    r[8] = a + actor::kDepth;
    r[5] = f.ld8(a + actor::kDepthSelector);
    r[4] = f.ld32(a + actor::kDescriptor);
}
}  // namespace

// Frame F = S - 28: u16 [F+18] action, [F+16] class variant, [F+14] orientation, [F+12] dx;
// [F+0] owner context, [F+8] task, [F+4] the new actor; dy at [S+0], the creator at [S+4].
TAVUN_FUNCTION(fn_8c0967f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0967f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0967f0: goto entry;
    case 0x8c09682c: goto have_parent;
    case 0x8c09689e: goto have_fighter;
    case 0x8c0968f6: goto allocated;
    case 0x8c0968c0: goto allocated;
    case 0x8c09688a: goto allocated;
    case 0x8c09684e: goto allocated;
    case 0x8c096998: goto counted;
    case 0x8c0969d6: goto counted;
    case 0x8c0969fa: goto counted;
    case 0x8c096a2a: goto counted;
    case 0x8c096a4e: goto counted;
    case 0x8c096a72: goto counted;
    case 0x8c096a84: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0967f0, r[8]);
    f.push_at(0x8c0967f2, ctx.pr);
    r[15] -= 20;
    f.st16_at(0x8c0967fa, r[15] + 18, r[4]);
    f.st16_at(0x8c096800, r[15] + 16, r[5]);
    f.st16_at(0x8c096806, r[15] + 14, r[6]);
    f.st16_at(0x8c09680c, r[15] + 12, r[7]);
    r[1] = f.ld32(r[15] + 32);  // the creator
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    if ((r[4] & actor::kObjectMadeClasses) != 0) {
        r[5] = f.ld8(r[1] + actor::kSel5f1);
        f.call(kParentContext, fn_8c0d0c60, 0x8c09682c);
        goto have_parent;
    }
    f.call(kFighterContext, fn_8c0a377a, 0x8c09689e);
    goto have_fighter;
have_parent:
    f.st32_at(0x8c09682c, r[15], r[0]);
    goto allocate;
have_fighter:
    f.st32_at(0x8c09689e, r[15], r[0]);
allocate: {
    r[1] = f.ld32(r[15] + 32);
    const Allocation& a = kEffectAllocations[allocation_index(f.ld32(r[1] + actor::kDescriptor),
                                                              f.ld16(r[15] + 16))];
    f.push_at(a.push[0], r[1]);
    f.push_at(a.push[1], f.ld16(r[15] + 4 + 28));  // dy, sign-extended
    r[4] = f.ld32(r[15] + 8);
    r[5] = a.class_bits;
    r[6] = kScriptRunner;
    r[7] = f.ld16(r[15] + 8 + 12);
    f.call(kEffectAllocator, fn_8c0b16d4, a.call + 4);
}
allocated: {
    r[15] += 8;
    r[1] = f.ld32(r[15] + 32);
    const Allocation& a = kEffectAllocations[allocation_index(f.ld32(r[1] + actor::kDescriptor),
                                                              f.ld16(r[15] + 16))];
    f.st32_at(a.result, r[15] + 8, r[0]);
}
    if (r[0] == 0) goto done;
    r[2] = f.ld32(r[0] + task::kData);
    f.st32_at(0x8c096908, r[15] + 4, r[2]);
    f.st16_at(0x8c096912, r[2] + actor::kNextActionId, f.ld16(r[15] + 18));
    f.st32_at(0x8c09691c, r[2] + actor::kCreationDx, f.ld16(r[15] + 12));
    f.st32_at(0x8c096926, r[2] + actor::kCreationDy, f.ld16(r[15] + 28));
    r[3] = f.ld16(r[15] + 14) & 0xffff;
    if (r[3] > 5) goto switch_action;
    r[1] = f.ld32(r[15] + 32);
    store_depth_selector(f, kEffectOrientations[r[3]], r[3], r[2], f.ld32(r[1] + actor::kDescriptor),
                         f.ld8(r[1] + actor::kDepthSelector) & 0xff);
    counter_arguments(f, r[2]);
    f.call(0x8c08d170, fn_8c08d170, kEffectOrientations[r[3]].call + 4);
counted:
    f.fst_at(kEffectOrientations[f.ld16(r[15] + 14) & 0xffff].call + 4, 0, r[8]);
switch_action:
    r[4] = f.ld32(r[15] + 4);
    f.call(kEffectActionSwitch, fn_8c06eddc, 0x8c096a84);
switched:
    r[0] = 1;
done:
    r[15] += 20;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Frame F = S - 32: u16 [F+22] action, [F+20] class variant, [F+18] orientation, [F+16] dx;
// [F+0] owner context, [F+12] task, [F+8] the new actor, [F+4] the owner context's actor; dy at
// [S+0], the parameter word at [S+4], the creator at [S+8].
TAVUN_FUNCTION(fn_8c096ab0) {
    Fn f(ctx, mem, resume_pc, 0x8c096ab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096ab0: goto entry;
    case 0x8c096aec: goto have_parent;
    case 0x8c096b6a: goto have_fighter;
    case 0x8c096bce: goto allocated;
    case 0x8c096b90: goto allocated;
    case 0x8c096b56: goto allocated;
    case 0x8c096b12: goto allocated;
    case 0x8c096c7e: goto counted;
    case 0x8c096cbc: goto counted;
    case 0x8c096ce0: goto counted;
    case 0x8c096d0e: goto counted;
    case 0x8c096d32: goto counted;
    case 0x8c096d56: goto counted;
    case 0x8c096d76: goto switched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c096ab0, r[8]);
    f.push_at(0x8c096ab2, ctx.pr);
    r[15] -= 24;
    f.st16_at(0x8c096aba, r[15] + 22, r[4]);
    f.st16_at(0x8c096ac0, r[15] + 20, r[5]);
    f.st16_at(0x8c096ac6, r[15] + 18, r[6]);
    f.st16_at(0x8c096acc, r[15] + 16, r[7]);
    r[1] = f.ld32(r[15] + 40);  // the creator
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    if ((r[4] & actor::kObjectMadeClasses) != 0) {
        r[5] = f.ld8(r[1] + actor::kSel5f1);
        f.call(kParentContext, fn_8c0d0c60, 0x8c096aec);
        goto have_parent;
    }
    f.call(kFighterContext, fn_8c0a377a, 0x8c096b6a);
    goto have_fighter;
have_parent:
    f.st32_at(0x8c096aec, r[15], r[0]);
    goto allocate;
have_fighter:
    f.st32_at(0x8c096b6a, r[15], r[0]);
allocate: {
    r[1] = f.ld32(r[15] + 40);
    const Allocation& a = kProjectileAllocations[allocation_index(
        f.ld32(r[1] + actor::kDescriptor), f.ld16(r[15] + 20))];
    f.push_at(a.push[0], r[1]);
    f.push_at(a.push[1], f.ld16(r[15] + 4 + 32));   // dy
    f.push_at(a.push[2], f.ld16(r[15] + 8 + 16));   // dx
    r[4] = f.ld32(r[15] + 12);
    r[5] = a.class_bits;
    r[6] = kProjectileStep;
    r[7] = kScriptRunner;
    f.call(kProjectileAllocator, fn_8c0b13fc, a.call + 4);
}
allocated: {
    r[15] += 12;
    r[1] = f.ld32(r[15] + 40);
    const Allocation& a = kProjectileAllocations[allocation_index(
        f.ld32(r[1] + actor::kDescriptor), f.ld16(r[15] + 20))];
    f.st32_at(a.result, r[15] + 12, r[0]);
}
    if (r[0] == 0) goto done;
    r[2] = f.ld32(r[0] + task::kData);
    f.st32_at(0x8c096be0, r[15] + 8, r[2]);
    f.st16_at(0x8c096bea, r[2] + actor::kNextActionId, f.ld16(r[15] + 22));
    f.st32_at(0x8c096bf4, r[2] + actor::kCreationDx, f.ld16(r[15] + 16));
    f.st32_at(0x8c096c00, r[2] + actor::kCreationDy, f.ld16(r[15] + 32));
    f.st8_at(0x8c096c0a, r[2] + actor::kCreationParam5f0, f.ld8(r[15] + 36));
    r[3] = f.ld16(r[15] + 18) & 0xffff;
    if (r[3] > 5) goto switch_action;
    r[1] = f.ld32(r[15] + 40);
    store_depth_selector(f, kProjectileOrientations[r[3]], r[3], r[2],
                         f.ld32(r[1] + actor::kDescriptor), f.ld8(r[1] + actor::kDepthSelector) & 0xff);
    counter_arguments(f, r[2]);
    f.call(0x8c08d170, fn_8c08d170, kProjectileOrientations[r[3]].call + 4);
counted:
    f.fst_at(kProjectileOrientations[f.ld16(r[15] + 18) & 0xffff].call + 4, 0, r[8]);
switch_action:
    r[4] = f.ld32(r[15] + 8);
    r[1] = f.ld32(r[4] + actor::kStateFlags4a0);
    f.st32_at(0x8c096d6c, r[4] + actor::kStateFlags4a0, r[1] | kNewProjectile);
    f.call(kProjectileActionSwitch, fn_8c06eae4, 0x8c096d76);
switched:
    r[2] = f.ld32(r[15] + 8);
    r[0] = 0;
    f.st8_at(0x8c096d7c, r[2] + actor::kFlags3e8, r[0]);
    r[1] = f.ld32(f.ld32(r[15]) + task::kData);
    f.st32_at(0x8c096d82, r[15] + 4, r[1]);
    f.st8_at(0x8c096d8e, r[2] + actor::kFlags3e9, f.ld8(r[1] + actor::kFlags3e8));
    r[0] = 1;
done:
    r[15] += 24;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0967f0, fn_8c0967f0, 0x8c096ab0),
    TAVUN_ROW(0x8c096ab0, fn_8c096ab0, 0x8c096dc2),
};

}  // namespace orvex::gen
