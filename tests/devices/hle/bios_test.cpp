// The system services reached from guest code through the call vectors, the boot state, the
// boot load from a disc and the sector-store rule.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/gdrom_disc.h"
#include "devices/hle_bios.h"
#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"
#include "tests/runtime/sh4/fixture.h"

namespace orvex::hle {
namespace {

using test::Fixture;
using test::kFixtureBase;
using test::load_fixture;

constexpr u32 kReturn = 0x8C00FF00;
constexpr u32 kStack = 0x8C800000;
constexpr u32 kBuffer = 0x8C100000;

struct BiosRig {
    System sys;
    Bios bios{sys};
    Fixture program = load_fixture("bios_calls");

    BiosRig() {
        sys.install();
        bios.setup_boot(program.at("boot_entry"));
        std::memcpy(ram(kFixtureBase), program.image.data(), program.image.size());
    }

    u8* ram(u32 addr) { return sys.memory.ram.get() + (addr & 0xFFFFFF); }
    u32 word(u32 addr) {
        u32 v;
        std::memcpy(&v, ram(addr), 4);
        return v;
    }
    u8* flash() { return sys.memory.flash.get(); }

    // Runs a guest caller with r4-r7 as given; answers r0.
    u32 call(const std::string& routine, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        sh4::Ctx& c = sys.ctx;
        c.r[4] = r4;
        c.r[5] = r5;
        c.r[6] = r6;
        c.r[7] = r7;
        c.r[15] = kStack;
        c.pr = kReturn;
        sh4::run_guest(c, sys.memory, program.at(routine));
        EXPECT_EQ(c.pr, kReturn);
        return c.r[0];
    }
};

TEST(Bios, BootStateOfTheCpu) {
    BiosRig rig;
    const sh4::Ctx& c = rig.sys.ctx;
    const u32 regs[16] = {0xAC0005D8, 9, 0xAC00940C, 0, 0xAC008300, 0xF4000000, 0xF4002000, 0x70,
                          0, 0, 0, 0, 0, 0, 0, 0x8C00F400};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c.r[i], regs[i]) << "r" << i;
    for (u32 v : c.r_bank) EXPECT_EQ(v, 0u);
    EXPECT_EQ(c.pc, rig.program.at("boot_entry"));
    EXPECT_EQ(c.pr, 0xAC00043Cu);
    EXPECT_EQ(c.gbr, 0x8C000000u);
    EXPECT_EQ(c.vbr, 0x8C000000u);
    EXPECT_EQ(c.ssr, 0x40000001u);
    EXPECT_EQ(c.spc, 0x8C000776u);
    EXPECT_EQ(c.sgr, 0x8D000000u);
    EXPECT_EQ(c.dbr, 0x8C000010u);
    EXPECT_EQ(c.architectural_sr(), 0x400000F1u);
    EXPECT_EQ(c.t, 1u);
    EXPECT_EQ(c.fpscr, 0x00040001u);
    EXPECT_EQ(c.mach | c.macl | c.fpul, 0u);
    for (float f : c.fr) EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(c.cycles, 0u);
    EXPECT_EQ(c.deadline, 0u);
    EXPECT_EQ(rig.bios.counters.at("sysinfo"), 1u);
    EXPECT_EQ(sh4::hooks(), &rig.sys);
    EXPECT_EQ(g_bios, &rig.bios);
}

TEST(Bios, BootLeavesVectorsAndLowRam) {
    BiosRig rig;
    EXPECT_EQ(rig.word(0x8C0000B0), 0x8C001000u);
    EXPECT_EQ(rig.word(0x8C0000B4), 0x8C001002u);
    EXPECT_EQ(rig.word(0x8C0000B8), 0x8C001004u);
    EXPECT_EQ(rig.word(0x8C0000BC), 0x8C001006u);
    EXPECT_EQ(rig.word(0x8C0000C0), 0x8C00100Au);
    EXPECT_EQ(rig.word(0x8C0000E0), 0x8C001008u);
    for (u32 a = 0x8C001000; a < 0x8C00100C; ++a) EXPECT_EQ(*rig.ram(a), 0xFF);
    EXPECT_EQ(*rig.ram(0x8C00FFFF), 0xFF);
    // The system-information block from a freshly formatted flash (region 1, language 1,
    // broadcast 0).
    for (u32 a = 0x8C000068; a < 0x8C000070; ++a) EXPECT_EQ(*rig.ram(a), 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rig.ram(0x8C000070)), 5), "00110");
    for (u32 a = 0x8C000075; a < 0x8C000080; ++a) EXPECT_EQ(*rig.ram(a), 0);
    EXPECT_TRUE(rig.bios.flash.factory_valid());
}

