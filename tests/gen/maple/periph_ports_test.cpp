// Port access: the record addresses, the ticket and change-flag forwards, the identification
// words; and the input-system stop's order of work, its wait on the threshold, the mask bits it
// clears, the records it clears and the level it restores.
#include "gen/records/kernel.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kRemove = 0x8c0394b4, kTicks = 0x8c021dfe, kDmaEnd = 0x8c03a9e4,
              kPortStop = 0x8c03b928, kMapleWork = 0x8c03a984, kDmaStop = 0x8c0503a0;
constexpr u32 kThreshold = 0x8c03b514;

class PeriphPorts : public MapleTest {};

TEST_F(PeriphPorts, RecordAddresses) {
    struct Case {
        sh4::GuestFn fn;
        u32 index, address;
    };
    const Case cases[] = {
        {fn_8c03b524, 0, 0x8c147688},
        {fn_8c03b524, 23, 0x8c147688 + 552},
        {fn_8c03b544, 5, port_record(kState, 5)},
        {fn_8c03b56c, 2, port_entry(kState, 2)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(call(c.fn, c.index));
        EXPECT_EQ(ctx.r[0], c.address);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(PeriphPorts, TicketChangeFlagAndIdentificationForwards) {
    const u32 rec = device_record(kState, 4);
    mem.put32(rec + kCompletedTicket, 0);
    ASSERT_TRUE(call(fn_8c03b590, 4, 0));
    EXPECT_EQ(ctx.r[0], 1u);  // never completed a command: ticket 0 matches
    mem.put32(rec + kCompletedTicket, 0x12);
    ASSERT_TRUE(call(fn_8c03b590, 4, 0x12));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c03b590, 4, 0x13));
    EXPECT_EQ(ctx.r[0], 0u);

    mem.put8(rec + kChangeFlag, 0xff);
    mem.put8(rec + kChangeAck, 0x44);
    ASSERT_TRUE(call(fn_8c03b97e, 4));
    EXPECT_EQ(ctx.r[0], 255u);
    ASSERT_TRUE(call(fn_8c03b9a4, 4));
    EXPECT_EQ(mem.get8(rec + kChangeAck), 1);

    mem.put_words(kDriverIdWords, {0x1111, 0x2222});
    mem.put_words(0x8c300000, {0, 0});
    ASSERT_TRUE(call(fn_8c03b964, 0, 0x8c300004));
    EXPECT_EQ(mem.get32(0x8c300000), 0u);
    EXPECT_EQ(mem.get32(0x8c300004), 0x2222u);
    ASSERT_TRUE(call(fn_8c03b964, 0x8c300000, 0));
    EXPECT_EQ(mem.get32(0x8c300000), 0x1111u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(PeriphPorts, InputStopOrderWaitAndClears) {
    mem.add_device(0x005f6920, 0x005f6924, 0xffffffff);
    mem.put32(kernel::kVblankInHandle, 3);
    mem.put32(kernel::kDmaEndHandle, 4);
    mem.put32(kernel::kVblankOverHandle, 5);
    mem.put_float(kThreshold, 1000.0f);
    for (u32 off = 0; off < 576; off += 4) mem.put32(kernel::kUnitRecords + off, 0x5a5a5a5a);
    // t0 = 100; 1000 ticks later the wait goes on, 1001 ends it.
    stubs.script(kTicks, {returns(100), returns(600), returns(1100), returns(1101)});
    std::vector<u32> levels;
    const auto level = [&](sh4::Ctx& c, Memory&) { levels.push_back((c.sr >> 4) & 15); };
    for (u32 target : {kRemove, kDmaEnd, kPortStop, kMapleWork, kDmaStop})
        stubs.stub(target, {.action = level});
    stubs.install();
    ctx.sr = (ctx.sr & ~0xf0u) | (6 << 4);
    ASSERT_TRUE(run(fn_8c03b422));

    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order,
              (std::vector<u32>{kRemove, kRemove, kRemove, kTicks, kTicks, kTicks, kTicks, kDmaEnd,
                                kPortStop, kPortStop, kPortStop, kPortStop, kMapleWork, kDmaStop}));
    // The three handles, then r4 = 0 for the DMA-end and Maple routines and ports 0 to 3.
    const std::pair<std::size_t, u32> arguments[] = {{0, 5}, {1, 3},  {2, 4},  {7, 0}, {8, 0},
                                                     {9, 1}, {10, 2}, {11, 3}, {12, 0}};
    for (auto [k, r4] : arguments) EXPECT_EQ(stubs.calls[k].r[0], r4) << k;
    EXPECT_EQ(levels, std::vector<u32>(levels.size(), 15u));
    ASSERT_FALSE(mem.device_log.empty());
    EXPECT_TRUE(mem.device_log.back().write);
    EXPECT_EQ(mem.device_log.back().value, 0xffffcfffu);
    for (u32 off = 0; off < 576; off += 4) EXPECT_EQ(mem.get32(kernel::kUnitRecords + off), 0u);
    EXPECT_EQ(mem.get32(kernel::kUnitRecords + 576), 0u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 6u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
