// Stopping sounds over slot tables and owners as the start-up leaves them: the stream stop and
// its rebuild and lending, the single stop's mark, stop-all and the keep-aware stop.
#include <gtest/gtest.h>

#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kRebuildWord = 0x8c01e448, kRebuildClear = 0x8c01e44e, kStreamStop = 0x8c01dea0,
              kStreamCreate = 0x8c01d984, kStreamRelease = 0x8c01db56, kClearFlag = 0x8c01e36e,
              kFill = 0x8c022be0, kChannelStop = 0x8c01cfa8, kTaskDelete = 0x8c079a54;
const u32 kObjectWords[6] = {0x8c27d5c8, 0x8c27d5cc, 0x8c2eb768, 0x8c2eb76c, 0x8c2eb770, 0x8c2eb774};
const u32 kOwners[6] = {0x8c27d5d0, 0x8c27d5d8, 0x8c2eb778, 0x8c2eb780, 0x8c2eb788, 0x8c2eb790};
const u32 kBuffers[6] = {0x8c27d5e0, 0x8c27d5e0 + 225476, 0x8c2eb798, 0x8c2eb798 + 112772,
                         0x8c2eb798 + 2 * 112772, 0x8c2eb798 + 3 * 112772};

u32 object(u32 s) { return 0x8c700000 + 0x100 * s; }
u32 channel_object(u32 c) { return 0x8c710000 + 0x80 * c; }
// Task n and its work record.
u32 task_record(u32 n) { return 0x8c720000 + 0x40 * n; }
u32 work(u32 n) { return 0x8c730000 + 0x40 * n; }

class SoundStops : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0a0648u, 0x8c0a082eu, 0x8c0a0906u, 0x8c0a09b8u}) stubs.allow(a);
        for (u32 a : {kRebuildClear, kStreamStop, kStreamRelease, kClearFlag, kFill, kChannelStop, kTaskDelete})
            stubs.stub(a, returns(0));
        stubs.stub(kRebuildWord, returns(0));
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(S::kStreamSlotObjects + 4 * s, kObjectWords[s]);
            mem.put32(S::kStreamSlotOwners + 4 * s, kOwners[s]);
            mem.put32(kObjectWords[s], object(s));
        }
        for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundHandles + 4 * c, channel_object(c));
        for (u32 n = 0; n < 40; ++n) mem.put32(task_record(n) + task::kData, work(n));
    }
    void own(u32 owner, u32 task_n, u8 precedence, u8 sound_class = 0) {
        mem.put32(owner, task_record(task_n));
        mem.put8(owner + 4, precedence);
        mem.put8(work(task_n) + S::kWorkClass, sound_class);
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
    void stream_stop(u32 h) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = h;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a0648));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
};

TEST_F(SoundStops, StreamStopStopsOrRebuilds) {
    stream_stop(0);
    EXPECT_TRUE(stubs.calls.empty());

    stream_stop(object(3));
    EXPECT_EQ(targets(), (std::vector<u32>{kRebuildWord, kStreamStop}));
    EXPECT_EQ(stubs.calls[1].r[0], object(3));
    EXPECT_EQ(mem.get32(kObjectWords[3]), object(3));

    stubs.stub(kRebuildWord, returns(0xffff8000));  // the library asks for a rebuild
    stubs.script(kStreamCreate, {returns(0x8c7ff000)});
    own(kOwners[3], 1, 9);
    stream_stop(object(3));
    EXPECT_EQ(targets(), (std::vector<u32>{kRebuildWord, kRebuildClear, kStreamRelease, kFill, kStreamCreate, kClearFlag}));
    EXPECT_EQ(stubs.calls[2].r[0], object(3));
    EXPECT_EQ((std::vector<u32>(stubs.calls[3].r, stubs.calls[3].r + 3)), (std::vector<u32>{kBuffers[3], 0, 112772}));
    EXPECT_EQ((std::vector<u32>(stubs.calls[4].r, stubs.calls[4].r + 3)), (std::vector<u32>{1, kBuffers[3], 112772}));
    EXPECT_EQ((std::vector<u32>(stubs.calls[5].r, stubs.calls[5].r + 2)), (std::vector<u32>{0x8c7ff000, 0}));
    EXPECT_EQ(mem.get32(kObjectWords[3]), 0x8c7ff000u);
    EXPECT_EQ(mem.get32(kOwners[3]), task_record(1));  // the owner stays
    EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 12), kObjectWords[3]);

    stream_stop(0x8c7fe000);  // no slot designates it
    EXPECT_EQ(targets(), (std::vector<u32>{kRebuildWord, kRebuildClear}));
}

TEST_F(SoundStops, FailedRebuildBorrowsAnotherSlotsObject) {
    struct Case {
        const char* what;
        u32 slot;
        std::vector<u32> empty;  // slots whose object words are 0
        u32 entry;               // the slot's table entry afterwards
    };
    const Case cases[] = {
        {"slot 1 borrows slot 5's", 1, {3, 4}, kObjectWords[5]},
        {"slot 5 borrows slot 4's", 5, {}, kObjectWords[4]},
        {"slot 2 borrows slot 1's", 2, {3, 4, 5}, kObjectWords[1]},
        {"slot 0 is never a lender", 1, {2, 3, 4, 5}, kObjectWords[1]},
    };
    stubs.stub(kRebuildWord, returns(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 s = 0; s < 6; ++s) {
            mem.put32(S::kStreamSlotObjects + 4 * s, kObjectWords[s]);
            mem.put32(kObjectWords[s], object(s));
        }
        for (u32 s : c.empty) mem.put32(kObjectWords[s], 0);
        stubs.stub(kStreamCreate, returns(0));
        stream_stop(object(c.slot));
        EXPECT_EQ(stubs.calls_to(kStreamCreate).size(), 3u);
        EXPECT_TRUE(stubs.calls_to(kClearFlag).empty());
        EXPECT_EQ(mem.get32(kObjectWords[c.slot]), 0u);
        EXPECT_EQ(mem.get32(S::kStreamSlotObjects + 4 * c.slot), c.entry);
    }
    // A slot that already shares a lent word stops trying once that word holds an object.
    mem.put32(S::kStreamSlotObjects + 4, kObjectWords[5]);
    mem.put32(kObjectWords[5], object(1));
    stream_stop(object(1));
    EXPECT_EQ(stubs.calls_to(kStreamCreate).size(), 1u);
}

