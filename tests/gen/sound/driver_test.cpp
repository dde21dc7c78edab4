// Sound driver control against a stand-in of sound RAM and of the ARM7 reset register.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_driver.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

enum : u32 {
    kQueueCountGet = 0x8c04b980, kDriverCheck = 0x8c04ccdc, kRequest80 = 0x8c01bd64,
    kRequest85 = 0x8c01bc88, kPumpWrapper = 0x8c04cd64, kTick = 0x8c0336e0,
    kStopRequest = 0x8c13e02c, kMailbox = 0x1000, kInfo = 0x20,
};

class SoundDriver : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        stub_sound_ram();
        open_library();
    }
};

TEST_F(SoundDriver, HoldAndReleaseChangeOnlyBitZero) {
    struct Case {
        GuestFn fn;
        u32 before, after;
    };
    const Case cases[] = {
        {fn_8c031d6c, 0, 1},          {fn_8c031d6c, 1, 1},
        {fn_8c031d6c, 0xfffffffe, 0xffffffff}, {fn_8c031ddc, 1, 0},
        {fn_8c031ddc, 0xffffffff, 0xfffffffe}, {fn_8c031ddc, 0x80000000, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        arm_reset = c.before;
        stubs.calls.clear();
        std::vector<u32> masks;
        fill_registers();
        const sh4::Ctx before = regs();
        StubResult seen;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(arm_reset, c.after);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        ASSERT_EQ(call_targets(), (std::vector<u32>{0x8c03a4a0, 0x8c03a60c}));
        for (const StubCall& call : stubs.calls) {
            EXPECT_EQ(call.r[2], 4u);
            EXPECT_EQ(call.r[3], 1u);
            EXPECT_EQ(call.stack[0], 1u);
            EXPECT_EQ(call.stack[1], 1u);
        }
        EXPECT_EQ(stubs.calls[0].r[0], 0xa0702c00u);
        EXPECT_EQ(stubs.calls[1].r[1], 0xa0702c00u);
        expect_kept(before, {0, 1, 4, 5, 6, 7});
    }
}

TEST_F(SoundDriver, HoldRunsMasked) {
    std::vector<u32> masks;
    StubResult s;
    s.r0 = 0;
    s.action = [&masks](sh4::Ctx& c, Memory&) { masks.push_back(kernel::imask(c)); };
    stubs.stub(0x8c03a4a0, s);
    stubs.stub(0x8c03a60c, s);
    for (GuestFn fn : {fn_8c031d6c, fn_8c031ddc}) ASSERT_TRUE(run(fn));
    EXPECT_EQ(masks, std::vector<u32>(4, 15));
}

TEST_F(SoundDriver, InformationCopy) {
    for (u32 i = kChannelSplit; i < kDriverInfoBytes + 4 + 4; ++i) mem.put8(kSystem + i, 0xee);
    set_field(kDriverHeader, 0);
    for (u32 i = 0; i < 3; ++i) aica[kInfo + i] = u8(0xa1 + i);
    for (u32 k = 0; k < 6; ++k) set_aica_word(kInfo + 160 + 4 * k, 0x1000 * (k + 1));
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0335ac));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(field(kDriverInfo), u32(kInfo));
    EXPECT_EQ(mem.get_bytes(kSystem + kDriverInfoBytes, 4), (std::vector<u8>{0xa1, 0xa2, 0xa3, 0}));
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(field(kDriverOffsets + 4 * k), 0x1000 * (k + 1)) << k;
    EXPECT_EQ(mem.get_bytes(kSystem + kChannelSplit, 3), (std::vector<u8>{48, 8, 8}));
    EXPECT_EQ(mem.get8(kSystem + kChannelsUsed), 0xee);
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    expect_kept(before, {0, 1, 4, 5});
}

TEST_F(SoundDriver, InformationCopyWithTheLibraryClosed) {
    mem.put32(kSystemPointer, 0);
    ASSERT_TRUE(run(fn_8c0335ac));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    expect_reported(0x8c0335ac, kErrNotOpen);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(SoundDriver, StatusReader) {
    constexpr u32 kOut = 0x8c300000;
    struct Case {
        const char* name;
        u32 out;
        bool open, started;
        u32 r0;
        u32 value;
        u32 out_stores;
    };
    const Case cases[] = {
        {"null address", 0, true, true, kErrNullResult, 0x12345678, 0},
        {"closed", kOut, false, true, kErrNotOpen, 0xffffffff, 2},
        {"driver stopped", kOut, true, false, kErrNotOpen, 0xffffffff, 2},
        {"running", kOut, true, true, 0, 12, 1},
    };
    set_field(kMailboxOffset, kMailbox);
    set_aica_word(kMailbox + 24, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_library(c.started);
        if (!c.open) mem.put32(kSystemPointer, 0);
        mem.put32(kOut, 0x12345678);
        mem.put32(kLastErrorCode, 0);
        mem.clear_logs();
        ctx.r[4] = c.out;
        ASSERT_TRUE(run(fn_8c033538));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kOut), c.value);
        u32 out_stores = 0;
        for (const StoreRecord& s : mem.stores)
            out_stores += s.address == kOut && s.pc == 0x8c033538;
        EXPECT_EQ(out_stores, c.out_stores);
        EXPECT_EQ(mem.get32(kLastErrorCode), c.r0);
    }
}

