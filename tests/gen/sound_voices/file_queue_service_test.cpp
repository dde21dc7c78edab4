// The file queue service step over a scripted sound-file layer: opening and arming the head
// entry, following its transfer, ending it and starting the next in one step, repeats with the
// queue-empty callback, failures, and the walk over the open records.
#include <gtest/gtest.h>

#include "gen/records/file_queue.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "gen/tavun_part_02/file_queue_service.h"
#include "gen/tavun_part_04/file_queue_steps.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace file_queue;

constexpr u32 kMessage = 0x8c04e718;
constexpr u32 kOpenSectors = 0x8c034cca, kFileBytes = 0x8c03514e, kSetLimits = 0x8c03513c,
              kPosition = 0x8c034e3e, kArm = 0x8c034ebc, kTransferState = 0x8c034e3a,
              kSectorsDone = 0x8c034e68, kEndTransfer = 0x8c034e12;
constexpr u32 kFileA = 0x8c2c0000, kFileB = 0x8c2c1000;
constexpr u32 kCallback = 0x8c2a0000;
constexpr u32 kSourceRecord = 0x8c2d0000;

class FileQueueService : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e6d0u, 0x8c04e6e8u, 0x8c0fc7e0u, 0x8c0fc218u, 0x8c0fc9f4u, 0x8c03623au,
                      0x8c04e768u, 0x8c04e818u, 0x8c04e8a4u, 0x8c04e93au, 0x8c0366d2u})
            stubs.allow(a);
        stubs.stub(kMessage);
        stubs.stub(kOpenSectors, {.action = [this](sh4::Ctx& c, Memory&) {
                                      c.r[0] = open_fails ? 0 : (opens++ % 2 ? kFileB : kFileA);
                                  }});
        stubs.stub(kFileBytes, returns(4097));
        for (u32 a : {kSetLimits, kPosition, kArm, kEndTransfer}) stubs.stub(a);
        stubs.stub(kTransferState, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = transfer_state; }});
        stubs.stub(kSectorsDone, returns(2));
        stubs.stub(kCallback);
        mem.put32(kQueueEmptyCallback, kCallback);
        mem.put32(kQueueEmptyArg0, 0x11);
        mem.put32(kQueueEmptyArg1, 0x22);
        ctx.sr = 0x40000000;
        record = kTable + kRecordSize;
        mem.record(record).byte(kInUse, 1).byte(kState, 2).word(kSource, kSourceRecord)
            .word(kCapacity, 0x8000).word(kFillThreshold, 0x6666);
    }
    // Queues `n` entries as the queueing routine lays them out.
    void queue(u32 n) {
        for (u32 k = 0; k < n; ++k) {
            const u32 e = record + kEntries + kEntrySize * ((mem.get32(record + kTail)) & 15);
            mem.record(e).word(kId, 10 + k).text(kName, "A.ADX").word(kOpenArg, 1).word(kStartSector, 2)
                .word(kSectorCount, 3).word(kEntryState, 0).word(kProgress, 0);
            mem.put32(record + kTail, (mem.get32(record + kTail) + 1) & 15);
            mem.put32(record + kCount, mem.get32(record + kCount) + 1);
        }
    }
    void step() {
        stubs.calls.clear();
        ctx.r[4] = record;
        ASSERT_TRUE(run(fn_8c04e93a));
    }
    u32 entry(u32 k) const { return record + kEntries + kEntrySize * k; }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    u32 record = 0;
    u32 transfer_state = 2;
    u32 opens = 0;
    bool open_fails = false;
};

TEST_F(FileQueueService, StartOpensAndArmsTheHeadEntry) {
    queue(2);
    step();
    EXPECT_EQ(targets(), (std::vector<u32>{kOpenSectors, kFileBytes, kSetLimits, kPosition, kArm}));
    const StubCall open = stubs.calls[0];
    EXPECT_EQ(open.r[0], entry(0) + kName);
    EXPECT_EQ((std::vector<u32>{open.r[1], open.r[2], open.r[3], open.stack[0]}),
              (std::vector<u32>{1, 2, 3, kSourceRecord}));
    EXPECT_EQ(stubs.calls[2].r[1], 0x6666u);
    EXPECT_EQ(stubs.calls[2].r[2], 0x8000u);
    EXPECT_EQ(mem.get32(record + kFile), kFileA);
    EXPECT_EQ(mem.get32(record + kFileSectors), 3u) << "4097 bytes";
    EXPECT_EQ(mem.get8(record + kTransferStarted), 1u);
    EXPECT_EQ(mem.get32(entry(0) + kEntryState), 1u);
    // Following: the progress is the sectors transferred; a state of 5 changes nothing.
    step();
    EXPECT_EQ(mem.get32(entry(0) + kProgress), 2u);
    transfer_state = 5;
    const auto before = mem.snapshot();
    step();
    for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 64);
    // Complete: ended, and the next entry started in the same step.
    transfer_state = 3;
    step();
    EXPECT_EQ(targets(), (std::vector<u32>{kTransferState, kEndTransfer, kOpenSectors, kFileBytes,
                                           kSetLimits, kPosition, kArm}));
    EXPECT_EQ(mem.get32(entry(0) + kProgress), 3u);
    EXPECT_EQ(mem.get32(entry(0) + kEntryState), 2u);
    EXPECT_EQ(mem.get32(record + kCount), 1u);
    EXPECT_EQ(mem.get32(record + kHead), 1u);
    EXPECT_EQ(mem.get32(record + kFile), kFileB);
    EXPECT_EQ(mem.get32(entry(1) + kEntryState), 1u);
    EXPECT_TRUE(stubs.calls_to(kCallback).empty());
}

