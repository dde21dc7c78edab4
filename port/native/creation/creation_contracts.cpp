#include "port/native/creation/creation_contracts.h"

#include <bit>
#include <cstdio>

#include "gen/fpu.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/bridges.h"
#include "port/native/catalogue.h"
#include "port/native/creation/creation.h"
#include "port/native/creation/rule_contract.h"
#include "port/native/ram_view.h"

namespace tavun {

namespace {

namespace fpu = orvex::gen::fpu;

constexpr u32 kCounter = 0x8c08d170;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kFighterActor = 0x8c0a3806;
constexpr u32 kCounters = 0x8c217f45;
constexpr u32 kOffsets = 0x8c12aae4;
constexpr u32 kStepFactor = 0x8c08d268;
constexpr u32 kCreationRows = 0x8c217f2c;
constexpr u32 kIndexedParentContext = 0x8c0d0c60;
constexpr u32 kFighterContexts = 0x8c27cc0c;  // PlayerRecord 0's, 504 bytes per side
constexpr u32 kParentContexts = 0x8c27cc3c;   // PlayerRecord 0's
constexpr u32 kPlayerRecordSize = 504;

// The translation's cycle rule: 1 per load or store.
struct Access {
    Ctx& ctx;
    void st8(u32 pc, u32 a, u32 v) {
        ++ctx.cycles;
        view::st8(pc, a, v);
    }
    void st32(u32 pc, u32 a, u32 v) {
        ++ctx.cycles;
        view::st32(pc, a, v);
    }
    u32 ld8(u32 a) {
        ++ctx.cycles;
        return view::ld8u(a);
    }
    // FMOV.S @Rm,FRn, with SZ set the even pair as two plain words.
    void fld(Memory& mem, unsigned n, u32 a) {
        if (fpu::sz(ctx)) {
            ctx.cycles += 2;
            ctx.fr[n & ~1u] = std::bit_cast<float>(mem.read32(a));
            ctx.fr[(n & ~1u) + 1] = std::bit_cast<float>(mem.read32(a + 4));
            return;
        }
        ++ctx.cycles;
        ctx.fr[n] = std::bit_cast<float>(view::ld32(a));
    }
    // FMOV.S FRm,@Rn, with SZ set the even pair as two plain words without a store pc.
    void fst(Memory& mem, u32 pc, unsigned n, u32 a) {
        if (fpu::sz(ctx)) {
            ctx.cycles += 2;
            mem.write32(a, std::bit_cast<u32>(ctx.fr[n & ~1u]));
            mem.write32(a + 4, std::bit_cast<u32>(ctx.fr[(n & ~1u) + 1]));
            return;
        }
        st32(pc, a, std::bit_cast<u32>(ctx.fr[n]));
    }
};

}  // namespace

// The translation's frame and registers; in single precision with 32-bit moves the step, base
// and result come from the creation-counter stages, otherwise the float work follows FPSCR as
// the translation's does. The stage's counter increment carries the store pc 0x8c08d1ec.
namespace {

void run_counter(Ctx& ctx, Memory& mem, bool with_stages) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, kCounter);
    u32* r = ctx.r;
    Access m{ctx};
    ctx.cycles += 1;
    r[15] -= 16;
    m.st32(0x8c08d172, r[15] + 12, r[4]);
    m.st8(0x8c08d178, r[15] + 11, r[5]);
    const u32 kind = r[5] & 0x7f;
    const u32 flag = (r[5] & 0xff) >> 7;
    r[0] = kind;
    m.st8(0x8c08d182, r[15] + 9, kind);
    r[1] = flag;
    m.st8(0x8c08d18e, r[15] + 7, flag);
    if (kind == 10) {
        m.st8(0x8c08d19a, r[15] + 10, 0);
    } else if (kind == 9) {
        m.st8(0x8c08d1aa, r[15] + 10, 0);
    } else {
        ++ctx.cycles;  // the row table load
        r[2] = uni_creation_offset_row(r[4], kind);
        m.st8(0x8c08d1ca, r[15] + 10, r[2]);
    }
    const u32 row = m.ld8(r[15] + 10);
    r[2] = row;
    r[3] = 22;
    ctx.macl = row * 22;
    r[1] = kCounters + ctx.macl + 2 * kind + flag;
    ctx.cycles += 2;  // the counter's load and store
    r[2] = uni_creation_counter_take(r[1]);
    m.st8(0x8c08d1f2, r[15] + 8, r[2]);
    ctx.fpul = r[2];
    const bool stages = with_stages && !fpu::pr(ctx) && !fpu::sz(ctx);
    if (stages) {
        ++ctx.cycles;
        ctx.fr[2] = uni_creation_offset_factor();
        ctx.fr[3] = uni_creation_offset_scale(r[2], ctx.fr[2]);
    } else {
        m.fld(mem, 2, kStepFactor);
        fpu::float_(ctx, 3);
        fpu::fmul(ctx, 2, 3);
    }
    ctx.t = flag == 0;
    m.fst(mem, ctx.t ? 0x8c08d20a : 0x8c08d23a, 3, r[15]);
    r[2] = 44;
    ctx.macl = m.ld8(r[15] + 10) * 44;
    r[0] = 4 * kind;
    r[1] = kOffsets + ctx.macl;
    if (stages) {
        ++ctx.cycles;
        ctx.fr[1] = uni_creation_offset_combine(flag, uni_creation_offset_base(row, kind), ctx.fr[3]);
    } else {
        m.fld(mem, 1, r[1] + r[0]);
        if (ctx.t) fpu::fadd(ctx, 3, 1);
        else fpu::fsub(ctx, 3, 1);
    }
    m.fst(mem, ctx.t ? 0x8c08d224 : 0x8c08d254, 1, r[15]);
    m.fld(mem, 0, r[15]);
    r[15] += 16;
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

}  // namespace