TEST_F(SoundStops, SingleStopMarksAndClearsTheOwner) {
    struct Case {
        const char* what;
        u32 kind, index;
        bool owned;
        u32 owner, stop_target, stopped;
    };
    const Case cases[] = {
        {"channel without a task", 0, 7, false, S::kGameSoundSlots + 56, kChannelStop, channel_object(7)},
        {"channel with a task", 0x100, 31, true, S::kGameSoundSlots + 8 * 31, kChannelStop, channel_object(31)},
        {"stream slot", 1, 2, true, kOwners[2], kStreamStop, object(2)},
        {"stream slot, index read as a byte", 0x80, 0x105, true, kOwners[5], kStreamStop, object(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put8(work(3) + S::kWorkStopMark, 0);
        if (c.owned) own(c.owner, 3, 0x33);
        else mem.put32(c.owner, 0), mem.put8(c.owner + 4, 0x33);
        ctx.r[4] = c.kind;
        ctx.r[5] = c.index;
        ASSERT_TRUE(run(fn_8c0a082e));
        ASSERT_FALSE(stubs.calls_to(c.stop_target).empty());
        EXPECT_EQ(stubs.calls_to(c.stop_target)[0].r[0], c.stopped);
        EXPECT_EQ(mem.get32(c.owner), 0u);
        EXPECT_EQ(mem.get8(c.owner + 4), 0);
        EXPECT_EQ(mem.get8(work(3) + S::kWorkStopMark), c.owned ? 1 : 0);
    }
}

TEST_F(SoundStops, StopAllStopsOnlyOwnedSounds) {
    for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundSlots + 8 * c, 0), mem.put8(S::kGameSoundSlots + 8 * c + 4, 5);
    for (u32 s = 0; s < 6; ++s) mem.put32(kOwners[s], 0);
    ASSERT_TRUE(run(fn_8c0a0906));
    EXPECT_TRUE(stubs.calls.empty());

    own(kOwners[0], 1, 7);
    own(kOwners[4], 2, 7);
    own(S::kGameSoundSlots + 8 * 9, 3, 7);
    own(S::kGameSoundSlots + 8 * 31, 4, 7);
    ASSERT_TRUE(run(fn_8c0a0906));
    std::vector<u32> stopped;
    for (const StubCall& c : stubs.calls)
        if (c.target == kStreamStop || c.target == kChannelStop) stopped.push_back(c.r[0]);
    EXPECT_EQ(stopped, (std::vector<u32>{object(0), object(4), channel_object(9), channel_object(31)}));
    for (u32 n = 1; n <= 4; ++n) EXPECT_EQ(mem.get8(work(n) + S::kWorkStopMark), 1) << n;
    for (u32 owner : {kOwners[0], kOwners[4], S::kGameSoundSlots + 72, S::kGameSoundSlots + 248}) {
        EXPECT_EQ(mem.get32(owner), 0u);
        EXPECT_EQ(mem.get8(owner + 4), 0);
    }
    EXPECT_EQ(mem.get8(S::kGameSoundSlots + 8 * 8 + 4), 5);  // unowned channels untouched
}

TEST_F(SoundStops, KeepAwareStopSparesSlotZeroAndClassOne) {
    for (u32 c = 0; c < 32; ++c) mem.put32(S::kGameSoundSlots + 8 * c, 0);
    for (u32 s = 0; s < 6; ++s) mem.put32(kOwners[s], 0);
    own(kOwners[0], 1, 7);                           // slot 0: never touched
    own(kOwners[2], 2, 7, 1);                        // class 1: kept
    own(kOwners[3], 3, 7);                           // stopped
    own(S::kGameSoundSlots + 8 * 4, 4, 7, 1);        // kept
    own(S::kGameSoundSlots + 8 * 5, 5, 7, 2);        // stopped
    ASSERT_TRUE(run(fn_8c0a09b8));
    std::vector<u32> deleted;
    for (const StubCall& c : stubs.calls_to(kTaskDelete)) deleted.push_back(c.r[0]);
    EXPECT_EQ(deleted, (std::vector<u32>{task_record(3), task_record(5)}));
    EXPECT_EQ(mem.get32(kOwners[0]), task_record(1));
    EXPECT_EQ(mem.get32(kOwners[2]), task_record(2));
    EXPECT_EQ(mem.get32(kOwners[3]), 0u);
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 32), task_record(4));
    EXPECT_EQ(mem.get32(S::kGameSoundSlots + 40), 0u);
    EXPECT_EQ(stubs.calls_to(kStreamStop).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kChannelStop).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kChannelStop)[0].r[0], channel_object(5));
}

}  // namespace
}  // namespace orvex::gen::test
