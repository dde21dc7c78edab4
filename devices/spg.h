#pragma once

#include <functional>
#include <type_traits>

#include "devices/holly_intc.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::pvr {

// The PowerVR2 sync pulse generator: a line counter advanced by one scheduler event per video
// line, the vertical- and horizontal-blank interrupts, the line status register and the frame
// callback that drives all per-frame work of a run.
class Spg : public mem::MmioHandler {
public:
    // The whole machine state of the generator, saved verbatim in snapshots. The line event's
    // deadline lives in the scheduler.
    struct State {
        u32 hblank_int;   // SPG_HBLANK_INT
        u32 vblank_int;   // SPG_VBLANK_INT
        u32 control;      // SPG_CONTROL
        u32 hblank;       // SPG_HBLANK
        u32 load;         // SPG_LOAD
        u32 vblank;       // SPG_VBLANK
        u32 width;        // SPG_WIDTH
        u8 vclk_27;       // pixel clock 27 MHz when set, 13.5 MHz when clear
        u8 pad0[3];
        u64 line_cycles;  // length of one line in SH-4 cycles
        u32 line;         // current line number
        u8 in_vblank;     // between the blank start and end lines
        u8 field;         // odd/even field of an interlaced picture
        u8 pad1[2];
        u64 frames;       // passes through line 0
        u8 reserved[88];
    };
    static_assert(sizeof(State) == 144);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kHblankInt = 0x005F80C8;
    static constexpr u32 kVblankInt = 0x005F80CC;
    static constexpr u32 kControl = 0x005F80D0;
    static constexpr u32 kHblank = 0x005F80D4;
    static constexpr u32 kLoad = 0x005F80D8;
    static constexpr u32 kVblank = 0x005F80DC;
    static constexpr u32 kWidth = 0x005F80E0;
    static constexpr u32 kStatus = 0x005F810C;

    Spg(sched::Scheduler& scheduler, holly::Intc& intc);
    Spg(const Spg&) = delete;
    Spg& operator=(const Spg&) = delete;

    // The frame callback, called at the vertical-blank-out line; set by the session driver.
    std::function<void()> on_vblank;
    State state{};

    // Power-on registers and counters; the pixel clock choice is kept.
    void reset();
    // Recomputes the line length and re-times the next line from now.
    void recalc();
    // Selects the 27 MHz pixel clock (true) or 13.5 MHz (false), then recalc.
    void set_vclk_div(bool vclk_27);
    void on_line();

    u64 frames() const { return state.frames; }
    u32 line() const { return state.line; }
    int line_event() const { return line_event_; }
    u32 status() const;

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    u64 compute_line_cycles() const;

    sched::Scheduler& scheduler_;
    holly::Intc& intc_;
    int line_event_;
};

}  // namespace orvex::pvr
