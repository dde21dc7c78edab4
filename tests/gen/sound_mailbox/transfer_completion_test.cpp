// The transfer completion service, the sound-RAM block copies and the transfer-mode getter.
#include <gtest/gtest.h>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_04/sound_transfer_completion.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;

constexpr u32 kCopyFromG2 = 0x8c03a4a0;
constexpr u32 kCopyToG2 = 0x8c03a60c;
constexpr u32 kRunCallback = 0x8c031fe8;
constexpr u32 kQueueFill = 0x8c04b980;
constexpr u32 kQueueTake = 0x8c04bab0;
constexpr u32 kProcessorStart = 0x8c04b598;
constexpr u32 kDmaStart = 0x8c04b630;
constexpr u32 kTicks = 0x8c021dfe;
constexpr u32 kScaleTicks = 0x8c021e0e;
constexpr u32 kBlockA = 0x8c260000;
constexpr u32 kBlockB = 0x8c260040;
constexpr u32 kCallback = 0x8c0a4444;

class TransferCompletionTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        lay_out(8);
        stubs.stub(kReporter);
        stubs.stub(kCopyFromG2, returns(0));
        stubs.stub(kCopyToG2, returns(0));
        stubs.stub(kRunCallback);
        stubs.stub(kProcessorStart);
        stubs.stub(kDmaStart);
        stubs.stub(kTicks, returns(500));
        stubs.stub(kScaleTicks, returns(640));
        stubs.stub(kCallback);
    }
    // The queue holds `fill` entries; a take hands out {kBlockB, 0x3000}.
    void queue(u32 fill) {
        StubResult answer;
        answer.action = [fill](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], fill); };
        stubs.stub(kQueueFill, answer);
        StubResult take;
        take.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], kBlockB);
            m.write32(c.r[5], 0x3000);
        };
        stubs.stub(kQueueTake, take);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.sr = 0x40000000 | (2 << 4);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 2u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(TransferCompletionTest, CompletionMarksTheBlockAndStartsTheNextInTheCurrentMode) {
    struct Case {
        const char* name;
        u32 state, fill, mode;
        bool completes;
        u32 started;  // the start routine called, 0 for none
    };
    const Case cases[] = {
        {"already complete", mb::kStateDone, 1, 1, false, 0},
        {"empty queue", mb::kStateRunning, 0, 1, true, 0},
        {"next by DMA", mb::kStateRunning, 2, 1, true, kDmaStart},
        {"next by the processor", mb::kStateRunning, 1, 0, true, kProcessorStart},
        {"mode 2 drops the entry", mb::kStateRunning, 1, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue(c.fill);
        mem.put32(kBlockA + mb::kState, c.state);
        mem.put32(kBlockA + mb::kXferDoneTicks, 0);
        set_field(kTransferMode, c.mode);
        set_field(kDmaBusy, kBlockA);
        set_field(kTransfersCompleted, 3);
        call(fn_8c055800, kBlockA);
        EXPECT_EQ(mem.get32(kBlockA + mb::kState), c.completes ? mb::kStateDone : c.state);
        EXPECT_EQ(mem.get32(kBlockA + mb::kXferDoneTicks), c.completes ? 640u : 0u);
        EXPECT_EQ(field(kDmaBusy), c.completes ? 0u : kBlockA);
        EXPECT_EQ(field(kTransfersCompleted), c.completes ? 4u : 3u);
        EXPECT_EQ(stubs.calls_to(kRunCallback).size(), c.completes ? 1u : 0u);
        if (c.completes) {
            EXPECT_EQ(stubs.calls_to(kRunCallback)[0].r[0], kBlockA);
        }
        EXPECT_EQ(stubs.calls_to(kQueueTake).size(), c.fill > 0 && c.completes ? 1u : 0u);
        for (u32 start : {kProcessorStart, kDmaStart}) {
            const auto calls = stubs.calls_to(start);
            ASSERT_EQ(calls.size(), start == c.started ? 1u : 0u);
            if (!calls.empty()) {
                EXPECT_EQ(calls[0].r[0], kBlockB);
                EXPECT_EQ(calls[0].r[1], 0x3000u);
                EXPECT_EQ(calls[0].stack[3], 2u) << "the saved level in the frame";
            }
        }
        EXPECT_TRUE(stubs.calls_to(kReporter).empty());
    }
}

TEST_F(TransferCompletionTest, BlockWriteChecksItsArgumentsThenCopiesAndCallsBack) {
    struct Case {
        const char* name;
        u32 source, offset, count, callback;
        bool copies;
    };
    const Case cases[] = {
        {"copied with callback", 0x8c100000, 0x1000, 64, kCallback, true},
        {"callback 0xffffffff", 0x8c100000, 0x1000, 64, 0xffffffff, true},
        {"last byte offset", 0x8c100000, 0x200000, 0, 0, true},
        {"offset past the end", 0x8c100000, 0x200004, 64, kCallback, false},
        {"negative offset", 0x8c100000, 0xfffffffc, 64, kCallback, false},
        {"count too large", 0x8c100000, 0, 0x200004, kCallback, false},
        {"misaligned source", 0x8c100002, 0x1000, 64, kCallback, false},
        {"misaligned count", 0x8c100000, 0x1000, 62, kCallback, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kTransferResult, 0x99);
        stubs.stub(kCopyToG2, returns(0));
        ctx.r[15] = kStackTop - 4;
        mem.put32(kStackTop - 4, 0x8c123450);  // the callback argument
        fill_registers();
        ctx.r[4] = c.source;
        ctx.r[5] = c.offset;
        ctx.r[6] = c.count;
        ctx.r[7] = c.callback;
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c05597c));
        ctx.r[15] = kStackTop;
        EXPECT_EQ(ctx.r[0], c.copies ? 0u : kErrBadValue);
        const auto copies = stubs.calls_to(kCopyToG2);
        ASSERT_EQ(copies.size(), c.copies ? 1u : 0u);
        EXPECT_EQ(mem.get32(kTransferResult), c.copies ? 0u : 0x99u);
        const bool calls_back = c.copies && c.callback == kCallback;
        ASSERT_EQ(stubs.calls_to(kCallback).size(), calls_back ? 1u : 0u);
        if (calls_back) {
            EXPECT_EQ(stubs.calls_to(kCallback)[0].r[0], 0x8c123450u);
        }
        if (c.copies) {
            EXPECT_EQ((std::vector<u32>(copies[0].r, copies[0].r + 4)),
                      (std::vector<u32>{c.source, kSoundRam + c.offset, 4, c.count / 4}));
            EXPECT_EQ(copies[0].stack[0], 1u);
            EXPECT_EQ(copies[0].stack[1], 1u);
        } else {
            EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[0], 0x8c05597cu);
        }
    }
}

