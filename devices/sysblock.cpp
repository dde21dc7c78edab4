#include "devices/sysblock.h"

namespace orvex::holly {

namespace {

constexpr u32 kC2dstatFixed = 0x10000000;
constexpr u32 kSortFixed = 0x08000000;
constexpr u32 kDmaorCh2Mask = 0xFFFF8201;  // DME, bit 9 and DDT must be set, bits 31-16 clear
constexpr u32 kDmaorCh2Ready = 0x8201;
constexpr u32 kTextureBit = 1u << 24;
constexpr u32 kBusSelectBit = 1u << 25;
constexpr u32 kYuvBit = 1u << 23;

}  // namespace

SysBlock::SysBlock(sh4::Dmac& dmac, Intc& intc, mem::DcMemory& memory, pvr::Core& core)
    : dmac_(dmac), intc_(intc), memory_(memory), core_(core) {
    reset();
}

void SysBlock::reset() {
    for (u32& r : state.regs) r = 0;
    reg(kC2dstat) = kC2dstatFixed;
    reg(kSdstaw) = kSortFixed;
    reg(kSdbaaw) = kSortFixed;
    reg(kTfrem) = 8;
    reg(kSbrev) = 0x0B;
}

u32 SysBlock::read(u32 address, u32 /*size*/) {
    if (address < kBase || address >= kEnd) return 0;
    const u32 word = address & ~3u;
    if (word == kSfres) return 0;
    return reg(word);
}

void SysBlock::write(u32 address, u32 value, u32 /*size*/) {
    if (address < kBase || address >= kEnd) return;
    const u32 word = address & ~3u;
    switch (word) {
    case kC2dstat: reg(word) = (value & 0x03FFFFE0) | kC2dstatFixed; return;
    case kC2dlen: reg(word) = value & 0x00FFFFE0; return;
    case kC2dst:
        if (value & 1) ch2_dma();
        return;
    case kSdstaw:
    case kSdbaaw: reg(word) = (value & 0x07FFFFE0) | kSortFixed; return;
    case kSdwlt:
    case kSdlas:
    case kDbreqm:
    case kLmmode0:
    case kLmmode1: reg(word) = value & 1; return;
    case kSdst:
        if (value & 1) ++state.sort_starts;  // the sort DMA itself is never performed
        return;
    case kBavlwc: reg(word) = value & 0x1F; return;
    case kC2dpryc: reg(word) = value & 0xF; return;
    case kC2dmaxl: reg(word) = value & 3; return;
    case kUnused60:
    case kTfrem:
    case kFfst:
    case kSbrev: return;
    case kSfres:
        if (value == kResetCode && on_soft_reset) on_soft_reset();
        return;
    case kRbsplt: reg(word) = value & 0x80000000u; return;
    default: reg(word) = value; return;
    }
}

void SysBlock::refuse(const Refusal& at) {
    state.last_refused = at;
    if (state.refused == 0) state.first_refused = at;
    ++state.refused;
}

void SysBlock::ch2_dma() {
    const u32 dmaor = dmac_.state.dmaor;
    const u32 sar2 = dmac_.state.channel[2].sar;
    const u32 c2dstat = reg(kC2dstat);
    const u32 len = reg(kC2dlen);
    const Refusal at{dmaor, sar2, c2dstat, len};

    if ((dmaor & kDmaorCh2Mask) != kDmaorCh2Ready) {
        refuse(at);
        return;
    }
    if ((sar2 & 0x1C000000) != 0x0C000000) {  // the source must be system memory
        refuse(at);
        dmac_.state.dmaor |= sh4::Dmac::kAe;
        intc_.raise(Irq::Ch2DmaEnd);
        return;
    }

    const u32 src = sar2 & 0x1FFFFFE0;
    if (c2dstat & kTextureBit) to_texture(src, len);
    else to_ta(src, len);

    dmac_.complete(2);
    reg(kC2dlen) = 0;
    ++state.transfers;
    intc_.raise(Irq::Ch2DmaEnd);
}

void SysBlock::to_texture(u32 src, u32 len) {
    const u32 c2dstat = reg(kC2dstat);
    const u32 bus = reg(c2dstat & kBusSelectBit ? kLmmode1 : kLmmode0);
    const u32 base = bus ? 0x05000000 : 0x04000000;  // 32-bit or 64-bit view of video memory
    const u32 dst = base + (c2dstat & 0x00FFFFE0);
    Memory::StorePcScope host_store(memory_, 0);
    for (u32 i = 0; i < len; i += 4) memory_.write32(dst + i, memory_.read32(src + i));
    reg(kC2dstat) = (((c2dstat & 0x01FFFFE0) + len) & 0x03FFFFE0) | kC2dstatFixed;
    state.texture_bytes += len;
}

void SysBlock::to_ta(u32 src, u32 len) {
    const u32 c2dstat = reg(kC2dstat);
    const u32 dst = (c2dstat & 0x01FFFFE0) | 0x10000000;
    {
        Memory::StorePcScope host_store(memory_, 0);
        u32 words[8];
        for (u32 block = 0; block + 32 <= len; block += 32) {
            for (u32 k = 0; k < 8; ++k) words[k] = memory_.read32(src + block + 4 * k);
            core_.write_burst(dst, words);
        }
    }
    state.ta_bytes += len;
    if (c2dstat & kYuvBit) {
        ++state.yuv_transfers;
        intc_.raise(Irq::YuvDone);
    }
}

}  // namespace orvex::holly
