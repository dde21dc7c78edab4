#include "port/cart/bios_flash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "port/cart/flash_save_gate.h"
#include "tests/port/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tavun::AmdFlash;
using tavun::u32;
using tavun::u8;

class BiosFlash : public ::testing::Test {
protected:
    BiosFlash() : flash(std::make_unique<AmdFlash>()), device(flash.get()) {}

    void unlock(u32 a1 = 0x555, u32 a2 = 0x2AA) {
        flash->write8(a1, 0xAA);
        flash->write8(a2, 0x55);
    }
    void program(u32 address, u8 value) {
        unlock();
        flash->write8(0x555, 0xA0);
        flash->write8(address, value);
    }
    void erase_setup() {
        unlock();
        flash->write8(0x555, 0x80);
        unlock();
    }
    void sector_erase(u32 address) {
        erase_setup();
        flash->write8(address, 0x30);
    }
    void chip_erase() {
        erase_setup();
        flash->write8(0x555, 0x10);
    }
    void fill(u8 value) { std::memset(flash->state.data, value, AmdFlash::kSize); }
    bool all_are(u32 start, u32 size, u8 value) const {
        for (u32 i = start; i < start + size; ++i)
            if (flash->state.data[i] != value) return false;
        return true;
    }
    // Trace lines written so far.
    std::string traced() {
        std::fflush(trace_file);
        return TempFolder::read(folder.path() / "trace.txt");
    }
    void start_trace() {
        trace_file = std::fopen((folder.path() / "trace.txt").c_str(), "w");
        flash->trace = trace_file;
        flash->pc_source = [] { return 0x8c001234u; };
    }
    ~BiosFlash() override {
        flash.reset();
        if (trace_file) std::fclose(trace_file);
        tavun::tavun_replay_flash_set_suspended(false);
    }

    TempFolder folder;
    std::unique_ptr<AmdFlash> flash;
    tavun::AwFlashDevice device;
    std::FILE* trace_file = nullptr;
};

TEST_F(BiosFlash, AutoselectInWordAndByteAddressForms) {
    flash->state.data[0] = 0x11;
    for (auto [a1, a2] : {std::pair<u32, u32>{0x555, 0x2AA}, {0xAAA, 0x555}}) {
        unlock(a1, a2);
        flash->write8(a1, 0x90);
        EXPECT_EQ(flash->read8(0), 0x04);
        EXPECT_EQ(flash->read8(1), 0xB0);
        EXPECT_EQ(flash->read8(2), 0x00);
        EXPECT_EQ(flash->read8(3), 0x00);
        EXPECT_EQ(flash->read8(0x1A002), 0x01);
        EXPECT_EQ(device.read(0, 2), 0xB004u);
        flash->write8(0x1234, 0x00);  // anything but an unlock stays in autoselect
        EXPECT_EQ(flash->read8(0), 0x04);
        flash->write8(0, 0xF0);
        EXPECT_EQ(flash->read8(0), 0x11);
    }
    EXPECT_EQ(flash->autoselect, 2u);
    EXPECT_EQ(flash->resets, 2u);
    EXPECT_EQ(flash->bad_seq, 0u);
}

TEST_F(BiosFlash, ProgramPollsStatusThenClearsBitsOnly) {
    flash->state.busy_reads = 3;
    program(0x10, 0x12);
    EXPECT_EQ(flash->read8(0x5000), 0xC0);
    EXPECT_EQ(flash->read8(0x10), 0x80);
    EXPECT_EQ(flash->read8(0x1FFFF), 0xC0);
    EXPECT_EQ(flash->read8(0x10), 0x12);
    EXPECT_EQ(flash->status_reads, 4u);
    EXPECT_EQ(flash->programs, 1u);

    // A wide read while busy takes one status byte per byte read.
    program(0x30, 0x00);
    EXPECT_EQ(device.read(0x30, 2), 0x80C0u);
    EXPECT_EQ(device.read(0x30, 2), 0xFFC0u);  // the fourth read completes: 0x31 is erased
    EXPECT_EQ(flash->status_reads, 8u);

    flash->state.data[0x20] = 0x00;
    program(0x20, 0xFF);
    EXPECT_EQ(flash->read8(0x20), 0x40);  // 0xFF program: bit 7 reads 0 while busy
    flash->write8(0x555, 0xF0);           // a write completes the pending program first
    EXPECT_EQ(flash->read8(0x20), 0x00);
    EXPECT_EQ(flash->state.busy, AmdFlash::kIdle);
}