TEST_F(TransferCompletionTest, BlockReadAndModeGetter) {
    EXPECT_EQ(call(fn_8c055908, 0x123, 0x8c100000, 32), 0u) << "the offset is not tested";
    const auto reads = stubs.calls_to(kCopyFromG2);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ((std::vector<u32>(reads[0].r, reads[0].r + 4)),
              (std::vector<u32>{kSoundRam + 0x123, 0x8c100000, 4, 8}));
    EXPECT_EQ(mem.get32(kTransferResult), 0u);
    mem.put32(kTransferResult, 0x99);
    for (const auto& [destination, count] : {std::pair<u32, u32>{0x8c100002, 32}, {0x8c100000, 30}}) {
        EXPECT_EQ(call(fn_8c055908, 0, destination, count), 0x7fffffffu);
        EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[0], 0x8c055908u);
        EXPECT_TRUE(stubs.calls_to(kCopyFromG2).empty());
        EXPECT_EQ(mem.get32(kTransferResult), 0x99u);
    }

    set_field(kTransferMode, 1);
    const u32 out = 0x8c290000;
    EXPECT_EQ(call(fn_8c0558c8, out), 0u);
    EXPECT_EQ(mem.get32(out), 1u);
    mem.put32(kSystemPointer, 0);
    mem.put32(out, 7);
    EXPECT_EQ(call(fn_8c0558c8, out), kErrNotOpen);
    EXPECT_EQ(mem.get32(out), 7u);
    EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[0], 0x8c0558c8u);
}

}  // namespace
}  // namespace orvex::gen::test
