// The G2 DMA driver's channel layer: open and release of a record, the fill's masking, the start's
// refusal and register order, stop, suspend and resume, the address protection and the FIFO
// probes, each with the interrupt level as it came.
#include <gtest/gtest.h>

#include "gen/records/g2.h"
#include "gen/tavun_part_04/g2_channels.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBusyTest = 0x8c04f6e0, kCacheRange = 0x8c04f046;
constexpr u32 kOut = 0x8c340000;
constexpr u32 kRegs = g2::kDmaRegisterBlock;

u32 channel_record(u32 channel) { return g2::kTransferState + 4 + 52 * channel; }
u32 channel_regs(u32 channel) { return kRegs + 32 * channel; }

// SB_FFST, reading the value the test sets.
class FifoStatus : public DeviceModel {
public:
    u64 read(u32, u32) override { return value; }
    void write(u32, u32, u64) override {}
    u32 value = 0;
};

struct Write {
    u32 address, value;
    bool operator==(const Write&) const = default;
};

class G2Channels : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(g2::kG2DriverStatePtr, g2::kTransferState);
        for (u32 i = 0; i < g2::kTransferStateSize; i += 4) mem.put32(g2::kTransferState + i, 0);
        mem.put32(g2::kTransferState, kRegs);
        for (u32 c = 0; c < 4; ++c) {
            mem.record(channel_record(c))
                .word(g2::kChannel, c)
                .word(g2::kPreset, 3)
                .word(g2::kIrqHandle, 0x30 + c);
        }
        mem.add_device(kRegs, kRegs + 0x100);
        mem.add_device_model(g2::kFifoStatus, g2::kFifoStatus + 4, fifo);
        stubs.stub(kCacheRange);
        busy(0);
    }
    void busy(u32 word) {
        StubResult test;
        test.action = [word](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], word);
            c.r[0] = 0;
        };
        stubs.stub(kBusyTest, test);
    }
    bool call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.sr = (ctx.sr & ~0xf0u) | 0x30;  // level 3 on entry
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        before = regs();
        return run(fn);
    }
    std::vector<Write> register_writes() const {
        std::vector<Write> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address, u32(a.value)});
        return out;
    }
    // The stores of the run to RAM outside the stack, as address and value.
    std::vector<Write> record_writes() const {
        std::vector<Write> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < 0x90000000 &&
                (s.address < kStackTop - 0x100 || s.address >= kStackTop)) {
                out.push_back({s.address, u32(s.value)});
            }
        return out;
    }
    void expect_level_restored() {
        EXPECT_EQ(ctx.sr & 0xf0u, 0x30u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
    sh4::Ctx before;
    FifoStatus fifo;
};

TEST_F(G2Channels, OpenReleaseOpen) {
    ASSERT_TRUE(call(fn_8c058368, kOut, 1));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kOut), channel_record(1));
    const u32 rec = channel_record(1);
    const std::vector<Write> opened = {
        {kOut, 0},       {rec + 0, 1},   {rec + 40, 0},  {rec + 44, 0},   {rec + 48, 0},
        {rec + 4, 0},    {rec + 8, 0},   {rec + 12, 0},  {rec + 16, 0},   {rec + 20, 0},
        {rec + 24, 3},   {rec + 28, 0},  {rec + 32, 0},  {rec + 40, 1},   {kOut, rec}};
    EXPECT_EQ(record_writes(), opened);
    EXPECT_EQ(mem.get32(rec + g2::kIrqHandle), 0x31u);
    expect_level_restored();
    EXPECT_EQ(words_below_stack(1)[0], 3u);  // the level kept on the stack
    // Open again: refused, 0 at the output, the record unchanged.
    mem.put32(kOut, 0x5555);
    ASSERT_TRUE(call(fn_8c058368, kOut, 1));
    EXPECT_EQ(ctx.r[0], g2::kChannelAlreadyOpen);
    EXPECT_EQ(record_writes(), (std::vector<Write>{{kOut, 0}}));
    expect_level_restored();
    // Release: the record reset (open word first), the enable register cleared.
    mem.record(rec).word(g2::kBusy, 1).word(g2::kCallback, 0x8c0a0000).word(g2::kG2Address, 64);
    ASSERT_TRUE(call(fn_8c058480, rec));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<Write> released(opened.begin() + 1, opened.end() - 2);
    EXPECT_EQ(record_writes(), released);
    EXPECT_EQ(register_writes(), (std::vector<Write>{{channel_regs(1) + 0x14, 0}}));
    expect_level_restored();
    ASSERT_TRUE(call(fn_8c058368, kOut, 1));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kOut), rec);
}

