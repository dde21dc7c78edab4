#pragma once

#include <functional>
#include <type_traits>

#include "runtime/dc_memory.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"

namespace orvex::sh4 {

// The SH-4's four-channel on-chip DMA controller as far as the guest uses it: the channel
// registers read by the Holly channel-2 DMA, end-of-transfer bookkeeping, and software-started
// (auto-request) memory-to-memory transfers, performed at once through the address map.
class Dmac : public mem::MmioHandler {
public:
    struct Channel {
        u32 sar;
        u32 dar;
        u32 dmatcr;
        u32 chcr;
    };

    // The whole machine state of the controller, saved verbatim in snapshots.
    struct State {
        u64 transfers;  // software-started transfers performed
        Channel channel[4];
        u32 dmaor;
        u8 reserved[84];
    };
    static_assert(sizeof(State) == 160);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kBase = 0xFFA00000;  // SAR0; channel n spans 16 bytes from kBase + 16n
    static constexpr u32 kDmaor = 0xFFA00040;
    static constexpr u32 kEnd = 0xFFA00044;   // first address past the window

    // CHCR bits.
    static constexpr u32 kDe = 1u << 0;
    static constexpr u32 kTe = 1u << 1;
    static constexpr u32 kIe = 1u << 2;
    // DMAOR bits.
    static constexpr u32 kDme = 1u << 0;
    static constexpr u32 kNmif = 1u << 1;
    static constexpr u32 kAe = 1u << 2;

    explicit Dmac(mem::DcMemory& memory);
    Dmac(const Dmac&) = delete;
    Dmac& operator=(const Dmac&) = delete;

    // Called with the channel number at the end of a transfer whose CHCR has IE set.
    std::function<void(u32 channel)> on_end;
    State state{};

    // Channel registers and DMAOR to zero; the counter and the callable stay.
    void reset();
    void manual_dma(u32 channel);
    // End of a transfer on channel (n AND 3): TE set, DMATCR cleared, on_end when IE was set.
    void complete(u32 channel);

    u64 transfers() const { return state.transfers; }

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    void write_chcr(u32 n, u32 value);
    void copy_unit(u32 src, u32 dst, u32 size);

    mem::DcMemory& memory_;
};

}  // namespace orvex::sh4
