#pragma once

// Guest memory for tests of translated code: 16 MiB of main RAM, every store logged in order
// (address, size, value, store pc), device regions that answer canned reads, and builders that
// lay out words, floats, strings and records without being logged.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/memory.h"

namespace orvex::gen::test {

struct StoreRecord {
    u32 address;
    u32 size;  // bytes
    u64 value;
    u32 pc;    // the store pc the memory saw (0 for host stores)
    bool operator==(const StoreRecord&) const = default;
};

struct DeviceAccess {
    u32 address;
    u32 size;
    bool write;
    u64 value;
};

struct ByteChange {
    u32 address;
    u8 before;
    u8 after;
    bool operator==(const ByteChange&) const = default;
};

class FixtureMemory;

// A device model behind a region: it answers the region's reads (unless a canned value is
// queued) and sees each write after the write is logged.
class DeviceModel {
public:
    virtual ~DeviceModel() = default;
    virtual u64 read(u32 address, u32 size) = 0;
    virtual void write(u32 address, u32 size, u64 value) = 0;
};

// Lays out a guest record field by field: mem.record(base).word(0x10, 5).real(0x14, 1.5f).
class RecordBuilder {
public:
    RecordBuilder(FixtureMemory& mem, u32 base) : mem_(mem), base_(base) {}
    RecordBuilder& byte(u32 offset, u8 v);
    RecordBuilder& half(u32 offset, u16 v);
    RecordBuilder& word(u32 offset, u32 v);
    RecordBuilder& real(u32 offset, float v);
    RecordBuilder& text(u32 offset, std::string_view s);

private:
    FixtureMemory& mem_;
    u32 base_;
};

class FixtureMemory : public Memory {
public:
    static constexpr u32 kRamBase = 0x8c000000;
    static constexpr u32 kRamSize = 16u << 20;

    FixtureMemory();

    // --- what the guest did ---------------------------------------------------------------
    std::vector<StoreRecord> stores;      // every store through the memory, in order
    std::vector<DeviceAccess> device_log;  // every access that reached a device region
    std::vector<u32> unmapped;             // addresses outside RAM and every device
    void clear_logs();

    // --- device regions -------------------------------------------------------------------
    // [lo, hi) in the 29-bit address space; reads answer queued values, then `idle_value`.
    void add_device(u32 lo, u32 hi, u32 idle_value = 0);
    // [lo, hi) answered by a model the test owns (it must outlive the memory's use).
    void add_device_model(u32 lo, u32 hi, DeviceModel& model);
    void queue_reads(u32 address, std::vector<u32> values);

    // --- builders (not logged) ------------------------------------------------------------
    void put8(u32 a, u8 v);
    void put16(u32 a, u16 v);
    void put32(u32 a, u32 v);
    void put_float(u32 a, float v);
    void put_words(u32 a, const std::vector<u32>& words);
    void put_bytes(u32 a, const std::vector<u8>& bytes);
    // The text and its zero byte.
    void put_string(u32 a, std::string_view text);
    RecordBuilder record(u32 base) { return RecordBuilder(*this, base); }
    u8 get8(u32 a) const;
    u16 get16(u32 a) const;
    u32 get32(u32 a) const;
    float get_float(u32 a) const;
    std::vector<u8> get_bytes(u32 a, u32 n) const;
    std::string get_string(u32 a, u32 max = 4096) const;

    // --- RAM diffs ------------------------------------------------------------------------
    std::vector<u8> snapshot() const { return ram_; }
    std::vector<ByteChange> diff(const std::vector<u8>& before) const;

    // --- Memory ---------------------------------------------------------------------------
    u8 read8(u32 addr) override;
    u16 read16(u32 addr) override;
    u32 read32(u32 addr) override;
    u64 read64(u32 addr) override;
    void write8(u32 addr, u8 value) override;
    void write16(u32 addr, u16 value) override;
    void write32(u32 addr, u32 value) override;
    void write64(u32 addr, u64 value) override;
    void sq_write32(u32 addr, u32 value) override;
    void sq_flush(u32 addr) override;

private:
    struct Device {
        u32 lo, hi;
        u32 idle_value;
        DeviceModel* model = nullptr;
    };
    u64 load(u32 addr, u32 size);
    void store(u32 addr, u32 size, u64 value);
    const Device* device_at(u32 addr) const;
    u8* ram_at(u32 addr);
    const u8* ram_at(u32 addr) const;

    std::vector<u8> ram_;
    std::vector<Device> devices_;
    std::map<u32, std::deque<u32>> canned_;
};

}  // namespace orvex::gen::test
