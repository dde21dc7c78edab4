#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "runtime/mmio.h"

namespace tavun {

// The board's small I/O block at 0x00600280: the active-low coin/input register, two registers
// the guest writes and reads back, and a constant. A held input reads as active for at most
// 20,000,000 guest cycles, so a held key inserts exactly one coin.
class AwBoard : public orvex::mem::MmioHandler {
public:
    // The whole machine state of the board, saved verbatim in snapshots: fields at their own
    // widths, one after the other.
#pragma pack(push, 1)
    struct State {
        std::uint8_t pending_zero;     // the next coin read answers 0; nothing here sets it
        std::uint64_t held_since[4];   // guest time each input was first seen held, 0 released
        std::uint8_t maple_devs;       // register 0x284, high nibble
        std::uint8_t output;           // register 0x28C
    };
#pragma pack(pop)
    static_assert(sizeof(State) == 35);
    static_assert(std::has_unique_object_representations_v<State>);

    static constexpr std::uint32_t kBase = 0x00600000;
    static constexpr std::uint32_t kEnd = 0x00600800;
    static constexpr std::uint64_t kPulseCycles = 20000000;  // 0.1 s at 200 MHz

    std::uint32_t read(std::uint32_t address, std::uint32_t size) override;
    void write(std::uint32_t address, std::uint32_t value, std::uint32_t size) override;

    std::uint64_t coin_reads = 0;
    std::uint64_t coin_pulses = 0;
    std::uint64_t unhandled_reads = 0;
    std::uint64_t unhandled_writes = 0;
    std::function<std::uint8_t()> flags;   // bit n set = input n held
    std::function<std::uint64_t()> clock;  // guest time in SH-4 cycles
    State state{};

private:
    std::uint32_t read_coins();
};

}  // namespace tavun