TEST(Bios, ProgramStartedAtTheEntryReachesTheServices) {
    BiosRig rig;
    sh4::run_guest(rig.sys.ctx, rig.sys.memory, rig.sys.ctx.pc);
    const u32 result = rig.program.at("boot_result");
    EXPECT_EQ(rig.word(result), 0x8C000068u);
    EXPECT_EQ(rig.word(result + 4), 0x8C00F400u) << "stack at entry";
    EXPECT_EQ(rig.word(result + 8), 0x400000F1u) << "status register at entry";
    EXPECT_EQ(rig.sys.ctx.pr, 0xAC00043Cu);
    EXPECT_EQ(rig.bios.counters.at("sysinfo"), 2u);
}

TEST(Bios, SystemInformationSelectors) {
    BiosRig rig;
    struct Case {
        u32 r4, r7, r0;
    };
    for (Case c : {Case{0, 3, 0x8C000068}, Case{9, 2, 704}, Case{10, 2, 0xFFFFFFFF},
                   Case{0, 1, 0xFFFFFFFF}, Case{0, 4, 0xFFFFFFFF}, Case{0, 0, 0}}) {
        EXPECT_EQ(rig.call("call_sysinfo", c.r4, 0, 0, c.r7), c.r0) << c.r7 << " " << c.r4;
    }
    EXPECT_EQ(rig.bios.counters.at("sysinfo.unknown"), 2u);
    EXPECT_EQ(rig.bios.counters.at("sysinfo"), 7u);
}

TEST(Bios, FontAndMiscellaneous) {
    BiosRig rig;
    EXPECT_EQ(rig.call("call_font", 0), 0xA0100020u);
    EXPECT_EQ(rig.call("call_font", 1), 0u);
    EXPECT_EQ(rig.call("call_font", 2), 0u);
    EXPECT_EQ(rig.call("call_font", 3), 0xFFFFFFFFu);
    EXPECT_EQ(rig.call("call_misc", 0), 0x00C0BEBCu);
    EXPECT_EQ(rig.call("call_misc", 2), 0xFFFFFFFFu) << "no disc";
    EXPECT_EQ(rig.call("call_misc", 7), 0u);
    EXPECT_EQ(rig.bios.counters.at("font"), 4u);
    EXPECT_EQ(rig.bios.counters.at("sysmisc"), 3u);
}

