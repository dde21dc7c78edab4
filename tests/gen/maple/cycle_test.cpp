// The transfer cycle: refusals of the periodic step and the collection start, the flash-mask
// time-out, the automatic commands per unit, the half switch and record roll, the NOP lead-in
// and the order of the collection walk's handler calls.
#include "gen/tavun_part_04/maple_cycle.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kHalf0 = 0xac380220, kHalf1 = 0xac383220;
constexpr u32 kReceive = 0xac374200;
constexpr u32 kLockByte = 0x8c300000;
constexpr u32 kRegs = 0xa05f6c00;
constexpr u32 kDebugPrint = 0x8c050484, kTicks = 0x8c021dfe;
constexpr u32 kPortHandling = 0x8c0513b8, kUnitHandling = 0x8c051534;

struct RegisterBlock : DeviceModel {
    u32 status = 0;
    u64 read(u32 address, u32) override { return (address & 0xff) == kRegDmaStart ? status : 0; }
    void write(u32, u32, u64) override {}
};

class Cycle : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device_model(0x005f6c00, 0x005f6d00, regs);
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
        put_state_word(kRegisterBase, kRegs);
        put_state_word(kTransferPhase, 1);
        put_state_word(kTableBase, kHalf0);
        put_state_word(kTableBase + 4, kHalf1);
        put_state_word(kTableCursor, kHalf0);
        put_state_word(kNextTicket, 1);
        put_state_word(kGapLength, 5);
        put_state_word(kSystemControl, kDefaultSystemControl);
        for (u32 u = 0; u < kUnits; ++u) {
            const u32 p = u / 6, s = u % 6;
            mem.put8(kUnitAddressTable + u, u8((p << 6) | (s == 0 ? 0x20 : 1u << (s - 1))));
            put_state_word(kReceiveBuffers + 4 * u, kReceive + 0x400 * u);
            put_state_word(kReceiveBuffers + 96 + 4 * u, kReceive + 0x6000 + 0x400 * u);
        }
        mem.put_words(kPortUnitTable, {0, 6, 12, 18});
        mem.put32(kFlashTimeoutBase, 1000);
        stubs.stub(kDebugPrint);
        stubs.stub(kTicks, returns(0x4242));
        stubs.stub(kPortHandling);
        stubs.stub(kUnitHandling);
        stubs.install();
    }
    void enable(u32 unit, u8 next, u32 functions = 1) {
        mem.put8(kState + kUnitEnable + unit, 'R');
        mem.put8(device_record(kState, unit) + kNextCommand, next);
        mem.put32(port_record(kState, unit) + kFunctions, functions);
    }
    std::vector<std::pair<u32, u32>> register_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.emplace_back(a.address & 0xff, u32(a.value));
        return out;
    }
    RegisterBlock regs;
};

TEST_F(Cycle, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 phase, status;
        u8 lock;
        u32 result;
        u32 prints;
    };
    const Case cases[] = {
        {"step: not collected", fn_8c04ffc8, 0, 0, 0, 0xfffffffd, 0},
        {"step: phase 2", fn_8c04ffc8, 2, 0, 0, 0xfffffffd, 0},
        {"step: running", fn_8c04ffc8, 1, 1, 0, 0xffffffff, 0},
        {"step: running and locked", fn_8c04ffc8, 1, 1, 0x80, 0xffffffff, 0},
        {"step: locked", fn_8c04ffc8, 1, 0, 0x80, 0xfffffffe, 1},
        {"start: nothing to collect", fn_8c05025c, 1, 0, 0, 0xfffffffd, 0},
        {"start: phase 2", fn_8c05025c, 2, 0, 0, 0xfffffffd, 0},
        {"start: running", fn_8c05025c, 0, 1, 0, 0xffffffff, 0},
        {"start: locked", fn_8c05025c, 0, 0, 0x80, 0xfffffffe, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        put_state_word(kTransferPhase, c.phase);
        regs.status = c.status;
        mem.put8(kLockByte, c.lock);
        const auto before = mem.snapshot();
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_TRUE(register_writes().empty());
        for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 64);
        EXPECT_EQ(mem.get8(kLockByte), c.lock);
        const auto prints = stubs.calls_to(kDebugPrint);
        ASSERT_EQ(prints.size(), c.prints);
        if (c.prints) EXPECT_EQ(prints[0].stack[0], 0x8c10d06cu);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Cycle, CollectionStartKeepsTheLock) {
    put_state_word(kTransferPhase, 0);
    ASSERT_TRUE(run(fn_8c05025c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kLockByte), 0x80);
}

