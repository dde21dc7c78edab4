// The sound driver start against a stand-in driver: the image goes to sound RAM, the ARM7 runs
// it once released from reset, and the start waits until it shows "DMPD", a status of 10 and
// "EXEC"; then the library closes.
#include <gtest/gtest.h>

#include <cstring>

#include "arm7_program_stand_in_driver.h"
#include "devices/arm7.h"
#include "gen/records/sound_driver_block.h"
#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_library.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace drv = sound::driver_block;

constexpr u32 kGetSrc = 0x8c032360, kHold = 0x8c031d6c, kFill = 0x8c0328fc,
              kXferParams = 0x8c032480, kXferStart = 0x8c0320dc, kInfoCopy = 0x8c0335ac,
              kRelease = 0x8c031ddc, kGetCallback = 0x8c0322d8, kSetXferCallback = 0x8c032450,
              kComplete = 0x8c031fe8, kG2Read = 0x8c03a4a0, kStop = 0x8c0333a0,
              kRemove = 0x8c0394b4, kChannelRelease = 0x8c03a45c;
constexpr u32 kBlock = kMemoryBlockTable + 5 * memory_block::kRecordSize;
constexpr u32 kDriver = 0x8c280000;

// Sound RAM as the ARM7 sees it; the driver writes no registers.
class SoundRamBus : public aica::ArmBus {
public:
    explicit SoundRamBus(std::vector<u8>& ram) : ram_(ram) {}
    u8* aram() override { return ram_.data(); }
    u32 arm_reg_read(u32, u32) override { return 0; }
    void arm_reg_write(u32, u32, u32) override {}

private:
    std::vector<u8>& ram_;
};

class SoundDriverOnArm : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library(false);
        set_field(kErrorCallback, 0);
        stubs.allow(0x8c033538);  // the status read, translated
        aica.assign(kSoundRamSize, 0xa5);
        for (u32 a : {kXferParams, kSetXferCallback, kComplete, kStop, kRemove, kChannelRelease})
            stubs.stub(a, returns(0));
        StubResult get;
        get.r0 = 0;
        get.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], kDriver); };
        stubs.stub(kGetSrc, get);
        StubResult callback;
        callback.r0 = 0;
        callback.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], 0);
            m.write32(c.r[6], 0);
        };
        stubs.stub(kGetCallback, callback);
        StubResult hold;
        hold.action = [this](sh4::Ctx&, Memory&) { core.set_enabled(false); };
        stubs.stub(kHold, hold);
        StubResult fill;
        fill.action = [this](sh4::Ctx&, Memory&) { std::fill(aica.begin(), aica.end(), 0); };
        stubs.stub(kFill, fill);
        // The transfer moves the image (the block after its 32-byte header) to offset 0.
        StubResult transfer;
        transfer.r0 = 0;
        transfer.action = [this](sh4::Ctx&, Memory& m) {
            for (u32 n = 0; n < image_size; ++n) aica[n] = m.read8(kDriver + 32 + n);
        };
        stubs.stub(kXferStart, transfer);
        StubResult info;
        info.action = [this](sh4::Ctx&, Memory&) {
            set_field(kDriverInfo, 0x20);
            set_field(kMailboxOffset, aica_word(0x20 + 168));
        };
        stubs.stub(kInfoCopy, info);
        StubResult release;
        release.action = [this](sh4::Ctx&, Memory&) {
            core.reset();
            core.set_enabled(true);
            released = true;
        };
        stubs.stub(kRelease, release);
        // A sound-RAM read lets the ARM7 run a slice first.
        StubResult read;
        read.r0 = 0;
        read.action = [this](sh4::Ctx& c, Memory& m) {
            if (core.enabled) core.run(1000);
            ++sound_reads;
            for (u32 n = 0; n < c.r[6] * c.r[7]; ++n) m.write8(c.r[5] + n, aica.at(c.r[4] - kSoundRam + n));
        };
        stubs.stub(kG2Read, read);
        // The driver block: header, then the assembled image.
        const auto& program = arm7_programs::kstand_in_driver;
        image_size = u32(program.size);
        mem.record(kDriver).word(drv::kTag, drv::kTagWord).word(drv::kSize, image_size + 32);
        mem.put8(kDriver + drv::kHeaderVersion, 2);
        mem.put8(kDriver + drv::kFormatVersion, 2);
        for (u32 n = 0; n < image_size; ++n) mem.put8(kDriver + 32 + n, program.image[n]);
    }

    SoundRamBus bus{aica};
    aica::Arm7 core{bus};
    u32 image_size = 0;
    u32 sound_reads = 0;
    bool released = false;
};

TEST_F(SoundDriverOnArm, StartWaitsForTheRunningDriverThenCloses) {
    core.set_enabled(false);
    fill_registers();
    ctx.r[4] = kBlock;
    ASSERT_TRUE(run(fn_8c01d33c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(released);
    EXPECT_EQ(mem.get32(kDriverStarted), 1u);
    EXPECT_EQ(aica_word(0x1000 + 24), 10u);
    EXPECT_EQ(aica_word(0x20 + 216), drv::kRunMarkerRunning);
    EXPECT_EQ(core.pc, arm7_programs::kstand_in_driver.label("done"));
    // It waited: the status was read while "DMPD", then while it climbed.
    EXPECT_GT(sound_reads, 10u);

    fill_registers();
    ASSERT_TRUE(run(fn_8c01d598));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kStop).size(), 1u);
    EXPECT_EQ(mem.get32(kSystemPointer), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
