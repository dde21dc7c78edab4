#pragma once

// The working frame of an a029 register body: the animation bodies' loads and stores (store pc
// the function's own address, the translated function's cycle rule), plus guest calls through
// the call slot with the call site's pc and the return address as pr, and float stores as
// FPSCR.SZ makes them. A body missing a table slot it needs throws std::logic_error naming its
// guest address.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "port/native/animation/fpu_record.h"
#include "port/native/animation/register_body.h"

namespace tavun::a029 {

using orvex::u32;

class A029Body : public animation::RegisterBody<UniExtraFpuRegs> {
public:
    // Checks the tables (call table with `call`; memory with read_fast, write and write_plain)
    // and polls at the function's address.
    A029Body(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory,
             u32 address)
        : RegisterBody(checked(regs, calls, memory, address), memory, address),
          calls_(calls),
          memory_(memory) {
        if (calls_->poll) calls_->poll(calls_->user, address, &this->regs);
    }

    // A guest call returning to `ret`: pc the call site, pr the return address.
    void call(u32 target, u32 ret) {
        charge_rule(2);
        regs.pc = ret - 4;
        regs.pr = ret;
        calls_->call(calls_->user, target, &regs);
    }

    // FMOV.S FRn,@a: one word with the store pc, or with SZ set the even pair as two plain words.
    void fst(unsigned n, u32 a) {
        if (!animation::fpu::sz(regs)) {
            st32(a, regs.fr[n]);
            return;
        }
        const unsigned even = n & ~1u;
        memory_->write_plain(memory_->user, a, regs.fr[even]);
        memory_->write_plain(memory_->user, a + 4, regs.fr[even + 1]);
        charge_rule(2);
    }

    // The operand read of every a029 routine: the cursor kept at [r15 + slot] moves on by 2 when
    // it is 2 mod 4, else by 4 (r0, stored back); r1 = the i16 behind it; T the second test.
    void read_operand(u32 slot) {
        r[0] = ld32(r[15] + slot);
        r[0] += (r[0] & 3) == 2 ? 2 : 4;
        st32(r[15] + slot, r[0]);
        regs.t = (r[0] & 3) == 2;
        r[1] = ld16(r[0] - (regs.t ? 2 : 4));
    }

private:
    static UniExtraFpuRegs& checked(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                    const UniMemoryCalls* memory, u32 address) {
        const char* missing = !regs                  ? "register record"
                              : !calls || !calls->call ? "call table"
                              : !memory || !memory->read_fast || !memory->write || !memory->write_plain
                                  ? "memory table slot"
                                  : nullptr;
        if (missing) {
            char text[96];
            std::snprintf(text, sizeof text, "a029 body at guest 0x%08x: no %s", address, missing);
            throw std::logic_error(text);
        }
        return *regs;
    }

    const UniExtraFpuCalls* calls_;
    const UniMemoryCalls* memory_;
};

}  // namespace tavun::a029