TEST_F(BiosFlash, SectorEraseCoversTheSectorThatHoldsTheAddress) {
    flash->state.busy_reads = 3;
    fill(0x00);
    sector_erase(0x19ABC);
    EXPECT_EQ(device.read(0x100, 1), 0x48u);
    EXPECT_EQ(device.read(0x100, 1), 0x08u);
    EXPECT_EQ(device.read(0x100, 1), 0x48u);
    EXPECT_EQ(device.read(0x19ABC, 1), 0xFFu);
    EXPECT_TRUE(all_are(0x18000, 0x2000, 0xFF));
    EXPECT_TRUE(all_are(0x00000, 0x18000, 0x00));
    EXPECT_TRUE(all_are(0x1A000, 0x6000, 0x00));

    flash->state.busy_reads = 0;
    struct Case {
        u32 aim, start, size;
    } cases[] = {{0x0F000, 0x00000, 0x10000}, {0x00000, 0x00000, 0x10000}, {0x17FFF, 0x10000, 0x8000},
                 {0x1C001, 0x1C000, 0x4000}, {0x31234, 0x10000, 0x8000}};
    for (const Case& c : cases) {
        fill(0x00);
        sector_erase(c.aim);
        EXPECT_TRUE(all_are(c.start, c.size, 0xFF)) << std::hex << c.aim;
        EXPECT_TRUE(all_are(0, c.start, 0x00)) << std::hex << c.aim;
        EXPECT_TRUE(all_are(c.start + c.size, AmdFlash::kSize - c.start - c.size, 0x00)) << std::hex << c.aim;
    }
    EXPECT_EQ(flash->sector_erases, 6u);
}

TEST_F(BiosFlash, ProtectedSectorResistsProgramAndErase) {
    fill(0x00);
    flash->state.data[0x1A010] = 0x5A;
    program(0x1A010, 0x00);
    sector_erase(0x1BFFF);
    EXPECT_EQ(flash->state.data[0x1A010], 0x5A);
    EXPECT_EQ(flash->protected_hits, 2u);
    EXPECT_EQ(flash->state.cmd_state, 0);

    chip_erase();
    EXPECT_EQ(flash->chip_erases, 1u);
    EXPECT_TRUE(all_are(0x00000, 0x1A000, 0xFF));
    EXPECT_TRUE(all_are(0x1C000, 0x4000, 0xFF));
    EXPECT_EQ(flash->state.data[0x1A010], 0x5A);
    EXPECT_TRUE(all_are(0x1A000, 0x10, 0x00));
}

TEST_F(BiosFlash, BrokenSequencesReturnToIdleAndAreTraced) {
    start_trace();
    struct Case {
        std::vector<std::pair<u32, u8>> writes;
        const char* line;
    } cases[] = {
        {{{0x555, 0x12}}, "flash ignored addr=00555 val=12 pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AB, 0x55}}, "flash bad-unlock2 addr=002ab val=55 pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AA, 0x55}, {0x554, 0xA0}}, "flash bad-cmd-addr addr=00554 val=a0 pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x77}}, "flash bad-cmd addr=00555 val=77 pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80}, {0x555, 0xAB}}, "flash bad-erase1 addr=00555 val=ab pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80}, {0x555, 0xAA}, {0x2AA, 0x56}},
         "flash bad-erase2 addr=002aa val=56 pc=8c001234\n"},
        {{{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80}, {0x555, 0xAA}, {0x2AA, 0x55}, {0x556, 0x10}},
         "flash bad-erase-cmd addr=00556 val=10 pc=8c001234\n"},
    };
    std::string expected;
    u32 bad = 0;
    for (const auto& c : cases) {
        for (auto [address, value] : c.writes) device.write(address, value, 1);
        EXPECT_EQ(flash->state.cmd_state, 0) << c.line;
        expected += c.line;
        bad += std::string(c.line).find("ignored") == std::string::npos;
    }
    EXPECT_EQ(traced(), expected);
    EXPECT_EQ(flash->bad_seq, bad);
    EXPECT_TRUE(all_are(0, AmdFlash::kSize, 0xFF));
}

