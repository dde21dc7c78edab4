#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fault_log.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"

namespace orvex::mem {

// Every host buffer of the map is followed by this many spare bytes, so that a misaligned access
// near a buffer's end (which the SH-4 would fault on and the map does not model) stays in memory
// the map owns. The spare bytes are not guest-visible state.
inline constexpr u32 kSpareBytes = 8;

inline constexpr u32 kRamSize = 16u << 20;
inline constexpr u32 kVramSize = 8u << 20;
inline constexpr u32 kAramSize = 2u << 20;
inline constexpr u32 kBootSize = 2u << 20;
inline constexpr u32 kFlashSize = 128u << 10;
inline constexpr u32 kOcramSize = 8u << 10;
inline constexpr u32 kSqSize = 64;

// The guest address space of the board: the memories, the store queues, the UTLB arrays and
// cache/MMU control registers, and the device ranges. Every access decodes to a host buffer, a
// device, or nothing (reads 0, writes dropped, reported to on_unmapped and counted in faults).
class DcMemory : public Memory {
public:
    // Frees a large buffer; `watched` tells whether it was allocated with write watching.
    struct TrackedFree {
        bool watched = false;
        void operator()(u8* p) const;
    };
    using TrackedBuffer = std::unique_ptr<u8[], TrackedFree>;

    struct Range {
        u32 lo;
        u32 hi;  // exclusive
        MmioHandler* handler;
    };

    struct Target {
        enum Kind { Unmapped = 0, Buffer = 1, Device = 2 };
        Kind kind = Unmapped;
        u8* pointer = nullptr;
        MmioHandler* handler = nullptr;
        u32 device_address = 0;
    };

    struct WriteRecord {
        u32 address;    // guest address of the store, unmasked
        u64 old_value;  // previous bytes, little-endian, in the low `size` bytes
        u64 new_value;
        u32 size;
    };

    // Observers and instruments; empty callables and switched-off flags cost nothing.
    std::function<void()> on_device_access;  // before every access that reaches a device
    std::function<void(u32 address, u32 value, u32 size)> on_device_write;
    std::function<void(u32 pref_address, u32 target, const u32* words)> on_sq_flush;
    u32 watch_lo = 1;  // watched physical range [watch_lo, watch_hi); empty at construction
    u32 watch_hi = 0;
    std::function<void(u32 address, u32 value, u32 size)> on_watch;
    std::function<void(u32 address, u64 value, u32 size)> on_ram_write;
    std::function<void(u32 address, u64 value, u32 size)> on_ram_read;
    bool hash_writes = false;
    u64 write_hash = 0;
    u64 write_count = 0;
    u64 log_from = ~u64{0};
    u64 log_to = 0;
    std::function<void(u64 index, u32 address, u64 value, u32 size)> on_write_log;
    bool hash_mask_pointers = false;
    bool journal_on = false;
    bool device_touched = false;
    std::vector<WriteRecord> journal;
    std::function<void(u32 address, u32 size, bool write)> on_unmapped;

    // SH-4 exception registers; the machine writes them directly on exception entry.
    u32 tra = 0;
    u32 expevt = 0;
    u32 intevt = 0;

    TrackedBuffer ram;                // main RAM, area 3
    TrackedBuffer vram;               // video memory, 64-bit interleaved layout
    TrackedBuffer aram;               // sound RAM
    std::unique_ptr<u8[]> boot;       // 0x00000000-0x001FFFFF
    TrackedBuffer flash;              // 0x00200000-0x0021FFFF, watched like the large memories
    std::unique_ptr<u8[]> ocram;      // operand cache as RAM

    std::vector<Range> mmio;  // physical (29-bit) device ranges, first match wins
    std::vector<Range> p4;    // P4 device ranges, full addresses, first match wins

    alignas(8) u8 sq[kSqSize + kSpareBytes] = {};  // queue 0 in bytes 0-31, queue 1 in 32-63
    u32 qacr[2] = {};          // QACR0/1, bits 2-4 only
    u32 utlb_addr[64] = {};    // VPN and ASID
    u32 utlb_data[64] = {};    // PPN, V (bit 8), SZ1 (7), PR (5-6), SZ0 (4), C, D (2), SH (1), WT
    u32 ccn[16] = {};          // 0xFF000000-0xFF00003F, one word per register (PTEH 0, MMUCR 4)
    FaultLog faults;
    u32 sq_cache_vpn = 0;      // last store-queue translation: 1 KiB virtual key ...
    u32 sq_cache_ppn = 0;      // ... and its physical base
    bool sq_cache_valid = false;

    DcMemory();
    ~DcMemory() override;
    DcMemory(const DcMemory&) = delete;
    DcMemory& operator=(const DcMemory&) = delete;

    void map_mmio(u32 lo, u32 hi, MmioHandler* handler);
    void map_p4(u32 lo, u32 hi, MmioHandler* handler);
    MmioHandler* find(const std::vector<Range>& list, u32 address) const;

    // Byte offset in vram of an address on the 32-bit path: bit 22 picks the bank, and the banks'
    // words interleave (word k of bank b at 8k + 4b).
    static constexpr u32 vram_map32(u32 address) {
        return ((address & 0x003FFFFCu) << 1) | ((address >> 20) & 4u) | (address & 3u);
    }

    // Decodes an access; a device result calls on_device_access, an unmapped one calls
    // on_unmapped and is counted in faults.
    Target resolve(u32 address, u32 size, bool write);
    // The same decoding without any side effect (no observer, no fault recorded).
    Target decode(u32 address) const;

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

    // The part of write32 that is not a direct main-RAM store.
    void write32_slow(u32 addr, u32 value);
    // Lets 32-bit stores of translated code bypass the map unless an instrument needs every store.
    void enable_fast_writes();
    // True when an instrument must see every main-RAM store.
    bool stores_observed() const {
        return on_ram_write || journal_on || hash_writes || watch_active();
    }
    bool watch_active() const { return on_watch && watch_lo < watch_hi; }

    // Bookkeeping after a store into a buffer that did not take the direct path: the rolling write
    // hash with its log window, and the watched range.
    void note_ram_write(u32 address, u64 value, u32 size);
    // Replays the journal backwards with the old values (and empties it), or forwards with the new.
    // Defined with the write-tracking instruments, not with the map.
    void undo_journal();
    void redo_journal();

    // Allocates `size` zeroed bytes (plus the spare bytes) for a large memory.
    static TrackedBuffer alloc_tracked(u64 size);

    template <typename T>
    void store(u32 addr, T value);

private:
    template <typename T>
    T load(u32 addr);
    void count_write32_slow(u32 addr) const;
};

// Process-wide statistics of write32, collected when ORVEX_WRITE32_STATS is set (not "0").
struct Write32Stats {
    bool on = false;
    u64 total = 0, leaf = 0, slow = 0;
    u64 sq = 0, utlb_addr = 0, utlb_data = 0, utlb_assoc = 0, ccn = 0;
    u64 ram_observed = 0, ocram = 0, vram = 0, bytes_area0 = 0, device = 0, unmapped = 0, other = 0;
};
Write32Stats& write32_stats();
std::string format_write32_stats();

}  // namespace orvex::mem
