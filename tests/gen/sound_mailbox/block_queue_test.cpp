// The memory-block table and the transfer queue: set-ups, put and take with wrapping, the fill,
// the field setters and the completion callback call.
#include <gtest/gtest.h>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_03/sound_block_queue.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;

constexpr u32 kBlockCheck = 0x8c031f78;
constexpr u32 kMemset = 0x8c0fc8a0;
constexpr u32 kMovmemWords = 0x8c0fc4f4;
constexpr u32 kHandOver = 0x8c04ce08;
constexpr u32 kOpenChannel = 0x8c058368;
constexpr u32 kQueue = 0x8c230000;
constexpr u32 kTable = 0x8c240000;
constexpr u32 kLog = 0x8c250000;
constexpr u32 kBlockA = 0x8c260000;
constexpr u32 kCallback = 0x8c0a1234;

class BlockQueueTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        lay_out(8);
        stub_callees();
        stub_fill_and_move();
        stubs.stub(kBlockCheck, returns(0));
        stubs.stub(kHandOver, returns(0));
        stubs.stub(kOpenChannel, returns(0));
        stubs.stub(kCallback, returns(0x55));
        for (u32 i = 0; i < 8; ++i) mem.put8(kDefaultQueueEntry + i, 0);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.sr = 0x40000000 | (3 << 4);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 3u) << "the interrupt level is back";
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    std::size_t reports() const { return stubs.calls_to(kReporter).size(); }
};