TEST_F(G2Channels, FillMasksAddressesAndLength) {
    struct Case {
        const char* name;
        u32 g2, memory, length, direction, bit0, bit2, before_bits;
        u32 want_g2, want_memory, want_length, want_direction, want_bits;
    };
    const Case cases[] = {
        {"uncached alias", 0xa0800020, 0x8c300000, 0x40, 0, 1, 1, 0x0, 0x00800020, 0x0c300000,
         0x80000040, 0, 5},
        {"rounded down", 0x0080003f, 0xac30001f, 0x5f, 3, 0, 0, 0x7, 0x00800020, 0x0c300000,
         0x80000040, 1, 2},
        {"length bit 25 lost", 0, 0, 0x03ffffff, 1, 2, 1, 0x2, 0, 0, 0x81ffffe0, 1, 6},
        {"flag 2 clears", 0, 0, 0, 2, 2, 2, 0xff, 0, 0, 0x80000000, 0, 2},
    };
    const u32 rec = channel_record(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(rec).word(g2::kTriggerBits, c.before_bits).word(g2::kDone, 1);
        fill_registers();
        const u32 sp = ctx.r[15];
        mem.put_words(sp, {c.direction, c.bit0, c.bit2, 0x8c0a0000, 0x1234});
        stubs.calls.clear();
        mem.clear_logs();
        ctx.sr = (ctx.sr & ~0xf0u) | 0x30;
        ctx.r[4] = rec;
        ctx.r[5] = c.g2;
        ctx.r[6] = c.memory;
        ctx.r[7] = c.length;
        before = regs();
        ASSERT_TRUE(run(fn_8c058598));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(rec + g2::kG2Address), c.want_g2);
        EXPECT_EQ(mem.get32(rec + g2::kSystemAddress), c.want_memory);
        EXPECT_EQ(mem.get32(rec + g2::kLengthWord), c.want_length);
        EXPECT_EQ(mem.get32(rec + g2::kDirection), c.want_direction);
        EXPECT_EQ(mem.get32(rec + g2::kTriggerBits), c.want_bits);
        EXPECT_EQ(mem.get32(rec + g2::kCallback), 0x8c0a0000u);
        EXPECT_EQ(mem.get32(rec + g2::kCallbackArg), 0x1234u);
        EXPECT_EQ(mem.get32(rec + g2::kDone), 0u);
        EXPECT_TRUE(register_writes().empty());
        expect_level_restored();
    }
}

