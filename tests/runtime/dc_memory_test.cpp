#include "runtime/dc_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex::mem {
namespace {

// A device that logs every call (into a log it may share with the map's observers).
struct LogDevice : MmioHandler {
    std::vector<std::string>* log;
    std::string name;
    u32 value = 0x12345678;
    std::vector<std::vector<u32>> bursts;

    LogDevice(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    u32 read(u32 address, u32 size) override {
        log->push_back(name + " r " + hex(address) + " " + std::to_string(size));
        return value;
    }
    void write(u32 address, u32 v, u32 size) override {
        log->push_back(name + " w " + hex(address) + " " + hex(v) + " " + std::to_string(size));
    }
    void write_burst(u32 address, const u32* words) override {
        log->push_back(name + " burst " + hex(address));
        bursts.emplace_back(words, words + 8);
    }
    static std::string hex(u32 v) {
        char b[16];
        std::snprintf(b, sizeof b, "%08x", v);
        return b;
    }
};

struct DcMemoryTest : ::testing::Test {
    std::unique_ptr<DcMemory> m = std::make_unique<DcMemory>();
    std::vector<std::string> log;
};

// --- address decoding -----------------------------------------------------------------------

enum class Buf { Ram, Vram, Aram, Boot, Flash, Ocram, Sq };

u8* base_of(DcMemory& m, Buf b) {
    switch (b) {
    case Buf::Ram: return m.ram.get();
    case Buf::Vram: return m.vram.get();
    case Buf::Aram: return m.aram.get();
    case Buf::Boot: return m.boot.get();
    case Buf::Flash: return m.flash.get();
    case Buf::Ocram: return m.ocram.get();
    case Buf::Sq: return m.sq;
    }
    return nullptr;
}

TEST_F(DcMemoryTest, DecodesEveryBufferRegionWithItsMirrors) {
    struct Case {
        u32 address;
        Buf buffer;
        u32 offset;
    };
    const Case cases[] = {
        // main RAM in every segment; 16 MiB repeating over area 3
        {0x8C000000, Buf::Ram, 0}, {0x0C000000, Buf::Ram, 0}, {0xAC000000, Buf::Ram, 0},
        {0xCC000010, Buf::Ram, 0x10}, {0x0D000000, Buf::Ram, 0}, {0x8CFFFFFC, Buf::Ram, 0xFFFFFC},
        {0x0F123454, Buf::Ram, 0x123454},
        // boot area, flash and its mirror, sound RAM four times
        {0x00000000, Buf::Boot, 0}, {0x80100000, Buf::Boot, 0x100000}, {0x001FFFFF, Buf::Boot, 0x1FFFFF},
        {0x00200000, Buf::Flash, 0}, {0x00220000, Buf::Flash, 0}, {0xA03FFFFF, Buf::Flash, 0x1FFFF},
        {0x00800000, Buf::Aram, 0}, {0x00A00000, Buf::Aram, 0}, {0x00C00000, Buf::Aram, 0},
        {0x00E00000, Buf::Aram, 0}, {0xA0800104, Buf::Aram, 0x104},
        // video memory: 64-bit path repeats every 8 MiB; 32-bit path interleaves two banks
        {0x04000000, Buf::Vram, 0}, {0x04800000, Buf::Vram, 0}, {0xA4000010, Buf::Vram, 0x10},
        {0x06000000, Buf::Vram, 0}, {0x05000004, Buf::Vram, 8}, {0x05400000, Buf::Vram, 4},
        {0x05400004, Buf::Vram, 12}, {0x05000002, Buf::Vram, 2}, {0xA5000008, Buf::Vram, 16},
        {0x07000004, Buf::Vram, 8}, {0x053FFFFC, Buf::Vram, 0x7FFFF8}, {0x057FFFFC, Buf::Vram, 0x7FFFFC},
        // operand-cache RAM: bit 13 picks the half, bit 12 ignored
        {0x7C000000, Buf::Ocram, 0}, {0x7C001000, Buf::Ocram, 0}, {0x7C002000, Buf::Ocram, 0x1000},
        {0x7C000FFF, Buf::Ocram, 0xFFF}, {0x7FFFE004, Buf::Ocram, 0x1004},
        // store queues: bit 5 the queue, bits 2-4 the word, bits 0-1 ignored
        {0xE0000000, Buf::Sq, 0}, {0xE0000004, Buf::Sq, 4}, {0xE0000020, Buf::Sq, 32},
        {0xE0000023, Buf::Sq, 32}, {0xE3FFFFFC, Buf::Sq, 0x3C},
    };
    for (const Case& c : cases) {
        DcMemory::Target t = m->resolve(c.address, 4, false);
        ASSERT_EQ(t.kind, DcMemory::Target::Buffer) << std::hex << c.address;
        EXPECT_EQ(t.pointer, base_of(*m, c.buffer) + c.offset) << std::hex << c.address;
    }
    EXPECT_EQ(m->faults.total, 0u);
}

TEST_F(DcMemoryTest, VramViewsAgree) {
    // Bytes written through the 64-bit view appear on the 32-bit view as interleaved banks.
    for (u32 i = 0; i < 4; ++i) m->write32(0xA4000000 + 4 * i, 0x11111111u * (i + 1));
    EXPECT_EQ(m->read32(0xA5000000), 0x11111111u);  // bank 0 word 0
    EXPECT_EQ(m->read32(0xA5400000), 0x22222222u);  // bank 1 word 0
    EXPECT_EQ(m->read32(0xA5000004), 0x33333333u);  // bank 0 word 1
    EXPECT_EQ(m->read32(0xA5400004), 0x44444444u);  // bank 1 word 1
    m->write16(0x05400006, 0xBEEF);
    EXPECT_EQ(m->read16(0x0400000E), 0xBEEF);
    EXPECT_EQ(DcMemory::vram_map32(0x05400006), 14u);
}

TEST_F(DcMemoryTest, UnmappedReadsZeroWritesDropAndBothAreReported) {
    struct Seen {
        u32 address, size;
        bool write;
    };
    std::vector<Seen> seen;
    m->on_unmapped = [&](u32 a, u32 size, bool write) { seen.push_back({a, size, write}); };
    EXPECT_EQ(m->read16(0x02000000), 0);
    EXPECT_EQ(m->read8(0x08000000), 0);        // area 2
    EXPECT_EQ(m->read32(0x00400000), 0u);      // area 0 hole between flash and sound RAM
    EXPECT_EQ(m->read64(0xB0000000), 0u);      // area 4 with no device
    EXPECT_EQ(m->read32(0xE4000000), 0u);      // P4 with no device
    m->write32(0x02000000, 0xDEADBEEF);
    m->write8(0xFFD00000, 1);
    m->write64(0x18000000, 5);
    EXPECT_EQ(m->read16(0x02000000), 0);
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0].address, 0x02000000u);
    EXPECT_EQ(seen[0].size, 2u);
    EXPECT_FALSE(seen[0].write);
    EXPECT_EQ(seen[5].size, 4u);
    EXPECT_TRUE(seen[5].write);
    EXPECT_EQ(seen[7].size, 8u);
    EXPECT_EQ(m->faults.total, 9u);
    auto records = m->faults.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].address, 0x00400000u);
    bool found = false;
    for (const FaultRecord& r : records)
        if (r.address == 0x02000000 && r.size == 2 && !r.write) {
            EXPECT_EQ(r.count, 2u);
            found = true;
        }
    EXPECT_TRUE(found);
}

