// The board I/O interrupt: start-up, the handler's steps and their order, the fault timers, the
// shutdown, and the board hooks; then the handler run tick by tick with coin pulses scripted on
// the coin register.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_irq.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ci = io::coin_input;
namespace st = io::state;
namespace bk = io::bookkeeping;
constexpr u32 kDepth = 0x8c022a66, kDepthWord = 0x8c039ccc;
constexpr u32 kSample = 0x8c0f4bc8, kStep = 0x8c0f4c38, kFault = 0x8c0f4c14, kResetTimer = 0x8c0f5e94,
              kTick = 0x8c0f64e6, kPlayStep = 0x8c0f5e38, kAcceptance = 0x8c0f5ebc, kSaves = 0x8c1024d4,
              kCombined = 0x8c1033e8, kHook = 0x8c300000;

class BoardIrq : public BoardTest {};

TEST_F(BoardIrq, HandlerStepsInOrder) {
    struct Case {
        const char* name;
        u32 depth, enable, fault;
        u8 combined;
        u32 hook;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"depth 2 does nothing", 2, 1, 1, 4, kHook, {kDepth}},
        {"depth 0 does nothing", 0, 1, 0, 0, 0, {kDepth}},
        {"plain tick", 1, 1, 0, 3, 0,
         {kDepth, kSample, kStep, kFault, kTick, kPlayStep, kAcceptance, kSaves}},
        {"step off, fault, combined, hook", 1, 0, 1, 4, kHook,
         {kDepth, kSample, kFault, kResetTimer, kTick, kPlayStep, kAcceptance, kSaves, kCombined, kHook}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kDepth, returns(c.depth));
        stubs.stub(kFault, returns(c.fault));
        for (u32 t : {kSample, kStep, kResetTimer, kTick, kPlayStep, kAcceptance, kSaves, kCombined, kHook})
            stubs.stub(t);
        mem.put32(ci::kStepEnable, c.enable);
        mem.put8(ci::kCombinedPortCount, c.combined);
        mem.put32(io::kBoardIrqHook, c.hook);
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f5d20));
        std::vector<u32> calls;
        for (const StubCall& s : stubs.calls) calls.push_back(s.target);
        EXPECT_EQ(calls, c.calls);
        if (c.hook) {
            // The hook sees r4-r7 as they stand.
            const StubCall& hook = stubs.calls.back();
            EXPECT_EQ((std::vector<u32>{hook.r[0], hook.r[1], hook.r[2], hook.r[3]}),
                      (std::vector<u32>{before.r[4], before.r[5], before.r[6], before.r[7]}));
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(BoardIrq, PlayTimeStepCountsAndRunsTheRecordService) {
    struct Case {
        u32 active, board_program;
        u32 play;
        bool writer, service;
    };
    for (const Case& c : {Case{0, 0, 5, false, true}, Case{1, 0, 6, true, true}, Case{1, 1, 6, true, false},
                          Case{0, 1, 5, false, false}}) {
        mem.put32(io::kGameActive, c.active);
        mem.put32(io::kBoardProgramActive, c.board_program);
        mem.put32(io::time_record::kBase + 8, 5);
        stubs.stub(0x8c100de4);
        stubs.stub(0x8c10072c);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0f5e38));
        EXPECT_EQ(mem.get32(io::time_record::kBase + 8), c.play);
        EXPECT_EQ(stubs.calls_to(0x8c100de4).size(), c.writer ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(0x8c10072c).size(), c.service ? 1u : 0u);
    }
}

TEST_F(BoardIrq, FaultResetTimerRequestsTheResetFromTheTwoHundredFortiethRun) {
    mem.put8(io::kFaultResetCount, 0);
    for (int i = 1; i <= 239; ++i) ASSERT_TRUE(run(fn_8c0f5e94));
    EXPECT_TRUE(sfres.refused.empty());
    ASSERT_TRUE(run(fn_8c0f5e94));
    EXPECT_EQ(sfres.refused.size(), 1u);
    // Refused: every later run asks again until the byte wraps.
    for (int i = 241; i <= 256; ++i) ASSERT_TRUE(run(fn_8c0f5e94));
    EXPECT_EQ(mem.get8(io::kFaultResetCount), 0);
    EXPECT_EQ(sfres.refused.size(), 16u);
}

