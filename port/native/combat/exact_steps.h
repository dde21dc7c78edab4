#pragma once

// The steps of a CPU-contract entry whose translated twin charges exact block counts: loads and
// stores cost nothing of their own (the entry charges the twin's counts where the twin does;
// with `by_rule` set they follow the translation's fixed rule instead: 1 per load or store, 2
// per call and per return),
// stores carry the twin's store pcs (the routine's own address unless one is named), guest calls
// go through the runtime from the call site before their return address, and the end leaves by
// a non-local return when the restored pr is not the caller's.

#include <bit>
#include <cstdio>

#include "gen/fpu.h"
#include "port/native/bridges.h"
#include "port/native/probe_notes.h"
#include "port/native/ram_view.h"
#include "runtime/sh4_exceptions.h"

namespace tavun {

class ExactSteps {
public:
    // Points the RAM view at main RAM, polls at `self` when due and remembers the caller's pr.
    ExactSteps(Ctx& c, Memory& m, u32 self_, const char* name_) : ctx(c), mem(m), r(c.r), self(self_), name(name_) {
        view::enter(mem);
        entry_poll(ctx, mem, self);
        entry_pr = ctx.pr;
    }

    Ctx& ctx;
    Memory& mem;
    u32* const r;
    const u32 self;
    const char* const name;
    u32 entry_pr = 0;
    bool by_rule = false;

    void charge(u32 n) { ctx.cycles += n; }
    // The entry block's cycle under the fixed rule.
    void enter() { by_rule = true, ctx.cycles += 1; }

    // Loads as MOV: bytes and words sign-extended.
    u32 ld8(u32 a) { return access(), view::ld8s(a); }
    u32 ld16(u32 a) { return access(), view::ld16s(a); }
    u32 ld32(u32 a) { return access(), view::ld32(a); }
    void st8(u32 a, u32 v) { st8_at(self, a, v); }
    void st16(u32 a, u32 v) { st16_at(self, a, v); }
    void st32(u32 a, u32 v) { st32_at(self, a, v); }
    void st8_at(u32 pc, u32 a, u32 v) { access(), view::st8(pc, a, v); }
    void st16_at(u32 pc, u32 a, u32 v) { access(), view::st16(pc, a, v); }
    void st32_at(u32 pc, u32 a, u32 v) { access(), view::st32(pc, a, v); }

    // MOV.L Rm,@-R15 and MOV.L @R15+,Rn.
    void push(u32 v) { push_at(self, v); }
    void push_at(u32 pc, u32 v) {
        r[15] -= 4;
        st32_at(pc, r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(r[15]);
        r[15] += 4;
        return v;
    }

    // The poll check at a loop head or callee entry at `pc`, when due.
    void poll(u32 pc) {
        if (ctx.cycles < ctx.deadline) return;
        ctx.pc = pc;
        orvex::sh4::deliver_irq(ctx, mem);
    }

    // A guest call returning to `ret`; the override table decides which version runs.
    void call(u32 target, u32 ret) {
        tavun_uni_probe_note_callee(target, name);
        if (by_rule) ctx.cycles += 2;
        call_guest(ctx, mem, target, ret - 4, ret);
    }

    // FMOV.S @Rm,FRn and FMOV.S FRm,@Rn; with FPSCR.SZ set the even pair as two plain words.
    void fld(unsigned n, u32 a) {
        if (orvex::gen::fpu::sz(ctx)) {
            access(), access();
            ctx.fr[n & ~1u] = std::bit_cast<float>(mem.read32(a));
            ctx.fr[(n & ~1u) + 1] = std::bit_cast<float>(mem.read32(a + 4));
            return;
        }
        ctx.fr[n] = std::bit_cast<float>(ld32(a));
    }
    void fst(unsigned n, u32 a) {
        if (orvex::gen::fpu::sz(ctx)) {
            access(), access();
            mem.write32(a, std::bit_cast<u32>(ctx.fr[n & ~1u]));
            mem.write32(a + 4, std::bit_cast<u32>(ctx.fr[(n & ~1u) + 1]));
            return;
        }
        st32(a, std::bit_cast<u32>(ctx.fr[n]));
    }

    // RTS: notes the entry to the probe and returns, non-locally when pr is not the caller's.
    void rts() {
        if (by_rule) ctx.cycles += 2;
        tavun_uni_probe_note_entry(self, name);
        leave(ctx, mem, entry_pr);
    }

private:
    void access() {
        if (by_rule) ctx.cycles += 1;
    }
};

// The "tavun C override entered: " line of an entry: on every call, or once with a flag.
inline void announce_entry(u32 address, const char* name) {
    std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", address, name);
}
inline void announce_entry_once(bool& entered, u32 address, const char* name) {
    if (entered) return;
    entered = true;
    announce_entry(address, name);
}

}  // namespace tavun
