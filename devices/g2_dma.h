#pragma once

#include <type_traits>

#include "devices/holly_intc.h"
#include "runtime/dc_memory.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::holly {

// The four DMA channels of Holly's G2 bus interface (sound data and driver code between system
// memory and sound memory). Data is copied at once when a channel starts; only the end of a
// transfer longer than 128 bytes waits, 4 cycles per byte, for the channel's scheduler event.
class G2Dma : public mem::MmioHandler {
public:
    // The whole machine state of the unit, saved verbatim in snapshots. A pending end lives in
    // the scheduler as the deadline of the channel's event.
    struct State {
        u64 transfers;    // transfers performed
        u64 bytes;        // bytes copied
        u64 refused;      // starts refused
        u64 sound_bytes;  // bytes copied into sound memory
        u32 regs[64];     // word i at 0x005F7800 + 4i
        u8 reserved[48];
    };
    static_assert(sizeof(State) == 336);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kChannels = 4;
    static constexpr u32 kBase = 0x005F7800;
    static constexpr u32 kEnd = 0x005F7900;
    static constexpr u32 kG2Id = 0x005F7880;

    // Register offsets within a channel's 32 bytes.
    static constexpr u32 kStag = 0x00;   // SB_ADSTAG, G2-side address
    static constexpr u32 kStar = 0x04;   // SB_ADSTAR, system-side address
    static constexpr u32 kLen = 0x08;    // SB_ADLEN; bit 31 = stop after this transfer
    static constexpr u32 kDir = 0x0C;    // SB_ADDIR; 1 = G2 to system
    static constexpr u32 kTsel = 0x10;   // SB_ADTSEL
    static constexpr u32 kEn = 0x14;     // SB_ADEN
    static constexpr u32 kSt = 0x18;     // SB_ADST; 1 while a transfer is in progress
    static constexpr u32 kSusp = 0x1C;   // SB_ADSUSP; bit 4 set while idle

    static constexpr u32 channel_register(u32 n, u32 offset) { return kBase + 32 * n + offset; }

    G2Dma(sched::Scheduler& scheduler, Intc& intc, mem::DcMemory& memory);
    G2Dma(const G2Dma&) = delete;
    G2Dma& operator=(const G2Dma&) = delete;

    State state{};

    void start(u32 channel);
    void finish(u32 channel);

    int event(u32 channel) const { return events_[channel & 3]; }

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    u32& reg(u32 n, u32 offset) { return state.regs[8 * n + offset / 4]; }
    void trace(u32 n, u32 src, u32 dst, u32 len);

    sched::Scheduler& scheduler_;
    Intc& intc_;
    mem::DcMemory& memory_;
    int events_[kChannels];
    bool trace_;  // TAVUN_G2DMA_TRACE was set at construction
};

}  // namespace orvex::holly
