#include "port/native/bridges.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace tavun {

namespace {

using orvex::u8;
using orvex::u16;

template <class Regs>
BridgeContext<Regs>& user_of(void* user) {
    return *static_cast<BridgeContext<Regs>*>(user);
}

void copy_fpu_into_ctx(const UniExtraFpuRegs& regs, Ctx& ctx) {
    std::memcpy(ctx.fr, regs.fr, sizeof ctx.fr);
    std::memcpy(ctx.xf, regs.xf, sizeof ctx.xf);
    ctx.fpscr = regs.fpscr;
    ctx.fpul = regs.fpul;
}

void copy_fpu_from_ctx(UniExtraFpuRegs& regs, const Ctx& ctx) {
    std::memcpy(regs.fr, ctx.fr, sizeof regs.fr);
    std::memcpy(regs.xf, ctx.xf, sizeof regs.xf);
    regs.fpscr = ctx.fpscr;
    regs.fpul = ctx.fpul;
}

template <class Regs>
void copy_common_from(Regs& regs, const Ctx& ctx, u32 pc) {
    std::memcpy(regs.r, ctx.r, sizeof regs.r);
    regs.t = ctx.t;
    regs.macl = ctx.macl;
    regs.mach = ctx.mach;
    regs.pr = ctx.pr;
    regs.cycles = 0;
    regs.pc = pc;
}

template <class Regs>
void hand_over_common(Regs& regs, Ctx& ctx) {
    ctx.cycles += regs.cycles;
    regs.cycles = 0;
    std::memcpy(ctx.r, regs.r, sizeof ctx.r);
    ctx.t = regs.t;
    ctx.macl = regs.macl;
    ctx.mach = regs.mach;
    ctx.pr = regs.pr;
}

template <class Regs>
void take_back_common(Regs& regs, const Ctx& ctx, bool with_pr) {
    std::memcpy(regs.r, ctx.r, sizeof regs.r);
    regs.t = ctx.t;
    regs.macl = ctx.macl;
    regs.mach = ctx.mach;
    if (with_pr) regs.pr = ctx.pr;
}

u32 virtual_read(Memory& mem, u32 address, u32 bits) {
    if (bits == 8) return mem.read8(address);
    if (bits == 16) return mem.read16(address);
    return mem.read32(address);
}

u32 read_with_pc(Memory& mem, u32 pc, u32 address, u32 bits) {
    Memory::LoadPcScope scope(mem, pc);
    return virtual_read(mem, address, bits);
}

u32 read_main_ram_fast(Memory& mem, u32 address, u32 bits) {
    if (bits == 8) return mem.read8_fast(address);
    if (bits == 16) return mem.read16_fast(address);
    return mem.read32_fast(address);
}

void write_with_pc(Memory& mem, u32 pc, u32 address, u32 value, u32 bits) {
    if (bits == 8) return mem.write8_at(pc, address, u8(value));
    if (bits == 16) return mem.write16_at(pc, address, u16(value));
    mem.write32_at(pc, address, value);
}

// Every memory operation of a register body: the record in the context for its length.
template <class Regs, class Op>
auto with_record_handed_over(void* user, Op op) {
    auto& bc = user_of<Regs>(user);
    hand_over(bc.regs, *bc.ctx);
    if constexpr (std::is_void_v<decltype(op(*bc.mem))>) {
        op(*bc.mem);
        take_back(bc.regs, *bc.ctx, true);
    } else {
        const auto result = op(*bc.mem);
        take_back(bc.regs, *bc.ctx, true);
        return result;
    }
}

template <class Regs>
void body_poll(void* user, u32 pc, Regs* regs) {
    auto& bc = user_of<Regs>(user);
    hand_over(*regs, *bc.ctx);
    if (bc.ctx->cycles >= bc.ctx->deadline) {
        bc.ctx->pc = pc;
        orvex::sh4::deliver_irq(*bc.ctx, *bc.mem);
    }
    take_back(*regs, *bc.ctx, true);
}

template <class Regs>
void body_call(void* user, u32 target, Regs* regs) {
    auto& bc = user_of<Regs>(user);
    hand_over(*regs, *bc.ctx);
    bc.ctx->pc = regs->pc;
    orvex::sh4::call_guest_indirect(*bc.ctx, *bc.mem, target);
    take_back(*regs, *bc.ctx, true);
    regs->pc = bc.ctx->pr;
}

}  // namespace

