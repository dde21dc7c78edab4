#include "runtime/sh4_dmac.h"

namespace orvex::sh4 {

namespace {

// Unit size in bytes by the CHCR TS field; 0 marks the sizes the controller does not have.
constexpr u32 kSizes[8] = {8, 1, 2, 4, 32, 0, 0, 0};

constexpr u32 kDmaorWritable = 0xFFFF8201;
constexpr u32 kChcrMask01 = 0xFF0FFFF5;
constexpr u32 kChcrMask23 = 0xFF0AFFF5;
constexpr u32 kRsAutoRequest = 4;

// Address step for a source or destination mode field: 1 increments, 2 decrements, else fixed.
constexpr u32 step_for(u32 mode, u32 size) {
    if (mode == 1) return size;
    if (mode == 2) return 0u - size;
    return 0;
}

}  // namespace

Dmac::Dmac(mem::DcMemory& memory) : memory_(memory) {}

void Dmac::reset() {
    for (Channel& c : state.channel) c = {};
    state.dmaor = 0;
}

u32 Dmac::read(u32 address, u32 /*size*/) {
    const u32 off = (address & ~3u) - kBase;
    if (address < kBase || off >= kEnd - kBase) return 0;
    if (off == kDmaor - kBase) return state.dmaor;
    const Channel& c = state.channel[off >> 4];
    switch (off & 0xC) {
    case 0x0: return c.sar;
    case 0x4: return c.dar;
    case 0x8: return c.dmatcr;
    default: return c.chcr;
    }
}

void Dmac::write(u32 address, u32 value, u32 /*size*/) {
    const u32 off = (address & ~3u) - kBase;
    if (address < kBase || off >= kEnd - kBase) return;
    if (off == kDmaor - kBase) {
        // NMIF and AE can be cleared by software but never set.
        state.dmaor = (value & kDmaorWritable) | (value & state.dmaor & (kNmif | kAe));
        return;
    }
    const u32 n = off >> 4;
    Channel& c = state.channel[n];
    switch (off & 0xC) {
    case 0x0: c.sar = value; break;
    case 0x4: c.dar = value; break;
    case 0x8: c.dmatcr = value & 0x00FFFFFF; break;
    default: write_chcr(n, value); break;
    }
}

void Dmac::write_chcr(u32 n, u32 value) {
    Channel& c = state.channel[n];
    const u32 mask = n < 2 ? kChcrMask01 : kChcrMask23;
    c.chcr = (value & mask) | (value & c.chcr & kTe);  // TE can be cleared, never set
    const bool start = (value & kDe) && !(c.chcr & kTe) &&
                       ((value >> 8) & 0xF) == kRsAutoRequest && (state.dmaor & kDme);
    if (start) manual_dma(n);
}

void Dmac::copy_unit(u32 src, u32 dst, u32 size) {
    switch (size) {
    case 1: memory_.write8(dst, memory_.read8(src)); break;
    case 2: memory_.write16(dst, memory_.read16(src)); break;
    default:
        for (u32 k = 0; k < size; k += 4) memory_.write32(dst + k, memory_.read32(src + k));
        break;
    }
}

void Dmac::manual_dma(u32 n) {
    n &= 3;
    Channel& c = state.channel[n];
    const u32 size = kSizes[(c.chcr >> 4) & 7];
    if (size == 0) return;
    const u32 src_step = step_for((c.chcr >> 12) & 3, size);
    const u32 dst_step = step_for((c.chcr >> 14) & 3, size);
    const u32 units = c.dmatcr == 0 ? 0x01000000 : c.dmatcr;

    // The copy is the controller's, not the guest store that started it.
    Memory::StorePcScope host_store(memory_, 0);
    for (u32 i = 0; i < units; ++i) {
        copy_unit(c.sar, c.dar, size);
        c.sar += src_step;
        c.dar += dst_step;
    }
    ++state.transfers;
    complete(n);
}

void Dmac::complete(u32 n) {
    n &= 3;
    Channel& c = state.channel[n];
    const u32 old = c.chcr;
    c.chcr = old | kTe;
    c.dmatcr = 0;
    if ((old & kIe) && on_end) on_end(n);
}

}  // namespace orvex::sh4