void call_creation_counter(Ctx& ctx, Memory& mem) { run_counter(ctx, mem, true); }

void call_a029_08d170(Ctx& ctx, Memory& mem) { run_counter(ctx, mem, false); }

void call_a029_08d170_logged(Ctx& ctx, Memory& mem) {
    overrides::Report& counters = overrides::report(overrides::report_a029_callees_compose_entries);
    ++counters.entries;
    call_a029_08d170(ctx, mem);
    ++counters.returns;
}

// The guest's frames, store pcs, registers and cycle split, as the translated routines have them.
void call_descriptor_fighter_context(Ctx& ctx, Memory& mem) {
    view::enter(mem);
    entry_poll(ctx, mem, kFighterContext);
    u32* r = ctx.r;
    const u32 side = (r[4] >> 2) & 3, slot = (r[4] >> 4) & 3;
    r[15] -= 12;
    view::st32(0x8c0a377c, r[15] + 8, r[4]);
    view::st32(0x8c0a3784, r[15] + 4, side);
    view::st32(0x8c0a378e, r[15] + 0, slot);
    r[3] = kPlayerRecordSize;
    r[2] = side;
    ctx.macl = side * kPlayerRecordSize;
    r[0] = ctx.macl;
    r[1] = slot * 4;
    r[2] = kFighterContexts;
    r[0] = uni_8c0a377a(r[4]);
    r[15] += 12;
    ctx.cycles += 24;
}

// The guest's 12-byte frame and registers: r1 = 4 * the index byte, r2 = the side, r3 = the side's
// parent_context array, MACL = side * 504, r0 = the word.
void call_indexed_parent_context(Ctx& ctx, Memory& mem) {
    view::enter(mem);
    entry_poll(ctx, mem, kIndexedParentContext);
    u32* r = ctx.r;
    const u32 side = (r[4] >> 2) & 3;
    r[15] -= 12;
    view::st32(0x8c0d0c62, r[15] + 8, r[4]);
    view::st8(0x8c0d0c68, r[15] + 7, r[5]);
    view::st32(0x8c0d0c70, r[15] + 0, side);
    r[2] = side;
    ctx.macl = side * kPlayerRecordSize;
    r[0] = ctx.macl;
    r[3] = kParentContexts + r[0];
    r[1] = 4 * (r[5] & 0xff);
    r[0] = uni_8c0d0c60(r[4], r[5]);
    r[15] += 12;
    ctx.cycles += 21;
}

