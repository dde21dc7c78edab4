#pragma once

#include <cstdint>
#include <cstring>

namespace orvex {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using s8 = std::int8_t;
using s16 = std::int16_t;
using s32 = std::int32_t;
using s64 = std::int64_t;

// Every guest load and store goes through this interface. The public fields let the commonest
// accesses (main-RAM loads and 32-bit stores) skip the virtual call; translated code expands the
// inline helpers below in place, so their layout and tests are fixed.
class Memory {
public:
    u32 load_pc = 0;            // pc of the load in progress when one is recorded, else 0
    u32 store_pc = 0;           // pc of the guest store in progress, 0 for host stores
    u8* read_base = nullptr;    // byte 0 of main RAM, or null
    u8* write_base = nullptr;   // byte 0 of main RAM when 32-bit stores may bypass observers

    virtual ~Memory() = default;
    virtual u8 read8(u32 addr) = 0;
    virtual u16 read16(u32 addr) = 0;
    virtual u32 read32(u32 addr) = 0;
    virtual u64 read64(u32 addr) = 0;
    virtual void write8(u32 addr, u8 value) = 0;
    virtual void write16(u32 addr, u16 value) = 0;
    virtual void write32(u32 addr, u32 value) = 0;
    virtual void write64(u32 addr, u64 value) = 0;
    virtual void sq_write32(u32 addr, u32 value) = 0;
    virtual void sq_flush(u32 addr) = 0;

    // Area 3 (main RAM) in any segment below the P4 area; its 16 MiB repeat over the 64 MiB window.
    static constexpr bool is_direct_ram(u32 addr) {
        return addr < 0xE0000000u && (addr & 0x1C000000u) == 0x0C000000u;
    }
    static constexpr u32 ram_offset(u32 addr) { return addr & 0x00FFFFFFu; }

    u8 read8_fast(u32 addr) {
        if (read_base && is_direct_ram(addr)) return read_base[ram_offset(addr)];
        return read8(addr);
    }
    u16 read16_fast(u32 addr) {
        if (read_base && is_direct_ram(addr)) {
            u16 v;
            std::memcpy(&v, read_base + ram_offset(addr), sizeof v);
            return v;
        }
        return read16(addr);
    }
    u32 read32_fast(u32 addr) {
        if (read_base && is_direct_ram(addr)) {
            u32 v;
            std::memcpy(&v, read_base + ram_offset(addr), sizeof v);
            return v;
        }
        return read32(addr);
    }

    void write32_at(u32 pc, u32 addr, u32 value) {
        if (write_base && is_direct_ram(addr)) {
            std::memcpy(write_base + ram_offset(addr), &value, sizeof value);
            return;
        }
        StorePcScope scope(*this, pc);
        write32(addr, value);
    }
    void write16_at(u32 pc, u32 addr, u16 value) {
        StorePcScope scope(*this, pc);
        write16(addr, value);
    }
    void write8_at(u32 pc, u32 addr, u8 value) {
        StorePcScope scope(*this, pc);
        write8(addr, value);
    }

    // Loads through the virtual path with the load's pc recorded for observers.
    u8 read8_at(u32 pc, u32 addr) {
        LoadPcScope scope(*this, pc);
        return read8(addr);
    }
    u16 read16_at(u32 pc, u32 addr) {
        LoadPcScope scope(*this, pc);
        return read16(addr);
    }
    u32 read32_at(u32 pc, u32 addr) {
        LoadPcScope scope(*this, pc);
        return read32(addr);
    }

    // The `pref` instruction: flushes a store queue only for addresses in 0xE0000000-0xE3FFFFFF.
    void pref(u32 addr) {
        if (u32(addr + 0x20000000u) < 0x04000000u) sq_flush(addr);
    }

    // Sets store_pc for the lifetime of the scope, restoring it also when an exception unwinds.
    class StorePcScope {
    public:
        StorePcScope(Memory& m, u32 pc) : m_(m), old_(m.store_pc) { m.store_pc = pc; }
        ~StorePcScope() { m_.store_pc = old_; }
        StorePcScope(const StorePcScope&) = delete;
        StorePcScope& operator=(const StorePcScope&) = delete;
    private:
        Memory& m_;
        u32 old_;
    };
    class LoadPcScope {
    public:
        LoadPcScope(Memory& m, u32 pc) : m_(m), old_(m.load_pc) { m.load_pc = pc; }
        ~LoadPcScope() { m_.load_pc = old_; }
        LoadPcScope(const LoadPcScope&) = delete;
        LoadPcScope& operator=(const LoadPcScope&) = delete;
    private:
        Memory& m_;
        u32 old_;
    };
};

}  // namespace orvex
