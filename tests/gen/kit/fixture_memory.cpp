#include "tests/gen/kit/fixture_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace orvex::gen::test {

namespace {
constexpr u32 kPhysMask = 0x1FFFFFFFu;
}

FixtureMemory::FixtureMemory() : ram_(kRamSize + 8, 0) {
    read_base = ram_.data();
    write_base = nullptr;  // every store goes through write32 and is logged
}

void FixtureMemory::clear_logs() {
    stores.clear();
    device_log.clear();
    unmapped.clear();
}

void FixtureMemory::add_device(u32 lo, u32 hi, u32 idle_value) {
    devices_.push_back({lo & kPhysMask, hi & kPhysMask, idle_value});
}

void FixtureMemory::add_device_model(u32 lo, u32 hi, DeviceModel& model) {
    devices_.push_back({lo & kPhysMask, hi & kPhysMask, 0, &model});
}

void FixtureMemory::queue_reads(u32 address, std::vector<u32> values) {
    auto& q = canned_[address & kPhysMask];
    q.insert(q.end(), values.begin(), values.end());
}

const FixtureMemory::Device* FixtureMemory::device_at(u32 addr) const {
    const u32 p = addr & kPhysMask;
    for (const Device& d : devices_) {
        if (d.lo <= p && p < d.hi) return &d;
    }
    return nullptr;
}

u8* FixtureMemory::ram_at(u32 addr) {
    return is_direct_ram(addr) ? ram_.data() + ram_offset(addr) : nullptr;
}
const u8* FixtureMemory::ram_at(u32 addr) const {
    return is_direct_ram(addr) ? ram_.data() + ram_offset(addr) : nullptr;
}

u64 FixtureMemory::load(u32 addr, u32 size) {
    if (const u8* p = ram_at(addr)) {
        u64 v = 0;
        std::memcpy(&v, p, size);
        return v;
    }
    if (const Device* d = device_at(addr)) {
        u64 v = d->idle_value;
        auto it = canned_.find(addr & kPhysMask);
        if (it != canned_.end() && !it->second.empty()) {
            v = it->second.front();
            if (it->second.size() > 1) it->second.pop_front();
        } else if (d->model) {
            v = d->model->read(addr, size);
        }
        device_log.push_back({addr, size, false, v});
        return v;
    }
    unmapped.push_back(addr);
    return 0;
}

void FixtureMemory::store(u32 addr, u32 size, u64 value) {
    stores.push_back({addr, size, value, store_pc});
    if (u8* p = ram_at(addr)) {
        std::memcpy(p, &value, size);
        return;
    }
    if (const Device* d = device_at(addr)) {
        device_log.push_back({addr, size, true, value});
        if (d->model) d->model->write(addr, size, value);
        return;
    }
    unmapped.push_back(addr);
}

u8 FixtureMemory::read8(u32 a) { return u8(load(a, 1)); }
u16 FixtureMemory::read16(u32 a) { return u16(load(a, 2)); }
u32 FixtureMemory::read32(u32 a) { return u32(load(a, 4)); }
u64 FixtureMemory::read64(u32 a) { return load(a, 8); }
void FixtureMemory::write8(u32 a, u8 v) { store(a, 1, v); }
void FixtureMemory::write16(u32 a, u16 v) { store(a, 2, v); }
void FixtureMemory::write32(u32 a, u32 v) { store(a, 4, v); }
void FixtureMemory::write64(u32 a, u64 v) { store(a, 8, v); }
void FixtureMemory::sq_write32(u32 a, u32) { unmapped.push_back(a); }
void FixtureMemory::sq_flush(u32 a) { unmapped.push_back(a); }

namespace {
void check_ram(bool ok, u32 a) {
    if (!ok) throw std::out_of_range("fixture builder outside main RAM");
    (void)a;
}
}  // namespace

void FixtureMemory::put8(u32 a, u8 v) {
    check_ram(ram_at(a), a);
    *ram_at(a) = v;
}
void FixtureMemory::put16(u32 a, u16 v) {
    check_ram(ram_at(a), a);
    std::memcpy(ram_at(a), &v, 2);
}
void FixtureMemory::put32(u32 a, u32 v) {
    check_ram(ram_at(a), a);
    std::memcpy(ram_at(a), &v, 4);
}
void FixtureMemory::put_float(u32 a, float v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    put32(a, bits);
}
void FixtureMemory::put_words(u32 a, const std::vector<u32>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) put32(a + 4 * u32(i), words[i]);
}
void FixtureMemory::put_bytes(u32 a, const std::vector<u8>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) put8(a + u32(i), bytes[i]);
}
void FixtureMemory::put_string(u32 a, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) put8(a + u32(i), u8(text[i]));
    put8(a + u32(text.size()), 0);
}
u8 FixtureMemory::get8(u32 a) const {
    check_ram(ram_at(a), a);
    return *ram_at(a);
}
u16 FixtureMemory::get16(u32 a) const {
    u16 v;
    check_ram(ram_at(a), a);
    std::memcpy(&v, ram_at(a), 2);
    return v;
}
u32 FixtureMemory::get32(u32 a) const {
    u32 v;
    check_ram(ram_at(a), a);
    std::memcpy(&v, ram_at(a), 4);
    return v;
}
float FixtureMemory::get_float(u32 a) const {
    const u32 bits = get32(a);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
std::vector<u8> FixtureMemory::get_bytes(u32 a, u32 n) const {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(get8(a + i));
    return out;
}
std::string FixtureMemory::get_string(u32 a, u32 max) const {
    std::string out;
    for (u32 i = 0; i < max; ++i) {
        const u8 c = get8(a + i);
        if (c == 0) break;
        out.push_back(char(c));
    }
    return out;
}

RecordBuilder& RecordBuilder::byte(u32 offset, u8 v) {
    mem_.put8(base_ + offset, v);
    return *this;
}
RecordBuilder& RecordBuilder::half(u32 offset, u16 v) {
    mem_.put16(base_ + offset, v);
    return *this;
}
RecordBuilder& RecordBuilder::word(u32 offset, u32 v) {
    mem_.put32(base_ + offset, v);
    return *this;
}
RecordBuilder& RecordBuilder::real(u32 offset, float v) {
    mem_.put_float(base_ + offset, v);
    return *this;
}
RecordBuilder& RecordBuilder::text(u32 offset, std::string_view s) {
    mem_.put_string(base_ + offset, s);
    return *this;
}

std::vector<ByteChange> FixtureMemory::diff(const std::vector<u8>& before) const {
    std::vector<ByteChange> out;
    for (u32 i = 0; i < kRamSize; ++i) {
        if (before[i] != ram_[i]) out.push_back({kRamBase + i, before[i], ram_[i]});
    }
    return out;
}

}  // namespace orvex::gen::test
