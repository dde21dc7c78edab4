#pragma once

// The working frame of a register-level a029 body on the record with the FPU state: loads
// through read_fast (bytes and words sign-extended, as the guest's MOV), stores through write
// with their store pc, f32 stores by FPSCR.SZ (one word with its pc, or the even register pair
// as two plain words), guest calls through the calls table, and the translated function's
// cycles: the fixed rule, or only the block counts the body charges when they are exact.

#include "port/native/records.h"
#include "runtime/memory.h"

namespace tavun::a029_bodies {

using orvex::s32;
using orvex::u32;

enum class Cycles { rule, exact };

class FpuBody {
public:
    // Checks the tables (throws naming `self` when one is missing) and makes the entry poll
    // when the calls table has one.
    FpuBody(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory, u32 self,
            Cycles cycles = Cycles::rule);

    UniExtraFpuRegs& regs;
    u32* const r;
    const u32 self;

    void enter() { by_rule(1); }
    void charge(u32 n) { regs.cycles += n; }
    void by_rule(u32 n) {
        if (!exact_) regs.cycles += n;
    }

    u32 ld8(u32 a) { return u32(s32(std::int8_t(load(a, 8)))); }
    u32 ld16(u32 a) { return u32(s32(std::int16_t(load(a, 16)))); }
    u32 ld32(u32 a) { return load(a, 32); }
    void st8_at(u32 pc, u32 a, u32 v) { store(pc, a, v & 0xff, 8); }
    void st16_at(u32 pc, u32 a, u32 v) { store(pc, a, v & 0xffff, 16); }
    void st32_at(u32 pc, u32 a, u32 v) { store(pc, a, v, 32); }
    void st8(u32 a, u32 v) { st8_at(self, a, v); }
    void st16(u32 a, u32 v) { st16_at(self, a, v); }
    void st32(u32 a, u32 v) { st32_at(self, a, v); }
    void push_at(u32 pc, u32 v) {
        r[15] -= 4;
        st32_at(pc, r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(r[15]);
        r[15] += 4;
        return v;
    }
    // FMOV.S FRn to memory.
    void fst_at(u32 pc, unsigned n, u32 a);
    // A guest call returning to `return_pc` (pc = the call site, pr = the return address).
    void call(u32 target, u32 return_pc);
    void poll(u32 pc);
    u32 rts() {
        by_rule(2);
        regs.pc = regs.pr;
        return r[0];
    }

private:
    u32 load(u32 a, u32 bits);
    void store(u32 pc, u32 a, u32 v, u32 bits);

    const UniExtraFpuCalls* calls_;
    const UniMemoryCalls* memory_;
    bool exact_;
};

}  // namespace tavun::a029_bodies
