#pragma once

// Guest loads, stores and calls of a CPU contract that follows the translation's cycle rule: 1
// per load or store, 2 per call and per return. Stores carry their store pc (32-bit ones land in
// RAM while the fast-write base is set); calls go through the runtime from the call site before
// their return address.

#include <bit>
#include <cstdio>

#include "gen/fpu.h"
#include "port/native/bridges.h"
#include "port/native/ram_view.h"

namespace tavun {

// The entry's "tavun C override entered: " line, the first time one of its calls completes.
inline void announce_once(bool& entered, u32 address, const char* name) {
    if (entered) return;
    entered = true;
    std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", address, name);
}

struct RuleContract {
    Ctx& ctx;
    Memory& mem;
    u32* r = ctx.r;

    u32 ld8(u32 a) { return ++ctx.cycles, view::ld8u(a); }
    u32 ld8s(u32 a) { return ++ctx.cycles, view::ld8s(a); }  // as MOV.B
    u32 ld16(u32 a) { return ++ctx.cycles, view::ld16s(a); }
    u32 ld32(u32 a) { return ++ctx.cycles, view::ld32(a); }
    void st8(u32 pc, u32 a, u32 v) { ++ctx.cycles, view::st8(pc, a, v); }
    void st16(u32 pc, u32 a, u32 v) { ++ctx.cycles, view::st16(pc, a, v); }
    void st32(u32 pc, u32 a, u32 v) { ++ctx.cycles, view::st32(pc, a, v); }
    void push(u32 pc, u32 v) {
        r[15] -= 4;
        st32(pc, r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(r[15]);
        r[15] += 4;
        return v;
    }
    void call(u32 target, u32 return_pc) {
        ctx.cycles += 2;
        call_guest(ctx, mem, target, return_pc - 4, return_pc);
    }
    // FMOV.S FR0,@Rn: with SZ set the pair FR0/FR1 as two plain words without a store pc.
    void fst0(u32 pc, u32 a) {
        if (orvex::gen::fpu::sz(ctx)) {
            ctx.cycles += 2;
            mem.write32(a, std::bit_cast<u32>(ctx.fr[0]));
            mem.write32(a + 4, std::bit_cast<u32>(ctx.fr[1]));
            return;
        }
        st32(pc, a, std::bit_cast<u32>(ctx.fr[0]));
    }
};

}  // namespace tavun