// The stop against a driver that answers through sound RAM: scripted poll actions at the
// wait loops' heads stand for the driver and the DMA completion.
class SoundDriverStop : public SoundDriver {
protected:
    void SetUp() override {
        SoundDriver::SetUp();
        set_field(kMailboxOffset, kMailbox);
        set_field(kDriverInfo, kInfo);
        set_field(kDmaBusy, 0);
        set_field(kRing, kRingArea);
        set_field(kRingCapacity, kRingSlots);
        set_field(kPending, 0);
        set_field(kWriteIndex, 0);
        set_field(kErrorCallback, 0);
        set_aica_word(kInfo + 216, 0x43455845);  // "EXEC"
        StubResult count;
        count.r0 = 0;
        count.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], queue_counts.empty() ? 0 : queue_counts.front());
            if (!queue_counts.empty()) queue_counts.erase(queue_counts.begin());
        };
        stubs.stub(kQueueCountGet, count);
        stubs.stub(kDriverCheck, returns(0));
        stubs.stub(kRequest80, returns(0));
        stubs.stub(kRequest85, returns(0));
        stubs.stub(kPumpWrapper, returns(0));
        StubResult tick;
        tick.r0 = 0;
        tick.action = [this](sh4::Ctx& c, Memory&) { tick_masks.push_back(kernel::imask(c)); };
        stubs.stub(kTick, tick);
        stubs.allow(0x8c031eb0);
        stubs.allow(0x8c03293c);
        hooks.poll_every_check = true;
        ctx.deadline = 0;
    }
    std::vector<u32> queue_counts;
    std::vector<u32> tick_masks;
};

TEST_F(SoundDriverStop, AnIdleDriverStopsAfterThreeRequests) {
    queue_counts = {2, 1, 0};
    aica[kMailbox] = 1;
    set_field(kDmaBusy, 1);
    // The driver takes the packet block during the second pass of the first mailbox wait, the
    // DMA ends during the first pass of its first wait, the run state changes during the third.
    int mailbox_passes = 0, dma_passes = 0, run_passes = 0;
    hooks.on_poll_at(0x8c033400, [&](sh4::Ctx&, Memory&) {
        if (++mailbox_passes == 2) aica[kMailbox] = 0;
    });
    hooks.on_poll_at(0x8c033418, [&](sh4::Ctx&, Memory& m) {
        if (++dma_passes == 1) m.write32(kSystem + kDmaBusy, 0);
    });
    hooks.on_poll_at(0x8c033480, [&](sh4::Ctx&, Memory&) {
        if (++run_passes == 3) set_aica_word(kInfo + 216, 0xffffffff);
    });
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0333a0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kDriverStarted), 0u);
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    EXPECT_EQ(mailbox_passes, 2);
    EXPECT_EQ(run_passes, 3);
    // Ticks: queue wait 3, pump 1, mailbox 3, DMA 1, pump 1, DMA 0, mailbox 1, run state 4.
    EXPECT_EQ(tick_masks, std::vector<u32>(3 + 1 + 3 + 1 + 1 + 0 + 1 + 4, 15));
    EXPECT_EQ(stubs.calls_to(kRequest80).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kRequest85).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kPumpWrapper).size(), 2u);
    // Request 0x8f reached the ring with "SEGA" in its bytes +6 to +9.
    EXPECT_EQ(field(kPending), 1u);
    EXPECT_EQ(mem.get32(kRingArea + kSlotRequest), 0x8fu);
    EXPECT_EQ(mem.get_bytes(kRingArea + kSlotRequest + 6, 4), (std::vector<u8>{'S', 'E', 'G', 'A'}));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(SoundDriverStop, Failures) {
    struct Case {
        const char* name;
        bool open;
        u32 check;
        u32 pending;
        u32 code;
        u32 requests;  // builder calls
    };
    const Case cases[] = {
        {"closed", false, 0, 0, kErrNotOpen, 0},
        {"no driver", true, kErrNoDriver, 0, kErrNoDriver, 0},
        {"driver not started", true, kErrNotOpen, 0, kErrNotOpen, 0},
        {"ring full", true, 0, 256, kErrRingFull, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_library();
        if (!c.open) mem.put32(kSystemPointer, 0);
        set_field(kPending, c.pending);
        stubs.stub(kDriverCheck, returns(c.check));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0333a0));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(0x8c0333a0, c.code);
        EXPECT_EQ(mem.get32(kDriverStarted), 1u);
        EXPECT_EQ(stubs.calls_to(kRequest80).size() + stubs.calls_to(kRequest85).size(), c.requests);
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
}

}  // namespace
}  // namespace orvex::gen::test
