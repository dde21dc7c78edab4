// ARM7 state around the instruction interpreter: reset, the interrupt line, program status
// registers, banked registers and exception entry.

#include "devices/arm7.h"

#include "devices/arm7_debug.h"

namespace orvex::aica {

namespace {

bool is_valid_mode(u32 mode) {
    switch (mode) {
    case kModeUser: case kModeFiq: case kModeIrq: case kModeSupervisor:
    case kModeAbort: case kModeUndefined: case kModeSystem:
        return true;
    default:
        return false;
    }
}

// The r13/r14/SPSR bank of IRQ, Supervisor, Abort or Undefined mode; null for the others.
u32* three_slot_bank(Arm7State& s, u32 mode) {
    switch (mode) {
    case kModeIrq: return s.bank_irq;
    case kModeSupervisor: return s.bank_svc;
    case kModeAbort: return s.bank_abt;
    case kModeUndefined: return s.bank_und;
    default: return nullptr;
    }
}

void swap_fiq_r8_r12(Arm7State& s) {
    for (int i = 0; i < 5; ++i) {
        const u32 t = s.r[8 + i];
        s.r[8 + i] = s.bank_fiq[kFiqR8 + i];
        s.bank_fiq[kFiqR8 + i] = t;
    }
}

}  // namespace

Arm7::Arm7(ArmBus& bus_) : bus(bus_), aram_(bus_.aram()) {
    arm7_dev::arm7_stats_init();
}

void Arm7::reset() {
    int_line = false;
    int_latched = false;
    int_next_level = 0;
    int_level = 0;
    int_clear_word = 0;
    enabled = false;

    std::memset(r, 0, sizeof r);
    cpsr_value = 0;
    spsr = 0;
    std::memset(bank_irq, 0, sizeof bank_irq);
    std::memset(bank_usr, 0, sizeof bank_usr);
    std::memset(bank_svc, 0, sizeof bank_svc);
    std::memset(bank_abt, 0, sizeof bank_abt);
    std::memset(bank_und, 0, sizeof bank_und);
    std::memset(bank_fiq, 0, sizeof bank_fiq);
    pc = 0;
    fiq_pending = 0;

    mode = kModeSupervisor;
    r[13] = 0x03007f00;
    bank_irq[kBankR13] = 0x03007fa0;
    bank_svc[kBankR13] = 0x03007fe0;

    irq_enabled = 1;
    fiq_enabled = 0;
    flag_n = flag_z = flag_c = flag_v = 0;
    r[15] = 4;
    cpsr_value = 0x53;
    cycles = 0;
}

void Arm7::set_enabled(bool enable) {
    if (enable && !enabled) reset();
    enabled = enable;
}

void Arm7::interrupt_change(u32 line, u32 level) {
    int_line = line != 0;
    if (!int_line) return;  // a latched request stays until it is accepted
    int_next_level = level;
    if (!int_latched) {
        int_latched = true;
        int_level = level;
        fiq_pending = fiq_enabled;
    }
}

void Arm7::accept_interrupt() {
    int_latched = false;
    if (int_line) {
        int_latched = true;
        int_level = int_next_level;
    }
    fiq_pending = int_line ? fiq_enabled : 0;
}

void Arm7::update_cpsr() {
    cpsr_value = (u32(flag_n) << 31) | (u32(flag_z) << 30) | (u32(flag_c) << 29) |
                 (u32(flag_v) << 28) | (irq_enabled ? 0u : 0x80u) | (fiq_enabled ? 0u : 0x40u) |
                 (mode & 0x1f);
}

void Arm7::update_flags() {
    flag_n = (cpsr_value >> 31) & 1;
    flag_z = (cpsr_value >> 30) & 1;
    flag_c = (cpsr_value >> 29) & 1;
    flag_v = (cpsr_value >> 28) & 1;
    irq_enabled = (cpsr_value & 0x80) ? 0 : 1;
    fiq_enabled = (cpsr_value & 0x40) ? 0 : 1;
    update_intc();
}

void Arm7::switch_mode(int new_mode_arg, bool save) {
    const u32 new_mode = static_cast<u32>(new_mode_arg);
    const u32 cur = cpsr();

    // Park the registers of the mode being left.
    u32 old_spsr = spsr;
    if (mode == kModeUser || mode == kModeSystem) {
        bank_usr[kBankR13] = r[13];
        bank_usr[kBankR14] = r[14];
        spsr = cur;
        old_spsr = cur;
    } else if (mode == kModeFiq) {
        swap_fiq_r8_r12(*this);
        bank_fiq[kFiqR13] = r[13];
        bank_fiq[kFiqR14] = r[14];
        bank_fiq[kFiqSpsr] = spsr;
    } else if (u32* bank = three_slot_bank(*this, mode)) {
        bank[kBankR13] = r[13];
        bank[kBankR14] = r[14];
        bank[kBankSpsr] = spsr;
    }

    // Bring in the registers of the new mode.
    const bool valid = is_valid_mode(new_mode);
    if (new_mode == kModeUser || new_mode == kModeSystem) {
        r[13] = bank_usr[kBankR13];
        r[14] = bank_usr[kBankR14];
    } else if (new_mode == kModeFiq) {
        swap_fiq_r8_r12(*this);
        r[13] = bank_fiq[kFiqR13];
        r[14] = bank_fiq[kFiqR14];
        spsr = save ? cur : bank_fiq[kFiqSpsr];
    } else if (u32* bank = three_slot_bank(*this, new_mode)) {
        r[13] = bank[kBankR13];
        r[14] = bank[kBankR14];
        spsr = save ? cur : bank[kBankSpsr];
    } else {
        enabled = false;  // an invalid mode stops the core after this instruction
    }

    // Exception entry keeps flags and masks; returns and explicit changes take the old SPSR.
    const u32 src = (save || !valid) ? cur : old_spsr;
    mode = new_mode;
    flag_n = (src >> 31) & 1;
    flag_z = (src >> 30) & 1;
    flag_c = (src >> 29) & 1;
    flag_v = (src >> 28) & 1;
    irq_enabled = (src & 0x80) ? 0 : 1;
    fiq_enabled = (src & 0x40) ? 0 : 1;
    update_intc();
    cpsr_value = (new_mode & 0x1f) | (src & 0xf00000c0u);
}

void Arm7::swi() {
    ++swis;
    const u32 ret = pc;
    switch_mode(kModeSupervisor, true);
    r[14] = ret;
    irq_enabled = 0;
    update_cpsr();
    pc = 8;
}

void Arm7::undefined() {
    ++undefs;
    const u32 ret = pc;
    switch_mode(kModeUndefined, true);
    r[14] = ret;
    irq_enabled = 0;
    update_cpsr();
    pc = 4;
}

void Arm7::fiq() {
    ++fiqs;
    ++fiq_levels[int_level & 7];
    const u32 ret = pc + 4;
    switch_mode(kModeFiq, true);
    r[14] = ret;
    irq_enabled = 0;
    fiq_enabled = 0;
    fiq_pending = 0;
    update_cpsr();
    pc = 0x1c;
}

}  // namespace orvex::aica