// --- devices ---------------------------------------------------------------------------------

TEST_F(DcMemoryTest, DeviceAccessBringsTimeUpToDateFirstAndSeesThePhysicalAddress) {
    LogDevice holly(&log, "holly");
    m->map_mmio(0x005F6900, 0x005F6940, &holly);
    m->on_device_access = [&] { log.push_back("sync"); };
    EXPECT_EQ(m->read32(0xA05F6900), 0x12345678u);
    EXPECT_EQ(m->read16(0x805F6902), 0x5678);  // narrow results keep the low bits
    EXPECT_EQ(m->read8(0x005F6904), 0x78);
    std::vector<std::string> want{"sync", "holly r 005f6900 4", "sync", "holly r 005f6902 2",
                                  "sync", "holly r 005f6904 1"};
    EXPECT_EQ(log, want);
}

TEST_F(DcMemoryTest, DeviceWritesReachHandlerAfterObserver) {
    LogDevice dev(&log, "dev");
    m->map_mmio(0x005F6800, 0x005F6900, &dev);
    m->on_device_write = [&](u32 a, u32 v, u32 size) {
        log.push_back("observer " + LogDevice::hex(a) + " " + LogDevice::hex(v) + " " +
                      std::to_string(size));
    };
    m->write32(0xA05F6800, 0xCAFEF00D);
    m->write16(0xA05F6804, 0xF00D);
    m->write8(0x005F6808, 0x0D);
    std::vector<std::string> want{
        "observer a05f6800 cafef00d 4", "dev w 005f6800 cafef00d 4",
        "observer a05f6804 0000f00d 2", "dev w 005f6804 0000f00d 2",
        "observer 005f6808 0000000d 1", "dev w 005f6808 0000000d 1"};
    EXPECT_EQ(log, want);
}

