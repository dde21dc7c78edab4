#include "devices/pvr_core.h"

namespace orvex::pvr {

namespace {

constexpr u32 kIdValue = 0x17FD11DB;
constexpr u32 kRevisionValue = 0x11;
constexpr u32 kSoftResetValue = 7;
constexpr u32 kFbRCtrlVclkDiv = 1u << 23;

constexpr u32 kTaFifoEnd = 0x10800000;
constexpr u32 kYuvEnd = 0x11000000;
constexpr u32 kTextureBase64 = 0x04000000;  // the 64-bit view of video memory

constexpr u32 kMacroblockBytes = 384;

// List-end interrupt of each list type.
constexpr holly::Irq kListEndIrq[Ta::kListTypes] = {
    holly::Irq::OpaqueListEnd,
    holly::Irq::OpaqueModifierListEnd,
    holly::Irq::TranslucentListEnd,
    holly::Irq::TranslucentModifierListEnd,
    holly::Irq::PunchThroughListEnd,
};

}  // namespace

Core::Core(sched::Scheduler& scheduler, holly::Intc& intc, Spg& spg, mem::DcMemory& memory)
    : scheduler_(scheduler), intc_(intc), spg_(spg), memory_(memory) {
    render_event_ = scheduler_.add("pvr-render", [this](u64, u64) { render_done(); });
    ta.on_list_end = [this](u32 type) {
        if (type < Ta::kListTypes) intc_.raise(kListEndIrq[type]);
    };
    reset();
}

void Core::reset() {
    for (u32 i = 2; i < 2048; ++i) state.regs[i] = 0;
    reg(kId) = kIdValue;
    reg(kRevision) = kRevisionValue;
    reg(kSoftReset) = kSoftResetValue;
    ta.reset();
    state.reserved = 0;
    state.first_ta_seen = 0;
}

bool Core::is_spg_register(u32 address) {
    return (address >= Spg::kHblankInt && address <= Spg::kWidth + 3) || address == Spg::kStatus;
}

u32 Core::read(u32 address, u32 /*size*/) {
    if (address < kRegBase || address >= kRegEnd) return 0;  // the FIFO areas read 0
    const u32 word = address & ~3u;
    if (is_spg_register(word)) return spg_.read(word, 4);
    return reg(word);
}

void Core::write(u32 address, u32 value, u32 /*size*/) {
    if (address >= kRegBase && address < kRegEnd) {
        write_register(address & ~3u, value);
    } else if (address >= kFifoBase && address < kTaFifoEnd) {
        fifo_word(address, value);
    } else if (address >= kTaFifoEnd && address < kYuvEnd) {
        yuv_word(value);
    } else if (address >= kYuvEnd && address < kFifoEnd) {
        write_texture(address, value);
    }
}

void Core::write_register(u32 address, u32 value) {
    if (is_spg_register(address)) {
        spg_.write(address, value, 4);
        return;
    }
    switch (address) {
    case kId:
    case kRevision:
    case kTaYuvTexCnt:
        return;
    case kSoftReset:
        reg(address) = value;
        if (value & 1) ta.reset();
        return;
    case kStartRender:
        start_render();
        return;
    case kFbRCtrl: {
        const u32 old = reg(address);
        reg(address) = value;
        if ((old ^ value) & kFbRCtrlVclkDiv) spg_.set_vclk_div((value & kFbRCtrlVclkDiv) != 0);
        return;
    }
    case kFbRSof1:
        reg(address) = value & 0x00FFFFFC;
        ++state.frame_swaps;
        return;
    case kFbRSof2:
        reg(address) = value & 0x00FFFFFC;
        return;
    case kFbWSof1:
    case kFbWSof2:
        reg(address) = value & 0x01FFFFFC;
        return;
    case kTaListInit:
        if (value & 0x80000000u) list_init();
        return;
    case kTaYuvTexBase:
    case kTaYuvTexCtrl:
        reg(address) = value;
        restart_yuv();
        return;
    case kTaListCont:
        ta.reset();
        return;
    default:
        reg(address) = value;
        return;
    }
}

void Core::write_burst(u32 address, const u32* words) {
    if ((address & 0xFF800000u) == kFifoBase) {
        feed_block(words);  // a whole block at once; the staging words are not used
        return;
    }
    for (u32 k = 0; k < 8; ++k) write(address + 4 * k, words[k], 4);
}

void Core::fifo_word(u32 address, u32 value) {
    const u32 slot = (address >> 2) & 7;
    state.fifo[slot] = value;
    if (slot == 7) feed_block(state.fifo);
}

void Core::feed_block(const u32* words) {
    if (!state.first_ta_seen) {
        state.first_ta_seen = 1;
        if (on_first_ta) on_first_ta();
    }
    ta.feed(words);
    reg(kTaItpCurrent) += 32;
}

void Core::list_init() {
    ++state.list_inits;
    ta.reset();
    reg(kTaNextOpb) = reg(kTaNextOpbInit);
    reg(kTaItpCurrent) = reg(kTaIspBase);
}

void Core::start_render() {
    ++state.renders;
    if (on_render_start) on_render_start(std::span<const u32>(ta.stream));
    // A render still pending simply moves to the new deadline.
    scheduler_.request(render_event_,
                       render_base_cycles + render_cycles_per_word * u64{ta.stream.size()});
}

void Core::render_done() {
    ++state.renders_done;
    intc_.raise(holly::Irq::RenderDoneTsp);
    intc_.raise(holly::Irq::RenderDoneIsp);
    intc_.raise(holly::Irq::RenderDoneVideo);
}

void Core::restart_yuv() {
    state.yuv_fill = 0;
    state.yuv_block = 0;
    reg(kTaYuvTexCnt) = 0;
}

void Core::write_texture(u32 address, u32 value) {
    ++state.texture_words;
    Memory::StorePcScope host_store(memory_, 0);
    memory_.write32(kTextureBase64 + (address & 0x00FFFFFC), value);
}

void Core::yuv_word(u32 value) {
    ++state.yuv_words;
    for (u32 b = 0; b < 4; ++b) state.yuv_buffer[state.yuv_fill++] = static_cast<u8>(value >> (8 * b));
    if (state.yuv_fill == kMacroblockBytes) {
        yuv_macroblock();
        state.yuv_fill = 0;
    }
}

void Core::yuv_macroblock() {
    const u32 ctrl = reg(kTaYuvTexCtrl);
    const u32 w = (ctrl & 0x3F) + 1;          // picture size in macroblocks
    const u32 h = ((ctrl >> 8) & 0x3F) + 1;
    const u32 base = reg(kTaYuvTexBase) & 0x00FFFFF8;
    const u32 n = state.yuv_block;
    const u32 column = n % w;
    const u32 row = (n / w) % h;

    const u8* u = state.yuv_buffer;
    const u8* v = state.yuv_buffer + 64;
    const u8* y = state.yuv_buffer + 128;  // top-left, top-right, bottom-left, bottom-right

    Memory::StorePcScope host_store(memory_, 0);
    for (u32 i = 0; i < 16; ++i) {
        const u32 line = base + 32 * column + 512 * w * row + 32 * w * i;
        const u32 chroma = 8 * (i / 2);
        const u8* y_row = y + (i < 8 ? 0 : 128) + 8 * (i % 8);
        for (u32 k = 0; k < 8; ++k) {
            const u8* y_pair = k < 4 ? y_row + 2 * k : y_row + 64 + 2 * (k - 4);
            const u32 word = u32{u[chroma + k]} | u32{y_pair[0]} << 8 | u32{v[chroma + k]} << 16 |
                             u32{y_pair[1]} << 24;
            memory_.write32(kTextureBase64 + ((line + 4 * k) & 0x00FFFFFC), word);
            ++state.texture_words;
        }
    }
    state.yuv_block = n + 1 == w * h ? 0 : n + 1;
    reg(kTaYuvTexCnt) = state.yuv_block;
}

}  // namespace orvex::pvr
