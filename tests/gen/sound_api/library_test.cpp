// The sound library's life cycle: open, close and driver start.
#include <gtest/gtest.h>

#include "gen/records/sound_driver_block.h"
#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_library.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace drv = sound::driver_block;

constexpr u32 kInit = 0x8c0337b4, kRegister = 0x8c0390fc, kStop = 0x8c0333a0, kHold = 0x8c031d6c,
              kFill = 0x8c0328fc, kRemove = 0x8c0394b4, kChannelRelease = 0x8c03a45c,
              kGetSrc = 0x8c032360, kXferParams = 0x8c032480, kXferStart = 0x8c0320dc,
              kInfoCopy = 0x8c0335ac, kRelease = 0x8c031ddc, kStatus = 0x8c033538,
              kWordRead = 0x8c03293c, kGetCallback = 0x8c0322d8, kSetXferCallback = 0x8c032450,
              kComplete = 0x8c031fe8;
constexpr u32 kRegistration = 0x8c2f0040;
constexpr u32 kChannel = 0x8c2f0080;
constexpr u32 kErrAlreadyOpen = 0x0d000002;

class SoundLibrary : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        StubResult init;
        init.r0 = 0;
        init.action = [this](sh4::Ctx& c, Memory& m) {
            masks.push_back(kernel::imask(c));
            m.write32(kSystemPointer, kSystem);
            for (u32 n = 0; n < kSystemSize; n += 4) m.write32(kSystem + n, 0xffffffff);
            m.write32(kSystem + kTransferChannel, kChannel);
            m.write32(kSystem + kErrorCallback, 0);
            m.write32(kDriverStarted, 0);
        };
        stubs.stub(kInit, init);
        StubResult reg;
        reg.r0 = kRegistration;
        reg.action = [this](sh4::Ctx& c, Memory&) { masks.push_back(kernel::imask(c)); };
        stubs.stub(kRegister, reg);
        for (u32 a : {kStop, kHold, kFill, kRemove, kChannelRelease, kXferParams, kXferStart,
                      kInfoCopy, kRelease, kSetXferCallback, kComplete})
            stubs.stub(a, returns(0));
    }
    std::vector<u32> masks;
};

TEST_F(SoundLibrary, OpenCreatesTheStateAndHooksTheInterrupt) {
    struct Case {
        const char* name;
        bool open;
        u32 code;
    };
    const Case cases[] = {{"closed", false, 0}, {"already open", true, kErrAlreadyOpen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        set_field(kIrqHandlerId, 0x77);
        set_field(kErrorCallback, 0);
        stubs.calls.clear();
        masks.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d4ec));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        if (c.code == 0) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kInit, kRegister}));
            const StubCall& reg = stubs.calls[1];
            EXPECT_EQ(reg.r[0], 0x900u);
            EXPECT_EQ(reg.r[1], 0x8c033740u);
            EXPECT_EQ(reg.r[2], 0x60u);
            EXPECT_EQ(reg.r[3], 0u);
            EXPECT_EQ(field(kIrqHandlerId), kRegistration);
            EXPECT_EQ(masks, (std::vector<u32>{15, 15}));
        } else {
            EXPECT_TRUE(call_targets().empty());
            EXPECT_EQ(field(kIrqHandlerId), 0x77u);
            expect_reported(0x8c01d4ec, kErrAlreadyOpen);
        }
    }
}

