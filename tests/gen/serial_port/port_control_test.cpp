// The serial port's set-up, start, stop and shut-down: the register writes in order, the
// interrupt mask they are made under, the ring and handler words, the start's delay.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/serial_port.h"
#include "tests/gen/serial_port/serial_port_model.h"

namespace orvex::gen::test {
namespace {

using PortControl = SerialPortTest;

TEST_F(PortControl, InitialiseRecordsTheRingAndInstallsTheReceiveHandlers) {
    scif.iprc = 0x1203;
    mem.put32(field(sp::kBitRateValue), 13);
    mem.put32(kVbr + 0x2ac, 0x8c0abcde);  // the transmit word stays
    prepare(kRing);
    ctx.r[5] = 1024;
    ctx.sr = 0x40000030;  // mask level 3
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c02ff24));

    std::vector<StoreRecord> stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) stores.push_back(s);
    const u32 pc = 0x8c02ff24;
    const std::vector<StoreRecord> expected = {
        {field(sp::kRxBuffer), 4, kRing, pc},
        {field(sp::kRxSize), 4, 1024, pc},
        {field(sp::kRxHead), 4, 0, pc},
        {field(sp::kRxTail), 4, 0, pc},
        {field(sp::kRxError), 4, 0, pc},
        {field(sp::kSpareWord), 4, 0, pc},
        {sp::kScscr2, 2, 0, pc},
        {sp::kScsptr2, 2, 0, pc},
        {field(sp::kTxTimeoutTicks), 4, 1000000, pc},
        {field(sp::kTxTimeoutHandler), 4, 0, pc},
        {kVbr + 0x2a4, 4, 0x8c030640, pc},
        {kVbr + 0x2a0, 4, 0x8c030714, pc},
        {kVbr + 0x2a8, 4, 0x8c030714, pc},
        {kernel::kIcr, 2, 0, pc},
        {kernel::kIprc, 2, 0x12f3, pc},
    };
    EXPECT_EQ(stores, expected);
    for (const PortWrite& w : scif.writes) EXPECT_EQ(w.imask, 15u) << std::hex << w.address;
    EXPECT_EQ(mem.get32(field(sp::kBitRateValue)), 13u);
    EXPECT_EQ(mem.get32(kVbr + 0x2ac), 0x8c0abcdeu);
    EXPECT_EQ(ctx.sr, 0x40000030u);
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0});
}

TEST_F(PortControl, StartProgramsTheLineAndReleasesTheFifosAfterItsDelay) {
    set_ring(1024, 5, 3);
    prepare(0x10d);  // only the low byte is the value
    const sh4::Ctx before = regs();
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c0300f6));
    const std::vector<PortWrite> writes = {
        {sp::kScscr2, 2, 0, 0},
        {sp::kScfcr2, 2, 0x0006, 0},
        {sp::kScscr2, 2, 0, 0},
        {sp::kScsmr2, 2, 0, 0},
        {sp::kScbrr2, 1, 13, 0},
        {sp::kScfcr2, 2, 0x00c0, 0},
        {sp::kScscr2, 2, 0x0070, 0},
    };
    EXPECT_EQ(scif.writes, writes);
    EXPECT_EQ(mem.get32(field(sp::kBitRateValue)), 13u);
    EXPECT_EQ(mem.get32(field(sp::kRxHead)), 0u);
    EXPECT_EQ(mem.get32(field(sp::kRxTail)), 0u);
    EXPECT_EQ(ctx.r[0], 0u);
    // The delay's 32768 passes: every pass but the last polls at the loop head, after the
    // register writes that put the FIFOs in reset and before those that release them.
    u32 delay_polls = 0;
    for (const PollRecord& p : hooks.polls) delay_polls += p.pc == 0x8c03011a;
    EXPECT_EQ(delay_polls, 32767u);
    expect_kept(before, {0, 1});
}

TEST_F(PortControl, StartCycles) {
    prepare(13);
    // Entry, five port writes, the delay's passes, two port writes and three state stores,
    // the return.
    EXPECT_EQ(run_cycles(fn_8c0300f6), 1u + 5 + 32768 + 5 + 2);
}

TEST_F(PortControl, StopAndShutDown) {
    stubs.allow(0x8c030182);
    for (sh4::GuestFn fn : {fn_8c030182, fn_8c030006}) {
        SCOPED_TRACE(fn == fn_8c030182 ? "stop" : "shut down");
        scif.iprc = 0xabf5;
        set_ring(64, 9, 4);
        prepare();
        ctx.sr = 0x40000050;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(mem.get32(field(sp::kRxHead)), 0u);
        EXPECT_EQ(mem.get32(field(sp::kRxTail)), 0u);
        EXPECT_EQ(mem.get32(field(sp::kRxSize)), 64u);
        EXPECT_EQ(ctx.sr, 0x40000050u);
        std::vector<PortWrite> writes = {{sp::kScscr2, 2, 0, 5}, {sp::kScfcr2, 2, 0, 5}};
        if (fn == fn_8c030006) {
            writes = {{sp::kScscr2, 2, 0, 15},
                      {sp::kScfcr2, 2, 0, 15},
                      {kernel::kIprc, 2, 0xab05, 15}};
            expect_kept(before, {0});
        } else {
            EXPECT_EQ(ctx.r[0], 0u);
            expect_kept(before, {0});
        }
        EXPECT_EQ(scif.writes, writes);
    }
}

TEST_F(PortControl, StopCycles) {
    prepare();
    EXPECT_EQ(run_cycles(fn_8c030182), 1u + 4 + 2);
}

}  // namespace
}  // namespace orvex::gen::test