UniSec4Regs record_from(const Ctx& ctx, u32 pc) {
    UniSec4Regs regs{};
    copy_common_from(regs, ctx, pc);
    return regs;
}

UniExtraFpuRegs fpu_record_from(const Ctx& ctx, u32 pc) {
    UniExtraFpuRegs regs{};
    copy_common_from(regs, ctx, pc);
    copy_fpu_from_ctx(regs, ctx);
    return regs;
}

void hand_over(UniSec4Regs& regs, Ctx& ctx) { hand_over_common(regs, ctx); }
void hand_over(UniExtraFpuRegs& regs, Ctx& ctx) {
    hand_over_common(regs, ctx);
    copy_fpu_into_ctx(regs, ctx);
}
void take_back(UniSec4Regs& regs, const Ctx& ctx, bool with_pr) {
    take_back_common(regs, ctx, with_pr);
}
void take_back(UniExtraFpuRegs& regs, const Ctx& ctx, bool with_pr) {
    take_back_common(regs, ctx, with_pr);
    copy_fpu_from_ctx(regs, ctx);
}

// --- TranscribedBridge ------------------------------------------------------------------------

UniSec4Calls TranscribedBridge::table(TranscribedBridge& bridge) {
    UniSec4Calls calls{};
    calls.invoke = &invoke;
    calls.user = &bridge;
    calls.invoke_many = &invoke_many;
    calls.invoke_regs = &invoke_regs;
    calls.poll = &poll;
    return calls;
}

u32 TranscribedBridge::invoke(void* user, u32 target, u32, u32 a0, u32 a1, u32 a2) {
    auto& b = *static_cast<TranscribedBridge*>(user);
    b.ctx->r[4] = a0;
    b.ctx->r[5] = a1;
    b.ctx->r[6] = a2;
    orvex::sh4::call_guest_indirect(*b.ctx, *b.mem, target);
    return b.ctx->r[0];
}

u32 TranscribedBridge::invoke_many(void* user, u32 target, u32 count, const u32* args) {
    auto& b = *static_cast<TranscribedBridge*>(user);
    for (int i = 0; i < 4; ++i) b.ctx->r[4 + i] = args[i];
    if (count >= 5) b.mem->write32(b.ctx->r[15], args[4]);
    orvex::sh4::call_guest_indirect(*b.ctx, *b.mem, target);
    return b.ctx->r[0];
}

u32 TranscribedBridge::invoke_regs(void* user, u32 target, UniSec4Regs* regs) {
    auto& b = *static_cast<TranscribedBridge*>(user);
    hand_over(*regs, *b.ctx);
    b.ctx->pc = regs->pc;
    orvex::sh4::call_guest_indirect(*b.ctx, *b.mem, target);
    take_back(*regs, *b.ctx, false);
    return regs->r[0];
}

void TranscribedBridge::poll(void* user, u32 pc, UniSec4Regs* regs) {
    auto& b = *static_cast<TranscribedBridge*>(user);
    b.ctx->pc = pc;
    b.ctx->cycles += regs->cycles;
    regs->cycles = 0;
    if (b.ctx->cycles < b.ctx->deadline) return;
    hand_over(*regs, *b.ctx);
    orvex::sh4::deliver_irq(*b.ctx, *b.mem);
    take_back(*regs, *b.ctx, false);
}