TEST(Bios, FlashServicesFromGuestCode) {
    BiosRig rig;
    // Partition information.
    EXPECT_EQ(rig.call("call_flash", 3, kBuffer, 0, 0), 0u);
    EXPECT_EQ(rig.word(kBuffer), 0x10000u);
    EXPECT_EQ(rig.word(kBuffer + 4), 0x8000u);
    std::memset(rig.ram(kBuffer), 0xAA, 8);
    EXPECT_EQ(rig.call("call_flash", 5, kBuffer, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(rig.word(kBuffer), 0xAAAAAAAAu);

    // Read wraps at the end of the array.
    rig.flash()[0x1FFFF] = 0x12;
    rig.flash()[0] = 0x34;
    EXPECT_EQ(rig.call("call_flash", 0x1FFFF, kBuffer, 2, 1), 0u);
    EXPECT_EQ(*rig.ram(kBuffer), 0x12);
    EXPECT_EQ(*rig.ram(kBuffer + 1), 0x34);

    // Programming only clears bits.
    rig.flash()[0x100] = 0xF0;
    *rig.ram(kBuffer) = 0x3C;
    EXPECT_EQ(rig.call("call_flash", 0x100, kBuffer, 1, 2), 1u);
    EXPECT_EQ(rig.flash()[0x100], 0x30);

    // Erase by an offset inside a partition.
    rig.flash()[0x1C000] = 0;
    rig.flash()[0x10000] = 0;
    EXPECT_EQ(rig.call("call_flash", 0x1C123, 0, 0, 3), 0u);
    EXPECT_EQ(rig.flash()[0x1C000], 0xFF);
    EXPECT_EQ(rig.flash()[0x10000], 0) << "only partition 2";
    EXPECT_EQ(rig.call("call_flash", 0x20000, 0, 0, 3), 0xFFFFFFFFu);

    EXPECT_EQ(rig.call("call_flash", 0, 0, 0, 4), 0xFFFFFFFFu);
    EXPECT_EQ(rig.bios.counters.at("flashrom.unknown"), 1u);
    EXPECT_EQ(rig.bios.counters.at("flashrom"), 7u);
}

TEST(Bios, ServicesCostTheirCycles) {
    BiosRig rig;
    sh4::Ctx c{};
    c.r[7] = 3;
    rig.bios.sys_system(c, rig.sys.memory);
    rig.bios.sys_font(c, rig.sys.memory);
    rig.bios.sys_flashrom(c, rig.sys.memory);
    rig.bios.sys_misc(c, rig.sys.memory);
    EXPECT_EQ(c.cycles, 400u);
}

TEST(Bios, ValidFlashIsKeptAndSecondBootRegistersNothingNew) {
    System sys;
    sys.install();
    std::memset(sys.memory.flash.get(), 0xFF, Flash::kSize);
    Bios first(sys);
    first.region = Region::Europe;
    first.setup_boot(0x8C010000);
    EXPECT_EQ(sys.memory.flash.get()[0x1A002], '2');
    sys.memory.flash.get()[0x1A056] = 0x77;  // a valid image is not formatted again
    Bios second(sys);
    second.setup_boot(0x8C010000);
    EXPECT_EQ(sys.memory.flash.get()[0x1A056], 0x77);
    EXPECT_EQ(*(sys.memory.ram.get() + 0x68), 0x77);
    EXPECT_EQ(g_bios, &second);
    EXPECT_EQ(sh4::find_function(0x8C001000, nullptr), &Bios::hook_system);
    EXPECT_EQ(sh4::find_function(0x8C00100A, nullptr), &Bios::hook_gd);
}

TEST(Bios, DestroyedBiosIsNoLongerActive) {
    System sys;
    {
        Bios bios(sys);
        bios.install();
        EXPECT_EQ(g_bios, &bios);
    }
    EXPECT_EQ(g_bios, nullptr);
    sh4::Ctx c{};
    EXPECT_THROW(Bios::hook_system(c, sys.memory), std::runtime_error);
}

// A disc whose boot track holds `readable` sectors that can be read, each filled with its index.
class FakeDisc : public gdrom::Disc {
public:
    explicit FakeDisc(u32 readable) : readable_(readable) {
        tracks.push_back({1, 0, 300, 2048, true});
        tracks.push_back({3, 45000, 1000, 2352, true});
        finish_tracks();
    }
    bool read_raw(u32 lba, u8* out) override {
        if (lba < 45000 || lba >= 45000 + readable_) return false;
        std::memset(out, 0, 2352);
        std::memset(out + 16, static_cast<int>(lba - 45000 + 1), 2048);
        return true;
    }

private:
    u32 readable_;
};

TEST(Bios, BootLoadsTheBootTrackUntilAnUnreadableSector) {
    for (u32 readable : {3u, 20u}) {
        System sys;
        Bios bios(sys);
        FakeDisc disc(readable);
        bios.disc = &disc;
        bios.setup_boot(0x8C008300);
        const u8* ram = sys.memory.ram.get();
        const u32 loaded = std::min(readable, 16u);
        for (u32 i = 0; i < 16; ++i) {
            const u8 expect = i < loaded ? static_cast<u8>(i + 1) : 0xFF;
            EXPECT_EQ(ram[0x8000 + 2048 * i], expect) << readable << " sector " << i;
            EXPECT_EQ(ram[0x8000 + 2048 * i + 2047], expect) << readable << " sector " << i;
        }
        EXPECT_EQ(ram[0x10000], 0) << "nothing past the boot area";
        sh4::Ctx c{};
        c.r[4] = 2;
        bios.sys_misc(c, sys.memory);
        EXPECT_EQ(c.r[0], 0u) << "a disc is attached";
    }
}

TEST(Bios, SectorStoreRule) {
    System sys;
    Bios bios(sys);
    std::vector<u8> sector(2048);
    for (u32 i = 0; i < 2048; ++i) sector[i] = static_cast<u8>(i * 3 + 1);
    u8* ram = sys.memory.ram.get();

    // Nothing observes stores: a direct copy that leaves the journal alone.
    sys.memory.journal_on = true;
    bios.write_sector(sys.memory, 0x8C200000, sector.data());
    EXPECT_EQ(std::memcmp(ram + 0x200000, sector.data(), 2048), 0);
    EXPECT_TRUE(sys.memory.journal.empty());
    sys.memory.journal_on = false;

    // The rolling hash sees every word.
    sys.memory.hash_writes = true;
    const u64 before = sys.memory.write_count;
    bios.write_sector(sys.memory, 0xAC300000, sector.data());
    EXPECT_EQ(sys.memory.write_count - before, 512u);
    EXPECT_EQ(std::memcmp(ram + 0x300000, sector.data(), 2048), 0);
    sys.memory.hash_writes = false;

    // Near the end of RAM the sector does not fit: the words go through the map, whose RAM
    // repeats, so the tail lands at the start of RAM and nothing is written past the buffer.
    std::memset(ram, 0, 4096);
    const u32 end = mem::kRamSize;
    const u8 guard = ram[end];
    bios.write_sector(sys.memory, 0x8CFFFC00, sector.data());
    EXPECT_EQ(std::memcmp(ram + end - 1024, sector.data(), 1024), 0);
    EXPECT_EQ(std::memcmp(ram, sector.data() + 1024, 1024), 0);
    EXPECT_EQ(ram[end], guard);

    // Outside main RAM: through the map (here into video memory, 32-bit path).
    bios.write_sector(sys.memory, 0xA5000000, sector.data());
    EXPECT_EQ(sys.memory.read32(0xA5000000), sector[0] | sector[1] << 8 | sector[2] << 16 |
                                                  u32(sector[3]) << 24);
}

}  // namespace
}  // namespace orvex::hle
