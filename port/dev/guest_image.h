#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "runtime/ctx.h"

namespace orvex {
class System;
namespace mem {
class DcMemory;
}
}  // namespace orvex

// What the developer tools share for reaching guest memory from the host: reads of main RAM by
// guest pointer that never leave the 16 MiB, raw images of RAM and of the CPU context, and host
// stores that the machine sees as guest stores with store pc 0.
namespace tavun::guest {

constexpr std::uint32_t kRamBase = 0x8c000000;
constexpr std::uint32_t kRamBytes = 0x1000000;
constexpr std::uint32_t kVramBytes = 0x800000;
constexpr std::size_t kCtxBytes = 296;
static_assert(sizeof(orvex::sh4::Ctx) == kCtxBytes, "the context image is the context as it lies");

// Main-RAM reads at guest address AND 0xffffff; a value that would run past the end reads 0.
std::uint8_t read8(const std::uint8_t* ram, std::uint32_t address);
std::uint16_t read16(const std::uint8_t* ram, std::uint32_t address);
std::uint32_t read32(const std::uint8_t* ram, std::uint32_t address);
std::int16_t read_i16(const std::uint8_t* ram, std::uint32_t address);

// True when `pointer` is a guest pointer (0x8c000000 to 0x8cffffff) whose `size` bytes stay in RAM.
bool holds(std::uint32_t pointer, std::uint32_t size);

// Creates or truncates `path` and writes the block; throws std::runtime_error(message) on failure.
void dump(const std::filesystem::path& path, const void* block, std::size_t length, const char* message);
void dump_ram(const std::filesystem::path& path, orvex::System& machine, const char* message);
void dump_ctx(const std::filesystem::path& path, const orvex::sh4::Ctx& ctx, const char* message);

// A store from host code that must look like a guest store: straight into main RAM when the
// memory's direct store path is open for that address, else through the memory's write with its
// current store pc set to 0 for the call.
void host_store8(orvex::mem::DcMemory& memory, std::uint32_t address, std::uint8_t value);
void host_store16(orvex::mem::DcMemory& memory, std::uint32_t address, std::uint16_t value);
void host_store32(orvex::mem::DcMemory& memory, std::uint32_t address, std::uint32_t value);
// Always through the memory's 16-bit write, with store pc 0.
void host_write16(orvex::mem::DcMemory& memory, std::uint32_t address, std::uint16_t value);

}  // namespace tavun::guest