// --- ExtraBridge and ExtraFpuBridge -----------------------------------------------------------

UniMemoryCalls ExtraBridge::table(BridgeContext<UniSec4Regs>& user) {
    UniMemoryCalls calls{};
    calls.user = &user;
    calls.read = &read;
    calls.write = &write;
    calls.read_fast = &read_fast;
    return calls;
}

UniMemoryCalls ExtraFpuBridge::table(BridgeContext<UniExtraFpuRegs>& user) {
    UniMemoryCalls calls{};
    calls.user = &user;
    calls.read = &read;
    calls.write = &write;
    calls.write_plain = &write_plain;
    calls.read_plain = &read_plain;
    calls.read_fast = &read_fast;
    return calls;
}

template <class Regs>
u32 RecordMemoryBridge<Regs>::read(void* user, u32 pc, u32 address, u32 bits) {
    return with_record_handed_over<Regs>(
        user, [&](Memory& mem) { return read_with_pc(mem, pc, address, bits); });
}
template <class Regs>
void RecordMemoryBridge<Regs>::write(void* user, u32 pc, u32 address, u32 value, u32 bits) {
    with_record_handed_over<Regs>(
        user, [&](Memory& mem) { write_with_pc(mem, pc, address, value, bits); });
}
template <class Regs>
u32 RecordMemoryBridge<Regs>::read_fast(void* user, u32 address, u32 bits) {
    return with_record_handed_over<Regs>(
        user, [&](Memory& mem) { return read_main_ram_fast(mem, address, bits); });
}
template struct RecordMemoryBridge<UniSec4Regs>;
template struct RecordMemoryBridge<UniExtraFpuRegs>;

void ExtraFpuBridge::write_plain(void* user, u32 address, u32 value) {
    with_record_handed_over<UniExtraFpuRegs>(user,
                                             [&](Memory& mem) { mem.write32(address, value); });
}
u32 ExtraFpuBridge::read_plain(void* user, u32 address, u32 bits) {
    return with_record_handed_over<UniExtraFpuRegs>(
        user, [&](Memory& mem) { return virtual_read(mem, address, bits); });
}

// --- register-body callbacks ------------------------------------------------------------------

void register_body_poll(void* user, u32 pc, UniSec4Regs* regs) { body_poll(user, pc, regs); }
void register_body_poll_fpu(void* user, u32 pc, UniExtraFpuRegs* regs) {
    body_poll(user, pc, regs);
}

u32 register_body_call(void* user, u32 target, UniSec4Regs* regs) {
    body_call(user, target, regs);
    return regs->r[0];
}
u32 register_body_call_fpu(void* user, u32 target, UniExtraFpuRegs* regs) {
    body_call(user, target, regs);
    return user_of<UniExtraFpuRegs>(user).ctx->pr;
}

// --- CPU contract -----------------------------------------------------------------------------

void entry_poll(Ctx& ctx, Memory& mem, u32 address) {
    if (ctx.cycles < ctx.deadline) return;
    ctx.pc = address;
    orvex::sh4::deliver_irq(ctx, mem);
}

void call_guest(Ctx& ctx, Memory& mem, u32 target, u32 call_pc, u32 return_pc) {
    ctx.pc = call_pc;
    ctx.pr = return_pc;
    orvex::sh4::call_guest_indirect(ctx, mem, target);
}

void write_sr(Ctx& ctx, u32 value) { orvex::sh4::write_sr(ctx, value); }

void leave(Ctx& ctx, Memory& mem, u32 entry_pr) {
    if (ctx.pr != entry_pr) orvex::sh4::nonlocal_return(ctx, mem, ctx.pr);
}

}  // namespace tavun

void uni_extern_8c079a54() {
    std::fputs("unexpected C path into Sec4 bridge 0x8C079A54\n", stderr);
    throw std::logic_error("native path reached guest 0x8c079a54 (task delete), which it does not carry out");
}