// The look-up runs natively but as the guest's call from 0x8c0a380e: pr holds its return
// address while it runs, so a thread switch at its entry poll resumes this routine's tail.
void call_parent_actor_context(Ctx& ctx, Memory& mem) {
    view::enter(mem);
    entry_poll(ctx, mem, kFighterActor);
    u32* r = ctx.r;
    r[15] -= 4;
    view::st32(kFighterActor, r[15], ctx.pr);
    r[15] -= 8;
    view::st32(0x8c0a380a, r[15] + 4, r[4]);
    r[4] = view::ld32(r[15] + 4);
    ctx.cycles += 6;
    ctx.pc = 0x8c0a380e;
    ctx.pr = 0x8c0a3812;
    call_descriptor_fighter_context(ctx, mem);
    view::st32(0x8c0a3812, r[15], r[0]);
    ctx.t = r[0] == 0;
    ctx.cycles += 3;
    if (!ctx.t) {
        ctx.cycles += 1;
        r[0] = view::ld32(view::ld32(r[15]) + 0x10);
    }
    r[15] += 8;
    ctx.pr = view::ld32(r[15]);
    r[15] += 4;
    ctx.cycles += ctx.t ? 5 : 6;
}

}  // namespace tavun

namespace {
bool g_counter_entered = false;
bool g_context_entered = false;
bool g_actor_entered = false;
bool g_indexed_parent_entered = false;
}  // namespace

extern "C" {

void uni_creation_counter_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::call_creation_counter(ctx, mem);
    tavun::announce_once(g_counter_entered, 0x8c08d170, "uni_creation_counter_cpu");
}
void uni_descriptor_fighter_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::call_descriptor_fighter_context(ctx, mem);
    tavun::announce_once(g_context_entered, 0x8c0a377a, "uni_descriptor_fighter_context_cpu");
}
void uni_parent_actor_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::call_parent_actor_context(ctx, mem);
    tavun::announce_once(g_actor_entered, 0x8c0a3806, "uni_parent_actor_context_cpu");
}
void uni_indexed_parent_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::call_indexed_parent_context(ctx, mem);
    tavun::announce_once(g_indexed_parent_entered, 0x8c0d0c60, "uni_indexed_parent_context_cpu");
}

}  // extern "C"

