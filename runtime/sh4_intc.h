#pragma once

#include <optional>
#include <type_traits>

#include "runtime/memory.h"
#include "runtime/mmio.h"

namespace orvex::sh4 {

// The fifteen interrupt sources of the on-chip controller, in selection order.
enum class Irq : u32 {
    Irl6 = 0,  // Holly interrupt line, level 6
    Irl4,      // Holly interrupt line, level 4
    Irl2,      // Holly interrupt line, level 2
    Tmu0,      // timer channel underflows
    Tmu1,
    Tmu2,
    Dmte0,     // DMA channel ends
    Dmte1,
    Dmte2,
    Dmte3,
    Dmae,      // DMA address error
    ScifEri,   // serial port
    ScifRxi,
    ScifBri,
    ScifTxi,
};

inline constexpr u32 kIrqCount = 15;

// The interrupt the CPU takes next.
struct IrqSelection {
    Irq source;
    u32 intevt;
    u32 level;
};

// The SH-4 interrupt controller: pending levels kept current by their owners, priorities fixed or
// taken from the IPR registers, and the rule that picks the interrupt to take at a given SR.
class Intc : public mem::MmioHandler {
public:
    // The whole machine state of the controller, saved verbatim in snapshots.
    struct State {
        u16 ipra = 0;
        u16 iprb = 0;  // stored, used by no source
        u16 iprc = 0;
        u16 icr = 0;   // stored, not interpreted
        u32 pending = 0;  // bit n set = source n is requesting
        u8 reserved[12] = {};
    };
    static_assert(sizeof(State) == 24);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kIcr = 0xFFD00000;
    static constexpr u32 kIpra = 0xFFD00004;
    static constexpr u32 kIprb = 0xFFD00008;
    static constexpr u32 kIprc = 0xFFD0000C;

    State state;

    // Pending bits are levels: the owner sets the bit while its condition holds.
    void set_pending(Irq source, bool on);
    bool is_pending(Irq source) const;

    // The INTEVT code of a source; 0 for a number above 14.
    static u32 intevt(Irq source);
    // The fixed level or the IPR field of a source; 0 for a number above 14.
    u16 priority(Irq source) const;
    // The interrupt taken next at status register sr (only BL and IMASK are looked at), or none.
    std::optional<IrqSelection> select(u32 sr) const;

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;
};

}  // namespace orvex::sh4
