#pragma once

// The working frame of a register-level animation body: guest loads and stores through the
// entry's memory table (with the function's own address as their pc), or straight through the
// RAM view when there is none, and the translated function's cycle rule (1 for the entry and
// for each load or store, 2 for the return) unless the function's cycles are an exact total.

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "port/native/ram_view.h"
#include "port/native/records.h"

namespace tavun::animation {

using orvex::s32;
using orvex::u32;

enum class Charge { rule, exact };

template <class Regs>
class RegisterBody {
public:
    RegisterBody(Regs& regs, const UniMemoryCalls* memory, u32 address, Charge charge = Charge::rule)
        : regs(regs), r(regs.r), memory_(memory), pc_(address), exact_(charge == Charge::exact) {}

    Regs& regs;
    u32* const r;

    // A body that cannot run without a memory table slot.
    void require(bool present, const char* slot) const {
        if (!present)
            throw std::logic_error("register body at guest " + hex(pc_) + ": no memory table " +
                                   slot);
    }
    void charge(u32 cycles) { regs.cycles += cycles; }
    void enter() { by_rule(1); }
    // Cycles the translation's rule charges for accesses made outside this frame's loads and
    // stores (plain paired float moves).
    void charge_rule(u32 cycles) { by_rule(cycles); }

    u32 ld8(u32 a) { return u32(s32(std::int8_t(load(a, 8)))); }
    u32 ld16(u32 a) { return u32(s32(std::int16_t(load(a, 16)))); }
    u32 ld32(u32 a) { return load(a, 32); }
    void st8(u32 a, u32 v) { store(a, v & 0xff, 8); }
    void st16(u32 a, u32 v) { store(a, v & 0xffff, 16); }
    void st32(u32 a, u32 v) { store(a, v, 32); }
    void push(u32 v) {
        r[15] -= 4;
        st32(r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(r[15]);
        r[15] += 4;
        return v;
    }
    // RTS: the return target is pr; answers r0.
    u32 rts() {
        by_rule(2);
        regs.pc = regs.pr;
        return r[0];
    }

private:
    static std::string hex(u32 v) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08x", v);
        return text;
    }
    void by_rule(u32 cycles) {
        if (!exact_) regs.cycles += cycles;
    }
    u32 load(u32 a, u32 bits) {
        by_rule(1);
        if (memory_ && memory_->read) return memory_->read(memory_->user, pc_, a, bits);
        if (memory_ && memory_->read_fast) return memory_->read_fast(memory_->user, a, bits);
        return bits == 8 ? view::ld8u(a) : bits == 16 ? view::ld16u(a) : view::ld32(a);
    }
    void store(u32 a, u32 v, u32 bits) {
        by_rule(1);
        if (memory_ && memory_->write) return memory_->write(memory_->user, pc_, a, v, bits);
        if (bits == 8) return view::st8(pc_, a, v);
        if (bits == 16) return view::st16(pc_, a, v);
        view::st32(pc_, a, v);
    }

    const UniMemoryCalls* memory_;
    u32 pc_;
    bool exact_;
};

}  // namespace tavun::animation
