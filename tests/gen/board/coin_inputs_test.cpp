// Coin inputs and meters, the service credit switches, and the coin step switch-off, board
// program flag and software reset.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/coin_inputs.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ci = io::coin_input;
namespace is = io::io_state;
constexpr u32 kCoinStore = 0x8c0f77d4, kCoinCount = 0x8c0f8258, kCredit = 0x8c0f6e3c,
              kSharedService = 0x8c0f4fdc, kSlotService = 0x8c0f50fc;

class CoinInputs : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        mem.put_bytes(io::kCoinInputMasks, {0x01, 0x02, 0x04, 0x08});
        mem.put_bytes(io::kMeterOutMasks, {0x01, 0x02, 0x10, 0x20});
        mem.put_bytes(io::kMeterLatchMasks, {0x40, 0x80, 0x01, 0x02});
        mem.put_bytes(io::kCoinBitNumbers, {0, 1, 2, 3});
        layout(0, 0);
        mem.put32(ci::kStepEnable, 1);
        for (u32 t : {kCoinStore, kCoinCount, kCredit}) stubs.stub(t);
        // Stubbed for the handler's tests only: a run resumed at a stubbed address would enter
        // the stub, not the step under test.
        if (stub_service_steps())
            for (u32 t : {kSharedService, kSlotService}) stubs.stub(t);
    }
    virtual bool stub_service_steps() const { return true; }
    void layout(u8 slot_layout, u8 shared) {
        mem.put8(io::settings::kBase + io::settings::kSlotLayout, slot_layout);
        mem.put8(io::settings::kBase + io::settings::kSharedSlots, shared);
    }
    // One run of the handler's coin part: a sample of the switches (bit set = closed), then a
    // step while the step is enabled.
    void step(u8 closed) {
        io_regs.coins = u8(~closed & 0x0f);
        ASSERT_TRUE(run(fn_8c0f4bc8));
        if (mem.get32(ci::kStepEnable) != 0) {
            ASSERT_TRUE(run(fn_8c0f4c38));
        }
    }
    // The bit of the output bytes written by the steps so far.
    std::string meter(u8 bit) const {
        std::string out;
        for (u8 b : io_regs.output_bytes) out += (b & bit) ? '1' : '0';
        return out;
    }
};

TEST_F(CoinInputs, StartUpClearsTheStateButTheEnableAndServiceFlags) {
    mem.put_bytes(ci::kPrev, std::vector<u8>(48, 0x5a));
    ASSERT_TRUE(run(fn_8c0f4b24));
    EXPECT_EQ(mem.get_bytes(ci::kPrev, 40), std::vector<u8>(40, 0));
    EXPECT_EQ(mem.get32(ci::kStepEnable), 0x5a5a5a5au);
    EXPECT_EQ(mem.get_bytes(ci::kSlotServiceArmed, 4), std::vector<u8>(4, 0x5a));
}

TEST_F(CoinInputs, SampleInvertsTheSwitchesAndFindsEdges) {
    struct Case {
        u8 now, reg;
        u8 new_now, rise, fall;
    };
    for (const Case& c : {Case{0x00, 0x0e, 0x01, 0x01, 0x00}, Case{0x01, 0x0f, 0x00, 0x00, 0x01},
                          Case{0x03, 0x0d, 0x02, 0x00, 0x01}, Case{0x04, 0x0f, 0x00, 0x00, 0x04}}) {
        mem.put8(ci::kNow, c.now);
        io_regs.coins = c.reg;
        ASSERT_TRUE(run(fn_8c0f4bc8));
        EXPECT_EQ(mem.get8(ci::kPrev), c.now);
        EXPECT_EQ(mem.get8(ci::kNow), c.new_now);
        EXPECT_EQ(mem.get8(ci::kRise), c.rise);
        EXPECT_EQ(mem.get8(ci::kFall), c.fall);
    }
}

TEST_F(CoinInputs, AccessorsAndCoinQuery) {
    mem.put8(ci::kNow, 0x05);
    mem.put32(ci::kFault, 1);
    mem.put32(ci::kStepEnable, 7);
    for (u32 s = 1; s <= 4; ++s) {
        ctx.r[4] = s;
        ASSERT_TRUE(run(fn_8c0f4f54));
        EXPECT_EQ(ctx.r[0], (0x05u >> (s - 1)) & 1) << s;
    }
    ASSERT_TRUE(run(fn_8c0f4c14));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(run(fn_8c0f5246));
    EXPECT_EQ(ctx.r[0], 7u);
}

