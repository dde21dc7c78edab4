#include "devices/holly_intc.h"

namespace orvex::holly {

Intc::Intc(sh4::Intc& sh4) : sh4_(sh4) {}

u32* Intc::status_word(Irq n) {
    switch (static_cast<u32>(n) >> 5) {
    case 0: return &state.istnrm;
    case 1: return &state.istext;
    case 2: return &state.isterr;
    default: return nullptr;
    }
}

void Intc::raise(Irq n) {
    if (u32* word = status_word(n)) {
        *word |= 1u << (static_cast<u32>(n) & 31);
        recompute();
    }
}

void Intc::clear(Irq n) {
    if (u32* word = status_word(n)) {
        *word &= ~(1u << (static_cast<u32>(n) & 31));
        recompute();
    }
}

bool Intc::raised(Irq n) const {
    const u32 bit = static_cast<u32>(n) & 31;
    switch (static_cast<u32>(n) >> 5) {
    case 0: return (state.istnrm >> bit) & 1;
    case 1: return (state.istext >> bit) & 1;
    case 2: return (state.isterr >> bit) & 1;
    default: return false;
    }
}

void Intc::recompute() {
    const State& s = state;
    sh4_.set_pending(sh4::Irq::Irl6,
                     (s.istnrm & s.iml6nrm) || (s.istext & s.iml6ext) || (s.isterr & s.iml6err));
    sh4_.set_pending(sh4::Irq::Irl4,
                     (s.istnrm & s.iml4nrm) || (s.istext & s.iml4ext) || (s.isterr & s.iml4err));
    sh4_.set_pending(sh4::Irq::Irl2,
                     (s.istnrm & s.iml2nrm) || (s.istext & s.iml2ext) || (s.isterr & s.iml2err));
}

void Intc::reset() {
    state = State{};
    recompute();
}

// The mask register at an address, or null for the status words and the gaps.
u32* Intc::register_at(u32 address) {
    switch (address) {
    case kIml2nrm: return &state.iml2nrm;
    case kIml2nrm + 4: return &state.iml2ext;
    case kIml2nrm + 8: return &state.iml2err;
    case kIml4nrm: return &state.iml4nrm;
    case kIml4nrm + 4: return &state.iml4ext;
    case kIml4nrm + 8: return &state.iml4err;
    case kIml6nrm: return &state.iml6nrm;
    case kIml6nrm + 4: return &state.iml6ext;
    case kIml6nrm + 8: return &state.iml6err;
    default: return nullptr;
    }
}

u32 Intc::read(u32 address, u32 /*size*/) {
    switch (address) {
    case kIstnrm:
        // Bits 30 and 31 summarise the external and error words.
        return (state.istnrm & 0x3FFFFFFF) | (state.istext ? 0x40000000u : 0) |
               (state.isterr ? 0x80000000u : 0);
    case kIstext: return state.istext;
    case kIsterr: return state.isterr;
    default: {
        const u32* reg = register_at(address);
        return reg ? *reg : 0;
    }
    }
}

void Intc::write(u32 address, u32 value, u32 /*size*/) {
    switch (address) {
    case kIstnrm: state.istnrm &= ~value; break;  // write 1 to clear
    case kIstext: break;                          // cleared only at the source
    case kIsterr: state.isterr &= ~value; break;
    default: {
        u32* reg = register_at(address);
        if (!reg) return;  // gaps of the window: no recompute
        *reg = value;
        break;
    }
    }
    recompute();
}

}  // namespace orvex::holly