TEST_F(BoardIrq, FaultClearingTimer) {
    mem.put16(io::kFaultClearCount, 0);
    mem.put32(ci::kFault, 1);
    mem.put32(ci::kStepEnable, 0);
    for (int i = 1; i <= 239; ++i) ASSERT_TRUE(run(fn_8c0f4fa0));
    EXPECT_EQ(mem.get32(ci::kFault), 1u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 0u);
    EXPECT_EQ(mem.get16(io::kFaultClearCount), 239);
    ASSERT_TRUE(run(fn_8c0f4fa0));
    EXPECT_EQ(mem.get32(ci::kFault), 0u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 1u);
    EXPECT_EQ(mem.get16(io::kFaultClearCount), 0);
    // With the fault standing the enable is left alone.
    mem.put32(ci::kFault, 1);
    mem.put32(ci::kStepEnable, 0);
    ASSERT_TRUE(run(fn_8c0f4eec));
    EXPECT_EQ(mem.get32(ci::kStepEnable), 0u);
}

TEST_F(BoardIrq, StartUpRegistersFirstThenLoads) {
    const std::vector<u32> order = {0x8c1024c6, 0x8c1006f4, 0x8c0229ca, 0x8c0fd058, 0x8c0fd31e, 0x8c0f6aa4,
                                    0x8c0f4b24, 0x8c102a24, 0x8c102c30, 0x8c100d42, 0x8c1024bc, 0x8c1006e2};
    for (u32 t : order) stubs.stub(t);
    stubs.stub(0x8c0229ca, returns(7));
    stubs.stub(0x8c102a24, returns(1));
    mem.put32(io::kBoardIrqHook, 5);
    mem.put32(io::kVblankInputHook, 5);
    mem.put32(io::kMappingWord, 5);
    ASSERT_TRUE(run(fn_8c0f6084));
    std::vector<u32> calls;
    for (const StubCall& s : stubs.calls) calls.push_back(s.target);
    EXPECT_EQ(calls, order);
    const StubCall reg = stubs.calls_to(0x8c0229ca)[0];
    EXPECT_EQ((std::vector<u32>{reg.r[0], reg.r[1], reg.r[2], reg.r[3]}),
              (std::vector<u32>{0x900, 0x8c0f5d20, 0x10, 0}));
    EXPECT_EQ(stubs.calls_to(0x8c0fd058)[0].r[0], 0x2000u);
    EXPECT_EQ(stubs.calls_to(0x8c102a24)[0].r[0], 0xe0u);
    EXPECT_EQ(stubs.calls_to(0x8c102c30)[0].r[0], 0x240u);
    EXPECT_EQ(mem.get32(io::kIrqHandle), 7u);
    EXPECT_EQ(mem.get32(io::kTimeLoadResult), 1u);
    EXPECT_EQ(mem.get32(io::kBoardIrqHook), 0u);
    EXPECT_EQ(mem.get32(io::kVblankInputHook), 0u);
    EXPECT_EQ(mem.get32(io::kMappingWord), 0u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 1u);
}

TEST_F(BoardIrq, ShutdownRemovesCallbackAndHandler) {
    for (u32 t : {0x8c038c14u, 0x8c022a20u, 0x8c0fd07au}) stubs.stub(t);
    mem.put32(io::kIrqHandle, 9);
    mem.put32(io::kGameActive, 1);
    ASSERT_TRUE(run(fn_8c0f6160));
    EXPECT_EQ(mem.get32(io::kGameActive), 0u);
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c038c14u);
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls[1].target, 0x8c022a20u);
    EXPECT_EQ(stubs.calls[1].r[0], 9u);
    EXPECT_EQ(stubs.calls[2].target, 0x8c0fd07au);
}

TEST_F(BoardIrq, HookWords) {
    ctx.r[4] = kHook;
    ASSERT_TRUE(run(fn_8c0f5db4));
    EXPECT_EQ(mem.get32(io::kBoardIrqHook), kHook);
    // The input callback: nothing while its hook is 0; else the hook with r4-r7 unchanged.
    mem.put32(io::kVblankInputHook, 0);
    ASSERT_TRUE(run(fn_8c0f5dc4));
    EXPECT_TRUE(stubs.calls.empty());
    stubs.stub(kHook, returns(0x42));
    mem.put32(io::kVblankInputHook, kHook);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0f5dc4));
    EXPECT_EQ(ctx.r[0], 0x42u);
    const StubCall& c = stubs.calls.at(0);
    EXPECT_EQ((std::vector<u32>{c.r[0], c.r[1], c.r[2], c.r[3]}),
              (std::vector<u32>{before.r[4], before.r[5], before.r[6], before.r[7]}));
}