namespace tavun {

namespace {

struct Allocation {
    u32 class_bits;
    u32 push[3];
    u32 call;
    u32 result;
};
struct Orientation {
    u32 byte_controlled, byte_other, call;
};

// What differs between the effect and the projectile routine.
struct CreationRoutine {
    u32 address;
    const char* name;
    u32 frame;          // bytes below the two pushes
    u32 owner_slot;     // stack word of the owner, from F
    u32 slots[4];       // u16 frame slots of r4..r7
    u32 parent_pcs[2];  // call returns: indexed parent context, fighter context
    u32 allocator;
    u32 handlers[2];
    Allocation allocations[4];  // index 2 × (object owner) + (kind flag non-zero)
    u32 task_slot, actor_slot;
    u32 field_pcs[3];  // action, x, y
    Orientation orientations[6];
    u32 update, update_return;
};

constexpr u32 kObjectOwners = 0x1e08000;

constexpr CreationRoutine kEffect{
    0x8c0967f0, "uni_creation_effect_cpu", 20, 32, {18, 16, 14, 12}, {0x8c09682c, 0x8c09689e},
    0x8c0b16d4, {0x8c096074, 0},
    {{0x1000, {0x8c0968de, 0x8c0968e4}, 0x8c0968f2, 0x8c0968f8},
     {0x2000, {0x8c0968a8, 0x8c0968ae}, 0x8c0968bc, 0x8c0968c2},
     {0x800000, {0x8c096872, 0x8c096878}, 0x8c096886, 0x8c09688c},
     {0x1000000, {0x8c096836, 0x8c09683c}, 0x8c09684a, 0x8c096850}},
    8, 4, {0x8c096912, 0x8c09691c, 0x8c096926},
    {{0x8c09695c, 0x8c09697e, 0x8c096994}, {0x8c0969ae, 0x8c0969bc, 0x8c0969d2},
     {0x8c0969e0, 0x8c0969e0, 0x8c0969f6}, {0x8c096a10, 0x8c096a10, 0x8c096a26},
     {0x8c096a34, 0x8c096a34, 0x8c096a4a}, {0x8c096a58, 0x8c096a58, 0x8c096a6e}},
    0x8c06eddc, 0x8c096a84};

constexpr CreationRoutine kProjectile{
    0x8c096ab0, "uni_creation_projectile_cpu", 24, 40, {22, 20, 18, 16}, {0x8c096aec, 0x8c096b6a},
    0x8c0b13fc, {0x8c095aa0, 0x8c096074},
    {{0x400, {0x8c096bb2, 0x8c096bb8, 0x8c096bbe}, 0x8c096bca, 0x8c096bd0},
     {0x800, {0x8c096b74, 0x8c096b7a, 0x8c096b80}, 0x8c096b8c, 0x8c096b92},
     {0x200000, {0x8c096b3a, 0x8c096b40, 0x8c096b46}, 0x8c096b52, 0x8c096b58},
     {0x400000, {0x8c096af6, 0x8c096afc, 0x8c096b02}, 0x8c096b0e, 0x8c096b14}},
    12, 8, {0x8c096bea, 0x8c096bf4, 0x8c096c00},
    {{0x8c096c58, 0x8c096c64, 0x8c096c7a}, {0x8c096c94, 0x8c096ca2, 0x8c096cb8},
     {0x8c096cc6, 0x8c096cc6, 0x8c096cdc}, {0x8c096cf4, 0x8c096cf4, 0x8c096d0a},
     {0x8c096d18, 0x8c096d18, 0x8c096d2e}, {0x8c096d3c, 0x8c096d3c, 0x8c096d52}},
    0x8c06eae4, 0x8c096d76};

// The creation routine at instruction level: frame, parent context, allocation, object fields,
// orientation through the guest counter, the action update; r0 = 1, or 0 when nothing was
// allocated.
void run_creation(Ctx& ctx, Memory& mem, const CreationRoutine& k) {
    const bool projectile = &k == &kProjectile;
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, k.address);
    RuleContract f{ctx, mem};
    u32* r = ctx.r;
    ctx.cycles += 1;
    f.push(k.address, r[8]);
    f.push(k.address + 2, ctx.pr);
    r[15] -= k.frame;
    for (int i = 0; i < 4; ++i) f.st16(k.address + 10 + 6 * u32(i), r[15] + k.slots[i], r[4 + i]);
    r[1] = f.ld32(r[15] + k.owner_slot);
    r[4] = f.ld32(r[1] + 0xdc);
    const bool object_owner = r[4] & kObjectOwners;
    if (object_owner) {
        r[5] = f.ld8s(r[1] + 0x5f1);  // sign-extended, as the guest passes it
        f.call(0x8c0d0c60, k.parent_pcs[0]);
    } else {
        f.call(0x8c0a377a, k.parent_pcs[1]);
    }
    f.st32(object_owner ? k.parent_pcs[0] : k.parent_pcs[1], r[15], r[0]);
    r[1] = f.ld32(r[15] + k.owner_slot);
    const auto index = [&] {
        return 2 * ((f.ld32(r[1] + 0xdc) & kObjectOwners) != 0) + ((f.ld16(r[15] + k.slots[1]) & 0xffff) != 0);
    };
    {
        const Allocation& a = k.allocations[index()];
        f.push(a.push[0], r[1]);
        if (projectile) {
            f.push(a.push[1], f.ld16(r[15] + 4 + 32));
            f.push(a.push[2], f.ld16(r[15] + 8 + 16));
            r[4] = f.ld32(r[15] + 12);
            r[7] = k.handlers[1];
        } else {
            f.push(a.push[1], f.ld16(r[15] + 4 + 28));
            r[4] = f.ld32(r[15] + 8);
            r[7] = f.ld16(r[15] + 8 + 12);
        }
        r[5] = a.class_bits;
        r[6] = k.handlers[0];
        f.call(k.allocator, a.call + 4);
    }
    r[15] += projectile ? 12 : 8;
    r[1] = f.ld32(r[15] + k.owner_slot);
    f.st32(k.allocations[index()].result, r[15] + k.task_slot, r[0]);
    if (r[0] != 0) {
        r[2] = f.ld32(r[0] + 0x10);
        f.st32(projectile ? 0x8c096be0 : 0x8c096908, r[15] + k.actor_slot, r[2]);
        f.st16(k.field_pcs[0], r[2] + 0xf0, f.ld16(r[15] + k.slots[0]));
        f.st32(k.field_pcs[1], r[2] + 0x3f0, f.ld16(r[15] + k.slots[3]));
        f.st32(k.field_pcs[2], r[2] + 0x3f4, f.ld16(r[15] + k.frame + 8));  // y at S+0
        if (projectile) f.st8(0x8c096c0a, r[2] + 0x5f0, f.ld8(r[15] + 36));
        r[3] = f.ld16(r[15] + k.slots[2]) & 0xffff;
        if (r[3] <= 5) {
            const Orientation& o = k.orientations[r[3]];
            r[1] = f.ld32(r[15] + k.owner_slot);
            const u32 d = f.ld32(r[1] + 0xdc);
            const u32 own = f.ld8(r[1] + 0x08);
            const bool controlled = d & 0x300;
            const u32 kind = r[3] == 0 ? (controlled ? 1 : own)
                             : r[3] == 1 ? (controlled ? 0x82 : own | 0x80)
                                         : r[3] + 1;
            r[0] = kind;
            f.st8(controlled ? o.byte_controlled : o.byte_other, r[2] + 0x08, kind);
            r[8] = r[2] + 0x04;
            r[5] = view::ld8s(r[2] + 0x08);
            ++ctx.cycles;
            r[4] = f.ld32(r[2] + 0xdc);
            f.call(0x8c08d170, o.call + 4);
            f.fst0(k.orientations[f.ld16(r[15] + k.slots[2]) & 0xffff].call + 4, r[8]);
        }
        r[4] = f.ld32(r[15] + k.actor_slot);
        if (projectile) {
            r[1] = f.ld32(r[4] + 0x4a0);
            f.st32(0x8c096d6c, r[4] + 0x4a0, r[1] | 0x20);
        }
        f.call(k.update, k.update_return);
        if (projectile) {
            r[2] = f.ld32(r[15] + 8);
            r[0] = 0;
            f.st8(0x8c096d7c, r[2] + 0x3e8, r[0]);
            r[1] = f.ld32(f.ld32(r[15]) + 0x10);
            f.st32(0x8c096d82, r[15] + 4, r[1]);
            f.st8(0x8c096d8e, r[2] + 0x3e9, f.ld8(r[1] + 0x3e8));
        }
        r[0] = 1;
    }
    r[15] += k.frame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

}  // namespace

}  // namespace tavun

namespace {
bool g_effect_entered = false;
bool g_projectile_entered = false;
}  // namespace

extern "C" {

void uni_creation_effect_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::run_creation(ctx, mem, tavun::kEffect);
    tavun::announce_once(g_effect_entered, tavun::kEffect.address, tavun::kEffect.name);
}
void uni_creation_projectile_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::run_creation(ctx, mem, tavun::kProjectile);
    tavun::announce_once(g_projectile_entered, tavun::kProjectile.address, tavun::kProjectile.name);
}

}  // extern "C"
