#pragma once

#include <functional>
#include <span>
#include <type_traits>

#include "devices/holly_intc.h"
#include "devices/spg.h"
#include "devices/ta_parser.h"
#include "runtime/dc_memory.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::pvr {

// The PowerVR2 side of Holly as the guest drives it: the 8 KiB register window (palette
// included), the tile accelerator's input FIFO, the YUV converter input and the direct texture
// path. It does not draw: it collects the parameter stream, hands it over at STARTRENDER and
// signals render completion after a delay that grows with the stream's length.
class Core : public mem::MmioHandler {
public:
    // Everything of the core that a snapshot keeps besides the parser, in snapshot order.
    struct State {
        u64 renders;        // STARTRENDER writes
        u64 renders_done;   // render completions signalled
        u64 frame_swaps;    // FB_R_SOF1 writes
        u64 yuv_words;      // 32-bit writes into the YUV converter input
        u64 texture_words;  // words written to texture memory by the texture path and YUV converter
        u64 list_inits;     // TA_LIST_INIT starts
        u8 yuv_buffer[384]; // the macroblock being received
        u32 yuv_fill;       // bytes in yuv_buffer
        u32 yuv_block;      // number of the next macroblock within the picture
        u32 regs[2048];     // word i at 0x005F8000 + 4i; read directly by video output
        u32 fifo[8];        // staging of single-word TA FIFO writes
        u32 reserved;       // always 0
        u8 first_ta_seen;   // on_first_ta has been called
        u8 pad[3];
    };
    static_assert(sizeof(State) == 8672);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kRegBase = 0x005F8000;
    static constexpr u32 kRegEnd = 0x005FA000;
    static constexpr u32 kFifoBase = 0x10000000;
    static constexpr u32 kFifoEnd = 0x12000000;

    static constexpr u32 kId = 0x005F8000;
    static constexpr u32 kRevision = 0x005F8004;
    static constexpr u32 kSoftReset = 0x005F8008;
    static constexpr u32 kStartRender = 0x005F8014;
    static constexpr u32 kFbRCtrl = 0x005F8044;
    static constexpr u32 kFbRSof1 = 0x005F8050;
    static constexpr u32 kFbRSof2 = 0x005F8054;
    static constexpr u32 kFbWSof1 = 0x005F8060;
    static constexpr u32 kFbWSof2 = 0x005F8064;
    static constexpr u32 kPalRamCtrl = 0x005F8108;
    static constexpr u32 kTaIspBase = 0x005F8128;
    static constexpr u32 kTaNextOpb = 0x005F8134;
    static constexpr u32 kTaItpCurrent = 0x005F8138;
    static constexpr u32 kTaListInit = 0x005F8144;
    static constexpr u32 kTaYuvTexBase = 0x005F8148;
    static constexpr u32 kTaYuvTexCtrl = 0x005F814C;
    static constexpr u32 kTaYuvTexCnt = 0x005F8150;
    static constexpr u32 kTaListCont = 0x005F8160;
    static constexpr u32 kTaNextOpbInit = 0x005F8164;
    static constexpr u32 kPalette = 0x005F9000;

    Core(sched::Scheduler& scheduler, holly::Intc& intc, Spg& spg, mem::DcMemory& memory);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Ta ta;
    std::function<void()> on_first_ta;
    std::function<void(std::span<const u32> stream)> on_render_start;
    u64 render_base_cycles = 200'000;
    u64 render_cycles_per_word = 4;
    State state{};

    // Registers to power-on values, parser reset; counters, callables and YUV state stay.
    void reset();
    void start_render();

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;
    void write_burst(u32 address, const u32* words) override;
    // One word into the TA FIFO staging.
    void fifo_word(u32 address, u32 value);
    // One word into the YUV converter.
    void yuv_word(u32 value);
    // Converts the buffered 4:2:0 macroblock into 4:2:2 texels in video memory.
    void yuv_macroblock();

    u32& reg(u32 address) { return state.regs[((address - kRegBase) >> 2) & 2047]; }
    u32 reg(u32 address) const { return state.regs[((address - kRegBase) >> 2) & 2047]; }
    int render_event() const { return render_event_; }

private:
    void feed_block(const u32* words);
    void list_init();
    void render_done();
    void restart_yuv();
    void write_register(u32 address, u32 value);
    void write_texture(u32 address, u32 value);
    static bool is_spg_register(u32 address);

    sched::Scheduler& scheduler_;
    holly::Intc& intc_;
    Spg& spg_;
    mem::DcMemory& memory_;
    int render_event_;
};

}  // namespace orvex::pvr