TEST_F(BlockQueueTest, TableSetUpFreesEveryBlockAndOpensTheChannel) {
    struct Case {
        const char* name;
        bool open;
        u32 table, count, log;
        u32 result;
    };
    const Case cases[] = {
        {"64 blocks", true, kTable, 64, kLog, 0},
        {"no blocks", true, kTable, 0, kLog, 0},
        {"not open", false, kTable, 64, kLog, kErrNotOpen},
        {"no table", true, 0, 64, kLog, kErrNullResult},
        {"no log", true, kTable, 64, 0, kErrNullResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_out(8);
        mem.put32(kSystemPointer, c.open ? kBlock : 0);
        set_field(kTransfersStarted, 9);
        for (u32 i = 0; i < 4200; ++i) mem.put8(kTable + i, 0);
        stubs.calls.clear();
        mem.clear_logs();
        EXPECT_EQ(call(fn_8c04b828, c.table, c.count, c.log, 256), c.result);
        EXPECT_EQ(reports(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c04b828u);
            EXPECT_TRUE(outside_stores().empty());
            EXPECT_TRUE(stubs.calls_to(kOpenChannel).empty());
            continue;
        }
        EXPECT_EQ(field(kMemoryBlocks), kTable);
        EXPECT_EQ(field(kMemoryBlockCount), c.count);
        EXPECT_EQ(field(kTransferLog), kLog);
        EXPECT_EQ(field(kTransferLogCount), 256u);
        EXPECT_EQ(field(kTransfersStarted), 0u);
        EXPECT_EQ(mem.get32(kMemoryBlocksNote), kBlock + kMemoryBlocks);
        EXPECT_EQ(stubs.calls_to(kHandOver).at(0).r[0], 1u);
        EXPECT_EQ(stubs.calls_to(kOpenChannel).at(0).r[0], kBlock + kTransferChannel);
        EXPECT_EQ(stubs.calls_to(kMemset).at(1).r[2], 256u * 32);
        for (u32 k = 0; k < c.count; ++k) {
            const u32 b = kTable + 64 * k;
            EXPECT_EQ(mem.get32(b + mb::kTag), mb::kTagFree);
            EXPECT_EQ(mem.get32(b + mb::kIndex), k);
            EXPECT_EQ(mem.get32(b + mb::kState), 0u);
            EXPECT_EQ(mem.get32(b + mb::kXferStartTicks), 0xffffffffu);
            EXPECT_EQ(mem.get32(b + mb::kXferDoneTicks), 0u);
            EXPECT_EQ(mem.get32(b + mb::kSrc), 0xffffffffu);
            EXPECT_EQ(mem.get32(b + 60), 0xffffffffu);
        }
        EXPECT_EQ(mem.get32(kTable + 64 * c.count), 0u);
    }
}

TEST_F(BlockQueueTest, QueueFillsWrapsAndRefusesWhenFull) {
    EXPECT_EQ(call(fn_8c04b9c0, kQueue, 4), 0u);
    EXPECT_EQ(field(kTransferQueue), kQueue);
    EXPECT_EQ(field(kTransferQueueCapacity), 4u);
    EXPECT_EQ(mem.get32(kTransferQueueFieldNote), kBlock + kTransferQueue);
    EXPECT_EQ(mem.get32(kTransferQueueNote), kQueue);
    EXPECT_EQ(mem.get32(kTransferQueueCapacityNote), 4u);
    EXPECT_EQ(stubs.calls_to(kMovmemWords).size(), 4u);
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(mem.get8(kQueue + i), 0);
    EXPECT_EQ(mem.get8(kQueue + 32), 0) << "nothing past the capacity";

    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(call(fn_8c04bb98, kBlockA + 64 * i, 0x100 * i), 0u);
    EXPECT_EQ(call(fn_8c04bb98, kBlockA + 256, 0x400), 0x06000101u);
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(field(kTransferQueueCount), 4u);
    EXPECT_EQ(field(kTransferQueueWrite), 0u);

    const u32 out = 0x8c270000;
    EXPECT_EQ(call(fn_8c04b980, out), 0u);
    EXPECT_EQ(mem.get32(out), 4u);

    EXPECT_EQ(call(fn_8c04bab0, out, out + 4), 0u);
    EXPECT_EQ(mem.get32(out), kBlockA);
    EXPECT_EQ(mem.get32(out + 4), 0u);
    EXPECT_EQ(mem.get32(kQueue), 0u);
    EXPECT_EQ(field(kTransferQueueRead), 1u);
    EXPECT_EQ(field(kTransferQueueCount), 3u);

    EXPECT_EQ(call(fn_8c04bb98, kBlockA + 256, 0x400), 0u) << "lands in the entry just freed";
    EXPECT_EQ(mem.get32(kQueue), kBlockA + 256);
    EXPECT_EQ(mem.get32(kQueue + 4), 0x400u);
    EXPECT_EQ(field(kTransferQueueWrite), 1u);
    for (u32 i = 1; i < 4; ++i) {
        EXPECT_EQ(call(fn_8c04bab0, out, out + 4), 0u);
        EXPECT_EQ(mem.get32(out), kBlockA + 64 * i) << "in the order they were put";
    }
    EXPECT_EQ(field(kTransferQueueRead), 0u);

    stubs.calls.clear();
    stubs.stub(kBlockCheck, returns(kErrBadHandle));
    EXPECT_EQ(call(fn_8c04bb98, 0x8c000004, 0), kErrBadHandle);
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(field(kTransferQueueCount), 1u);

    mem.put32(kSystemPointer, 0);
    for (sh4::GuestFn fn : {fn_8c04b9c0, fn_8c04b980, fn_8c04bab0}) {
        stubs.calls.clear();
        mem.clear_logs();
        EXPECT_EQ(call(fn, out, out + 4), kErrNotOpen);
        EXPECT_EQ(reports(), 1u);
        EXPECT_TRUE(outside_stores().empty());
    }
}

TEST_F(BlockQueueTest, SettersStoreOnlyWhenTheCheckPasses) {
    struct Case {
        sh4::GuestFn fn;
        u32 field, second;
    };
    const Case cases[] = {
        {fn_8c04bc70, mb::kXferSrc, 0}, {fn_8c04bc98, mb::kXferSize, 0},
        {fn_8c04bcc0, mb::kCallback, mb::kCallbackArg}, {fn_8c04bcf0, mb::kSrc, 0},
        {fn_8c04bd18, mb::kSize, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        for (u32 check : {0u, kErrBadHandle}) {
            for (u32 i = 0; i < 64; ++i) mem.put8(kBlockA + i, 0xee);
            stubs.calls.clear();
            mem.clear_logs();
            stubs.stub(kBlockCheck, returns(check));
            EXPECT_EQ(call(c.fn, kBlockA, 0x11223344, 0x55667788), check);
            EXPECT_EQ(reports(), 0u);
            EXPECT_EQ(stubs.calls_to(kBlockCheck).at(0).r[0], kBlockA);
            EXPECT_EQ(outside_stores().size(), check ? 0u : c.second ? 2u : 1u);
            EXPECT_EQ(mem.get32(kBlockA + c.field), check ? 0xeeeeeeeeu : 0x11223344u);
            if (c.second) {
                EXPECT_EQ(mem.get32(kBlockA + c.second), check ? 0xeeeeeeeeu : 0x55667788u);
            }
        }
    }
}

TEST_F(BlockQueueTest, CompletionCallbackCallRunsARealCallbackOnly) {
    struct Case {
        u32 callback, check;
        bool called;
    };
    for (const Case c : {Case{kCallback, 0, true}, Case{0xffffffff, 0, false}, Case{0, 0, false},
                         Case{kCallback, kErrNullHandle, false}}) {
        SCOPED_TRACE(c.callback);
        stubs.calls.clear();
        stubs.stub(kBlockCheck, returns(c.check));
        mem.put32(kBlockA + mb::kXferCallback, c.callback);
        mem.put32(kBlockA + mb::kXferCallbackArg, 0x8c123456);
        EXPECT_EQ(call(fn_8c04b7e0, kBlockA), c.check);
        EXPECT_EQ(reports(), c.check ? 1u : 0u);
        const auto calls = stubs.calls_to(kCallback);
        ASSERT_EQ(calls.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(calls[0].r[0], 0x8c123456u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
