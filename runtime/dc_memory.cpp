#include "runtime/dc_memory.h"

#include <cstring>

namespace orvex::mem {

namespace {

u8* zeroed(u32 size) { return new u8[size + kSpareBytes](); }

template <typename T>
T load_bytes(const u8* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store_bytes(u8* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

u64 load_sized(const u8* p, u32 size) {
    u64 v = 0;
    std::memcpy(&v, p, size);
    return v;
}

DcMemory::Target buffer_target(u8* p) {
    DcMemory::Target t;
    t.kind = DcMemory::Target::Buffer;
    t.pointer = p;
    return t;
}

DcMemory::Target device_target(MmioHandler* h, u32 address) {
    DcMemory::Target t;
    t.kind = DcMemory::Target::Device;
    t.handler = h;
    t.device_address = address;
    return t;
}

}  // namespace

void init_write32_stats();

DcMemory::DcMemory()
    : ram(alloc_tracked(kRamSize)),
      vram(alloc_tracked(kVramSize)),
      aram(alloc_tracked(kAramSize)),
      boot(zeroed(kBootSize)),
      flash(alloc_tracked(kFlashSize)),
      ocram(zeroed(kOcramSize)) {
    read_base = ram.get();
    write_base = nullptr;
    init_write32_stats();
}

DcMemory::~DcMemory() = default;

void DcMemory::map_mmio(u32 lo, u32 hi, MmioHandler* handler) { mmio.push_back({lo, hi, handler}); }

void DcMemory::map_p4(u32 lo, u32 hi, MmioHandler* handler) { p4.push_back({lo, hi, handler}); }

MmioHandler* DcMemory::find(const std::vector<Range>& list, u32 address) const {
    for (const Range& r : list)
        if (r.lo <= address && address < r.hi) return r.handler;
    return nullptr;
}

DcMemory::Target DcMemory::decode(u32 a) const {
    if (a >= 0xE0000000u) {
        if (a <= 0xE3FFFFFFu) return buffer_target(const_cast<u8*>(sq) + (a & 0x3C));
        if (MmioHandler* h = find(p4, a)) return device_target(h, a);
        return {};
    }
    if ((a & 0xFC000000u) == 0x7C000000u)  // bit 13 picks the 4 KiB half; bits 12, 14-25 ignored
        return buffer_target(ocram.get() + ((a >> 1) & 0x1000) + (a & 0xFFF));

    const u32 phys = a & 0x1FFFFFFFu;
    switch (phys >> 26) {
    case 3:
        return buffer_target(ram.get() + (a & 0x00FFFFFFu));
    case 1:
        if (a & 0x01000000u) return buffer_target(vram.get() + vram_map32(a));
        return buffer_target(vram.get() + (a & 0x007FFFFFu));
    case 0: {
        const u32 d = a & 0x03FFFFFFu;
        if (d <= 0x1FFFFu) {
            if (MmioHandler* h = find(mmio, d)) return device_target(h, d);
            return buffer_target(boot.get() + d);
        }
        if (d <= 0x1FFFFFu) return buffer_target(boot.get() + d);
        if (d <= 0x3FFFFFu) return buffer_target(flash.get() + (a & 0x1FFFFu));
        if ((a & 0x03800000u) == 0x00800000u) return buffer_target(aram.get() + (a & 0x1FFFFFu));
        break;
    }
    default:
        break;
    }
    if (MmioHandler* h = find(mmio, phys)) return device_target(h, phys);
    return {};
}

DcMemory::Target DcMemory::resolve(u32 address, u32 size, bool write) {
    Target t = decode(address);
    if (t.kind == Target::Device) {
        if (on_device_access) on_device_access();
    } else if (t.kind == Target::Unmapped) {
        if (on_unmapped) on_unmapped(address, size, write);
        faults.record(address, size, write);
    }
    return t;
}

template <typename T>
T DcMemory::load(u32 a) {
    constexpr u32 size = sizeof(T);
    if (is_direct_ram(a)) {
        const T v = load_bytes<T>(ram.get() + ram_offset(a));
        if (on_ram_read) on_ram_read(a, v, size);
        return v;
    }
    const Target t = resolve(a, size, false);
    switch (t.kind) {
    case Target::Buffer:
        return load_bytes<T>(t.pointer);
    case Target::Device:
        if (journal_on) device_touched = true;
        return static_cast<T>(t.handler->read(t.device_address, size));
    default:
        return 0;
    }
}

u8 DcMemory::read8(u32 addr) { return load<u8>(addr); }

u16 DcMemory::read16(u32 addr) { return load<u16>(addr); }

u32 DcMemory::read32(u32 a) {
    if ((a & 0xFF000000u) == 0xF6000000u) {  // UTLB address array: V in bit 8, D in bit 9
        const u32 i = (a >> 8) & 0x3F;
        return utlb_addr[i] | (utlb_data[i] & 0x100) | ((utlb_data[i] & 4) << 7);
    }
    if ((a & 0xFF800000u) == 0xF7000000u) return utlb_data[(a >> 8) & 0x3F];
    if ((a & 0xFFFFFFC0u) == 0xFF000000u) {
        switch (a & 0x3C) {
        case 0x20: return tra;
        case 0x24: return expevt;
        case 0x28: return intevt;
        case 0x38: return qacr[0];
        case 0x3C: return qacr[1];
        default: return ccn[(a & 0x3C) >> 2];
        }
    }
    return load<u32>(a);
}

u64 DcMemory::read64(u32 a) {
    if (is_direct_ram(a)) {
        const u64 v = load_bytes<u64>(ram.get() + ram_offset(a));
        if (on_ram_read) on_ram_read(a, v, 8);
        return v;
    }
    const Target t = resolve(a, 8, false);
    switch (t.kind) {
    case Target::Buffer:
        return load_bytes<u64>(t.pointer);
    case Target::Device: {
        const u64 lo = t.handler->read(t.device_address, 4);
        const u64 hi = t.handler->read(t.device_address + 4, 4);
        return lo | (hi << 32);
    }
    default:
        return 0;
    }
}

template <typename T>
void DcMemory::store(u32 a, T value) {
    constexpr u32 size = sizeof(T);
    if (is_direct_ram(a)) {
        if (on_ram_write) on_ram_write(a, value, size);
        if (!journal_on && !hash_writes && !watch_active()) {
            store_bytes<T>(ram.get() + ram_offset(a), value);
            return;
        }
    }
    const Target t = resolve(a, size, true);
    switch (t.kind) {
    case Target::Device:
        if (journal_on) device_touched = true;
        if (on_device_write) on_device_write(a, value, size);
        t.handler->write(t.device_address, value, size);
        break;
    case Target::Buffer:
        if (journal_on) journal.push_back({a, load_sized(t.pointer, size), value, size});
        store_bytes<T>(t.pointer, value);
        note_ram_write(a, value, size);
        break;
    default:
        break;
    }
}

template void DcMemory::store<u8>(u32, u8);
template void DcMemory::store<u16>(u32, u16);
template void DcMemory::store<u32>(u32, u32);

void DcMemory::write8(u32 addr, u8 value) { store<u8>(addr, value); }

void DcMemory::write16(u32 addr, u16 value) { store<u16>(addr, value); }

void DcMemory::write32(u32 a, u32 value) {
    Write32Stats& stats = write32_stats();
    if (stats.on) stats.total += 1;
    if (is_direct_ram(a) && !stores_observed()) {
        if (stats.on) stats.leaf += 1;
        store_bytes<u32>(ram.get() + ram_offset(a), value);
        return;
    }
    if (stats.on) {
        stats.slow += 1;
        count_write32_slow(a);
    }
    write32_slow(a, value);
}

void DcMemory::write64(u32 a, u64 value) {
    if (is_direct_ram(a)) {
        if (on_ram_write) on_ram_write(a, value, 8);
        if (!journal_on && !hash_writes && !watch_active()) {
            store_bytes<u64>(ram.get() + ram_offset(a), value);
            return;
        }
    }
    const u32 lo = static_cast<u32>(value);
    const u32 hi = static_cast<u32>(value >> 32);
    const Target t = resolve(a, 8, true);
    switch (t.kind) {
    case Target::Device:
        t.handler->write(t.device_address, lo, 4);
        t.handler->write(t.device_address + 4, hi, 4);
        break;
    case Target::Buffer:
        if (journal_on) {
            journal.push_back({a, load_sized(t.pointer, 4), lo, 4});
            journal.push_back({a + 4, load_sized(t.pointer + 4, 4), hi, 4});
        }
        store_bytes<u64>(t.pointer, value);
        note_ram_write(a, lo, 4);
        note_ram_write(a + 4, hi, 4);
        break;
    default:
        break;
    }
}

void DcMemory::enable_fast_writes() { write_base = stores_observed() ? nullptr : ram.get(); }

void DcMemory::note_ram_write(u32 a, u64 value, u32 size) {
    if (hash_writes) {
        constexpr u64 kFnvPrime = 0x100000001B3ull;
        const u64 h = (hash_mask_pointers && size == 4) ? (value & 0x1FFFFFFFu) : value;
        if (log_from <= write_count && write_count < log_to && on_write_log)
            on_write_log(write_count, a, h, size);
        u64 x = (write_hash ^ (a & 0x1FFFFFFFu)) * kFnvPrime;
        x = (x ^ h) * kFnvPrime;
        write_hash = (x ^ size) * kFnvPrime;
        write_count += 1;
    }
    const u32 phys = a & 0x1FFFFFFFu;
    if (watch_lo <= phys && phys < watch_hi && on_watch) on_watch(a, static_cast<u32>(value), size);
}

}  // namespace orvex::mem
