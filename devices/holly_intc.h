#pragma once

#include <type_traits>

#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/sh4_intc.h"

namespace orvex::holly {

// Holly interrupt numbers: below 32 bit n of the normal status, 32 to 63 bit n - 32 of the
// external status, 64 to 95 bit n - 64 of the error status.
enum class Irq : u32 {
    RenderDoneVideo = 0,
    RenderDoneIsp = 1,
    RenderDoneTsp = 2,
    VblankIn = 3,
    VblankOut = 4,
    Hblank = 5,
    YuvDone = 6,
    OpaqueListEnd = 7,
    OpaqueModifierListEnd = 8,
    TranslucentListEnd = 9,
    TranslucentModifierListEnd = 10,
    MapleDmaEnd = 12,
    G1DmaEnd = 14,
    G2DmaEnd0 = 15,
    G2DmaEnd1 = 16,
    G2DmaEnd2 = 17,
    G2DmaEnd3 = 18,
    Ch2DmaEnd = 19,
    PunchThroughListEnd = 21,
    Aica = 33,
    G2DmaIllegalAddress = 79,
};

// Holly's interrupt controller: devices latch events in three status words, nine masks route each
// status bit to the SH-4's external levels 6, 4 and 2, which are kept current in the SH-4 controller.
class Intc : public mem::MmioHandler {
public:
    // The whole machine state of the controller, saved verbatim in snapshots.
    struct State {
        u32 istnrm = 0;
        u32 istext = 0;
        u32 isterr = 0;
        u32 iml2nrm = 0, iml2ext = 0, iml2err = 0;
        u32 iml4nrm = 0, iml4ext = 0, iml4err = 0;
        u32 iml6nrm = 0, iml6ext = 0, iml6err = 0;
        u8 reserved[16] = {};
    };
    static_assert(sizeof(State) == 64);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kIstnrm = 0x005F6900;
    static constexpr u32 kIstext = 0x005F6904;
    static constexpr u32 kIsterr = 0x005F6908;
    static constexpr u32 kIml2nrm = 0x005F6910;
    static constexpr u32 kIml4nrm = 0x005F6920;
    static constexpr u32 kIml6nrm = 0x005F6930;

    explicit Intc(sh4::Intc& sh4);
    Intc(const Intc&) = delete;
    Intc& operator=(const Intc&) = delete;

    State state;

    // Latches the status bit of n (numbers above 95 are ignored).
    void raise(Irq n);
    // Removes the status bit of n, for level-type sources.
    void clear(Irq n);
    bool raised(Irq n) const;
    // Pushes the three levels to the SH-4 controller.
    void recompute();
    void reset();

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    u32* status_word(Irq n);
    u32* register_at(u32 address);

    sh4::Intc& sh4_;
};

}  // namespace orvex::holly