TEST_F(DcMemoryTest, SixtyFourBitDeviceAccessesAreTwoWordAccesses) {
    LogDevice dev(&log, "dev");
    dev.value = 0xAABBCCDD;
    m->map_mmio(0x10000000, 0x12000000, &dev);
    m->on_device_write = [&](u32, u32, u32) { log.push_back("observer"); };
    m->journal_on = true;
    EXPECT_EQ(m->read64(0xB0000008), 0xAABBCCDDAABBCCDDull);
    EXPECT_FALSE(m->device_touched);
    m->write64(0x10000010, 0x1111111122222222ull);
    EXPECT_FALSE(m->device_touched);
    std::vector<std::string> want{"dev r 10000008 4", "dev r 1000000c 4",
                                  "dev w 10000010 22222222 4", "dev w 10000014 11111111 4"};
    EXPECT_EQ(log, want);
    m->read32(0x10000000);
    EXPECT_TRUE(m->device_touched);
}

TEST_F(DcMemoryTest, RangesMatchInRegistrationOrderAndNullHandlersStopTheWalk) {
    LogDevice first(&log, "first"), second(&log, "second");
    m->map_mmio(0x005F7400, 0x005F7500, &first);
    m->map_mmio(0x005F7400, 0x005F7500, &second);  // behind the first: never reached
    m->map_mmio(0x01000000, 0x02000000, nullptr);
    m->map_mmio(0x01000000, 0x02000000, &second);
    m->map_p4(0xF0000000, 0xF8000000, nullptr);
    m->map_p4(0xF0000000, 0xF8000000, &second);
    m->map_p4(0xFFD00000, 0xFFD00010, &first);
    m->read32(0x005F7404);
    EXPECT_EQ(m->read32(0x01000000), 0u);
    EXPECT_EQ(m->read16(0xF1000000), 0u);
    m->read16(0xFFD00004);  // P4 devices get the full address
    std::vector<std::string> want{"first r 005f7404 4", "first r ffd00004 2"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(m->faults.total, 2u);
    EXPECT_EQ(m->find(m->mmio, 0x005F74FC), &first);
    EXPECT_EQ(m->find(m->mmio, 0x005F7500), nullptr);
}

TEST_F(DcMemoryTest, BiosFlashDeviceShadowsTheBootAreaOnlyWhenItHasAHandler) {
    m->boot[0x100] = 0x5A;
    EXPECT_EQ(m->read8(0x00000100), 0x5A);
    m->map_mmio(0x00000000, 0x00020000, nullptr);
    EXPECT_EQ(m->read8(0xA0000100), 0x5A);
    LogDevice flash(&log, "flash");
    m->mmio.clear();
    m->map_mmio(0x00000000, 0x00020000, &flash);
    EXPECT_EQ(m->read8(0xA0000100), 0x78);
    EXPECT_EQ(m->read8(0x00020100), 0);  // past the device: boot buffer again
    std::vector<std::string> want{"flash r 00000100 1"};
    EXPECT_EQ(log, want);
}

// --- main RAM, observers and instruments -----------------------------------------------------

TEST_F(DcMemoryTest, RamThroughEveryWidthIsLittleEndian) {
    m->write32(0x8C000100, 0x44332211);
    EXPECT_EQ(m->read8(0x0C000100), 0x11);
    EXPECT_EQ(m->read16(0xAC000102), 0x4433);
    m->write64(0x8C000108, 0x8877665544332211ull);
    EXPECT_EQ(m->read64(0x8C000108), 0x8877665544332211ull);
    EXPECT_EQ(m->read32(0x8C00010C), 0x88776655u);
    m->write8(0x8C000101, 0xEE);
    m->write16(0x8C000102, 0xDDCC);
    EXPECT_EQ(m->read32_fast(0x8D000100), 0xDDCCEE11u);
}

TEST_F(DcMemoryTest, RamObserversSeeVirtualLoadsAndEveryStore) {
    std::vector<std::string> seen;
    m->on_ram_read = [&](u32 a, u64 v, u32 size) {
        seen.push_back("r " + LogDevice::hex(a) + " " + std::to_string(v) + " " + std::to_string(size));
    };
    m->on_ram_write = [&](u32 a, u64 v, u32 size) {
        seen.push_back("w " + LogDevice::hex(a) + " " + std::to_string(v) + " " + std::to_string(size));
    };
    m->write32(0x8C000010, 7);
    m->write16(0xAC000014, 8);
    m->write8(0x0C000016, 9);
    m->write64(0x8C000018, 10);
    EXPECT_EQ(m->read32(0x8C000010), 7u);
    EXPECT_EQ(m->read64(0x8C000018), 10u);
    m->read32_fast(0x8C000010);  // the direct load path is invisible to observers
    std::vector<std::string> want{"w 8c000010 7 4", "w ac000014 8 2", "w 0c000016 9 1",
                                  "w 8c000018 10 8", "r 8c000010 7 4", "r 8c000018 10 8"};
    EXPECT_EQ(seen, want);
}

TEST_F(DcMemoryTest, FastWritesAreEnabledOnlyWithoutStoreInstruments) {
    EXPECT_EQ(m->read_base, m->ram.get());
    EXPECT_EQ(m->write_base, nullptr);
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, m->ram.get());
    m->on_watch = [](u32, u32, u32) {};
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, m->ram.get()) << "an empty watched range needs no store";
    m->watch_lo = 0x0C001000;
    m->watch_hi = 0x0C001004;
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, nullptr);
    m->on_watch = {};
    m->hash_writes = true;
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, nullptr);
    m->hash_writes = false;
    m->journal_on = true;
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, nullptr);
    m->journal_on = false;
    m->on_ram_write = [](u32, u64, u32) {};
    m->enable_fast_writes();
    EXPECT_EQ(m->write_base, nullptr);
}

