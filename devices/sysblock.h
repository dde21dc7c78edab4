#pragma once

#include <functional>
#include <type_traits>

#include "devices/holly_intc.h"
#include "devices/pvr_core.h"
#include "runtime/dc_memory.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/sh4_dmac.h"

namespace orvex::holly {

// Holly's system block register window: plain registers with the hardware's write masks, the
// channel-2 DMA from system memory into the TA FIFO, the YUV converter or texture memory, and
// the soft-reset register whose reset code hands control back to the session driver.
class SysBlock : public mem::MmioHandler {
public:
    // The registers at a refused channel-2 start.
    struct Refusal {
        u32 dmaor;
        u32 sar2;
        u32 c2dstat;
        u32 c2dlen;
    };

    // The whole machine state of the block, saved verbatim in snapshots.
    struct State {
        u64 yuv_transfers;   // channel-2 DMAs into the YUV converter input
        u64 transfers;       // channel-2 DMAs completed
        u64 ta_bytes;        // bytes sent to the tile-accelerator side
        u64 texture_bytes;   // bytes sent to texture memory
        u64 refused;         // channel-2 starts refused
        u64 sort_starts;     // sort-DMA starts seen
        Refusal first_refused;
        Refusal last_refused;
        u32 regs[64];        // word i at 0x005F6800 + 4i
        u8 reserved[96];
    };
    static_assert(sizeof(State) == 432);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kBase = 0x005F6800;
    static constexpr u32 kEnd = 0x005F6900;

    static constexpr u32 kC2dstat = 0x005F6800;
    static constexpr u32 kC2dlen = 0x005F6804;
    static constexpr u32 kC2dst = 0x005F6808;
    static constexpr u32 kSdstaw = 0x005F6810;
    static constexpr u32 kSdbaaw = 0x005F6814;
    static constexpr u32 kSdwlt = 0x005F6818;
    static constexpr u32 kSdlas = 0x005F681C;
    static constexpr u32 kSdst = 0x005F6820;
    static constexpr u32 kDbreqm = 0x005F6840;
    static constexpr u32 kBavlwc = 0x005F6844;
    static constexpr u32 kC2dpryc = 0x005F6848;
    static constexpr u32 kC2dmaxl = 0x005F684C;
    static constexpr u32 kUnused60 = 0x005F6860;
    static constexpr u32 kTfrem = 0x005F6880;
    static constexpr u32 kLmmode0 = 0x005F6884;
    static constexpr u32 kLmmode1 = 0x005F6888;
    static constexpr u32 kFfst = 0x005F688C;
    static constexpr u32 kSfres = 0x005F6890;
    static constexpr u32 kSbrev = 0x005F689C;
    static constexpr u32 kRbsplt = 0x005F68A0;

    static constexpr u32 kResetCode = 0x7611;

    SysBlock(sh4::Dmac& dmac, Intc& intc, mem::DcMemory& memory, pvr::Core& core);
    SysBlock(const SysBlock&) = delete;
    SysBlock& operator=(const SysBlock&) = delete;

    // Called when the guest writes the reset code to SB_SFRES; may be empty.
    std::function<void()> on_soft_reset;
    State state{};

    // Registers to power-on values; counters, refusal records and the callable stay.
    void reset();
    // The channel-2 transfer, run by a write of bit 0 to SB_C2DST.
    void ch2_dma();

    u32& reg(u32 address) { return state.regs[((address - kBase) >> 2) & 63]; }
    u32 reg(u32 address) const { return state.regs[((address - kBase) >> 2) & 63]; }
    // The DMA controller this block reads channel 2 and DMAOR from.
    sh4::Dmac& dmac() { return dmac_; }

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    void refuse(const Refusal& at);
    void to_texture(u32 src, u32 len);
    void to_ta(u32 src, u32 len);

    sh4::Dmac& dmac_;
    Intc& intc_;
    mem::DcMemory& memory_;
    pvr::Core& core_;
};

}  // namespace orvex::holly