TEST_F(SoundLibrary, CloseTearsDownWhetherOrNotTheDriverRuns) {
    struct Case {
        const char* name;
        bool open;
        bool running;
        std::vector<u32> calls;
        u32 code;
    };
    const Case cases[] = {
        {"driver running", true, true, {kStop, kHold, kFill, kRemove, kChannelRelease}, 0},
        {"driver stopped", true, false, {kHold, kFill, kRemove, kChannelRelease}, 0},
        {"library closed", false, false, {}, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, 0);
        if (c.open) open_library(c.running);
        set_field(kIrqHandlerId, kRegistration);
        set_field(kTransferChannel, kChannel);
        set_field(kErrorCallback, 0);
        mem.put32(kLastErrorCode, 0);
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d598));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(kSystemPointer), 0u);
        if (c.code == 0) {
            const StubCall fill = stubs.calls_to(kFill).at(0);
            EXPECT_EQ(fill.r[0], 0u);
            EXPECT_EQ(fill.r[1], kSoundRamSize);
            EXPECT_EQ(stubs.calls_to(kRemove).at(0).r[0], kRegistration);
            EXPECT_EQ(stubs.calls_to(kChannelRelease).at(0).r[0], kChannel);
            for (u32 n = 0; n < kSystemSize; n += 4) ASSERT_EQ(field(n), 0xffffffffu) << n;
            EXPECT_EQ(mem.get32(kDriverStarted), 0u);
        } else {
            expect_reported(0x8c01d598, kErrNotOpen);
        }
    }
}

TEST_F(SoundLibrary, OpenAfterCloseStartsAfresh) {
    mem.put32(kSystemPointer, 0);
    ASSERT_TRUE(run(fn_8c01d4ec));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_TRUE(run(fn_8c01d598));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_TRUE(run(fn_8c01d598));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    ASSERT_TRUE(run(fn_8c01d4ec));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kSystemPointer), kSystem);
    EXPECT_EQ(field(kIrqHandlerId), kRegistration);
    EXPECT_EQ(stubs.calls_to(kInit).size(), 2u);
}

class SoundDriverStart : public SoundLibrary {
protected:
    static constexpr u32 kBlock = kMemoryBlockTable + 5 * memory_block::kRecordSize;
    static constexpr u32 kDriver = 0x8c280000;
    static constexpr u32 kImageSize = 0x1000;
    static constexpr u32 kInfo = 0x20;

    void SetUp() override {
        SoundLibrary::SetUp();
        open_library(false);
        set_field(kErrorCallback, 0);
        set_field(kDriverInfo, kInfo);
        StubResult get;
        get.r0 = 0;
        get.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], kDriver); };
        stubs.stub(kGetSrc, get);
        StubResult cb;
        cb.r0 = 0;
        cb.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], 0x8c0b0000);
            m.write32(c.r[6], 0x4242);
        };
        stubs.stub(kGetCallback, cb);
        arm_driver_side();
    }
    // Status reads: "DMPD" twice, 7, then 3, 9 and 10; the marker twice 0, then "EXEC".
    void arm_driver_side() {
        running_at_status.clear();
        std::vector<StubResult> status;
        for (u32 v : {drv::kStatusPreparing, drv::kStatusPreparing, 7u, 3u, 9u, 10u}) {
            StubResult s;
            s.r0 = 0;
            s.action = [this, v](sh4::Ctx& c, Memory& m) {
                running_at_status.push_back(m.read32(kDriverStarted));
                m.write32(c.r[4], v);
            };
            status.push_back(s);
        }
        stubs.script(kStatus, status);
        std::vector<StubResult> marker;
        for (u32 v : {0u, 0u, drv::kRunMarkerRunning}) {
            StubResult s;
            s.r0 = 0;
            s.action = [v](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], v); };
            marker.push_back(s);
        }
        stubs.script(kWordRead, marker);
    }
    void lay_driver(u32 tag, u8 header_version, u8 format_version, u8 major, u8 minor, u8 patch) {
        mem.record(kDriver).word(drv::kTag, tag).word(drv::kSize, kImageSize + 32);
        mem.put8(kDriver + drv::kHeaderVersion, header_version);
        mem.put8(kDriver + drv::kFormatVersion, format_version);
        mem.put8(kDriver + drv::kVersionMajor, major);
        mem.put8(kDriver + drv::kVersionMinor, minor);
        mem.put8(kDriver + drv::kVersionPatch, patch);
    }
    std::vector<u32> running_at_status;
};

