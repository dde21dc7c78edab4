#include "runtime/sh4_intc.h"

namespace orvex::sh4 {

namespace {

constexpr u32 kSrBl = 1u << 28;

// Where a source's priority comes from: a fixed level, or a 4-bit field of IPRA or IPRC.
enum class PrioritySource : u8 { Fixed, Ipra, Iprc };

struct SourceInfo {
    u32 intevt;
    PrioritySource from;
    u8 value;  // the fixed level, or the field's shift
};

constexpr SourceInfo kSources[kIrqCount] = {
    {0x320, PrioritySource::Fixed, 6},  // Irl6
    {0x360, PrioritySource::Fixed, 4},  // Irl4
    {0x3A0, PrioritySource::Fixed, 2},  // Irl2
    {0x400, PrioritySource::Ipra, 12},  // Tmu0
    {0x420, PrioritySource::Ipra, 8},   // Tmu1
    {0x440, PrioritySource::Ipra, 4},   // Tmu2
    {0x640, PrioritySource::Iprc, 8},   // Dmte0
    {0x660, PrioritySource::Iprc, 8},   // Dmte1
    {0x680, PrioritySource::Iprc, 8},   // Dmte2
    {0x6A0, PrioritySource::Iprc, 8},   // Dmte3
    {0x6C0, PrioritySource::Iprc, 8},   // Dmae
    {0x700, PrioritySource::Iprc, 4},   // ScifEri
    {0x720, PrioritySource::Iprc, 4},   // ScifRxi
    {0x740, PrioritySource::Iprc, 4},   // ScifBri
    {0x760, PrioritySource::Iprc, 4},   // ScifTxi
};

constexpr u32 index_of(Irq source) { return static_cast<u32>(source); }

}  // namespace

void Intc::set_pending(Irq source, bool on) {
    const u32 n = index_of(source);
    if (n >= kIrqCount) return;
    if (on)
        state.pending |= 1u << n;
    else
        state.pending &= ~(1u << n);
}

bool Intc::is_pending(Irq source) const {
    const u32 n = index_of(source);
    return n < kIrqCount && (state.pending >> n) & 1;
}

u32 Intc::intevt(Irq source) {
    const u32 n = index_of(source);
    return n < kIrqCount ? kSources[n].intevt : 0;
}

u16 Intc::priority(Irq source) const {
    const u32 n = index_of(source);
    if (n >= kIrqCount) return 0;
    const SourceInfo& s = kSources[n];
    switch (s.from) {
    case PrioritySource::Fixed: return s.value;
    case PrioritySource::Ipra: return (state.ipra >> s.value) & 0xF;
    case PrioritySource::Iprc: return (state.iprc >> s.value) & 0xF;
    }
    return 0;
}

std::optional<IrqSelection> Intc::select(u32 sr) const {
    if ((sr & kSrBl) || state.pending == 0) return std::nullopt;
    const u32 imask = (sr >> 4) & 0xF;
    std::optional<IrqSelection> best;
    for (u32 n = 0; n < kIrqCount; ++n) {
        if (!((state.pending >> n) & 1)) continue;
        const Irq source = static_cast<Irq>(n);
        const u32 p = priority(source);
        if (p <= imask) continue;
        if (best && best->level >= p) continue;  // ties go to the lower source number
        best = IrqSelection{source, kSources[n].intevt, p};
    }
    return best;
}

u32 Intc::read(u32 address, u32 /*size*/) {
    switch (address) {
    case kIcr: return state.icr;
    case kIpra: return state.ipra;
    case kIprb: return state.iprb;
    case kIprc: return state.iprc;
    default: return 0;
    }
}

void Intc::write(u32 address, u32 value, u32 /*size*/) {
    switch (address) {
    case kIcr: state.icr = value & 0xC380; break;
    case kIpra: state.ipra = static_cast<u16>(value); break;
    case kIprb: state.iprb = value & 0xFFF0; break;
    case kIprc: state.iprc = static_cast<u16>(value); break;
    default: break;
    }
}

}  // namespace orvex::sh4
