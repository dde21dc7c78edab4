#pragma once

#include <cstdint>
#include <type_traits>

#include "devices/holly_intc.h"
#include "port/cart/cart.h"
#include "runtime/dc_memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace tavun {

// The G1 bus DMA engine that copies cartridge data into guest memory. A transfer takes guest time,
// 27 cycles per byte in steps of at most 1024 bytes driven by the "g1dma" event, and ends with
// Holly's G1 DMA interrupt.
class G1Dma : public orvex::mem::MmioHandler {
public:
    // The whole machine state of the engine, saved verbatim in snapshots. Busy, the current address
    // and the bytes done live in the register file.
    struct State {
        std::uint64_t starts;   // transfers started with a source
        std::uint64_t bytes;    // bytes received from the source
        std::uint64_t refused;  // starts while not enabled
        std::uint64_t aborts;   // transfers stopped by clearing enable
        std::uint32_t regs[64];  // word i at 0x005F7400 + 4i
        std::int32_t event;      // scheduler index of "g1dma"
        std::uint8_t reserved[44];
    };
    static_assert(sizeof(State) == 336);
    static_assert(std::has_unique_object_representations_v<State>);

    static constexpr std::uint32_t kBase = 0x005F7400;
    static constexpr std::uint32_t kEnd = 0x005F7500;
    // Register offsets.
    static constexpr std::uint32_t kDest = 0x04;
    static constexpr std::uint32_t kLength = 0x08;
    static constexpr std::uint32_t kDirection = 0x0C;
    static constexpr std::uint32_t kEnable = 0x14;
    static constexpr std::uint32_t kStart = 0x18;    // reads 1 while busy
    static constexpr std::uint32_t kCurrent = 0xF4;  // destination of the next byte
    static constexpr std::uint32_t kDone = 0xF8;     // bytes counted so far
    static constexpr std::uint64_t kCyclesPerByte = 27;
    static constexpr std::uint32_t kStepBytes = 1024;

    G1Dma(orvex::sched::Scheduler& scheduler, orvex::holly::Intc& intc, orvex::mem::DcMemory& memory,
          DmaSource* source);
    G1Dma(const G1Dma&) = delete;
    G1Dma& operator=(const G1Dma&) = delete;

    std::uint32_t read(std::uint32_t address, std::uint32_t size) override;
    void write(std::uint32_t address, std::uint32_t value, std::uint32_t size) override;

    void start();
    void step();

    std::uint32_t& reg(std::uint32_t offset) { return state.regs[(offset & 0xFC) / 4]; }

    State state{};
    DmaSource* source;  // may be null

private:
    orvex::sched::Scheduler& scheduler_;
    orvex::holly::Intc& intc_;
    orvex::mem::DcMemory& memory_;
};

}  // namespace tavun
