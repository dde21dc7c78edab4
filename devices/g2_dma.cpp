#include "devices/g2_dma.h"

#include <cstdio>
#include <cstdlib>

namespace orvex::holly {

namespace {

constexpr u32 kIdleBit = 0x10;
constexpr u32 kStopAfter = 0x80000000u;
constexpr u32 kLengthMask = 0x7FFFFFFF;
constexpr u32 kDelayedAbove = 128;  // longer transfers end later, 4 cycles per byte
constexpr u64 kCyclesPerByte = 4;

}  // namespace

G2Dma::G2Dma(sched::Scheduler& scheduler, Intc& intc, mem::DcMemory& memory)
    : scheduler_(scheduler), intc_(intc), memory_(memory),
      trace_(std::getenv("TAVUN_G2DMA_TRACE") != nullptr) {
    for (u32 n = 0; n < kChannels; ++n) {
        events_[n] = scheduler_.add("g2dma", [this, n](u64, u64) { finish(n); });
        reg(n, kSusp) = kIdleBit;
    }
    state.regs[(kG2Id - kBase) / 4] = 0x12;
}

u32 G2Dma::read(u32 address, u32 /*size*/) {
    if (address < kBase || address >= kEnd) return 0;
    return state.regs[(address - kBase) >> 2];
}

void G2Dma::write(u32 address, u32 value, u32 /*size*/) {
    if (address < kBase || address >= kEnd) return;
    const u32 word = address & ~3u;
    if (word >= kG2Id) {
        if (word != kG2Id) state.regs[(word - kBase) >> 2] = value;
        return;
    }
    const u32 n = (word - kBase) / 32;
    const u32 offset = (word - kBase) % 32;
    u32& r = reg(n, offset);
    switch (offset) {
    case kStag:
    case kStar: r = value & 0x1FFFFFE0; break;
    case kLen: r = value & 0x9FFFFFFF; break;
    case kDir:
    case kTsel:
    case kEn: r = value & 1; break;
    case kSt:
        if ((value & 1) && !(r & 1)) start(n);
        break;
    case kSusp: r = (value & 1) | (r & kIdleBit); break;
    }
}

void G2Dma::start(u32 n) {
    n &= 3;
    if (reg(n, kEn) != 1) return;
    const u32 g2 = reg(n, kStag);
    const u32 system = reg(n, kStar);
    const u32 len = reg(n, kLen) & kLengthMask;
    const u32 g2_area = (g2 >> 26) & 7;
    const bool accepted = (system & 0x14000000) == 0x04000000 && (g2_area == 0 || g2_area == 3) &&
                          len != 0;
    if (!accepted) {
        ++state.refused;
        reg(n, kEn) = 0;
        reg(n, kSt) = 0;
        intc_.raise(Irq::G2DmaIllegalAddress);
        return;
    }

    const bool to_system = reg(n, kDir) == 1;
    const u32 src = to_system ? g2 : system;
    const u32 dst = to_system ? system : g2;
    if (trace_) trace(n, src, dst, len);
    {
        Memory::StorePcScope host_store(memory_, 0);
        for (u32 i = 0; i < len; i += 4) memory_.write32(dst + i, memory_.read32(src + i));
    }
    ++state.transfers;
    state.bytes += len;
    if ((dst & 0x1F800000) == 0x00800000) state.sound_bytes += len;

    reg(n, kSt) = 1;
    reg(n, kSusp) &= ~kIdleBit;
    if (len > kDelayedAbove) scheduler_.request(events_[n], kCyclesPerByte * len);
    else finish(n);
}

void G2Dma::finish(u32 n) {
    n &= 3;
    const u32 len_reg = reg(n, kLen);
    if (len_reg & kStopAfter) reg(n, kEn) = 0;
    const u32 len = len_reg & kLengthMask;
    reg(n, kStag) += len;
    reg(n, kStar) += len;
    reg(n, kLen) = 0;
    reg(n, kSt) = 0;
    reg(n, kSusp) |= kIdleBit;
    intc_.raise(static_cast<Irq>(static_cast<u32>(Irq::G2DmaEnd0) + n));
}

void G2Dma::trace(u32 n, u32 src, u32 dst, u32 len) {
    std::fprintf(stderr, "g2dma ch=%u src=%08x dst=%08x len=%u\n", n, src, dst, len);
    if (len > 64) return;
    std::fprintf(stderr, "g2dma ch=%u bytes=", n);
    for (u32 i = 0; i < len; ++i) std::fprintf(stderr, "%02x", memory_.read8(src + i));
    std::fputc('\n', stderr);
}

}  // namespace orvex::holly