TEST_F(DcMemoryTest, WatchedRangeAndHashSeeStoresThatReachTheMap) {
    std::vector<u32> watched;
    m->watch_lo = 0x0C001000;
    m->watch_hi = 0x0C001004;
    m->on_watch = [&](u32 a, u32, u32) { watched.push_back(a); };
    m->write32(0x8C001000, 1);
    m->write32(0x8C001004, 2);
    EXPECT_EQ(watched, std::vector<u32>{0x8C001000});
    EXPECT_EQ(m->read32(0x8C001004), 2u);

    m->hash_writes = true;
    m->write16(0x8C000010, 0x1234);
    const u64 p = 0x100000001B3ull;
    EXPECT_EQ(m->write_count, 1u);
    EXPECT_EQ(m->write_hash, ((((0 ^ 0x0C000010ull) * p) ^ 0x1234) * p ^ 2) * p);
    DcMemory other;
    other.hash_writes = true;
    other.write16(0xAC000010, 0x1234);
    EXPECT_EQ(other.write_hash, m->write_hash);
}

TEST_F(DcMemoryTest, JournalRecordsOldAndNewValuesOfBufferStores) {
    m->write32(0x8C000200, 0xAAAAAAAA);
    m->journal_on = true;
    m->write32(0x8C000200, 0xBBBBBBBB);
    m->write8(0x00200001, 0x7F);
    m->write64(0x04000000, 0x0000000200000001ull);
    ASSERT_EQ(m->journal.size(), 4u);
    EXPECT_EQ(m->journal[0].address, 0x8C000200u);
    EXPECT_EQ(m->journal[0].old_value, 0xAAAAAAAAu);
    EXPECT_EQ(m->journal[0].new_value, 0xBBBBBBBBu);
    EXPECT_EQ(m->journal[0].size, 4u);
    EXPECT_EQ(m->journal[1].size, 1u);
    EXPECT_EQ(m->journal[3].address, 0x04000004u);
    EXPECT_EQ(m->journal[3].new_value, 2u);
    EXPECT_FALSE(m->device_touched);
}