TEST_F(CoinInputs, HoldWatchdogFaultsAtTheThirtyFirstClosedStep) {
    struct Case {
        int closed_steps;
        bool fault;
        size_t coins;
    };
    for (const Case& c : {Case{30, false, 1}, Case{31, true, 0}}) {
        SCOPED_TRACE(c.closed_steps);
        mem.put_bytes(ci::kPrev, std::vector<u8>(0x2c, 0));
        mem.put32(ci::kStepEnable, 1);
        mem.put8(io::kSvcSuppress, 1);
        stubs.calls.clear();
        for (int i = 0; i < c.closed_steps; ++i) {
            step(0x01);
            EXPECT_EQ(mem.get32(ci::kFault), (c.fault && i == 30) ? 1u : 0u) << i;
        }
        step(0x00);
        EXPECT_EQ(mem.get32(ci::kFault), c.fault ? 1u : 0u);
        EXPECT_EQ(mem.get32(ci::kStepEnable), c.fault ? 0u : 1u);
        EXPECT_EQ(mem.get8(io::kSvcSuppress), c.fault ? 0 : 1);
        EXPECT_EQ(stubs.calls_to(kCoinStore).size(), c.coins);
    }
}

TEST_F(CoinInputs, ACoinIsAccountedInOrderAndPaysOneMeterPulse) {
    step(0x01);
    step(0x00);
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls)
        if (c.target != kSharedService) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kCoinStore, kCoinCount, kCredit}));
    EXPECT_EQ(stubs.calls_to(kCredit)[0].r[1], 0u);
    for (int i = 0; i < 20; ++i) step(0x00);
    // The idle step of the coin's own step starts the pulse; it is output from the next step on.
    EXPECT_EQ(meter(0x01), "0011111100000000000000");
}

TEST_F(CoinInputs, TwoQuickCoinsOweTwoPulsesSixOnSevenOff) {
    step(0x01);
    step(0x00);
    step(0x01);
    step(0x00);
    for (int i = 0; i < 22; ++i) step(0x00);
    EXPECT_EQ(meter(0x01), "00111111000000011111100000");
    EXPECT_EQ(mem.get8(ci::kMeterPending), 0);
}

TEST_F(CoinInputs, FourSlotLayoutDrivesSlotsTwoAndThreeOnTheLatch) {
    layout(2, 0);
    std::string latch;
    step(0x04);
    latch += (io_regs.output_latch & 0x01) ? '1' : '0';
    step(0x00);
    latch += (io_regs.output_latch & 0x01) ? '1' : '0';
    for (int i = 0; i < 14; ++i) {
        step(0x00);
        latch += (io_regs.output_latch & 0x01) ? '1' : '0';
    }
    // Set through the pulse and the gap (12 steps), cleared at the idle steps.
    EXPECT_EQ(latch, "0011111111111100");
    EXPECT_EQ(meter(0x10), std::string(16, '0'));
    EXPECT_EQ(stubs.calls_to(kCoinStore).at(0).r[0], 2u);
}

TEST_F(CoinInputs, TwoSlotLayoutNeitherCountsNorWatchesSlotsTwoAndThree) {
    for (int i = 0; i < 40; ++i) step(0x0c);
    step(0x00);
    EXPECT_TRUE(stubs.calls_to(kCoinStore).empty());
    EXPECT_EQ(mem.get32(ci::kFault), 0u);
    EXPECT_EQ(mem.get8(ci::kHold + 2), 0);
}

TEST_F(CoinInputs, TheServiceStepFollowsTheLayout) {
    struct Case {
        u8 slot_layout, shared;
        u32 step;
    };
    for (const Case& c : {Case{0, 1, kSharedService}, Case{2, 0, kSharedService}, Case{2, 1, kSlotService}}) {
        layout(c.slot_layout, c.shared);
        stubs.calls.clear();
        step(0x00);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.step);
    }
}

TEST_F(CoinInputs, MeterPendingWrapsAtTwoHundredFiftySix) {
    mem.put8(ci::kMeterPending, 255);
    mem.put8(ci::kMeterOn, 3);
    step(0x01);
    step(0x00);
    EXPECT_EQ(mem.get8(ci::kMeterPending), 0);
}

TEST_F(CoinInputs, CoinStepOffAndFlags) {
    mem.put32(ci::kStepEnable, 1);
    mem.put8(io::kSvcSuppress, 1);
    mem.put8(io::kSvcArmed, 1);
    ASSERT_TRUE(run(fn_8c0f4ed0));
    ASSERT_EQ(mem.stores.size(), 4u);
    EXPECT_EQ(mem.stores[0].address, ci::kStepEnable);
    EXPECT_EQ(mem.stores[1].address, io::kSvcSuppress);
    EXPECT_EQ(mem.stores[2].address, io::kSvcArmed);
    EXPECT_EQ(mem.stores[3].address, io::kSvcUnused);
    EXPECT_EQ(mem.get8(io::kSvcUnused), 1);

    mem.put32(io::kBoardProgramActive, 0x33);
    ASSERT_TRUE(run(fn_8c0f8cf2));
    EXPECT_EQ(ctx.r[0], 0x33u);
    EXPECT_EQ(ctx.r[1], io::kBoardProgramActive);
    ASSERT_TRUE(run(fn_8c0f8ce8));
    ASSERT_TRUE(run(fn_8c0f8cf2));
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(CoinInputs, ARefusedSoftwareResetReturnsWithItsRegisters) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0f65e8));
    EXPECT_EQ(sfres.refused, (std::vector<u32>{0x7611}));
    EXPECT_EQ(ctx.r[2], 0xa05f6890u);
    EXPECT_EQ(ctx.r[3], 0x7611u);
    expect_kept(before, {2, 3});
}