TEST_F(BiosFlash, WideWritesAreCountedAndOnlyTheFirstSixteenTraced) {
    start_trace();
    for (int i = 0; i < 20; ++i) device.write(0x00000100, 0x1234, i % 2 ? 4 : 2);
    EXPECT_EQ(flash->wide_writes, 20u);
    EXPECT_TRUE(all_are(0, AmdFlash::kSize, 0xFF));
    std::string lines = traced();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 16);
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "flash wide16 addr=00100 val=1234 pc=8c001234\n");
}

TEST_F(BiosFlash, DeviceReadsAssembleLittleEndianAndWrap) {
    flash->state.data[0x1FFFE] = 0x01;
    flash->state.data[0x1FFFF] = 0x02;
    flash->state.data[0x00000] = 0x03;
    flash->state.data[0x00001] = 0x04;
    EXPECT_EQ(device.read(0xA001FFFE, 4), 0x04030201u);
    EXPECT_EQ(device.read(0x1FFFF, 2), 0x0302u);
    EXPECT_EQ(device.read(0, 0), 0u);
}

TEST_F(BiosFlash, LoadTakesOnlyAWholeImage) {
    EXPECT_FALSE(flash->load());
    flash->path = (folder.path() / "flash.bin").string();
    EXPECT_FALSE(flash->load());
    for (std::size_t size : {0x1FFFFu, 0x20001u}) {
        folder.write(flash->path, std::string(size, 'a'));
        EXPECT_FALSE(flash->load()) << size;
        EXPECT_TRUE(all_are(0, AmdFlash::kSize, 0xFF));
    }
    folder.write(flash->path, std::string(0x20000, 'a'));
    flash->state.dirty = 1;
    EXPECT_TRUE(flash->load());
    EXPECT_TRUE(all_are(0, AmdFlash::kSize, 'a'));
    EXPECT_EQ(flash->state.dirty, 0);
}

TEST_F(BiosFlash, SavesAreBatchedAndWrittenAtomically) {
    const fs::path save = folder.path() / "aw_bios_flash.bin";
    flash->path = save.string();
    for (u32 i = 0; i < AmdFlash::kProgramsPerSave - 1; ++i) program(i, 0x00);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(flash->state.pending_programs, 4095u);
    program(0x5000, 0x00);
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(flash->flushes, 1u);
    EXPECT_EQ(flash->state.pending_programs, 0u);
    EXPECT_EQ(TempFolder::read(save), std::string(reinterpret_cast<const char*>(flash->state.data), AmdFlash::kSize));
    EXPECT_FALSE(fs::exists(save.string() + ".tmp"));

    // A reset saves only when something changed.
    flash->write8(0, 0xF0);
    EXPECT_EQ(flash->flushes, 1u);
    program(0x6000, 0x00);
    flash->write8(0, 0xF0);
    EXPECT_EQ(flash->flushes, 2u);

    // Every erase saves at once.
    sector_erase(0x0);
    EXPECT_EQ(flash->flushes, 3u);
    EXPECT_EQ(TempFolder::read(save)[0x10], '\xFF');
}

TEST_F(BiosFlash, ReplayPlaybackHoldsTheSaveFileBack) {
    const fs::path save = folder.path() / "aw_bios_flash.bin";
    flash->path = save.string();
    tavun::tavun_replay_flash_set_suspended(true);
    sector_erase(0);
    program(0x10, 0x00);
    EXPECT_EQ(flash->state.data[0x10], 0x00);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(flash->state.dirty, 1);
    tavun::tavun_replay_flash_set_suspended(false);
    flash->write8(0, 0xF0);
    EXPECT_EQ(TempFolder::read(save)[0x10], '\0');
}

TEST_F(BiosFlash, FailedSaveStaysDirtyAndTheDestructorSaves) {
    const fs::path save = folder.path() / "sub" / "aw_bios_flash.bin";
    flash->path = save.string();
    program(0x10, 0x00);
    EXPECT_FALSE(flash->flush());  // the folder does not exist yet
    EXPECT_EQ(flash->state.dirty, 1);
    fs::create_directories(save.parent_path());
    flash.reset();
    EXPECT_EQ(TempFolder::read(save)[0x10], '\0');
}

}  // namespace