TEST_F(G2Channels, StartProgramsTheChannelInOrder) {
    const u32 rec = channel_record(2);
    mem.record(rec)
        .word(g2::kG2Address, 0x00800020)
        .word(g2::kSystemAddress, 0x0c300000)
        .word(g2::kLengthWord, 0x80000840)
        .word(g2::kDirection, 1)
        .word(g2::kTriggerBits, 5);
    for (u32 extra : {0u, 7u}) {
        SCOPED_TRACE(extra);
        ASSERT_TRUE(call(fn_8c058714, rec, extra));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], rec);
        EXPECT_EQ(stubs.calls[1].target, kCacheRange);
        EXPECT_EQ(stubs.calls[1].r[0], 0xac300000u);
        EXPECT_EQ(stubs.calls[1].r[1], 0x840u);
        const std::vector<Write> writes = {
            {channel_regs(2) + 0x14, 0},          {channel_regs(2) + 0x00, 0x00800020},
            {channel_regs(2) + 0x04, 0x0c300000}, {channel_regs(2) + 0x08, 0x80000840},
            {channel_regs(2) + 0x0c, 1},          {channel_regs(2) + 0x10, extra ? 7u : 5u},
            {channel_regs(2) + 0x14, 1},          {channel_regs(2) + 0x18, 1}};
        EXPECT_EQ(register_writes(), writes);
        EXPECT_EQ(mem.get32(rec + g2::kBusy), 1u);
        EXPECT_EQ(mem.get32(g2::kTransferState + g2::kStartCount + 8), extra ? 2u : 1u);
        expect_level_restored();
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    busy(1);
    ASSERT_TRUE(call(fn_8c058714, rec, 0));
    EXPECT_EQ(ctx.r[0], g2::kChannelBusyCode);
    EXPECT_EQ(stubs.calls.size(), 1u);
    EXPECT_TRUE(register_writes().empty());
    EXPECT_EQ(mem.get32(g2::kTransferState + g2::kStartCount + 8), 2u);
    expect_level_restored();
}

TEST_F(G2Channels, StopSuspendResume) {
    const u32 rec = channel_record(3);
    mem.record(rec).word(g2::kBusy, 1).word(g2::kDone, 0);
    ASSERT_TRUE(call(fn_8c05a158, rec));
    EXPECT_EQ(register_writes(), (std::vector<Write>{{channel_regs(3) + 0x18, 0}}));
    EXPECT_EQ(mem.get32(rec + g2::kBusy), 0u);
    EXPECT_EQ(mem.get32(rec + g2::kDone), 1u);
    EXPECT_EQ(mem.get32(g2::kTransferState + g2::kStopCount + 12), 1u);
    expect_level_restored();
    // Idle: still done and counted.
    ASSERT_TRUE(call(fn_8c05a158, rec));
    EXPECT_EQ(mem.get32(g2::kTransferState + g2::kStopCount + 12), 2u);
    ASSERT_TRUE(call(fn_8c0586cc, rec));
    EXPECT_EQ(register_writes(), (std::vector<Write>{{channel_regs(3) + 0x1c, 1}}));
    expect_level_restored();
    ASSERT_TRUE(call(fn_8c058578, rec));
    EXPECT_EQ(register_writes(), (std::vector<Write>{{channel_regs(3) + 0x1c, 0}}));
    EXPECT_TRUE(record_writes().empty());
    stubs.allow(0x8c05a158);
    ASSERT_TRUE(call(fn_8c058694, 0));
    EXPECT_EQ(register_writes(),
              (std::vector<Write>{{channel_regs(0) + 0x18, 0},
                                  {channel_regs(1) + 0x18, 0},
                                  {channel_regs(2) + 0x18, 0},
                                  {channel_regs(3) + 0x18, 0}}));
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(mem.get32(channel_record(c) + g2::kDone), 1u);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(G2Channels, ProtectionAndFifoProbes) {
    mem.add_device(g2::kG2Apro, g2::kG2Apro + 4);
    ASSERT_TRUE(call(fn_8c058630, 0x0c000000, 0x0cffffff));
    EXPECT_EQ(register_writes(), (std::vector<Write>{{g2::kG2Apro, 0x4659404f}}));
    EXPECT_EQ(mem.get32(g2::kG2AproCopy), 0x4659404fu);
    expect_level_restored();
    struct Case {
        u32 status, bit0_clear, bit4_clear;
    };
    const Case cases[] = {{0, 1, 1}, {1, 0, 1}, {0x10, 1, 0}, {0x11, 0, 0}, {0xffffffee, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        fifo.value = c.status;
        ASSERT_TRUE(call(fn_8c058354, kOut));
        EXPECT_EQ(mem.get32(kOut), c.bit0_clear);
        ASSERT_TRUE(call(fn_8c0587f0, kOut));
        EXPECT_EQ(mem.get32(kOut), c.bit4_clear);
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