TEST_F(Cycle, AChangedFlashMaskRewritesTheTimeOut) {
    struct Case {
        const char* name;
        u32 request, applied, base;
        std::vector<std::pair<u32, u32>> writes;
    };
    const u32 table = kHalf0 & 0x0fffffff;
    const Case cases[] = {
        {"mask 0 to 1, base 1000",
         1,
         0,
         1000,
         {{kRegDmaEnable, 0},
          {kRegSystemControl, 0xc3500007},
          {kRegDmaEnable, 1},
          {kRegTableAddress, table},
          {kRegDmaStart, 1}}},
        {"base 500: half the field",
         1,
         0,
         500,
         {{kRegDmaEnable, 0},
          {kRegSystemControl, 0x61a80007},
          {kRegDmaEnable, 1},
          {kRegTableAddress, table},
          {kRegDmaStart, 1}}},
        {"back to 0",
         0,
         1,
         500,
         {{kRegDmaEnable, 0},
          {kRegSystemControl, 0xc3500007},
          {kRegDmaEnable, 1},
          {kRegTableAddress, table},
          {kRegDmaStart, 1}}},
        {"unchanged", 1, 1, 500, {{kRegTableAddress, table}, {kRegDmaStart, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_state_word(kTransferPhase, 1);
        put_state_word(kTableHalf, 0);
        put_state_word(kTableCursor, kHalf0);
        put_state_word(kFlashMaskRequest, c.request);
        put_state_word(kFlashMask, c.applied);
        put_state_word(kSystemControlExtra, 7);
        mem.put32(kFlashTimeoutBase, c.base);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c04ffc8));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(register_writes(), c.writes);
        EXPECT_EQ(state_word(kFlashMask), c.request);
    }
}

TEST_F(Cycle, PeriodicStepQueuesRollsAndSwitchesHalves) {
    enable(0, 1);
    enable(6, 9, 0x101);
    enable(7, 9, 0x2);
    enable(12, 10);
    enable(13, 0xff);
    enable(14, 0);
    enable(18, 2);
    // Unit 19 already has the API's command; unit 20 is disabled but carries one.
    enable(19, 9);
    mem.put8(device_record(kState, 19) + kQueuedCommand, 11);
    mem.put32(device_record(kState, 19) + kQueuedTicket, 0x55);
    mem.put8(device_record(kState, 20) + kQueuedCommand, 12);
    ASSERT_TRUE(run(fn_8c04ffc8));
    EXPECT_EQ(ctx.r[0], 0u);
    // Frames in unit order: 0 (command 1), 6 and 7 (command 9, words 1 and 2, a gap between),
    // 18 (command 2).
    const std::vector<u32> want = {
        0x00000000,
        (kReceive & 0x0fffffff),
        0x00002001,
        0x00010001,
        ((kReceive + 0x1800) & 0x0fffffff),
        0x01406009,
        0x01000000,
        0x700,
        0x700,
        0x700,
        0x700,
        0x700,
        0x00010001,
        ((kReceive + 0x1c00) & 0x0fffffff),
        0x01404109,
        0x02000000,
        0x80030000,
        ((kReceive + 0x4800) & 0x0fffffff),
        0x00c0e002,
    };
    for (u32 k = 0; k < want.size(); ++k) EXPECT_EQ(mem.get32(kHalf0 + 4 * k), want[k]) << k;
    for (u32 u : {12u, 13u, 14u})
        EXPECT_EQ(mem.get8(device_record(kState, u) + kCommandInFlight), 0) << u;
    const u32 rec19 = device_record(kState, 19);
    EXPECT_EQ(mem.get8(rec19 + kCommandInFlight), 11);
    EXPECT_EQ(mem.get32(rec19 + kTicketInFlight), 0x55u);
    EXPECT_EQ(mem.get8(rec19 + kQueuedCommand), 0);
    EXPECT_EQ(mem.get32(rec19 + kQueuedTicket), 0u);
    EXPECT_EQ(mem.get8(device_record(kState, 20) + kQueuedCommand), 12);
    EXPECT_EQ(mem.get8(device_record(kState, 6) + kCommandInFlight), 9);
    EXPECT_EQ(mem.get32(device_record(kState, 6) + kTicketInFlight), 2u);
    EXPECT_EQ(state_word(kStartedTable), kHalf0);
    EXPECT_EQ(state_word(kTableCursor), kHalf1);
    EXPECT_EQ(state_word(kLastEntryWords), 0u);
    EXPECT_EQ(state_word(kTableBytes), 0u);
    EXPECT_EQ(state_word(kTableHalf), 1u);
    EXPECT_EQ(state_word(kBufferHalf), 1u);
    EXPECT_EQ(state_word(kTransferPhase), 0u);
    EXPECT_EQ(mem.get8(kLockByte), 0);
    EXPECT_EQ(mem.get32(0x8c147b88), 0x4242u);
}

TEST_F(Cycle, TheLeadInFollowsTheApisFrames) {
    put_state_word(kNopLeadIn, 3);
    enable(0, 1);
    // Nothing from the API: the half starts with the three NOP words.
    ASSERT_TRUE(run(fn_8c04ffc8));
    EXPECT_EQ((std::vector<u32>{mem.get32(kHalf0), mem.get32(kHalf0 + 4), mem.get32(kHalf0 + 8)}),
              (std::vector<u32>(3, 0x700)));
    // A NOP counts as port 0, so unit 0's frame gets the gap after them.
    EXPECT_EQ(mem.get32(kHalf0 + 4 * 8 + 4), kReceive & 0x0fffffff);
    // With a port entry of the API already in half 1, the NOP words follow it.
    put_state_word(kTransferPhase, 1);
    mem.put32(kHalf1, 0x00020300);
    put_state_word(kLastEntryWords, 1);
    put_state_word(kTableBytes, 4);
    ASSERT_TRUE(run(fn_8c04ffc8));
    EXPECT_EQ((std::vector<u32>{mem.get32(kHalf1), mem.get32(kHalf1 + 4), mem.get32(kHalf1 + 8),
                                mem.get32(kHalf1 + 12)}),
              (std::vector<u32>{0x00020300, 0x700, 0x700, 0x700}));
}

TEST_F(Cycle, AnEmptyHalfIsClosedAtItsBase) {
    mem.put32(kHalf0, 0x1234);
    ASSERT_TRUE(run(fn_8c04ffc8));
    EXPECT_EQ(mem.get32(kHalf0), 0x80001234u);
}

TEST_F(Cycle, TheWalkVisitsEnabledPortsAndUnitsInOrder) {
    for (u32 u : {0u, 6u, 7u, 13u}) mem.put8(kState + kUnitEnable + u, 'E');
    ASSERT_TRUE(run(fn_8c0502e8));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<std::tuple<u32, u32, u32>> calls;
    for (const StubCall& c : stubs.calls)
        calls.emplace_back(c.target, c.r[0], c.target == kUnitHandling ? c.r[1] : 0);
    EXPECT_EQ(calls, (std::vector<std::tuple<u32, u32, u32>>{{kPortHandling, 0, 0},
                                                             {kUnitHandling, 0, 0},
                                                             {kPortHandling, 1, 0},
                                                             {kUnitHandling, 6, 1},
                                                             {kUnitHandling, 7, 1}}));
}

}  // namespace
}  // namespace orvex::gen::test
