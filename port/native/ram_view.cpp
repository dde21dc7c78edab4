#include "port/native/ram_view.h"

#include <cstring>
#include <stdexcept>

#include "runtime/dc_memory.h"

std::uint8_t* g_hal_mem_ram = nullptr;

void hal_mem_set_ram(std::uint8_t* ram) { g_hal_mem_ram = ram; }

namespace tavun::view {

namespace {

using orvex::Memory;

Memory* g_memory = nullptr;

// The machine memory owns the buffer; a test memory offers it as its fast-read base.
std::uint8_t* main_ram_of(Memory& mem) {
    if (auto* machine = dynamic_cast<orvex::mem::DcMemory*>(&mem)) return machine->ram.get();
    if (mem.read_base) return mem.read_base;
    throw std::logic_error("native entry: the guest memory offers no main-RAM buffer");
}

std::uint8_t* at(u32 address) { return g_hal_mem_ram + Memory::ram_offset(address); }

template <class T>
T load(u32 address) {
    T v;
    std::memcpy(&v, at(address), sizeof v);
    return v;
}

}  // namespace

void enter(Memory& mem) {
    hal_mem_set_ram(main_ram_of(mem));
    g_memory = &mem;
}

u32 ld8u(u32 address) {
    if (!Memory::is_direct_ram(address)) return g_memory->read8(address);
    return load<std::uint8_t>(address);
}
u32 ld8s(u32 address) { return u32(std::int32_t(std::int8_t(ld8u(address)))); }
u32 ld16u(u32 address) {
    if (!Memory::is_direct_ram(address)) return g_memory->read16(address);
    return load<std::uint16_t>(address);
}
u32 ld16s(u32 address) { return u32(std::int32_t(std::int16_t(ld16u(address)))); }
u32 ld32(u32 address) {
    if (!Memory::is_direct_ram(address)) return g_memory->read32(address);
    return load<u32>(address);
}

void st8(u32 pc, u32 address, u32 value) { g_memory->write8_at(pc, address, std::uint8_t(value)); }
void st16(u32 pc, u32 address, u32 value) {
    g_memory->write16_at(pc, address, std::uint16_t(value));
}
void st32(u32 pc, u32 address, u32 value) {
    if (g_memory->write_base && Memory::is_direct_ram(address)) {
        std::memcpy(at(address), &value, sizeof value);
        return;
    }
    g_memory->write32_at(pc, address, value);
}

}  // namespace tavun::view
