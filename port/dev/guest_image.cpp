#include "port/dev/guest_image.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "runtime/machine/system.h"

namespace tavun::guest {

namespace {

template <typename T>
T read(const std::uint8_t* ram, std::uint32_t address) {
    const std::uint32_t offset = address & (kRamBytes - 1);
    if (offset + sizeof(T) > kRamBytes) return 0;
    T value;
    std::memcpy(&value, ram + offset, sizeof value);
    return value;
}

template <typename T>
void store(orvex::mem::DcMemory& memory, std::uint32_t address, T value) {
    if (memory.write_base && orvex::Memory::is_direct_ram(address)) {
        std::memcpy(memory.write_base + orvex::Memory::ram_offset(address), &value, sizeof value);
        return;
    }
    orvex::Memory::StorePcScope host(memory, 0);
    if constexpr (sizeof(T) == 1) memory.write8(address, value);
    if constexpr (sizeof(T) == 2) memory.write16(address, value);
    if constexpr (sizeof(T) == 4) memory.write32(address, value);
}

}  // namespace

std::uint8_t read8(const std::uint8_t* ram, std::uint32_t a) { return read<std::uint8_t>(ram, a); }
std::uint16_t read16(const std::uint8_t* ram, std::uint32_t a) { return read<std::uint16_t>(ram, a); }
std::uint32_t read32(const std::uint8_t* ram, std::uint32_t a) { return read<std::uint32_t>(ram, a); }
std::int16_t read_i16(const std::uint8_t* ram, std::uint32_t a) { return read<std::int16_t>(ram, a); }

bool holds(std::uint32_t pointer, std::uint32_t size) {
    return pointer >= kRamBase && std::uint64_t(pointer) - kRamBase + size <= kRamBytes;
}

void dump(const std::filesystem::path& path, const void* block, std::size_t length, const char* message) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error(message);
    const bool written = std::fwrite(block, 1, length, f) == length;
    if (std::fclose(f) != 0 || !written) throw std::runtime_error(message);
}

void dump_ram(const std::filesystem::path& path, orvex::System& machine, const char* message) {
    dump(path, machine.memory.ram.get(), kRamBytes, message);
}

void dump_ctx(const std::filesystem::path& path, const orvex::sh4::Ctx& ctx, const char* message) {
    dump(path, &ctx, kCtxBytes, message);
}

void host_store8(orvex::mem::DcMemory& m, std::uint32_t a, std::uint8_t v) { store(m, a, v); }
void host_store16(orvex::mem::DcMemory& m, std::uint32_t a, std::uint16_t v) { store(m, a, v); }
void host_store32(orvex::mem::DcMemory& m, std::uint32_t a, std::uint32_t v) { store(m, a, v); }

void host_write16(orvex::mem::DcMemory& memory, std::uint32_t address, std::uint16_t value) {
    orvex::Memory::StorePcScope host(memory, 0);
    memory.write16(address, value);
}

}  // namespace tavun::guest