TEST_F(SoundDriverStart, HeaderAndVersionChecks) {
    struct Case {
        const char* name;
        u32 tag;
        u8 header, format, major, minor, patch;
        u32 code;
    };
    const Case cases[] = {
        {"lowest accepted version", drv::kTagWord, 2, 2, 2, 0x50, 0, 0},
        {"highest accepted version", drv::kTagWord, 2, 2, 2, 0xff, 0xff, 0},
        {"minor just too old", drv::kTagWord, 2, 2, 2, 0x4f, 0xff, 0x0b000002},
        {"major 3", drv::kTagWord, 2, 2, 3, 0, 0, 0x0b000002},
        {"negative major", drv::kTagWord, 2, 2, 0xfe, 0x60, 0, 0x0b000002},
        {"format version 1", drv::kTagWord, 2, 1, 2, 0x60, 0, 0x0b000002},
        {"header version 1", drv::kTagWord, 1, 2, 2, 0x60, 0, 0x0b000002},
        {"wrong tag", 0x56524453 ^ 0x20, 2, 2, 2, 0x60, 0, 0x09000101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_driver(c.tag, c.header, c.format, c.major, c.minor, c.patch);
        arm_driver_side();
        stubs.calls.clear();
        mem.put32(kDriverStarted, 0);
        mem.put32(kLastErrorCode, 0);
        fill_registers();
        ctx.r[4] = kBlock;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d33c));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        if (c.code != 0) {
            EXPECT_EQ(call_targets(), std::vector<u32>{kGetSrc});
            EXPECT_EQ(mem.get32(kDriverStarted), 0u);
            expect_reported(0x8c01d33c, c.code);
        } else {
            EXPECT_EQ(mem.get32(kDriverStarted), 1u);
        }
    }
}

TEST_F(SoundDriverStart, LoadsStartsAndWaitsForTheDriver) {
    lay_driver(drv::kTagWord, 2, 2, 2, 0x60, 1);
    fill_registers();
    ctx.r[4] = kBlock;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01d33c));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    std::vector<u32> expected = {kGetSrc, kHold, kFill, kXferParams, kXferStart, kInfoCopy, kRelease};
    for (int n = 0; n < 6; ++n) expected.push_back(kStatus);
    for (int n = 0; n < 3; ++n) expected.push_back(kWordRead);
    for (u32 t : {kGetCallback, kSetXferCallback, kComplete}) expected.push_back(t);
    EXPECT_EQ(call_targets(), expected);
    EXPECT_EQ(running_at_status, std::vector<u32>(6, 1));

    const StubCall params = stubs.calls_to(kXferParams).at(0);
    EXPECT_EQ(params.r[0], kBlock);
    EXPECT_EQ(params.r[1], kDriver + 32);
    EXPECT_EQ(params.r[2], kImageSize);
    EXPECT_EQ(params.r[3], 0xffffffffu);
    EXPECT_EQ(params.stack[0], 0u);
    const StubCall start = stubs.calls_to(kXferStart).at(0);
    EXPECT_EQ(start.r[0], kBlock);
    EXPECT_EQ(start.r[1], 0u);
    const StubCall fill = stubs.calls_to(kFill).at(0);
    EXPECT_EQ(fill.r[0], 0u);
    EXPECT_EQ(fill.r[1], kSoundRamSize);
    for (const StubCall& read : stubs.calls_to(kWordRead)) EXPECT_EQ(read.r[0], kInfo + 216);
    const StubCall restore = stubs.calls_to(kSetXferCallback).at(0);
    EXPECT_EQ(restore.r[0], kBlock);
    EXPECT_EQ(restore.r[1], 0x8c0b0000u);
    EXPECT_EQ(restore.r[2], 0x4242u);
    EXPECT_EQ(stubs.calls_to(kComplete).at(0).r[0], kBlock);
}

TEST_F(SoundDriverStart, NullBlockTouchesNothing) {
    fill_registers();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c01d33c));
    EXPECT_EQ(ctx.r[0], kErrNullHandle);
    EXPECT_TRUE(call_targets().empty());
    expect_reported(0x8c01d33c, kErrNullHandle);
}

}  // namespace
}  // namespace orvex::gen::test
