#include "devices/spg.h"

namespace orvex::pvr {

namespace {

constexpr u64 kSh4Clock = 200'000'000;
constexpr u64 kPixelClock27 = 27'000'000;
constexpr u64 kPixelClock13 = 13'500'000;
constexpr u32 kControlInterlace = 1u << 4;

constexpr u32 low_field(u32 reg) { return reg & 0x3FF; }          // bits 9-0
constexpr u32 high_field(u32 reg) { return (reg >> 16) & 0x3FF; }  // bits 25-16

}  // namespace

Spg::Spg(sched::Scheduler& scheduler, holly::Intc& intc) : scheduler_(scheduler), intc_(intc) {
    line_event_ = scheduler_.add("spg-line", [this](u64, u64) { on_line(); });
    state.vclk_27 = 0;
    reset();
}

void Spg::reset() {
    state.hblank_int = 0x031D0000;
    state.vblank_int = 0x00150104;
    state.control = 0;
    state.hblank = 0x007E0345;
    state.load = 0x01060359;
    state.vblank = 0x00150104;
    state.width = 0x07F1933F;
    state.line = 0;
    state.in_vblank = 0;
    state.field = 0;
    state.frames = 0;
    state.line_cycles = compute_line_cycles();  // 12711, or 6355 at 27 MHz
    scheduler_.request(line_event_, state.line_cycles);
}

u64 Spg::compute_line_cycles() const {
    const u64 clock = state.vclk_27 ? kPixelClock27 : kPixelClock13;
    u64 cycles = (low_field(state.load) + 1) * kSh4Clock / clock;
    if (state.control & kControlInterlace) cycles >>= 1;
    return cycles;
}

void Spg::recalc() {
    // The part of the current line already run is dropped.
    state.line_cycles = compute_line_cycles();
    scheduler_.request(line_event_, state.line_cycles);
}

void Spg::set_vclk_div(bool vclk_27) {
    state.vclk_27 = vclk_27;
    recalc();
}

void Spg::on_line() {
    state.line = (state.line + 1) % (high_field(state.load) + 1);
    const u32 line = state.line;

    if (line == low_field(state.vblank_int)) intc_.raise(holly::Irq::VblankIn);
    if (line == high_field(state.vblank_int)) {
        intc_.raise(holly::Irq::VblankOut);
        if (on_vblank) on_vblank();
    }

    if (line == low_field(state.vblank)) state.in_vblank = 1;
    if (line == high_field(state.vblank)) state.in_vblank = 0;

    const u32 hblank_mode = (state.hblank_int >> 12) & 3;
    if (hblank_mode == 2 || (hblank_mode == 0 && line == high_field(state.hblank_int)))
        intc_.raise(holly::Irq::Hblank);

    if (line == 0) {
        state.field = (state.control & kControlInterlace) ? state.field ^ 1 : 0;
        ++state.frames;
    }

    scheduler_.request(line_event_, state.line_cycles);
}

u32 Spg::status() const {
    const bool blank = state.in_vblank || state.line >= low_field(state.vblank);
    return (state.line & 0x3FF) | (u32{state.field} & 1) << 10 | (blank ? 1u << 11 : 0) |
           (state.in_vblank ? 1u << 13 : 0);
}

u32 Spg::read(u32 address, u32 /*size*/) {
    switch (address) {
    case kHblankInt: return state.hblank_int;
    case kVblankInt: return state.vblank_int;
    case kControl: return state.control;
    case kHblank: return state.hblank;
    case kLoad: return state.load;
    case kVblank: return state.vblank;
    case kWidth: return state.width;
    case kStatus: return status();
    default: return 0;
    }
}

void Spg::write(u32 address, u32 value, u32 /*size*/) {
    switch (address) {
    case kHblankInt: state.hblank_int = value; break;
    case kVblankInt: state.vblank_int = value; break;
    case kControl:
        state.control = value;
        recalc();
        break;
    case kHblank: state.hblank = value; break;
    case kLoad:
        state.load = value;
        recalc();
        break;
    case kVblank: state.vblank = value; break;
    case kWidth: state.width = value; break;
    default: break;  // SPG_STATUS and the gaps ignore writes
    }
}

}  // namespace orvex::pvr