TEST_F(DcMemoryTest, MisalignedAccessAtTheEndOfEveryBufferStaysInside) {
    // Each buffer is followed by spare bytes, so these read only memory the map owns.
    m->ram[kRamSize - 1] = 0xA1;
    m->vram[kVramSize - 1] = 0xA2;
    m->aram[kAramSize - 1] = 0xA3;
    m->flash[kFlashSize - 1] = 0xA4;
    m->boot[kBootSize - 1] = 0xA5;
    m->ocram[kOcramSize - 1] = 0xA6;
    m->sq[kSqSize - 4] = 0xA7;
    EXPECT_EQ(m->read64(0x8CFFFFFF) & 0xFF, 0xA1u);
    EXPECT_EQ(m->read32_fast(0x8CFFFFFF) & 0xFF, 0xA1u);
    EXPECT_EQ(m->read64(0x047FFFFF) & 0xFF, 0xA2u);
    EXPECT_EQ(m->read64(0x009FFFFF) & 0xFF, 0xA3u);
    EXPECT_EQ(m->read64(0x0021FFFF) & 0xFF, 0xA4u);
    EXPECT_EQ(m->read64(0x001FFFFF) & 0xFF, 0xA5u);
    EXPECT_EQ(m->read64(0x7C002FFF) & 0xFF, 0xA6u);
    EXPECT_EQ(m->read64(0xE000003C) & 0xFF, 0xA7u);
    m->write64(0x8CFFFFFD, ~0ull);
    EXPECT_EQ(m->ram[kRamSize - 1], 0xFF);
    EXPECT_EQ(m->ram[0], 0);
}

// --- SH-4 registers in P4 --------------------------------------------------------------------

TEST_F(DcMemoryTest, CcnRegistersKeepTheirBits) {
    m->write32(0xFF000020, 0xFFFFFFFF);
    m->write32(0xFF000024, 0xFFFFFFFF);
    m->write32(0xFF000028, 0xFFFFFFFF);
    m->write32(0xFF000038, 0xFFFFFFFF);
    m->write32(0xFF00003C, 0x10);
    m->write32(0xFF00001C, 0x0000090D);  // CCR is kept whole
    EXPECT_EQ(m->read32(0xFF000020), 0x3FCu);
    EXPECT_EQ(m->read32(0xFF000024), 0xFFFu);
    EXPECT_EQ(m->read32(0xFF000028), 0xFFFu);
    EXPECT_EQ(m->read32(0xFF000038), 0x1Cu);
    EXPECT_EQ(m->qacr[1], 0x10u);
    EXPECT_EQ(m->read32(0xFF00001C), 0x90Du);
    EXPECT_EQ(m->ccn[7], 0x90Du);
    // Only 32-bit accesses know the CCN block; a 16-bit one goes to the P4 device list.
    m->write16(0xFF000038, 0);
    EXPECT_EQ(m->qacr[0], 0x1Cu);
    EXPECT_EQ(m->faults.total, 1u);
}

TEST_F(DcMemoryTest, MmucrInvalidateClearsEveryUtlbEntry) {
    for (u32 i = 0; i < 64; ++i) m->utlb_data[i] = 0x0C000100 | i;
    m->write32(0xFF000010, 0x00000004);
    EXPECT_EQ(m->read32(0xFF000010), 0u);
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(m->utlb_data[i], 0x0C000000u | i);
}

TEST_F(DcMemoryTest, UtlbArraysReadAndWrite) {
    m->write32(0xF6000100, 0xABCDE3FF);  // entry 1 with V and D set
    EXPECT_EQ(m->utlb_addr[1], 0xABCDE0FFu);
    EXPECT_EQ(m->utlb_data[1], 0x104u);
    EXPECT_EQ(m->read32(0xF6000100), 0xABCDE3FFu);
    m->write32(0xF7000100, 0x0C002190);
    EXPECT_EQ(m->read32(0xF7000100), 0x0C002190u);
    EXPECT_EQ(m->read32(0xF6000100), 0xABCDE1FFu);  // V kept, D now clear
    EXPECT_THROW(m->write32(0xF6000180, 0), std::runtime_error);
    try {
        m->write32(0xF6000080, 0);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UTLB associative write is not implemented");
    }
    EXPECT_EQ(m->utlb_addr[0], 0u);
}

// --- store queues ----------------------------------------------------------------------------

