#pragma once

// The ARM7 sound CPU of the AICA: an ARMv4 (ARM state only) interpreter running the sound driver
// out of the 2 MB sound RAM. The whole processor state lives in Arm7State, a plain record that a
// machine snapshot saves as one fixed-size block.

#include <cstring>
#include <type_traits>

#include "runtime/memory.h"

namespace orvex::aica {

// The ARM7's view of the rest of the sound block (implemented by the AICA).
class ArmBus {
public:
    virtual ~ArmBus() = default;
    // First byte of the 2 MB sound RAM (little-endian words).
    virtual u8* aram() = 0;
    // AICA register access from the ARM side: address is the offset in the 32 KB register window
    // (0 to 0x7fff), size is 1, 2 or 4; reads return the value zero-extended.
    virtual u32 arm_reg_read(u32 address, u32 size) = 0;
    virtual void arm_reg_write(u32 address, u32 value, u32 size) = 0;
};

// Processor modes (the low five bits of the CPSR).
enum : u32 {
    kModeUser = 0x10,
    kModeFiq = 0x11,
    kModeIrq = 0x12,
    kModeSupervisor = 0x13,
    kModeAbort = 0x17,
    kModeUndefined = 0x1b,
    kModeSystem = 0x1f,
};

// Slots of the banked copies: r13, r14 and the SPSR; FIQ keeps r8 to r12 first.
enum : u32 { kBankR13 = 0, kBankR14 = 1, kBankSpsr = 2 };
enum : u32 { kFiqR8 = 0, kFiqR13 = 5, kFiqR14 = 6, kFiqSpsr = 7 };

struct Arm7State {
    u64 steps = 0;            // instructions stepped, failed conditions included
    u64 fiqs = 0;             // fast interrupts taken
    u64 swis = 0;             // software interrupts executed
    u64 undefs = 0;           // undefined-instruction exceptions taken
    u64 fiq_levels[8] = {};   // fast interrupts by latched level
    u32 r[16] = {};           // r[15] reads as the executing instruction's address + 8
    u32 cpsr_value = 0;       // composed CPSR; valid right after update_cpsr
    u32 spsr = 0;             // SPSR of the current mode
    u32 bank_irq[3] = {};
    u32 bank_usr[2] = {};     // User and System share r13, r14 and have no SPSR
    u32 bank_svc[3] = {};
    u32 bank_abt[3] = {};
    u32 bank_und[3] = {};
    u32 bank_fiq[8] = {};     // r8..r12 slots swap with the live registers on FIQ entry/exit
    u32 pc = 0;               // address of the next instruction to fetch
    u32 fiq_pending = 0;      // take a fast interrupt before the next instruction
    u8 flag_n = 0, flag_z = 0, flag_c = 0, flag_v = 0;  // authoritative condition flags
    u8 irq_enabled = 1;       // CPSR I bit clear
    u8 fiq_enabled = 0;       // CPSR F bit clear
    bool enabled = false;     // the core runs only while set
    u8 pad0 = 0;
    u32 mode = kModeSupervisor;
    s32 cycles = 0;           // negative while cycles are owed to the core
    bool int_line = false;    // AICA interrupt request line as last reported
    bool int_latched = false; // a request is latched and not yet accepted
    u8 pad1[2] = {};
    u32 int_next_level = 0;   // level of the latest assertion
    u32 int_level = 0;        // level of the latched request
    u32 int_clear_word = 0;   // what the ARM-side interrupt clear register reads
    u8 reserved[40] = {};     // keeps the snapshot block at its fixed size
};
static_assert(sizeof(Arm7State) == 336, "the ARM7 snapshot block is 336 bytes");
static_assert(std::is_trivially_copyable_v<Arm7State> && std::is_standard_layout_v<Arm7State>,
              "the snapshot block is copied as plain bytes");

class Arm7 : public Arm7State {
public:
    explicit Arm7(ArmBus& bus);

    ArmBus& bus;

    Arm7State& state() { return *this; }
    const Arm7State& state() const { return *this; }

    void reset();
    void set_enabled(bool enable);

    void interrupt_change(u32 line, u32 level);
    void accept_interrupt();
    void update_intc() { fiq_pending = int_latched && fiq_enabled; }

    // Pays `cycles_to_run` core cycles and executes whole instructions while some are owed.
    void run(int cycles_to_run);
    // Executes the instruction at pc (r[15] must already hold pc + 8).
    void step();

    void switch_mode(int new_mode, bool save);
    void swi();
    void undefined();
    void fiq();

    void update_cpsr();
    u32 cpsr() {
        update_cpsr();
        return cpsr_value;
    }
    void update_flags();

    u32 fetch(u32 address) const { return load32(aram_ + (address & 0x1ffffc)); }

    // Data accesses through the core's memory map; bits 31..24 of the address are ignored,
    // bit 23 selects the AICA register window.
    template <class T>
    T read(u32 address);
    template <class T>
    void write(u32 address, T value);

private:
    static u32 load32(const u8* p) {
        u32 v;
        std::memcpy(&v, p, 4);
        return v;
    }

    void run_developer();

    u8* aram_;  // sound RAM, refreshed from the bus at every run
};

// Developer statistics of data accesses (see arm7_debug.cpp); off unless switched on.
namespace arm7_dev {
extern bool g_stats_on;
void count_access(bool write, bool reg);
}  // namespace arm7_dev

template <class T>
inline T Arm7::read(u32 address) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
    const bool reg = address & 0x800000;
    if (arm7_dev::g_stats_on) arm7_dev::count_access(false, reg);
    if (reg) return static_cast<T>(bus.arm_reg_read(address & 0x7fff, sizeof(T)));
    if constexpr (sizeof(T) == 1) {
        return aram_[address & 0x1fffff];
    } else if constexpr (sizeof(T) == 2) {
        u16 v;
        std::memcpy(&v, aram_ + (address & 0x1ffffe), 2);
        return v;
    } else {
        // Unaligned words come back rotated, as the bus delivers them.
        const u32 v = load32(aram_ + (address & 0x1ffffc));
        const u32 rot = (address & 3) * 8;
        return rot ? (v >> rot) | (v << (32 - rot)) : v;
    }
}

template <class T>
inline void Arm7::write(u32 address, T value) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 4, "the core makes no 16-bit writes");
    const bool reg = address & 0x800000;
    if (arm7_dev::g_stats_on) arm7_dev::count_access(true, reg);
    if (reg) {
        bus.arm_reg_write(address & 0x7fff, sizeof(T) == 1 ? (value & 0xffu) : value, sizeof(T));
    } else if constexpr (sizeof(T) == 1) {
        aram_[address & 0x1fffff] = value;
    } else {
        std::memcpy(aram_ + (address & 0x1ffffc), &value, 4);
    }
}

}  // namespace orvex::aica