TEST_F(BoardIrq, ViewValuesAreKeptBeforeTheViewSetterRuns) {
    StubResult check;
    check.action = [](sh4::Ctx&, Memory& m) {
        EXPECT_EQ(m.read32(io::kBoardViewA), 0x3fc00000u);
        EXPECT_EQ(m.read32(io::kBoardViewB), 0x40000000u);
    };
    stubs.stub(0x8c025d44, check);
    ctx.fr[4] = 1.5f;
    ctx.fr[5] = 2.0f;
    ASSERT_TRUE(run(fn_8c0f65fc));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].fr[0], 1.5f);
    EXPECT_EQ(stubs.calls[0].fr[1], 2.0f);
}

TEST_F(BoardIrq, FrameEndWaitRunsItsHookUntilTheLine) {
    struct Case {
        u32 hook;
        u16 limit;
        std::vector<u32> lines;
        size_t hook_runs;
    };
    for (const Case& c : {Case{0, 100, {0}, 0}, Case{kHook, 0, {0}, 1}, Case{kHook, 100, {50, 99, 100}, 3},
                          Case{kHook, 100, {0xffffffff, 200}, 2}}) {
        mem.put32(io::kRasterWaitHook, c.hook);
        mem.put16(io::kRasterWaitLine, c.limit);
        std::vector<StubResult> lines;
        for (u32 l : c.lines) {
            StubResult r;
            r.action = [l](sh4::Ctx& x, Memory& m) { m.write32(x.r[4], l); };
            lines.push_back(r);
        }
        stubs.script(0x8c026880, lines);
        stubs.stub(kHook);
        stubs.stub(0x8c0115b6);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0f695c));
        EXPECT_EQ(stubs.calls_to(kHook).size(), c.hook_runs);
        EXPECT_EQ(stubs.calls_to(0x8c0115b6).size(), 1u);
        EXPECT_EQ(stubs.calls.back().target, 0x8c0115b6u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

// The handler tick by tick, at interrupt depth 1, with the board's own coin, credit and
// bookkeeping code and only the backup storage stubbed.
class BoardTicks : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        stubs.allow(kDepth);
        for (u32 t : {0x8c1024d4u, 0x8c100de4u, 0x8c10072cu, 0x8c1013dcu}) stubs.stub(t);
        mem.put32(kDepthWord, 1);
        mem.put_bytes(io::kCoinInputMasks, {0x01, 0x02, 0x04, 0x08});
        mem.put_bytes(io::kMeterOutMasks, {0x01, 0x02, 0x10, 0x20});
        mem.put_bytes(io::kMeterLatchMasks, {0x40, 0x80, 0x01, 0x02});
        coin_row(4, 2, 1, 2);
        mem.put8(st::kBase + st::kSharedSlots, 1);
        mem.put8(io::settings::kBase + io::settings::kSharedSlots, 1);
        for (u32 s = 0; s < 4; ++s) mem.put8(slot(s) + st::kSetting, 4);
        mem.put8(st::kBase + st::kUnitPrice, 2);
        mem.put8(st::kBase + st::kUnitPrice + 1, 2);
        mem.put32(ci::kStepEnable, 1);
        mem.put8(io::kFaultResetCount, 0);
        mem.put32(io::kBoardProgramActive, 0);
    }
    // Ticks with coin switch 0 closed in the listed ticks.
    void ticks(int count, std::vector<int> closed) {
        for (int i = 0; i < count; ++i) {
            const bool down = std::find(closed.begin(), closed.end(), i) != closed.end();
            io_regs.coins = down ? 0x0e : 0x0f;
            ASSERT_TRUE(run(fn_8c0f5d20));
        }
    }
};

TEST_F(BoardTicks, CoinPulsesBecomeCreditsCountersAndMeterPulses) {
    ticks(30, {2, 3, 4, 10, 11});
    EXPECT_EQ(counter(bk::kCoinsBySlot), 2u);
    EXPECT_EQ(counter(bk::kCoinsTotal), 2u);
    EXPECT_EQ(mem.get16(slot(0) + st::kCredits), 1);
    EXPECT_EQ(mem.get16(slot(0) + st::kCoins), 2);
    EXPECT_EQ(counter(bk::kPaidCredits), 1u);
    EXPECT_EQ(mem.get8(st::kBase + st::kCoinEvent), 2);
    EXPECT_EQ(mem.get32(io::time_record::kBase), 30u);
    EXPECT_EQ(stubs.calls_to(0x8c1024d4).size(), 30u);
    EXPECT_EQ(stubs.calls_to(0x8c1013dc).size(), 2u);
    // Two meter pulses of six ticks on the output byte's bit 0, the acceptance bits open.
    std::string meter;
    for (size_t i = 0; i < io_regs.output_bytes.size(); i += 2) meter += (io_regs.output_bytes[i] & 1) ? '1' : '0';
    EXPECT_EQ(meter, "000000111111000000011111100000");
    EXPECT_EQ(io_regs.output_bytes.back() & 0x0c, 0x0c);
}