TEST_F(DcMemoryTest, StoreQueueWordsAreAddressedByBits2To5) {
    m->sq_write32(0xE0000024, 0x11);
    EXPECT_EQ(m->read32(0xE0000024), 0x11u);
    m->write32(0xE0000004, 0x22);
    EXPECT_EQ(m->read32(0xE1234544), 0x22u);  // any address in the area repeats the queues
    m->write32(0xE0000020, 0x33);
    u32 w;
    std::memcpy(&w, m->sq + 32, 4);
    EXPECT_EQ(w, 0x33u);
}

TEST_F(DcMemoryTest, FlushToTheTaFifoIsOneBurst) {
    LogDevice ta(&log, "ta");
    m->map_mmio(0x10000000, 0x12000000, &ta);
    std::vector<std::string> flushes;
    m->on_sq_flush = [&](u32 a, u32 t, const u32* words) {
        flushes.push_back(LogDevice::hex(a) + " " + LogDevice::hex(t) + " " + std::to_string(words[7]));
    };
    m->write32(0xFF000038, 0x10);
    for (u32 k = 0; k < 8; ++k) m->sq_write32(0xE0001000 + 4 * k, 100 + k);
    m->pref(0xE0001000);
    ASSERT_EQ(ta.bursts.size(), 1u);
    EXPECT_EQ(ta.bursts[0], (std::vector<u32>{100, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(log, std::vector<std::string>{"ta burst 10001000"});
    EXPECT_EQ(flushes, std::vector<std::string>{"e0001000 10001000 107"});
    EXPECT_EQ(m->read32(0xE000001C), 107u) << "the queue keeps its contents";
}

TEST_F(DcMemoryTest, PrefFlushesOnlyInsideTheStoreQueueArea) {
    int flushes = 0;
    m->on_sq_flush = [&](u32, u32, const u32*) { ++flushes; };
    m->pref(0xE3FFFFE0);
    EXPECT_EQ(flushes, 1);
    m->pref(0xE4000000);
    m->pref(0xDFFFFFE0);
    EXPECT_EQ(flushes, 1);
}

TEST_F(DcMemoryTest, FlushIntoMemoryCopiesTheQueueWordByWord) {
    m->write32(0xFF00003C, 0x0C);  // queue 1 to area 3
    for (u32 k = 0; k < 8; ++k) m->write32(0xE0000020 + 4 * k, 0xA0 + k);
    m->journal_on = true;
    m->sq_flush(0xE0001020);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(m->read32(0x8C001020 + 4 * k), 0xA0 + k);
    ASSERT_EQ(m->journal.size(), 8u);
    EXPECT_EQ(m->journal[0].address, 0x0C001020u);
    EXPECT_EQ(m->journal[7].new_value, 0xA7u);

    // On the 32-bit video path consecutive words land where 32-bit stores would.
    m->write32(0xFF000038, 0x04);
    for (u32 k = 0; k < 8; ++k) m->sq_write32(0xE0000000 + 4 * k, 0xB0 + k);
    m->sq_flush(0xE1000000);  // target 0x05000000
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(m->read32(0x05000000 + 4 * k), 0xB0 + k);
    EXPECT_EQ(m->read32(0x04000008), 0xB1u);
}

TEST_F(DcMemoryTest, FlushWithTranslationUsesTheUtlb) {
    for (u32 k = 0; k < 8; ++k) m->sq_write32(0xE0001040 + 4 * k, 0xC0 + k);
    m->write32(0xFF000010, 1);  // MMUCR.AT
    try {
        m->sq_flush(0xE0001040);
        ADD_FAILURE() << "no entry must miss";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UTLB miss for store queue");
    }
    // A valid 4 KiB page for ASID 0 mapping the queue's page to RAM at 0x0C002000.
    m->utlb_addr[5] = 0xE0001000;
    m->utlb_data[5] = 0x0C002000 | 0x100 | 0x10;
    m->sq_flush(0xE0001040);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(m->read32(0x8C002040 + 4 * k), 0xC0 + k);
    EXPECT_TRUE(m->sq_cache_valid);
    EXPECT_EQ(m->sq_cache_vpn, 0xE0001000u);
    EXPECT_EQ(m->sq_cache_ppn, 0x0C002000u);

    // Another ASID misses unless the page is shared.
    m->write32(0xFF000000, 0x07);  // PTEH also drops the cached translation
    EXPECT_FALSE(m->sq_cache_valid);
    EXPECT_THROW(m->sq_flush(0xE0001040), std::runtime_error);
    m->utlb_data[5] |= 0x2;
    EXPECT_NO_THROW(m->sq_flush(0xE0001040));

    m->write32(0xF6000900, 0xE0001000 | 0x100);  // entry 9: same page, valid
    m->utlb_data[9] |= 0x2 | 0x10;
    try {
        m->sq_flush(0xE0001040);
        ADD_FAILURE() << "two entries must conflict";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "multiple UTLB matches for store queue");
    }
}

TEST_F(DcMemoryTest, FlushTranslationOfLargePagesKeepsOffsetBits) {
    m->write32(0xFF000010, 1 | 0x100);  // AT and single virtual mode: any ASID
    m->utlb_addr[0] = 0xE0000000;
    m->utlb_data[0] = 0x0C100000 | 0x100 | 0x80 | 0x10;  // 1 MiB page
    for (u32 k = 0; k < 8; ++k) m->sq_write32(4 * k, k + 1);
    m->sq_flush(0xE00ABCC0);
    EXPECT_EQ(m->read32(0x8C1ABCC0), 1u);
    EXPECT_EQ(m->read32(0x8C1ABCDC), 8u);
}

// --- write statistics ------------------------------------------------------------------------

TEST_F(DcMemoryTest, Write32StatisticsClassifySlowStores) {
    Write32Stats& s = write32_stats();
    const Write32Stats saved = s;
    s = Write32Stats{};
    s.on = true;
    LogDevice dev(&log, "dev");
    m->map_mmio(0x005F7000, 0x005F7100, &dev);
    m->map_mmio(0x00000000, 0x00000100, &dev);
    m->map_p4(0xFFD00000, 0xFFD00010, &dev);
    m->write32(0x8C000000, 1);       // leaf
    m->write32(0xE0000000, 1);       // sq
    m->write32(0xF6000000, 1);       // utlb_addr
    m->write32(0xF7000000, 1);       // utlb_data
    m->write32(0xFF000038, 0);       // ccn
    m->write32(0xFFD00000, 1);       // device (P4)
    m->write32(0xFFE00000, 1);       // unmapped (P4)
    m->write32(0x7C000000, 1);       // ocram
    m->write32(0xA5000000, 1);       // vram
    m->write32(0x10000000, 1);       // unmapped (area 4)
    m->write32(0x00200000, 1);       // bytes_area0 (flash)
    m->write32(0x00800000, 1);       // bytes_area0 (sound RAM)
    m->write32(0xA05F7000, 1);       // other: area-0 registers above the boot area
    m->write32(0xA05F6900, 1);       // other: area-0 hole
    m->write32(0x00001000, 1);       // bytes_area0 (boot)
    m->write32(0xA0000010, 1);       // device (flash chip over the boot area)
    EXPECT_THROW(m->write32(0xF6000080, 1), std::runtime_error);  // utlb_assoc
    m->hash_writes = true;
    m->write32(0x8C000000, 2);       // ram_observed
    const Write32Stats got = s;
    s = saved;
    EXPECT_EQ(got.total, 18u);
    EXPECT_EQ(got.leaf, 1u);
    EXPECT_EQ(got.slow, 17u);
    EXPECT_EQ(got.sq, 1u);
    EXPECT_EQ(got.utlb_addr, 1u);
    EXPECT_EQ(got.utlb_data, 1u);
    EXPECT_EQ(got.utlb_assoc, 1u);
    EXPECT_EQ(got.ccn, 1u);
    EXPECT_EQ(got.device, 2u);
    EXPECT_EQ(got.unmapped, 2u);
    EXPECT_EQ(got.ocram, 1u);
    EXPECT_EQ(got.vram, 1u);
    EXPECT_EQ(got.bytes_area0, 3u);
    EXPECT_EQ(got.other, 2u);
    EXPECT_EQ(got.ram_observed, 1u);
}

TEST(Write32StatsFormat, PrintsEveryCounter) {
    Write32Stats& s = write32_stats();
    const Write32Stats saved = s;
    s = Write32Stats{};
    s.total = 3;
    s.other = 2;
    const std::string text = format_write32_stats();
    s = saved;
    EXPECT_EQ(text,
              "write32 stats: total=3 leaf=0 slow=0\n"
              "  slow: sq=0 utlb_addr=0 utlb_data=0 utlb_assoc=0 ccn=0\n"
              "  slow: ram_observed=0 ocram=0 vram=0 bytes_area0=0 device=0 unmapped=0 other=2\n");
}

}  // namespace
}  // namespace orvex::mem
