#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "devices/holly_intc.h"
#include "devices/maple_devices.h"
#include "runtime/dc_memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::maple {

// The Maple bus controller: a DMA that walks a command table in guest memory, hands each frame
// to the addressed device and, after a transfer time computed from the frame and answer sizes,
// writes the answers back and raises the Maple DMA end interrupt. Mapped at 0x005F6C00-0x005F6CFF.
class Bus : public mem::MmioHandler {
public:
    // Registers and counters, saved verbatim in snapshots (the pending answers go beside them).
    struct State {
        u32 mdstar;  // SB_MDSTAR: command table address
        u32 mdtsel;  // SB_MDTSEL: 1 = start at vertical blank
        u32 mden;    // SB_MDEN
        u32 mdst;    // SB_MDST: a DMA is in progress
        u32 msys;    // SB_MSYS
        u32 mshtcl;  // read at 0x005F6C88; always 0
        u32 mdapro;  // SB_MDAPRO
        u32 mmsel;   // SB_MMSEL: 1 = frame words as stored, 0 = byte-swapped
        u64 transfers;     // DMAs started
        u64 frames;        // command frames processed
        u64 empty_frames;  // frames addressed to nothing
    };
    static_assert(sizeof(State) == 56);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    // An answer and the receive address it goes to.
    struct Pending {
        u32 address;
        std::vector<u32> words;
    };

    static constexpr u32 kBase = 0x005F6C00;
    static constexpr u32 kEnd = 0x005F6D00;  // exclusive
    static constexpr u32 kMdstar = 0x005F6C04;
    static constexpr u32 kMdtsel = 0x005F6C10;
    static constexpr u32 kMden = 0x005F6C14;
    static constexpr u32 kMdst = 0x005F6C18;
    static constexpr u32 kMsys = 0x005F6C80;
    static constexpr u32 kMshtcl = 0x005F6C88;
    static constexpr u32 kMdapro = 0x005F6C8C;
    static constexpr u32 kMmsel = 0x005F6CE8;

    static constexpr u32 kPorts = 4;
    static constexpr u32 kSlots = 5;
    static constexpr u32 kMaxDescriptors = 1024;
    static constexpr u32 kNoAnswer = 0xFFFFFFFF;

    Bus(sched::Scheduler& scheduler, holly::Intc& intc, mem::DcMemory& memory);
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    State state{};
    u64 by_recipient[256] = {};
    u64 by_command[256] = {};
    std::vector<Pending> pending;
    int dma_event = -1;
    bool vblank_latched = false;  // a single-trigger vertical-blank start has happened

    // Power-on registers; pending answers dropped, the event cancelled. Counters and devices stay.
    void reset();
    void attach(u32 port, std::unique_ptr<Device> device);
    // A slot above 4 is ignored (the device is destroyed with the argument).
    void attach_expansion(u32 port, u32 slot, std::unique_ptr<Device> device);
    Device* device_for(u32 port, u8 address) const;
    Device* port_device(u32 port) const { return ports_[port & 3].get(); }
    Device* slot_device(u32 port, u32 slot) const {
        return slot < kSlots ? expansion_[port & 3][slot].get() : nullptr;
    }

    // The frame callback's hook: starts a DMA in vertical-blank trigger mode.
    void vblank();
    void start_dma();
    // The completion event: answers to memory, then the interrupt.
    void complete();

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    // Walks one descriptor at `addr`; answers the next descriptor's address and whether it was
    // the last. Adds the descriptor's bus cycles and answer bits to the running totals.
    u32 run_descriptor(u32 addr, bool& last, u64& command_cycles, u64& answer_bits);
    u32 frame_word(u32 addr);

    sched::Scheduler& scheduler_;
    holly::Intc& intc_;
    mem::DcMemory& memory_;
    std::array<std::unique_ptr<Device>, kPorts> ports_;
    std::array<std::array<std::unique_ptr<Device>, kSlots>, kPorts> expansion_;
};

// SH-4 cycles for a DMA: 100 per command-side bus unit plus the answers' bits at 740 kbit/s.
u64 transfer_cycles(u64 command_units, u64 answer_bits);

}  // namespace orvex::maple