// Service switches, frame by frame: each frame sets the system and slot-button words, then one
// service step runs.
struct Frame {
    u32 held, released;       // system words (0x2000 service, 0x4000 test)
    u32 slot_held, slot_rel;  // bit 0x8000 of the slot's port record, for slot `slot`
    int grant;                // the slot granted in this frame, or -1
};

class ServiceSwitches : public CoinInputs {
protected:
    bool stub_service_steps() const override { return false; }
    void play(sh4::GuestFn fn, u32 slot, const std::vector<Frame>& frames) {
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Frame& fr = frames[i];
            mem.put32(is::kBase + is::kSysHeld, fr.held);
            mem.put32(is::kBase + is::kSysReleased, fr.released);
            mem.put32(io::port_record::kBase + 24 * slot + io::port_record::kHeld, fr.slot_held);
            mem.put32(io::port_record::kBase + 24 * slot + io::port_record::kReleased, fr.slot_rel);
            stubs.calls.clear();
            ASSERT_TRUE(run(fn));
            const auto grants = stubs.calls_to(kCredit);
            if (fr.grant < 0) {
                EXPECT_TRUE(grants.empty());
            } else {
                ASSERT_EQ(grants.size(), 1u);
                EXPECT_EQ(grants[0].r[0], u32(fr.grant));
                EXPECT_EQ(grants[0].r[1], 1u);
            }
        }
    }
    void SetUp() override {
        CoinInputs::SetUp();
        for (u32 a : {io::kSvcSuppress, io::kSvcArmed, io::kSvcSecondArmed}) mem.put8(a, 0);
    }
};

constexpr u32 S = 0x2000, T = 0x4000, B = 0x8000;

TEST_F(ServiceSwitches, SharedServiceAloneCreditsSlotZeroOnRelease) {
    play(fn_8c0f4fdc, 0, {{S, 0, 0, 0, -1}, {S, 0, 0, 0, -1}, {0, S, 0, 0, 0}, {0, 0, 0, 0, -1}});
}

TEST_F(ServiceSwitches, SharedTestWhileServiceHeldCreditsSlotOneEachTime) {
    play(fn_8c0f4fdc, 0,
         {{S, 0, 0, 0, -1}, {S | T, 0, 0, 0, -1}, {S, T, 0, 0, 1}, {S | T, 0, 0, 0, -1}, {S, T, 0, 0, 1},
          {0, S, 0, 0, -1}});
}

TEST_F(ServiceSwitches, SharedTestAloneThenServiceAlone) {
    play(fn_8c0f4fdc, 0, {{T, 0, 0, 0, -1}, {0, T, 0, 0, -1}, {S, 0, 0, 0, -1}, {0, S, 0, 0, 0}});
    EXPECT_EQ(mem.get8(io::kSvcSuppress), 0);
}

TEST_F(ServiceSwitches, AReleaseSeenByTwoStepsGrantsOnce) {
    play(fn_8c0f4fdc, 0, {{S, 0, 0, 0, -1}, {0, S, 0, 0, 0}, {0, S, 0, 0, -1}});
}

TEST_F(ServiceSwitches, PerSlotButtonReleasedWhileServiceHeld) {
    for (u32 slot : {0u, 3u}) {
        SCOPED_TRACE(slot);
        play(fn_8c0f50fc, slot,
             {{S, 0, 0, 0, -1}, {S, 0, B, 0, -1}, {S, 0, 0, B, int(slot)}, {0, S, 0, 0, -1}});
        EXPECT_EQ(mem.get8(ci::kSlotServiceArmed + slot), 0);
    }
}

TEST_F(ServiceSwitches, PerSlotButtonAloneGrantsNothingAndClearsSuppress) {
    play(fn_8c0f50fc, 1, {{0, 0, B, 0, -1}, {0, 0, 0, B, -1}, {S, 0, 0, 0, -1}, {0, S, 0, 0, -1}});
    EXPECT_EQ(mem.get8(io::kSvcSuppress), 0);
}

TEST_F(ServiceSwitches, ACoinFaultStopsBothSteps) {
    mem.put32(ci::kFault, 1);
    mem.put8(ci::kSlotServiceArmed, 1);
    const auto before = mem.snapshot();
    play(fn_8c0f4fdc, 0, {{S, T, 0, 0, -1}, {0, S, 0, 0, -1}});
    play(fn_8c0f50fc, 0, {{S, 0, 0, B, -1}});
    for (const ByteChange& c : mem.diff(before))
        EXPECT_TRUE(c.address >= io::port_record::kBase) << std::hex << c.address;
}

}  // namespace
}  // namespace orvex::gen::test
