// The per-frame retry of backup saves that found the bus busy.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/backup_retry.h"
#include "tests/gen/board/board_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTryLock = 0x8c03f000, kRelease = 0x8c03f04c;
constexpr u32 kSaveTime = 0x8c1028c0, kSaveBookkeeping = 0x8c10253c, kSaveCoins = 0x8c102fe4,
              kCheck = 0x8c1012dc, kWrite = 0x8c100de4;
constexpr u32 kPending = 0xffffffff;

class BackupRetry : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        for (u32 a : {io::kTimeSaveStatus, io::kBookkeepingSaveStatus, io::kCoinSaveStatus,
                      io::kRecordCheckStatus, io::kRecordWriteStatus})
            mem.put32(a, 0);
        stubs.stub(kTryLock, returns(1));
        stubs.stub(kRelease);
        for (u32 t : {kSaveTime, kSaveBookkeeping, kSaveCoins}) stubs.stub(t, returns(0));
        stubs.stub(kCheck);
        stubs.stub(kWrite);
        mem.put8(io::kSaveBank, 0xff);
    }
    std::vector<u32> calls() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void frame() {
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0fc0e8));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
};

TEST_F(BackupRetry, NothingPendingReadsTheWordsOnly) {
    for (u32 a : {io::kTimeSaveStatus, io::kBookkeepingSaveStatus}) mem.put32(a, 0xfffffffe);
    frame();
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.size() <= 1u);  // the saved pr
}

TEST_F(BackupRetry, OnePendingRecordIsSavedUnderTheLock) {
    mem.put32(io::kBookkeepingSaveStatus, kPending);
    stubs.stub(kSaveBookkeeping, returns(0xffffff80));
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kTryLock, kSaveBookkeeping, kRelease}));
    const StubCall save = stubs.calls_to(kSaveBookkeeping)[0];
    EXPECT_EQ(save.r[0], 0x2c0u);
    EXPECT_EQ(save.r[1] & 0xff, 0xffu) << "the copy selector the save sequence uses";
    EXPECT_EQ(mem.get32(io::kBookkeepingSaveStatus), 0xffffff80u);
    // A bad request is not retried.
    frame();
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(BackupRetry, AllJobsInOrderEachWaitingForTheLock) {
    for (u32 a : {io::kTimeSaveStatus, io::kBookkeepingSaveStatus, io::kCoinSaveStatus,
                  io::kRecordCheckStatus, io::kRecordWriteStatus})
        mem.put32(a, kPending);
    stubs.script(kTryLock, {returns(0), returns(0), returns(1)});
    stubs.stub(kSaveCoins, returns(kPending));
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kTryLock, kTryLock, kTryLock, kSaveTime, kRelease, kTryLock,
                                         kSaveBookkeeping, kRelease, kTryLock, kSaveCoins, kRelease, kTryLock,
                                         kCheck, kRelease, kTryLock, kWrite, kRelease}));
    EXPECT_EQ(stubs.calls_to(kSaveTime)[0].r[0], 0xe0u);
    EXPECT_EQ(stubs.calls_to(kSaveCoins)[0].r[0], 0x1c0u);
    EXPECT_EQ(mem.get32(io::kTimeSaveStatus), 0u);
    EXPECT_EQ(mem.get32(io::kCoinSaveStatus), kPending) << "busy again: retried next frame";
    // The two service jobs set their words themselves.
    EXPECT_EQ(mem.get32(io::kRecordCheckStatus), kPending);
    frame();
    EXPECT_EQ(stubs.calls_to(kSaveCoins).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kCheck).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kSaveTime).empty());
}

TEST_F(BackupRetry, TheLockWaitPollsAtItsLoopHead) {
    mem.put32(io::kTimeSaveStatus, kPending);
    stubs.script(kTryLock, {returns(0), returns(0), returns(1)});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    frame();
    size_t loop_polls = 0;
    for (u32 pc : hooks.poll_pcs()) loop_polls += pc == 0x8c0fc0f0;
    EXPECT_EQ(loop_polls, 2u);
}

}  // namespace
}  // namespace orvex::gen::test
