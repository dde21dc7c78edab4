#include "port/dev/direct/state.h"

#include <cstdlib>

#include "runtime/machine/system.h"

namespace tavun::direct {

State g_state;

std::uint64_t number_or(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoull(text, nullptr, 0) : fallback;
}

bool set(const char* name) { return std::getenv(name) != nullptr; }

bool non_empty(const char* name) {
    const char* text = std::getenv(name);
    return text && *text;
}

void host_write8(orvex::System& machine, std::uint32_t address, std::uint8_t value) {
    orvex::Memory::StorePcScope host(machine.memory, 0);
    machine.memory.write8(address, value);
}

void host_write16(orvex::System& machine, std::uint32_t address, std::uint16_t value) {
    orvex::Memory::StorePcScope host(machine.memory, 0);
    machine.memory.write16(address, value);
}

void host_write32(orvex::System& machine, std::uint32_t address, std::uint32_t value) {
    orvex::Memory::StorePcScope host(machine.memory, 0);
    machine.memory.write32(address, value);
}

void reset_for_tests() { g_state = State{}; }

}  // namespace tavun::direct
