#pragma once

#include <cstring>
#include <vector>

#include "runtime/memory.h"

// Guest memory for host-side services: 16 MiB of main RAM at 0x8c000000 and a log of every store
// that took the virtual path, with the store pc it carried. Anything outside main RAM reads 0.
class FakeMemory : public orvex::Memory {
public:
    struct Store {
        orvex::u32 addr;
        unsigned size;
        orvex::u64 value;
        orvex::u32 pc;
    };

    explicit FakeMemory(bool direct_stores = false) : ram(16u << 20) {
        read_base = ram.data();
        if (direct_stores) write_base = ram.data();
    }

    std::vector<orvex::u8> ram;
    std::vector<Store> stores;

    template <typename T>
    T get(orvex::u32 addr) const {
        T v{};
        if (is_direct_ram(addr)) std::memcpy(&v, ram.data() + ram_offset(addr), sizeof v);
        return v;
    }
    template <typename T>
    void put(orvex::u32 addr, T v) {
        if (is_direct_ram(addr)) std::memcpy(ram.data() + ram_offset(addr), &v, sizeof v);
    }

    orvex::u8 read8(orvex::u32 a) override { return get<orvex::u8>(a); }
    orvex::u16 read16(orvex::u32 a) override { return get<orvex::u16>(a); }
    orvex::u32 read32(orvex::u32 a) override { return get<orvex::u32>(a); }
    orvex::u64 read64(orvex::u32 a) override { return get<orvex::u64>(a); }
    void write8(orvex::u32 a, orvex::u8 v) override { log(a, 1, v), put(a, v); }
    void write16(orvex::u32 a, orvex::u16 v) override { log(a, 2, v), put(a, v); }
    void write32(orvex::u32 a, orvex::u32 v) override { log(a, 4, v), put(a, v); }
    void write64(orvex::u32 a, orvex::u64 v) override { log(a, 8, v), put(a, v); }
    void sq_write32(orvex::u32, orvex::u32) override {}
    void sq_flush(orvex::u32) override {}

private:
    void log(orvex::u32 a, unsigned size, orvex::u64 v) { stores.push_back({a, size, v, store_pc}); }
};
