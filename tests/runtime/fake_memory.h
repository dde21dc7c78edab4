#pragma once

#include <unordered_map>

#include "runtime/memory.h"

namespace orvex::test {

// Sparse byte-addressed guest memory keyed by the 29-bit address; unwritten bytes read 0.
class FakeMemory : public Memory {
public:
    std::unordered_map<u32, u8> bytes;

    u8 byte(u32 a) const {
        auto it = bytes.find(a & 0x1FFFFFFFu);
        return it == bytes.end() ? 0 : it->second;
    }
    void set_byte(u32 a, u8 v) { bytes[a & 0x1FFFFFFFu] = v; }
    template <class T>
    T get(u32 a) const {
        u64 v = 0;
        for (unsigned i = 0; i < sizeof(T); ++i) v |= u64(byte(a + i)) << (8 * i);
        return T(v);
    }
    template <class T>
    void put(u32 a, T v) {
        for (unsigned i = 0; i < sizeof(T); ++i) set_byte(a + i, u8(u64(v) >> (8 * i)));
    }

    u8 read8(u32 a) override { return get<u8>(a); }
    u16 read16(u32 a) override { return get<u16>(a); }
    u32 read32(u32 a) override { return get<u32>(a); }
    u64 read64(u32 a) override { return get<u64>(a); }
    void write8(u32 a, u8 v) override { put(a, v); }
    void write16(u32 a, u16 v) override { put(a, v); }
    void write32(u32 a, u32 v) override { put(a, v); }
    void write64(u32 a, u64 v) override { put(a, v); }
    void sq_write32(u32, u32) override {}
    void sq_flush(u32) override {}
};

}  // namespace orvex::test