TEST_F(FileQueueService, RepeatQueuesTheEntryAgainAfterTheCallback) {
    queue(1);
    mem.put8(record + kRepeat, 1);
    step();
    transfer_state = 3;
    step();
    EXPECT_EQ(targets(), (std::vector<u32>{kTransferState, kEndTransfer, kCallback, kOpenSectors,
                                           kFileBytes, kSetLimits, kPosition, kArm}));
    EXPECT_EQ(stubs.calls_to(kCallback)[0].r[0], 0x11u);
    EXPECT_EQ(stubs.calls_to(kCallback)[0].r[1], 0x22u);
    EXPECT_EQ(mem.get32(record + kCount), 1u);
    EXPECT_EQ(mem.get8(record + kState), 2u);
    EXPECT_EQ(mem.get32(entry(1) + kId), 11u) << "the next id";
    EXPECT_EQ(mem.get_string(entry(1) + kName), "A.ADX");
    EXPECT_EQ(mem.get32(entry(1) + kSectorCount), 3u);
    EXPECT_EQ(mem.get_string(kRepeatName), "A.ADX");
}

TEST_F(FileQueueService, LastEntryEndsTheServing) {
    queue(1);
    step();
    transfer_state = 3;
    step();
    EXPECT_EQ(mem.get8(record + kState), 1u);
    EXPECT_EQ(mem.get32(record + kCount), 0u);
    EXPECT_EQ(stubs.calls_to(kCallback).size(), 1u);
}

TEST_F(FileQueueService, FailuresStopTheRecordOrTheQueue) {
    queue(2);
    step();
    transfer_state = 4;
    step();
    EXPECT_EQ(mem.get8(record + kState), 3u);
    EXPECT_EQ(mem.get32(record + kFile), kFileA);
    EXPECT_EQ(mem.get32(record + kCount), 2u);
    step();
    EXPECT_TRUE(stubs.calls.empty()) << "a failed record is skipped";
    // A file that cannot be opened.
    mem.record(record).byte(kState, 2).word(kFile, 0).byte(kTransferStarted, 0);
    mem.put32(entry(0) + kEntryState, 0);
    open_fails = true;
    step();
    ASSERT_EQ(stubs.calls_to(kMessage).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMessage)[0].stack[0], kMsgCannotOpen);
    EXPECT_EQ(stubs.calls_to(kMessage)[0].stack[1], entry(0) + kName);
    EXPECT_EQ(mem.get32(entry(0) + kEntryState), 1u);
    step();
    ASSERT_EQ(stubs.calls_to(kMessage).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMessage)[0].stack[0], kMsgNoFile);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(FileQueueService, SkippedRecordsAndTheWalk) {
    queue(1);
    for (auto [paused, state] : {std::pair<u8, u8>{1, 2}, {0, 0}, {0, 1}, {0, 3}}) {
        mem.put8(record + kPaused, paused);
        mem.put8(record + kState, state);
        step();
        EXPECT_TRUE(stubs.calls.empty());
    }
    mem.put8(record + kPaused, 0);
    mem.put8(record + kState, 2);
    // Another record in state 2 but not open is left alone by the walk.
    mem.record(kTable + 3 * kRecordSize).byte(kState, 2).word(kCount, 1);
    stubs.calls.clear();
    ctx.sr = (ctx.sr & ~0xf0u) | 0x30;
    ASSERT_TRUE(run(fn_8c036428));
    EXPECT_EQ(stubs.calls_to(kOpenSectors).size(), 1u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 3u);
    // The start routine reports an empty queue with a file still open.
    mem.record(record).word(kCount, 0).word(kFile, kFileA);
    stubs.calls.clear();
    ctx.r[4] = record;
    ASSERT_TRUE(run(fn_8c04e768));
    ASSERT_EQ(stubs.calls_to(kMessage).size(), 1u);
    const StubCall m = stubs.calls_to(kMessage)[0];
    EXPECT_EQ((std::vector<u32>{m.stack[0], m.stack[1], m.stack[2]}),
              (std::vector<u32>{kMsgEmptyWithFile, 0, kFileA}));
}

}  // namespace
}  // namespace orvex::gen::test
