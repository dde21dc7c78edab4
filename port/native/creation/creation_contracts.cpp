#include "port/native/creation/creation_contracts.h"

#include <bit>
#include <cstdio>

#include "gen/fpu.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/bridges.h"
#include "port/native/creation/creation.h"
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
constexpr u32 kFighterContexts = 0x8c27cc0c;  // PlayerRecord 0's, 504 bytes per side
constexpr u32 kPlayerRecordSize = 504;

void announce_once(bool& entered, u32 address, const char* name) {
    if (entered) return;
    entered = true;
    std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", address, name);
}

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
void call_creation_counter(Ctx& ctx, Memory& mem) {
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
    const bool stages = !fpu::pr(ctx) && !fpu::sz(ctx);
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

// The frame's store pcs and the cycle split are the guest's; the registers are those the
// translated routines leave (r1 the word's address; r2, r3, MACL and T untouched).
void call_descriptor_fighter_context(Ctx& ctx, Memory& mem) {
    view::enter(mem);
    entry_poll(ctx, mem, kFighterContext);
    u32* r = ctx.r;
    const u32 side = (r[4] >> 2) & 3, slot = (r[4] >> 4) & 3;
    r[15] -= 12;
    view::st32(0x8c0a377c, r[15] + 8, r[4]);
    view::st32(0x8c0a3784, r[15] + 4, side);
    view::st32(0x8c0a378e, r[15] + 0, slot);
    // Registers as the translated routine leaves them: r1 the context word's address.
    r[1] = kFighterContexts + kPlayerRecordSize * side + 4 * slot;
    r[0] = uni_8c0a377a(r[4]);
    r[15] += 12;
    ctx.cycles += 24;
}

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
    call_descriptor_fighter_context(ctx, mem);
    view::st32(0x8c0a3812, r[15], r[0]);
    const bool found = r[0] != 0;
    ctx.cycles += 3;
    if (found) {
        ctx.cycles += 1;
        r[0] = view::ld32(view::ld32(r[15]) + 0x10);
    }
    r[15] += 8;
    ctx.pr = view::ld32(r[15]);
    r[15] += 4;
    ctx.cycles += found ? 6 : 5;
}

}  // namespace tavun

namespace {
bool g_counter_entered = false;
bool g_context_entered = false;
bool g_actor_entered = false;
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

}  // extern "C"
