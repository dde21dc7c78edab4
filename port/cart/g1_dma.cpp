#include "port/cart/g1_dma.h"

#include <algorithm>

namespace tavun {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

G1Dma::G1Dma(orvex::sched::Scheduler& scheduler, orvex::holly::Intc& intc, orvex::mem::DcMemory& memory,
             DmaSource* source)
    : source(source), scheduler_(scheduler), intc_(intc), memory_(memory) {
    state.event = scheduler_.add("g1dma", [this](u64, u64) { step(); });
}

u32 G1Dma::read(u32 address, u32) { return reg(address); }

void G1Dma::write(u32 address, u32 value, u32) {
    const u32 offset = address & 0xFC;
    switch (offset) {
    case kDest:
        reg(kDest) = value & 0x1FFFFFE0;
        break;
    case kLength:
        reg(kLength) = value & 0x01FFFFFF;
        break;
    case kDirection:
        reg(kDirection) = value & 1;
        break;
    case kEnable:
        reg(kEnable) = value & 1;
        if (!(value & 1) && reg(kStart)) {
            reg(kStart) = 0;
            scheduler_.request(state.event, orvex::sched::Scheduler::kNever);
            ++state.aborts;
        }
        break;
    case kStart:
        if ((value & 1) && !reg(kStart)) start();
        break;
    case kCurrent:
    case kDone:
        break;
    default:
        state.regs[offset / 4] = value;
        break;
    }
}

void G1Dma::start() {
    if (!reg(kEnable)) {
        ++state.refused;
        return;
    }
    const u32 length = reg(kLength);
    if (!source) {
        // Nothing to copy from: the transfer ends at once without touching memory.
        reg(kCurrent) = reg(kDest) + length;
        reg(kDone) = length;
        intc_.raise(orvex::holly::Irq::G1DmaEnd);
        return;
    }
    reg(kStart) = 1;
    reg(kCurrent) = reg(kDest);
    reg(kDone) = 0;
    source->dma_begin(reg(kDest), length);
    ++state.starts;
    scheduler_.request(state.event, std::min(length, kStepBytes) * kCyclesPerByte);
}

void G1Dma::step() {
    const u32 length = reg(kLength);
    const u32 total = (length + 31) & ~31u;  // the last 32-byte unit is always written whole
    u32 chunk = std::min(total - reg(kDone), kStepBytes);
    reg(kDone) += chunk;
    while (chunk != 0) {
        std::uint8_t buffer[32] = {};
        const u32 n = source ? source->dma_read(buffer, std::min(chunk, 32u)) : 0;
        if (n == 0) {
            // A dry source pads the rest of the step with zero words instead of stalling.
            for (u32 i = 0; i < chunk; i += 4) memory_.write32(reg(kCurrent) + i, 0);
            reg(kCurrent) += chunk;
            break;
        }
        for (u32 i = 0; i < n; i += 4) {
            const u32 word = u32{buffer[i]} | u32{buffer[i + 1]} << 8 | u32{buffer[i + 2]} << 16 |
                             u32{buffer[i + 3]} << 24;
            memory_.write32(reg(kCurrent) + i, word);
        }
        state.bytes += n;
        reg(kCurrent) += n;
        chunk -= std::min(chunk, n);
    }
    if (reg(kDone) < length) {
        scheduler_.request(state.event, u64{std::min(length - reg(kDone), kStepBytes)} * kCyclesPerByte);
        return;
    }
    reg(kStart) = 0;
    intc_.raise(orvex::holly::Irq::G1DmaEnd);
}

}  // namespace tavun