TEST_F(BoardTicks, AStuckSwitchFaultsAndResetsTheBoardFourSecondsLater) {
    std::vector<int> held;
    for (int i = 0; i < 40; ++i) held.push_back(i);
    ticks(40, held);
    EXPECT_EQ(mem.get32(ci::kFault), 1u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 0u);
    EXPECT_EQ(counter(bk::kCoinsTotal), 0u);
    // The fault tick (the 31st) is the first that counts; the 240th count asks for the reset.
    ticks(30 + 239 - 40, {});
    EXPECT_TRUE(sfres.refused.empty());
    ticks(1, {});
    EXPECT_EQ(sfres.refused.size(), 1u);
}

TEST_F(BoardTicks, NothingRunsAwayFromDepthOne) {
    mem.put32(kDepthWord, 2);
    ticks(5, {1, 2});
    EXPECT_EQ(mem.get32(io::time_record::kBase), 0u);
    EXPECT_TRUE(io_regs.output_bytes.empty());
    EXPECT_TRUE(stubs.calls_to(0x8c1024d4).empty());
}

// The interrupt start-up with the backup storage stubbed (its loaders give the records as a
// prepared backup area would), then ticks with coins: the coin and credit state the start-up
// restored carries on.
TEST_F(BoardTicks, StartUpRestoresTheMoneyStateThatTheTicksCarryOn) {
    for (u32 t : {0x8c1024c6u, 0x8c1006f4u, 0x8c0fd31eu, 0x8c102c30u, 0x8c100d42u, 0x8c1024bcu, 0x8c1006e2u})
        stubs.stub(t);
    stubs.allow(0x8c0fd058);
    stubs.stub(0x8c0229ca, returns(3));
    StubResult bookkeeping = returns(0);
    bookkeeping.action = [](sh4::Ctx&, Memory& m) { m.write32(bk::kBase + bk::kCoinsBySlot, 40); };
    stubs.stub(0x8c102698, bookkeeping);
    StubResult settings = returns(0);
    settings.action = [](sh4::Ctx&, Memory& m) {
        namespace se = io::settings;
        m.write8(se::kBase + se::kFreePlay, 0);
        m.write8(se::kBase + se::kSharedSlots, 1);
        for (u32 s = 0; s < 4; ++s) {
            m.write8(se::kBase + se::kSlotSetting + s, 4);
            m.write8(se::kBase + se::kSlotPrice0 + s, 2);
            m.write8(se::kBase + se::kSlotPrice1 + s, 2);
        }
        m.write8(se::kBase + se::kSlotLayout, 0);
        m.write8(se::kBase + se::kForceMode, 0);
    };
    stubs.stub(0x8c102e8c, settings);
    StubResult coins = returns(0);
    coins.action = [](sh4::Ctx&, Memory& m) {
        m.write16(io::state::slot(0) + io::state::kCoins, 3);
        m.write16(io::state::slot(0) + io::state::kCredits, 1);
    };
    stubs.stub(0x8c103212, coins);
    stubs.stub(0x8c102a24, returns(1));
    mem.put32(ci::kStepEnable, 0);
    ASSERT_TRUE(run(fn_8c0f6084));
    EXPECT_EQ(mem.get32(io::kIrqHandle), 3u);
    EXPECT_EQ(mem.get32(ci::kStepEnable), 1u);
    EXPECT_EQ(mem.get16(slot(0) + st::kCredits), 1);
    EXPECT_EQ(mem.get32(io::marks::kSlotCoin), 40u);
    // One more coin makes the fourth unit: two credits, one of them booked as paid.
    ticks(4, {1});
    EXPECT_EQ(mem.get16(slot(0) + st::kCoins), 4);
    EXPECT_EQ(mem.get16(slot(0) + st::kCredits), 2);
    EXPECT_EQ(counter(bk::kCoinsBySlot), 41u);
    EXPECT_EQ(counter(bk::kPaidCredits), 1u);
    EXPECT_EQ(mem.get32(io::kTimeLoadResult), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
