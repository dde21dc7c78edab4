// Starting a memory block's copy: the processor copy start, the DMA start with its transfer log
// and fault count.
#include <gtest/gtest.h>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_03/sound_block_start.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;
namespace le = sound::memory_block::log_entry;

constexpr u32 kBlockCheck = 0x8c031f78;
constexpr u32 kBlockWrite = 0x8c05597c;
constexpr u32 kService = 0x8c055800;
constexpr u32 kChannelFill = 0x8c058598;
constexpr u32 kChannelStart = 0x8c058714;
constexpr u32 kTicks = 0x8c021dfe;
constexpr u32 kScaleTicks = 0x8c021e0e;
constexpr u32 kChannel = 0x8c280000;
constexpr u32 kLog = 0x8c250000;
constexpr u32 kBlockA = 0x8c260000;

class BlockStartTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        lay_out(8);
        set_field(kTransferChannel, kChannel);
        set_field(kTransferLog, kLog);
        set_field(kTransfersStarted, 6);
        for (u32 i = 0; i < 256 * 32; ++i) mem.put8(kLog + i, 0xff);
        mem.record(kBlockA).word(mb::kXferSrc, 0x8c300000).word(mb::kXferSize, 96);
        stub_callees();
        stubs.stub(kBlockCheck, returns(0));
        stubs.stub(kBlockWrite, returns(0));
        stubs.stub(kChannelFill, returns(0));
        stubs.stub(kChannelStart, returns(0));
        stubs.stub(kTicks, returns(1000));
        stubs.stub(kScaleTicks, returns(1280));
        stubs.allow(0x8c04b7c6);  // the fault count runs translated
    }
    u32 start(sh4::GuestFn fn, u32 offset) {
        fill_registers();
        ctx.r[4] = kBlockA;
        ctx.r[5] = offset;
        ctx.sr = 0x40000000 | (5 << 4);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 5u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 log(u32 index, u32 offset) const { return mem.get32(kLog + 32 * index + offset); }
};

TEST_F(BlockStartTest, DmaStartFillsAndStartsTheChannelAndLogsTheTransfer) {
    struct Case {
        const char* name;
        u32 size, check, fill, start, log_next;
        u32 result, faults;
    };
    const Case cases[] = {
        {"96 bytes", 96, 0, 0, 0, 3, 0, 0},
        {"last log entry", 32, 0, 0, 0, 255, 0, 0},
        {"channel busy", 96, 0, 0, 0x00090180, 3, 0, 1},
        {"fill and start fail", 64, 0, 0x00090101, 0x00090180, 3, 0, 2},
        {"100 bytes", 100, 0, 0, 0, 3, 0x03000002, 0},
        {"invalid block", 96, kErrBadHandle, 0, 0, 3, kErrBadHandle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.clear_logs();
        mem.put32(kBlockA + mb::kXferSize, c.size);
        mem.put32(kChannelFaults, 0);
        mem.put32(kTransferLogNext, c.log_next);
        mem.put32(kTransferResult, 0x77);
        set_field(kDmaBusy, 0);
        stubs.stub(kBlockCheck, returns(c.check));
        stubs.stub(kChannelFill, returns(c.fill));
        stubs.stub(kChannelStart, returns(c.start));
        EXPECT_EQ(start(fn_8c04b630, 0x1000), c.result);
        ASSERT_EQ(stubs.calls_to(kReporter).size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c04b630u);
            EXPECT_TRUE(outside_stores().empty());
            EXPECT_TRUE(stubs.calls_to(kChannelFill).empty());
            continue;
        }
        const auto fills = stubs.calls_to(kChannelFill);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ((std::vector<u32>(fills[0].r, fills[0].r + 4)),
                  (std::vector<u32>{kChannel, 0xa0801000, 0x8c300000, c.size}));
        EXPECT_EQ((std::vector<u32>(fills[0].stack, fills[0].stack + 4)),
                  (std::vector<u32>{0, 1, 1, kService}));
        EXPECT_EQ(mem.get32(kStackTop - 16 - 4 - 4), kBlockA) << "the completion argument";
        const auto starts = stubs.calls_to(kChannelStart);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].r[0], kChannel);
        EXPECT_EQ(starts[0].r[1], 0u);
        EXPECT_EQ(mem.get32(kChannelFaults), c.faults);
        EXPECT_EQ(mem.get32(kTransferResult), c.start);
        EXPECT_EQ(field(kDmaBusy), kBlockA);
        EXPECT_EQ(field(kTransfersStarted), 7u);
        set_field(kTransfersStarted, 6);
        EXPECT_EQ(mem.get32(kBlockA + mb::kXferStartTicks), 1280u);
        EXPECT_EQ(stubs.calls_to(kScaleTicks).at(0).r[0], 1000u);
        const u32 i = c.log_next;
        EXPECT_EQ(log(i, le::kNumber), 7u);
        EXPECT_EQ(log(i, le::kDestination), 0xa0801000u);
        EXPECT_EQ(log(i, le::kSource), 0x8c300000u);
        EXPECT_EQ(log(i, le::kSize), c.size);
        EXPECT_EQ(log(i, le::kStartTicks), 1280u);
        EXPECT_EQ(log(i, le::kResult), c.start);
        EXPECT_EQ(log(i, 24), 0xffffffffu);
        EXPECT_EQ(mem.get32(kTransferLogNext), (i + 1) % 256);
    }
}

TEST_F(BlockStartTest, ProcessorCopyStartHandsTheBlockToTheSoundRamWrite) {
    struct Case {
        const char* name;
        u32 check, write;
        u32 result;
    };
    const Case cases[] = {
        {"copied", 0, 0, 0},
        {"write refuses", 0, kErrBadValue, kErrBadValue},
        {"invalid block", kErrNullHandle, 0, kErrNullHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.clear_logs();
        set_field(kDmaBusy, 0);
        set_field(kTransfersStarted, 6);
        stubs.stub(kBlockCheck, returns(c.check));
        stubs.stub(kBlockWrite, returns(c.write));
        EXPECT_EQ(start(fn_8c04b598, 0x2000), c.result);
        EXPECT_EQ(stubs.calls_to(kReporter).size(), c.result ? 1u : 0u);
        if (c.check) {
            EXPECT_TRUE(outside_stores().empty());
            EXPECT_TRUE(stubs.calls_to(kBlockWrite).empty());
            continue;
        }
        EXPECT_EQ(field(kDmaBusy), kBlockA);
        EXPECT_EQ(field(kTransfersStarted), 7u) << "a refused copy counts as started";
        const auto writes = stubs.calls_to(kBlockWrite);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ((std::vector<u32>(writes[0].r, writes[0].r + 4)),
                  (std::vector<u32>{0x8c300000, 0x2000, 96, kService}));
        EXPECT_EQ(writes[0].stack[0], kBlockA);
    }
}

TEST_F(BlockStartTest, FaultCountAddsOne) {
    mem.put32(kChannelFaults, 41);
    ASSERT_TRUE(run(fn_8c04b7c6));
    ASSERT_TRUE(run(fn_8c04b7c6));
    EXPECT_EQ(mem.get32(kChannelFaults), 43u);
}

}  // namespace
}  // namespace orvex::gen::test
